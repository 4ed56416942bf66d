#pragma once
// The pointers of a straight scale. The layer rectangle is the track,
// vertical for layer orientations 2 and 3 and horizontal otherwise; a value
// maps linearly from the layer's range onto track positions 0..360 (from the
// left or the bottom), clamped to that interval.
//
// - The bar grows from one end of the track to the value.
// - The linear marker rides a marker-kind shape to the value; the linear tick
//   scale derives from it and draws through its painter.
// - The thermometer is always upright: a tube on a bulb with a column that
//   rises from the bottom of the layer rectangle to the value.
//
// None of them takes pointer input.

#include "model/SettingBlocks.h"
#include "model/ShadowHelper.h"
#include "model/StampedPointer.h"

#include <vector>

namespace GaugeV3 {
class GShape;
class GPaintCircular;
class GPaintLinearBarH;
class GPaintThermometerT;
} // namespace GaugeV3

namespace GGauge {

// The track position 0..360 of the element's value on its layer's scale; 0
// without a layer.
double TrackPositionOf(const GMember& member);

class GMemberNeedleBarLine : public GMember {
public:
    GMemberNeedleBarLine();
    GMemberNeedleBarLine(const GMemberNeedleBarLine& other) = default;
    // Copies the element fields and every setting, the fill's picture
    // included.
    GMemberNeedleBarLine& operator=(const GMemberNeedleBarLine& other) = default;

    GMemberNeedleBarLine* Clone() const override;
    // Member block, border, fill, shadow, bar width, offset, reverse, anchor
    // mode. A block cut short or holding a non-finite size changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // The outline of the bar's whole track.
    Gdiplus::GraphicsPath* CreatePath() override;
    bool HasShadow() override { return m_shadow.m_enabled != 0; }
    void DrawShadow(Gdiplus::Graphics* g) override;
    // The bar's box (the shadow's moved by its offset), grown by its border.
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 1; }

    // The bar painter of the layer's track holding the value's position;
    // with `shadow` the track moved by the shadow offset. Null without a
    // layer.
    GaugeV3::GPaintLinearBarH* CreatePainter(bool shadow);

    double m_barWidth = 10.0; // thickness across the track, grid units
    double m_offset = 0.0;    // grid units; positive moves the bar up or left
    int m_anchorMode = 1;     // 0 below / right of the middle line, 1 on it, 2 above / left
    GBorderSetting m_border;
    FillHelper m_fill;
    int m_reverse = 0; // non-zero: the bar grows back from the far end
    ShadowHelper m_shadow;
};

class GMemberNeedleMarkerLine : public IMbStampedPointer {
public:
    GMemberNeedleMarkerLine();
    GMemberNeedleMarkerLine(const GMemberNeedleMarkerLine& other) = default;
    // Copies the element fields, the style part with its picture, the sizes,
    // the anchor mode and the shadow.
    GMemberNeedleMarkerLine& operator=(const GMemberNeedleMarkerLine& other) = default;

    GMemberNeedleMarkerLine* Clone() const override;
    // Member block, style settings, shadow, width, length, offset, anchor
    // mode. A block cut short or holding a non-finite size changes nothing.
    void Serialize(GArchive& ar) override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 15; }

    // A marker-kind shape (m_width along the track, m_length across it).
    GaugeV3::GShape* CreateShape(int style) override;
    // Stamps through CreateLinearPainter, which the straight tick scale
    // replaces.
    GaugeV3::GPaintCircular* CreatePainter(bool shadow) override { return CreateLinearPainter(shadow); }
    // The track painter holding the positions to mark (here the value's);
    // with `shadow` the track moved by the shadow offset. Null without a
    // layer.
    virtual GaugeV3::GPaintCircular* CreateLinearPainter(bool shadow);

    double m_offset = 0.0; // grid units; positive moves the marker up or left
    int m_anchorMode = 1;  // 0 below / right of the middle line, 1 on it, 2 above / left

protected:
    // The track painter of the layer (vertical for layer orientations 2 and
    // 3) holding the positions 0..360, placed by the offset and the anchor
    // mode; with `shadow` the track moved by the shadow offset. Needs a
    // layer.
    GaugeV3::GPaintCircular* CreateTrackPainter(std::vector<double> positions, bool shadow);
};

class GMbNeedleThermometer : public GMember {
public:
    GMbNeedleThermometer();
    GMbNeedleThermometer(const GMbNeedleThermometer& other) = default;
    // Copies the element fields and every setting, both fills' pictures
    // included.
    GMbNeedleThermometer& operator=(const GMbNeedleThermometer& other) = default;

    GMbNeedleThermometer* Clone() const override;
    // Member block, border, value fill, tube fill, tube width, offset, top
    // extension, bulb depth, placement, bulb diameter. A block cut short or
    // holding a non-finite size changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // The outline of the whole thermometer.
    Gdiplus::GraphicsPath* CreatePath() override;
    // The whole tube with its bulb, grown by the border.
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;
    int GetPresetCount() override { return 8; }
    // Every index first gives the tube its glass look; 0..7 then set the
    // border and the column's colours.
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 1; }

    // The painter on the layer's track at the value's level; null without a
    // layer.
    GaugeV3::GPaintThermometerT* CreatePainter();

    // Sizes in grid units.
    double m_tubeWidth = 10.0;
    double m_topExtension = 10.0; // tube beyond the scale's full length
    double m_bulbDepth = 5.0;     // outline below the scale's zero end
    double m_bulbDiameter = 16.0;
    double m_offset = 0.0; // moves the thermometer left
    GBorderSetting m_border;
    FillHelper m_valueFill; // the column
    FillHelper m_tubeFill;  // the whole tube behind it
    int m_placement = 1;    // 0 right of the middle line, 1 on it, 2 left of it
};

} // namespace GGauge
