#pragma once
// The page of a plot axis (X or Y): where it lies, its value range and
// divisions, its ticks and their colour, its labels (offset, decimals, unit,
// font) and whether the axis and its labels are shown. A span of 0 is
// refused. One page object serves each axis class and records commands of
// its own class.

#include "model/PlotMembers.h"
#include "settings/BoundPage.h"

class CDlgSetting_PlotAxes : public CBoundPage<GGauge::VNMbPlotAxesX> {
public:
    static constexpr UINT kTemplate = 285;
    static constexpr int kSpanEdit = 266;
    CDlgSetting_PlotAxes();
};
