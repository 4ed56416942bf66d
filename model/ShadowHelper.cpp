/*
 * Turns the shadow settings into a solid fill and a pixel offset for one draw call, and stores or
 * loads them.
 */
#include "model/ShadowHelper.h"

#include "model/GObject.h"
#include "rendering/GFill.h"

#include <cmath>

namespace GGauge {

GaugeV3::GFill* ShadowHelper::CreateFill() const
{
    auto* fill = new GaugeV3::GFill(GaugeV3::FILL_SOLID, nullptr);
    fill->m_color1 = m_color;
    fill->m_color2 = m_color;
    return fill;
}

Gdiplus::PointF ShadowHelper::GetOffset(float unit) const
{
    // With dx 0.5 and a unit of 4 the shadow moves 2 pixels right. One non-finite product zeroes
    // both axes.
    const float dx = m_dx * unit, dy = m_dy * unit;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return Gdiplus::PointF();
    return Gdiplus::PointF(dx, dy);
}

void ShadowHelper::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteValue<int32_t>(m_enabled);
        ar.WriteValue(m_dx);
        ar.WriteValue(m_dy);
        ar.WriteValue<uint32_t>(m_color);
        return;
    }
    // Read and checked in locals first, so a refused block leaves the members untouched.
    int32_t enabled = 0;
    float dx = 0, dy = 0;
    uint32_t color = 0;
    ar.ReadValue(enabled);
    ar.ReadValue(dx);
    ar.ReadValue(dy);
    ar.ReadValue(color);
    RequireFinite(dx);
    RequireFinite(dy);
    m_enabled = enabled;
    m_dx = dx;
    m_dy = dy;
    m_color = color;
}

} // namespace GGauge
