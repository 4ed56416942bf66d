// The message queue: priority order, posting and sending across threads,
// nested loops, subclassing and timers.

#include "platform/backend/Headless.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/User.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Drives the message queue through posts, sends, input, painting and timers and checks the order,
// the thread and the results of their delivery. Windows come from a recorder, whose handlers act
// inside the dispatch and whose log is read once the queue has run. Time stands still until a test
// advances it: AdvanceClock alone only lets timers fall due, while the fixture's Advance delivers
// the ticks as well. Tests with workers publish shared values through atomics or read them after
// join, and they keep the queue served while a sender waits.
constexpr RECT kTopRect{100, 100, 400, 300};

// The backend comes first so that it exists before the recorder and is destroyed after it.
class UserQueue : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
};

} // namespace

TEST_F(UserQueue, RetrievalOrderIsPostedInputPaintThenTimer)
{
    HWND hwnd = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    // Gets rid of the paint that showing the window caused, so the one below comes from
    // InvalidateRect.
    headless.RunUntilIdle();
    SetTimer(hwnd, 5, 10, nullptr);
    // The sources are made ready in the reverse of the expected order, so delivery by age would
    // fail the test.
    veltrano::clock::AdvanceClock(20); // the timer is due
    headless.MoveMouse(150, 150);      // input
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    PostMessageW(hwnd, WM_USER + 2, 0, 0);
    rec.Clear();
    headless.RunUntilIdle();
    auto seq = rec.Messages(hwnd, {WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_PAINT, WM_TIMER});
    EXPECT_EQ(seq, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(UserQueue, PostedMessagesFormOneFifoAcrossWindowsAndDieWithTheirWindow)
{
    // The windows are hidden, so no painting mixes with the posted messages.
    HWND a = rec.Create(WS_POPUP, kTopRect);
    HWND b = rec.Create(WS_POPUP, kTopRect);
    PostMessageW(a, WM_USER + 1, 0, 0);
    PostMessageW(b, WM_USER + 2, 0, 0);
    PostMessageW(a, WM_USER + 3, 0, 0);
    PostMessageW(b, WM_USER + 4, 0, 0);
    // Takes the queued messages 2 and 4 with it; 1 and 3 keep their order around the gap.
    DestroyWindow(b);
    HWND c = rec.Create(WS_POPUP, kTopRect); // never inherits b's messages
    rec.Clear();
    headless.RunUntilIdle();
    auto seq = rec.Sequence({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4});
    EXPECT_EQ(seq, (std::vector<std::pair<HWND, UINT>>{{a, WM_USER + 1}, {a, WM_USER + 3}}));
    EXPECT_TRUE(rec.Messages(c, {WM_USER + 2, WM_USER + 4}).empty());
    // A thread message is retrieved but not dispatched.
    PostMessageW(nullptr, WM_USER + 9, 1, 2);
    MSG msg;
    // Looks without taking, so the PM_REMOVE call below must find the same message again.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, UINT(WM_USER + 9));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // There is no window to call, so the dispatch does nothing and returns 0.
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(UserQueue, SameThreadSendIsSynchronousAndReentrant)
{
    HWND outer = rec.Create(WS_POPUP, kTopRect);
    HWND inner = rec.Create(WS_POPUP, kTopRect);
    std::vector<int> trace;
    // Doubles wParam, so the 21 sent by the outer handler comes back as 42 through both calls.
    rec.SetHandler(inner, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            trace.push_back(2);
            return static_cast<LRESULT>(w * 2);
        }
        return std::nullopt;
    });
    rec.SetHandler(outer, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            trace.push_back(1);
            // Sends from inside a handler. The trace order 1, 2, 3 proves that the inner handler
            // ran to its end before this call returned.
            LRESULT r = SendMessageW(inner, WM_USER, 21, 0);
            trace.push_back(3);
            return r;
        }
        return std::nullopt;
    });
    EXPECT_EQ(SendMessageW(outer, WM_USER, 0, 0), 42);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
    // Pointer-sized parameters arrive whole.
    LPARAM seen = 0;
    // Replaces the inner window's earlier handler.
    rec.SetHandler(inner, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_USER + 5)
            seen = l;
        return std::nullopt;
    });
    // The address of a local variable uses the full pointer width, so a parameter cut to 32 bits
    // could be noticed.
    int local = 0;
    SendMessageW(inner, WM_USER + 5, 0, reinterpret_cast<LPARAM>(&local));
    EXPECT_EQ(seen, reinterpret_cast<LPARAM>(&local));
}

TEST_F(UserQueue, CrossThreadSendIsServedByTheOwningThread)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    const DWORD uiThread = GetCurrentThreadId();
    // Written in the handler and compared with the test's own thread id, to show that the handler
    // runs on the thread that owns the window and not on the sender's.
    std::atomic<DWORD> handledOn{0};
    std::atomic<BOOL> inSend{FALSE};
    rec.SetHandler(hwnd, [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            handledOn = GetCurrentThreadId();
            // InSendMessage is true only while a message sent by another thread is being handled,
            // so it has to be read here and is false again after the loop.
            inSend = InSendMessage();
            return static_cast<LRESULT>(w + 1);
        }
        return std::nullopt;
    });
    std::atomic<LRESULT> result{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        result = SendMessageW(hwnd, WM_USER, 41, 0);
        finished = true;
    });
    // Served inside GetMessage: the worker's send wakes it, and a post after
    // the send lets the loop end.
    std::thread poster([&] {
        // Waits for the send to be answered; an earlier post could end the loop while the worker
        // is still waiting for it.
        while (!finished)
            std::this_thread::yield();
        PostMessageW(hwnd, WM_USER + 1, 0, 0);
    });
    MSG msg;
    // GetMessageW serves the sent message internally and does not return it, so the loop body does
    // not see WM_USER. The closing post ends the loop before it is dispatched.
    while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != WM_USER + 1)
        DispatchMessageW(&msg);
    // Both threads use locals of this test and have to end before these go out of scope.
    worker.join();
    poster.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(handledOn.load(), uiThread);
    EXPECT_TRUE(inSend.load());
    EXPECT_FALSE(InSendMessage());
}

TEST_F(UserQueue, KernelWaitOnTheUiThreadServesSentMessages)
{
    // A worker inside SendMessage while the interface thread waits for it to
    // stop must not freeze both.
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    std::atomic<int> served{0};
    rec.SetHandler(hwnd, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return static_cast<LRESULT>(++served);
        return std::nullopt;
    });
    // The lambda has no captures, as it must convert to a plain function pointer; the window
    // travels through the thread parameter instead. The handler's answer becomes the exit code of
    // the thread.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            HWND target = static_cast<HWND>(p);
            return static_cast<DWORD>(SendMessageW(target, WM_USER, 0, 0));
        },
        hwnd, 0, nullptr);
    ASSERT_TRUE(thread);
    // With the manual clock nobody would advance the timeout while this thread waits.
    veltrano::clock::SetManualClock(false); // a real wait
    // A plain expectation, so that a failed wait does not skip the line that restores the manual
    // clock.
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    veltrano::clock::SetManualClock(true);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    // The first message served returns 1, so this shows that the send was answered and that it was
    // answered once.
    EXPECT_EQ(code, 1u);
    CloseHandle(thread);
}

TEST_F(UserQueue, ThreadsSendingToEachOtherDoNotLockUp)
{
    // The main thread sends to a window of a second thread whose handler
    // sends back; the waiting sender serves that nested send.
    HWND mine = rec.Create(WS_POPUP, kTopRect);
    rec.SetHandler(mine, [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return static_cast<LRESULT>(w * 10);
        return std::nullopt;
    });
    std::atomic<HWND> theirs{nullptr};
    std::thread other([&] {
        // Lives on the second thread together with its window, which that thread also destroys.
        MessageRecorder otherRec;
        HWND h = otherRec.Create(WS_POPUP, kTopRect, nullptr, 0, 0,
                                 [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
                                     if (m == WM_USER)
                                         return SendMessageW(mine, WM_USER, w + 1, 0) + 1;
                                     return std::nullopt;
                                 });
        // Published once the window exists; the main thread spins on this before it sends.
        theirs = h;
        MSG msg;
        // Runs until the WM_QUIT posted by the main thread, for which GetMessageW returns 0.
        while (GetMessageW(&msg, nullptr, 0, 0))
            DispatchMessageW(&msg);
        DestroyWindow(h);
    });
    while (!theirs)
        std::this_thread::yield();
    // The 4 reaches the other thread, which sends back 5; this thread answers 50 while it is still
    // waiting, and the other thread adds 1, giving 51.
    EXPECT_EQ(SendMessageW(theirs, WM_USER, 4, 0), 51);
    DWORD otherThread = GetWindowThreadProcessId(theirs, nullptr);
    EXPECT_NE(otherThread, GetCurrentThreadId());
    // Only the owning thread may destroy a window.
    EXPECT_FALSE(DestroyWindow(theirs));
    // WM_QUIT goes to the thread and not to a window, so its loop ends and it can destroy its own
    // window.
    PostThreadMessageW(otherThread, WM_QUIT, 0, 0);
    other.join();
    EXPECT_FALSE(IsWindow(theirs));
}

TEST_F(UserQueue, CrossThreadSendFailsWhenTheWindowDiesWhileTheSenderWaits)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    std::atomic<bool> sending{false};
    // Starts with a value the send cannot be expected to return, so the final 0 is known to come
    // from the call.
    std::atomic<LRESULT> result{-5};
    std::thread worker([&] {
        sending = true;
        result = SendMessageW(hwnd, WM_USER, 0, 0);
    });
    while (!sending)
        std::this_thread::yield();
    // The flag is set just before the send, so it does not prove that the worker is waiting yet.
    // The pause gives it time to get there, and sleeping does not serve the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    DestroyWindow(hwnd); // without serving its queue
    worker.join();
    EXPECT_EQ(result.load(), 0);
    // The send failed without the message ever reaching the window.
    EXPECT_EQ(rec.Count(hwnd, WM_USER), 0);
    // A dead window fails at once, and posting from a worker is safe.
    std::thread late([&] {
        EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessageW(hwnd, WM_USER, 0, 0));
    });
    late.join();
}

TEST_F(UserQueue, PostMessageFromWorkersKeepsEachSendersOrder)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    constexpr int kEach = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([=] {
            for (int i = 0; i < kEach; ++i)
                PostMessageW(hwnd, WM_USER + t, static_cast<WPARAM>(i), 0);
        });
    // All posts are finished before the queue is read, so the total is exact.
    for (auto& w : workers)
        w.join();
    rec.Clear();
    headless.RunUntilIdle();
    // Holds the next number expected from each worker. The message id names the worker and wParam
    // the position in its own series, so the mixing between workers is left open.
    std::vector<int> next(3, 0);
    int total = 0;
    for (auto& r : rec.Log()) {
        if (r.message < WM_USER || r.message > WM_USER + 2)
            continue;
        int t = static_cast<int>(r.message - WM_USER);
        EXPECT_EQ(static_cast<int>(r.wParam), next[t]);
        // Continues from the number received, so a single gap is reported once and not for each
        // later message.
        next[t] = static_cast<int>(r.wParam) + 1;
        ++total;
    }
    EXPECT_EQ(total, 3 * kEach);
}

TEST_F(UserQueue, NestedLoopsEndInnermostFirstOnQuit)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    std::vector<std::string> trace;
    rec.SetHandler(hwnd, [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            // A modal loop inside a handler.
            trace.push_back("enter");
            // Posted before the inner loop starts, so that loop has work which in turn asks it to
            // quit.
            PostMessageW(h, WM_USER + 1, 0, 0);
            MSG msg;
            // This loop takes the WM_QUIT for itself; its wParam is the code 3 given to
            // PostQuitMessage.
            while (GetMessageW(&msg, nullptr, 0, 0))
                DispatchMessageW(&msg);
            trace.push_back("inner quit " + std::to_string(msg.wParam));
            return 0;
        }
        if (m == WM_USER + 1) {
            trace.push_back("inner work");
            PostQuitMessage(3);
            return 0;
        }
        return std::nullopt;
    });
    PostMessageW(hwnd, WM_USER, 0, 0);
    headless.RunUntilIdle();
    EXPECT_FALSE(headless.QuitSeen()); // the outer loop did not see the inner WM_QUIT
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "inner work", "inner quit 3"}));
    // With no inner loop left, this quit reaches the outer loop and its code is kept.
    PostQuitMessage(4);
    headless.RunUntilIdle();
    EXPECT_TRUE(headless.QuitSeen());
    EXPECT_EQ(headless.QuitCode(), 4);
}

TEST_F(UserQueue, MessagePosAndTimeDescribeTheLastRetrievedMessage)
{
    HWND hwnd = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    headless.RunUntilIdle();
    headless.MoveMouse(130, 140);
    // Separates the time of the post from that of the move, so the move's time cannot pass for the
    // right answer.
    veltrano::clock::AdvanceClock(250);
    const DWORD at = GetTickCount();
    PostMessageW(hwnd, WM_USER, 0, 0);
    DWORD pos = 0;
    LONG time = 0;
    rec.SetHandler(hwnd, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            pos = GetMessagePos();
            time = GetMessageTime();
        }
        return std::nullopt;
    });
    headless.RunUntilIdle();
    // The posted message reports where the pointer was, in screen coordinates packed like an
    // lParam.
    EXPECT_EQ(GET_X_LPARAM(pos), 130);
    EXPECT_EQ(GET_Y_LPARAM(pos), 140);
    EXPECT_EQ(static_cast<DWORD>(time), at);
}

TEST_F(UserQueue, SubclassingThroughTheWindowProcedureLong)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    // Static, because the replacement procedure is a plain function pointer and cannot capture
    // anything.
    static WNDPROC previous;
    static int subclassSaw;
    // Statics keep their value between runs in one process, so the count starts over here.
    subclassSaw = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        hwnd, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_USER) {
                ++subclassSaw;
                // Passes the message on and adds 100, so the recorder's 5 becomes 105 only when
                // both procedures ran.
                return 100 + CallWindowProcW(previous, h, m, w, l);
            }
            return CallWindowProcW(previous, h, m, w, l);
        })));
    ASSERT_TRUE(previous);
    rec.SetHandler(hwnd, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER)
            return 5;
        return std::nullopt;
    });
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 105);
    PostMessageW(hwnd, WM_USER, 0, 0); // posted messages reach the subclass too
    headless.RunUntilIdle();
    EXPECT_EQ(subclassSaw, 2);
    EXPECT_EQ(rec.Count(hwnd, WM_USER), 2);
    // Restoring the previous procedure ends the subclass.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 5);
    // The send after the restore must not have passed through the replacement again.
    EXPECT_EQ(subclassSaw, 2);
}

TEST_F(UserQueue, PaintComesParentFirstAndDefaultValidates)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, top);
    headless.RunUntilIdle();
    // Without WS_CLIPCHILDREN, invalidating the parent over a child
    // invalidates the child as well.
    rec.Clear();
    // Overlaps the child, which starts at (10, 10), so part of the invalid area lies under it.
    RECT area{0, 0, 30, 30};
    InvalidateRect(top, &area, TRUE);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Sequence({WM_PAINT}), (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}, {child, WM_PAINT}}));
    RECT u;
    // The default handling of WM_PAINT has to clear the update region, or the window would be
    // painted without end.
    EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
    // With WS_CLIPCHILDREN it does not; UpdateWindow paints at once.
    SetWindowLongW(top, GWL_STYLE, GetWindowLongW(top, GWL_STYLE) | WS_CLIPCHILDREN);
    rec.Clear();
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    // Read without running the queue, so the paint must have been sent inside UpdateWindow. The
    // whole parent was invalid, yet the child stays out.
    EXPECT_EQ(rec.Sequence({WM_PAINT}), (std::vector<std::pair<HWND, UINT>>{{top, WM_PAINT}}));
    // Hidden windows are not painted.
    ShowWindow(top, SW_HIDE);
    InvalidateRect(top, nullptr, FALSE);
    rec.Clear();
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(top, WM_PAINT), 0);
}

// --- timers ---------------------------------------------------------------------------

namespace {
// A timer procedure gets no context pointer, so its calls are counted in a global that the test
// resets before use.
int g_timerProcCalls = 0;
void CALLBACK CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_timerProcCalls; }
} // namespace

TEST_F(UserQueue, TimersTickOnTheLayerClock)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    EXPECT_EQ(SetTimer(hwnd, 121, 60, nullptr), 121u);
    // One millisecond short of the period, to pin the moment of the first tick.
    headless.Advance(59);
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 0);
    headless.Advance(1);
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 1);
    headless.Advance(600);
    // Ten more periods of 60 ms fit into 600 ms, each with its own tick, since Advance serves the
    // queue along the way.
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 11);
    // Setting the same id restarts it with the new period.
    SetTimer(hwnd, 121, 100, nullptr);
    // With the old period of 60 ms a tick would have come by now.
    headless.Advance(99);
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 11);
    headless.Advance(1);
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 12);
    // At most one WM_TIMER is pending however long the loop stalls.
    veltrano::clock::AdvanceClock(1000);
    // The clock jumped over ten periods of 100 ms in one step, but the loop finds a single tick:
    // 12 becomes 13.
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 13);
    // KillTimer also drops a due tick.
    veltrano::clock::AdvanceClock(200);
    // The tick is already due after 200 ms but not yet read, and it must not arrive after the
    // kill. The second call fails because the id is gone.
    EXPECT_TRUE(KillTimer(hwnd, 121));
    EXPECT_FALSE(KillTimer(hwnd, 121));
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(hwnd, WM_TIMER), 13);
}

TEST_F(UserQueue, TimerIdsAreWParamAndDieWithTheWindow)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    SetTimer(hwnd, 1, 60, nullptr);
    SetTimer(hwnd, 3, 500, nullptr);
    headless.Advance(500);
    int ones = 0, threes = 0;
    for (auto& r : rec.Log())
        if (r.message == WM_TIMER)
            (r.wParam == 1 ? ones : threes)++;
    // 500 / 60 gives 8 full periods, and the 500 ms timer falls due exactly at the end.
    EXPECT_EQ(ones, 8);
    EXPECT_EQ(threes, 1);
    // A timer procedure is called instead of the window procedure.
    g_timerProcCalls = 0;
    // Without a window the id passed in does not count; the returned one has to be used to kill
    // the timer.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 30, CountingTimerProc);
    ASSERT_NE(threadTimer, 0u);
    headless.Advance(90);
    EXPECT_EQ(g_timerProcCalls, 3);
    KillTimer(nullptr, threadTimer);
    // A forged WM_TIMER with a procedure that is no timer's is not called.
    MSG forged{hwnd, WM_TIMER, 77, reinterpret_cast<LPARAM>(&CountingTimerProc), 0, {}};
    // The procedure is a real function, but no timer was set with it on this window under id 77,
    // so the dispatch must not call it.
    DispatchMessageW(&forged);
    EXPECT_EQ(g_timerProcCalls, 3);

    DestroyWindow(hwnd);
    // A destroyed window cannot get a new timer, and 0 reports the failure.
    EXPECT_EQ(SetTimer(hwnd, 1, 60, nullptr), 0u);
    headless.Advance(1000); // nothing left to tick, nothing crashes
}

TEST_F(UserQueue, PostedCloseArrivesBeforeTheNextTick)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    int ticksAfterClose = 0;
    bool closed = false;
    rec.SetHandler(hwnd, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Only ticks that follow the close message count. If the timer were served first, closed
        // would still be false and the count would end at 0.
        if (m == WM_TIMER && closed)
            ++ticksAfterClose;
        if (m == WM_USER + 7)
            closed = true;
        return std::nullopt;
    });
    SetTimer(hwnd, 1, 20, nullptr);
    // The tick is due before the message is posted, so only the priority of posted messages can
    // put the close first.
    veltrano::clock::AdvanceClock(20);
    PostMessageW(hwnd, WM_USER + 7, 0, 0);
    headless.RunUntilIdle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ticksAfterClose, 1); // the due tick came after the posted message
}

TEST_F(UserQueue, PeekWithoutRemovingRoutesInputOnce)
{
    HWND hwnd = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    headless.RunUntilIdle();
    rec.Clear();
    headless.MoveMouse(150, 150);
    MSG peeked, taken;
    ASSERT_TRUE(PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(peeked.message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(taken.message, UINT(WM_MOUSEMOVE));
    // Both calls must return the same routed message with the same client point.
    EXPECT_EQ(taken.lParam, peeked.lParam);
    // The first peek did the hit test; taking the message must reuse that result and not ask the
    // window again.
    EXPECT_EQ(rec.Count(hwnd, WM_NCHITTEST), 1);
    // A message filter leaves the rest in place.
    PostMessageW(hwnd, WM_USER + 1, 0, 0);
    PostMessageW(hwnd, WM_USER + 2, 0, 0);
    // The filter range covers one id only and reaches past the older message in front of it, which
    // the next call then finds.
    ASSERT_TRUE(PeekMessageW(&taken, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(taken.message, UINT(WM_USER + 2));
    ASSERT_TRUE(PeekMessageW(&taken, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.message, UINT(WM_USER + 1));
}

TEST_F(UserQueue, BadArgumentsFailCleanly)
{
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"BadArgs";
    EXPECT_FALSE(RegisterClassExW(&wc)); // cbSize missing
    wc.cbSize = sizeof(wc);
    // With the size now right, the missing window procedure is the only reason left to refuse; the
    // negative extra size below is isolated in the same way.
    wc.lpfnWndProc = nullptr;
    EXPECT_FALSE(RegisterClassExW(&wc));
    wc.lpfnWndProc = DefWindowProcW;
    wc.cbWndExtra = -4;
    EXPECT_FALSE(RegisterClassExW(&wc));

    // Absurd sizes are clamped, not trusted.
    HWND hwnd = rec.Create(WS_POPUP, RECT{0, 0, 0x7FFFFFF, -5});
    ASSERT_TRUE(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    // The width is limited to at most 32767, and the negative height becomes 0.
    EXPECT_LE(r.right - r.left, 0x7FFF);
    EXPECT_EQ(r.bottom - r.top, 0);
    // The handle is kept on purpose: the calls below are made with a window that no longer exists.
    DestroyWindow(hwnd);

    MSG msg;
    // The error value is -1, not 0, so a loop that only tests for non-zero would keep running on
    // it.
    EXPECT_EQ(GetMessageW(&msg, hwnd, 0, 0), -1);
    EXPECT_FALSE(PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostThreadMessageW(0xFFFFFF, WM_USER, 0, 0));
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_USERDATA, 1), 0);
    EXPECT_EQ(GetWindowTextW(hwnd, nullptr, 10), 0);
    EXPECT_EQ(SetWindowsHookExW(2, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr, 0), nullptr);
    TRACKMOUSEEVENT tme{3, TME_LEAVE, hwnd, 0};
    EXPECT_FALSE(TrackMouseEvent(&tme));
    EXPECT_FALSE(SetWindowPos(hwnd, nullptr, 0, 0, 1, 1, 0));
    EXPECT_EQ(SetCapture(hwnd), nullptr);
    // The refused SetCapture must not leave the dead window as the holder.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetFocus(hwnd), nullptr);
    EXPECT_EQ(DispatchMessageW(nullptr), 0);
}

TEST_F(UserQueue, WorkerSleepingOnTheManualClockIsDrivenByTheTest)
{
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    std::thread worker([hwnd] {
        Sleep(30); // on the layer clock: ends only when the test advances it
        PostMessageW(hwnd, WM_USER + 3, 0, 0);
    });
    // Has to give up, because the clock has not moved and the worker is still asleep. The attempt
    // also gives the worker time to reach its Sleep, so the following 30 ms count towards it.
    EXPECT_FALSE(headless.RunUntil([&] { return rec.Count(hwnd, WM_USER + 3) > 0; }, 50));
    headless.Advance(30);
    // The worker still has to wake and post after the clock moved, so this waits for the message
    // and does not check at once.
    EXPECT_TRUE(headless.RunUntil([&] { return rec.Count(hwnd, WM_USER + 3) > 0; }));
    worker.join();
}

TEST_F(UserQueue, WindowsOfAThreadThatEndedAreGoneAndSendsToThemFail)
{
    HWND orphan = nullptr;
    std::thread other([&] {
        // Uses the recorder and writes orphan from the other thread; this is sound because the
        // main thread does nothing but wait in join meanwhile.
        orphan = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect); // never destroyed
    });
    other.join();
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_EQ(SendMessageW(orphan, WM_USER, 0, 0), 0);
    // The window was visible and covered this point, so it would be found if the end of its thread
    // had left it behind.
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), nullptr);
}
