/*
 * Builds the pointer of a circular dial from two pieces: a painter holding one angle on a circle
 * about the layer centre, and an outline shape sized from the element's width and length. The
 * marker inherits the painter, the stored block, the mask and the pointer input from the needle,
 * and replaces the shape table, the default sizes and the preset styles. Presets work in two
 * steps: a shared colour row first, then a style that depends on the class.
 */
#include "model/NeedlesRound.h"

#include "model/GGroup.h"
#include "model/LayerFrame.h"
#include "rendering/GFill.h"
#include "rendering/GPaintCircular.h"
#include "rendering/ScaleMath.h"
#include "rendering/ShapesPlain.h"

#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// The row number is the preset index for needles and markers alike. Both ApplyPreset methods
// choose a style by that same index, so moving a row here also pairs its colours with another
// shape.
constexpr PointerPresetRow kPresets[8] = {
    {4, 0x40000000, 1, 0xFFFFFFFF, 0xFFFF0000, false}, {4, 0x40000000, 1, 0xFFFFFFFF, 0xFF418CF0, false},
    {4, 0xFF000000, 1, 0xFFFF0000, 0xFFFFFFFF, true},  {5, 0xFF000000, 0, 0xFF000000, 0xFFFF0000, false},
    {4, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false}, {5, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false},
    {4, 0xFF000000, 1, 0xFFFF0000, 0xFFFFFFFF, false}, {4, 0xFF000000, 1, 0xFFFF0000, 0xFFFFFFFF, false},
};

} // namespace

// The paired kinds share one class and differ in the last argument: kind 2 builds GShapeTriangle
// with 0, kind 3 with 1. MS_RECT has no case of its own, so 0, 14 and -10 all reach the default.
GShape* CreateMarkerKindShape(int kind)
{
    switch (kind) {
    case MS_ROUND_RECT: return new GShapeRoundRect(Gdiplus::RectF(), 20.0f);
    case MS_TRIANGLE: return new GShapeTriangle(Gdiplus::RectF(), 0);
    case MS_TRIANGLE_DOWN: return new GShapeTriangle(Gdiplus::RectF(), 1);
    case MS_WEDGE: return new GShapeWedge(Gdiplus::RectF(), 0.7f, 1.0f, 0);
    case MS_WEDGE_1: return new GShapeWedge(Gdiplus::RectF(), 0.7f, 1.0f, 1);
    case MS_TRAPEZOID: return new GShapeTrapezoid(Gdiplus::RectF(), 0.6f, 0);
    case MS_TRAPEZOID_1: return new GShapeTrapezoid(Gdiplus::RectF(), 0.6f, 1);
    case MS_ELLIPSE: return new GShapeEllipse();
    case MS_ROUND: return new GShapeRound();
    case MS_DIAMOND: return new GShapeDiamond();
    case MS_SEMICIRCLE_RECT: return new GShapeSemiCircularAndRect(Gdiplus::RectF(), 0);
    case MS_SEMICIRCLE_RECT_1: return new GShapeSemiCircularAndRect(Gdiplus::RectF(), 1);
    case MS_SEMICIRCLE_RECT_4: return new GShapeSemiCircularAndRect(Gdiplus::RectF(), 4);
    default: return new GShapeRect();
    }
}

// The numbers overlap with the marker kinds but mean other shapes: 2 is a wedge here and a
// triangle in CreateMarkerKindShape. A style must therefore go to the table of its own class.
GShape* CreateNeedleStyleShape(int style)
{
    switch (style) {
    case NS_RECT:
    case STYLE_USER_PICTURE: return new GShapeRect();
    case NS_WEDGE: return new GShapeWedge(Gdiplus::RectF(), 0.7f, 1.0f, 0);
    case NS_TRAPEZOID: return new GShapeTrapezoid(Gdiplus::RectF(), 0.6f, 0);
    case NS_SEMICIRCLE_RECT: return new GShapeSemiCircularAndRect(Gdiplus::RectF(), 0);
    case NS_SEMICIRCLE_RECT_1: return new GShapeSemiCircularAndRect(Gdiplus::RectF(), 1);
    case NS_SEMICIRCLE_RECT_4: return new GShapeSemiCircularAndRect(Gdiplus::RectF(), 4);
    case NS_CUSTOM: return new GShapeCustom(Gdiplus::RectF(), 0.5f, 0.65f, 0);
    case NS_DIAMOND: return new GShapeDiamond2();
    default: return new GShapeTriangle(Gdiplus::RectF(), 0);
    }
}

// Runs for markers too, before their own constructor, which keeps these colours. It also leaves
// the style at 0, which a marker reads as MS_RECT instead of a triangle.
GMemberNeedleRound::GMemberNeedleRound()
{
    m_length = 50.0;
    m_border.m_color = 0x40000000;
    m_fill.m_fillType = FILL_LINEAR_HORIZONTAL;
    m_fill.m_color1 = 0xFFFFFFFF;
    m_fill.m_color2 = 0xFFFF0000;
    m_style = NS_TRIANGLE;
    m_typeId = GT_NEEDLE_ROUND;
    m_baseName = L"Needle";
}

GMemberNeedleRound* GMemberNeedleRound::Clone() const { return new GMemberNeedleRound(*this); }

void GMemberNeedleRound::Serialize(GArchive& ar)
{
    SerializeStyleThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_mask.Serialize(ar);
            m_shadow.Serialize(ar);
            ar.WriteValue(m_width);
            ar.WriteValue(m_length);
            ar.WriteValue(m_radius);
            return;
        }
        // Everything is read into locals and checked before the first member is assigned, so a
        // failed read leaves the element as it was. The reads must keep the order of the writes
        // above, and stored markers use the same layout.
        MaskHelper mask;
        ShadowHelper shadow;
        double width = 0, length = 0, radius = 0;
        mask.Serialize(ar);
        shadow.Serialize(ar);
        ar.ReadValue(width);
        ar.ReadValue(length);
        ar.ReadValue(radius);
        RequireFinite(width);
        RequireFinite(length);
        RequireFinite(radius);
        m_mask.TakeStored(mask);
        m_shadow = shadow;
        m_width = width;
        m_length = length;
        m_radius = radius;
    });
}

GShape* GMemberNeedleRound::CreateShape(int style)
{
    return CreateSizedShape(m_layer, CreateNeedleStyleShape, style, m_width, m_length);
}

GPaintCircular* GMemberNeedleRound::CreatePainter(bool shadow)
{
    if (!m_layer)
        return nullptr;
    LayerFrame f = FrameOf(*m_layer);
    // The scale's upper end is the minimum plus the span, and the dial's end is the start plus the
    // sweep. With minimum 0, span 100, start 30 and sweep 300, the range 0..100 goes onto 30..330,
    // and a value of 120 is held at 330.
    const double lo = m_layer->GetValueMinimum();
    const double start = m_layer->GetStartAngle();
    const float angle = MapValueClamped(m_value, lo, lo + m_layer->GetValueSpan(), start,
                                        start + m_layer->GetSweepAngle());
    auto* painter = new GPaintCircular();
    // Drops whatever angles a new painter starts with, so that exactly one pointer is stamped.
    painter->m_angles.clear();
    painter->m_angles.push_back(angle);
    painter->m_anchorMode = 0;
    // Moves only the local copy of the frame, so the layer stays put. It has to come before
    // SetByRadius, which takes the centre from that copy.
    if (shadow) {
        const Gdiplus::PointF off = m_shadow.GetOffset(f.unit);
        f.cx += off.X;
        f.cy += off.Y;
    }
    painter->m_rect.SetByRadius(float(m_radius * f.unit), f.cx, f.cy);
    return painter;
}

bool GMemberNeedleRound::BeginMask(Gdiplus::Graphics* g) { return m_mask.ClipMember(*this, g); }

Gdiplus::Region* GMemberNeedleRound::CreateRegion()
{
    // The path is only lent to MemberRegion and is freed on return; the region passes to the
    // caller.
    std::unique_ptr<Gdiplus::GraphicsPath> path(CreatePath());
    return m_mask.MemberRegion(*this, path.get());
}

bool GMemberNeedleRound::ValueFromPoint(int x, int y, double* value) { return ValueFromDialPoint(value, -1, x, y); }

// Does not check the index, so callers must first limit it to 0..7.
void GMemberNeedleRound::ApplyPresetColours(int index)
{
    ApplyPointerPreset(kPresets[index], m_border, m_fill, m_width);
}

// Presets 0 and 1 only recolour the needle and keep its current style.
void GMemberNeedleRound::ApplyPreset(int index)
{
    if (index < 0 || index > 7)
        return;
    ApplyPresetColours(index);
    if (index >= 2 && index <= 6)
        SetStyle(NS_WEDGE);
    else if (index == 7)
        SetStyle(NS_TRAPEZOID);
}

GMemberMarkerRound::GMemberMarkerRound()
{
    m_width = 10.0;
    m_length = 10.0;
    m_radius = 50.0;
    m_typeId = GT_MARKER_ROUND;
    m_baseName = L"Needle";
}

GMemberMarkerRound* GMemberMarkerRound::Clone() const { return new GMemberMarkerRound(*this); }

void GMemberMarkerRound::ApplyPreset(int index)
{
    if (index < 0 || index > 7)
        return;
    ApplyPresetColours(index);
    if (index >= 2 && index <= 5)
        SetStyle(MS_RECT);
    else if (index == 6)
        SetStyle(MS_TRIANGLE);
    else if (index == 7) {
        SetStyle(MS_TRIANGLE_DOWN);
        // The only preset that changes the length. It must follow ApplyPresetColours, which sets
        // the width copied here.
        m_length = m_width;
    }
}

GShape* GMemberMarkerRound::CreateShape(int style)
{
    return CreateSizedShape(m_layer, CreateMarkerKindShape, style, m_width, m_length);
}

} // namespace GGauge
