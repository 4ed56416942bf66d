#pragma once
// The layer's one clock. Ticks, performance counters, timers, waits, the
// double-click time and tool-tip delays all read it, so that tests can switch
// the whole process to a manual clock and advance time by hand.
//
// Real mode: a monotonic source (CLOCK_MONOTONIC) counted from the first use.
// Manual mode: time stands still until AdvanceClock moves it; every advance
// bumps a generation counter and wakes whoever waits for time to move.

#include "platform/base/WinTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Counts microseconds of the layer clock; the frequency is 1,000,000.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

namespace veltrano::clock {

// Milliseconds of the layer clock (real or manual).
uint64_t NowMs();
// Microseconds of the layer clock (real or manual).
uint64_t NowUs();

// Test hook: true switches the process to a manual clock that starts at the
// current time and moves only through AdvanceClock; false returns to the
// real clock (which continues from where the manual clock stood, so that
// time never runs backwards).
void SetManualClock(bool manual);
bool IsManualClock();
// Moves the manual clock forward (ignored on the real clock) and wakes waiters.
void AdvanceClock(uint64_t ms);

// Bumped on every AdvanceClock and every mode switch, under Mutex().
uint64_t Generation();
// The lock and condition that guard Generation(). Timer and wait code blocks
// here: on the manual clock it is woken by every advance; on the real clock
// it should wait with a real timeout as well.
std::mutex& Mutex();
std::condition_variable& Changed();

// Blocks until the layer clock reaches `deadlineMs` or `stop` returns true
// (checked under Mutex() on every wake). On the real clock it sleeps on the
// condition with a timeout; on the manual clock it waits for advances.
// Returns true when the deadline was reached, false when `stop` ended it.
template <class Predicate>
bool WaitUntil(uint64_t deadlineMs, Predicate stop);

// Wakes every waiter without moving time (e.g. after setting a stop flag).
void NotifyAll();

// Sleep on the layer clock (returns at once for 0).
void SleepMs(uint64_t ms);

} // namespace veltrano::clock

// Global spellings of the test hooks.
inline void SetManualClock(bool manual) { veltrano::clock::SetManualClock(manual); }
inline void AdvanceClock(uint64_t ms) { veltrano::clock::AdvanceClock(ms); }

namespace veltrano::clock {

template <class Predicate>
bool WaitUntil(uint64_t deadlineMs, Predicate stop)
{
    std::unique_lock<std::mutex> lock(Mutex());
    for (;;) {
        if (stop())
            return false;
        const uint64_t now = NowMs();
        if (now >= deadlineMs)
            return true;
        if (IsManualClock()) {
            const uint64_t seen = Generation();
            // A bounded slice keeps a lost wake-up from hanging forever.
            Changed().wait_for(lock, std::chrono::milliseconds(50),
                               [&] { return Generation() != seen || stop(); });
        } else {
            Changed().wait_for(lock, std::chrono::milliseconds(deadlineMs - now));
        }
    }
}

} // namespace veltrano::clock
