// The colour-mode visitors and the preset bases: the mode table against the
// elements' own presets, the direct writes, the band counter, the elements
// left alone, the frame variants and the style-to-mode rules.

#include "factories/ColorModesLib.h"
#include "tests/factories/FactoryTestSupport.h"

#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"

#include <functional>

using namespace GGauge;
using factory_test::Bytes;

namespace {

using Make = std::function<GMember*()>;

template <class E>
Make New()
{
    return [] { return static_cast<GMember*>(new E()); };
}

// Runs one visitor over a new element and returns the element's bytes. The default visitor is a
// temporary made for each call, so its band counter starts afresh and a scale band counts as the
// first one. A subclass can be passed in its place.
std::vector<uint8_t> Visited(const Make& make, int mode, CColorModes&& visitor = CColorModes())
{
    std::unique_ptr<GMember> m(make());
    visitor.SetMode(mode);
    visitor.ApplyToMember(m.get());
    return Bytes(*m);
}

// The expected side: a new element, the optional preparation, then the presets in the order given.
// An empty list leaves the element as constructed, which is how the tests express "unchanged".
std::vector<uint8_t> WithPresets(const Make& make, const std::vector<int>& presets,
                                 const std::function<void(GMember*)>& before = nullptr)
{
    std::unique_ptr<GMember> m(make());
    if (before)
        before(m.get());
    for (int n : presets)
        m->ApplyPreset(n);
    return Bytes(*m);
}

constexpr int X = -1; // a cell of direct writes, checked on its own
constexpr int U = -2; // unchanged

struct Row {
    const char* name;
    Make make;
    // The index is the mode and the value the preset expected for it, or X or U. In the cap's row,
    // mode 5 holds 3, so the visitor must leave the cap exactly as ApplyPreset(3) does.
    int cells[13];
};

} // namespace

TEST(ColorModes, PresetCellsMatchTheElementsOwnPresets)
{
    const std::vector<Row> rows = {
        {"cap", New<GMemberCap>(), {0, X, 1, 2, 2, 3, 4, X, X, 5, 6, 6, 5}},
        {"needle", New<GMemberNeedleRound>(), {0, U, 1, 0, 1, 0, 2, X, 4, 4, X, X, X}},
        {"marker", New<GMemberMarkerRound>(), {0, 0, 1, 0, 1, 0, 2, X, 4, 4, X, X, 7}},
        {"scale band", New<GMemberRangeRound>(), {0, X, 0, 1, X, 0, 2, 3, 3, 4, X, X, 5}},
        {"colour band", New<GMbRangeCircularAdom>(), {0, X, 6, 1, 1, 1, 2, 3, 4, 5, X, X, 7}},
        {"ticks", New<GMemberScalesRound>(), {0, X, 0, 1, 2, 3, 4, X, X, X, X, X, X}},
        {"round frame", New<GMemberFrameRound>(), {0, X, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"capsule frame", New<GMbFrameCapsule>(), {0, X, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"rect frame", New<GMemberFrameRect>(), {0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"half disc", New<GMemberFrameSemiCircular>(), {0, U, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"scale texts", New<GMemberScalesTextRound>(), {0, X, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"line band", New<GMemberRangeLinearRect>(), {0, X, 0, 1, X, 0, 2, X, 3, X, X, X, 5}},
        {"linear colour band", New<GMemberRangeLinearAdom>(), {0, X, 6, 1, 1, 1, 2, 3, 4, 5, X, X, 7}},
        {"line ticks", New<GMemberScalesLine>(), {0, X, 0, 1, 2, 3, 4, 5, 5, 6, X, X, 7}},
        {"line texts", New<GMemberScalesTextLine>(), {2, X, 2, 2, 2, 2, 2, 2, 2, 2, 1, 0, 2}},
        {"line marker", New<GMemberNeedleMarkerLine>(), {0, 0, 1, 0, 1, 0, 2, 3, 4, 4, 5, 3, 7}},
        {"bar", New<GMemberNeedleBarLine>(), {0, 0, 1, 0, 1, 0, 2, 3, 4, 4, 5, 3, 7}},
        {"thermometer", New<GMbNeedleThermometer>(), {0, 0, 1, 0, 1, 0, 2, 3, 4, 4, 5, 3, 7}},
    };
    for (const Row& row : rows) {
        for (int mode = 0; mode < 13; ++mode) {
            SCOPED_TRACE(std::string(row.name) + " mode " + std::to_string(mode));
            const int cell = row.cells[mode];
            // These cells have no single preset to compare with, so the table skips them;
            // DirectWrites, the size-factor test and the band-counter test look at such modes.
            if (cell == X)
                continue;
            // U must not reach ApplyPreset as a number, so it becomes an empty preset list.
            const auto expected = cell == U ? WithPresets(row.make, {}) : WithPresets(row.make, {cell});
            EXPECT_EQ(Visited(row.make, mode), expected);
        }
    }
}

TEST(ColorModes, ReadoutTakesPresetZeroFirstInEveryMode)
{
    // The preset applied after preset 0. Mode 8, for example, must equal preset 0 followed by
    // preset 5, and mode 1 must stop after preset 0.
    const int second[13] = {0, U, 1, 2, 3, 4, 5, 6, 5, 7, 7, 6, 0};
    const Make led = [] {
        auto* m = new GMbNumericalLed();
        m->m_digitCount = 3; // a setting preset 0 resets, so the first step shows
        return static_cast<GMember*>(m);
    };
    for (int mode = 0; mode < 13; ++mode) {
        const auto expected = second[mode] == U ? WithPresets(led, {0}) : WithPresets(led, {0, second[mode]});
        EXPECT_EQ(Visited(led, mode), expected) << mode;
    }
    // Mode 13 lies past the table, yet the first step still happens: preset 0 is applied and
    // nothing follows.
    EXPECT_EQ(Visited(led, 13), WithPresets(led, {0}));
}

TEST(ColorModes, SizeFactorsAreSinglePrecisionAndPrecedeThePreset)
{
    struct Case {
        Make make;
        int mode;
        double factor;
        int preset;
    };
    // The factors are float literals widened to double. 0.7f becomes about 0.69999999, so a
    // visitor multiplying by the double 0.7 would give different bytes.
    const std::vector<Case> cases = {
        {New<GMemberNeedleRound>(), 7, double(0.7f), 3},  {New<GMemberNeedleRound>(), 10, double(0.8f), 5},
        {New<GMemberNeedleRound>(), 11, double(0.8f), 3}, {New<GMemberNeedleRound>(), 12, double(0.85f), 7},
        {New<GMemberMarkerRound>(), 7, double(0.7f), 3},  {New<GMemberMarkerRound>(), 10, double(0.8f), 5},
        {New<GMemberMarkerRound>(), 11, double(0.8f), 3},
    };
    for (const Case& c : cases) {
        // Repeats the visitor's steps by hand: start from preset 0 with width 13, scale the width,
        // then apply the final preset. For mode 7 the scaled width is about 9.1. The cast also
        // serves the marker, whose class derives from GMemberNeedleRound.
        const auto expected = WithPresets(c.make, {c.preset}, [&](GMember* m) {
            m->ApplyPreset(0); // a width the presets keep would hide the order; start from a known one
            static_cast<GMemberNeedleRound*>(m)->m_width = 13.0;
            static_cast<GMemberNeedleRound*>(m)->m_width *= c.factor;
        });
        std::unique_ptr<GMember> m(c.make());
        m->ApplyPreset(0);
        // The visited element needs the same starting width as the expected one, or the scaled
        // results could not match.
        static_cast<GMemberNeedleRound*>(m.get())->m_width = 13.0;
        CColorModes v;
        v.SetMode(c.mode);
        v.ApplyToMember(m.get());
        EXPECT_EQ(Bytes(*m), expected) << c.mode;
    }
    GMemberCap cap;
    cap.m_radius = 10.0;
    CColorModes v;
    v.SetMode(8);
    // Calls the cap method directly instead of going through ApplyToMember. The radius of 10
    // becomes about 8 before preset 5 runs.
    v.ApplyToCap(&cap);
    GMemberCap oracle;
    oracle.m_radius = 10.0 * double(0.8f);
    oracle.ApplyPreset(5);
    EXPECT_EQ(Bytes(cap), Bytes(oracle));
}

TEST(ColorModes, DirectWrites)
{
    CColorModes v;
    // Sets the mode and hands the same visitor back, so mode and call fit on one line. A mode
    // stays in force until the next use of at.
    auto at = [&](int mode) -> CColorModes& {
        v.SetMode(mode);
        return v;
    };

    GMemberCap cap;
    at(1).ApplyToCap(&cap);
    EXPECT_EQ(cap.m_fill.m_fillType, 5);
    EXPECT_EQ(cap.m_fill.m_color1, 0xFFC4C4C4u);
    EXPECT_EQ(cap.m_fill.m_color2, 0xFF7F7F7Fu);
    // Read after mode 1 has run, so the later comparison covers just what mode 7 does to the cap.
    const double radius = cap.m_radius;
    at(7).ApplyToCap(&cap); // hidden: geometry kept
    EXPECT_EQ(cap.m_border.m_style, 5);
    EXPECT_EQ(cap.m_border.m_width, 1.0f);
    EXPECT_EQ(cap.m_fill.m_fillType, 11);
    EXPECT_EQ(cap.m_fill.m_color2, 0xFFC0C0C0u);
    EXPECT_EQ(cap.m_radius, radius);

    GMemberScalesRound major, minor;
    minor.m_tick.m_tickSet = 1;
    // The value -1 means the row makes no claim about that number, and the matching check is
    // skipped.
    struct TickCase {
        int mode;
        double majorWidth, minorWidth, minorLength;
    };
    for (const TickCase& c : {TickCase{7, 3.5, 1.0, -1}, TickCase{8, 1.5, 1.0, -1}, TickCase{9, 1.5, 1.0, 2.3},
                              TickCase{12, -1, -1, 2.8}}) {
        // Copies, so each mode starts from unvisited ticks and does not inherit the widths of the
        // row before.
        GMemberScalesRound a = major, b = minor;
        at(c.mode).ApplyToScalesRound(&a);
        at(c.mode).ApplyToScalesRound(&b);
        if (c.majorWidth > 0) {
            EXPECT_EQ(a.m_tickWidth, c.majorWidth) << c.mode;
        }
        if (c.minorWidth > 0) {
            EXPECT_EQ(b.m_tickWidth, c.minorWidth) << c.mode;
        }
        if (c.minorLength > 0) {
            EXPECT_EQ(b.m_tickLength, c.minorLength) << c.mode;
            GMemberScalesRound fresh = major;
            // Mode 9 builds on preset 6 and mode 12 on preset 7. The major ticks must keep that
            // preset's length, while the minor ones are set to 2.3 or 2.8.
            fresh.ApplyPreset(c.mode == 9 ? 6 : 7);
            EXPECT_EQ(a.m_tickLength, fresh.m_tickLength) << c.mode;
        }
    }
    GMemberScalesRound t10 = major;
    at(10).ApplyToScalesRound(&t10);
    EXPECT_EQ(t10.m_border.m_color, 0xFF696969u);
    EXPECT_EQ(t10.m_fill.m_color1, 0xFFFFFFFFu);
    EXPECT_EQ(t10.m_fill.m_color2, 0x80000000u);
    EXPECT_EQ(t10.m_tickWidth, 1.0);
    GMemberScalesRound t11 = major;
    // A width of 4 set beforehand shows that mode 11 recolours without touching it, whereas mode
    // 10 above sets the width to 1.
    t11.m_tickWidth = 4.0;
    at(11).ApplyToScalesRound(&t11);
    EXPECT_EQ(t11.m_fill.m_color1, 0xFF000000u);
    EXPECT_EQ(t11.m_tickWidth, 4.0);
    GMemberScalesRound s1 = major;
    at(1).ApplyToScalesRound(&s1);
    EXPECT_EQ(s1.m_fill.m_color2, 0xFFCADAFFu);

    GMemberFrameRound frame;
    at(1).ApplyToFrameRound(&frame);
    EXPECT_EQ(frame.m_rim.m_rimWidth, 3.0);
    EXPECT_EQ(frame.m_rim.m_color1, 0xFF666666u);
    EXPECT_EQ(frame.m_rim.m_color2, 0xFFE2E2E2u);
    EXPECT_EQ(frame.m_fill.m_color1, 0xFF101010u);
    EXPECT_EQ(frame.m_style, FS_ROUND_RING3);

    GMemberScalesTextRound texts;
    const Gdiplus::ARGB before = texts.m_font.m_color;
    at(1).ApplyToScalesTextRound(&texts);
    EXPECT_EQ(texts.m_font.m_color, 0xFFC8C8C8u);
    // Guards the check before it: had the default colour already been this grey, that check would
    // pass without any write.
    EXPECT_NE(before, 0xFFC8C8C8u);

    GMemberRangeLinearRect band;
    at(1).ApplyToRangeLinearRect(&band);
    EXPECT_EQ(band.m_fill.m_color1, 0xFF6495EDu);
    EXPECT_EQ(band.m_border.m_width, 0.0f);
    EXPECT_EQ(band.m_fill.m_fillType, 0);
    for (int mode : {7, 9}) {
        GMemberRangeLinearRect wide;
        at(mode).ApplyToRangeLinearRect(&wide);
        GMemberRangeLinearRect oracle;
        // The width is set before the preset, matching the visitor's order. Mode 7 pairs with
        // preset 3 and mode 9 with preset 4.
        oracle.m_startWidth = 2.2;
        oracle.ApplyPreset(mode == 7 ? 3 : 4);
        EXPECT_EQ(Bytes(wide), Bytes(oracle)) << mode;
    }

    GMemberScalesLine line;
    at(1).ApplyToScalesLine(&line);
    EXPECT_EQ(line.m_border.m_color, 0x50000000u);
    EXPECT_EQ(line.m_fill.m_fillType, 5);
    // Both modes write the same length and border style and differ in the fill colour: white for
    // 10, black for 11.
    for (int mode : {10, 11}) {
        GMemberScalesLine l;
        at(mode).ApplyToScalesLine(&l);
        EXPECT_EQ(l.m_length, 1.2);
        EXPECT_EQ(l.m_border.m_style, 5);
        EXPECT_EQ(l.m_fill.m_color1, mode == 10 ? 0xFFFFFFFFu : 0xFF000000u);
    }

    for (int mode : {1, 10, 11}) {
        GMbRangeCircularAdom colour;
        GMemberRangeLinearAdom linear;
        at(mode).ApplyToRangeCircularAdom(&colour);
        at(mode).ApplyToRangeLinearAdom(&linear);
        EXPECT_EQ(colour.m_fill.m_fillType, 11) << mode;
        EXPECT_EQ(linear.m_fill.m_fillType, 11) << mode;
        EXPECT_EQ(colour.m_border.m_style, 5) << mode;
    }
}

TEST(ColorModes, SecondScaleBandOfTheTreeIsYellowAcrossLayers)
{
    GDataRoot root;
    // Two layers with the bands split one and two between them, so a counter restarting at each
    // layer would make c the yellow band instead of b.
    GGroupLayer* first = atom_build::AddLayer(&root, 0, 0, 100, 100);
    GGroupLayer* second = atom_build::AddLayer(&root, 0, 0, 100, 100);
    auto* a = new GMemberRangeRound();
    auto* b = new GMemberRangeRound();
    auto* c = new GMemberRangeRound();
    root.AddMember(first, a);
    root.AddMember(second, b);
    root.AddMember(second, c);
    CColorModes v;
    v.SetMode(1);
    v.ApplyToRoot(&root);
    EXPECT_EQ(a->m_fill.m_color1, 0xFF6495EDu);
    EXPECT_EQ(b->m_fill.m_color1, 0xFFFFEF00u);
    EXPECT_EQ(c->m_fill.m_color1, 0xFF6495EDu);
    EXPECT_EQ(a->m_fill.m_fillType, 0);
    EXPECT_EQ(b->m_border.m_width, 0.0f);
    // The counter takes in the blue bands as well as the yellow one, so it ends at the number of
    // scale bands in the tree.
    EXPECT_EQ(v.m_rangeCounter, 3);

    CColorModes outside;
    // Mode 20 has no colours to give, but the bands are still counted: this new visitor also
    // reaches 3.
    outside.SetMode(20);
    outside.ApplyToRoot(&root);
    EXPECT_EQ(outside.m_rangeCounter, 3);
    // Null arguments have to be accepted quietly; there is no result to compare.
    outside.ApplyToRoot(nullptr);
    outside.ApplyToMember(nullptr);
}

TEST(ColorModes, OtherKindsAndMismatchedClassesAreLeftAlone)
{
    const std::vector<Make> untouched = {
        New<GMemberLabel>(), New<GMbFrameFanShaped>(), New<GMbIndicatorState>(), New<GMemberRangeRoundAdom>(),
        // A label claiming to be a cap: the type id alone never decides a cast.
        [] {
            auto* l = new GMemberLabel();
            l->m_typeId = GT_CAP;
            return static_cast<GMember*>(l);
        }};
    for (const Make& make : untouched)
        for (int mode = 0; mode <= 13; ++mode)
            EXPECT_EQ(Visited(make, mode), WithPresets(make, {})) << mode;
}

TEST(ColorModes, ModesOutsideTheTable)
{
    struct Case {
        Make make;
        std::vector<int> presets;
    };
    // Most kinds ignore a mode outside the table. The two text scales are the exception and fall
    // back to a preset, 0 for the round texts and 2 for the line texts.
    const std::vector<Case> cases = {
        {New<GMemberCap>(), {}},          {New<GMemberNeedleRound>(), {}},   {New<GMemberFrameRound>(), {}},
        {New<GMemberFrameRect>(), {}},    {New<GMemberScalesLine>(), {}},    {New<GMemberRangeRound>(), {}},
        {New<GMemberScalesTextRound>(), {0}}, {New<GMemberScalesTextLine>(), {2}},
    };
    for (int mode : {13, -1})
        for (const Case& c : cases)
            EXPECT_EQ(Visited(c.make, mode), WithPresets(c.make, c.presets)) << mode;
}

TEST(ColorModes, FrameVariants)
{
    for (int mode = 0; mode <= 13; ++mode) {
        // The modes in which both variants widen the rim to 4. In the others the rim must equal
        // what the base visitor gives, which is 3 in mode 1.
        const bool wide = mode == 0 || mode == 2 || mode == 3 || mode == 5 || mode == 6 || mode == 7 || mode == 8 ||
                          mode == 12;
        GMemberFrameRound plain, rect, two;
        CColorModes base;
        CColorModes_RectBg rectBg;
        CColorModes_DoubleScales doubleScales;
        base.SetMode(mode);
        rectBg.SetMode(mode);
        doubleScales.SetMode(mode);
        base.ApplyToMember(&plain);
        rectBg.ApplyToMember(&rect);
        doubleScales.ApplyToMember(&two);
        // The rectangle variant imposes its own frame style even in mode 13, where the base
        // visitor does nothing. The two-scale variant changes the rim alone and keeps the base
        // style.
        EXPECT_EQ(rect.m_style, FS_ROUND_RECT_RING3) << mode;
        EXPECT_EQ(rect.m_rim.m_rimWidth, wide ? 4.0 : plain.m_rim.m_rimWidth) << mode;
        EXPECT_EQ(two.m_style, plain.m_style) << mode;
        EXPECT_EQ(two.m_rim.m_rimWidth, wide ? 4.0 : plain.m_rim.m_rimWidth) << mode;
    }
    GMbFrameCapsule capsule; // dispatched as a round frame
    CColorModes v;
    v.SetMode(1);
    v.ApplyToMember(&capsule);
    // The capsule ends with the round ring's style, not a capsule style, because the round frame's
    // direct writes are applied to it.
    EXPECT_EQ(capsule.m_style, FS_ROUND_RING3);
}

namespace {

// Notes each mode before passing it on, so the recolouring still happens as usual. The list is
// static because the preset bases create the visitor themselves and the test has no access to that
// object.
struct ModeLog : CColorModes {
    void SetMode(int mode) override
    {
        s_modes.push_back(mode);
        CColorModes::SetMode(mode);
    }
    static inline std::vector<int> s_modes;
};

// A native tree of one round frame; counts its builds.
template <class Base>
class ProbePreset : public Base {
public:
    // The style argument is ignored, so a difference between two styles can come only from the
    // base class and its visitor.
    GDataRoot* Build(int width, int height, int) override
    {
        GDataRoot* root = atom_build::NewRoot(width, height);
        GGroupLayer* layer = atom_build::AddLayer(root, 3, 3, 94, 94);
        root->AddMember(layer, new GMemberFrameRound());
        return atom_build::Finish(root);
    }
};

// Empties the shared log, creates and deletes one tree per style, and returns a copy of what was
// logged. A style that runs no visitor leaves no entry, so the result can be shorter than the
// style list.
std::vector<int> ModesOf(CAtomBase& preset, std::initializer_list<int> styles)
{
    ModeLog::s_modes.clear();
    for (int style : styles)
        delete preset.Create(10, 10, style);
    return ModeLog::s_modes;
}

} // namespace

TEST(ColorModeBases, StyleToModeRules)
{
    ProbePreset<CLibBaseT<ModeLog>> plain;
    EXPECT_EQ(plain.m_styleCount, 13);
    EXPECT_EQ(ModesOf(plain, {0, 5, 12}), (std::vector<int>{0, 5, 12}));

    ProbePreset<CLibBaseTAddOne<ModeLog>> addOne;
    EXPECT_EQ(addOne.m_styleCount, 14);
    // Three styles but two entries: style 0 sets no mode at all, and the others use one less than
    // their number, 1 giving 0 and 13 giving 12.
    EXPECT_EQ(ModesOf(addOne, {0, 1, 13}), (std::vector<int>{0, 12}));

    ProbePreset<CLibBaseShifted<ModeLog, 2>> semiRule;
    // With a shift of 2, style 0 takes mode 2, styles 1 and 2 move down to 0 and 1, and from 3 on
    // the numbers agree again.
    EXPECT_EQ(ModesOf(semiRule, {0, 1, 2, 3, 12}), (std::vector<int>{2, 0, 1, 3, 12}));

    struct Case {
        int k;
        std::vector<int> modes; // of styles 0..12
    };
    // Style 0 gets mode k, styles 1 to k get one less than their number, and higher ones keep it.
    // For k = 10, style 10 gives 9 and style 11 gives 11, so each mode still appears exactly once.
    for (const Case& c : {Case{11, {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
                          Case{1, {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          Case{10, {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}}}) {
        for (int style = 0; style < 13; ++style)
            EXPECT_EQ(ShiftedColorMode(style, c.k), c.modes[size_t(style)]) << c.k << " " << style;
    }
}

TEST(ColorModeBases, AddOneStyleZeroKeepsTheNativeTree)
{
    ProbePreset<CLibBaseTAddOne<CColorModes_DoubleScales>> preset;
    ProbePreset<CLibBaseTAddOne<CColorModes_DoubleScales>> native;
    std::unique_ptr<GDataRoot> built(preset.Create(50, 50, 0));
    // Build is called directly, past Create and its recolouring, to get the tree that style 0 must
    // reproduce.
    std::unique_ptr<GDataRoot> expected(native.Build(50, 50, 0));
    EXPECT_EQ(Bytes(*built->GetLayer(0)->GetChild(0)), Bytes(*expected->GetLayer(0)->GetChild(0)));

    std::unique_ptr<GDataRoot> mode0(preset.Create(50, 50, 1));
    auto* frame = static_cast<GMemberFrameRound*>(mode0->GetLayer(0)->GetChild(0));
    GMemberFrameRound oracle;
    oracle.ApplyPreset(0);
    // Style 1 means mode 0, which is one of the modes where the two-scale visitor widens the rim,
    // so 4 replaces the width left by preset 0.
    oracle.m_rim.m_rimWidth = 4.0;
    oracle.m_uniqueName = frame->m_uniqueName;
    EXPECT_EQ(Bytes(*frame), Bytes(oracle));
}

TEST(ColorModeBases, ShiftedBasesRunTheirVisitor)
{
    // The semicircular dials recolour round plates into rounded rectangles,
    // the two-scale ones keep the plate's own style.
    ProbePreset<CLibBaseForCircularSemi> semi;
    std::unique_ptr<GDataRoot> root(semi.Create(50, 50, 0));
    EXPECT_EQ(static_cast<GMemberFrameRound*>(root->GetLayer(0)->GetChild(0))->m_style, FS_ROUND_RECT_RING3);
    ProbePreset<CLibBaseForCircularDoubleScales3> twoScales;
    root.reset(twoScales.Create(50, 50, 0)); // mode 1: R1, rim 3, style 2
    auto* frame = static_cast<GMemberFrameRound*>(root->GetLayer(0)->GetChild(0));
    EXPECT_EQ(frame->m_style, FS_ROUND_RING3);
    EXPECT_EQ(frame->m_rim.m_rimWidth, 3.0);
    // These bases are instantiated and asked for their style count but build no tree here. The
    // objects are deleted through the CAtomBase pointer inside the loop.
    for (CAtomBase* base : std::initializer_list<CAtomBase*>{
             new ProbePreset<CLibBaseForCircular2>(), new ProbePreset<CLibBaseForCDS5>(),
             new ProbePreset<CLibBaseForQuarterCircular>()}) {
        EXPECT_EQ(base->m_styleCount, 13);
        delete base;
    }
}
