#pragma once
// The cap: the hub drawn at a dial's centre over the needle's pivot. Sixteen
// drawn styles (plain, glossy and ringed discs, rings, a diamond, octagons),
// two built-in pictures (styles 9 and 10) and the user's own picture (-10),
// with an optional drop shadow and clip mask. It holds no live value.

#include "model/IV3Update.h"
#include "model/MaskHelper.h"
#include "model/ShadowHelper.h"

namespace GaugeV3 {
class GShape;
}

namespace GGauge {

class GMemberCap : public IMbV3Update {
public:
    GMemberCap();
    GMemberCap(const GMemberCap& other) = default;
    // Copies the element fields, the style part with its picture, the
    // radius, the whole mask and the shadow.
    GMemberCap& operator=(const GMemberCap& other) = default;

    GMemberCap* Clone() const override;
    // Member block, style settings, mask, shadow, radius. A block cut short
    // or holding a non-finite radius changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    Gdiplus::GraphicsPath* CreatePath() override;
    // The outline's region, cut to the mask when the mask is on (the mask
    // placed on the root's current bounds).
    Gdiplus::Region* CreateRegion() override;
    // False for the picture styles; otherwise the shadow's switch.
    bool HasShadow() override;
    void DrawShadow(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 9; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 19; }

    // 2 for -10, 1 for the built-in pictures 9 and 10, else 0.
    int GetStyleKind(int style) override;
    // Stores the style. 9 and 10 install their built-in picture (a picture
    // that does not load leaves no picture and the picture flag 0), -10 keeps
    // the current picture, anything else drops the picture.
    void SetStyle(int style) override;

    double m_radius = 7.5; // grid units of the layer
    MaskHelper m_mask;
    ShadowHelper m_shadow;
};

} // namespace GGauge
