// Layout and measurement of strings: line boxes, padding, alignment, wrapping,
// trimming and the text itself.

#include "tests/support/Locale.h"
#include "platform/gdiplus/TextLayout.h"
#include "platform/base/TextConvert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <limits>
#include <memory>
#include <string>

using namespace Gdiplus;

namespace {

class TextLayoutTest : public testing::Test {
protected:
    Font tahoma13{L"Tahoma", 13, FontStyleRegular, UnitPixel};
    const StringFormat* typographic = StringFormat::GenericTypographic();

    double LineSpacing(const Font& font) const { return font.InternalLineSpacingPixels(); }

    RectF Measure(const wchar_t* text, const RectF& layout, const StringFormat* format = nullptr,
                  TextRenderingHint hint = TextRenderingHintAntiAlias, const Font* font = nullptr)
    {
        TextLayout l;
        EXPECT_EQ(l.Build(text, -1, font ? font : &tahoma13, layout, format, hint), Ok);
        return l.Box();
    }

    static StringFormat Aligned(StringAlignment h, StringAlignment v, const StringFormat* base = nullptr)
    {
        StringFormat f = base ? StringFormat(base) : StringFormat();
        f.SetAlignment(h);
        f.SetLineAlignment(v);
        return f;
    }
};

} // namespace

// One line is one line spacing high, whatever the hint, style or script.
TEST_F(TextLayoutTest, OneLineIsTheFamilyLineSpacing)
{
    Font bold(L"Verdana", 10, FontStyleBold, UnitPoint);
    Font yahei(L"Microsoft YaHei", 20, FontStyleRegular, UnitPixel);
    struct Case {
        const Font* font;
        const wchar_t* text;
    } cases[] = {{&tahoma13, L"Hello"}, {&tahoma13, L"控制层"}, {&bold, L"Mixed 中文 text"}, {&yahei, L"微软雅黑 Agj"}};
    for (const Case& c : cases)
        for (TextRenderingHint hint : {TextRenderingHintSystemDefault, TextRenderingHintAntiAliasGridFit,
                                       TextRenderingHintAntiAlias, TextRenderingHintClearTypeGridFit}) {
            RectF box = Measure(c.text, RectF(3, 4, 0, 0), nullptr, hint, c.font);
            EXPECT_NEAR(box.Height, LineSpacing(*c.font), 1e-4) << ToUtf8(c.text) << " hint " << hint;
            EXPECT_GT(box.Width, 0);
        }
}

// The default format pads each line by 1/6 em at both ends; the typographic
// format does not.
TEST_F(TextLayoutTest, DefaultFormatPadsLinesBySixthOfEm)
{
    RectF padded = Measure(L"Group", RectF(1, 1, 0, 0));
    RectF plain = Measure(L"Group", RectF(1, 1, 0, 0), typographic);
    EXPECT_NEAR(padded.Width - plain.Width, 13.0 / 3.0, 1e-3);
    EXPECT_EQ(padded.X, 1.0f);
    EXPECT_EQ(padded.Height, plain.Height);

    std::unique_ptr<StringFormat> clone(typographic->Clone());
    EXPECT_EQ(Measure(L"Group", RectF(1, 1, 0, 0), clone.get()).Width, plain.Width);
}

// At a point, near starts at it, centre centres on it and far ends at it, in
// both directions.
TEST_F(TextLayoutTest, AlignmentAtAPoint)
{
    const double h = LineSpacing(tahoma13);
    const RectF natural = Measure(L"Scale 42", RectF(), typographic);
    const double w = natural.Width;
    struct Case {
        StringAlignment align;
        double dx, dy;
    } cases[] = {{StringAlignmentNear, 0, 0}, {StringAlignmentCenter, -w / 2, -h / 2}, {StringAlignmentFar, -w, -h}};
    for (const Case& c : cases) {
        StringFormat f = Aligned(c.align, c.align, typographic);
        RectF box = Measure(L"Scale 42", RectF(100, 50, 0, 0), &f);
        EXPECT_NEAR(box.X, 100 + c.dx, 1e-3) << c.align;
        EXPECT_NEAR(box.Y, 50 + c.dy, 1e-3) << c.align;
        EXPECT_NEAR(box.Width, w, 1e-3);
    }
}

TEST_F(TextLayoutTest, AlignmentInARectangle)
{
    const double h = LineSpacing(tahoma13);
    const RectF rect(10, 20, 200, 40);
    const double w = Measure(L"Caption", rect).Width;
    struct Case {
        StringAlignment align;
        double x, y;
    } cases[] = {{StringAlignmentNear, 10, 20},
                 {StringAlignmentCenter, 10 + (200 - w) / 2, 20 + (40 - h) / 2},
                 {StringAlignmentFar, 210 - w, 60 - h}};
    for (const Case& c : cases) {
        StringFormat f = Aligned(c.align, c.align);
        RectF box = Measure(L"Caption", rect, &f);
        EXPECT_NEAR(box.X, c.x, 1e-3) << c.align;
        EXPECT_NEAR(box.Y, c.y, 1e-3) << c.align;
    }
}

// Centring in a line box one pixel taller moves the text down by half a pixel:
// it is the line box that is centred, not the ink.
TEST_F(TextLayoutTest, LineAlignmentCentresTheLineBox)
{
    StringFormat f = Aligned(StringAlignmentNear, StringAlignmentCenter);
    RectF in26 = Measure(L"Title", RectF(0, 0, 120, 26), &f);
    RectF in27 = Measure(L"Title", RectF(0, 0, 120, 27), &f);
    EXPECT_NEAR(in27.Y - in26.Y, 0.5, 1e-4);
    EXPECT_NEAR(in26.Y, (26 - LineSpacing(tahoma13)) / 2, 1e-4);
}

TEST_F(TextLayoutTest, WordsWrapInARectangleWithWidth)
{
    const wchar_t* text = L"one two three four five six seven eight nine ten";
    const double h = LineSpacing(tahoma13);
    TextLayout l;
    ASSERT_EQ(l.Build(text, -1, &tahoma13, RectF(0, 0, 80, 0), nullptr, TextRenderingHintAntiAlias), Ok);
    EXPECT_GT(l.LinesFilled(), 2);
    EXPECT_LE(l.Box().Width, 80.0f);
    EXPECT_NEAR(l.Box().Height, l.LinesFilled() * h, 1e-3);
    EXPECT_EQ(l.CodepointsFitted(), static_cast<INT>(std::wcslen(text)));

    StringFormat noWrap(StringFormatFlagsNoWrap);
    ASSERT_EQ(l.Build(text, -1, &tahoma13, RectF(0, 0, 80, 0), &noWrap, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 1);

    // Without a width nothing wraps; explicit line breaks still do.
    ASSERT_EQ(l.Build(L"first\nsecond", -1, &tahoma13, RectF(), nullptr, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 2);
    EXPECT_NEAR(l.Box().Height, 2 * h, 1e-3);
}

// In a rectangle 2.5 lines high: ellipsis trimming and the line limit show the
// two whole lines, other trimmings also the clipped third.
TEST_F(TextLayoutTest, LinesShownInAShortRectangle)
{
    const wchar_t* text = L"alpha\nbeta\ngamma\ndelta\nepsilon";
    const REAL height = REAL(2.5 * LineSpacing(tahoma13));
    StringFormat ellipsis;
    ellipsis.SetTrimming(StringTrimmingEllipsisCharacter);
    StringFormat limit(StringFormatFlagsLineLimit);
    StringFormat plain;
    struct Case {
        const StringFormat* format;
        INT lines;
    } cases[] = {{&ellipsis, 2}, {&limit, 2}, {&plain, 3}};
    for (const Case& c : cases) {
        TextLayout l;
        ASSERT_EQ(l.Build(text, -1, &tahoma13, RectF(0, 0, 200, height), c.format, TextRenderingHintAntiAlias), Ok);
        EXPECT_EQ(l.LinesFilled(), c.lines);
        EXPECT_LE(l.Box().Height, height);
        EXPECT_TRUE(l.Clipped());
    }
    // A rectangle lower than one line still shows that line unless lines are
    // limited.
    TextLayout l;
    ASSERT_EQ(l.Build(text, -1, &tahoma13, RectF(0, 0, 200, 5), &ellipsis, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 1);
    ASSERT_EQ(l.Build(text, -1, &tahoma13, RectF(0, 0, 200, 5), &limit, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 0);
}

// A row too narrow for its text ends in an ellipsis that stays inside the row;
// the same row without trimming simply breaks the line earlier.
TEST_F(TextLayoutTest, EllipsisEndsTheLastShownLine)
{
    const wchar_t* text = L"A long row text that will not fit in the row 很长的文字";
    const RectF row(20, 0, 148, 22);
    StringFormat ellipsis = Aligned(StringAlignmentNear, StringAlignmentCenter);
    ellipsis.SetTrimming(StringTrimmingEllipsisCharacter);
    StringFormat cut = Aligned(StringAlignmentNear, StringAlignmentCenter);
    cut.SetTrimming(StringTrimmingNone);
    cut.SetFormatFlags(StringFormatFlagsLineLimit);

    TextLayout trimmed, broken;
    ASSERT_EQ(trimmed.Build(text, -1, &tahoma13, row, &ellipsis, TextRenderingHintAntiAlias), Ok);
    ASSERT_EQ(broken.Build(text, -1, &tahoma13, row, &cut, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(trimmed.LinesFilled(), 1);
    EXPECT_LE(trimmed.Box().GetRight(), row.GetRight());
    EXPECT_GT(trimmed.Box().Width, broken.Box().Width);
    EXPECT_LT(trimmed.CodepointsFitted(), static_cast<INT>(std::wcslen(text)));

    // A hidden paragraph is announced by an ellipsis after the shown one, and
    // none of its words move up into the shown line.
    RectF shown = Measure(L"First\nSecond", row, &ellipsis);
    RectF alone = Measure(L"First", row, &ellipsis);
    RectF dotted = Measure(L"First\u2026", row, &ellipsis);
    EXPECT_NEAR(shown.Width, dotted.Width, 1e-3);
    EXPECT_GT(shown.Width, alone.Width);

    // Text that fits is left alone.
    RectF fits = Measure(L"Short", row, &ellipsis);
    RectF natural = Measure(L"Short", RectF(20, 0, 0, 0));
    EXPECT_NEAR(fits.Width, natural.Width, 1e-3);

    // One line that cannot wrap is ellipsized in place.
    StringFormat single(StringFormatFlagsNoWrap);
    single.SetTrimming(StringTrimmingEllipsisCharacter);
    RectF one = Measure(text, row, &single);
    EXPECT_LE(one.GetRight(), row.GetRight());
    EXPECT_NEAR(one.Height, LineSpacing(tahoma13), 1e-3);
}

// Runs of spaces are kept and measured inside a line; trailing spaces count
// only when asked for.
TEST_F(TextLayoutTest, SpacesAreMeasured)
{
    const double one = Measure(L"a b", RectF(), typographic).Width;
    const double three = Measure(L"a   b", RectF(), typographic).Width;
    const double space = Measure(L"a b", RectF(), typographic).Width - Measure(L"ab", RectF(), typographic).Width;
    EXPECT_GT(space, 0);
    EXPECT_NEAR(three - one, 2 * space, 0.05);

    EXPECT_NEAR(Measure(L"ab  ", RectF(), typographic).Width, Measure(L"ab", RectF(), typographic).Width, 1e-3);
    StringFormat trailing(StringFormatFlagsMeasureTrailingSpaces);
    EXPECT_GT(Measure(L"ab  ", RectF(), &trailing).Width, Measure(L"ab", RectF(), &trailing).Width + space);
}

TEST_F(TextLayoutTest, HotkeyPrefix)
{
    const double plain = Measure(L"File", RectF(), typographic).Width;
    const double withAmp = Measure(L"&File", RectF(), typographic).Width;
    EXPECT_GT(withAmp, plain);
    for (HotkeyPrefix prefix : {HotkeyPrefixHide, HotkeyPrefixShow}) {
        StringFormat f(typographic);
        f.SetHotkeyPrefix(prefix);
        EXPECT_NEAR(Measure(L"&File", RectF(), &f).Width, plain, 1e-3) << prefix;
        EXPECT_NEAR(Measure(L"A&&B", RectF(), &f).Width, Measure(L"A&B", RectF(), typographic).Width, 1e-3);
    }
}

TEST_F(TextLayoutTest, TextConversion)
{
    Utf8Text t = ConvertLayoutText(L"a°控", -1, HotkeyPrefixNone);
    EXPECT_EQ(t.bytes, "a\xC2\xB0\xE6\x8E\xA7");
    ASSERT_EQ(t.sourceIndex.size(), t.bytes.size() + 1);
    EXPECT_EQ(t.sourceIndex[3], 2);
    EXPECT_EQ(t.sourceIndex.back(), 3);

    // Surrogates and values beyond U+10FFFF become U+FFFD; a count stops at a
    // terminator.
    const wchar_t bad[] = {wchar_t(0xD800), wchar_t(0x110000), wchar_t(-1), L'x', 0, L'y'};
    EXPECT_EQ(ConvertLayoutText(bad, 6, HotkeyPrefixNone).bytes, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx");
    EXPECT_EQ(ConvertLayoutText(L"abc", 2, HotkeyPrefixNone).bytes, "ab");

    TextLayout l;
    EXPECT_EQ(l.Build(bad, 6, &tahoma13, RectF(), nullptr, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 1);
}

TEST_F(TextLayoutTest, EmptyAndBadInput)
{
    TextLayout l;
    ASSERT_EQ(l.Build(L"", -1, &tahoma13, RectF(5, 6, 0, 0), nullptr, TextRenderingHintAntiAlias), Ok);
    EXPECT_TRUE(l.Box().Equals(RectF(5, 6, 0, 0)));
    EXPECT_EQ(l.LinesFilled(), 0);
    ASSERT_EQ(l.Build(L"abc", 0, &tahoma13, RectF(5, 6, 0, 0), nullptr, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 0);

    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    Font missing(L"Veltrano Imaginary Sans", 12, FontStyleRegular, UnitPixel);
    EXPECT_EQ(l.Build(nullptr, -1, &tahoma13, RectF(), nullptr, TextRenderingHintAntiAlias), InvalidParameter);
    EXPECT_EQ(l.Build(L"x", -1, nullptr, RectF(), nullptr, TextRenderingHintAntiAlias), InvalidParameter);
    EXPECT_EQ(l.Build(L"x", -1, &missing, RectF(), nullptr, TextRenderingHintAntiAlias), InvalidParameter);
    EXPECT_EQ(l.Build(L"x", -1, &tahoma13, RectF(nan, 0, 0, 0), nullptr, TextRenderingHintAntiAlias),
              InvalidParameter);
    EXPECT_EQ(l.Build(L"x", -1, &tahoma13, RectF(0, 0, std::numeric_limits<REAL>::infinity(), 1), nullptr,
                      TextRenderingHintAntiAlias),
              InvalidParameter);

    // An enormous layout rectangle does not overflow the wrap width.
    ASSERT_EQ(l.Build(L"wide", -1, &tahoma13, RectF(0, 0, 3e38f, 3e38f), nullptr, TextRenderingHintAntiAlias), Ok);
    EXPECT_EQ(l.LinesFilled(), 1);
}

// Number formatting or parsing anywhere in the layout must not follow the
// locale's decimal comma.
TEST_F(TextLayoutTest, DecimalCommaLocaleChangesNothing)
{
    const RectF rect(0.5f, 1.25f, 90.75f, 30.5f);
    StringFormat f = Aligned(StringAlignmentCenter, StringAlignmentCenter);
    std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    RectF before = Measure(L"12.5 °C", rect, &f);
    std::setlocale(LC_ALL, saved.c_str());
    RectF after;
    {
        test_support::DecimalCommaLocale comma;
        ASSERT_TRUE(comma.Active()) << comma.Error();
        Font fresh(L"Verdana", 10.5f, FontStyleRegular, UnitPoint);
        after = Measure(L"12.5 °C", rect, &f);
        TextLayout l;
        EXPECT_EQ(l.Build(L"x", -1, &fresh, rect, &f, TextRenderingHintAntiAlias), Ok);
    }
    EXPECT_TRUE(before.Equals(after));
}
