// The panel meters: layer and member counts, the style tables of the four
// meters that read the style, thumbnail values, texts and a contact sheet.
#include "factories/PresetsPanel.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"
#include "tests/factories/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GGauge;
using Gdiplus::ARGB;

namespace {

using preset_test::MemberCount;
using preset_test::TreeBytes;
using factory_test::Maker;

// One row of the list that both the build test and the contact sheet walk through. A preset that
// is added here is covered by both.
struct PanelCase {
    const char* name;
    // Returns a new preset as a raw pointer, which the caller has to take over; the tests put it
    // in a unique_ptr at once.
    std::function<CAtomBase*()> make;
    // The number of styles to try, counted from 0. A 1 also states that the preset ignores the
    // style, and the build test then checks that claim.
    int styles;
    int layers;
    // The sum over all layers, not the size of one layer.
    int members;
};

const std::vector<PanelCase>& Panels()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid for every test.
    static const std::vector<PanelCase> cases = {
        {"DianQi_11", Maker<CLib101102_DianQi_11>(), 1, 10, 33}, {"DianQi_2", Maker<CLib101102_DianQi_2>(), 1, 6, 15},
        {"DianQi_3", Maker<CLib101102_DianQi_3>(), 1, 7, 15},    {"DianQi_1", Maker<CLib101102_DianQi_1>(), 1, 5, 13},
        {"DianQi_5", Maker<CLib101102_DianQi_5>(), 1, 6, 19},    {"DianQi_4", Maker<CLib101102_DianQi_4>(), 1, 3, 12},
        {"DianQi_12", Maker<CLib101102_DianQi_12>(), 1, 2, 12},  {"DianQi_8", Maker<CLib101102_DianQi_8>(), 2, 7, 17},
        {"DianQi_7", Maker<CLib101102_DianQi_7>(), 3, 6, 13},    {"DianQi_6", Maker<CLib101102_DianQi_6>(), 1, 6, 12},
        {"DianQi_10", Maker<CLib101102_DianQi_10>(), 10, 7, 15}, {"DianQi_9", Maker<CLib101102_DianQi_9>(), 7, 7, 13},
        {"DianQi_14", Maker<CLib101102_DianQi_14>(), 1, 5, 10},  {"DianQi_13", Maker<CLib101102_DianQi_13>(), 1, 3, 6},
    };
    return cases;
}

// A missing layer gives null, so the caller gets a pointer it can test. The result has the base
// type; callers cast it statically, and most then check m_typeId, since such a cast does not
// notice a wrong class.
GMember* At(GDataRoot& root, int layer, int index)
{
    return root.GetLayer(layer) ? root.GetLayer(layer)->GetChild(index) : nullptr;
}

TEST(PresetsPanel, EveryPresetBuildsInEveryStyle)
{
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAtomBase> atom(c.make());
        for (int s = 0; s < c.styles; ++s) {
            preset_test::ExpectBuildFrame(*atom, s, 160, 160);
            // A size of 0 x 0 must still give a complete tree with the asked bounds, so a preset
            // may not divide by the size or give up on it.
            preset_test::ExpectBuildFrame(*atom, s, 0, 0);
            std::unique_ptr<GDataRoot> root(atom->Create(160, 160, s));
            EXPECT_EQ(root->GetLayerCount(), c.layers);
            EXPECT_EQ(MemberCount(*root), c.members);
        }
        // For a preset listed with one style, a tree built with style 3 has to match style 0 byte
        // for byte. When a preset starts to read the style, its count in the list must be raised,
        // or this comparison fails.
        if (c.styles == 1) {
            std::unique_ptr<GDataRoot> a(atom->Create(160, 160, 0)), b(atom->Create(160, 160, 3));
            EXPECT_EQ(TreeBytes(*a), TreeBytes(*b));
        }
    }
}

TEST(PresetsPanel, DigitalAmmeterDigitColoursByStyle)
{
    struct Row {
        int style;
        ARGB digit, unlit;
        int ledStyle;
    };
    // The styles come in pairs that share a digit colour, the even one with LED style 0 and the
    // odd one with 2. In the first four pairs the odd style also makes the unlit segments black,
    // while style 9 keeps the grey of style 8. Styles 10 and -1 lie outside the table and give
    // black digits on LED style 0.
    const Row rows[] = {
        {0, 0xFF81FE04, 0xFF214200, 0}, {1, 0xFF81FE04, 0xFF000000, 2},  {2, 0xFF2CA6FB, 0xFF023455, 0},
        {3, 0xFF2CA6FB, 0xFF000000, 2}, {4, 0xFFFF0000, 0xFF5A0000, 0},  {5, 0xFFFF0000, 0xFF000000, 2},
        {6, 0xFFFCFC00, 0xFF3F3F00, 0}, {7, 0xFFFCFC00, 0xFF000000, 2},  {8, 0xFFFFFFFF, 0xFF3C3C3C, 0},
        {9, 0xFFFFFFFF, 0xFF3C3C3C, 2}, {10, 0xFF000000, 0xFF000000, 0}, {-1, 0xFF000000, 0xFF000000, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        std::unique_ptr<GDataRoot> root(CLib101102_DianQi_10().Create(160, 160, row.style));
        EXPECT_EQ(MemberCount(*root), 15);
        // Each of the first three layers starts with a readout, and all three have to take the
        // same colours from the style.
        for (int layer = 0; layer < 3; ++layer) {
            auto* led = static_cast<GMbNumericalLed*>(At(*root, layer, 0));
            ASSERT_EQ(led->m_typeId, GT_NUMERICAL_LED);
            EXPECT_EQ(led->m_digitColour, row.digit);
            EXPECT_EQ(led->m_unlitColour, row.unlit);
            EXPECT_EQ(led->m_style, row.ledStyle);
            EXPECT_EQ(led->m_digitCount, 4);
            EXPECT_EQ(led->m_italic, 1);
        }
    }
}

TEST(PresetsPanel, VoltmeterPanelByStyle)
{
    struct Row {
        int style, frameStyle, fillType;
        ARGB fill1, fill2;
    };
    // Styles 0, 1, 2 and 6 are samples of the seven; 7 and -1 lie just outside. Only style 1
    // changes the shape of the frame, and the second colour is the same in all four samples, so a
    // style is told apart by its shape, fill type and first colour.
    const Row rows[] = {
        {0, FS_ROUND_RECT_RING5, 3, 0xFF040C2C, 0xFF141414},
        {1, FS_ROUND_RECT, 0, 0xFF000000, 0xFF141414},
        {2, FS_ROUND_RECT_RING5, 0, 0xFF3C3C3C, 0xFF141414},
        {6, FS_ROUND_RECT_RING5, 0, 0xFF488E62, 0xFF141414},
        // Outside the table the frame keeps the default fill of its look.
        {7, FS_ROUND_RECT_RING5, 5, 0xFFA9A9A9, 0xFF000000},
        {-1, FS_ROUND_RECT_RING5, 5, 0xFFA9A9A9, 0xFF000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        std::unique_ptr<GDataRoot> root(CLib101102_DianQi_9().Create(160, 160, row.style));
        // The panel is a GMemberFrameRound even though its looks are rounded rectangles; the shape
        // comes from m_style and not from the class.
        auto* panel = static_cast<GMemberFrameRound*>(At(*root, 6, 2));
        ASSERT_EQ(panel->m_typeId, GT_FRAME_ROUND);
        EXPECT_EQ(panel->m_style, row.frameStyle);
        EXPECT_EQ(panel->m_fill.m_fillType, row.fillType);
        EXPECT_EQ(panel->m_fill.m_color1, row.fill1);
        EXPECT_EQ(panel->m_fill.m_color2, row.fill2);
        // The rim is the same in each row, including those outside the table, so it does not
        // depend on the style.
        EXPECT_EQ(panel->m_rim.m_rimWidth, 1.2);
        EXPECT_EQ(panel->m_rim.m_fillType, 8);
    }
}

TEST(PresetsPanel, AmmetersReadTheStyle)
{
    struct CornerRow {
        int style;
        double radius;
        int capStyle;
    };
    // Styles 1 and 2 share the radius 34 and differ only in the cap style. For 3 and -1, outside
    // the three styles of this meter, radius 7.5 and cap style 0 are expected.
    const CornerRow corners[] = {{0, 39.0, 14}, {1, 34.0, 16}, {2, 34.0, 0}, {3, 7.5, 0}, {-1, 7.5, 0}};
    for (const CornerRow& row : corners) {
        SCOPED_TRACE(row.style);
        std::unique_ptr<GDataRoot> root(CLib101102_DianQi_7().Create(160, 160, row.style));
        auto* cap = static_cast<GMemberCap*>(At(*root, 1, 0));
        ASSERT_EQ(cap->m_typeId, GT_CAP);
        EXPECT_EQ(cap->m_radius, row.radius);
        EXPECT_EQ(cap->m_style, row.capStyle);
        EXPECT_EQ(cap->m_mask.m_enabled, 1);
        EXPECT_EQ(cap->m_fill.m_color2, 0xFF1B1B1Bu);
    }

    // This meter only tells style 0 from the rest: 5 is beyond its two styles and must look like
    // 1. Both needles change colour together, and the band changes its second colour along with
    // them, from an opaque grey to a red with alpha 0x82, which is 130 of 255.
    for (int style : {0, 1, 5}) {
        SCOPED_TRACE(style);
        std::unique_ptr<GDataRoot> root(CLib101102_DianQi_8().Create(160, 160, style));
        const ARGB needle1 = style == 0 ? 0xFFC80000 : 0xFF000000;
        EXPECT_EQ(static_cast<GMemberNeedleRound*>(At(*root, 3, 0))->m_fill.m_color1, needle1);
        EXPECT_EQ(static_cast<GMemberNeedleRound*>(At(*root, 4, 0))->m_fill.m_color1, needle1);
        auto* band = static_cast<GMbRangeCircularAdom*>(At(*root, 4, 4));
        ASSERT_EQ(band->m_typeId, GT_RANGE_CIRCULAR_ADOM);
        EXPECT_EQ(band->m_fill.m_fillType, 4);
        EXPECT_EQ(band->m_fill.m_color2, style == 0 ? 0xFFCDCDCDu : 0x82FF0000u);
    }
}

TEST(PresetsPanel, ThumbnailOverridesSetTheirOwnValues)
{
    struct Value {
        int layer, index;
        double value;
    };
    struct Row {
        const char* name;
        std::function<CAtomBase*()> make;
        std::vector<Value> values;
    };
    const std::vector<Row> rows = {
        {"DianQi_6", Maker<CLib101102_DianQi_6>(), {{3, 0, 3.6}, {4, 0, 3.0}}},
        {"DianQi_9", Maker<CLib101102_DianQi_9>(), {{0, 0, 220.6}, {1, 0, 110.8}, {2, 0, 80.0}}},
        {"DianQi_10", Maker<CLib101102_DianQi_10>(), {{0, 0, 1220.0}, {1, 0, 510.0}, {2, 0, 6752.0}}},
        {"DianQi_13", Maker<CLib101102_DianQi_13>(), {{0, 0, 95376.08}}},
        {"DianQi_14", Maker<CLib101102_DianQi_14>(), {{0, 0, 86001.0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CAtomBase> atom(row.make());
        std::unique_ptr<GDataRoot> root(atom->Create(160, 160, 0));
        // The values are 0 before the call, which proves that the numbers checked below come from
        // PrepareThumbnail and not from the build.
        for (const Value& v : row.values)
            EXPECT_EQ(At(*root, v.layer, v.index)->GetValue(), 0.0);
        atom->PrepareThumbnail(root.get());
        for (const Value& v : row.values)
            EXPECT_DOUBLE_EQ(At(*root, v.layer, v.index)->GetValue(), v.value);
        // A null tree must be accepted here as well, by each of these overrides.
        atom->PrepareThumbnail(nullptr);
    }
}

TEST(PresetsPanel, MembersCarryTheirListedSettings)
{
    std::unique_ptr<GDataRoot> timer(CLib101102_DianQi_14().Create(160, 160, 0));
    auto* elapsed = static_cast<GMemberLabel*>(At(*timer, 4, 0));
    ASSERT_EQ(elapsed->m_typeId, GT_LABEL);
    // The length guards the run of spaces, which is easy to damage in an edit: 13 characters for
    // the first spaced word, 7 spaces and 7 characters for the second make 27.
    EXPECT_EQ(elapsed->m_text.GetLength(), 27);
    EXPECT_EQ(elapsed->m_text, CString(L"E L A P S E D       T I M E"));
    auto* led = static_cast<GMbNumericalLed*>(At(*timer, 0, 0));
    EXPECT_EQ(led->m_fractionColour, 0xFFFFC800u);
    EXPECT_EQ(led->m_style, 7);

    std::unique_ptr<GDataRoot> insulation(CLib101102_DianQi_12().Create(160, 160, 0));
    auto* unit = static_cast<GMemberLabel*>(At(*insulation, 0, 2));
    // The omega is written as an escape, so the text does not depend on the encoding in which this
    // source file is saved.
    EXPECT_EQ(unit->m_text, CString(L"M\u03A9"));
    EXPECT_EQ(unit->m_angle, 0.0);
    auto* taper = static_cast<GMbRangeCircularAdom*>(At(*insulation, 0, 8));
    EXPECT_EQ(taper->m_percentStart, 49.9);
    EXPECT_EQ(taper->m_endWidth, 3.6);

    std::unique_ptr<GDataRoot> hz(CLib101102_DianQi_5().Create(160, 160, 0));
    auto* maker = static_cast<GMemberLabel*>(At(*hz, 4, 2));
    EXPECT_EQ(maker->m_y, -9.0);
    auto* windowEdge = static_cast<GMemberFrameRound*>(At(*hz, 3, 0));
    EXPECT_EQ(windowEdge->m_border.m_width, 4.5f);
    // The alpha byte is 0, so this fill colour is fully transparent.
    EXPECT_EQ(windowEdge->m_fill.m_color1, 0x00000000u);
    auto* lastZone = static_cast<GMbRangeCircularAdom*>(At(*hz, 4, 12));
    EXPECT_EQ(lastZone->m_percentStart, 80.0);
    EXPECT_EQ(lastZone->m_fill.m_color1, 0xFFCF0000u);

    std::unique_ptr<GDataRoot> multi(CLib101102_DianQi_11().Create(160, 160, 0));
    auto* scale3 = static_cast<GGroupLayer*>(multi->GetLayer(3));
    EXPECT_EQ(scale3->m_valueSpan, 3.0);
    EXPECT_EQ(scale3->m_startAngle, 145.0);
    EXPECT_EQ(static_cast<GMemberScalesTextRound*>(At(*multi, 3, 0))->m_decimals, 1);
    auto* range = static_cast<GMemberLabel*>(At(*multi, 6, 3));
    EXPECT_EQ(range->m_text, CString(L"mA"));
    EXPECT_EQ(range->m_angle, 325.0);

    std::unique_ptr<GDataRoot> three(CLib101102_DianQi_3().Create(160, 160, 0));
    // The expected styles come from an indicator that has preset 9 applied, so the check follows
    // that preset when its styles are changed and fails when the meter uses different ones.
    GMbIndicatorState reference;
    reference.ApplyPreset(9);
    EXPECT_EQ(static_cast<GMbIndicatorState*>(At(*three, 0, 0))->m_styles, reference.m_styles);
    EXPECT_EQ(static_cast<GMemberFrameRound*>(At(*three, 2, 1))->m_style, FS_CAPSULE);
}

TEST(PresetsPanel, ThumbnailsDrawAndContactSheet)
{
    // Owns the presets for the whole test, since the sheet list only keeps raw pointers to them.
    // The vector may move its unique_ptrs as it grows, but the presets themselves stay at their
    // addresses.
    std::vector<std::unique_ptr<CAtomBase>> atoms;
    std::vector<std::pair<CAtomBase*, int>> sheet;
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.name);
        atoms.emplace_back(c.make());
        // Each style must cover more than 1280 of the 25600 pixels, one in twenty. InkOf returns
        // -1 when there is no bitmap, so a thumbnail that could not be made fails here too.
        for (int s = 0; s < c.styles; ++s)
            EXPECT_GT(preset_test::InkOf(*atoms.back(), s, nullptr), 160 * 160 / 20) << s;
        sheet.emplace_back(atoms.back().get(), c.styles);
    }
    EXPECT_TRUE(preset_test::WriteContactSheet(sheet, "presets-panel-sheet"));
}

} // namespace
