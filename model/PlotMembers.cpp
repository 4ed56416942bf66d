#include "model/PlotMembers.h"

#include "model/PlotLayers.h"

namespace GGauge {

using namespace GaugeV3;

namespace {

void SetUpPlotElement(GMember& m, int typeId, const wchar_t* baseName)
{
    m.m_typeId = typeId;
    m.m_kind = GK_MEMBER;
    m.m_baseName = baseName;
    m.m_state = MEMBER_STATE_DISPLAY;
    m.m_damping = 0;
    m.m_value = 0;
}

// The plot layer an element draws on its own into, with its pixel
// rectangle; null when the element is in no plot layer.
VNPlotLayer* OwnDrawLayer(GMember& m, Gdiplus::RectF& rect)
{
    VNPlotLayer* layer = PlotLayerOf(m.m_layer);
    if (layer)
        layer->GetPixelRect(&rect);
    return layer;
}

} // namespace

// ---------------------------------------------------------------------------
// Axes

VNMbPlotAxesX::VNMbPlotAxesX() { SetUpPlotElement(*this, GT_PLOT_AXES_X, L"X轴"); }

VNMbPlotAxesX* VNMbPlotAxesX::Clone() const { return new VNMbPlotAxesX(*this); }

void VNMbPlotAxesX::SetLayer(GGroup* layer)
{
    GMember::SetLayer(layer);
    if (VNPlotLayer* plot = PlotLayerOf(layer))
        RegisterWith(*plot);
}

void VNMbPlotAxesX::RegisterWith(VNPlotLayer& layer) { layer.RegisterXAxis(this); }

void VNMbPlotAxesX::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& a) { m_settings.Serialize(a); });
}

void VNMbPlotAxesX::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::RectF r;
    VNPlotLayer* layer = g ? OwnDrawLayer(*this, r) : nullptr;
    if (!layer)
        return;
    GPlotControl& c = layer->Control();
    c.Layout(&layer->m_xAxisCopy, &layer->m_xAxisCopy, nullptr, r.X, r.Y, r.Width, r.Height);
    c.DrawBackground(g);
    c.DrawXAxis(g);
    c.ClearGrid();
}

VNMbPlotAxesY::VNMbPlotAxesY()
{
    SetUpPlotElement(*this, GT_PLOT_AXES_Y, L"Y轴");
    m_settings.m_placement = 2;
    m_settings.m_axisOffset = -m_settings.m_axisOffset;
    m_settings.m_labelOffset = -m_settings.m_labelOffset;
}

VNMbPlotAxesY* VNMbPlotAxesY::Clone() const { return new VNMbPlotAxesY(*this); }

void VNMbPlotAxesY::RegisterWith(VNPlotLayer& layer) { layer.RegisterYAxis(this); }

void VNMbPlotAxesY::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::RectF r;
    VNPlotLayer* layer = g ? OwnDrawLayer(*this, r) : nullptr;
    if (!layer)
        return;
    GPlotControl& c = layer->Control();
    c.Layout(&layer->m_yAxisCopy, &layer->m_yAxisCopy, nullptr, r.X, r.Y, r.Width, r.Height);
    c.DrawBackground(g);
    c.DrawYAxis(g);
    c.ClearGrid();
}

// ---------------------------------------------------------------------------
// Legend

VNMbPlotLegend::VNMbPlotLegend() { SetUpPlotElement(*this, GT_PLOT_LEGEND, L"图例"); }

VNMbPlotLegend* VNMbPlotLegend::Clone() const { return new VNMbPlotLegend(*this); }

void VNMbPlotLegend::SetLayer(GGroup* layer)
{
    GMember::SetLayer(layer);
    if (VNPlotLayer* plot = PlotLayerOf(layer))
        plot->RegisterLegend(this);
}

void VNMbPlotLegend::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& a) { m_settings.Serialize(a); });
}

void VNMbPlotLegend::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::RectF r;
    VNPlotLayer* layer = g ? OwnDrawLayer(*this, r) : nullptr;
    if (!layer)
        return;
    GPlotChannelList list;
    for (GPlotChannelSettings& channel : m_channels)
        list.push_back(&channel);
    GPlotControl& c = layer->Control();
    c.Layout(&layer->m_xAxisCopy, &layer->m_xAxisCopy, &list, r.X, r.Y, r.Width, r.Height);
    c.DrawBackground(g);
    c.DrawLegend(g, &layer->m_legendCopy, &list);
    c.ClearGrid();
}

// ---------------------------------------------------------------------------
// Channel

VNMbPlotChannel::VNMbPlotChannel() { SetUpPlotElement(*this, GT_PLOT_CHANNEL, L"Channel"); }

VNMbPlotChannel* VNMbPlotChannel::Clone() const { return new VNMbPlotChannel(*this); }

void VNMbPlotChannel::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& a) { m_settings.Serialize(a); });
}

void VNMbPlotChannel::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::RectF r;
    VNPlotLayer* layer = g ? OwnDrawLayer(*this, r) : nullptr;
    if (!layer)
        return;
    GPlotChannelList list{&m_settings};
    GPlotControl& c = layer->Control();
    c.Layout(&layer->m_xAxisCopy, &layer->m_xAxisCopy, &list, r.X, r.Y, r.Width, r.Height);
    c.DrawBackground(g);
    c.DrawChannels(g, &list);
    c.ClearGrid();
}

void VNMbPlotChannel::FillDemoData(int type)
{
    std::deque<Gdiplus::PointF>& s = m_settings.m_samples;
    s.clear();
    auto add = [&](std::initializer_list<Gdiplus::PointF> points) { s.insert(s.end(), points); };
    if (m_settings.m_lineStyle == 1) {
        if (type == 1) {
            add({{0, 35}, {10, 65}, {20, 35}, {30, 65}, {40, 35}, {50, 65}, {60, 35}, {70, 65}, {80, 35}, {90, 35}});
        } else {
            for (int i = 0; i < 15; ++i)
                s.emplace_back(float(6 * i), i % 2 == 0 ? 80.0f : 88.0f);
            s.emplace_back(90.0f, 80.0f);
        }
        return;
    }
    if (type == 1)
        add({{0, 0}, {10, 10}, {20, 20}, {30, 20}, {40, 30}, {50, 20}, {60, 60}, {70, 80}});
    else if (type == 2)
        add({{0, 0}, {10, 20}, {20, 10}, {30, 30}, {40, 50}, {50, 20}, {60, 10}, {80, 0}});
    else
        add({{0, 30}, {7, 30}, {14, 35}, {21, 32}, {28, 25}, {35, 75}, {42, 20}, {49, 32}, {56, 30}, {63, 28},
             {70, 40}, {77, 28}, {84, 35}, {91, 30}, {98, 30}});
}

} // namespace GGauge
