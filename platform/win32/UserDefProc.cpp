// The default window procedure: what a window does with a message its own
// procedure passes on.

#include "platform/win32/ControlsInternal.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/UserInternal.h"

#include <algorithm>
#include <cstring>

using namespace veltrano::user;

namespace {

// Narrows the point down by elimination: outside the window is HTNOWHERE, inside the client area
// HTCLIENT, in the strip above it HTCAPTION, and whatever is left is HTBORDER. The order matters,
// since each test relies on the earlier ones having failed.
LRESULT DefaultHitTest(HWND hwnd, POINT screen)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return HTNOWHERE;
    RECT wr = WindowScreenRectLocked(w);
    if (!PtInRect(&wr, screen))
        return HTNOWHERE;
    POINT o = ClientOriginLocked(w);
    // Only the size of the stored client rectangle is used; its position comes from the screen
    // origin. A 200 by 100 client at (104, 127) becomes 104..304 by 127..227, with right and
    // bottom exclusive.
    RECT client{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
    if (PtInRect(&client, screen))
        return HTCLIENT;
    // WS_CAPTION is two style bits together, so the test compares with the full mask; a window
    // with just WS_BORDER would pass a plain nonzero test.
    if ((w->style & WS_CAPTION) == WS_CAPTION && screen.y < client.top && screen.y >= wr.top)
        return HTCAPTION;
    return HTBORDER;
}

// The default frame: the face colour over the non-client area, then the
// border line and the sunken client edge the styles ask for.
void PaintDefaultFrame(HWND hwnd)
{
    RECT wr, client;
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &wr) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc)
        return;
    // A window DC has its origin at the window's top-left corner, so the client origin is
    // converted from screen coordinates. A window at (100, 50) with its client at (103, 76) gives
    // left 3 and top 26.
    const int left = origin.x - wr.left, top = origin.y - wr.top;
    const int saved = SaveDC(hdc);
    // Cuts the client area out of the clip, so the fill of the whole window below colours just the
    // frame and leaves the client's pixels alone.
    ExcludeClipRect(hdc, left, top, left + client.right, top + client.bottom);
    RECT whole{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    FillRect(hdc, &whole, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(hdc, saved);
    ReleaseDC(hwnd, hdc);
    // Comes after the fill, which would otherwise paint over the edge.
    veltrano::controls::PaintClientEdge(hwnd);
}

} // namespace

// Cases that need window state copy it out under the mutex and drop the lock before they send a
// message or call another window function, because the receiving procedure may come back here and
// lock again.
LRESULT CALLBACK DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    State& s = State::Get();
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The name may be a resource ordinal packed into the pointer, which must not be read as a
        // string.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
            {
                std::lock_guard lock(s.mutex);
                if (Window* w = s.Find(hwnd))
                    w->text = cs->lpszName;
            }
            // A top-level's caption is what the window manager shows.
            NotifyTopLevelChanged(hwnd);
        }
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        if (!lParam)
            return 0;
        DWORD style = 0;
        DWORD exStyle = 0;
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (!w)
                return 0;
            style = w->style;
            exStyle = w->exStyle;
        }
        // With a nonzero wParam the proposed window rectangle is the first of those in
        // NCCALCSIZE_PARAMS; otherwise lParam is a single RECT. Either way it is overwritten in
        // place with the client rectangle.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        *r = DefaultClientFromWindow(style, exStyle, *r);
        return 0;
    }
    // The macros sign-extend each half of lParam, so points on a monitor left of or above the
    // primary keep their negative coordinates.
    case WM_NCHITTEST: return DefaultHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETTEXT: {
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (!w)
                return FALSE;
            // Null text clears the title.
            auto* text = reinterpret_cast<LPCWSTR>(lParam);
            w->text = text ? text : L"";
        }
        NotifyTopLevelChanged(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        // A zero capacity has to stop here: wParam - 1 is unsigned and would wrap to a huge count.
        if (!buffer || wParam == 0)
            return 0;
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w) {
            buffer[0] = 0;
            return 0;
        }
        // The capacity in wParam includes the terminator. With wParam 4 and the text "Hello",
        // "Hel" and a zero are written and 3 is returned.
        size_t n = std::min<size_t>(w->text.size(), wParam - 1);
        std::memcpy(buffer, w->text.data(), n * sizeof(WCHAR));
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    // The length leaves out the terminator, so a caller sizing a buffer for WM_GETTEXT must add
    // one.
    case WM_GETTEXTLENGTH: {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_PAINT: {
        // A window without a paint handler of its own gets its frame and its
        // class background.
        PAINTSTRUCT ps;
        // If painting cannot begin, the window is validated instead, so the pending update does
        // not keep producing WM_PAINT.
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        else
            ValidateRect(hwnd, nullptr);
        return 0;
    }
    case WM_NCPAINT: PaintDefaultFrame(hwnd); return 0;
    case WM_ERASEBKGND: {
        // The class brush paints the client area; without one nothing is erased.
        HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
        RECT client;
        // wParam carries the DC to paint on. Returning 0 reports that the background was not
        // erased.
        if (!brush || !wParam || !GetClientRect(hwnd, &client))
            return 0;
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        RECT client;
        POINT origin{0, 0};
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (!w)
                return 0;
            client = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
            // The stored client rectangle is relative to the window's own corner, so the two
            // offsets add up: rect.left 100 and client.left 4 give 104.
            origin = POINT{w->rect.left + w->client.left, w->rect.top + w->client.top};
        }
        // Each message goes out unless the flags say that part of the client area stayed the same.
        if (!(pos->flags & kSwpNoClientMove))
            SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        if (!(pos->flags & kSwpNoClientSize))
            SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        return 0;
    }
    case WM_GETMINMAXINFO: return 0;
    case WM_SHOWWINDOW: return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE: {
        bool suppressed;
        bool focusInside = false;
        {
            std::lock_guard lock(s.mutex);
            suppressed = s.input.suppressActivateFocus > 0;
            Window* w = s.Find(hwnd);
            // Climbs from the focused window through its parents. Meeting this window means the
            // focus is already on it or on a descendant, as when a dialog is activated while one
            // of its fields has the focus.
            Window* f = s.Find(s.input.focus);
            for (Window* x = f; x; x = x->parent)
                if (x == w)
                    focusInside = true;
        }
        // The high word of wParam holds the minimised state, so only the low word is compared.
        // Focus already inside is kept, rather than pulled from a child to the window itself.
        if (LOWORD(wParam) != WA_INACTIVE && !suppressed && !focusInside)
            SetFocus(hwnd);
        return 0;
    }
    case WM_MOUSEACTIVATE: {
        HWND parent = nullptr;
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (w && (w->style & WS_CHILD) && w->parent)
                parent = w->parent->hwnd;
        }
        if (parent) {
            // The parent's nonzero answer wins. If the parent also ends up here, the question
            // climbs until a window without a parent to ask answers MA_ACTIVATE.
            LRESULT r = SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
        // The parent decides first; a class without a cursor leaves the
        // current cursor as it is.
        HWND parent = nullptr;
        HCURSOR cursor = nullptr;
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (!w)
                return FALSE;
            if ((w->style & WS_CHILD) && w->parent)
                parent = w->parent->hwnd;
            cursor = w->cls->cursor;
        }
        if (parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // A parent that reaches this code sets its own cursor and still returns FALSE, so the
        // child then sets its cursor over it. Returning TRUE after SetCursor would stop the child
        // from doing so.
        if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT && cursor)
            SetCursor(cursor);
        return FALSE;
    }
    case WM_MOUSEWHEEL: {
        HWND parent = nullptr;
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (w && (w->style & WS_CHILD) && w->parent)
                parent = w->parent->hwnd;
        }
        // An unhandled wheel turn climbs to the parent, ending with 0 at the top. The position in
        // lParam is in screen coordinates, so it can be passed on unchanged.
        return parent ? SendMessageW(parent, msg, wParam, lParam) : 0;
    }
    case WM_CANCELMODE:
        // Capture held by another window is left alone.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are separate from the command. For a caption drag, 0xF012
        // splits into SC_MOVE (0xF010) and HTCAPTION (2); SC_MOVE without that hit code does
        // nothing here.
        if ((wParam & 0xFFF0) == SC_MOVE && (wParam & 0x000F) == HTCAPTION)
            BeginSystemMove(hwnd);
        else if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_MINIMIZE)
            ShowWindow(hwnd, SW_MINIMIZE);
        else if ((wParam & 0xFFF0) == SC_RESTORE)
            ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case WM_NCLBUTTONDOWN:
        // Sent as a message rather than starting the move directly, so the window's own procedure
        // sees WM_SYSCOMMAND first and can refuse the drag.
        if (wParam == HTCAPTION)
            SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        return 0;
    default: return 0;
    }
}
