#pragma once
// The shared panel that edits the rim of the round, fan-shaped and
// semicircular frames: two colours, the gradient kind and the rim width.

#include "settings/EditLimits.h"
#include "settings/HelperBackground.h"

namespace GGauge {
class FillHelperEx;
}

class CDlgHelper_Frame : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 259;
    static constexpr int kWidthEdit = 261;
    static constexpr NumberLimits kWidthLimits = Limits(1).Clamp(0, 50).Slider(100, 1, 50);

    CDlgHelper_Frame();

    void LoadFrame(const GGauge::FillHelperEx& rim);
    // Fill type, both colours (never exchanged) and the rim width into the
    // rim block.
    void StoreFrame(GGauge::FillHelperEx& rim) const;
    // Nothing when asked for the state it has.
    void EnableControls(BOOL enable);
    virtual void NotifyParent();

    // What a frame page's Apply reads.
    int FillType() const { return m_gradient.m_selectedId; }
    Gdiplus::ARGB Color1() const { return m_color1.m_color; }
    Gdiplus::ARGB Color2() const { return m_color2.m_color; }
    double RimWidth() const { return m_width.m_dValue; }

    CPopColorCtrl_Button m_color1;
    CPopColorCtrl_Button m_color2;
    CBtnSelectOne m_gradient;
    CFloatEdit m_width;
    int m_enabled = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnColorChanged(WPARAM, LPARAM) override;
    LRESULT OnSelectOneChanged(WPARAM, LPARAM) override;
    LRESULT OnFloatValueChanged(WPARAM, LPARAM) override;
};
