/*
 * Draws a static control as a clickable link and hands its target to the shell on a click.
 * PreSubclassWindow prepares fonts, size, cursor and tool tip, and the message handlers take over
 * from there. The first mouse move over the control sets m_bOver and starts a timer, which clears
 * the flag once the pointer has left. A click records in m_bVisited whether the launch worked, and
 * CtlColor turns both flags into the text colour at the next paint.
 */
#include "app/HyperLink.h"

#include "platform/win32/Shell.h"

CHyperLink::~CHyperLink() = default;

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_CONTROL_REFLECT(STN_CLICKED, &CHyperLink::OnClicked)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CHyperLink::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control lets the mouse through and sends no STN_CLICKED, so
    // neither hover nor click would arrive.
    ModifyStyle(0, SS_NOTIFY);
    CString text;
    GetWindowText(text);
    // Text and target stand in for each other: a target set beforehand is kept, and an empty
    // caption shows the target.
    if (m_target.IsEmpty())
        m_target = text;
    if (text.IsEmpty())
        SetWindowText(m_target);

    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    // WM_GETFONT gives null while the control uses the system font, so a stock font supplies the
    // description.
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!font)
        font = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    LOGFONTW lf{};
    if (font && ::GetObjectW(font, sizeof(lf), &lf)) {
        m_plainFont.CreateFontIndirect(&lf);
        // Both fonts share one description, so the hover swap changes nothing but the underline.
        lf.lfUnderline = TRUE;
        m_underlineFont.CreateFontIndirect(&lf);
    }
    FitToText();
    LoadLinkCursor();
    if (m_toolTip.Create(this)) {
        RECT client{};
        GetClientRect(&client);
        // The tool id 1 must match the one SetTarget passes to UpdateTipText.
        m_toolTip.AddTool(this, m_target, &client, 1);
    }
    CStatic::PreSubclassWindow();
}

void CHyperLink::SetTarget(LPCWSTR target, LPCWSTR toolTip)
{
    m_target = target ? target : L"";
    // Before the window exists only the target is kept; the toolTip argument is dropped, and the
    // tip later created shows the target.
    if (!m_hWnd)
        return;
    FitToText();
    if (m_toolTip.m_hWnd)
        m_toolTip.UpdateTipText(toolTip ? toolTip : L"", this, 1);
}

// Measures the window text, not m_target, and resizes the control around it, keeping the edge or
// centre that the alignment style names.
void CHyperLink::FitToText()
{
    if (!m_bFit || !m_hWnd)
        return;
    CString text;
    GetWindowText(text);
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    HGDIOBJ old = m_underlineFont.m_hObject ? ::SelectObject(dc, m_underlineFont.m_hObject) : nullptr;
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    if (old)
        ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);

    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    CWnd* parent = GetParent();
    // SetWindowPos places a child in its parent's coordinates, while GetWindowRect reports the
    // screen's.
    if (parent)
        parent->ScreenToClient(&window);
    // The borders are the difference between window and client size; they are added back so the
    // text fits inside them.
    const int ncWidth = (window.right - window.left) - (client.right - client.left);
    const int ncHeight = (window.bottom - window.top) - (client.bottom - client.top);
    const int w = extent.cx + ncWidth, h = extent.cy + ncHeight;
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    int y = window.top;
    // Keeps the vertical centre: top 10, bottom 40 and h 16 give y = 17.
    if (style & SS_CENTERIMAGE)
        y = (window.top + window.bottom - h) / 2;
    int x = window.left;
    if ((style & SS_TYPEMASK) == SS_CENTER)
        x = (window.left + window.right - w) / 2;
    else if ((style & SS_TYPEMASK) == SS_RIGHT)
        x = window.right - w;
    SetWindowPos(nullptr, x, y, w, h, SWP_NOZORDER);
}

void CHyperLink::LoadLinkCursor()
{
    // The desktop theme's pointing hand; when there is none the control
    // keeps the default cursor.
    if (!m_hCursor)
        m_hCursor = ::LoadCursorW(nullptr, IDC_HAND);
}

HBRUSH CHyperLink::CtlColor(CDC* pDC, UINT)
{
    // Hover wins over visited, and visited over the plain link colour.
    COLORREF colour = m_bOver ? m_hoverColor : m_bVisited ? m_visitedColor : m_linkColor;
    if (pDC) {
        ::SetTextColor(pDC->m_hDC, colour);
        ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    }
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

// CtlColor returns a hollow brush and draws text transparently, so the old text is wiped only by
// this fill.
BOOL CHyperLink::OnEraseBkgnd(CDC* pDC)
{
    if (pDC) {
        RECT client{};
        GetClientRect(&client);
        ::FillRect(pDC->m_hDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    return TRUE;
}

BOOL CHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CHyperLink::OnMouseMove(UINT, CPoint)
{
    if (m_bOver)
        return;
    m_bOver = true;
    if (m_underline == -1 && m_underlineFont.m_hObject)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_underlineFont.m_hObject), TRUE);
    InvalidateRect(nullptr, TRUE);
    SetTimer(kHoverTimer, 100);
}

void CHyperLink::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer) {
        Default();
        return;
    }
    // No move message arrives once the pointer is outside, so its position is polled on each tick.
    const DWORD pos = ::GetMessagePos();
    // The signed casts matter on monitors left of or above the primary one: 0xFFF6 must read as
    // -10, not 65526.
    POINT p{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    ScreenToClient(&p);
    RECT client{};
    GetClientRect(&client);
    if (::PtInRect(&client, p))
        return;
    m_bOver = false;
    KillTimer(kHoverTimer);
    if (m_underline != 1 && m_plainFont.m_hObject)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_plainFont.m_hObject), TRUE);
    client.bottom += 10;
    InvalidateRect(&client, TRUE);
}

BOOL CHyperLink::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CHyperLink::DestroyWindow()
{
    if (m_hWnd)
        KillTimer(kHoverTimer);
    return CStatic::DestroyWindow();
}

void CHyperLink::OnClicked()
{
    m_bOver = false;
    const int result = OpenTarget(m_target);
    // ShellExecute reports success by a value above 32; lower values are codes for OpenErrorText.
    m_bVisited = result > 32;
    if (m_bVisited) {
        InvalidateRect(nullptr, TRUE);
    } else {
        ::MessageBeep(MB_ICONEXCLAMATION);
        ShowOpenError(result);
    }
}

// Only the launcher opens links: the registered-browser command line is never
// run (command lines are not executed on this platform), so a failed launch is
// reported as it is.
int CHyperLink::OpenTarget(LPCWSTR target)
{
    HINSTANCE result = ::ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOW);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

CString CHyperLink::OpenErrorText(int code)
{
    switch (code) {
    case 0: return L"The operating system is out\nof memory or resources.";
    case 2: return L"The specified file was not found.";
    case 3: return L"The specified path was not found.";
    case 5: return L"The operating system denied\naccess to the specified file.";
    case 8: return L"There was not enough memory to complete the operation.";
    case 11: return L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return L"A sharing violation occurred. ";
    case 27: return L"The filename association is\nincomplete or invalid.";
    case 28: return L"The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return L"The DDE transaction failed.";
    case 30: return L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
    case 31: return L"There is no application associated\nwith the given filename extension.";
    case 32: return L"The specified dynamic-link library was not found.";
    // Codes without a text show their number, so 1 gives "Unknown Error (1) occurred."
    default: {
        CString text;
        text.Format(L"Unknown Error (%d) occurred.", code);
        return text;
    }
    }
}

void CHyperLink::ShowOpenError(int code)
{
    CString text = L"Unable to open hyperlink:\n\n";
    text += OpenErrorText(code);
    ::MessageBoxW(GetSafeHwnd(), text, nullptr, MB_ICONEXCLAMATION);
}
