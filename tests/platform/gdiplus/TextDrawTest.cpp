// DrawString against MeasureString on real bitmaps: the ink lies in the
// measured box, alignment places it, clipping bounds it.

#include "platform/gdiplus/Brush.h"
#include "tests/support/TestFiles.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/StringFormat.h"
#include "platform/base/TextConvert.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Gdiplus;

namespace {

// The bounding box of every pixel with any alpha, in device pixels.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
};

Ink InkOf(Bitmap& bitmap)
{
    cairo_surface_t* s = bitmap.InternalSurface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    Ink ink;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            if ((px >> 24) == 0)
                continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// Pixel i is centred on i, so it lies in the box when [i - 0.5, i + 0.5]
// touches it; one more pixel allows for anti-aliased edges.
void ExpectInkInside(const Ink& ink, const RectF& box, const std::string& what)
{
    ASSERT_FALSE(ink.Empty()) << what;
    EXPECT_GE(ink.left + 0.5, box.X - 1) << what;
    EXPECT_LE(ink.right - 0.5, box.GetRight() + 1) << what;
    EXPECT_GE(ink.top + 0.5, box.Y - 1) << what;
    EXPECT_LE(ink.bottom - 0.5, box.GetBottom() + 1) << what;
}

void SaveForViewing(Bitmap& bitmap, const char* name)
{
    cairo_surface_write_to_png(bitmap.InternalSurface(), (TestOutputDir() / name).string().c_str());
}

class TextDrawTest : public testing::Test {
protected:
    Bitmap bitmap{240, 80, PixelFormat32bppARGB};
    std::unique_ptr<Graphics> g{Graphics::FromImage(&bitmap)};
    SolidBrush black{Color(255, 0, 0, 0)};
    Font tahoma13{L"Tahoma", 13, FontStyleRegular, UnitPixel};

    void Clear() { g->Clear(Color(0, 0, 0, 0)); }
};

} // namespace

// ASCII, Chinese and symbol strings all draw ink, and the ink stays in the box
// MeasureString gives for the same format and hint.
TEST_F(TextDrawTest, InkLiesInTheMeasuredBox)
{
    ASSERT_NE(g, nullptr);
    const wchar_t* texts[] = {L"Hello World", L"控制层仪表", L"25 °C × 3 Ω", L"Agj|ÅÉ"};
    const StringFormat* formats[] = {nullptr, StringFormat::GenericTypographic()};
    for (const wchar_t* text : texts)
        for (const StringFormat* format : formats)
            for (TextRenderingHint hint : {TextRenderingHintSystemDefault, TextRenderingHintAntiAliasGridFit,
                                           TextRenderingHintAntiAlias, TextRenderingHintClearTypeGridFit}) {
                Clear();
                ASSERT_EQ(g->SetTextRenderingHint(hint), Ok);
                RectF box;
                ASSERT_EQ(g->MeasureString(text, -1, &tahoma13, PointF(20, 20), format, &box), Ok);
                ASSERT_EQ(g->DrawString(text, -1, &tahoma13, PointF(20, 20), format, &black), Ok);
                std::string what = ToUtf8(text) + (format ? " typographic" : " default") + " hint " +
                                   std::to_string(hint);
                ExpectInkInside(InkOf(bitmap), box, what);
            }
}

// A centred string is centred on its point; a far-aligned one ends at it.
TEST_F(TextDrawTest, AlignmentPlacesTheInk)
{
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    std::unique_ptr<StringFormat> f(StringFormat::GenericTypographic()->Clone());
    f->SetAlignment(StringAlignmentCenter);
    f->SetLineAlignment(StringAlignmentCenter);
    ASSERT_EQ(g->DrawString(L"HHHH", -1, &tahoma13, PointF(120, 40), f.get(), &black), Ok);
    Ink centred = InkOf(bitmap);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 120, 1.5);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 40, 2.5);

    Clear();
    f->SetAlignment(StringAlignmentFar);
    f->SetLineAlignment(StringAlignmentFar);
    ASSERT_EQ(g->DrawString(L"HHHH", -1, &tahoma13, PointF(120, 40), f.get(), &black), Ok);
    Ink far = InkOf(bitmap);
    EXPECT_LE(far.right, 120);
    EXPECT_GT(far.right, 115);
    EXPECT_LE(far.bottom, 40);
}

// The default format clips to its rectangle; NoClip lets the text run over.
TEST_F(TextDrawTest, DefaultFormatClipsToTheRectangle)
{
    const RectF rect(10, 10, 40, 9);
    StringFormat clipped;
    clipped.SetFormatFlags(StringFormatFlagsNoWrap);
    ASSERT_EQ(g->DrawString(L"Clipped caption text", -1, &tahoma13, rect, &clipped, &black), Ok);
    Ink ink = InkOf(bitmap);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 49);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 18);

    Clear();
    StringFormat unclipped(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    ASSERT_EQ(g->DrawString(L"Clipped caption text", -1, &tahoma13, rect, &unclipped, &black), Ok);
    Ink all = InkOf(bitmap);
    EXPECT_GT(all.right, 60);
    EXPECT_GT(all.bottom, 18);
}

// Text is in world units: doubling the world transform doubles the ink, and
// the measured box (in world units) still holds it once mapped.
TEST_F(TextDrawTest, TextScalesWithTheWorldTransform)
{
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    const StringFormat* typo = StringFormat::GenericTypographic();
    ASSERT_EQ(g->DrawString(L"Scale", -1, &tahoma13, PointF(5, 5), typo, &black), Ok);
    Ink plain = InkOf(bitmap);

    Clear();
    Matrix twice(2, 0, 0, 2, 0, 0);
    ASSERT_EQ(g->SetTransform(&twice), Ok);
    RectF box;
    ASSERT_EQ(g->MeasureString(L"Scale", -1, &tahoma13, PointF(5, 5), typo, &box), Ok);
    ASSERT_EQ(g->DrawString(L"Scale", -1, &tahoma13, PointF(5, 5), typo, &black), Ok);
    Ink doubled = InkOf(bitmap);
    EXPECT_NEAR(doubled.right - doubled.left, 2 * (plain.right - plain.left), 2.5);
    ExpectInkInside(doubled, RectF(box.X * 2, box.Y * 2, box.Width * 2, box.Height * 2), "doubled");
}

// The one-bit hints draw aliased glyphs; the others anti-alias.
TEST_F(TextDrawTest, BilevelHintDrawsAliased)
{
    auto partialPixels = [&] {
        cairo_surface_t* s = bitmap.InternalSurface();
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        int partial = 0;
        for (int i = 0; i < cairo_image_surface_get_height(s) * cairo_image_surface_get_stride(s); i += 4) {
            unsigned a = data[i + 3];
            partial += a != 0 && a != 255;
        }
        return partial;
    };
    g->SetTextRenderingHint(TextRenderingHintSingleBitPerPixelGridFit);
    ASSERT_EQ(g->DrawString(L"Aliased 文字", -1, &tahoma13, PointF(5, 5), &black), Ok);
    EXPECT_FALSE(InkOf(bitmap).Empty());
    EXPECT_EQ(partialPixels(), 0);

    Clear();
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    ASSERT_EQ(g->DrawString(L"Aliased 文字", -1, &tahoma13, PointF(5, 5), &black), Ok);
    EXPECT_GT(partialPixels(), 0);
}

// Grid-fitted text starts on a device pixel boundary: from any fractional
// origin it is the same pixels, moved by whole pixels.
TEST_F(TextDrawTest, GridFitSnapsToDevicePixels)
{
    auto inkImage = [&](REAL fraction) {
        Clear();
        g->DrawString(L"Hx", -1, &tahoma13, PointF(5 + fraction, 5 + fraction), StringFormat::GenericTypographic(),
                      &black);
        Ink ink = InkOf(bitmap);
        cairo_surface_t* s = bitmap.InternalSurface();
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        std::string alpha;
        for (int y = ink.top; y <= ink.bottom; ++y)
            for (int x = ink.left; x <= ink.right; ++x)
                alpha.push_back(char(data[y * stride + x * 4 + 3]));
        return alpha;
    };
    for (TextRenderingHint hint : {TextRenderingHintAntiAliasGridFit, TextRenderingHintClearTypeGridFit}) {
        g->SetTextRenderingHint(hint);
        const std::string reference = inkImage(0);
        ASSERT_FALSE(reference.empty());
        EXPECT_TRUE(inkImage(0.3f) == reference) << "hint " << hint;
        EXPECT_TRUE(inkImage(-0.4f) == reference) << "hint " << hint;
    }

    // The flat top and foot of a large "H" fill whole pixel rows, not two half
    // rows (pixel centres are on integers, so the boundary is at k + 0.5).
    Clear();
    Font large(L"Tahoma", 26, FontStyleRegular, UnitPixel);
    g->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    ASSERT_EQ(g->DrawString(L"H", -1, &large, PointF(5, 5), &black), Ok);
    Ink ink = InkOf(bitmap);
    ASSERT_FALSE(ink.Empty());
    Color c;
    for (int row : {ink.top, ink.bottom}) {
        int strongest = 0;
        for (int x = ink.left; x <= ink.right; ++x) {
            bitmap.GetPixel(x, row, &c);
            strongest = std::max<int>(strongest, c.GetAlpha());
        }
        EXPECT_EQ(strongest, 255) << "row " << row;
    }
}

TEST_F(TextDrawTest, BadInputDrawsNothing)
{
    Font missing(L"Veltrano Imaginary Sans", 12, FontStyleRegular, UnitPixel);
    RectF box(1, 2, 3, 4);
    EXPECT_EQ(g->DrawString(L"x", -1, &tahoma13, PointF(5, 5), nullptr), InvalidParameter);
    EXPECT_EQ(g->DrawString(nullptr, -1, &tahoma13, PointF(5, 5), &black), InvalidParameter);
    EXPECT_EQ(g->DrawString(L"x", -1, nullptr, PointF(5, 5), &black), InvalidParameter);
    EXPECT_EQ(g->DrawString(L"x", -1, &missing, PointF(5, 5), &black), InvalidParameter);
    EXPECT_EQ(g->MeasureString(L"x", -1, &missing, PointF(5, 5), &box), InvalidParameter);
    EXPECT_TRUE(box.Equals(RectF(1, 2, 3, 4)));
    EXPECT_EQ(g->MeasureString(L"x", -1, &tahoma13, PointF(5, 5), nullptr), InvalidParameter);
    EXPECT_EQ(GdipDrawString(g.get(), L"x", -1, &tahoma13, nullptr, nullptr, &black), InvalidParameter);
    EXPECT_TRUE(InkOf(bitmap).Empty());

    // The graphics goes on drawing afterwards.
    EXPECT_EQ(g->DrawString(L"x", -1, &tahoma13, PointF(5, 5), &black), Ok);
    EXPECT_FALSE(InkOf(bitmap).Empty());
}

// The flat calls as the caption and group-box code use them: a LOGFONT font
// measured with a zero-size layout box, and a centred, ellipsized caption.
TEST_F(TextDrawTest, FlatCalls)
{
    LOGFONTW lf{};
    lf.lfHeight = 13;
    lf.lfWeight = 400;
    std::wcsncpy(lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    Font* font = nullptr;
    ASSERT_EQ(GdipCreateFontFromLogfontW(nullptr, &lf, &font), Ok);
    RectF layout(1, 1, 0, 0), box;
    INT fitted = 0, lines = 0;
    ASSERT_EQ(GdipMeasureString(g.get(), L"Group", -1, font, &layout, nullptr, &box, &fitted, &lines), Ok);
    EXPECT_EQ(box.X, 1.0f);
    EXPECT_GT(box.Width, 20.0f);
    EXPECT_EQ(fitted, 5);
    EXPECT_EQ(lines, 1);

    StringFormat caption;
    caption.SetAlignment(StringAlignmentCenter);
    caption.SetLineAlignment(StringAlignmentCenter);
    caption.SetTrimming(StringTrimmingEllipsisCharacter);
    RectF button(10, 10, 110, 23);
    ASSERT_EQ(GdipDrawString(g.get(), L"一个很长很长的按钮标题文字", -1, font, &button, &caption, &black), Ok);
    Ink ink = InkOf(bitmap);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 119);
    GdipDeleteFont(font);
}

// A solid brush paints cached glyph masks; any other brush fills the outlines.
// Both must give the same pixels, for every hint, at fractional origins, under
// a turned and scaled world transform and inside shaped and mask clips, and a
// string drawn again (from the cache) must not change.
TEST(TextRouteTest, GlyphMasksPaintWhatTheOutlinesPaint)
{
    struct Case {
        const char* what;
        TextRenderingHint hint;
        Matrix transform;
        int clip; // 0 none, 1 ellipse path, 2 excluded rectangle
    };
    const Case cases[] = {
        {"system default", TextRenderingHintSystemDefault, Matrix(), 0},
        {"grid fit", TextRenderingHintAntiAliasGridFit, Matrix(), 0},
        {"unhinted", TextRenderingHintAntiAlias, Matrix(), 0},
        {"clear type", TextRenderingHintClearTypeGridFit, Matrix(), 0},
        {"one bit", TextRenderingHintSingleBitPerPixelGridFit, Matrix(), 0},
        {"one bit unfitted", TextRenderingHintSingleBitPerPixel, Matrix(), 0},
        {"turned unhinted", TextRenderingHintAntiAlias, Matrix(0.866f, 0.5f, -0.5f, 0.866f, 40, -30), 0},
        {"scaled grid fit", TextRenderingHintAntiAliasGridFit, Matrix(1.7f, 0, 0, 1.3f, 0.25f, 0.6f), 0},
        {"ellipse clip", TextRenderingHintAntiAlias, Matrix(), 1},
        {"mask clip", TextRenderingHintAntiAliasGridFit, Matrix(), 2},
    };
    const Color colour(230, 16, 90, 200);
    SolidBrush solid(colour);
    LinearGradientBrush outlined(PointF(0, 0), PointF(300, 0), colour, colour);
    Font tahoma(L"Tahoma", 13.5f, FontStyleRegular, UnitPixel);
    StringFormat wrapped;
    RectF box(6.3f, 40.45f, 150, 40);

    auto draw = [&](const Case& c, const Brush* brush, Bitmap& bitmap) {
        std::unique_ptr<Graphics> g(Graphics::FromImage(&bitmap));
        g->Clear(Color(0, 0, 0, 0));
        g->SetTextRenderingHint(c.hint);
        if (c.clip == 1) {
            GraphicsPath ellipse;
            ellipse.AddEllipse(RectF(20, 5, 200, 70));
            g->SetClip(&ellipse);
        } else if (c.clip == 2) {
            g->ExcludeClip(RectF(30.5f, 10.5f, 20, 50));
        }
        g->SetTransform(&c.transform);
        EXPECT_EQ(g->DrawString(L"Hello Wörld 25 °C × 3 Ω", -1, &tahoma, PointF(5.37f, 4.81f), brush), Ok);
        EXPECT_EQ(g->DrawString(L"控制层仪表 wraps within the box", -1, &tahoma, box, &wrapped, brush), Ok);
    };
    for (const Case& c : cases) {
        Bitmap viaMasks(240, 100, PixelFormat32bppARGB), viaOutlines(240, 100, PixelFormat32bppARGB);
        draw(c, &outlined, viaOutlines);
        draw(c, &solid, viaMasks);
        int worst = 0, differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 240; ++x) {
                Color a, b;
                viaMasks.GetPixel(x, y, &a);
                viaOutlines.GetPixel(x, y, &b);
                int d = std::abs(int(a.GetAlpha()) - int(b.GetAlpha()));
                worst = std::max(worst, d);
                differing += d > 1;
            }
        const Ink ink = InkOf(viaMasks);
        ASSERT_FALSE(ink.Empty()) << c.what;
        // A glyph rasterized alone and inside the whole string's outline
        // differ by a few levels on some edge pixels (a one-bit pixel may
        // flip); a misplaced glyph would differ over hundreds.
        const bool oneBit = c.hint == TextRenderingHintSingleBitPerPixel ||
                            c.hint == TextRenderingHintSingleBitPerPixelGridFit;
        if (!oneBit) {
            EXPECT_LE(worst, 16) << c.what;
        }
        EXPECT_LE(differing, ink.count / 20) << c.what << " of " << ink.count;

        Bitmap again(240, 100, PixelFormat32bppARGB);
        draw(c, &solid, again);
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(again.InternalSurface()),
                              cairo_image_surface_get_data(viaMasks.InternalSurface()),
                              size_t(cairo_image_surface_get_stride(again.InternalSurface())) * 100),
                  0)
            << c.what;
    }
}

namespace {

// Labels as a dial draws them, frame after frame (the second frame draws from
// the glyph masks the first made), on a bitmap of its own.
std::string DrawLabels(const Font& font, TextRenderingHint hint, REAL fraction)
{
    Bitmap bitmap(160, 60, PixelFormat32bppARGB);
    std::unique_ptr<Graphics> g(Graphics::FromImage(&bitmap));
    g->SetTextRenderingHint(hint);
    SolidBrush brush(Color(255, 30, 30, 30));
    for (int frame = 0; frame < 2; ++frame) {
        g->Clear(Color(0, 0, 0, 0));
        g->DrawString(L"0 20 40 km/h 仪表", -1, &font, PointF(4 + fraction, 6 + fraction), &brush);
        g->DrawString(L"60 80 100 × Ω", -1, &font, PointF(10 + fraction, 30), &brush);
    }
    cairo_surface_t* s = bitmap.InternalSurface();
    cairo_surface_flush(s);
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                       size_t(cairo_image_surface_get_stride(s)) * 60);
}

} // namespace

// Every thread keeps its own glyph masks: threads drawing at once paint what
// this thread paints, and their masks go when they end.
TEST(TextRouteTest, ThreadsPaintTheSamePixels)
{
    Font font(L"Tahoma", 14, FontStyleRegular, UnitPixel);
    const TextRenderingHint hints[] = {TextRenderingHintAntiAlias, TextRenderingHintAntiAliasGridFit,
                                       TextRenderingHintSingleBitPerPixelGridFit};
    std::vector<std::string> expected;
    for (TextRenderingHint hint : hints)
        expected.push_back(DrawLabels(font, hint, 0.3f));
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < mismatches.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 6; ++i)
                for (size_t h = 0; h < 3; ++h)
                    mismatches[t] += DrawLabels(font, hints[h], 0.3f) != expected[h];
        });
    for (std::thread& t : threads)
        t.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

// Large glyphs at many phases overflow a thread's masks; the thread drops
// them and draws on as before.
TEST(TextRouteTest, AFullCacheStartsAfresh)
{
    Font small(L"Tahoma", 14, FontStyleRegular, UnitPixel);
    const std::string before = DrawLabels(small, TextRenderingHintAntiAlias, 0.3f);
    Bitmap big(900, 260, PixelFormat32bppARGB);
    std::unique_ptr<Graphics> g(Graphics::FromImage(&big));
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    Font large(L"Tahoma", 200, FontStyleRegular, UnitPixel);
    SolidBrush brush(Color(255, 0, 0, 0));
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ(g->DrawString(L"WMQ控", -1, &large, PointF(REAL(i) / 80, REAL(i) / 37), &brush), Ok);
    EXPECT_EQ(DrawLabels(small, TextRenderingHintAntiAlias, 0.3f), before);
}

// A sheet to look at: hints, scripts, alignment, wrapping and trimming.
TEST(TextSheetTest, WritesASampleSheet)
{
    Bitmap sheet(360, 200, PixelFormat32bppARGB);
    std::unique_ptr<Graphics> g(Graphics::FromImage(&sheet));
    ASSERT_NE(g, nullptr);
    g->Clear(Color(255, 255, 255, 255));
    SolidBrush ink(Color(255, 20, 20, 20));
    SolidBrush frame(Color(255, 200, 60, 60));
    Font tahoma(L"Tahoma", 13, FontStyleRegular, UnitPixel);
    Font verdana(L"Verdana", 10, FontStyleBold, UnitPoint);
    const TextRenderingHint hints[] = {TextRenderingHintSystemDefault, TextRenderingHintAntiAliasGridFit,
                                       TextRenderingHintAntiAlias, TextRenderingHintClearTypeGridFit};
    for (int i = 0; i < 4; ++i) {
        g->SetTextRenderingHint(hints[i]);
        std::wstring line = L"Hint " + std::to_wstring(hints[i]) + L": 仪表 25 °C × 3 Ω  两  空格";
        EXPECT_EQ(g->DrawString(line.c_str(), -1, &tahoma, PointF(4, REAL(4 + 18 * i)), &ink), Ok);
    }
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    StringFormat wrap;
    wrap.SetTrimming(StringTrimmingEllipsisCharacter);
    RectF box(4, 84, 170, 46);
    g->FillRectangle(&frame, RectF(box.X, box.Y, box.Width, 1));
    g->FillRectangle(&frame, RectF(box.X, box.GetBottom(), box.Width, 1));
    EXPECT_EQ(g->DrawString(L"Words wrap inside the rectangle, and the last line that fits ends in an ellipsis when text remains.", -1,
                            &tahoma, box, &wrap, &ink),
              Ok);
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    RectF title(190, 84, 160, 26);
    g->FillRectangle(&frame, RectF(title.X, title.Y, title.Width, 1));
    g->FillRectangle(&frame, RectF(title.X, title.GetBottom(), title.Width, 1));
    EXPECT_EQ(g->DrawString(L"表盘设计 Title", -1, &verdana, title, &centred, &ink), Ok);
    Matrix turn;
    turn.RotateAt(-30, PointF(260, 160));
    g->SetTransform(&turn);
    std::unique_ptr<StringFormat> typo(StringFormat::GenericTypographic()->Clone());
    typo->SetAlignment(StringAlignmentCenter);
    typo->SetLineAlignment(StringAlignmentCenter);
    EXPECT_EQ(g->DrawString(L"Rotated 旋转", -1, &verdana, PointF(260, 160), typo.get(), &ink), Ok);
    SaveForViewing(sheet, "text-sheet.png");
}
