#pragma once
// The thermometer painter: a tube standing on a bulb along a vertical track,
// drawn as a background body, a column of the value's height and an outline.
// The value is in track units: 0 is the track's bottom, 360 its top.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Position.h"

namespace GaugeV3 {

class GFill;
class GBorder;
class GShapeThermometerEx;

class GPaintThermometerT {
public:
    GPaintThermometerT();
    virtual ~GPaintThermometerT() = default;

    // Background body (fill only), column (fill only), then the outline
    // (border only), each under the high-quality smoothing mode. Any of the
    // three may be null and is then left out.
    virtual void Draw(Gdiplus::Graphics* g, GFill* background, GFill* column, GBorder* border);
    // The whole body's outline.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath();

    // The thermometer whose tube reaches `level` pixels above the track's
    // bottom (and the tube-below length under it, into the bulb).
    // Returns a new object; the caller owns it.
    GShapeThermometerEx* CreateShape(double level) const;

    double m_value = 0;    // the column height in track units
    Position m_rect;       // the track, in pixels
    int m_anchorMode = 0;  // 0 tube right of the centre line, 2 left of it, else centred
    float m_offset = 0.0f; // moves the thermometer left
    double m_topExtension = 0; // how far the tube reaches above the track's top
    double m_tubeBelow = 0;    // how far the tube goes on below the track's bottom
    double m_tubeWidth = 0;
    double m_bulbDiameter = 0;
};

} // namespace GaugeV3
