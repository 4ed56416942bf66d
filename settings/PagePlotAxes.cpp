/*
 * Edits the settings record of a plot axis, with one table for both the X and the Y axis. The rows
 * are typed on VNMbPlotAxesX, and a Y axis fits them because its class derives from it. Axis
 * supplies the step through m_settings, so a row names just the record field. The type id tells
 * the two axes apart where it matters, in the placement picker and the sample, and the command
 * factory is given both classes.
 */
#include "settings/PagePlotAxes.h"

#include "model/GDataRoot.h"
#include "model/PlotLayers.h"
#include "settings/PageMakers.h"
#include "settings/PlotOptions.h"
#include "settings/PlotRecordRows.h"

namespace {

using GaugeV3::GPlotAxisSettings;
using GGauge::VNMbPlotAxesX;
using GGauge::VNMbPlotAxesY;
using Row = Rows<VNMbPlotAxesX>;

// F is deduced from the member pointer, so the one helper serves number, colour and text fields
// alike.
template <class F>
auto Axis(F GPlotAxisSettings::*field)
{
    return RecordField(&VNMbPlotAxesX::m_settings, field);
}

// Both axes go into the layer whichever one is asked for; the other keeps the values of its
// constructor.
GGauge::GObject* SampleAxis(GGauge::GDataRoot& root, int typeId)
{
    auto* layer = new GGauge::VNPlotLayer;
    root.AddLayer(layer);
    auto* x = new VNMbPlotAxesX;
    auto* y = new VNMbPlotAxesY;
    root.AddMember(layer, x);
    root.AddMember(layer, y);
    // A type id other than GT_PLOT_AXES_Y selects the X axis.
    VNMbPlotAxesX* axis = typeId == GGauge::GT_PLOT_AXES_Y ? y : x;
    GPlotAxisSettings& s = axis->m_settings;
    s.m_placement = 1;
    // The range is a start and a length, not two ends: -20 with a span of 140 reaches to 120.
    s.m_rangeStart = -20;
    s.m_rangeSpan = 140;
    s.m_tickWidth = 0.4;
    s.m_majorCount = 8;
    s.m_majorTickLength = 3.5;
    s.m_minorCount = 3;
    s.m_minorTickLength = 1.5;
    s.m_axisOffset = -4.5;
    s.m_tickColor = 0xFF40C0E0;
    s.m_labelOffset = 2.5;
    s.m_decimals = 1;
    s.m_unitText = L"°C";
    // The page shows this flag and the next through inverted check boxes, so a 0 here appears as a
    // tick.
    s.m_showAxis = 0;
    s.m_showLabels = 0;
    s.m_fontFace = L"Tahoma";
    s.m_fontSize = 5.5;
    s.m_fontColor = 0xFFFFE080;
    s.m_bold = 1;
    return axis;
}

// The range start and span have no clamp, so both may be negative; the validator turns away a span
// of exactly 0 and nothing else.
const PageTable<VNMbPlotAxesX> kAxesPage = {
    .templateId = CDlgSetting_PlotAxes::kTemplate,
    .rows =
        {
            Row::Picker(233, Axis(&GPlotAxisSettings::m_placement),
                        [](VNMbPlotAxesX&, const PageContext& context) {
                            // The type id has to come from the context or the element's data,
                            // since the static type is VNMbPlotAxesX for either axis.
                            return new CFuncPlotAxesPlacement(context.typeId == GGauge::GT_PLOT_AXES_X ? 0 : 1);
                        }),
            Row::Number(265, Axis(&GPlotAxisSettings::m_rangeStart), Limits(1)),
            Row::Number(CDlgSetting_PlotAxes::kSpanEdit, Axis(&GPlotAxisSettings::m_rangeSpan), Limits(1)),
            Row::InvertedCheck(1015, Axis(&GPlotAxisSettings::m_showAxis)),
            Row::Number(259, Axis(&GPlotAxisSettings::m_tickWidth), Limits(1).Clamp(0.1, 10).Slider(50, 0.1, 1)),
            Row::Number(253, Axis(&GPlotAxisSettings::m_majorCount), Limits(0).Clamp(2, 101).Slider(50, 3, 21)),
            Row::Number(248, Axis(&GPlotAxisSettings::m_majorTickLength),
                        Limits(1).Clamp(0.1, 100).Slider(110, 1, 20)),
            Row::Number(256, Axis(&GPlotAxisSettings::m_minorCount), Limits(0).Clamp(0, 50).Slider(50, 0, 9)),
            Row::Number(258, Axis(&GPlotAxisSettings::m_minorTickLength),
                        Limits(1).Clamp(0.1, 100).Slider(60, 1, 20)),
            Row::Number(250, Axis(&GPlotAxisSettings::m_axisOffset), Limits(1).Clamp(-100, 100).Slider(100, -50, 50)),
            Row::Color(1013, Axis(&GPlotAxisSettings::m_tickColor)).WithControlId(10001),
            Row::Number(254, Axis(&GPlotAxisSettings::m_labelOffset),
                        Limits(1).Clamp(-100, 100).Slider(100, -50, 50)),
            Row::Number(286, Axis(&GPlotAxisSettings::m_decimals), Limits(0).Clamp(0, 10).Slider(30, 0, 4)),
            Row::Text(267, Axis(&GPlotAxisSettings::m_unitText)),
            Row::InvertedCheck(1016, Axis(&GPlotAxisSettings::m_showLabels)),
            RecordFont(255, &VNMbPlotAxesX::m_settings),
        },
    // A span of 0 maps every value to the same place: refused, and the edit
    // shows the last span again.
    .validators = {[](const VNMbPlotAxesX& axis) { return axis.m_settings.m_rangeSpan != 0; }},
    .sample = &SampleAxis,
    .command = &NewEditCommandOfOwnClass<VNMbPlotAxesX, VNMbPlotAxesY>,
};

} // namespace

CDlgSetting_PlotAxes::CDlgSetting_PlotAxes() : CBoundPage(kAxesPage) {}

CDlgSettingBase* NewPlotAxesPage()
{
    return new CDlgSetting_PlotAxes;
}
