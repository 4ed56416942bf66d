#pragma once
// A headless session with a recorded top-level window to hold the controls
// under test, and helpers to read what the parent was told.

#include "platform/backend/Headless.h"
#include "platform/win32/Controls.h"
#include "platform/win32/Shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        veltrano::shell::ResetForTesting();
        ASSERT_TRUE(veltrano::controls::RegisterStandardControls());
        parent = recorder.Create(WS_OVERLAPPED | WS_VISIBLE, RECT{100, 100, 500, 400});
        ASSERT_NE(parent, nullptr);
        session.RunUntilIdle();
        recorder.Clear();
    }
    void TearDown() override
    {
        if (::IsWindow(parent))
            ::DestroyWindow(parent);
        session.RunUntilIdle();
        veltrano::shell::ResetForTesting();
    }

    HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id, DWORD exStyle = 0)
    {
        HWND h = ::CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, parent,
                                   reinterpret_cast<HANDLE>(static_cast<intptr_t>(id)), nullptr, nullptr);
        session.RunUntilIdle();
        return h;
    }

    // Screen point of a client point of `hwnd`.
    static POINT At(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        return p;
    }

    // The notification codes (HIWORD of WM_COMMAND) the parent received from `control`.
    std::vector<int> Notifications(HWND control) const
    {
        std::vector<int> codes;
        for (const auto& r : recorder.Log())
            if (r.hwnd == parent && r.message == WM_COMMAND && reinterpret_cast<HWND>(r.lParam) == control)
                codes.push_back(HIWORD(r.wParam));
        return codes;
    }

    static std::wstring Text(HWND hwnd)
    {
        WCHAR buffer[512] = {};
        ::GetWindowTextW(hwnd, buffer, 512);
        return buffer;
    }

    veltrano::backend::Headless session;
    veltrano::backend::MessageRecorder recorder{0};
    HWND parent = nullptr;
};
