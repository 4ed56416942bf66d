// The single pop-up host on the headless backend: where it opens, that only
// one is open, that it closes once another window is active, the hosted
// editor's lifetime, dragging and its face.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/PopWnd.h"

#include <gtest/gtest.h>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Opens pop-up hosts through CPopWnd::Open and checks them by window handle, geometry and the
// global g_pOpenPopWnd. The fixture builds a chain of main, page and panel windows and installs a
// factory, so that an opened host gets a HostedEditor whose constructor and destructor move this
// counter. Tests open a host, let the queue run dry, advance the clock where time matters, and
// then compare. The counter outlives the fixture, so it has to be back at zero when a test ends.
int g_hostedAlive = 0;

// A stand-in editor: a plain child window that counts its objects.
class HostedEditor : public CWnd {
public:
    HostedEditor() { ++g_hostedAlive; }
    // A count of zero shows that the object itself was deleted, which a destroyed window alone
    // would not prove.
    ~HostedEditor() override { --g_hostedAlive; }
};

// The main window (400, 200)-(1200, 800) holds a page that holds the panel.
class PopWnd : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND main = nullptr, pageWnd = nullptr, panelWnd = nullptr;
    // These only borrow the handles made in SetUp; TearDown detaches them before the wrappers are
    // destroyed.
    CWnd panel, pageObj, mainObj;

    // Also called by hand in the test that destroys main, so it must work again on wrappers that
    // were detached.
    void SetUp() override
    {
        main = rec.Create(WS_POPUP | WS_VISIBLE, RECT{400, 200, 1200, 800});
        pageWnd = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 500, 500}, main);
        panelWnd = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 300, 200}, pageWnd);
        ASSERT_TRUE(main && pageWnd && panelWnd);
        mainObj.Attach(main);
        pageObj.Attach(pageWnd);
        panel.Attach(panelWnd);
        CPopWnd::SetHostedFactory([](CPopWnd& host, CWnd*) -> CWnd* {
            auto* editor = new HostedEditor;
            // Inside the 489 by 318 host this leaves 3 pixels left and right, 11 below and 21
            // above, the strip where the title and dragging tests work.
            editor->CreateEx(0, PopupWindowClass(), L"", WS_CHILD | WS_VISIBLE, RECT{3, 21, 486, 307}, &host, 0);
            return editor;
        });
        ::SetActiveWindow(main);
        headless.RunUntilIdle();
    }
    void TearDown() override
    {
        // A test may end with its host open; destroying it here frees the editor, so the next test
        // counts from zero.
        if (g_pOpenPopWnd && g_pOpenPopWnd->m_hWnd)
            g_pOpenPopWnd->DestroyWindow();
        // The factory is static and would otherwise stay installed after this fixture is gone.
        CPopWnd::SetHostedFactory(nullptr);
        panel.Detach();
        pageObj.Detach();
        mainObj.Detach();
    }
};

} // namespace

TEST_F(PopWnd, OpensCentredOverThePanelsGrandparentWithItsEditor)
{
    CPopWnd* host = CPopWnd::Open(&panel, L"遮罩");
    ASSERT_NE(host, nullptr);
    headless.RunUntilIdle();
    EXPECT_EQ(g_pOpenPopWnd, host);
    RECT r;
    ::GetWindowRect(host->m_hWnd, &r);
    // Centred over main, the panel's grandparent: 400 + 311 / 2 = 555 across and 200 + 282 / 2 =
    // 341 down, with the odd pixel dropped.
    EXPECT_EQ(r.left, 400 + (800 - 489) / 2);
    EXPECT_EQ(r.top, 200 + (600 - 318) / 2);
    EXPECT_EQ(r.right - r.left, 489);
    EXPECT_EQ(r.bottom - r.top, 318);
    // The upper half is WS_POPUP, WS_VISIBLE, WS_CLIPSIBLINGS and WS_CLIPCHILDREN; a caption or
    // sizing border would show up here.
    EXPECT_EQ(host->GetStyle() & 0xFFFF0000u, 0x96000000u);
    ASSERT_NE(host->m_hosted, nullptr);
    EXPECT_EQ(::GetParent(host->m_hosted->m_hWnd), host->m_hWnd);
    EXPECT_EQ(g_hostedAlive, 1);
    // Stays open while it is the active window.
    headless.Advance(200);
    EXPECT_EQ(g_pOpenPopWnd, host);
    if (auto pixels = headless.WindowPixels(host->m_hWnd))
        WriteZoomedPng(*pixels, 0, 0, 489, 318, 1, "widgets-popwnd");
}

TEST_F(PopWnd, ClosesWithin20msOnceAnotherWindowIsActive)
{
    CPopWnd* host = CPopWnd::Open(&panel, L"遮罩");
    ASSERT_NE(host, nullptr);
    // Copied now because the host object may be gone once its window closes; from then on only the
    // handle can be asked about.
    HWND hwnd = host->m_hWnd;
    headless.RunUntilIdle();
    ::SetActiveWindow(main);
    headless.Advance(20);
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(g_pOpenPopWnd, nullptr);
    EXPECT_EQ(g_hostedAlive, 0);
}

TEST_F(PopWnd, ClicksIntoTheEditorKeepItOpen)
{
    CPopWnd* host = CPopWnd::Open(&panel, L"");
    ASSERT_NE(host, nullptr);
    headless.RunUntilIdle();
    RECT r;
    ::GetWindowRect(host->m_hosted->m_hWnd, &r);
    // Clicking or focusing a child leaves its top-level window, the host, the active one.
    headless.Click(r.left + 100, r.top + 100);
    ::SetFocus(host->m_hosted->m_hWnd);
    headless.Advance(100);
    EXPECT_EQ(g_pOpenPopWnd, host);
}

TEST_F(PopWnd, OpeningAgainReplacesTheOpenHost)
{
    CPopWnd* first = CPopWnd::Open(&panel, L"一");
    ASSERT_NE(first, nullptr);
    HWND firstWnd = first->m_hWnd;
    headless.RunUntilIdle();
    CPopWnd* second = CPopWnd::Open(&panel, L"二");
    ASSERT_NE(second, nullptr);
    HWND secondWnd = second->m_hWnd;
    headless.RunUntilIdle();
    headless.Advance(100);
    EXPECT_FALSE(::IsWindow(firstWnd));
    EXPECT_TRUE(::IsWindow(secondWnd));
    EXPECT_EQ(g_pOpenPopWnd, second);
    // One editor left means the first host's was freed and the second's was not.
    EXPECT_EQ(g_hostedAlive, 1);
}

TEST_F(PopWnd, DraggingMovesItAndItStaysOpen)
{
    CPopWnd* host = CPopWnd::Open(&panel, L"遮罩");
    ASSERT_NE(host, nullptr);
    headless.RunUntilIdle();
    RECT before;
    ::GetWindowRect(host->m_hWnd, &before);
    // 8 pixels down is above the editor's top edge at 21, so the press lands on the host itself.
    headless.MoveMouse(before.left + 100, before.top + 8);
    headless.Press();
    headless.RunUntilIdle();
    headless.MoveMouse(before.left + 130, before.top + 48);
    headless.RunUntilIdle();
    headless.Release();
    headless.RunUntilIdle();
    RECT after;
    ::GetWindowRect(host->m_hWnd, &after);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 40);
    headless.Advance(100);
    EXPECT_EQ(g_pOpenPopWnd, host);
}

TEST_F(PopWnd, DestroyingThePageDestroysTheHostAndALaterOpenStartsCleanly)
{
    CPopWnd* host = CPopWnd::Open(&panel, L"遮罩");
    ASSERT_NE(host, nullptr);
    HWND hwnd = host->m_hWnd;
    headless.RunUntilIdle();
    panel.Detach();
    pageObj.Detach();
    mainObj.Detach();
    ::DestroyWindow(main);
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(g_pOpenPopWnd, nullptr);
    EXPECT_EQ(g_hostedAlive, 0);

    SetUp();
    ASSERT_NE(CPopWnd::Open(&panel, L"遮罩"), nullptr);
    EXPECT_EQ(g_hostedAlive, 1);
}

TEST_F(PopWnd, TitleIsDrawnOnlyWhenGiven)
{
    // Counts dark pixels in a 90 by 14 patch around the middle of the title strip, then destroys
    // the host so that the next call starts without one. If no pixels can be read the count stays
    // 0 and the titled case fails.
    auto titlePixels = [&](const CString& title) {
        CPopWnd* host = CPopWnd::Open(&panel, title);
        EXPECT_NE(host, nullptr);
        headless.RunUntilIdle();
        int dark = 0;
        if (auto pixels = headless.WindowPixels(host->m_hWnd)) {
            Gdiplus::Color c;
            for (int y = 4; y < 18; ++y)
                for (int x = 200; x < 290; ++x)
                    if (pixels->GetPixel(x, y, &c) == Gdiplus::Ok && c.GetR() < 40)
                        ++dark;
        }
        host->DestroyWindow();
        return dark;
    };
    EXPECT_EQ(titlePixels(L""), 0);
    EXPECT_GT(titlePixels(L"遮罩设置"), 10);
}
