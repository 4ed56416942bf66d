/*
 * Draws rotary knobs that follow the value, either as a body, a handle and an inner disc painted
 * in turn or as one picture turned as a whole. The style number picks the way, and drawing, live
 * bounds and outline branch on the same style ranges, so a change to a range has to reach all
 * three. For the vector styles PrepareParts writes the layer, style, size and value into the parts
 * right before they are used, and the order it returns is the paint order. The picture knob shares
 * the strip loading and the turning code but has its own style range.
 */
#include "model/Knobs.h"

#include "model/GGroup.h"
#include "model/LayerFrame.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GPaintCircular.h"
#include "rendering/ScaleMath.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"
#include "resources/PictureIds.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// The dial angle of a value on the layer, clamped to the dial.
float AngleOfValue(const GGroup& layer, double value)
{
    // Span and sweep are lengths, not end points. With minimum 0, span 100, start 135 and sweep
    // 270, the dial runs from 135 to 405, and a value of 120 is held at 405.
    const double lo = layer.GetValueMinimum(), start = layer.GetStartAngle();
    return MapValueClamped(value, lo, lo + layer.GetValueSpan(), start, start + layer.GetSweepAngle());
}

// The picture knob's square of half side `size` grid units about the layer
// centre, and the dial painter that turns it to the value's angle.
void PlaceIndicator(GGroup& layer, double value, double size, GShapeRect& shape, GPaintCircular& painter)
{
    // The shape and the painter's rectangle take the same half side and centre and have to agree.
    // With size 45 and a unit of 2 pixels, the half side is 90.
    const LayerFrame f = FrameOf(layer);
    const float s = float(size * f.unit);
    shape.SetRect(Position(s, f.cx, f.cy));
    painter.m_anchorMode = 0;
    painter.m_angles.assign(1, AngleOfValue(layer, value));
    painter.m_rect.SetByRadius(s, f.cx, f.cy);
}

struct FillRow {
    int type;
    Gdiplus::ARGB colour1, colour2;
};

struct KnobPreset {
    FillRow handle, inner;
    int bodyBorderStyle;
    Gdiplus::ARGB bodyBorderColour;
    FillRow body;
};

// The rows stand in the order of vector styles 0..2, because ApplyPreset uses one index both as
// the style and as the row.
constexpr KnobPreset kPresets[3] = {
    {{1, 0xFFD5D5D5, 0xFFFFFFFF}, {3, 0xFF8A8A8A, 0xFFFFFFFF}, 4, 0xFFF0F0F0, {1, 0xFF000000, 0xFF787878}},
    {{7, 0xFFB9B9B9, 0xFFFFFFFF}, {3, 0xFF056798, 0xFF0485C6}, 4, 0xFF000000, {1, 0xFF1B3B6A, 0xFF086390}},
    {{1, 0xFF767676, 0xFFCCCCCC}, {1, 0xFF828282, 0xFFDCDCDC}, 5, 0xFFF0F0F0, {5, 0xFFDCDCDC, 0xFF464646}},
};

void SetFill(FillHelper& fill, const FillRow& row)
{
    fill.m_fillType = row.type;
    fill.m_color1 = row.colour1;
    fill.m_color2 = row.colour2;
}

// A part copy belongs to no layer until a draw hands it its knob's.
template <class Part>
void CopyPart(Part& to, const Part& from)
{
    // The assignment may bring the source's layer pointer along, so the pointer is cleared after
    // it and not before.
    to = from;
    to.m_layer = nullptr;
}

} // namespace

// ---- knob parts -------------------------------------------------------------

GMbKnobBg::GMbKnobBg()
{
    // Radius and style are only starting values here; PrepareParts sets both before a knob uses
    // its parts.
    m_radius = 7.5;
    m_style = 0;
    m_typeId = GT_KNOB_BACK;
    m_baseName = L"Temp";
}

GMbKnobBg* GMbKnobBg::Clone() const { return new GMbKnobBg(*this); }

GShape* GMbKnobBg::CreateShape(int style)
{
    if (!m_layer)
        return nullptr;
    const LayerFrame f = FrameOf(*m_layer);
    const Position square(float(m_radius * f.unit), f.cx, f.cy);
    // A style without a case gives null, which the callers take as nothing to draw. The caller
    // owns the shape.
    switch (style) {
    case 0:
    case STYLE_USER_PICTURE: return new GShapeEllipse(square);
    case 1: return new GShapeWheel(square, 6, 0.93f, 0.4f);
    case 2: return new GShapeWheel(square, 6, 0.96f, 0.5f);
    case 3: return new GShapeWheel(square, 6, 0.96f, 0.8f);
    case 4: return new GShapeWheel(square, 9, 0.96f, 0.5f);
    case 5: return new GShapeWheel(square, 15, 0.96f, 0.5f);
    case 6: return new GShapeWheel2(square, 12, 0.08f);
    case 7: return new GShapeWheel2(square, 18, 0.08f);
    default: return nullptr;
    }
}

GPaintCircular* GMbKnobBg::CreatePartPainter()
{
    if (!m_layer)
        return nullptr;
    const LayerFrame f = FrameOf(*m_layer);
    auto* painter = new GPaintCircular();
    // Radius and centre are worked out as in CreateShape, since the painter and the shape are used
    // as a pair; change one only together with the other. The caller owns the painter.
    painter->m_angles.assign(1, AngleOfValue(*m_layer, m_value));
    painter->m_anchorMode = 0;
    painter->m_rect.SetByRadius(float(m_radius * f.unit), f.cx, f.cy);
    return painter;
}

void GMbKnobBg::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePartPainter());
    if (shape && painter) {
        // The cache is a member of the part while the painter lives for one call, so a stamp can
        // serve later draws too.
        painter->m_stampCache = &m_stamp;
        painter->Draw(g, shape.get(), fill.get(), border.get());
    }
}

// Finds a circle in pixels that this disc is sure to cover completely, by building the same pieces
// as Draw and examining the stamp. False means that no such circle can be promised; the centre may
// have been written by then, so use the outputs only after true.
bool GMbKnobBg::OpaqueDisc(Gdiplus::PointF* centre, float* radius)
{
    if (!m_layer || !centre || !radius)
        return false;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePartPainter());
    if (!shape || !painter || (fill && fill->GetPictureMode() != 0) || !GStampCache::CanKeep(fill.get()))
        return false;
    // The same stamp Draw takes from the cache next.
    std::unique_ptr<GShape> clone(shape->Clone());
    GPictureHolder* stamp = clone ? m_stamp.Get(border.get(), clone.get(), fill.get()) : nullptr;
    if (!stamp || !painter->StampCentre(clone.get(), stamp, centre))
        return false;
    // A destination pixel samples the four stamp pixels whose centres lie
    // within a diagonal of its position; a little more covers the rounding
    // of the turn.
    const double r = m_stamp.OpaqueRadius() - std::sqrt(2.0) - 0.05;
    // An opaque radius of 40 leaves about 38.5, while 2.4 leaves less than 1 and is refused. The
    // negated comparison also refuses a NaN.
    if (!(r > 1))
        return false;
    *radius = float(r);
    return true;
}

bool GMbKnobBg::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    // The return value tells whether the box is known, not whether something is drawn: an empty
    // box with true means that the part paints nothing. The caller must pass a valid bounds
    // pointer.
    if (!m_layer || shadow)
        return false;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePartPainter());
    if (!shape || !painter) {
        // Nothing is drawn: an empty box.
        *bounds = Gdiplus::Rect();
        return true;
    }
    return painter->StampBounds(shape.get(), fill.get(), border.get(), bounds);
}

Gdiplus::GraphicsPath* GMbKnobBg::CreatePath()
{
    // Without a layer both calls give null, and so does this method.
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintCircular> painter(CreatePartPainter());
    return shape && painter ? painter->CreatePath(shape.get()) : nullptr;
}

GMbKnobHandle::GMbKnobHandle()
{
    m_width = 10.0;
    m_length = 50.0;
    m_radius = 7.5;
    m_style = 0;
    m_border.m_style = 5;
    m_typeId = GT_KNOB_HANDLE;
    m_baseName = L"Temp";
}

GMbKnobHandle* GMbKnobHandle::Clone() const { return new GMbKnobHandle(*this); }

// ---- knob -------------------------------------------------------------------

GMbKnob::GMbKnob()
{
    m_style = 0;
    m_state = MEMBER_STATE_KNOB;
    m_inner.m_border.m_style = 5;
    m_typeId = GT_KNOB;
    m_baseName = L"Knob";
    m_version = 2;
}

GMbKnob::GMbKnob(const GMbKnob& other)
    : IMbV3Update(other), m_size(other.m_size), m_mappingMode(other.m_mappingMode)
{
    CopyPart(m_body, other.m_body);
    CopyPart(m_handle, other.m_handle);
    CopyPart(m_inner, other.m_inner);
}

GMbKnob& GMbKnob::operator=(const GMbKnob& other)
{
    if (this != &other) {
        IMbV3Update::operator=(other);
        CopyPart(m_body, other.m_body);
        CopyPart(m_handle, other.m_handle);
        CopyPart(m_inner, other.m_inner);
        m_size = other.m_size;
        m_mappingMode = other.m_mappingMode;
    }
    return *this;
}

GMbKnob* GMbKnob::Clone() const { return new GMbKnob(*this); }

int GMbKnob::GetStyleKind(int style)
{
    if (style == STYLE_USER_PICTURE)
        return 2;
    return style >= 4 ? 1 : 0;
}

void GMbKnob::LoadStrip(int resourceId)
{
    // The old picture goes first and the flag rises only after a load that gave at least one
    // frame. A failed load therefore leaves no picture, not the one of the previous style.
    m_fill.m_pictureFlag = 0;
    m_fill.m_picture.Clear();
    if (m_fill.LoadPictureResource(resourceId) && m_fill.m_picture.GetFrameCount() > 0)
        m_fill.m_pictureFlag = 1;
    else
        m_fill.m_picture.Clear();
}

void GMbKnob::SetStripStyle(int style, int first, int last)
{
    // The user-picture style only stores the number, as its image comes from SetUserPicture and
    // must survive here. Styles first..last map in order to the strips: style 6 in the knob's
    // range 4..19 and style 2 in the picture knob's range 0..15 both load IDB_KNOB_STRIP_FIRST +
    // 2. Other styles drop the picture.
    m_style = style;
    if (style == STYLE_USER_PICTURE)
        return;
    if (style >= first && style <= last) {
        LoadStrip(IDB_KNOB_STRIP_FIRST + (style - first));
        return;
    }
    m_fill.m_pictureFlag = 0;
    m_fill.m_picture.Clear();
}

void GMbKnob::SetStyle(int style) { SetStripStyle(style, 4, 19); }

void GMbKnob::SetLayer(GGroup* layer)
{
    GMember::SetLayer(layer);
    // The parts find their geometry and angle through their own layer pointers, so these have to
    // follow the knob's.
    m_body.SetLayer(layer);
    m_handle.SetLayer(layer);
    m_inner.SetLayer(layer);
}

int GMbKnob::SetInteractive(bool on)
{
    m_state = on ? MEMBER_STATE_KNOB : MEMBER_STATE_DISPLAY;
    return m_state;
}

bool GMbKnob::ValueFromPoint(int x, int y, double* value) { return ValueFromDialPoint(value, m_mappingMode, x, y); }

std::vector<GMember*> GMbKnob::PrepareParts()
{
    // Each successful call rewrites the parts' style, size and value from the knob, so changes
    // made to those on a part do not last, while fill colours and borders do. The pointers
    // returned lead to members of this knob, bottom part first, and are not to be deleted.
    if (!m_layer || m_style < 0 || m_style > 2)
        return {};
    const double R = m_size, v = m_value;
    auto disc = [this](GMbKnobBg& part, int style, double radius, double value) {
        part.SetLayer(m_layer);
        // The qualified call bypasses any override in the part's class: it stores the number,
        // clears the picture flag and empties the picture.
        part.IV3Update::SetStyle(style);
        part.m_radius = radius;
        part.SetValue(value);
    };
    auto handle = [this, v](int style, double radius, double width, double length) {
        m_handle.SetLayer(m_layer);
        m_handle.IV3Update::SetStyle(style);
        m_handle.m_radius = radius;
        m_handle.m_width = width;
        m_handle.m_length = length;
        m_handle.SetValue(v);
    };
    switch (m_style) {
    case 0:
        // For a size of 20 this gives an inner radius of 15 and a handle of radius 18.6, width 6.6
        // and length 4.6.
        disc(m_body, 6, R, v);
        disc(m_inner, 0, 0.75 * R, v);
        handle(MS_TRIANGLE, 0.93 * R, 0.33 * R, 0.23 * R);
        return {&m_body, &m_inner, &m_handle};
    case 1:
        disc(m_body, 2, R, v);
        // The handle comes before the inner disc here, so the disc lies on top wherever the two
        // overlap.
        handle(MS_WEDGE, 0.9 * R, 0.2 * R, 0.545 * R);
        disc(m_inner, 0, 0.603 * R, v);
        return {&m_body, &m_handle, &m_inner};
    default:
        // The body gets a fixed value in place of the knob's, so it stands still while the inner
        // disc and the handle turn. AngleOfValue still clamps the 180 to the layer's range.
        disc(m_body, 0, R, 180.0);
        disc(m_inner, 0, 0.9 * R, v);
        handle(MS_ROUND, 0.7 * R, 0.33 * R, 0.33 * R);
        return {&m_body, &m_inner, &m_handle};
    }
}

void GMbKnob::DrawVectorKnob(Gdiplus::Graphics* g)
{
    const std::vector<GMember*> parts = PrepareParts();
    // The parts under the inner disc need not be sampled where the disc is
    // fully opaque: it covers those pixels right after. The stamps are drawn
    // with a turn of their own in place of the graphics' transform, so the
    // disc's place is known only when that transform is the identity.
    const auto inner = std::find(parts.begin(), parts.end(), &m_inner);
    Gdiplus::PointF centre;
    float radius = 0;
    bool cover = false;
    // An inner disc in first place would have nothing beneath it to skip, and an empty part list
    // ends here as well. OpaqueDisc comes last because it builds a stamp, which is wasted work
    // when the transform rules the cover out.
    if (g && inner != parts.end() && inner != parts.begin()) {
        Gdiplus::Matrix world;
        cover = g->GetTransform(&world) == Gdiplus::Ok && world.IsIdentity() && m_inner.OpaqueDisc(&centre, &radius);
    }
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // Parts before the inner disc get the circle; the disc itself and the parts after it get
        // null and are painted in full. Styles 0 and 2 thus trim only the body, style 1 the body
        // and the handle.
        if (cover)
            g->InternalSetCovered(it < inner ? &centre : nullptr, radius);
        (*it)->Draw(g);
    }
    if (cover)
        g->InternalSetCovered(nullptr, 0);
}

void GMbKnob::DrawIndicator(Gdiplus::Graphics* g, double size)
{
    if (!g || !m_layer)
        return;
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    GShapeRect shape;
    GPaintCircular painter;
    PlaceIndicator(*m_layer, m_value, size, shape, painter);
    painter.Draw(g, &shape, fill.get(), nullptr);
}

bool GMbKnob::IndicatorBounds(double size, Gdiplus::Rect* bounds)
{
    if (!m_layer)
        return false;
    // Uses the same fill and PlaceIndicator as DrawIndicator, so that the box fits what is
    // painted; keep the two in step.
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    GShapeRect shape;
    GPaintCircular painter;
    PlaceIndicator(*m_layer, m_value, size, shape, painter);
    return painter.StampBounds(&shape, fill.get(), nullptr, bounds);
}

bool GMbKnob::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    if (shadow || !bounds)
        return false;
    if ((m_style >= 4 && m_style <= 19) || m_style == STYLE_USER_PICTURE)
        return IndicatorBounds(m_size, bounds);
    if (m_style < 0 || m_style > 2) {
        *bounds = Gdiplus::Rect(); // draws nothing
        return true;
    }
    // Without a layer the part list is empty and the result is true with an empty box, whereas the
    // picture styles above return false in that case.
    Gdiplus::Rect all;
    bool any = false;
    for (GMember* part : PrepareParts()) {
        Gdiplus::Rect r;
        // One part without a known box makes the box of the whole knob unknown.
        if (!part->GetLiveBounds(false, &r))
            return false;
        // An empty box at the origin would stretch the union to (0, 0), so it is left out.
        if (r.Width <= 0 || r.Height <= 0)
            continue;
        if (any) {
            // The union is built from edges, not from sizes: a 20 by 20 box at (10, 10) and a 10
            // by 10 box at (25, 5) give a 25 by 25 box at (10, 5).
            const int x0 = std::min(all.X, r.X), y0 = std::min(all.Y, r.Y);
            const int x1 = std::max(all.GetRight(), r.GetRight()), y1 = std::max(all.GetBottom(), r.GetBottom());
            all = Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0);
        } else {
            all = r;
        }
        any = true;
    }
    *bounds = all;
    return true;
}

void GMbKnob::Draw(Gdiplus::Graphics* g)
{
    // Style 3 lies between the two ranges and, like other numbers outside them, draws nothing.
    if (m_style >= 0 && m_style <= 2)
        DrawVectorKnob(g);
    else if ((m_style >= 4 && m_style <= 19) || m_style == STYLE_USER_PICTURE)
        DrawIndicator(g, m_size);
}

Gdiplus::GraphicsPath* GMbKnob::CentredSquarePath(double factor)
{
    if (!m_layer)
        return nullptr;
    const LayerFrame f = FrameOf(*m_layer);
    // Based on the shorter side of the layer and not on m_size: a layer of 200 by 120 with factor
    // 0.5 gives a half side of 30, a square 60 pixels wide.
    const float half = std::min(f.rect.Width, f.rect.Height) * 0.5f;
    GShapeRect shape(Position(float(half * factor), f.cx, f.cy));
    return shape.CreatePath();
}

Gdiplus::GraphicsPath* GMbKnob::CreatePath()
{
    if (m_style >= 0 && m_style <= 2) {
        // Called for its effect as well as its result: it gives m_body the current layer, style
        // and radius, without which the outline could be that of an earlier state. The body alone
        // makes the outline.
        if (PrepareParts().empty())
            return nullptr;
        return m_body.CreatePath();
    }
    if ((m_style >= 4 && m_style <= 19) || m_style == STYLE_USER_PICTURE)
        return CentredSquarePath(1.0);
    return nullptr;
}

void GMbKnob::ApplyPreset(int index)
{
    // Runs for any index, so 4..19 load their strip and stop there. The colours and borders set
    // below last, because PrepareParts does not touch them.
    SetStyle(index);
    if (index < 0 || index > 2)
        return;
    const KnobPreset& row = kPresets[index];
    SetFill(m_handle.m_fill, row.handle);
    SetFill(m_inner.m_fill, row.inner);
    m_body.m_border.m_width = 0.2f;
    m_body.m_border.m_style = row.bodyBorderStyle;
    m_body.m_border.m_color = row.bodyBorderColour;
    SetFill(m_body.m_fill, row.body);
}

void GMbKnob::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            SerializeSettings(ar);
            m_body.Serialize(ar);
            m_handle.Serialize(ar);
            m_inner.Serialize(ar);
            ar.WriteValue(m_size);
            ar.WriteValue<int32_t>(m_mappingMode);
            return;
        }
        // Temporaries take the blocks in the order they were written, and the members change only
        // after the last read and check. A throw before that leaves the knob's style, parts and
        // size alone.
        IV3Update style;
        GMbKnobBg body, inner;
        GMbKnobHandle handle;
        double size = 0;
        int32_t mapping = m_mappingMode;
        style.SerializeSettings(ar);
        body.Serialize(ar);
        handle.Serialize(ar);
        inner.Serialize(ar);
        ar.ReadValue(size);
        // Has to come before the range test, since a NaN compares false with 1e9 and would pass
        // it.
        RequireFinite(size);
        if (std::fabs(size) > 1e9)
            throw GBadValueException(); // no knob's size; kept within float range

        // Blocks of version 1 end with the size; for them the knob keeps the mapping mode it has
        // now.
        if (m_loadedVersion > 1)
            ar.ReadValue(mapping);
        static_cast<IV3Update&>(*this) = style;
        // The loaded parts hold no layer after this, until SetLayer or PrepareParts hands them the
        // knob's.
        CopyPart(m_body, body);
        CopyPart(m_handle, handle);
        CopyPart(m_inner, inner);
        m_size = size;
        m_mappingMode = mapping;
    });
}

// ---- picture knob -----------------------------------------------------------

GMbImageKnob::GMbImageKnob()
{
    m_size = 45.0;
    // Sets the number without SetStyle, so no strip is loaded until a style or preset is applied.
    m_style = 0;
    m_state = MEMBER_STATE_KNOB;
    m_inner.m_border.m_style = 5;
    m_typeId = GT_IMAGE_KNOB;
    m_baseName = L"Knob";
}

GMbImageKnob* GMbImageKnob::Clone() const { return new GMbImageKnob(*this); }

int GMbImageKnob::GetStyleKind(int style)
{
    if (style == STYLE_USER_PICTURE)
        return 2;
    return style >= 0 ? 1 : 0;
}

void GMbImageKnob::SetStyle(int style) { SetStripStyle(style, 0, 15); }

// There is no branch on the style: 0..2 are strips here, not the vector knobs they stand for in
// the base class.
void GMbImageKnob::Draw(Gdiplus::Graphics* g) { DrawIndicator(g, m_size); }

bool GMbImageKnob::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    return !shadow && bounds && IndicatorBounds(m_size, bounds);
}

Gdiplus::GraphicsPath* GMbImageKnob::CreatePath()
{
    // The outline depends on the style and not on m_size. On a layer whose shorter side is 200
    // pixels, the square is about 74 wide by default, 100 for styles 7..10 and about 80 for styles
    // 3 and 4.
    double factor = double(0.37f);
    if (m_style >= 7 && m_style <= 10)
        factor = 0.5;
    else if (m_style == 3 || m_style == 4)
        factor = double(0.4f);
    return CentredSquarePath(factor);
}

} // namespace GGauge
