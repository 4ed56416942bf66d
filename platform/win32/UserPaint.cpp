// The update state of windows: the extension point of painting. A window
// with a non-empty update area (Window::updatePending) receives WM_PAINT when
// its thread's queue holds nothing else. The area is kept as a bounding
// rectangle in client coordinates; a region-exact form replaces this file,
// not its callers.

#include "platform/win32/UserInternal.h"

#include <vector>

namespace veltrano::user {

void InvalidateWholeLocked(Window* w)
{
    w->updatePending = true;
    w->erasePending = true;
    w->update = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    State::Get().Wake(w->thread);
}

} // namespace veltrano::user

using namespace veltrano::user;

namespace {

void CollectTreeLocked(Window* w, std::vector<Window*>& out)
{
    out.push_back(w);
    for (Window* c : w->children)
        CollectTreeLocked(c, out);
}

} // namespace

namespace veltrano::user {
namespace {

void InvalidateLocked(Window* w, const RECT& clientRect, bool erase)
{
    RECT bounds{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT r;
    if (!IntersectRect(&r, &clientRect, &bounds))
        return;
    if (w->updatePending)
        UnionRect(&w->update, &w->update, &r);
    else
        w->update = r;
    w->updatePending = true;
    w->erasePending = w->erasePending || erase;
    State::Get().Wake(w->thread);
    // Without WS_CLIPCHILDREN the children under the area are painted over
    // by the parent, so they are invalidated too.
    if (!(w->style & WS_CLIPCHILDREN)) {
        for (Window* c : w->children) {
            if (!(c->style & WS_VISIBLE))
                continue;
            RECT cr = r;
            OffsetRect(&cr, -(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
            InvalidateLocked(c, cr, erase);
        }
    }
}

} // namespace
} // namespace veltrano::user

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    if (!hwnd) {
        for (Window* t : s.topLevels)
            InvalidateLocked(t, RECT{-0x8000, -0x8000, 0x7FFF, 0x7FFF}, erase != FALSE);
        return TRUE;
    }
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    InvalidateLocked(w, rect ? *rect : RECT{-0x8000, -0x8000, 0x7FFF, 0x7FFF}, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    if (!w->updatePending)
        return TRUE;
    // The area is kept as a bounding box: a partial validation keeps it.
    RECT covered;
    if (!rect || (UnionRect(&covered, rect, &w->update) && EqualRect(&covered, rect))) {
        w->updatePending = false;
        w->erasePending = false;
        w->update = RECT{};
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->updatePending ? w->update : RECT{};
    return w->updatePending ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd)
{
    State& s = State::Get();
    std::vector<HWND> order;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return FALSE;
        std::vector<Window*> tree;
        CollectTreeLocked(w, tree);
        for (Window* t : tree)
            if (t->updatePending && IsVisibleLocked(t))
                order.push_back(t->hwnd);
    }
    for (HWND h : order) {
        bool pending = false;
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(h);
            pending = w && w->updatePending && IsVisibleLocked(w);
        }
        if (pending)
            SendMessageW(h, WM_PAINT, 0, 0);
    }
    return TRUE;
}

