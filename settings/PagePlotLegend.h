#pragma once
// The page of a plot's legend: its offsets from the plot area, the space
// between its rows, its font and whether it is shown.

#include "model/PlotMembers.h"
#include "settings/BoundPage.h"

class CDlgSetting_PlotLegend : public CBoundPage<GGauge::VNMbPlotLegend> {
public:
    static constexpr UINT kTemplate = 286;
    CDlgSetting_PlotLegend();
};
