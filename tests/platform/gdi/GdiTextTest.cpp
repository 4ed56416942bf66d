// Text output on a DC: metrics, extents and where TextOut, ExtTextOut and
// DrawText put their ink.

#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Starts inside out, so the first pixel found sets all four sides. A right of -1 means that no ink
// was found.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive bounds
    bool Any() const { return right >= 0; }
};

// Dark pixels (text drawn in black on white).
Ink FindInk(const MemCanvas& c, int width, int height)
{
    Ink ink;
    // Tests the red channel alone: below 160 of 255 counts as ink, so faint antialiased fringes
    // are ignored. A blue or untouched pixel, with a red of 0, would count as ink too, so the
    // background has to be white.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (((c.At(x, y) >> 16) & 0xFF) < 160) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

HFONT MakeFont(LONG height, const wchar_t* face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    // Copies at most LF_FACESIZE - 1 characters. The zeroed structure supplies the terminator when
    // the name is cut.
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

class GdiText : public ::testing::Test {
protected:
    static constexpr int W = 200, H = 60;
    MemCanvas c{W, H};
    HFONT font = MakeFont(-13, L"Tahoma");
    HGDIOBJ oldFont = nullptr;

    void SetUp() override
    {
        // A new bitmap is all zeros, which FindInk would take for ink from edge to edge.
        c.Fill(RGB(255, 255, 255));
        oldFont = SelectObject(c.dc, font);
        SetBkMode(c.dc, TRANSPARENT);
    }
    void TearDown() override
    {
        // The font leaves the DC before it is deleted. The canvas is a member and is destroyed
        // after this, so its DC is still valid here.
        SelectObject(c.dc, oldFont);
        DeleteObject(font);
    }
};

} // namespace

TEST_F(GdiText, MetricsAndExtentsAgree)
{
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_LE(tm.tmHeight, 18);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);

    SIZE one{}, two{}, none{};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"Gauge", 5, &one));
    // Twice the text should be twice as wide. One pixel of slack allows for rounding to whole
    // pixels.
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"GaugeGauge", 10, &two));
    // An empty string has no width but keeps the full line height.
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"", 0, &none));
    EXPECT_EQ(one.cy, tm.tmHeight);
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, tm.tmHeight);
    // Trailing spaces count, as they do in a line.
    SIZE spaced{};
    GetTextExtentPoint32W(c.dc, L"Gauge  ", 7, &spaced);
    EXPECT_GT(spaced.cx, one.cx);

    // A count of -1 is not read as "up to the terminator" here, unlike in DrawTextW. The failed
    // calls must also leave one as it was, because its width is used again below.
    EXPECT_FALSE(GetTextExtentPoint32W(c.dc, L"x", -1, &one));
    EXPECT_FALSE(GetTextExtentPoint32W(c.dc, nullptr, 3, &one));
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"x", 1, &one));

    // A bigger font measures bigger.
    HFONT big = MakeFont(-26, L"Tahoma");
    SelectObject(c.dc, big);
    SIZE large{};
    GetTextExtentPoint32W(c.dc, L"Gauge", 5, &large);
    // Double the font height should give about double the width. The slack of 3 covers rounding at
    // both sizes.
    EXPECT_NEAR(large.cx, 2 * one.cx, 3);
    SelectObject(c.dc, font);
    DeleteObject(big);
}

TEST_F(GdiText, TextOutLandsInTheExtentBox)
{
    const wchar_t* text = L"Veltrano 42";
    SIZE ext{};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, text, 11, &ext));
    ASSERT_TRUE(TextOutW(c.dc, 20, 15, text, 11));
    c.Save("gdi_textout");
    Ink ink = FindInk(c, W, H);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 15);
    // One extra column is allowed on the right, where the edge of the last glyph may spill over
    // the measured width.
    EXPECT_LT(ink.right, 20 + ext.cx + 1);
    EXPECT_LT(ink.bottom, 15 + ext.cy);
    // The ink fills most of the box's width: the text is where it was measured.
    EXPECT_GT(ink.right - ink.left, ext.cx * 3 / 4);
}

TEST_F(GdiText, OpaqueModeFillsTheCellWithTheBackground)
{
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    SetTextColor(c.dc, RGB(255, 255, 0));
    SIZE ext{};
    GetTextExtentPoint32W(c.dc, L"ab", 2, &ext);
    ASSERT_TRUE(TextOutW(c.dc, 10, 10, L"ab", 2));
    // The background box is the measured extent: its first pixel is (10, 10) and its last is (10 +
    // cx - 1, 10 + cy - 1). One step further, the white canvas must show.
    EXPECT_EQ(c.At(10, 10), 0xFF0000FFu);
    EXPECT_EQ(c.At(10 + ext.cx - 1, 10 + ext.cy - 1), 0xFF0000FFu);
    EXPECT_EQ(c.At(10 + ext.cx, 10), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(10, 10 + ext.cy), 0xFFFFFFFFu);

    // ExtTextOut: ETO_OPAQUE fills the rectangle even without text; ETO_CLIPPED keeps the ink inside.
    RECT r{100, 5, 130, 40};
    EXPECT_TRUE(ExtTextOutW(c.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    EXPECT_EQ(c.At(129, 39), 0xFF0000FFu);
    // ETO_OPAQUE without a rectangle has nothing to fill, so the call fails although the text is
    // valid.
    EXPECT_FALSE(ExtTextOutW(c.dc, 0, 0, ETO_OPAQUE, nullptr, L"x", 1, nullptr));
    // Caller-supplied character spacing is refused with FALSE instead of being ignored.
    const INT dx[1] = {5};
    EXPECT_FALSE(ExtTextOutW(c.dc, 0, 0, 0, nullptr, L"x", 1, dx));
}

TEST_F(GdiText, ExtTextOutClipsToItsRectangle)
{
    // The text starts at x = 10, left of the rectangle, and eight wide letters run past its right
    // edge. Ink may appear in columns 20 to 39 alone.
    RECT r{20, 10, 40, 40};
    ASSERT_TRUE(ExtTextOutW(c.dc, 10, 15, ETO_CLIPPED, &r, L"WWWWWWWW", 8, nullptr));
    Ink ink = FindInk(c, W, H);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 39);
}

TEST_F(GdiText, DrawTextAlignsMeasuresAndEllipsizes)
{
    SIZE ext{};
    GetTextExtentPoint32W(c.dc, L"Dial", 4, &ext);

    // DT_CALCRECT of a single line is the extent.
    RECT calc{5, 5, 5, 5};
    // A count of -1 means the text runs to its terminator. The result is the text height, and the
    // rectangle is grown to fit the text.
    int h = DrawTextW(c.dc, L"Dial", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(h, ext.cy);
    EXPECT_NEAR(calc.right - calc.left, ext.cx, 1);
    EXPECT_EQ(calc.bottom - calc.top, ext.cy);
    EXPECT_EQ(FindInk(c, W, H).Any(), false) << "DT_CALCRECT draws nothing";

    // "&&" is one '&', a single '&' is dropped, unless DT_NOPREFIX.
    SIZE amp{};
    // The extent call treats '&' as an ordinary character, so this width is the reference for both
    // DrawTextW variants below.
    GetTextExtentPoint32W(c.dc, L"a&b", 3, &amp);
    RECT p1{0, 0, 0, 0}, p2{0, 0, 0, 0};
    DrawTextW(c.dc, L"a&&b", -1, &p1, DT_SINGLELINE | DT_CALCRECT);
    DrawTextW(c.dc, L"a&b", -1, &p2, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_NEAR(p1.right, amp.cx, 1);
    EXPECT_NEAR(p2.right, amp.cx, 1);

    // Word breaks stack lines within the width.
    RECT wrap{0, 0, 60, 0};
    int wrapped = DrawTextW(c.dc, L"needle scale bezel lamp", -1, &wrap, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(wrapped, 3 * ext.cy);
    EXPECT_LE(wrap.right, 60);
    RECT lines{0, 0, 200, 0};
    // "\r\n" is one break, not two, so the height is two lines with at most 2 pixels to spare. It
    // equals the bottom because the top is 0.
    const int two = DrawTextW(c.dc, L"one\r\ntwo", -1, &lines, DT_CALCRECT);
    EXPECT_GE(two, 2 * ext.cy);
    EXPECT_LE(two, 2 * ext.cy + 2);
    EXPECT_EQ(lines.bottom, two);

    // Centred both ways in a box.
    RECT box{0, 0, 200, 60};
    EXPECT_EQ(DrawTextW(c.dc, L"Dial", 4, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER), ext.cy);
    Ink ink = FindInk(c, W, H);
    ASSERT_TRUE(ink.Any());
    // The centre of the ink is compared with the centre of the box, (100, 30). The slack is needed
    // because the ink does not fill its cell evenly.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
    c.Save("gdi_drawtext_centred");

    // Right-aligned ink ends at the right edge.
    c.Fill(RGB(255, 255, 255));
    RECT right{0, 0, 150, 30};
    DrawTextW(c.dc, L"Dial", 4, &right, DT_SINGLELINE | DT_RIGHT);
    ink = FindInk(c, W, H);
    EXPECT_LE(ink.right, 149);
    EXPECT_GE(ink.right, 145);

    // An ellipsized line stays inside its rectangle.
    c.Fill(RGB(255, 255, 255));
    RECT narrow{10, 10, 50, 40};
    DrawTextW(c.dc, L"a rather long caption", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    ink = FindInk(c, W, H);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 49);
    c.Save("gdi_drawtext_ellipsis");

    // The prefixed character is underlined: ink reaches below the plain text's.
    c.Fill(RGB(255, 255, 255));
    // "no" has no descenders, so an underline is the lowest ink there can be and shows as a larger
    // bottom.
    RECT plain{0, 0, 100, 30};
    DrawTextW(c.dc, L"no", -1, &plain, DT_SINGLELINE | DT_NOPREFIX);
    const int plainBottom = FindInk(c, W, H).bottom;
    c.Fill(RGB(255, 255, 255));
    DrawTextW(c.dc, L"&no", -1, &plain, DT_SINGLELINE);
    EXPECT_GT(FindInk(c, W, H).bottom, plainBottom);
    c.Fill(RGB(255, 255, 255));
    // DT_HIDEPREFIX still removes the '&' but draws no underline, so the ink ends where the plain
    // text does.
    DrawTextW(c.dc, L"&no", -1, &plain, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_EQ(FindInk(c, W, H).bottom, plainBottom);

    // Without a rectangle, or with null text and a positive count, nothing is drawn and the height
    // returned is 0.
    EXPECT_EQ(DrawTextW(c.dc, L"x", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextW(c.dc, nullptr, 3, &box, 0), 0);
}

TEST_F(GdiText, ChineseTextDrawsThroughTheFallbackFace)
{
    SIZE ext{};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"仪表盘", 3, &ext));
    // Three characters wider than 24 pixels means more than 8 each, so they were not measured as
    // missing or zero-width glyphs.
    EXPECT_GT(ext.cx, 24);
    ASSERT_TRUE(TextOutW(c.dc, 10, 10, L"仪表盘", 3));
    Ink ink = FindInk(c, W, H);
    ASSERT_TRUE(ink.Any());
    // The ink must stay within the measured width, which shows that measuring and drawing agree
    // for this text as well.
    EXPECT_LT(ink.right, 10 + ext.cx + 1);
    c.Save("gdi_text_chinese");
}
