#pragma once
// Knobs: interactive elements the user turns with the mouse; the value
// follows the pointer's angle about the layer centre (press and drag).
//
// A knob draws either as a vector knob assembled from three embedded parts
// (an outer body, an inner disc and a pointer mark), or as a picture turned to
// the value's angle: a built-in film strip shows the frame drawn for that
// angle, the user's picture is turned about the centre. The picture knob is
// the same element limited to pictures.
//
// The parts are never children of a layer. Every vector draw, and every hit
// outline, configures them afresh from the knob's own layer, style, size and
// value, so a copy never works from another knob's layer or from what an
// earlier draw left behind.

#include "model/CapMember.h"
#include "model/NeedlesRound.h"

#include <vector>

namespace GaugeV3 {
class GShape;
class GPaintCircular;
} // namespace GaugeV3

namespace GGauge {

// A disc or gear outline of a knob: style 0 (and -10) a circle, 1 to 5 gear
// rims, 6 and 7 notched rims, anything else nothing. It is drawn centred on
// the layer and turned with its value's angle.
class GMbKnobBg : public GMemberCap {
public:
    GMbKnobBg();
    GMbKnobBg(const GMbKnobBg& other) = default;
    GMbKnobBg& operator=(const GMbKnobBg& other) = default;

    // Returns a new object; the caller owns it.
    GMbKnobBg* Clone() const override;
    void Draw(Gdiplus::Graphics* g) override;
    // Returns a new object; the caller owns it.
    Gdiplus::GraphicsPath* CreatePath() override;
    // The part's styles are outlines only: no built-in pictures.
    int GetStyleKind(int style) override { return IV3Update::GetStyleKind(style); }
    void SetStyle(int style) override { IV3Update::SetStyle(style); }

    // A new outline of the style on the square around the part's circle;
    // null for a style outside -10 and 0..7, or without a layer.
    // Returns a new object; the caller owns it.
    virtual GaugeV3::GShape* CreateShape(int style);
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;
    // The disc, in the coordinates the part's stamp is turned in, that the
    // next Draw paints fully opaque: its kept stamp's opaque middle, less
    // the reach of the bilinear taps. False when there is no such disc (no
    // kept stamp, a picture fill, nothing opaque).
    bool OpaqueDisc(Gdiplus::PointF* centre, float* radius);

    // The part's stamp, kept between frames while only its angle changes.
    GaugeV3::GStampCache m_stamp;

private:
    // Returns a new object; the caller owns it.
    GaugeV3::GPaintCircular* CreatePartPainter();
};

// The pointer mark of a knob: a round marker hanging inward from its circle.
class GMbKnobHandle : public GMemberMarkerRound {
public:
    GMbKnobHandle();
    GMbKnobHandle(const GMbKnobHandle& other) = default;
    GMbKnobHandle& operator=(const GMbKnobHandle& other) = default;

    // Returns a new object; the caller owns it.
    GMbKnobHandle* Clone() const override;
};

class GMbKnob : public IMbV3Update {
public:
    GMbKnob();
    // The style part, fresh copies of the three parts (not attached to any
    // layer), size and mapping mode.
    GMbKnob(const GMbKnob& other);
    GMbKnob& operator=(const GMbKnob& other);

    // Returns a new object; the caller owns it.
    GMbKnob* Clone() const override;
    // Member block (version 2), style settings, body, handle, inner disc,
    // size, mapping mode (read from version 2 on).
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // Vector styles: the body's outline as the knob would draw it now.
    // Picture styles: the square of the layer's inscribed circle. Otherwise
    // null.
    // Returns a new object; the caller owns it.
    Gdiplus::GraphicsPath* CreatePath() override;
    // The parts follow the knob to its layer.
    void SetLayer(GGroup* layer) override;
    int GetPresetCount() override { return 3; }
    // Selects style n; 0..2 also colour the parts.
    void ApplyPreset(int index) override;
    // State 2 (press and drag) when on, 5 when off; returns the new state.
    int SetInteractive(bool on) override;
    // The pointer's dial angle through the mapping mode.
    bool ValueFromPoint(int x, int y, double* value) override;
    int GetStyleCount() override { return 3; }
    // The union of the parts' bounds, or the picture's.
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;

    // 2 for -10, 1 for the film strips (4 and above), else 0.
    int GetStyleKind(int style) override;
    // Stores the style. 4..19 load film strips IDB_KNOB_STRIP_FIRST to
    // IDB_KNOB_STRIP_LAST in style order (a strip that does not load leaves
    // no picture and the picture flag 0), -10 keeps the user picture,
    // anything else drops the picture.
    void SetStyle(int style) override;

    // The knob's fill (its picture for picture styles) on the square of half
    // side size x unit about the layer centre, at the value's angle.
    void DrawIndicator(Gdiplus::Graphics* g, double size);
    bool IndicatorBounds(double size, Gdiplus::Rect* bounds);
    // The three parts for the vector style, in drawing order.
    void DrawVectorKnob(Gdiplus::Graphics* g);

    double m_size = 35.0; // grid units: the vector knob's radius, the picture's half side
    GMbKnobBg m_body;
    GMbKnobHandle m_handle;
    GMbKnobBg m_inner;
    int m_mappingMode = -1; // <= 0 the dial's linear inverse, > 0 the gap goes to the nearer end

protected:
    // Configures the parts for the current vector style from the knob's
    // layer, size and value; the parts in drawing order, none for a style
    // that is not a vector style.
    std::vector<GMember*> PrepareParts();
    // Builds the film strip of the resource into the fill.
    void LoadStrip(int resourceId);
    // Stores the style; first..last load the knob film strips from
    // IDB_KNOB_STRIP_FIRST on, in style order; -10 keeps the user picture,
    // anything else drops the picture.
    void SetStripStyle(int style, int first, int last);
    // The rectangle path of the square about the layer centre whose half side
    // is `factor` x half the layer rectangle's shorter side; null without a
    // layer.
    Gdiplus::GraphicsPath* CentredSquarePath(double factor);
};

class GMbImageKnob : public GMbKnob {
public:
    GMbImageKnob();
    GMbImageKnob(const GMbImageKnob& other) = default;
    GMbImageKnob& operator=(const GMbImageKnob& other) = default;

    // Returns a new object; the caller owns it.
    GMbImageKnob* Clone() const override;
    void Draw(Gdiplus::Graphics* g) override;
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;
    // The square of the layer's inscribed circle scaled to the strip's knob
    // face.
    // Returns a new object; the caller owns it.
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 16; }
    void ApplyPreset(int index) override { SetStyle(index); }
    int GetStyleCount() override { return 17; }

    // 2 for -10, 1 for 0 and above, else 0.
    int GetStyleKind(int style) override;
    // 0..15 load film strips IDB_KNOB_STRIP_FIRST to IDB_KNOB_STRIP_LAST in
    // style order; otherwise as the knob.
    void SetStyle(int style) override;
};

} // namespace GGauge
