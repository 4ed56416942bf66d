/*
 * Describes the settings of a plot's legend as a table: each row ties a control id to one field of
 * the legend's m_settings, and the page class does no more than pass that table to its base.
 * Beside it, a builder makes a sample legend inside a plot layer that has both axes.
 */
#include "settings/PagePlotLegend.h"

#include "model/GDataRoot.h"
#include "model/PlotLayers.h"
#include "settings/PageMakers.h"
#include "settings/PlotRecordRows.h"

namespace {

using GaugeV3::GPlotLegendSettings;
using GGauge::VNMbPlotLegend;
using Row = Rows<VNMbPlotLegend>;

// Reaches one level down, into m_settings, so that a row can name a nested field as briefly as a
// direct one.
template <class F>
auto Legend(F GPlotLegendSettings::*field)
{
    return RecordField(&VNMbPlotLegend::m_settings, field);
}

GGauge::GObject* SampleLegend(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGauge::VNPlotLayer;
    root.AddLayer(layer);
    root.AddMember(layer, new GGauge::VNMbPlotAxesX);
    root.AddMember(layer, new GGauge::VNMbPlotAxesY);
    auto* legend = new VNMbPlotLegend;
    root.AddMember(layer, legend);
    GPlotLegendSettings& s = legend->m_settings;
    s.m_horizontalOffset = -5.5;
    s.m_verticalOffset = 4.5;
    s.m_lineSpacing = 2.5;
    s.m_show = 0;
    s.m_fontFace = L"Tahoma";
    s.m_fontSize = 6.5;
    s.m_fontColor = 0xFF80FFC0;
    s.m_bold = 1;
    return legend;
}

// The sliders are narrower than the clamps: the horizontal offset slides from -30 to 0 yet accepts
// -500 to 500, so a legal value can lie off its slider.
const PageTable<VNMbPlotLegend> kLegendPage = {
    .templateId = CDlgSetting_PlotLegend::kTemplate,
    .rows =
        {
            Row::Number(259, Legend(&GPlotLegendSettings::m_horizontalOffset),
                        Limits(1).Clamp(-500, 500).Slider(60, -30, 0)),
            Row::Number(260, Legend(&GPlotLegendSettings::m_verticalOffset),
                        Limits(1).Clamp(-500, 500).Slider(110, -30, 30)),
            Row::Number(261, Legend(&GPlotLegendSettings::m_lineSpacing),
                        Limits(1).Clamp(-100, 100).Slider(80, 0, 20)),
            Row::InvertedCheck(1015, Legend(&GPlotLegendSettings::m_show)),
            RecordFont(255, &VNMbPlotLegend::m_settings),
        },
    .sample = &SampleLegend,
};

} // namespace

CDlgSetting_PlotLegend::CDlgSetting_PlotLegend() : CBoundPage(kLegendPage) {}

CDlgSettingBase* NewPlotLegendPage()
{
    return new CDlgSetting_PlotLegend;
}
