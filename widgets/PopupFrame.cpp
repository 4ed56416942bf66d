/*
 * Supplies the shared drawing and lifetime code of the pop-ups and picker buttons. CPopupFrame
 * cuts a skin into eight pieces and draws them around a translucent panel, while CCachedPaint and
 * DrawPickerButton compose a face off screen before showing it. CToolkitPopup closes when it loses
 * the focus and deletes itself with its window, so its users must not keep the pointer past that.
 * The last functions find the screen area a pop-up may occupy.
 */
#include "widgets/PopupFrame.h"

#include "resources/PictureIds.h"

#include <algorithm>
#include <memory>

namespace {

// The slices (x, y, w, h) of the pop-up panel's skin, in the order of
// helper::FrameSkinPieces.
constexpr int FRAME_SLICES[8][4] = {
    {0, 0, 30, 20},  {65, 0, 30, 20},  {65, 43, 30, 30}, {0, 43, 30, 30},
    {0, 20, 20, 20}, {30, 0, 20, 20},  {75, 20, 20, 20}, {20, 43, 20, 30},
};

} // namespace

Gdiplus::ARGB SkinColor1Opaque()
{
    return helper::ArgbFromColorRef(SkinResources().SkinColor(1));
}

void DrawDimmedFace(Gdiplus::Graphics* g, Gdiplus::Image* face, int w, int h)
{
    if (!g)
        return;
    g->SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    Gdiplus::SolidBrush ground{Gdiplus::Color(SkinColor1Opaque())};
    g->FillRectangle(&ground, 0, 0, w, h);
    // At 0.3 opacity over the filled ground, the result is 30 % face and 70 % skin colour.
    DrawImageWithAlpha(face, g, 0, 0, 0.3f);
}

void DrawWhole(Gdiplus::Graphics* g, Gdiplus::Image* image, int x, int y)
{
    // The size is passed explicitly because GDI+ would otherwise scale the image by its
    // resolution. A null image draws nothing.
    if (image)
        g->DrawImage(image, x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

// m_screen is built from the handle of m_dc, so m_dc must be declared before it. The cache belongs
// to the caller and is reused by later paints.
CCachedPaint::CCachedPaint(CWnd& wnd, GCanvas& cache, int smoothingMode)
    : m_dc(&wnd), m_screen(m_dc.m_hDC), m_cache(cache)
{
    wnd.GetClientRect(&m_client);
    if (!m_cache.bitmap)
        m_cache.Create(m_client.Width(), m_client.Height(), smoothingMode, &m_screen);
}

void CCachedPaint::Present()
{
    if (Face())
        DrawWhole(&m_screen, m_cache.bitmap, 0, 0);
}

void DrawPickerButton(CWnd& button, Gdiplus::Graphics* g, GPictureHolder& faceCache, bool dimWhenDisabled,
                      const std::function<void(Gdiplus::Graphics* face, int w, int h)>& compose)
{
    CRect client;
    button.GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (!faceCache.image)
        faceCache.CreateBitmap(g, w, h);
    Gdiplus::Image* face = faceCache.image;
    if (!face)
        return;
    {
        // The block ends this Graphics before the bitmap is used as a source. The bitmap is kept
        // between calls, but the face is composed anew each time.
        Gdiplus::Graphics cache(face);
        compose(&cache, w, h);
    }
    CWnd* parent = button.GetParent();
    // A button in a disabled parent looks disabled too, even if its own window is enabled.
    const bool enabled = button.IsWindowEnabled() && (!parent || parent->IsWindowEnabled());
    if (enabled || !dimWhenDisabled)
        DrawWhole(g, face, 0, 0);
    else
        DrawDimmedFace(g, face, w, h);
}

void DrawButtonFrame(Gdiplus::Graphics* g, int w, int h, Gdiplus::ARGB sideColor)
{
    Gdiplus::Pen inner{Gdiplus::Color(0x80000000), 1.0f};
    g->DrawRectangle(&inner, 1, 1, w - 3, h - 3);
    Gdiplus::Pen outer{Gdiplus::Color(SkinColor1Opaque()), 1.0f};
    g->DrawRectangle(&outer, 0, 0, w - 1, h - 1);
    Gdiplus::Pen side{Gdiplus::Color(sideColor), 1.0f};
    // The side lines skip the end pixels, so the four corners keep the skin colour of the outer
    // rectangle. For w = 20 the top line runs from 1 to 18.
    g->DrawLine(&side, 1, 0, w - 2, 0);
    g->DrawLine(&side, 0, 1, 0, h - 2);
    g->DrawLine(&side, w - 1, 1, w - 1, h - 2);
    g->DrawLine(&side, 1, h - 1, w - 2, h - 1);
}

CPopupFrame::~CPopupFrame()
{
    Free();
}

void CPopupFrame::Free()
{
    for (Gdiplus::Bitmap*& slice : m_slices) {
        delete slice;
        slice = nullptr;
    }
}

// All or nothing: if one slice cannot be cut, the others are freed too, so Draw never works with a
// partial set.
bool CPopupFrame::Load()
{
    Free();
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResourceChecked(IDB_POPUP_FRAME));
    if (!picture)
        return false;
    bool ok = true;
    for (int i = 0; i < 8; ++i) {
        const int* r = FRAME_SLICES[i];
        m_slices[i] = picture->Clone(Gdiplus::Rect(r[0], r[1], r[2], r[3]), Gdiplus::PixelFormat32bppARGB);
        if (!m_slices[i])
            ok = false;
    }
    if (!ok)
        Free();
    return ok;
}

void CPopupFrame::Draw(Gdiplus::Graphics* g, int width, int height) const
{
    if (!g)
        return;
    // Drawn without anti-aliasing, so that the panel and the pieces meet
    // without half-covered seams.
    const Gdiplus::SmoothingMode mode = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::SolidBrush panel{Gdiplus::Color(0xBF000000)};
    // The panel fills what the edges leave free: 20 pixels at the left, right and top, 30 at the
    // bottom. A 180 x 226 window gets 140 x 176. It is drawn even when no skin is loaded.
    g->FillRectangle(&panel, 20, 20, width - 40, height - 50);
    if (!IsLoaded()) {
        g->SetSmoothingMode(mode);
        return;
    }
    helper::DrawFrameSkin(g, width, height, m_slices);
    g->SetSmoothingMode(mode);
}

BEGIN_MESSAGE_MAP(CToolkitPopup, CWnd)
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_POPUP_CLOSE, &CToolkitPopup::OnPopupClose)
END_MESSAGE_MAP()

BOOL CToolkitPopup::CreatePopup(const RECT& rect, CWnd* owner, LPCWSTR title)
{
    // Tells a window that never came from one that was created and destroyed within CreateEx. In
    // the second case PostNcDestroy has already deleted the object, so only this local may be
    // read.
    bool gone = false;
    m_goneFlag = &gone;
    if (!CreateEx(0, PopupWindowClass(), title, 0x90000000, rect, owner, 0)) {
        if (!gone)
            delete this;
        return FALSE;
    }
    m_goneFlag = nullptr;
    return TRUE;
}

void CToolkitPopup::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // Posted because destroying the window here would delete the object in the middle of the focus
    // change.
    PostMessage(WM_POPUP_CLOSE);
}

LRESULT CToolkitPopup::OnPopupClose(WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

void CToolkitPopup::PostNcDestroy()
{
    if (m_goneFlag)
        *m_goneFlag = true;
    delete this;
}

// Starts from the whole desktop and takes off the side where the task bar sits.
void GetDesktopWorkArea(RECT& out)
{
    RECT d{};
    GetWindowRect(GetDesktopWindow(), &d);
    out = d;
    RECT t{};
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!tray || !GetWindowRect(tray, &t)) {
        // No task bar of our own: the desktop's own work area, when it has one.
        RECT work{};
        if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) && work.right > work.left && work.bottom > work.top)
            out = work;
        return;
    }
    // The bar's window may reach past the screen, so it is clipped first; otherwise the
    // comparisons below could pick the wrong side.
    t.left = std::max(t.left, d.left);
    t.top = std::max(t.top, d.top);
    t.right = std::min(t.right, d.right);
    t.bottom = std::min(t.bottom, d.bottom);
    // The side is told by which edge of the bar lies inside the desktop. On 1920 x 1080, a bar
    // from y = 1040 leaves a bottom of 1040. A bar at the left matches none of the three tests and
    // moves the left edge.
    if (t.top > d.top)
        out.bottom = t.top;
    else if (t.left > d.left)
        out.right = t.left;
    else if (t.bottom < d.bottom)
        out.top = t.bottom;
    else
        out.left = t.right;
}

void PopupWorkArea(POINT anchor, RECT& out)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST);
    // Uses the monitor nearest the anchor, so a pop-up stays on the screen it was opened from.
    if (monitor && GetMonitorInfoW(monitor, &info)) {
        out = info.rcWork;
        return;
    }
    GetDesktopWorkArea(out);
}

LPCWSTR PopupWindowClass()
{
    // No background brush is given, so the system does not paint the client before the window
    // draws itself.
    return AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
}
