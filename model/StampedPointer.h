#pragma once
// The base of the pointers that stamp one outline shape of their style
// through a painter: the round needle and marker turn it on a dial, the
// linear marker (and the straight tick scale after it) moves it along a
// track. The element makes the shape and the painter; the drawing, the drop
// shadow, the hit outline and the live bounds follow from them here. The
// rendered stamps are kept between frames, as only the angle or the position
// changes while the pointer moves.
//
// The needles' and markers' preset rows are shared here too.

#include "model/IV3Update.h"
#include "model/ShadowHelper.h"
#include "rendering/StampCache.h"

namespace GaugeV3 {
class GShape;
class GPaintCircular;
} // namespace GaugeV3

namespace GGauge {

class IMbStampedPointer : public IMbV3Update {
public:
    // The shape through the painter from the kept stamp, bordered unless the
    // style is a picture.
    void Draw(Gdiplus::Graphics* g) override;
    Gdiplus::GraphicsPath* CreatePath() override;
    // False for the user picture; otherwise the shadow's switch.
    bool HasShadow() override;
    // The shape in the shadow's colour through the painter moved by the
    // shadow offset.
    void DrawShadow(Gdiplus::Graphics* g) override;
    // The placed stamp's box (the shadow's moved by its offset).
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;

    // A new shape of the style, width x length grid units at the origin;
    // null without a layer.
    virtual GaugeV3::GShape* CreateShape(int style) = 0;
    // The painter holding the angles or track positions to stamp at; with
    // `shadow` moved by the shadow offset. Null without a layer.
    virtual GaugeV3::GPaintCircular* CreatePainter(bool shadow) = 0;

    double m_width = 10.0;  // the shape's width, grid units
    double m_length = 10.0; // the shape's length (its height before it is turned)
    ShadowHelper m_shadow;
    // The pointer's stamp and its shadow's.
    GaugeV3::GStampCache m_stamp;
    GaugeV3::GStampCache m_shadowStamp;

protected:
    IMbStampedPointer() = default;
    IMbStampedPointer(const IMbStampedPointer& other) = default;
    IMbStampedPointer& operator=(const IMbStampedPointer& other) = default;

    // Clips g before the pointer or its shadow is drawn; true when it did,
    // and the clip is reset afterwards. The base clips nothing.
    virtual bool BeginMask(Gdiplus::Graphics*) { return false; }
};

// One preset row of the needles and markers: border style and colour, fill
// type and colours, and whether the preset narrows the width.
struct PointerPresetRow {
    int borderStyle;
    Gdiplus::ARGB borderColour;
    int fillType;
    Gdiplus::ARGB colour1, colour2;
    bool narrower;
};

// The row's border (0.1 wide) and fill; a narrowing row multiplies the width
// by the single-precision 0.8, widened.
void ApplyPointerPreset(const PointerPresetRow& row, GBorderSetting& border, FillHelper& fill, double& width);

} // namespace GGauge
