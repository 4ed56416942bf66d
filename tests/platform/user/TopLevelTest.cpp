// What the window manager is told of and does to a top-level window:
// minimising and restoring, and captions.

#include "platform/backend/Headless.h"
#include "platform/backend/Screenshot.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"

#include <gtest/gtest.h>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

class TopLevel : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
};

} // namespace

TEST_F(TopLevel, MinimiseAndRestore)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, RECT{100, 100, 300, 200});
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, top);
    HWND other = rec.Create(WS_POPUP | WS_VISIBLE, RECT{400, 100, 500, 200});
    SetActiveWindow(top);
    headless.RunUntilIdle();
    const int changes = headless.Backend().ChangeCount(top);
    rec.Clear();

    // By the window's own button (SW_MINIMIZE) or the system menu.
    for (bool bySystemMenu : {false, true}) {
        SCOPED_TRACE(bySystemMenu ? "system menu" : "ShowWindow");
        rec.Clear();
        if (bySystemMenu)
            SendMessageW(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        else
            ShowWindow(top, SW_MINIMIZE);
        EXPECT_TRUE(IsIconic(top));
        EXPECT_TRUE(IsWindowVisible(top)) << "a minimised window is still shown, as an icon";
        EXPECT_GT(headless.Backend().ChangeCount(top), changes) << "the backend hears of it";
        auto sizes = rec.Log();
        bool minimisedSize = false;
        for (auto& r : sizes)
            minimisedSize |= r.hwnd == top && r.message == WM_SIZE && r.wParam == SIZE_MINIMIZED;
        EXPECT_TRUE(minimisedSize);
        EXPECT_NE(GetActiveWindow(), top);
        EXPECT_NE(GetFocus(), child);
        // It takes no input and does not show on the screen.
        rec.Clear();
        headless.Click(120, 120);
        EXPECT_EQ(rec.Count(child, WM_LBUTTONDOWN), 0);
        EXPECT_EQ(rec.Count(top, WM_LBUTTONDOWN), 0);
        Gdiplus::Color c;
        headless.Screenshot()->GetPixel(150, 150, &c);
        EXPECT_EQ(RGB(c.GetR(), c.GetG(), c.GetB()),
                  RGB(veltrano::backend::kDesktopRed, veltrano::backend::kDesktopGreen,
                      veltrano::backend::kDesktopBlue));
        // Invalidated while minimised, it waits for its restoration.
        InvalidateRect(child, nullptr, TRUE);
        headless.RunUntilIdle();
        EXPECT_EQ(rec.Count(child, WM_PAINT), 0);

        rec.Clear();
        if (bySystemMenu)
            SendMessageW(top, WM_SYSCOMMAND, SC_RESTORE, 0);
        else
            ShowWindow(top, SW_RESTORE);
        EXPECT_FALSE(IsIconic(top));
        EXPECT_EQ(GetActiveWindow(), top);
        headless.RunUntilIdle();
        EXPECT_EQ(rec.Count(top, WM_PAINT), 1) << "a restored window repaints";
        EXPECT_EQ(rec.Count(child, WM_PAINT), 1);
        auto log = rec.Log();
        bool restoredSize = false;
        for (auto& r : log)
            restoredSize |= r.hwnd == top && r.message == WM_SIZE && r.wParam == SIZE_RESTORED &&
                            LOWORD(r.lParam) == 200 && HIWORD(r.lParam) == 100;
        EXPECT_TRUE(restoredSize);
        RECT r;
        GetWindowRect(top, &r);
        EXPECT_EQ(r.left, 100) << "the window keeps its place";
    }
    // SW_SHOW leaves a minimised window minimised; a child is only shown.
    ShowWindow(top, SW_MINIMIZE);
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsIconic(top));
    ShowWindow(top, SW_SHOWNORMAL);
    EXPECT_FALSE(IsIconic(top));
    ShowWindow(child, SW_MINIMIZE);
    EXPECT_FALSE(IsIconic(child));
    EXPECT_TRUE(IsWindowVisible(child));
    (void)other;
}

TEST_F(TopLevel, CaptionsReachTheBackend)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0, 0, {}, L"First");
    const int changes = headless.Backend().ChangeCount(top);
    SetWindowTextW(top, L"Second");
    EXPECT_GT(headless.Backend().ChangeCount(top), changes);
    WCHAR text[16] = {};
    GetWindowTextW(top, text, 16);
    EXPECT_STREQ(text, L"Second");
}
