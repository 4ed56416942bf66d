#pragma once
// A static text that works as a link: coloured as unvisited, visited or
// hovered, underlined while the pointer is over it, with a tool tip; a click
// opens its target through the desktop's launcher.

#include "platform/mfc/Afx.h"
#include "platform/mfc/AfxCtrl.h"

class CHyperLink : public CStatic {
public:
    static constexpr UINT_PTR kHoverTimer = 100;

    CHyperLink() = default;
    ~CHyperLink() override;

    // Stores the target; with a window, fits it to its text and updates the
    // tool tip's text.
    void SetTarget(LPCWSTR target, LPCWSTR toolTip);
    // The launcher's result: above 32 on success.
    static int OpenTarget(LPCWSTR target);
    // The warning box for a failed open.
    void ShowOpenError(int code);
    // The text of a launcher result code.
    static CString OpenErrorText(int code);

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    COLORREF m_linkColor = RGB(0, 0, 238);
    COLORREF m_visitedColor = RGB(85, 26, 139);
    COLORREF m_hoverColor = RGB(255, 0, 0);
    bool m_bOver = false;
    bool m_bVisited = false;
    int m_underline = -1; // -1: underlined only while hovered
    bool m_bFit = true;
    CString m_target;
    CFont m_underlineFont;
    CFont m_plainFont;
    HCURSOR m_hCursor = nullptr;
    CToolTipCtrl m_toolTip;

protected:
    void PreSubclassWindow() override;
    void FitToText();
    void LoadLinkCursor();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClicked();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
