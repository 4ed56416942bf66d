#include "rendering/GPaintString.h"

#include "rendering/GFont.h"
#include "tests/rendering/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace GaugeV3;
using Gdiplus::PointF;
using painter_test::Canvas;
using painter_test::Ink;
using painter_test::InkOf;

namespace {

const wchar_t* const kLabel = L"80";

GFont LabelFont()
{
    GFont font;
    font.m_size = 20;
    return font;
}

// Where the ink of the label lies relative to the point it is centred on.
PointF InkOffset(GFont& font)
{
    Canvas c(200, 200);
    font.DrawCentered(c.g.get(), kLabel, 100, 100, 0);
    const Ink ink = InkOf(c);
    return PointF(ink.CentreX() - 100, ink.CentreY() - 100);
}

// A 300 x 300 canvas with the dial of radius 100 about (150, 150).
std::unique_ptr<Canvas> PaintDial(double angle, int placement, int rotation, const wchar_t* text = kLabel)
{
    auto c = std::make_unique<Canvas>(300, 300);
    GFont font = LabelFont();
    GPaintStringCircular painter;
    painter.m_rect = Position(100.0f, 150.0f, 150.0f);
    painter.m_angles = {angle};
    painter.m_texts = {text};
    painter.m_placement = placement;
    painter.m_rotationMode = rotation;
    painter.Draw(c->g.get(), &font);
    EXPECT_EQ(font.m_font, nullptr);
    return c;
}

PointF OnDial(double angle, double d)
{
    const double rad = angle * M_PI / 180.0;
    return PointF(float(150 - std::sin(rad) * d), float(150 + std::cos(rad) * d));
}

// Distances of the inked pixels from the dial centre.
void InkDistances(const Canvas& c, float& nearest, float& farthest)
{
    nearest = 1e9f;
    farthest = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.Alpha(x, y) > 60) {
                const float d = std::hypot(x - 150.0f, y - 150.0f);
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
            }
}

} // namespace

TEST(PainterStringTest, TextRadiusByRotationAndPlacement)
{
    struct Case {
        int rotation, placement;
        float angle, expected;
    } cases[] = {
        {1, 0, 0, std::sqrt(9600.0f) - 5}, // outer corners on the rim: about 92.98
        {2, 0, 120, std::sqrt(9600.0f) - 5},
        {3, 1, 45, 100},
        {1, 2, 200, 105},
        {1, 3, 0, 0},
        {4, 0, 0, 0},
        {-1, 1, 0, 0},
        {0, 1, 33, 100},
        // Upright: the nearest corner to the rim. At 9 o'clock the text's
        // centre line meets the rim: r^2 + s^2 - r w.
        {0, 0, 90, std::sqrt(6425.0f)},
        // Straight down the text's height faces the rim: r^2 + s^2 - r h.
        {0, 0, 0, std::sqrt(9425.0f)},
        {0, 2, 90, std::sqrt(14425.0f)},
    };
    for (const Case& c : cases) {
        GPaintStringCircular painter;
        painter.m_rotationMode = c.rotation;
        EXPECT_NEAR(painter.TextRadius(c.placement, c.angle, 100, 40, 10), c.expected, 1e-3)
            << "rotation " << c.rotation << " placement " << c.placement << " angle " << c.angle;
    }
    // A text wider than the dial gets no NaN.
    GPaintStringCircular painter;
    painter.m_rotationMode = 1;
    EXPECT_FLOAT_EQ(painter.TextRadius(0, 0, 10, 40, 10), -5.0f);
}

// Angles outside [0, 360) (which the layer settings allow) give the radius and
// turn of the same angle folded into one turn.
TEST(PainterStringTest, NegativeAndLargeAnglesFoldIntoOneTurn)
{
    GPaintStringCircular upright;
    for (int placement : {0, 2})
        for (float a : {-30.0f, -100.0f, -181.5f, -350.0f, 400.0f}) {
            const float folded = a - 360.0f * std::floor(a / 360.0f);
            EXPECT_NEAR(upright.TextRadius(placement, a, 100, 40, 12),
                        upright.TextRadius(placement, folded, 100, 40, 12), 1e-3)
                << a << " placement " << placement;
        }
    // Mirror angles have mirror placements.
    EXPECT_FLOAT_EQ(upright.TextRadius(0, 30, 100, 40, 12), upright.TextRadius(0, 330, 100, 40, 12));

    struct Case {
        int rotation;
        double angle, turn;
    } cases[] = {
        {1, 10, 10},   {1, 100, 280}, {1, 260, 440}, {1, 350, 350}, {1, 170, 350},
        {1, -100, 80}, {1, -30, -30}, {1, -200, -20}, {1, 450, 630},
        {0, 123, 0},   {2, 30, 210},  {3, 30, 30},   {7, 30, 0},
    };
    for (const Case& c : cases) {
        GPaintStringCircular painter;
        painter.m_rotationMode = c.rotation;
        EXPECT_DOUBLE_EQ(painter.TextAngle(c.angle), c.turn) << "rotation " << c.rotation << " angle " << c.angle;
    }
}

TEST(PainterStringTest, UprightLabelsAreCentredOnTheRim)
{
    GFont font = LabelFont();
    const PointF ink = InkOffset(font);
    for (double a : {0.0, 45.0, 90.0, 180.0, 270.0, -60.0}) {
        const auto c = PaintDial(a, 1, 0);
        const Ink got = InkOf(*c);
        const PointF p = OnDial(a, 100);
        ASSERT_FALSE(got.Empty()) << a;
        EXPECT_NEAR(got.CentreX(), p.X + ink.X, 1.0) << a;
        EXPECT_NEAR(got.CentreY(), p.Y + ink.Y, 1.0) << a;
    }
}

TEST(PainterStringTest, UprightLabelsStayInsideOrOutsideTheRim)
{
    for (double a : {0.0, 30.0, 90.0, 135.0, 200.0, 300.0, -30.0, -100.0}) {
        float nearest, farthest;
        InkDistances(*PaintDial(a, 0, 0), nearest, farthest);
        EXPECT_LT(farthest, 101.5f) << "inside at " << a;
        EXPECT_GT(farthest, 90.0f) << "inside at " << a;
        InkDistances(*PaintDial(a, 2, 0), nearest, farthest);
        EXPECT_GT(nearest, 98.5f) << "outside at " << a;
        EXPECT_LT(nearest, 110.0f) << "outside at " << a;
    }
    // A negative angle draws exactly what its folded angle draws.
    const auto negative = PaintDial(-30, 0, 0), folded = PaintDial(330, 0, 0);
    const Ink n = InkOf(*negative), f = InkOf(*folded);
    EXPECT_NEAR(n.CentreX(), f.CentreX(), 0.5);
    EXPECT_NEAR(n.CentreY(), f.CentreY(), 0.5);
}

TEST(PainterStringTest, TurnedLabelsRunAlongTheDial)
{
    const wchar_t* wide = L"8888";
    // Along the dial at 3 and 9 o'clock the text runs up and down.
    for (int rotation : {1, 2, 3})
        for (double a : {90.0, 270.0, -90.0}) {
            const Ink ink = InkOf(*PaintDial(a, 1, rotation, wide));
            const PointF p = OnDial(a, 100);
            EXPECT_GT(ink.Height(), 2 * ink.Width()) << rotation << " at " << a;
            EXPECT_NEAR(ink.CentreX(), p.X, 4.0) << rotation << " at " << a;
            EXPECT_NEAR(ink.CentreY(), p.Y, 4.0) << rotation << " at " << a;
        }
    // At 12 o'clock it runs across; its outer corners meet the rim inside.
    const auto top = PaintDial(180, 0, 1, wide);
    const Ink ink = InkOf(*top);
    EXPECT_GT(ink.Width(), 2 * ink.Height());
    float nearest, farthest;
    InkDistances(*top, nearest, farthest);
    EXPECT_LT(farthest, 101.0f);
    EXPECT_GT(farthest, 92.0f);
}

TEST(PainterStringTest, PositionsWithoutTextsAreLeftOut)
{
    Canvas c(300, 300);
    GFont font = LabelFont();
    GPaintStringCircular painter;
    painter.m_rect = Position(100.0f, 150.0f, 150.0f);
    painter.m_placement = 1;
    painter.m_angles = {90, 270, 180, std::numeric_limits<double>::quiet_NaN()};
    painter.m_texts = {L"1", L"2"};
    painter.Draw(c.g.get(), &font);
    EXPECT_FALSE(InkOf(c, 60, 0, 100, 100, 200).Empty());   // 9 o'clock
    EXPECT_FALSE(InkOf(c, 60, 200, 100, 300, 200).Empty()); // 3 o'clock
    EXPECT_TRUE(InkOf(c, 0, 100, 0, 200, 100).Empty());     // 12 o'clock: no text
    painter.Draw(c.g.get(), nullptr);
    painter.Draw(nullptr, &font);
}

// Texts along a straight track: centred on each position, below (right of),
// on or above (left of) the middle line, moved across by the offset.
TEST(PainterStringTest, TrackLabelsSitAlongTheLine)
{
    GFont font = LabelFont();
    const PointF ink = InkOffset(font);
    auto paint = [&](bool vertical, double v, int placement, float offset) {
        auto c = std::make_unique<Canvas>(240, 240);
        std::unique_ptr<GPaintStringH> painter(vertical ? new GPaintStringV : new GPaintStringH);
        painter->m_rect = Position(0, 20, 20, 200, 200); // middle lines x = 120, y = 120
        painter->m_positions = {v};
        painter->m_texts = {kLabel};
        painter->m_placement = placement;
        painter->m_offset = offset;
        painter->Draw(c->g.get(), &font);
        EXPECT_EQ(c->g->GetSmoothingMode(), Gdiplus::SmoothingModeDefault);
        return InkOf(*c);
    };
    for (double v : {0.0, 90.0, 180.0, 360.0}) {
        const float along = float(v * 200 / 360);
        const Ink h = paint(false, v, 1, 0);
        EXPECT_NEAR(h.CentreX(), 20 + along + ink.X, 1.0) << v;
        EXPECT_NEAR(h.CentreY(), 120 + ink.Y, 1.0) << v;
        const Ink vert = paint(true, v, 1, 0);
        EXPECT_NEAR(vert.CentreX(), 120 + ink.X, 1.0) << v;
        EXPECT_NEAR(vert.CentreY(), 220 - along + ink.Y, 1.0) << v;
    }
    EXPECT_GE(paint(false, 180, 0, 0).minY, 119);
    EXPECT_LE(paint(false, 180, 2, 0).maxY, 121);
    EXPECT_GE(paint(true, 180, 0, 0).minX, 119);
    EXPECT_LE(paint(true, 180, 2, 0).maxX, 121);
    const Ink centred = paint(false, 180, 1, 0), raised = paint(false, 180, 1, 6);
    EXPECT_EQ(raised.minY, centred.minY - 6);
    const Ink vCentred = paint(true, 180, 1, 0), vMoved = paint(true, 180, 1, 6);
    EXPECT_EQ(vMoved.minX, vCentred.minX - 6);
}
