/*
 * Edits the settings record of one plot curve by binding four controls to its line style, width,
 * name and colour. Channel adds the step through m_settings to each field, and the page's
 * constructor hands the finished table to CBoundPage.
 */
#include "settings/PagePlotChannel.h"

#include "model/GDataRoot.h"
#include "model/PlotLayers.h"
#include "settings/PageMakers.h"
#include "settings/PlotOptions.h"
#include "settings/PlotRecordRows.h"

namespace {

using GaugeV3::GPlotChannelSettings;
using GGauge::VNMbPlotChannel;
using Row = Rows<VNMbPlotChannel>;

// The field's type is deduced, so the same helper serves the style number, the width, the text and
// the colour.
template <class F>
auto Channel(F GPlotChannelSettings::*field)
{
    return RecordField(&VNMbPlotChannel::m_settings, field);
}

GGauge::GObject* SampleChannel(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGauge::VNPlotLayer;
    root.AddLayer(layer);
    // The curve joins a layer that already holds both axes and a legend.
    root.AddMember(layer, new GGauge::VNMbPlotAxesX);
    root.AddMember(layer, new GGauge::VNMbPlotAxesY);
    root.AddMember(layer, new GGauge::VNMbPlotLegend);
    auto* channel = new VNMbPlotChannel;
    root.AddMember(layer, channel);
    GPlotChannelSettings& s = channel->m_settings;
    s.m_lineStyle = 1;
    s.m_width = 2.5;
    s.m_name = L"压力";
    s.m_color = 0xFF20A060;
    // The demo data comes last, once the curve is in its layer and its settings are in place.
    channel->FillDemoData(1);
    return channel;
}

// One class is served, so no command factory is named, unlike in the tables shared by two classes.
const PageTable<VNMbPlotChannel> kChannelPage = {
    .templateId = CDlgSetting_PlotChannel::kTemplate,
    .rows =
        {
            Row::Picker(233, Channel(&GPlotChannelSettings::m_lineStyle),
                        [](VNMbPlotChannel&, const PageContext&) { return new CFuncPlotChannelStyle; }),
            // A pen of no or negative width draws nothing sensible.
            Row::Number(CDlgSetting_PlotChannel::kWidthEdit, Channel(&GPlotChannelSettings::m_width),
                        Limits(1).Clamp(0.1, 20).Slider(50, 0.5, 5)),
            Row::Text(260, Channel(&GPlotChannelSettings::m_name)),
            Row::Color(1013, Channel(&GPlotChannelSettings::m_color)).WithControlId(10001),
        },
    .sample = &SampleChannel,
};

} // namespace

CDlgSetting_PlotChannel::CDlgSetting_PlotChannel() : CBoundPage(kChannelPage) {}

CDlgSettingBase* NewPlotChannelPage()
{
    return new CDlgSetting_PlotChannel;
}
