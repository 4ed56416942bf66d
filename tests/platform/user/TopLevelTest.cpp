// What the window manager is told of and does to a top-level window:
// minimising and restoring, and captions.

#include "platform/backend/Headless.h"
#include "platform/backend/Screenshot.h"
#include "platform/kernel/Resources.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "resources/PictureIds.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// These tests minimise, restore, retitle and give icons to top-level windows, and read the effects
// back from the recorder's message log, the backend's change counter, a screenshot and the
// ordinary window queries. Windows made through the recorder log their messages. Paints and fed
// window manager reports are checked only after the loop has run until idle, and the log is
// cleared before a step whose messages are counted. The PNG splitting test needs no windows and
// stands outside the fixture.
class TopLevel : public ::testing::Test {
protected:
    // Declared before the recorder, so it is built first and destroyed last.
    Headless headless;
    MessageRecorder rec;
};

} // namespace

TEST_F(TopLevel, MinimiseAndRestore)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, RECT{100, 100, 300, 200});
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, top);
    // A second visible top-level gives the activation somewhere else to go when the first is
    // minimised.
    HWND other = rec.Create(WS_POPUP | WS_VISIBLE, RECT{400, 100, 500, 200});
    // Without this the later check that the window lost the activation could pass merely because
    // it never had it.
    SetActiveWindow(top);
    headless.RunUntilIdle();
    // Taken after the loop is idle, so changes from creation and activation are already in the
    // baseline.
    const int changes = headless.Backend().ChangeCount(top);
    rec.Clear();

    // By the window's own button (SW_MINIMIZE) or the system menu.
    for (bool bySystemMenu : {false, true}) {
        // Each round ends with the window restored, so the second starts from the same state as
        // the first.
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
        // The log holds the messages of all three windows, hence the comparison of the handle as
        // well as the message.
        for (auto& r : sizes)
            minimisedSize |= r.hwnd == top && r.message == WM_SIZE && r.wParam == SIZE_MINIMIZED;
        EXPECT_TRUE(minimisedSize);
        EXPECT_NE(GetActiveWindow(), top);
        EXPECT_NE(GetFocus(), child);
        // It takes no input and does not show on the screen.
        rec.Clear();
        // The child covers 110 to 160 on the screen in both directions, so this point would hit it
        // if the minimised window still took input.
        headless.Click(120, 120);
        EXPECT_EQ(rec.Count(child, WM_LBUTTONDOWN), 0);
        EXPECT_EQ(rec.Count(top, WM_LBUTTONDOWN), 0);
        Gdiplus::Color c;
        // This point too lies inside both the window and its child, and the other top-level starts
        // only at x = 400, so the desktop must show here.
        headless.Screenshot()->GetPixel(150, 150, &c);
        EXPECT_EQ(RGB(c.GetR(), c.GetG(), c.GetB()),
                  RGB(veltrano::backend::kDesktopRed, veltrano::backend::kDesktopGreen,
                      veltrano::backend::kDesktopBlue));
        // Invalidated while minimised, it waits for its restoration.
        InvalidateRect(child, nullptr, TRUE);
        // Running the loop gives a pending paint its chance; a count of zero then means it was
        // held back.
        headless.RunUntilIdle();
        EXPECT_EQ(rec.Count(child, WM_PAINT), 0);

        // From here the log covers the restoration alone. The child's earlier invalidation and its
        // uncovering must merge into a single WM_PAINT.
        rec.Clear();
        if (bySystemMenu)
            SendMessageW(top, WM_SYSCOMMAND, SC_RESTORE, 0);
        else
            ShowWindow(top, SW_RESTORE);
        EXPECT_FALSE(IsIconic(top));
        // Checked before the loop runs: the activation has to come back within the call itself.
        EXPECT_EQ(GetActiveWindow(), top);
        headless.RunUntilIdle();
        EXPECT_EQ(rec.Count(top, WM_PAINT), 1) << "a restored window repaints";
        EXPECT_EQ(rec.Count(child, WM_PAINT), 1);
        auto log = rec.Log();
        bool restoredSize = false;
        // WM_SIZE packs the client width in the low word and the height in the high word. The
        // popup has no frame, so the client area is the whole window: 300 - 100 = 200 by 200 - 100
        // = 100.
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
    // No loop runs in between, so the backend must learn of the new caption during SetWindowTextW.
    EXPECT_GT(headless.Backend().ChangeCount(top), changes);
    WCHAR text[16] = {};
    GetWindowTextW(top, text, 16);
    EXPECT_STREQ(text, L"Second");
}

TEST_F(TopLevel, TheWindowManagerMinimisesAndRestores)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, RECT{0, 0, 100, 100});
    headless.RunUntilIdle();
    veltrano::backend::FeedTopLevelIconic(top, true);
    headless.RunUntilIdle();
    EXPECT_TRUE(IsIconic(top));
    rec.Clear();
    // Reporting a state the window already has must not turn into another command.
    veltrano::backend::FeedTopLevelIconic(top, true);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(top, WM_SYSCOMMAND), 0) << "already minimised";
    veltrano::backend::FeedTopLevelIconic(top, false);
    headless.RunUntilIdle();
    EXPECT_FALSE(IsIconic(top));
    // The log was last cleared before the repeated report, so the single paint covers both that
    // report and the restoration.
    EXPECT_EQ(rec.Count(top, WM_PAINT), 1);
}

// Icon resources: the PNGs of the sizes back to back.
TEST_F(TopLevel, IconResourcesLoadTheirPictures)
{
    HINSTANCE module = GetModuleHandleW(nullptr);
    HICON icon = LoadIconW(module, MAKEINTRESOURCEW(IDI_APP));
    ASSERT_NE(icon, nullptr) << "the program's icon is built in";
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(IDI_APP)), icon) << "one shared handle";
    // Destroying a shared icon reports success but leaves the handle valid, as the next load
    // shows.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(IDI_APP)), icon) << "a shared icon is not destroyed";
    auto pictures = veltrano::user::IconPictures(icon);
    std::vector<int> sizes;
    for (cairo_surface_t* p : pictures) {
        EXPECT_EQ(cairo_image_surface_get_width(p), cairo_image_surface_get_height(p));
        sizes.push_back(cairo_image_surface_get_width(p));
    }
    // The order counts as well: pictures come smallest first.
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));

    // Bad input: no module, no resource, and a resource whose bytes are no
    // complete PNG.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APP)), nullptr);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(60999)), nullptr);
    // A whole signature and a chunk length of 13, but the data ends after two letters of the chunk
    // type. Being static, the bytes outlive their registration.
    static const unsigned char truncated[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'};
    ASSERT_TRUE(veltrano::resources::RegisterResource(RT_GROUP_ICON, 60998, truncated, sizeof truncated));
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(60998)), nullptr);
    veltrano::resources::UnregisterResource(RT_GROUP_ICON, 60998);
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(&module)));
    EXPECT_TRUE(veltrano::user::IconPictures(nullptr).empty());

    // A class keeps its icon for the window manager.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"TopLevelIconClass";
    ASSERT_TRUE(RegisterClassW(&wc));
    // Never shown; it exists only so that the class values can be read through a window.
    HWND w = CreateWindowExW(0, L"TopLevelIconClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(w, GCLP_HICON)), icon);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(w, GCLP_HCURSOR)), LoadCursorW(nullptr, IDC_ARROW));
    DestroyWindow(w);
    // A class can't be unregistered while a window of it exists, so the window goes first.
    UnregisterClassW(L"TopLevelIconClass", nullptr);
}

TEST(IconFiles, SplitsPngFilesBackToBack)
{
    // Two minimal chunk streams (signature, IHDR-sized chunk, IEND) and a
    // truncated third.
    auto file = [](unsigned char tag) {
        // 33 bytes: 8 of signature, 13 for the chunk with its one data byte, 12 for IEND. The tag
        // makes each file distinct, and the checksums are zero, so the split has to go by chunk
        // structure and not by checksum.
        const unsigned char f[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',     // signature
                                   0, 0, 0, 1, 'I', 'H', 'D', 'R', tag, 0, 0, 0, 0, // one-byte chunk
                                   0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0};     // IEND
        return std::vector<unsigned char>(std::begin(f), std::end(f));
    };
    std::vector<unsigned char> bytes = file(1);
    auto second = file(2);
    bytes.insert(bytes.end(), second.begin(), second.end());
    auto third = file(3);
    // Dropping 5 bytes removes IEND's checksum and the last letter of its type, so the third file
    // never completes and only two come back.
    bytes.insert(bytes.end(), third.begin(), third.end() - 5);
    auto files = veltrano::user::SplitPngFiles(bytes.data(), bytes.size());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], file(1));
    EXPECT_EQ(files[1], file(2));
    // A chunk length past the end stops the split.
    std::vector<unsigned char> liar = file(4);
    // Byte 11 is the low byte of the big-endian chunk length, which goes from 1 to 255, far beyond
    // the 33 bytes there are.
    liar[11] = 0xFF;
    EXPECT_TRUE(veltrano::user::SplitPngFiles(liar.data(), liar.size()).empty());
    EXPECT_TRUE(veltrano::user::SplitPngFiles(nullptr, 0).empty());
}
