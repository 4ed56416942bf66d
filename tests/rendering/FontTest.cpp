#include "rendering/GFont.h"

#include "tests/rendering/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace GaugeV3;
using Gdiplus::PointF;
using Gdiplus::RectF;
using painter_test::Canvas;
using painter_test::Ink;
using painter_test::InkOf;

namespace {

const wchar_t* const kText = L"Hg8";

// The box of the text centred on `at`, measured with a font of its own.
RectF Measure(GFont& font, Canvas& c, PointF at, double angle = 0)
{
    RectF box(-1, -1, -1, -1);
    font.CreateGdiObjects(c.g.get());
    font.MeasureCentered(kText, c.g.get(), box, at, angle);
    font.DeleteGdiObjects();
    return box;
}

Ink DrawAt(GFont& font, int alignment, PointF at, double angle = 0, int w = 240, int h = 160)
{
    Canvas c(w, h);
    font.CreateGdiObjects(c.g.get());
    font.DrawAligned(kText, c.g.get(), alignment, at, angle);
    font.DeleteGdiObjects();
    return InkOf(c);
}

} // namespace

TEST(FontTest, AlignmentTableSetsLineAndInLineAlignment)
{
    using Gdiplus::StringAlignmentCenter;
    using Gdiplus::StringAlignmentFar;
    using Gdiplus::StringAlignmentNear;
    struct Case {
        int alignment;
        Gdiplus::StringAlignment line, inLine;
    } cases[] = {
        {0, StringAlignmentNear, StringAlignmentNear},     {1, StringAlignmentNear, StringAlignmentCenter},
        {2, StringAlignmentNear, StringAlignmentFar},      {3, StringAlignmentCenter, StringAlignmentNear},
        {4, StringAlignmentCenter, StringAlignmentCenter}, {5, StringAlignmentCenter, StringAlignmentFar},
        {6, StringAlignmentFar, StringAlignmentNear},      {7, StringAlignmentFar, StringAlignmentCenter},
        {8, StringAlignmentFar, StringAlignmentFar},
        // Anything else leaves the format as it was.
        {9, StringAlignmentNear, StringAlignmentNear},     {-1, StringAlignmentNear, StringAlignmentNear},
    };
    for (const Case& k : cases) {
        Gdiplus::StringFormat format;
        SetStringFormatAlignment(k.alignment, &format);
        EXPECT_EQ(format.GetLineAlignment(), k.line) << "alignment " << k.alignment;
        EXPECT_EQ(format.GetAlignment(), k.inLine) << "alignment " << k.alignment;
    }
    SetStringFormatAlignment(4, nullptr); // no format: nothing happens
}

// Each anchor puts that point of the text's box on the given point: the text
// drawn at anchor a equals the text centred on the box's centre.
TEST(FontTest, NineAnchorsPlaceTheTextBoxOnThePoint)
{
    GFont font;
    Canvas probe(240, 160);
    const PointF at(120, 80);
    const RectF box = Measure(font, probe, at);
    ASSERT_GT(box.Width, 20);
    ASSERT_GT(box.Height, 20);
    EXPECT_NEAR(box.X + box.Width / 2, at.X, 0.01);
    EXPECT_NEAR(box.Y + box.Height / 2, at.Y, 0.01);

    const Ink centred = DrawAt(font, 4, at);
    ASSERT_FALSE(centred.Empty());
    // The ink lies inside the measured box.
    EXPECT_GE(centred.minX, box.X - 1);
    EXPECT_LE(centred.maxX, box.X + box.Width + 1);
    EXPECT_GE(centred.minY, box.Y - 1);
    EXPECT_LE(centred.maxY, box.Y + box.Height + 1);

    for (int a : {0, 1, 2, 3, 5, 6, 7, 8, 9, -1}) {
        const int anchor = (a >= 0 && a <= 8) ? a : 0; // others behave as 0
        const float dx = (1 - anchor % 3) * box.Width / 2;
        const float dy = (1 - anchor / 3) * box.Height / 2;
        const Ink got = DrawAt(font, a, at);
        EXPECT_NEAR(got.minX, centred.minX + dx, 1.0) << "alignment " << a;
        EXPECT_NEAR(got.maxX, centred.maxX + dx, 1.0) << "alignment " << a;
        EXPECT_NEAR(got.minY, centred.minY + dy, 1.0) << "alignment " << a;
        EXPECT_NEAR(got.maxY, centred.maxY + dy, 1.0) << "alignment " << a;
    }
    // Top left on the point: the text lies right of and below it; bottom right:
    // left of and above it.
    const Ink topLeft = DrawAt(font, 0, at);
    EXPECT_GE(topLeft.minX, at.X - 1);
    EXPECT_GE(topLeft.minY, at.Y - 1);
    const Ink bottomRight = DrawAt(font, 8, at);
    EXPECT_LE(bottomRight.maxX, at.X + 1);
    EXPECT_LE(bottomRight.maxY, at.Y + 1);
}

TEST(FontTest, TurnedTextTurnsClockwiseAboutTheAnchorAndRestoresTheGraphics)
{
    GFont font;
    Canvas c(240, 240);
    const PointF at(120, 120);
    const RectF box = Measure(font, c, at);

    Gdiplus::Matrix before(1, 0, 0, 1, 0, 0);
    c.g->SetTransform(&before);
    c.g->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    font.CreateGdiObjects(c.g.get());
    // Anchor 3: the text runs to the right of the point; a quarter turn
    // clockwise makes it run downwards from it.
    font.DrawAligned(kText, c.g.get(), 3, at, 90.0);
    RectF turnedBox(-1, -1, -1, -1);
    font.MeasureCentered(kText, c.g.get(), turnedBox, at, 90.0);
    font.DeleteGdiObjects();

    const Ink ink = InkOf(c);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.minY, at.Y - 2);
    EXPECT_GT(ink.maxY, at.Y + box.Width * 0.7f);
    EXPECT_GE(ink.minX, at.X - box.Height / 2 - 1);
    EXPECT_LE(ink.maxX, at.X + box.Height / 2 + 1);
    EXPECT_GT(ink.Height(), ink.Width());

    // The measured box is the layout box, the same whatever the turn.
    EXPECT_NEAR(turnedBox.Width, box.Width, 0.01);
    EXPECT_NEAR(turnedBox.Height, box.Height, 0.01);

    Gdiplus::Matrix after;
    c.g->GetTransform(&after);
    EXPECT_TRUE(after.Equals(&before));
    EXPECT_EQ(c.g->GetTextRenderingHint(), Gdiplus::TextRenderingHintClearTypeGridFit);
}

TEST(FontTest, TinyAnglesDrawUnturnedAndFullTurnsMatchThem)
{
    GFont font;
    const PointF at(120, 80);
    auto draw = [&](double angle) {
        auto c = std::make_unique<Canvas>(240, 160);
        // A transform in place shows whether the text path touched it.
        Gdiplus::Matrix shift(1, 0, 0, 1, 3, 2);
        c->g->SetTransform(&shift);
        font.CreateGdiObjects(c->g.get());
        font.DrawAligned(kText, c->g.get(), 4, at, angle);
        font.DeleteGdiObjects();
        return c;
    };
    auto flat = draw(0.0);
    EXPECT_EQ(painter_test::MaxDifference(*flat, *draw(0.00005)), 0);
    EXPECT_EQ(painter_test::MaxDifference(*flat, *draw(-0.00009)), 0);
    // A full turn goes through the turned path and lands on the same place.
    const Ink a = InkOf(*flat), b = InkOf(*draw(360.0));
    EXPECT_NEAR(a.minX, b.minX, 1);
    EXPECT_NEAR(a.maxY, b.maxY, 1);
}

TEST(FontTest, TransientObjectsBelongToOneDrawOnly)
{
    GFont font;
    EXPECT_EQ(font.m_faceName, CString(L"Verdana"));
    EXPECT_EQ(font.m_color, 0xFF000000u);
    EXPECT_EQ(font.m_size, 30);
    EXPECT_EQ(font.m_weight, 400);
    EXPECT_EQ(font.m_font, nullptr);
    EXPECT_EQ(font.m_brush, nullptr);

    Canvas c(240, 160);
    font.m_color = 0xFFFF0000;
    font.m_size = 24;
    font.m_weight = 700;
    font.DrawCentered(c.g.get(), kText, 120, 80, 0);
    EXPECT_EQ(font.m_font, nullptr);
    EXPECT_EQ(font.m_brush, nullptr);
    const Ink ink = InkOf(c);
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.CentreX(), 120, 3);

    font.CreateGdiObjects(c.g.get());
    ASSERT_NE(font.m_font, nullptr);
    ASSERT_NE(font.m_brush, nullptr);
    GFont copy(font);
    std::unique_ptr<GFont> clone(font.Clone());
    GFont assigned;
    assigned = font;
    for (const GFont* f : {&copy, clone.get(), &assigned}) {
        EXPECT_EQ(f->m_font, nullptr);
        EXPECT_EQ(f->m_brush, nullptr);
        EXPECT_EQ(f->m_color, 0xFFFF0000u);
        EXPECT_EQ(f->m_size, 24);
        EXPECT_EQ(f->m_weight, 700);
        EXPECT_EQ(f->m_faceName, CString(L"Verdana"));
    }
    // Making the objects again releases the old ones (no leak under ASan); the
    // destructor releases what is still held.
    font.CreateGdiObjects(c.g.get());
    EXPECT_NE(font.m_font, nullptr);
}

TEST(FontTest, NothingIsDrawnOrMeasuredWithoutTextOrFont)
{
    GFont font;
    Canvas c(240, 160);
    RectF box(1, 2, 3, 4);
    font.DrawAligned(kText, c.g.get(), 4, PointF(120, 80), 0); // no CreateGdiObjects
    font.MeasureCentered(kText, c.g.get(), box, PointF(120, 80), 0);
    font.CreateGdiObjects(c.g.get());
    font.DrawAligned(nullptr, c.g.get(), 4, PointF(120, 80), 0);
    font.MeasureCentered(nullptr, c.g.get(), box, PointF(120, 80), 45);
    font.DeleteGdiObjects();
    font.DrawCentered(c.g.get(), nullptr, 120, 80, 0);
    font.DrawCentered(nullptr, kText, 120, 80, 0);
    EXPECT_TRUE(InkOf(c, 0).Empty());
    EXPECT_EQ(box.X, 1);
    EXPECT_EQ(box.Y, 2);
    EXPECT_EQ(box.Width, 3);
    EXPECT_EQ(box.Height, 4);

    // A size beyond anything a font can have makes no font and draws nothing.
    font.m_size = 2000000000;
    font.DrawCentered(c.g.get(), kText, 120, 80, 0);
    EXPECT_TRUE(InkOf(c, 0).Empty());
}

// Face names longer than a font record holds are cut when the font is made and
// never written past the record; the style keeps the name it was given.
TEST(FontTest, LongAndMissingFaceNamesStillDraw)
{
    const std::wstring longName = L"Verdana" + std::wstring(300, L'x');
    const wchar_t* names[] = {longName.c_str(), L"Verdana Verdana Verdana Verdana Verdana", nullptr, L""};
    for (const wchar_t* name : names) {
        GFont font;
        font.SetFaceName(name);
        EXPECT_EQ(font.m_faceName, CString(name ? name : L""));
        Canvas c(240, 160);
        font.CreateGdiObjects(c.g.get());
        ASSERT_NE(font.m_font, nullptr) << "face fallback";
        font.DrawAligned(kText, c.g.get(), 4, PointF(120, 80), 0);
        font.DeleteGdiObjects();
        EXPECT_FALSE(InkOf(c).Empty());
    }
}
