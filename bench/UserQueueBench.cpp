// Costs of the window system on the paths the widgets take often: posted
// messages through the loop, hooked sends, cross-thread sends from a worker,
// and routing a pointer move through a deep window tree.
#include "platform/backend/Headless.h"
#include "platform/kernel/Clock.h"
#include "platform/win32/User.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

LRESULT CALLBACK Quiet(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg >= WM_USER)
        return 1;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK PassHook(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }

HWND QuietWindow(DWORD style, RECT r, HWND parent)
{
    static bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = Quiet;
        wc.lpszClassName = L"BenchQuiet";
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, L"BenchQuiet", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           nullptr, nullptr, nullptr);
}

// Posting a batch of 100 messages and draining the loop.
void BM_PostAndDispatch100(benchmark::State& state)
{
    Headless headless;
    HWND hwnd = QuietWindow(WS_POPUP, RECT{0, 0, 100, 100}, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            PostMessageW(hwnd, WM_USER, i, 0);
        headless.RunUntilIdle();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

// A same-thread send through two chained WH_CALLWNDPROC hooks.
void BM_HookedSend(benchmark::State& state)
{
    Headless headless;
    HWND hwnd = QuietWindow(WS_POPUP, RECT{0, 0, 100, 100}, nullptr);
    HHOOK a = SetWindowsHookExW(WH_CALLWNDPROC, PassHook, nullptr, 0);
    HHOOK b = SetWindowsHookExW(WH_CALLWNDPROC, PassHook, nullptr, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessageW(hwnd, WM_USER, 0, 0));
    UnhookWindowsHookEx(a);
    UnhookWindowsHookEx(b);
}

// A worker's blocking send served by the window thread's PeekMessage.
void BM_CrossThreadSend(benchmark::State& state)
{
    Headless headless;
    veltrano::clock::SetManualClock(false);
    HWND hwnd = QuietWindow(WS_POPUP, RECT{0, 0, 100, 100}, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<long> sent{0};
    std::thread worker([&] {
        while (!stop) {
            SendMessageW(hwnd, WM_USER, 0, 0);
            ++sent;
        }
        done = true;
    });
    MSG msg;
    for (auto _ : state) {
        const long target = sent + 1;
        while (sent < target)
            PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    }
    stop = true;
    while (!done)
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    worker.join();
}

// One pointer move routed through a tree six levels deep with 20 siblings
// per level (hit testing, WM_SETCURSOR up the parents, the move itself).
void BM_RouteMoveDeepTree(benchmark::State& state)
{
    Headless headless;
    HWND top = QuietWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1200, 1200}, nullptr);
    HWND parent = top;
    int size = 1200;
    for (int level = 0; level < 6; ++level) {
        HWND deepest = nullptr;
        for (int i = 0; i < 20; ++i) {
            int w = size / 2;
            HWND c = QuietWindow(WS_CHILD | WS_VISIBLE, RECT{i == 0 ? 0 : w, 0, (i == 0 ? 0 : w) + w, w}, parent);
            if (i == 0)
                deepest = c;
        }
        parent = deepest;
        size /= 2;
    }
    int x = 1;
    for (auto _ : state) {
        headless.MoveMouse(x, 1);
        x = x == 1 ? 2 : 1;
        headless.RunUntilIdle();
    }
}

} // namespace

BENCHMARK(BM_PostAndDispatch100);
BENCHMARK(BM_HookedSend);
BENCHMARK(BM_CrossThreadSend);
BENCHMARK(BM_RouteMoveDeepTree);
