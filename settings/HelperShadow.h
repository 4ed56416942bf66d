#pragma once
// The shared drop-shadow panels: the on/off panel, and inside it the
// sub-panel with the shadow's colour and its two offsets.

#include "settings/EditLimits.h"
#include "settings/SettingBase.h"
#include "widgets/ColorPicker.h"

namespace GGauge {
class ShadowHelper;
}

class CDlgHelper_ShadowPos : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 274;
    static constexpr NumberLimits kOffsetLimits = Limits(1).Clamp(-20, 20).Slider(100, 0.1, 2);

    CDlgHelper_ShadowPos();
    // Nothing when asked for the state it has.
    void EnableControls(BOOL enable);

    CPopColorCtrl_Button m_color;
    CFloatEdit m_dx;
    CFloatEdit m_dy;
    int m_enabled = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnColorChanged(WPARAM, LPARAM) override;
    LRESULT OnFloatValueChanged(WPARAM, LPARAM) override;

private:
    void NotifyOwner();
};

class CDlgHelper_Shadow : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 273;
    static constexpr int kOnBox = 251;

    CDlgHelper_Shadow();

    void LoadShadow(const GGauge::ShadowHelper& shadow);
    // Enabled, both offsets (as floats) and the colour into the shadow block.
    void StoreShadow(GGauge::ShadowHelper& shadow);
    void EnableControls(BOOL enable);
    virtual void NotifyParent();

    // What a page's Apply reads.
    int ShadowEnabled() { return IsBoxChecked(this, kOnBox) ? 1 : 0; }
    Gdiplus::ARGB ShadowColor() const { return m_pos.m_color.m_color; }
    float ShadowDx() const { return static_cast<float>(m_pos.m_dx.m_dValue); }
    float ShadowDy() const { return static_cast<float>(m_pos.m_dy.m_dValue); }

    CDlgHelper_ShadowPos m_pos;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnBoxClicked();
    afx_msg LRESULT OnPosChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
