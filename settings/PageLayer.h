#pragma once
// The page of a layer: where it lies in the gauge (dragged in the position
// control or typed), its value scale, the angles of its round elements and
// the orientation of its linear ones. The page writes the layer itself: an
// edit is one command, and so is a whole drag of the rectangle.

#include "app/PositionCtrl.h"
#include "model/GGroupLayer.h"
#include "settings/BoundPage.h"
#include "settings/RectDragCommand.h"

class CDlgSetting_Layer : public CBoundPage<GGauge::GGroupLayer> {
public:
    static constexpr UINT kTemplate = 243;
    static constexpr UINT kPositionId = 10003;
    static constexpr int kHorizontalBox = 268;
    static constexpr int kVerticalBox = 270;

    CDlgSetting_Layer();

    // 0: a drag's end, 1: a drag tick, 2: an edit or a radio box.
    virtual void ApplyLayout(int mode);

    CPositionControl m_position;
    // 1 while the horizontal box is the chosen one; set until a vertical
    // layer is loaded.
    int m_horizontal = 1;
    CRectDragCommand<GGauge::GGroupLayer> m_drag;

protected:
    BOOL OnInitDialog() override;
    void LoadMore(GGauge::GGroupLayer& layer) override;
    void StoreMore(GGauge::GGroupLayer& layer) override;
    LRESULT OnFloatValueChanged(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnDragStart(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPositionChanging(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPositionChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHorizontalClicked();
    afx_msg void OnVerticalClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ShowOrientation(int horizontal);
    void ShowRect(const Gdiplus::RectF& rect);
    Gdiplus::RectF PositionRect() const;
    GGauge::GGroupLayer* SelectedLayer() const;
};
