// Window classes, window records, the tree, creation and destruction, longs,
// properties, text and geometry.

#include "platform/base/TextConvert.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/Backend.h"
#include "platform/win32/UserInternal.h"

#include <algorithm>
#include <cstring>

namespace veltrano::user {

namespace {

constexpr uintptr_t kDesktopHandle = 0x10000;

HWND DesktopHandle() { return reinterpret_cast<HWND>(kDesktopHandle); }

bool IsDesktop(HWND hwnd) { return hwnd == DesktopHandle(); }

// Shared ownership for FinishWindow, which erases the map's own reference while it still works on
// the record.
std::shared_ptr<Window> KeepAlive(State& s, HWND hwnd)
{
    auto it = s.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == s.windows.end() || it->second->dead)
        return nullptr;
    return it->second;
}

RECT PrimaryMonitorRect()
{
    auto monitors = backend::CurrentBackend().Monitors();
    if (monitors.empty())
        return RECT{0, 0, 0, 0};
    return monitors.front().bounds;
}

} // namespace

State& State::Get()
{
    // Immortal: used before main by static objects and after their destructors.
    static State* state = new State;
    return *state;
}

// The raw pointer may be used only while the mutex is held; after that another thread can erase
// the record. A dead window is treated like an unknown one.
Window* State::Find(HWND hwnd)
{
    auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == windows.end() || it->second->dead)
        return nullptr;
    return it->second.get();
}

// Creates the queue on first use. It lives behind a unique_ptr, so the reference stays valid when
// other threads' queues are added to the map.
ThreadQueue& State::Queue(DWORD thread)
{
    auto& q = queues[thread];
    if (!q) {
        q = std::make_unique<ThreadQueue>();
        q->thread = thread;
    }
    return *q;
}

ThreadQueue* State::QueueIfAny(DWORD thread)
{
    auto it = queues.find(thread);
    return it == queues.end() ? nullptr : it->second.get();
}

// Covers both ways a thread sleeps in the message functions: on its queue's condition variable and
// in the backend's wait. It does not create a queue.
void State::Wake(DWORD thread)
{
    if (ThreadQueue* q = QueueIfAny(thread))
        q->changed.notify_all();
    backend::CurrentBackend().WakeThread(thread);
}

// Makes the key of the class map. Case is ignored for ASCII letters, and an integer name becomes
// text, so 5 gives "#5". Null gives an empty key, which RegisterClassExW does not store.
std::wstring FoldClassName(LPCWSTR name)
{
    if (!name)
        return std::wstring();
    if (IS_INTRESOURCE(name))
        return L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(name));
    std::wstring folded(name);
    for (auto& c : folded)
        c = text::AsciiLower(c);
    return folded;
}

// Works together with WindowScreenRectLocked: each asks the other about the parent until a
// top-level is reached, whose rectangle is already in screen coordinates. A top-level at (100,
// 100) with its client at (4, 30) puts a child at (10, 10) on screen at (114, 140).
POINT ClientOriginLocked(const Window* w)
{
    RECT r = WindowScreenRectLocked(w);
    return POINT{r.left + w->client.left, r.top + w->client.top};
}

RECT WindowScreenRectLocked(const Window* w)
{
    if (!w->parent)
        return w->rect;
    POINT o = ClientOriginLocked(w->parent);
    RECT r = w->rect;
    OffsetRect(&r, o.x, o.y);
    return r;
}

// A window counts as visible only if all its ancestors are visible too.
bool IsVisibleLocked(const Window* w)
{
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE))
            return false;
    return true;
}

bool IsEnabledChainLocked(const Window* w)
{
    for (; w; w = w->parent)
        if (w->style & WS_DISABLED)
            return false;
    return true;
}

// Follows parents and not owners, so an owned popup is its own top-level.
Window* TopLevelOfLocked(Window* w)
{
    while (w && w->parent)
        w = w->parent;
    return w;
}

// Reads the record under the mutex but calls the backend after releasing it. Changes to children
// are not reported.
void NotifyTopLevelChanged(HWND hwnd)
{
    bool topLevel = false;
    {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        topLevel = w && !w->parent;
    }
    if (topLevel)
        backend::CurrentBackend().TopLevelChanged(hwnd);
}

// The default non-client area: 1 px for WS_BORDER, 3 px for a dialog frame,
// 4 px for a sizing frame, 2 px for WS_EX_CLIENTEDGE, 1 px for
// WS_EX_STATICEDGE, and a caption bar for WS_CAPTION.
RECT DefaultClientFromWindow(DWORD style, DWORD exStyle, RECT r)
{
    // Only the first matching frame style counts, while the two edge styles add to it. With the
    // sizes given above, WS_THICKFRAME and WS_EX_CLIENTEDGE together take 4 + 2 = 6 px from each
    // side.
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        frame = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        frame += GetSystemMetrics(SM_CXBORDER);
    InflateRect(&r, -frame, -frame);
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared;
    // otherwise a plain border would get a caption bar.
    if ((style & WS_CAPTION) == WS_CAPTION)
        r.top += GetSystemMetrics(SM_CYCAPTION);
    // A window smaller than its frame ends with an empty client area instead of an inverted one.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// Recomputes the client area through WM_NCCALCSIZE. `rect` is the window
// rectangle in parent coordinates.
void RecalcClient(HWND hwnd, bool valid)
{
    // The rectangle is copied out because WM_NCCALCSIZE is sent without the mutex. The procedure
    // may destroy the window, so the record is looked up anew before the result is stored.
    State& s = State::Get();
    RECT windowRect;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return;
        windowRect = w->rect;
    }
    RECT client = windowRect;
    if (valid) {
        // All three rectangles start as the window rectangle. Only rgrc[0] is read back as the
        // client area.
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = windowRect;
        params.rgrc[1] = windowRect;
        params.rgrc[2] = windowRect;
        SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        client = params.rgrc[0];
    } else {
        SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    }
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return;
    // Keep the client inside the window whatever the procedure answered.
    RECT c = client;
    // The stored client is relative to the window's corner: window (100, 100)-(300, 250) with the
    // answer (104, 130)-(296, 246) gives (4, 30)-(196, 146).
    OffsetRect(&c, -windowRect.left, -windowRect.top);
    LONG width = windowRect.right - windowRect.left;
    LONG height = windowRect.bottom - windowRect.top;
    // Left and top go first, because right and bottom are then limited to at least those values,
    // which rules out a negative size.
    c.left = std::clamp<LONG>(c.left, 0, width);
    c.top = std::clamp<LONG>(c.top, 0, height);
    c.right = std::clamp<LONG>(c.right, c.left, width);
    c.bottom = std::clamp<LONG>(c.bottom, c.top, height);
    w->client = c;
}

namespace {

// Returns the list itself, not a copy, so callers can unlink and insert in place. Its front is the
// top of the z-order.
std::vector<Window*>& SiblingsLocked(State& s, Window* w)
{
    return w->parent ? w->parent->children : s.topLevels;
}

// The root comes first and each parent before its children; EnumChildWindows relies on this when
// it skips entry 0.
void CollectTreeLocked(Window* w, std::vector<Window*>& out)
{
    out.push_back(w);
    for (Window* c : w->children)
        CollectTreeLocked(c, out);
}

// A window counts as part of its own tree, which is why SetParent also refuses to make a window
// its own parent.
bool InTreeLocked(const Window* root, const Window* w)
{
    for (; w; w = w->parent)
        if (w == root)
            return true;
    return false;
}

// Places `w` in its sibling list; owned top-levels follow their owner up.
void ReorderLocked(State& s, Window* w, HWND insertAfter)
{
    // Taken out first, so that the positions below refer to the list without it. With A, B, C,
    // placing C after A gives A, C, B.
    auto& list = SiblingsLocked(s, w);
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), w);
    } else {
        // A handle that is unknown or not a sibling puts the window on top.
        Window* after = s.Find(insertAfter);
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end())
            list.insert(list.begin(), w);
        else
            list.insert(it + 1, w);
    }
    // Example from the top down, with D owned by W: X, D, W. Raising W gives W, X, D; then D is
    // taken out and put just before W, which gives D, W, X. For HWND_BOTTOM the owned windows stay
    // where they are.
    if (!w->parent && insertAfter != HWND_BOTTOM) {
        // Owned windows stay above their owner, in their present order.
        std::vector<Window*> owned;
        for (Window* t : list)
            if (t != w) {
                // Follows the whole chain of owners, so a window owned by an owned window moves
                // along too.
                for (Window* o = t->owner; o; o = o->owner)
                    if (o == w) {
                        owned.push_back(t);
                        break;
                    }
            }
        if (!owned.empty()) {
            for (Window* o : owned)
                list.erase(std::remove(list.begin(), list.end(), o), list.end());
            auto pos = std::find(list.begin(), list.end(), w);
            list.insert(pos, owned.begin(), owned.end());
        }
    }
}

} // namespace

// Frees what queues and timers hold for a dead window; waiting senders fail.
void ForgetWindowLocked(State& s, Window* w)
{
    // Goes through every thread's queue and not just the owner's, so the purge does not depend on
    // which thread holds an entry.
    for (auto& [thread, q] : s.queues) {
        auto& posted = q->posted;
        posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == w->hwnd; }),
                     posted.end());
        auto& input = q->input;
        // Only cooked input names its window. Raw entries stay, as their target is decided when
        // Retrieve cooks them.
        input.erase(std::remove_if(input.begin(), input.end(),
                                   [&](const RawInput& r) { return r.kind == RawInput::Cooked && r.cooked.hwnd == w->hwnd; }),
                    input.end());
        auto& timers = q->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == w->hwnd; }),
                     timers.end());
        auto& sent = q->sent;
        // Marks each waiting send as failed and done, which makes SendMessageW return 0 on the
        // sender's side. A send that has started is no longer in this list and is finished by
        // ServeSentMessages.
        for (auto it = sent.begin(); it != sent.end();) {
            if ((*it)->hwnd == w->hwnd) {
                (*it)->failed = true;
                (*it)->done = true;
                s.Wake((*it)->sender);
                it = sent.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// A thread that ends with windows left: its windows (and anything inside them)
// are dropped without messages, since no thread is left to run their
// procedures, and whoever waits on a send to them is released.
void ReapThreadWindows(DWORD thread)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    std::vector<Window*> doomed;
    for (auto& [handle, w] : s.windows) {
        if (w->dead)
            continue;
        // A window is doomed if it or an ancestor belongs to the ending thread, so children made
        // by other threads go with their parent.
        for (Window* x = w.get(); x; x = x->parent)
            if (x->thread == thread) {
                doomed.push_back(w.get());
                break;
            }
    }
    // Works in passes: mark all dead, unlink, clear references, and only then erase. The list
    // holds raw pointers into s.windows, so erasing earlier would leave them dangling for the
    // later passes.
    for (Window* w : doomed) {
        ForgetWindowLocked(s, w);
        w->dead = true;
        if (w->cls)
            --w->cls->liveWindows;
    }
    auto isDoomed = [&](Window* w) { return std::find(doomed.begin(), doomed.end(), w) != doomed.end(); };
    for (Window* w : doomed) {
        auto& list = SiblingsLocked(s, w);
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
    }
    // A surviving window must not keep a pointer to an owner whose record is about to be erased.
    for (Window* t : s.topLevels)
        if (t->owner && isDoomed(t->owner))
            t->owner = nullptr;
    InputState& in = s.input;
    // Find already returns null for the windows marked dead, so this clears exactly those input
    // handles that no longer name a living window.
    for (HWND* h : {&in.capture, &in.focus, &in.active, &in.tracking, &in.hover, &in.moving, &in.lastClickWindow})
        if (*h && !s.Find(*h))
            *h = nullptr;
    for (Window* w : doomed)
        s.windows.erase(reinterpret_cast<uintptr_t>(w->hwnd));
    if (ThreadQueue* q = s.QueueIfAny(thread)) {
        // Sends still queued for the thread would have nobody to serve them, so their senders are
        // released here as well.
        for (auto& sm : q->sent) {
            sm->failed = true;
            sm->done = true;
            s.Wake(sm->sender);
        }
        q->sent.clear();
        q->posted.clear();
        q->input.clear();
        q->timers.clear();
        q->hooks.clear();
        q->pumpInstalled = false;
    }
}

namespace {

// Its destructor runs when the thread ends. The value 0 means that the guard was not armed.
struct ThreadWindowsGuard {
    DWORD thread = 0;
    ~ThreadWindowsGuard()
    {
        if (thread)
            ReapThreadWindows(thread);
    }
};

// The first call on a thread creates the guard and so registers its destructor; later calls store
// the same id again.
void GuardThreadWindows()
{
    thread_local ThreadWindowsGuard guard;
    guard.thread = GetCurrentThreadId();
}

} // namespace

namespace {

// Drops a window that never received a message.
void ReapWindowSilently(HWND hwnd)
{
    // Used when a CBT hook refuses a creation. It undoes the linking and the class count of
    // CreateWindowExW, and tells the backend only after the mutex is released.
    State& s = State::Get();
    bool topLevel = false;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return;
        topLevel = !w->parent;
        auto& list = SiblingsLocked(s, w);
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        w->dead = true;
        --w->cls->liveWindows;
        s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    }
    if (topLevel)
        veltrano::backend::CurrentBackend().TopLevelDestroyed(hwnd);
}

} // namespace

// --- destruction -------------------------------------------------------------

namespace {

// The parent hears WM_DESTROY before its children. The children are listed after that message, so
// those its handler destroyed are not visited.
void SendDestroyTree(HWND hwnd)
{
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        if (Window* w = s.Find(hwnd))
            for (Window* c : w->children)
                children.push_back(c->hwnd);
    }
    for (HWND c : children)
        SendDestroyTree(c);
}

// Last step for one window: purges the queues, unlinks the record, clears owner and input
// references and erases it. It does nothing if the window is already gone.
void FinishWindow(HWND hwnd)
{
    State& s = State::Get();
    bool topLevel = false;
    {
        std::lock_guard lock(s.mutex);
        // Keeps the record alive to the end of this block, past the erase from the map.
        auto keep = KeepAlive(s, hwnd);
        if (!keep)
            return;
        Window* w = keep.get();
        topLevel = !w->parent;
        ForgetWindowLocked(s, w);
        auto& list = SiblingsLocked(s, w);
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        for (Window* t : s.topLevels)
            if (t->owner == w)
                t->owner = nullptr;
        w->dead = true;
        if (w->cls)
            --w->cls->liveWindows;
        if (s.input.capture == hwnd)
            s.input.capture = nullptr;
        if (s.input.focus == hwnd)
            s.input.focus = nullptr;
        if (s.input.active == hwnd)
            s.input.active = nullptr;
        if (s.input.tracking == hwnd)
            s.input.tracking = nullptr;
        if (s.input.lastClickWindow == hwnd)
            s.input.lastClickWindow = nullptr;
        if (s.input.moving == hwnd)
            s.input.moving = nullptr;
        s.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    }
    if (topLevel)
        backend::CurrentBackend().TopLevelDestroyed(hwnd);
}

// Children come first here, the reverse of SendDestroyTree, so they are gone when the parent gets
// WM_NCDESTROY. Handles are copied because FinishWindow edits the parent's child list during the
// walk.
void SendNcDestroyTree(HWND hwnd)
{
    std::vector<HWND> children;
    {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        if (Window* w = s.Find(hwnd))
            for (Window* c : w->children) {
                // With the mark set, a handler that calls DestroyWindow on this child gets FALSE
                // instead of starting a second destruction.
                c->destroying = true;
                children.push_back(c->hwnd);
            }
    }
    for (HWND c : children)
        SendNcDestroyTree(c);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    FinishWindow(hwnd);
}

} // namespace

} // namespace veltrano::user

using namespace veltrano::user;

// --- classes ------------------------------------------------------------------

ATOM RegisterClassExW(const WNDCLASSEXW* wc)
{
    // A size that does not match the structure, a missing name or a missing procedure makes the
    // registration fail with 0.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName || !wc->lpfnWndProc)
        return 0;
    if (!IS_INTRESOURCE(wc->lpszClassName) && wc->lpszClassName[0] == 0)
        return 0;
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > 4096 || wc->cbClsExtra < 0 || wc->cbClsExtra > 4096)
        return 0;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    // The folded name decides about duplicates, so "Panel" and "PANEL" are the same class and the
    // second one fails. The name is stored as given, for GetClassNameW.
    std::wstring key = FoldClassName(wc->lpszClassName);
    if (s.classes.count(key))
        return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = IS_INTRESOURCE(wc->lpszClassName) ? key : std::wstring(wc->lpszClassName);
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->clsExtra = wc->cbClsExtra;
    cls->wndExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->iconSmall = wc->hIconSm;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    s.classes[key] = cls;
    // Atoms are not a resource here; any nonzero value identifies success.
    return static_cast<ATOM>(0xC000 + (s.classes.size() & 0x3FFF));
}

ATOM RegisterClassW(const WNDCLASSW* wc)
{
    // Widens the structure and uses the same checks as the extended call. The small icon, which
    // the old structure lacks, stays null.
    if (!wc)
        return 0;
    WNDCLASSEXW ex{};
    ex.cbSize = sizeof(ex);
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    if (!className)
        return FALSE;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(FoldClassName(className));
    // A class stays registered while it has windows. The count rises in CreateWindowExW and falls
    // wherever a window is marked dead.
    if (it == s.classes.end() || it->second->liveWindows > 0)
        return FALSE;
    s.classes.erase(it);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc)
{
    if (!className || !wc)
        return FALSE;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    auto it = s.classes.find(FoldClassName(className));
    if (it == s.classes.end())
        return FALSE;
    const WindowClass& c = *it->second;
    wc->cbSize = sizeof(WNDCLASSEXW);
    wc->style = c.style;
    wc->lpfnWndProc = c.proc;
    wc->cbClsExtra = c.clsExtra;
    wc->cbWndExtra = c.wndExtra;
    wc->hInstance = c.instance;
    wc->hIcon = c.icon;
    wc->hCursor = c.cursor;
    wc->hbrBackground = c.background;
    // The menu name is not kept by the class, and the name returned is the caller's own pointer,
    // so it lives as long as the caller's string.
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = className;
    wc->hIconSm = c.iconSmall;
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc)
{
    if (!wc)
        return FALSE;
    WNDCLASSEXW ex{};
    if (!GetClassInfoExW(instance, className, &ex))
        return FALSE;
    wc->style = ex.style;
    wc->lpfnWndProc = ex.lpfnWndProc;
    wc->cbClsExtra = ex.cbClsExtra;
    wc->cbWndExtra = ex.cbWndExtra;
    wc->hInstance = ex.hInstance;
    wc->hIcon = ex.hIcon;
    wc->hCursor = ex.hCursor;
    wc->hbrBackground = ex.hbrBackground;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = className;
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    std::wstring name;
    // The desktop has no window record, so its class name is answered here.
    if (IsDesktop(hwnd))
        name = L"#32769";
    else if (Window* w = s.Find(hwnd))
        name = w->cls->name;
    else
        return 0;
    // Leaves room for the terminator: with size 5, "Button" comes out as "Butt" and the result is
    // 4.
    int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(w->cls->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(w->cls->iconSmall);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCL_STYLE: return w->cls->style;
    default: return 0;
    }
}

// Changes the class record, which all windows of the class share. Only the cursor and the style
// can be set; another index returns 0 and changes nothing.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return 0;
    ULONG_PTR old = 0;
    switch (index) {
    case GCLP_HCURSOR:
        old = reinterpret_cast<ULONG_PTR>(w->cls->cursor);
        w->cls->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCL_STYLE:
        old = w->cls->style;
        w->cls->style = static_cast<UINT>(value);
        break;
    default: break;
    }
    return old;
}

// --- creation -------------------------------------------------------------------

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HANDLE menu, HINSTANCE instance, LPVOID param)
{
    State& s = State::Get();
    const DWORD me = GetCurrentThreadId();
    HWND hwnd = nullptr;
    bool topLevel = false;
    {
        // The record is checked, filled and linked under one hold of the mutex, so another thread
        // does not see a half-made window.
        std::lock_guard lock(s.mutex);
        auto cit = s.classes.find(FoldClassName(className));
        if (cit == s.classes.end())
            return nullptr;
        Window* parentWindow = nullptr;
        Window* owner = nullptr;
        // A message-only window is made as an ordinary top-level without an owner.
        if (parent == HWND_MESSAGE)
            parent = nullptr;
        // For a child the parent must exist and not be in destruction. For other windows the
        // argument names an owner instead, and a child given there is replaced by its top-level.
        if (style & WS_CHILD) {
            parentWindow = s.Find(parent);
            if (!parentWindow || parentWindow->destroying)
                return nullptr;
        } else if (parent && !IsDesktop(parent)) {
            Window* p = s.Find(parent);
            if (!p || p->destroying)
                return nullptr;
            owner = TopLevelOfLocked(p);
        }
        // A default x also discards y, and a default width also discards the height.
        if (x == CW_USEDEFAULT) {
            x = 0;
            y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = 0;
            height = 0;
        }
        // Keeps the sizes and positions within a signed 16-bit value. WM_SIZE packs width and
        // height into 16 bits each.
        width = std::clamp(width, 0, 0x7FFF);
        height = std::clamp(height, 0, 0x7FFF);
        x = std::clamp(x, -0x7FFF, 0x7FFF);
        y = std::clamp(y, -0x7FFF, 0x7FFF);

        auto w = std::make_shared<Window>();
        s.nextHandle += 4;
        w->hwnd = reinterpret_cast<HWND>(s.nextHandle);
        w->thread = me;
        w->cls = cit->second;
        // The show comes after creation, so WS_VISIBLE is set by it.
        w->style = style & ~WS_VISIBLE;
        w->exStyle = exStyle;
        w->proc = w->cls->proc;
        w->rect = RECT{x, y, x + width, y + height};
        // Until RecalcClient has run, the client area is the whole window.
        w->client = RECT{0, 0, width, height};
        w->parent = parentWindow;
        w->owner = owner;
        w->instance = instance;
        // For a child the menu argument is its control id, the value that GetDlgItem searches for.
        w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
        w->extra.assign(static_cast<size_t>(w->cls->wndExtra), 0);
        ++w->cls->liveWindows;
        hwnd = w->hwnd;
        topLevel = !parentWindow;
        // A new child goes to the bottom of its siblings, a new top-level to the top.
        if (parentWindow)
            parentWindow->children.push_back(w.get());
        else
            s.topLevels.insert(s.topLevels.begin(), w.get());
        s.windows[s.nextHandle] = std::move(w);
        s.Queue(me);
    }
    // The user-interface thread serves sent messages inside its kernel waits.
    {
        bool install = false;
        {
            std::lock_guard lock(s.mutex);
            ThreadQueue& q = s.Queue(me);
            // The flag is read and set under the mutex, so the pump is installed once per thread
            // until UninstallWaitPump clears the flag.
            install = !q.pumpInstalled;
            q.pumpInstalled = true;
        }
        if (install)
            SetThreadWaitPump(&ServeSentMessagesPump);
    }
    GuardThreadWindows();
    if (topLevel)
        veltrano::backend::CurrentBackend().TopLevelCreated(hwnd);

    // The hook and both creation messages get this structure. The record is already built from the
    // arguments, so changes made to it here do not reach the window.
    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    {
        CBT_CREATEWNDW cbt{&cs, HWND_TOP};
        if (RunHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
            // Refused before any message: the window vanishes without them.
            ReapWindowSilently(hwnd);
            return nullptr;
        }
    }
    if (topLevel) {
        MINMAXINFO mmi{};
        RECT screen = PrimaryMonitorRect();
        mmi.ptMaxSize = POINT{screen.right - screen.left, screen.bottom - screen.top};
        mmi.ptMaxPosition = POINT{0, 0};
        mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
        SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // A handler may have destroyed the window already, hence the check before DestroyWindow.
    auto fail = [&]() -> HWND {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    };
    // An answer of 0 to WM_NCCREATE cancels the creation, and so does -1 to WM_CREATE below.
    if (!IsWindow(hwnd) || !SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)))
        return fail();
    // Done before WM_CREATE, so its handler can already ask for the real client area.
    RecalcClient(hwnd, false);
    if (!IsWindow(hwnd) || SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
        return fail();
    if (!IsWindow(hwnd))
        return nullptr;
    {
        RECT client;
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        {
            std::lock_guard lock(s.mutex);
            Window* w = s.Find(hwnd);
            if (!w)
                return nullptr;
            // WM_MOVE reports the client corner in the coordinates of the window's rectangle: the
            // parent's client area for a child, the screen for a top-level.
            origin = POINT{w->rect.left + w->client.left, w->rect.top + w->client.top};
            w->sizeMoveSent = true;
        }
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY) && IsWindow(hwnd))
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(reinterpret_cast<ULONG_PTR>(menu))),
                     reinterpret_cast<LPARAM>(hwnd));
    // The record was made without WS_VISIBLE, so ShowWindow sees a change and sends the usual
    // messages.
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    // Checked once more, since the handlers of the last messages may have destroyed the window.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Only the window's own thread may destroy it. The mark is tested and set under one lock, so a
// nested call for the same window returns FALSE. After that the parent is told, owned windows go,
// the window is hidden, queues are purged, and the two destroy messages run through the tree.
BOOL DestroyWindow(HWND hwnd)
{
    State& s = State::Get();
    HWND parent = nullptr;
    LONG_PTR id = 0;
    bool notifyParent = false;
    std::vector<HWND> owned;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || w->destroying || w->thread != GetCurrentThreadId())
            return FALSE;
        w->destroying = true;
        // A parent that is being destroyed itself is not told about its children.
        if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && !w->parent->destroying) {
            notifyParent = true;
            parent = w->parent->hwnd;
            id = w->id;
        }
        // Collected as handles first, because destroying them changes topLevels.
        for (Window* t : s.topLevels)
            if (t->owner == w)
                owned.push_back(t->hwnd);
    }
    if (notifyParent)
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, LOWORD(id)), reinterpret_cast<LPARAM>(hwnd));
    for (HWND o : owned)
        DestroyWindow(o);

    // Hide without activating anything else yet; the input state follows.
    bool wasVisible = false;
    {
        std::lock_guard lock(s.mutex);
        std::vector<Window*> tree;
        if (Window* w = s.Find(hwnd)) {
            // The whole tree is marked, so CreateWindowExW refuses new children in it and
            // ShowWindow no longer acts on it.
            CollectTreeLocked(w, tree);
            for (Window* t : tree)
                t->destroying = true;
            wasVisible = (w->style & WS_VISIBLE) != 0;
            ExposeRecord expose;
            // The two expose calls enclose the style change: the first needs the window as it was,
            // the second as it is afterwards.
            if (wasVisible)
                ExposeBeforeChangeLocked(w, &expose);
            w->style &= ~WS_VISIBLE;
            if (wasVisible)
                ExposeAfterChangeLocked(w, &expose, false, false);
        }
    }
    if (wasVisible)
        NotifyTopLevelChanged(hwnd);
    OnWindowDestroyedInput(hwnd);
    {
        std::lock_guard lock(s.mutex);
        std::vector<Window*> tree;
        // Drops posts, timers and waiting sends before WM_DESTROY goes out. FinishWindow repeats
        // the purge for what the handlers queue meanwhile.
        if (Window* w = s.Find(hwnd)) {
            CollectTreeLocked(w, tree);
            for (Window* t : tree)
                ForgetWindowLocked(s, t);
        }
    }
    SendDestroyTree(hwnd);
    SendNcDestroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    if (IsDesktop(hwnd))
        return TRUE;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return s.Find(hwnd) != nullptr;
}

// True at any depth, but a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* p = s.Find(parent);
    Window* w = s.Find(hwnd);
    if (!p || !w || p == w)
        return FALSE;
    return InTreeLocked(p, w) ? TRUE : FALSE;
}

// The process id reported for a living window is fixed at 1. An unknown window leaves the caller's
// variable untouched.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return 0;
    if (processId)
        *processId = 1;
    return w->thread;
}

// --- the tree -------------------------------------------------------------------

HWND GetParent(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return nullptr;
    // For a popup the answer is its owner, not a parent. A window with neither WS_CHILD nor
    // WS_POPUP gives null even if it has an owner; GetWindow with GW_OWNER tells that.
    if (w->style & WS_CHILD)
        return w->parent ? w->parent->hwnd : nullptr;
    if ((w->style & WS_POPUP) && w->owner)
        return w->owner->hwnd;
    return nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    State& s = State::Get();
    HWND old = nullptr;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || w->destroying)
            return nullptr;
        Window* np = (newParent && !IsDesktop(newParent)) ? s.Find(newParent) : nullptr;
        if (newParent && !IsDesktop(newParent) && !np)
            return nullptr;
        if (np && InTreeLocked(w, np))
            return nullptr; // would make a cycle
        // A former top-level returns the desktop handle, so null remains the sign of failure.
        old = w->parent ? w->parent->hwnd : DesktopHandle();
        // The covered area is computed and exposed while the window is still linked to the old
        // parent, as it could not be found from the new place.
        if (w->parent && (w->style & WS_VISIBLE)) {
            cairo_region_t* before = VisibleRegionLocked(w, false);
            ExposeLocked(w->parent, before, w);
            cairo_region_destroy(before);
        }
        auto& list = SiblingsLocked(s, w);
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        // Only the links change: the style keeps or lacks WS_CHILD as before, and the window
        // arrives on top of its new siblings without an owner.
        w->parent = np;
        w->owner = nullptr;
        if (np)
            np->children.insert(np->children.begin(), w);
        else
            s.topLevels.insert(s.topLevels.begin(), w);
        if (w->style & WS_VISIBLE) {
            cairo_region_t* now = VisibleRegionLocked(w, false);
            ExposeLocked(w, now, nullptr);
            cairo_region_destroy(now);
        }
    }
    return old;
}

HWND GetWindow(HWND hwnd, UINT command)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    // The desktop has no record; its only answer is the highest top-level for GW_CHILD.
    if (IsDesktop(hwnd)) {
        if (command == GW_CHILD)
            return s.topLevels.empty() ? nullptr : s.topLevels.front()->hwnd;
        return nullptr;
    }
    Window* w = s.Find(hwnd);
    if (!w)
        return nullptr;
    auto& list = SiblingsLocked(s, w);
    auto it = std::find(list.begin(), list.end(), w);
    switch (command) {
    case GW_HWNDFIRST: return list.empty() ? nullptr : list.front()->hwnd;
    case GW_HWNDLAST: return list.empty() ? nullptr : list.back()->hwnd;
    // The list runs from top to bottom, so next means the window below and previous the one above.
    case GW_HWNDNEXT:
        if (it == list.end() || it + 1 == list.end())
            return nullptr;
        return (*(it + 1))->hwnd;
    case GW_HWNDPREV:
        if (it == list.end() || it == list.begin())
            return nullptr;
        return (*(it - 1))->hwnd;
    case GW_OWNER: return w->owner ? w->owner->hwnd : nullptr;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->hwnd;
    // Returns the highest window directly owned by this one that is visible and enabled, or null
    // when there is none.
    case GW_ENABLEDPOPUP:
        for (Window* t : s.topLevels)
            if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                return t->hwnd;
        return nullptr;
    default: return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    // Differs from GetParent: a top-level gives the desktop, and an owner is not considered.
    case GA_PARENT: return w->parent ? w->parent->hwnd : DesktopHandle();
    case GA_ROOT: return TopLevelOfLocked(w)->hwnd;
    case GA_ROOTOWNER: {
        Window* t = TopLevelOfLocked(w);
        while (t->owner)
            t = t->owner;
        return t->hwnd;
    }
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd)
        return GetWindow(DesktopHandle(), GW_CHILD);
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return DesktopHandle(); }

// Searches top-levels from the top down and returns the first match. A null argument matches
// everything; class names ignore ASCII case, while the title must be equal.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    std::wstring cls = FoldClassName(className);
    for (Window* t : s.topLevels) {
        if (t->destroying)
            continue;
        if (className && FoldClassName(t->cls->name.c_str()) != cls)
            continue;
        if (windowName && t->text != windowName)
            continue;
        return t->hwnd;
    }
    return nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // Works on a list of handles taken beforehand, because the callback runs without the mutex and
    // may destroy windows. Those that are gone by their turn are skipped, and new ones are not
    // visited.
    std::vector<HWND> all;
    {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        Window* p = s.Find(parent);
        if (!p)
            return FALSE;
        std::vector<Window*> tree;
        CollectTreeLocked(p, tree);
        for (size_t i = 1; i < tree.size(); ++i)
            all.push_back(tree[i]->hwnd);
    }
    for (HWND h : all)
        if (IsWindow(h) && !proc(h, lParam))
            break;
    // TRUE also when the callback stopped the enumeration early.
    return TRUE;
}

// --- text, longs, properties ----------------------------------------------------

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    // The text goes through WM_SETTEXT, so the window's procedure decides what becomes of it and
    // whether the call succeeds.
    if (!IsWindow(hwnd) || IsDesktop(hwnd))
        return FALSE;
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = 0;
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return 0;
        // The text of another thread's window is copied from the record instead of asked for by
        // message, so a thread that is not serving its queue cannot block the caller.
        if (w->thread != GetCurrentThreadId()) {
            int n = std::min<int>(static_cast<int>(w->text.size()), size - 1);
            std::memcpy(buffer, w->text.data(), n * sizeof(WCHAR));
            buffer[n] = 0;
            return n;
        }
    }
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return 0;
        // Makes the same distinction as GetWindowTextW, so both functions use the same source for
        // a given caller.
        if (w->thread != GetCurrentThreadId())
            return static_cast<int>(w->text.size());
    }
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // The parent wins; only a window without one reports its owner.
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->hwnd : (w->owner ? w->owner->hwnd : nullptr));
    case GWLP_ID: return w->id;
    // Goes through LONG, so a style with the top bit set, such as WS_POPUP, comes back negative,
    // as it does from GetWindowLongW.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: break;
    }
    // The whole value must fit into the extra bytes: with 16 of them and an 8-byte value, index 8
    // is accepted and index 12 is not. The copy by memcpy allows unaligned offsets.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size())
        return 0;
    LONG_PTR value;
    std::memcpy(&value, w->extra.data() + index, sizeof(value));
    return value;
}

namespace {

// Changes a style with its two messages. The mutex is released for each of them, so the window is
// looked up again before the change is stored.
LONG_PTR SetStyleLong(HWND hwnd, int index, LONG_PTR value)
{
    State& s = State::Get();
    STYLESTRUCT ss{};
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return 0;
        ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
    ss.styleNew = static_cast<DWORD>(value);
    // The handler gets a pointer to the structure and may alter styleNew; what it leaves there is
    // what gets stored.
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    bool visibilityChanged = false;
    bool disabled = false;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return 0;
        if (index == GWL_STYLE) {
            // Compared with the style of this moment and not with styleOld, since the handler of
            // WM_STYLECHANGING may have changed it.
            visibilityChanged = ((w->style ^ ss.styleNew) & WS_VISIBLE) != 0;
            disabled = !(w->style & WS_DISABLED) && (ss.styleNew & WS_DISABLED);
            ExposeRecord expose;
            if (visibilityChanged)
                ExposeBeforeChangeLocked(w, &expose);
            w->style = ss.styleNew;
            if (visibilityChanged)
                ExposeAfterChangeLocked(w, &expose, (w->style & WS_VISIBLE) != 0, false);
        } else {
            w->exStyle = ss.styleNew;
        }
    }
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    if (visibilityChanged)
        NotifyTopLevelChanged(hwnd);
    // A window that can no longer take input must also give up its input state, whether it became
    // disabled or hidden.
    if (disabled || (visibilityChanged && !(ss.styleNew & WS_VISIBLE)))
        OnWindowHiddenOrDisabled(hwnd);
    return static_cast<LONG_PTR>(static_cast<LONG>(ss.styleOld));
}

} // namespace

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return SetStyleLong(hwnd, index, value);
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is refused, so a window keeps a callable one.
        if (!value)
            return 0;
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT: {
        // For a top-level this sets the owner.
        if (w->parent)
            return 0;
        old = reinterpret_cast<LONG_PTR>(w->owner ? w->owner->hwnd : nullptr);
        // A null or unknown handle clears the owner, and a child handle is replaced by its
        // top-level.
        Window* o = s.Find(reinterpret_cast<HWND>(value));
        o = o ? TopLevelOfLocked(o) : nullptr;
        // If A owns B, making B the owner of A would close a circle, and the walks along owners in
        // ReorderLocked and GetAncestor would not end.
        for (Window* x = o; x; x = x->owner)
            if (x == w)
                return 0; // an ownership cycle
        w->owner = o;
        return old;
    }
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    default: break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size())
        return 0;
    std::memcpy(&old, w->extra.data() + index, sizeof(old));
    std::memcpy(w->extra.data() + index, &value, sizeof(value));
    return old;
}

LONG GetWindowLongW(HWND hwnd, int index)
{
    // Extra bytes are handled here with the width of LONG. The pointer-sized function would need
    // more room and fail near the end of the extra bytes.
    if (index >= 0) {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size())
            return 0;
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof(v));
        return v;
    }
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value)
{
    // Writes only as many bytes as a LONG has, so a neighbouring value in the extra bytes is left
    // alone.
    if (index >= 0) {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size())
            return 0;
        LONG old;
        std::memcpy(&old, w->extra.data() + index, sizeof(old));
        std::memcpy(w->extra.data() + index, &value, sizeof(value));
        return old;
    }
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

namespace {
// Unlike class names, property names keep their case. An integer name shares its key with the text
// "#" plus that number.
std::wstring PropKey(LPCWSTR name)
{
    if (IS_INTRESOURCE(name))
        return L"#" + std::to_wstring(reinterpret_cast<uintptr_t>(name));
    return std::wstring(name);
}
} // namespace

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data)
{
    if (!name)
        return FALSE;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    // A value already stored under the name is replaced without any notice to its owner.
    w->props[PropKey(name)] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name)
{
    if (!name)
        return nullptr;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return nullptr;
    auto it = w->props.find(PropKey(name));
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name)
{
    if (!name)
        return nullptr;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return nullptr;
    auto it = w->props.find(PropKey(name));
    if (it == w->props.end())
        return nullptr;
    // The handle is given back to the caller. The window only stored it and does not free what it
    // refers to.
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

int GetDlgCtrlID(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w || !(w->style & WS_CHILD))
        return 0;
    return static_cast<int>(w->id);
}

HWND GetDlgItem(HWND dialog, int id)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* d = s.Find(dialog);
    if (!d)
        return nullptr;
    // Looks at direct children only. If several share an id, the highest in the z-order is
    // returned.
    for (Window* c : d->children)
        if (static_cast<int>(c->id) == id)
            return c->hwnd;
    return nullptr;
}

// --- geometry ----------------------------------------------------------------------

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    State& s = State::Get();
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || w->thread != GetCurrentThreadId())
            return FALSE;
        // Values that the flags tell to ignore are replaced by the present ones, so the handler of
        // WM_WINDOWPOSCHANGING sees true numbers.
        if (flags & SWP_NOMOVE) {
            pos.x = w->rect.left;
            pos.y = w->rect.top;
        }
        if (flags & SWP_NOSIZE) {
            pos.cx = w->rect.right - w->rect.left;
            pos.cy = w->rect.bottom - w->rect.top;
        }
    }
    // The handler may edit the position and its flags. From here on pos.flags decides about
    // moving, sizing, stacking and showing, while SWP_FRAMECHANGED is still read from the caller's
    // flags.
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    bool sized = false;
    bool moved = false;
    bool shown = false;
    bool hidden = false;
    bool restacked = false;
    ExposeRecord expose;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return FALSE;
        ExposeBeforeChangeLocked(w, &expose);
        // Limited after the message, so the handler's values are covered as well.
        pos.cx = std::clamp(pos.cx, 0, 0x7FFF);
        pos.cy = std::clamp(pos.cy, 0, 0x7FFF);
        pos.x = std::clamp(pos.x, -0x7FFF, 0x7FFF);
        pos.y = std::clamp(pos.y, -0x7FFF, 0x7FFF);
        RECT old = w->rect;
        if (!(pos.flags & SWP_NOMOVE)) {
            // Right and bottom are derived from the old size before left and top change: moving
            // (10, 10)-(110, 60) to (30, 20) gives (30, 20)-(130, 70).
            w->rect.right = pos.x + (old.right - old.left);
            w->rect.bottom = pos.y + (old.bottom - old.top);
            w->rect.left = pos.x;
            w->rect.top = pos.y;
        }
        if (!(pos.flags & SWP_NOSIZE)) {
            w->rect.right = w->rect.left + pos.cx;
            w->rect.bottom = w->rect.top + pos.cy;
        }
        // These flags compare results instead of requests, so a call that asks for the present
        // size or place counts as no change.
        sized = (old.right - old.left) != (w->rect.right - w->rect.left) ||
                (old.bottom - old.top) != (w->rect.bottom - w->rect.top);
        moved = old.left != w->rect.left || old.top != w->rect.top;
        if (!(pos.flags & SWP_NOZORDER)) {
            auto& list = SiblingsLocked(s, w);
            // Compares the position in the sibling list before and after, as a request to go where
            // the window already is must not cause a repaint.
            const auto before = std::find(list.begin(), list.end(), w) - list.begin();
            ReorderLocked(s, w, pos.hwndInsertAfter);
            restacked = std::find(list.begin(), list.end(), w) - list.begin() != before;
        }
        if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
            w->style |= WS_VISIBLE;
            shown = true;
        }
        if ((pos.flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
            w->style &= ~WS_VISIBLE;
            hidden = true;
        }
    }
    // Runs outside the mutex because it sends WM_NCCALCSIZE, and before the exposure below so that
    // the new client area is used there.
    if (sized || (flags & SWP_FRAMECHANGED))
        RecalcClient(hwnd, true);
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return FALSE;
        // Nothing is copied on the surfaces: a child that moved repaints at
        // its new place, and a top-level only when its size or frame changed.
        const bool frameChanged = (flags & SWP_FRAMECHANGED) != 0;
        const bool child = w->parent != nullptr;
        const bool repaintOwn = shown || sized || frameChanged || (child && (moved || restacked));
        if (!(pos.flags & SWP_NOREDRAW) && (repaintOwn || hidden || moved || restacked))
            ExposeAfterChangeLocked(w, &expose, repaintOwn, restacked);
    }
    // The client moved or resized with the window here (no separate client
    // change): the internal flags tell the default handler what to report.
    WINDOWPOS done = pos;
    // After a pure move the size flags are set and the move flags are not, so the handler can tell
    // what happened. A changed frame clears both client flags, because the client may differ even
    // at the same size.
    if (!sized)
        done.flags |= SWP_NOSIZE | kSwpNoClientSize;
    if (!moved)
        done.flags |= SWP_NOMOVE | kSwpNoClientMove;
    if (flags & SWP_FRAMECHANGED) {
        done.flags &= ~kSwpNoClientSize;
        done.flags &= ~kSwpNoClientMove;
    }
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    NotifyTopLevelChanged(hwnd);
    // Follows the messages and the backend notice, so the input state is adjusted only when the
    // window is really hidden.
    if (hidden)
        OnWindowHiddenOrDisabled(hwnd);
    if (moved || sized || hidden)
        CheckMouseLeave();
    return TRUE;
}

// A thin form of SetWindowPos that leaves stacking and activation alone. Without repaint the
// exposure step is skipped.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!rect)
        return FALSE;
    // The desktop has no record, so its rectangle is that of the first monitor the backend
    // reports, or empty without one.
    if (IsDesktop(hwnd)) {
        *rect = PrimaryMonitorRect();
        return TRUE;
    }
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    *rect = WindowScreenRectLocked(w);
    return TRUE;
}

// The result starts at (0, 0), so right and bottom are the client's width and height. Its place
// comes from ClientToScreen.
BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!rect)
        return FALSE;
    if (IsDesktop(hwnd)) {
        RECT r = PrimaryMonitorRect();
        *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
        return TRUE;
    }
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

namespace {
// Null and the desktop stand for the screen with origin (0, 0), which MapWindowPoints relies on.
// ClientToScreen and ScreenToClient reject null themselves.
bool ClientOrigin(HWND hwnd, POINT* origin)
{
    if (!hwnd || IsDesktop(hwnd)) {
        *origin = POINT{0, 0};
        return true;
    }
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return false;
    *origin = ClientOriginLocked(w);
    return true;
}
} // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    POINT o;
    if (!point || !hwnd || !ClientOrigin(hwnd, &o))
        return FALSE;
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    POINT o;
    if (!point || !hwnd || !ClientOrigin(hwnd, &o))
        return FALSE;
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT a, b;
    if (!ClientOrigin(from, &a) || !ClientOrigin(to, &b))
        return 0;
    // With client origins (100, 100) and (40, 70) the offset is (60, 30), so the point (5, 5)
    // becomes (65, 35).
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The offset is packed into two 16-bit halves. A result of 0 can mean failure or two equal
    // origins.
    return MAKELONG(dx, dy);
}

namespace {

// Minimises a top-level (it stays visible, as an icon of the window manager)
// or restores it. The window keeps its rectangle; it hears WM_SIZE with
// SIZE_MINIMIZED (client 0 x 0) or SIZE_RESTORED, and a restored window
// repaints all of itself.
void SetIconic(HWND hwnd, bool iconic)
{
    State& s = State::Get();
    RECT client{};
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        // Does nothing for a child or when the state is already the wanted one, so no second
        // WM_SIZE goes out.
        if (!w || w->parent || ((w->style & WS_MINIMIZE) != 0) == iconic)
            return;
        if (iconic) {
            w->style |= WS_MINIMIZE;
        } else {
            w->style &= ~WS_MINIMIZE;
            cairo_region_t* now = VisibleRegionLocked(w, false);
            ExposeLocked(w, now, nullptr);
            cairo_region_destroy(now);
        }
        client = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    }
    // Sent after the mutex is released, with the size read under it. The backend hears of the
    // change after the window does.
    if (iconic)
        SendMessageW(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    else
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    NotifyTopLevelChanged(hwnd);
    if (iconic)
        OnWindowHiddenOrDisabled(hwnd);
}

} // namespace

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command)
{
    State& s = State::Get();
    bool wasVisible = false;
    bool child = false;
    bool iconic = false;
    DWORD exStyle = 0;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || w->destroying)
            return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        child = w->parent != nullptr;
        iconic = (w->style & WS_MINIMIZE) != 0;
        exStyle = w->exStyle;
    }
    const bool show = command != SW_HIDE;
    const bool minimize = !child && (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
                                     command == SW_SHOWMINNOACTIVE || command == SW_FORCEMINIMIZE);
    // Only a minimised top-level can be restored; the same commands on another window just show
    // it.
    const bool restore = !child && iconic &&
                         (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT);
    // An activating command has no such effect on a window that stays minimised, on a child or
    // with WS_EX_NOACTIVATE.
    const bool activate = show && !child && !minimize && !(exStyle & WS_EX_NOACTIVATE) && command != SW_SHOWNA &&
                          command != SW_SHOWNOACTIVATE && !(iconic && !restore);
    // A window already in the wanted state gets neither WM_SHOWWINDOW nor a position change, but
    // it may still be minimised, restored or activated below.
    if (show != wasVisible) {
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!IsWindow(hwnd))
            return wasVisible ? TRUE : FALSE;
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        // A window shown without activation keeps its place in the z-order instead of going to the
        // top.
        if (!activate)
            flags |= SWP_NOZORDER;
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    }
    if ((minimize || restore) && IsWindow(hwnd))
        SetIconic(hwnd, minimize);
    if (activate && IsWindow(hwnd))
        SetActiveWindow(hwnd);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    if (IsDesktop(hwnd))
        return TRUE;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    return w && IsVisibleLocked(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

// Returns whether the window was disabled before. Asking for the present state sends no messages.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    State& s = State::Get();
    bool wasDisabled = false;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
    }
    if (enable && wasDisabled) {
        {
            std::lock_guard lock(s.mutex);
            if (Window* w = s.Find(hwnd)) {
                w->style &= ~WS_DISABLED;
                InvalidateWholeLocked(w);
            }
        }
        SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled, so its handler can end a capture or drag in the
        // normal state. The window may be gone afterwards, hence the new lookup.
        SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
        {
            std::lock_guard lock(s.mutex);
            if (Window* w = s.Find(hwnd)) {
                w->style |= WS_DISABLED;
                InvalidateWholeLocked(w);
            }
        }
        OnWindowHiddenOrDisabled(hwnd);
        SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Tests the window's own bit only; a disabled parent does not make the answer FALSE, unlike
// IsWindowVisible with a hidden one.
BOOL IsWindowEnabled(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// --- rectangles ---------------------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

// Null, zero size and inverted edges all count as empty. IntersectRect and UnionRect depend on
// this.
BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative values shrink the rectangle and can invert it: width 4 with dx = -3 ends at -2.
// DefaultClientFromWindow corrects that afterwards.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Built in a local, so dst may be the same rectangle as a or b. Touching edges do not overlap:
    // 0 to 10 and 10 to 20 give 10 to 10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // An empty rectangle is ignored rather than merged, otherwise (0, 0, 0, 0) would stretch (50,
    // 50)-(60, 60) to the origin.
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    if (IsRectEmpty(dst)) {
        *dst = RECT{};
        return FALSE;
    }
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (!a || !b)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE : FALSE;
}

BOOL CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

// Left and top belong to the rectangle, right and bottom do not, so of two adjoining rectangles
// only one contains a point on the common edge.
BOOL PtInRect(const RECT* rect, POINT point)
{
    if (!rect)
        return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom ? TRUE
                                                                                                            : FALSE;
}
