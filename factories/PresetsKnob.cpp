/*
 * Builds the element trees of two families of round knob dials, one with a knob coloured from a
 * table and one with a picture knob. Both builders open a root, add one layer on the same
 * 320-degree dial, then add the knob, the tick sets and the numbers through shared makers. What
 * differs between variants sits in constant tables or in a style mapping, so the builders stay
 * straight-line code. The order of the Add calls is the stacking order: the knob comes first and
 * lies on top, the numbers come last.
 */
#include "factories/PresetsKnob.h"

#include "factories/PresetsColorModeKit.h"
#include "model/Knobs.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

namespace presets {

using namespace GGauge;

namespace {

// One row per variant, filled by position, so a new or moved field means reordering every row of
// kKnobLooks.
struct KnobLook {
    int style;
    double size;
    int handleType;
    ARGB handle1, handle2;
    int innerType;
    ARGB inner1, inner2;
    int bodyBorderStyle;
    float bodyBorderWidth;
    ARGB bodyBorder;
    int bodyType;
    ARGB body1, body2;
};

// The part colours equal those of the knob's own presets 0, 1 and 2; the
// builders write them directly.
constexpr KnobLook kKnobLooks[] = {
    {0, 31.2, 1, 0xFFD5D5D5, 0xFFFFFFFF, 3, 0xFF8A8A8A, 0xFFFFFFFF, 4, 0.2f, 0xFFF0F0F0, 1, 0xFF000000, 0xFF787878},
    {1, 31.2, 7, 0xFFB9B9B9, 0xFFFFFFFF, 3, 0xFF056798, 0xFF0485C6, 4, 0.2f, 0xFF000000, 1, 0xFF1B3B6A, 0xFF086390},
    {2, 36.0, 1, 0xFF767676, 0xFFCCCCCC, 1, 0xFF828282, 0xFFDCDCDC, 5, 0.2f, 0xFFF0F0F0, 5, 0xFFDCDCDC, 0xFF464646},
};

// Look of one tick set, also filled by position. A negative borderWidth tells Ticks to write only
// the border style and ignore the border colour.
struct TickLook {
    double width, length, radius;
    int borderStyle;
    float borderWidth;
    ARGB border;
    int fillType;
    ARGB fill1, fill2;
};

// Makes one tick ring. A nonzero tickSet also gets 4 minors per major; with 0 that count stays as
// constructed.
GMemberScalesRound* Ticks(int tickSet, const TickLook& look)
{
    auto* m = new GMemberScalesRound();
    m->m_tick.m_tickSet = tickSet;
    if (tickSet)
        m->m_tick.m_minorsPerMajor = 4;
    // Runs before the size, border and fill writes, because a style may overwrite what was set
    // earlier.
    m->SetStyle(0); // MS_RECT
    m->m_tickWidth = look.width;
    m->m_tickLength = look.length;
    m->m_radius = look.radius;
    m->m_anchorMode = 2;
    // Zero still counts as a real width here; only a value below it keeps the constructed width
    // and colour.
    if (look.borderWidth < 0)
        m->m_border.m_style = look.borderStyle;
    else
        SetBorder(m->m_border, look.borderStyle, look.borderWidth, look.border);
    SetFill(m->m_fill, look.fillType, look.fill1, look.fill2);
    return m;
}

GMemberScalesTextRound* Numbers(double radius, int rotationMode, ARGB colour)
{
    auto* m = new GMemberScalesTextRound();
    m->m_radius = radius;
    m->m_font.m_size = 8.0;
    m->m_rotationMode = rotationMode;
    m->m_textPlacement = 2;
    m->m_font.m_color = colour;
    m->m_decimals = 0;
    return m;
}

// Leaves a 40-degree gap; range and majors keep the Dial defaults, 0 to 100 with 11 majors.
constexpr Dial kKnobDial{.start = 20, .sweep = 320};

// The minor ticks get only a border style; their border width and colour
// stay as constructed.
constexpr float kKeepWidth = -1.0f;
// Never reaches a border, since the negative width beside it makes Ticks skip the colour.
constexpr ARGB kKeepColour = 0;

} // namespace

// An unknown variant falls back to 0, which keeps the index valid for all the three-entry tables
// used below.
GDataRoot* BuildTessanKnob(int width, int height, int variant)
{
    if (variant < 0 || variant > 2)
        variant = 0;
    const KnobLook& look = kKnobLooks[variant];
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 2, 2, 96, 96, kKnobDial);

    auto* knob = new GMbKnob();
    // The style goes first so that the explicit size, fills and border after it have the last
    // word.
    knob->SetStyle(look.style);
    knob->m_size = look.size;
    SetFill(knob->m_handle.m_fill, look.handleType, look.handle1, look.handle2);
    SetFill(knob->m_inner.m_fill, look.innerType, look.inner1, look.inner2);
    SetBorder(knob->m_body.m_border, look.bodyBorderStyle, look.bodyBorderWidth, look.bodyBorder);
    SetFill(knob->m_body.m_fill, look.bodyType, look.body1, look.body2);
    Add(root.get(), layer, knob);

    auto* ring = new GMemberRangeRound();
    // Equal start and end widths keep the band from tapering along its sweep.
    ring->m_startWidth = 3.8;
    ring->m_endWidth = 3.8;
    ring->m_edgeAlignment = 2;
    ring->m_radius = 30.0;
    if (variant == 0)
        SetBorder(ring->m_border, 4, 0.1f, 0xC8000000);
    else
        SetBorder(ring->m_border, 5, 0.1f, 0xC8000000);
    if (variant == 0)
        SetFill(ring->m_fill, 0, 0xFFE53F0D, 0xFFF0F0F0);
    else
        SetFill(ring->m_fill, 0, 0xFF4164DC, variant == 1 ? 0xFFF0F0F0 : 0xFFFFFFFF);
    Add(root.get(), layer, ring);

    static const TickLook kMinor[] = {
        {0.8, 4.8, 33.8, 5, kKeepWidth, kKeepColour, 0, 0xFF000000, 0xFFCADAFF},
        {0.6, 4.0, 33.8, 5, kKeepWidth, kKeepColour, 0, 0xFF000000, 0xFFCADAFF},
        {0.6, 5.4, 36.1, 5, kKeepWidth, kKeepColour, 0, 0xFF969696, 0xFFCADAFF},
    };
    // Majors share radius with the minors of their variant and stand out by size: variant 0
    // doubles the width (1.6 against 0.8), variant 1 lengthens them (6.0 against 4.0).
    static const TickLook kMajor[] = {
        {1.6, 4.8, 33.8, 5, 0.1f, 0xFF90B0D9, 0, 0xFF000000, 0xFF67A3C8},
        {0.6, 6.0, 33.8, 5, 0.1f, 0xFF90B0D9, 0, 0xFF000000, 0xFF67A3C8},
        {1.0, 5.4, 36.1, 4, 0.1f, 0xFF969696, 3, 0xFFFFFFFF, 0xFFBEBEBE},
    };
    Add(root.get(), layer, Ticks(1, kMinor[variant]));
    Add(root.get(), layer, Ticks(0, kMajor[variant]));

    // The numbers move outward with the ticks: variant 2 has ticks at 36.1 and text at 41.5.
    static const double kTextRadius[] = {39.0, 40.0, 41.5};
    Add(root.get(), layer, Numbers(kTextRadius[variant], 1, variant == 2 ? 0xFF1E1E1E : 0xFF000000));
    return Finish(std::move(root));
}

// Maps a variant's own style number to the picture style of the knob. Variants 1 and 2 use fixed
// lists with a fallback for other styles; every other variant adds 7, so style 3 gives 10.
int VestraKnobPictureStyle(int variant, int style)
{
    switch (variant) {
    case 1:
        switch (style) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 6;
        default: return 0;
        }
    case 2:
        if (style >= 1 && style <= 6) {
            // Style 1 gives 5 and style 2 jumps to 11, so an offset alone would not do.
            static const int kStyles[] = {5, 11, 12, 13, 14, 15};
            return kStyles[style - 1];
        }
        return 4;
    default: return style + 7;
    }
}

GDataRoot* BuildVestraKnob(int width, int height, int variant, int style)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 2, 2, 96, 96, kKnobDial);

    auto* knob = new GMbImageKnob();
    knob->SetStyle(VestraKnobPictureStyle(variant, style));
    knob->m_size = 30.0;
    Add(root.get(), layer, knob);

    TickLook minor{0.6, 5.4, 24.0, 5, kKeepWidth, kKeepColour, 0, 0xFF969696, 0xFFCADAFF};
    TickLook major{1.0, 5.4, 24.0, 4, 0.1f, 0xFF969696, 3, 0xFFFFFFFF, 0xFFBEBEBE};
    Add(root.get(), layer, Ticks(1, minor));
    Add(root.get(), layer, Ticks(0, major));
    Add(root.get(), layer, Numbers(30.0, 0, 0xFF1E1E1E));
    return Finish(std::move(root));
}

} // namespace presets
