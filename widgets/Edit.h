#pragma once
// The single-line edits of the setting pages. Both paint their own one-pixel
// frame (blue while the pointer is over them), take the skin's text colours
// and font, select their whole text when the focus arrives by keyboard or by
// the first click of a visit, and want all keys so that Enter and Tab reach
// them inside a dialog.
// - CFloatEdit takes only digits, points and minus signs (typed or pasted by
//   any means), commits on Enter or focus loss (parse, optional clamp, fixed
//   decimals) and reports a changed number, as shown, with
//   WM_FLOAT_VALUE_CHANGED (wParam = double*, lParam = the edit).
//   It can carry the small slider button that sets the number by dragging.
// - CTextEdit takes any text and reports a changed text with WM_TEXT_CHANGED
//   (wParam = const wchar_t*, lParam = the edit).
// Pointers passed in wParam are valid only during the call.

#include "platform/mfc/Afx.h"
#include "platform/mfc/AfxCtrl.h"
#include "widgets/ValueSlider.h"

#include <string>

inline constexpr UINT WM_FLOAT_VALUE_CHANGED = WM_USER + 1984;
inline constexpr UINT WM_TEXT_CHANGED = WM_USER + 2008;

// What the two edits share: hover tracking, the first-click select-all, the
// commit on focus loss and the frame.
class CSkinEdit : public CEdit {
    DECLARE_DYNAMIC(CSkinEdit)
public:
    int m_bTracking = 0;
    int m_bSelectOnClick = 1;
    int m_bClicked = 0;
    int m_bHover = 0;

    // Paints the frame; pages call it after enabling or disabling the edit.
    afx_msg void OnNcPaint();
    virtual void CommitIfChanged() = 0;

    // Edge and frame colours of the frame in the edit's present state.
    virtual COLORREF EdgeColor() const;
    virtual COLORREF FrameColor() const;
    // The edit and its parent are both enabled.
    bool IsEnabledWithParent() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

    void SelectAllAndScroll();

    DECLARE_MESSAGE_MAP()
};

class CFloatEdit : public CSkinEdit, public CPopValueTarget {
    DECLARE_DYNAMIC(CFloatEdit)
public:
    CFloatEdit() = default;
    ~CFloatEdit() override;

    int m_nDecimals = 1;
    int m_bClamp = 0;
    double m_dMaximum = 100.0;
    double m_dMinimum = 0.0;
    double m_dValue = 0.0;
    CButtonPopValue* m_pSlider = nullptr; // owned from the first SetRange

    // Shows the number (clamped when clamping is on) with the edit's decimals
    // and stores what is shown; sends nothing.
    void SetValue(double value) override;
    // Clamps `value` in place when clamping is on (otherwise an infinite value
    // becomes the largest finite one of its sign), then formats it.
    CString FormatValue(double& value) const;
    // Gives the edit its slider button (a pop-up track of `sliderLength`
    // pixels over [min(a, b), max(a, b)]); later calls only update it.
    void SetRange(int sliderLength, double a, double b);
    // Enter and focus loss: shows the parsed number and reports the shown
    // number only when it differs from the stored one.
    void CommitIfChanged() override;
    // The slider's commit: reports the shown number unconditionally.
    void Commit() override;
    double PopValue() const override { return m_dValue; }

    COLORREF EdgeColor() const override;
    COLORREF FrameColor() const override;

    // The number a text stands for: its longest valid prefix with '.' as the
    // decimal point whatever the locale, 0 without one, and infinity of its
    // sign for a number too large for a double (clamping then pulls it to the
    // end of the range; without clamping FormatValue keeps the largest finite
    // value).
    static double ParseNumber(const CString& text);
    // Every character is a digit, a point or a minus sign (true when empty).
    static bool IsNumberText(const std::wstring& text);
    // The text with [start, end) replaced by `insert` (clamped to the text).
    static std::wstring ReplaceRange(const std::wstring& text, int start, int end, const std::wstring& insert);

protected:
    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnPaste(WPARAM, LPARAM);
    afx_msg void OnNcDestroy();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    std::wstring CandidateWith(const std::wstring& insert) const;
    bool PasteIsAcceptable() const;
    void ShowParsed(double& value);
};

class CTextEdit : public CSkinEdit {
    DECLARE_DYNAMIC(CTextEdit)
public:
    CTextEdit() = default;
    ~CTextEdit() override;

    CString m_strLastText;

    void CommitIfChanged() override;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
