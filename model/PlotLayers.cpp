/*
 * Draws a plot by gathering settings from the layer's child elements and handing them to the
 * layer's own plot engine. Each draw runs Prepare, which finds the children and lays the plot out,
 * then paints, then calls ClearGrid. The engine holds pointers to the children's records in
 * between, so the children must not change during a draw.
 */
#include "model/PlotLayers.h"

#include "model/PlotMembers.h"
#include "rendering/Position.h"

#include <memory>

namespace GGauge {

using namespace GaugeV3;

namespace {

// Relies on the plot element ids being consecutive from the X axis to the channel.
bool IsPlotElement(int typeId) { return typeId >= GT_PLOT_AXES_X && typeId <= GT_PLOT_CHANNEL; }

// The registered element while it is still a child of that type, else the
// last child of the type. The registered pointer is only compared, never
// followed, until it is found among the children.
template <class T>
T* Resolve(const GGroup& layer, T* registered, int typeId)
{
    if (registered) {
        const int index = layer.FindChild(registered);
        // The type is read from the child at the found index, not through the registered pointer,
        // which may belong to an element that is gone.
        if (index >= 0 && layer.GetChild(index)->m_typeId == typeId)
            return static_cast<T*>(layer.GetChild(index));
    }
    for (int i = layer.GetChildCount() - 1; i >= 0; --i) {
        GMember* child = layer.GetChild(i);
        if (child->m_typeId == typeId)
            if (T* found = dynamic_cast<T*>(child))
                return found;
    }
    return nullptr;
}

} // namespace

VNPlotLayer* PlotLayerOf(GGroup* layer)
{
    if (!layer || (layer->m_typeId != GT_PLOT_LAYER && layer->m_typeId != GT_XY_PLOT_LAYER))
        return nullptr;
    // The type id alone does not prove the class, so the cast has the last word. VNGlotLayerEx
    // passes as well, since it keeps the id set by the VNPlotLayer constructor.
    return dynamic_cast<VNPlotLayer*>(layer);
}

// Borrowed pointers into the children, valid for a single draw.
struct VNPlotLayer::Frame {
    GPlotChannelList channels;
    VNMbPlotAxesX* xAxis = nullptr;
    VNMbPlotAxesY* yAxis = nullptr;
    VNMbPlotLegend* legend = nullptr;
};

VNPlotLayer::VNPlotLayer() : m_control(std::make_unique<GPlotControl>())
{
    m_typeId = GT_PLOT_LAYER;
    m_kind = GK_GROUP;
    m_baseName = L"Plot";
}

VNPlotLayer::~VNPlotLayer() = default;

// The registered elements are left out of the initialisers and start as null; copied, they would
// point at the source's children. Clone adds the copy's own children afterwards.
VNPlotLayer::VNPlotLayer(const VNPlotLayer& other)
    : GGroup(other), m_xAxisCopy(other.m_xAxisCopy), m_yAxisCopy(other.m_yAxisCopy),
      m_legendCopy(other.m_legendCopy), m_control(std::make_unique<GPlotControl>(*other.m_control))
{
    // The per-layout state points at the source's axis records.
    m_control->ClearGrid();
}

void VNPlotLayer::CopyPlotSettings(const VNPlotLayer& from)
{
    const GPlotControl& a = *from.m_control;
    GPlotControl& b = *m_control;
    b.m_percentSamples = a.m_percentSamples;
    b.m_backColor1 = a.m_backColor1;
    b.m_backColor2 = a.m_backColor2;
    b.m_backFillType = a.m_backFillType;
    b.m_plotColor1 = a.m_plotColor1;
    b.m_plotColor2 = a.m_plotColor2;
    b.m_plotFillType = a.m_plotFillType;
    b.m_gridColor = a.m_gridColor;
    b.m_gridWidth = a.m_gridWidth;
    b.m_gridStyle = a.m_gridStyle;
    b.m_mirrored = a.m_mirrored;
    // Assigns only the rectangle part of the plot area; whatever else its type holds keeps its
    // value in this layer.
    static_cast<Gdiplus::RectF&>(b.m_plotArea) = a.m_plotArea;
}

VNPlotLayer* VNPlotLayer::Clone() const
{
    // The unique_ptr frees the half-built copy if cloning a child throws.
    std::unique_ptr<VNPlotLayer> copy(new VNPlotLayer(*this));
    copy->CloneChildrenFrom(*this);
    return copy.release();
}

void VNPlotLayer::Serialize(GArchive& ar)
{
    SerializeBlockThen(ar, [this](GArchive& a) { m_control->SerializeSettings(a); });
}

Gdiplus::RectF* VNPlotLayer::GetLabelFrame(Gdiplus::RectF* out)
{
    if (!out)
        return out;
    Gdiplus::RectF pixels;
    GetPixelRect(&pixels);
    // The plot area is kept relative to the layer, so it is mapped into the current pixel
    // rectangle on each call.
    MapGridRect(pixels, m_control->m_plotArea, *out);
    return out;
}

void VNPlotLayer::CollectChannelSettings(GPlotChannelList& out) const
{
    for (GMember* child : Children())
        if (child->m_typeId == GT_PLOT_CHANNEL)
            if (auto* channel = dynamic_cast<VNMbPlotChannel*>(child))
                out.push_back(&channel->m_settings);
}

VNMbPlotAxesX* VNPlotLayer::FindXAxis() const { return Resolve(*this, m_xAxis, GT_PLOT_AXES_X); }
VNMbPlotAxesY* VNPlotLayer::FindYAxis() const { return Resolve(*this, m_yAxis, GT_PLOT_AXES_Y); }
VNMbPlotLegend* VNPlotLayer::FindLegend() const { return Resolve(*this, m_legend, GT_PLOT_LEGEND); }

// Layout gets settings for both axes even when a child is missing: the layer's own copy stands in.
// DrawLive tests the child pointers instead, so a missing axis still shapes the layout but is not
// drawn.
void VNPlotLayer::Prepare(Frame& f)
{
    CollectChannelSettings(f.channels);
    f.xAxis = FindXAxis();
    f.yAxis = FindYAxis();
    f.legend = FindLegend();
    Gdiplus::RectF r;
    GetPixelRect(&r);
    m_control->Layout(f.xAxis ? &f.xAxis->m_settings : &m_xAxisCopy, f.yAxis ? &f.yAxis->m_settings : &m_yAxisCopy,
                      &f.channels, r.X, r.Y, r.Width, r.Height);
}

void VNPlotLayer::DrawLive(Gdiplus::Graphics* g, Frame& f)
{
    if (f.xAxis)
        m_control->DrawXAxis(g);
    if (f.yAxis)
        m_control->DrawYAxis(g);
    if (f.legend)
        m_control->DrawLegend(g, &f.legend->m_settings, &f.channels);
    // Runs from the last child to the first, so child 0 ends up on top of its siblings. Plot
    // elements are skipped because the engine draws them in this method, with the curves last,
    // above everything else.
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        GMember* child = GetChild(i);
        if (!IsPlotElement(child->m_typeId))
            child->Draw(g);
    }
    m_control->DrawChannels(g, &f.channels);
}

void VNPlotLayer::Draw(Gdiplus::Graphics* g)
{
    if (!g)
        return;
    Frame f;
    Prepare(f);
    m_control->DrawBackground(g);
    m_control->DrawGrid(g);
    DrawLive(g, f);
    // Drops the layout state that points at the axis records, before those elements can be changed
    // or deleted.
    m_control->ClearGrid();
}

void VNPlotLayer::DrawLayerPart(Gdiplus::Graphics* g, bool staticPart)
{
    if (!g)
        return;
    Frame f;
    // Each part prepares its own layout, so neither depends on the other having run. The static
    // part followed by the live part paints in the same order as Draw.
    Prepare(f);
    if (staticPart) {
        m_control->DrawBackground(g);
        m_control->DrawGrid(g);
    } else {
        DrawLive(g, f);
    }
    m_control->ClearGrid();
}

// The base constructor has already set the time plot's id and name, which are replaced here.
VNXYPlotLayer::VNXYPlotLayer()
{
    m_typeId = GT_XY_PLOT_LAYER;
    m_baseName = L"XY Plot";
    Control().m_xyMode = 1;
}

VNXYPlotLayer* VNXYPlotLayer::Clone() const
{
    std::unique_ptr<VNXYPlotLayer> copy(new VNXYPlotLayer(*this));
    copy->CloneChildrenFrom(*this);
    return copy.release();
}

VNGlotLayerEx* VNGlotLayerEx::Clone() const
{
    std::unique_ptr<VNGlotLayerEx> copy(new VNGlotLayerEx(*this));
    copy->CloneChildrenFrom(*this);
    return copy.release();
}

// Prepare and GetLabelFrame both ask for the rectangle through this override, so layout and labels
// follow m_pixelRect.
Gdiplus::RectF* VNGlotLayerEx::GetPixelRect(Gdiplus::RectF* out)
{
    if (out)
        *out = m_pixelRect;
    return out;
}

} // namespace GGauge
