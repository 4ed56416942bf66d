#pragma once
// The plate routines the frame elements draw with: flat, rim and ring plates
// over one of the plain outlines, the glass ellipse, the dial set into a
// rounded rectangle, the thermometer plate drawn at high quality, the fan
// forms and the half-disc forms. One FramePaint lives for one draw call and
// owns the drawing objects it builds.

#include "model/SettingBlocks.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"

#include <memory>

namespace GaugeV3 {
class GShape;
}

namespace GGauge {

class GGroup;

// The outlines a plate can have.
enum class PlateOutline { Round, Rect, RoundRect, Capsule, RoundRect2 };

// A new shape of the outline over the rectangle (rounded rectangles keep
// their corner percentage of 12, concave ones 10).
std::unique_ptr<GaugeV3::GShape> NewPlateShape(PlateOutline outline, const Gdiplus::RectF& rect);

// The rectangle shrunk by d on every side, its size never below 0.
Gdiplus::RectF InsetRect(const Gdiplus::RectF& rect, double d);

struct FramePaint {
    // Reads the layer rectangle and builds the border (scaled by the grid
    // unit), the main fill, the rim fill and the rim fill with its colours
    // exchanged.
    FramePaint(Gdiplus::Graphics* g, GGroup& layer, const GBorderSetting& border, FillHelper& main,
               FillHelperEx& rim);

    // Shape, fill and border; fill and border may be null.
    void Draw(GaugeV3::GShape& shape, GaugeV3::GFill* fill, GaugeV3::GBorder* border) const;
    // The shape's path filled over the shape's own rectangle; an empty shape
    // or a null fill is skipped.
    void FillOnly(GaugeV3::GShape& shape, GaugeV3::GFill* fill) const;

    void Flat(PlateOutline outline) const;
    void Rim(PlateOutline outline) const;
    void Ring(PlateOutline outline, double proportion) const;
    void GlassEllipse() const;
    void DialInRoundRect(double inset) const;
    void HighQualityThermometer(bool lying) const;
    // Fan forms: 0 flat, 1 rim, 2 ring 0.3, 3 ring 0.5; `second` draws the
    // flat form of the second fan outline.
    void Fan(int form, bool second) const;
    // Half-disc forms 0 flat, 1 rim, 2 rim and ring, with the rounded ends of
    // radius endRadius on the whole plate.
    void HalfDisc(int form, int orientation, int endRadius, double ringProportion) const;

    Gdiplus::Graphics* g;
    Gdiplus::RectF rect;
    float cx = 0, cy = 0, radius = 0, unit = 0;
    double rimWidth = 0;
    double startAngle = 0, sweep = 0;
    std::unique_ptr<GaugeV3::GBorder> border;
    std::unique_ptr<GaugeV3::GFill> mainFill, rimFill, rimReversed;
};

// The fan outline of the frames on the square around the layer's inscribed
// circle, shrunk by offset pixels.
std::unique_ptr<GaugeV3::GShape> NewFanShape(const GGroup& layer, double offset, bool second);

// The half disc on the square of radius r around the centre.
std::unique_ptr<GaugeV3::GShape> NewHalfDisc(float cx, float cy, float r, int orientation, int endRadius);

} // namespace GGauge
