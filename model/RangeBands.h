#pragma once
// Range bands: the coloured stretches of a scale (a red zone, a working range,
// the strip under the ticks). Circular bands are one tapered ring segment
// about the layer centre; linear bands are one band outline placed along the
// layer's track by a bar painter. All are static: the display engine draws
// them into its cached background.
//
// Which part of the scale a band covers comes from IRangeType (the whole
// dial, a percent share of it, explicit angles or a value interval), except
// for the adorned round band, which keeps its own extent fields.
//
// A band never spans more than one turn: whatever its extent asks for is cut
// to 360 degrees from its start angle. A value extent on a layer whose value
// span is 0 has no angles at all: such a band has no shape, draws nothing and
// has no hit outline.

#include "model/IV3Update.h"
#include "model/SettingBlocks.h"

namespace GaugeV3 {
class GShape;
class GShapeRange;
class GPaintLinearBarH;
class GBorder;
class GFill;

} // namespace GaugeV3

namespace GGauge {

// Extent kinds.
enum : int {
    RK_WHOLE_DIAL = 0,
    RK_PERCENT = 1,
    RK_ANGLES = 2,
    RK_VALUES = 3,
};

class IRangeType {
public:
    IRangeType() = default;
    IRangeType(const IRangeType&) = default;
    IRangeType& operator=(const IRangeType&) = default;
    virtual ~IRangeType() = default;

    // Kind, then percent start and length, angle start and length, value
    // start and length; no version word. A block cut short or holding a
    // non-finite number changes nothing.
    void SerializeRange(GArchive& ar);

    int m_rangeKind = 0; // RK_*
    double m_percentStart = 80.0;
    double m_percentLength = 20.0;
    double m_angleStart = 30.0;
    double m_angleLength = 300.0;
    double m_valueStart = 80.0;
    double m_valueLength = 20.0;
};

class GMbRangeCircularAdom : public GMember, public IRangeType {
public:
    GMbRangeCircularAdom();
    GMbRangeCircularAdom(const GMbRangeCircularAdom& other) = default;
    // Copies the element fields and every setting, the fill's picture
    // included.
    GMbRangeCircularAdom& operator=(const GMbRangeCircularAdom& other) = default;

    GMbRangeCircularAdom* Clone() const override;
    // Member block (version 2), extent block (read only from a block of a
    // version other than 1), border, fill, start width, radius, end width,
    // edge alignment.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;

    // The band's outline in pixels; null without a layer or without angles.
    // Returns a new object; the caller owns it.
    GaugeV3::GShapeRange* CreateRangeShape();
    // The band's dial angles on its layer; false without a layer or angles.
    bool GetAngles(double& a0, double& a1) const;

    double m_startWidth = 8.0; // grid units, thickness at the start angle
    double m_endWidth = 10.0;  // at the end angle
    double m_radius = 50.0;    // the reference circle about the layer centre
    int m_edgeAlignment = 0;   // 0 inside the circle, 1 centred on it, 2 outside
    GBorderSetting m_border;
    FillHelper m_fill;
};

// The circular scale background: the whole sweep, an even width, centred on
// the circle, with its own presets.
class GMemberRangeRound : public GMbRangeCircularAdom {
public:
    GMemberRangeRound();
    GMemberRangeRound(const GMemberRangeRound& other) = default;
    GMemberRangeRound& operator=(const GMemberRangeRound& other) = default;

    GMemberRangeRound* Clone() const override;
    int GetPresetCount() override { return 6; }
    void ApplyPreset(int index) override;
};

// A circular band with its own extent fields: kind 0 the layer's whole sweep,
// 1 its own angles, 2 its own value interval, anything else a zero extent.
class GMemberRangeRoundAdom : public GMember, public V3FillBorderHelper {
public:
    GMemberRangeRoundAdom();
    GMemberRangeRoundAdom(const GMemberRangeRoundAdom& other) = default;
    GMemberRangeRoundAdom& operator=(const GMemberRangeRoundAdom& other) = default;

    GMemberRangeRoundAdom* Clone() const override;
    // Member block, border, fill, start width, radius, kind, start angle,
    // sweep, value start, value length, end width, edge alignment.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;

    // Returns a new object; the caller owns it.
    GaugeV3::GShapeRange* CreateRangeShape();
    bool GetAngles(double& a0, double& a1) const;

    double m_startWidth = 8.0;
    double m_endWidth = 10.0;
    double m_radius = 50.0;
    int m_bandKind = 0;
    double m_startAngle = 30.0;
    double m_sweep = 300.0;
    double m_valueStart = 0.0;
    double m_valueLength = 100.0;
    int m_edgeAlignment = 0;
};

// The linear colour band. Its style picks one of five band outlines; it
// covers the whole track (kind 0) or a percent share of it (kind 1), and
// nothing for the other kinds.
class GMemberRangeLinearAdom : public GMember, public IRangeType, public IV3Update {
public:
    GMemberRangeLinearAdom();
    GMemberRangeLinearAdom(const GMemberRangeLinearAdom& other) = default;
    GMemberRangeLinearAdom& operator=(const GMemberRangeLinearAdom& other) = default;

    GMemberRangeLinearAdom* Clone() const override;
    // Member block, extent block, style settings, start width, offset, end
    // width, anchor mode.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // The band outline placed over the full 360 units from the band's start
    // (the bar painter's hit outline).
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 8; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 5; }

    // A band outline of the style (0, 2, 6, 8 or the rectangle 4) with an
    // empty rectangle.
    // Returns a new object; the caller owns it.
    virtual GaugeV3::GShape* CreateShape(int style);
    // The bar painter of the layer's track holding the band's start and
    // length (track units); vertical for layer orientations 2 and 3. Null
    // without a layer.
    // Returns a new object; the caller owns it.
    virtual GaugeV3::GPaintLinearBarH* CreateLinearPainter();
    // The band's start and length on the track (0..360 each).
    void GetTrackExtent(double& position, double& length) const;

    double m_startWidth = 8.0; // thickness across the track, grid units
    double m_endWidth = 10.0;  // kept with the settings; the drawing does not use it
    double m_offset = 0.0;     // grid units; positive moves the band up or left
    int m_anchorMode = 1;      // 0 below / right of the middle line, 1 on it, 2 above / left
};

// The linear scale background: always the rectangle, the whole track by
// default, with its own presets.
class GMemberRangeLinearRect : public GMemberRangeLinearAdom {
public:
    GMemberRangeLinearRect();
    GMemberRangeLinearRect(const GMemberRangeLinearRect& other) = default;
    GMemberRangeLinearRect& operator=(const GMemberRangeLinearRect& other) = default;

    GMemberRangeLinearRect* Clone() const override;
    int GetPresetCount() override { return 6; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 1; }
    GaugeV3::GShape* CreateShape(int style) override;
};

} // namespace GGauge
