#pragma once
// The mask ("挡板"): a rectangle in the element's percent coordinates outside
// of which the element is not drawn. The panel switches it on and off and
// opens the pop-up editor, where a draggable rectangle and four numbers edit
// it. A drag is reported live while it lasts and committed once at its end,
// with the rectangle from before the drag kept for the command's old state.

#include "app/PositionCtrl.h"
#include "settings/SettingBase.h"

namespace GGauge {
class MaskHelper;
class GGroup;
}

class CDlgHelper_Mask : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 275;
    static constexpr int kOnBox = 251;
    static constexpr int kSettingsButton = 11001;

    CDlgHelper_Mask();

    // Fills the panel from the mask; the area is the bounds of the root that
    // the layer belongs to (empty without one).
    void LoadMask(const GGauge::MaskHelper& mask, GGauge::GGroup* layer);
    // The mask's two writes of a page's Apply: the committed rectangle back
    // into the selected element's mask (undoing the live drag, so that the
    // command keeps the rectangle from before the drag as its old state), the
    // current rectangle and the on/off box into the edited copy's mask; then
    // the panel is loaded from the copy, so that the next change starts from
    // the rectangle just recorded.
    void StoreMask(GGauge::MaskHelper& selected, GGauge::MaskHelper& edited, GGauge::GGroup* layer);
    void EnableControls(BOOL enable);

    // What a page's Apply reads.
    int MaskOn() { return IsBoxChecked(this, kOnBox) ? 1 : 0; }

    CCartoonButton m_settings;
    Gdiplus::RectF m_area;
    Gdiplus::RectF m_committed;
    Gdiplus::RectF m_current;
    int m_enabled = 1;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnBoxClicked();
    afx_msg LRESULT OnButtonClicked(WPARAM, LPARAM);
    afx_msg LRESULT OnRectChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnRectChanging(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CDlgPop_Mask : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 276;
    static constexpr UINT kPositionId = 11021;

    CDlgPop_Mask();

    void SetMaskRect(const Gdiplus::RectF& area, const Gdiplus::RectF& mask, CWnd* owner);

    CPositionControl m_position;
    CFloatEdit m_x, m_y, m_w, m_h;
    Gdiplus::RectF m_committed;
    Gdiplus::RectF m_current;
    CWnd* m_pOwner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnFloatValueChanged(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnDragStart(WPARAM, LPARAM);
    afx_msg LRESULT OnPositionChanging(WPARAM, LPARAM);
    afx_msg LRESULT OnPositionChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ShowRect(const Gdiplus::RectF& r);
    void TellOwner(UINT message);
};
