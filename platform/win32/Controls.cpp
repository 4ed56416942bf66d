/*
 * Registers the window classes of the standard controls and holds the helpers their window
 * procedures share: font choice, colours, notifications, edges, the focus frame and window text.
 * RequestColours and NotifyParent send messages, so the parent's code runs before they return.
 * Most drawing helpers work on a DC the caller supplies; PaintClientEdge gets and releases a
 * window DC of its own.
 */
#include "platform/win32/ControlsInternal.h"

#include <vector>

namespace veltrano::controls {

namespace {

bool RegisterOne(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background)
{
    WNDCLASSW existing{};
    // A class that already has this name counts as success, which is what makes repeated
    // registration harmless.
    if (::GetClassInfoW(nullptr, name, &existing))
        return true;
    WNDCLASSW wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = kControlExtraBytes;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (::RegisterClassW(&wc))
        return true;
    // Another thread may have registered it meanwhile.
    return ::GetClassInfoW(nullptr, name, &existing) != FALSE;
}

} // namespace

bool RegisterStandardControls()
{
    bool ok = RegisterOne(L"Static", &StaticProc, CS_DBLCLKS | CS_PARENTDC, nullptr);
    // Buttons and edits see double clicks: a fast second press on an
    // owner-drawn button is a BN_DOUBLECLICKED, on an edit a word selection.
    ok = RegisterOne(L"Button", &ButtonProc, CS_DBLCLKS | CS_PARENTDC, nullptr) && ok;
    // The call stands before `&& ok`, so an earlier failure cannot short-circuit it: the remaining
    // classes are still registered and the result is false.
    ok = RegisterOne(L"Edit", &EditProc, CS_DBLCLKS | CS_PARENTDC, nullptr) && ok;
    ok = RegisterOne(TOOLTIPS_CLASSW, &ToolTipProc, CS_SAVEBITS, nullptr) && ok;
    return ok;
}

HFONT DefaultControlFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

HFONT EffectiveFont(HFONT font)
{
    // A null handle, or one that does not name a font (any longer), gives way to the default font.
    if (font && ::GetObjectType(font) == OBJ_FONT)
        return font;
    return DefaultControlFont();
}

// Puts default colours into the DC, then sends `message` so that the parent can replace them. A
// null result means the parent gave no brush and the caller has nothing to fill with. A returned
// brush is the parent's and must not be deleted here.
HBRUSH RequestColours(HWND control, HDC hdc, UINT message)
{
    const bool disabled = (::GetWindowLongW(control, GWL_STYLE) & WS_DISABLED) != 0;
    ::SetTextColor(hdc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    ::SetBkColor(hdc, ::GetSysColor(message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    ::SetBkMode(hdc, OPAQUE);
    HWND parent = ::GetParent(control);
    LRESULT answer = 0;
    if (parent && (::GetWindowLongW(control, GWL_STYLE) & WS_CHILD))
        answer = ::SendMessageW(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control));
    if (!answer) {
        // Nobody chose colours: draw over whatever the parent painted.
        ::SetBkMode(hdc, TRANSPARENT);
        return nullptr;
    }
    return reinterpret_cast<HBRUSH>(answer);
}

void NotifyParent(HWND control, UINT code)
{
    HWND parent = ::GetParent(control);
    // For an owned pop-up GetParent returns the owner, which must not receive WM_COMMAND, hence
    // the WS_CHILD test.
    if (!parent || !(::GetWindowLongW(control, GWL_STYLE) & WS_CHILD))
        return;
    // The id goes into the low word and the code into the high word: id 7 with EN_CHANGE (0x0300)
    // gives 0x03000007.
    const int id = ::GetDlgCtrlID(control);
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

namespace {

void HLine(HDC hdc, int x0, int x1, int y, COLORREF c)
{
    RECT r{x0, y, x1, y + 1};
    HBRUSH b = ::CreateSolidBrush(c);
    ::FillRect(hdc, &r, b);
    ::DeleteObject(b);
}

void VLine(HDC hdc, int x, int y0, int y1, COLORREF c)
{
    RECT r{x, y0, x + 1, y1};
    HBRUSH b = ::CreateSolidBrush(c);
    ::FillRect(hdc, &r, b);
    ::DeleteObject(b);
}

// Top-left in `tl`, bottom-right in `br`, one pixel wide.
void Bevel(HDC hdc, RECT r, COLORREF tl, COLORREF br)
{
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    // The bottom-right colour gets the two shared corners. For a 10 x 6 rectangle at 0, 0 `tl`
    // covers x 0 to 8 of the top row and y 0 to 4 of the left column; `br` covers the whole bottom
    // row and right column.
    HLine(hdc, r.left, r.right - 1, r.top, tl);
    VLine(hdc, r.left, r.top, r.bottom - 1, tl);
    HLine(hdc, r.left, r.right, r.bottom - 1, br);
    VLine(hdc, r.right - 1, r.top, r.bottom, br);
}

} // namespace

void DrawSunkenEdge(HDC hdc, RECT r)
{
    Bevel(hdc, r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    InflateRect(&r, -1, -1);
    Bevel(hdc, r, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
}

void DrawButtonEdge(HDC hdc, RECT r, bool pushed)
{
    // A pressed button has its dark colours at the top-left and its light ones at the
    // bottom-right, the reverse of the raised look.
    if (pushed) {
        Bevel(hdc, r, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        InflateRect(&r, -1, -1);
        Bevel(hdc, r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
        return;
    }
    Bevel(hdc, r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    InflateRect(&r, -1, -1);
    Bevel(hdc, r, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void DrawFocusFrame(HDC hdc, RECT r)
{
    const COLORREF c = ::GetSysColor(COLOR_WINDOWTEXT);
    // Every second pixel is set, which gives a dotted line: a width of 10 from 0 sets x = 0, 2, 4,
    // 6 and 8.
    for (int x = r.left; x < r.right; x += 2) {
        ::SetPixel(hdc, x, r.top, c);
        ::SetPixel(hdc, x, r.bottom - 1, c);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        ::SetPixel(hdc, r.left, y, c);
        ::SetPixel(hdc, r.right - 1, y, c);
    }
}

void PaintClientEdge(HWND hwnd)
{
    const DWORD ex = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE));
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    if (!(ex & WS_EX_CLIENTEDGE) && !(style & WS_BORDER))
        return;
    HDC hdc = ::GetWindowDC(hwnd);
    if (!hdc)
        return;
    RECT wr;
    ::GetWindowRect(hwnd, &wr);
    // A window DC has its origin at the window's top-left corner, so the screen rectangle is
    // shifted to 0, 0.
    RECT r{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    if (style & WS_BORDER) {
        ::FrameRect(hdc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        // With both styles the border takes the outermost pixel and the sunken edge the next two,
        // three pixels in all.
        InflateRect(&r, -1, -1);
    }
    if (ex & WS_EX_CLIENTEDGE)
        DrawSunkenEdge(hdc, r);
    ::ReleaseDC(hwnd, hdc);
}

std::wstring WindowText(HWND hwnd)
{
    const int n = ::GetWindowTextLengthW(hwnd);
    if (n <= 0)
        return {};
    // One more than the length, for the terminating null. The string is then built from the count
    // actually copied, as the text may have changed between the two calls.
    std::vector<WCHAR> buffer(static_cast<size_t>(n) + 1);
    const int got = ::GetWindowTextW(hwnd, buffer.data(), n + 1);
    return std::wstring(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
}

} // namespace veltrano::controls

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    // A larger dwSize is accepted. dwICC is not consulted: all four classes are registered
    // whatever it asks for.
    if (!init || init->dwSize < sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    return veltrano::controls::RegisterStandardControls() ? TRUE : FALSE;
}
