// The message queue: sending (same thread and across threads), posting,
// retrieval in the platform's priority order, dispatch, timers and the
// hooks.

#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/Backend.h"
#include "platform/win32/UserInternal.h"

#include <algorithm>
#include <chrono>

namespace veltrano::user {

namespace {

// Moves messages between threads and windows through one ThreadQueue per thread, kept in the
// shared State. Posts and cross-thread sends are added to the target's queue under State's mutex
// and the target is woken; Retrieve, the common core of GetMessageW and PeekMessageW, takes them
// out on the owning thread, and DispatchMessageW calls the window. Window, timer and hook
// procedures are called with the mutex released, because they call back into these functions.
// Helpers whose names end in Locked expect the caller to hold that mutex.
DWORD Me() { return GetCurrentThreadId(); }

uintptr_t g_nextHook = 0x20000;

// Gives shared ownership, so the record outlives its removal from s.windows while the caller runs
// without the mutex. Null for an unknown or dead handle.
std::shared_ptr<Window> KeepAlive(State& s, HWND hwnd)
{
    auto it = s.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == s.windows.end() || it->second->dead)
        return nullptr;
    return it->second;
}

// A null filter accepts every window, -1 accepts only messages without a window, and another
// handle must match exactly, so children of the filter window do not pass. The range is inclusive;
// 0 and 0 together switch it off.
bool MatchesFilter(const MSG& m, HWND filter, UINT lo, UINT hi)
{
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        if (m.hwnd)
            return false;
    } else if (filter && m.hwnd != filter) {
        return false;
    }
    if (lo == 0 && hi == 0)
        return true;
    return m.message >= lo && m.message <= hi;
}

MSG MakeMessage(State& s, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(clock::NowMs());
    m.pt = s.input.cursor;
    return m;
}

// Parents before children, top-levels in z-order.
Window* FindPaintLocked(State& s, DWORD thread, HWND filter)
{
    // Filled in reverse so that the front of topLevels, the highest window, is popped first. The
    // children below are pushed in reverse for the same reason.
    std::vector<Window*> stack(s.topLevels.rbegin(), s.topLevels.rend());
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        // Skipping a window here skips its whole subtree, as its children are not pushed.
        if (!(w->style & WS_VISIBLE) || w->dead || (!w->parent && (w->style & WS_MINIMIZE)))
            continue;
        // A window of another thread is not returned, yet the walk still goes on to its children,
        // which may belong to this thread.
        if (w->thread == thread && w->updatePending && (!filter || filter == w->hwnd))
            return w;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

// Due timers and pending paints are not counted as work: GetMessageW shortens its wait for timers
// and finds paints on its next Retrieve.
bool HasWorkLocked(ThreadQueue& q) { return !q.posted.empty() || !q.sent.empty() || q.quit || !q.input.empty(); }

uint64_t NextTimerDueLocked(ThreadQueue& q)
{
    uint64_t next = UINT64_MAX;
    for (const Timer& t : q.timers)
        next = std::min(next, t.due);
    return next;
}

// One retrieval attempt in the platform's order. Serves incoming sends first.
bool Retrieve(MSG* out, HWND filter, UINT lo, UINT hi, UINT remove)
{
    // Done before the mutex is taken, since the window procedures of the incoming sends run inside
    // this call.
    ServeSentMessages();
    State& s = State::Get();
    const DWORD me = Me();
    // Without PM_REMOVE everything stays as it was: the message stays queued, the quit flag set
    // and the timer due, so the next attempt finds them again.
    const bool take = (remove & PM_REMOVE) != 0;
    std::unique_lock lock(s.mutex);
    ThreadQueue& q = s.Queue(me);

    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (MatchesFilter(*it, filter, lo, hi)) {
            *out = *it;
            if (take)
                q.posted.erase(it);
            q.last = *out;
            return true;
        }
    }
    // WM_QUIT waits until no posted message matches. It is not tested against the filter, so a
    // filtered loop ends too.
    if (q.quit) {
        *out = MakeMessage(s, nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
        if (take)
            q.quit = false;
        q.last = *out;
        return true;
    }
    // Raw input becomes a message on demand. The front entry is popped, cooked with the mutex
    // released and pushed back as a Cooked entry, which the next round tests against the filter;
    // if CookInput returns false the entry is dropped.
    while (!q.input.empty()) {
        RawInput& front = q.input.front();
        if (front.kind == RawInput::Cooked) {
            // A cooked message that fails the filter stops the search, so later input cannot
            // overtake it.
            if (!MatchesFilter(front.cooked, filter, lo, hi))
                break;
            *out = front.cooked;
            if (take)
                q.input.pop_front();
            q.last = *out;
            return true;
        }
        RawInput raw = front;
        q.input.pop_front();
        lock.unlock();
        MSG cooked{};
        bool ok = CookInput(raw, &cooked);
        lock.lock();
        if (!ok)
            continue;
        RawInput c;
        c.kind = RawInput::Cooked;
        c.cooked = cooked;
        s.Queue(me).input.push_front(c);
    }
    if (Window* w = FindPaintLocked(s, me, (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) ? nullptr : filter)) {
        MSG m = MakeMessage(s, w->hwnd, WM_PAINT, 0, 0);
        // WM_PAINT has a window, so the filter -1 excludes it. The request is not cleared here,
        // even with PM_REMOVE: WM_PAINT comes again for as long as updatePending stays set.
        if (filter != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) && MatchesFilter(m, filter, lo, hi)) {
            *out = m;
            q.last = m;
            return true;
        }
    }
    const uint64_t now = clock::NowMs();
    Timer* due = nullptr;
    // Of the due timers that pass the filter the one due earliest wins. With now at 100, a timer
    // due at 80 goes before one due at 90.
    for (Timer& t : q.timers) {
        if (t.due > now)
            continue;
        MSG m{};
        m.hwnd = t.hwnd;
        m.message = WM_TIMER;
        if (!MatchesFilter(m, filter, lo, hi))
            continue;
        if (!due || t.due < due->due)
            due = &t;
    }
    if (due) {
        *out = MakeMessage(s, due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc));
        // Counted from now, not from the old due time, so missed periods merge into one message:
        // with period 10, due 100 and now 135, one WM_TIMER comes out and the next is due at 145.
        if (take)
            due->due = now + due->period;
        q.last = *out;
        return true;
    }
    return false;
}

} // namespace

uint64_t NextTimerDue(DWORD thread)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    ThreadQueue* q = s.QueueIfAny(thread);
    return q ? NextTimerDueLocked(*q) : UINT64_MAX;
}

namespace {

// The hook chain being run on this thread, so that CallNextHookEx finds the
// next hook whatever handle it is given (the platform ignores it).
struct HookFrame {
    // Shared ownership keeps a hook's record valid if it is unhooked while this chain runs.
    std::vector<std::shared_ptr<Hook>> chain;
    size_t index = 0;
};
// The innermost run is at the back: a hook that sends a message can start another RunHooks, which
// pushes its own frame and pops it before it returns.
thread_local std::vector<HookFrame*> t_hookFrames;

// Runs the first hook from position i on that is not removed. Later hooks run only if that hook
// calls CallNextHook, so a hook that does not call it ends the chain with its own result.
LRESULT CallHookAt(HookFrame& frame, size_t i, int code, WPARAM wParam, LPARAM lParam)
{
    while (i < frame.chain.size() && frame.chain[i]->removed)
        ++i;
    if (i >= frame.chain.size())
        return 0;
    // The index is put back afterwards, so a hook that passes the call on twice reaches the same
    // next hook both times.
    const size_t saved = frame.index;
    frame.index = i;
    LRESULT r = frame.chain[i]->proc(code, wParam, lParam);
    frame.index = saved;
    return r;
}

} // namespace

// Copies this thread's hooks of the type under the mutex and runs the copy without it, so a hook
// may add or remove hooks; an added one takes part from the next run on.
LRESULT RunHooks(int type, int code, WPARAM wParam, LPARAM lParam)
{
    State& s = State::Get();
    HookFrame frame;
    {
        std::lock_guard lock(s.mutex);
        for (auto& h : s.Queue(Me()).hooks)
            if (h->type == type)
                frame.chain.push_back(h);
    }
    if (frame.chain.empty())
        return 0;
    t_hookFrames.push_back(&frame);
    LRESULT r = CallHookAt(frame, 0, code, wParam, lParam);
    t_hookFrames.pop_back();
    return r;
}

// Must run on the window's own thread: SendMessageW calls it for that case and ServeSentMessages
// for sends from other threads. The result of the WH_CALLWNDPROC hooks is ignored.
LRESULT SendOnThread(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromThisThread)
{
    State& s = State::Get();
    std::shared_ptr<Window> keep;
    {
        std::lock_guard lock(s.mutex);
        keep = KeepAlive(s, hwnd);
        if (!keep)
            return 0;
    }
    CWPSTRUCT cwp{lParam, wParam, msg, hwnd};
    RunHooks(WH_CALLWNDPROC, HC_ACTION, fromThisThread ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
    WNDPROC proc;
    {
        std::lock_guard lock(s.mutex);
        // A hook may have destroyed the window or replaced its procedure, so both are read only
        // now.
        if (keep->dead)
            return 0;
        proc = keep->proc;
    }
    // `keep` holds the record while the procedure runs, even if it destroys
    // the window or deletes its own object.
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT CallNextHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (t_hookFrames.empty())
        return 0;
    HookFrame& frame = *t_hookFrames.back();
    return CallHookAt(frame, frame.index + 1, code, wParam, lParam);
}

// Runs the sends waiting for this thread, oldest first, until none is left, including those that
// arrive meanwhile. Returns whether at least one ran.
bool ServeSentMessages()
{
    State& s = State::Get();
    const DWORD me = Me();
    bool served = false;
    for (;;) {
        std::shared_ptr<SentMessage> sm;
        {
            std::lock_guard lock(s.mutex);
            ThreadQueue* q = s.QueueIfAny(me);
            if (!q || q->sent.empty())
                break;
            sm = q->sent.front();
            q->sent.pop_front();
            // Set in the same lock as the removal from the queue. The sender withdraws a message
            // only while this is false, so a message is either run or withdrawn, not both.
            sm->started = true;
            // A counter rather than a flag, because a procedure may serve further sends while it
            // runs. InSendMessage reads it.
            ++q->inCrossThreadSend;
        }
        LRESULT result = SendOnThread(sm->hwnd, sm->msg, sm->wParam, sm->lParam, false);
        {
            std::lock_guard lock(s.mutex);
            --s.Queue(me).inCrossThreadSend;
            sm->result = result;
            sm->done = true;
            s.Wake(sm->sender);
        }
        served = true;
    }
    return served;
}

void ServeSentMessagesPump() { ServeSentMessages(); }

// Undoes for the calling thread what CreateWindowExW installed. A second call finds pumpInstalled
// false and does nothing.
void UninstallWaitPump()
{
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        ThreadQueue* q = s.QueueIfAny(GetCurrentThreadId());
        if (!q || !q->pumpInstalled)
            return;
        q->pumpInstalled = false;
    }
    WaitPump previous = SetThreadWaitPump(nullptr);
    if (previous != &ServeSentMessagesPump)
        SetThreadWaitPump(previous); // someone else's pump: leave it
}

} // namespace veltrano::user

using namespace veltrano::user;
namespace clk = veltrano::clock;

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// A send within the thread is a plain call. Otherwise the message goes into the target's queue and
// the caller blocks until it was served or has failed. A result of 0 may come from the procedure,
// an unknown window or a failed send.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    State& s = State::Get();
    const DWORD me = GetCurrentThreadId();
    DWORD target = 0;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return 0;
        target = w->thread;
    }
    if (target == me)
        return SendOnThread(hwnd, msg, wParam, lParam, true);

    auto sm = std::make_shared<SentMessage>();
    sm->hwnd = hwnd;
    sm->msg = msg;
    sm->wParam = wParam;
    sm->lParam = lParam;
    sm->sender = me;
    {
        std::lock_guard lock(s.mutex);
        // Makes sure the sender has a queue: State::Wake signals the condition variable of an
        // existing queue only, and the answer is announced that way.
        s.Queue(me);
        s.Queue(target).sent.push_back(sm);
        s.Wake(target);
    }
    WakeThreadWait(target);
    for (;;) {
        // While it waits, the sender serves what others send to it, so that
        // two threads sending to each other do not lock up.
        ServeSentMessages();
        std::unique_lock lock(s.mutex);
        if (sm->done)
            break;
        // Covers a window that died between the lookup above and the push, when ForgetWindowLocked
        // had already gone through the queue. Without this nobody would finish the message.
        if (!sm->started && !s.Find(hwnd)) {
            auto& sent = s.Queue(target).sent;
            sent.erase(std::remove(sent.begin(), sent.end(), sm), sent.end());
            sm->failed = true;
            break;
        }
        ThreadQueue& mine = s.Queue(me);
        // A send that arrived after ServeSentMessages returned has already given its signal, so it
        // is served now instead of after a sleep.
        if (!mine.sent.empty())
            continue;
        mine.changed.wait_for(lock, std::chrono::milliseconds(20));
    }
    return sm->failed ? 0 : sm->result;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    State& s = State::Get();
    DWORD target = 0;
    {
        std::lock_guard lock(s.mutex);
        MSG m{};
        if (!hwnd) {
            target = GetCurrentThreadId();
        } else {
            Window* w = s.Find(hwnd);
            if (!w)
                return FALSE;
            target = w->thread;
        }
        m.hwnd = hwnd;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        m.time = static_cast<DWORD>(clk::NowMs());
        m.pt = s.input.cursor;
        s.Queue(target).posted.push_back(m);
        s.Wake(target);
    }
    WakeThreadWait(target);
    return TRUE;
}

// Does not create a queue: a thread without one gives FALSE. The message has no window, so
// DispatchMessageW calls no window procedure for it and the thread's loop must handle it.
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        ThreadQueue* q = s.QueueIfAny(threadId);
        if (!q)
            return FALSE;
        MSG m{};
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        m.time = static_cast<DWORD>(clk::NowMs());
        m.pt = s.input.cursor;
        q->posted.push_back(m);
        s.Wake(threadId);
    }
    WakeThreadWait(threadId);
    return TRUE;
}

// Sets a flag instead of queueing a message, which lets Retrieve keep WM_QUIT behind posted
// messages. A second call before that only replaces the exit code.
void PostQuitMessage(int exitCode)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    ThreadQueue& q = s.Queue(GetCurrentThreadId());
    q.quit = true;
    q.quitCode = exitCode;
    q.changed.notify_all();
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg)
        return FALSE;
    if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) && !IsWindow(hwnd))
        return FALSE;
    return Retrieve(msg, hwnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

// Alternates between Retrieve and a bounded wait. The result has three values: FALSE for WM_QUIT,
// -1 for a null pointer or bad window, TRUE otherwise.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) && !IsWindow(hwnd))
        return -1;
    State& s = State::Get();
    const DWORD me = GetCurrentThreadId();
    for (;;) {
        if (Retrieve(msg, hwnd, filterMin, filterMax, PM_REMOVE))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        std::unique_lock lock(s.mutex);
        ThreadQueue& q = s.Queue(me);
        if (HasWorkLocked(q))
            continue;
        // On the manual clock a test moves time; poll for it in short slices.
        auto slice = std::chrono::milliseconds(5);
        if (!clk::IsManualClock()) {
            uint64_t next = NextTimerDueLocked(q);
            uint64_t now = clk::NowMs();
            // Sleeps at most 50 ms and less when a timer is nearer. With now at 1000, a timer due
            // at 1030 gives 30, one at 1200 gives 50 and one at 990 gives 0.
            uint64_t wait = next == UINT64_MAX ? 50 : (next > now ? std::min<uint64_t>(next - now, 50) : 0);
            slice = std::chrono::milliseconds(wait);
        }
        lock.unlock();
        if (veltrano::backend::CurrentBackend().WaitForInput(me, static_cast<unsigned>(slice.count())))
            continue;
        lock.lock();
        if (HasWorkLocked(s.Queue(me)))
            continue;
        // The check above and this wait share one hold of the mutex, so a post cannot slip in
        // between them unnoticed.
        s.Queue(me).changed.wait_for(lock, slice);
    }
}

// TRUE does not prove that a message is there, since the waits end after a short time. Callers
// peek and call again.
BOOL WaitMessage()
{
    State& s = State::Get();
    std::unique_lock lock(s.mutex);
    ThreadQueue& q = s.Queue(GetCurrentThreadId());
    if (HasWorkLocked(q))
        return TRUE;
    lock.unlock();
    if (veltrano::backend::CurrentBackend().WaitForInput(GetCurrentThreadId(), 5))
        return TRUE;
    lock.lock();
    if (HasWorkLocked(s.Queue(GetCurrentThreadId())))
        return TRUE;
    s.Queue(GetCurrentThreadId()).changed.wait_for(lock, std::chrono::milliseconds(5));
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    State& s = State::Get();
    char32_t ch = 0;
    {
        std::lock_guard lock(s.mutex);
        ThreadQueue& q = s.Queue(GetCurrentThreadId());
        // The stored text belongs to this message only if key and time both agree; for any other
        // key-down only the rules below can supply a character.
        if (q.lastKey.valid && q.lastKey.vk == msg->wParam && q.lastKey.time == msg->time)
            ch = q.lastKey.ch;
        // Ctrl together with Alt does not count as Ctrl, so text typed with AltGr keeps its own
        // character. For Ctrl alone, Ctrl+C gives 'C' - 'A' + 1 = 3.
        const bool ctrl = (q.keyState[VK_CONTROL] & 0x80) != 0 && !(q.keyState[VK_MENU] & 0x80);
        // Ctrl+letter types its control code whatever the key's own text.
        if (ctrl && msg->wParam >= 'A' && msg->wParam <= 'Z')
            ch = static_cast<char32_t>(msg->wParam - 'A' + 1);
        if (!ch) {
            switch (msg->wParam) {
            case VK_BACK: ch = 8; break;
            case VK_TAB: ch = 9; break;
            case VK_RETURN: ch = 13; break;
            case VK_ESCAPE: ch = 27; break;
            default: break;
            }
        }
    }
    if (!ch)
        return FALSE;
    PostMessageW(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch),
                 msg->lParam);
    return TRUE;
}

// Calls the procedure directly, so the WH_CALLWNDPROC hooks do not see dispatched messages. A
// window of another thread gets nothing and the result is 0.
LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    State& s = State::Get();
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only a timer that exists with this procedure is called: a forged
        // WM_TIMER must not jump to an arbitrary address.
        TIMERPROC proc = nullptr;
        {
            std::lock_guard lock(s.mutex);
            ThreadQueue& q = s.Queue(GetCurrentThreadId());
            // Looked up at dispatch time, so a timer killed after its message was retrieved is no
            // longer called.
            for (const Timer& t : q.timers)
                if (t.hwnd == msg->hwnd && t.id == msg->wParam &&
                    reinterpret_cast<LPARAM>(t.proc) == msg->lParam)
                    proc = t.proc;
        }
        if (proc)
            proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(clk::NowMs()));
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    std::shared_ptr<Window> keep;
    WNDPROC proc = nullptr;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.windows.find(reinterpret_cast<uintptr_t>(msg->hwnd));
        if (it == s.windows.end() || it->second->dead || it->second->thread != GetCurrentThreadId())
            return 0;
        keep = it->second;
        proc = keep->proc;
    }
    const LRESULT result = proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
    // A paint handler that validated without BeginPaint leaves the frame:
    // it is painted now, so that a frame alone never asks for WM_PAINT again.
    if (msg->message == WM_PAINT && TakeFramePending(msg->hwnd))
        SendMessageW(msg->hwnd, WM_NCPAINT, 1, 0);
    return result;
}

// Position from the last message that Retrieve returned, not the present one. Each coordinate is
// cut to 16 bits, so negative ones must be sign-extended by the caller.
DWORD GetMessagePos()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    const MSG& m = s.Queue(GetCurrentThreadId()).last;
    return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

LONG GetMessageTime()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return static_cast<LONG>(s.Queue(GetCurrentThreadId()).last.time);
}

BOOL InSendMessage()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return s.Queue(GetCurrentThreadId()).inCrossThreadSend > 0 ? TRUE : FALSE;
}

// --- timers ------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    DWORD thread = GetCurrentThreadId();
    // A window timer can be set only by the window's own thread. Without a window the passed id is
    // ignored and a new one is made, so such a call does not replace a timer.
    if (hwnd) {
        Window* w = s.Find(hwnd);
        if (!w || w->thread != thread || w->destroying)
            return 0;
    } else {
        id = ++s.nextThreadTimerId;
    }
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    ThreadQueue& q = s.Queue(thread);
    const uint64_t due = clk::NowMs() + elapse;
    for (Timer& t : q.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.period = elapse;
            t.due = due;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    q.timers.push_back(Timer{hwnd, id, elapse, due, proc});
    q.changed.notify_all();
    // Id 0 is reported as 1 because 0 means failure. The stored id stays 0, and that is what
    // WM_TIMER carries and KillTimer looks for.
    return hwnd ? (id ? id : 1) : id;
}

// Searches the calling thread's timers only. No queued message has to be purged, because Retrieve
// makes WM_TIMER on demand.
BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    ThreadQueue& q = s.Queue(GetCurrentThreadId());
    auto it = std::find_if(q.timers.begin(), q.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == q.timers.end())
        return FALSE;
    q.timers.erase(it);
    return TRUE;
}

// --- hooks -------------------------------------------------------------------------

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    // Other hook types are refused with null. Thread 0 means the calling thread here, not all
    // threads.
    if ((idHook != WH_CALLWNDPROC && idHook != WH_CBT) || !proc)
        return nullptr;
    if (threadId == 0)
        threadId = GetCurrentThreadId();
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    auto hook = std::make_shared<Hook>();
    g_nextHook += 4;
    hook->handle = reinterpret_cast<HHOOK>(g_nextHook);
    hook->proc = proc;
    hook->type = idHook;
    auto& hooks = s.Queue(threadId).hooks;
    // Inserted at the front, so the newest hook runs first and CallNextHookEx leads to the older
    // ones.
    hooks.insert(hooks.begin(), hook);
    s.hookThreads[g_nextHook] = threadId;
    return hook->handle;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam)
{
    return CallNextHook(code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    auto owner = s.hookThreads.find(reinterpret_cast<uintptr_t>(hook));
    if (owner == s.hookThreads.end())
        return FALSE;
    auto& hooks = s.Queue(owner->second).hooks;
    // The removed mark also reaches copies of the chain that are running now, where CallHookAt
    // skips it; erasing the hook from the list alone would not.
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if ((*it)->handle == hook) {
            (*it)->removed = true;
            hooks.erase(it);
            break;
        }
    s.hookThreads.erase(owner);
    return TRUE;
}
