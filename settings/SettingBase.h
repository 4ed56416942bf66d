#pragma once
// What every setting page and every shared panel has in common: a modeless
// child dialog from a template, painted in the skin's page colour, whose
// controls report committed changes with private messages that end in one
// hook each. A hook's default is Apply, which a page overrides to build and
// execute one edit command. Also here: the empty page shown when nothing is
// selected, the host window all pages live in, and small helpers the pages
// share (the user-picture file dialog, rectangle edits, skinned check boxes).

#include "app/DevDataMgr.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Afx.h"
#include "rendering/Pictures.h"
#include "widgets/Edit.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupFrame.h"

#include <vector>

namespace GGauge {
class GObject;
}

// The messages panels and controls send to their page (wParam: the sender).
inline constexpr UINT WM_BACKGROUND_CHANGED = WM_USER + 1994;
inline constexpr UINT WM_BORDER_CHANGED = WM_USER + 1995;
inline constexpr UINT WM_FONT_CHANGED = WM_USER + 2002;
inline constexpr UINT WM_FRAME_CHANGED = WM_USER + 2003;
inline constexpr UINT WM_CUSTOM_PICTURE = WM_USER + 2017;
inline constexpr UINT WM_SHADOW_CHANGED = WM_USER + 2018;
inline constexpr UINT WM_SHADOW_POS_CHANGED = WM_USER + 2019;
inline constexpr UINT WM_MASK_CHANGED = WM_USER + 2020;
inline constexpr UINT WM_MASK_CHANGING = WM_USER + 2021;
inline constexpr UINT WM_MASK_RECT_CHANGED = WM_USER + 2022;
inline constexpr UINT WM_MASK_RECT_CHANGING = WM_USER + 2023;

class CDlgSettingBase : public CDialog, public ISettingPage {
public:
    // Reads the page colour (skin colour 1) once.
    explicit CDlgSettingBase(UINT nIDTemplate);
    // Deletes a pending user picture.
    ~CDlgSettingBase() override;

    // The hooks of the page's messages; each defaults to Apply (the mask
    // drag hook to nothing).
    virtual LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnSelectOneChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnFloatValueChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnBackgroundChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnBorderChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnShadowChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMaskChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnMaskChanging(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnFontOrTextChanged(WPARAM wParam, LPARAM lParam);
    // Lets the user choose a picture file; a loaded picture is handed to the
    // element by Apply, a cancelled or unreadable one changes nothing.
    virtual LRESULT OnCustomPicture(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnChanged(WPARAM wParam, LPARAM lParam);

    // Fills the controls from the element (null: none). Default: nothing.
    void Load(GGauge::GObject*) override {}
    // Builds and executes one edit command from the controls. Default: nothing.
    virtual void Apply() {}
    // Repaints the repaint list's windows, then refreshes the panels.
    void Refresh() override;

    bool IsPageVisible() override { return m_hWnd && IsWindowVisible(); }
    void ShowPage(bool show) override
    {
        if (m_hWnd)
            ShowWindow(show ? SW_SHOW : SW_HIDE);
    }

    // The pending user picture: owned from a successful choice to the next
    // Apply. Takes the holder (deleting one that was pending); null clears.
    void SetPendingPicture(GPictureHolder* holder);
    // Gives the pending picture up; the caller owns it.
    GPictureHolder* TakePendingPicture();

    COLORREF m_pageColor = 0;
    GCanvas m_backCanvas;
    std::vector<CWnd*> m_repaintList;
    std::vector<CDlgSettingBase*> m_panelList;
    GPictureHolder* m_pUserPicture = nullptr;

protected:
    BOOL OnInitDialog() override;
    // Enter and Escape never close a page.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // The placeholder's rectangle in this dialog's client coordinates; an
    // empty rectangle when there is no such child.
    RECT PlaceholderRect(int id) const;

    DECLARE_MESSAGE_MAP()
};

// The page shown while nothing is selected: the page colour only.
class CDlgSetting_None : public CDlgSettingBase {
public:
    CDlgSetting_None() : CDlgSettingBase(260) {}
    ~CDlgSetting_None() override = default;
};

// The plain child of the designer (id 10006) that hosts every page.
class CDlgSettingCtrl : public CWnd {
public:
    static constexpr UINT kCtrlId = 10006;
    static constexpr COLORREF kFillColor = RGB(173, 173, 173);

    BOOL CreateCtrl(CWnd* parent, const RECT& rect);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The user-picture file dialog: true when the chosen file was loaded into
// the holder (which is untouched otherwise).
bool ChooseUserPicture(GPictureHolder* holder, CWnd* owner);

// Writes x, y, w, h into four numeric edits (X, Y, W, H in that order).
void LoadRectToFloatEdits(CFloatEdit* const (&edits)[4], const Gdiplus::RectF& rect);

// Check boxes of the page templates, whether re-skinned (they then keep their
// state themselves and never flip on a click) or still plain.
bool IsBoxChecked(CWnd* dialog, int id);
void SetBoxChecked(CWnd* dialog, int id, bool checked);
// The page's answer to a click on the box: the new state. A skinned box is
// flipped and repainted; a plain automatic box has flipped itself already.
bool FlipBoxOnClick(CWnd* dialog, int id);

// Repaints the dialog's child with the id (erasing), when there is one.
void RepaintChild(CWnd* dialog, int id);
