#pragma once
// Bar painters: one bar along a straight track whose length follows a value,
// drawn as a rectangle or with any outline shape. Values and the bar's start
// are track units: 0 is the left end (the bottom end of a vertical track) and
// 360 the far end.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Position.h"

#include <vector>

namespace GaugeV3 {

class GShape;
class GFill;
class GBorder;

class GPaintLinearBarH {
public:
    GPaintLinearBarH();
    virtual ~GPaintLinearBarH() = default;

    // The bar of the first value as a rectangle.
    virtual void Draw(Gdiplus::Graphics* g, GFill* fill, GBorder* border);
    // The bar of the first value with the given outline; nothing without values.
    virtual void DrawShape(Gdiplus::Graphics* g, GShape* shape, GFill* fill, GBorder* border);
    // The outline of the whole track (value 360) as a rectangle.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath();
    // The outline of the whole track with the given shape.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreateShapePath(GShape* shape);
    // A copy of the shape whose rectangle is the bar of that value; null for
    // a null shape.
    // Returns a new object; the caller owns it.
    virtual GShape* PlaceShape(GShape* shape, double value);

    std::vector<double> m_values; // the first one is the bar's length
    double m_start = 0;           // where the bar begins
    Position m_rect;              // the track, in pixels
    int m_anchorMode = 0;         // 0 below the centre line, 1 on it, 2 above it
    float m_offset = 0.0f;        // moves the bar up
    double m_thickness = 10.0;    // in pixels
    int m_reverse = 0;            // non-zero: the bar grows towards the track's start
};

// The same bar on a vertical track, growing upwards (0 right of the centre
// line, 1 on it, 2 left of it; the offset moves it left). Shape and fill are
// turned for the vertical axis.
class GPaintLinearBarV : public GPaintLinearBarH {
public:
    void DrawShape(Gdiplus::Graphics* g, GShape* shape, GFill* fill, GBorder* border) override;
    GShape* PlaceShape(GShape* shape, double value) override;
};

} // namespace GaugeV3
