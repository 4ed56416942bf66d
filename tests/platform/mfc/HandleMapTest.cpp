// The handle map: permanent and temporary objects, subclassing and its
// order, and objects that delete themselves with their window.

#include "platform/backend/Headless.h"
#include "platform/mfc/Afx.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

constexpr DWORD kOwnerDrawStyle = 0x0000000B;

// Records the state PreSubclassWindow finds and adds a style there, as the
// check box and the link do.
class StyledControl : public CWnd {
public:
    int preSubclassCalls = 0;
    bool attachedInPreSubclass = false;
    LONG_PTR procInPreSubclass = 0;
    int pings = 0;

protected:
    void PreSubclassWindow() override
    {
        ++preSubclassCalls;
        attachedInPreSubclass = FromHandlePermanent(m_hWnd) == this;
        procInPreSubclass = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
        ModifyStyle(0, kOwnerDrawStyle);
    }
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++pings;
        return 55;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(StyledControl, CWnd)
    ON_MESSAGE(WM_USER + 1, &StyledControl::OnPing)
END_MESSAGE_MAP()
// clang-format on

class MfcHandleMap : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
};

} // namespace

TEST_F(MfcHandleMap, TemporaryObjectsStandInForWindowsWithoutOne)
{
    HWND plain = rec.Create(WS_POPUP, RECT{0, 0, 20, 20});
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandle(plain), temp) << "one temporary per window until idle";
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr) << "a temporary is never the permanent object";
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Freeing the temporaries leaves the window alone.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(plain));
    ::DestroyWindow(plain);
    EXPECT_EQ(CWnd::FromHandle(plain), nullptr) << "no object for a dead window";
}

TEST_F(MfcHandleMap, SubclassingRunsPreSubclassFirstAndGetDlgItemReturnsThePermanentObject)
{
    HWND parent = rec.Create(WS_POPUP, RECT{0, 0, 200, 100});
    HWND control = rec.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 50, 25}, parent, 1005);
    const LONG_PTR originalProc = ::GetWindowLongPtrW(control, GWLP_WNDPROC);

    // A temporary made earlier does not stand in the way, nor survive as the answer.
    CWnd* temp = CWnd::FromHandle(parent)->GetDlgItem(1005);
    ASSERT_TRUE(temp);

    StyledControl box;
    ASSERT_TRUE(box.SubclassWindow(control));
    EXPECT_EQ(box.preSubclassCalls, 1);
    EXPECT_TRUE(box.attachedInPreSubclass);
    EXPECT_EQ(box.procInPreSubclass, originalProc) << "PreSubclassWindow runs before the procedure changes";
    EXPECT_TRUE(box.GetStyle() & kOwnerDrawStyle);
    EXPECT_EQ(::GetWindowLongPtrW(control, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));

    CWnd* item = CWnd::FromHandle(parent)->GetDlgItem(1005);
    EXPECT_EQ(item, &box);
    EXPECT_NE(dynamic_cast<StyledControl*>(item), nullptr) << "the pages cast the answer to their class";

    // The map sees messages first; the rest reach the old procedure.
    rec.Clear();
    EXPECT_EQ(::SendMessageW(control, WM_USER + 1, 0, 0), 55);
    EXPECT_EQ(rec.Count(control, WM_USER + 1), 0);
    ::SendMessageW(control, WM_USER + 2, 0, 0);
    EXPECT_EQ(rec.Count(control, WM_USER + 2), 1);

    // A second object cannot take the same window.
    StyledControl second;
    EXPECT_FALSE(second.SubclassWindow(control));
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_EQ(second.preSubclassCalls, 0);

    // Unsubclassing gives the procedure back and detaches.
    EXPECT_EQ(box.UnsubclassWindow(), control);
    EXPECT_EQ(::GetWindowLongPtrW(control, GWLP_WNDPROC), originalProc);
    EXPECT_EQ(CWnd::FromHandlePermanent(control), nullptr);
    EXPECT_EQ(::SendMessageW(control, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(box.pings, 1);
    EXPECT_TRUE(::IsWindow(control)) << "the window outlives its former object";
}

TEST_F(MfcHandleMap, BadHandlesAreRefused)
{
    HWND dead = rec.Create(WS_POPUP, RECT{0, 0, 20, 20});
    ::DestroyWindow(dead);
    StyledControl box;
    EXPECT_FALSE(box.SubclassWindow(dead));
    EXPECT_FALSE(box.SubclassWindow(nullptr));
    EXPECT_FALSE(box.SubclassDlgItem(1, nullptr));
    EXPECT_EQ(box.preSubclassCalls, 0);
    EXPECT_EQ(box.UnsubclassWindow(), nullptr);
    EXPECT_FALSE(box.Attach(dead));
}

TEST_F(MfcHandleMap, ObjectGoingAwayTakesItsWindowAndDestroyedWindowDetaches)
{
    HWND hwnd = nullptr;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    // A subclassed control destroyed with its parent detaches and gives the
    // procedure back before the last message.
    HWND parent = rec.Create(WS_POPUP, RECT{0, 0, 100, 100});
    HWND control = rec.Create(WS_CHILD, RECT{0, 0, 10, 10}, parent, 3);
    StyledControl box;
    ASSERT_TRUE(box.SubclassWindow(control));
    ::DestroyWindow(parent);
    EXPECT_EQ(box.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(control), nullptr);
    EXPECT_EQ(rec.Count(control, WM_NCDESTROY), 1) << "the old procedure still sees the end";
}

namespace {

int g_liveSelfDeleting = 0;

// A pop-up that deletes itself once its window is gone; it can also destroy
// its own window from inside a handler.
class SelfDeletingPopup : public CWnd {
public:
    SelfDeletingPopup() { ++g_liveSelfDeleting; }
    ~SelfDeletingPopup() override { --g_liveSelfDeleting; }
    std::vector<int>* trail = nullptr;

protected:
    void PostNcDestroy() override
    {
        trail->push_back(2);
        delete this;
    }
    afx_msg void OnNcDestroy()
    {
        trail->push_back(1);
        CWnd::OnNcDestroy();
    }
    afx_msg LRESULT OnCloseYourself(WPARAM, LPARAM)
    {
        DestroyWindow();
        return 77; // no member is read after this point
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(SelfDeletingPopup, CWnd)
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_USER + 9, &SelfDeletingPopup::OnCloseYourself)
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST_F(MfcHandleMap, SelfDeletingWindowsAreDetachedBeforeTheyDelete)
{
    std::vector<int> trail;
    auto* popup = new SelfDeletingPopup;
    popup->trail = &trail;
    ASSERT_TRUE(popup->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 30, 30), nullptr, 0));
    HWND hwnd = popup->m_hWnd;
    EXPECT_EQ(::SendMessageW(hwnd, WM_USER + 9, 0, 0), 77);
    EXPECT_EQ(g_liveSelfDeleting, 0);
    EXPECT_EQ(trail, (std::vector<int>{1, 2}));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));

    // Owned pop-ups go with their owner, each deleting itself once.
    trail.clear();
    HWND owner = rec.Create(WS_POPUP, RECT{0, 0, 100, 100});
    for (int i = 0; i < 2; ++i) {
        auto* p = new SelfDeletingPopup;
        p->trail = &trail;
        ASSERT_TRUE(p->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 30, 30), CWnd::FromHandle(owner), 0));
    }
    EXPECT_EQ(g_liveSelfDeleting, 2);
    ::DestroyWindow(owner);
    EXPECT_EQ(g_liveSelfDeleting, 0);
    EXPECT_EQ(trail, (std::vector<int>{1, 2, 1, 2}));
}

namespace {

class FailingPopup : public SelfDeletingPopup {
protected:
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(FailingPopup, SelfDeletingPopup)
    ON_WM_CREATE()
END_MESSAGE_MAP()
// clang-format on

} // namespace

TEST_F(MfcHandleMap, ASelfDeletingWindowThatFailsCreationIsDeletedOnce)
{
    std::vector<int> trail;
    auto* popup = new FailingPopup;
    popup->trail = &trail;
    EXPECT_FALSE(popup->CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 30, 30), nullptr, 0));
    EXPECT_EQ(g_liveSelfDeleting, 0);
    EXPECT_EQ(trail, (std::vector<int>{1, 2}));

    // No window at all (an unknown class): PostNcDestroy still ends it.
    trail.clear();
    auto* orphan = new SelfDeletingPopup;
    orphan->trail = &trail;
    EXPECT_FALSE(orphan->CreateEx(0, L"NoSuchClass", L"", WS_POPUP, CRect(0, 0, 30, 30), nullptr, 0));
    EXPECT_EQ(g_liveSelfDeleting, 0);
    EXPECT_EQ(trail, (std::vector<int>{2}));
}
