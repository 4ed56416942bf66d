/*
 * Keeps one process-wide microsecond clock that is either CLOCK_MONOTONIC plus an offset or a
 * counter moved by hand, and derives tick counts and the performance counter from it. Reading the
 * time loads atomics without a lock; mode switches and advances change them under one mutex, raise
 * the generation and then signal the condition variable that WaitUntil blocks on.
 */
#include "platform/kernel/Clock.h"

#include <atomic>
#include <ctime>
#include <thread>

namespace veltrano::clock {
namespace {

struct ClockState {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> manual{false};
    // Manual time, and the offset that keeps real time continuous after a
    // return from the manual clock (both in microseconds).
    std::atomic<uint64_t> manualUs{0};
    std::atomic<int64_t> realOffsetUs{0};
    std::atomic<uint64_t> generation{0};
    uint64_t originUs = 0;
};

uint64_t MonotonicUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

// Immortal: timers and waits may read the clock during static destruction.
ClockState& State()
{
    static ClockState* state = [] {
        auto* s = new ClockState;
        // Start well above zero so that tick arithmetic of callers (now - then)
        // never sees a tick count of 0 meaning "never".
        s->originUs = MonotonicUs() - 1000000u;
        return s;
    }();
    return *state;
}

uint64_t RealUs(ClockState& s)
{
    // The sum is signed because the offset turns negative when manual time lagged: leaving manual
    // mode at 7 s while the raw count is 10 s stores -3 s, so real time resumes at 7 s.
    return static_cast<uint64_t>(static_cast<int64_t>(MonotonicUs() - s.originUs) + s.realOffsetUs.load());
}

} // namespace

// Takes no lock, and must not: WaitUntil calls it through NowMs while already holding the
// non-recursive mutex.
uint64_t NowUs()
{
    ClockState& s = State();
    if (s.manual.load())
        return s.manualUs.load();
    return RealUs(s);
}

uint64_t NowMs() { return NowUs() / 1000u; }

void SetManualClock(bool manual)
{
    ClockState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (manual == s.manual.load())
            return;
        if (manual) {
            // The frozen time is stored before the flag, so a lock-free reader that sees manual
            // mode also finds a valid time.
            s.manualUs.store(RealUs(s));
            s.manual.store(true);
        } else {
            // Continue from the manual time: never run backwards.
            const uint64_t now = s.manualUs.load();
            const uint64_t raw = MonotonicUs() - s.originUs;
            s.realOffsetUs.store(static_cast<int64_t>(now) - static_cast<int64_t>(raw));
            s.manual.store(false);
        }
        // Raised under the mutex, so a waiter cannot miss the change between testing the
        // generation and blocking.
        s.generation.fetch_add(1);
    }
    s.changed.notify_all();
}

bool IsManualClock() { return State().manual.load(); }

void AdvanceClock(uint64_t ms)
{
    ClockState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.manual.load())
            return;
        s.manualUs.fetch_add(ms * 1000u);
        s.generation.fetch_add(1);
    }
    s.changed.notify_all();
}

uint64_t Generation() { return State().generation.load(); }
std::mutex& Mutex() { return State().mutex; }
std::condition_variable& Changed() { return State().changed; }

void NotifyAll()
{
    ClockState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.generation.fetch_add(1);
    }
    s.changed.notify_all();
}

void SleepMs(uint64_t ms)
{
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    const uint64_t deadline = NowMs() + ms;
    // The predicate never stops the wait, so it ends at the deadline; on the manual clock another
    // thread has to advance the time.
    WaitUntil(deadline, [] { return false; });
}

} // namespace veltrano::clock

// The cast keeps the low 32 bits, so this count wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(veltrano::clock::NowMs()); }
ULONGLONG GetTickCount64() { return veltrano::clock::NowMs(); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = static_cast<LONGLONG>(veltrano::clock::NowUs());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 1000000;
    return TRUE;
}
