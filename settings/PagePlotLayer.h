#pragma once
// The page of a plot layer: where the plot area lies in the gauge (dragged in
// the position control or typed), the fills of the whole background and of
// the plot area, the grid's style, colour and width and, for a time plot,
// which way its curves move. The page writes the layer's plot engine itself:
// an edit is one command, and so is a whole drag of the plot rectangle.
//
// One page object serves the time plots and another the X-Y plots, which
// have no move direction; each records commands of its own layer class.

#include "app/PositionCtrl.h"
#include "model/PlotLayers.h"
#include "settings/BoundPage.h"
#include "settings/RectDragCommand.h"

template <class L>
class CDlgSetting_PlotLayerOf : public CBoundPage<L> {
public:
    static constexpr UINT kTemplate = 284;
    static constexpr UINT kPositionId = 10003;
    static constexpr int kMoveLabel = 226;
    static constexpr int kMovePicker = 233;

    CDlgSetting_PlotLayerOf();

    // 0: a drag's end, 1: a drag tick, 2: an edit.
    virtual void ApplyLayout(int mode);

    CPositionControl m_position;
    CRectDragCommand<L> m_drag;

protected:
    BOOL OnInitDialog() override;
    void LoadMore(L& layer) override;
    void StoreMore(L& layer) override;
    LRESULT OnFloatValueChanged(WPARAM wParam, LPARAM lParam) override;
    // The position control's drag start, ticks and end.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void ShowRect(const Gdiplus::RectF& rect);
    Gdiplus::RectF PositionRect() const;
    L* SelectedLayer() const;
};

using CDlgSetting_PlotLayer = CDlgSetting_PlotLayerOf<GGauge::VNPlotLayer>;
using CDlgSetting_XYPlotLayer = CDlgSetting_PlotLayerOf<GGauge::VNXYPlotLayer>;

extern template class CDlgSetting_PlotLayerOf<GGauge::VNPlotLayer>;
extern template class CDlgSetting_PlotLayerOf<GGauge::VNXYPlotLayer>;
