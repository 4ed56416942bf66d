/*
 * Keeps the one installed screen backend, with a built-in single monitor as fallback, and gives a
 * backend access to what the window system holds. The functions that read top-levels copy the
 * values out of the shared user::State under its mutex, so the result is a snapshot that can be
 * out of date once it returns. The session functions clear what the calling thread owns.
 */
#include "platform/win32/Backend.h"

#include "platform/kernel/Kernel.h"
#include "platform/win32/UserInternal.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace veltrano::backend {

namespace {

// One 1920 x 1080 monitor with a 40 px task-bar strip at the bottom.
class DefaultScreen final : public Backend {
public:
    std::vector<Monitor> Monitors() const override
    {
        Monitor m;
        m.bounds = RECT{0, 0, 1920, 1080};
        m.work = RECT{0, 0, 1920, 1040};
        m.primary = true;
        return {m};
    }
};

std::atomic<Backend*>& Installed()
{
    static std::atomic<Backend*> installed{nullptr};
    return installed;
}

} // namespace

void SetBackend(Backend* backend) { Installed().store(backend); }

Backend& CurrentBackend()
{
    // Immortal, so that windows touched during static destruction still work.
    static Backend* fallback = new DefaultScreen;
    // Loaded once, so the null test and the reference use the same pointer even if SetBackend runs
    // on another thread in between.
    Backend* b = Installed().load();
    return b ? *b : *fallback;
}

namespace {

TopLevelState StateOf(const user::Window& w)
{
    return TopLevelState{w.hwnd, w.thread, w.rect, w.style, w.exStyle, w.destroying, w.dead};
}

} // namespace

std::vector<TopLevelState> TopLevelsBottomUp()
{
    user::State& s = user::State::Get();
    std::lock_guard lock(s.mutex);
    std::vector<TopLevelState> out;
    out.reserve(s.topLevels.size());
    // The list runs from the top of the z-order down, so it is walked backwards.
    for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend(); ++it)
        out.push_back(StateOf(**it));
    return out;
}

bool DescribeTopLevel(HWND hwnd, TopLevelState* out)
{
    user::State& s = user::State::Get();
    std::lock_guard lock(s.mutex);
    user::Window* w = s.Find(hwnd);
    // A record can outlast its window, so one that is found may still be dead. `out` is left
    // untouched whenever the answer is false.
    if (!w || w->dead || (w->style & WS_CHILD))
        return false;
    *out = StateOf(*w);
    return true;
}

HWND ActiveTopLevel()
{
    user::State& s = user::State::Get();
    std::lock_guard lock(s.mutex);
    return s.input.active;
}

uint64_t NextTimerDue(DWORD thread) { return user::NextTimerDue(thread); }

void ResetThreadSession()
{
    user::State& s = user::State::Get();
    const DWORD me = GetCurrentThreadId();
    std::vector<HWND> mine;
    {
        // Only handles are gathered under the lock. DestroyWindow runs window procedures and
        // changes this list, so it must wait until the loop and the lock are done.
        std::lock_guard lock(s.mutex);
        for (user::Window* t : s.topLevels)
            if (t->thread == me && !t->destroying)
                mine.push_back(t->hwnd);
    }
    for (HWND h : mine)
        DestroyWindow(h);
    // The queue is emptied after the windows are gone, so that anything their destruction left in
    // it goes too.
    std::lock_guard lock(s.mutex);
    if (user::ThreadQueue* q = s.QueueIfAny(me)) {
        q->posted.clear();
        q->input.clear();
        q->timers.clear();
        q->quit = false;
        q->last = MSG{};
        q->lastKey.valid = false;
        std::fill(std::begin(q->keyState), std::end(q->keyState), BYTE{0});
    }
    s.input = user::InputState{};
}

void EndThreadSession()
{
    ResetThreadSession();
    user::UninstallWaitPump();
}

} // namespace veltrano::backend
