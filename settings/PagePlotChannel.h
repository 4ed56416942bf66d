#pragma once
// The page of one curve of a plot: its line style, width and colour and the
// name the legend shows for it. The width keeps to 0.1..20 pixels.

#include "model/PlotMembers.h"
#include "settings/BoundPage.h"

class CDlgSetting_PlotChannel : public CBoundPage<GGauge::VNMbPlotChannel> {
public:
    static constexpr UINT kTemplate = 287;
    static constexpr int kWidthEdit = 259;
    CDlgSetting_PlotChannel();
};
