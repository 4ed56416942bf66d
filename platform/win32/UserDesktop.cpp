// The desktop: system metrics, the work area and the monitors, all read from
// the backend's screen.

#include "platform/win32/Backend.h"
#include "platform/win32/User.h"

#include <algorithm>
#include <climits>

namespace {

using veltrano::backend::Monitor;

// Asks the backend afresh on each call. The order of the list matters: the first entry is treated
// as the primary monitor, and monitor handles are positions in it.
std::vector<Monitor> Screen() { return veltrano::backend::CurrentBackend().Monitors(); }

RECT VirtualScreen(const std::vector<Monitor>& monitors)
{
    if (monitors.empty())
        return RECT{};
    RECT r = monitors.front().bounds;
    for (const Monitor& m : monitors)
        UnionRect(&r, &r, &m.bounds);
    return r;
}

// One is added so that the first monitor does not get a null handle; GetMonitorInfoW subtracts it
// again. A handle therefore has meaning only against the current list order.
HMONITOR MonitorHandle(size_t index) { return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index + 1)); }

// Squared distance to the nearest pixel of the rectangle, 0 inside it; comparing squares needs no
// root. Right and bottom are exclusive, hence the + 1: for 0..1920, x = 1930 is 11 away from the
// last pixel, 1919, and gives 121 if y is inside.
long long DistanceSquared(const RECT& r, POINT p)
{
    long long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
    long long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

} // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        auto monitors = Screen();
        if (monitors.empty())
            return 0;
        const RECT& b = monitors.front().bounds;
        return index == SM_CXSCREEN ? b.right - b.left : b.bottom - b.top;
    }
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: {
        auto monitors = Screen();
        if (monitors.empty())
            return 0;
        const RECT& w = monitors.front().work;
        // The height also loses 23 pixels for a caption, the value SM_CYCAPTION returns below; the
        // two should change together.
        return index == SM_CXFULLSCREEN ? w.right - w.left : w.bottom - w.top - 23;
    }
    // Can be negative, when a monitor lies to the left of the primary one.
    case SM_XVIRTUALSCREEN: return VirtualScreen(Screen()).left;
    case SM_YVIRTUALSCREEN: return VirtualScreen(Screen()).top;
    case SM_CXVIRTUALSCREEN: {
        RECT r = VirtualScreen(Screen());
        return r.right - r.left;
    }
    case SM_CYVIRTUALSCREEN: {
        RECT r = VirtualScreen(Screen());
        return r.bottom - r.top;
    }
    case SM_CMONITORS: return static_cast<int>(Screen().size());
    // From here down the metrics are fixed pixel sizes that do not depend on the monitors.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 136;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 39;
    case SM_SWAPBUTTON: return 0;
    default: return 0;
    }
}

// Answers two queries and returns FALSE for other actions, leaving the caller's buffer untouched.
// The second and fourth parameters are ignored.
BOOL SystemParametersInfoW(UINT action, UINT, LPVOID pvParam, UINT)
{
    switch (action) {
    case SPI_GETWORKAREA: {
        if (!pvParam)
            return FALSE;
        auto monitors = Screen();
        if (monitors.empty())
            return FALSE;
        *static_cast<RECT*>(pvParam) = monitors.front().work;
        return TRUE;
    }
    case SPI_GETMOUSEHOVERTIME:
        if (!pvParam)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 400;
        return TRUE;
    default: return FALSE;
    }
}

// A monitor that contains the point wins whatever the flags say; they only choose the fallback.
// With neither fallback flag the result is null.
HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    auto monitors = Screen();
    if (monitors.empty())
        return nullptr;
    // PtInRect leaves out the right and bottom edges, so with monitors at 0..1920 and 1920..3840,
    // x = 1920 belongs to the second alone.
    for (size_t i = 0; i < monitors.size(); ++i)
        if (PtInRect(&monitors[i].bounds, point))
            return MonitorHandle(i);
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return MonitorHandle(0);
    if (flags == MONITOR_DEFAULTTONEAREST) {
        size_t best = 0;
        long long bestDistance = LLONG_MAX;
        for (size_t i = 0; i < monitors.size(); ++i) {
            long long d = DistanceSquared(monitors[i].bounds, point);
            // The strict comparison keeps the earlier monitor when two are equally far away.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return MonitorHandle(best);
    }
    return nullptr;
}

// Picks the monitor that shares the largest area with the rectangle, the earlier one on a tie. The
// flags matter only when there is no overlap.
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (!rect)
        return nullptr;
    auto monitors = Screen();
    long long bestArea = 0;
    size_t best = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        RECT overlap;
        if (IntersectRect(&overlap, rect, &monitors[i].bounds)) {
            // The cast comes before the multiplication, so the product is formed in 64 bits.
            long long area = static_cast<long long>(overlap.right - overlap.left) * (overlap.bottom - overlap.top);
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
    }
    if (bestArea > 0)
        return MonitorHandle(best);
    // Reached when nothing overlaps, which includes an empty rectangle and an empty monitor list.
    // The centre point then decides, and MonitorFromPoint applies the flags.
    POINT centre{rect->left + (rect->right - rect->left) / 2, rect->top + (rect->bottom - rect->top) / 2};
    return MonitorFromPoint(centre, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT r;
    // Without a window rectangle there is nothing to measure from, so every flag but
    // MONITOR_DEFAULTTONULL leads to the monitor containing (0, 0), or else the first one.
    if (!GetWindowRect(hwnd, &r))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info)
{
    // The caller must fill in cbSize before the call; too small a value is refused before anything
    // is written.
    if (!info || info->cbSize < sizeof(MONITORINFO))
        return FALSE;
    auto monitors = Screen();
    uintptr_t index = reinterpret_cast<uintptr_t>(monitor);
    // Rejects null and handles beyond the current list, such as handle 3 once two monitors remain.
    if (index == 0 || index > monitors.size())
        return FALSE;
    const Monitor& m = monitors[index - 1];
    info->rcMonitor = m.bounds;
    info->rcWork = m.work;
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
