#pragma once
// A control layer: the frame its elements share. Its rectangle is given in
// grid units of the root's design grid (the centred 100 x 100 square of the
// root's bounds); its dial runs from the start angle over the sweep and maps
// the value range minimum .. minimum + span; its tick count and orientation
// serve the scales and the linear elements. A layer sets no clip: elements
// may draw outside its rectangle.
//
// GGroupLayerEx keeps a pixel rectangle of its own instead of mapping into a
// root; thumbnails draw single elements into it without any root.

#include "model/GGroup.h"

namespace GGauge {

class GGroupLayer : public GGroup {
public:
    GGroupLayer();

    // The group copy (elements cloned and attached) and all geometry.
    // Returns a new object; the tree owns it once inserted.
    GGroupLayer* Clone() const override;
    // Block (version 2): the data-system block, rectangle (4 floats), start
    // angle, sweep, minimum, span (doubles), major tick count, orientation
    // (read from version 2 on; a version-1 block keeps 2). Non-finite numbers
    // and a tick count below 1 refuse the block.
    void Serialize(GArchive& ar) override;

    // The rectangle mapped through the design grid of the root's bounds: with
    // unit u = min(W, H) / 100, x = X + W/2 - 50u + rect.x u, and so on. An
    // empty rectangle without a root or for non-finite geometry.
    Gdiplus::RectF* GetPixelRect(Gdiplus::RectF* out) override;

    double GetStartAngle() const override;
    double GetSweepAngle() const override;
    double GetValueMinimum() const override;
    double GetValueSpan() const override;
    int GetMajorTickCount() const override { return m_majorTickCount < 1 ? 1 : m_majorTickCount; }
    int GetOrientation() const override { return m_orientation; }

    // The geometry block the layer page and its command copy as a whole.
    void CopyGeometryFrom(const GGroupLayer& other);

    Gdiplus::RectF m_rect{0, 0, 100, 100};
    double m_startAngle = 30.0;
    double m_sweep = 300.0;
    double m_valueMin = 0.0;
    double m_valueSpan = 100.0;
    int m_majorTickCount = 11;
    int m_orientation = 2; // 2 and 3 vertical, anything else horizontal

protected:
    GGroupLayer(const GGroupLayer& other);
};

class GGroupLayerEx : public GGroupLayer {
public:
    GGroupLayerEx() = default;

    // Returns a new object; the tree owns it once inserted.
    GGroupLayerEx* Clone() const override;
    // The stored pixel rectangle as it is.
    Gdiplus::RectF* GetPixelRect(Gdiplus::RectF* out) override;

    Gdiplus::RectF m_pixelRect{0, 0, 100, 100};

protected:
    GGroupLayerEx(const GGroupLayerEx& other) = default;
};

} // namespace GGauge
