// "Static": text labels, etched lines and placeholders.

#include "platform/win32/ControlsInternal.h"

namespace veltrano::controls {

namespace {

// Allocated on WM_NCCREATE and freed on WM_NCDESTROY. The font handle belongs to whoever sent
// WM_SETFONT, and destroying the control leaves it alone.
struct StaticState {
    HFONT font = nullptr;
};

// Turns the SS_ style into DrawText flags: the type picks alignment and wrapping, then the
// modifier bits adjust that choice. SS_CENTER with SS_CENTERIMAGE, for example, ends as DT_CENTER
// | DT_SINGLELINE | DT_VCENTER, because DrawText centres vertically on a single line and not on
// wrapped text.
UINT TextFormat(DWORD style)
{
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
    }
    // One line centred vertically.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    if (style & SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS | DT_SINGLELINE;
    return format;
}

// Etched lines and plain rectangles return early with system colours, so the parent gets no
// WM_CTLCOLORSTATIC for them.
void Paint(HWND hwnd, HDC hdc, StaticState* state)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
    RECT client;
    ::GetClientRect(hwnd, &client);
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME) {
        // Two one-pixel strips, shadow then highlight, make the groove. For a horizontal line in a
        // client area starting at 0, a covers row 0 and b covers row 1; the rows below are left
        // unpainted.
        RECT a = client, b = client;
        if (type == SS_ETCHEDHORZ) {
            a.bottom = a.top + 1;
            b.top = a.bottom;
            b.bottom = b.top + 1;
        } else if (type == SS_ETCHEDVERT) {
            a.right = a.left + 1;
            b.left = a.right;
            b.right = b.left + 1;
        }
        // The frame keeps both rectangles at full size and insets the highlight by one pixel, so
        // that it doesn't cover the shadow.
        if (type == SS_ETCHEDFRAME) {
            ::FrameRect(hdc, &a, ::GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(&b, -1, -1);
            ::FrameRect(hdc, &b, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        } else {
            ::FillRect(hdc, &a, ::GetSysColorBrush(COLOR_BTNSHADOW));
            ::FillRect(hdc, &b, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        }
        return;
    }
    if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        const int colour = type == SS_BLACKRECT ? COLOR_WINDOWFRAME
                           : type == SS_GRAYRECT ? COLOR_BTNSHADOW
                                                 : COLOR_BTNHIGHLIGHT;
        ::FillRect(hdc, &client, ::GetSysColorBrush(colour));
        return;
    }
    // The platform's order: the control's font first, then the parent's
    // colours (which may select another font), then fill and text with
    // whatever the DC holds after that.
    ::SelectObject(hdc, EffectiveFont(state ? state->font : nullptr));
    HBRUSH brush = RequestColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (brush)
        ::FillRect(hdc, &client, brush);
    // Comes after the parent's answer, so grey replaces whatever text colour the parent chose.
    if (style & WS_DISABLED)
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    if (type == SS_OWNERDRAW || type == SS_BITMAP || type == SS_ICON)
        return;
    const std::wstring text = WindowText(hwnd);
    if (!text.empty())
        ::DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &client, TextFormat(style));
}

} // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE has stored the state and again after WM_NCDESTROY, so the handlers in
    // between test it or pass null on.
    auto* state = StateOf<StaticState>(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        SetStateOf(hwnd, new StaticState);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        // The slot is emptied before the delete, so a message that arrives later finds null and
        // not a freed state.
        SetStateOf<StaticState>(hwnd, nullptr);
        delete state;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        if (state)
            state->font = reinterpret_cast<HFONT>(wParam);
        // The low word is the sender's request to redraw.
        if (LOWORD(lParam))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state ? state->font : nullptr);
    case WM_SETTEXT: {
        // The default procedure stores the text first; the repaint then reads the new text through
        // WindowText.
        LRESULT r = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        if (hdc)
            Paint(hwnd, hdc, state);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCHITTEST:
        // A static without SS_NOTIFY lets the mouse through to its parent.
        if (!(::GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY))
            return HTTRANSPARENT;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        if (::GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (::GetWindowLongW(hwnd, GWL_STYLE) & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace veltrano::controls
