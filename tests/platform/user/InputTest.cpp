// Mouse and keyboard routing, capture, leave tracking, double clicks, focus
// and activation on the headless backend.

#include "platform/backend/Headless.h"
#include "platform/win32/User.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using veltrano::backend::Monitor;
using veltrano::backend::MouseButton;

namespace {

// Feeds pointer, key, wheel, activation and monitor changes into the headless backend and checks
// which window gets which message, in what order and with what coordinates. A typical test creates
// windows through a recorder, clears the log of setup messages, feeds input, runs the queue until
// idle and then reads the log. Handlers given to the recorder let a window react in the middle of
// the routing, for example by taking the capture. The common top-level rectangle starts at screen
// (100, 100) and the pop-ups have no frame, so a client point in it is the screen point minus 100.
constexpr RECT kTopRect{100, 100, 400, 300};

// The backend is declared before the recorders, so it is constructed first and destroyed last. The
// two recorders differ in class style: only windows made through dbl belong to a class with
// CS_DBLCLKS.
class UserInput : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    MessageRecorder dbl{CS_DBLCLKS};

    // The client points of the recorded messages of one kind.
    std::vector<POINT> Points(MessageRecorder& r, HWND hwnd, UINT msg)
    {
        // The coordinates are unpacked as signed 16-bit values, so points left of or above the
        // client area come out negative. This suits messages that carry client points;
        // WM_MOUSEWHEEL carries screen points.
        std::vector<POINT> out;
        for (auto& m : r.Log())
            if (m.hwnd == hwnd && m.message == msg)
                out.push_back(POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        return out;
    }
};

// Builds a handler that holds the capture from the left press to the release. It returns nullopt
// throughout, so it reacts to the buttons without supplying an answer of its own. The pointer is
// copied into the handler, so a variable passed as releasedBy has to outlive the window's use of
// it.
MessageRecorder::Handler CaptureOnPress(HWND* releasedBy = nullptr)
{
    return [=](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN)
            SetCapture(h);
        if (m == WM_LBUTTONUP) {
            if (releasedBy)
                *releasedBy = h;
            ReleaseCapture();
        }
        return std::nullopt;
    };
}

} // namespace

TEST_F(UserInput, CaptureRoutesEveryMouseMessageInSignedClientCoordinates)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    // The child's client origin is screen (110, 110), so the pointer at (120, 120) is over it at
    // client (10, 10).
    HWND button = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, top, 1, 0, CaptureOnPress());
    headless.MoveMouse(120, 120);
    headless.Press();
    headless.RunUntilIdle();
    EXPECT_EQ(GetCapture(), button);
    headless.MoveMouse(50, 60); // outside every window: client (-60, -50)
    headless.RunUntilIdle();
    auto moves = Points(rec, button, WM_MOUSEMOVE);
    // Stops the test here when nothing was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().x, -60);
    EXPECT_EQ(moves.back().y, -50);
    // From here the counts cover the release alone.
    rec.Clear();
    headless.Release();
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(button, WM_LBUTTONUP), 1);
    // ReleaseCapture in the button-up handler causes this message; exactly one is expected for one
    // loss.
    EXPECT_EQ(rec.Count(button, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // Without capture the pointer outside reaches nobody.
    rec.Clear();
    headless.MoveMouse(40, 40);
    headless.RunUntilIdle();
    EXPECT_TRUE(rec.Log().empty());
}

TEST_F(UserInput, CaptureChangedOnEveryLoss)
{
    HWND a = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND b = rec.Create(WS_POPUP | WS_VISIBLE, RECT{500, 100, 600, 200});
    // SetCapture returns the previous holder, which is null for the first call.
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(a), a); // no loss, no message
    EXPECT_EQ(rec.Count(a, WM_CAPTURECHANGED), 0);
    EXPECT_EQ(SetCapture(b), a);
    // Takes a copy of the log, so later messages do not disturb the loop below.
    auto log = rec.Log();
    ASSERT_EQ(rec.Count(a, WM_CAPTURECHANGED), 1);
    for (auto& m : log) {
        if (m.message == WM_CAPTURECHANGED) {
            // The loser is told in lParam which window takes the capture over.
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(b));
        }
    }
    // Destroying the holder counts as a loss too, and the capture must not keep pointing at a dead
    // window.
    DestroyWindow(b);
    EXPECT_EQ(rec.Count(b, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // WM_CANCELMODE (sent when a window is disabled) releases its capture.
    SetCapture(a);
    EnableWindow(a, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    // The log was not cleared, so this is the loss to b at the start plus the one from disabling.
    EXPECT_EQ(rec.Count(a, WM_CAPTURECHANGED), 2);
}

TEST_F(UserInput, PopupCreatedDuringAPressTakesTheRestOfTheDrag)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND popup = nullptr;
    // The opener covers screen (100, 100) to (200, 200), so the click at (150, 150) presses it.
    // Its handler writes to popup by reference and creates a window while the press is still being
    // handled.
    HWND opener = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, top, 1, 0,
                             [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                 if (m == WM_LBUTTONDOWN) {
                                     popup = rec.Create(WS_POPUP | WS_VISIBLE, RECT{600, 600, 700, 650}, h, 0, 0,
                                                        CaptureOnPress());
                                     // The press was delivered to the opener, so the pop-up's own
                                     // handler sees no button-down and cannot take the capture
                                     // itself. That handler matters for the release, where it
                                     // gives the capture up.
                                     SetCapture(popup);
                                     SetCursorPos(650, 625);
                                 }
                                 return std::nullopt;
                             });
    headless.Click(150, 150);
    ASSERT_TRUE(popup);
    // The owner passed in was the opener, a child window; ownership is raised to its top-level
    // window.
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_EQ(rec.Count(opener, WM_LBUTTONUP), 0);
    EXPECT_EQ(rec.Count(popup, WM_LBUTTONUP), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    // The warp arrived as a move in the pop-up's client coordinates.
    auto moves = Points(rec, popup, WM_MOUSEMOVE);
    // The pop-up starts at (600, 600), so the warp to (650, 625) must arrive as client (50, 25).
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().x, 50);
    EXPECT_EQ(moves.front().y, 25);
    // SetCursorPos has to move the real pointer through the backend, once, besides producing the
    // move message.
    ASSERT_EQ(headless.Backend().Warps().size(), 1u);
}

TEST_F(UserInput, MouseLeaveIsPostedOnceAndDeferredDuringCapture)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    // Asks for leave tracking again on each move, because a leave request ends once its
    // WM_MOUSELEAVE has been delivered. The capture calls make the same window usable for the drag
    // cases below.
    auto tracking = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, h, 0};
            TrackMouseEvent(&tme);
        }
        if (m == WM_LBUTTONDOWN)
            SetCapture(h);
        if (m == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    };
    // On screen the button spans (110, 110) to (160, 140), so (300, 250) is outside it but still
    // over the top-level window.
    HWND button = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, top, 1, 0, tracking);
    // Plain leave: one WM_MOUSELEAVE, then tracking has ended.
    headless.MoveMouse(120, 120);
    headless.RunUntilIdle();
    headless.MoveMouse(300, 250);
    headless.RunUntilIdle();
    // A second move outside shows that the ended request does not produce another leave.
    headless.MoveMouse(301, 250);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(button, WM_MOUSELEAVE), 1);

    // Pressed, dragged out and back, released inside: no leave.
    rec.Clear();
    headless.MoveMouse(120, 120);
    headless.Press();
    headless.MoveMouse(300, 250);
    headless.RunUntilIdle();
    // The pointer returns to the button before the release, so when the capture ends there is no
    // leave left to report.
    headless.MoveMouse(125, 125);
    headless.Release();
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(button, WM_MOUSELEAVE), 0);
    EXPECT_EQ(rec.Count(button, WM_LBUTTONUP), 1);

    // Pressed, dragged out, released outside: the leave follows the release.
    rec.Clear();
    // The pointer is still at (125, 125) on the button, with tracking armed by the earlier moves.
    headless.Press();
    headless.MoveMouse(300, 250);
    headless.RunUntilIdle();
    // While the capture is held the button still gets the mouse, so the leave has to wait although
    // the pointer is outside.
    EXPECT_EQ(rec.Count(button, WM_MOUSELEAVE), 0);
    headless.Release();
    headless.RunUntilIdle();
    auto seq = rec.Messages(button, {WM_LBUTTONUP, WM_CAPTURECHANGED, WM_MOUSELEAVE});
    // ReleaseCapture runs inside the button-up handler and sends WM_CAPTURECHANGED at once, while
    // the leave is posted. That is why it comes last.
    EXPECT_EQ(seq, (std::vector<UINT>{WM_LBUTTONUP, WM_CAPTURECHANGED, WM_MOUSELEAVE}));

    // Tracking while the pointer is outside posts the leave at once.
    rec.Clear();
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, button, 0};
    EXPECT_TRUE(TrackMouseEvent(&tme));
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(button, WM_MOUSELEAVE), 1);
}

TEST_F(UserInput, DoubleClicksOnlyForDoubleClickClassesWithinTimeAndDistance)
{
    // Each case sets the class style, the time between the first two clicks and the horizontal
    // shift. Together they pin both limits: 500 ms still pairs and 501 does not, a shift of 2
    // pixels still pairs and 3 does not.
    struct Case {
        bool dblClass;
        uint64_t gapMs;
        int dx;
        UINT secondPress;
    };
    const Case cases[] = {
        {true, 100, 0, WM_LBUTTONDBLCLK}, {true, 500, 2, WM_LBUTTONDBLCLK}, {true, 501, 0, WM_LBUTTONDOWN},
        {true, 100, 3, WM_LBUTTONDOWN},   {false, 100, 0, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        // The recorder decides the class style, so it has to be chosen before the window is
        // created.
        MessageRecorder& r = c.dblClass ? dbl : rec;
        HWND w = r.Create(WS_POPUP | WS_VISIBLE, kTopRect);
        r.Clear();
        headless.Click(150, 150);
        headless.Advance(c.gapMs);
        headless.Click(150 + c.dx, 150);
        // The third click comes 50 ms later at the same point, well within both limits, so only
        // the rule that a double click uses up its first press can keep it from being another one.
        headless.Advance(50);
        headless.Click(150 + c.dx, 150); // a third press starts over
        auto presses = r.Messages(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
        ASSERT_EQ(presses.size(), 3u);
        EXPECT_EQ(presses[0], UINT(WM_LBUTTONDOWN));
        EXPECT_EQ(presses[1], c.secondPress) << c.dblClass << " " << c.gapMs << " " << c.dx;
        // When the second press was an ordinary one it can itself begin a pair with the third, so
        // the third press is only checked after a real double click.
        if (c.secondPress == WM_LBUTTONDBLCLK) {
            EXPECT_EQ(presses[2], UINT(WM_LBUTTONDOWN));
        }
        DestroyWindow(w);
        // Passes well beyond the 500 ms limit, so the next case's first click cannot pair with
        // this case's last one.
        headless.Advance(1000);
    }
}

TEST_F(UserInput, DisabledWindowsAndTransparentChildrenPassClicksToTheParent)
{
    // The three windows are nested: the panel spans screen (100, 100) to (300, 250) and the
    // control (110, 110) to (160, 140). The click at (120, 120) lies in all of them.
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND panel = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 150}, top);
    HWND control = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, panel);
    headless.Click(120, 120);
    EXPECT_EQ(rec.Count(control, WM_LBUTTONDOWN), 1);

    EnableWindow(panel, FALSE);
    rec.Clear();
    headless.Click(120, 120);
    // The control itself is enabled, yet a disabled ancestor takes its whole subtree out of the
    // mouse's reach and the click falls to the window behind it.
    EXPECT_EQ(rec.Count(control, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(rec.Count(panel, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(rec.Count(top, WM_LBUTTONDOWN), 1);
    // Disabling the parent does not change the child's own enabled state, which is all that
    // IsWindowEnabled reports.
    EXPECT_TRUE(IsWindowEnabled(control));
    // Restored so that the transparent case below does not pass merely because the panel is
    // disabled.
    EnableWindow(panel, TRUE);

    // A child answering HTTRANSPARENT is not there for the mouse.
    rec.SetHandler(control, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCHITTEST)
            return HTTRANSPARENT;
        return std::nullopt;
    });
    rec.Clear();
    headless.Click(120, 120);
    EXPECT_EQ(rec.Count(panel, WM_LBUTTONDOWN), 1);
    // WindowFromPoint takes screen coordinates and respects the HTTRANSPARENT answer, so it skips
    // the control.
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), panel);
    // ChildWindowFromPoint takes the parent's client coordinates and goes by geometry alone, so it
    // still finds the transparent control at (20, 20). A point in the panel but beside the control
    // gives the panel itself, and a point outside the panel gives null.
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{20, 20}), control);
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{150, 20}), panel);
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{500, 20}), nullptr);

    // A disabled top-level (a modal dialog's owner) takes no input at all.
    EnableWindow(top, FALSE);
    rec.Clear();
    headless.Click(120, 120);
    // The click must not fall through to a child either, so both counts are added and have to be
    // zero.
    EXPECT_EQ(rec.Count(top, WM_LBUTTONDOWN) + rec.Count(panel, WM_LBUTTONDOWN), 0);
}

TEST_F(UserInput, SetCursorAndHitTestComeBeforeTheMouseMessage)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 40}, top);
    // Drains what creating the windows queued, so the sequence below belongs to a single move.
    headless.RunUntilIdle();
    rec.Clear();
    headless.MoveMouse(120, 120);
    headless.RunUntilIdle();
    auto seq = rec.Sequence({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE});
    // One hit test finds the child, then WM_SETCURSOR goes to it. Its default handling offers the
    // message to the parent first, which is why the top-level window appears before the move is
    // delivered.
    std::vector<std::pair<HWND, UINT>> expected{
        {child, WM_NCHITTEST}, {child, WM_SETCURSOR}, {top, WM_SETCURSOR}, {child, WM_MOUSEMOVE}};
    EXPECT_EQ(seq, expected);
    // The parent answering TRUE keeps the child's default from acting.
    HCURSOR hand = reinterpret_cast<HCURSOR>(0x77);
    SetClassLongPtrW(child, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hand));
    // Each step moves the pointer by one pixel, so a new move with a fresh cursor query takes
    // place.
    headless.MoveMouse(121, 120);
    headless.RunUntilIdle();
    EXPECT_EQ(GetCursor(), hand);
    rec.SetHandler(top, [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SETCURSOR) {
            // Differs from the child's class cursor 0x77, so the final check shows which of the
            // two windows had the last word.
            SetCursor(reinterpret_cast<HCURSOR>(0x55));
            return TRUE;
        }
        return std::nullopt;
    });
    headless.MoveMouse(122, 120);
    headless.RunUntilIdle();
    EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(0x55));
    EXPECT_EQ(headless.Backend().Cursor(), reinterpret_cast<HCURSOR>(0x55));
}

TEST_F(UserInput, WheelGoesToTheFocusWindowAndUpToItsParent)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    // On screen a spans x from 100 to 150 and b from 200 to 250, so the pointer is over one child
    // while the other has the focus.
    HWND a = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, top);
    HWND b = rec.Create(WS_CHILD | WS_VISIBLE, RECT{100, 0, 150, 50}, top);
    SetFocus(b);
    headless.MoveMouse(110, 110); // over a
    headless.Wheel(-WHEEL_DELTA);
    // Clears the focus and activation messages; the wheel step is still queued and is delivered by
    // the run below.
    rec.Clear();
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(a, WM_MOUSEWHEEL), 0);
    EXPECT_EQ(rec.Count(b, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(rec.Count(top, WM_MOUSEWHEEL), 1); // the default passed it on
    for (auto& m : rec.Log()) {
        if (m.message == WM_MOUSEWHEEL && m.hwnd == b) {
            // The delta is the signed high word of wParam, so a backward turn has to stay
            // negative.
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m.wParam), -WHEEL_DELTA);
            // Converted to b's client coordinates the value would be 110 - 200 = -90.
            EXPECT_EQ(GET_X_LPARAM(m.lParam), 110); // screen coordinates
        }
    }
}

TEST_F(UserInput, KeysAndCharactersGoToTheFocusWindow)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND edit = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 20}, top);
    SetFocus(edit);
    rec.Clear();
    headless.Type('A', U'a');
    headless.Type(VK_BACK);
    headless.KeyDown(VK_LCONTROL);
    headless.Type('V', U'v'); // Ctrl+V types 22, not 'v'
    // Control has to be up before the text, or the characters that follow would be fed with it
    // held.
    headless.KeyUp(VK_LCONTROL);
    headless.Text(L"中文");
    headless.RunUntilIdle();
    std::vector<WPARAM> chars;
    for (auto& m : rec.Log())
        if (m.hwnd == edit && m.message == WM_CHAR)
            chars.push_back(m.wParam);
    // Backspace yields the character 8, and Ctrl+V yields 'V' (86) minus 64, which is 22.
    EXPECT_EQ(chars, (std::vector<WPARAM>{L'a', 8, 22, L'中', L'文'}));
    // The four are A, Backspace, Control and V; characters fed through Text arrive without a
    // key-down.
    EXPECT_EQ(rec.Count(edit, WM_KEYDOWN), 4);
    EXPECT_EQ(rec.Count(top, WM_KEYDOWN), 0);
    // The window sees the generic Control key.
    bool sawControl = false;
    // The key was fed as VK_LCONTROL, but wParam of the message carries VK_CONTROL.
    for (auto& m : rec.Log())
        sawControl = sawControl || (m.message == WM_KEYDOWN && m.wParam == VK_CONTROL);
    EXPECT_TRUE(sawControl);

    // Left and right Shift are told apart; the generic key is either.
    headless.KeyDown(VK_RSHIFT);
    EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), 0);
    EXPECT_NE(GetAsyncKeyState(VK_RSHIFT), 0);
    // The sign bit of the 16-bit result means that the key is down, so a held key reads as
    // negative. The asynchronous state is checked before the queue has run.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    headless.KeyDown(VK_LSHIFT);
    // Releasing one Shift while the other is held must leave the generic key down.
    headless.KeyUp(VK_RSHIFT);
    EXPECT_LT(GetAsyncKeyState(VK_LSHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    // GetKeyState follows the messages the thread has read, unlike the asynchronous state, so the
    // queue has to run first.
    headless.RunUntilIdle();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    headless.KeyUp(VK_LSHIFT);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);

    // No focus: keys reach nobody; a disabled parent blocks them too.
    SetFocus(edit);
    EnableWindow(top, FALSE);
    rec.Clear();
    headless.Type('B', U'b');
    EXPECT_EQ(rec.Count(edit, WM_KEYDOWN), 0);
}

TEST_F(UserInput, FocusChangesInThePlatformOrder)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND a = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, top);
    HWND b = rec.Create(WS_CHILD | WS_VISIBLE, RECT{60, 0, 90, 50}, top);
    EXPECT_EQ(GetFocus(), top); // the activated top-level took the focus
    SetFocus(a);
    rec.Clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    auto log = rec.Log();
    // Guards the two indexed reads below.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a);
    EXPECT_EQ(log[0].message, UINT(WM_KILLFOCUS));
    // Each of the two messages names the other window in wParam: the loser learns who gains the
    // focus and the gainer learns who lost it.
    EXPECT_EQ(log[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(log[1].hwnd, b);
    EXPECT_EQ(log[1].message, UINT(WM_SETFOCUS));
    EXPECT_EQ(log[1].wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(GetFocus(), b);

    // Focusing a window of another top-level activates that top-level first;
    // the new top-level itself does not take the focus on the way.
    HWND popup = rec.Create(WS_POPUP, RECT{500, 500, 600, 600}, a);
    // A child of the pop-up, so focusing it crosses from one top-level window to another.
    HWND field = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, popup);
    // Shows the pop-up without activating it, which leaves the activation to the SetFocus below.
    ShowWindow(popup, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), top);
    rec.Clear();
    SetFocus(field);
    auto seq = rec.Sequence({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
    // The old top-level window is deactivated and the new one activated before the focus moves.
    // The focus then goes straight from b to field, with no stop at the pop-up.
    std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_ACTIVATE}, {popup, WM_ACTIVATE}, {b, WM_KILLFOCUS}, {field, WM_SETFOCUS}};
    EXPECT_EQ(seq, expected);
    EXPECT_EQ(GetActiveWindow(), popup);

    // Destroying the focused pop-up hands activation back to its owner.
    rec.Clear();
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), top);
    // The focused child is destroyed along with its parent and must still hear that it loses the
    // focus.
    EXPECT_EQ(rec.Count(field, WM_KILLFOCUS), 1);
    // The focus lands on the owner itself, not on the child b that held it earlier.
    EXPECT_EQ(GetFocus(), top);

    // Disabled or dead windows cannot take the focus.
    EnableWindow(a, FALSE);
    EXPECT_EQ(SetFocus(a), nullptr);
    // Null from SetFocus could also mean that nothing had the focus, so the unchanged focus
    // confirms the refusal.
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(UserInput, ClickActivationAndLeavingTheProgramCloseFocusedPopups)
{
    HWND frame = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    HWND popup = rec.Create(WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600}, frame);
    // Makes the pop-up active and focused, so the click on the frame has to take both away from
    // it.
    SetFocus(popup);
    EXPECT_EQ(GetActiveWindow(), popup);
    rec.Clear();
    headless.Click(150, 150); // on the frame
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(rec.Count(frame, WM_MOUSEACTIVATE), 1);
    EXPECT_EQ(rec.Count(popup, WM_KILLFOCUS), 1);
    for (auto& m : rec.Log()) {
        if (m.hwnd == frame && m.message == WM_ACTIVATE) {
            // The low word of wParam tells a click activation from one made by a call.
            EXPECT_EQ(LOWORD(m.wParam), WA_CLICKACTIVE);
        }
    }
    // The click that activates the window is also delivered to it as an ordinary press.
    EXPECT_EQ(rec.Count(frame, WM_LBUTTONDOWN), 1);

    SetFocus(popup);
    SetCapture(popup); // a drag in progress
    rec.Clear();
    headless.ActivateOtherApplication();
    headless.RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    ASSERT_EQ(rec.Count(popup, WM_KILLFOCUS), 1);
    for (auto& m : rec.Log()) {
        if (m.message == WM_KILLFOCUS) {
            // The focus goes to no window of this program, so there is no gainer to name.
            EXPECT_EQ(m.wParam, 0u);
        }
    }
    // Leaving the program ends a drag as well, otherwise the pop-up would still hold the capture
    // when the user returns.
    EXPECT_EQ(rec.Count(popup, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UserInput, SystemMoveFollowsThePointerWithoutTakingTheFocus)
{
    HWND frame = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    // The handler starts a system move on the press, as a window does that wants to be dragged by
    // its own surface. The pointer steps are fed later by the test, so the move has to go on
    // across separate runs of the queue.
    HWND popup = rec.Create(WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600}, frame, 0, 0,
                            [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                if (m == WM_LBUTTONDOWN)
                                    SendMessageW(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
                                return std::nullopt;
                            });
    SetFocus(popup);
    headless.MoveMouse(510, 510);
    headless.Press();
    headless.RunUntilIdle();
    headless.MoveMouse(530, 540);
    headless.RunUntilIdle();
    headless.Release();
    headless.RunUntilIdle();
    RECT r;
    GetWindowRect(popup, &r);
    // The pointer goes from (510, 510) to (530, 540), a shift of (20, 30), so the corner goes from
    // (500, 500) to (520, 530).
    EXPECT_EQ(r.left, 520);
    EXPECT_EQ(r.top, 530);
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_EQ(rec.Count(popup, WM_KILLFOCUS), 0);
    // After the release the pointer no longer drags it.
    headless.MoveMouse(700, 700);
    headless.RunUntilIdle();
    GetWindowRect(popup, &r);
    // The position of the earlier drop has to hold although the pointer moved on to (700, 700).
    EXPECT_EQ(r.left, 520);
}

TEST_F(UserInput, ReleaseAwayFromTheLastMoveGetsAMoveFirst)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect, nullptr, 0, 0, CaptureOnPress());
    headless.MoveMouse(150, 150);
    headless.Press();
    headless.RunUntilIdle();
    rec.Clear();
    // Feeds the release with its own position, 20 pixels right of and 10 below the last move,
    // without a MoveMouse before it.
    veltrano::backend::FeedButton(MouseButton::Left, false, POINT{170, 160});
    headless.RunUntilIdle();
    // The window must learn the new position before the button goes up, so a drag ends where the
    // pointer really was.
    EXPECT_EQ(rec.Messages(top, {WM_MOUSEMOVE, WM_LBUTTONUP}), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    auto up = Points(rec, top, WM_LBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].x, 70);
    EXPECT_EQ(up[0].y, 60);
}

TEST(UserCoordinates, ExtractSixteenBitSignedValues)
{
    struct Case {
        int x, y;
    };
    // Covers both ends of the signed 16-bit range. For -1 the packed word is 0xFFFF, which an
    // unsigned read would turn into 65535.
    for (Case c : {Case{0, 0}, Case{-1, -1}, Case{-32768, 32767}, Case{1234, -4321}}) {
        LPARAM lp = MAKELPARAM(c.x, c.y);
        EXPECT_EQ(GET_X_LPARAM(lp), c.x);
        EXPECT_EQ(GET_Y_LPARAM(lp), c.y);
    }
    RECT r{10, 10, 20, 20};
    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    EXPECT_TRUE(PtInRect(&r, POINT{10, 10}));
    EXPECT_FALSE(PtInRect(&r, POINT{20, 15}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 20}));
}

TEST(UserDesktop, MonitorsAndWorkAreasComeFromTheBackend)
{
    Headless headless;
    // The work areas differ on purpose: the primary loses 40 pixels at the bottom and the second
    // 30 at the top, so rcWork.top alone tells the two apart.
    Monitor primary{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, 984}, true};
    Monitor second{RECT{1280, 0, 3200, 1080}, RECT{1280, 30, 3200, 1080}, false};
    headless.SetMonitors({primary, second});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // The virtual screen spans both monitors, from 0 to 3200, while SM_CXSCREEN covers the primary
    // only.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.bottom, 984);
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    EXPECT_EQ(desk.right, 1280);

    struct Case {
        POINT pt;
        DWORD flags;
        LONG workTop; // -1: no monitor
    };
    // The point (5000, 500) lies right of both monitors: it finds nothing with DEFAULTTONULL and
    // the second monitor with DEFAULTTONEAREST. The point (-50, 10) is outside as well and falls
    // back to the primary.
    const Case cases[] = {
        {{100, 100}, MONITOR_DEFAULTTONULL, 0},     {{2000, 500}, MONITOR_DEFAULTTONULL, 30},
        {{5000, 500}, MONITOR_DEFAULTTONULL, -1},   {{5000, 500}, MONITOR_DEFAULTTONEAREST, 30},
        {{-50, 10}, MONITOR_DEFAULTTOPRIMARY, 0},
    };
    for (const Case& c : cases) {
        HMONITOR m = MonitorFromPoint(c.pt, c.flags);
        if (c.workTop < 0) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        MONITORINFO info{sizeof(info), {}, {}, 0};
        ASSERT_TRUE(GetMonitorInfoW(m, &info));
        EXPECT_EQ(info.rcWork.top, c.workTop) << c.pt.x;
        // In this table a work area top of 0 occurs only for the primary monitor, so it doubles as
        // the expected flag.
        EXPECT_EQ((info.dwFlags & MONITORINFOF_PRIMARY) != 0, c.workTop == 0);
    }
    // The monitor is valid here, so the refusal can only come from the cbSize field.
    MONITORINFO tooSmall{sizeof(MONITORINFO) - 4, {}, {}, 0};
    EXPECT_FALSE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, 1), &tooSmall));
    MONITORINFO info{sizeof(info), {}, {}, 0};
    EXPECT_FALSE(GetMonitorInfoW(reinterpret_cast<HMONITOR>(99), &info));
}

TEST_F(UserInput, WindowManagerMovesAndCloseRequestsReachTheWindow)
{
    HWND frame = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    rec.Clear();
    // The position is checked without running the queue, so the move has to take effect within
    // this call.
    veltrano::backend::FeedTopLevelMoved(frame, POINT{40, 50});
    RECT r;
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    // The width of 300 is kept: 40 + 300 = 340.
    EXPECT_EQ(r.right, 340);
    EXPECT_EQ(rec.Count(frame, WM_MOVE), 1);
    veltrano::backend::FeedCloseRequest(frame);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(frame, WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(frame)); // the default closes by destroying
}

TEST_F(UserInput, UnreadMovesCoalesceToTheNewest)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, kTopRect);
    headless.RunUntilIdle();
    rec.Clear();
    // The moves, the press and the release are all fed before the queue is read, which is what
    // lets neighbouring moves merge.
    headless.MoveMouse(110, 110);
    headless.MoveMouse(120, 120);
    headless.MoveMouse(130, 125);
    headless.Press(); // a press keeps the moves on either side apart
    headless.MoveMouse(140, 140);
    headless.MoveMouse(150, 150);
    headless.Release();
    headless.RunUntilIdle();
    auto moves = Points(rec, top, WM_MOUSEMOVE);
    // Six fed steps before and after the press leave two moves: the first three merge to (130,
    // 125), client (30, 25), and the last two to (150, 150), client (50, 50).
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].x, 30);
    EXPECT_EQ(moves[0].y, 25);
    EXPECT_EQ(moves[1].x, 50);
    for (auto& m : rec.Log()) {
        if (m.message == WM_MOUSEMOVE && GET_X_LPARAM(m.lParam) == 50) {
            // By the time this move is read the release has already been fed, so the flag has to
            // describe the moment of the move and not the current state of the button.
            EXPECT_EQ(m.wParam & MK_LBUTTON, WPARAM(MK_LBUTTON)); // the button was down
        }
    }
}
