#pragma once
// An element's drop shadow: its own outline filled with the shadow colour and
// moved right by dx and down by dy grid units. Only the display engine draws
// shadows.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GArchive.h"

namespace GaugeV3 {
class GFill;
}

namespace GGauge {

class ShadowHelper {
public:
    virtual ~ShadowHelper() = default;

    // A solid fill of the shadow colour.
    // Returns a new object; the caller owns it.
    GaugeV3::GFill* CreateFill() const;
    // The offset in pixels for a grid unit; zero when it is not finite.
    Gdiplus::PointF GetOffset(float unit) const;
    // Enabled, dx, dy, colour. Non-finite offsets refuse the block.
    void Serialize(GArchive& ar);

    int m_enabled = 0;
    Gdiplus::ARGB m_color = 0x80808080;
    float m_dx = 0.5f;
    float m_dy = 0.5f;
};

} // namespace GGauge
