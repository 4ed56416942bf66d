#pragma once
// A passive child window that shows a picture its owner draws once into it.
// The pane keeps a bitmap of its client size; BeginDraw hands out that
// bitmap's graphics cleared to the background colour, and from then on the
// pane repaints itself from the bitmap. It takes no input.

#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"

inline constexpr UINT IDC_PREVIEW_PANE = 12001;

class CPreviewControl : public CWnd {
    DECLARE_DYNAMIC(CPreviewControl)
public:
    helper::YPicture m_picture;
    // Fill colour of BeginDraw (the owner writes it before drawing).
    Gdiplus::ARGB m_background = 0xFF000000;

    CPreviewControl() = default;
    ~CPreviewControl() override;

    // Creates the child window (id 12001) and its client-size picture. The
    // result is the window's creation.
    BOOL Create(const RECT& rect, CWnd* pParent);
    // The picture's graphics, filled with the background colour; the pane
    // keeps owning it. Null when the pane has no picture.
    Gdiplus::Graphics* BeginDraw();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};
