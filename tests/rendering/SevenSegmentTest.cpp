/*
 * Checks a seven-segment readout from number to pixels. A value becomes a fixed number of
 * characters, each character selects a segment pattern, the layout fits a row of cells into a
 * rectangle and builds one set of outlines, and drawing repeats those outlines cell by cell. The
 * first tests look at each stage alone. The LedCanvas fixture then draws whole readouts into a
 * bitmap and probes single pixels, so its coordinates depend on the geometry that the layout tests
 * fix. Several tests also write a PNG for viewing.
 */
#include "rendering/SevenSegment.h"

#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace GaugeV3;
using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::RectF;

std::wstring Text(const CString& s) { return s.str(); }

TEST(LedText, FormatsPadsAndKeepsTheRightmostCells)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The number is written out with its decimals, then cut to the rightmost cells or padded on
    // the left. The decimal point takes a cell of its own: 1234567.8 has nine characters, and the
    // last six are 4567.8. With 0 decimals the value is cut towards zero, so -0.4 shows a plain 0.
    // With decimals it is rounded: 0.125 is an exact tie and goes to the even digit, 0.12.
    struct Case {
        double value;
        int cells, decimals;
        wchar_t pad;
        const wchar_t* text;
    } cases[] = {
        {12.34, 6, 1, L' ', L"  12.3"},
        {1234567.8, 6, 1, L' ', L"4567.8"}, // leading digits dropped
        {-1000.0, 6, 1, L' ', L"1000.0"},   // the minus sign too
        {2.7, 6, 0, L' ', L"     2"},       // truncated, not rounded
        {-2.7, 6, 0, L' ', L"    -2"},
        {-0.4, 3, 0, L' ', L"  0"},
        {-5, 4, 0, L'0', L"00-5"},          // padding goes in front of the sign
        {-12.3, 6, 1, L'0', L"0-12.3"},
        {5, 6, 1, L'0', L"0005.0"},
        {0.125, 6, 2, L' ', L"  0.12"},     // the binary value's rounding
        {7, 1, 0, L' ', L"7"},
        {3.9, 4, -2, L' ', L"   3"},        // below 0 decimals counts as 0
        // Far beyond the int range the whole number keeps its digits.
        {-3e9, 11, 0, L' ', L"-3000000000"},
        {12345678901.0, 12, 0, L' ', L" 12345678901"},
        {1e20, 6, 0, L' ', L"000000"},
        {nan, 6, 1, L' ', L"   nan"},       // nothing in it lights a segment
        {12.34, 0, 1, L' ', L""},
        {12.34, -4, 1, L' ', L""},
        {12.34, kMaxLedCells + 1, 1, L' ', L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(FormatLedText(c.value, c.cells, c.decimals, c.pad)), c.text)
            << c.value << " cells " << c.cells << " decimals " << c.decimals;
    // The largest permitted count still gives a full row; one more, in the table above, gives an
    // empty text.
    EXPECT_EQ(FormatLedText(1, kMaxLedCells, 0, L'0').GetLength(), kMaxLedCells);
}

TEST(LedPattern, LightsTheListedSegmentsAndNothingElse)
{
    // Lit segments as path indexes: 0 top, 1 upper right, 2 lower right,
    // 3 bottom, 4 lower left, 5 upper left, 6 middle.
    const std::pair<const wchar_t*, const char*> table[] = {
        {L"0DO", "012345"}, {L"1I", "12"},     {L"2Z", "01346"},  {L"3", "01236"},   {L"4", "1256"},
        {L"5S", "02356"},   {L"6", "023456"},  {L"7", "012"},     {L"8B", "0123456"}, {L"9", "012356"},
        {L"AR", "012456"},  {L"C(", "0345"},   {L")", "0123"},    {L"E", "03456"},   {L"F", "0456"},
        {L"G", "02345"},    {L"H", "12456"},   {L"J", "123"},     {L"L", "345"},     {L"N", "01245"},
        {L"P", "01456"},    {L"T", "045"},     {L"UV", "12345"},  {L"Y", "12356"},   {L"_", "3"},
        {L"-", "6"},        {L".", ""},
        // Unlisted: all seven unlit.
        {L" abdoKMQWX+,:", ""},
    };
    for (const auto& [chars, lit] : table) {
        // All characters in the first string of a row share one pattern, such as 0, D and O.
        for (const wchar_t* ch = chars; *ch; ++ch) {
            const LedSegmentPattern p = GetSegmentPattern(*ch);
            for (int s = 0; s < 7; ++s) {
                const bool on = std::string(lit).find(char('0' + s)) != std::string::npos;
                EXPECT_EQ(p[s], on ? LED_LIT : LED_UNLIT) << char(*ch) << " segment " << s;
            }
            // The point is hidden, not unlit, for every other character. Otherwise each cell would
            // show a faint point in the unlit colour.
            EXPECT_EQ(p[LED_SEG_POINT], *ch == L'.' ? LED_LIT : LED_HIDDEN) << char(*ch);
        }
    }
}

std::vector<PointF> PointsOf(const Gdiplus::GraphicsPath& path)
{
    std::vector<PointF> pts(path.GetPointCount());
    path.GetPathPoints(pts.data(), int(pts.size()));
    return pts;
}

void ExpectPoints(const Gdiplus::GraphicsPath& path, const std::vector<PointF>& want, const char* what)
{
    const std::vector<PointF> got = PointsOf(path);
    // A failed ASSERT leaves this helper at once, which keeps the loop below from indexing past
    // the end of a shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X, 1e-4) << what << " point " << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, 1e-4) << what << " point " << i;
    }
    // GDI+ marks a closed figure by a flag on its last point, so this shows that the outline is
    // closed.
    EXPECT_TRUE(path.Types().back() & Gdiplus::PathPointTypeCloseSubpath) << what;
}

// At 258 x 70 the unit is 1: digits 36 x 60, thickness 6, gap 1.15, end cut
// 2.4, each digit 3 pixels into its cell.
TEST(LedLayout, UnitOneGeometry)
{
    // A row of n cells needs a box of 42 n + 6 by 70 units: six cells take 6 * 42 + 6 = 258. The
    // area that holds the digits is this box less 3 units at each side and 5 at the top and
    // bottom.
    const LedLayout layout = LayoutLedDigits(RectF(0, 0, 258, 70), 6, 0);
    EXPECT_NEAR(layout.area.X, 3, 1e-4);
    EXPECT_NEAR(layout.area.Y, 5, 1e-4);
    EXPECT_NEAR(layout.area.Width, 252, 1e-3);
    EXPECT_NEAR(layout.area.Height, 60, 1e-4);
    EXPECT_NEAR(layout.cellWidth, 42, 1e-4);
    EXPECT_NEAR(layout.digitHeight, 60, 1e-4);
    for (const auto& p : layout.paths) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetFillMode(), Gdiplus::FillModeAlternate);
    }

    const float m = 1.15f, l = 2.4f, x = 3;
    // Outlines are relative to a cell's left edge and the digit's top, so one set serves every
    // cell once it is shifted. The first point is (3 + 1.15 + 2.4, 2.4) = (6.55, 2.4). Point order
    // matters, as the lists are compared index by index.
    ExpectPoints(*layout.paths[LED_SEG_TOP],
                 {{x + m + l, l}, {x + m + 2 * l, 0}, {x + 36 - m - 2 * l, 0}, {x + 36 - m - l, l},
                  {x + 30 - m, 6}, {x + 6 + m, 6}},
                 "top");
    // The right-hand segments carry the one-pixel insets at their outer ends.
    ExpectPoints(*layout.paths[LED_SEG_UPPER_RIGHT],
                 {{x + 30, 6 + m}, {x + 36 - l, m + l}, {x + 36, m + 2 * l + 1}, {x + 36, 27 - m - 1},
                  {x + 33, 30 - m}, {x + 30, 27 - m}},
                 "upper right");
    ExpectPoints(*layout.paths[LED_SEG_LOWER_LEFT],
                 {{x, 33 + m}, {x + 3, 30 + m}, {x + 6, 33 + m}, {x + 6, 54 - m}, {x + l, 60 - m - l},
                  {x, 60 - m - 2 * l}},
                 "lower left");
    ExpectPoints(*layout.paths[LED_SEG_POINT], {{x, 60}, {x + 6, 60}, {x + 6, 54}, {x, 54}}, "point");
}

TEST(LedLayout, FitsTheRowCentredInEitherDirection)
{
    // The unit is the smaller of width / (42 n + 6) and height / 70, and the slack in the other
    // direction is halved. In the last case n is 2 and the unit is min(90 / 90, 140 / 70) = 1, so
    // the 70 high box starts at 20 + 35 = 55 and the digits 5 lower, at 60.
    struct Case {
        RectF rect;
        int cells;
        RectF area;
        float cell;
    } cases[] = {
        // Width-limited: box 300 x 81.395 from y = 9.302, unit 1.16279.
        {RectF(0, 0, 300, 100), 6, RectF(3.48837f, 15.1163f, 293.023f, 69.7674f), 48.8372f},
        // Height-limited: the 258-wide box is centred in 1000.
        {RectF(0, 0, 1000, 70), 6, RectF(374, 5, 252, 60), 42},
        {RectF(10, 20, 90, 140), 2, RectF(13, 60, 84, 60), 42},
    };
    for (const Case& c : cases) {
        const LedLayout layout = LayoutLedDigits(c.rect, c.cells, 0);
        EXPECT_NEAR(layout.area.X, c.area.X, 1e-3);
        EXPECT_NEAR(layout.area.Y, c.area.Y, 1e-3);
        EXPECT_NEAR(layout.area.Width, c.area.Width, 1e-3);
        EXPECT_NEAR(layout.area.Height, c.area.Height, 1e-3);
        EXPECT_NEAR(layout.cellWidth, c.cell, 1e-3);
    }
}

// Slanting moves every point by x' = x + 3b - 0.1 y against the upright digit
// (the italic digit starts 6b into its cell), so the point's bottom-left corner
// lands on the cell's left edge.
TEST(LedLayout, ItalicShearsEveryOutline)
{
    LedSegmentPaths upright, italic;
    const float b = 2;
    // The return value is the cell width, 42 units for a digit 60 units high. Slanting does not
    // change it, so upright and italic rows have the same spacing.
    EXPECT_FLOAT_EQ(BuildDigitPaths(upright, 60 * b, 0), 42 * b);
    EXPECT_FLOAT_EQ(BuildDigitPaths(italic, 60 * b, 1), 42 * b);
    for (int s = 0; s < LED_SEG_COUNT; ++s) {
        const std::vector<PointF> a = PointsOf(*upright[s]), c = PointsOf(*italic[s]);
        ASSERT_EQ(a.size(), c.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(c[i].X, a[i].X + 3 * b - 0.1f * a[i].Y, 1e-4) << s << " " << i;
            EXPECT_FLOAT_EQ(c[i].Y, a[i].Y);
        }
    }
    const std::vector<PointF> point = PointsOf(*italic[LED_SEG_POINT]);
    // With b = 2 the upright corner is at x = 6, and 6 + 6 - 0.1 * 120 = 0.
    EXPECT_NEAR(point[0].X, 0, 1e-4);
    EXPECT_NEAR(point[0].Y, 60 * b, 1e-4);
}

TEST(LedLayout, RebuildingReplacesThePaths)
{
    LedSegmentPaths paths;
    BuildSegmentPaths(paths, 0, 0, 36, 60, 6, 1, 0.4f, 0);
    // The second build starts at (100, 50). Had it added to the old outlines, the point counts
    // would double and the bounds would still reach back to 0.
    BuildSegmentPaths(paths, 100, 50, 36, 60, 6, 1, 0.4f, 0);
    for (const auto& p : paths) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetPointCount(), p.get() == paths[LED_SEG_POINT].get() ? 4 : 6);
        RectF bounds;
        p->GetBounds(&bounds);
        EXPECT_GE(bounds.X, 100);
        EXPECT_GE(bounds.Y, 50);
    }
    // Measures that are not finite give no outlines, and such a digit draws nothing.
    BuildSegmentPaths(paths, 0, 0, 36, std::numeric_limits<float>::infinity(), 6, 1, 0.4f, 1);
    for (const auto& p : paths)
        EXPECT_EQ(p, nullptr);
    Gdiplus::Bitmap bitmap(50, 70);
    Gdiplus::Graphics g(&bitmap);
    Gdiplus::SolidBrush brush{Gdiplus::Color(0xFF000000)};
    // Every path is null at this point, so drawing has to skip missing outlines. The pixel read
    // below would lie in the middle bar of an 8.
    DrawLedChar(&g, paths, 0, 0, L'8', &brush, &brush);
    Gdiplus::Color c;
    bitmap.GetPixel(20, 30, &c);
    EXPECT_EQ(c.GetValue() >> 24, 0u);
}

// The first three must match the colours a GLedDisplay starts with, because the first drawing test
// sets nothing but the value.
constexpr ARGB kUnlit = 0xFFAFAFAF;
constexpr ARGB kInteger = 0xFF000000;
constexpr ARGB kFraction = 0xFFDC143C;
constexpr ARGB kClear = 0;

// A readout drawn at unit 1 (258 x 70, 6 cells): cell i starts at
// x = 3 + 42 i, its digit 3 pixels further in, at y = 5.
class LedCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bitmap has to exist before the Graphics that draws into it. Clearing to transparent
        // lets a probe tell an untouched pixel from an unlit segment.
        bitmap = std::make_unique<Gdiplus::Bitmap>(258, 70);
        g = std::make_unique<Gdiplus::Graphics>(bitmap.get());
        g->Clear(Gdiplus::Color(0));
        led.m_rect.SetAnchored(0, 0, 0, 258, 70);
    }

    ARGB At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        return c.GetValue();
    }

    // The middle of a segment of cell i (the decimal point's probe sits in
    // the corner that no segment covers).
    ARGB Segment(int cell, int segment)
    {
        // Offsets are in pixels from the digit's top left corner, which for cell i is (6 + 42 i,
        // 5). The top bar of cell 2 is therefore read at (6 + 84 + 18, 5 + 3) = (108, 8). The
        // table holds only for upright digits at unit 1.
        static const int centres[LED_SEG_COUNT][2] = {{18, 3},  {33, 15}, {33, 45}, {18, 57},
                                                      {3, 45},  {3, 15},  {18, 30}, {2, 58}};
        return At(6 + 42 * cell + centres[segment][0], 5 + centres[segment][1]);
    }

    bool AllClear()
    {
        // Looks at alpha alone, so even a faint antialiased edge counts as drawn.
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 258; ++x)
                if (At(x, y) >> 24)
                    return false;
        return true;
    }

    GLedDisplay led;
    // Declared before g so that g, which draws into this bitmap, is destroyed first.
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> g;
};

TEST_F(LedCanvas, DefaultsShowTwelvePointThreeWithTheFractionInItsColour)
{
    led.m_value = 12.34;
    led.Draw(g.get());
    WriteBitmapPng(*bitmap, "led_12_3");

    // Cells "  12.3": a row of expected colours per segment 0..7.
    const ARGB X = kInteger, F = kFraction, u = kUnlit, o = kClear;
    // The blank cells still show their seven unlit segments. The point sits in a cell of its own
    // and keeps the integer colour; the fraction colour begins with the digit after it.
    const ARGB want[6][LED_SEG_COUNT] = {
        {u, u, u, u, u, u, u, o}, {u, u, u, u, u, u, u, o}, {u, X, X, u, u, u, u, o},
        {X, X, u, X, X, u, X, o}, {u, u, u, u, u, u, u, X}, {F, F, F, F, u, u, F, o},
    };
    for (int cell = 0; cell < 6; ++cell)
        for (int s = 0; s < LED_SEG_COUNT; ++s)
            EXPECT_EQ(Segment(cell, s), want[cell][s]) << "cell " << cell << " segment " << s;
    // Nothing outside the digit area.
    for (auto [x, y] : {std::pair{1, 35}, {256, 35}, {100, 2}, {100, 67}})
        EXPECT_EQ(At(x, y), kClear) << x << "," << y;
}

TEST_F(LedCanvas, TransparentUnlitColourLeavesOnlyLitSegments)
{
    led.m_value = -5;
    led.m_digitCount = 6;
    led.m_zeroPadding = 1;
    // With alpha 0 the unlit segments leave no trace, so unlit and untouched pixels both read as
    // kClear.
    led.m_unlitColour = 0x00000000;
    // One colour for both parts lets the digit after the point be compared with kInteger too.
    led.m_fractionColour = kInteger;
    led.Draw(g.get());
    WriteBitmapPng(*bitmap, "led_zero_padded_no_unlit");

    // "00-5.0"
    EXPECT_EQ(Segment(0, LED_SEG_TOP), kInteger);
    EXPECT_EQ(Segment(0, LED_SEG_MIDDLE), kClear);
    EXPECT_EQ(Segment(2, LED_SEG_MIDDLE), kInteger);
    EXPECT_EQ(Segment(2, LED_SEG_TOP), kClear);
    EXPECT_EQ(Segment(3, LED_SEG_UPPER_LEFT), kInteger);
    EXPECT_EQ(Segment(3, LED_SEG_UPPER_RIGHT), kClear);
    EXPECT_EQ(Segment(3, LED_SEG_POINT), kClear);
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(Segment(4, s), kClear) << s;
    EXPECT_EQ(Segment(4, LED_SEG_POINT), kInteger);
    EXPECT_EQ(Segment(5, LED_SEG_MIDDLE), kClear);
    EXPECT_EQ(Segment(5, LED_SEG_BOTTOM), kInteger);
}

TEST_F(LedCanvas, ItalicDigitsLeanLeft)
{
    led.m_value = 88888.8;
    // The text 88888.8 fills exactly seven cells, and an 8 lights all seven segments, so both
    // probed strokes are certain to be lit.
    led.m_digitCount = 7;
    led.m_italic = 1;
    led.m_rect.SetAnchored(0, 0, 0, 258, 70);
    led.Draw(g.get());
    WriteBitmapPng(*bitmap, "led_italic");
    // 7 cells in 258 x 70: the row is width-limited, unit 258 / 300.
    const float u = 258.0f / 300.0f;
    // The box is 70 u = 60.2 high, so it starts 4.9 below the top edge, and the digits start 5 u =
    // 4.3 further down, at 9.2.
    const float top = (70 - 70 * u) / 2 + 5 * u;
    // Cell 0's upper-left segment at 1/4 height and its lower-left at 3/4:
    // the slant moves the lower one left by 0.1 of half the digit height.
    auto left = [&](float y) { return 3 * u + 6 * u + 3 * u - 0.1f * (y - top); };
    const float yUpper = top + 15 * u, yLower = top + 45 * u;
    EXPECT_EQ(At(int(std::lround(left(yUpper))), int(yUpper)), kInteger);
    EXPECT_EQ(At(int(std::lround(left(yLower))), int(yLower)), kInteger);
    // The probes are 30 u apart in height, so the slant shifts them by 0.1 * 30 * 0.86 = 2.58
    // pixels. Upright digits would give 0.
    EXPECT_GT(left(yUpper) - left(yLower), 2.5f);
}

TEST_F(LedCanvas, BadRecordsDrawNothing)
{
    led.m_value = 8.8;
    // Counts below 1 or above kMaxLedCells have to be turned away before any layout is done with
    // them.
    for (int cells : {0, -1, kMaxLedCells + 1, std::numeric_limits<int>::max()}) {
        led.m_digitCount = cells;
        led.Draw(g.get());
    }
    // Back to a valid count, so that in the next loop the rectangle alone is what stops the
    // drawing.
    led.m_digitCount = 6;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (RectF r : {RectF(0, 0, 0, 70), RectF(0, 0, 258, -70), RectF(nan, 0, 258, 70), RectF(0, 0, INFINITY, 70)}) {
        // Assigns through the RectF base, which sets the four numbers directly and can hold values
        // that no anchor call is needed for.
        static_cast<RectF&>(led.m_rect) = r;
        led.Draw(g.get());
    }
    led.Draw(nullptr);
    // Nothing clears the bitmap between the draws, so this one check covers them all.
    EXPECT_TRUE(AllClear());
}

TEST_F(LedCanvas, CharacterPassesAndSmoothing)
{
    const LedLayout layout = LayoutLedDigits(RectF(0, 0, 258, 70), 6, 0);
    Gdiplus::SolidBrush lit{Gdiplus::Color(kInteger)}, unlit{Gdiplus::Color(kUnlit)};
    g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    // Either brush may be null, and its pass is then left out. The x positions 3, 45 and 87 are
    // the left edges of the first three cells, 3 + 42 i.
    DrawLedChar(g.get(), layout.paths, 3, 5, L'7', &lit, nullptr);       // lit pass only
    DrawLedChar(g.get(), layout.paths, 45, 5, L'7', nullptr, &unlit);    // unlit pass only
    DrawLedChar(g.get(), layout.paths, 87, 5, L'a', &lit, &unlit);       // lower case lights nothing
    // The caller's smoothing mode has to be the same after drawing as before it.
    EXPECT_EQ(g->GetSmoothingMode(), Gdiplus::SmoothingModeNone);

    EXPECT_EQ(Segment(0, LED_SEG_TOP), kInteger);
    EXPECT_EQ(Segment(0, LED_SEG_MIDDLE), kClear);
    EXPECT_EQ(Segment(1, LED_SEG_TOP), kClear);
    // The middle bar is not part of a 7, so only the unlit pass paints it.
    EXPECT_EQ(Segment(1, LED_SEG_MIDDLE), kUnlit);
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(Segment(2, s), kUnlit) << s;
    EXPECT_EQ(Segment(2, LED_SEG_POINT), kClear);
}

// Every character with a pattern, upright and slanted, for a person to look at.
TEST(LedSheet, AllCharacters)
{
    const wchar_t* rows[] = {L"0123456789", L"ABCDEFGHIJ", L"LNOPRSTUVY", L"Z_-.() 8.8"};
    Gdiplus::Bitmap bitmap(2 * 420 + 40, 4 * 70);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFF202020));
    Gdiplus::SolidBrush lit{Gdiplus::Color(0xFFFF8000)}, unlit{Gdiplus::Color(0x40AFAFAF)};
    for (int italic = 0; italic < 2; ++italic) {
        // Ten cells need 42 * 10 + 6 = 426 pixels at unit 1. The slanted half starts at 440, which
        // leaves a small space between the halves, and each row reuses the same outlines 70 pixels
        // further down.
        const LedLayout layout = LayoutLedDigits(RectF(float(italic * 440), 0, 426, 70), 10, italic);
        for (int row = 0; row < 4; ++row)
            for (int i = 0; rows[row][i]; ++i)
                DrawLedChar(&g, layout.paths, layout.area.X + i * layout.cellWidth, layout.area.Y + row * 70,
                            rows[row][i], &lit, &unlit);
    }
    // The sheet checks only that the image could be written; the shapes themselves are left to the
    // eye.
    EXPECT_TRUE(WriteBitmapPng(bitmap, "led_character_sheet"));
}

} // namespace
