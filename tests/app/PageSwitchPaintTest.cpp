// What the main window shows after the user moves around it: after each page
// switch, after the new-element palette opens and closes, after the setting
// page changes with the selection and after the preview bar's list pop-up
// closes, the window equals a fresh paint of the same state, pixel for pixel.

#include "app/App.h"
#include "app/DataMgr.h"
#include "app/Designer.h"
#include "app/DevDataMgr.h"
#include "app/HostPages.h"
#include "app/LiveCanvas.h"
#include "app/MainFrame.h"
#include "app/Palette.h"
#include "app/WndHost.h"
#include "platform/backend/Headless.h"
#include "resources/dialogs/ProgramTables.h"
#include "tests/support/FreshPaint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using veltrano::backend::Headless;

namespace {

// A setting page of one colour with an edged edit box; every other type gets
// a page that leaves the lower half of the page host uncovered, so that
// swapping pages uncovers the host.
class SolidPage : public CWnd, public ISettingPage {
public:
    SolidPage(CWnd* host, COLORREF color, bool half) : m_color(color)
    {
        CRect r;
        host->GetClientRect(&r);
        if (half)
            r.bottom /= 2;
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
        CreateEx(0, cls, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, r, host, 0);
        m_edit.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"12.5", WS_CHILD | WS_VISIBLE, CRect(20, 20, 140, 44), this, 1);
    }
    void Load(GGauge::GObject*) override {}
    void Refresh() override {}
    bool IsPageVisible() override { return m_hWnd && IsWindowVisible(); }
    void ShowPage(bool show) override
    {
        if (m_hWnd)
            ShowWindow(show ? SW_SHOW : SW_HIDE);
    }

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CBrush brush(m_color);
        dc.FillRect(&client, &brush);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_color;
    CWnd m_edit;
};

BEGIN_MESSAGE_MAP(SolidPage, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The program as main() starts it (design page, palette), with the setting
// pages above, on the memory-only backend. The frame sits at 470, 240.
class PageSwitchPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hostMakers = GetHostPageMakers();
        m_designerMakers = GetDesignerMakers();
        GetHostPageMakers() = HostPageMakers{};
        GetDesignerMakers() = DesignerMakers{};
        RegisterDesignerPage();
        RegisterNewElementPalette();
        GetDesignerMakers().makePages = [](CWnd* host, CDevDataMgr& registry) {
            int n = 0;
            for (int typeId : kDesignerPageTypeIds) {
                const COLORREF color = RGB(40 + 5 * n, 90, 200 - 5 * n);
                registry.RegisterPage(typeId, new SolidPage(host, color, n % 2 == 1));
                ++n;
            }
        };
        veltrano::resources::RegisterProgramTables();
        ASSERT_TRUE(app.InitInstance());
        frame = static_cast<CMainFrame*>(app.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        Settle();
    }
    void TearDown() override
    {
        if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd))
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        headless.RunUntilIdle();
        app.Shutdown();
        GetHostPageMakers() = m_hostMakers;
        GetDesignerMakers() = m_designerMakers;
    }

    // Runs the loop until the live canvases' workers have delivered their
    // frames and nothing is left to do.
    void Settle()
    {
        for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 300; ++rounds) {
            quiet = headless.RunUntilIdle() == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // A click at a point of the main window, and a second for the buttons'
    // animations and the preview's data to move on. The live canvases'
    // needles then swing in real time: their workers are stopped where they
    // are, so that the state holds still while it is compared (a canvas
    // given a gauge again starts anew).
    void Click(int x, int y)
    {
        headless.Click(470 + x, 240 + y);
        headless.Advance(1000);
        ::EnumChildWindows(
            frame->m_hWnd,
            [](HWND h, LPARAM) -> BOOL {
                if (auto* canvas = dynamic_cast<CPreviewPartControl*>(CWnd::FromHandlePermanent(h)))
                    canvas->StopWorker();
                return TRUE;
            },
            0);
        Settle();
    }
    void Tab(int page) { Click(388 + 68 * page + 34, 563 + 15); }
    // Row `i` of the layer tree (design page).
    void Row(int i) { Click(1 + 120, 26 + 26 + 42 * i + 21); }
    int VisibleTopLevels() const
    {
        int shown = 0;
        for (HWND h : headless.Backend().TopLevels())
            shown += ::IsWindowVisible(h) ? 1 : 0;
        return shown;
    }
    testing::AssertionResult Fresh(const std::string& picture)
    {
        return MatchesFreshPaint(frame->m_hWnd, [this] { Settle(); }, picture);
    }

    mutable Headless headless;
    CMeridexApp app;
    CMainFrame* frame = nullptr;

private:
    HostPageMakers m_hostMakers;
    DesignerMakers m_designerMakers;
};

constexpr int kStyle = 0, kDesign = 1, kPreview = 2;
const char* const kPageNames[] = {"style", "design", "preview"};

} // namespace

TEST_F(PageSwitchPaint, EveryPageSwitchBothWays)
{
    ASSERT_TRUE(Fresh("start"));
    // Every ordered pair, in one walk: style -> design -> preview -> design
    // -> style -> preview -> style.
    const int walk[] = {kDesign, kPreview, kDesign, kStyle, kPreview, kStyle};
    int from = kStyle;
    for (int to : walk) {
        const std::string what = std::string(kPageNames[from]) + "-to-" + kPageNames[to];
        SCOPED_TRACE(what);
        Tab(to);
        EXPECT_TRUE(Fresh("page-switch-" + what));
        from = to;
    }
}

TEST_F(PageSwitchPaint, PaletteSettingPagesAndListPopup)
{
    Tab(kDesign);
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"palette-opened", [&] { Click(1 + 23, 26 + 13); }},
        {"palette-cancelled", [&] { Click(824, 542); }},
        {"palette-opened-again", [&] { Click(1 + 23, 26 + 13); }},
        {"palette-confirmed", [&] { Click(923, 542); }},
        {"setting-page-first-row", [&] { Row(1); }},
        {"setting-page-second-row", [&] { Row(2); }},
        {"setting-page-third-row", [&] { Row(3); }},
        {"preview-page", [&] { Tab(kPreview); }},
        // Paused, the channel button opens its list.
        {"preview-paused", [&] { Click(1 + 27, 26 + 500 + 16); }},
        {"list-popup-opened", [&] {
             Click(1 + 40 + 60, 26 + 500 + 16);
             ASSERT_EQ(VisibleTopLevels(), 2);
         }},
        // A click beside it takes the focus away, which closes it.
        {"list-popup-closed", [&] { Click(50, 60); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(Fresh(step.what));
    }
    EXPECT_EQ(VisibleTopLevels(), 1) << "the list went away";
}
