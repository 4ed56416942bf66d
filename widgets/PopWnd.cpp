/*
 * Runs a single rounded host window from creation to self-deletion. Open retires the previous
 * host, and CreateHost places the window, shapes it, asks the installed factory for the editor and
 * starts a watch timer. When the timer finds the host inactive it posts a close message, which
 * destroys the window; PostNcDestroy then deletes the object. g_pOpenPopWnd names the current host
 * and is cleared as soon as a close is requested, before the window is really gone.
 */
#include "widgets/PopWnd.h"

#include "resources/PictureIds.h"

#include <memory>

CPopWnd* g_pOpenPopWnd = nullptr;

namespace {

constexpr int HOST_WIDTH = 489;
constexpr int HOST_HEIGHT = 318;
// Each slice is x, y, width, height in a 60 x 175 area: the corners clockwise from the top left,
// then the left, top, right and bottom edges.
constexpr int HOST_SLICES[8][4] = {
    {0, 0, 5, 21},  {55, 0, 5, 21},  {55, 164, 5, 11}, {0, 164, 5, 11},
    {0, 21, 3, 143}, {10, 0, 10, 21}, {57, 21, 3, 143}, {5, 164, 10, 11},
};

CPopWnd::HostedFactory& Factory()
{
    // A local static is built on first use, so a factory can be installed even during static
    // initialisation of another module.
    static CPopWnd::HostedFactory factory;
    return factory;
}

} // namespace

BEGIN_MESSAGE_MAP(CPopWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_MESSAGE(WM_POPWND_CLOSE, &CPopWnd::OnPopWndClose)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

void CPopWnd::SetHostedFactory(HostedFactory factory)
{
    Factory() = std::move(factory);
}

CPopWnd::~CPopWnd()
{
    delete m_hosted;
    m_hosted = nullptr;
    for (Gdiplus::Bitmap*& slice : m_slices) {
        delete slice;
        slice = nullptr;
    }
    if (g_pOpenPopWnd == this)
        g_pOpenPopWnd = nullptr;
}

CPopWnd* CPopWnd::Open(CWnd* panel, const CString& title)
{
    if (g_pOpenPopWnd) {
        if (g_pOpenPopWnd->m_hWnd)
            g_pOpenPopWnd->PostMessage(WM_POPWND_CLOSE);
        // The old host is destroyed later, from the message loop. Clearing the pointer now keeps
        // its end from touching the entry of the new host.
        g_pOpenPopWnd = nullptr;
    }
    auto* host = new CPopWnd;
    bool gone = false;
    host->m_goneFlag = &gone;
    if (!host->CreateHost(title, panel)) {
        // Nothing is shown; an object whose window never came is released
        // here, one whose window came and went released itself.
        if (!gone)
            delete host;
        return nullptr;
    }
    // The flag is a local of this function, so the pointer must not outlive it: PostNcDestroy
    // would write through it.
    host->m_goneFlag = nullptr;
    g_pOpenPopWnd = host;
    return host;
}

BOOL CPopWnd::CreateHost(const CString& title, CWnd* panel)
{
    m_title = title;
    RECT around{0, 0, HOST_WIDTH, HOST_HEIGHT};
    CWnd* parent = panel ? panel->GetParent() : nullptr;
    CWnd* grand = parent ? parent->GetParent() : nullptr;
    if (grand && grand->m_hWnd)
        grand->GetWindowRect(&around);
    else if (panel && panel->m_hWnd)
        panel->GetWindowRect(&around);
    RECT r;
    // An outer window from 100 with width 1000 gives 100 + (1000 - 489) / 2 = 355. With no usable
    // window around it, the host goes to 0, 0.
    r.left = around.left + ((around.right - around.left) - HOST_WIDTH) / 2;
    r.top = around.top + ((around.bottom - around.top) - HOST_HEIGHT) / 2;
    r.right = r.left + HOST_WIDTH;
    r.bottom = r.top + HOST_HEIGHT;

    if (!CreateEx(0, PopupWindowClass(), L"", 0x96000000, r, panel, 0))
        return FALSE;

    CRect client;
    GetClientRect(&client);
    // The region leaves out its right and bottom edge, so 1 is added to keep the last pixel column
    // and row.
    m_region = CreateRoundRectRgn(0, 0, client.Width() + 1, client.Height() + 1, 9, 9);
    // The window owns the region from here on.
    if (m_region)
        ::SetWindowRgn(m_hWnd, m_region, FALSE);
    SetFocus();
    if (Factory())
        m_hosted = Factory()(*this, panel);
    SetTimer(IDT_POPWND_WATCH, 20, nullptr);
    return TRUE;
}

int CPopWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LoadSkin();
    return 0;
}

void CPopWnd::LoadSkin()
{
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResourceChecked(IDB_POPUP_HOST_FRAME));
    if (!picture)
        return;
    for (int i = 0; i < 8; ++i) {
        const int* s = HOST_SLICES[i];
        // Frees an earlier slice, so loading again does not leak.
        delete m_slices[i];
        m_slices[i] = picture->Clone(Gdiplus::Rect(s[0], s[1], s[2], s[3]), Gdiplus::PixelFormat32bppARGB);
    }
}

// Paints back to front: face colour, skin pieces, outline, title.
void CPopWnd::PaintFrame(Gdiplus::Graphics* g, int w, int h)
{
    const int x = 0, y = 0;
    Gdiplus::SolidBrush face{Gdiplus::Color(helper::ArgbFromColorRef(GetSysColor(COLOR_BTNFACE)))};
    g->FillRectangle(&face, x, y, w, h);

    helper::DrawFrameSkin(g, w, h, m_slices);

    // The last pixel is w - 1, so the one pixel outline stays inside the client. Lines stop 5
    // pixels short of each corner, where arcs 10 pixels across join them.
    const int r = x + w - 1, b = y + h - 1;
    Gdiplus::GraphicsPath path;
    path.AddLine(r, y + 5, r, b - 5);
    path.AddArc(r - 10, b - 10, 10, 10, 0.0f, 90.0f);
    path.AddLine(r - 5, b, x + 5, b);
    path.AddArc(x, b - 10, 10, 10, 90.0f, 90.0f);
    path.AddLine(x, b - 5, x, y + 5);
    path.AddArc(x, y, 10, 10, 180.0f, 90.0f);
    path.AddLine(x + 5, y, r - 5, y);
    path.AddArc(r - 10, y, 10, 10, 270.0f, 90.0f);
    path.CloseFigure();
    Gdiplus::Pen outline{Gdiplus::Color(0xFF666666), 1.0f};
    g->DrawPath(&outline, &path);

    if (m_title.GetLength() > 0) {
        Gdiplus::Font font(L"Verdana", 10.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
        Gdiplus::StringFormat format;
        format.SetAlignment(Gdiplus::StringAlignmentCenter);
        format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
        Gdiplus::SolidBrush light{Gdiplus::Color(0xFFD1D1CD)};
        Gdiplus::SolidBrush dark{Gdiplus::Color(0xFF000000)};
        // The light copy is centred in a box one pixel taller, so it sits half a pixel lower (13.5
        // against 13) and edges the dark text drawn over it.
        g->DrawString(m_title.GetString(), m_title.GetLength(), &font,
                      Gdiplus::RectF(0, 0, static_cast<float>(w), 27.0f), &format, &light);
        g->DrawString(m_title.GetString(), m_title.GetLength(), &font,
                      Gdiplus::RectF(0, 0, static_cast<float>(w), 26.0f), &format, &dark);
    }
}

void CPopWnd::OnPaint()
{
    CCachedPaint paint(*this, m_faceCache, Gdiplus::SmoothingModeHighQuality);
    if (!paint.Face())
        return;
    PaintFrame(paint.Face(), paint.Client().Width(), paint.Client().Height());
    paint.Present();
}

BOOL CPopWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client, so erasing first would only cause flicker.
    return TRUE;
}

void CPopWnd::OnLButtonDown(UINT, CPoint point)
{
    POINT p{point.x, point.y};
    ClientToScreen(&p);
    // Passes the press off as one on a caption, so the system drags the window. That message
    // expects screen coordinates.
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
}

void CPopWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Each host watches only itself, so an old host's last tick can never
    // close the one that replaced it.
    if (nIDEvent == IDT_POPWND_WATCH && ::GetActiveWindow() != m_hWnd && g_pOpenPopWnd == this) {
        PostMessage(WM_POPWND_CLOSE);
        // Cleared at once so that later ticks, before the close is handled, do not post again.
        g_pOpenPopWnd = nullptr;
    }
    CWnd::OnTimer(nIDEvent);
}

LRESULT CPopWnd::OnPopWndClose(WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

void CPopWnd::OnNcDestroy()
{
    if (m_hWnd)
        ::KillTimer(m_hWnd, IDT_POPWND_WATCH);
    // Must come last, as it leads to PostNcDestroy, which deletes this object.
    CWnd::OnNcDestroy();
}

void CPopWnd::PostNcDestroy()
{
    if (g_pOpenPopWnd == this)
        g_pOpenPopWnd = nullptr;
    if (m_goneFlag)
        *m_goneFlag = true;
    delete this;
}
