/*
 * Turns the extent settings of range bands into shapes, drawings, hit outlines and archive blocks.
 * A circular band resolves its extent to two dial angles and builds a ring segment from them, used
 * both for drawing and for the hit outline. A linear band resolves its extent to a start and
 * length on a 360-unit track, which a bar painter places on the layer. Pixel sizes are worked out
 * from the layer's frame on each call. Reading goes into local values first and is committed at
 * the end, so a block that throws midway leaves the band's own settings as they were.
 */
#include "model/RangeBands.h"

#include "model/GGroup.h"
#include "model/LayerFrame.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GPaintLinearBar.h"
#include "rendering/ScaleMath.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesDial.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// The band outline takes at most one turn: a longer span is cut to 360
// degrees from the start angle, whichever way it runs. False when the angles
// are not finite or lie beyond any dial (a value extent over a tiny span).
bool CutToOneTurn(double& a0, double& a1)
{
    // NaN compares false with everything, so it would slip through the range tests without the
    // explicit check. Only a0 needs the size limit, because the cut below brings a1 within 360
    // degrees of it.
    if (!std::isfinite(a0) || !std::isfinite(a1) || std::fabs(a0) > 1e9)
        return false;
    // From 30 to 500 the end becomes 390; from 30 to -400 it becomes -330. A span of exactly 360
    // is kept.
    if (std::fabs(a1 - a0) > 360.0)
        a1 = a1 > a0 ? a0 + 360.0 : a0 - 360.0;
    return true;
}

// The angles of the value interval [start, start + length] on the layer's
// dial; false for a zero value span, which maps no value anywhere.
bool ValueAngles(const GGroup& layer, double start, double length, double& a0, double& a1)
{
    const double S = layer.GetStartAngle(), W = layer.GetSweepAngle();
    const double M = layer.GetValueMinimum(), N = layer.GetValueSpan();
    if (N == 0)
        return false;
    // With start angle 0, sweep 300 and values 0 to 100, an interval starting at 80 with length 20
    // gives 240 and 300. Nothing is clamped, so values outside the scale give angles outside the
    // sweep.
    a0 = S + W * (start - M) / N;
    a1 = S + W * (start + length - M) / N;
    return true;
}

// The dial angles of an extent on the layer, cut to one turn; false for a
// value extent on a zero value span and for angles no dial has. Kinds other
// than RK_* cover nothing (both angles at 0).
bool ExtentAngles(const GGroup& layer, const IRangeType& extent, double& a0, double& a1)
{
    const double S = layer.GetStartAngle(), W = layer.GetSweepAngle();
    switch (extent.m_rangeKind) {
    case RK_WHOLE_DIAL:
        a0 = S;
        a1 = S + W;
        break;
    case RK_PERCENT:
        // With start angle 30 and sweep 300, 80 percent with a length of 20 percent gives 270 and
        // 330. The length is a share of the whole sweep, not of what remains after the start.
        a0 = S + W * extent.m_percentStart / 100;
        a1 = a0 + W * extent.m_percentLength / 100;
        break;
    case RK_ANGLES:
        // Explicit angles are taken as they are; the layer's start angle and sweep play no part.
        a0 = extent.m_angleStart;
        a1 = extent.m_angleStart + extent.m_angleLength;
        break;
    case RK_VALUES:
        if (!ValueAngles(layer, extent.m_valueStart, extent.m_valueLength, a0, a1))
            return false;
        break;
    default:
        // This still returns true after the cut, so an unknown kind yields a shape of zero extent,
        // whereas a zero value span yields no shape.
        a0 = a1 = 0;
        break;
    }
    return CutToOneTurn(a0, a1);
}

// Radius and widths are in grid units and are scaled to pixels by the frame's unit; the angles
// stay in degrees. The caller owns the result.
GShapeRange* MakeRangeShape(GGroup& layer, double radius, double startWidth, double endWidth, double a0, double a1,
                            int alignment)
{
    const LayerFrame f = FrameOf(layer);
    const float R = float(radius * f.unit);
    const float w0 = float(startWidth * f.unit);
    const float w1 = float(endWidth * f.unit);
    return new GShapeRange(Position(R, f.cx, f.cy), w0, w1, float(a0), float(a1), alignment);
}

void DrawBand(Gdiplus::Graphics* g, GGroup* layer, GShape* shape, const GBorderSetting& borderSetting,
              FillHelper& fillSetting)
{
    // A null shape is an ordinary case here: it is what a band without a layer or without angles
    // passes in.
    if (!g || !layer || !shape)
        return;
    const LayerFrame f = FrameOf(*layer);
    std::unique_ptr<GBorder> border(borderSetting.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(fillSetting.CreateFill());
    DrawShapeHighQuality(border.get(), g, shape, fill.get());
}

// What the two circular colour bands share but for their extent fields: the
// outline of the band's angles on its layer (owned by the caller; null
// without a layer or without angles), drawn with the band's border and fill,
// and the hit outline.
template <class Band>
GShapeRange* CircularBandShape(Band& band)
{
    double a0 = 0, a1 = 0;
    // GetAngles also returns false without a layer, which is what allows m_layer to be
    // dereferenced below.
    if (!band.GetAngles(a0, a1))
        return nullptr;
    return MakeRangeShape(*band.m_layer, band.m_radius, band.m_startWidth, band.m_endWidth, a0, a1,
                          band.m_edgeAlignment);
}

template <class Band>
void DrawCircularBand(Band& band, Gdiplus::Graphics* g)
{
    std::unique_ptr<GShapeRange> shape(band.CreateRangeShape());
    DrawBand(g, band.m_layer, shape.get(), band.m_border, band.m_fill);
}

template <class Band>
Gdiplus::GraphicsPath* CircularBandPath(Band& band)
{
    std::unique_ptr<GShapeRange> shape(band.CreateRangeShape());
    // The shape is destroyed on return; only the path goes to the caller.
    return shape ? shape->CreatePath() : nullptr;
}

// Sizes, angles and values beyond a thousand million are no gauge's: such a
// block is refused like one holding a number that is not finite, so that no
// later conversion to single precision leaves the float range.
void ReadFinite(GArchive& ar, double& v)
{
    // The value is overwritten before it is checked, so callers must pass a local and copy it to
    // the member once the whole block has been read. Exactly 1e9 in either direction is still
    // accepted.
    ar.ReadValue(v);
    RequireFinite(v);
    if (std::fabs(v) > 1e9)
        throw GBadValueException();
}

// ---- presets ----------------------------------------------------------------

// One row of the colour bands: border style and colour; the circular fill;
// the circular start width (0: left as it is); the linear fill type (its
// colours are the circular ones).
struct ColourRow {
    int borderStyle;
    Gdiplus::ARGB borderColour;
    int fillType;
    Gdiplus::ARGB colour1, colour2;
    double startWidth;
    int linearFillType;
};

// The position of a row is its preset index, shared by the circular and linear bands, so
// reordering rows changes what an index means. The limit of 7 is written out in both lookups and
// must follow the table's size.
constexpr ColourRow kColourRows[8] = {
    {5, 0x40000000, 3, 0xFFFFFFFF, 0xFF00FF00, 0, 1}, {5, 0x40000000, 3, 0x00FFFFFF, 0xFFFF0000, 0, 1},
    {4, 0xFF000000, 0, 0xFFFF0000, 0xFFFFFFFF, 0, 0}, {5, 0xFF000000, 0, 0x96000000, 0xFF000000, 1.0, 0},
    {4, 0xFF000000, 0, 0xFFFF0000, 0xFF000000, 3.0, 0}, {5, 0xFF000000, 3, 0xFFFFFF00, 0xFFFF0000, 5.0, 1},
    {5, 0x40000000, 3, 0x00FFFFFF, 0xFFFFFF00, 0, 1}, {4, 0xFF000000, 3, 0xFF00FF00, 0xFFFF0000, 0, 1},
};

// One row of the scale backgrounds; `bothWidths` (0: left) applies to the
// circular band only.
struct BackgroundRow {
    int borderStyle;
    float borderWidth;
    Gdiplus::ARGB borderColour;
    int fillType;
    Gdiplus::ARGB colour1, colour2;
    double bothWidths;
};

// Rows 3 and 4 carry widths, 1.0 and 2.3; the others leave the band's widths alone. Unlike the
// colour rows, these also choose the border width.
constexpr BackgroundRow kBackgroundRows[6] = {
    {5, 0.2f, 0x40000000, 0, 0x2D000000, 0x80000000, 0}, {5, 0.1f, 0x40000000, 1, 0x50FFFFFF, 0x80000000, 0},
    {4, 0.1f, 0xFF000000, 3, 0xFF000000, 0xFFFFFFFF, 0}, {5, 0.1f, 0xFF000000, 0, 0xFF000000, 0xFF000000, 1.0},
    {5, 0.1f, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 2.3}, {5, 0.1f, 0xFF000000, 0, 0xFF6495ED, 0xFFFFFFFF, 0},
};

// Sets just these six fields. Anything else in the two blocks, such as the fill's picture mode,
// survives a preset.
void ApplyBorderAndFill(GBorderSetting& border, FillHelper& fill, int borderStyle, float borderWidth,
                        Gdiplus::ARGB borderColour, int fillType, Gdiplus::ARGB c1, Gdiplus::ARGB c2)
{
    border.m_style = borderStyle;
    border.m_width = borderWidth;
    border.m_color = borderColour;
    fill.m_fillType = fillType;
    fill.m_color1 = c1;
    fill.m_color2 = c2;
}

// The circular colour-band rows; false outside the table.
bool ApplyCircularColourRow(int index, GBorderSetting& border, FillHelper& fill, double& startWidth)
{
    if (index < 0 || index > 7)
        return false;
    const ColourRow& row = kColourRows[index];
    ApplyBorderAndFill(border, fill, row.borderStyle, 0.1f, row.borderColour, row.fillType, row.colour1, row.colour2);
    // Presets 3, 4 and 5 set 1.0, 3.0 and 5.0; the end width is not touched, so the taper changes
    // with them.
    if (row.startWidth > 0)
        startWidth = row.startWidth;
    return true;
}

} // namespace

// ---- extent block -----------------------------------------------------------

void IRangeType::SerializeRange(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteValue<int32_t>(m_rangeKind);
        // This order is the stored format and must match the indices v[0] to v[5] used when
        // reading.
        for (double v : {m_percentStart, m_percentLength, m_angleStart, m_angleLength, m_valueStart, m_valueLength})
            ar.WriteValue(v);
        return;
    }
    int32_t kind = 0;
    double v[6] = {};
    ar.ReadValue(kind);
    for (double& d : v)
        ReadFinite(ar, d);
    // Reached only when all seven values were read and accepted. The kind is stored unchecked; one
    // that is not an RK_* value is handled by the default branches where extents are resolved.
    m_rangeKind = kind;
    m_percentStart = v[0];
    m_percentLength = v[1];
    m_angleStart = v[2];
    m_angleLength = v[3];
    m_valueStart = v[4];
    m_valueLength = v[5];
}

// ---- circular colour band ---------------------------------------------------

GMbRangeCircularAdom::GMbRangeCircularAdom()
{
    // Together with the inherited defaults of 80 and 20 percent, a new band covers the last fifth
    // of the sweep.
    m_rangeKind = RK_PERCENT;
    m_typeId = GT_RANGE_CIRCULAR_ADOM;
    m_baseName = L"色带";
    // Goes with the version test in Serialize: a block of version 1 has no extent part.
    m_version = 2;
}

GMbRangeCircularAdom* GMbRangeCircularAdom::Clone() const { return new GMbRangeCircularAdom(*this); }

bool GMbRangeCircularAdom::GetAngles(double& a0, double& a1) const
{
    return m_layer && ExtentAngles(*m_layer, *this, a0, a1);
}

GShapeRange* GMbRangeCircularAdom::CreateRangeShape() { return CircularBandShape(*this); }

void GMbRangeCircularAdom::Draw(Gdiplus::Graphics* g) { DrawCircularBand(*this, g); }

Gdiplus::GraphicsPath* GMbRangeCircularAdom::CreatePath() { return CircularBandPath(*this); }

void GMbRangeCircularAdom::ApplyPreset(int index) { ApplyCircularColourRow(index, m_border, m_fill, m_startWidth); }

void GMbRangeCircularAdom::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            SerializeRange(ar);
            m_border.Serialize(ar);
            m_fill.Serialize(ar);
            ar.WriteValue(m_startWidth);
            ar.WriteValue(m_radius);
            ar.WriteValue(m_endWidth);
            ar.WriteValue<int32_t>(m_edgeAlignment);
            return;
        }
        // Starts as a copy of the current extent, so a version 1 block, which skips the read
        // below, leaves the extent unchanged.
        IRangeType range(*this);
        if (m_loadedVersion != 1)
            range.SerializeRange(ar);
        GBorderSetting border;
        FillHelper fill;
        double startWidth = 0, radius = 0, endWidth = 0;
        int32_t alignment = 0;
        border.Serialize(ar);
        fill.Serialize(ar);
        ReadFinite(ar, startWidth);
        ReadFinite(ar, radius);
        ReadFinite(ar, endWidth);
        ar.ReadValue(alignment);
        // The cast limits the assignment to the extent fields; the other member fields are not
        // involved.
        static_cast<IRangeType&>(*this) = range;
        m_border = border;
        m_fill = fill;
        m_startWidth = startWidth;
        m_radius = radius;
        m_endWidth = endWidth;
        m_edgeAlignment = alignment;
    });
}

// ---- circular scale background ----------------------------------------------

GMemberRangeRound::GMemberRangeRound()
{
    // The base constructor has run already, so these replace its values while its version stays.
    // Serialize is inherited, and with it the block layout.
    m_startWidth = 8.0;
    m_endWidth = 8.0;
    m_radius = 50.0;
    m_rangeKind = RK_WHOLE_DIAL;
    // The angle and value fields have no effect while the kind is the whole dial; they are the
    // starting values for a change of kind.
    m_angleStart = 30.0;
    m_angleLength = 300.0;
    m_valueStart = 0.0;
    m_valueLength = 100.0;
    m_edgeAlignment = 1;
    m_typeId = GT_RANGE_ROUND;
    m_baseName = L"圆表刻度背景";
}

GMemberRangeRound* GMemberRangeRound::Clone() const { return new GMemberRangeRound(*this); }

void GMemberRangeRound::ApplyPreset(int index)
{
    if (index < 0 || index > 5)
        return;
    const BackgroundRow& row = kBackgroundRows[index];
    ApplyBorderAndFill(m_border, m_fill, row.borderStyle, row.borderWidth, row.borderColour, row.fillType,
                       row.colour1, row.colour2);
    // Both widths get the same value, which keeps the strip even instead of tapered.
    if (row.bothWidths > 0)
        m_startWidth = m_endWidth = row.bothWidths;
    // Only the first preset puts the strip back centred on the circle; the others keep the current
    // alignment.
    if (index == 0)
        m_edgeAlignment = 1;
}

// ---- adorned round band -----------------------------------------------------

GMemberRangeRoundAdom::GMemberRangeRoundAdom()
{
    m_border.m_style = 4;
    m_border.m_width = 0.1f;
    m_border.m_color = 0xFF000000;
    m_fill.m_fillType = FILL_LINEAR_FORWARD_DIAGONAL;
    m_fill.m_color1 = 0xFFA9A9A9;
    m_fill.m_color2 = 0xFF000000;
    m_fill.m_pictureMode = FILL_PICTURE_FIT;
    m_typeId = GT_RANGE_ROUND_ADOM;
    m_baseName = L"色带";
}

GMemberRangeRoundAdom* GMemberRangeRoundAdom::Clone() const { return new GMemberRangeRoundAdom(*this); }

bool GMemberRangeRoundAdom::GetAngles(double& a0, double& a1) const
{
    if (!m_layer)
        return false;
    // Its own kinds 0, 1 and 2 are the whole dial, explicit angles and a
    // value interval of the shared extent; any other covers nothing.
    static constexpr int kKinds[3] = {RK_WHOLE_DIAL, RK_ANGLES, RK_VALUES};
    // The band's own fields are copied into a temporary shared extent so that ExtentAngles can
    // apply the same mapping and the same one-turn cut as for the other bands.
    IRangeType extent;
    // The range test guards the array index. Band kind 2 becomes RK_VALUES, which is 3, while -1
    // matches no kind and ends at both angles 0. No band kind leads to RK_PERCENT.
    extent.m_rangeKind = m_bandKind >= 0 && m_bandKind < 3 ? kKinds[m_bandKind] : -1;
    extent.m_angleStart = m_startAngle;
    extent.m_angleLength = m_sweep;
    extent.m_valueStart = m_valueStart;
    extent.m_valueLength = m_valueLength;
    return ExtentAngles(*m_layer, extent, a0, a1);
}

GShapeRange* GMemberRangeRoundAdom::CreateRangeShape() { return CircularBandShape(*this); }

void GMemberRangeRoundAdom::Draw(Gdiplus::Graphics* g) { DrawCircularBand(*this, g); }

Gdiplus::GraphicsPath* GMemberRangeRoundAdom::CreatePath() { return CircularBandPath(*this); }

void GMemberRangeRoundAdom::ApplyPreset(int index) { ApplyCircularColourRow(index, m_border, m_fill, m_startWidth); }

void GMemberRangeRoundAdom::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            // The qualified name is needed: plain Serialize would call this override again and
            // recurse.
            V3FillBorderHelper::Serialize(ar);
            ar.WriteValue(m_startWidth);
            ar.WriteValue(m_radius);
            ar.WriteValue<int32_t>(m_bandKind);
            // The end width travels as the fifth value of this group, apart from the start width,
            // and is read back as v[4].
            for (double v : {m_startAngle, m_sweep, m_valueStart, m_valueLength, m_endWidth})
                ar.WriteValue(v);
            ar.WriteValue<int32_t>(m_edgeAlignment);
            return;
        }
        V3FillBorderHelper helper;
        double startWidth = 0, radius = 0, v[5] = {};
        int32_t kind = 0, alignment = 0;
        helper.Serialize(ar);
        ReadFinite(ar, startWidth);
        ReadFinite(ar, radius);
        ar.ReadValue(kind);
        for (double& d : v)
            ReadFinite(ar, d);
        ar.ReadValue(alignment);
        m_border = helper.m_border;
        m_fill = helper.m_fill;
        m_startWidth = startWidth;
        m_radius = radius;
        m_bandKind = kind;
        m_startAngle = v[0];
        m_sweep = v[1];
        m_valueStart = v[2];
        m_valueLength = v[3];
        m_endWidth = v[4];
        m_edgeAlignment = alignment;
    });
}

// ---- linear colour band -----------------------------------------------------

GMemberRangeLinearAdom::GMemberRangeLinearAdom()
{
    m_rangeKind = RK_PERCENT;
    m_style = 0;
    m_typeId = GT_RANGE_LINEAR_ADOM;
    m_baseName = L"色带";
}

GMemberRangeLinearAdom* GMemberRangeLinearAdom::Clone() const { return new GMemberRangeLinearAdom(*this); }

// Maps the style to the outline number the shape class expects; styles outside 1 to 4 get outline
// 0. The rectangle stays empty because the painter places the shape.
GShape* GMemberRangeLinearAdom::CreateShape(int style)
{
    int outline = 0;
    switch (style) {
    case 1: outline = 2; break;
    case 2: outline = 6; break;
    case 3: outline = 8; break;
    case 4: outline = 4; break;
    default: outline = 0; break;
    }
    return new GShapeLinearRange(Gdiplus::RectF(), outline, 1);
}

void GMemberRangeLinearAdom::GetTrackExtent(double& position, double& length) const
{
    switch (m_rangeKind) {
    case RK_WHOLE_DIAL:
        position = 0;
        length = 360;
        break;
    case RK_PERCENT:
        // 80 percent becomes 288 and a length of 20 percent becomes 72. Start and length are each
        // clamped on their own, not their sum.
        position = MapValueClamped(m_percentStart, 0, 100, 0, 360);
        length = MapValueClamped(m_percentLength, 0, 100, 0, 360);
        break;
    default:
        // Explicit angles and value intervals are not mapped onto the track, so those kinds give a
        // zero length.
        position = length = 0;
        break;
    }
}

GPaintLinearBarH* GMemberRangeLinearAdom::CreateLinearPainter()
{
    if (!m_layer)
        return nullptr;
    const LayerFrame f = FrameOf(*m_layer);
    double position = 0, length = 0;
    GetTrackExtent(position, length);
    GPaintLinearBarH* painter = m_layer->IsVertical() ? new GPaintLinearBarV() : new GPaintLinearBarH();
    // The cast assigns just the plain rectangle part and leaves any further fields of the
    // painter's rectangle as constructed.
    static_cast<Gdiplus::RectF&>(painter->m_rect) = f.rect;
    painter->m_offset = float(m_offset * f.unit);
    painter->m_thickness = float(m_startWidth * f.unit);
    painter->m_anchorMode = m_anchorMode;
    // Start and length stay in track units, unlike offset and thickness, which are already in
    // pixels here.
    painter->m_start = position;
    // The painter takes a list of values; a band supplies exactly one, its length.
    painter->m_values.assign(1, length);
    return painter;
}

void GMemberRangeLinearAdom::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    const LayerFrame f = FrameOf(*m_layer);
    std::unique_ptr<GBorder> border(m_border.CreateBorder(f.unit));
    std::unique_ptr<GFill> fill(m_fill.CreateFill());
    // CreateShape is virtual, so the scale background below reuses this drawing and CreatePath
    // with its own outline.
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintLinearBarH> painter(CreateLinearPainter());
    if (shape && painter)
        painter->DrawShape(g, shape.get(), fill.get(), border.get());
}

Gdiplus::GraphicsPath* GMemberRangeLinearAdom::CreatePath()
{
    std::unique_ptr<GShape> shape(CreateShape(m_style));
    std::unique_ptr<GPaintLinearBarH> painter(CreateLinearPainter());
    // Without a layer there is no painter, and the result is null.
    return shape && painter ? painter->CreateShapePath(shape.get()) : nullptr;
}

void GMemberRangeLinearAdom::ApplyPreset(int index)
{
    if (index < 0 || index > 7)
        return;
    const ColourRow& row = kColourRows[index];
    // Takes the row's linear fill type, not the circular one, and ignores its start width, so the
    // band's thickness is kept.
    ApplyBorderAndFill(m_border, m_fill, row.borderStyle, 0.1f, row.borderColour, row.linearFillType, row.colour1,
                       row.colour2);
}

void GMemberRangeLinearAdom::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            SerializeRange(ar);
            SerializeSettings(ar);
            ar.WriteValue(m_startWidth);
            ar.WriteValue(m_offset);
            ar.WriteValue(m_endWidth);
            ar.WriteValue<int32_t>(m_anchorMode);
            return;
        }
        // The extent is read from every block, with no version test as in the circular band, so
        // defaults are enough as a starting point.
        IRangeType range;
        IV3Update style;
        double startWidth = 0, offset = 0, endWidth = 0;
        int32_t anchor = 0;
        range.SerializeRange(ar);
        style.SerializeSettings(ar);
        ReadFinite(ar, startWidth);
        ReadFinite(ar, offset);
        ReadFinite(ar, endWidth);
        ar.ReadValue(anchor);
        static_cast<IRangeType&>(*this) = range;
        static_cast<IV3Update&>(*this) = style;
        m_startWidth = startWidth;
        m_offset = offset;
        m_endWidth = endWidth;
        m_anchorMode = anchor;
    });
}

// ---- linear scale background ------------------------------------------------

GMemberRangeLinearRect::GMemberRangeLinearRect()
{
    m_startWidth = 8.0;
    m_endWidth = 10.0;
    m_offset = 0.0;
    // The percent fields matter only once the kind is changed to RK_PERCENT; until then the whole
    // track is covered.
    m_percentStart = 80.0;
    m_percentLength = 20.0;
    m_rangeKind = RK_WHOLE_DIAL;
    m_anchorMode = 1;
    m_typeId = GT_RANGE_LINEAR_RECT;
    m_baseName = L"直表刻度背景";
}

GMemberRangeLinearRect* GMemberRangeLinearRect::Clone() const { return new GMemberRangeLinearRect(*this); }

// The style argument is ignored, so a stored style has no effect on the outline, which is the one
// the colour band uses for style 4.
GShape* GMemberRangeLinearRect::CreateShape(int) { return new GShapeLinearRange(Gdiplus::RectF(), 4, 1); }

void GMemberRangeLinearRect::ApplyPreset(int index)
{
    if (index < 0 || index > 5)
        return;
    // The row's width entry is not used here; the linear strip keeps its thickness for every
    // preset.
    const BackgroundRow& row = kBackgroundRows[index];
    ApplyBorderAndFill(m_border, m_fill, row.borderStyle, row.borderWidth, row.borderColour, row.fillType,
                       row.colour1, row.colour2);
}

} // namespace GGauge
