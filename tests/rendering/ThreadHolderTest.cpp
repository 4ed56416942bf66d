#include "rendering/ThreadHolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts its deletions and announces the last one through an event.
struct CountedData : ThreadData {
    explicit CountedData(std::atomic<int>* deletions, HANDLE deleted = nullptr)
        : m_deletions(deletions), m_deleted(deleted)
    {
    }
    ~CountedData() override
    {
        ++*m_deletions;
        CloseHandle(entered);
        if (m_deleted)
            SetEvent(m_deleted);
    }
    std::atomic<int>* m_deletions;
    HANDLE m_deleted;
    std::atomic<bool> release{false};  // lets a stubborn worker go
    std::atomic<bool> finished{false}; // set by a worker on its way out
    std::atomic<bool> sawStopAtEntry{false};
    std::atomic<bool> sawStopAtExit{false};
    std::atomic<int> work{0};
    HANDLE workDone = nullptr;
    HANDLE entered = CreateEventW(nullptr, FALSE, FALSE, nullptr); // set by a worker once it has looked
};

CountedData* DataOf(LPVOID parameter)
{
    return static_cast<CountedData*>(static_cast<CThreadContext*>(parameter)->GetObject());
}

// Follows the worker protocol: polls the stop event between steps.
DWORD WINAPI CooperativeWorker(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    DataOf(parameter)->sawStopAtEntry = context->IsStopSignalled();
    SetEvent(DataOf(parameter)->entered);
    while (!context->IsStopSignalled())
        WaitForSingleObject(context->StopEvent(), INFINITE);
    return 0;
}

DWORD WINAPI ReturnAtOnce(LPVOID) { return 0; }

// Ignores the stop event until the test releases it, then still reads its data
// and its stop event: both must be alive.
DWORD WINAPI StubbornWorker(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    CountedData* data = DataOf(parameter);
    while (!data->release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    data->sawStopAtExit = context->IsStopSignalled();
    data->finished = true;
    return 0;
}

// The render-worker shape: sleeps on {stop, run} and takes work off run.
DWORD WINAPI RunEventWorker(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    CountedData* data = DataOf(parameter);
    for (;;) {
        const DWORD r = context->WaitStopOrRun(INFINITE);
        if (r != WAIT_OBJECT_0 + 1)
            return r == WAIT_OBJECT_0 ? 0 : 1;
        ResetEvent(context->RunEvent());
        ++data->work;
        SetEvent(data->workDone);
    }
}

// Switches to the manual clock. If a test is still waiting after `patienceMs`
// of real time, it starts moving the clock (10 ms per real millisecond) so a
// wrong implementation fails instead of hanging.
class ManualClockWithWatchdog {
public:
    explicit ManualClockWithWatchdog(int patienceMs)
    {
        SetManualClock(true);
        m_thread = std::thread([this, patienceMs] {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
            while (!m_done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            while (!m_done) {
                AdvanceClock(10);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ManualClockWithWatchdog()
    {
        m_done = true;
        m_thread.join();
        SetManualClock(false);
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

TEST(ThreadHolder, StopWithoutWorkerLeavesOwnedDataToTheDestructor)
{
    std::atomic<int> deletions{0};
    {
        CThreadHolder holder;
        holder.m_pObject = new CountedData(&deletions);
        holder.m_bOwns = 1;
        holder.Stop();
        holder.Stop();
        EXPECT_EQ(deletions.load(), 0);
        EXPECT_NE(holder.m_pObject, nullptr);
    }
    EXPECT_EQ(deletions.load(), 1);
}

TEST(ThreadHolder, CooperativeWorkerStopsWithinTheFirstWait)
{
    std::atomic<int> deletions{0};
    CThreadHolder holder;
    ASSERT_TRUE(holder.Start(CooperativeWorker, new CountedData(&deletions), TRUE));
    ASSERT_NE(holder.m_hThread, nullptr);

    // On the manual clock no 10 ms wait can time out unless time is moved, so
    // an unchanged clock proves the worker ended on the signal, in round one.
    ManualClockWithWatchdog clock(1000);
    const DWORD before = GetTickCount();
    holder.Stop();
    EXPECT_EQ(GetTickCount(), before);
    EXPECT_EQ(holder.m_hThread, nullptr);
    EXPECT_EQ(holder.m_pObject, nullptr);
    EXPECT_EQ(deletions.load(), 1);
    EXPECT_EQ(WaitForSingleObject(holder.StopEvent(), 0), WAIT_OBJECT_0) << "the stop event stays signalled";

    holder.Stop(); // a second stop does nothing
    EXPECT_EQ(deletions.load(), 1);
}

TEST(ThreadHolder, WorkerThatAlreadyReturnedIsClosedAtOnce)
{
    std::atomic<int> deletions{0};
    CThreadHolder holder;
    ASSERT_TRUE(holder.Start(ReturnAtOnce, new CountedData(&deletions), TRUE));
    WaitForSingleObject(holder.m_hThread, INFINITE);
    HANDLE old = holder.m_hThread;
    holder.Stop();
    EXPECT_EQ(holder.m_hThread, nullptr);
    EXPECT_EQ(WaitForSingleObject(old, 0), WAIT_FAILED) << "the handle was closed";
    EXPECT_EQ(deletions.load(), 1);
}

TEST(ThreadHolder, RestartDoesNotSeeTheOldStopSignal)
{
    std::atomic<int> deletions{0};
    CountedData data(&deletions); // kept by the starter, as in the program
    CThreadHolder holder;
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(holder.Start(CooperativeWorker, &data, FALSE));
        ASSERT_EQ(WaitForSingleObject(data.entered, 5000), WAIT_OBJECT_0);
        holder.Stop();
        EXPECT_FALSE(data.sawStopAtEntry.load()) << "run " << run;
        EXPECT_EQ(holder.m_pObject, &data) << "unowned data stays with the holder";
    }
    EXPECT_EQ(deletions.load(), 0);
}

TEST(ThreadHolder, WorkerIgnoringStopIsDetachedAndNothingIsFreedUnderIt)
{
    std::atomic<int> deletions{0};
    HANDLE deleted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto* data = new CountedData(&deletions, deleted);
    std::atomic<int> otherDeletions{0};
    CountedData nextData(&otherDeletions);
    {
        CThreadHolder holder;
        ASSERT_TRUE(holder.Start(StubbornWorker, data, TRUE));
        {
            ManualClockWithWatchdog clock(0); // drive the 200 rounds quickly
            const DWORD before = GetTickCount();
            holder.Stop();
            EXPECT_GE(GetTickCount() - before, 2000u) << "all 200 rounds of 10 ms were waited";
        }
        EXPECT_EQ(holder.m_hThread, nullptr);
        EXPECT_EQ(holder.m_pObject, nullptr);
        EXPECT_EQ(deletions.load(), 0) << "the detached worker still owns its data";

        // The holder is reusable at once, with a stop event of its own.
        ASSERT_TRUE(holder.Start(CooperativeWorker, &nextData, FALSE));
        ASSERT_EQ(WaitForSingleObject(nextData.entered, 5000), WAIT_OBJECT_0);
        holder.Stop();
        EXPECT_FALSE(nextData.sawStopAtEntry.load());
    } // the holder is gone; the detached worker still runs

    EXPECT_FALSE(data->finished.load());
    data->release = true;
    ASSERT_EQ(WaitForSingleObject(deleted, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(deletions.load(), 1) << "freed once, after the worker let go";
    CloseHandle(deleted);
}

TEST(ThreadHolder, DestructorWaitsForADetachedWorkerThatReadsUnownedData)
{
    std::atomic<int> deletions{0};
    CountedData data(&deletions);
    std::thread releaser;
    {
        CThreadHolder holder;
        ASSERT_TRUE(holder.Start(StubbornWorker, &data, FALSE));
        {
            ManualClockWithWatchdog clock(0);
            holder.Stop();
        }
        EXPECT_EQ(holder.m_hThread, nullptr);
        EXPECT_FALSE(data.finished.load());
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            data.release = true;
        });
    }
    EXPECT_TRUE(data.finished.load()) << "the destructor returned before the worker was done with the data";
    EXPECT_TRUE(data.sawStopAtExit.load());
    releaser.join();
    EXPECT_EQ(deletions.load(), 0);
}

TEST(ThreadHolder, RunEventWorkerDoesWorkOnDemandAndStopsWhileBlocked)
{
    std::atomic<int> deletions{0};
    CountedData data(&deletions);
    data.workDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CThreadHolderEx holder;
    EXPECT_EQ(WaitForSingleObject(holder.RunEvent(), 0), WAIT_TIMEOUT) << "created clear";
    EXPECT_EQ(WaitForSingleObject(holder.StopEvent(), 0), WAIT_TIMEOUT) << "created clear";

    ASSERT_TRUE(holder.Start(RunEventWorker, &data, FALSE));
    ASSERT_EQ(WaitForSingleObject(data.workDone, 5000), WAIT_OBJECT_0) << "the first work is done at once";
    EXPECT_EQ(data.work.load(), 1);

    SetEvent(holder.RunEvent());
    ASSERT_EQ(WaitForSingleObject(data.workDone, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(data.work.load(), 2);

    DWORD code = 99;
    HANDLE thread = holder.m_hThread;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, STILL_ACTIVE);
    holder.Stop(); // the worker is blocked on {stop, run}
    EXPECT_EQ(holder.m_hThread, nullptr);
    EXPECT_EQ(data.work.load(), 2);
    CloseHandle(data.workDone);
}

TEST(ThreadHolder, StopOnTheRunEventTieEndsTheWorker)
{
    std::atomic<int> deletions{0};
    CountedData data(&deletions);
    data.workDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CThreadHolderEx holder;
    ASSERT_TRUE(holder.Start(RunEventWorker, &data, FALSE));
    ASSERT_EQ(WaitForSingleObject(data.workDone, 5000), WAIT_OBJECT_0);
    // Both set while the worker is about to wait: stop, listed first, wins.
    SetEvent(holder.StopEvent());
    SetEvent(holder.RunEvent());
    ASSERT_EQ(WaitForSingleObject(holder.m_hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeThread(holder.m_hThread, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(data.work.load(), 1) << "no work is taken once stop is set";
    holder.Stop();
    CloseHandle(data.workDone);
}

namespace {
std::atomic<bool> g_sentPending{false};
HANDLE g_sentAnswer = nullptr;

// Plays the window layer's service of a cross-thread send on the UI thread.
void AnswerSentMessage()
{
    if (g_sentPending.exchange(false))
        SetEvent(g_sentAnswer);
}

// Sends to the UI thread and blocks until it answers, like a worker that
// delivers its results by sent message, and only then looks at stop.
DWORD WINAPI SendingWorker(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    CountedData* data = DataOf(parameter);
    const DWORD ui = static_cast<DWORD>(reinterpret_cast<uintptr_t>(data->m_pOwner));
    SetEvent(data->entered);
    while (!context->IsStopSignalled())
        Sleep(1);
    g_sentPending = true;
    WakeThreadWait(ui);
    WaitForSingleObject(g_sentAnswer, INFINITE);
    data->finished = true;
    return 0;
}
} // namespace

TEST(ThreadHolder, StopKeepsServingWhatTheWorkerSendsToTheStoppingThread)
{
    g_sentAnswer = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const WaitPump previous = SetThreadWaitPump(AnswerSentMessage);
    std::atomic<int> deletions{0};
    CountedData data(&deletions);
    data.m_pOwner = reinterpret_cast<void*>(uintptr_t(GetCurrentThreadId()));
    {
        CThreadHolder holder;
        ASSERT_TRUE(holder.Start(SendingWorker, &data, FALSE));
        ASSERT_EQ(WaitForSingleObject(data.entered, 5000), WAIT_OBJECT_0);
        holder.Stop();
        EXPECT_TRUE(data.finished.load()) << "the worker was left blocked in its send and detached";
        SetEvent(g_sentAnswer); // on failure, let the worker go before the holder waits for it
    }
    SetThreadWaitPump(previous);
    CloseHandle(g_sentAnswer);
}
