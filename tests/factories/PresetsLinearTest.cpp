// The straight-scale and thermometer presets: member order, sampled literal
// settings, the two style tests and the thumbnail values.

#include "factories/PresetsLinear.h"
#include "factories/PresetsLinearDated.h"
#include "model/FrameMembers.h"
#include "model/GGroup.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/RangeBands.h"
#include "model/Scales.h"
#include "tests/factories/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GGauge;
using Gdiplus::ARGB;
using factory_test::Layers;
using factory_test::MemberAt;
using factory_test::TypeIds;

// Taking CAtomBase&& lets a caller pass a temporary of a derived preset. That temporary is
// destroyed at the end of the calling statement while the returned tree is read long after, so a
// tree must not depend on its preset staying alive. The unique_ptr takes over the raw pointer that
// Create returns.
std::unique_ptr<GDataRoot> Make(CAtomBase&& preset, int style = 0)
{
    return std::unique_ptr<GDataRoot>(preset.Create(160, 160, style));
}

// Short int aliases for the member type ids, used in the table of expected orders. ZONE and TRACK
// are two different range types: swapping them in a row makes the comparison fail even though both
// are linear ranges.
constexpr int BAR = GT_NEEDLE_BAR_LINE, MARK = GT_NEEDLE_MARKER_LINE, THERMO = GT_NEEDLE_THERMOMETER,
              TICKS = GT_SCALES_LINE, TEXT = GT_SCALES_TEXT_LINE, ZONE = GT_RANGE_LINEAR_ADOM,
              TRACK = GT_RANGE_LINEAR_RECT, LABEL = GT_LABEL, RECT = GT_FRAME_RECT, ROUND = GT_FRAME_ROUND,
              CAP = GT_CAP;

// One row of the order table. The row holds a function and not a finished tree, so nothing is
// built until the loop reaches it.
struct OrderCase {
    const char* name;
    std::unique_ptr<GDataRoot> (*build)();
    // One inner list per layer, in layer order, each giving the type ids of that layer's members
    // from index 0 upwards.
    Layers expected;
};

// Gives each preset type its own plain function with the same signature, which is what the build
// pointers in the tables need. A default argument is not part of a function pointer's type, so the
// style is fixed here, at the 0 that Make supplies.
template <class T> std::unique_ptr<GDataRoot> BuildOf() { return Make(T()); }

// The other tests in this file fetch members by layer and index, so this table is also the key to
// their numbers. In the row "Thermometer", for instance, layer 0 index 1 is the first LABEL and
// layer 3 holds the two ROUND frames. Inserting a member in a preset moves every later index in
// its layer. CLib101105_Linear4 has no row; its first layer changes length with the style and has
// its own test.
TEST(LinearPresets, MembersComeInTheirListedOrder)
{
    const OrderCase cases[] = {
        {"Thermometer", BuildOf<CLib101029_Thermometer>,
         {{BAR, LABEL, LABEL, TEXT, TICKS, TICKS}, {TEXT}, {CAP}, {ROUND, ROUND}}},
        {"Thermometer2", BuildOf<CLib101029_Thermometer2>, {{LABEL, TEXT, TICKS, TICKS, THERMO}, {ROUND}}},
        {"Linear", BuildOf<CLib101105_Linear>,
         {{MARK, TEXT, TICKS, TICKS, TRACK, ZONE, ZONE, ZONE}, {RECT},
          {MARK, TEXT, TICKS, TICKS, TRACK, ZONE, ZONE, ZONE}, {RECT},
          {MARK, TEXT, TICKS, TICKS, TRACK, ZONE, ZONE, ZONE}, {RECT}}},
        {"Linear2", BuildOf<CLib101105_Linear2>,
         {{MARK, TEXT, TICKS, TICKS, ZONE, ZONE, ZONE, ZONE, TRACK}, {LABEL, RECT}}},
        {"Linear3", BuildOf<CLib101105_Linear3>,
         {{LABEL, TEXT, TICKS, TICKS, TICKS, TICKS, BAR}, {TRACK}, {LABEL, TEXT, TICKS, TICKS, TICKS, TICKS, BAR},
          {TRACK}, {RECT}}},
        {"Linear5", BuildOf<CLib101105_Linear5>,
         {{LABEL, LABEL, TEXT, TICKS, TICKS, TICKS, TICKS, BAR}, {TRACK}, {RECT}}},
        {"Bar1", BuildOf<CLibTessanLinearBar1>, {{TICKS, BAR, ZONE, TEXT, TICKS, TRACK}, {RECT}}},
        {"Bar2", BuildOf<CLibTessanLinearBar2>, {{TICKS, BAR, ZONE, TEXT, TRACK}, {RECT}}},
        {"Bar3", BuildOf<CLibTessanLinearBar3>, {{TICKS, TICKS, BAR, ZONE, TEXT, TRACK}, {RECT}}},
        {"Marker1", BuildOf<CLibTessanLinearMarker1>, {{MARK, ZONE, TEXT, TICKS, TICKS, TRACK}, {RECT}}},
        {"Marker2", BuildOf<CLibTessanLinearMarker2>, {{MARK, TICKS, TICKS, ZONE, TEXT, TRACK}, {RECT}}},
        {"Calvisto", BuildOf<CLibCalvisto>, {{MARK, TICKS, TICKS, TRACK, ZONE, ZONE, ZONE, TEXT}, {RECT}}},
        {"3ColorRange", BuildOf<CLibLinear_3ColorRange>,
         {{MARK, TEXT, TICKS, TICKS, TRACK, ZONE, ZONE, ZONE}, {RECT}}},
        {"TessanThermometer", BuildOf<CLibTessanLinearThermometer>, {{TEXT, TICKS, TICKS, THERMO}, {RECT}}},
        {"BarPointer", BuildOf<CLibLinear_BarPointer>, {{BAR, TEXT, TICKS, TICKS}, {RECT}}},
        {"BarTwoScales", BuildOf<CLibLinear_BarTwoScales>,
         {{BAR, TEXT, TRACK, TICKS, TICKS}, {TEXT, TICKS, TICKS}, {RECT}}},
        {"MultiBar", BuildOf<CLibLinear_MultiBarPointer>, {{BAR, BAR, BAR, TEXT, TICKS, TICKS}, {RECT}}},
        {"Linear (modes)", BuildOf<CLibraryLinear_Linear>, {{MARK, TEXT, TICKS, TICKS, TRACK}, {RECT}}},
        {"LinearHorizontal", BuildOf<CLibraryLinear_LinearHorizontal>, {{MARK, TEXT, TICKS, TICKS, TRACK}, {RECT}}},
        {"Thermometer (modes)", BuildOf<CLibLinear_Thermometer>, {{TEXT, TICKS, TICKS, THERMO}, {RECT}}},
    };
    for (const OrderCase& c : cases) {
        std::unique_ptr<GDataRoot> root = c.build();
        // Comparing the nested lists as a whole checks the number of layers, the length of each
        // and the order at once. EXPECT keeps the loop going, so one run reports every preset that
        // differs.
        EXPECT_EQ(TypeIds(root.get()), c.expected) << c.name;
    }
}

TEST(LinearPresets, LayerGeometryFollowsTheList)
{
    // The layer field counts from 0 while the names count from 1, so "Thermometer L2" reads layer
    // 1 and "Thermometer L4" reads layer 3.
    struct Case {
        const char* name;
        std::unique_ptr<GDataRoot> (*build)();
        int layer;
        Gdiplus::RectF rect;
        // The second number is a length and not an end value. The thermometer starts at -20 with a
        // span of 60, so its scale ends at 40, and 13 majors divide it into 12 steps of 5.
        double minimum, span;
        int majors, orientation;
    };
    const Case cases[] = {
        {"Thermometer L2", BuildOf<CLib101029_Thermometer>, 1, {12, 12, 76, 76}, -20, 60, 13, 0},
        {"Thermometer L4", BuildOf<CLib101029_Thermometer>, 3, {32, 41.5f, 66, 17}, -20, 60, 13, 0},
        {"Linear3 right", BuildOf<CLib101105_Linear3>, 2, {42, 20, 28, 70}, 0, 50, 5, 2},
        {"Linear4 track", BuildOf<CLib101105_Linear4>, 1, {39, 5.4f, 28, 89}, 0, 100, 11, 2},
        {"Bar1 gauge", BuildOf<CLibTessanLinearBar1>, 0, {13.3f, 35.9f, 73.4f, 28.2f}, 0, 100, 6, 0},
        {"Bar1 frame", BuildOf<CLibTessanLinearBar1>, 1, {3, 35.9f, 94, 28.2f}, 0, 100, 11, 0},
        {"TwoScales second", BuildOf<CLibLinear_BarTwoScales>, 1, {12, 12, 76, 76}, 0, 300, 6, 2},
        {"Horizontal frame", BuildOf<CLibraryLinear_LinearHorizontal>, 1, {3, 32, 94, 36}, 0, 100, 6, 2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GDataRoot> root = c.build();
        // dynamic_cast gives null both for a null layer and for a layer of another class, so one
        // check covers the two. ASSERT leaves the whole test, which means the rows after a failing
        // one are not tried.
        auto* layer = dynamic_cast<GGroupLayer*>(root->GetLayer(c.layer));
        ASSERT_NE(layer, nullptr) << c.name;
        // The rectangle is compared exactly. This works for values such as 13.3f because both
        // sides come from the same float literal and no arithmetic is done in between.
        EXPECT_TRUE(layer->m_rect.Equals(c.rect)) << c.name;
        EXPECT_EQ(layer->m_valueMin, c.minimum) << c.name;
        EXPECT_EQ(layer->m_valueSpan, c.span) << c.name;
        EXPECT_EQ(layer->m_majorTickCount, c.majors) << c.name;
        EXPECT_EQ(layer->m_orientation, c.orientation) << c.name;
    }
}

TEST(LinearPresets, SampledMembersCarryTheirLiterals)
{
    std::unique_ptr<GDataRoot> thermo = Make(CLib101029_Thermometer());
    // The indices follow the row "Thermometer" of the order table: index 0 is the bar and index 1
    // the first of its two labels.
    auto* f = MemberAt<GMemberLabel>(thermo.get(), 0, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_text, CString(L"F"));
    EXPECT_DOUBLE_EQ(f->m_x, 107.7); // outside the layer, drawn all the same
    auto* glass = MemberAt<GMemberFrameRound>(thermo.get(), 3, 0);
    auto* body = MemberAt<GMemberFrameRound>(thermo.get(), 3, 1);
    // Both pointers are checked before either is read, because the checks below alternate between
    // the two frames.
    ASSERT_TRUE(glass && body);
    EXPECT_EQ(glass->m_style, FS_THERMOMETER_RIGHT);
    EXPECT_EQ(glass->m_fill.m_fillType, 9);
    // The top byte of an ARGB colour is its alpha. 0x28 is 40 of 255, so this colour lets most of
    // what lies under it show through.
    EXPECT_EQ(glass->m_fill.m_color1, 0x28C8C8C8u);
    EXPECT_EQ(body->m_fill.m_fillType, 3);
    EXPECT_EQ(body->m_rim.m_color2, 0xFFFDD0A5u);

    std::unique_ptr<GDataRoot> linear2 = Make(CLib101105_Linear2());
    // Index 4 is the first of the four zones in this layer, after the marker, the texts and the
    // two tick sets.
    auto* topZone = MemberAt<GMemberRangeLinearAdom>(linear2.get(), 0, 4);
    ASSERT_NE(topZone, nullptr);
    EXPECT_EQ(topZone->m_rangeKind, RK_PERCENT);
    EXPECT_DOUBLE_EQ(topZone->m_percentStart, 89.9);
    // Start and length add up to the full scale: 89.9 + 10.1 = 100 percent. When one of the two is
    // changed the other has to follow, or the zone no longer ends where the scale does.
    EXPECT_DOUBLE_EQ(topZone->m_percentLength, 10.1);
    EXPECT_EQ(topZone->m_fill.m_color2, 0xFF00FFFFu);
    auto* capsule = MemberAt<GMemberFrameRect>(linear2.get(), 1, 1);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->m_style, FS_CAPSULE_RING5);
    EXPECT_DOUBLE_EQ(capsule->m_rim.m_rimWidth, 4.0);

    std::unique_ptr<GDataRoot> linear3 = Make(CLib101105_Linear3());
    // Linear3 holds two gauges, in layers 0 and 2, each followed by a layer with its track. Layer
    // 2 index 2 is therefore the first tick set of the second gauge, and layer 3 index 0 below is
    // the track that belongs to it.
    auto* mirroredMinor = MemberAt<GMemberScalesLine>(linear3.get(), 2, 2);
    ASSERT_NE(mirroredMinor, nullptr);
    EXPECT_EQ(mirroredMinor->m_tick.m_tickSet, 1);
    EXPECT_EQ(mirroredMinor->m_tick.m_minorsPerMajor, 8);
    EXPECT_EQ(mirroredMinor->m_anchorMode, 0);
    EXPECT_DOUBLE_EQ(mirroredMinor->m_offset, 8.0);
    EXPECT_DOUBLE_EQ(MemberAt<GMemberRangeLinearRect>(linear3.get(), 3, 0)->m_offset, 35.5);

    std::unique_ptr<GDataRoot> bar1 = Make(CLibTessanLinearBar1());
    // In this preset a tick set comes first in the layer and the second one only at index 4, so
    // index 0 is a scale here and not a needle as in most other rows.
    auto* major = MemberAt<GMemberScalesLine>(bar1.get(), 0, 0);
    ASSERT_NE(major, nullptr);
    EXPECT_DOUBLE_EQ(major->m_length, 16.8);
    EXPECT_DOUBLE_EQ(major->m_width, 3.6);
    EXPECT_EQ(major->m_fill.m_fillType, 7);
    EXPECT_EQ(major->m_fill.m_color1, 0xA08CAEE7u);
    EXPECT_EQ(MemberAt<GMemberFrameRect>(bar1.get(), 1, 0)->m_style, FS_ROUND_RECT_RING5);

    std::unique_ptr<GDataRoot> calvisto = Make(CLibCalvisto());
    auto* marker = MemberAt<GMemberNeedleMarkerLine>(calvisto.get(), 0, 0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->m_style, 3); // MS_TRIANGLE_DOWN
    EXPECT_DOUBLE_EQ(marker->m_offset, 26.0);
    EXPECT_EQ(marker->m_shadow.m_enabled, 1);
    EXPECT_EQ(marker->m_shadow.m_color, 0xB4808080u);

    std::unique_ptr<GDataRoot> tessanThermo = Make(CLibTessanLinearThermometer());
    // The thermometer column is the last of the four members, behind the texts and both tick sets.
    auto* column = MemberAt<GMbNeedleThermometer>(tessanThermo.get(), 0, 3);
    ASSERT_NE(column, nullptr);
    EXPECT_DOUBLE_EQ(column->m_topExtension, 0.0);
    EXPECT_DOUBLE_EQ(column->m_bulbDiameter, 12.0);
    EXPECT_EQ(column->m_valueFill.m_color1, 0xFFD00000u);

    std::unique_ptr<GDataRoot> multi = Make(CLibLinear_MultiBarPointer());
    // The three bars come first in the layer, at indices 0 to 2, so this is the third one.
    EXPECT_DOUBLE_EQ(MemberAt<GMemberNeedleBarLine>(multi.get(), 0, 2)->m_offset, -41.0);
    EXPECT_DOUBLE_EQ(MemberAt<GMemberFrameRect>(multi.get(), 1, 0)->m_rim.m_rimWidth, 3.0);
}

// The colours of the member presets win over the writes before them, and the
// writes after them win over the presets.
TEST(LinearPresets, ThreeColourRangeWritesAfterItsMemberPresets)
{
    std::unique_ptr<GDataRoot> root = Make(CLibLinear_3ColorRange());
    auto* marker = MemberAt<GMemberNeedleMarkerLine>(root.get(), 0, 0);
    ASSERT_NE(marker, nullptr);
    // The expected colours are read from a fresh member with the same preset applied and are not
    // written out here. The test therefore keeps passing when the colours of preset 7 itself
    // change, and fails when the factory stops applying it or writes another colour afterwards.
    GMemberNeedleMarkerLine preset7;
    preset7.ApplyPreset(7);
    EXPECT_EQ(marker->m_fill.m_color1, preset7.m_fill.m_color1);
    EXPECT_EQ(marker->m_shadow.m_enabled, 1);
    // The shadow offset is checked as a literal, unlike the fill colour, which is compared with
    // the reference member.
    EXPECT_FLOAT_EQ(marker->m_shadow.m_dx, 0.6f);
    auto* frame = MemberAt<GMemberFrameRect>(root.get(), 1, 0);
    GMemberFrameRect preset11;
    preset11.ApplyPreset(11);
    EXPECT_EQ(frame->m_style, preset11.m_style);
    EXPECT_EQ(frame->m_fill.m_color1, preset11.m_fill.m_color1);
}

// The style selects only the first colour of the bar: in the rows 0 to 4 the fill type stays 0 and
// the second colour stays 0xAA000000. Styles 5 and -1 test both sides of the range and expect the
// same untouched fill.
TEST(LinearPresets, FifthMeterPicksItsBarColourByStyle)
{
    struct Case {
        int style;
        int type;
        ARGB colour1, colour2;
    };
    const Case cases[] = {
        {0, 0, 0xFFFF0000, 0xAA000000}, {1, 0, 0xFF81FE04, 0xAA000000}, {2, 0, 0xFF2CA6FB, 0xAA000000},
        {3, 0, 0xFFFCFC00, 0xAA000000}, {4, 0, 0xFFFFFFFF, 0xAA000000},
        // Outside 0..4 the bar keeps its own grey gradient.
        {5, 5, 0xFFA9A9A9, 0xFF000000}, {-1, 5, 0xFFA9A9A9, 0xFF000000},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GDataRoot> root = Make(CLib101105_Linear5(), c.style);
        // Index 7 is the bar, which follows two labels, the texts and four tick sets in the first
        // layer.
        auto* bar = MemberAt<GMemberNeedleBarLine>(root.get(), 0, 7);
        ASSERT_NE(bar, nullptr) << c.style;
        EXPECT_EQ(bar->m_fill.m_fillType, c.type) << c.style;
        EXPECT_EQ(bar->m_fill.m_color1, c.colour1) << c.style;
        EXPECT_EQ(bar->m_fill.m_color2, c.colour2) << c.style;
    }
}

// Only style 0 has the extra zone, so the first layer has 6 members there and 5 for 1 and 7. The
// zone sits last, at index 5, and code that fetches it by index must first know that the tree was
// built with style 0.
TEST(LinearPresets, FourthMeterAddsItsZoneInStyleZeroOnly)
{
    for (int style : {0, 1, 7}) {
        std::unique_ptr<GDataRoot> root = Make(CLib101105_Linear4(), style);
        EXPECT_EQ(root->GetLayer(0)->GetChildCount(), style == 0 ? 6 : 5) << style;
    }
    std::unique_ptr<GDataRoot> root = Make(CLib101105_Linear4(), 0);
    auto* zone = MemberAt<GMemberRangeLinearAdom>(root.get(), 0, 5);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->m_fill.m_color2, 0xFFC80000u);
    EXPECT_DOUBLE_EQ(zone->m_percentStart, 50.0);
}

// Comparing the bytes of each member catches a difference in a setting without naming the field.
// Style 9 stands for a number the preset has no use for.
TEST(LinearPresets, PlainPresetsIgnoreTheStyle)
{
    std::unique_ptr<GDataRoot> a = Make(CLibCalvisto(), 0);
    std::unique_ptr<GDataRoot> b = Make(CLibCalvisto(), 9);
    for (int i = 0; i < a->GetLayer(0)->GetChildCount(); ++i)
        EXPECT_EQ(factory_test::Bytes(*a->GetLayer(0)->GetChild(i)), factory_test::Bytes(*b->GetLayer(0)->GetChild(i)));
}

// Thumbnails: bars and thermometers count down from 65 in visiting order,
// except where a preset sets its own value.
TEST(LinearPresets, ThumbnailValues)
{
    struct Case {
        const char* name;
        // The row owns the preset itself, since PrepareThumbnail has to be called on the object
        // after Create has made the tree.
        std::unique_ptr<CAtomBase> preset;
        int layer, member;
        double value;
    };
    // The countdown goes down by 15: the first bar shows 65, the second 50 and the third 35. It
    // continues across layers, which is why the green bar of Linear3, in layer 2, gets 50 after
    // the red one in layer 0. The marker of the last row is not part of the count and stays at 0,
    // and Linear5 replaces the 65 with its own 166.
    Case cases[] = {
        {"Linear5 bar", std::make_unique<CLib101105_Linear5>(), 0, 7, 166.0},
        {"Linear3 red bar", std::make_unique<CLib101105_Linear3>(), 0, 6, 65.0},
        {"Linear3 green bar", std::make_unique<CLib101105_Linear3>(), 2, 6, 50.0},
        {"Thermometer2 column", std::make_unique<CLib101029_Thermometer2>(), 0, 4, 65.0},
        {"MultiBar first", std::make_unique<CLibLinear_MultiBarPointer>(), 0, 0, 65.0},
        {"MultiBar third", std::make_unique<CLibLinear_MultiBarPointer>(), 0, 2, 35.0},
        {"Linear marker", std::make_unique<CLibraryLinear_Linear>(), 0, 0, 0.0},
    };
    for (Case& c : cases) {
        std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, 0));
        c.preset->PrepareThumbnail(root.get());
        EXPECT_DOUBLE_EQ(root->GetLayer(c.layer)->GetChild(c.member)->GetValue(), c.value) << c.name;
    }
    CLib101105_Linear5 preset;
    // These last calls have no expectation after them; they pass when they return. A null tree and
    // a tree without layers must both be accepted, so an override has to check for its member
    // before it sets a value.
    preset.PrepareThumbnail(nullptr); // nothing to set
    GDataRoot empty;
    preset.PrepareThumbnail(&empty);
}

} // namespace
