/*
 * Turns an outline's stored type, width and colour into a GDI+ pen on demand; nothing is kept
 * between calls.
 */
#include "rendering/GBorder.h"

#include <new>

namespace GaugeV3 {

GBorder* GBorder::Clone() const
{
    return new (std::nothrow) GBorder(m_type, m_width, m_color);
}

Gdiplus::Pen* GBorder::CreatePen() const
{
    if (m_type == BORDER_NONE)
        return nullptr;
    auto* pen = new Gdiplus::Pen(Gdiplus::Color(m_color), m_width);
    if (!pen)
        return nullptr;
    switch (m_type) {
    case BORDER_DASH: pen->SetDashStyle(Gdiplus::DashStyleDash); break;
    case BORDER_DASH_DOT: pen->SetDashStyle(Gdiplus::DashStyleDashDot); break;
    case BORDER_DASH_DOT_DOT: pen->SetDashStyle(Gdiplus::DashStyleDashDotDot); break;
    case BORDER_DOT: pen->SetDashStyle(Gdiplus::DashStyleDot); break;
    // Solid and unlisted types keep the dash style a new pen starts with, which is solid.
    default: break;
    }
    return pen;
}

} // namespace GaugeV3
