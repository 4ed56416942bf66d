// Outside the process: clipboard, message boxes, the file dialog and its
// filters, opening links through the launcher, the registry, work areas.

#include "platform/mfc/AfxCtrl.h"
#include "tests/platform/controls/ControlsFixture.h"

#include "platform/base/Stream.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using ShellTest = ControlsFixture;

TEST_F(ShellTest, ClipboardNeedsToBeOpenAndHoldsText)
{
    // Reading needs an open clipboard, and an open one without text gives null as well. The two
    // checks keep these cases apart.
    EXPECT_EQ(::GetClipboardData(CF_UNICODETEXT), nullptr); // not open
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_EQ(::GetClipboardData(CF_UNICODETEXT), nullptr); // no text yet
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(WCHAR));
    auto* p = static_cast<WCHAR*>(::GlobalLock(block));
    p[0] = L'中';
    p[1] = L'x';
    p[2] = 0;
    // The character behind the NUL shows that readers stop at the terminator and do not go by the
    // size of the block.
    p[3] = L'!';
    ::GlobalUnlock(block);
    EXPECT_NE(::SetClipboardData(CF_UNICODETEXT, block), nullptr);
    // Just the Unicode format is taken here; a block offered as CF_TEXT is turned down and the
    // stored text stays readable.
    EXPECT_EQ(::SetClipboardData(CF_TEXT, ::GlobalAlloc(GMEM_MOVEABLE, 2)), nullptr);
    HANDLE got = ::GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const WCHAR*>(::GlobalLock(got))), L"中x");
    EXPECT_TRUE(::CloseClipboard());
    // The clipboard is already closed, so a second close fails. Asking for an available format
    // needs no open clipboard.
    EXPECT_FALSE(::CloseClipboard());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST_F(ShellTest, MessageBoxIsModalOverItsOwner)
{
    // One answer is scripted for two boxes. The first returns it; the second finds none left and
    // returns IDOK.
    veltrano::shell::ScriptMessageBoxAnswers({IDNO});
    HWND child = Make(L"Static", L"", 0, RECT{0, 0, 10, 10}, 1);
    EXPECT_EQ(::MessageBoxW(child, L"Unable to open hyperlink:\n\nx", nullptr, MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    EXPECT_EQ(::MessageBoxW(nullptr, L"second", L"T", MB_OK), IDOK);
    const auto calls = veltrano::shell::MessageBoxCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The owner passed in is a child, yet it is its top-level window that gets disabled while the
    // box is up. It must be enabled again afterwards, or the program would stay blocked.
    EXPECT_TRUE(calls[0].ownerWasDisabled); // the owner's top-level
    // A null caption is replaced by this default, while the second call keeps its own "T".
    EXPECT_EQ(calls[0].caption, L"Veltrano");
    EXPECT_EQ(calls[1].caption, L"T");
    EXPECT_TRUE(::IsWindowEnabled(parent));
    const int beeps = veltrano::shell::BeepCount();
    ::MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(veltrano::shell::BeepCount(), beeps + 1);
}

TEST_F(ShellTest, FileDialogOffersThePictureFilterAndReturnsThePath)
{
    // Answers are used up in order: a path makes the first DoModal return IDOK, and nullopt makes
    // the second one return IDCANCEL.
    veltrano::shell::ScriptFileOpenAnswers({std::wstring(L"/home/u/图片/dial.PNG"), std::nullopt});
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"所有可读文件 |*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.tiff|", CWnd::FromHandle(parent), 0, TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName().GetString()), L"/home/u/图片/dial.PNG");
    EXPECT_EQ(std::wstring(dialog.GetFileExt().GetString()), L"PNG");
    // Fetched before the second DoModal, so it holds one request.
    const auto requests = veltrano::shell::FileOpenRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].owner, parent);
    ASSERT_EQ(requests[0].filters.size(), 1u);
    // The filter string alternates names and patterns separated by '|', and the patterns are split
    // at ';'. One pair therefore gives one filter with six patterns.
    const auto& filter = requests[0].filters[0];
    EXPECT_EQ(filter.name, L"所有可读文件 "); // the trailing blank is the program's
    EXPECT_EQ(filter.patterns, (std::vector<std::wstring>{L"*.bmp", L"*.jpg", L"*.jpeg", L"*.gif", L"*.png",
                                                          L"*.tiff"}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // Matching ignores case and covers the whole name. "c.tif" fails because the pattern is
    // "*.tiff", "d.png.txt" because the name does not end in ".png", and "png" because it has no
    // dot. ".gif" passes since '*' may stand for nothing.
    struct Case {
        const wchar_t* name;
        bool match;
    } cases[] = {{L"a.png", true}, {L"A.PNG", true}, {L"b.JpEg", true}, {L"c.tif", false},
                 {L"png", false},  {L"d.png.txt", false}, {L".gif", true}};
    for (const Case& c : cases)
        EXPECT_EQ(veltrano::shell::MatchesFilter(c.name, filter), c.match) << c.name;
}

TEST_F(ShellTest, FileDialogRejectsABufferTooSmall)
{
    veltrano::shell::ScriptFileOpenAnswers({std::wstring(L"/a/long/path.png")});
    // The path has 16 characters and needs 17 with its NUL, so it cannot fit into 4. The call
    // reports this as an error of its own instead of returning a cut path.
    WCHAR file[4] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = file;
    ofn.nMaxFile = 4;
    EXPECT_FALSE(::GetOpenFileNameW(&ofn));
    EXPECT_EQ(::CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    EXPECT_FALSE(::GetOpenFileNameW(nullptr));
    EXPECT_EQ(::CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

// Replaces the real launcher with a shell script that logs its arguments, so tests can see what
// would have been started. SetUp just writes the script; each test still has to pass its path to
// SetLauncherPath.
class LaunchTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char dir[] = "/tmp/veltrano-launch-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        m_dir = dir;
        m_script = m_dir + "/fake-xdg-open";
        m_log = m_dir + "/args";
        std::ofstream script(m_script);
        // Writes each argument on its own line.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << m_log << "'; done\n";
        // The file has to be flushed and closed before it is run; Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        ::chmod(m_script.c_str(), 0700);
    }
    void TearDown() override
    {
        // A launched script may still be writing its log. Waiting first keeps it from creating the
        // file again after the removal, and rmdir works just on an empty directory.
        veltrano::shell::WaitForLaunchedProcesses(5000);
        std::remove(m_log.c_str());
        std::remove(m_script.c_str());
        ::rmdir(m_dir.c_str());
        ShellTest::TearDown();
    }
    // If the script never ran there is no log file, and the result is then an empty string.
    std::string Log() const
    {
        std::ifstream in(m_log);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string m_dir, m_script, m_log;
};

TEST_F(LaunchTest, LinksGoToTheLauncherAsOneArgument)
{
    veltrano::shell::SetLauncherPath(m_script);
    const auto r = reinterpret_cast<intptr_t>(
        ::ShellExecuteW(nullptr, L"open", L"http://example.org/a b;$(touch x)", nullptr, nullptr, SW_SHOW));
    // ShellExecuteW reports success with a value above 32; smaller values are error codes.
    EXPECT_GT(r, 32);
    // A null verb is accepted here just like "open".
    const auto m = reinterpret_cast<intptr_t>(
        ::ShellExecuteW(nullptr, nullptr, L"mailto:someone@example.org", nullptr, nullptr, SW_SHOW));
    EXPECT_GT(m, 32);
    // The launcher runs as a separate process, so its log is complete only after it has ended.
    ASSERT_TRUE(veltrano::shell::WaitForLaunchedProcesses(5000));
    const std::string log = Log();
    // The script writes one line per argument. Finding the blank, the semicolon and the "$(" on
    // the same line shows that the link was neither split nor expanded by a shell.
    EXPECT_NE(log.find("http://example.org/a b;$(touch x)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("mailto:someone@example.org\n"), std::string::npos) << log;
    EXPECT_EQ(::access((m_dir + "/x").c_str(), F_OK), -1);
}

TEST_F(LaunchTest, AnythingButAWebOrMailLinkIsRefused)
{
    veltrano::shell::SetLauncherPath(m_script);
    // The list covers plain paths, other schemes, a web link without a host, a mail address
    // starting with a dash (which a launcher could read as an option), a line break inside a link,
    // and no target.
    const wchar_t* refused[] = {L"/etc/passwd", L"file:///etc/passwd", L"calc.exe", L"javascript:alert(1)",
                                L"http://", L"mailto:-x", L"http://a\nb", L""};
    for (const wchar_t* target : refused)
        EXPECT_EQ(reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOW)),
                  SE_ERR_ACCESSDENIED)
            << target;
    // An allowed link is not enough: another verb than "open", or extra parameters as in the next
    // call, are refused too.
    EXPECT_EQ(reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, L"print", L"http://a.org", nullptr, nullptr, 0)),
              SE_ERR_ACCESSDENIED);
    EXPECT_EQ(
        reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, L"open", L"http://a.org", L"--x", nullptr, SW_SHOW)),
        SE_ERR_ACCESSDENIED);
    EXPECT_EQ(::WinExec("notepad.exe http://a.org", SW_SHOW), 2u);
    ASSERT_TRUE(veltrano::shell::WaitForLaunchedProcesses(5000));
    // The error codes alone would not show that nothing was started; the empty log does.
    EXPECT_EQ(Log(), "");
}

TEST_F(LaunchTest, MissingLauncherGivesFileNotFound)
{
    // The link itself is allowed, so the failure comes from the launcher. It has to reach the
    // caller as an error code and not look like a successful start.
    veltrano::shell::SetLauncherPath(m_dir + "/absent");
    EXPECT_EQ(reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, L"open", L"https://a.org", nullptr, nullptr, 0)),
              SE_ERR_FNF);
}

TEST_F(ShellTest, RegistryKnowsOnlyWhatWasWritten)
{
    HKEY key = nullptr;
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    WCHAR value[8] = {};
    LONG size = sizeof(value);
    EXPECT_EQ(::RegQueryValueW(HKEY_CLASSES_ROOT, L".htm", value, &size), ERROR_FILE_NOT_FOUND);

    // Created as ".HTM" but queried as ".htm" below, so key names are compared without regard to
    // case.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, L".HTM", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Stored without its terminating NUL: it still comes back terminated.
    const WCHAR text[] = {L'h', L't', L'm', L'l', L'f', L'i', L'l', L'e'};
    ASSERT_EQ(::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text)),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_EQ(::RegCloseKey(key), ERROR_INVALID_HANDLE);

    size = sizeof(value); // 8 characters: one short of the terminated text
    EXPECT_EQ(::RegQueryValueW(HKEY_CLASSES_ROOT, L".htm", value, &size), ERROR_MORE_DATA);
    // On ERROR_MORE_DATA the size is set to the bytes needed: 8 characters plus the NUL make 9.
    EXPECT_EQ(size, static_cast<LONG>(9 * sizeof(WCHAR)));
    WCHAR big[16];
    size = sizeof(big);
    ASSERT_EQ(::RegQueryValueW(HKEY_CLASSES_ROOT, L".htm", big, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(big), L"htmlfile");
    // Writing "htmlfile" as a value does not create a key of that name.
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\open", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(ShellTest, WorkAreaIsThatOfTheMonitorHoldingThePoint)
{
    // The work areas differ from the full areas, by 40 rows at the bottom on the left and 30 at
    // the top on the right, so returning the full area would be noticed.
    veltrano::backend::Monitor left{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
    veltrano::backend::Monitor right{{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}, false};
    session.SetMonitors({left, right});
    // The last two points lie on no monitor and get the nearest one: x = 5000 is past the right
    // edge at 3200, and x = -50 is left of 0.
    struct Case {
        POINT p;
        RECT work;
    } cases[] = {
        {{100, 100}, left.work}, {{2000, 500}, right.work}, {{5000, 500}, right.work}, {{-50, 10}, left.work}};
    for (const Case& c : cases) {
        RECT r{};
        ASSERT_TRUE(::GetWorkAreaAt(c.p, &r));
        EXPECT_TRUE(::EqualRect(&r, &c.work)) << c.p.x;
    }
    EXPECT_FALSE(::GetWorkAreaAt(POINT{0, 0}, nullptr));
}

} // namespace
