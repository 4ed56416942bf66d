/*
 * Checks the tick count, the performance counter and deadline waits, both in real time and on a
 * manual clock that moves when a test advances it. The clock mode is global, so the fixture
 * switches it on before its tests and back off afterwards. Tests with a second thread turn the
 * result of WaitUntil into 1 for a reached deadline and 0 for a stop condition.
 */
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class ManualClock : public testing::Test {
protected:
    void SetUp() override { SetManualClock(true); }
    void TearDown() override { SetManualClock(false); }
};

} // namespace

TEST(Clock, RealClockIsMonotonicAndCountersAgree)
{
    LARGE_INTEGER frequency{}, before{}, after{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // One million counts per second makes a count one microsecond, so the 3 ms sleep below is at
    // least 3000.
    EXPECT_EQ(frequency.QuadPart, 1000000);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));

    const ULONGLONG ticks = GetTickCount64();
    EXPECT_GT(ticks, 0u);
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    EXPECT_GE(after.QuadPart - before.QuadPart, 3000);
    EXPECT_GE(GetTickCount64(), ticks + 3);
    EXPECT_EQ(static_cast<ULONGLONG>(GetTickCount()) & 0xFFFFFFFFu, GetTickCount64() & 0xFFFFFFFFu);
}

TEST_F(ManualClock, StandsStillUntilAdvanced)
{
    const ULONGLONG start = GetTickCount64();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(GetTickCount64(), start);

    const uint64_t generation = veltrano::clock::Generation();
    AdvanceClock(250);
    EXPECT_EQ(GetTickCount64(), start + 250);
    EXPECT_GT(veltrano::clock::Generation(), generation);
    LARGE_INTEGER later{};
    QueryPerformanceCounter(&later);
    // Both clocks move together: 250 ms is 250 * 1000 counts.
    EXPECT_EQ(later.QuadPart - counter.QuadPart, 250000);
}

TEST_F(ManualClock, ReturningToRealTimeNeverRunsBackwards)
{
    AdvanceClock(1000000); // far ahead of the real clock
    const ULONGLONG manual = GetTickCount64();
    SetManualClock(false);
    EXPECT_GE(GetTickCount64(), manual);
    // The margin of a second covers real time that passes between the calls.
    EXPECT_LT(GetTickCount64(), manual + 1000);
    AdvanceClock(5000); // ignored on the real clock
    EXPECT_LT(GetTickCount64(), manual + 1000);
}

TEST_F(ManualClock, WaitersWakeWhenTimeIsAdvanced)
{
    // Read before the thread starts, so the first advance cannot shift the deadline.
    const uint64_t deadline = veltrano::clock::NowMs() + 30;
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = veltrano::clock::WaitUntil(deadline, [] { return false; }) ? 1 : 0; });

    AdvanceClock(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(result.load(), -1) << "30 ms have not passed on the manual clock";
    // 10 + 20 reaches the 30 ms deadline exactly.
    AdvanceClock(20);
    waiter.join();
    EXPECT_EQ(result.load(), 1);
}

TEST_F(ManualClock, StopConditionEndsAWait)
{
    std::atomic<bool> stop{false};
    std::atomic<int> result{-1};
    std::thread waiter([&] {
        result = veltrano::clock::WaitUntil(veltrano::clock::NowMs() + 1000000, [&] { return stop.load(); }) ? 1 : 0;
    });
    stop = true;
    // Setting the flag wakes nobody by itself; the notification makes a sleeping waiter test its
    // condition again.
    veltrano::clock::NotifyAll();
    waiter.join();
    EXPECT_EQ(result.load(), 0);
}

TEST(Clock, RealWaitBlocksUntilTheDeadline)
{
    const uint64_t start = veltrano::clock::NowMs();
    EXPECT_TRUE(veltrano::clock::WaitUntil(start + 20, [] { return false; }));
    EXPECT_GE(veltrano::clock::NowMs(), start + 20);
}
