/*
 * Stores the rectangle, dial angles and value range that a layer's elements share, and supplies
 * them as finite numbers. Loading fills local variables first and commits them only once they have
 * passed their checks, so a refused block leaves the geometry alone. The getters filter the stored
 * numbers again because the fields are public. GGroupLayer maps its rectangle through the root's
 * bounds, while GGroupLayerEx returns its own pixel rectangle and needs no root.
 */
#include "model/GGroupLayer.h"

#include "model/GDataRoot.h"
#include "rendering/Position.h"

#include <cmath>
#include <memory>

namespace GGauge {

namespace {

double FiniteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

bool IsFiniteRect(const Gdiplus::RectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

} // namespace

GGroupLayer::GGroupLayer()
{
    m_typeId = GT_GROUP_LAYER;
    m_kind = GK_GROUP;
    m_baseName = L"控制层";
    m_version = 2;
    m_loadedVersion = 2;
}

GGroupLayer::GGroupLayer(const GGroupLayer& other) : GGroup(other) { CopyGeometryFrom(other); }

// Copies geometry only: names, root and elements stay as they are in the target. A new geometry
// field must be added here, or clones will silently keep its default.
void GGroupLayer::CopyGeometryFrom(const GGroupLayer& other)
{
    m_rect = other.m_rect;
    m_startAngle = other.m_startAngle;
    m_sweep = other.m_sweep;
    m_valueMin = other.m_valueMin;
    m_valueSpan = other.m_valueSpan;
    m_majorTickCount = other.m_majorTickCount;
    m_orientation = other.m_orientation;
}

GGroupLayer* GGroupLayer::Clone() const
{
    // The smart pointer frees the half-built copy if cloning the children throws; release then
    // hands the finished layer to the caller.
    std::unique_ptr<GGroupLayer> copy(new GGroupLayer(*this));
    copy->CloneChildrenFrom(*this);
    return copy.release();
}

void GGroupLayer::Serialize(GArchive& ar)
{
    SerializeBlockThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteRect(m_rect);
            ar.WriteValue(m_startAngle);
            ar.WriteValue(m_sweep);
            ar.WriteValue(m_valueMin);
            ar.WriteValue(m_valueSpan);
            ar.WriteValue<int32_t>(m_majorTickCount);
            ar.WriteValue<int32_t>(m_orientation);
            return;
        }
        // SerializeBlockThen restores only the base block fields after a failure, so this part
        // must not touch the layer's own fields before the last check.
        Gdiplus::RectF rect;
        ar.ReadValue(rect.X);
        ar.ReadValue(rect.Y);
        ar.ReadValue(rect.Width);
        ar.ReadValue(rect.Height);
        double start = 0, sweep = 0, minimum = 0, span = 0;
        ar.ReadValue(start);
        ar.ReadValue(sweep);
        ar.ReadValue(minimum);
        ar.ReadValue(span);
        // Orientation starts from the present value, which is what a version 1 block ends up
        // keeping.
        int32_t ticks = 0, orientation = m_orientation;
        ar.ReadValue(ticks);
        // The base block has been read by now, so m_loadedVersion already describes the incoming
        // bytes.
        if (m_loadedVersion >= 2)
            ar.ReadValue(orientation);
        if (!IsFiniteRect(rect))
            throw GBadValueException();
        for (double v : {start, sweep, minimum, span})
            RequireFinite(v);
        if (ticks < 1)
            throw GBadValueException();
        m_rect = rect;
        m_startAngle = start;
        m_sweep = sweep;
        m_valueMin = minimum;
        m_valueSpan = span;
        m_majorTickCount = ticks;
        m_orientation = orientation;
    });
}

Gdiplus::RectF* GGroupLayer::GetPixelRect(Gdiplus::RectF* out)
{
    if (!out)
        return out;
    *out = Gdiplus::RectF();
    // The output is already empty here, so a layer without a root yields an empty rectangle, not
    // stale caller data.
    if (!m_root)
        return out;
    const Gdiplus::RectF bounds = m_root->GetBounds();
    Gdiplus::RectF mapped;
    GaugeV3::MapGridRect(bounds, m_rect, mapped);
    if (IsFiniteRect(mapped))
        *out = mapped;
    return out;
}

double GGroupLayer::GetStartAngle() const { return FiniteOr(m_startAngle, 0); }
double GGroupLayer::GetSweepAngle() const { return FiniteOr(m_sweep, 0); }
double GGroupLayer::GetValueMinimum() const { return FiniteOr(m_valueMin, 0); }
double GGroupLayer::GetValueSpan() const
{
    // The end must be finite too, or the range has no size to speak of.
    const double span = FiniteOr(m_valueSpan, 0);
    // Two finite numbers can still overflow: a minimum and a span of 1e308 each add up to
    // infinity, so the span is reported as 0.
    return std::isfinite(GetValueMinimum() + span) ? span : 0;
}

// ---- GGroupLayerEx ----------------------------------------------------------

GGroupLayerEx* GGroupLayerEx::Clone() const
{
    std::unique_ptr<GGroupLayerEx> copy(new GGroupLayerEx(*this));
    copy->CloneChildrenFrom(*this);
    return copy.release();
}

Gdiplus::RectF* GGroupLayerEx::GetPixelRect(Gdiplus::RectF* out)
{
    if (out)
        *out = IsFiniteRect(m_pixelRect) ? m_pixelRect : Gdiplus::RectF();
    return out;
}

} // namespace GGauge
