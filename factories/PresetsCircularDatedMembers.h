#pragma once
// Member makers for the dial and panel presets of the library. Each maker
// constructs one element, writes its geometry, chooses its look with SetStyle
// and then writes its colours, in that order, and hands the element back
// unattached; the builder appends it with presets::Add. Values a maker does not
// take keep the element's constructor defaults, so a preset names only what it
// changes.
// Each maker returns a new object; the tree owns it once inserted.

#include "factories/PresetsColorModeKit.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"

namespace presets::dial {

// Border style, width and colour (style 4 solid, 5 none).
struct B {
    int style;
    float width;
    ARGB colour;
};

// Fill type and its two colours.
struct F {
    int type;
    ARGB colour1;
    ARGB colour2;
};

template <class M> void Paint(M* m, const B& b, const F& f)
{
    SetBorder(m->m_border, b.style, b.width, b.colour);
    SetFill(m->m_fill, f.type, f.colour1, f.colour2);
}

template <class M> void Paint(M* m, const F& f) { SetFill(m->m_fill, f.type, f.colour1, f.colour2); }

// The drop shadow switched on with these offsets.
template <class M> M* Shadowed(M* m, float dx, float dy, ARGB colour = 0x80808080)
{
    SetShadow(m->m_shadow, 1, dx, dy, colour);
    return m;
}

// Shadow values stored while the shadow stays off.
template <class M> M* ShadowOff(M* m, float dx, float dy, ARGB colour = 0x80808080)
{
    SetShadow(m->m_shadow, 0, dx, dy, colour);
    return m;
}

// A rectangular clip mask, in grid units of the root's design grid, with its
// top-left corner at (x, y).
template <class M> M* Masked(M* m, float x, float y, float w, float h)
{
    m->m_mask.m_enabled = 1;
    m->m_mask.m_shape = 0;
    m->m_mask.m_maskRect.SetAnchored(0, x, y, w, h);
    return m;
}

inline GGauge::GMemberCap* Cap(double radius, int style)
{
    auto* m = new GGauge::GMemberCap();
    m->m_radius = radius;
    m->SetStyle(style);
    return m;
}

inline GGauge::GMemberCap* Cap(double radius, int style, const B& b, const F& f)
{
    GGauge::GMemberCap* m = Cap(radius, style);
    Paint(m, b, f);
    return m;
}

template <class N> N* NeedleOf(double radius, double length, double width, int style)
{
    auto* m = new N();
    m->m_radius = radius;
    m->m_length = length;
    m->m_width = width;
    m->SetStyle(style);
    return m;
}

inline GGauge::GMemberNeedleRound* Needle(double radius, double length, double width, int style, const F& f)
{
    auto* m = NeedleOf<GGauge::GMemberNeedleRound>(radius, length, width, style);
    Paint(m, f);
    return m;
}

inline GGauge::GMemberNeedleRound* Needle(double radius, double length, double width, int style, const B& b, const F& f)
{
    auto* m = NeedleOf<GGauge::GMemberNeedleRound>(radius, length, width, style);
    Paint(m, b, f);
    return m;
}

inline GGauge::GMemberMarkerRound* Marker(double radius, double length, double width, int kind)
{
    return NeedleOf<GGauge::GMemberMarkerRound>(radius, length, width, kind);
}

inline GGauge::GMemberMarkerRound* Marker(double radius, double length, double width, int kind, const F& f)
{
    GGauge::GMemberMarkerRound* m = Marker(radius, length, width, kind);
    Paint(m, f);
    return m;
}

inline GGauge::GMemberMarkerRound* Marker(double radius, double length, double width, int kind, const B& b, const F& f)
{
    GGauge::GMemberMarkerRound* m = Marker(radius, length, width, kind);
    Paint(m, b, f);
    return m;
}

inline GGauge::GMemberLabel* Label(const wchar_t* text, double x, double y, ARGB colour, double size, bool bold = false)
{
    auto* m = new GGauge::GMemberLabel();
    m->m_text = text;
    m->m_x = x;
    m->m_y = y;
    m->m_font.m_color = colour;
    m->m_font.m_size = size;
    m->m_font.m_bold = bold ? 1 : 0;
    return m;
}

// A label whose text is turned by `angle` degrees about its centre.
inline GGauge::GMemberLabel* TurnedLabel(const wchar_t* text, double x, double y, double angle, ARGB colour,
                                         double size, bool bold = false)
{
    GGauge::GMemberLabel* m = Label(text, x, y, colour, size, bold);
    m->m_angle = angle;
    return m;
}

// The value texts round the dial.
inline GGauge::GMemberScalesTextRound* Texts(double radius, int rotation, int placement, ARGB colour, double size,
                                             bool bold = false)
{
    auto* m = new GGauge::GMemberScalesTextRound();
    m->m_radius = radius;
    m->m_rotationMode = rotation;
    m->m_textPlacement = placement;
    m->m_font.m_color = colour;
    m->m_font.m_size = size;
    m->m_font.m_bold = bold ? 1 : 0;
    return m;
}

// Value texts with their decimals written.
inline GGauge::GMemberScalesTextRound* TextsD(double radius, int rotation, int placement, int decimals, ARGB colour,
                                              double size, bool bold = false)
{
    GGauge::GMemberScalesTextRound* m = Texts(radius, rotation, placement, colour, size, bold);
    m->m_decimals = decimals;
    return m;
}

inline GGauge::GMemberScalesRound* TicksOf(int kind, double width, double length, double radius, int anchor,
                                           int tickSet)
{
    auto* m = new GGauge::GMemberScalesRound();
    m->m_tickWidth = width;
    m->m_tickLength = length;
    m->m_radius = radius;
    m->m_anchorMode = anchor;
    m->m_tick.m_tickSet = tickSet;
    m->SetStyle(kind);
    return m;
}

// Minor ticks (tick set 1) with their count per major interval.
inline GGauge::GMemberScalesRound* Minor(int kind, double width, double length, double radius, int anchor, int perMajor,
                                         const B& b, const F& f)
{
    GGauge::GMemberScalesRound* m = TicksOf(kind, width, length, radius, anchor, 1);
    m->m_tick.m_minorsPerMajor = perMajor;
    Paint(m, b, f);
    return m;
}

// Major ticks (tick set 0).
inline GGauge::GMemberScalesRound* Major(int kind, double width, double length, double radius, int anchor, const B& b,
                                         const F& f)
{
    GGauge::GMemberScalesRound* m = TicksOf(kind, width, length, radius, anchor, 0);
    Paint(m, b, f);
    return m;
}

template <class R> R* BandOf(double startWidth, double endWidth, double radius, int alignment, const B& b, const F& f)
{
    auto* m = new R();
    m->m_startWidth = startWidth;
    m->m_endWidth = endWidth;
    m->m_radius = radius;
    m->m_edgeAlignment = alignment;
    Paint(m, b, f);
    return m;
}

// A colour band over percent p .. p + l of the sweep.
inline GGauge::GMbRangeCircularAdom* Band(double p, double l, double startWidth, double endWidth, double radius,
                                          int alignment, const B& b, const F& f)
{
    auto* m = new GGauge::GMbRangeCircularAdom();
    m->m_rangeKind = GGauge::RK_PERCENT;
    m->m_percentStart = p;
    m->m_percentLength = l;
    m->m_startWidth = startWidth;
    m->m_endWidth = endWidth;
    m->m_radius = radius;
    m->m_edgeAlignment = alignment;
    Paint(m, b, f);
    return m;
}

// The scale background band over the whole sweep.
inline GGauge::GMemberRangeRound* Range(double startWidth, double endWidth, double radius, int alignment, const B& b,
                                        const F& f)
{
    auto* m = BandOf<GGauge::GMemberRangeRound>(startWidth, endWidth, radius, alignment, b, f);
    m->m_rangeKind = GGauge::RK_WHOLE_DIAL;
    return m;
}

template <class T = GGauge::GMemberFrameRound> T* FrameStyle(int style)
{
    auto* m = new T();
    m->SetStyle(style);
    return m;
}

// A frame with its rim width, border, rim fill and main fill.
template <class T = GGauge::GMemberFrameRound>
T* Frame(int style, double rimWidth, const B& b, const F& rim, const F& f)
{
    T* m = FrameStyle<T>(style);
    m->m_rim.m_rimWidth = rimWidth;
    Paint(m, b, f);
    SetFill(m->m_rim, rim.type, rim.colour1, rim.colour2);
    return m;
}

inline GGauge::GMbIndicatorState* Lamp(int preset)
{
    auto* m = new GGauge::GMbIndicatorState();
    m->ApplyPreset(preset);
    return m;
}

// A 7-segment readout; its fields are written directly, with no style call.
inline GGauge::GMbNumericalLed* Readout(int digits, int decimals, int italic, int style)
{
    auto* m = new GGauge::GMbNumericalLed();
    m->m_digitCount = digits;
    m->m_decimals = decimals;
    m->m_italic = italic;
    m->m_style = style;
    return m;
}

} // namespace presets::dial
