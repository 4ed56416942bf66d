/*
 * Checks where bars and thermometers place their shapes on a track, and then which pixels they
 * fill. Placement is tested first through PlaceShape, CreateShape and the path methods, which
 * return new objects that the test owns; drawing is tested afterwards with plain colours at points
 * inside and outside the expected boxes. Bar values are on a scale where 360 covers the whole
 * track, while CreateShape of the thermometer takes its level in drawing units above the track's
 * bottom.
 */
#include "rendering/GPaintLinearBar.h"
#include "rendering/GPaintThermometerT.h"

#include "rendering/GFill.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"
#include "tests/rendering/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace GaugeV3;
using Gdiplus::RectF;
using painter_test::Canvas;

namespace {

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kGreen = 0xFF00FF00;

void ExpectRect(const RectF& got, const RectF& want, const char* what)
{
    const float tol = 1e-4f;
    EXPECT_NEAR(got.X, want.X, tol) << what;
    EXPECT_NEAR(got.Y, want.Y, tol) << what;
    EXPECT_NEAR(got.Width, want.Width, tol) << what;
    EXPECT_NEAR(got.Height, want.Height, tol) << what;
}

GFill SolidFill(Gdiplus::ARGB colour)
{
    GFill fill(FILL_SOLID, nullptr);
    fill.m_color1 = colour;
    return fill;
}

} // namespace

// The value is a length, not an end position: on a 200 long track, start 90 and value 90 give a
// bar from 50 to 100. The bar is half as thick as the track, so centring it in a height of 20 puts
// it at y = 5. A vertical bar grows upwards from the bottom, so a length of 50 starts at y = 150.
// A positive offset moves the bar up, or left when it is vertical.
TEST(PainterBarsTest, BarBoxFollowsValueStartModeAndDirection)
{
    struct Case {
        bool vertical;
        double value, start;
        int mode, reverse;
        float offset;
        RectF box;
        const char* what;
    } cases[] = {
        {false, 180, 0, 1, 0, 0, RectF(0, 5, 100, 10), "half a horizontal track, centred"},
        {false, 180, 360, 1, 1, 0, RectF(100, 5, 100, 10), "reversed from the far end"},
        {false, 90, 0, 0, 0, 0, RectF(0, 10, 50, 10), "below the line"},
        {false, 90, 0, 2, 0, 0, RectF(0, 0, 50, 10), "above the line"},
        {false, 90, 90, 0, 0, 3, RectF(50, 7, 50, 10), "later start, offset up"},
        {false, 90, 0, 5, 0, 0, RectF(0, 0, 50, 10), "unknown mode: at the origin"},
        {true, 90, 0, 1, 0, 0, RectF(5, 150, 10, 50), "a quarter of a vertical track"},
        {true, 90, 0, 0, 0, 0, RectF(10, 150, 10, 50), "right of the line"},
        {true, 90, 0, 2, 0, 0, RectF(0, 150, 10, 50), "left of the line"},
        {true, 90, 360, 1, 1, 0, RectF(5, 0, 10, 50), "reversed from the top"},
        {true, 90, 0, 0, 0, 3, RectF(7, 150, 10, 50), "offset left"},
    };
    GShapeRect shape;
    for (const Case& c : cases) {
        // Both directions are handled through a GPaintLinearBarH pointer, so the vertical cases
        // also show that PlaceShape gives the vertical result when called that way.
        std::unique_ptr<GPaintLinearBarH> painter(c.vertical ? new GPaintLinearBarV : new GPaintLinearBarH);
        painter->m_rect = c.vertical ? Position(0, 0, 0, 20, 200) : Position(0, 0, 0, 200, 20);
        painter->m_start = c.start;
        painter->m_anchorMode = c.mode;
        painter->m_reverse = c.reverse;
        painter->m_offset = c.offset;
        // The same source shape serves every case, so PlaceShape must return a separate object and
        // leave its argument as it was.
        std::unique_ptr<GShape> placed(painter->PlaceShape(&shape, c.value));
        ASSERT_NE(placed, nullptr);
        ExpectRect(*placed, c.box, c.what);
    }
}

TEST(PainterBarsTest, VerticalBarsTurnTheirShapeAndTheWholeTrackIsTheOutline)
{
    GPaintLinearBarV vertical;
    vertical.m_rect = Position(0, 0, 0, 20, 200);
    vertical.m_anchorMode = 1;
    // The triangle starts with orientation 0 and its placed copy must have 2, so turning changes
    // the shape itself and not only its box.
    GShapeTriangle up(RectF(0, 0, 4, 4), 0);
    std::unique_ptr<GShape> placed(vertical.PlaceShape(&up, 90));
    auto* triangle = dynamic_cast<GShapeTriangle*>(placed.get());
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->m_orientation, 2);

    // The outline ignores the value: it spans the full 200 of the track, although the shape placed
    // above covers only a quarter of it.
    std::unique_ptr<Gdiplus::GraphicsPath> track(vertical.CreatePath());
    RectF b;
    track->GetBounds(&b);
    ExpectRect(b, RectF(5, 0, 10, 200), "vertical track");

    GPaintLinearBarH horizontal;
    horizontal.m_rect = Position(0, 0, 0, 200, 20);
    horizontal.m_anchorMode = 1;
    GShapeEllipse ellipse;
    std::unique_ptr<Gdiplus::GraphicsPath> oval(horizontal.CreateShapePath(&ellipse));
    oval->GetBounds(&b);
    ExpectRect(b, RectF(0, 5, 200, 10), "horizontal track, own shape");
    EXPECT_EQ(horizontal.PlaceShape(nullptr, 90), nullptr);
    EXPECT_EQ(horizontal.CreateShapePath(nullptr), nullptr);
}

TEST(PainterBarsTest, BarsDrawTheFirstValueOnly)
{
    GFill fill = SolidFill(kRed);
    {
        Canvas c(200, 20);
        GPaintLinearBarH bar;
        bar.m_rect = Position(0, 0, 0, 200, 20);
        bar.m_anchorMode = 1;
        // The first value ends the bar at x = 100. The second would fill the whole track, so an
        // empty pixel at x = 150 shows that it was not drawn.
        bar.m_values = {180, 360};
        bar.Draw(c.g.get(), &fill, nullptr);
        EXPECT_TRUE(c.Is(50, 10, kRed));
        EXPECT_TRUE(c.Is(98, 7, kRed));
        EXPECT_EQ(c.Alpha(150, 10), 0);
        EXPECT_EQ(c.Alpha(50, 2), 0);
        EXPECT_EQ(c.g->GetSmoothingMode(), Gdiplus::SmoothingModeDefault);
    }
    {
        Canvas c(20, 200);
        GPaintLinearBarV bar;
        bar.m_rect = Position(0, 0, 0, 20, 200);
        bar.m_anchorMode = 1;
        bar.m_values = {90};
        // A gradient along a horizontal bar runs along the vertical one too.
        GFill across(FILL_LINEAR_HORIZONTAL, nullptr);
        across.m_color1 = kRed;
        across.m_color2 = 0xFF0000FF;
        bar.Draw(c.g.get(), &across, nullptr);
        // The bar occupies y from 150 to 200 and x from 5 to 15, so 175 is inside it and 140 is
        // above its end.
        EXPECT_GT(c.Alpha(10, 175), 200);
        EXPECT_EQ(c.Alpha(10, 140), 0);
        // Along the bar the colour changes; across it, it does not.
        EXPECT_EQ(c.Raw(7, 160), c.Raw(12, 160));
        EXPECT_NE(c.Raw(10, 155), c.Raw(10, 195));
    }
    {
        Canvas c(200, 20);
        GPaintLinearBarH bar;
        bar.m_rect = Position(0, 0, 0, 200, 20);
        // With no values there is nothing to draw, and the missing shape and missing graphics
        // below must be ignored as well. One ink check at the end covers all three calls.
        bar.m_values.clear();
        bar.Draw(c.g.get(), &fill, nullptr);
        GShapeRect rect;
        bar.m_values = {90};
        bar.DrawShape(c.g.get(), nullptr, &fill, nullptr);
        bar.DrawShape(nullptr, &rect, &fill, nullptr);
        EXPECT_TRUE(painter_test::InkOf(c, 0).Empty());
    }
}

// A track (0, 0, 20, 200) with a 10 wide tube reaching 8 below the track into
// a bulb of diameter 20.
class PainterThermometerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        painter.m_rect = Position(0, 0, 0, 20, 200);
        painter.m_anchorMode = 1;
        painter.m_topExtension = 10;
        painter.m_tubeBelow = 8;
        painter.m_tubeWidth = 10;
        painter.m_bulbDiameter = 20;
    }
    GPaintThermometerT painter;
};

// The box always reaches 8 below the track's bottom at y = 200, so level 50 starts at 150 and has
// height 50 + 8 = 58. Level 210 rises above the track to y = -10. An unknown mode is centred like
// mode 1, unlike the linear bar, which falls back to the origin.
TEST_F(PainterThermometerTest, ShapeReachesTheLevelAboveTheTrackBottom)
{
    struct Case {
        int mode;
        float offset;
        double level;
        RectF box;
    } cases[] = {
        {1, 0, 0, RectF(5, 200, 10, 8)},    {1, 0, 50, RectF(5, 150, 10, 58)},
        {0, 0, 0, RectF(10, 200, 10, 8)},   {2, 0, 0, RectF(0, 200, 10, 8)},
        {1, 3, 210, RectF(2, -10, 10, 218)}, {9, 0, 0, RectF(5, 200, 10, 8)},
    };
    for (const Case& c : cases) {
        painter.m_anchorMode = c.mode;
        painter.m_offset = c.offset;
        std::unique_ptr<GShapeThermometerEx> shape(painter.CreateShape(c.level));
        ExpectRect(*shape, c.box, "thermometer");
        // The bulb is stored as a percentage of the tube width: 100 * 20 / 10 = 200.
        EXPECT_FLOAT_EQ(shape->m_bulbPercent, 200.0f);
    }
    painter.m_tubeWidth = 0; // no division by zero
    std::unique_ptr<GShapeThermometerEx> flat(painter.CreateShape(0));
    EXPECT_EQ(flat->m_bulbPercent, 0.0f);
}

TEST_F(PainterThermometerTest, DrawsBodyThenColumnUpToTheValue)
{
    GFill body = SolidFill(kGreen);
    GFill column = SolidFill(kRed);
    std::unique_ptr<Gdiplus::GraphicsPath> outline(painter.CreatePath());
    RectF whole;
    outline->GetBounds(&whole);
    // The body's outline begins 10 above the track, which is the top extension set in the fixture.
    EXPECT_NEAR(whole.Y, -10, 1e-4);

    // At 180 the column must end somewhere between y = 20 and y = 150, so the upper sample keeps
    // the body colour while the lower two change. At 0 both of those stay green, yet the bulb is
    // already red.
    for (double value : {0.0, 180.0}) {
        // The canvas is taller than the track so that the bulb below y = 200 is not clipped.
        Canvas c(40, 240);
        painter.m_value = value;
        painter.Draw(c.g.get(), &body, &column, nullptr);
        // The bulb and the tube piece below the track are always the column.
        EXPECT_TRUE(c.Is(10, 205, kRed)) << value;
        EXPECT_TRUE(c.Is(10, int(whole.Y + whole.Height) - 3, kRed)) << value;
        EXPECT_TRUE(c.Is(10, 20, kGreen)) << value;
        EXPECT_TRUE(c.Is(10, 150, value > 0 ? kRed : kGreen)) << value;
        EXPECT_TRUE(c.Is(10, 195, value > 0 ? kRed : kGreen)) << value;
        EXPECT_EQ(c.Alpha(2, 50), 0) << value;
    }
}
