// The update state of windows. A window whose update area (a region in
// client coordinates) or frame needs repainting receives WM_PAINT when its
// thread's queue holds nothing else; BeginPaint sends WM_NCPAINT for the frame
// and WM_ERASEBKGND for the background, clips to the update area and
// validates it.
//
// Whatever a change of the window tree uncovers is repainted here, in one
// place: showing a window repaints it and its visible descendants; hiding,
// moving, resizing, restacking or destroying one repaints what it uncovered in
// its parent, its siblings and their descendants, each window the part it
// shows (clip-children and clip-siblings as the styles say).

#include "platform/win32/Gdi.h"
#include "platform/win32/UserInternal.h"

#include <vector>

namespace veltrano::user {

// The caller keeps ownership of `part`: the first non-empty one is copied and later ones are
// merged into that copy. A null or empty part allocates nothing, so an untouched area stays null.
void UpdateArea::Add(const cairo_region_t* part)
{
    if (!part || cairo_region_is_empty(part))
        return;
    if (!m_region)
        m_region = cairo_region_copy(part);
    else
        cairo_region_union(m_region, part);
}

// What remains can be an allocated region with nothing in it, which is why callers test Empty()
// rather than get() for null.
void UpdateArea::Subtract(const cairo_region_t* part)
{
    if (m_region && part)
        cairo_region_subtract(m_region, part);
}

void UpdateArea::Clear()
{
    if (m_region)
        cairo_region_destroy(m_region);
    // The null keeps a second Clear, or the destructor, from destroying the region twice, and
    // makes the next Add start a new copy.
    m_region = nullptr;
}

namespace {

// Cairo takes a width and height where RECT holds edges. An inverted rectangle collapses to size
// zero: left 10 and right 4 give width 0, not -6.
cairo_rectangle_int_t Box(const RECT& r)
{
    return cairo_rectangle_int_t{r.left, r.top, std::max<LONG>(0, r.right - r.left),
                                 std::max<LONG>(0, r.bottom - r.top)};
}

RECT ClientScreenRectLocked(const Window* w)
{
    POINT o = ClientOriginLocked(w);
    return RECT{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
}

// `client` is held in window coordinates, so it is shifted to a zero origin here: {8, 30, 208,
// 130} becomes {0, 0, 200, 100}.
RECT ClientBoundsLocked(const Window* w)
{
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// There is a frame when the client area leaves a strip on at least one edge. A 200 by 100 window
// with client {0, 20, 200, 100} has one; with {0, 0, 200, 100} it has none.
bool HasFrame(const Window* w)
{
    return w->client.left > 0 || w->client.top > 0 || w->client.right < w->rect.right - w->rect.left ||
           w->client.bottom < w->rect.bottom - w->rect.top;
}

// Recomputes `updatePending` from the update area and the frame flag, so it has to follow every
// change to either, with the mutex held. The thread is woken only on the step from clean to
// pending; further invalidations before the paint wake nobody.
void MarkPending(Window* w)
{
    const bool pending = !w->update.Empty() || w->framePending;
    if (pending && !w->updatePending)
        State::Get().Wake(w->thread);
    w->updatePending = pending;
    // An erase request must not outlive the area it was made for, or a later invalidation without
    // erase would inherit it.
    if (!pending)
        w->erasePending = false;
}

// Adds a rectangle in client coordinates (clipped to the client area).
void AddClientRect(Window* w, const RECT& r, bool erase)
{
    RECT clipped;
    RECT bounds = ClientBoundsLocked(w);
    if (!IntersectRect(&clipped, &r, &bounds))
        return;
    cairo_rectangle_int_t box = Box(clipped);
    cairo_region_t* part = cairo_region_create_rectangle(&box);
    w->update.Add(part);
    cairo_region_destroy(part);
    // Erase is sticky: once one invalidation has asked for it, a later one with `erase` false does
    // not cancel it.
    w->erasePending = w->erasePending || erase;
    MarkPending(w);
}

// InvalidateRect's rule: the window's own client rectangle, and the visible
// children under it when the window does not clip them (it paints over them).
void InvalidateLocked(Window* w, const RECT& clientRect, bool erase)
{
    AddClientRect(w, clientRect, erase);
    if (w->style & WS_CLIPCHILDREN)
        return;
    RECT bounds = ClientBoundsLocked(w);
    RECT r;
    // Clipping to the parent's client area before descending keeps a child from being invalidated
    // where the parent cuts it off.
    if (!IntersectRect(&r, &clientRect, &bounds))
        return;
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        RECT cr = r;
        // A child's client origin in the parent's client coordinates is its `rect` corner plus its
        // `client` offset. With rect.left 50 and client.left 2, the parent's x = 60 becomes x = 8
        // in the child.
        OffsetRect(&cr, -(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
        InvalidateLocked(c, cr, erase);
        RECT frame = r;
        RECT whole = c->rect;
        // `c->rect` and `r` are both in the parent's client coordinates, so they compare without
        // translation. The test uses the child's whole rectangle, so an area touching only its
        // client part marks the frame as well.
        if (HasFrame(c) && IntersectRect(&frame, &frame, &whole)) {
            c->framePending = true;
            MarkPending(c);
        }
    }
}

void ExposeTreeLocked(Window* w, const cairo_region_t* area, const Window* except, bool erase)
{
    // Returning here skips the whole subtree: descendants of a hidden window do not show, and
    // `except` is left out together with its children.
    if (w == except || !(w->style & WS_VISIBLE))
        return;
    cairo_region_t* shown = VisibleRegionLocked(w, true);
    cairo_region_intersect(shown, area);
    if (!cairo_region_is_empty(shown)) {
        POINT o = ClientOriginLocked(w);
        // Visibility is worked out in screen coordinates, but the update area is kept in client
        // coordinates, so the region is moved before it is added.
        cairo_region_translate(shown, -o.x, -o.y);
        w->update.Add(shown);
        w->erasePending = w->erasePending || erase;
    }
    cairo_region_destroy(shown);
    if (HasFrame(w) && !w->framePending) {
        cairo_region_t* frame = VisibleRegionLocked(w, false);
        cairo_rectangle_int_t client = Box(ClientScreenRectLocked(w));
        // What the window shows minus its client rectangle leaves the visible frame; the flag is
        // set only if `area` touches that.
        cairo_region_subtract_rectangle(frame, &client);
        cairo_region_intersect(frame, area);
        w->framePending = !cairo_region_is_empty(frame);
        cairo_region_destroy(frame);
    }
    MarkPending(w);
    for (Window* c : w->children)
        ExposeTreeLocked(c, area, except, erase);
}

// Lists a parent before its children, which gives UpdateWindow its painting order.
void CollectTreeLocked(Window* w, std::vector<Window*>& out)
{
    out.push_back(w);
    for (Window* c : w->children)
        CollectTreeLocked(c, out);
}

} // namespace

// Starts from the window's full rectangle and cuts it down level by level towards the top-level. A
// hidden window yields an allocated empty region, so callers can destroy the result
// unconditionally. Other top-levels are not subtracted, since the walk ends at the window without
// a parent.
cairo_region_t* VisibleRegionLocked(const Window* w, bool client)
{
    cairo_region_t* region = cairo_region_create();
    if (!IsVisibleLocked(w))
        return region;
    cairo_rectangle_int_t all = Box(client ? ClientScreenRectLocked(w) : WindowScreenRectLocked(w));
    cairo_region_union_rectangle(region, &all);
    for (const Window* c = w; c->parent; c = c->parent) {
        const Window* p = c->parent;
        cairo_rectangle_int_t inside = Box(ClientScreenRectLocked(p));
        cairo_region_intersect_rectangle(region, &inside);
        if (c->style & WS_CLIPSIBLINGS) {
            for (const Window* s : p->children) {
                // Children are stored top first, so only those before `c` cover it: in the order
                // A, B, C, window C loses A and B, while B loses only A.
                if (s == c)
                    break; // the rest lie below
                if (s->style & WS_VISIBLE) {
                    cairo_rectangle_int_t above = Box(WindowScreenRectLocked(s));
                    cairo_region_subtract_rectangle(region, &above);
                }
            }
        }
    }
    if (client && (w->style & WS_CLIPCHILDREN))
        for (const Window* ch : w->children)
            if (ch->style & WS_VISIBLE) {
                cairo_rectangle_int_t child = Box(WindowScreenRectLocked(ch));
                cairo_region_subtract_rectangle(region, &child);
            }
    return region;
}

void InvalidateWholeLocked(Window* w)
{
    AddClientRect(w, ClientBoundsLocked(w), true);
    if (HasFrame(w)) {
        w->framePending = true;
        MarkPending(w);
    }
}

void ExposeLocked(Window* root, const cairo_region_t* area, const Window* except, bool erase)
{
    if (root && area && !cairo_region_is_empty(area))
        ExposeTreeLocked(root, area, except, erase);
}

// Call it before the change, while the geometry and visibility are still the old ones. A region
// left from an earlier call is released first, and the record's destructor frees the last one.
void ExposeBeforeChangeLocked(Window* w, ExposeRecord* record)
{
    if (record->before)
        cairo_region_destroy(record->before);
    record->before = VisibleRegionLocked(w, false);
}

void ExposeAfterChangeLocked(Window* w, ExposeRecord* record, bool repaintOwn, bool restacked)
{
    cairo_region_t* now = VisibleRegionLocked(w, false);
    if (w->parent && record->before) {
        cairo_region_t* uncovered = cairo_region_copy(record->before);
        // A child moved from x 0..100 to 30..130 uncovers only 0..30. If it was hidden, `now` is
        // empty and all it showed before is uncovered. Restacking can leave the rectangle
        // unchanged while other windows come to the front within it, so nothing is subtracted
        // then.
        if (!restacked)
            cairo_region_subtract(uncovered, now);
        // The window's own tree is excepted here; whether it repaints is decided by `repaintOwn`
        // alone.
        ExposeLocked(w->parent, uncovered, w);
        cairo_region_destroy(uncovered);
    }
    if (repaintOwn)
        ExposeLocked(w, now, nullptr);
    cairo_region_destroy(now);
}

// Both results are read before the state is cleared. A due frame is left alone, so the window can
// remain pending afterwards until TakeFramePending runs.
void TakeUpdateLocked(Window* w, cairo_region_t** area, bool* erase)
{
    *erase = !w->update.Empty() && w->erasePending;
    *area = w->update.get() ? cairo_region_copy(w->update.get()) : cairo_region_create();
    w->update.Clear();
    w->erasePending = false;
    MarkPending(w);
}

bool TakeFramePending(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w || !w->framePending)
        return false;
    // The flag is cleared even when the window has lost its frame in the meantime; the caller then
    // gets false and the stale request is gone.
    w->framePending = false;
    MarkPending(w);
    return HasFrame(w);
}

} // namespace veltrano::user

using namespace veltrano::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    // Stands for "everything": each window clips it to its own client bounds before it is stored.
    const RECT all{-0x8000, -0x8000, 0x7FFF, 0x7FFF};
    if (!hwnd) {
        for (Window* t : s.topLevels)
            InvalidateLocked(t, all, erase != FALSE);
        return TRUE;
    }
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    InvalidateLocked(w, rect ? *rect : all, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    // The frame stays due: BeginPaint, or the dispatch of WM_PAINT, paints it.
    if (!rect) {
        w->update.Clear();
    } else {
        cairo_rectangle_int_t box{rect->left, rect->top, std::max<LONG>(0, rect->right - rect->left),
                                  std::max<LONG>(0, rect->bottom - rect->top)};
        cairo_region_t* part = cairo_region_create_rectangle(&box);
        w->update.Subtract(part);
        cairo_region_destroy(part);
    }
    // If the area is now empty and no frame is due, this ends the pending state and drops the
    // erase request too.
    MarkPending(w);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    const bool any = !w->update.Empty();
    if (rect) {
        *rect = RECT{};
        if (any) {
            cairo_rectangle_int_t box;
            // Reports the bounding box, not the exact area: pieces {0, 0, 10, 10} and {90, 90,
            // 100, 100} give {0, 0, 100, 100}. The update area itself stays as it is.
            cairo_region_get_extents(w->update.get(), &box);
            *rect = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
        }
    }
    return any ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    State& s = State::Get();
    if (!(flags & RDW_INVALIDATE))
        return FALSE;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return FALSE;
        const bool erase = (flags & RDW_ERASE) != 0;
        if (flags & RDW_ALLCHILDREN) {
            cairo_region_t* area = VisibleRegionLocked(w, false);
            if (rect) {
                RECT r = *rect;
                POINT o = ClientOriginLocked(w);
                OffsetRect(&r, o.x, o.y);
                cairo_rectangle_int_t box = Box(r);
                cairo_region_intersect_rectangle(area, &box);
            }
            // ExposeLocked can mark this window's frame as a side effect. Without RDW_FRAME the
            // earlier value is put back, and MarkPending runs again because the pending state was
            // computed from the temporary flag. Frames of descendants stay marked.
            const bool frame = w->framePending;
            ExposeLocked(w, area, nullptr, erase);
            if (!(flags & RDW_FRAME))
                w->framePending = frame;
            MarkPending(w);
            cairo_region_destroy(area);
        } else {
            InvalidateLocked(w, rect ? *rect : ClientBoundsLocked(w), erase);
            if ((flags & RDW_FRAME) && HasFrame(w)) {
                w->framePending = true;
                MarkPending(w);
            }
        }
    }
    // Runs after the lock's scope has closed: UpdateWindow takes the same non-recursive mutex and
    // sends messages.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    State& s = State::Get();
    // Handles are collected rather than pointers, because a window procedure run by the loop below
    // may destroy windows that are still waiting their turn.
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
            // Checked again just before each send, as an earlier WM_PAINT may have validated,
            // hidden or destroyed this window. The lock is released before sending, since the
            // procedure may call back into functions that take it.
            pending = w && w->updatePending && IsVisibleLocked(w);
        }
        if (pending)
            SendMessageW(h, WM_PAINT, 0, 0);
    }
    return TRUE;
}
