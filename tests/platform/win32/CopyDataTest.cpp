#include "platform/kernel/CopyDataEndpoint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Each test gets a runtime directory of its own, so that tests running in
// parallel (or a trace viewer on the desktop) never meet.
class CopyDataEndpoint : public testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        char pattern[] = "/tmp/veltrano-copydata-test-XXXXXX";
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
        std::string cmd = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string m_dir;

private:
    std::string m_old;
    bool m_hadOld = false;
};

const WCHAR* kTitle = L"Viewer {1234} 内";

} // namespace

TEST_F(CopyDataEndpoint, MessagesArriveWithTagAndBytes)
{
    auto listener = CopyDataListener::Listen(kTitle);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->Path().rfind(m_dir + "/", 0), 0u) << listener->Path();
    struct stat st {};
    ASSERT_EQ(lstat(listener->Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    HENDPOINT endpoint = FindEndpoint(kTitle);
    ASSERT_NE(endpoint, nullptr);
    EXPECT_TRUE(IsEndpointValid(endpoint));
    const uint8_t bytes[] = {1, 0, 0, 0, 0xFF, 0x80};
    EXPECT_TRUE(SendCopyData(endpoint, 0x1122334455ull, bytes, sizeof(bytes)));
    EXPECT_TRUE(SendCopyData(endpoint, 0, nullptr, 0));

    auto first = listener->Receive(1000);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->tag, 0x1122334455ull);
    EXPECT_EQ(first->bytes, std::vector<uint8_t>(bytes, bytes + sizeof(bytes)));
    auto second = listener->Receive(1000);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->bytes.empty());
    EXPECT_FALSE(listener->Receive(0).has_value());
    CloseEndpoint(endpoint);
    EXPECT_FALSE(IsEndpointValid(endpoint));
    EXPECT_FALSE(SendCopyData(endpoint, 0, bytes, 1));
}

TEST_F(CopyDataEndpoint, TitlesMapToDistinctSockets)
{
    const std::string a = CopyDataEndpointPath(L"a b");
    const std::string b = CopyDataEndpointPath(L"a%20b");
    const std::string c = CopyDataEndpointPath(L"a/b");
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(c.find('/', m_dir.size() + 1), std::string::npos) << "no title escapes the directory";

    auto listener = CopyDataListener::Listen(L"a b");
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(FindEndpoint(L"a%20b"), nullptr);
    EXPECT_EQ(FindEndpoint(nullptr), nullptr);
}

TEST_F(CopyDataEndpoint, NobodyListeningOrAStaleSocketIsNotFound)
{
    EXPECT_EQ(FindEndpoint(kTitle), nullptr);

    // A socket file left behind by a listener that died.
    const std::string path = CopyDataEndpointPath(kTitle);
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    chmod(path.c_str(), 0600);
    close(fd);
    EXPECT_EQ(FindEndpoint(kTitle), nullptr);

    // A new listener replaces the stale file.
    auto listener = CopyDataListener::Listen(kTitle);
    ASSERT_NE(listener, nullptr);
    HENDPOINT endpoint = FindEndpoint(kTitle);
    EXPECT_NE(endpoint, nullptr);
    CloseEndpoint(endpoint);
}

TEST_F(CopyDataEndpoint, UntrustedPlacesAreRefused)
{
    // A socket others may write to is not trusted.
    auto listener = CopyDataListener::Listen(kTitle);
    ASSERT_NE(listener, nullptr);
    ASSERT_EQ(chmod(listener->Path().c_str(), 0666), 0);
    EXPECT_EQ(FindEndpoint(kTitle), nullptr);
    listener.reset();

    // A runtime directory others can enter is not used at all.
    ASSERT_EQ(chmod(m_dir.c_str(), 0755), 0);
    const std::string path = CopyDataEndpointPath(kTitle);
    EXPECT_EQ(path.rfind(m_dir + "/", 0), std::string::npos) << path;
    ASSERT_EQ(chmod(m_dir.c_str(), 0700), 0);

    // A title too long for a socket address.
    const std::wstring longTitle(200, L'x');
    EXPECT_TRUE(CopyDataEndpointPath(longTitle.c_str()).empty());
    EXPECT_EQ(CopyDataListener::Listen(longTitle.c_str()), nullptr);
    EXPECT_EQ(FindEndpoint(longTitle.c_str()), nullptr);
}

TEST_F(CopyDataEndpoint, ALiveListenerIsNotTakenOver)
{
    auto first = CopyDataListener::Listen(kTitle);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CopyDataListener::Listen(kTitle), nullptr);
}

TEST_F(CopyDataEndpoint, GoneOrReplacedListenerInvalidatesTheEndpoint)
{
    auto listener = CopyDataListener::Listen(kTitle);
    HENDPOINT endpoint = FindEndpoint(kTitle);
    ASSERT_NE(endpoint, nullptr);
    listener.reset();
    EXPECT_FALSE(IsEndpointValid(endpoint));
    const uint8_t byte = 1;
    EXPECT_FALSE(SendCopyData(endpoint, 0, &byte, 1));

    // A listener started later is a different window: the old handle does not
    // reach it.
    auto later = CopyDataListener::Listen(kTitle);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(IsEndpointValid(endpoint));
    EXPECT_FALSE(SendCopyData(endpoint, 0, &byte, 1));
    EXPECT_FALSE(later->Receive(50).has_value());
    CloseEndpoint(endpoint);

    // The same when nothing looked at the endpoint between the two listeners
    // (the new socket may even get the old inode number).
    HENDPOINT second = FindEndpoint(kTitle);
    ASSERT_NE(second, nullptr);
    later.reset();
    auto third = CopyDataListener::Listen(kTitle);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(IsEndpointValid(second));
    EXPECT_FALSE(SendCopyData(second, 0, &byte, 1));
    EXPECT_FALSE(third->Receive(50).has_value());
    CloseEndpoint(second);
}

TEST_F(CopyDataEndpoint, BusyListenerDropsInsteadOfBlocking)
{
    auto listener = CopyDataListener::Listen(kTitle);
    HENDPOINT endpoint = FindEndpoint(kTitle);
    ASSERT_NE(endpoint, nullptr);
    std::vector<uint8_t> record(2056, 0x41);
    int sent = 0;
    int attempts = 0;
    while (attempts < 100000 && SendCopyData(endpoint, 0, record.data(), DWORD(record.size()))) {
        ++sent;
        ++attempts;
    }
    EXPECT_LT(attempts, 100000) << "a listener that never reads must fill up";
    EXPECT_GT(sent, 0);
    // Queued messages are intact; once drained, sending works again.
    int received = 0;
    while (auto m = listener->Receive(0)) {
        EXPECT_EQ(m->bytes.size(), record.size());
        ++received;
    }
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(SendCopyData(endpoint, 0, record.data(), DWORD(record.size())));
    CloseEndpoint(endpoint);
}

TEST_F(CopyDataEndpoint, BadSendArgumentsFail)
{
    auto listener = CopyDataListener::Listen(kTitle);
    HENDPOINT endpoint = FindEndpoint(kTitle);
    ASSERT_NE(endpoint, nullptr);
    std::vector<uint8_t> big(kMaxCopyDataBytes + 1);
    EXPECT_FALSE(SendCopyData(endpoint, 0, big.data(), DWORD(big.size())));
    EXPECT_FALSE(SendCopyData(endpoint, 0, nullptr, 4));
    EXPECT_FALSE(SendCopyData(nullptr, 0, big.data(), 1));
    EXPECT_FALSE(SendCopyData(reinterpret_cast<HENDPOINT>(0x999999), 0, big.data(), 1));
    EXPECT_TRUE(SendCopyData(endpoint, 0, big.data(), kMaxCopyDataBytes));
    auto m = listener->Receive(1000);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->bytes.size(), kMaxCopyDataBytes);
    CloseEndpoint(endpoint);
}

// Without a private runtime directory the /tmp fallback is judged; a place
// another user holds, or one open to others, is named with the reason.
TEST_F(CopyDataEndpoint, AnUnusableDirectoryIsExplained)
{
    EXPECT_EQ(DescribeEndpointDirectory(m_dir), "");
    ASSERT_EQ(chmod(m_dir.c_str(), 0755), 0);
    EXPECT_EQ(DescribeEndpointDirectory(m_dir), m_dir + " is open to other users (mode 0755)");
    ASSERT_EQ(chmod(m_dir.c_str(), 0700), 0);

    const std::string file = m_dir + "/plain";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(DescribeEndpointDirectory(file), file + " is taken: it is not a directory");

    // Taken by another user: only root can make such a folder here.
    const std::string other = m_dir + "/other";
    ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
    if (getuid() == 0) {
        ASSERT_EQ(chown(other.c_str(), 1, 1), 0);
        const std::string problem = DescribeEndpointDirectory(other);
        EXPECT_EQ(problem.rfind(other + " is taken: it belongs to user 1", 0), 0u) << problem;
        EXPECT_NE(problem.find("not to user 0"), std::string::npos) << problem;
    }

    // The runtime directory in use: nothing to explain.
    EXPECT_EQ(CopyDataDirectoryProblem(), "");
}
