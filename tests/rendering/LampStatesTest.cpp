/*
 * Draws indicator lamps on transparent bitmaps and checks single pixels, outline paths and colour
 * arithmetic. A look comes from CreateState and is drawn directly, or GPaintIndicatorState picks
 * one through its lists of styles and colours and its current index. The LampCanvas fixture owns
 * the bitmap and the graphics, and Open must run before anything is drawn or read. Because the
 * canvas starts with alpha 0, a non-zero alpha marks a pixel that a lamp has touched. Sample
 * points are chosen by their distance from the lamp's centre or edge, so they depend on the
 * rectangles used beside them.
 */
#include "rendering/LampStates.h"

#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace GaugeV3;
using Gdiplus::ARGB;
using Gdiplus::RectF;

constexpr ARGB kLightGreen = 0xFF7CFC00;
constexpr ARGB kDarkGreen = 0xFF006400;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kDarkRed = 0xFF8B0000;
constexpr ARGB kYellow = 0xFFFFFF00;
constexpr ARGB kBlue = 0xFF0000FF;

// The shift selects the channel of an ARGB value: 24 is alpha, 16 red, 8 green and 0 blue.
int Channel(ARGB c, int shift) { return int((c >> shift) & 0xFF); }

// Largest difference over the four channels.
int Distance(ARGB a, ARGB b)
{
    // Taking the worst channel instead of a sum means a tolerance of 12 allows every channel to be
    // off by 12, but none by 13.
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
    return worst;
}

::testing::AssertionResult ColourNear(ARGB actual, ARGB expected, int tolerance)
{
    if (Distance(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "0x%08X, want 0x%08X", unsigned(actual), unsigned(expected));
    return ::testing::AssertionFailure() << text;
}

// A transparent canvas for one lamp.
class LampCanvas : public ::testing::Test {
protected:
    // The graphics draws into the bitmap through a plain pointer, so the bitmap has to outlive it.
    // Members are destroyed in reverse order of declaration, which releases g before bitmap.
    void Open(int w, int h)
    {
        width = w;
        height = h;
        bitmap = std::make_unique<Gdiplus::Bitmap>(w, h);
        g = std::make_unique<Gdiplus::Graphics>(bitmap.get());
        g->Clear(Gdiplus::Color(0));
    }

    ARGB At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetValue();
    }

    bool AllTransparent()
    {
        // Looks at alpha alone, so a pixel that holds colour with zero alpha still counts as
        // untouched.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) >> 24)
                    return false;
        return true;
    }

    void Save(const std::string& name) { WriteBitmapPng(*bitmap, name); }

    int width = 0, height = 0;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> g;
};

// Builds a painter whose three lists have one entry each. The current index starts at 0 and so
// selects that entry; tests that need a bad index or uneven lists change the members afterwards.
GPaintIndicatorState Painter(int style, ARGB c1, ARGB c2, const RectF& rect)
{
    GPaintIndicatorState painter;
    painter.m_styles = {style};
    painter.m_colours1 = {c1};
    painter.m_colours2 = {c2};
    // The cast assigns only the RectF part of m_rect and leaves the rest of that member as the
    // constructor set it.
    static_cast<RectF&>(painter.m_rect) = rect;
    return painter;
}

TEST(LampAverage, MeansEachChannelRoundingDown)
{
    struct Case {
        ARGB a, b, mean;
    } cases[] = {
        {0xFFA3A3A3, 0xFF3C3C3C, 0xFF6F6F6F},
        {kRed, kDarkRed, 0xFFC50000},     // red 197 on opaque black
        {0x01010101, 0x00000000, 0x00000000}, // no carry from one channel into the next
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {0x80FF0000, 0x0000FF00, 0x407F7F00},
    };
    // Each pair is tried in both orders, since the mean must not depend on which colour comes
    // first. For the greys, 0xA3 is 163 and 0x3C is 60; their sum 223 halves to 111, which is
    // 0x6F.
    for (const Case& c : cases) {
        EXPECT_EQ(GState::Average(c.a, c.b), c.mean) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(GState::Average(c.b, c.a), c.mean);
    }
}

TEST(LampFactory, MakesOneLookPerStyleAndNoneOutsideTheTable)
{
    // CreateState hands over a new object that the caller must delete, hence the unique_ptr around
    // each result.
    std::unique_ptr<GState> circular(CreateState(0)), circular2(CreateState(1)), signal(CreateState(2)),
        rect(CreateState(3));
    EXPECT_NE(dynamic_cast<GStateCircular*>(circular.get()), nullptr);
    EXPECT_NE(dynamic_cast<GStateCircular2*>(circular2.get()), nullptr);
    EXPECT_NE(dynamic_cast<GStateCircularSignalLamp*>(signal.get()), nullptr);
    EXPECT_NE(dynamic_cast<GStateRect*>(rect.get()), nullptr);
    for (int style : {-1, 4, 100})
        EXPECT_EQ(CreateState(style), nullptr) << style;
}

TEST(LampPainter, StartsEmptyInTheSquareAroundFiftyFifty)
{
    GPaintIndicatorState painter;
    EXPECT_EQ(painter.m_rect.X, 40);
    EXPECT_EQ(painter.m_rect.Y, 40);
    EXPECT_EQ(painter.m_rect.Width, 20);
    EXPECT_EQ(painter.m_rect.Height, 20);
    EXPECT_TRUE(painter.m_styles.empty());
    EXPECT_EQ(painter.m_current, 0);
    EXPECT_EQ(painter.CreatePath(), nullptr);
}

// The outline of every look: the largest centred disc (the signal lamp's
// housing, not its inner disc) or the whole rectangle.
TEST(LampPainter, OutlinePathPerStyle)
{
    const RectF rect(0, 0, 100, 60);
    struct Case {
        int style;
        RectF bounds;
        int points;
    } cases[] = {
        {0, RectF(20, 0, 60, 60), 13},
        {1, RectF(20, 0, 60, 60), 13},
        {2, RectF(20, 0, 60, 60), 13},
        {3, RectF(0, 0, 100, 60), 4},
    };
    // In the 100 by 60 rectangle the largest disc has diameter 60 and starts at x = (100 - 60) / 2
    // = 20. GDI+ stores an ellipse as one start point plus four Bézier curves of three points
    // each, which makes 13; a rectangle needs only its 4 corners.
    for (const Case& c : cases) {
        GPaintIndicatorState painter = Painter(c.style, kRed, kBlue, rect);
        std::unique_ptr<Gdiplus::GraphicsPath> path(painter.CreatePath());
        ASSERT_NE(path, nullptr) << c.style;
        EXPECT_EQ(path->GetFillMode(), Gdiplus::FillModeAlternate);
        EXPECT_EQ(path->GetPointCount(), c.points) << c.style;
        RectF b;
        path->GetBounds(&b);
        EXPECT_NEAR(b.X, c.bounds.X, 1e-3) << c.style;
        EXPECT_NEAR(b.Y, c.bounds.Y, 1e-3) << c.style;
        EXPECT_NEAR(b.Width, c.bounds.Width, 1e-3) << c.style;
        EXPECT_NEAR(b.Height, c.bounds.Height, 1e-3) << c.style;
    }
    for (int style : {-1, 4}) {
        GPaintIndicatorState painter = Painter(style, kRed, kBlue, rect);
        EXPECT_EQ(painter.CreatePath(), nullptr) << style;
    }
}

TEST_F(LampCanvas, DefaultLampIsLightGreenShadingToDarkGreen)
{
    Open(100, 100);
    GPaintIndicatorState painter = Painter(0, kLightGreen, kDarkGreen, RectF(40, 40, 20, 20));
    painter.Draw(g.get());
    Save("lamp_default");

    EXPECT_TRUE(ColourNear(At(50, 50), kLightGreen, 12));
    // One pixel inside the rim the radial fill is close to its edge colour.
    EXPECT_TRUE(ColourNear(At(50, 41), kDarkGreen, 40));
    EXPECT_TRUE(ColourNear(At(59, 50), kDarkGreen, 40));
    // Halfway out: a mix of the two.
    const ARGB half = At(45, 50);
    // Red runs from 124 in light green down to 0 in dark green, so a pixel 5 out of 10 from the
    // centre must have a red value strictly between 20 and 104. Either end colour on its own would
    // fail.
    EXPECT_GT(Channel(half, 16), Channel(kDarkGreen, 16) + 20);
    EXPECT_LT(Channel(half, 16), Channel(kLightGreen, 16) - 20);
    // The hairline rim keeps the lamp within its radius of 10.
    for (auto [x, y] : {std::pair{50, 38}, {50, 62}, {38, 50}, {62, 50}, {42, 42}})
        EXPECT_EQ(At(x, y) >> 24, 0u) << x << "," << y;

    // DrawDefault is the same lamp.
    Gdiplus::Bitmap second(100, 100);
    Gdiplus::Graphics g2(&second);
    g2.Clear(Gdiplus::Color(0));
    std::unique_ptr<GState> look(CreateState(0));
    const RectF rect(40, 40, 20, 20);
    look->DrawDefault(&g2, &rect);
    // The window from 38 to 62 covers the lamp, which spans 40 to 60, and a margin around it. The
    // match has to be exact, because both calls should take the same drawing path with the same
    // colours.
    for (int y = 38; y < 63; ++y)
        for (int x = 38; x < 63; ++x) {
            Gdiplus::Color c;
            second.GetPixel(x, y, &c);
            ASSERT_EQ(c.GetValue(), At(x, y)) << x << "," << y;
        }
}

TEST_F(LampCanvas, BroadRimLampHasTheMeanColourQuarterRadiusWide)
{
    Open(120, 120);
    // r = 40: the rim is 10 wide, centred on the circle of radius 40.
    GPaintIndicatorState painter = Painter(1, kRed, kDarkRed, RectF(20, 20, 80, 80));
    painter.Draw(g.get());
    Save("lamp_style1");

    // This is the channel mean of the two lamp colours: red (255 + 139) / 2 = 197, or 0xC5. The
    // rim covers distances 35 to 45 from the centre (60, 60), so y = 16 and y = 24, at distances
    // 44 and 36, lie just inside its two edges.
    const ARGB rim = 0xFFC50000;
    for (auto [x, y] : {std::pair{60, 16}, {60, 24}, {60, 104}, {16, 60}, {104, 60}})
        EXPECT_TRUE(ColourNear(At(x, y), rim, 2)) << x << "," << y;
    EXPECT_EQ(At(60, 14) >> 24, 0u); // beyond 45
    EXPECT_EQ(At(107, 60) >> 24, 0u);
    // Vertical gradient inside: colour 2 at the top, colour 1 at the bottom.
    const ARGB top = At(60, 27), bottom = At(60, 93);
    EXPECT_LT(Distance(top, kDarkRed), Distance(top, kRed));
    EXPECT_LT(Distance(bottom, kRed), Distance(bottom, kDarkRed));
    EXPECT_GT(Channel(bottom, 16), Channel(top, 16) + 60);
}

TEST_F(LampCanvas, SignalLampSitsInAGreyHousing)
{
    Open(100, 60);
    // Housing radius 30 around (50, 30); inner disc radius 24 with a 4.8 rim.
    GPaintIndicatorState painter = Painter(2, kYellow, kBlue, RectF(0, 0, 100, 60));
    painter.Draw(g.get());
    Save("lamp_signal");

    // These points are 28 from the centre: outside the inner lamp's rim, which spans 21.6 to 26.4,
    // and inside the housing's radius of 30.
    for (auto [x, y] : {std::pair{50, 2}, {50, 58}, {22, 30}, {78, 30}})
        EXPECT_TRUE(ColourNear(At(x, y), 0xFF808080, 2)) << x << "," << y;
    // At distance 24 these points sit on the middle line of the inner rim. That rim has a fixed
    // dark grey here, not the mean of the two lamp colours as in the broad-rim lamp.
    for (auto [x, y] : {std::pair{50, 6}, {50, 54}, {26, 30}, {74, 30}})
        EXPECT_TRUE(ColourNear(At(x, y), 0xFF323232, 2)) << x << "," << y;
    for (auto [x, y] : {std::pair{18, 30}, {82, 30}, {22, 6}})
        EXPECT_EQ(At(x, y) >> 24, 0u) << x << "," << y;
    const ARGB top = At(50, 11), bottom = At(50, 49);
    EXPECT_LT(Distance(top, kBlue), Distance(top, kYellow));
    EXPECT_LT(Distance(bottom, kYellow), Distance(bottom, kBlue));
}

TEST_F(LampCanvas, RectangularLampFillsTheWholeRectangle)
{
    Open(120, 80);
    // r = 30: the rim is 7.5 wide, centred on the rectangle's edge.
    GPaintIndicatorState painter = Painter(3, kYellow, kBlue, RectF(10, 10, 100, 60));
    painter.Draw(g.get());
    Save("lamp_rect");

    // Yellow and blue average to a neutral grey. On the left the rim covers x from 6.25 to 13.75,
    // so 7 and 13 are on it while 5 is outside.
    const ARGB rim = 0xFF7F7F7F;
    for (auto [x, y] : {std::pair{7, 40}, {10, 40}, {13, 40}, {60, 7}, {60, 13}, {112, 40}, {60, 72}, {10, 10}})
        EXPECT_TRUE(ColourNear(At(x, y), rim, 2)) << x << "," << y;
    for (auto [x, y] : {std::pair{5, 40}, {115, 40}, {60, 5}, {60, 75}})
        EXPECT_EQ(At(x, y) >> 24, 0u) << x << "," << y;
    // Just inside the rim and far from the middle row the fill shows.
    EXPECT_GT(Distance(At(16, 20), rim), 40);
    const ARGB top = At(60, 16), bottom = At(60, 64);
    EXPECT_LT(Distance(top, kBlue), Distance(top, kYellow));
    EXPECT_LT(Distance(bottom, kYellow), Distance(bottom, kBlue));
}

TEST_F(LampCanvas, NothingDrawnWithoutAValidStateOrStyle)
{
    Open(100, 100);
    for (int style : {-1, 4}) {
        GPaintIndicatorState painter = Painter(style, kRed, kBlue, RectF(0, 0, 100, 100));
        painter.Draw(g.get());
    }
    // Index outside the lists, and lists of unequal length.
    GPaintIndicatorState painter = Painter(0, kRed, kBlue, RectF(0, 0, 100, 100));
    // The lists hold one entry, so only index 0 is valid. Both Draw and CreatePath have to check
    // the index before reading the lists.
    for (int index : {-1, 1, 1000}) {
        painter.m_current = index;
        painter.Draw(g.get());
        EXPECT_EQ(painter.CreatePath(), nullptr) << index;
    }
    // Index 1 now exists in the style list but not in the colour lists, so checking it against the
    // styles alone would read past the end of the colours.
    painter.m_styles = {0, 0};
    painter.m_current = 1;
    painter.Draw(g.get());
    EXPECT_EQ(painter.CreatePath(), nullptr);
    painter.Draw(nullptr);
    // Rectangles no lamp fits in, for every look.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers a negative width, a zero height, a NaN position and an infinite width. NaN compares
    // false with everything, so a simple "less than zero" test would let it through.
    for (const RectF& bad : {RectF(10, 10, -40, 40), RectF(10, 10, 40, 0), RectF(nan, 10, 40, 40),
                             RectF(10, 10, INFINITY, 40)})
        for (int style = 0; style < STATE_STYLE_COUNT; ++style) {
            std::unique_ptr<GState> look(CreateState(style));
            look->Draw(g.get(), kRed, kBlue, &bad);
            look->DrawDefault(g.get(), nullptr);
        }
    // Everything above draws on the same canvas, so one stray pixel from any of those calls fails
    // here.
    EXPECT_TRUE(AllTransparent());
}

TEST_F(LampCanvas, EveryLookRestoresTheSmoothingMode)
{
    Open(60, 60);
    const RectF rect(0, 0, 60, 60);
    for (int style = 0; style < STATE_STYLE_COUNT; ++style) {
        // Two modes are needed: a look that always reset to one fixed mode would pass with that
        // mode and fail with the other.
        for (auto mode : {Gdiplus::SmoothingModeNone, Gdiplus::SmoothingModeAntiAlias}) {
            g->SetSmoothingMode(mode);
            std::unique_ptr<GState> look(CreateState(style));
            look->Draw(g.get(), kRed, kBlue, &rect);
            EXPECT_EQ(g->GetSmoothingMode(), mode) << style;
        }
    }
}

// Every look in the four preset colour pairs, for a person to look at.
TEST_F(LampCanvas, ContactSheet)
{
    const ARGB pairs[][2] = {
        {kLightGreen, kDarkGreen}, {kRed, kDarkRed}, {0xFFFFFF00, 0xFFEAC401}, {0xFFA3A3A3, 0xFF3C3C3C}};
    Open(4 * 80, 4 * 70);
    std::vector<painter_test::SheetCell> cells;
    for (int style = 0; style < 4; ++style)
        for (int p = 0; p < 4; ++p) {
            std::unique_ptr<GState> look(CreateState(style));
            // Cells are 80 by 70 with the lamp inset by 10, which leaves room for rims that reach
            // outside the rectangle. Style 2 with pair 1, for example, starts at (90, 150).
            const RectF cell(float(p * 80 + 10), float(style * 70 + 10), 60, style == 3 ? 40 : 50);
            look->Draw(g.get(), pairs[p][0], pairs[p][1], &cell);
            cells.push_back({Gdiplus::Rect(p * 80 + 10, style * 70 + 10, 60, style == 3 ? 40 : 50),
                             "style " + std::to_string(style) + " pair " + std::to_string(p)});
        }
    Save("lamp_contact_sheet");
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*bitmap, cells, 0));
}

} // namespace
