#pragma once
// The shared panel that edits an element's outline: colour, dash style and
// width; and the dash-style thumbnails of its picker.

#include "settings/EditLimits.h"
#include "settings/SettingBase.h"
#include "widgets/ColorPicker.h"
#include "widgets/OptionPicker.h"

namespace GGauge {
class GBorderSetting;
}

// Dash, dot, dash-dot-dot, dash-dot, solid; the none cell (id 5) always.
class CFuncBorderStyle : public CSelectOnePicture {
public:
    static constexpr int kDashIds[5] = {0, 3, 2, 1, 4};
    static constexpr int kNone = 5;

    CFuncBorderStyle();
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int key) override;
};

class CDlgHelper_Border : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 249;
    static constexpr int kWidthEdit = 216;
    static constexpr NumberLimits kWidthLimits = Limits(1).Clamp(0, 50).Slider(60, 0.1, 2);

    CDlgHelper_Border();

    void LoadBorder(const GGauge::GBorderSetting& border);
    // Colour, dash type and width (as a float) into the border block.
    void StoreBorder(GGauge::GBorderSetting& border) const;
    // Enables or disables the whole panel; nothing when the state is the same.
    void EnableControls(BOOL enable);
    virtual void NotifyParent();

    // What a page's Apply reads.
    int DashType() const { return m_dash.m_selectedId; }
    float Width() const { return static_cast<float>(m_width.m_dValue); }
    Gdiplus::ARGB Color() const { return m_color.m_color; }

    CPopColorCtrl_Button m_color;
    CBtnSelectOne m_dash;
    CFloatEdit m_width;
    int m_enabled = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnColorChanged(WPARAM, LPARAM) override;
    LRESULT OnSelectOneChanged(WPARAM, LPARAM) override;
    LRESULT OnFloatValueChanged(WPARAM, LPARAM) override;
};

// Turns a numeric edit (and its slider button) on or off and repaints it at
// once, frame included.
void EnableFloatEdit(CFloatEdit& edit, BOOL enable);
