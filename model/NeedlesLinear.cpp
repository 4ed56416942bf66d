/*
 * Draws values along a straight track as a bar, a marker or a thermometer. In each case
 * TrackPositionOf turns the value into a position from 0 to 360, and a painter configured from the
 * layer's pixel frame places the shape there. Painters are built afresh for each use, so drawing,
 * bounds and outlines follow the current layer, size and value without any cached state. Lengths
 * are kept in grid units and multiplied by the frame's unit when a painter is made. Loading reads
 * into locals and assigns the members last.
 */
#include "model/NeedlesLinear.h"

#include "model/GGroup.h"
#include "model/LayerFrame.h"
#include "model/NeedlesRound.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GPaintLinearBar.h"
#include "rendering/GPaintThermometerT.h"
#include "rendering/ScaleMath.h"
#include "rendering/GShape.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// The preset rows of the bar and the linear marker.
constexpr PointerPresetRow kBarPresets[8] = {
    {4, 0x40000000, 5, 0xFFFF0000, 0xFFFFFFFF, false}, {4, 0x40000000, 5, 0xFFFFFFFF, 0xFF418CF0, false},
    {4, 0xFF000000, 5, 0xFFFF0000, 0xFFFFFFFF, true},  {5, 0xFF000000, 0, 0xFF000000, 0xFFFF0000, false},
    {4, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false}, {5, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false},
    {4, 0xFF000000, 5, 0xFFFF0000, 0xFFFFFFFF, false}, {4, 0xFF000000, 5, 0xFFFFFFFF, 0xFFFF0000, false},
};

// ApplyPreset indexes this table directly after testing for 0 to 7, so the number of rows and that
// test must change together.
constexpr PointerPresetRow kMarkerPresets[8] = {
    {4, 0x40000000, 5, 0xFFFFFFFF, 0xFFFF0000, false}, {4, 0x40000000, 1, 0xFFFFFFFF, 0xFF418CF0, false},
    {4, 0xFF000000, 1, 0xFFFF0000, 0xFFFFFFFF, true},  {5, 0xFF000000, 0, 0xFF000000, 0xFFFF0000, false},
    {4, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false}, {5, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false},
    {4, 0xFF000000, 1, 0xFFFF0000, 0xFFFFFFFF, false}, {4, 0xFF000000, 1, 0xFFFFFFFF, 0xFFFF0000, false},
};

// The thermometer's rows; `noTube` leaves the tube unfilled.
struct ThermometerRow {
    int borderStyle;
    Gdiplus::ARGB borderColour;
    int fillType;
    Gdiplus::ARGB colour1, colour2;
    // When true, ApplyPreset sets the tube's fill type to none after it has set the tube's default
    // fill.
    bool noTube;
};

// Rows 3 and 5 are the ones without a tube fill; they also use border style 5 and fill type 0.
constexpr ThermometerRow kThermometerPresets[8] = {
    {4, 0x40000000, 5, 0xFFFFFFFF, 0xFFFF0000, false}, {4, 0x40000000, 5, 0xFFFFFFFF, 0xFF418CF0, false},
    {4, 0xFF000000, 5, 0xFFFF0000, 0xFFFFFFFF, false}, {5, 0xFF000000, 0, 0xFF000000, 0xFFFF0000, true},
    {4, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, false}, {5, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFF0000, true},
    {4, 0xFF000000, 5, 0xFFFF0000, 0xFFFFFFFF, false}, {4, 0xFF000000, 5, 0xFFFFFFFF, 0xFFFF0000, false},
};

// Checks each number as it is read, so a non-finite one stops the load before the caller has
// assigned a member.
void ReadFinite(GArchive& ar, double& v)
{
    ar.ReadValue(v);
    RequireFinite(v);
}

// The whole pixels of a path's bounds grown by the border's reach and two
// pixels of anti-aliasing; false for no path.
bool PathPixels(Gdiplus::GraphicsPath* path, const GBorder* border, Gdiplus::Rect* bounds)
{
    // On failure the result is false and the caller's rectangle is left untouched.
    Gdiplus::RectF r;
    if (!path || path->GetBounds(&r) != Gdiplus::Ok)
        return false;
    // A border 1.5 pixels wide gives a margin of 2 + 2 = 4 pixels on each side; without a border
    // it is 2.
    const float grow = (border ? std::ceil(border->m_width) : 0.0f) + 2.0f;
    const float x0 = r.X - grow, y0 = r.Y - grow, x1 = r.X + r.Width + grow, y1 = r.Y + r.Height + grow;
    // This must come before the conversion to int, which is undefined for NaN and for values out
    // of int's range. The limit of 1e7 also keeps the differences below well inside that range.
    for (float v : {x0, y0, x1, y1})
        if (!std::isfinite(v) || std::fabs(v) > 1e7f)
            return false;
    // The near edges round down and the far edges round up, so a partly covered pixel is included:
    // edges at 10.2 and 19.5 give 10 and 20, a width of 10.
    const int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
    *bounds = Gdiplus::Rect(ix0, iy0, int(std::ceil(x1)) - ix0, int(std::ceil(y1)) - iy0);
    return true;
}

} // namespace

// The track uses the scale 0 to 360 whatever the layer's value range is. With a range of 0 to 200,
// the value 50 gives 90. A value beyond either end stays at that end, and an element without a
// layer gives 0.
double TrackPositionOf(const GMember& member)
{
    if (!member.m_layer)
        return 0;
    const double lo = member.m_layer->GetValueMinimum();
    return MapValueClamped(member.m_value, lo, lo + member.m_layer->GetValueSpan(), 0, 360);
}

// ---- bar ----------------------------------------------------------------------

GMemberNeedleBarLine::GMemberNeedleBarLine()
{
    m_typeId = GT_NEEDLE_BAR_LINE;
    m_baseName = L"Needle";
}

GMemberNeedleBarLine* GMemberNeedleBarLine::Clone() const { return new GMemberNeedleBarLine(*this); }

void GMemberNeedleBarLine::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_border.Serialize(ar);
            m_fill.Serialize(ar);
            m_shadow.Serialize(ar);
            ar.WriteValue(m_barWidth);
            ar.WriteValue(m_offset);
            ar.WriteValue<int32_t>(m_reverse);
            ar.WriteValue<int32_t>(m_anchorMode);
            return;
        }
        // The locals keep a read that throws from leaving a half-loaded bar. The reads must follow
        // the order of the writes above, since the block carries no field names.
        GBorderSetting border = m_border;
        FillHelper fill(m_fill);
        ShadowHelper shadow;
        double barWidth = 0, offset = 0;
        int32_t reverse = 0, anchorMode = 0;
        border.Serialize(ar);
        fill.Serialize(ar);
        shadow.Serialize(ar);
        ReadFinite(ar, barWidth);
        ReadFinite(ar, offset);
        ar.ReadValue(reverse);
        ar.ReadValue(anchorMode);
        m_border = border;
        m_fill = fill;
        m_shadow = shadow;
        m_barWidth = barWidth;
        m_offset = offset;
        m_reverse = reverse;
        m_anchorMode = anchorMode;
    });
}

// The one place where the bar's geometry is set up, shared by Draw, DrawShadow, GetLiveBounds and
// CreatePath so that they agree. The caller owns the painter; without a layer there is none.
GPaintLinearBarH* GMemberNeedleBarLine::CreatePainter(bool shadow)
{
    if (!m_layer)
        return nullptr;
    const LayerFrame f = FrameOf(*m_layer);
    GPaintLinearBarH* painter = m_layer->IsVertical() ? new GPaintLinearBarV() : new GPaintLinearBarH();
    Gdiplus::RectF rect = f.rect;
    if (shadow) {
        // The shadow is the same bar in a shifted rectangle; thickness, offset and position stay
        // equal to those of the bar itself.
        const Gdiplus::PointF off = m_shadow.GetOffset(f.unit);
        rect.Offset(off.X, off.Y);
    }
    static_cast<Gdiplus::RectF&>(painter->m_rect) = rect;
    painter->m_offset = float(m_offset * f.unit);
    painter->m_anchorMode = m_anchorMode;
    painter->m_thickness = m_barWidth * f.unit;
    painter->m_reverse = m_reverse;
    // A reversed bar starts from the maximum end of the track instead of the minimum end; the
    // position of the value itself is not mirrored.
    painter->m_start = m_reverse ? 360 : 0;
    painter->m_values.assign(1, TrackPositionOf(*this));
    return painter;
}

void GMemberNeedleBarLine::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    std::unique_ptr<GPaintLinearBarH> painter(CreatePainter(false));
    if (painter)
        painter->Draw(g, fill.get(), border.get());
}

void GMemberNeedleBarLine::DrawShadow(Gdiplus::Graphics* g)
{
    if (!g || !m_layer || !HasShadow())
        return;
    // The shadow takes its fill from the shadow settings and gets no border, which is why
    // GetLiveBounds leaves the border out for a shadow too.
    std::unique_ptr<GFill> fill(m_shadow.CreateFill());
    std::unique_ptr<GPaintLinearBarH> painter(CreatePainter(true));
    if (painter)
        painter->Draw(g, fill.get(), nullptr);
}

bool GMemberNeedleBarLine::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    if (!m_layer || !bounds || (shadow && !HasShadow()))
        return false;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(shadow ? nullptr : m_border.CreateBorder(f.unit));
    std::unique_ptr<GPaintLinearBarH> painter(CreatePainter(shadow));
    if (!painter || painter->m_values.empty())
        return false;
    // Declared before the placed shape, so it is still alive when that shape is destroyed at the
    // end of the function.
    GShapeRect rect;
    // Measures the shape placed for the one value that CreatePainter stored, so the bounds follow
    // the bar as it moves rather than covering the whole track.
    std::unique_ptr<GShape> bar(painter->PlaceShape(&rect, painter->m_values.front()));
    std::unique_ptr<Gdiplus::GraphicsPath> path(bar ? bar->CreatePath() : nullptr);
    return PathPixels(path.get(), border.get(), bounds);
}

Gdiplus::GraphicsPath* GMemberNeedleBarLine::CreatePath()
{
    std::unique_ptr<GPaintLinearBarH> painter(CreatePainter(false));
    return painter ? painter->CreatePath() : nullptr;
}

void GMemberNeedleBarLine::ApplyPreset(int index)
{
    // An index outside 0 to 7 changes nothing.
    if (index >= 0 && index <= 7)
        ApplyPointerPreset(kBarPresets[index], m_border, m_fill, m_barWidth);
}

// ---- linear marker -------------------------------------------------------------

GMemberNeedleMarkerLine::GMemberNeedleMarkerLine()
{
    m_style = MS_TRIANGLE;
    m_typeId = GT_NEEDLE_MARKER_LINE;
    m_baseName = L"Needle";
}

GMemberNeedleMarkerLine* GMemberNeedleMarkerLine::Clone() const { return new GMemberNeedleMarkerLine(*this); }

void GMemberNeedleMarkerLine::Serialize(GArchive& ar)
{
    SerializeStyleThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_shadow.Serialize(ar);
            ar.WriteValue(m_width);
            ar.WriteValue(m_length);
            ar.WriteValue(m_offset);
            ar.WriteValue<int32_t>(m_anchorMode);
            return;
        }
        // As with the bar, the members change only after the last read. Shadow, width, length,
        // offset and anchor mode must be read in the order they were written.
        ShadowHelper shadow;
        double width = 0, length = 0, offset = 0;
        int32_t anchorMode = 0;
        shadow.Serialize(ar);
        ReadFinite(ar, width);
        ReadFinite(ar, length);
        ReadFinite(ar, offset);
        ar.ReadValue(anchorMode);
        m_shadow = shadow;
        m_width = width;
        m_length = length;
        m_offset = offset;
        m_anchorMode = anchorMode;
    });
}

GShape* GMemberNeedleMarkerLine::CreateShape(int style)
{
    // Width and length are grid units here; CreateSizedShape converts them to pixels and returns
    // null without a layer.
    return CreateSizedShape(m_layer, CreateMarkerKindShape, style, m_width, m_length);
}

// Builds a painter with a single position, the marker's current value. The layer must be tested
// here, because CreateTrackPainter uses it without a test of its own.
GPaintCircular* GMemberNeedleMarkerLine::CreateLinearPainter(bool shadow)
{
    if (!m_layer)
        return nullptr;
    return CreateTrackPainter({double(float(TrackPositionOf(*this)))}, shadow);
}

// Precondition: the element has a layer. The positions are on the 0 to 360 track scale, not values
// of the layer's range, and one painter can take several of them. The caller owns the result.
GPaintCircular* GMemberNeedleMarkerLine::CreateTrackPainter(std::vector<double> positions, bool shadow)
{
    const LayerFrame f = FrameOf(*m_layer);
    // Both branches are cast to the common base because the conditional operator needs one type
    // for its two results.
    GPaintCircular* painter = m_layer->IsVertical() ? static_cast<GPaintCircular*>(new GPaintLinearV())
                                                     : static_cast<GPaintCircular*>(new GPaintLinearH());
    painter->m_anchorMode = m_anchorMode;
    // The painter's angle list holds track positions here, so 180 means the middle of the track
    // and not a direction.
    painter->m_angles = std::move(positions);
    Gdiplus::RectF rect = f.rect;
    if (shadow) {
        const Gdiplus::PointF off = m_shadow.GetOffset(f.unit);
        rect.Offset(off.X, off.Y);
    }
    static_cast<Gdiplus::RectF&>(painter->m_rect) = rect;
    painter->m_offset = float(m_offset * f.unit);
    return painter;
}

void GMemberNeedleMarkerLine::ApplyPreset(int index)
{
    if (index >= 0 && index <= 7)
        ApplyPointerPreset(kMarkerPresets[index], m_border, m_fill, m_width);
}

// ---- thermometer ---------------------------------------------------------------

GMbNeedleThermometer::GMbNeedleThermometer()
{
    m_typeId = GT_NEEDLE_THERMOMETER;
    m_baseName = L"Needle";
}

GMbNeedleThermometer* GMbNeedleThermometer::Clone() const { return new GMbNeedleThermometer(*this); }

void GMbNeedleThermometer::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_border.Serialize(ar);
            m_valueFill.Serialize(ar);
            m_tubeFill.Serialize(ar);
            ar.WriteValue(m_tubeWidth);
            ar.WriteValue(m_offset);
            ar.WriteValue(m_topExtension);
            ar.WriteValue(m_bulbDepth);
            ar.WriteValue<int32_t>(m_placement);
            ar.WriteValue(m_bulbDiameter);
            return;
        }
        GBorderSetting border = m_border;
        // Starting from copies of the current fills, the two reads work on objects of their own;
        // the members are replaced only after the bulb diameter has been read.
        FillHelper valueFill(m_valueFill), tubeFill(m_tubeFill);
        double tubeWidth = 0, offset = 0, topExtension = 0, bulbDepth = 0, bulbDiameter = 0;
        int32_t placement = 0;
        border.Serialize(ar);
        valueFill.Serialize(ar);
        tubeFill.Serialize(ar);
        ReadFinite(ar, tubeWidth);
        ReadFinite(ar, offset);
        ReadFinite(ar, topExtension);
        ReadFinite(ar, bulbDepth);
        // The placement sits between bulb depth and bulb diameter in the stored block, so these
        // reads cannot be regrouped by type.
        ar.ReadValue(placement);
        ReadFinite(ar, bulbDiameter);
        m_border = border;
        m_valueFill = valueFill;
        m_tubeFill = tubeFill;
        m_tubeWidth = tubeWidth;
        m_offset = offset;
        m_topExtension = topExtension;
        m_bulbDepth = bulbDepth;
        m_placement = placement;
        m_bulbDiameter = bulbDiameter;
    });
}

// Converts the grid sizes to pixels for Draw, GetLiveBounds and CreatePath. The result is null
// only without a layer, and the caller owns it.
GPaintThermometerT* GMbNeedleThermometer::CreatePainter()
{
    if (!m_layer)
        return nullptr;
    const LayerFrame f = FrameOf(*m_layer);
    auto* painter = new GPaintThermometerT();
    painter->m_tubeWidth = float(m_tubeWidth * f.unit);
    painter->m_topExtension = float(m_topExtension * f.unit);
    painter->m_tubeBelow = float(m_bulbDepth * f.unit);
    painter->m_bulbDiameter = float(m_bulbDiameter * f.unit);
    painter->m_offset = float(m_offset * f.unit);
    // The placement plays the part that the anchor mode has in the bar and the marker.
    painter->m_anchorMode = m_placement;
    static_cast<Gdiplus::RectF&>(painter->m_rect) = f.rect;
    painter->m_value = TrackPositionOf(*this);
    return painter;
}

void GMbNeedleThermometer::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GPaintThermometerT> painter(CreatePainter());
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> tube(m_tubeFill.CreateFill());
    std::unique_ptr<GFill> column(m_valueFill.CreateFill());
    // The painter needs no null test, because the layer was tested at the top. The tube's fill
    // goes before the column's; swapping the two arguments would swap their looks.
    painter->Draw(g, tube.get(), column.get(), border.get());
}

bool GMbNeedleThermometer::GetLiveBounds(bool shadow, Gdiplus::Rect* bounds)
{
    // The thermometer has no shadow, so a request for shadow bounds is answered with false.
    if (shadow || !m_layer || !bounds)
        return false;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GPaintThermometerT> painter(CreatePainter());
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    if (!painter)
        return false;
    // The tube and the column, each filled over its own bounds.
    Gdiplus::Rect tube, column;
    std::unique_ptr<Gdiplus::GraphicsPath> whole(painter->CreatePath());
    // The column's height is the position's share of the rectangle: at 400 pixels high, a position
    // of 90 gives 400 x 90 / 360 = 100 pixels.
    std::unique_ptr<GShapeThermometerEx> level(painter->CreateShape(painter->m_rect.Height * painter->m_value / 360.0));
    std::unique_ptr<Gdiplus::GraphicsPath> part(level ? level->CreatePath() : nullptr);
    // Both outlines must give usable bounds; if either fails, no partial result is returned.
    if (!PathPixels(whole.get(), border.get(), &tube) || !PathPixels(part.get(), border.get(), &column))
        return false;
    // The union is formed from edges, since two widths cannot be merged directly. A tube from 10
    // to 30 and a column from 12 to 34 give 10 to 34, a width of 24.
    const int x0 = std::min(tube.X, column.X), y0 = std::min(tube.Y, column.Y);
    const int x1 = std::max(tube.GetRight(), column.GetRight()), y1 = std::max(tube.GetBottom(), column.GetBottom());
    *bounds = Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

Gdiplus::GraphicsPath* GMbNeedleThermometer::CreatePath()
{
    std::unique_ptr<GPaintThermometerT> painter(CreatePainter());
    return painter ? painter->CreatePath() : nullptr;
}

void GMbNeedleThermometer::ApplyPreset(int index)
{
    // The tube is reset before the row is applied. Otherwise a preset chosen after row 3 or 5
    // would inherit their unfilled tube. The reset comes before the index test, so it also happens
    // for an index outside 0 to 7, which leaves border and column alone.
    m_tubeFill.m_fillType = FILL_LINEAR_HORIZONTAL;
    m_tubeFill.m_color1 = 0x64FFFFFF;
    m_tubeFill.m_color2 = 0x80505050;
    if (index < 0 || index > 7)
        return;
    const ThermometerRow& row = kThermometerPresets[index];
    m_border.m_style = row.borderStyle;
    m_border.m_width = 0.1f;
    m_border.m_color = row.borderColour;
    m_valueFill.m_fillType = row.fillType;
    m_valueFill.m_color1 = row.colour1;
    m_valueFill.m_color2 = row.colour2;
    if (row.noTube)
        m_tubeFill.m_fillType = FILL_NONE;
}

} // namespace GGauge
