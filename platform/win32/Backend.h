#pragma once
// Where top-level windows appear. A backend tells the window system about the
// screen (monitors and their work areas), hears about top-level windows
// (created, moved, shown, destroyed, raised) and feeds the user's input into
// the window system in screen coordinates, together with what the window
// manager did to top-level windows. Routing (capture, hit testing,
// focus, double clicks, leave notifications, coalescing) belongs to the
// window system; a backend only reports what the user did.
//
// Backend calls are made without the window system's lock held, on the
// thread that changed the window.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace veltrano::backend {

struct Monitor {
    RECT bounds{};
    RECT work{};
    bool primary = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // At least one monitor; the primary one first.
    virtual std::vector<Monitor> Monitors() const = 0;

    virtual void TopLevelCreated(HWND) {}
    virtual void TopLevelDestroyed(HWND) {}
    // Rectangle, visibility or z-order changed; read the state with
    // GetWindowRect, IsWindowVisible and GetWindow.
    virtual void TopLevelChanged(HWND) {}
    virtual void CursorChanged(HCURSOR) {}
    // SetCursorPos moved the pointer.
    virtual void PointerWarped(POINT) {}
    // A window drew on its top-level's pixels (a window DC was released) or
    // a layered window got a new image. The window may be a child; `area` is
    // the part of the top-level's pixels that may have changed (0, 0 is the
    // top-left of its window rectangle), null for all of it. Called from the
    // drawing layer with its lock held: record, never call back.
    virtual void SurfaceUpdated(HWND /*window*/, const RECT* /*area*/) {}
    // A top-level's shape changed: its window region or, for a layered
    // window, which pixels are transparent.
    virtual void ShapeChanged(HWND) {}
    // Whether a compositing manager blends windows on this screen. Without
    // one a layered window cannot show its alpha: it is shown opaque, cut to
    // its pixels with alpha > 0, over what the program's own windows show
    // beneath it (see Screenshot.h).
    virtual bool Composited() const { return true; }

    // The calling thread's queue is empty and it would sleep up to
    // `timeoutMs`. A backend that has its own events to serve on that thread
    // waits for them (or for WakeThread) itself and returns true; false lets
    // the queue sleep as usual. Called without the window system's lock.
    virtual bool WaitForInput(DWORD /*thread*/, unsigned /*timeoutMs*/) { return false; }
    // Something arrived for `thread` (a post, a send, input, a timer). Called
    // from any thread with the window system's lock held: it must only
    // signal, never call back into the layer.
    virtual void WakeThread(DWORD /*thread*/) {}
};

// The installed backend (a one-monitor default of 1920 x 1080 with a 40 px
// strip at the bottom outside the work area when none is installed). The
// caller keeps ownership; installing nullptr returns to the default.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

// --- the input feed (screen coordinates; times on the layer clock) ---------

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

void FeedPointerMove(POINT screen);
// A release at a point other than the last move gets a move to it first.
void FeedButton(MouseButton button, bool down, POINT screen);
void FeedWheel(int delta, POINT screen);
// vk may be VK_LSHIFT/VK_RSHIFT (and the Control and Alt pairs); the window
// sees VK_SHIFT. `character` is what the key types (0 for none); control
// codes of Backspace, Tab, Enter, Escape and Ctrl+letter come by themselves.
void FeedKey(unsigned vk, bool down, char32_t character = 0);
// Input-method text: one WM_CHAR per code point to the focus window.
void FeedText(const std::wstring& text);
// The user activated another application: the program loses the capture,
// the activation and the focus (the focus window receives WM_KILLFOCUS(NULL)).
void FeedFocusOut();

// The window manager moved a top-level: GetWindowRect reports the new place at
// once. On the window's thread the move goes through SetWindowPos (so the
// window hears WM_WINDOWPOSCHANGED and WM_MOVE); from elsewhere only the
// rectangle is updated.
void FeedTopLevelMoved(HWND hwnd, POINT topLeft);
// The user asked the window manager to close a top-level: it receives
// WM_SYSCOMMAND(SC_CLOSE), whose default sends WM_CLOSE.
void FeedCloseRequest(HWND hwnd);
// The window manager minimised or restored a top-level: unless the window is
// in that state already, it receives WM_SYSCOMMAND(SC_MINIMIZE or
// SC_RESTORE), whose default minimises or restores it.
void FeedTopLevelIconic(HWND hwnd, bool iconic);

// --- what a backend reads of the window system ---------------------------

// A top-level window as the window system holds it.
struct TopLevelState {
    HWND hwnd = nullptr;
    DWORD thread = 0;
    RECT rect{};   // screen coordinates
    DWORD style = 0;
    DWORD exStyle = 0;
    bool destroying = false; // WM_DESTROY is under way
    bool dead = false;       // destroyed, its record not yet dropped
};

// Every top-level, bottom of the z-order first, read at one moment.
std::vector<TopLevelState> TopLevelsBottomUp();
// A live top-level's state; false for a child, a destroyed or an unknown
// window.
bool DescribeTopLevel(HWND hwnd, TopLevelState* out);
// The program's active window, whichever thread owns it (null for none).
HWND ActiveTopLevel();
// The earliest due time among the thread's timers on the layer clock
// (UINT64_MAX for none).
uint64_t NextTimerDue(DWORD thread);

// A session on the memory-only backend starts and ends with the calling
// thread as it was before its first window: its top-levels destroyed, its
// queue, timers and key state emptied, and the input state (capture, focus,
// activation, pointer) reset. `EndThreadSession` also removes the thread's
// kernel wait pump.
void ResetThreadSession();
void EndThreadSession();

} // namespace veltrano::backend
