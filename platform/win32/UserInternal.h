#pragma once
// The window system's private state: window records, window classes, the
// per-thread queues and the process-wide input state. Private to the window
// layer: the backends read what they need through Backend.h.

#include "platform/win32/User.h"

#include <cairo.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace veltrano::user {

struct WindowClass {
    std::wstring name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int liveWindows = 0;
};

// A region owned by its holder (null when empty).
class UpdateArea {
public:
    UpdateArea() = default;
    UpdateArea(const UpdateArea&) = delete;
    UpdateArea& operator=(const UpdateArea&) = delete;
    ~UpdateArea() { Clear(); }
    const cairo_region_t* get() const { return m_region; }
    bool Empty() const { return !m_region || cairo_region_is_empty(m_region); }
    void Add(const cairo_region_t* part);
    void Subtract(const cairo_region_t* part);
    void Clear();

private:
    cairo_region_t* m_region = nullptr;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

// One window. A top-level's surface (and its shape and layered image) lives
// with the backend and the painting layer, keyed by the handle; the record
// keeps what routing and the queue need of them: the update area and a shape
// test.
struct Window {
    HWND hwnd = nullptr;
    DWORD thread = 0;
    std::shared_ptr<WindowClass> cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    WNDPROC proc = nullptr;
    // Screen coordinates for a top-level, the parent's client coordinates for
    // a child.
    RECT rect{};
    // The client area in window coordinates (from WM_NCCALCSIZE).
    RECT client{};
    Window* parent = nullptr;   // WS_CHILD windows only
    Window* owner = nullptr;    // top-levels only
    std::vector<Window*> children; // top of the z-order first
    std::wstring text;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<uint8_t> extra;
    std::map<std::wstring, HANDLE> props;

    // The update state (UserPaint.cpp): the part of the client area to
    // repaint, in client coordinates, and whether the non-client frame is to
    // be repainted too. `updatePending` holds while either is non-empty.
    bool updatePending = false;
    bool erasePending = false;
    bool framePending = false;
    UpdateArea update;

    bool destroying = false;
    bool dead = false;
    bool sizeMoveSent = false;

    // Shape extension point for top-levels (window region, layered alpha):
    // a screen point outside the shape is not the window.
    std::function<bool(POINT)> shapeContains;
};

struct Hook {
    HHOOK handle = nullptr;
    int type = 0; // WH_CALLWNDPROC or WH_CBT
    HOOKPROC proc = nullptr;
    bool removed = false;
};

struct SentMessage {
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    DWORD sender = 0;
    bool started = false;
    bool done = false;
    bool failed = false;
};

// Raw input in screen coordinates, turned into window messages when the
// thread retrieves it (so routing sees the capture and focus of that moment).
struct RawInput {
    enum Kind { PointerMove, Button, Wheel, Key, Char, FocusOut, Cooked } kind = PointerMove;
    POINT pt{};
    int button = 0; // 0 left, 1 right, 2 middle
    bool down = false;
    int delta = 0;
    UINT vk = 0;
    char32_t ch = 0;
    uint64_t time = 0;
    MSG cooked{}; // kind == Cooked: a message already routed (PM_NOREMOVE)
};

struct ThreadQueue {
    DWORD thread = 0;
    std::deque<MSG> posted;
    std::deque<RawInput> input;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<Timer> timers;
    std::vector<std::shared_ptr<Hook>> hooks; // newest first
    bool quit = false;
    int quitCode = 0;
    MSG last{};
    int inCrossThreadSend = 0;
    bool pumpInstalled = false;
    std::condition_variable changed;
    // The character of the last retrieved key press, for TranslateMessage.
    struct {
        UINT vk = 0;
        DWORD time = 0;
        char32_t ch = 0;
        bool valid = false;
    } lastKey;
    BYTE keyState[256]{};
};

struct InputState {
    POINT cursor{};
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HCURSOR cursorShape = nullptr;
    BYTE asyncKeys[256]{};
    // Double-click detection.
    HWND lastClickWindow = nullptr;
    int lastClickButton = -1;
    uint64_t lastClickTime = 0;
    POINT lastClickPt{};
    // TrackMouseEvent(TME_LEAVE), and the window whose client area the
    // pointer was last routed to.
    HWND tracking = nullptr;
    HWND hover = nullptr;
    // Where the last routed pointer event happened (the cursor may be ahead
    // of it while input waits in the queue).
    POINT routedPt{};
    // A system move (SC_MOVE | HTCAPTION) follows the pointer until release.
    HWND moving = nullptr;
    POINT moveAnchor{};
    RECT moveStart{};
    // While SetFocus activates a top-level, the default WM_ACTIVATE must not
    // take the focus itself.
    int suppressActivateFocus = 0;
};

class State {
public:
    static State& Get();

    std::mutex mutex;
    std::map<std::wstring, std::shared_ptr<WindowClass>> classes; // key: lower-cased
    std::map<uintptr_t, std::shared_ptr<Window>> windows;
    std::vector<Window*> topLevels; // top of the z-order first
    std::map<DWORD, std::unique_ptr<ThreadQueue>> queues;
    std::map<uintptr_t, DWORD> hookThreads;
    InputState input;
    uintptr_t nextHandle = 0x10000;
    UINT_PTR nextThreadTimerId = 0x7F00;
    HWND desktop = nullptr;

    // Under `mutex`.
    Window* Find(HWND hwnd);
    ThreadQueue& Queue(DWORD thread);
    ThreadQueue* QueueIfAny(DWORD thread);
    // Wakes the thread's GetMessage and its kernel waits.
    void Wake(DWORD thread);
};

// Flags the layer adds to the WINDOWPOS of WM_WINDOWPOSCHANGED when the client
// area kept its size or position (the Windows values).
inline constexpr UINT kSwpNoClientSize = 0x0800;
inline constexpr UINT kSwpNoClientMove = 0x1000;

// Helpers shared by the sources. Those named *Locked expect the mutex held;
// the others take it themselves and call out without it.
std::wstring FoldClassName(LPCWSTR name);
POINT ClientOriginLocked(const Window* w);   // screen position of the client origin
RECT WindowScreenRectLocked(const Window* w);
bool IsVisibleLocked(const Window* w);
bool IsEnabledChainLocked(const Window* w);   // the window and all ancestors
Window* TopLevelOfLocked(Window* w);
// The deepest visible window under a screen point, skipping `excluded`
// windows (those that answered HTTRANSPARENT); disabled children are not
// entered.
Window* DeepestWindowAtLocked(POINT screen, const std::vector<HWND>& excluded);
// The default non-client area of a window rectangle.
RECT DefaultClientFromWindow(DWORD style, DWORD exStyle, RECT windowRect);
// Recomputes the client area through WM_NCCALCSIZE.
void RecalcClient(HWND hwnd, bool valid);
// --- the update state (UserPaint.cpp) ---
// What of a window shows on its top-level, in screen coordinates: its client
// area (`client`) or the whole window, inside every ancestor's client area,
// outside the visible siblings above it wherever a window on the way up has
// WS_CLIPSIBLINGS, and for the client area of a WS_CLIPCHILDREN window
// outside its visible children. Empty when the window or an ancestor is
// hidden. The caller destroys the region.
cairo_region_t* VisibleRegionLocked(const Window* w, bool client);
// Marks the whole client area (and the frame) for repainting.
void InvalidateWholeLocked(Window* w);
// The screen area `area` shows again: every visible window of the tree under
// `root` (root included), apart from the tree under `except`, repaints the
// part of it that it shows (its client part as update area, its frame part
// as a frame to repaint), the background erased unless `erase` is false.
void ExposeLocked(Window* root, const cairo_region_t* area, const Window* except, bool erase = true);
// A window is about to be shown, hidden, moved, resized, restacked or
// destroyed: `Before` records the area it shows now; `After`, once the change
// is made, repaints what the change uncovered in its parent's tree (all it
// showed before when it was restacked) and, with `repaintOwn`, the window's
// own tree where it shows now.
struct ExposeRecord {
    cairo_region_t* before = nullptr;
    ~ExposeRecord()
    {
        if (before)
            cairo_region_destroy(before);
    }
};
void ExposeBeforeChangeLocked(Window* w, ExposeRecord* record);
void ExposeAfterChangeLocked(Window* w, ExposeRecord* record, bool repaintOwn, bool restacked);
// Hands BeginPaint the update state and validates the client area: the update
// area in client coordinates (the caller destroys it) and whether the
// background is to be erased.
void TakeUpdateLocked(Window* w, cairo_region_t** area, bool* erase);
// Clears the window's frame-repaint flag (taking the lock); true when it was
// set and the window has a frame, so WM_NCPAINT is due.
bool TakeFramePending(HWND hwnd);
// The earliest due time among the thread's timers (UINT64_MAX for none).
uint64_t NextTimerDue(DWORD thread);

// Calls the window's procedure through the thread's hooks (the same path as a
// same-thread SendMessage).
LRESULT SendOnThread(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromThisThread);
// Serves the calling thread's incoming cross-thread sends. Returns true when
// it served any.
bool ServeSentMessages();
// The kernel wait pump of a user-interface thread (installed when the
// thread creates its first window).
void ServeSentMessagesPump();
// Removes that pump from the calling thread if it is installed (a test
// session ending), so the thread is as it was before its first window.
void UninstallWaitPump();
// Runs the calling thread's hooks of one type, newest first; the result is
// the first hook's.
LRESULT RunHooks(int type, int code, WPARAM wParam, LPARAM lParam);
// Runs the rest of the hook chain of the current hook call.
LRESULT CallNextHook(int code, WPARAM wParam, LPARAM lParam);
// Drops the windows of a thread that has ended (no messages are sent).
void ReapThreadWindows(DWORD thread);
// Frees what the queue holds for a dead window and fails waiting senders.
void ForgetWindowLocked(State& s, Window* w);

// Routes one raw input event to its window and makes its message (sending
// WM_NCHITTEST, WM_SETCURSOR and WM_MOUSEACTIVATE on the way). False when the
// event makes no message.
bool CookInput(const RawInput& raw, MSG* out);
// Activation with the reason of WM_ACTIVATE (WA_ACTIVE or WA_CLICKACTIVE).
HWND Activate(HWND hwnd, WORD how);
// Starts the system move of a top-level with the pointer (SC_MOVE|HTCAPTION).
void BeginSystemMove(HWND hwnd);

// Input and focus hooks used by the window code.
void OnWindowDestroyedInput(HWND hwnd);   // capture, focus, tracking, activation
void OnWindowHiddenOrDisabled(HWND hwnd);
void CheckMouseLeave();                   // after a capture ends or a window moves

// Backend notifications (take the backend pointer under the lock, call out).
void NotifyTopLevelChanged(HWND hwnd);

} // namespace veltrano::user
