/*
 * Sets up the elements of a plot layer and draws them one at a time through the layer's own plot
 * control. The axes and the legend register with the layer when SetLayer gives them one; a channel
 * does not do so here. Stand-alone drawing passes through DrawOnOwn, which does layout and
 * background and then calls back for the element's part. Axes and legend are drawn from the
 * layer's settings copies, while a channel is drawn from its own record.
 */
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

// An element drawn on its own: its plot layer's control laid out over the
// layer's pixel rectangle by one of the layer's axis copies (for both axes)
// and the channels, the background, then what `part(control, layer)` draws.
// Nothing without a graphics or outside a plot layer.
template <class Part>
void DrawOnOwn(GMember& m, Gdiplus::Graphics* g, GPlotAxisSettings VNPlotLayer::*axisCopy,
               const GPlotChannelList* channels, Part part)
{
    // A null graphics ends the call before the layer is looked up, so PlotLayerOf is not reached
    // in that case.
    VNPlotLayer* layer = g ? PlotLayerOf(m.m_layer) : nullptr;
    if (!layer)
        return;
    Gdiplus::RectF r;
    layer->GetPixelRect(&r);
    const GPlotAxisSettings* axis = &(layer->*axisCopy);
    // The control is borrowed from the layer by reference, so ClearGrid runs after the part has
    // been drawn, not before.
    GPlotControl& c = layer->Control();
    c.Layout(axis, axis, channels, r.X, r.Y, r.Width, r.Height);
    c.DrawBackground(g);
    part(c, *layer);
    c.ClearGrid();
}

} // namespace

// ---------------------------------------------------------------------------
// Axes

VNMbPlotAxesX::VNMbPlotAxesX() { SetUpPlotElement(*this, GT_PLOT_AXES_X, L"X轴"); }

VNMbPlotAxesX* VNMbPlotAxesX::Clone() const { return new VNMbPlotAxesX(*this); }

void VNMbPlotAxesX::SetLayer(GGroup* layer)
{
    GMember::SetLayer(layer);
    // RegisterWith is virtual so that the y axis can inherit this method and still register in its
    // own slot.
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
    DrawOnOwn(*this, g, &VNPlotLayer::m_xAxisCopy, nullptr, [g](GPlotControl& c, VNPlotLayer&) { c.DrawXAxis(g); });
}

VNMbPlotAxesY::VNMbPlotAxesY()
{
    // The x axis constructor has already run and set its own type and name; this call replaces
    // both.
    SetUpPlotElement(*this, GT_PLOT_AXES_Y, L"Y轴");
    m_settings.m_placement = 2;
    // Flips the sign of the x axis defaults instead of naming new ones, so an offset of -2 becomes
    // 2 and later changes to the x defaults carry over.
    m_settings.m_axisOffset = -m_settings.m_axisOffset;
    m_settings.m_labelOffset = -m_settings.m_labelOffset;
}

VNMbPlotAxesY* VNMbPlotAxesY::Clone() const { return new VNMbPlotAxesY(*this); }

void VNMbPlotAxesY::RegisterWith(VNPlotLayer& layer) { layer.RegisterYAxis(this); }

void VNMbPlotAxesY::Draw(Gdiplus::Graphics* g)
{
    DrawOnOwn(*this, g, &VNPlotLayer::m_yAxisCopy, nullptr, [g](GPlotControl& c, VNPlotLayer&) { c.DrawYAxis(g); });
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
    GPlotChannelList list;
    // The loop variable must stay a reference: the list keeps addresses, and these have to point
    // into m_channels for as long as the drawing runs.
    for (GPlotChannelSettings& channel : m_channels)
        list.push_back(&channel);
    DrawOnOwn(*this, g, &VNPlotLayer::m_xAxisCopy, &list,
              [&](GPlotControl& c, VNPlotLayer& layer) { c.DrawLegend(g, &layer.m_legendCopy, &list); });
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
    // The one-entry list points at this element's record, so the samples are drawn without being
    // copied.
    GPlotChannelList list{&m_settings};
    DrawOnOwn(*this, g, &VNPlotLayer::m_xAxisCopy, &list,
              [&](GPlotControl& c, VNPlotLayer&) { c.DrawChannels(g, &list); });
}

void VNMbPlotChannel::FillDemoData(int type)
{
    std::deque<Gdiplus::PointF>& s = m_settings.m_samples;
    // Clearing first keeps repeated calls from piling up points.
    s.clear();
    auto add = [&](std::initializer_list<Gdiplus::PointF> points) { s.insert(s.end(), points); };
    if (m_settings.m_lineStyle == 1) {
        if (type == 1) {
            add({{0, 35}, {10, 65}, {20, 35}, {30, 65}, {40, 35}, {50, 65}, {60, 35}, {70, 65}, {80, 35}, {90, 35}});
        } else {
            // Gives x = 0, 6, ... 84 with y alternating between 80 and 88. The last point, i = 14,
            // is (84, 80), so the extra point at 90 ends the curve flat.
            for (int i = 0; i < 15; ++i)
                s.emplace_back(float(6 * i), i % 2 == 0 ? 80.0f : 88.0f);
            s.emplace_back(90.0f, 80.0f);
        }
        return;
    }
    // Types 1 and 2 have curves of their own; any other type, zero and negatives included, falls
    // through to the 15-point curve ending at x = 98.
    if (type == 1)
        add({{0, 0}, {10, 10}, {20, 20}, {30, 20}, {40, 30}, {50, 20}, {60, 60}, {70, 80}});
    else if (type == 2)
        add({{0, 0}, {10, 20}, {20, 10}, {30, 30}, {40, 50}, {50, 20}, {60, 10}, {80, 0}});
    else
        add({{0, 30}, {7, 30}, {14, 35}, {21, 32}, {28, 25}, {35, 75}, {42, 20}, {49, 32}, {56, 30}, {63, 28},
             {70, 40}, {77, 28}, {84, 35}, {91, 30}, {98, 30}});
}

} // namespace GGauge
