#pragma once
// Setter helpers shared by the preset builders of the library. A builder is
// straight-line code: it opens a root, adds layers with their dial geometry
// and fills them with members in the order they are listed, the first member
// added being drawn on top. These helpers keep each write on one line so that
// the order of writes stays visible where it matters (a member preset or a
// style overwrites what was written before it).

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/SettingBlocks.h"
#include "model/Scales.h"
#include "model/ShadowHelper.h"

namespace presets {

using Gdiplus::ARGB;

// Dial geometry of a control layer; the defaults are the layer's own.
struct Dial {
    double start = 30.0;
    double sweep = 300.0;
    double minimum = 0.0;
    double span = 100.0;
    int majors = 11;
    int orientation = 2; // 2 vertical, 0 horizontal
};

// A root of the given pixel size with its name cache filled, ready for
// unique naming of what is added next.
// Returns a new object; the caller owns it.
inline GGauge::GDataRoot* BeginRoot(int width, int height, int mode = 0)
{
    auto* root = new GGauge::GDataRoot();
    root->SetBounds(0.0f, 0.0f, float(width), float(height));
    root->m_mode = mode;
    root->CollectNames();
    return root;
}

// A control layer at (x, y, w, h) in grid units of the root's design grid,
// added below the layers already there; the root owns it.
inline GGauge::GGroupLayer* AddLayer(GGauge::GDataRoot* root, float x, float y, float w, float h,
                                     const Dial& dial = {})
{
    auto* layer = new GGauge::GGroupLayer();
    layer->m_rect = Gdiplus::RectF(x, y, w, h);
    layer->m_startAngle = dial.start;
    layer->m_sweep = dial.sweep;
    layer->m_valueMin = dial.minimum;
    layer->m_valueSpan = dial.span;
    layer->m_majorTickCount = dial.majors;
    layer->m_orientation = dial.orientation;
    root->AddLayer(layer);
    return layer;
}

// Appends the member to the layer (below the members already there), which
// takes it over.
template <class M> M* Add(GGauge::GDataRoot* root, GGauge::GGroup* layer, M* member)
{
    root->AddMember(layer, member);
    return member;
}

// The names stay on the nodes; the cache that made them unique goes.
inline GGauge::GDataRoot* Finish(GGauge::GDataRoot* root)
{
    root->ClearNames();
    return root;
}

inline void SetBorder(GGauge::GBorderSetting& border, int style, float width, ARGB colour)
{
    border.m_style = style;
    border.m_width = width;
    border.m_color = colour;
}

inline void SetFill(GGauge::FillHelper& fill, int type, ARGB colour1, ARGB colour2)
{
    fill.m_fillType = type;
    fill.m_color1 = colour1;
    fill.m_color2 = colour2;
}

inline void SetShadow(GGauge::ShadowHelper& shadow, int enabled, float dx, float dy)
{
    shadow.m_enabled = enabled;
    shadow.m_dx = dx;
    shadow.m_dy = dy;
}

inline void SetShadow(GGauge::ShadowHelper& shadow, int enabled, float dx, float dy, ARGB colour)
{
    SetShadow(shadow, enabled, dx, dy);
    shadow.m_color = colour;
}

// The element makers below: each returns a new object; the tree owns it once
// inserted (through Add).

// A line scale text of the given size, offset, colour and placement.
inline GGauge::GMemberScalesTextLine* LineText(double size, double offset, ARGB colour, int placement)
{
    auto* m = new GGauge::GMemberScalesTextLine();
    m->m_font.m_size = size;
    m->m_offset = offset;
    m->m_font.m_color = colour;
    m->m_textPlacement = placement;
    return m;
}

// A line scale with its tick set, tick length and width and offset; callers
// write anchor, minors, style, border and fill as their list has them.
inline GGauge::GMemberScalesLine* LineScale(int tickSet, double length, double width, double offset)
{
    auto* m = new GGauge::GMemberScalesLine();
    m->m_tick.m_tickSet = tickSet;
    m->m_length = length;
    m->m_width = width;
    m->m_offset = offset;
    return m;
}

} // namespace presets
