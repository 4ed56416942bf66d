// The main window as the desktop sees it: its caption, its class icon and
// cursor, and its minimise button.

#include "resources/PictureIds.h"
#include "tests/app/HostTestSupport.h"

using host_test::StartedApp;

TEST_F(StartedApp, MainWindowHasItsCaptionIconAndArrow)
{
    WCHAR caption[64] = {};
    ::GetWindowTextW(frame->m_hWnd, caption, 64);
    EXPECT_STREQ(caption, L"Veltrano - Orvana V2");
    HICON icon = reinterpret_cast<HICON>(::GetClassLongPtrW(frame->m_hWnd, GCLP_HICON));
    EXPECT_EQ(icon, ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDI_APP)));
    EXPECT_FALSE(veltrano::user::IconPictures(icon).empty());
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(frame->m_hWnd, GCLP_HCURSOR)),
              ::LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(StartedApp, MinimiseButtonMinimisesAndRestoringRepaints)
{
    ClickHost(944 + 7, 5 + 7);
    EXPECT_TRUE(::IsIconic(frame->m_hWnd));
    // Restored from the task bar, every window of it paints again.
    ::SendMessageW(frame->m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(::IsIconic(frame->m_hWnd));
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(host->m_hWnd, &update, FALSE));
    headless.RunUntilIdle();
    EXPECT_FALSE(::GetUpdateRect(host->m_hWnd, &update, FALSE));
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
}
