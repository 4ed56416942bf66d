#pragma once
// The shared panel that edits the font of a text element: face (chosen in
// the font face pop-up), colour, size and bold.

#include "settings/EditLimits.h"
#include "settings/SettingBase.h"
#include "widgets/ColorPicker.h"

namespace GGauge {
class GFontSetting;
}

class CDlgHelper_Font : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 258;
    static constexpr int kBoldBox = 251;
    static constexpr int kSizeEdit = 254;
    static constexpr NumberLimits kSizeLimits = Limits(1).Clamp(0, 100).Slider(100, 5, 20);

    CDlgHelper_Font();

    void LoadFont(const GGauge::GFontSetting& font);
    // Bold, colour, face and size into the font block.
    void StoreFont(GGauge::GFontSetting& font);
    void LoadFontValues(Gdiplus::ARGB color, int bold, double size, const CString& face);
    virtual void NotifyParent();

    // What a page's Apply reads.
    CString FaceName() const { return m_face.m_strCaption; }
    Gdiplus::ARGB Color() const { return m_color.m_color; }
    double Size() const { return m_size.m_dValue; }
    int Bold() { return IsBoxChecked(this, kBoldBox) ? 1 : 0; }

    CCartoonButton m_face;
    CPopColorCtrl_Button m_color;
    CFloatEdit m_size;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnColorChanged(WPARAM, LPARAM) override;
    LRESULT OnFloatValueChanged(WPARAM, LPARAM) override;
    afx_msg void OnBoldClicked();
    afx_msg LRESULT OnButtonClicked(WPARAM, LPARAM);
    afx_msg LRESULT OnFacePicked(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void SetFace(const CString& face);
};
