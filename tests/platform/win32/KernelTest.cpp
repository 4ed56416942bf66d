/*
 * Exercises a Win32-style kernel layer through its public calls: threads, events, single and
 * multiple waits, the wait pump, critical sections and interlocked arithmetic. Handles are created
 * in the test, driven from the test thread or from helper threads, and closed before it ends.
 * Zero-time-out waits serve as probes of an object's state; on an auto-reset event a successful
 * probe also consumes the signal, so the order of the waits matters. Two settings outlast the call
 * that makes them: the manual clock, put back by a guard object, and the thread's wait pump, which
 * its test takes off by hand.
 */
#include "platform/kernel/Kernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// The number travels inside the pointer itself, so the caller needs no storage that outlives the
// thread: 3 passed as a pointer comes back as exit code 3.
DWORD WINAPI ReturnParameter(LPVOID parameter) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter)); }

// The caller owns the gate and has to keep it open until this thread has ended.
DWORD WINAPI WaitForEventThenReturn9(LPVOID parameter)
{
    WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
    return 9;
}

// Restores the real clock however a test ends.
struct ManualClock {
    ManualClock() { SetManualClock(true); }
    // The manual clock also governs waits on other threads. Left on, it would make later timed
    // waits depend on a clock that nobody advances.
    ~ManualClock() { SetManualClock(false); }
};

} // namespace

TEST(KernelThreads, HandleIsSignalledWhenTheRoutineReturnsWithItsResultAsExitCode)
{
    // Manual-reset and initially clear: the new thread stays blocked inside its routine, so the
    // still-running state can be checked without a race.
    HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, WaitForEventThenReturn9, gate, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());

    DWORD code = 0;
    // The query succeeds on a running thread too; only the code it writes tells running from
    // finished.
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

    SetEvent(gate);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "a thread handle stays signalled";
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 9u);
    // The thread has ended by now, so nothing waits on the gate any more when it is closed.
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_TRUE(CloseHandle(gate));
}

TEST(KernelThreads, ThreadIdsAreDistinctAndStable)
{
    std::vector<HANDLE> threads;
    // Seeded with the caller's own id, so the set reaches 9 only if the 8 new ids differ from each
    // other and from this one.
    std::set<DWORD> ids{GetCurrentThreadId()};
    for (int i = 0; i < 8; ++i) {
        DWORD id = 0;
        // The handles are closed only after the ids are counted, because Windows may hand out an
        // id again once its thread is gone.
        threads.push_back(CreateThread(nullptr, 0, ReturnParameter, reinterpret_cast<LPVOID>(uintptr_t(i)), 0, &id));
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    for (size_t i = 0; i < threads.size(); ++i) {
        ASSERT_EQ(WaitForSingleObject(threads[i], INFINITE), WAIT_OBJECT_0);
        // No thread gets 99 as its parameter, so a query that wrote nothing would fail the
        // comparison.
        DWORD code = 99;
        GetExitCodeThread(threads[i], &code);
        EXPECT_EQ(code, i);
        CloseHandle(threads[i]);
    }
}

TEST(KernelThreads, UnsupportedCreationFails)
{
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    // A suspended start is refused outright. Ignoring the flag would run the routine before its
    // creator had asked for it.
    EXPECT_EQ(CreateThread(nullptr, 0, ReturnParameter, nullptr, CREATE_SUSPENDED, nullptr), nullptr);
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeThread(nullptr, &code));
}

TEST(KernelEvents, ManualAndAutoResetSemantics)
{
    struct Case {
        BOOL manual;
        BOOL initial;
        DWORD first, second; // two zero-time-out waits after creation
    };
    // In the last row, an auto-reset event created set satisfies the first wait, which clears it,
    // so the second one times out. The manual-reset event in the second row satisfies both, as
    // waiting does not change it.
    const Case cases[] = {
        {TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manual << " initial " << c.initial);
        HANDLE e = CreateEventW(nullptr, c.manual, c.initial, nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(WaitForSingleObject(e, 0), c.first);
        EXPECT_EQ(WaitForSingleObject(e, 0), c.second);

        // In the row for a manual-reset event created set, the event is still set here, so setting
        // it again has to succeed as well.
        EXPECT_TRUE(SetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(e, 0), c.manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT);

        // The auto-reset kind was cleared by the waits above, so it is set once more to give
        // ResetEvent something to clear.
        SetEvent(e);
        EXPECT_TRUE(ResetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
        CloseHandle(e);
    }
}

TEST(KernelEvents, AutoResetReleasesOneWaiterPerSignal)
{
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (WaitForSingleObject(e, INFINITE) == WAIT_OBJECT_0)
                ++released;
        });
    for (int signal = 1; signal <= 3; ++signal) {
        SetEvent(e);
        // The next signal must not come before this one is taken. Setting an auto-reset event that
        // is still set adds nothing, so two signals would merge, one waiter would stay blocked and
        // the join would hang.
        while (released.load() < signal)
            std::this_thread::yield();
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT) << "the event cleared itself";
    }
    for (auto& t : waiters)
        t.join();
    EXPECT_EQ(released.load(), 3);
    CloseHandle(e);
}

TEST(KernelEvents, NamedEventsAreRefusedAndWrongHandlesFail)
{
    // A name makes creation fail instead of yielding an unnamed event that the caller would
    // believe to be shared.
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, L"shared"), nullptr);
    EXPECT_FALSE(SetEvent(nullptr));
    EXPECT_FALSE(ResetEvent(reinterpret_cast<HANDLE>(0x7777)));

    // Created set, so the thread passes straight through. Its handle is live but of the wrong
    // kind, unlike the null and made-up handles above.
    HANDLE gate = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, WaitForEventThenReturn9, gate, 0, nullptr);
    EXPECT_FALSE(SetEvent(thread)) << "a thread is not an event";
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(gate);
}

TEST(KernelWaits, WaitAnyReturnsTheLowestSignalledIndex)
{
    HANDLE h[3];
    // Manual-reset events keep their signals through successful waits, so the signalled set grows
    // from {2} to {1, 2} to {0, 1, 2} and the answer falls from 2 to 1 to 0.
    for (HANDLE& e : h)
        e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(h[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_OBJECT_0 + 2);
    SetEvent(h[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, 0), WAIT_OBJECT_0 + 1);
    SetEvent(h[0]);
    EXPECT_EQ(WaitForMultipleObjects(3, h, FALSE, INFINITE), WAIT_OBJECT_0);
    for (HANDLE e : h)
        CloseHandle(e);
}

TEST(KernelWaits, WaitAllNeedsEveryObjectAndClearsAutoResetOnesTogether)
{
    HANDLE h[2] = {CreateEventW(nullptr, FALSE, FALSE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    SetEvent(h[0]);
    // Only the auto-reset h[0] is set. A wait that took the objects one by one would clear it
    // before finding h[1] unset.
    EXPECT_EQ(WaitForMultipleObjects(2, h, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(h[0], 0), WAIT_OBJECT_0) << "a failed wait-all consumes nothing";

    // The single wait above consumed the signal, so h[0] needs a new one before the second round.
    SetEvent(h[0]);
    std::thread late([&] { SetEvent(h[1]); });
    // The result is the same whether h[1] is set before this wait begins or while it is blocked.
    EXPECT_EQ(WaitForMultipleObjects(2, h, TRUE, INFINITE), WAIT_OBJECT_0);
    late.join();
    EXPECT_EQ(WaitForSingleObject(h[0], 0), WAIT_TIMEOUT) << "auto-reset event cleared";
    EXPECT_EQ(WaitForSingleObject(h[1], 0), WAIT_OBJECT_0) << "manual-reset event stays set";
    CloseHandle(h[0]);
    CloseHandle(h[1]);
}

TEST(KernelWaits, InvalidArgumentsAndHandlesFail)
{
    HANDLE live = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    HANDLE closed = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    // The variable keeps the old value, which serves below as a handle that was once valid.
    ASSERT_TRUE(CloseHandle(closed));
    EXPECT_FALSE(CloseHandle(closed)) << "a handle closes once";

    EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    // With INFINITE, a bad handle has to be rejected at once; treating it as merely unsignalled
    // would hang the test.
    EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, INFINITE), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x12345), INFINITE), WAIT_FAILED);

    const HANDLE withClosed[2] = {live, closed};
    // The first handle is set and could answer a wait-any, yet the closed one beside it fails the
    // whole call.
    EXPECT_EQ(WaitForMultipleObjects(2, withClosed, FALSE, INFINITE), WAIT_FAILED);
    const HANDLE twice[2] = {live, live};
    // The same handle twice is refused for wait-any as well as for wait-all.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(0, &live, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(1, nullptr, FALSE, 0), WAIT_FAILED);
    std::vector<HANDLE> many(MAXIMUM_WAIT_OBJECTS + 1, live);
    EXPECT_EQ(WaitForMultipleObjects(DWORD(many.size()), many.data(), FALSE, 0), WAIT_FAILED);

    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    CloseHandle(live);
}

TEST(KernelWaits, HandleValuesAreNeverReused)
{
    std::set<HANDLE> seen;
    for (int i = 0; i < 100; ++i) {
        HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // Inserting reports false for a value already in the set, so a closed handle's value given
        // to a new event would show here.
        EXPECT_TRUE(seen.insert(e).second);
        CloseHandle(e);
    }
    // Because values do not come back, a stale handle fails instead of silently reaching a newer
    // object.
    for (HANDLE old : seen)
        EXPECT_EQ(WaitForSingleObject(old, 0), WAIT_FAILED);
}

TEST(KernelWaits, RealClockTimeoutLastsAtLeastItsTime)
{
    HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(e, 30), WAIT_TIMEOUT);
    // Unsigned subtraction stays right across a wrap of the tick count: from 0xFFFFFFF0 to
    // 0x0000000E is 30. Only a lower bound is checked, since a busy machine may wake the thread
    // late.
    EXPECT_GE(GetTickCount() - start, 30u);
    const DWORD beforeSleep = GetTickCount();
    Sleep(20);
    EXPECT_GE(GetTickCount() - beforeSleep, 20u);
    CloseHandle(e);
}

TEST(KernelWaits, ManualClockTimeoutsEndOnlyWhenTimeIsAdvanced)
{
    // Switched on before the first tick is read and before the threads start, so all of them count
    // on the same clock.
    ManualClock manual;
    HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A marker for a wait that has not returned; it differs from the success, time-out and failure
    // results.
    std::atomic<DWORD> waitResult{0xDEAD};
    std::atomic<bool> slept{false};
    // Read before either thread starts, so both 100 ms periods begin at this tick or later.
    const DWORD start = GetTickCount();
    std::thread waiter([&] { waitResult = WaitForSingleObject(e, 100); });
    std::thread sleeper([&] {
        Sleep(100);
        slept = true;
    });

    // Real time passing does not end the waits; only the clock does.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(waitResult.load(), 0xDEADu);
    EXPECT_FALSE(slept.load());

    // The clock moves in small steps until both threads are done. A thread that begins waiting at
    // 10 is due at 110, so a single jump of 100 made before it got there could leave it waiting
    // for good.
    while (waitResult.load() == 0xDEADu || !slept.load()) {
        AdvanceClock(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiter.join();
    sleeper.join();
    EXPECT_EQ(waitResult.load(), WAIT_TIMEOUT);
    EXPECT_GE(GetTickCount() - start, 100u) << "neither ended before 100 ms of clock time";

    // A signal still ends a wait on the manual clock at once.
    std::thread setter([&] { SetEvent(e); });
    // Nobody advances the clock at this point, so only the signal can end the wait.
    EXPECT_EQ(WaitForSingleObject(e, 1000), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(e);
}

namespace {
// The pump is a plain function without a context argument, so it shares its state with the test
// through these globals.
std::atomic<int> g_pumpCalls{0};
std::atomic<DWORD> g_pumpThread{0};
std::atomic<bool> g_messagePending{false};
// Needs no atomic: it is assigned before the pump is installed, and the pump reads it on the
// waiting thread.
HANDLE g_pumpAnswer = nullptr;

// Plays the window layer: serves a "sent message" by signalling the event the
// waiting thread waits for.
void TestPump()
{
    ++g_pumpCalls;
    g_pumpThread = GetCurrentThreadId();
    // Reading and clearing the flag in one step answers each request once, however often the pump
    // runs.
    if (g_messagePending.exchange(false))
        SetEvent(g_pumpAnswer);
}
} // namespace

TEST(KernelWaitPump, BoundedWaitsServeThePumpOnTheWaitingThread)
{
    g_pumpAnswer = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_pumpCalls = 0;
    // The call returns the pump that was installed before; null means the thread had none.
    EXPECT_EQ(SetThreadWaitPump(TestPump), nullptr);

    EXPECT_EQ(WaitForSingleObject(g_pumpAnswer, 0), WAIT_TIMEOUT);
    EXPECT_EQ(g_pumpCalls.load(), 0) << "a zero-time-out poll does not pump";

    EXPECT_EQ(WaitForSingleObject(g_pumpAnswer, 50), WAIT_TIMEOUT);
    // Five slices fit into 50 ms; asking for only two leaves room for a slow machine.
    EXPECT_GE(g_pumpCalls.load(), 2) << "a 50 ms wait runs in slices of 10 ms";
    EXPECT_EQ(g_pumpThread.load(), GetCurrentThreadId());

    // Another thread "sends" and wakes the waiter; the wait is answered from
    // inside the pump although nothing else would ever set the event.
    const DWORD self = GetCurrentThreadId();
    // The waiter's id is taken outside, as the same call inside the lambda would name the sender.
    std::thread sender([self] {
        // The flag goes up before the wake, so the pump run that the wake causes finds the
        // request.
        g_messagePending = true;
        WakeThreadWait(self);
    });
    EXPECT_EQ(WaitForSingleObject(g_pumpAnswer, INFINITE), WAIT_OBJECT_0);
    sender.join();

    // The pump comes off before its event is closed, so later waits on this thread cannot call it
    // with a dead handle.
    EXPECT_EQ(SetThreadWaitPump(nullptr), TestPump);
    g_pumpCalls = 0;
    WaitForSingleObject(g_pumpAnswer, 20);
    EXPECT_EQ(g_pumpCalls.load(), 0);
    CloseHandle(g_pumpAnswer);
}

TEST(KernelCriticalSection, RecursiveAndExclusive)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs); // the owner may enter again

    std::atomic<bool> otherInside{false};
    std::thread other([&] {
        EnterCriticalSection(&cs);
        otherInside = true;
        LeaveCriticalSection(&cs);
    });
    // Two entries need two leaves: this one takes the depth from 2 to 1, and the other thread
    // stays out until the second brings it to 0.
    LeaveCriticalSection(&cs);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(otherInside.load()) << "still held once";
    LeaveCriticalSection(&cs);
    other.join();
    EXPECT_TRUE(otherInside.load());

    int counter = 0; // plain int: only the section protects it
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                EnterCriticalSection(&cs);
                ++counter;
                LeaveCriticalSection(&cs);
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(counter, 20000);
    DeleteCriticalSection(&cs);
    // This goes beyond Win32, where using a deleted section is undefined.
    EnterCriticalSection(&cs); // deleted: does nothing rather than crash
    LeaveCriticalSection(&cs);
}

TEST(KernelInterlocked, ResultsAndAtomicity)
{
    LONG volatile v = 5;
    // Increment and decrement return the new value, while the two exchange calls return the old
    // one.
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 42), 5);
    // The new value comes before the expected one: 7 would be stored only if v held 41, and the
    // returned 42 tells the caller that it did not.
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 41), 42) << "no match: unchanged";
    EXPECT_EQ(v, 42);
    EXPECT_EQ(InterlockedCompareExchange(&v, 7, 42), 42);
    EXPECT_EQ(v, 7);

    LONG volatile shared = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                // Each round adds a net 1, so 4 threads of 10000 rounds give 40000; a lost update
                // would shift the total.
                InterlockedIncrement(&shared);
                InterlockedIncrement(&shared);
                InterlockedDecrement(&shared);
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(shared, 40000);
}
