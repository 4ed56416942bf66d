// "tooltips_class32": a top-most plain pop-up that shows a tool's text after
// the pointer has rested in the tool, fed by relayed mouse messages. It never
// takes the focus or the activation.

#include "platform/win32/ControlsInternal.h"

#include <algorithm>
#include <vector>

namespace veltrano::controls {

namespace {

constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kAutoPopTimer = 2;
constexpr int kPadding = 3;

// A tool is identified by the pair hwnd and id. With TTF_IDISHWND the id is itself a window handle
// and rect is ignored.
struct Tool {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT flags = 0;
    RECT rect{};
    std::wstring text;
};

struct ToolTipState {
    HFONT font = nullptr;
    // current is an index into this list, so whatever removes or reorders entries must correct
    // current too.
    std::vector<Tool> tools;
    bool active = true;
    int current = -1;      // the tool the pointer is in
    bool shown = false;
    bool suppressed = false; // a button went down in the current tool
    UINT initialMs = kToolTipInitialMs;
    UINT autoPopMs = kToolTipAutoPopMs;
    POINT lastScreen{};
};

int FindTool(const ToolTipState* s, HWND hwnd, UINT_PTR id)
{
    for (size_t i = 0; i < s->tools.size(); ++i)
        if (s->tools[i].hwnd == hwnd && s->tools[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Accepts structures that end just before lParam, since no field from there on is read in this
// file.
bool ValidInfo(LPARAM lParam)
{
    auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
    return ti && ti->cbSize >= offsetof(TOOLINFOW, lParam);
}

// Killing both timers also cancels a tip that is still waiting to appear. current and suppressed
// are left to the caller, because each caller needs a different state afterwards.
void Hide(HWND hwnd, ToolTipState* s)
{
    ::KillTimer(hwnd, kInitialTimer);
    ::KillTimer(hwnd, kAutoPopTimer);
    if (s->shown) {
        s->shown = false;
        ::ShowWindow(hwnd, SW_HIDE);
    }
}

// Sizes, places and shows the tip for the current tool. It doesn't look at suppressed; the timer
// handler checks that before calling.
void Show(HWND hwnd, ToolTipState* s)
{
    if (s->current < 0 || !s->active)
        return;
    const Tool& tool = s->tools[static_cast<size_t>(s->current)];
    if (tool.text.empty())
        return;
    // A memory DC is enough for measuring. It must use the same font as Paint, or the text would
    // not fit the window.
    HDC hdc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(hdc, EffectiveFont(s->font));
    // Text wraps at 400 pixels; DT_CALCRECT then replaces the rectangle with the size really used.
    RECT extent{0, 0, 400, 0};
    ::DrawTextW(hdc, tool.text.c_str(), static_cast<int>(tool.text.size()), &extent,
                DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    ::DeleteDC(hdc);
    // The additions mirror the insets in Paint. A text of 120 x 13 gives a window of 128 x 19;
    // Paint takes 3 off each side and one more on the left, which leaves 121 x 13.
    const int w = extent.right + 2 * kPadding + 2;
    const int h = extent.bottom + 2 * kPadding;
    // Below and to the right of the pointer, kept on the pointer's monitor.
    int x = s->lastScreen.x;
    int y = s->lastScreen.y + 20;
    HMONITOR monitor = ::MonitorFromPoint(s->lastScreen, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(monitor, &mi)) {
        // With a work area 1920 wide and a tip of 128, a pointer at x 1900 gives 1792. The left
        // limit is applied last, so it wins when the tip is wider than the area.
        x = std::max<int>(mi.rcWork.left, std::min<int>(x, mi.rcWork.right - w));
        // A tip that would cross the bottom goes above the pointer instead, ending two pixels over
        // it.
        if (y + h > mi.rcWork.bottom)
            y = s->lastScreen.y - h - 2;
        y = std::max<int>(mi.rcWork.top, y);
    }
    ::SetWindowPos(hwnd, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // Setting the timer again under the same id restarts it, so a tip that is shown anew gets its
    // full time.
    s->shown = true;
    ::SetTimer(hwnd, kAutoPopTimer, s->autoPopMs, nullptr);
}

// The tool under a mouse message of another window (its client point).
int ToolAt(const ToolTipState* s, HWND window, POINT client)
{
    // The first match in list order wins where tools overlap.
    for (size_t i = 0; i < s->tools.size(); ++i) {
        const Tool& t = s->tools[i];
        if (t.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.id) == window)
                return static_cast<int>(i);
            continue;
        }
        // PtInRect leaves out the right and bottom edges, so adjoining tools don't both claim a
        // point.
        if (t.hwnd == window && ::PtInRect(&t.rect, client))
            return static_cast<int>(i);
    }
    return -1;
}

void Relay(HWND hwnd, ToolTipState* s, const MSG* m)
{
    if (!m)
        return;
    switch (m->message) {
    case WM_MOUSEMOVE: {
        POINT client{GET_X_LPARAM(m->lParam), GET_Y_LPARAM(m->lParam)};
        POINT screen = client;
        ::ClientToScreen(m->hwnd, &screen);
        // Saved on every relayed move, even within one tool, because Show places the tip at the
        // last position and not where the tool was entered.
        s->lastScreen = screen;
        const int tool = ToolAt(s, m->hwnd, client);
        // Entering another tool, or leaving them all with -1, drops the old tip and its timers and
        // lifts the suppression.
        if (tool != s->current) {
            Hide(hwnd, s);
            s->current = tool;
            s->suppressed = false;
            if (tool >= 0 && s->active)
                ::SetTimer(hwnd, kInitialTimer, s->initialMs, nullptr);
        } else if (tool >= 0 && !s->shown && !s->suppressed && s->active) {
            // Resting is measured from the last move.
            ::SetTimer(hwnd, kInitialTimer, s->initialMs, nullptr);
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Hide(hwnd, s);
        // Later moves in the same tool no longer start the timer; a change of tool clears this.
        s->suppressed = true;
        break;
    case WM_MOUSELEAVE:
        Hide(hwnd, s);
        // Forgetting the tool makes the next move count as entering it, even if it is the same
        // one.
        s->current = -1;
        break;
    default: break;
    }
}

void Paint(HWND hwnd, HDC hdc, ToolTipState* s)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    ::FillRect(hdc, &client, ::GetSysColorBrush(COLOR_INFOBK));
    ::FrameRect(hdc, &client, ::GetSysColorBrush(COLOR_INFOTEXT));
    // The background and frame are still drawn, which matters because WM_ERASEBKGND does nothing
    // for this window.
    if (s->current < 0 || static_cast<size_t>(s->current) >= s->tools.size())
        return;
    const std::wstring& text = s->tools[static_cast<size_t>(s->current)].text;
    ::SelectObject(hdc, EffectiveFont(s->font));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_INFOTEXT));
    RECT r = client;
    InflateRect(&r, -kPadding, -kPadding);
    r.left += 1;
    ::DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_NOPREFIX | DT_WORDBREAK);
}

} // namespace

LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* s = StateOf<ToolTipState>(hwnd);
    if (!s && msg != WM_NCCREATE)
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE:
        SetStateOf(hwnd, new ToolTipState);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        SetStateOf<ToolTipState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFONT: s->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        if (hdc)
            Paint(hwnd, hdc, s);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER:
        // Windows timers repeat, so the initial one is stopped before the tip is shown.
        if (wParam == kInitialTimer) {
            ::KillTimer(hwnd, kInitialTimer);
            if (!s->suppressed)
                Show(hwnd, s);
        } else if (wParam == kAutoPopTimer) {
            Hide(hwnd, s);
            s->suppressed = true; // stays hidden until the pointer leaves the tool
        }
        return 0;
    case TTM_ADDTOOLW: {
        if (!ValidInfo(lParam))
            return FALSE;
        auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
        Tool tool;
        tool.hwnd = ti->hwnd;
        tool.id = ti->uId;
        tool.flags = ti->uFlags;
        tool.rect = ti->rect;
        // A resource number in place of a string leaves the text empty, and Show displays nothing
        // for an empty text.
        if (ti->lpszText && !IS_INTRESOURCE(ti->lpszText))
            tool.text = ti->lpszText;
        // Replacing in place keeps the indices of the other tools, and with them current, valid.
        const int existing = FindTool(s, tool.hwnd, tool.id);
        if (existing >= 0)
            s->tools[static_cast<size_t>(existing)] = std::move(tool);
        else
            s->tools.push_back(std::move(tool));
        return TRUE;
    }
    case TTM_DELTOOLW: {
        if (!ValidInfo(lParam))
            return 0;
        auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
        const int i = FindTool(s, ti->hwnd, ti->uId);
        if (i >= 0) {
            // Keeps current on the same tool across the erase: with current 3, deleting tool 1
            // makes it 2. Deleting the current tool itself hides its tip.
            if (i == s->current) {
                Hide(hwnd, s);
                s->current = -1;
            } else if (i < s->current) {
                --s->current;
            }
            s->tools.erase(s->tools.begin() + i);
        }
        return 0;
    }
    case TTM_UPDATETIPTEXTW: {
        if (!ValidInfo(lParam))
            return 0;
        auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
        const int i = FindTool(s, ti->hwnd, ti->uId);
        if (i >= 0) {
            s->tools[static_cast<size_t>(i)].text =
                ti->lpszText && !IS_INTRESOURCE(ti->lpszText) ? ti->lpszText : L"";
            if (i == s->current && s->shown)
                Show(hwnd, s);
        }
        return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_RELAYEVENT: Relay(hwnd, s, reinterpret_cast<const MSG*>(lParam)); return 0;
    case TTM_ACTIVATE:
        // current survives deactivation, so after reactivation the next move in the tool starts
        // the timer again.
        s->active = wParam != 0;
        if (!s->active)
            Hide(hwnd, s);
        return 0;
    case TTM_POP: Hide(hwnd, s); return 0;
    case TTM_SETDELAYTIME: {
        // The cast to short lets a low word of 0xFFFF arrive as -1, which restores the default
        // delay.
        const int ms = static_cast<int>(static_cast<short>(LOWORD(lParam)));
        switch (wParam) {
        case TTDT_INITIAL: s->initialMs = ms < 0 ? kToolTipInitialMs : static_cast<UINT>(ms); break;
        case TTDT_AUTOPOP: s->autoPopMs = ms < 0 ? kToolTipAutoPopMs : static_cast<UINT>(ms); break;
        // One value sets both delays: 500 gives 500 ms before showing and 5000 ms of display.
        case TTDT_AUTOMATIC:
            s->initialMs = ms < 0 ? kToolTipInitialMs : static_cast<UINT>(ms);
            s->autoPopMs = ms < 0 ? kToolTipAutoPopMs : static_cast<UINT>(ms) * 10;
            break;
        default: break;
        }
        return 0;
    }
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace veltrano::controls
