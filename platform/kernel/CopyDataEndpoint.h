#pragma once
// Per-user endpoints that stand in for finding a top-level window by its
// title and sending it WM_COPYDATA. A program that wants to be found (the
// trace viewer) listens on a Unix datagram socket named after its title; a
// sender finds it by the same title and sends one datagram per message.
//
// Where: $XDG_RUNTIME_DIR when it is an absolute directory owned by the user
// with no access for group or others; otherwise /tmp/veltrano-<uid>, created
// with mode 0700 by a listener and refused unless it is a real directory owned
// by the user with that mode. The socket is "veltrano-copydata-" followed by
// the title's UTF-8 bytes, with every byte outside [A-Za-z0-9._-] written as
// %XX, so that distinct titles never share a socket. Titles whose path would
// not fit a socket address are refused.
//
// Trust: a sender only talks to a socket that is owned by the user and has
// mode 0600, inside a directory only the user can enter, so no other user can
// plant or swap it. Sends never block: a busy or absent peer drops the message.
//
// Datagram: the tag as 8 bytes little-endian, then the message bytes.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

VELTRANO_DECLARE_HANDLE(HENDPOINT);

// The largest message SendCopyData accepts.
inline constexpr DWORD kMaxCopyDataBytes = 64 * 1024;

// The socket path for a title, or empty when no safe directory exists or the
// path would be too long. Reads the environment on every call.
std::string CopyDataEndpointPath(const WCHAR* title);

// Why no endpoint directory can be used, in words for a person: which path
// is unusable and why (it belongs to another user, named by login when the
// system knows it; others may enter it; it is no directory). Empty while a
// directory can be used. Reads the environment on every call.
std::string CopyDataDirectoryProblem();
// The same judgement for one path, as the /tmp fallback is judged.
std::string DescribeEndpointDirectory(const std::string& path);

// Looks the endpoint up once. Null when nobody listens under that title, or
// when the socket fails the ownership and mode checks. Safe before main and
// before any toolkit exists.
HENDPOINT FindEndpoint(const WCHAR* title);

// TRUE while the socket found by FindEndpoint is still the one at its path
// (a listener that went away, or was replaced by a new one, is not).
BOOL IsEndpointValid(HENDPOINT endpoint);

// Sends one message without blocking. FALSE when the endpoint is invalid, the
// peer is busy or gone (the message is dropped), or count exceeds
// kMaxCopyDataBytes.
BOOL SendCopyData(HENDPOINT endpoint, ULONG_PTR tag, const void* bytes, DWORD count);

// Releases the endpoint; the handle is invalid afterwards and never reissued.
void CloseEndpoint(HENDPOINT endpoint);

// The receiving side: the trace viewer tool and tests.
class CopyDataListener {
public:
    struct Message {
        uint64_t tag = 0;
        std::vector<uint8_t> bytes;
    };

    // Null when the directory is unsafe, the path too long, or another
    // listener is alive under that title. A stale socket is replaced.
    static std::unique_ptr<CopyDataListener> Listen(const WCHAR* title);

    ~CopyDataListener();
    CopyDataListener(const CopyDataListener&) = delete;
    CopyDataListener& operator=(const CopyDataListener&) = delete;

    // Waits up to timeoutMs of real time (-1: no limit) for one message.
    std::optional<Message> Receive(int timeoutMs);
    const std::string& Path() const { return m_path; }

private:
    CopyDataListener(int fd, std::string path, uint64_t dev, uint64_t ino);
    int m_fd;
    std::string m_path;
    uint64_t m_dev;
    uint64_t m_ino;
};
