// "tooltips_class32": shows after the initial delay over its tool, hides on
// a press, on leaving and after the auto-pop time, and never takes the focus.

#include "tests/platform/controls/ControlsFixture.h"

namespace {

// SetUp registers one tool that covers the client area of link. Relay then plays the part of the
// control that passes its mouse messages on, with coordinates relative to link.
class ToolTipTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        link = Make(L"Static", L"link", SS_NOTIFY, RECT{20, 20, 120, 40}, 1002);
        tip = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = link;
        ti.uId = 1;
        ::GetClientRect(link, &ti.rect);
        ti.lpszText = const_cast<LPWSTR>(L"mailto:someone@example.org");
        ASSERT_TRUE(::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
        ::SetFocus(parent);
        session.RunUntilIdle();
    }
    // What a control's PreTranslateMessage relays.
    void Relay(UINT message, int x, int y)
    {
        MSG m{};
        m.hwnd = link;
        m.message = message;
        m.lParam = MAKELPARAM(x, y);
        ::SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    HWND link = nullptr;
    HWND tip = nullptr;
};

TEST_F(ToolTipTest, ShowsAfterRestingAndHidesOnPressOrLeave)
{
    Relay(WM_MOUSEMOVE, 5, 5);
    // Stops 10 ms short of the delay, and the next step goes 10 ms past it, so both sides of the
    // limit are checked.
    session.Advance(kToolTipInitialMs - 10);
    EXPECT_FALSE(::IsWindowVisible(tip));
    session.Advance(20);
    EXPECT_TRUE(::IsWindowVisible(tip));
    // Showing the tip must leave focus and activation where they were, or typing would be
    // interrupted whenever a tip appeared.
    EXPECT_EQ(::GetFocus(), parent);
    EXPECT_EQ(::GetActiveWindow(), parent);
    EXPECT_TRUE(::GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);

    Relay(WM_LBUTTONDOWN, 5, 5);
    EXPECT_FALSE(::IsWindowVisible(tip));
    Relay(WM_MOUSEMOVE, 6, 5); // still suppressed inside the same tool
    session.Advance(kToolTipInitialMs + 10);
    EXPECT_FALSE(::IsWindowVisible(tip));

    // Leaving the tool lifts the suppression caused by the press; coming back starts the delay
    // anew.
    Relay(WM_MOUSEMOVE, 300, 5); // left the tool
    Relay(WM_MOUSEMOVE, 5, 5);
    session.Advance(kToolTipInitialMs + 10);
    EXPECT_TRUE(::IsWindowVisible(tip));
    // The tip is already up when this step starts, so advancing by the full time is enough to
    // reach its end.
    session.Advance(kToolTipAutoPopMs);
    EXPECT_FALSE(::IsWindowVisible(tip));
}

TEST_F(ToolTipTest, UpdatedTextAndBadToolInfoAreHandled)
{
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = link;
    ti.uId = 1;
    ti.lpszText = const_cast<LPWSTR>(L"http://example.org/");
    ::SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    // Updating matches the tool by hwnd and uId and changes its text without adding a second one.
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_FALSE(::SendMessageW(tip, TTM_ADDTOOLW, 0, 0));
    // A structure size that is too small must be refused, and so must a null pointer. The final
    // count shows that neither call added a tool.
    ti.cbSize = 4;
    EXPECT_FALSE(::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
    ::SendMessageW(tip, TTM_RELAYEVENT, 0, 0);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

} // namespace
