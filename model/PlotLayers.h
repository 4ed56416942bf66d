#pragma once
// Real-time plot layers. A plot layer owns its plot engine and holds its
// axes, legend and curves as ordinary child elements; it draws the whole plot
// in one pass (background, grid, axes, legend, other children, curves), and
// a plot always covers its whole gauge. The X-Y layer switches the engine to
// X-Y mode.
//
// Axis and legend elements register with the layer they are placed in. The
// layer only uses a registered element while it is still one of its
// children; otherwise it takes the last child of that type, and without any
// it lays the plot out with its own axis copy and draws no such axis.

#include "model/GGroup.h"
#include "rendering/GPlotControl.h"
#include "rendering/GPlotSettings.h"

#include <memory>

namespace GGauge {

class VNMbPlotAxesX;
class VNMbPlotAxesY;
class VNMbPlotLegend;

class VNPlotLayer : public GGroup {
public:
    VNPlotLayer();
    ~VNPlotLayer() override;

    // The group copy (children cloned and registered with the copy), the
    // engine's settings and state, and the three settings copies.
    // Returns a new object; the tree owns it once inserted.
    VNPlotLayer* Clone() const override;
    // Data-system block, then the engine's persistent settings. A block cut
    // short changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // The static part is the background and the grid; the live part the
    // axes, the legend, the other children and the curves.
    void DrawLayerPart(Gdiplus::Graphics* g, bool staticPart) override;
    // A label in a time plot centres in the plot area.
    Gdiplus::RectF* GetLabelFrame(Gdiplus::RectF* out) override;

    // The records of every plot channel child, in child order.
    void CollectChannelSettings(GaugeV3::GPlotChannelList& out) const;

    void RegisterXAxis(VNMbPlotAxesX* axis) { m_xAxis = axis; }
    void RegisterYAxis(VNMbPlotAxesY* axis) { m_yAxis = axis; }
    void RegisterLegend(VNMbPlotLegend* legend) { m_legend = legend; }
    // The axis and legend elements the layer draws with, among its current
    // children; null when it has none.
    VNMbPlotAxesX* FindXAxis() const;
    VNMbPlotAxesY* FindYAxis() const;
    VNMbPlotLegend* FindLegend() const;

    GaugeV3::GPlotControl& Control() { return *m_control; }
    const GaugeV3::GPlotControl& Control() const { return *m_control; }

    // The plot's own look from another layer's engine: the percent flag, the
    // background and plot-area colours and fill types, the grid's colour,
    // width and style, the move direction and the plot rectangle. Nothing
    // else: not the children, their registrations, the X-Y mode or the
    // settings copies. What an edit of the plot layer's page snapshots.
    void CopyPlotSettings(const VNPlotLayer& from);

    // Used when an axis, legend or channel element is drawn on its own, and
    // for an axis the layer lacks.
    GaugeV3::GPlotAxisSettings m_xAxisCopy;
    GaugeV3::GPlotAxisSettings m_yAxisCopy;
    GaugeV3::GPlotLegendSettings m_legendCopy;

protected:
    VNPlotLayer(const VNPlotLayer& other);

private:
    // Steps 1 and 2 of a draw: the curves, the pixel rectangle and the
    // layout.
    struct Frame;
    void Prepare(Frame& f);
    void DrawLive(Gdiplus::Graphics* g, Frame& f);

    std::unique_ptr<GaugeV3::GPlotControl> m_control;
    // Registered elements (not owned; checked against the children on use).
    VNMbPlotAxesX* m_xAxis = nullptr;
    VNMbPlotAxesY* m_yAxis = nullptr;
    VNMbPlotLegend* m_legend = nullptr;
};

class VNXYPlotLayer : public VNPlotLayer {
public:
    VNXYPlotLayer();
    // Returns a new object; the tree owns it once inserted.
    VNXYPlotLayer* Clone() const override;
    // An X-Y plot has no time axis: labels use the whole rectangle.
    Gdiplus::RectF* GetLabelFrame(Gdiplus::RectF* out) override { return GetPixelRect(out); }

protected:
    VNXYPlotLayer(const VNXYPlotLayer& other) = default;
};

// A plot layer drawing into a pixel rectangle of its own, for thumbnails.
class VNGlotLayerEx : public VNPlotLayer {
public:
    VNGlotLayerEx() = default;
    // Returns a new object; the tree owns it once inserted.
    VNGlotLayerEx* Clone() const override;
    Gdiplus::RectF* GetPixelRect(Gdiplus::RectF* out) override;

    Gdiplus::RectF m_pixelRect{0, 0, 100, 100};

protected:
    VNGlotLayerEx(const VNGlotLayerEx& other) = default;
};

// The plot layer an element sits in, or null when its layer is none.
VNPlotLayer* PlotLayerOf(GGroup* layer);

} // namespace GGauge
