/*
 * Checks how font names resolve to families, how sizes and units turn into pixels, and how LOGFONT
 * structures become fonts. Expected sizes are worked out from the family's own metrics, so the
 * tests do not depend on which face stands behind a mapped name. A family reports the name it was
 * asked for, and the last test therefore goes below that layer and asks fontconfig which face it
 * picks. A lookup by name fails for an unknown face, while a LOGFONT falls back to the generic
 * sans-serif family.
 */
#include "platform/base/TextConvert.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Gdiplus;

namespace {

// An empty result means the lookup failed, so it never equals a real family name. The buffer size
// of LF_FACESIZE characters includes the terminator.
std::wstring NameOf(const FontFamily& family)
{
    WCHAR name[LF_FACESIZE];
    if (family.GetFamilyName(name) != Ok)
        return L"";
    return name;
}

// The structure starts out zeroed, and the copy stops one character before the end of the name
// field, so the name is terminated even when it had to be cut.
LOGFONTW MakeLogFont(const wchar_t* face, LONG height, LONG weight = 400)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    for (size_t i = 0; face[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = face[i];
    return lf;
}

} // namespace

// The Windows faces the program names all exist (through the shipped mapping)
// and report their own name, whatever case they were asked for in.
TEST(FontFamilyTest, MappedWindowsFacesResolve)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Tahoma", L"Tahoma"},
        {L"tAHOMA", L"Tahoma"},
        {L"Verdana", L"Verdana"},
        {L"MS Shell Dlg", L"MS Shell Dlg"},
        {L"MS Shell Dlg 2", L"MS Shell Dlg 2"},
        {L"Arial", L"Arial"},
        {L"Times New Roman", L"Times New Roman"},
        {L"Courier New", L"Courier New"},
        {L"Segoe UI", L"Segoe UI"},
        {L"SimSun", L"SimSun"},
        {L"宋体", L"宋体"},
        {L"Microsoft YaHei", L"Microsoft YaHei"},
        {L"微软雅黑", L"微软雅黑"},
        {L"dejavu sans", L"DejaVu Sans"},
    };
    for (const auto& [asked, reported] : cases) {
        FontFamily family(asked);
        EXPECT_TRUE(family.IsAvailable()) << asked;
        EXPECT_EQ(family.GetLastStatus(), Ok) << asked;
        EXPECT_EQ(NameOf(family), reported) << asked;
        // A positive metric shows that a face was really loaded behind the reported name.
        EXPECT_GT(family.GetEmHeight(FontStyleRegular), 0) << asked;
        EXPECT_GT(family.GetLineSpacing(FontStyleRegular), 0) << asked;
    }
}

// Fontconfig always finds some face; a name nobody installed must still fail.
TEST(FontFamilyTest, MadeUpFamilyIsNotFound)
{
    // Besides a wholly invented name there are near misses: one letter too many, extra words after
    // a known name, and no name at all. Prefix or fuzzy matching would let some of them through.
    for (const wchar_t* name : {L"Veltrano Imaginary Sans", L"Tahomaa", L"", L"Tahoma Bold Extra"}) {
        FontFamily family(name);
        EXPECT_FALSE(family.IsAvailable()) << name;
        EXPECT_EQ(family.GetLastStatus(), FontFamilyNotFound) << name;
        EXPECT_EQ(family.GetEmHeight(FontStyleRegular), 0);

        // The constructor that takes a name must fail just like the family, with no substitute
        // face.
        Font font(name, 12, FontStyleRegular, UnitPixel);
        EXPECT_FALSE(font.IsAvailable()) << name;
        EXPECT_EQ(font.GetLastStatus(), FontFamilyNotFound) << name;
    }
    // A null name is a bad argument, not a family that was searched for and not found, so the
    // status differs.
    FontFamily null(nullptr);
    EXPECT_EQ(null.GetLastStatus(), InvalidParameter);
}

TEST(FontFamilyTest, GenericFamiliesAlwaysExist)
{
    for (const FontFamily* family :
         {FontFamily::GenericSansSerif(), FontFamily::GenericSerif(), FontFamily::GenericMonospace()}) {
        ASSERT_NE(family, nullptr);
        EXPECT_TRUE(family->IsAvailable());
        EXPECT_FALSE(NameOf(*family).empty());
        Font font(family, 10, FontStyleBold, UnitPoint);
        EXPECT_TRUE(font.IsAvailable());
    }
    // Repeated calls give the same shared object, so callers must not delete it.
    EXPECT_EQ(FontFamily::GenericSansSerif(), FontFamily::GenericSansSerif());
}

TEST(FontFamilyTest, CellMetricsAreConsistent)
{
    FontFamily family(L"Tahoma");
    for (INT style : {FontStyleRegular, FontStyleBold}) {
        UINT16 em = family.GetEmHeight(style);
        UINT16 ascent = family.GetCellAscent(style);
        UINT16 descent = family.GetCellDescent(style);
        UINT16 spacing = family.GetLineSpacing(style);
        // These are loose bounds in design units: for an em of 2048 the ascent must exceed 1024
        // and the spacing stay below 4096. The sums are done in int, so they cannot wrap at 16
        // bits.
        EXPECT_GT(ascent, em / 2);
        EXPECT_GT(descent, 0);
        // The line spacing holds at least the cell.
        EXPECT_GE(spacing, ascent + descent);
        EXPECT_LT(spacing, 2 * em);
    }
}

TEST(FontCollectionTest, InstalledFamiliesAreSortedShortAndIncludeMappedNames)
{
    InstalledFontCollection collection;
    INT count = collection.GetFamilyCount();
    ASSERT_GT(count, 0);
    // The caller supplies default-built families, and GetFamilies fills them in place, up to the
    // count passed.
    std::vector<FontFamily> families(static_cast<size_t>(count));
    INT found = 0;
    ASSERT_EQ(collection.GetFamilies(count, families.data(), &found), Ok);
    ASSERT_EQ(found, count);

    std::vector<std::wstring> names;
    for (const FontFamily& f : families) {
        EXPECT_TRUE(f.IsAvailable());
        names.push_back(NameOf(f));
        EXPECT_FALSE(names.back().empty());
        // A longer name would not fit a LOGFONT face field with its terminator.
        EXPECT_LE(names.back().size(), size_t(LF_FACESIZE - 1));
    }
    // The comparison is strict, so it rules out duplicates as well as wrong order, including names
    // that differ only in ASCII case.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(veltrano::text::CompareNoCaseAscii(names[i - 1], names[i]), 0)
            << "'" << ToUtf8(names[i - 1]) << "' before '" << ToUtf8(names[i]) << "'";
    for (const wchar_t* mapped : {L"Tahoma", L"Verdana", L"MS Shell Dlg", L"DejaVu Sans"})
        EXPECT_NE(std::find(names.begin(), names.end(), mapped), names.end()) << mapped;

    // Fewer than all: the first ones, in the same order.
    std::vector<FontFamily> some(2);
    // The found count must be the number filled in, not the number installed.
    ASSERT_EQ(collection.GetFamilies(2, some.data(), &found), Ok);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(NameOf(some[1]), names[1]);

    EXPECT_EQ(collection.GetFamilies(0, some.data(), &found), InvalidParameter);
    EXPECT_EQ(collection.GetFamilies(2, nullptr, &found), InvalidParameter);
    EXPECT_EQ(collection.GetFamilies(2, some.data(), nullptr), InvalidParameter);
}

// A point is 96/72 pixels; the height is the family's line spacing.
TEST(FontTest, UnitsAndLineSpacing)
{
    FontFamily tahoma(L"Tahoma");
    // Both metrics are in the font's design units, so their ratio is a plain factor: line height
    // in pixels is the em size in pixels times this.
    double ratio = double(tahoma.GetLineSpacing(0)) / tahoma.GetEmHeight(0);
    Font pixels(L"Tahoma", 12, FontStyleRegular, UnitPixel);
    // 9 points * 96 / 72 = 12 pixels, so all three fonts must have the same height.
    Font points(L"Tahoma", 9, FontStyleRegular, UnitPoint);
    Font world(L"Tahoma", 12, FontStyleRegular, UnitWorld);
    ASSERT_TRUE(pixels.IsAvailable());
    EXPECT_NEAR(pixels.GetHeight(96.0f), 12 * ratio, 1e-4);
    EXPECT_NEAR(points.GetHeight(96.0f), 12 * ratio, 1e-4);
    EXPECT_NEAR(world.GetHeight(96.0f), 12 * ratio, 1e-4);
    EXPECT_NEAR(points.InternalEmPixels(), 12.0f, 1e-5);
    // The font keeps the unit and size it was given; the conversion to pixels does not change what
    // it reports.
    EXPECT_EQ(points.GetUnit(), UnitPoint);
    EXPECT_EQ(points.GetSize(), 9.0f);

    FontFamily family;
    ASSERT_EQ(points.GetFamily(&family), Ok);
    EXPECT_EQ(NameOf(family), L"Tahoma");
}

TEST(FontTest, BadSizesAndStylesFail)
{
    // Zero, negative, not a number, infinite, and finite but far too large. The last one shows
    // that there is an upper limit too.
    const REAL sizes[] = {0.0f, -3.0f, std::numeric_limits<REAL>::quiet_NaN(), std::numeric_limits<REAL>::infinity(),
                          1e9f};
    for (REAL size : sizes) {
        Font font(L"Tahoma", size, FontStyleRegular, UnitPixel);
        EXPECT_FALSE(font.IsAvailable()) << size;
        EXPECT_EQ(font.GetLastStatus(), InvalidParameter) << size;
        EXPECT_EQ(font.GetHeight(96.0f), 0.0f);
    }
    Font badUnit(L"Tahoma", 12, FontStyleRegular, static_cast<Unit>(42));
    EXPECT_FALSE(badUnit.IsAvailable());
    // The cast chooses the constructor that takes a family; a bare nullptr could also mean a name.
    Font nullFamily(static_cast<const FontFamily*>(nullptr), 12);
    EXPECT_EQ(nullFamily.GetLastStatus(), InvalidParameter);
}

// A positive LOGFONT height is the cell (ascent + descent) of the face used, a
// negative one the em size; weight 700 is bold; the font is in world units.
TEST(FontTest, LogFontHeights)
{
    FontFamily verdana(L"Verdana");
    // The cell is ascent plus descent in design units, without the extra gap that line spacing may
    // add.
    const double cell = double(verdana.GetCellAscent(0)) + verdana.GetCellDescent(0);
    const double em = verdana.GetEmHeight(0);
    // Suppose the em is 2000 units and the cell 2400: a height of 30 then asks for an em of 30 *
    // 2000 / 2400 = 25 pixels. A height of -30 gives 30 directly, and 0 selects the default of 12.
    struct Case {
        LONG height;
        double expectedEm;
    } cases[] = {
        {30, 30 * em / cell},
        {13, 13 * em / cell},
        {-30, 30},
        {0, 12},
    };
    for (const Case& c : cases) {
        LOGFONTW lf = MakeLogFont(L"Verdana", c.height);
        Font font(nullptr, &lf);
        ASSERT_TRUE(font.IsAvailable()) << c.height;
        EXPECT_NEAR(font.GetSize(), c.expectedEm, 1e-3) << c.height;
        EXPECT_EQ(font.GetUnit(), UnitWorld);
        EXPECT_EQ(font.GetStyle(), FontStyleRegular);
        // The cell of the made font is the requested height.
        if (c.height > 0) {
            // The same sum backwards: with the figures above, 25 * 2400 / 2000 = 30.
            EXPECT_NEAR(font.InternalEmPixels() * cell / em, c.height, 1e-3);
        }
    }

    LOGFONTW bold = MakeLogFont(L"Verdana", 20, 700);
    EXPECT_EQ(Font(nullptr, &bold).GetStyle() & FontStyleBold, FontStyleBold);

    LOGFONTW back{};
    Font boldFont(nullptr, &bold);
    ASSERT_EQ(boldFont.GetLogFontW(nullptr, &back), Ok);
    EXPECT_EQ(back.lfWeight, 700);
    EXPECT_EQ(std::wstring(back.lfFaceName), L"Verdana");
    // The font is written back with a negative height, its em size rounded to whole pixels. The
    // cell height of 20 that went in does not come back as 20, but the new height describes the
    // same size.
    EXPECT_EQ(back.lfHeight, -std::lround(boldFont.InternalEmPixels()));
}

// A face that is not installed falls back (as GDI does), and a name field with
// no terminator is never read past its end.
TEST(FontTest, LogFontMissingFaceFallsBack)
{
    LOGFONTW missing = MakeLogFont(L"Veltrano Imaginary Sans", 16);
    LOGFONTW unterminated = MakeLogFont(L"", 16);
    // Fills the whole field, terminator included, so a reader has to stop at the field's length.
    for (WCHAR& c : unterminated.lfFaceName)
        c = L'x';
    for (const LOGFONTW* lf : {&missing, &unterminated}) {
        Font font(nullptr, lf);
        EXPECT_TRUE(font.IsAvailable());
        FontFamily family;
        ASSERT_EQ(font.GetFamily(&family), Ok);
        EXPECT_EQ(NameOf(family), NameOf(*FontFamily::GenericSansSerif()));
    }

    // The flat function hands over a font that the caller must delete with GdipDeleteFont. A null
    // LOGFONT or a null result pointer is refused, while a missing face is not an error.
    Font* made = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontW(nullptr, &missing, &made), Ok);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsAvailable());
    EXPECT_EQ(GdipDeleteFont(made), Ok);
    EXPECT_EQ(GdipCreateFontFromLogfontW(nullptr, nullptr, &made), InvalidParameter);
    EXPECT_EQ(GdipCreateFontFromLogfontW(nullptr, &missing, nullptr), InvalidParameter);
    EXPECT_EQ(Font(nullptr, static_cast<const LOGFONTW*>(nullptr)).GetLastStatus(), InvalidParameter);
}

TEST(FontTest, CloneKeepsEverything)
{
    Font font(L"Verdana", 10, FontStyleBold, UnitPoint);
    // The clone is a separate object owned by the caller. Its size must still be 10 points, not
    // the pixel size worked out from it.
    std::unique_ptr<Font> copy(font.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsAvailable());
    EXPECT_EQ(copy->GetSize(), 10.0f);
    EXPECT_EQ(copy->GetStyle(), FontStyleBold);
    EXPECT_EQ(copy->GetUnit(), UnitPoint);
    EXPECT_EQ(copy->GetHeight(96.0f), font.GetHeight(96.0f));
}

// Families resolve and strings lay out on several threads at once, with the
// same results as on this one.
TEST(FontTest, WorksOnSeveralThreads)
{
    Font reference(L"Tahoma", 13, FontStyleRegular, UnitPixel);
    TextLayout expected;
    // A length of -1 means the text runs to its terminator. The string mixes Latin and Chinese, so
    // its layout may need more than one face.
    ASSERT_EQ(expected.Build(L"Thread 线程 42", -1, &reference, RectF(), nullptr, TextRenderingHintAntiAlias), Ok);
    const RectF want = expected.Box();

    // Each thread adds to its own element, so no lock is needed, and the results are read after
    // the joins.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop variable changes while the threads run; the
    // rest is captured by reference and outlives them.
    for (size_t t = 0; t < mismatches.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                // Alternate rounds ask in different letter case, and both spellings must give the
                // same layout.
                Font font(i % 2 ? L"Tahoma" : L"tahoma", 13, FontStyleRegular, UnitPixel);
                FontFamily other(L"Verdana");
                TextLayout layout;
                if (!other.IsAvailable() ||
                    layout.Build(L"Thread 线程 42", -1, &font, RectF(), nullptr, TextRenderingHintAntiAlias) != Ok ||
                    !layout.Box().Equals(want))
                    ++mismatches[t];
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

// Every name the layer reports as existing has a rule in the shipped
// configuration that sends it to one of the faces the program installs.
TEST(FontConfigTest, EveryMappedNameHasARule)
{
    const std::wstring targets[] = {L"DejaVu Sans", L"DejaVu Serif", L"DejaVu Sans Mono", L"Noto Sans CJK SC",
                                    L"Noto Serif CJK SC"};
    for (const std::wstring& name : MappedFontNames()) {
        FcPattern* pattern = FcPatternCreate();
        // The pattern keeps its own copy, so the temporary UTF-8 string may end with this
        // statement.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(ToUtf8(name).c_str()));
        // The configuration's rules edit the family list, and the next call fills in properties
        // still unset. FcFontMatch expects both steps to have been done, in this order.
        FcConfigSubstitute(TextFontConfig(), pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        // The rule puts a target in the name's place, first in the list; the
        // system's default sans-serif face would otherwise hide a missing rule.
        FcChar8* first = nullptr;
        ASSERT_EQ(FcPatternGetString(pattern, FC_FAMILY, 0, &first), FcResultMatch);
        std::wstring preferred = FromUtf8(reinterpret_cast<const char*>(first));
        EXPECT_NE(std::find(std::begin(targets), std::end(targets), preferred), std::end(targets))
            << ToUtf8(name) << " has no rule (first family " << ToUtf8(preferred) << ")";
        FcResult result;
        // The first check showed that a rule names a target. This one shows that matching ends at
        // a target too, which fails if that face is not installed.
        FcPattern* match = FcFontMatch(TextFontConfig(), pattern, &result);
        ASSERT_NE(match, nullptr);
        FcChar8* family = nullptr;
        ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
        std::wstring matched = FromUtf8(reinterpret_cast<const char*>(family));
        EXPECT_NE(std::find(std::begin(targets), std::end(targets), matched), std::end(targets))
            << ToUtf8(name) << " -> " << ToUtf8(matched);
        // The family strings point into these patterns and were copied to wide strings above, so
        // both patterns can go now.
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
}
