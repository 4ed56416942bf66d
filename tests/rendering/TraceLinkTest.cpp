/*
 * Follows debug text from CTraceLink to a viewer listening under a known title. SetText and Pack
 * turn the text into a fixed 2056-byte record, which CopyDataListener receives and ReceiveText
 * checks and decodes. The link looks for its viewer once, on construction, so a listener has to
 * exist before the link does, and the fixture has to redirect XDG_RUNTIME_DIR before either. The
 * global link is built before a test can run, so it is tried out in a child process. The escaping
 * of text for a terminal is checked on its own.
 */
#include "rendering/TraceLink.h"

#include "platform/base/TextConvert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A private runtime directory per test, so that no real viewer and no other
// test is ever reached.
class TraceLink : public testing::Test {
protected:
    void SetUp() override
    {
        // Later changes to the environment may invalidate the pointer, so the value is copied
        // before setenv; the flag keeps a variable that was empty apart from one that was unset.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        // mkdtemp writes the directory name over the six X characters, so this has to be a
        // writable array.
        char pattern[] = "/tmp/veltrano-trace-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadOld)
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        const std::string cmd = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string m_dir;

private:
    std::string m_old;
    bool m_hadOld = false;
};

const WCHAR* kTitle = L"Test viewer";

// The viewer's side of one record: checks the layout, returns the text.
std::wstring ReceiveText(CopyDataListener& viewer, int timeoutMs = 2000)
{
    auto message = viewer.Receive(timeoutMs);
    if (!message)
        return L"<nothing>";
    EXPECT_EQ(message->tag, 0u);
    const auto& b = message->bytes;
    // 8 header bytes and 1024 text units of 2 bytes make 2056; a wrong size returns before the
    // header is sliced.
    if (b.size() != 2056) {
        ADD_FAILURE() << "record of " << b.size() << " bytes";
        return L"<bad record>";
    }
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 8), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    std::u16string units;
    // Units arrive low byte first. Reading stops at the first zero unit, so bytes after the
    // terminator are not looked at.
    for (size_t i = 8; i + 1 < b.size(); i += 2) {
        const char16_t u = static_cast<char16_t>(b[i] | (b[i + 1] << 8));
        if (u == 0)
            break;
        units += u;
    }
    return FromUtf16(units);
}

} // namespace

TEST(TraceRecord, PacksTheFixedLittleEndianLayout)
{
    CTraceRecord record;
    record.SetText(L"a内\U0001F600");
    int size = 0;
    const uint8_t* block = record.Pack(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 2056);
    EXPECT_EQ(record.m_packed, block);
    // 内 is U+5185, stored as 85 51; U+1F600 becomes the pair D83D DE00, stored as 3D D8 00 DE; a
    // zero unit follows.
    const uint8_t head[] = {1, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 0x85, 0x51, 0x3D, 0xD8, 0x00, 0xDE, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(block, block + sizeof(head)), std::vector<uint8_t>(head, head + sizeof(head)));

    record.Pack(size); // the earlier block is freed first (the leak checker sees it otherwise)
    record.FreePacked();
    EXPECT_EQ(record.m_packed, nullptr);
    record.FreePacked();
}

TEST(TraceRecord, LongTextIsCutAndTerminatedWithoutSplittingAPair)
{
    struct Case {
        std::wstring text;
        size_t expectedUnits;
    };
    const Case cases[] = {
        {std::wstring(1023, L'x'), 1023},
        {std::wstring(5000, L'x'), 1023},
        {std::wstring(1022, L'x') + L"\U0001F600", 1022}, // the pair would end at unit 1024
    };
    for (const Case& c : cases) {
        CTraceRecord record;
        record.SetText(c.text.c_str());
        EXPECT_EQ(std::char_traits<char16_t>::length(record.m_text), c.expectedUnits);
        EXPECT_EQ(record.m_text[1023], 0);
    }
}

TEST_F(TraceLink, ViewerReceivesTheGreetingAndLaterTexts)
{
    auto viewer = CopyDataListener::Listen(kTitle);
    ASSERT_NE(viewer, nullptr);
    CTraceLink link(kTitle);
    EXPECT_EQ(link.m_enabled, 1);
    ASSERT_NE(link.m_viewer, nullptr);
    // The constructor sends the greeting, which has to be read first or it would be taken for the
    // next text.
    EXPECT_EQ(ReceiveText(*viewer), L"程序连接");

    link.Send(L"SetDevModify");
    EXPECT_EQ(ReceiveText(*viewer), L"SetDevModify");
    // %s takes a wide string here, unlike in the standard wide printf functions.
    link.Send(L"%s %d", L"InitPreviewCtrl 内", 7);
    EXPECT_EQ(ReceiveText(*viewer), L"InitPreviewCtrl 内 7");
    // Run-time text goes as data, never as the format.
    link.Send(L"%s", L"100% %s %n");
    EXPECT_EQ(ReceiveText(*viewer), L"100% %s %n");
    link.SendText(L"50% %d");
    EXPECT_EQ(ReceiveText(*viewer), L"50% %d");
    const std::wstring huge(3000, L'y');
    link.Send(L"%s", huge.c_str());
    EXPECT_EQ(ReceiveText(*viewer), std::wstring(1023, L'y'));
    CloseEndpoint(link.m_viewer);
}

TEST_F(TraceLink, WithoutViewerNothingIsSent)
{
    CTraceLink link(kTitle);
    EXPECT_EQ(link.m_enabled, 1) << "enabled whether or not the viewer was found";
    EXPECT_EQ(link.m_viewer, nullptr);
    link.Send(L"%s", L"x");
    link.SendText(L"x");

    // A viewer started later is never found: the look-up happened once.
    auto viewer = CopyDataListener::Listen(kTitle);
    ASSERT_NE(viewer, nullptr);
    link.Send(L"late");
    EXPECT_FALSE(viewer->Receive(50).has_value());
}

TEST_F(TraceLink, ClosedOrBusyViewerNeverBlocksTheSender)
{
    auto viewer = CopyDataListener::Listen(kTitle);
    CTraceLink link(kTitle);
    ASSERT_NE(link.m_viewer, nullptr);
    // The viewer reads nothing: the queue fills and later records are dropped.
    for (int i = 0; i < 500; ++i)
        link.Send(L"record %d", i);
    int received = 0;
    while (viewer->Receive(0)) // the greeting and whatever fitted
        ++received;
    // There are 501 records at the most: the greeting and 500 sends. More than one proves that a
    // send got through, fewer than 501 that at least one was dropped.
    EXPECT_GT(received, 1);
    EXPECT_LT(received, 501);

    viewer.reset();
    link.Send(L"after the viewer closed");
    EXPECT_EQ(link.m_enabled, 1);
    CloseEndpoint(link.m_viewer);
}

// Runs this binary again with a viewer listening on the real title before the
// child starts: the global link must find it during static initialisation.
TEST_F(TraceLink, GlobalLinkFindsTheViewerDuringStaticInitialisation)
{
    auto viewer = CopyDataListener::Listen(CTraceLink::kViewerTitle);
    ASSERT_NE(viewer, nullptr);

    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(n, 0);
    self.resize(size_t(n));
    std::string filter = "--gtest_filter=TraceLinkChild.ReportsTheGlobalLink";
    char* argv[] = {self.data(), filter.data(), nullptr};
    // The child inherits this; it is unset again before the assertion on the spawn, so the child
    // test still skips in this process even when spawning fails.
    setenv("VELTRANO_TRACE_CHILD", "1", 1);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 1 goes to /dev/null so that the child's test report does not mix with this one.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv("VELTRANO_TRACE_CHILD");
    ASSERT_EQ(spawned, 0);

    EXPECT_EQ(ReceiveText(*viewer, 20000), L"程序连接");
    EXPECT_EQ(ReceiveText(*viewer, 20000), L"child 42");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TraceLinkChild, ReportsTheGlobalLink)
{
    if (!std::getenv("VELTRANO_TRACE_CHILD"))
        GTEST_SKIP() << "runs as the child of GlobalLinkFindsTheViewerDuringStaticInitialisation";
    ASSERT_NE(g_TraceLink.m_viewer, nullptr);
    g_TraceLink.Send(L"child %d", 42);
}

TEST(TraceViewerText, ControlCharactersAreEscapedBeforeTheTerminal)
{
    // Backslash is doubled so that a literal \x1b in the text differs from an escaped control
    // character. Splitting the literal before 31m keeps the hex escape from swallowing those
    // digits, and the explicit length 3 keeps the zero character inside the string.
    const struct {
        std::wstring in;
        std::string out;
    } cases[] = {
        {L"值 = 12.5 °C", "值 = 12.5 °C"},
        {L"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {L"a\nb\r\tc\\d", "a\\nb\\r\\tc\\\\d"},
        {L"\x7f\x9b" L"31m", "\\x7f\\u{009b}31m"},
        {L"abc\u202Edcba\u2066\u2028", "abc\\u{202e}dcba\\u{2066}\\u{2028}"},
        {std::wstring(L"x\0y", 3), "x\\x00y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalSafeText(c.in), c.out);
}
