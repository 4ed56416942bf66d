/*
 * Answers the Win32 calls for the clipboard, message boxes, beeps, the file-open dialog, launching
 * links and the registry from state held in process memory. An installed handler takes part in the
 * matching call; without one, dialogs use scripted answers and record what was asked, and
 * clipboard text comes from a stored string. Handlers are copied under the state mutex and called
 * after it is released, so they may call back in here. Clipboard reads and writes need
 * OpenClipboard on the same thread first. Launching goes through posix_spawn, with a detached
 * thread reaping each child. The registry has its own mutex and a flat map of paths, and is not
 * written to disk.
 */
#include "platform/win32/Shell.h"

#include "platform/base/Stream.h"
#include "platform/base/TextConvert.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is passed to posix_spawn so the launcher
// inherits the environment.
extern char** environ;

namespace {

// --- handlers and the memory-only answers ----------------------------------------------

struct ShellState {
    // Guards the other members, and is the mutex that waits on reaped release.
    std::mutex mutex;
    veltrano::shell::ClipboardHandler clipboard;
    veltrano::shell::MessageBoxHandler messageBox;
    veltrano::shell::BeepHandler beep;
    veltrano::shell::FileOpenHandler fileOpen;

    // clipboard
    std::optional<std::wstring> clipboardText;
    // The ThreadToken of the thread that has the clipboard open, or 0 while it is closed.
    DWORD clipboardOwnerThread = 0;
    bool clipboardOpen = false;
    // Owned here. It is freed when the next GetClipboardData has a new block ready, or on reset,
    // so callers must not free it or keep it across calls.
    HANDLE clipboardBlock = nullptr; // what GetClipboardData handed out

    // Taken from the front, one for each box shown without a handler. Once it is empty,
    // FirstButton supplies the answer.
    std::deque<int> boxAnswers;
    std::vector<veltrano::shell::MessageBoxCall> boxCalls;
    int beeps = 0;
    // An entry without a value, or with an empty string, plays a cancelled dialog.
    std::deque<std::optional<std::wstring>> fileAnswers;
    std::vector<veltrano::shell::FileOpenRequest> fileRequests;

    // When set, it replaces the PATH search in FindLauncher entirely.
    std::string launcher;
    // Children started but not yet reaped. WaitForLaunchedProcesses waits for it to reach 0.
    int running = 0;
    std::condition_variable reaped;
};

ShellState& State()
{
    // Detached reaper threads may still use the state while the process exits, so it must not be
    // destroyed.
    static ShellState* s = new ShellState; // lives to the end of the process
    return *s;
}

// Kept per thread, so a dialog on one thread does not change what CommDlgExtendedError reports on
// another.
thread_local DWORD t_dialogError = 0;

DWORD ThreadToken()
{
    // One token per thread, never zero.
    static std::atomic<DWORD> next{1};
    thread_local DWORD token = next++;
    return token;
}

// Disables the owner's top-level for a modal box and enables it again.
class ModalOwner {
public:
    explicit ModalOwner(HWND owner)
    {
        if (owner && ::IsWindow(owner)) {
            // The owner passed in may be a child control. Input has to be blocked for the whole
            // top-level that contains it.
            HWND root = ::GetAncestor(owner, GA_ROOT);
            m_owner = root ? root : owner;
            // Remembers whether this object did the disabling. A nested box over the same owner
            // finds it already disabled and leaves it so, and only the outermost one enables it
            // again.
            m_disabled = ::IsWindowEnabled(m_owner) != FALSE;
            if (m_disabled)
                ::EnableWindow(m_owner, FALSE);
        }
    }
    ~ModalOwner()
    {
        // The owner may have been destroyed while the box was up.
        if (m_disabled && ::IsWindow(m_owner))
            ::EnableWindow(m_owner, TRUE);
    }
    bool OwnerDisabled() const { return m_owner && !::IsWindowEnabled(m_owner); }

private:
    HWND m_owner = nullptr;
    bool m_disabled = false;
};

int FirstButton(UINT type)
{
    // The mask strips icon and default-button flags, so MB_YESNO | MB_ICONQUESTION (0x24) is
    // matched as MB_YESNO (4).
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    default: return IDOK;
    }
}

// --- registry ----------------------------------------------------------------------------

struct RegValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
struct RegKey {
    std::map<std::wstring, RegValue> values; // by lower-cased name
};
struct Registry {
    std::mutex mutex;
    // There is no tree: a parent and its child are separate entries related only by their paths.
    std::map<std::wstring, RegKey> keys; // full lower-cased path, e.g. "hkcr\.htm"
    // Maps a handle to a path rather than to a key, so several handles can name the same key and
    // each is closed on its own.
    std::map<ULONG_PTR, std::wstring> open;
    ULONG_PTR nextHandle = 0x1000;
};

Registry& Reg()
{
    static Registry* r = new Registry;
    return *r;
}

// Applied to key paths and value names on both storing and lookup, which is what makes them match
// regardless of case.
std::wstring Lower(std::wstring s)
{
    for (auto& c : s)
        c = veltrano::text::AsciiLower(c);
    return s;
}

// The full path of key + subKey, or empty for a bad handle. Locked.
bool ResolveLocked(Registry& r, HKEY key, LPCWSTR subKey, std::wstring* path)
{
    const auto k = reinterpret_cast<ULONG_PTR>(key);
    std::wstring base;
    switch (k) {
    case 0x80000000: base = L"hkcr"; break;
    case 0x80000001: base = L"hkcu"; break;
    case 0x80000002: base = L"hklm"; break;
    case 0x80000003: base = L"hku"; break;
    default: {
        auto it = r.open.find(k);
        // A handle that was never opened or is already closed ends here, with *path left
        // untouched.
        if (it == r.open.end())
            return false;
        base = it->second;
    }
    }
    std::wstring sub = subKey ? Lower(subKey) : L"";
    // Outer backslashes are trimmed so that one key has one spelling: HKCR with "\.HTM\" gives
    // "hkcr\.htm". Without this the same key could be stored twice.
    while (!sub.empty() && sub.front() == L'\\')
        sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == L'\\')
        sub.pop_back();
    *path = sub.empty() ? base : base + L"\\" + sub;
    return true;
}

// Handles count upwards and are not reused, so a closed one cannot come to mean another key. The
// caller holds the registry mutex.
HKEY OpenHandleLocked(Registry& r, const std::wstring& path)
{
    const ULONG_PTR h = r.nextHandle++;
    r.open[h] = path;
    return reinterpret_cast<HKEY>(h);
}

// --- launching -------------------------------------------------------------------------------

bool HasPrefix(const std::wstring& s, const wchar_t* prefix)
{
    const size_t n = std::wcslen(prefix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (veltrano::text::AsciiLower(s[i]) != prefix[i])
            return false;
    return true;
}

// Decides what may reach the launcher: http, https and mailto targets of at most 2048 characters
// without control characters. File paths and other schemes are refused.
bool AcceptableTarget(const std::wstring& t)
{
    if (t.empty() || t.size() > 2048)
        return false;
    for (wchar_t c : t)
        if (c < 0x20 || c == 0x7F)
            return false;
    const bool web = HasPrefix(t, L"http://") || HasPrefix(t, L"https://");
    const bool mail = HasPrefix(t, L"mailto:");
    if (web)
        return t.size() > (HasPrefix(t, L"https://") ? 8u : 7u);
    // An argument starting with '-' could be read as an option; a mail
    // address never starts so.
    return mail && t.size() > 7 && t[7] != L'-';
}

std::string FindLauncher()
{
    {
        ShellState& s = State();
        std::lock_guard lock(s.mutex);
        // A configured path that cannot be executed gives an empty result and does not fall back
        // to the PATH search.
        if (!s.launcher.empty())
            return access(s.launcher.c_str(), X_OK) == 0 ? s.launcher : std::string();
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // With the bound at <=, a trailing ':' yields one last empty entry, which is skipped. After
    // the final entry start is size + 1 and the loop ends.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // Empty and relative PATH entries depend on the current directory, so only absolute ones
        // are searched.
        if (!dir.empty() && dir.front() == '/') {
            const std::string candidate = dir + "/xdg-open";
            struct stat st {};
            // A directory can pass the X_OK test as well, hence the check for a regular file.
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

// --- clipboard -------------------------------------------------------------------------------

BOOL OpenClipboard(HWND)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    // The thread that has the clipboard open may open it again. Opens are not counted, so a single
    // CloseClipboard closes it.
    if (s.clipboardOpen && s.clipboardOwnerThread != ThreadToken())
        return FALSE;
    s.clipboardOpen = true;
    s.clipboardOwnerThread = ThreadToken();
    return TRUE;
}

BOOL CloseClipboard()
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.clipboardOpen || s.clipboardOwnerThread != ThreadToken())
        return FALSE;
    s.clipboardOpen = false;
    s.clipboardOwnerThread = 0;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.clipboardOpen || s.clipboardOwnerThread != ThreadToken())
        return FALSE;
    s.clipboardText.reset();
    return TRUE;
}

// Only CF_UNICODETEXT is served, and only to the thread that has the clipboard open. The returned
// block stays owned by this side.
HANDLE GetClipboardData(UINT format)
{
    ShellState& s = State();
    std::optional<std::wstring> text;
    std::function<std::optional<std::wstring>()> get;
    {
        std::lock_guard lock(s.mutex);
        if (!s.clipboardOpen || s.clipboardOwnerThread != ThreadToken() || format != CF_UNICODETEXT)
            return nullptr;
        get = s.clipboard.getText;
        text = s.clipboardText;
    }
    // With a handler its answer is final: if it reports no text, the stored string is not used
    // instead.
    if (get)
        text = get();
    if (!text)
        return nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text->size() + 1) * sizeof(WCHAR));
    if (!block)
        return nullptr;
    if (auto* p = static_cast<WCHAR*>(::GlobalLock(block))) {
        std::memcpy(p, text->c_str(), (text->size() + 1) * sizeof(WCHAR));
        ::GlobalUnlock(block);
    }
    std::lock_guard lock(s.mutex);
    // The old block is freed only once its replacement exists, so a failed call leaves the
    // previously returned handle valid.
    if (s.clipboardBlock)
        ::GlobalFree(s.clipboardBlock);
    s.clipboardBlock = block;
    return block;
}

// On success the block passed in is consumed: its text is copied and the block freed. The returned
// handle therefore only signals success and must not be used as memory. On failure the caller
// still owns the block.
HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (format != CF_UNICODETEXT || !data)
        return nullptr;
    ShellState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.clipboardOpen || s.clipboardOwnerThread != ThreadToken())
            return nullptr;
    }
    const SIZE_T bytes = ::GlobalSize(data);
    auto* p = static_cast<const WCHAR*>(::GlobalLock(data));
    if (!p)
        return nullptr;
    size_t n = 0;
    // Stops at the first NUL or at the end of the block, so text without a terminator is not read
    // past its size.
    while (n < bytes / sizeof(WCHAR) && p[n])
        ++n;
    std::wstring text(p, n);
    ::GlobalUnlock(data);
    ::GlobalFree(data);
    std::function<void(const std::wstring&)> set;
    {
        std::lock_guard lock(s.mutex);
        s.clipboardText = text;
        set = s.clipboard.setText;
    }
    if (set)
        set(text);
    return data;
}

// Does not need the clipboard to be open. With a getText handler the text is actually fetched to
// find out, so the question costs as much as a read.
BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_UNICODETEXT)
        return FALSE;
    ShellState& s = State();
    std::function<std::optional<std::wstring>()> get;
    {
        std::lock_guard lock(s.mutex);
        if (!s.clipboard.getText)
            return s.clipboardText.has_value();
        get = s.clipboard.getText;
    }
    return get().has_value();
}

// --- message boxes, beep --------------------------------------------------------------------

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    ShellState& s = State();
    const std::wstring body = text ? text : L"";
    const std::wstring title = caption ? caption : L"Veltrano";
    veltrano::shell::MessageBoxHandler handler;
    {
        std::lock_guard lock(s.mutex);
        handler = s.messageBox;
    }
    // Placed before both ways of answering, so the owner is disabled while a handler runs and
    // enabled again on every return.
    ModalOwner modal(owner);
    if (handler)
        return handler(owner, body, title, type);
    // Declared after modal and therefore released before it: the owner is enabled again with the
    // mutex free, so its window procedure may call back in here.
    std::lock_guard lock(s.mutex);
    s.boxCalls.push_back({owner, body, title, type, modal.OwnerDisabled()});
    if (!s.boxAnswers.empty()) {
        const int answer = s.boxAnswers.front();
        s.boxAnswers.pop_front();
        return answer;
    }
    return FirstButton(type);
}

BOOL MessageBeep(UINT type)
{
    ShellState& s = State();
    veltrano::shell::BeepHandler handler;
    {
        std::lock_guard lock(s.mutex);
        // Counted whether or not a handler is installed.
        ++s.beeps;
        handler = s.beep;
    }
    if (handler)
        handler(type);
    return TRUE;
}

// --- file-open dialog ------------------------------------------------------------------------

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn)
{
    // Reset for each call, so that FALSE with an error of 0 means the user cancelled.
    t_dialogError = 0;
    // The size check accepts shorter, older forms of the structure that end before pvReserved. A
    // result buffer is required because the name is returned in it.
    if (!ofn || ofn->lStructSize < offsetof(OPENFILENAMEW, pvReserved) || !ofn->lpstrFile || ofn->nMaxFile == 0) {
        t_dialogError = CDERR_INITIALIZATION;
        return FALSE;
    }
    veltrano::shell::FileOpenRequest request;
    request.owner = ofn->hwndOwner;
    request.title = ofn->lpstrTitle ? ofn->lpstrTitle : L"";
    request.initialDirectory = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : L"";
    {
        size_t n = 0;
        // The buffer also carries the suggested name in. The scan stops at nMaxFile in case it has
        // no terminator.
        while (n < ofn->nMaxFile && ofn->lpstrFile[n])
            ++n;
        request.initialName.assign(ofn->lpstrFile, n);
    }
    request.filters = veltrano::shell::ParseFilterList(ofn->lpstrFilter);
    // nFilterIndex counts from 1 and filterIndex from 0, so 2 becomes 1. A value of 0 or one past
    // the list leaves the request's default.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= request.filters.size())
        request.filterIndex = ofn->nFilterIndex - 1;

    ShellState& s = State();
    veltrano::shell::FileOpenHandler handler;
    {
        std::lock_guard lock(s.mutex);
        handler = s.fileOpen;
    }
    std::optional<std::wstring> chosen;
    {
        // The inner scope enables the owner again before the result is examined or written back.
        ModalOwner modal(ofn->hwndOwner);
        if (handler) {
            chosen = handler(request);
        } else {
            std::lock_guard lock(s.mutex);
            s.fileRequests.push_back(request);
            if (!s.fileAnswers.empty()) {
                chosen = s.fileAnswers.front();
                s.fileAnswers.pop_front();
            }
        }
    }
    if (!chosen || chosen->empty())
        return FALSE;
    // The terminator needs room too: a path of 259 characters just fits a buffer of 260.
    if (chosen->size() + 1 > ofn->nMaxFile) {
        // The platform reports the size needed in the first two characters.
        if (ofn->nMaxFile >= 2)
            ofn->lpstrFile[0] = static_cast<WCHAR>(std::min<size_t>(chosen->size() + 1, 0xFFFF));
        t_dialogError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, chosen->c_str(), (chosen->size() + 1) * sizeof(WCHAR));
    // For "/home/a/page.htm" the last slash is at 7 and the last dot at 12, giving a file offset
    // of 8 and an extension offset of 13.
    const size_t slash = chosen->find_last_of(L'/');
    const size_t name = slash == std::wstring::npos ? 0 : slash + 1;
    const size_t dot = chosen->find_last_of(L'.');
    ofn->nFileOffset = static_cast<WORD>(std::min<size_t>(name, 0xFFFF));
    // A dot before the name belongs to a directory: "/a.d/file" has its dot at 2 and its name at
    // 5, so the extension offset is 0.
    ofn->nFileExtension =
        static_cast<WORD>(dot != std::wstring::npos && dot >= name ? std::min<size_t>(dot + 1, 0xFFFF) : 0);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        const std::wstring title = chosen->substr(name);
        // A title too long for its buffer is cut, keeping one place for the terminator. This does
        // not make the call fail.
        const size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, title.c_str(), n * sizeof(WCHAR));
        ofn->lpstrFileTitle[n] = 0;
    }
    return TRUE;
}

DWORD CommDlgExtendedError() { return t_dialogError; }

// --- shell -----------------------------------------------------------------------------------

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, int)
{
    auto result = [](intptr_t code) { return reinterpret_cast<HINSTANCE>(code); };
    if (verb && *verb && ::wcscasecmp(verb, L"open") != 0)
        return result(SE_ERR_ACCESSDENIED);
    if (parameters && *parameters)
        return result(SE_ERR_ACCESSDENIED);
    const std::wstring target = file ? file : L"";
    if (!AcceptableTarget(target))
        return result(SE_ERR_ACCESSDENIED);
    const std::string launcher = FindLauncher();
    if (launcher.empty())
        return result(SE_ERR_FNF);
    const std::string argument = veltrano::text::ToUtf8(target);
    // The array points into launcher and argument, so both strings must live until posix_spawn
    // returns. The target is passed as a single argument with no shell to interpret it.
    char* argv[] = {const_cast<char*>(launcher.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return result(SE_ERR_OOM);
    // The launcher reads from /dev/null, so it cannot consume the program's own input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return result(rc == ENOENT ? SE_ERR_FNF : SE_ERR_OOM);
    ShellState& s = State();
    {
        // Counted before the reaper thread starts, so its decrement cannot come first.
        std::lock_guard lock(s.mutex);
        ++s.running;
    }
    // Reaped in the background: the interface never waits for the launcher.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then simply repeated. Collecting the status
        // keeps the finished child from remaining as a zombie.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ShellState& st = State();
        std::lock_guard lock(st.mutex);
        --st.running;
        st.reaped.notify_all();
    }).detach();
    // Callers of ShellExecute treat values above 32 as success; the value carries no other
    // meaning.
    return result(42);
}

// Runs nothing. Callers of WinExec read results below 32 as errors, and 2 as file not found.
UINT WinExec(LPCSTR, UINT) { return 2; }

// --- registry ----------------------------------------------------------------------------------

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, DWORD, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::wstring path;
    if (!ResolveLocked(r, key, subKey, &path))
        return ERROR_INVALID_HANDLE;
    if (!r.keys.count(path))
        return ERROR_FILE_NOT_FOUND;
    *result = OpenHandleLocked(r, path);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, DWORD, void*, PHKEY result,
                        DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::wstring path;
    if (!ResolveLocked(r, key, subKey, &path))
        return ERROR_INVALID_HANDLE;
    // Has to be read before the insertions below, which would make it always true.
    const bool existed = r.keys.count(path) != 0;
    // Every key on the way exists too.
    for (size_t at = path.find(L'\\'); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        r.keys[path.substr(0, at)];
    // Indexing inserts an empty key or leaves an existing one with its values. Creating
    // "hkcr\.htm\shell" thus also enters "hkcr" and "hkcr\.htm".
    r.keys[path];
    if (disposition)
        *disposition = existed ? 2 : 1; // REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY
    *result = OpenHandleLocked(r, path);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    // Only handles found in the open map can be closed, so a second close reports
    // ERROR_INVALID_HANDLE. The key and its values remain.
    return r.open.erase(reinterpret_cast<ULONG_PTR>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    // Values are limited to 1 MiB (1048576 bytes). A null pointer is accepted only for an empty
    // value.
    if ((!data && size) || size > (1u << 20))
        return ERROR_INVALID_PARAMETER;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::wstring path;
    if (!ResolveLocked(r, key, nullptr, &path) || !r.keys.count(path))
        return ERROR_INVALID_HANDLE;
    RegValue v;
    v.type = type;
    if (size)
        v.data.assign(data, data + size);
    // A null name and an empty one both mean the key's default value. An existing value is
    // replaced together with its type.
    r.keys[path].values[Lower(valueName ? valueName : L"")] = std::move(v);
    return ERROR_SUCCESS;
}

// With data null it only reports the size in bytes, so callers can ask first and then allocate.
// With size null as well, it checks that the value exists and gives its type.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::wstring path;
    if (!ResolveLocked(r, key, nullptr, &path))
        return ERROR_INVALID_HANDLE;
    auto k = r.keys.find(path);
    if (k == r.keys.end())
        return ERROR_FILE_NOT_FOUND;
    auto v = k->second.values.find(Lower(valueName ? valueName : L""));
    if (v == k->second.values.end())
        return ERROR_FILE_NOT_FOUND;
    // Works on a copy, so the adjustments to text below do not alter what is stored.
    std::vector<BYTE> bytes = v->second.data;
    if (v->second.type == REG_SZ) {
        // Text arrives terminated: cut at a NUL inside, add one when missing.
        bytes.resize(bytes.size() / sizeof(WCHAR) * sizeof(WCHAR));
        size_t chars = bytes.size() / sizeof(WCHAR);
        for (size_t i = 0; i < chars; ++i) {
            WCHAR c;
            // Copied out because the data is an array of bytes, not of WCHAR objects.
            std::memcpy(&c, bytes.data() + i * sizeof(WCHAR), sizeof(WCHAR));
            if (c == 0) {
                chars = i;
                break;
            }
        }
        // "abc" stored without a terminator is returned as four characters, and so is "abc"
        // followed by a NUL and more text.
        bytes.resize((chars + 1) * sizeof(WCHAR));
        std::memset(bytes.data() + chars * sizeof(WCHAR), 0, sizeof(WCHAR));
    }
    if (type)
        *type = v->second.type;
    if (!size)
        return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // Nothing is copied when the buffer is too small. *size tells the caller how much to provide
    // on the next try.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

// Reads the default value of a subkey as text by opening it, querying the empty name and closing
// it again. Values of other types are reported as not found.
LSTATUS RegQueryValueW(HKEY key, LPCWSTR subKey, LPWSTR data, LONG* size)
{
    // A negative LONG would turn into a huge unsigned buffer size in the conversion below.
    if (size && *size < 0)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    LSTATUS rc = RegOpenKeyExW(key, subKey, 0, KEY_QUERY_VALUE, &sub);
    if (rc != ERROR_SUCCESS)
        return rc;
    DWORD bytes = size ? static_cast<DWORD>(*size) : 0;
    DWORD type = 0;
    rc = RegQueryValueExW(sub, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), size ? &bytes : nullptr);
    // Closed before the result is looked at, so the temporary handle is not left open on errors.
    RegCloseKey(sub);
    if (rc == ERROR_SUCCESS && type != REG_SZ)
        rc = ERROR_FILE_NOT_FOUND;
    // Also written after ERROR_MORE_DATA, when it carries the size needed.
    if (size)
        *size = static_cast<LONG>(bytes);
    return rc;
}

// --- desktop -------------------------------------------------------------------------------------

BOOL GetWorkAreaAt(POINT point, LPRECT workArea)
{
    if (!workArea)
        return FALSE;
    MONITORINFO mi{};
    // GetMonitorInfoW needs the structure size filled in first.
    mi.cbSize = sizeof(mi);
    // Taking the nearest monitor means a point outside all of them still gets a work area. On
    // failure *workArea is left unchanged.
    if (!::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &mi))
        return FALSE;
    *workArea = mi.rcWork;
    return TRUE;
}

// --- seams ---------------------------------------------------------------------------------------

namespace veltrano::shell {

// getText and setText are tested separately, so a handler may supply just one of them. Calls
// already running keep the copy they took.
void SetClipboardHandler(ClipboardHandler handler)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.clipboard = std::move(handler);
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.messageBox = std::move(handler);
}

void SetBeepHandler(BeepHandler handler)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.beep = std::move(handler);
}

// Passing an empty handler brings back the scripted answers.
void SetFileOpenHandler(FileOpenHandler handler)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.fileOpen = std::move(handler);
}

// Reads pairs of NUL-terminated strings, a name and its patterns, until an empty name ends the
// list. "Web", then "*.htm; *.html", gives one filter with the patterns "*.htm" and "*.html".
std::vector<FileFilter> ParseFilterList(LPCWSTR filter, size_t maxChars)
{
    std::vector<FileFilter> out;
    if (!filter)
        return out;
    size_t at = 0;
    auto next = [&](std::wstring* part) {
        part->clear();
        while (at < maxChars && filter[at]) {
            part->push_back(filter[at]);
            ++at;
        }
        // Reaching maxChars before a NUL means the string is incomplete, and the caller then drops
        // the unfinished pair.
        if (at >= maxChars)
            return false;
        ++at; // the NUL
        return true;
    };
    while (at < maxChars && filter[at]) {
        FileFilter f;
        std::wstring patterns;
        if (!next(&f.name) || !next(&patterns))
            break;
        size_t start = 0;
        while (start <= patterns.size()) {
            size_t end = patterns.find(L';', start);
            if (end == std::wstring::npos)
                end = patterns.size();
            std::wstring p = patterns.substr(start, end - start);
            // Spaces around a pattern are removed, so "*.htm; *.html" does not end up with a
            // pattern that begins with a space.
            while (!p.empty() && p.front() == L' ')
                p.erase(p.begin());
            while (!p.empty() && p.back() == L' ')
                p.pop_back();
            if (!p.empty())
                f.patterns.push_back(p);
            start = end + 1;
        }
        // Kept even when it has no patterns, so that positions in the list still agree with
        // nFilterIndex.
        out.push_back(std::move(f));
    }
    return out;
}

namespace {

// Glob with '*' and '?', ignoring case.
bool Glob(const wchar_t* p, const wchar_t* s)
{
    // Only the latest '*' is remembered. On a mismatch it swallows one more character and matching
    // restarts behind it: for "*.htm" and "a.b.htm", the first dot fails at 'b' and the second one
    // succeeds.
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*s) {
        if (*p == L'*') {
            star = p++;
            resume = s;
        } else if (*p == L'?' || veltrano::text::UnicodeLower(*p) == veltrano::text::UnicodeLower(*s)) {
            ++p;
            ++s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, and remaining stars may match nothing. Anything else left in the
    // pattern means no match.
    while (*p == L'*')
        ++p;
    return *p == 0;
}

} // namespace

bool MatchesFilter(const std::wstring& fileName, const FileFilter& filter)
{
    for (const std::wstring& p : filter.patterns)
        if (Glob(p.c_str(), fileName.c_str()))
            return true;
    return false;
}

// Replaces the answers still waiting instead of adding to them.
void ScriptMessageBoxAnswers(std::vector<int> answers)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.boxAnswers.assign(answers.begin(), answers.end());
}

// Returns a copy. Only boxes answered without a handler are recorded, each with whether its owner
// was disabled at the time.
std::vector<MessageBoxCall> MessageBoxCalls()
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    return s.boxCalls;
}

int BeepCount()
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    return s.beeps;
}

void ScriptFileOpenAnswers(std::vector<std::optional<std::wstring>> answers)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.fileAnswers.assign(answers.begin(), answers.end());
}

std::vector<FileOpenRequest> FileOpenRequests()
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fileRequests;
}

void SetLauncherPath(const std::string& path)
{
    ShellState& s = State();
    std::lock_guard lock(s.mutex);
    s.launcher = path;
}

bool WaitForLaunchedProcesses(unsigned timeoutMs)
{
    ShellState& s = State();
    std::unique_lock lock(s.mutex);
    // The mutex is released while waiting, so reapers can lower the count. Returns at once if
    // nothing is running, and false if the time runs out first.
    return s.reaped.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return s.running == 0; });
}

// Installed handlers stay in place, and so does the running count, because live reapers will still
// lower it.
void ResetForTesting()
{
    {
        ShellState& s = State();
        std::lock_guard lock(s.mutex);
        s.boxAnswers.clear();
        s.boxCalls.clear();
        s.beeps = 0;
        s.fileAnswers.clear();
        s.fileRequests.clear();
        s.clipboardText.reset();
        s.clipboardOpen = false;
        s.clipboardOwnerThread = 0;
        if (s.clipboardBlock)
            ::GlobalFree(s.clipboardBlock);
        s.clipboardBlock = nullptr;
        s.launcher.clear();
    }
    // The shell mutex was released by the scope above, so the two mutexes are not held together.
    // nextHandle keeps counting, so handles from before the reset do not match new keys.
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    r.keys.clear();
    r.open.clear();
}

} // namespace veltrano::shell
