/*
 * Exercises the event, critical section and scoped lock wrappers together with the raw Win32 wait
 * call. Waits with a zero timeout serve as probes: they report the signal state at once, so the
 * event checks need no second thread. The lock test does start threads, and joins them before it
 * reads the shared counter.
 */
#include "platform/mfc/AfxSync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(KernelAfxSync, EventArgumentsAreInitialStateThenManualReset)
{
    CEvent manualClear(FALSE, TRUE);
    ASSERT_NE(static_cast<HANDLE>(manualClear), nullptr);
    EXPECT_FALSE(manualClear.Lock(0));
    manualClear.SetEvent();
    EXPECT_TRUE(manualClear.Lock(0));
    EXPECT_TRUE(manualClear.Lock(0)) << "manual reset stays set";
    manualClear.ResetEvent();
    EXPECT_EQ(WaitForSingleObject(manualClear.m_hObject, 0), WAIT_TIMEOUT);

    CEvent autoSet(TRUE);
    EXPECT_TRUE(autoSet.Lock(0));
    // The successful wait above consumed the signal, so a second wait finds the event unset.
    EXPECT_FALSE(autoSet.Lock(0)) << "the default is auto reset";

    CEvent named(FALSE, TRUE, L"name");
    // Giving a name leaves the object without a handle, and later calls on it report failure.
    EXPECT_EQ(named.m_hObject, nullptr);
    EXPECT_FALSE(named.Lock(0));
    EXPECT_FALSE(named.SetEvent());
}

TEST(KernelAfxSync, EventHandleIsClosedWithTheObject)
{
    HANDLE handle;
    {
        CEvent e(FALSE, TRUE);
        handle = e;
    }
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
}

TEST(KernelAfxSync, CriticalSectionAndSingleLock)
{
    CCriticalSection section;
    int counter = 0;
    std::thread workers[3];
    for (auto& w : workers)
        w = std::thread([&] {
            for (int i = 0; i < 3000; ++i) {
                CSingleLock lock(&section, TRUE);
                EXPECT_TRUE(lock.IsLocked());
                // This thread already holds the section through the scoped lock, so the call would
                // block forever if nested entry were not allowed.
                section.Lock(); // recursive
                ++counter;
                section.Unlock();
            } // the single lock unlocks here
        });
    for (auto& w : workers)
        w.join();
    // 3 threads times 3000 passes; a lost increment would leave the total lower.
    EXPECT_EQ(counter, 9000);

    CSingleLock lock(&section);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
}
