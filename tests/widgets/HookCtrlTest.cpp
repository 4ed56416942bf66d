// The re-skinning hook: which controls of a registered dialog get skinned
// objects, when, where group boxes go, and that the objects go away with
// their windows.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/HookCtrl.h"
#include "widgets/LabelSkin.h"

#include <gtest/gtest.h>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Fixture for tests that run with a live window hook. SetUp installs the manager's hook on this
// thread and opens two top-level windows; a test registers the one called dialog itself, so it
// chooses whether controls exist before or after that moment. The other window stays unregistered
// as a control case. The manager is a singleton that outlives the test, so TearDown has to leave
// its lists empty and its hook handle cleared.
class HookCtrl : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    CHookCtrlMgr& mgr = CHookCtrlMgr::Instance();
    HWND dialog = nullptr;
    HWND other = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(veltrano::controls::RegisterStandardControls());
        // A thread hook sees messages sent to windows of this thread before their window
        // procedures do. It goes in ahead of the windows, and the handle is kept in the manager so
        // that TearDown can remove it.
        mgr.m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CHookCtrlMgr::CallWndProc, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(mgr.m_hHook, nullptr);
        dialog = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 700, 400});
        other = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 500, 400, 600});
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        // Windows go while the hook still watches, so every object is freed.
        ::DestroyWindow(dialog);
        ::DestroyWindow(other);
        headless.RunUntilIdle();
        // An object left in one of the lists would spill into the counts the next test checks,
        // because the lists live in the singleton.
        EXPECT_EQ(mgr.m_labels.Count() + mgr.m_groupBoxes.Count() + mgr.m_checkBoxes.Count(), 0u);
        ::UnhookWindowsHookEx(mgr.m_hHook);
        mgr.m_hHook = nullptr;
    }
    HWND Make(HWND parent, LPCWSTR cls, DWORD style, RECT r, LPCWSTR text = L"x")
    {
        // The rectangle gives edges in the parent's client coordinates, while the call wants a
        // size: {10, 10, 100, 30} becomes 90 by 20 at (10, 10).
        return ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, parent, nullptr, nullptr, nullptr);
    }
    static RECT InParent(HWND hwnd)
    {
        // A RECT is laid out as two POINTs, so one call with a count of 2 maps both corners from
        // the screen to the parent. With the parent's client area at screen (100, 100), a corner
        // at (106, 160) comes back as (6, 60).
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
};

} // namespace

TEST_F(HookCtrl, RegisteringSkinsPresentControlsAndLaterOnes)
{
    HWND label = Make(dialog, L"Static", SS_LEFT, RECT{10, 10, 100, 30});
    HWND group = Make(dialog, L"Button", BS_GROUPBOX, RECT{20, 60, 220, 200}, L"刻度");
    HWND check = Make(dialog, L"Button", BS_AUTOCHECKBOX, RECT{10, 210, 30, 230});
    HWND plainCheck = Make(dialog, L"Button", BS_CHECKBOX, RECT{40, 210, 60, 230});
    HWND radio = Make(dialog, L"Button", BS_AUTORADIOBUTTON, RECT{10, 240, 30, 260});
    HWND push = Make(dialog, L"Button", BS_PUSHBUTTON, RECT{10, 270, 80, 290});
    HWND edit = Make(dialog, L"Edit", 0, RECT{10, 300, 80, 320});
    // FromHandlePermanent, unlike FromHandle, makes no temporary wrapper, so null here means that
    // no object is attached. Controls made before registration stay plain until it happens.
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);

    mgr.RegisterDialog(dialog);
    EXPECT_TRUE(mgr.IsInRegisteredDialog(label));
    // The cast yields null both for a missing object and for one of another class, so a single
    // check covers presence and kind.
    EXPECT_NE(dynamic_cast<CStaticLabel*>(CWnd::FromHandlePermanent(label)), nullptr);
    EXPECT_NE(dynamic_cast<CStaticLine*>(CWnd::FromHandlePermanent(group)), nullptr);
    auto* box = dynamic_cast<CCheckBox*>(CWnd::FromHandlePermanent(check));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_bChecked, 0);
    // The button type is replaced, not added to: the low style bits no longer say check box, and
    // the checked state is read from the object instead.
    EXPECT_EQ(box->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_NE(dynamic_cast<CCheckBox*>(CWnd::FromHandlePermanent(plainCheck)), nullptr);
    for (HWND untouched : {radio, push, edit})
        EXPECT_EQ(CWnd::FromHandlePermanent(untouched), nullptr);

    // The group box keeps its top and moves to the page's group line.
    const RECT r = InParent(group);
    // The box was made at left 20, 200 wide and 140 high. Of that only the top, 60, survives.
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 525);
    EXPECT_EQ(r.bottom - r.top, 18);

    // A check box made later is skinned as it is created; registering again
    // makes nothing new.
    HWND late = Make(dialog, L"Button", BS_AUTOCHECKBOX, RECT{70, 210, 90, 230});
    EXPECT_NE(dynamic_cast<CCheckBox*>(CWnd::FromHandlePermanent(late)), nullptr);
    HWND lateGroup = Make(dialog, L"Button", BS_GROUPBOX, RECT{30, 250, 130, 330});
    EXPECT_NE(dynamic_cast<CStaticLine*>(CWnd::FromHandlePermanent(lateGroup)), nullptr);
    const RECT lr = InParent(lateGroup);
    // This box started at left 30 and 100 by 80, yet ends with the same left, width and height as
    // the first, so those three do not depend on the size asked for.
    EXPECT_EQ(lr.left, 6);
    EXPECT_EQ(lr.top, 250);
    EXPECT_EQ(lr.right - lr.left, 525);
    EXPECT_EQ(lr.bottom - lr.top, 18);
    CWnd* before = CWnd::FromHandlePermanent(label);
    const size_t checks = mgr.m_checkBoxes.Count();
    mgr.RegisterDialog(dialog);
    // Comparing the pointer, not just the count, shows that the label kept its object and was not
    // given a fresh one.
    EXPECT_EQ(CWnd::FromHandlePermanent(label), before);
    EXPECT_EQ(mgr.m_checkBoxes.Count(), checks);
    // The three are check, plainCheck and late; the radio button and the push button add nothing.
    EXPECT_EQ(checks, 3u);
}

TEST_F(HookCtrl, ControlsOfOtherWindowsKeepTheirLook)
{
    // Registered before the controls exist, so here only the hook could skin them.
    mgr.RegisterDialog(dialog);
    HWND label = Make(other, L"Static", SS_LEFT, RECT{10, 10, 100, 30});
    HWND check = Make(other, L"Button", BS_AUTOCHECKBOX, RECT{10, 40, 30, 60});
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(check), nullptr);
    // The style is checked as well as the object, since skinning would have turned the type into
    // owner-draw.
    EXPECT_EQ(::GetWindowLongW(check, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    // A grandchild is not a control of the dialog either.
    HWND panel = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, dialog);
    // Its parent is the panel, which is not registered itself; being further down inside a
    // registered dialog is not enough.
    HWND inner = Make(panel, L"Static", SS_LEFT, RECT{10, 10, 100, 30});
    EXPECT_EQ(CWnd::FromHandlePermanent(inner), nullptr);
}

TEST_F(HookCtrl, DestroyingControlsFreesTheirObjectsAndADestroyedDialogLeavesTheSet)
{
    mgr.RegisterDialog(dialog);
    HWND label = Make(dialog, L"Static", SS_LEFT, RECT{10, 10, 100, 30});
    HWND group = Make(dialog, L"Button", BS_GROUPBOX, RECT{20, 60, 220, 200});
    HWND check = Make(dialog, L"Button", BS_AUTOCHECKBOX, RECT{10, 210, 30, 230});
    EXPECT_EQ(mgr.m_labels.Count(), 1u);
    EXPECT_EQ(mgr.m_groupBoxes.Count(), 1u);
    EXPECT_EQ(mgr.m_checkBoxes.Count(), 1u);
    for (HWND hwnd : {label, group, check})
        ::DestroyWindow(hwnd);
    // DestroyWindow sends its messages before it returns, so the lists can be checked without
    // running the queue.
    EXPECT_EQ(mgr.m_labels.Count() + mgr.m_groupBoxes.Count() + mgr.m_checkBoxes.Count(), 0u);
    // Losing its last skinned control does not unregister a dialog; only its own destruction does,
    // as the pop-up below shows.
    EXPECT_TRUE(mgr.IsRegisteredDialog(dialog));

    // A registered pop-up destroyed with its controls frees them all and is
    // forgotten.
    HWND popup = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    Make(popup, L"Static", SS_LEFT, RECT{1, 1, 50, 20});
    mgr.RegisterDialog(popup);
    // The label came before registration and the check box comes after, so the count of 2 covers
    // both ways into the lists.
    Make(popup, L"Button", BS_AUTOCHECKBOX, RECT{1, 30, 20, 50});
    EXPECT_EQ(mgr.m_labels.Count() + mgr.m_checkBoxes.Count(), 2u);
    ::DestroyWindow(popup);
    EXPECT_EQ(mgr.m_labels.Count() + mgr.m_checkBoxes.Count(), 0u);
    // Window handles can be reused, so an entry left behind could make an unrelated later window
    // count as registered.
    EXPECT_FALSE(mgr.IsRegisteredDialog(popup));
}

TEST(HookCtrlMatch, StyleTable)
{
    Headless headless;
    MessageRecorder rec;
    ASSERT_TRUE(veltrano::controls::RegisterStandardControls());
    HWND parent = rec.Create(WS_POPUP, RECT{0, 0, 100, 100});
    CHookCtrl<CStaticLabel> anyClass(L"");
    CHookGroupbox groups;
    CHookRadioBox radios;
    CHookCheckBox checks;
    // The name is in capitals while the windows are made as "Static", so this also shows that the
    // class comparison ignores case.
    CHookCtrl<CStaticLabel> statics(L"STATIC");
    struct Case {
        LPCWSTR cls;
        DWORD style;
        bool group, radio, check, isStatic;
    };
    // The flags are in the order group, radio, check, isStatic. A group box satisfies the radio
    // and check matchers too, so a caller choosing a skin has to ask the group matcher first. The
    // Edit row carries the same style bits and matches none of the three, which shows that the
    // class counts as well.
    const Case cases[] = {
        {L"Button", BS_PUSHBUTTON, false, false, false, false},
        {L"Button", BS_CHECKBOX, false, false, true, false},
        {L"Button", BS_AUTOCHECKBOX, false, false, true, false},
        {L"Button", BS_RADIOBUTTON, false, true, false, false},
        {L"Button", BS_AUTORADIOBUTTON, false, true, false, false},
        {L"Button", BS_GROUPBOX, true, true, true, false},
        {L"Static", SS_LEFT, false, false, false, true},
        {L"Edit", BS_GROUPBOX, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The style prints as a number, so rows can share a trace: both BS_PUSHBUTTON and SS_LEFT
        // show as 0.
        SCOPED_TRACE(testing::Message() << c.style);
        HWND hwnd = ::CreateWindowExW(0, c.cls, L"", WS_CHILD | c.style, 0, 0, 10, 10, parent, nullptr, nullptr,
                                      nullptr);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(groups.IsMatch(hwnd) != FALSE, c.group);
        EXPECT_EQ(radios.IsMatch(hwnd) != FALSE, c.radio);
        EXPECT_EQ(checks.IsMatch(hwnd) != FALSE, c.check);
        EXPECT_EQ(statics.IsMatch(hwnd) != FALSE, c.isStatic);
        EXPECT_TRUE(anyClass.IsMatch(hwnd));
        ::DestroyWindow(hwnd);
    }
}

namespace {

// A page in the skin's background colour, as the setting pages are.
class SkinnedPage : public CWnd {
protected:
    afx_msg void OnPaint()
    {
        // Constructing the paint DC validates the update region; without it Windows would go on
        // asking for WM_PAINT.
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, SkinResources().SkinColor(1));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SkinnedPage, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST_F(HookCtrl, ARegisteredPageLooksSkinned)
{
    SkinnedPage page;
    ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 560, 120, nullptr,
                              nullptr));
    Make(page.m_hWnd, L"Button", BS_GROUPBOX, RECT{10, 8, 300, 100}, L"指针");
    HWND label = Make(page.m_hWnd, L"Static", SS_LEFT, RECT{20, 40, 80, 56}, L"长度:");
    HWND check = Make(page.m_hWnd, L"Button", BS_AUTOCHECKBOX, RECT{20, 70, 36, 86});
    Make(page.m_hWnd, L"Static", SS_LEFT, RECT{40, 70, 120, 86}, L"显示阴影");
    mgr.RegisterDialog(page.m_hWnd);
    auto* box = dynamic_cast<CCheckBox*>(CWnd::FromHandlePermanent(check));
    ASSERT_NE(box, nullptr);
    // Setting the field does not repaint by itself, hence the invalidation that follows.
    box->m_bChecked = 1;
    box->InvalidateRect(nullptr, TRUE);
    ::EnableWindow(label, FALSE);
    page.Invalidate(TRUE);
    headless.RunUntilIdle();
    auto pixels = headless.WindowPixels(page.m_hWnd);
    ASSERT_NE(pixels, nullptr);
    WriteZoomedPng(*pixels, 0, 0, 280, 100, 3, "widgets-skinned-page");
    // The page shows its own colour around the controls, and the group line runs at
    // 5 pixels below the group box's top.
    Gdiplus::Color c;
    // The box was made at top 8, so its line is in row 13. It now starts at x = 6 and is 525 wide,
    // which puts x = 200 in its left half, before the fade.
    pixels->GetPixel(200, 8 + 5, &c);
    EXPECT_EQ(c.GetValue(), helper::ArgbFromColorRef(SkinResources().SkinColor(8)));
    // This point was inside the group box as created, but lies below the 18 pixel strip it shrank
    // to, so the page's fill has to show.
    pixels->GetPixel(250, 60, &c);
    EXPECT_EQ(c.GetValue(), helper::ArgbFromColorRef(SkinResources().SkinColor(1)));
    // Destroyed while the hook is still installed, so the controls' objects are gone before
    // TearDown counts them.
    page.DestroyWindow();
}
