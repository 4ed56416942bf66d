// "Button" and "Static": clicks and their notifications, automatic check
// boxes and radio groups, owner drawing, capture loss, colours.

#include "tests/platform/controls/ControlsFixture.h"

#include <algorithm>
#include <optional>

using veltrano::backend::MouseButton;

namespace {

using ButtonTest = ControlsFixture;

// Presses twice: a plain click inside, then a press that is dragged off the button before the
// release. The second half checks capture and pushed state at each step, so a failure shows which
// step broke.
TEST_F(ButtonTest, ClickNotifiesOnlyWhenReleasedInside)
{
    HWND b = Make(L"Button", L"OK", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 10, 90, 40}, 7);
    session.Click(At(b, 5, 5).x, At(b, 5, 5).y);
    // Compares the whole list, so an extra notification of another kind, or a second click, fails
    // the test too.
    EXPECT_EQ(Notifications(b), (std::vector<int>{BN_CLICKED}));
    EXPECT_EQ(::GetFocus(), b); // a press takes the focus
    EXPECT_EQ(::GetCapture(), nullptr);

    // Drops the first click from the log; otherwise its BN_CLICKED would still be found by the
    // last check.
    recorder.Clear();
    // The button is 90 - 10 = 80 pixels wide, so client x 200 lies well outside it, while y stays
    // level with the first point.
    const POINT in = At(b, 5, 5), out = At(b, 200, 5);
    session.MoveMouse(in.x, in.y);
    session.Press();
    session.RunUntilIdle();
    // The capture is what lets the button go on seeing the mouse after it has left the window.
    EXPECT_EQ(::GetCapture(), b);
    // BM_GETSTATE returns several flags in one value, the check state and focus among them, so the
    // pushed bit is masked out.
    EXPECT_TRUE(::SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    session.MoveMouse(out.x, out.y);
    session.RunUntilIdle();
    EXPECT_FALSE(::SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    session.Release();
    session.RunUntilIdle();
    EXPECT_TRUE(Notifications(b).empty());
}

// The capture passes to the parent and is then released while the mouse button is still down, and
// the push button must forget the press.
TEST_F(ButtonTest, LosingTheCaptureDuringAPressCancelsIt)
{
    HWND b = Make(L"Button", L"OK", BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 7);
    const POINT in = At(b, 5, 5);
    session.MoveMouse(in.x, in.y);
    session.Press();
    session.RunUntilIdle();
    // The steps below mean nothing unless the button holds the capture first, so the test stops
    // here if it does not.
    ASSERT_EQ(::GetCapture(), b);
    ::SetCapture(parent);
    ::ReleaseCapture();
    EXPECT_FALSE(::SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The mouse never left the button, so a missing click can come only from the cancelled press.
    session.Release();
    session.RunUntilIdle();
    EXPECT_TRUE(Notifications(b).empty());
}

TEST_F(ButtonTest, AutomaticCheckBoxTogglesBeforeNotifying)
{
    HWND c = Make(L"Button", L"粗体", BS_AUTOCHECKBOX, RECT{10, 10, 90, 30}, 251);
    std::vector<LRESULT> seen;
    // The handler asks for the check state while WM_COMMAND is still being delivered. A box that
    // toggled after notifying would give unchecked, then checked, the reverse of the expected
    // list.
    recorder.SetHandler(parent, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED)
            seen.push_back(::SendMessageW(c, BM_GETCHECK, 0, 0));
        return std::nullopt;
    });
    const POINT p = At(c, 3, 5);
    session.Click(p.x, p.y);
    session.Advance(600); // no double click
    session.Click(p.x, p.y);
    EXPECT_EQ(seen, (std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED}));
    // A plain check box never changes by itself.
    HWND plain = Make(L"Button", L"x", BS_CHECKBOX, RECT{10, 40, 90, 60}, 252);
    ::SendMessageW(plain, BM_CLICK, 0, 0);
    EXPECT_EQ(::SendMessageW(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// WS_GROUP starts a group that runs until the next control carrying it, so the first two buttons
// form one group and the third stands alone. Checking the second must clear the first but leave
// the third checked.
TEST_F(ButtonTest, AutomaticRadioButtonsAreExclusiveWithinTheirGroup)
{
    HWND a = Make(L"Button", L"水平", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 10, 90, 30}, 268);
    HWND b = Make(L"Button", L"垂直", BS_AUTORADIOBUTTON, RECT{100, 10, 190, 30}, 270);
    HWND other = Make(L"Button", L"别组", BS_AUTORADIOBUTTON | WS_GROUP, RECT{200, 10, 290, 30}, 271);
    ::SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(a, BM_CLICK, 0, 0);
    ::SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(::SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(other, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDrawAndReportsDoubleClicks)
{
    std::vector<UINT> states;
    recorder.SetHandler(parent, [&](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_BUTTON));
            EXPECT_EQ(dis->CtlID, 9u);
            EXPECT_NE(dis->hDC, nullptr);
            // The item rectangle starts at the button's own corner, so its right edge is the
            // width: 50 - 10 = 40.
            EXPECT_EQ(dis->rcItem.right, 40);
            states.push_back(dis->itemState);
            return TRUE;
        }
        return std::nullopt;
    });
    // Owner drawing is switched on after creation, as re-skinned controls do.
    HWND b = Make(L"Button", L"", BS_PUSHBUTTON, RECT{10, 10, 50, 30}, 9);
    ::SetWindowLongW(b, GWL_STYLE, (::GetWindowLongW(b, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    ::InvalidateRect(b, nullptr, TRUE);
    session.RunUntilIdle();
    ASSERT_FALSE(states.empty());
    // Forgets the states of the first paint, so a selected state found below must come from the
    // press.
    states.clear();
    const POINT p = At(b, 5, 5);
    session.MoveMouse(p.x, p.y);
    session.Press();
    session.RunUntilIdle();
    // A press may cause more than one repaint, for focus and for the pushed look, so one selected
    // state among them is enough.
    EXPECT_TRUE(std::find_if(states.begin(), states.end(), [](UINT s) { return (s & ODS_SELECTED) != 0; }) !=
                states.end());
    session.Release();
    session.RunUntilIdle();
    session.Click(p.x, p.y); // fast: a double click
    // The second press is reported as a double click, and its release must not add another
    // BN_CLICKED.
    EXPECT_EQ(Notifications(b), (std::vector<int>{BN_CLICKED, BN_DOUBLECLICKED}));
}

// The dialog manager asks for these codes to find the default button and to tell radio buttons
// from other controls, so each type must answer with its exact set of flags.
TEST_F(ButtonTest, DialogCodesFollowTheButtonType)
{
    struct Case {
        DWORD type;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},                      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND b = Make(L"Button", L"x", c.type, RECT{0, 0, 20, 20}, 1);
        EXPECT_EQ(::SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << c.type;
        ::DestroyWindow(b);
    }
}

using StaticTest = ControlsFixture;

TEST_F(StaticTest, PaintsWithTheColoursItsParentChooses)
{
    // The handler hands this brush out for painting, so it is deleted last, after the static that
    // uses it is gone.
    HBRUSH red = ::CreateSolidBrush(RGB(200, 0, 0));
    int asked = 0;
    recorder.SetHandler(parent, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CTLCOLORSTATIC) {
            ++asked;
            ::SetTextColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 255));
            return reinterpret_cast<LRESULT>(red);
        }
        return std::nullopt;
    });
    // The text is empty so that the pixel sampled below shows the background brush and not a blue
    // letter.
    HWND s = Make(L"Static", L"", SS_LEFT, RECT{20, 20, 60, 40}, 5);
    ::UpdateWindow(s);
    session.RunUntilIdle();
    EXPECT_GT(asked, 0);
    auto pixels = session.WindowPixels(parent);
    ASSERT_TRUE(pixels);
    RECT wr;
    ::GetWindowRect(s, &wr);
    RECT pr;
    ::GetWindowRect(parent, &pr);
    Gdiplus::Color c;
    // The bitmap begins at the corner of the parent's window, frame included, so the static's
    // screen position is made relative to that corner. Five pixels further in lies inside its 40
    // by 20 area.
    pixels->GetPixel(wr.left - pr.left + 5, wr.top - pr.top + 5, &c);
    EXPECT_EQ(c.GetR(), 200);
    EXPECT_EQ(c.GetG(), 0);
    ::DestroyWindow(s);
    ::DeleteObject(red);
}

TEST_F(StaticTest, OnlyANotifyingStaticTakesClicks)
{
    HWND link = Make(L"Static", L"link", SS_NOTIFY, RECT{20, 20, 120, 40}, 1002);
    HWND label = Make(L"Static", L"label", SS_LEFT, RECT{20, 60, 120, 80}, 1003);
    const POINT a = At(link, 5, 5);
    session.Click(a.x, a.y);
    EXPECT_EQ(Notifications(link), (std::vector<int>{STN_CLICKED}));
    const POINT b = At(label, 5, 5);
    // Lets time pass so that the next click is not joined to the last one as a double click, which
    // would reach the parent as a message other than WM_LBUTTONDOWN.
    session.Advance(600);
    recorder.Clear();
    session.Click(b.x, b.y);
    // The press went through the label to the parent.
    EXPECT_EQ(recorder.Count(parent, WM_LBUTTONDOWN), 1);
    EXPECT_TRUE(Notifications(label).empty());
}

TEST_F(StaticTest, KeepsTheFontItIsGiven)
{
    HWND s = Make(L"Static", L"x", SS_LEFT, RECT{0, 0, 20, 20}, 1);
    // Zero means that no font was set and the control draws with the system font.
    EXPECT_EQ(::SendMessageW(s, WM_GETFONT, 0, 0), 0);
    HFONT f = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessageW(s, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(s, WM_GETFONT, 0, 0)), f);
}

} // namespace
