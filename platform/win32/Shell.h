#pragma once
// What lies outside the process: the clipboard, message boxes and the beep,
// the file-open dialog, opening links with the desktop's launcher, the
// in-memory registry and the work area of a monitor.
//
// The clipboard, message boxes, the beep and the file dialog go through
// handlers that a backend installs (the desktop backend serves them with
// GTK). Without a handler the memory-only implementation answers: the
// clipboard is a process-wide text store, message boxes and file dialogs are
// answered from a script that tests fill, and the beep is counted.

#include "platform/win32/User.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// --- clipboard ---------------------------------------------------------------

#define CF_TEXT 1
#define CF_UNICODETEXT 13

// One thread may hold the clipboard open at a time; FALSE while another does.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Needs the clipboard open.
BOOL EmptyClipboard();
// CF_UNICODETEXT only: a block (GlobalAlloc) holding NUL-terminated UTF-16
// text, owned by the clipboard. NULL when it is not open or holds no text.
HANDLE GetClipboardData(UINT format);
// Takes ownership of a GlobalAlloc block of NUL-terminated UTF-16 text (the
// text ends at the first NUL or the block's end). NULL on failure, and the
// block then stays the caller's.
HANDLE SetClipboardData(UINT format, HANDLE data);
BOOL IsClipboardFormatAvailable(UINT format);

// --- message boxes and the beep ---------------------------------------------------

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L

// Modal: the owner's top-level is disabled while the box is up and enabled
// again before it returns. A NULL caption becomes the application's name.
// Returns the button chosen (IDOK, ...), 0 on failure.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
#define MessageBox MessageBoxW
BOOL MessageBeep(UINT type);

// --- file-open dialog ---------------------------------------------------------------

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

#define FNERR_BUFFERTOOSMALL 0x3003
#define CDERR_INITIALIZATION 0x0002

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;     // pairs of NUL-terminated name and patterns, ending in an empty name
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;      // 1-based
    LPWSTR lpstrFile;        // in: the initial name; out: the full path
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
typedef OPENFILENAMEW* LPOPENFILENAMEW;
typedef OPENFILENAMEW OPENFILENAME;

// Modal like a message box. TRUE with the chosen path in lpstrFile; FALSE
// when the user cancelled (CommDlgExtendedError 0) or on failure (a bad
// structure, a path longer than nMaxFile: FNERR_BUFFERTOOSMALL).
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
#define GetOpenFileName GetOpenFileNameW
DWORD CommDlgExtendedError();

// --- shell ---------------------------------------------------------------------------

#define SE_ERR_FNF 2
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// Opens an http://, https:// or mailto: target with the desktop's launcher
// (xdg-open), given the target as its one argument: no shell ever reads it.
// Returns a value above 32 once the launcher has started (it is reaped in
// the background); SE_ERR_FNF (2) when xdg-open is not installed, SE_ERR_OOM
// (8) when it cannot be started, SE_ERR_ACCESSDENIED (5) for any other
// verb, target (a file, a command, text with control characters) or
// parameters, which are refused.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
#define ShellExecute ShellExecuteW
// Running command lines is refused: 2 (file not found), nothing runs.
UINT WinExec(LPCSTR commandLine, UINT show);

// --- registry (in memory) -----------------------------------------------------------

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define REG_OPTION_NON_VOLATILE 0

#define REG_NONE 0
#define REG_SZ 1
#define REG_BINARY 3
#define REG_DWORD 4

typedef LONG LSTATUS;
typedef HKEY* PHKEY;

// Key paths compare without regard to ASCII case and use '\' between parts.
// Only keys somebody created exist: opening any other fails with
// ERROR_FILE_NOT_FOUND, as on a machine without them.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, DWORD access, PHKEY result);
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className, DWORD options, DWORD access,
                        void* security, PHKEY result, DWORD* disposition);
LSTATUS RegCloseKey(HKEY key);
// NULL or "" names the key's default value.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Copies at most *size bytes (ERROR_MORE_DATA and the needed size when they
// do not fit). A REG_SZ value always arrives NUL-terminated: a value stored
// without its NUL is terminated within the caller's buffer, or reported as
// needing one more character.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// The default value of a sub-key as text; *size is in bytes.
LSTATUS RegQueryValueW(HKEY key, LPCWSTR subKey, LPWSTR data, LONG* size);
#define RegOpenKeyEx RegOpenKeyExW
#define RegCreateKeyEx RegCreateKeyExW
#define RegSetValueEx RegSetValueExW
#define RegQueryValueEx RegQueryValueExW
#define RegQueryValue RegQueryValueW

// --- desktop -----------------------------------------------------------------------------

// The work area of the monitor that holds `point` (the nearest monitor when
// none does), so that a pop-up stays on its anchor's monitor.
BOOL GetWorkAreaAt(POINT point, LPRECT workArea);

namespace veltrano::shell {

// --- the seams a backend fills (null restores the memory-only answer) --------

struct ClipboardHandler {
    std::function<std::optional<std::wstring>()> getText;
    std::function<void(const std::wstring&)> setText;
};
void SetClipboardHandler(ClipboardHandler handler);

// Runs the box modally and returns the button.
using MessageBoxHandler = std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption,
                                            UINT type)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
using BeepHandler = std::function<void(UINT type)>;
void SetBeepHandler(BeepHandler handler);

struct FileFilter {
    std::wstring name;                  // as the program gives it
    std::vector<std::wstring> patterns; // "*.png", ...
};
struct FileOpenRequest {
    HWND owner = nullptr;
    std::wstring title;
    std::wstring initialDirectory;
    std::wstring initialName;
    std::vector<FileFilter> filters;
    size_t filterIndex = 0; // 0-based
};
// The chosen path, or nullopt when the user cancelled.
using FileOpenHandler = std::function<std::optional<std::wstring>(const FileOpenRequest&)>;
void SetFileOpenHandler(FileOpenHandler handler);

// The filters of an OPENFILENAMEW filter string (pairs of name and
// ';'-separated patterns). Stops at an empty name or after `maxChars`.
std::vector<FileFilter> ParseFilterList(LPCWSTR filter, size_t maxChars = 4096);
// Whether a file name matches a pattern list, ignoring case as the platform
// does ("photo.PNG" matches "*.png").
bool MatchesFilter(const std::wstring& fileName, const FileFilter& filter);

// --- the memory-only answers, for tests ------------------------------------------------

struct MessageBoxCall {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
    bool ownerWasDisabled; // the owner's top-level was disabled while the box was up
};
// Answers queued for the next message boxes; without one a box answers
// IDOK (IDYES for MB_YESNO types, the first button).
void ScriptMessageBoxAnswers(std::vector<int> answers);
std::vector<MessageBoxCall> MessageBoxCalls();
int BeepCount();

// The next file dialogs' answers (nullopt: cancel); without one it cancels.
void ScriptFileOpenAnswers(std::vector<std::optional<std::wstring>> answers);
std::vector<FileOpenRequest> FileOpenRequests();

// The launcher ShellExecuteW runs: by default "xdg-open" found on PATH. An
// absolute path replaces it (tests point it at a script that records its
// arguments); an empty string restores the default.
void SetLauncherPath(const std::string& path);
// Waits (up to `timeoutMs` of real time) until every launched process was reaped.
bool WaitForLaunchedProcesses(unsigned timeoutMs);

// Forgets the script, the records, the clipboard text and the registry.
void ResetForTesting();

} // namespace veltrano::shell
