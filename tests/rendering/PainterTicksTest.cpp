/*
 * Checks where tick marks land on round dials and straight tracks, and what painting leaves behind
 * on the graphics. Outline tests compare the bounds of a path from CreatePath with worked
 * coordinates; painting tests stamp onto a Canvas and probe pixels inside and just outside the
 * expected tick. On a dial, 0 is 6 o'clock and angles grow clockwise, so 180 is 12 o'clock; the
 * linear painters take positions 0 to 360 in the same field. The film-strip fixture adds a picture
 * source whose frame is chosen by the angle that also places the tick.
 */
#include "rendering/GPaintCircular.h"

#include "rendering/GFill.h"
#include "rendering/PictureSource.h"
#include "rendering/ShapesPlain.h"
#include "tests/rendering/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace GaugeV3;
using Gdiplus::RectF;
using painter_test::Canvas;

namespace {

// Opaque on purpose: the premultiplied pixel that Canvas::Is reads then equals this value, with no
// scaling by alpha.
constexpr Gdiplus::ARGB kRed = 0xFFFF0000;

// A null path gives a box of width and height -1, which matches no expected box here, so a missing
// outline fails the comparison instead of crashing. The caller keeps ownership of the path.
RectF BoundsOf(Gdiplus::GraphicsPath* path)
{
    RectF b(-1, -1, -1, -1);
    if (path)
        path->GetBounds(&b);
    return b;
}

void ExpectRect(const RectF& got, const RectF& want, const char* what)
{
    // Turning a tick goes through floating-point sines and cosines, so the edges are compared with
    // a small slack.
    const float tol = 1e-3f;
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

// A 4 x 10 tick on the default dial (the 100 x 100 square at the origin).
TEST(PainterTicksTest, CircularTickOutlinesSitOnTheRimAtEachAngle)
{
    // The rim is the circle of radius 50 about (50, 50), so a 4 wide tick at 12 o'clock starts at
    // x = 50 - 2 = 48. Its top is at 0 when it hangs inside, 0 - 10 / 2 = -5 when centred, -10
    // when it stands outside, and -3 with an offset of 3. At 6 o'clock it starts at 100 - 10 = 90,
    // and at quarter turns width and height change places.
    struct Case {
        double angle;
        int mode;
        float offset;
        RectF bounds;
        const char* what;
    } cases[] = {
        {180, 0, 0, RectF(48, 0, 4, 10), "12 o'clock, hanging inside"},
        {180, 1, 0, RectF(48, -5, 4, 10), "centred on the rim"},
        {180, 2, 0, RectF(48, -10, 4, 10), "standing outside"},
        {180, 0, 3, RectF(48, -3, 4, 10), "offset moves it out"},
        {0, 0, 0, RectF(48, 90, 4, 10), "6 o'clock"},
        {270, 0, 0, RectF(90, 48, 10, 4), "3 o'clock (an exact quarter turn)"},
        {90, 0, 0, RectF(0, 48, 10, 4), "9 o'clock"},
        {-90, 0, 0, RectF(90, 48, 10, 4), "a negative angle"},
        {180, 7, 0, RectF(0, 0, 4, 10), "unknown mode: box at the origin"},
    };
    // One shape serves every case, so CreatePath must leave it as it was; the painter is new each
    // time, so no mode or offset carries over.
    GShapeRect tick(RectF(0, 0, 4, 10));
    for (const Case& c : cases) {
        GPaintCircular painter;
        painter.m_angles = {c.angle};
        painter.m_anchorMode = c.mode;
        painter.m_offset = c.offset;
        // The caller owns the returned path, hence the unique_ptr.
        std::unique_ptr<Gdiplus::GraphicsPath> path(painter.CreatePath(&tick));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetFillMode(), Gdiplus::FillModeAlternate);
        ExpectRect(BoundsOf(path.get()), c.bounds, c.what);
    }
}

TEST(PainterTicksTest, CircularPathTurnsTheTickUpsideDownAtTheBottom)
{
    // A triangle pointing up: its tip at the rim at 12 o'clock, and at 6
    // o'clock (angle 0) the tip points down, onto the rim again.
    GShapeTriangle tick(RectF(0, 0, 10, 10), 0);
    // Bounds cannot tell which way a triangle points, so single points are tested. At 12 o'clock
    // the tip is (50, 0) and the base lies at y = 10: at y = 9 the triangle spans 45.5 to 54.5 and
    // holds x = 46.5, but at y = 1.5 it spans only 49.25 to 50.75. The bottom points are the same
    // ones with y taken from 100.
    GPaintCircular painter;
    painter.m_angles = {180};
    std::unique_ptr<Gdiplus::GraphicsPath> top(painter.CreatePath(&tick));
    painter.m_angles = {0};
    std::unique_ptr<Gdiplus::GraphicsPath> bottom(painter.CreatePath(&tick));
    EXPECT_TRUE(top->IsVisible(50.0f, 1.0f));
    EXPECT_TRUE(top->IsVisible(46.5f, 9.0f));
    EXPECT_FALSE(top->IsVisible(46.5f, 1.5f));
    EXPECT_TRUE(bottom->IsVisible(50.0f, 99.0f));
    EXPECT_TRUE(bottom->IsVisible(46.5f, 91.0f));
    EXPECT_FALSE(bottom->IsVisible(46.5f, 98.5f));

    // All angles in one path, one figure each; a position that is no number
    // adds nothing.
    painter.m_angles = {0, 90, 180, 270, std::numeric_limits<double>::quiet_NaN()};
    std::unique_ptr<Gdiplus::GraphicsPath> all(painter.CreatePath(&tick));
    // Five positions went in, so four times the points of one triangle shows that the NaN was
    // skipped whole and left no stray point.
    EXPECT_EQ(all->GetPointCount(), 4 * top->GetPointCount());
    ExpectRect(BoundsOf(all.get()), RectF(0, 0, 100, 100), "four ticks");
}

// Draw stamps one rendered image, DrawCached the same under high-quality
// smoothing; both put the tick where the outline path is.
TEST(PainterTicksTest, CircularDrawStampsTheTickAtEveryAngle)
{
    GShapeRect tick(RectF(0, 0, 4, 10));
    GFill fill = SolidFill(kRed);
    for (bool cached : {false, true}) {
        Canvas c(100, 100);
        // Stamps replace the world transform for their turn rather than
        // combine with it, and put it back afterwards.
        Gdiplus::Matrix shift(1, 0, 0, 1, 30, 0);
        // If the shift were combined with the stamp's own turn, the 12 o'clock tick would cover x
        // = 78 to 82 and the probe at (50, 5) would find nothing.
        c.g->SetTransform(&shift);
        GPaintCircular painter;
        painter.m_angles = {180, 270, 0, 90};
        if (cached)
            painter.DrawCached(c.g.get(), &tick, &fill, nullptr);
        else
            painter.Draw(c.g.get(), &tick, &fill, nullptr);
        const char* what = cached ? "DrawCached" : "Draw";
        EXPECT_TRUE(c.Is(50, 5, kRed)) << what;
        EXPECT_TRUE(c.Is(94, 50, kRed)) << what;
        EXPECT_TRUE(c.Is(50, 94, kRed)) << what;
        EXPECT_TRUE(c.Is(5, 50, kRed)) << what;
        // The misses bound the tick's size: 13 is past its length of 10, and 44 is past its side
        // edge at 48. Each lies a few pixels clear of the edge, so smoothing cannot reach it.
        EXPECT_EQ(c.Alpha(50, 50), 0) << what;
        EXPECT_EQ(c.Alpha(50, 13), 0) << what;
        EXPECT_EQ(c.Alpha(44, 5), 0) << what;
        EXPECT_EQ(c.Alpha(5, 44), 0) << what;
        Gdiplus::Matrix after;
        c.g->GetTransform(&after);
        EXPECT_TRUE(after.Equals(&shift)) << what;
        // DrawCached raises the smoothing for its own stamps, so the mode has to be put back as
        // well as the transform.
        EXPECT_EQ(c.g->GetSmoothingMode(), Gdiplus::SmoothingModeDefault) << what;
    }
}

TEST(PainterTicksTest, PreparedImagesAreStampedWithTheirMargin)
{
    GPictureHolder image;
    ASSERT_TRUE(image.CreateBitmap(nullptr, 10, 10));
    {
        // The inner scope destroys the Graphics, and so ends the painting, before the image is
        // used as a stamp.
        std::unique_ptr<Gdiplus::Graphics> g(image.CreateGraphics(0));
        Gdiplus::SolidBrush red{Gdiplus::Color(kRed)};
        g->FillRectangle(&red, 0, 0, 10, 10);
    }
    GPaintCircular painter;
    {
        // -100: the image is the tick, no margin.
        Canvas c(100, 100);
        // Centred on x = 50, the 10 wide image covers columns 45 to 54, and hanging from the rim
        // it covers rows 0 to 9.
        painter.DrawImageAt(c.g.get(), &image, 180, -100, -100, -100, -100);
        const painter_test::Ink ink = painter_test::InkOf(c, 128);
        EXPECT_EQ(ink.minX, 45);
        EXPECT_EQ(ink.maxX, 54);
        EXPECT_EQ(ink.minY, 0);
        EXPECT_EQ(ink.maxY, 9);
    }
    {
        // A 6 x 6 tick in a 10-pixel image: a margin of 2 around the tick box
        // (47, 0, 6, 6).
        Canvas c(100, 100);
        // The first pair is the image size and the second the tick size, so the margin is (10 - 6)
        // / 2 = 2. The image therefore starts at (45, -2): its top two rows fall off the canvas
        // and the last one is row 7.
        painter.DrawImageAt(c.g.get(), &image, 180, 10, 10, 6, 6);
        const painter_test::Ink ink = painter_test::InkOf(c, 128);
        EXPECT_EQ(ink.minX, 45);
        EXPECT_EQ(ink.maxX, 54);
        EXPECT_EQ(ink.minY, 0);
        EXPECT_EQ(ink.maxY, 7);
    }
    {
        GPictureHolder empty;
        Canvas c(100, 100);
        painter.DrawImageAt(c.g.get(), &empty, 180, -100, -100, -100, -100);
        DrawImageRotated(Gdiplus::PointF(50, 50), c.g.get(), &empty, 0, 0, 30);
        // Threshold 0 counts even the faintest pixel as ink.
        EXPECT_TRUE(painter_test::InkOf(c, 0).Empty());
    }
}

TEST(PainterTicksTest, CircularDrawWithNothingToStampDrawsNothing)
{
    GShapeRect tick(RectF(0, 0, 4, 10));
    GFill fill = SolidFill(kRed);
    // All the calls share this canvas and it is read once at the end, so a mark left by any of
    // them fails the test.
    Canvas c(100, 100);
    GPaintCircular painter;
    // Cleared explicitly, so the case does not depend on what a new painter starts with.
    painter.m_angles.clear();
    painter.Draw(c.g.get(), &tick, &fill, nullptr);
    painter.DrawCached(c.g.get(), &tick, &fill, nullptr);
    painter.m_angles = {std::numeric_limits<double>::infinity()};
    painter.Draw(c.g.get(), &tick, &fill, nullptr);
    painter.Draw(c.g.get(), nullptr, &fill, nullptr);
    // Centred on the dial, a tick this wide would cover the top ten rows from side to side if it
    // were drawn, so a blank canvas shows that it was given up.
    GShapeRect huge(RectF(0, 0, 1e9f, 10));
    painter.m_angles = {180};
    painter.Draw(c.g.get(), &huge, &fill, nullptr);
    EXPECT_TRUE(painter_test::InkOf(c, 0).Empty());
    std::unique_ptr<Gdiplus::GraphicsPath> none(painter.CreatePath(nullptr));
    // Without a shape the result is an empty path, not null, so callers can use it without a
    // check.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetPointCount(), 0);
}

// A film strip of four 10 x 10 frames (red, green, blue, yellow) covering
// [270, 360), [180, 270), [90, 180) and [0, 90).
class PainterFilmStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each frame has a border of one pixel, shared between neighbours: 4 * 10 + 5 = 45 wide
        // and 10 + 2 = 12 high. Frame i therefore starts at x = 1 + 11 * i, that is 1, 12, 23 and
        // 34.
        auto* strip = new Gdiplus::Bitmap(45, 12, Gdiplus::PixelFormat32bppPARGB);
        {
            std::unique_ptr<Gdiplus::Graphics> g(Gdiplus::Graphics::FromImage(strip));
            for (int i = 0; i < 4; ++i) {
                Gdiplus::SolidBrush brush{Gdiplus::Color(kColours[i])};
                g->FillRectangle(&brush, 1 + 11 * i, 1, 10, 10);
            }
        }
        GPictureHolder holder;
        holder.Attach(strip);
        source.SetAngleStrip(holder);
        // The tests index kColours by frame number, so a strip cut up differently stops here,
        // before a test body runs.
        ASSERT_EQ(source.GetFrameCount(), 4);
    }

    // The painted square of the knob: a 20 x 20 tick on the 100 x 100 dial.
    Canvas Paint(double angle)
    {
        GShapeRect tick(RectF(0, 0, 20, 20));
        GFill fill(FILL_PICTURE_STRETCH, &source);
        Canvas c(100, 100);
        GPaintCircular painter;
        painter.m_angles = {angle};
        painter.Draw(c.g.get(), &tick, &fill, nullptr);
        // Draw hands the tick's angle to the fill, which is how the picture source learns which
        // frame to show; without it each tick would get the same frame.
        EXPECT_EQ(fill.m_frameValue, angle);
        // The Graphics refers to a bitmap on the heap, so it stays valid when the canvas is moved
        // out to the caller.
        return c;
    }

    static constexpr Gdiplus::ARGB kColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    // The fill made in Paint keeps a pointer to this source, so it lives in the fixture and
    // outlasts each drawing.
    GShapePictureSingle source;
};

TEST_F(PainterFilmStripTest, StripFramesAreChosenByAngleAndDrawnUnturned)
{
    // Mode 0 strips show the direction in the frame itself: every tick is drawn
    // at 12 o'clock, unturned, with the frame of its own angle.
    struct Case {
        double angle;
        int frame;
    } cases[] = {{300, 0}, {200, 1}, {100, 2}, {10, 3}};
    for (const Case& k : cases) {
        const Canvas c = Paint(k.angle);
        // The 10 x 10 frame is enlarged to 20 x 20, so the colour gets a wider tolerance than the
        // solid ticks do. The two blank probes are where a turned tick would land: angle 100 would
        // cover (10, 50), and angle 10 would cover (50, 90).
        EXPECT_TRUE(c.Is(50, 10, kColours[k.frame], 24)) << "angle " << k.angle;
        EXPECT_EQ(c.Alpha(10, 50), 0) << "angle " << k.angle;
        EXPECT_EQ(c.Alpha(50, 90), 0) << "angle " << k.angle;
    }
}

TEST_F(PainterFilmStripTest, OtherMultiFramePicturesAreTurnedToTheirAngle)
{
    // The fixture is built anew for each test, so this mode does not reach the others. Angles 90
    // and 270 are also the lower ends of their frames' ranges, which shows that those ends are
    // included.
    source.SetMode(1);
    const Canvas left = Paint(90); // frame 2, turned to 9 o'clock
    EXPECT_TRUE(left.Is(10, 50, kColours[2], 24));
    EXPECT_EQ(left.Alpha(50, 10), 0);
    const Canvas right = Paint(270); // frame 0, turned to 3 o'clock
    EXPECT_TRUE(right.Is(90, 50, kColours[0], 24));
    EXPECT_EQ(right.Alpha(50, 10), 0);
}

// Positions 0..360 run along the track; the tick hangs below, sits on or
// stands above the middle line (right of, on, left of it when vertical).
TEST(PainterTicksTest, LinearTicksSitAlongTheTrack)
{
    // Along the 200 long track a position lands at position * 200 / 360, so 180 gives 100 and the
    // 4 wide tick starts at 98. Across it the middle line is at 10: the 6 long tick starts there
    // when below, at 10 - 3 = 7 when centred, at 10 - 6 = 4 when above, and at 8 with an offset of
    // 2. Vertical tracks count up from the bottom, so position 0 is at y = 200.
    struct Case {
        bool vertical;
        double position;
        int mode;
        float offset;
        RectF bounds;
        const char* what;
    } cases[] = {
        {false, 0, 0, 0, RectF(-2, 10, 4, 6), "left end, below"},
        {false, 360, 0, 0, RectF(198, 10, 4, 6), "right end"},
        {false, 180, 1, 0, RectF(98, 7, 4, 6), "centred"},
        {false, 180, 2, 0, RectF(98, 4, 4, 6), "above"},
        {false, 180, 0, 2, RectF(98, 8, 4, 6), "offset moves it up"},
        {true, 0, 0, 0, RectF(10, 198, 6, 4), "bottom end, right of the line, transposed"},
        {true, 360, 0, 0, RectF(10, -2, 6, 4), "top end"},
        {true, 180, 1, 0, RectF(7, 98, 6, 4), "centred"},
        {true, 180, 2, 0, RectF(4, 98, 6, 4), "left of the line"},
        {true, 180, 0, 2, RectF(8, 98, 6, 4), "offset moves it left"},
    };
    GShapeRect tick(RectF(0, 0, 4, 6));
    for (const Case& c : cases) {
        // Held by the base type, so the track placement has to be reached through virtual calls.
        std::unique_ptr<GPaintCircular> painter;
        if (c.vertical) {
            painter = std::make_unique<GPaintLinearV>();
            painter->m_rect = Position(0, 0, 0, 20, 200);
        } else {
            painter = std::make_unique<GPaintLinearH>();
            painter->m_rect = Position(0, 0, 0, 200, 20);
        }
        painter->m_angles = {c.position};
        painter->m_anchorMode = c.mode;
        painter->m_offset = c.offset;
        std::unique_ptr<Gdiplus::GraphicsPath> path(painter->CreatePath(&tick));
        ExpectRect(BoundsOf(path.get()), c.bounds, c.what);
    }
}

TEST(PainterTicksTest, LinearDrawStampsAlongTheTrack)
{
    GShapeRect tick(RectF(0, 0, 4, 6));
    GFill fill = SolidFill(kRed);
    {
        Canvas c(220, 40);
        GPaintLinearH painter;
        // The track starts 10 pixels in and the canvas ends 10 past it, so the end ticks are not
        // cut off. Positions 0, 90, 180 and 360 land at 10 + position * 200 / 360, that is x = 10,
        // 60, 110 and 210, on the middle line y = 20.
        painter.m_rect = Position(0, 10, 0, 200, 40);
        painter.m_anchorMode = 1;
        painter.m_angles = {0, 90, 180, 360};
        painter.Draw(c.g.get(), &tick, &fill, nullptr);
        for (int x : {10, 60, 110, 210}) {
            EXPECT_TRUE(c.Is(x, 20, kRed)) << "x " << x;
            EXPECT_TRUE(c.Is(x, 22, kRed)) << "x " << x; // 6 high
            EXPECT_EQ(c.Alpha(x + 3, 20), 0) << "x " << x; // 4 wide
        }
        // Halfway between the ticks at 10 and 60, where a smeared or misplaced stamp would show.
        EXPECT_EQ(c.Alpha(35, 20), 0);
        EXPECT_EQ(c.g->GetSmoothingMode(), Gdiplus::SmoothingModeDefault);
    }
    {
        Canvas c(40, 220);
        GPaintLinearV painter;
        painter.m_rect = Position(0, 0, 10, 40, 200);
        painter.m_anchorMode = 1;
        painter.m_angles = {0, 90, 180, 360};
        painter.Draw(c.g.get(), &tick, &fill, nullptr);
        // The order follows the positions: 0 is at the bottom, y = 10 + 200 = 210, and 360 at the
        // top, y = 10.
        for (int y : {210, 160, 110, 10}) {
            EXPECT_TRUE(c.Is(20, y, kRed)) << "y " << y;
            EXPECT_TRUE(c.Is(22, y, kRed)) << "y " << y;    // 6 wide once turned
            EXPECT_EQ(c.Alpha(20, y + 3), 0) << "y " << y; // 4 high
        }
        EXPECT_EQ(c.Alpha(20, 185), 0);
    }
}
