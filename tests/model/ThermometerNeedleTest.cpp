// The thermometer needle: an upright tube whose column follows the value on
// any layer orientation, its three fills, presets, byte block and copies.

#include "ModelTestSupport.h"

#include "model/NeedlesLinear.h"
#include "rendering/GPaintThermometerT.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Append;
using model_test::ExpectCutsChangeNothing;
using model_test::Load;
using model_test::Store;

namespace {

// A layer with one thermometer needle in it, the fixture for the drawing tests. The destructor
// deletes the layer alone, so once AppendChild has run the needle is left to the layer and a test
// must not delete it.
struct Tube {
    GGroupLayerEx* layer = new GGroupLayerEx();
    GMbNeedleThermometer* member = new GMbNeedleThermometer();
    Tube(Gdiplus::RectF rect, int orientation = 2)
    {
        layer->m_pixelRect = rect;
        layer->m_orientation = orientation;
        layer->AppendChild(member);
        // Solid fills that are easy to tell apart.
        member->m_valueFill.m_fillType = 0;
        member->m_valueFill.m_color1 = 0xFFFF0000;
        member->m_tubeFill.m_fillType = 0;
        member->m_tubeFill.m_color1 = 0xFF0000FF;
        member->m_border.m_style = 5;
    }
    ~Tube() { delete layer; }
};

} // namespace

TEST(ThermometerNeedle, ColumnRisesToTheValueOnEveryOrientation)
{
    // 100 x 200 (unit 1) and 200 x 400 (unit 2): the column's top is the
    // value's share of the layer's height above its bottom.
    struct Case {
        float scale;
        int orientation;
        double value;
    };
    // Each row is scale, orientation, value. The third gives a level of 0.25 and a top at 20 + 200
    // * 0.75 = 170; the fourth, at scale 2, gives 40 + 400 * 0.25 = 140. The last two are an empty
    // column and a value past the end of the scale.
    const Case cases[] = {{1, 2, 50}, {1, 0, 50}, {1, 1, 25}, {2, 3, 75}, {2, 2, 0}, {1, 2, 140}};
    for (const Case& c : cases) {
        const float s = c.scale;
        Tube t(Gdiplus::RectF(0, 20 * s, 100 * s, 200 * s), c.orientation);
        t.member->m_value = c.value;
        // The layer covers 20 to 220 units down a canvas of 260, which leaves room for the tube's
        // extension above and the bulb below.
        Canvas canvas(int(100 * s), int(260 * s));
        t.member->Draw(canvas.g.get());
        // A value of 140 must look like 100, so the expected level is held to 0..1 before the top
        // is worked out.
        const double level = std::clamp(c.value, 0.0, 100.0) / 100;
        const int top = int(20 * s + 200 * s * (1 - level));
        const int x = int(50 * s);
        // An empty column has nothing above the scale's bottom, so the red probe 3 units under the
        // top is left out for value 0. The blue probe below is left out in the same way for a full
        // column.
        if (level > 0.05) {
            EXPECT_TRUE(canvas.Is(x, top + int(3 * s), 0xFFFF0000, 10)) << c.orientation << " " << c.value;
        }
        if (level < 0.95) {
            EXPECT_TRUE(canvas.Is(x, top - int(3 * s), 0xFF0000FF, 10)) << c.orientation << " " << c.value;
        }
        // The tube is 10 grid units wide, centred on the middle line, and
        // reaches 10 units above the scale's top.
        EXPECT_EQ(canvas.Alpha(x + int(7 * s), top + int(3 * s)), 0) << c.orientation;
        // The probe 5 units above the scale is inside the 10 unit extension and must show the tube
        // fill; the one 13 units above is past its end and must be clear.
        EXPECT_TRUE(canvas.Is(x, int(20 * s - 5 * s), 0xFF0000FF, 10)) << c.orientation << " " << c.value;
        EXPECT_EQ(canvas.Alpha(x, int(20 * s - 13 * s)), 0) << c.orientation;
    }
}

TEST(ThermometerNeedle, PainterSettingsAndOutline)
{
    Tube t(Gdiplus::RectF(0, 0, 200, 400)); // unit 2
    GMbNeedleThermometer& m = *t.member;
    m.m_value = 25;
    m.m_offset = 3;
    m.m_placement = 2;
    std::unique_ptr<GaugeV3::GPaintThermometerT> painter(m.CreatePainter());
    ASSERT_NE(painter, nullptr);
    // The painter works in pixels, so at unit 2 the sizes arrive doubled: a 10 unit tube is 20
    // wide and the offset of 3 becomes 6.
    EXPECT_EQ(painter->m_tubeWidth, 20);
    EXPECT_EQ(painter->m_topExtension, 20);
    EXPECT_EQ(painter->m_tubeBelow, 10);
    EXPECT_EQ(painter->m_bulbDiameter, 32);
    EXPECT_EQ(painter->m_offset, 6);
    EXPECT_EQ(painter->m_anchorMode, 2);
    EXPECT_EQ(painter->m_value, 90);
    std::unique_ptr<Gdiplus::GraphicsPath> path(m.CreatePath());
    ASSERT_NE(path, nullptr);
    Gdiplus::RectF b;
    path->GetBounds(&b);
    // The layer starts at y 0, so the 20 px extension puts the top of the path at -20. The lower
    // end passes 400 because the tube and bulb go on below the scale.
    EXPECT_NEAR(b.Y, -20, 0.5) << "the whole tube, whatever the level";
    EXPECT_GT(b.Y + b.Height, 400);
    // Placement 2 puts the tube left of the middle line, moved 6 px further.
    Gdiplus::Region region(path.get());
    // The middle line is x 100. Moved 6 px to the left, the tube's right edge is at 94, and 20 px
    // of width put its left edge at 74. The four probes sit one pixel to either side of those
    // edges, at half height where the bulb does not reach.
    EXPECT_TRUE(region.IsVisible(93.0f, 200.0f));
    EXPECT_FALSE(region.IsVisible(95.0f, 200.0f));
    EXPECT_TRUE(region.IsVisible(75.0f, 200.0f));
    EXPECT_FALSE(region.IsVisible(73.0f, 200.0f));

    // A needle that is in no layer has no rectangle to draw in: it gives no path, and Draw must
    // return without leaving ink.
    GMbNeedleThermometer loose;
    EXPECT_EQ(loose.CreatePath(), nullptr);
    Canvas nothing(10, 10);
    loose.Draw(nothing.g.get());
    EXPECT_TRUE(InkOf(nothing).Empty());
}

TEST(ThermometerNeedle, NoTubeFillLeavesColumnAndOutline)
{
    Tube t(Gdiplus::RectF(0, 20, 100, 200));
    t.member->m_value = 50;
    t.member->m_tubeFill.m_fillType = 11;
    t.member->m_border.m_style = 4;
    t.member->m_border.m_width = 1;
    t.member->m_border.m_color = 0xFF00FF00;
    Canvas canvas(100, 260);
    t.member->Draw(canvas.g.get());
    // At value 50 the column's top is at 20 + 100 = 120, so y 60 looks through the unfilled tube
    // and y 180 is inside the column.
    EXPECT_EQ(canvas.Alpha(50, 60), 0);
    EXPECT_TRUE(canvas.Is(50, 180, 0xFFFF0000, 10));
    // The tube's left edge is at 50 - 5 = 45. A 1 px line on that edge may share its ink between
    // pixels 44 and 45, so either one will do, with a wide tolerance.
    EXPECT_TRUE(canvas.Is(45, 60, 0xFF00FF00, 60) || canvas.Is(44, 60, 0xFF00FF00, 60)) << "the outline's left side";
}

TEST(ThermometerNeedle, Presets)
{
    GMbNeedleThermometer m;
    // The stored bytes serve as a snapshot of the whole needle, so a field changed by mistake
    // shows up without being named here.
    const std::vector<uint8_t> plain = Store(m);
    m.ApplyPreset(9);
    EXPECT_EQ(m.m_tubeFill.m_fillType, 1);
    EXPECT_EQ(m.m_tubeFill.m_color1, 0x64FFFFFFu);
    EXPECT_EQ(m.m_tubeFill.m_color2, 0x80505050u);
    // Putting the default tube fill back must undo the preset completely; a difference in the
    // bytes would mean that the preset had touched something else.
    m.m_tubeFill = GMbNeedleThermometer().m_tubeFill;
    EXPECT_EQ(Store(m), plain) << "an index outside the table changes only the tube";

    // What each preset shows at half the scale on a 100 x 200 track (unit 1,
    // the tube 10 px wide, the column's top at y 120): the column's colour,
    // whether it deepens or pales towards the bulb, a translucent glass tube
    // above it or none, and the tube's outline.
    enum Hue { kRed, kBlue, kBlack, kWhite };
    enum Edge { kNoEdge, kFaintEdge, kBlackEdge };
    struct Case {
        int preset;
        Hue hue;
        int deepensDown; // +1 deeper towards the bulb, -1 paler, 0 even
        bool glass;
        Edge edge;
    };
    const Case cases[] = {
        {0, kRed, +1, true, kFaintEdge},    {1, kBlue, +1, true, kFaintEdge}, {2, kRed, -1, true, kBlackEdge},
        {3, kBlack, 0, false, kNoEdge},     {4, kWhite, 0, true, kBlackEdge}, {5, kWhite, 0, false, kNoEdge},
        {6, kRed, -1, true, kBlackEdge},    {7, kRed, +1, true, kBlackEdge},
    };
    auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
    // The spread between the strongest and the weakest channel: 255 for pure red, 0 for black,
    // white or grey. This is why the black and white presets count as even.
    auto chroma = [&](uint32_t p) {
        const int r = channel(p, 16), g = channel(p, 8), b = channel(p, 0);
        return std::max({r, g, b}) - std::min({r, g, b});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        Tube t(Gdiplus::RectF(0, 20, 100, 200));
        t.member->ApplyPreset(c.preset);
        t.member->m_value = 50;
        Canvas canvas(100, 260);
        t.member->Draw(canvas.g.get());

        // The column runs from y 120 to the scale's bottom at 220, so these three probes lie near
        // its top, in its upper part and close to the bulb.
        const uint32_t mid = canvas.Raw(50, 150), top = canvas.Raw(50, 126), bottom = canvas.Raw(50, 200);
        ASSERT_EQ(mid >> 24, 0xFFu) << "an opaque column";
        const int r = channel(mid, 16), g = channel(mid, 8), b = channel(mid, 0);
        switch (c.hue) {
        case kRed: EXPECT_TRUE(r - g > 60 && r - b > 60) << std::hex << mid; break;
        case kBlue: EXPECT_TRUE(b - r > 40 && b - g > 10) << std::hex << mid; break;
        case kBlack: EXPECT_LT(std::max({r, g, b}), 30) << std::hex << mid; break;
        case kWhite: EXPECT_GT(std::min({r, g, b}), 225) << std::hex << mid; break;
        }
        const int deepening = chroma(bottom) - chroma(top);
        // A change of up to 20 either way counts as even, so small rounding differences do not
        // read as a gradient.
        EXPECT_EQ(deepening > 20 ? 1 : deepening < -20 ? -1 : 0, c.deepensDown) << deepening;

        // Both probes are at y 60, above the column: one on the middle line, the other on the
        // tube's left edge at 50 - 5.
        const uint32_t glass = canvas.Raw(50, 60), edge = canvas.Raw(45, 60);
        if (c.glass)
            EXPECT_TRUE((glass >> 24) > 0 && (glass >> 24) < 0xC0) << "translucent glass: " << std::hex << glass;
        else
            EXPECT_EQ(glass >> 24, 0u) << "no glass above the column";
        switch (c.edge) {
        case kNoEdge: EXPECT_EQ(edge >> 24, 0u) << std::hex << edge; break;
        case kFaintEdge:
            // A faint edge stays translucent and is told from the glass only by being darker, here
            // in the green channel.
            EXPECT_TRUE((edge >> 24) < 0xC0 && channel(edge, 8) < channel(glass, 8)) << std::hex << edge;
            break;
        case kBlackEdge: EXPECT_EQ(edge, 0xFF000000u); break;
        }
    }
}

TEST(ThermometerNeedle, ByteBlockAndCopies)
{
    GMbNeedleThermometer m;
    EXPECT_EQ(m.m_typeId, GT_NEEDLE_THERMOMETER);
    EXPECT_EQ(m.m_baseName, CString(L"Needle"));
    // Each size gets a different number, so two fields written in the wrong order cannot cancel
    // out.
    m.m_tubeWidth = 1;
    m.m_topExtension = 2;
    m.m_bulbDepth = 3;
    m.m_bulbDiameter = 4;
    m.m_offset = 5;
    m.m_placement = 0;
    m.m_tubeFill.m_color2 = 0x01020304;
    GArchive head;
    head.m_storing = 1;
    // The qualified call writes only the base member's part. The border and the two fills follow
    // in the order the block expects.
    m.GMember::Serialize(head);
    m.m_border.Serialize(head);
    m.m_valueFill.Serialize(head);
    m.m_tubeFill.Serialize(head);
    std::vector<uint8_t> expected = head.m_bytes;
    // The block's order is not the order of the assignments above: the offset comes second, and
    // the placement, as a 32-bit integer, stands before the bulb diameter.
    for (double d : {1.0, 5.0, 2.0, 3.0}) // tube width, offset, top extension, bulb depth
        Append(expected, d);
    Append<int32_t>(expected, 0);
    Append(expected, 4.0);
    const std::vector<uint8_t> bytes = Store(m);
    EXPECT_EQ(bytes, expected);

    GMbNeedleThermometer loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.m_offset, 5);
    EXPECT_EQ(loaded.m_bulbDiameter, 4);
    EXPECT_EQ(loaded.m_tubeFill.m_color2, 0x01020304u);
    EXPECT_EQ(Store(loaded), bytes);

    GMbNeedleThermometer target;
    const std::vector<uint8_t> untouched = Store(target);
    ExpectCutsChangeNothing(target, bytes);
    std::vector<uint8_t> bad = bytes;
    const double inf = -std::numeric_limits<double>::infinity();
    // The last eight bytes are the bulb diameter. An infinite size must be refused, and refused
    // before any field of the target has changed.
    std::memcpy(bad.data() + bad.size() - 8, &inf, 8);
    EXPECT_THROW(Load(target, bad), GArchiveException);
    EXPECT_EQ(Store(target), untouched);

    std::unique_ptr<GMbNeedleThermometer> clone(m.Clone());
    EXPECT_EQ(Store(*clone), bytes);
    GMbNeedleThermometer assigned;
    assigned = m;
    EXPECT_EQ(Store(assigned), bytes);
}

TEST(ThermometerNeedle, ContactSheet)
{
    // The grey ground shows the white presets.
    Canvas canvas(8 * 60, 260);
    canvas.g->Clear(Gdiplus::Color(0xFFB4B4B4));
    std::vector<painter_test::SheetCell> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back({Gdiplus::Rect(i * 60, 20, 60, 200), "preset " + std::to_string(i)});
        auto* layer = new GGroupLayerEx();
        layer->m_pixelRect = Gdiplus::RectF(float(i * 60), 20, 60, 200);
        auto* m = new GMbNeedleThermometer();
        m->ApplyPreset(i);
        // Values climb from 20 to 90 while the placement cycles through 0, 1 and 2, so the cells
        // differ in more than their preset.
        m->m_value = 20 + 10 * i;
        m->m_placement = i % 3;
        layer->AppendChild(m);
        m->Draw(canvas.g.get());
        // The cell is already on the canvas, so its layer can go before the next one is made.
        delete layer;
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFB4B4B4));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-thermometers"));
}

// Every size leaves finite bounds; a size past the single-precision range
// draws nothing and leaves no outline. (A zero-width tube still draws its
// outline as a line.)
TEST(ThermometerNeedle, AbsurdSizesAreHarmless)
{
    // 1e30 still fits in a single-precision float, 1e300 does not; the list therefore covers zero,
    // negative, huge and unrepresentable sizes.
    for (double size : {0.0, -50.0, 1e30, 1e300}) {
        SCOPED_TRACE(size);
        Tube t(Gdiplus::RectF(0, 0, 50, 50));
        GMbNeedleThermometer& m = *t.member;
        m.m_tubeWidth = m.m_topExtension = m.m_bulbDepth = m.m_bulbDiameter = m.m_offset = size;
        Canvas canvas(50, 50);
        m.Draw(canvas.g.get());
        model_test::ExpectHarmless(m, size, InkOf(canvas, 0).Empty(), false);
    }
}
