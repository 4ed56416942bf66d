/*
 * Passes tagged byte messages between processes of one user over Unix datagram sockets whose file
 * names derive from a title. A listener binds the socket file in a private directory; a sender
 * finds that file by the same title, connects and gets a numeric handle into a mutex-guarded
 * table. Each send first checks that the file still has the identity recorded at connect time,
 * then writes the tag and payload as one datagram, which Receive splits again. A handle whose
 * listener has gone stays invalid, so the caller must look the title up anew.
 */
#include "platform/kernel/CopyDataEndpoint.h"

#include "platform/base/TextConvert.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <unordered_map>

#include <fcntl.h>
#include <pwd.h>
#include <poll.h>
#include <time.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr size_t kTagBytes = 8;

// Uses lstat, so a symbolic link is refused even when it points to a private directory. No group
// or other permission bit may be set: mode 0700 passes, while 0750 leaves 050 after the mask and
// fails.
bool IsPrivateDirectory(const std::string& path)
{
    struct stat st {};
    if (path.empty() || path[0] != '/' || lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

std::string FallbackDirectory() { return "/tmp/veltrano-" + std::to_string(getuid()); }

// "uid 1001 (bob)", or the number alone when the system has no such user.
std::string UserName(uid_t uid)
{
    std::string out = "user " + std::to_string(uid);
    char buffer[1024];
    struct passwd entry {};
    struct passwd* found = nullptr;
    // An unknown user gives return value 0 with a null result, hence both tests. The name points
    // into the local buffer and is copied before the function returns.
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        out += std::string(" (") + found->pw_name + ")";
    return out;
}

// The directory for endpoints; `create` makes the /tmp fallback if missing.
std::string EndpointDirectory(bool create)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir(runtime);
        // Trailing slashes are dropped because PathFor adds its own; the size test keeps a lone
        // "/" intact.
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        if (IsPrivateDirectory(dir))
            return dir;
    }
    const std::string fallback = FallbackDirectory();
    // An existing entry is no error here, since the check below decides whether it is a directory
    // this user owns privately.
    if (create && mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateDirectory(fallback) ? fallback : std::string();
}

// Keeps the title within one file name: "/" becomes %2F, so it cannot name another directory.
// Escaping "%" itself as %25 keeps different UTF-8 titles from sharing a name. For example, "a b%"
// becomes "a%20b%25".
std::string EscapedTitle(const WCHAR* title)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : veltrano::text::ToUtf8(title)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string PathFor(const WCHAR* title, bool create)
{
    if (!title)
        return {};
    const std::string dir = EndpointDirectory(create);
    if (dir.empty())
        return {};
    std::string path = dir + "/veltrano-copydata-" + EscapedTitle(title);
    // The comparison is >= because the terminator must fit as well: with the 108 bytes of sun_path
    // on Linux, the longest accepted path has 107. AddressOf copies without a check of its own and
    // relies on this limit.
    if (path.size() >= sizeof(sockaddr_un{}.sun_path))
        return {};
    return path;
}

sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// The socket at `path` if it is one the user may trust: owned by the user,
// mode 0600.
bool TrustedSocket(const std::string& path, struct stat& st)
{
    // Fills st for the caller too, which compares the file's identity with an earlier or recorded
    // one.
    if (lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISSOCK(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0777) == 0600;
}

struct Endpoint {
    int fd;
    std::string path;
    dev_t dev;
    ino_t ino;
    timespec stamp; // with dev and ino, tells a new socket from the old one
    bool dead = false; // the peer went away once: never valid again
};

// Immortal: the trace link looks endpoints up during static initialisation
// and may send during static destruction.
struct EndpointTable {
    // Held through each send and close, so a descriptor cannot be closed, and its number reused,
    // while another thread is sending on it.
    std::mutex mutex;
    std::unordered_map<uintptr_t, Endpoint> endpoints;
    // Handles are counter values cast to a pointer type and must never be dereferenced. Starting
    // above 0 keeps them distinct from the null that reports failure, and counting on means a
    // closed handle is not given out again.
    uintptr_t next = 0x100;
};

EndpointTable& Table()
{
    static EndpointTable* table = new EndpointTable;
    return *table;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The listener is still the one connected to. A datagram socket learns that
// its peer closed only when it sends, and a new listener may get the old inode
// number, so the socket file's identity includes the modification time that
// its listener stamped on it, with random nanoseconds.
bool StillThere(Endpoint& e)
{
    if (e.dead)
        return false;
    struct stat st {};
    if (!TrustedSocket(e.path, st) || st.st_dev != e.dev || st.st_ino != e.ino ||
        st.st_mtim.tv_sec != e.stamp.tv_sec || st.st_mtim.tv_nsec != e.stamp.tv_nsec) {
        // The verdict is permanent: a new listener at the same path does not revive this handle,
        // because the descriptor is still connected to the old socket.
        e.dead = true;
        return false;
    }
    return true;
}

} // namespace

std::string CopyDataEndpointPath(const WCHAR* title) { return PathFor(title, false); }

HENDPOINT FindEndpoint(const WCHAR* title)
{
    const std::string path = PathFor(title, false);
    struct stat before {};
    if (path.empty() || !TrustedSocket(path, before))
        return nullptr;
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    const sockaddr_un address = AddressOf(path);
    struct stat after {};
    // Connecting fails when nobody is bound there (a stale socket file); the
    // second check makes sure the socket connected to is the one checked.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        !TrustedSocket(path, after) || !SameFile(before, after)) {
        close(fd);
        return nullptr;
    }
    EndpointTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const uintptr_t id = t.next++;
    t.endpoints.emplace(id, Endpoint{fd, path, after.st_dev, after.st_ino, after.st_mtim, false});
    return reinterpret_cast<HENDPOINT>(id);
}

BOOL IsEndpointValid(HENDPOINT endpoint)
{
    EndpointTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.endpoints.find(reinterpret_cast<uintptr_t>(endpoint));
    return it != t.endpoints.end() && StillThere(it->second);
}

BOOL SendCopyData(HENDPOINT endpoint, ULONG_PTR tag, const void* bytes, DWORD count)
{
    // A null pointer is accepted with a count of 0, which sends a message consisting of the tag
    // alone.
    if (count > kMaxCopyDataBytes || (count > 0 && !bytes))
        return FALSE;
    EndpointTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.endpoints.find(reinterpret_cast<uintptr_t>(endpoint));
    if (it == t.endpoints.end() || !StillThere(it->second))
        return FALSE;

    uint8_t header[kTagBytes];
    const uint64_t wide = tag;
    // Lowest byte first, whatever the machine's byte order: tag 0x1234 is sent as 34 12 followed
    // by six zero bytes. Receive reverses this, so both loops must change together.
    for (size_t i = 0; i < kTagBytes; ++i)
        header[i] = static_cast<uint8_t>(wide >> (8 * i));
    // Gathering both parts in one sendmsg call yields a single datagram without copying the
    // payload. The const_cast is needed because iovec has no const form; sending only reads the
    // bytes.
    iovec parts[2] = {{header, kTagBytes}, {const_cast<void*>(bytes), count}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    const ssize_t sent = sendmsg(it->second.fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    // A full receive queue gives EAGAIN, which fails this send but leaves the endpoint valid for
    // another try.
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
        it->second.dead = true; // refused or reset: the listener is gone
    return sent == static_cast<ssize_t>(kTagBytes + count) ? TRUE : FALSE;
}

void CloseEndpoint(HENDPOINT endpoint)
{
    EndpointTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.endpoints.find(reinterpret_cast<uintptr_t>(endpoint));
    if (it == t.endpoints.end())
        return;
    close(it->second.fd);
    t.endpoints.erase(it);
}

// An empty result means either that no problem was found or that lstat failed, for example because
// nothing exists at the path yet.
std::string DescribeEndpointDirectory(const std::string& path)
{
    struct stat st {};
    if (path.empty() || path[0] != '/')
        return "\"" + path + "\" is not an absolute path";
    if (lstat(path.c_str(), &st) != 0)
        return {};
    if (!S_ISDIR(st.st_mode))
        return path + " is taken: it is not a directory";
    if (st.st_uid != getuid())
        return path + " is taken: it belongs to " + UserName(st.st_uid) + ", not to " + UserName(getuid());
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        return path + " is open to other users (mode " + mode + ")";
    }
    return {};
}

std::string CopyDataDirectoryProblem()
{
    // The second call may create the fallback directory, so asking for the problem can also remove
    // it.
    if (!EndpointDirectory(false).empty() || !EndpointDirectory(true).empty())
        return {};
    std::string problem = DescribeEndpointDirectory(FallbackDirectory());
    if (problem.empty())
        problem = FallbackDirectory() + " cannot be made: " + std::strerror(errno);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return problem + (runtime && *runtime ? "; XDG_RUNTIME_DIR (" + std::string(runtime) + ") is not private either"
                                          : "; XDG_RUNTIME_DIR is not set");
}

// --- listener --------------------------------------------------------------

std::unique_ptr<CopyDataListener> CopyDataListener::Listen(const WCHAR* title)
{
    const std::string path = PathFor(title, true);
    if (path.empty())
        return nullptr;
    const sockaddr_un address = AddressOf(path);

    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        // Another kind of file, or a socket of another user, is left untouched and the title
        // counts as unavailable.
        if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid())
            return nullptr;
        // A socket somebody is still bound to belongs to a live listener.
        const int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (probe < 0)
            return nullptr;
        const bool alive = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        close(probe);
        // With nobody bound, the file is a leftover and has to go, because bind fails on an
        // existing path.
        if (alive || unlink(path.c_str()) != 0)
            return nullptr;
    }

    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    timespec stamp[2];
    clock_gettime(CLOCK_REALTIME, &stamp[0]);
    stamp[1] = stamp[0];
    // stamp[0] is the access time and stamp[1] the modification time. The remainder keeps the
    // nanoseconds within 0 to 999,999,999, the range utimensat accepts as a time.
    stamp[1].tv_nsec = static_cast<long>(std::random_device{}() % 1000000000u);
    // The order matters: bind creates the file, so its mode and time can be set only afterwards,
    // and the closing lstat reads the device and inode that the destructor compares.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        chmod(path.c_str(), 0600) != 0 || utimensat(AT_FDCWD, path.c_str(), stamp, AT_SYMLINK_NOFOLLOW) != 0 ||
        lstat(path.c_str(), &st) != 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<CopyDataListener>(new CopyDataListener(fd, path, st.st_dev, st.st_ino));
}

// Takes over the bound descriptor, which the destructor closes.
CopyDataListener::CopyDataListener(int fd, std::string path, uint64_t dev, uint64_t ino)
    : m_fd(fd), m_path(std::move(path)), m_dev(dev), m_ino(ino)
{
}

// Removes the file only if it is still the one this listener created, so a successor's socket at
// the same path survives. Unlinking comes before closing because, while the descriptor is open,
// the probe in Listen finds a live listener and does not replace the file between check and
// removal.
CopyDataListener::~CopyDataListener()
{
    struct stat st {};
    if (lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino)
        unlink(m_path.c_str());
    close(m_fd);
}

std::optional<CopyDataListener::Message> CopyDataListener::Receive(int timeoutMs)
{
    pollfd p{m_fd, POLLIN, 0};
    int ready;
    // An interrupted poll starts again with the full timeout, so signals can lengthen the wait. A
    // timeout of 0 returns at once, and a negative one waits without limit.
    do {
        ready = poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return std::nullopt;

    std::vector<uint8_t> buffer(kTagBytes + kMaxCopyDataBytes);
    // MSG_TRUNC makes recv return the datagram's real length even when it exceeds the buffer,
    // which is how oversized ones are recognised. MSG_DONTWAIT avoids blocking if the datagram has
    // gone since poll reported it.
    const ssize_t got = recv(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (got < static_cast<ssize_t>(kTagBytes) || got > static_cast<ssize_t>(buffer.size()))
        return std::nullopt; // runt or oversized datagram: not a message
    Message message;
    for (size_t i = 0; i < kTagBytes; ++i)
        message.tag |= static_cast<uint64_t>(buffer[i]) << (8 * i);
    // A datagram of exactly 8 bytes is valid and gives an empty payload.
    message.bytes.assign(buffer.begin() + kTagBytes, buffer.begin() + got);
    return message;
}
