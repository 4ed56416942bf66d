// Window creation, destruction, the tree, longs and geometry on the headless
// backend.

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

// Left, top, right, bottom, so the window is 300 wide and 200 high. Later checks rest on these
// numbers: a 300 by 200 client area, a left edge at 100, and child positions that add 100 on both
// axes.
constexpr RECT kTopRect{100, 100, 400, 300};

// A new backend and a new recorder are built for each test. C++ destroys members in reverse order,
// so the recorder goes before the backend it was declared after.
class UserWindows : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
};

// A hook procedure is a plain function with no user data argument, so its findings go to a global.
// The global outlives a test, which is why tests clear it before counting.
std::vector<UINT> g_hooked;

LRESULT CALLBACK RecordingHook(int code, WPARAM wParam, LPARAM lParam)
{
    // For WH_CALLWNDPROC, lParam points to a CWPSTRUCT that describes the message about to be
    // delivered.
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
    g_hooked.push_back(cwp->message);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST_F(UserWindows, CreationSendsTheMessagesInPlatformOrder)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    ASSERT_TRUE(IsWindow(top));
    // The list is a filter: messages outside it are left out, so the comparison fixes the relative
    // order of these ten without forbidding others in between.
    auto seen = rec.Messages(top, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                   WM_SHOWWINDOW, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS});
    std::vector<UINT> expected{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                               WM_SHOWWINDOW, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(seen, expected);

    // A child gets no WM_GETMINMAXINFO, and its parent hears of it.
    rec.Clear();
    HWND child = rec.Create(WS_CHILD, RECT{10, 10, 50, 30}, top, 7);
    ASSERT_TRUE(child);
    // WM_GETMINMAXINFO is in the filter but not in the expected list, so its arrival would make
    // the two vectors differ.
    auto childSeen = rec.Messages(child, {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE});
    EXPECT_EQ(childSeen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
    EXPECT_EQ(rec.Count(top, WM_PARENTNOTIFY), 1);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

TEST_F(UserWindows, HookSeesSentCreationMessagesBeforeTheProcedure)
{
    g_hooked.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordingHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    // When the hook sees WM_CREATE the procedure has not seen it yet, and the
    // class, style and parent are readable.
    HWND parent = rec.Create(WS_POPUP, kTopRect);
    DWORD styleInHook = 0;
    HWND parentInHook = nullptr;
    // A value the hook cannot plausibly write, so the 0 checked below shows both that the hook ran
    // and that the procedure had not yet recorded WM_CREATE.
    size_t procCreatesAtHook = 99;
    // A lambda converts to a hook procedure only if it captures nothing, so it reaches this test's
    // locals through static pointers. They are set again on every run and are valid only while
    // those locals live, so the inspector hook has to be removed before the test ends.
    static MessageRecorder* recorder;
    static DWORD* style;
    static HWND* parentOut;
    static size_t* procCount;
    recorder = &rec;
    style = &styleInHook;
    parentOut = &parentInHook;
    procCount = &procCreatesAtHook;
    HHOOK inspector = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
            // The parent was created before this hook was installed, so the values noted here come
            // from the child's creation.
            if (cwp->message == WM_CREATE) {
                *style = static_cast<DWORD>(GetWindowLongW(cwp->hwnd, GWL_STYLE));
                *parentOut = GetParent(cwp->hwnd);
                *procCount = recorder->Messages(cwp->hwnd, {WM_CREATE}).size();
            }
            // RecordingHook was installed earlier and is reached through this call. Without it the
            // count of one for WM_USER + 2 below would be zero.
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, 0);
    HWND child = rec.Create(WS_CHILD | WS_TABSTOP, RECT{0, 0, 10, 10}, parent);
    ASSERT_TRUE(child);
    EXPECT_EQ(procCreatesAtHook, 0u);
    EXPECT_TRUE(styleInHook & WS_CHILD);
    EXPECT_TRUE(styleInHook & WS_TABSTOP);
    EXPECT_EQ(parentInHook, parent);
    // The older hook runs after the newer one (chained) and saw the whole set.
    for (UINT m : {UINT(WM_NCCREATE), UINT(WM_NCCALCSIZE), UINT(WM_CREATE), UINT(WM_SIZE)})
        EXPECT_NE(std::find(g_hooked.begin(), g_hooked.end(), m), g_hooked.end()) << m;

    // Posted messages do not pass the hooks.
    g_hooked.clear();
    PostMessageW(child, WM_USER + 1, 0, 0);
    // Draining the queue first means that a count of zero cannot be explained by a message that is
    // still waiting.
    headless.RunUntilIdle();
    EXPECT_EQ(std::count(g_hooked.begin(), g_hooked.end(), UINT(WM_USER + 1)), 0);
    SendMessageW(child, WM_USER + 2, 0, 0);
    EXPECT_EQ(std::count(g_hooked.begin(), g_hooked.end(), UINT(WM_USER + 2)), 1);

    EXPECT_TRUE(UnhookWindowsHookEx(inspector));
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    // The handle was used up by the first removal, so a second one reports failure.
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    g_hooked.clear();
    SendMessageW(child, WM_USER + 3, 0, 0);
    EXPECT_TRUE(g_hooked.empty());
}

TEST_F(UserWindows, FailedCreationDestroysTheWindow)
{
    // Pairs each creation message with the answer that refuses creation: FALSE for WM_NCCREATE, -1
    // for WM_CREATE.
    struct Case {
        UINT message;
        LRESULT answer;
    };
    for (Case c : {Case{WM_NCCREATE, FALSE}, Case{WM_CREATE, -1}}) {
        rec.Clear();
        HWND seen = nullptr;
        HWND hwnd = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect, nullptr, 0, 0,
                               [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                   // Create returns null in these cases, so the handler is where
                                   // the test learns which handle to ask about afterwards.
                                   seen = h;
                                   if (m == c.message)
                                       return c.answer;
                                   // An empty optional means the handler gives no answer of its
                                   // own, and normal processing of the message goes on.
                                   return std::nullopt;
                               });
        EXPECT_EQ(hwnd, nullptr) << c.message;
        EXPECT_FALSE(IsWindow(seen));
        // Cleanup tied to WM_NCDESTROY gets its one call even when creation is refused at the
        // first of the two messages. WM_SHOWWINDOW must be absent although WS_VISIBLE was
        // requested, because creation stops before the showing step.
        EXPECT_EQ(rec.Count(seen, WM_NCDESTROY), 1);
        EXPECT_EQ(rec.Count(seen, WM_SHOWWINDOW), 0);
    }
    // A child needs a live parent; unknown classes fail.
    EXPECT_EQ(rec.Create(WS_CHILD, RECT{0, 0, 1, 1}, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(UserWindows, DestructionOrderParentFirstThenChildrenFirst)
{
    // The tree is top with children a and b, and a1 below a. The nested child is what separates a
    // walk by depth from a walk by sibling.
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND a = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, top, 1);
    HWND a1 = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, a, 2);
    HWND b = rec.Create(WS_CHILD | WS_VISIBLE, RECT{60, 0, 90, 50}, top, 3);
    bool childrenAliveInDestroy = false;
    // Installed after creation, this handler looks at the descendants at the moment the root
    // receives WM_DESTROY, then leaves the message to normal processing.
    rec.SetHandler(top, [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY)
            childrenAliveInDestroy = IsWindow(a) && IsWindow(a1) && IsWindow(b);
        return std::nullopt;
    });
    // Drops the creation traffic, so the sequence below holds destruction messages alone.
    rec.Clear();
    ASSERT_TRUE(DestroyWindow(top));
    auto seq = rec.Sequence({WM_DESTROY, WM_NCDESTROY});
    // WM_DESTROY goes down the tree, parent before child: top, a, a1, b. WM_NCDESTROY then comes
    // back up, child before parent: a1, a, b, top. A parent can therefore still use its children
    // in WM_DESTROY, and its own last message follows theirs.
    std::vector<std::pair<HWND, UINT>> expected{{top, WM_DESTROY},  {a, WM_DESTROY},     {a1, WM_DESTROY},
                                                {b, WM_DESTROY},    {a1, WM_NCDESTROY},  {a, WM_NCDESTROY},
                                                {b, WM_NCDESTROY},  {top, WM_NCDESTROY}};
    EXPECT_EQ(seq, expected);
    EXPECT_TRUE(childrenAliveInDestroy);
    for (HWND h : {top, a, a1, b})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(UserWindows, WindowObjectMayDeleteItselfInNcDestroy)
{
    struct Owned {
        HWND hwnd = nullptr;
        // Points at a counter outside the object, so the count can still be read after the object
        // has deleted itself.
        int* deleted;
    };
    int deleted = 0;
    auto* object = new Owned{nullptr, &deleted};
    HWND hwnd = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect, nullptr, 0, 0,
                           [object](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                               if (m == WM_NCDESTROY) {
                                   // The counter is reached through the object, so it has to be
                                   // raised before the delete.
                                   ++*object->deleted;
                                   delete object;
                                   return 0;
                               }
                               return std::nullopt;
                           });
    ASSERT_TRUE(hwnd);
    // Destroyed from inside its own posted message handler.
    rec.SetHandler(hwnd, [object, hwnd](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) {
            // WM_NCDESTROY is sent before DestroyWindow returns, so the object is already gone on
            // the next line. Nothing after this call may touch it; the handle is a captured copy.
            DestroyWindow(hwnd);
            return 0;
        }
        if (m == WM_NCDESTROY) {
            ++*object->deleted;
            delete object;
            return 0;
        }
        return std::nullopt;
    });
    PostMessageW(hwnd, WM_USER, 0, 0);
    PostMessageW(hwnd, WM_USER + 1, 0, 0); // dropped with the window
    headless.RunUntilIdle();
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(rec.Count(hwnd, WM_USER + 1), 0);
}

TEST_F(UserWindows, PopupOwnedByTopLevelOfItsChildParentAndDestroyedWithIt)
{
    HWND frame = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, frame);
    // The parent argument is a child window, but a pop-up is owned by a top-level window, so
    // ownership climbs from child to frame. For an owned pop-up GetParent reports that owner,
    // which is why the checks below all expect frame.
    HWND popup = rec.Create(WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600}, child);
    ASSERT_TRUE(popup);
    EXPECT_EQ(GetParent(popup), frame);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), frame);
    // Owned pop-ups stay above their owner when it is raised.
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(nullptr), popup);
    EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), frame);

    // Destroying the child leaves the pop-up; destroying the frame takes it,
    // before the frame's own WM_DESTROY.
    DestroyWindow(child);
    EXPECT_TRUE(IsWindow(popup));
    // Child is already gone and its messages are dropped here, which leaves two messages each for
    // popup and frame: four in all.
    rec.Clear();
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(popup));
    auto seq = rec.Sequence({WM_NCDESTROY, WM_DESTROY});
    // An assertion rather than an expectation, because the lines below index into the vector.
    ASSERT_EQ(seq.size(), 4u);
    EXPECT_EQ(seq[0], std::make_pair(popup, UINT(WM_DESTROY)));
    EXPECT_EQ(seq[1], std::make_pair(popup, UINT(WM_NCDESTROY)));
    EXPECT_EQ(seq[2], std::make_pair(frame, UINT(WM_DESTROY)));
}

TEST_F(UserWindows, HandlesAreNeverReused)
{
    std::vector<HWND> seen;
    // Each window is destroyed before the next is created, the situation in which a recycled slot
    // would hand out an old value. The new handle is compared with all earlier ones.
    for (int i = 0; i < 50; ++i) {
        HWND h = rec.Create(WS_POPUP, kTopRect);
        ASSERT_TRUE(h);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), h), seen.end());
        seen.push_back(h);
        DestroyWindow(h);
    }
    // A stale handle has to be refused by each kind of call: queries and posting return FALSE, and
    // sending returns 0. This is dependable only because no later window can take over the same
    // value.
    for (HWND h : seen) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(PostMessageW(h, WM_USER, 0, 0));
        EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 0);
        RECT r;
        EXPECT_FALSE(GetWindowRect(h, &r));
    }
}

TEST_F(UserWindows, WorkerThreadReadsGeometryWhileWindowsComeAndGo)
{
    HWND stable = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    // The worker reads one window while the main thread creates, moves and destroys children of
    // it. Children do not alter their parent's rectangles, so any failed call or different number
    // is counted as an error.
    std::thread worker([&] {
        while (!stop) {
            RECT r;
            if (!IsWindow(stable) || !GetClientRect(stable, &r) || r.right != 300 || r.bottom != 200)
                ++bad;
            if (!GetWindowRect(stable, &r) || r.left != 100)
                ++bad;
        }
    });
    for (int i = 0; i < 200; ++i) {
        HWND h = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, stable);
        // Varies position and width so that the geometry really changes: for i = 8, x is 1 and the
        // width is 5 + 2 = 7.
        SetWindowPos(h, nullptr, i % 7, 0, 5 + i % 3, 5, SWP_NOZORDER);
        DestroyWindow(h);
    }
    // The flag has to be set before the join, since the worker loops until it sees it. After the
    // join no further errors can be added, so the count is final.
    stop = true;
    worker.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(UserWindows, ChildrenEnumerateInCreationOrderAndIdsMayRepeat)
{
    HWND top = rec.Create(WS_POPUP, kTopRect);
    // a and b share the id 1000. GetDlgItem takes the first match in sibling order, which is a, so
    // b cannot be found by its id while a comes before it.
    HWND a = rec.Create(WS_CHILD, RECT{0, 0, 5, 5}, top, 1000);
    HWND b = rec.Create(WS_CHILD, RECT{0, 0, 5, 5}, top, 1000);
    HWND c = rec.Create(WS_CHILD, RECT{0, 0, 5, 5}, top, 3);
    std::vector<HWND> order;
    // Starts at the top sibling and follows the next links until null. New children are placed
    // below their existing siblings, so this walk gives creation order until something is moved.
    for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        order.push_back(h);
    EXPECT_EQ(order, (std::vector<HWND>{a, b, c}));
    EXPECT_EQ(GetDlgItem(top, 1000), a);
    EXPECT_EQ(GetDlgItem(top, 3), c);
    EXPECT_EQ(GetDlgItem(top, 4), nullptr);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetParent(a), top);
    EXPECT_EQ(GetAncestor(a, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(top, a));
    EXPECT_FALSE(IsChild(a, top));
    // z-order moves change enumeration.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    // Sends c behind its siblings again, so a is first once more.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    // Re-parenting.
    HWND other = rec.Create(WS_POPUP, kTopRect);
    // SetParent returns the previous parent, not the new one.
    EXPECT_EQ(SetParent(b, other), top);
    EXPECT_EQ(GetParent(b), other);
    // a is still a child of top, so placing top under a would close a loop in which walks up the
    // tree never end.
    EXPECT_EQ(SetParent(top, a), nullptr); // a cycle is refused
}

TEST_F(UserWindows, TextLongsAndProperties)
{
    HWND top = rec.Create(WS_POPUP, kTopRect, nullptr, 0, 0, {}, L"标题");
    WCHAR buf[16];
    EXPECT_EQ(GetWindowTextW(top, buf, 16), 2);
    EXPECT_STREQ(buf, L"标题");
    EXPECT_TRUE(SetWindowTextW(top, L"Gauge Designer"));
    // Five letters, a space and eight letters; the terminator is not counted.
    EXPECT_EQ(GetWindowTextLengthW(top), 14);
    // The size argument includes the terminator, so 6 leaves room for five characters, and the
    // result is the number copied.
    EXPECT_EQ(GetWindowTextW(top, buf, 6), 5); // truncated, NUL-terminated
    EXPECT_STREQ(buf, L"Gauge");
    EXPECT_EQ(FindWindowW(nullptr, L"Gauge Designer"), top);
    EXPECT_EQ(FindWindowW(rec.ClassName(), nullptr), top);
    // Window titles are matched with regard to case.
    EXPECT_EQ(FindWindowW(nullptr, L"gauge designer"), nullptr);
    WCHAR cls[64];
    GetClassNameW(top, cls, 64);
    EXPECT_STREQ(cls, rec.ClassName());

    // The setter returns the value it replaces, which is 0 for a window whose user data has not
    // been set.
    EXPECT_EQ(SetWindowLongPtrW(top, GWLP_USERDATA, 0x1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 0x1234);
    // Pointer-sized values survive.
    LONG_PTR big = static_cast<LONG_PTR>(0x7FEDCBA987654321LL);
    SetWindowLongPtrW(top, GWLP_USERDATA, big);
    EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), big);
    // No extra bytes registered: out of range fails.
    EXPECT_EQ(SetWindowLongPtrW(top, DWLP_USER, 5), 0);
    EXPECT_EQ(GetWindowLongPtrW(top, DWLP_USER), 0);

    rec.Clear();
    LONG old = GetWindowLongW(top, GWL_STYLE);
    // The old bits are kept with an OR because the call replaces the whole style. The window is
    // told before and after the change, in that order.
    SetWindowLongW(top, GWL_STYLE, old | WS_TABSTOP);
    EXPECT_EQ(GetWindowLongW(top, GWL_STYLE), old | WS_TABSTOP);
    EXPECT_EQ(rec.Messages(top, {WM_STYLECHANGING, WM_STYLECHANGED}),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    SetWindowLongW(top, GWL_EXSTYLE, WS_EX_LAYERED);
    EXPECT_EQ(GetWindowLongW(top, GWL_EXSTYLE), WS_EX_LAYERED);

    // The property stores the handle value as it is; the 7 is compared but not used as a real
    // object.
    EXPECT_TRUE(SetPropW(top, L"skin", reinterpret_cast<HANDLE>(7)));
    EXPECT_EQ(GetPropW(top, L"skin"), reinterpret_cast<HANDLE>(7));
    EXPECT_EQ(RemovePropW(top, L"skin"), reinterpret_cast<HANDLE>(7));
    EXPECT_EQ(GetPropW(top, L"skin"), nullptr);
}

TEST_F(UserWindows, ExtraBytesHoldDialogLongs)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    // Reserves the dialog slots in every window of this class, which makes DWLP_USER a valid
    // index.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = L"ExtraBytesTest";
    ASSERT_TRUE(RegisterClassExW(&wc));
    // A class name can be registered once while it is in use; a duplicate is refused.
    EXPECT_FALSE(RegisterClassExW(&wc));
    // Spelled in lower case on purpose: class names are matched without regard to case, unlike
    // window titles.
    HWND h = CreateWindowExW(0, L"extrabytestest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(h);
    SetWindowLongPtrW(h, DWLP_USER, 42);
    EXPECT_EQ(GetWindowLongPtrW(h, DWLP_USER), 42);
    // Valid indexes end before DLGWINDOWEXTRA, so this read starts just past the reserved bytes
    // and fails with 0.
    EXPECT_EQ(GetWindowLongPtrW(h, DLGWINDOWEXTRA), 0);
    EXPECT_FALSE(UnregisterClassW(L"ExtraBytesTest", nullptr)); // a window still lives
    DestroyWindow(h);
    EXPECT_TRUE(UnregisterClassW(L"ExtraBytesTest", nullptr));
}

TEST_F(UserWindows, GeometryAndCoordinateConversion)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND edged = rec.Create(WS_CHILD | WS_VISIBLE, RECT{20, 30, 120, 80}, top, 0, WS_EX_CLIENTEDGE);
    RECT r;
    GetWindowRect(edged, &r);
    // Parent origin plus child offset: 100 + 20 = 120 and 100 + 30 = 130.
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 130);
    GetClientRect(edged, &r);
    // The client edge takes 2 pixels on every side, so the 100 by 50 window keeps 96 by 46 for its
    // client area.
    EXPECT_EQ(r.right, 96);
    EXPECT_EQ(r.bottom, 46);
    POINT p{0, 0};
    ClientToScreen(edged, &p);
    // The client origin lies inside the edge: 120 + 2 = 122 and 130 + 2 = 132. Taking away top's
    // origin of 100 gives the 22 and 32 below.
    EXPECT_EQ(p.x, 122);
    EXPECT_EQ(p.y, 132);
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 22);
    EXPECT_EQ(p.y, 32);
    POINT pts[2] = {{0, 0}, {5, 5}};
    MapWindowPoints(edged, top, pts, 2);
    // The same offset of 22 and 32 is added to the point (5, 5).
    EXPECT_EQ(pts[1].x, 27);
    EXPECT_EQ(pts[1].y, 37);

    // Removing the edge takes effect with SWP_FRAMECHANGED.
    SetWindowLongW(edged, GWL_EXSTYLE, 0);
    GetClientRect(edged, &r);
    EXPECT_EQ(r.right, 96);
    rec.Clear();
    SetWindowPos(edged, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    GetClientRect(edged, &r);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(rec.Count(edged, WM_NCCALCSIZE), 1);

    // Resize: WM_SIZE with the new client size; a pure move sends no WM_SIZE.
    rec.Clear();
    // The edge is gone by now, so the client size in WM_SIZE equals the window size, 60 by 40,
    // packed as width in the low word and height in the high word.
    MoveWindow(edged, 0, 0, 60, 40, TRUE);
    auto log = rec.Log();
    bool sawSize = false;
    for (auto& m : log)
        if (m.hwnd == edged && m.message == WM_SIZE) {
            sawSize = true;
            EXPECT_EQ(LOWORD(m.lParam), 60);
            EXPECT_EQ(HIWORD(m.lParam), 40);
        }
    EXPECT_TRUE(sawSize);
    rec.Clear();
    SetWindowPos(edged, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(rec.Count(edged, WM_SIZE), 0);
    EXPECT_EQ(rec.Count(edged, WM_MOVE), 1);

    // A procedure may edit the position in WM_WINDOWPOSCHANGING.
    rec.SetHandler(edged, [](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // lp points at the structure that SetWindowPos goes on to use, so a value written here
        // replaces the requested width: 80 becomes 33.
        if (m == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lp)->cx = 33;
        return std::nullopt;
    });
    SetWindowPos(edged, nullptr, 0, 0, 80, 80, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(edged, &r);
    EXPECT_EQ(r.right - r.left, 33);
}

TEST_F(UserWindows, ShowHideEnableAndVisibilityOfAncestors)
{
    HWND top = rec.Create(WS_POPUP, kTopRect);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top);
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    // ShowWindow returns whether the window was visible before the call, not whether the call
    // succeeded. That is why the first show gives FALSE and the second TRUE.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_TRUE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));

    rec.Clear();
    // EnableWindow returns whether the window was disabled before the call: FALSE the first time,
    // TRUE for the repeat and for the later enabling.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(rec.Messages(child, {WM_CANCELMODE, WM_ENABLE}), (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE}));
    EXPECT_TRUE(EnableWindow(child, FALSE)); // already disabled: no messages
    EXPECT_EQ(rec.Count(child, WM_ENABLE), 1);
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(IsWindowEnabled(child));
    // The child's own flag is what IsWindowEnabled reports.
    EnableWindow(top, FALSE);
    EXPECT_TRUE(IsWindowEnabled(child));
}

namespace {
// Holds the procedure that was replaced. Null means that no window has been subclassed yet, and
// SubclassOnCreate tests for that.
WNDPROC g_superProc = nullptr;
std::vector<UINT> g_subclassSaw;

LRESULT CALLBACK SkinSubclass(HWND h, UINT m, WPARAM w, LPARAM l)
{
    g_subclassSaw.push_back(m);
    // Handing every message on keeps the original procedure working; without this the recorder
    // would not see WM_CREATE.
    return CallWindowProcW(g_superProc, h, m, w, l);
}

LRESULT CALLBACK SubclassOnCreate(int code, WPARAM wParam, LPARAM lParam)
{
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
    // The null test limits the swap to the first window created. A second swap would overwrite the
    // saved procedure that SkinSubclass depends on.
    if (cwp->message == WM_CREATE && !g_superProc)
        g_superProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(cwp->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinSubclass)));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEST_F(UserWindows, HookSubclassesAWindowBeforeItHandlesItsCreation)
{
    // A pointer left from an earlier run would keep the hook from subclassing anything.
    g_superProc = nullptr;
    g_subclassSaw.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, SubclassOnCreate, nullptr, GetCurrentThreadId());
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    // Removed before the assertions, so that an early return cannot leave the hook installed.
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(hwnd);
    ASSERT_FALSE(g_subclassSaw.empty());
    // WM_NCCREATE was delivered before the swap, so the first message noted is the very WM_CREATE
    // that triggered it. Delivery must therefore look up the procedure after the hook has run.
    EXPECT_EQ(g_subclassSaw.front(), UINT(WM_CREATE)); // the subclass saw the creation itself
    EXPECT_EQ(rec.Count(hwnd, WM_CREATE), 1);          // and passed it to the original procedure
    DestroyWindow(hwnd);
    EXPECT_EQ(g_subclassSaw.back(), UINT(WM_NCDESTROY));
}

namespace {
// Gets two numbers per creation: how many messages the new window has received so far, and the
// requested width.
std::vector<UINT> g_cbtOrder;
MessageRecorder* g_cbtRecorder = nullptr;
bool g_cbtRefuse = false;

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        // The handle exists already at this point, although no message has been sent to it.
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        // Before the first message, with the creation parameters at hand.
        g_cbtOrder.push_back(static_cast<UINT>(g_cbtRecorder->Messages(hwnd).size()));
        g_cbtOrder.push_back(static_cast<UINT>(cbt->lpcs->cx));
        // A nonzero return refuses the creation, and it also leaves the rest of the hook chain
        // uncalled.
        if (g_cbtRefuse)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEST_F(UserWindows, CreationHookRunsBeforeTheFirstMessageAndMayRefuse)
{
    g_cbtOrder.clear();
    // CreationHook uses this pointer without a check, so it has to be set before a window is
    // created under the hook.
    g_cbtRecorder = &rec;
    g_cbtRefuse = false;
    HHOOK hook = SetWindowsHookExW(WH_CBT, CreationHook, nullptr, 0);
    ASSERT_TRUE(hook);
    HWND hwnd = rec.Create(WS_POPUP, kTopRect);
    ASSERT_TRUE(hwnd);
    // No messages yet, and a width of 400 - 100 = 300.
    EXPECT_EQ(g_cbtOrder, (std::vector<UINT>{0, 300}));
    g_cbtRefuse = true;
    rec.Clear();
    EXPECT_EQ(rec.Create(WS_POPUP, kTopRect), nullptr);
    EXPECT_TRUE(rec.Log().empty()); // refused before any message
    // Sent messages do not pass the creation hook.
    g_cbtOrder.clear();
    SendMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_TRUE(g_cbtOrder.empty());
    UnhookWindowsHookEx(hook);
}
