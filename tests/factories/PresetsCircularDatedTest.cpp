// The dated circular gauges: layer and member counts per style, the style
// tables, members against their listed values, thumbnail values and a
// contact sheet.
#include "factories/PresetsCircularDated.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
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

// Checks the dated circular gauges by building each one from a table of makers and comparing the
// tree with listed numbers. The table drives the broad checks (frame, counts, drawing), while
// separate tests look at single elements by layer and index. Those positions are part of what is
// tested: inserting or reordering an element in a preset shifts the indexes used here. Thumbnail
// values are a separate step, because a tree fresh from Create does not have them until
// PrepareThumbnail has run.
struct DatedCase {
    const char* name;
    std::function<CAtomBase*()> make;
    int styles;
    int layers;
    int members;
};

// The layer and member counts describe style 0. Another style may differ: Fan has 8 members in
// style 0 but 9 in style 1, which its own test covers. The rows hold makers instead of presets, so
// each test gets new objects and no state passes between tests through this shared table.
const std::vector<DatedCase>& Dated()
{
    static const std::vector<DatedCase> cases = {
        {"101112_Circular", Maker<CLib101112_Circular>(), 1, 1, 11},
        {"Circular7", Maker<CLib101029_Circular7>(), 1, 5, 13},
        {"Circular6", Maker<CLib101029_Circular6>(), 1, 3, 12},
        {"Circular5", Maker<CLib101029_Circular5>(), 1, 2, 10},
        {"Fan", Maker<CLib101029_Fan>(), 2, 3, 8},
        {"Circular4", Maker<CLib101029_Circular4>(), 1, 1, 12},
        {"Circular3", Maker<CLib101029_Circular3>(), 1, 1, 9},
        {"Circular", Maker<CLib101029_Circular>(), 1, 3, 13},
        {"Circular2", Maker<CLib101029_Circular2>(), 3, 3, 17},
        {"2Scales_2", Maker<CLib101029_2Scales_2>(), 1, 5, 15},
        {"2Scales", Maker<CLib101029_2Scales>(), 1, 5, 17},
        {"CircularCombo2", Maker<CLib101029_CircularCombo2>(), 1, 9, 21},
        {"CircularCombo", Maker<CLib101029_CircularCombo>(), 1, 4, 13},
    };
    return cases;
}

// Returns null when the layer does not exist. The result is the plain base type, so callers
// compare m_typeId to learn what they have got.
GMember* At(GDataRoot& root, int layer, int index)
{
    return root.GetLayer(layer) ? root.GetLayer(layer)->GetChild(index) : nullptr;
}

TEST(PresetsCircularDated, EveryPresetBuildsInEveryStyle)
{
    for (const DatedCase& c : Dated()) {
        SCOPED_TRACE(c.name);
        // One preset object builds all the trees of its row, so the checks also cover repeated
        // Create calls on the same object.
        std::unique_ptr<CAtomBase> atom(c.make());
        for (int s = 0; s < c.styles; ++s) {
            preset_test::ExpectBuildFrame(*atom, s, 160, 160);
            preset_test::ExpectBuildFrame(*atom, s, 0, 0);
        }
        std::unique_ptr<GDataRoot> root(atom->Create(160, 160, 0));
        EXPECT_EQ(root->GetLayerCount(), c.layers);
        EXPECT_EQ(MemberCount(*root), c.members);
        // A preset with one style must ignore the style argument: style 4 has to give a tree whose
        // bytes equal those of style 0. Presets with several styles are left out because their
        // trees may differ.
        if (c.styles == 1) {
            std::unique_ptr<GDataRoot> other(atom->Create(160, 160, 4));
            EXPECT_EQ(TreeBytes(*root), TreeBytes(*other));
        }
    }
}

TEST(PresetsCircularDated, Circular2PicksAColourSetByStyle)
{
    // Expected fill type and two colours for the three elements that the style recolours: the
    // marker, the needle and the cap.
    struct Row {
        int style;
        int markerType;
        ARGB marker1, marker2;
        int needleType;
        ARGB needle1, needle2;
        int faceType;
        ARGB face1, face2;
    };
    // Styles 0 to 2 each select a colour set. Styles 3 and -1 test both ends outside that range
    // and must give identical results, so a negative style has to be handled as well as one that
    // is too large.
    const Row rows[] = {
        {0, 0, 0xFFA55026, 0xFFFFFFFF, 3, 0xFFA55026, 0xFFFF946A, 1, 0xFFE6BDA3, 0xFFA5785A},
        {1, 0, 0xFF906BDC, 0xFFFFFFFF, 3, 0xFF68506D, 0xFF906BDC, 1, 0xFFB6AEF7, 0xFF9571DD},
        {2, 0, 0xFF3C3C3C, 0xFFFFFFFF, 3, 0xFF000000, 0xFF3C3C3C, 1, 0xFFFFC200, 0xFFA57F00},
        // Other styles leave the three members with their constructors' fills.
        {3, 1, 0xFFFFFFFF, 0xFFFF0000, 1, 0xFFFFFFFF, 0xFFFF0000, 5, 0xFFA9A9A9, 0xFF000000},
        {-1, 1, 0xFFFFFFFF, 0xFFFF0000, 1, 0xFFFFFFFF, 0xFFFF0000, 5, 0xFFA9A9A9, 0xFF000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        std::unique_ptr<GDataRoot> root(CLib101029_Circular2().Create(160, 160, row.style));
        // The count is the same for every style, including those outside the table, so a style
        // changes colours here but adds or removes no element. That also keeps the fixed positions
        // below valid for all rows.
        ASSERT_EQ(MemberCount(*root), 17);
        auto* marker = static_cast<GMemberMarkerRound*>(At(*root, 0, 0));
        auto* needle = static_cast<GMemberNeedleRound*>(At(*root, 2, 3));
        auto* face = static_cast<GMemberCap*>(At(*root, 2, 10));
        // The type checks are fatal so that a shifted index ends the test here, before fill fields
        // are read from an element of another class.
        ASSERT_EQ(marker->m_typeId, GT_MARKER_ROUND);
        ASSERT_EQ(needle->m_typeId, GT_NEEDLE_ROUND);
        ASSERT_EQ(face->m_typeId, GT_CAP);
        EXPECT_EQ(marker->m_fill.m_fillType, int(row.markerType));
        EXPECT_EQ(marker->m_fill.m_color1, row.marker1);
        EXPECT_EQ(marker->m_fill.m_color2, row.marker2);
        EXPECT_EQ(needle->m_fill.m_fillType, row.needleType);
        EXPECT_EQ(needle->m_fill.m_color1, row.needle1);
        EXPECT_EQ(needle->m_fill.m_color2, row.needle2);
        EXPECT_EQ(face->m_fill.m_fillType, row.faceType);
        EXPECT_EQ(face->m_fill.m_color1, row.face1);
        EXPECT_EQ(face->m_fill.m_color2, row.face2);
        // Values outside the table stay as listed.
        EXPECT_EQ(face->m_radius, 43.0);
        EXPECT_EQ(face->m_style, 11);
        EXPECT_EQ(needle->m_shadow.m_enabled, 0);
        // The member is a float, so the expected value needs the f suffix: 0.4 as a double is a
        // different number from 0.4f, and an exact comparison would fail.
        EXPECT_EQ(needle->m_shadow.m_dx, 0.4f);
    }
}

TEST(PresetsCircularDated, FanChangesColoursForEveryStyleButZero)
{
    // Fan differs from Circular2 in that its style also changes a needle width, a border style
    // and, for one style, the number of elements.
    struct Row {
        int style, members;
        double needleWidth;
        ARGB needle1, ticks1, frameFill1;
        int frameBorder;
    };
    // Styles 1 and 2 share their colours and differ in the member count, 9 against 8. Their frame
    // fill has alpha 0xAA, about two thirds opaque, where style 0 is fully opaque.
    const Row rows[] = {
        {0, 8, 0.4, 0xFFFF5000, 0xFFADC7E8, 0xFF101215, 5},
        {1, 9, 0.3, 0xFFFF0000, 0xFFFFFFFF, 0xAAFFFFFF, 4},
        {2, 8, 0.3, 0xFFFF0000, 0xFFFFFFFF, 0xAAFFFFFF, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        std::unique_ptr<GDataRoot> root(CLib101029_Fan().Create(160, 160, row.style));
        EXPECT_EQ(MemberCount(*root), row.members);
        auto* needle = static_cast<GMemberNeedleRound*>(At(*root, 0, 0));
        EXPECT_EQ(needle->m_width, row.needleWidth);
        EXPECT_EQ(needle->m_fill.m_color1, row.needle1);
        // One tick colour applies to three elements, two scales in the first layer and a band in
        // the second, and they must change together.
        EXPECT_EQ(static_cast<GMemberScalesRound*>(At(*root, 0, 2))->m_fill.m_color1, row.ticks1);
        EXPECT_EQ(static_cast<GMemberScalesRound*>(At(*root, 0, 3))->m_fill.m_color1, row.ticks1);
        EXPECT_EQ(static_cast<GMbRangeCircularAdom*>(At(*root, 1, 2))->m_fill.m_color1, row.ticks1);
        auto* frame = static_cast<GMemberFrameRound*>(At(*root, 2, 0));
        EXPECT_EQ(frame->m_fill.m_color1, row.frameFill1);
        EXPECT_EQ(frame->m_border.m_style, row.frameBorder);
        // The rim keeps this colour in every style, although the fill and border of the same frame
        // change.
        EXPECT_EQ(frame->m_rim.m_color1, 0xFFFF5000u);
    }
    // Style 1's ninth member is a second frame right after the first in the last layer. Null is
    // ruled out before its fields are read.
    std::unique_ptr<GDataRoot> one(CLib101029_Fan().Create(160, 160, 1));
    auto* second = static_cast<GMemberFrameRound*>(At(*one, 2, 1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_style, FS_ROUND_RECT2);
    EXPECT_EQ(second->m_fill.m_fillType, 9);
}

TEST(PresetsCircularDated, MembersCarryTheirListedSettings)
{
    // One row names a preset, the position and type id of an element in its style 0 tree, and a
    // check for the settings that make this element unusual.
    struct Sample {
        const char* what;
        std::function<CAtomBase*()> make;
        int layer, index, type;
        std::function<void(GMember*)> check;
    };
    // The checks receive the base pointer and cast it to the class that the row's type id stands
    // for, so the type id and the cast in a row have to be changed together.
    const std::vector<Sample> samples = {
        {"101112 needle shadow stored off", Maker<CLib101112_Circular>(), 0, 1, GT_NEEDLE_ROUND,
         [](GMember* m) {
             // The shadow is switched off yet keeps its colour, a black with alpha 0x50. Both are
             // stored settings, so switching the shadow off must not reset the colour.
             auto* n = static_cast<GMemberNeedleRound*>(m);
             EXPECT_EQ(n->m_shadow.m_enabled, 0);
             EXPECT_EQ(n->m_shadow.m_color, 0x50000000u);
             EXPECT_EQ(n->m_style, NS_TRIANGLE);
         }},
        {"Circular7 dot ticks", Maker<CLib101029_Circular7>(), 1, 1, GT_SCALES_ROUND,
         [](GMember* m) {
             auto* t = static_cast<GMemberScalesRound*>(m);
             EXPECT_EQ(t->m_style, MS_ROUND);
             EXPECT_EQ(t->m_tick.m_minorsPerMajor, 5);
             // An element points back to its layer, which holds the sweep shared by the scales and
             // needles on it; the check reads the layer's setting from there.
             EXPECT_EQ(static_cast<GGroupLayer*>(m->m_layer)->m_sweep, 160.0);
         }},
        {"Circular7 first label hidden", Maker<CLib101029_Circular7>(), 2, 1, GT_SCALES_TEXT_ROUND,
         [](GMember* m) {
             // The first and last labels are controlled separately: the first is left out while
             // the last stays.
             auto* t = static_cast<GMemberScalesTextRound*>(m);
             EXPECT_EQ(t->m_includeFirst, 0);
             EXPECT_EQ(t->m_includeLast, 1);
         }},
        {"Circular7 fan frame", Maker<CLib101029_Circular7>(), 4, 1, GT_FRAME_ROUND,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberFrameRound*>(m)->m_style, FS_FAN2); }},
        {"Circular6 band past the sweep", Maker<CLib101029_Circular6>(), 2, 5, GT_RANGE_CIRCULAR_ADOM,
         [](GMember* m) {
             // The band starts at 66 percent and is 36 long, so it ends at 102, 2 past the end of
             // the scale. The values must be stored as given and not cut to 100.
             auto* b = static_cast<GMbRangeCircularAdom*>(m);
             EXPECT_EQ(b->m_percentStart, 66.0);
             EXPECT_EQ(b->m_percentLength, 36.0);
         }},
        {"Circular6 first major left out", Maker<CLib101029_Circular6>(), 2, 4, GT_SCALES_ROUND,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberScalesRound*>(m)->m_includeFirst, 0); }},
        {"Circular5 turned label", Maker<CLib101029_Circular5>(), 0, 3, GT_LABEL,
         [](GMember* m) {
             // The text is wrapped in CString so that the comparison is between strings of the
             // same type, by content.
             auto* l = static_cast<GMemberLabel*>(m);
             EXPECT_EQ(l->m_text, CString(L"Min"));
             EXPECT_EQ(l->m_angle, 292.0);
         }},
        {"Circular5 rim frame", Maker<CLib101029_Circular5>(), 1, 1, GT_FRAME_ROUND,
         [](GMember* m) {
             auto* f = static_cast<GMemberFrameRound*>(m);
             EXPECT_EQ(f->m_style, FS_RECT_RIM);
             EXPECT_EQ(f->m_fill.m_fillType, 9);
         }},
        {"Circular3 diamond needle", Maker<CLib101029_Circular3>(), 0, 1, GT_NEEDLE_ROUND,
         [](GMember* m) {
             auto* n = static_cast<GMemberNeedleRound*>(m);
             EXPECT_EQ(n->m_style, NS_DIAMOND);
             EXPECT_EQ(n->m_fill.m_fillType, 8);
             EXPECT_EQ(n->m_shadow.m_dx, 1.5f);
         }},
        {"Circular lamp", Maker<CLib101029_Circular>(), 1, 0, GT_INDICATOR_STATE,
         [](GMember* m) {
             // The lamp's colours are compared with a fresh indicator given preset 1, so the test
             // fixes the preset number and not the colours themselves.
             GMbIndicatorState reference;
             reference.ApplyPreset(1);
             EXPECT_EQ(static_cast<GMbIndicatorState*>(m)->m_colours1, reference.m_colours1);
         }},
        {"Circular runs backwards", Maker<CLib101029_Circular>(), 2, 0, GT_NEEDLE_ROUND,
         [](GMember* m) {
             // The negative sweep makes the scale run the other way round; its size is still 140
             // degrees.
             EXPECT_EQ(static_cast<GGroupLayer*>(m->m_layer)->m_sweep, -140.0);
             EXPECT_EQ(static_cast<GMemberNeedleRound*>(m)->m_style, NS_CUSTOM);
         }},
        {"2Scales_2 left scale from 15 to 0", Maker<CLib101029_2Scales_2>(), 0, 1, GT_LABEL,
         [](GMember* m) {
             // A falling scale is expressed by a negative span: it starts at 15 and ends at 15 +
             // (-15) = 0. The layer's left edge is at -104, so the layer begins outside the left
             // side of its parent's area.
             auto* layer = static_cast<GGroupLayer*>(m->m_layer);
             EXPECT_EQ(layer->m_valueMin, 15.0);
             EXPECT_EQ(layer->m_valueSpan, -15.0);
             EXPECT_EQ(layer->m_rect.X, -104.0f);
             EXPECT_EQ(static_cast<GMemberLabel*>(m)->m_angle, 90.0);
         }},
        {"2Scales times sign", Maker<CLib101029_2Scales>(), 3, 0, GT_LABEL,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberLabel*>(m)->m_text, CString(L"\u00D7100")); }},
        {"2Scales degree sign", Maker<CLib101029_2Scales>(), 0, 2, GT_LABEL,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberLabel*>(m)->m_text, CString(L"\u00B0F")); }},
        {"2Scales last label hidden", Maker<CLib101029_2Scales>(), 0, 3, GT_SCALES_TEXT_ROUND,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberScalesTextRound*>(m)->m_includeLast, 0); }},
        {"Combo2 bar needle", Maker<CLib101029_CircularCombo2>(), 4, 1, GT_NEEDLE_BAR_LINE,
         [](GMember* m) {
             // The element's bar width and offset are checked together with its layer's
             // orientation and tick count; 21 major ticks enclose 20 intervals.
             auto* b = static_cast<GMemberNeedleBarLine*>(m);
             EXPECT_EQ(b->m_barWidth, 40.0);
             EXPECT_EQ(b->m_offset, 8.0);
             EXPECT_EQ(static_cast<GGroupLayer*>(m->m_layer)->m_orientation, 0);
             EXPECT_EQ(static_cast<GGroupLayer*>(m->m_layer)->m_majorTickCount, 21);
         }},
        {"Combo2 line ticks", Maker<CLib101029_CircularCombo2>(), 4, 0, GT_SCALES_LINE,
         [](GMember* m) {
             auto* t = static_cast<GMemberScalesLine*>(m);
             EXPECT_EQ(t->m_length, 98.0);
             EXPECT_EQ(t->m_fill.m_fillType, 3);
         }},
        {"Combo2 masked needle", Maker<CLib101029_CircularCombo2>(), 6, 1, GT_NEEDLE_ROUND,
         [](GMember* m) {
             // The mask must be switched on as well as have its rectangle. Its fields are floats,
             // hence -0.2f, which would not equal the double -0.2.
             auto* n = static_cast<GMemberNeedleRound*>(m);
             EXPECT_EQ(n->m_mask.m_enabled, 1);
             EXPECT_EQ(n->m_mask.m_maskRect.X, -0.2f);
             EXPECT_EQ(n->m_mask.m_maskRect.Height, 78.5f);
         }},
        {"Combo2 translucent tick border", Maker<CLib101029_CircularCombo2>(), 6, 5, GT_SCALES_ROUND,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberScalesRound*>(m)->m_border.m_color, 0x7A7A7A7Au); }},
        {"Combo readout", Maker<CLib101029_CircularCombo>(), 1, 0, GT_NUMERICAL_LED,
         [](GMember* m) {
             // The readout shows three digits, no decimals and zero padding. These settings
             // concern the display; the thumbnail test below reads 1980.2 back from this same
             // element.
             auto* r = static_cast<GMbNumericalLed*>(m);
             EXPECT_EQ(r->m_digitCount, 3);
             EXPECT_EQ(r->m_decimals, 0);
             EXPECT_EQ(r->m_style, LED_STYLE_ZERO_PADDING);
             EXPECT_EQ(r->m_digitColour, 0xFFE45F66u);
         }},
    };
    // Each sample builds its own preset and tree. The element belongs to the tree, so root has to
    // stay alive until the check has run.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<CAtomBase> atom(s.make());
        std::unique_ptr<GDataRoot> root(atom->Create(160, 160, 0));
        GMember* m = At(*root, s.layer, s.index);
        // Stops before the check when the position is empty, because the checks use the pointer
        // without testing it.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->m_typeId, s.type);
        s.check(m);
    }
}

TEST(PresetsCircularDated, ThumbnailValues)
{
    // This preset has three elements whose values its own PrepareThumbnail sets apart, where the
    // two combos below are expected to show the common values.
    CLib101029_Circular4 compass;
    std::unique_ptr<GDataRoot> root(compass.Create(160, 160, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(At(*root, 0, i)->GetValue(), 0.0);
    // The zeros checked just before show that Create leaves the values alone, so the 55 and 200
    // that follow must come from this call. The first element stays at 0.
    compass.PrepareThumbnail(root.get());
    EXPECT_EQ(At(*root, 0, 0)->GetValue(), 0.0);
    EXPECT_EQ(At(*root, 0, 1)->GetValue(), 55.0);
    EXPECT_EQ(At(*root, 0, 2)->GetValue(), 200.0);
    // A null root must be accepted and simply return; a crash here is the failure this line looks
    // for.
    compass.PrepareThumbnail(nullptr);

    // The others keep the base values: the bar needle at 65, the readout 1980.2.
    CLib101029_CircularCombo2 combo2;
    std::unique_ptr<GDataRoot> bar(combo2.Create(160, 160, 0));
    combo2.PrepareThumbnail(bar.get());
    // The same call gives 65 to the bar and 1980.2 to the readout further down, so the value
    // depends on the kind of element.
    EXPECT_EQ(At(*bar, 4, 1)->GetValue(), 65.0);
    CLib101029_CircularCombo combo;
    std::unique_ptr<GDataRoot> led(combo.Create(160, 160, 0));
    combo.PrepareThumbnail(led.get());
    // The value comes back with its fraction, although this readout is set to show no decimals.
    EXPECT_EQ(At(*led, 1, 0)->GetValue(), 1980.2);
}

TEST(PresetsCircularDated, ThumbnailsDrawAndContactSheet)
{
    // This vector owns the presets and the sheet list holds plain pointers to them, so it must
    // outlive the sheet call. The pointers stay valid while the vector grows, because growth moves
    // the unique_ptrs and not the presets.
    std::vector<std::unique_ptr<CAtomBase>> atoms;
    std::vector<std::pair<CAtomBase*, int>> sheet;
    for (const DatedCase& c : Dated()) {
        SCOPED_TRACE(c.name);
        atoms.emplace_back(c.make());
        // Every style must leave more than 160 * 160 / 20 = 1,280 inked pixels, a twentieth of the
        // 25,600 in a 160 x 160 picture. The null argument means that no canvas is handed in for
        // the drawing.
        for (int s = 0; s < c.styles; ++s)
            EXPECT_GT(preset_test::InkOf(*atoms.back(), s, nullptr), 160 * 160 / 20) << s;
        // The second value is the number of styles, not a style index, so a preset with 3 styles
        // adds one entry here and three thumbnails to the sheet.
        sheet.emplace_back(atoms.back().get(), c.styles);
    }
    // Drawing the sheet comes last, after each style has been tested on its own, so an empty
    // picture is reported with its preset's name and style first.
    EXPECT_TRUE(preset_test::WriteContactSheet(sheet, "presets-circular-dated-sheet"));
}

} // namespace
