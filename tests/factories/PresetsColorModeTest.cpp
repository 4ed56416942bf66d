// The circular colour-mode dials and the three plain circular dials: member
// order, sampled literals, and which colour mode each style shows.

#include "factories/PresetsColorModeCircular.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GGroup.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/Scales.h"
#include "tests/factories/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace GGauge;
using Gdiplus::ARGB;
using factory_test::Layers;
using factory_test::MemberAt;
using factory_test::TypeIds;

using Bytes = std::vector<std::vector<uint8_t>>;

// Flattens the tree into one entry per member, layer by layer and in child order. Two trees of the
// same shape therefore have the same member at the same index. Layers get no entry of their own.
Bytes MemberBytes(GDataRoot* root)
{
    Bytes out;
    for (GGroup* layer : root->Layers())
        for (GMember* m : layer->Children())
            out.push_back(factory_test::Bytes(*m));
    return out;
}

// Short names keep the expected trees below readable. ZONE and BAND are two different range types
// and must not be swapped.
constexpr int CAP = GT_CAP, NEEDLE = GT_NEEDLE_ROUND, MARKER = GT_MARKER_ROUND, ZONE = GT_RANGE_CIRCULAR_ADOM,
              TEXT = GT_SCALES_TEXT_ROUND, TICKS = GT_SCALES_ROUND, BAND = GT_RANGE_ROUND, FRAME = GT_FRAME_ROUND,
              SEMI = GT_FRAME_SEMI_CIRCULAR;

// The preset is destroyed on return, so the tree has to stand without it. The default style works
// only in direct calls; through a function pointer, as in the case tables, the style must be
// passed.
template <class T> std::unique_ptr<GDataRoot> BuildOf(int style = 0)
{
    T preset;
    return std::unique_ptr<GDataRoot>(preset.Create(160, 160, style));
}

// Pins the tree shapes that the other tests rely on when they fetch a member by layer and index.
TEST(CircularPresets, MembersComeInTheirListedOrder)
{
    // The six members several dials share as one layer. In the table, {dial, {FRAME}} means layer
    // 0 holds these six and layer 1 holds a lone frame.
    const std::vector<int> dial = {CAP, NEEDLE, TEXT, TICKS, TICKS, BAND};
    struct Case {
        const char* name;
        std::unique_ptr<GDataRoot> (*build)(int);
        Layers expected;
    };
    const Case cases[] = {
        {"Circular", BuildOf<CLibraryCircular_Circular>, {{CAP, NEEDLE, ZONE, TEXT, TICKS, TICKS, BAND, FRAME}}},
        {"Circular2", BuildOf<CLibraryCircular_Circular2>, {dial, {FRAME}}},
        {"DoubleScales", BuildOf<CLibraryCircular_CircularDoubleScales>,
         {{CAP, NEEDLE}, {CAP, NEEDLE}, {TICKS, TICKS, BAND}, {TEXT, TICKS, TICKS, BAND, FRAME}}},
        {"DoubleScales2", BuildOf<CLibraryCircular_CircularDoubleScales2>,
         {{CAP, NEEDLE}, {CAP, NEEDLE}, {TEXT, TICKS, TICKS, BAND}, {TEXT, TICKS, TICKS, BAND, FRAME}}},
        {"DoubleScales3", BuildOf<CLibraryCircular_CircularDoubleScales3>, {dial, {FRAME}, dial, {FRAME}}},
        {"DoubleScales5", BuildOf<CLibraryCircular_CircularDoubleScales5>,
         {dial, {MARKER, TEXT, TICKS, TICKS, BAND, FRAME}}},
        {"Quarter",
         BuildOf<CLibraryCircular_QuarterCircular>,
         {{CAP, MARKER, NEEDLE, TEXT, TICKS, TICKS, BAND}, {FRAME}}},
        {"Semi", BuildOf<CLibCircular_Semi>, {{CAP, NEEDLE, TEXT, TICKS, TICKS, BAND, SEMI}}},
        {"Circular3", BuildOf<CLibraryCircular_Circular3>, {{NEEDLE, TEXT, TICKS, TICKS, ZONE, ZONE, ZONE, FRAME}}},
        {"Radial", BuildOf<CLibRadialGauge>,
         {{CAP, NEEDLE}, {CAP, NEEDLE, TEXT, TICKS, TICKS, FRAME}, {TEXT, TICKS, TICKS, ZONE, FRAME}}},
        {"3Scales", BuildOf<CLibraryCircular_Circular3Scales>,
         {{CAP, NEEDLE, TEXT, TICKS, BAND}, {CAP, NEEDLE, TEXT, TICKS, BAND},
          {CAP, NEEDLE, TEXT, TICKS, TICKS, BAND, ZONE, ZONE, FRAME}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GDataRoot> root = c.build(0);
        // Compares the whole nested list, so an extra, missing or moved member fails, and so does
        // one that sits in the wrong layer.
        EXPECT_EQ(TypeIds(root.get()), c.expected) << c.name;
    }
}

// Every style equals the native tree recoloured in the mode its rule gives
// (or, for the add-one dials in style 0, the native tree itself).
TEST(CircularPresets, EachStyleShowsTheModeOfItsRule)
{
    // The position in modes is the style and the value there is the mode it must show. Create has
    // to give the same member bytes as Build followed by that mode's visitor, run here by hand on
    // a second tree.
    auto check = [](auto&& preset, auto runMode, const std::vector<int>& modes, const char* name) {
        for (int style = 0; style < int(modes.size()); ++style) {
            std::unique_ptr<GDataRoot> built(preset.Create(160, 160, style));
            std::unique_ptr<GDataRoot> expected(preset.Build(160, 160, style));
            // A negative entry skips the visitor, so Create is compared with the plain result of
            // Build.
            if (modes[size_t(style)] >= 0)
                runMode(expected.get(), modes[size_t(style)]);
            const Bytes a = MemberBytes(built.get()), b = MemberBytes(expected.get());
            // Must come before the loop, which uses the index of a for b as well.
            ASSERT_EQ(a.size(), b.size()) << name;
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_TRUE(a[i] == b[i]) << name << " style " << style << " member " << i;
        }
    };
    // Each lambda fixes the visitor class as a template argument, which lets check take any of
    // them as an ordinary parameter.
    const auto plain = [](GDataRoot* r, int m) { RunColorModes<CColorModes>(r, m); };
    const auto two = [](GDataRoot* r, int m) { RunColorModes<CColorModes_DoubleScales>(r, m); };
    const auto rect = [](GDataRoot* r, int m) { RunColorModes<CColorModes_RectBg>(r, m); };
    // Style and mode are the same number here: style 7 shows mode 7.
    check(CLibraryCircular_Circular(), plain, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "Circular");
    // Styles 0 and 1 swap modes, and from 2 on the numbers agree again. The next dial follows the
    // same rule.
    check(CLibraryCircular_Circular2(), two, {1, 0, 2, 3}, "Circular2");
    check(CLibraryCircular_CircularDoubleScales3(), two, {1, 0, 2, 3}, "DoubleScales3");
    // -1: the native look, no visitor.
    check(CLibraryCircular_CircularDoubleScales(), two, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
          "DoubleScales");
    // The add-one rule: style 0 stays native and style s shows mode s - 1, so style 2 shows mode
    // 1.
    check(CLibraryCircular_CircularDoubleScales2(), two, {-1, 0, 1}, "DoubleScales2");
    // Mode 11 moves to the front and the modes before it shift up by one: style 1 shows mode 0 and
    // style 11 shows mode 10. Style 12 is past the gap and shows mode 12.
    check(CLibraryCircular_CircularDoubleScales5(), rect, {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, "CDS5");
    // Same pattern with mode 10 in front: style 10 shows mode 9, and styles 11 and 12 keep their
    // own numbers.
    check(CLibraryCircular_QuarterCircular(), rect, {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, "Quarter");
    // Here mode 2 comes first, so styles 0, 1 and 2 show modes 2, 0 and 1, and styles 3 and 4 are
    // unchanged.
    check(CLibCircular_Semi(), rect, {2, 0, 1, 3, 4}, "Semi");
}

// The layer and index pairs follow the order table in the first test. For this dial, 3, 4 is the
// FRAME that closes the fourth layer, so a change of order there means changing the pairs here.
TEST(CircularPresets, NativeLooksCarryTheirLiterals)
{
    // Style 0 of the add-one dials is the tree as built.
    std::unique_ptr<GDataRoot> ds = BuildOf<CLibraryCircular_CircularDoubleScales>(0);
    auto* smallCap = MemberAt<GMemberCap>(ds.get(), 0, 0);
    // Stops the test before the pointer is used, should another type of member sit at this place.
    ASSERT_NE(smallCap, nullptr);
    EXPECT_DOUBLE_EQ(smallCap->m_radius, 8.0);
    EXPECT_EQ(smallCap->m_fill.m_fillType, 5); // written after cap preset 0
    EXPECT_EQ(smallCap->m_fill.m_color1, 0xFFC4C4C4u);
    EXPECT_DOUBLE_EQ(MemberAt<GMemberNeedleRound>(ds.get(), 1, 1)->m_width, 8.0);
    auto* warmMinor = MemberAt<GMemberScalesRound>(ds.get(), 2, 0);
    ASSERT_NE(warmMinor, nullptr);
    EXPECT_EQ(warmMinor->m_tick.m_tickSet, 1);
    EXPECT_EQ(warmMinor->m_fill.m_color2, 0xFFFFEFC8u);
    EXPECT_EQ(warmMinor->m_style, 7); // the constructor's tick shape stays
    EXPECT_EQ(MemberAt<GMemberRangeRound>(ds.get(), 2, 2)->m_fill.m_color1, 0xFFFFEF00u);
    auto* frame = MemberAt<GMemberFrameRound>(ds.get(), 3, 4);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_style, FS_ROUND_RING3);
    EXPECT_DOUBLE_EQ(frame->m_rim.m_rimWidth, 3.0);
    EXPECT_EQ(frame->m_fill.m_color1, 0xFF101010u);

    // Expected placement and scale of a single layer. Angles are in degrees and are stored as
    // written, not wrapped: the small scale of DoubleScales2 starts at 350 and sweeps 90, which
    // carries it past 360 to 80. A rect may begin left of zero, as Circular2 does at -20.
    struct Geometry {
        const char* name;
        std::unique_ptr<GDataRoot> (*build)(int);
        int layer;
        Gdiplus::RectF rect;
        double start, sweep, span;
        int majors;
    };
    const Geometry cases[] = {
        {"Circular2", BuildOf<CLibraryCircular_Circular2>, 0, {-20, 5, 140, 140}, 155, 50, 100, 3},
        {"DoubleScales2 small", BuildOf<CLibraryCircular_CircularDoubleScales2>, 2, {12, 32, 60, 60}, 350, 90, 30, 4},
        {"DoubleScales3 frame", BuildOf<CLibraryCircular_CircularDoubleScales3>, 1, {1.6f, 43, 45, 45}, 90, 180, 100,
         11},
        {"Quarter", BuildOf<CLibraryCircular_QuarterCircular>, 0, {-50, 5, 145, 145}, 180, 90, 100, 5},
        {"3Scales sub", BuildOf<CLibraryCircular_Circular3Scales>, 1, {50, 60, 30, 30}, 20, 320, 20, 10},
    };
    for (const Geometry& g : cases) {
        std::unique_ptr<GDataRoot> root = g.build(0);
        // The geometry fields are read through GGroupLayer, so the cast must succeed first. It
        // also gives null when there is no such layer.
        auto* layer = dynamic_cast<GGroupLayer*>(root->GetLayer(g.layer));
        ASSERT_NE(layer, nullptr) << g.name;
        // Equals allows no tolerance, which is why the fractional left edge is written as the
        // float 1.6f.
        EXPECT_TRUE(layer->m_rect.Equals(g.rect)) << g.name;
        EXPECT_EQ(layer->m_startAngle, g.start) << g.name;
        EXPECT_EQ(layer->m_sweep, g.sweep) << g.name;
        EXPECT_EQ(layer->m_valueSpan, g.span) << g.name;
        EXPECT_EQ(layer->m_majorTickCount, g.majors) << g.name;
    }

    // Uses Build, not Create, because style 0 of this dial is already recoloured with mode 10. The
    // temporary preset is gone after this statement while the tree lives on.
    std::unique_ptr<GDataRoot> quarter(CLibraryCircular_QuarterCircular().Build(160, 160, 0));
    auto* text = MemberAt<GMemberScalesTextRound>(quarter.get(), 0, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->m_radius, 36.5);
    EXPECT_EQ(text->m_rotationMode, 0);
    // Agrees with the five major ticks expected of the same layer in the table above.
    EXPECT_EQ(text->m_count, 5);
    EXPECT_EQ(MemberAt<GMemberFrameRound>(quarter.get(), 1, 0)->m_style, FS_ROUND_RECT_RING3);
}

TEST(CircularPresets, PlainDialsCarryTheirLiterals)
{
    // Style 4 lies beyond the single style the catalogue lists for this dial, so these values must
    // hold for such a style number too.
    std::unique_ptr<GDataRoot> c3 = BuildOf<CLibraryCircular_Circular3>(4);
    // Indexes 4 to 6 are the three ZONE members, and the red one comes first although it starts at
    // 80 percent.
    auto* red = MemberAt<GMbRangeCircularAdom>(c3.get(), 0, 4);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->m_fill.m_color1, 0xFFFF0001u);
    EXPECT_DOUBLE_EQ(red->m_percentStart, 80.0);
    EXPECT_EQ(MemberAt<GMbRangeCircularAdom>(c3.get(), 0, 6)->m_fill.m_color1, 0xFF1A95FCu);
    EXPECT_EQ(MemberAt<GMemberNeedleRound>(c3.get(), 0, 0)->m_style, NS_WEDGE);

    std::unique_ptr<GDataRoot> radial = BuildOf<CLibRadialGauge>(0);
    auto* mainNeedle = MemberAt<GMemberNeedleRound>(radial.get(), 0, 1);
    ASSERT_NE(mainNeedle, nullptr);
    EXPECT_EQ(mainNeedle->m_shadow.m_enabled, 1);
    // The top byte is alpha: 0xAA is 170 of 255, so the dark grey shadow is partly see-through.
    EXPECT_EQ(mainNeedle->m_shadow.m_color, 0xAA282828u);
    EXPECT_FLOAT_EQ(mainNeedle->m_shadow.m_dx, 0.6f);
    // Although invisible, this range is a full member and holds index 3, so the frame after it is
    // at index 4.
    auto* hidden = MemberAt<GMbRangeCircularAdom>(radial.get(), 2, 3);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->m_fill.m_color1, 0x00FFFFFFu); // built invisible
    EXPECT_EQ(hidden->m_rangeKind, RK_PERCENT);
    EXPECT_EQ(MemberAt<GMemberScalesTextRound>(radial.get(), 2, 0)->m_decimals, 1);

    std::unique_ptr<GDataRoot> three = BuildOf<CLibraryCircular_Circular3Scales>(0);
    auto* mainNeedle3 = MemberAt<GMemberNeedleRound>(three.get(), 2, 1);
    ASSERT_NE(mainNeedle3, nullptr);
    EXPECT_DOUBLE_EQ(mainNeedle3->m_length, 50.0); // longer than its radius
    EXPECT_DOUBLE_EQ(mainNeedle3->m_radius, 36.0);
    // Index 7 is the second ZONE, right before the frame. Its alpha 0x2D is 45 of 255, a faint red
    // tint.
    EXPECT_EQ(MemberAt<GMbRangeCircularAdom>(three.get(), 2, 7)->m_fill.m_color1, 0x2DFF0000u);
}

} // namespace
