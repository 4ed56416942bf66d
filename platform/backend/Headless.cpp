/*
 * Stands in for a desktop by recording in memory what the window layer reports, and drives that
 * layer from a test. A session installs its backend and the manual clock, turns calls into Feed*
 * input, and pumps the thread's messages until none is left, moving the clock from one timer to
 * the next. Recorder windows meet in one window procedure, which finds the recorder by class name,
 * logs the message, and then asks a handler or DefWindowProcW. Backend records and recorder logs
 * each have their own mutex, while the table of recorders is shared by the process under another.
 */
#include "platform/backend/Headless.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/User.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

namespace veltrano::backend {

// --- HeadlessBackend -------------------------------------------------------------

HeadlessBackend::HeadlessBackend()
{
    Monitor m;
    m.bounds = RECT{0, 0, 1920, 1080};
    // The work area ends 40 pixels above the monitor's bottom edge, so code that mixes up bounds
    // and work gives different results.
    m.work = RECT{0, 0, 1920, 1040};
    m.primary = true;
    m_monitors.push_back(m);
}

std::vector<Monitor> HeadlessBackend::Monitors() const
{
    std::lock_guard lock(m_mutex);
    return m_monitors;
}

void HeadlessBackend::SetMonitors(std::vector<Monitor> monitors)
{
    if (monitors.empty())
        return; // a screen has at least one monitor
    std::lock_guard lock(m_mutex);
    m_monitors = std::move(monitors);
}

void HeadlessBackend::TopLevelCreated(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    m_topLevels.push_back(hwnd);
}

void HeadlessBackend::TopLevelDestroyed(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    m_topLevels.erase(std::remove(m_topLevels.begin(), m_topLevels.end(), hwnd), m_topLevels.end());
}

void HeadlessBackend::TopLevelChanged(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    // TopLevelDestroyed leaves these entries alone, so ChangeCount still answers for a window that
    // is gone.
    for (auto& [h, n] : m_changes)
        if (h == hwnd) {
            ++n;
            return;
        }
    m_changes.emplace_back(hwnd, 1);
}

void HeadlessBackend::CursorChanged(HCURSOR cursor)
{
    std::lock_guard lock(m_mutex);
    m_cursor = cursor;
}

void HeadlessBackend::PointerWarped(POINT point)
{
    std::lock_guard lock(m_mutex);
    m_warps.push_back(point);
}

void HeadlessBackend::SurfaceUpdated(HWND hwnd, const RECT* area)
{
    std::lock_guard lock(m_mutex);
    // The rectangle is copied because the record outlives the caller's pointer.
    if (m_recordUpdates)
        m_updates.push_back(SurfaceUpdate{hwnd, area ? std::optional<RECT>(*area) : std::nullopt});
}

void HeadlessBackend::RecordSurfaceUpdates(bool on)
{
    std::lock_guard lock(m_mutex);
    m_recordUpdates = on;
    // Switching off drops updates not yet taken, so a later recording starts empty.
    if (!on)
        m_updates.clear();
}

std::vector<HeadlessBackend::SurfaceUpdate> HeadlessBackend::TakeSurfaceUpdates()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_updates, {});
}

bool HeadlessBackend::Composited() const
{
    std::lock_guard lock(m_mutex);
    return m_composited;
}

void HeadlessBackend::SetComposited(bool composited)
{
    std::lock_guard lock(m_mutex);
    m_composited = composited;
}

std::vector<HWND> HeadlessBackend::TopLevels() const
{
    std::lock_guard lock(m_mutex);
    return m_topLevels;
}

HCURSOR HeadlessBackend::Cursor() const
{
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

int HeadlessBackend::ChangeCount(HWND hwnd) const
{
    std::lock_guard lock(m_mutex);
    for (auto& [h, n] : m_changes)
        if (h == hwnd)
            return n;
    return 0;
}

std::vector<POINT> HeadlessBackend::Warps() const
{
    std::lock_guard lock(m_mutex);
    return m_warps;
}

// --- Headless ------------------------------------------------------------------------


Headless::Headless()
{
    ResetThreadSession();
    SetBackend(&m_backend);
    clock::SetManualClock(true);
}

Headless::~Headless()
{
    // The session ends while the backend is still installed, and the backend is uninstalled before
    // m_backend, a member, is destroyed after this body.
    EndThreadSession();
    SetBackend(nullptr);
    clock::SetManualClock(false);
}

void Headless::MoveMouse(int x, int y) { FeedPointerMove(POINT{x, y}); }

POINT Headless::Pointer() const
{
    POINT p{};
    GetCursorPos(&p);
    return p;
}

void Headless::Press(MouseButton button) { FeedButton(button, true, Pointer()); }

void Headless::Release(MouseButton button) { FeedButton(button, false, Pointer()); }

void Headless::Click(int x, int y, MouseButton button)
{
    // The point is passed to all three calls, so the click does not depend on reading the pointer
    // back while the move is still queued.
    FeedPointerMove(POINT{x, y});
    FeedButton(button, true, POINT{x, y});
    FeedButton(button, false, POINT{x, y});
    RunUntilIdle();
}

void Headless::Wheel(int delta) { FeedWheel(delta, Pointer()); }

void Headless::KeyDown(unsigned vk, char32_t character) { FeedKey(vk, true, character); }

void Headless::KeyUp(unsigned vk) { FeedKey(vk, false, 0); }

void Headless::Type(unsigned vk, char32_t character)
{
    FeedKey(vk, true, character);
    FeedKey(vk, false, 0);
    RunUntilIdle();
}

void Headless::Text(const std::wstring& text) { FeedText(text); }

void Headless::ActivateOtherApplication() { FeedFocusOut(); }

int Headless::RunUntilIdle()
{
    constexpr int kLimit = 100000;
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is already off the queue and is not counted; messages behind it stay
        // queued for the next run.
        if (msg.message == WM_QUIT) {
            m_quitSeen = true;
            m_quitCode = static_cast<int>(msg.wParam);
            return count;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if (++count >= kLimit)
            return -1;
    }
    return count;
}

void Headless::Advance(uint64_t ms)
{
    // The target is fixed before the first run, so clock time that passes while messages are
    // handled counts towards `ms`.
    const uint64_t target = clock::NowMs() + ms;
    RunUntilIdle();
    for (;;) {
        const uint64_t now = clock::NowMs();
        if (now >= target)
            break;
        // The target caps the step. With a 40 ms timer set at 1000, Advance(100) stops at 1040,
        // 1080 and 1100, and the timer fires twice.
        uint64_t next = std::min(NextTimerDue(GetCurrentThreadId()), target);
        if (next > now)
            clock::AdvanceClock(next - now);
        RunUntilIdle();
    }
    RunUntilIdle();
}

bool Headless::RunUntil(const std::function<bool()>& done, unsigned realTimeoutMs)
{
    // The deadline uses the steady clock because the layer's own clock stands still here. `done`
    // is tested before the deadline, so even a timeout of 0 gives one run and one test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    for (;;) {
        RunUntilIdle();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        WaitMessage();
    }
}

// --- MessageRecorder ------------------------------------------------------------------

namespace {

std::mutex& RecordersMutex()
{
    // Allocated once and never freed, so it stays usable while other static objects are destroyed
    // at exit.
    static std::mutex* m = new std::mutex;
    return *m;
}

std::map<std::wstring, MessageRecorder*>& Recorders()
{
    // Holds plain pointers and owns no recorder: the constructor adds the entry and the destructor
    // removes it, both under RecordersMutex.
    static auto* map = new std::map<std::wstring, MessageRecorder*>;
    return *map;
}

int g_recorderSerial = 0;

} // namespace

MessageRecorder::MessageRecorder(UINT classStyle)
{
    {
        // The lock also covers the serial, which keeps class names unique: VeltranoRecorder1, then
        // VeltranoRecorder2.
        std::lock_guard lock(RecordersMutex());
        m_className = L"VeltranoRecorder" + std::to_wstring(++g_recorderSerial);
        Recorders()[m_className] = this;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = &MessageRecorder::Proc;
    wc.lpszClassName = m_className.c_str();
    RegisterClassExW(&wc);
}

MessageRecorder::~MessageRecorder()
{
    // Windows of this class that outlive the recorder would call into a
    // dead object: destroy them first.
    std::vector<HWND> live;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [h, handler] : m_handlers)
            live.push_back(h);
        for (const Record& r : m_log)
            live.push_back(r.hwnd);
    }
    // A window may appear in both lists and many times in the log; each handle is kept once.
    std::sort(live.begin(), live.end());
    live.erase(std::unique(live.begin(), live.end()), live.end());
    for (HWND h : live) {
        WCHAR cls[64] = {};
        // Checked again on each turn, because destroying a parent also destroys its children, and
        // a logged handle may by now belong to a window of another class.
        if (IsWindow(h) && GetClassNameW(h, cls, 64) && m_className == cls)
            DestroyWindow(h);
    }
    UnregisterClassW(m_className.c_str(), nullptr);
    std::lock_guard lock(RecordersMutex());
    // Removed last, so that Proc still finds this recorder for the messages DestroyWindow sends
    // above.
    Recorders().erase(m_className);
}

HWND MessageRecorder::Create(DWORD style, RECT rect, HWND parent, int id, DWORD exStyle, Handler handler,
                             LPCWSTR title)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(handler);
        m_pendingSet = true;
    }
    // Messages arrive during this call, and Handle binds the pending handler at the first. The
    // rectangle holds edges: {10, 20, 110, 70} makes a window 100 wide and 50 high.
    HWND hwnd = CreateWindowExW(exStyle, m_className.c_str(), title, style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent,
                                reinterpret_cast<HANDLE>(static_cast<intptr_t>(id)), nullptr, nullptr);
    std::lock_guard lock(m_mutex);
    // If creation failed before any message arrived, the handler would otherwise go to the next
    // new window.
    m_pending = {};
    m_pendingSet = false;
    return hwnd;
}

void MessageRecorder::SetHandler(HWND hwnd, Handler handler)
{
    std::lock_guard lock(m_mutex);
    for (auto& [h, existing] : m_handlers)
        if (h == hwnd) {
            existing = std::move(handler);
            return;
        }
    m_handlers.emplace_back(hwnd, std::move(handler));
}

LRESULT CALLBACK MessageRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WCHAR cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    MessageRecorder* recorder = nullptr;
    {
        std::lock_guard lock(RecordersMutex());
        auto it = Recorders().find(cls);
        if (it != Recorders().end())
            recorder = it->second;
    }
    if (!recorder)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return recorder->Handle(hwnd, msg, wParam, lParam);
}

LRESULT MessageRecorder::Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        // Logged on entry, so a message sent from inside a handler follows the one being handled.
        m_log.push_back(Record{hwnd, msg, wParam, lParam});
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [&](auto& p) { return p.first == hwnd; });
        if (it == m_handlers.end() && m_pendingSet) {
            m_handlers.emplace_back(hwnd, m_pending);
            // Cleared at once, so a window created from inside the handler does not take the same
            // one. An empty handler is bound too, which keeps the window known to the destructor
            // after Clear.
            m_pendingSet = false;
            it = m_handlers.end() - 1;
        }
        if (it != m_handlers.end())
            handler = it->second;
        // The handler was copied above, so it still sees this last message; a later window with
        // the same handle starts without it.
        if (msg == WM_NCDESTROY && it != m_handlers.end())
            m_handlers.erase(it);
    }
    // Runs on the copy with m_mutex released, so a handler can replace itself through SetHandler
    // while it is running.
    if (handler)
        if (auto result = handler(hwnd, msg, wParam, lParam))
            return *result;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<MessageRecorder::Record> MessageRecorder::Log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

std::vector<UINT> MessageRecorder::Messages(HWND hwnd, std::initializer_list<UINT> only) const
{
    std::lock_guard lock(m_mutex);
    std::vector<UINT> out;
    for (const Record& r : m_log)
        if (r.hwnd == hwnd && (only.size() == 0 || std::find(only.begin(), only.end(), r.message) != only.end()))
            out.push_back(r.message);
    return out;
}

std::vector<std::pair<HWND, UINT>> MessageRecorder::Sequence(std::initializer_list<UINT> only) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::pair<HWND, UINT>> out;
    for (const Record& r : m_log)
        if (only.size() == 0 || std::find(only.begin(), only.end(), r.message) != only.end())
            out.emplace_back(r.hwnd, r.message);
    return out;
}

int MessageRecorder::Count(HWND hwnd, UINT message) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_log.begin(), m_log.end(), [&](const Record& r) { return r.hwnd == hwnd && r.message == message; }));
}

void MessageRecorder::Clear()
{
    std::lock_guard lock(m_mutex);
    // Handlers stay bound; just the history goes, so a test can look at what follows one step.
    m_log.clear();
}

} // namespace veltrano::backend
