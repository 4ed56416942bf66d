#pragma once
// Tick scales and scale texts. They read the scale itself from their layer
// (start angle, sweep, value range, major tick count, orientation), so a
// change of the layer moves every tick and label together:
//
// - a tick scale stamps one marker-kind shape at every major position, or at
//   every minor one, around a circle or along a straight track;
// - a scale text writes the value of every major tick.
//
// All four are static (drawn once into the engine's cached background) and
// have no value behaviour, no hit outline and no shadow. Straight scales
// measure positions in 360ths of the track from its left or bottom end.

#include "model/IV3Update.h"
#include "model/NeedlesLinear.h"
#include "model/SettingBlocks.h"

#include <vector>

namespace GaugeV3 {
class GShape;
class GPaintCircular;
} // namespace GaugeV3

namespace GGauge {

// The tick positions of a scale from a to b for the layer's major count:
// majors and the minors between them, with the end majors left out by the
// flags (the minors after a left-out first major stay).
struct TickPositions {
    std::vector<double> majors;
    std::vector<double> minors;
};
TickPositions ComputeScalePositions(const GGroup& layer, int minorsPerMajor, int includeFirst, int includeLast,
                                    double a, double b);

class GMemberScalesRound : public GMember, public IV3Update {
public:
    GMemberScalesRound();
    GMemberScalesRound(const GMemberScalesRound& other) = default;
    // Copies the element fields, the style part with its picture and every
    // setting.
    GMemberScalesRound& operator=(const GMemberScalesRound& other) = default;

    GMemberScalesRound* Clone() const override;
    // Member block, style settings, tick block, tick width, tick length,
    // radius, anchor mode, include first, include last.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 15; }

    // A tick of the marker kind (the user picture draws as a rectangle),
    // tick width x tick length grid units at the origin; null without a
    // layer.
    // Returns a new object; the caller owns it.
    GaugeV3::GShape* CreateTickShape(int kind);
    // The dial painter holding the major angles (tick set 0) or the minor
    // ones, on the circle of the radius about the layer centre; null without
    // a layer.
    // Returns a new object; the caller owns it.
    GaugeV3::GPaintCircular* CreatePainter();

    double m_tickWidth = 3.5;  // along the circle, grid units
    double m_tickLength = 9.0; // across it
    double m_radius = 50.0;
    int m_anchorMode = 0; // 0 hanging inside the circle, 1 centred on it, 2 outside
    GTickSetting m_tick;
    int m_includeFirst = 1;
    int m_includeLast = 1;
};

class GMemberScalesLine : public GMemberNeedleMarkerLine {
public:
    GMemberScalesLine();
    GMemberScalesLine(const GMemberScalesLine& other) = default;
    GMemberScalesLine& operator=(const GMemberScalesLine& other) = default;

    GMemberScalesLine* Clone() const override;
    // The linear marker's block, the tick block, include first, include last.
    void Serialize(GArchive& ar) override;
    // No hit outline.
    Gdiplus::GraphicsPath* CreatePath() override { return nullptr; }
    // The inherited shadow is never drawn.
    bool HasShadow() override { return false; }
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 15; }

    // The track painter holding the major positions (tick set 0) or the minor
    // ones; vertical for layer orientations 2 and 3. With `shadow` the track
    // moves by the shadow offset. Null without a layer.
    // Returns a new object; the caller owns it.
    GaugeV3::GPaintCircular* CreateLinearPainter(bool shadow) override;

    GTickSetting m_tick;
    int m_includeFirst = 1;
    int m_includeLast = 1;
};

class GMemberScalesTextRound : public GMember {
public:
    GMemberScalesTextRound();
    GMemberScalesTextRound(const GMemberScalesTextRound& other) = default;
    GMemberScalesTextRound& operator=(const GMemberScalesTextRound& other) = default;

    GMemberScalesTextRound* Clone() const override;
    // Member block, font block, radius, rotation mode, text placement, count,
    // decimals, include first, include last.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 2; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 4; }

    // The labels and the dial angles they are written at, index by index; no
    // labels without a layer. A negative decimals count writes whole numbers.
    void GetLabels(std::vector<CString>& texts, std::vector<double>& angles) const;

    double m_radius = 50.0;
    int m_rotationMode = 0;  // 0 upright, 1 along the dial never upside down, 2 top outward, 3 top inward
    int m_textPlacement = 0; // 0 inside the circle, 1 centred on it, 2 outside
    int m_count = 10;        // kept with the settings; the layer gives the count
    int m_decimals = 0;
    GFontSetting m_font;
    int m_includeFirst = 1;
    int m_includeLast = 1;
};

class GMemberScalesTextLine : public GMember {
public:
    GMemberScalesTextLine();
    GMemberScalesTextLine(const GMemberScalesTextLine& other) = default;
    GMemberScalesTextLine& operator=(const GMemberScalesTextLine& other) = default;

    GMemberScalesTextLine* Clone() const override;
    // Member block, font block, offset, text placement, count, decimals,
    // include first, include last.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 3; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 1; }

    // The labels and their track positions (0..360), index by index.
    void GetLabels(std::vector<CString>& texts, std::vector<double>& positions) const;

    double m_offset = 0.0;   // grid units; positive moves the labels up or left
    int m_textPlacement = 1; // 0 below / right of the middle line, 1 on it, 2 above / left
    int m_count = 10;
    int m_decimals = 0;
    GFontSetting m_font;
    int m_includeFirst = 1;
    int m_includeLast = 1;
};

} // namespace GGauge
