/*
 * Shows a picture from an off-screen bitmap that the pane's owner fills. Create makes the window
 * first and then a bitmap of its client size, BeginDraw clears that bitmap and lends out its
 * graphics, and OnPaint copies it to the screen. BeginDraw does not invalidate the window, so a
 * drawing made after a paint shows only at the next one.
 */
#include "widgets/PreviewPane.h"

#include "widgets/PopupFrame.h"

IMPLEMENT_DYNAMIC(CPreviewControl, CWnd)

BEGIN_MESSAGE_MAP(CPreviewControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CPreviewControl::~CPreviewControl()
{
    m_picture.Free();
}

BOOL CPreviewControl::Create(const RECT& rect, CWnd* pParent)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    if (!cls)
        return FALSE;
    if (!CreateEx(0, cls, L"", 0x56010000, rect, pParent, IDC_PREVIEW_PANE))
        return FALSE;
    helper::SetArrowCursor();
    CRect client;
    GetClientRect(&client);
    m_picture.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeHighQuality, nullptr);
    return TRUE;
}

Gdiplus::Graphics* CPreviewControl::BeginDraw()
{
    // Both are missing until Create has made the picture, so callers must test for null.
    if (!m_picture.bitmap || !m_picture.graphics)
        return nullptr;
    Gdiplus::SolidBrush brush{Gdiplus::Color(m_background)};
    m_picture.graphics->FillRectangle(&brush, 0, 0, static_cast<INT>(m_picture.bitmap->GetWidth()),
                                      static_cast<INT>(m_picture.bitmap->GetHeight()));
    return m_picture.graphics;
}

void CPreviewControl::OnPaint()
{
    CCachedPaint paint(*this, m_picture, Gdiplus::SmoothingModeDefault);
    paint.Present();
}

BOOL CPreviewControl::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, which avoids a flash before OnPaint.
    return TRUE;
}

BOOL CPreviewControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The window class is registered without a cursor, so the arrow is set again on each cursor
    // message.
    helper::SetArrowCursor();
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
