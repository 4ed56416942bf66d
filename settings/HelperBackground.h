#pragma once
// The shared panel that edits an element's fill: two colours and a gradient
// kind for drawn styles, or a picture's placement (fit or stretch) and the
// button that lets the user choose a picture file for picture styles. Also the
// thumbnails of both of its pickers.

#include "settings/SettingBase.h"
#include "widgets/ColorPicker.h"
#include "widgets/OptionPicker.h"

namespace GGauge {
class FillHelper;
}

// The gradient kinds: solid, four linear, radial, four tube gradients and,
// when offered, no fill (id 11). Thumbnails show the element's two colours
// over a checkerboard.
class CFuncGraduatedFill : public CSelectOnePicture {
public:
    // Fill types in display order; the last is the no-fill cell.
    static constexpr int kFillTypes[10] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    static constexpr int kNoFill = 11;

    CFuncGraduatedFill(Gdiplus::ARGB colorA, Gdiplus::ARGB colorB, int colorOrder, int noFillOffered);

    // Renders every option whatever the key.
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int key) override;

    int m_colorOrder = 0;
    int m_noFillOffered = 1;
    Gdiplus::ARGB m_colorA = 0xFF000000;
    Gdiplus::ARGB m_colorB = 0xFF000000;
};

// Picture placements 100 (fit) and 101 (stretch).
class CFuncPicturePos : public CSelectOnePicture {
public:
    CFuncPicturePos();
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int key) override;
    std::vector<int> m_ids{100, 101};
};

class CDlgHelper_Background : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 247;
    // The first caption: "颜色" beside the colours, "位置" beside the placement.
    static constexpr int kFirstCaption = 1002;

    CDlgHelper_Background();

    // Fills every control of the panel from an element's fill block (the
    // colours, the gradient and the picture placement, in either mode);
    // neither shows nor hides controls and sends nothing.
    void LoadFill(const GGauge::FillHelper& fill, int colorOrder);
    // Both colours (exchanged back in colour order 2), the fill type and,
    // unless the page keeps it, the picture placement into the fill block.
    // Whether the element shows a picture is its style's business.
    void StoreFill(GGauge::FillHelper& fill, bool withPlacement = true) const;
    // The colour controls from separate values (colour order 0).
    void LoadColors(Gdiplus::ARGB color1, Gdiplus::ARGB color2, int fillType);
    // Switches between the colour controls and the picture controls.
    void ShowPictureMode(bool picture, bool customEnabled);
    virtual void NotifyParent();

    // What a page's Apply reads.
    int FillType() const { return m_gradient.m_selectedId; }
    Gdiplus::ARGB FillColor1() const { return m_colorOrder == 2 ? m_color2.m_color : m_color1.m_color; }
    Gdiplus::ARGB FillColor2() const { return m_colorOrder == 2 ? m_color1.m_color : m_color2.m_color; }
    int PicturePlacement() const { return m_placement.m_selectedId; }

    // The colour controls' visibility, as the style-picked switch sets it.
    void ShowColorControls(bool show);

    CPopColorCtrl_Button m_color1;
    CPopColorCtrl_Button m_color2;
    CBtnSelectOne m_gradient;
    CBtnSelectOne m_placement;
    CCartoonButton m_custom;
    int m_noFillOffered = 1;
    int m_pictureMode = 0;
    int m_userPicture = 0;
    int m_colorOrder = 0;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnPickerChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void NewGradientProvider(Gdiplus::ARGB a, Gdiplus::ARGB b);
};
