// The about box and its links: the texts and picture shown, the hover look,
// and opening a link through the launcher with its success and failure.

#include "app/AboutBox.h"
#include "tests/support/TestFiles.h"

#include "app/AppLayout.h"
#include "platform/backend/Headless.h"
#include "platform/win32/Shell.h"
#include "resources/dialogs/ProgramTables.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Gives each test a shown about box over an owner window of its own. The launcher path and the
// records of beeps and message boxes belong to the shell and not to this object, so the shell is
// reset both before and after a test.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        veltrano::shell::ResetForTesting();
        // The dialog is created from a template id, so the tables and the dialog manager have to
        // be in place first.
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        owner = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600});
        ASSERT_TRUE(dlg.Create(CAboutDlg::kTemplate, CWnd::FromHandle(owner)));
        dlg.ShowWindow(SW_SHOW);
        headless.RunUntilIdle();
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp failed, and then there may be no dialog
        // window.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        ::DestroyWindow(owner);
        headless.RunUntilIdle();
        veltrano::shell::SetLauncherPath("");
        veltrano::shell::ResetForTesting();
    }
    POINT Centre(CWnd& w)
    {
        // Screen coordinates, as the mouse calls expect: a link at (100, 200)-(220, 216) gives
        // (160, 208).
        RECT r{};
        w.GetWindowRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static std::wstring Text(HWND h)
    {
        // Holds 127 characters and the terminator; a longer text would be cut and fail its
        // comparison.
        wchar_t buf[128] = {};
        ::GetWindowTextW(h, buf, 128);
        return buf;
    }

    // Declared first, so the backend is built before the recorder and the dialog and destroyed
    // after them.
    Headless headless;
    MessageRecorder rec;
    HWND owner = nullptr;
    CAboutDlg dlg;
};

} // namespace

TEST_F(AboutBox, ShowsTheLayoutTextsAndLinks)
{
    const CAppLayout& layout = GetAppLayout();
    EXPECT_EQ(Text(dlg.m_hWnd), std::wstring(layout.aboutCaption));
    EXPECT_EQ(Text(dlg.m_mail.m_hWnd), std::wstring(layout.mailAddress));
    // The window shows the bare address, while the target carries the scheme the launcher needs.
    EXPECT_EQ(std::wstring(dlg.m_mail.m_target), L"mailto:" + std::wstring(layout.mailAddress));
    EXPECT_EQ(Text(dlg.m_web.m_hWnd), kMakerWebText);
    EXPECT_EQ(std::wstring(dlg.m_web.m_target), kMakerWebUrl);
    // Without SS_NOTIFY a static control gets no mouse clicks, and the link could not be used.
    EXPECT_TRUE(::GetWindowLongW(dlg.m_web.m_hWnd, GWL_STYLE) & SS_NOTIFY);
    // Fitted to the text: narrower than the template's 170 units.
    RECT web{};
    dlg.m_web.GetClientRect(&web);
    // The bounds are loose because the width depends on the font; the lower one rules out a
    // collapsed control.
    EXPECT_GT(web.right, 20);
    EXPECT_LT(web.right, 250);

    // The picture: white at the top-left, the artwork at the bottom-right,
    // dark text where the product name goes.
    ASSERT_FALSE(dlg.m_picture.m_cache.IsEmpty());
    Gdiplus::Bitmap* cache = dlg.m_picture.m_cache.bitmap;
    WriteBitmapPng(*cache, "about_picture");
    auto shot = headless.WindowPixels(dlg.m_hWnd);
    // The PNG files are for looking at; no check depends on them.
    if (shot)
        WriteBitmapPng(*shot, "about_box");
    Gdiplus::Color px;
    cache->GetPixel(2, 2, &px);
    EXPECT_EQ(px.GetValue(), 0xFFFFFFFFu);
    // Counts the pixels with red below 100 in an area of 114 by 28, which is 3192 pixels. More
    // than 50 is enough to show that text was drawn, whatever its exact shape.
    int dark = 0;
    for (int x = 6; x < 120; ++x)
        for (int y = 8; y < 36; ++y) {
            cache->GetPixel(x, y, &px);
            dark += px.GetRed() < 100;
        }
    EXPECT_GT(dark, 50);
}

TEST_F(AboutBox, HoverUnderlinesAndEndsWhenThePointerLeaves)
{
    POINT c = Centre(dlg.m_web);
    headless.MoveMouse(c.x, c.y);
    headless.RunUntilIdle();
    EXPECT_TRUE(dlg.m_web.m_bOver);
    // The desktop theme's pointing hand.
    EXPECT_STREQ(veltrano::user::CursorName(headless.Backend().Cursor()), "pointer");
    // Asks the window for its font, so the test sees that the underlined one is really in use and
    // not just that the flag is set.
    EXPECT_EQ(dlg.m_web.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(dlg.m_web.m_underlineFont.m_hObject));
    headless.MoveMouse(c.x, c.y - 60);
    headless.Advance(150);
    EXPECT_FALSE(dlg.m_web.m_bOver);
    EXPECT_EQ(dlg.m_web.SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(dlg.m_web.m_plainFont.m_hObject));
}

TEST_F(AboutBox, ClickOpensTheTargetOrReportsTheFailure)
{
    // A launcher that records its one argument.
    TempFolder folder;
    const std::filesystem::path dir = folder.Path();
    std::filesystem::path script = dir / "about_launcher.sh", log = dir / "about_launcher.log";
    // The script appends, so an old log would spoil the comparison.
    std::filesystem::remove(log);
    {
        // The inner block closes the file, so the script is complete on disk before it is run.
        std::ofstream s(script);
        // Writes a bar after each argument: one argument "a b" is logged as "a b|", two as "a|b|".
        // The single bar expected below therefore proves that the address arrived as one argument.
        s << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << log.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    veltrano::shell::SetLauncherPath(script.string());
    POINT web = Centre(dlg.m_web);
    headless.Click(web.x, web.y);
    // The launcher is a process of its own, so the log is read only after it has ended.
    ASSERT_TRUE(veltrano::shell::WaitForLaunchedProcesses(5000));
    EXPECT_TRUE(dlg.m_web.m_bVisited);
    std::ifstream in(log);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "https://www.veltrano.example/|");

    // A launcher that is missing: a beep and the error box, still unvisited.
    veltrano::shell::SetLauncherPath((dir / "no-such-launcher").string());
    // The mail link is used because the web link is already marked as visited.
    POINT mail = Centre(dlg.m_mail);
    headless.Click(mail.x, mail.y);
    EXPECT_FALSE(dlg.m_mail.m_bVisited);
    // The count covers both clicks, so it also shows that the successful one did not beep.
    EXPECT_EQ(veltrano::shell::BeepCount(), 1);
    auto boxes = veltrano::shell::MessageBoxCalls();
    // Stops the test here if there is no box, since the next lines read the first entry.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Unable to open hyperlink:\n\nThe specified file was not found.");
    // The mask picks the icon bits out of the type, leaving the button flags out of the
    // comparison.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

TEST(HyperLinkErrors, TextOfEachCode)
{
    EXPECT_EQ(std::wstring(CHyperLink::OpenErrorText(31)),
              L"There is no application associated\nwith the given filename extension.");
    EXPECT_EQ(std::wstring(CHyperLink::OpenErrorText(0)), L"The operating system is out\nof memory or resources.");
    // A code without a text of its own appears as a number in the message.
    EXPECT_EQ(std::wstring(CHyperLink::OpenErrorText(77)), L"Unknown Error (77) occurred.");
    // Anything but a plain web or mail link is refused by the launcher.
    EXPECT_LE(CHyperLink::OpenTarget(L"/bin/sh"), 32);
}
