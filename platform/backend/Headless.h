#pragma once
// The memory-only backend and the test session built on it. Windows live only
// in the window system's records; a test injects the user's input and time,
// runs the thread's message loop until nothing is left, and reads the window
// state and the messages windows received (MessageRecorder).

#include "platform/gdiplus/Image.h"
#include "platform/win32/Backend.h"
#include "platform/win32/User.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace veltrano::backend {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();

    std::vector<Monitor> Monitors() const override;
    void TopLevelCreated(HWND hwnd) override;
    void TopLevelDestroyed(HWND hwnd) override;
    void TopLevelChanged(HWND hwnd) override;
    void CursorChanged(HCURSOR cursor) override;
    void PointerWarped(POINT point) override;
    void SurfaceUpdated(HWND hwnd, const RECT* area) override;
    bool Composited() const override;

    // Whether the screen is composited (the default) or not: screenshots then
    // show layered windows as a desktop without a compositor does.
    void SetComposited(bool composited);
    void SetMonitors(std::vector<Monitor> monitors);
    // Top-level windows the backend was told about and that still live.
    std::vector<HWND> TopLevels() const;
    HCURSOR Cursor() const;
    // How often a top-level's state changed (moves, shows, z-order).
    int ChangeCount(HWND hwnd) const;
    std::vector<POINT> Warps() const;
    // What windows said they drew (SurfaceUpdated; no area: all of the
    // top-level), kept from RecordSurfaceUpdates(true) on until it is
    // switched off; Take hands them over oldest first and forgets them.
    struct SurfaceUpdate {
        HWND window = nullptr;
        std::optional<RECT> area;
    };
    void RecordSurfaceUpdates(bool on);
    std::vector<SurfaceUpdate> TakeSurfaceUpdates();

private:
    mutable std::mutex m_mutex;
    std::vector<Monitor> m_monitors;
    std::vector<HWND> m_topLevels;
    std::vector<std::pair<HWND, int>> m_changes;
    HCURSOR m_cursor = nullptr;
    std::vector<POINT> m_warps;
    bool m_recordUpdates = false;
    std::vector<SurfaceUpdate> m_updates;
    bool m_composited = true;
};

// One test's session: installs a HeadlessBackend and the manual clock. The
// destructor destroys the windows the test left on this thread, clears the
// thread's queue and the input state, and restores the real clock.
class Headless {
public:
    Headless();
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    HeadlessBackend& Backend() { return m_backend; }
    void SetMonitors(std::vector<Monitor> monitors) { m_backend.SetMonitors(std::move(monitors)); }

    // Input (queued; run the loop to deliver it).
    void MoveMouse(int x, int y);
    void Press(MouseButton button = MouseButton::Left);
    void Release(MouseButton button = MouseButton::Left);
    // Move, press, release and run until idle.
    void Click(int x, int y, MouseButton button = MouseButton::Left);
    void Wheel(int delta);
    void KeyDown(unsigned vk, char32_t character = 0);
    void KeyUp(unsigned vk);
    // Press and release, then run until idle.
    void Type(unsigned vk, char32_t character = 0);
    void Text(const std::wstring& text);
    void ActivateOtherApplication();
    POINT Pointer() const;

    // Dispatches (with TranslateMessage) until no message, paint or due timer
    // is left. Returns the number dispatched, or -1 when the loop did not
    // settle (a window that keeps posting to itself). WM_QUIT stops it.
    int RunUntilIdle();
    // Moves the manual clock forward by `ms`, stopping at each timer that
    // falls due on the way and running the loop there, so periodic timers
    // fire as often as they would in real time.
    void Advance(uint64_t ms);
    // Runs the loop until `done` holds, waiting in real time (for worker
    // threads) up to `realTimeoutMs`. The manual clock does not move.
    bool RunUntil(const std::function<bool()>& done, unsigned realTimeoutMs = 5000);

    // What the screen shows (see Screenshot.h): the composite of the visible
    // top-levels, or one top-level's own pixels (null for a child or a dead
    // window); SaveScreenshot writes the composite as a PNG file.
    std::unique_ptr<Gdiplus::Bitmap> Screenshot() const;
    std::unique_ptr<Gdiplus::Bitmap> WindowPixels(HWND topLevel) const;
    bool SaveScreenshot(const std::string& path) const;

    bool QuitSeen() const { return m_quitSeen; }
    int QuitCode() const { return m_quitCode; }

private:
    HeadlessBackend m_backend;
    bool m_quitSeen = false;
    int m_quitCode = 0;
};

// A window class whose procedure records every message its windows receive
// (sent and posted) before handing it to an optional per-window handler and
// then to DefWindowProc. Each recorder registers its own class.
class MessageRecorder {
public:
    struct Record {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // A handler returns a result to answer the message itself, or nullopt to
    // let DefWindowProc answer.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    explicit MessageRecorder(UINT classStyle = 0);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    LPCWSTR ClassName() const { return m_className.c_str(); }
    // The handler is bound before the window's first message.
    HWND Create(DWORD style, RECT rect, HWND parent = nullptr, int id = 0, DWORD exStyle = 0,
                Handler handler = {}, LPCWSTR title = L"");
    void SetHandler(HWND hwnd, Handler handler);

    std::vector<Record> Log() const;
    // The messages of one window, in order; with `only`, just those.
    std::vector<UINT> Messages(HWND hwnd, std::initializer_list<UINT> only = {}) const;
    // (window, message) pairs across the recorder's windows, in order.
    std::vector<std::pair<HWND, UINT>> Sequence(std::initializer_list<UINT> only) const;
    int Count(HWND hwnd, UINT message) const;
    void Clear();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    std::wstring m_className;
    mutable std::recursive_mutex m_mutex;
    std::vector<Record> m_log;
    std::vector<std::pair<HWND, Handler>> m_handlers;
    Handler m_pending;
    bool m_pendingSet = false;
};

} // namespace veltrano::backend
