#include "settings/SettingPages.h"

#include "app/Designer.h"
#include "app/DevDataMgr.h"
#include "model/GObject.h"
#include "settings/PageMakers.h"
#include "settings/SettingBase.h"

#include <memory>

using namespace GGauge;

namespace {

// One entry per line with a line of its own between entries, so that pages
// added side by side change lines that no other page touches.
const SettingPageEntry kSettingPages[] = {
    // layer
    {GT_GROUP_LAYER, &NewLayerPage},
    // round frame
    {GT_FRAME_ROUND, &NewBackgroundRoundPage},
    // capsule frame
    {GT_FRAME_CAPSULE, &NewBackgroundRoundPage},
    // rectangular frame
    {GT_FRAME_RECT, &NewBackgroundRoundPage},
    // semicircular frame
    {GT_FRAME_SEMI_CIRCULAR, &NewBackgroundSemiCircularPage},
    // fan-shaped frame
    {GT_FRAME_FAN_SHAPED, &NewFanShapedPage},
    // cap
    {GT_CAP, &NewCapPage},
    // round needle
    {GT_NEEDLE_ROUND, &NewNeedleRoundPage},
    // round marker
    {GT_MARKER_ROUND, &NewNeedleRoundPage},
    // linear marker needle
    {GT_NEEDLE_MARKER_LINE, &NewNeedleLineMarkerPage},
    // linear bar needle
    {GT_NEEDLE_BAR_LINE, &NewNeedleLineBarPage},
    // thermometer
    {GT_NEEDLE_THERMOMETER, &NewThermometerPage},
    // round scale
    {GT_SCALES_ROUND, &NewScalesRoundPage},
    // linear scale
    {GT_SCALES_LINE, &NewScalesLinePage},
    // linear scale labels
    {GT_SCALES_TEXT_LINE, &NewScalesTextLinePage},
    // linear band
    {GT_RANGE_LINEAR_RECT, &NewRangeLinePage},
    // decorated linear band
    {GT_RANGE_LINEAR_ADOM, &NewRangeLineAdomPage},
    // round scale labels
    {GT_SCALES_TEXT_ROUND, &NewScalesTextRoundPage},
    // nothing selected
    {0, nullptr},
    // round band
    {GT_RANGE_ROUND, &NewRangeRoundPage},
    // decorated round band
    {GT_RANGE_CIRCULAR_ADOM, &NewRangeRoundAdomPage},
    // label
    {GT_LABEL, &NewLabelPage},
    // indicator lamp
    {GT_INDICATOR_STATE, &NewIndicatorStatePage},
    // image state
    {GT_IMAGE_STATE, &NewImageStatePage},
    // 7-segment readout
    {GT_NUMERICAL_LED, &NewNumericalLedPage},
    // knob
    {GT_KNOB, &NewKnobPage},
    // picture knob
    {GT_IMAGE_KNOB, &NewImageKnobPage},
    // image button
    {GT_IMAGE_BTN_EX, &NewImageBtnPage},
    // picture
    {GT_IMAGE, &NewImagePage},
    // time plot layer
    {GT_PLOT_LAYER, &NewPlotLayerPage},
    // X-Y plot layer
    {GT_XY_PLOT_LAYER, &NewXYPlotLayerPage},
    // plot legend
    {GT_PLOT_LEGEND, &NewPlotLegendPage},
    // plot channel
    {GT_PLOT_CHANNEL, &NewPlotChannelPage},
    // plot X axis
    {GT_PLOT_AXES_X, &NewPlotAxesPage},
    // plot Y axis
    {GT_PLOT_AXES_Y, &NewPlotAxesPage},
};

} // namespace

std::span<const SettingPageEntry> SettingPageTable()
{
    return kSettingPages;
}

void CreateSettingPages(CWnd* pageHost, CDevDataMgr& registry)
{
    for (const SettingPageEntry& entry : kSettingPages) {
        std::unique_ptr<CDlgSettingBase> page(entry.make ? entry.make() : new CDlgSetting_None);
        if (!page->Create(page->m_nIDTemplate, pageHost))
            continue;
        page->ShowWindow(SW_HIDE);
        registry.RegisterPage(entry.typeId, page.release());
    }
}

void RegisterSettingPages()
{
    DesignerMakers& makers = GetDesignerMakers();
    makers.makePageHost = [](CWnd* parent, const RECT& rect) -> CWnd* {
        auto host = std::make_unique<CDlgSettingCtrl>();
        if (!host->CreateCtrl(parent, rect))
            return nullptr;
        return host.release();
    };
    makers.makePages = [](CWnd* pageHost, CDevDataMgr& registry) { CreateSettingPages(pageHost, registry); };
}
