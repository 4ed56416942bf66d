#pragma once
// A started application on the memory-only backend, with recording stand-ins
// for the style and design pages, for the tests of the main window and host.

#include "app/App.h"
#include "app/DataMgr.h"
#include "app/HostPages.h"
#include "app/MainFrame.h"
#include "platform/backend/Headless.h"
#include "resources/dialogs/ProgramTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host_test {

struct PageLog {
    std::vector<std::string> calls;
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == name;
        return n;
    }
};

struct FakeStyle : IStylePage {
    explicit FakeStyle(PageLog* log) : log(log) {}
    CWnd* Window() override { return &wnd; }
    void ShowLibrary() override { log->calls.push_back("ShowLibrary"); }
    void SetScrollReset() override { log->calls.push_back("SetScrollReset"); }
    void FocusTypeGrid() override { log->calls.push_back("FocusTypeGrid"); }
    void FinishPendingGauge() override { log->calls.push_back("FinishPendingGauge"); }
    PageLog* log;
    CWnd wnd;
};

struct FakeDesign : IDesignPage {
    explicit FakeDesign(PageLog* log) : log(log) {}
    CWnd* Window() override { return &wnd; }
    void RefreshPreviews() override { log->calls.push_back("RefreshPreviews"); }
    void RebuildLayerList() override { log->calls.push_back("RebuildLayerList"); }
    void OnNewElementCancel() override { log->calls.push_back("OnNewElementCancel"); }
    void ApplyPendingRoot() override { log->calls.push_back("ApplyPendingRoot"); }
    PageLog* log;
    CWnd wnd;
};

// Registers the recording pages, starts the application and keeps its main
// window; tears everything down in reverse.
class StartedApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetHostPageMakers() = HostPageMakers{};
        RegisterPages();
        veltrano::resources::RegisterProgramTables();
        ASSERT_TRUE(app.InitInstance());
        headless.RunUntilIdle();
        frame = static_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        host = &frame->m_wndHost;
    }
    void TearDown() override
    {
        if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd))
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        headless.RunUntilIdle();
        app.Shutdown();
        GetHostPageMakers() = HostPageMakers{};
    }
    // A click at a point of the host's client area (the frame sits at
    // 470, 240 on the 1920 x 1080 screen).
    void ClickHost(int x, int y)
    {
        headless.Click(470 + x, 240 + y);
        headless.RunUntilIdle();
        headless.Advance(1000);
        headless.RunUntilIdle();
    }
    void ClickTab(int index) { ClickHost(388 + 68 * index + 34, 563 + 15); }
    // The recording pages; a test of the real pages registers those instead.
    virtual void RegisterPages()
    {
        if (!registerPages)
            return;
        GetHostPageMakers().makeStyle = [this] { return std::make_unique<FakeStyle>(&log); };
        GetHostPageMakers().makeDesign = [this] { return std::make_unique<FakeDesign>(&log); };
        GetHostPageMakers().runAbout = [this](CWnd*) { log.calls.push_back("About"); };
    }

    bool registerPages = true;
    veltrano::backend::Headless headless;
    PageLog log;
    CMeridexApp app;
    CMainFrame* frame = nullptr;
    CWndHost* host = nullptr;
};

} // namespace host_test
