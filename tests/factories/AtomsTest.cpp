// The palette atoms: what each builds, how its styles map onto the element's
// presets and styles, the plot-channel atom's colour and samples, the colour
// pool and the random source, and every atom's thumbnail.

#include "factories/AtomsBackground.h"
#include "factories/AtomsControls.h"
#include "factories/AtomsGeneral.h"
#include "factories/AtomsLinear.h"
#include "factories/AtomsRound.h"
#include "factories/ColorPool.h"
#include "factories/RandomSource.h"
#include "resources/PictureIds.h"
#include "tests/factories/FactoryTestSupport.h"
#include "tests/support/PngDump.h"

#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/ImageState.h"
#include "model/Knobs.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/PictureMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"

#include <functional>

using namespace GGauge;
using factory_test::Bytes;

namespace {

// One row of the expectation table: an atom's factory with the style count, element type and layer
// rectangle its trees must show. A typeId of 0 changes what is checked: the atom must then report
// m_isLayer as 1 and leave its layer without children.
struct AtomKind {
    const char* name;
    // A factory rather than a finished atom, so each test starts from a new object. The caller
    // owns the returned pointer, and the tests here put it straight into a unique_ptr.
    std::function<CAtomBase*()> make;
    int styleCount;
    int typeId; // of the one element; 0 for the empty layer
    Gdiplus::RectF layer;
};

// Returns a capture-free lambda, which converts to the std::function the tables store. A must be
// default-constructible and derive from CAtomBase, or the conversion does not compile.
template <class A>
std::function<CAtomBase*()> Maker()
{
    return [] { return new A(); };
}

// The table is built on the first call and shared by reference afterwards, so a test that needs
// more rows has to work on a copy. The plot-channel atom is not listed here; the thumbnail test
// appends it to its own copy.
const std::vector<AtomKind>& AllAtoms()
{
    static const std::vector<AtomKind> atoms = {
        {"Label", Maker<CAtomLabel>(), 1, GT_LABEL, {3, 3, 94, 94}},
        {"Image", Maker<CAtomImage>(), 1, GT_IMAGE, {3, 3, 94, 94}},
        {"Layer", Maker<CAtomLayer>(), 1, 0, {3, 3, 94, 94}},
        {"NeedleRound", Maker<CAtomNeedleRound>(), 7, GT_NEEDLE_ROUND, {10, -10, 94, 94}},
        {"NeedleRoundMarker", Maker<CAtomNeedleRoundMarker>(), 7, GT_MARKER_ROUND, {20, -20, 94, 94}},
        {"Cap", Maker<CAtomCap>(), 12, GT_CAP, {3, 3, 94, 94}},
        {"TicksRound", Maker<CAtomTicksRound>(), 8, GT_SCALES_ROUND, {3, 3, 94, 94}},
        {"TicksTextRound", Maker<CAtomTicksTextRound>(), 4, GT_SCALES_TEXT_ROUND, {3, 3, 94, 94}},
        {"TicksRangeRound", Maker<CAtomTicksRangeRound>(), 5, GT_RANGE_ROUND, {10, 10, 80, 80}},
        {"RangeRound", Maker<CAtomRangeRound>(), 8, GT_RANGE_CIRCULAR_ADOM, {-15, 30, 94, 94}},
        {"NeedleLineThermometer", Maker<CAtomNeedleLineThermometer>(), 8, GT_NEEDLE_THERMOMETER, {3, 16, 94, 60}},
        {"NeedleLineMarker", Maker<CAtomNeedleLineMarker>(), 8, GT_NEEDLE_MARKER_LINE, {3, 3, 94, 94}},
        {"NeedleLineBar", Maker<CAtomNeedleLineBar>(), 8, GT_NEEDLE_BAR_LINE, {3, 3, 94, 94}},
        {"TicksLine", Maker<CAtomTicksLine>(), 8, GT_SCALES_LINE, {3, 10, 94, 80}},
        {"TicksLineText", Maker<CAtomTicksLineText>(), 1, GT_SCALES_TEXT_LINE, {3, 10, 94, 80}},
        {"TicksLineRange", Maker<CAtomTicksLineRange>(), 6, GT_RANGE_LINEAR_RECT, {3, 10, 94, 80}},
        {"LinearRange", Maker<CAtomLinearRange>(), 8, GT_RANGE_LINEAR_ADOM, {3, 3, 94, 94}},
        {"BackgroundRound", Maker<CAtomBackgroundRound>(), 16, GT_FRAME_ROUND, {3, 3, 94, 94}},
        {"BackgroundRect", Maker<CAtomBackgroundRect>(), 13, GT_FRAME_RECT, {7, 7, 86, 86}},
        {"BackgroundRoundRect", Maker<CAtomBackgroundRoundRect>(), 13, GT_FRAME_RECT, {7, 7, 86, 86}},
        {"BackgroundSemi", Maker<CAtomBackgroundSemi>(), 12, GT_FRAME_SEMI_CIRCULAR, {3, 18, 94, 94}},
        {"BgCapsuler", Maker<CAtomBgCapsuler>(), 12, GT_FRAME_CAPSULE, {23, 5, 54, 90}},
        {"BackgroundFanShaped", Maker<CAtomBackgroundFanShaped>(), 12, GT_FRAME_ROUND, {-10, 15, 100, 100}},
        {"NumericalLed", Maker<CAtomNumericalLed>(), 7, GT_NUMERICAL_LED, {3, 3, 94, 94}},
        {"IndicatorState", Maker<CAtomIndicatorState>(), 16, GT_INDICATOR_STATE, {25, 25, 50, 50}},
        {"ImageState", Maker<CAtomImageState>(), 3, GT_IMAGE_STATE, {15, 15, 70, 70}},
        {"ImageBtn", Maker<CAtomImageBtn>(), 9, GT_IMAGE_BTN_EX, {15, 15, 70, 70}},
        {"Knob", Maker<CAtomKnob>(), 3, GT_KNOB, {10, 10, 80, 80}},
        {"ImageKnob", Maker<CAtomImageKnob>(), 16, GT_IMAGE_KNOB, {10, 10, 80, 80}},
    };
    return atoms;
}

// Returns the single child of the single layer, or null for a null root, a second layer, an empty
// layer or a second child. The pointer is borrowed from the tree and dies with it. A dynamic_cast
// of the null result is null again, so one ASSERT_TRUE after the cast catches a wrong tree as well
// as a wrong class.
GMember* OnlyElement(GDataRoot* root)
{
    // The order matters: the null test guards the layer count, and the count of 1 guards
    // GetLayer(0).
    if (!root || root->GetLayerCount() != 1 || root->GetLayer(0)->GetChildCount() != 1)
        return nullptr;
    return root->GetLayer(0)->GetChild(0);
}

} // namespace

TEST(Atoms, EachBuildsOneElementOnItsLayerInEveryStyle)
{
    for (const AtomKind& kind : AllAtoms()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CAtomBase> atom(kind.make());
        EXPECT_EQ(atom->m_styleCount, kind.styleCount);
        EXPECT_EQ(atom->m_isLayer, kind.typeId == 0 ? 1 : 0);
        // The loop runs one step past both ends, so an out-of-range style must still give the
        // complete tree. For the cap with its 12 styles that means -1 to 12, 14 trees in total.
        for (int style = -1; style <= kind.styleCount; ++style) {
            std::unique_ptr<GDataRoot> root(atom->Create(0, 0, style));
            // ASSERT rather than EXPECT wherever the next lines dereference the result. It returns
            // from the test function, so one missing tree also ends the remaining rows.
            ASSERT_TRUE(root);
            EXPECT_TRUE(root->GetNames().empty());
            ASSERT_EQ(root->GetLayerCount(), 1);
            auto* layer = dynamic_cast<GGroupLayer*>(root->GetLayer(0));
            ASSERT_TRUE(layer);
            // Exact float comparison is fine here because the table holds small whole numbers,
            // which a float represents without rounding.
            EXPECT_EQ(layer->m_rect.X, kind.layer.X);
            EXPECT_EQ(layer->m_rect.Y, kind.layer.Y);
            EXPECT_EQ(layer->m_rect.Width, kind.layer.Width);
            EXPECT_EQ(layer->m_rect.Height, kind.layer.Height);
            // The layer atom has no element to look at, so its row stops here and goes on with the
            // next style.
            if (kind.typeId == 0) {
                EXPECT_EQ(layer->GetChildCount(), 0);
                continue;
            }
            ASSERT_EQ(layer->GetChildCount(), 1);
            EXPECT_EQ(layer->GetChild(0)->m_typeId, kind.typeId);
            // The child must point back at the layer that holds it, not merely appear in that
            // layer's list.
            EXPECT_EQ(layer->GetChild(0)->m_layer, layer);
        }
    }
}

namespace {

// An atom's element against an independently made one: same class, the
// atom's listed settings, the expected preset. Names are the atom's.
struct PresetCase {
    const char* name;
    std::function<CAtomBase*()> make;
    int style;
    std::function<GMember*()> oracle;
};

// Builds the expected element: the settings go in first and the preset runs over them, so a
// setting that the preset also writes ends with the preset's value. The lambda captures both
// arguments by value because it is called long after this function has returned.
template <class E>
std::function<GMember*()> Preset(int n, std::function<void(E&)> settings = nullptr)
{
    return [n, settings] {
        auto* e = new E();
        // The default nullptr makes an empty std::function, which tests false. Calling it would
        // throw std::bad_function_call.
        if (settings)
            settings(*e);
        e->ApplyPreset(n);
        return static_cast<GMember*>(e);
    };
}

// The opposite order to Preset: the preset comes first, then the rim width and the frame style, so
// these two override whatever the preset wrote. F must offer m_rim and SetStyle, which the round,
// rectangular, capsule and semicircular frames do.
template <class F>
std::function<GMember*()> FrameRecipe(int preset, int frameStyle)
{
    return [preset, frameStyle] {
        auto* f = new F();
        f->ApplyPreset(preset);
        f->m_rim.m_rimWidth = 3.0;
        f->SetStyle(frameStyle);
        return static_cast<GMember*>(f);
    };
}

} // namespace

TEST(Atoms, StylesPickTheElementPresetsOfTheirRule)
{
    auto bandWidths = [](GMemberRangeRound& b) { b.m_startWidth = b.m_endWidth = 3.0; };
    auto circularBand = [](GMbRangeCircularAdom& b) {
        b.m_percentStart = 60.0;
        b.m_percentLength = 20.0;
        b.m_endWidth = 20.0;
    };
    auto linearBand = [](GMemberRangeLinearAdom& b) {
        b.m_percentStart = 60.0;
        b.m_percentLength = 30.0;
        b.m_startWidth = 12.0;
    };
    auto lineTicks = [](GMemberScalesLine& t) {
        t.m_width = 4.0;
        t.m_length = 15.0;
    };
    // Rows where style and preset number differ pin the mapping. Round ticks swap 0 and 1 but pass
    // 5 through; the colour bands swap 0 and 5; the scale band turns 0 into 5 and its last style,
    // 4, into 0. The round plate's style 0 takes preset 11, while the rounded plate's style 11
    // takes preset 0. Rows with equal numbers show that the other styles are not shifted along
    // with them.
    const std::vector<PresetCase> cases = {
        {"needle 3", Maker<CAtomNeedleRound>(), 3, Preset<GMemberNeedleRound>(3)},
        {"marker 6", Maker<CAtomNeedleRoundMarker>(), 6, Preset<GMemberMarkerRound>(6)},
        {"ticks 0", Maker<CAtomTicksRound>(), 0, Preset<GMemberScalesRound>(1)},
        {"ticks 1", Maker<CAtomTicksRound>(), 1, Preset<GMemberScalesRound>(0)},
        {"ticks 5", Maker<CAtomTicksRound>(), 5, Preset<GMemberScalesRound>(5)},
        {"scale band 0", Maker<CAtomTicksRangeRound>(), 0, Preset<GMemberRangeRound>(5, bandWidths)},
        {"scale band 2", Maker<CAtomTicksRangeRound>(), 2, Preset<GMemberRangeRound>(2, bandWidths)},
        {"scale band 4", Maker<CAtomTicksRangeRound>(), 4, Preset<GMemberRangeRound>(0, bandWidths)},
        {"colour band 0", Maker<CAtomRangeRound>(), 0, Preset<GMbRangeCircularAdom>(5, circularBand)},
        {"colour band 5", Maker<CAtomRangeRound>(), 5, Preset<GMbRangeCircularAdom>(0, circularBand)},
        {"thermometer 4", Maker<CAtomNeedleLineThermometer>(), 4,
         Preset<GMbNeedleThermometer>(4, [](GMbNeedleThermometer& t) { t.m_bulbDiameter = 22.0; })},
        {"bar 7", Maker<CAtomNeedleLineBar>(), 7, Preset<GMemberNeedleBarLine>(7)},
        {"line marker 2", Maker<CAtomNeedleLineMarker>(), 2, Preset<GMemberNeedleMarkerLine>(2)},
        {"line ticks 0", Maker<CAtomTicksLine>(), 0, Preset<GMemberScalesLine>(1, lineTicks)},
        {"line texts 0", Maker<CAtomTicksLineText>(), 0,
         Preset<GMemberScalesTextLine>(0, [](GMemberScalesTextLine& t) { t.m_font.m_size = 15.0; })},
        {"line band 0", Maker<CAtomTicksLineRange>(), 0,
         Preset<GMemberRangeLinearRect>(5, [](GMemberRangeLinearRect& b) { b.m_startWidth = 4.0; })},
        {"linear band 0", Maker<CAtomLinearRange>(), 0, Preset<GMemberRangeLinearAdom>(5, linearBand)},
        {"linear band 5", Maker<CAtomLinearRange>(), 5, Preset<GMemberRangeLinearAdom>(0, linearBand)},
        {"readout 0", Maker<CAtomNumericalLed>(), 0, Preset<GMbNumericalLed>(5)},
        {"readout 3", Maker<CAtomNumericalLed>(), 3, Preset<GMbNumericalLed>(3)},
        {"lamp 9", Maker<CAtomIndicatorState>(), 9,
         Preset<GMbIndicatorState>(9, [](GMbIndicatorState& s) { s.m_placement = GaugeV3::Position(15, 50, 50); })},
        {"picture lamp 1", Maker<CAtomImageState>(), 1, Preset<GMbImageState>(1)},
        {"button 7", Maker<CAtomImageBtn>(), 7, Preset<GMbImageBtnEx>(7)},
        {"knob 2", Maker<CAtomKnob>(), 2, Preset<GMbKnob>(2)},
        {"picture knob 15", Maker<CAtomImageKnob>(), 15, Preset<GMbImageKnob>(15)},
        {"image 0", Maker<CAtomImage>(), 0, Preset<GMbImage>(0)},
        {"round plate 0", Maker<CAtomBackgroundRound>(), 0, FrameRecipe<GMemberFrameRound>(11, FS_ROUND_RIM)},
        {"round plate 13", Maker<CAtomBackgroundRound>(), 13, FrameRecipe<GMemberFrameRound>(13, FS_ROUND_RIM)},
        {"rect plate 12", Maker<CAtomBackgroundRect>(), 12, FrameRecipe<GMemberFrameRect>(12, FS_RECT_RIM)},
        {"rounded plate 11", Maker<CAtomBackgroundRoundRect>(), 11,
         FrameRecipe<GMemberFrameRect>(0, FS_ROUND_RECT_RIM)},
        {"half disc 4", Maker<CAtomBackgroundSemi>(), 4, FrameRecipe<GMemberFrameSemiCircular>(4, 1)},
        {"capsule 3", Maker<CAtomBgCapsuler>(), 3, FrameRecipe<GMbFrameCapsule>(3, FS_CAPSULE_RIM)},
        {"fan 2", Maker<CAtomBackgroundFanShaped>(), 2, FrameRecipe<GMemberFrameRound>(2, FS_FAN_RING)},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAtomBase> atom(c.make());
        std::unique_ptr<GDataRoot> root(atom->Create(0, 0, c.style));
        GMember* built = OnlyElement(root.get());
        ASSERT_TRUE(built);
        // A new expected element is made for the row and owned here, independent of the tree the
        // atom built.
        std::unique_ptr<GMember> expected(c.oracle());
        // Taking over the built element's name removes it from the comparison, so a mismatch in
        // the bytes points at a setting or at the preset.
        expected->m_uniqueName = built->m_uniqueName;
        EXPECT_EQ(Bytes(*built), Bytes(*expected));
    }
}

TEST(Atoms, BackgroundsKeepTheirFrameStyleAndRimInEveryStyle)
{
    struct Case {
        std::function<CAtomBase*()> make;
        int frameStyle;
    };
    // The half disc is missing from this list because its element is not a GMemberFrameRound and
    // would fail the cast below. Its rim is read through its own class in DemonstrationValues.
    for (const Case& c : {Case{Maker<CAtomBackgroundRound>(), FS_ROUND_RIM}, Case{Maker<CAtomBackgroundRect>(), FS_RECT_RIM},
                          Case{Maker<CAtomBackgroundRoundRect>(), FS_ROUND_RECT_RIM},
                          Case{Maker<CAtomBgCapsuler>(), FS_CAPSULE_RIM},
                          Case{Maker<CAtomBackgroundFanShaped>(), FS_FAN_RING}}) {
        std::unique_ptr<CAtomBase> atom(c.make());
        for (int style = 0; style < atom->m_styleCount; ++style) {
            std::unique_ptr<GDataRoot> root(atom->Create(0, 0, style));
            // This cast also has to succeed for the rectangular and capsule plates, whose classes
            // derive from GMemberFrameRound. That is why one loop can check five different atoms.
            auto* frame = dynamic_cast<GMemberFrameRound*>(OnlyElement(root.get()));
            ASSERT_TRUE(frame);
            // The style number is streamed into the message because this loop has no SCOPED_TRACE
            // to tell which pass failed.
            EXPECT_EQ(frame->m_style, c.frameStyle) << style;
            EXPECT_EQ(frame->m_rim.m_rimWidth, 3.0);
            EXPECT_EQ(frame->m_fill.m_pictureFlag, 0);
        }
    }
    // The rectangle's last style is its own dark scheme, not the round
    // frame's picture preset thrown away.
    CAtomBackgroundRect rect;
    // Style 12 is the last of the rectangle's 13, counted from 0.
    std::unique_ptr<GDataRoot> root(rect.Create(0, 0, 12));
    auto* frame = dynamic_cast<GMemberFrameRect*>(OnlyElement(root.get()));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->m_fill.m_color1, 0xFF101010u);
    EXPECT_EQ(frame->m_rim.m_color1, 0xFF666666u);

    CAtomBackgroundFanShaped fan;
    // The reset destroys the rectangle's tree, so frame dangles from here on and must not be read
    // again.
    root.reset(fan.Create(0, 0, 0));
    auto* layer = dynamic_cast<GGroupLayer*>(root->GetLayer(0));
    // The fan atom also sets the angles of the layer itself, not just its rectangle: the arc
    // starts at 150 and, with a sweep of 110, ends at 260.
    EXPECT_EQ(layer->m_startAngle, 150.0);
    EXPECT_EQ(layer->m_sweep, 110.0);
}

TEST(Atoms, CapStylesAndColours)
{
    // Expected m_style for each atom style. The cap has 12 styles, so the last two entries belong
    // to the out-of-range styles 12 and 13, which fall back to 0, the same value as style 1. Style
    // 0 maps to 2.
    const int capStyles[] = {2, 0, 1, 4, 5, 6, 8, 11, 12, 13, 14, 16, 0, 0};
    CAtomCap atom;
    // One atom serves all 14 calls, so Create must not carry anything from one style over to the
    // next.
    for (int style = 0; style < 14; ++style) {
        std::unique_ptr<GDataRoot> root(atom.Create(0, 0, style));
        auto* cap = dynamic_cast<GMemberCap*>(OnlyElement(root.get()));
        ASSERT_TRUE(cap);
        EXPECT_EQ(cap->m_style, capStyles[style]) << style;
        EXPECT_EQ(cap->m_radius, 8.0);
        EXPECT_EQ(cap->m_border.m_color, 0xFF696969u);
        EXPECT_EQ(cap->m_fill.m_fillType, 5);
        EXPECT_EQ(cap->m_fill.m_color1, 0xFFFFFFFFu);
        EXPECT_EQ(cap->m_fill.m_color2, 0xFFA8A8A8u);
    }
    std::unique_ptr<GDataRoot> root(atom.Create(0, 0, 0));
    // PrepareThumbnail edits the finished tree in place. The radius goes from the 8 that Create
    // gives to 26, so an element taken from Create alone keeps the small size.
    atom.PrepareThumbnail(root.get());
    EXPECT_EQ(dynamic_cast<GMemberCap*>(OnlyElement(root.get()))->m_radius, 26.0);
}

TEST(Atoms, ScaleTextRotationModes)
{
    // Styles 0 and 1 swap the modes 0 and 1, while 2 and 3 pass straight through. The atom has
    // four styles, so the last two entries check that 4 and 5 fall back to mode 0.
    const int modes[] = {1, 0, 2, 3, 0, 0};
    CAtomTicksTextRound atom;
    for (int style = 0; style < 6; ++style) {
        std::unique_ptr<GDataRoot> root(atom.Create(0, 0, style));
        auto* texts = dynamic_cast<GMemberScalesTextRound*>(OnlyElement(root.get()));
        ASSERT_TRUE(texts);
        EXPECT_EQ(texts->m_rotationMode, modes[style]) << style;
    }
}

TEST(Atoms, DemonstrationValues)
{
    struct Case {
        std::function<CAtomBase*()> make;
        double value;
    };
    for (const Case& c : {Case{Maker<CAtomNeedleLineMarker>(), 50.0}, Case{Maker<CAtomNeedleLineBar>(), 50.0},
                          Case{Maker<CAtomNeedleLineThermometer>(), 50.0}, Case{Maker<CAtomNumericalLed>(), 1980.2}}) {
        std::unique_ptr<CAtomBase> atom(c.make());
        std::unique_ptr<GDataRoot> root(atom->Create(100, 100, 0));
        atom->PrepareThumbnail(root.get());
        // The comparison tolerates a few units in the last place, since 1980.2 has no exact binary
        // form.
        EXPECT_DOUBLE_EQ(OnlyElement(root.get())->GetValue(), c.value);
    }
    // Expected rim width after PrepareThumbnail, in place of the 3 that Create sets, and whether
    // the layer is moved to the rectangle 10, 10, 80, 80 or left where it was.
    struct Rim {
        std::function<CAtomBase*()> make;
        double rim;
        bool inset;
    };
    for (const Rim& c : {Rim{Maker<CAtomBackgroundRound>(), 7.0, true}, Rim{Maker<CAtomBackgroundRect>(), 7.0, true},
                         Rim{Maker<CAtomBackgroundRoundRect>(), 6.0, true}, Rim{Maker<CAtomBackgroundSemi>(), 5.0, false},
                         Rim{Maker<CAtomBgCapsuler>(), 8.0, false},
                         Rim{Maker<CAtomBackgroundFanShaped>(), 5.0, false}}) {
        std::unique_ptr<CAtomBase> atom(c.make());
        std::unique_ptr<GDataRoot> root(atom->Create(100, 100, 0));
        // A copy, not a reference: PrepareThumbnail changes the layer's rectangle in place, and
        // the rows without inset need the old one to compare with.
        const Gdiplus::RectF before = static_cast<GGroupLayer*>(root->GetLayer(0))->m_rect;
        atom->PrepareThumbnail(root.get());
        GMember* plate = OnlyElement(root.get());
        // The half disc's class does not derive from GMemberFrameRound, so the first cast gives
        // null for it and the rim is read through GMemberFrameSemiCircular instead.
        const double rim = dynamic_cast<GMemberFrameRound*>(plate)
                               ? dynamic_cast<GMemberFrameRound*>(plate)->m_rim.m_rimWidth
                               : dynamic_cast<GMemberFrameSemiCircular*>(plate)->m_rim.m_rimWidth;
        EXPECT_EQ(rim, c.rim);
        const Gdiplus::RectF after = static_cast<GGroupLayer*>(root->GetLayer(0))->m_rect;
        const Gdiplus::RectF expected = c.inset ? Gdiplus::RectF(10, 10, 80, 80) : before;
        EXPECT_EQ(after.X, expected.X);
        EXPECT_EQ(after.Width, expected.Width);
    }
}

TEST(ColorPool, LeastUsedColourEarlierWinsOnTie)
{
    CChannelColorPool pool;
    // With no colour used yet they all tie at zero, so the first entry of the pool, red, must come
    // back.
    EXPECT_EQ(pool.GetLeastUsed(), 0xFFFF0000u);
    pool.MarkUsed(0xFFFF0000);
    EXPECT_EQ(pool.GetLeastUsed(), 0xFF00FFFFu);
    // A colour outside the pool must neither be added nor counted; the answer stays the same as
    // before the call.
    pool.MarkUsed(0x12345678); // not in the pool
    EXPECT_EQ(pool.GetLeastUsed(), 0xFF00FFFFu);
    // Marks the other colours once each, which brings them level with red at one use. The loop
    // walks a copy of the list, so it does not depend on what MarkUsed does to the pool.
    for (Gdiplus::ARGB c : std::vector<Gdiplus::ARGB>(pool.m_colours))
        if (c != 0xFFFF0000)
            pool.MarkUsed(c);
    // Everything stands at one use again, so the tie falls back to the earliest entry.
    EXPECT_EQ(pool.GetLeastUsed(), 0xFFFF0000u);
    pool.MarkUsed(0xFFFF0000);
    pool.MarkUsed(0xFF00FFFF);
    // Red and cyan now have two uses and the rest one, so the winner is the third entry, yellow.
    EXPECT_EQ(pool.GetLeastUsed(), 0xFFFFFF00u);
}

TEST(RandomSource, SamplesStayWithinTheBounds)
{
    struct Case {
        double lo, hi;
    };
    // The second case gives the bounds in reverse order. In the last one the span is 2e308, beyond
    // the largest double of about 1.8e308, so a plain hi - lo would overflow to infinity.
    for (const Case& c : {Case{0, 100}, Case{100, 0}, Case{-5, 5}, Case{-1e308, 1e308}}) {
        CRandomEx source(c.lo, c.hi);
        // Starting from the opposite infinities lets the first sample replace both values without
        // a special case.
        double least = INFINITY, most = -INFINITY;
        for (int i = 0; i < 2000; ++i) {
            const double v = source.Next();
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // min and max are needed because lo may be the larger bound, as in the case from 100 to 0.
        EXPECT_GE(least, std::min(c.lo, c.hi));
        EXPECT_LE(most, std::max(c.lo, c.hi));
        EXPECT_LT(least, most); // not stuck on one value
    }
    EXPECT_EQ(CRandomEx(3, 3).Next(), 3.0);
    // An infinite bound yields NaN. It has to be tested with isnan, since NaN compares unequal
    // even to itself.
    EXPECT_TRUE(std::isnan(CRandomEx(0, INFINITY).Next()));
    EXPECT_EQ(CRandomBase().Next(), 0.0);

    // Sources do not share a generator: the same seed gives the same run
    // whatever another source draws in between.
    CRandomEx a(0, 1, 42), b(0, 1, 42), other(0, 1, 42);
    for (int i = 0; i < 10; ++i) {
        // The extra draw comes before each pair. With a common sequence it would push a and b onto
        // different positions and their values would part.
        other.Next();
        EXPECT_EQ(a.Next(), b.Next());
    }
}

TEST(PlotChannelAtom, TenSamplesAndTheLeastUsedColourOfTheSelectedLayer)
{
    // The atom looks up the current selection through the shell, so the shell has to exist before
    // Create is called. It starts with nothing selected.
    factory_test::TestShell shell;
    CAtomPlotChannel atom;

    std::unique_ptr<GDataRoot> root(atom.Create(0, 0, 0));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->m_mode, 1);
    EXPECT_TRUE(root->GetNames().empty());
    auto* layer = dynamic_cast<VNPlotLayer*>(root->GetLayer(0));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Control().m_percentSamples, 1);
    EXPECT_EQ(layer->Control().m_backColor1, 0x00000000u);
    auto* channel = dynamic_cast<VNMbPlotChannel*>(OnlyElement(root.get()));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->m_settings.m_name, CString(L"Channel1"));
    EXPECT_EQ(channel->m_settings.m_lineStyle, 0);
    EXPECT_EQ(channel->m_settings.m_color, 0xFFFF0000u); // nothing selected
    ASSERT_EQ(channel->m_settings.m_samples.size(), 10u);
    // The X values are fixed at 0, 10, up to 90. The Y values are random, so the test can hold
    // them only to the range 0 to 100.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(channel->m_settings.m_samples[i].X, float(10 * i));
        EXPECT_GE(channel->m_settings.m_samples[i].Y, 0.0f);
        EXPECT_LE(channel->m_settings.m_samples[i].Y, 100.0f);
    }
    std::unique_ptr<GDataRoot> steps(atom.Create(0, 0, 1));
    EXPECT_EQ(dynamic_cast<VNMbPlotChannel*>(OnlyElement(steps.get()))->m_settings.m_lineStyle, 1);

    // The document's plot layer: each new curve moves it on to the next
    // colour; a recoloured curve frees its colour again.
    GDataRoot document;
    auto* plot = new VNPlotLayer();
    document.AddLayer(plot);
    // Acts out dropping a curve: set the selection, build the atom, then add the channel to the
    // document's plot layer. The channel is cloned because the tree in made is destroyed on
    // return. The returned pointer lets the caller recolour the curve inside the document.
    auto takeChannel = [&](GDataSystem* selected) {
        shell.m_selected = selected;
        std::unique_ptr<GDataRoot> made(atom.Create(0, 0, 0));
        auto* c = static_cast<VNMbPlotChannel*>(made->GetLayer(0)->GetChild(0))->Clone();
        document.AddMember(plot, c);
        return c;
    };
    VNMbPlotChannel* first = takeChannel(plot);
    EXPECT_EQ(first->m_settings.m_color, 0xFFFF0000u);
    VNMbPlotChannel* second = takeChannel(first); // an element: its layer
    EXPECT_EQ(second->m_settings.m_color, 0xFF00FFFFu);
    // Both curves are now cyan, so red has no use left and is again the least used colour in the
    // next call.
    first->m_settings.m_color = 0xFF00FFFF;
    EXPECT_EQ(takeChannel(plot)->m_settings.m_color, 0xFFFF0000u);
    // The plot layer now holds two cyan curves and a red one, so counting them would give some
    // unused colour. Getting red shows that a selected document counts as no layer at all.
    EXPECT_EQ(takeChannel(&document)->m_settings.m_color, 0xFFFF0000u); // neither layer nor element
}

TEST(LayerAtom, ThumbnailIsThePictureOfItsSize)
{
    CAtomLayer atom;
    GCanvas canvas;
    // The bitmap takes the size of the stored picture, not the size asked for: a width of 90 still
    // gets the 80-pixel picture, 91 already the 128-pixel one. The sides are unsigned to match
    // what GetWidth returns.
    for (auto [width, side] : {std::pair{90, 80u}, std::pair{91, 128u}, std::pair{128, 128u}}) {
        // The same canvas is drawn into three times, so each call has to replace the bitmap left
        // by the one before.
        atom.DrawThumbnail(canvas, width, width, 0);
        ASSERT_FALSE(canvas.IsEmpty());
        EXPECT_EQ(canvas.bitmap->GetWidth(), side) << width;
        EXPECT_EQ(canvas.bitmap->GetHeight(), side) << width;
    }
}

// Every atom in every style draws something over its background; the sheets
// are written for a person to look at.
TEST(AtomThumbnails, EveryAtomDrawsInEveryStyle)
{
    factory_test::TestShell shell(LoadPngResourceChecked(IDB_CHECKERBOARD));
    ASSERT_TRUE(shell.m_texture);
    constexpr int kCell = 80;
    // A copy, because the plot-channel row added next must not end up in the shared static table.
    std::vector<AtomKind> atoms = AllAtoms();
    atoms.push_back({"PlotChannel", Maker<CAtomPlotChannel>(), 2, GT_PLOT_CHANNEL, {}});
    int columns = 0;
    for (const AtomKind& kind : atoms)
        columns = std::max(columns, kind.styleCount);
    // One row per atom and one column per style. The widest atoms have 16 styles, so with 30 rows
    // the sheet is 1280 by 2400 pixels.
    Gdiplus::Bitmap sheet(columns * kCell, int(atoms.size()) * kCell);
    Gdiplus::Graphics sheetGraphics(&sheet);

    GCanvas background;
    ASSERT_TRUE(background.Create(kCell, kCell, Gdiplus::SmoothingModeHighQuality, nullptr));
    // The reference holds the bare background at the same cell size, so a pixel that differs from
    // it below was drawn by the atom.
    CAtomBaseEx().PaintThumbnailBackground(background.graphics, kCell, kCell, 0);

    for (size_t row = 0; row < atoms.size(); ++row) {
        std::unique_ptr<CAtomBase> atom(atoms[row].make());
        for (int style = 0; style < atoms[row].styleCount; ++style) {
            SCOPED_TRACE(std::string(atoms[row].name) + " style " + std::to_string(style));
            GCanvas canvas;
            atom->DrawThumbnail(canvas, kCell, kCell, style);
            ASSERT_FALSE(canvas.IsEmpty());
            int changed = 0;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    changed += factory_test::PixelAt(canvas.bitmap, x, y) !=
                               factory_test::PixelAt(background.bitmap, x, y);
            // More than 20 of the 6400 pixels must differ, a low bar that thin ticks or a short
            // text can still pass.
            EXPECT_GT(changed, 20);
            sheetGraphics.DrawImage(canvas.bitmap, style * kCell, int(row) * kCell, kCell, kCell);
        }
    }
    // The sheet is written after the loops, so a failed ASSERT inside them leaves no new picture
    // behind.
    WriteBitmapPng(sheet, "atom-thumbnails");
}
