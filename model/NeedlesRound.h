#pragma once
// The pointers of a circular dial. A round needle is one outline shape hanging
// inward from a circle about the centre of its layer's rectangle, turned to
// the angle its value has on the layer's dial; a round marker is the same
// element with a short shape from the marker-kind table, riding on the dial
// like a cursor. Both take a pointer position as a value through the dial
// angle, can be clipped by a mask and cast a drop shadow.
//
// The marker-kind table is shared: linear markers, tick scales and the knob
// handle draw their marks with CreateMarkerKindShape.

#include "model/MaskHelper.h"
#include "model/StampedPointer.h"

namespace GaugeV3 {
class GShape;
class GPaintCircular;
} // namespace GaugeV3

namespace GGauge {

// Needle styles.
enum : int {
    NS_TRIANGLE = 0,
    NS_RECT = 1,
    NS_WEDGE = 2,
    NS_TRAPEZOID = 3,
    NS_SEMICIRCLE_RECT = 4,
    NS_SEMICIRCLE_RECT_1 = 5,
    NS_SEMICIRCLE_RECT_4 = 6,
    NS_CUSTOM = 7,
    NS_DIAMOND = 8,
};

// Marker kinds.
enum : int {
    MS_RECT = 0,
    MS_ROUND_RECT = 1,
    MS_TRIANGLE = 2,
    MS_TRIANGLE_DOWN = 3,
    MS_WEDGE = 4,
    MS_WEDGE_1 = 5,
    MS_TRAPEZOID = 6,
    MS_TRAPEZOID_1 = 7,
    MS_ELLIPSE = 8,
    MS_ROUND = 9,
    MS_DIAMOND = 10,
    MS_SEMICIRCLE_RECT = 11,
    MS_SEMICIRCLE_RECT_1 = 12,
    MS_SEMICIRCLE_RECT_4 = 13,
};

// A new shape of the marker kind with an empty rectangle, owned by the
// caller; every number outside 0..13 (the user picture -10 included) gives
// the rectangle.
GaugeV3::GShape* CreateMarkerKindShape(int kind);
// The same for the needle styles; numbers outside 0..8 give the triangle,
// -10 the rectangle.
GaugeV3::GShape* CreateNeedleStyleShape(int style);

class GMemberNeedleRound : public IMbStampedPointer {
public:
    GMemberNeedleRound();
    GMemberNeedleRound(const GMemberNeedleRound& other) = default;
    // Copies the element fields, the style part with its picture, the sizes,
    // the whole mask and the shadow.
    GMemberNeedleRound& operator=(const GMemberNeedleRound& other) = default;

    GMemberNeedleRound* Clone() const override;
    // Member block, style settings, mask, shadow, width, length, radius. A
    // block cut short or holding a non-finite size changes nothing.
    void Serialize(GArchive& ar) override;
    // The outline's region, cut to the mask when the mask is on (the mask
    // placed on the root's current bounds).
    Gdiplus::Region* CreateRegion() override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;
    // The dial angle of the pointer about the layer centre, mapped back onto
    // the layer's range.
    bool ValueFromPoint(int x, int y, double* value) override;
    int GetStyleCount() override { return 10; }

    // A needle-style shape (m_width across the needle, m_length along it).
    GaugeV3::GShape* CreateShape(int style) override;
    // The dial painter holding the value's angle (clamped to the dial), on the
    // circle of the radius about the layer centre; with `shadow` the centre
    // moved by the shadow offset. Null without a layer.
    GaugeV3::GPaintCircular* CreatePainter(bool shadow) override;

    double m_radius = 50.0; // the circle the outer end lies on
    MaskHelper m_mask;

protected:
    // Preset rows shared with the marker: border, fill and width; the style
    // is the caller's.
    void ApplyPresetColours(int index);
    // Places the mask on the root's bounds and clips g to it; false when the
    // mask is off or there is no root to place it on.
    bool BeginMask(Gdiplus::Graphics* g) override;
};

class GMemberMarkerRound : public GMemberNeedleRound {
public:
    GMemberMarkerRound();
    GMemberMarkerRound(const GMemberMarkerRound& other) = default;
    GMemberMarkerRound& operator=(const GMemberMarkerRound& other) = default;

    GMemberMarkerRound* Clone() const override;
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 15; }
    GaugeV3::GShape* CreateShape(int style) override;
};

} // namespace GGauge
