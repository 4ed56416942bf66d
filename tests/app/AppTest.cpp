// Start-up and shutdown of the application: the window that appears, the
// gauge it starts with, and what closing it takes down.

#include "tests/app/HostTestSupport.h"

#include "app/AppLayout.h"
#include "app/NewGaugeInfo.h"
#include "model/GDataRoot.h"

using host_test::StartedApp;

TEST_F(StartedApp, OpensTheCentredMainWindowOnTheStylePage)
{
    CRect r;
    frame->GetWindowRect(&r);
    // The centre lies at 470 + 490 = 960 and 240 + 300 = 540, the middle of a 1920 x 1080 area, so
    // these numbers hold for a desktop of that size.
    EXPECT_EQ(r, CRect(470, 240, 470 + 980, 240 + 600));
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
    const DWORD style = frame->GetStyle();
    EXPECT_EQ(style & DWORD(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX), DWORD(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; zero means that neither is set.
    EXPECT_EQ(style & DWORD(WS_CAPTION), 0u);
    EXPECT_EQ(frame->GetExStyle() & DWORD(WS_EX_CLIENTEDGE), 0u);

    ASSERT_TRUE(::IsWindow(host->m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(host->StylePageWnd()->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(host->DesignPageWnd()->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(host->m_view.m_hWnd));

    // The start-up gauge is the current gauge; the record let go of it.
    ASSERT_NE(g_pDataMgr, nullptr);
    ASSERT_NE(g_pDataMgr->m_pRoot, nullptr);
    EXPECT_EQ(g_pDataMgr->m_pNewGaugeInfo, app.m_pNewGaugeInfo);
    EXPECT_EQ(app.m_pNewGaugeInfo->m_pRoot, nullptr);
    EXPECT_EQ(app.m_pNewGaugeInfo->m_width, 160);
    EXPECT_EQ(app.m_pNewGaugeInfo->m_height, 160);
    EXPECT_EQ(g_pDataMgr->m_pHost, static_cast<IHostLink*>(host));
    EXPECT_EQ(g_pDataMgr->m_pDeveloper, static_cast<IDesignerLink*>(host->DesignPage()));
    EXPECT_EQ(log.Count("ShowLibrary"), 1);
    EXPECT_EQ(log.Count("RebuildLayerList"), 1);
}

TEST_F(StartedApp, CornersAreCutByTheRoundedRegion)
{
    auto shot = headless.WindowPixels(frame->m_hWnd);
    ASSERT_NE(shot, nullptr);
    Gdiplus::Color corner, inside;
    shot->GetPixel(0, 0, &corner);
    // x = 490 is half of the 980 wide window, far from both upper corners, so this pixel must be
    // opaque.
    shot->GetPixel(490, 12, &inside);
    EXPECT_EQ(corner.GetAlpha(), 0);
    EXPECT_EQ(inside.GetAlpha(), 255);
}

TEST_F(StartedApp, CloseButtonEndsThePumpAndShutdownTakesEverythingDown)
{
    // Compared as a difference, because shutdowns counted by earlier tests in the same process may
    // already be in this number.
    const int shutdownsBefore = GetInitGDIPlus().m_nShutdowns;
    // The plain handle is kept because the frame object may be gone once the click has closed the
    // window.
    HWND frameWnd = frame->m_hWnd;
    ClickHost(962 + 7, 5 + 7);
    EXPECT_FALSE(::IsWindow(frameWnd));
    EXPECT_TRUE(headless.QuitSeen());
    // The window no longer exists here, so Shutdown must not reach it through this pointer.
    app.m_pMainWnd = nullptr;
    app.Shutdown();
    EXPECT_EQ(g_pDataMgr, nullptr);
    EXPECT_EQ(app.m_pNewGaugeInfo, nullptr);
    EXPECT_EQ(GetInitGDIPlus().m_nShutdowns, shutdownsBefore + 1);
    EXPECT_FALSE(GetInitGDIPlus().m_bStarted);
    // A second call must find nothing left to do: the count stays at one above the start.
    app.Shutdown();
    EXPECT_EQ(GetInitGDIPlus().m_nShutdowns, shutdownsBefore + 1);
}

TEST(AppLayout, HoldsTheWindowGeometryAndTexts)
{
    const CAppLayout& layout = GetAppLayout();
    EXPECT_EQ(&layout, &GetAppLayout());
    EXPECT_EQ(layout.windowCaption, L"Veltrano - Orvana V2");
    EXPECT_EQ(layout.aboutCaption, L"关于 Veltrano - Orvana V2");
    EXPECT_EQ(layout.versionText, L"2. 2. 0. 0");
    EXPECT_EQ(CRect(layout.pageRect), CRect(1, 26, 979, 556));
}
