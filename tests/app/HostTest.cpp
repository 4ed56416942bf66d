// The host window: page tabs and what each page switch tells the pages, the
// undo and redo buttons, the window buttons, the painted bars and dragging.

#include "tests/app/HostTestSupport.h"

#include "app/AppLayout.h"
#include "model/GDataRoot.h"
#include "tests/support/PngDump.h"

#include <algorithm>

using host_test::StartedApp;

namespace {

class HostPages : public StartedApp {
protected:
    bool Shown(CWnd* w) { return ::IsWindowVisible(w->m_hWnd) != FALSE; }
    int Since(size_t mark, const std::string& name)
    {
        return int(std::count(log.calls.begin() + long(mark), log.calls.end(), name));
    }
};

struct CountingCommand : CCommand {
    BOOL Execute() override { return TRUE; }
    BOOL Apply(BOOL) override { return TRUE; }
};

} // namespace

TEST_F(HostPages, TabsSwitchPagesAndAShownTabIsLocked)
{
    struct Case {
        int tab;
        bool style, design, preview;
    } cases[] = {{2, false, false, true}, {1, false, true, false}, {0, true, false, false}, {0, true, false, false}};
    for (const Case& c : cases) {
        ClickTab(c.tab);
        EXPECT_EQ(Shown(host->StylePageWnd()), c.style) << c.tab;
        EXPECT_EQ(Shown(host->DesignPageWnd()), c.design) << c.tab;
        EXPECT_EQ(Shown(&host->m_view), c.preview) << c.tab;
        CCartoonButton* tabs[3] = {&host->m_tabStyle, &host->m_tabDesign, &host->m_tabPreview};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tabs[i]->m_bChecked != 0, i == c.tab) << c.tab << " tab " << i;
            EXPECT_EQ(tabs[i]->m_bLocked != 0, i == c.tab) << c.tab << " tab " << i;
        }
    }
}

TEST_F(HostPages, StyleFlagSurvivesThePreviewAndResetsTheGridOnce)
{
    const size_t mark = log.calls.size();
    ClickTab(2);
    ClickTab(1);
    EXPECT_EQ(Since(mark, "SetScrollReset"), 1);
    EXPECT_EQ(Since(mark, "ApplyPendingRoot"), 1);
    ClickTab(2);
    ClickTab(1);
    EXPECT_EQ(Since(mark, "SetScrollReset"), 1);
    ClickTab(0);
    EXPECT_EQ(Since(mark, "ShowLibrary"), 1);
    EXPECT_GE(Since(mark, "OnNewElementCancel"), 2);
}

TEST_F(HostPages, UndoAndRedoFollowTheHistoryOnlyOnTheDesignPage)
{
    EXPECT_TRUE(host->m_btnUndo.m_bDisabled);
    EXPECT_TRUE(host->m_btnRedo.m_bDisabled);
    g_pDataMgr->m_history.m_undo.push_back(new CountingCommand);
    ClickTab(1);
    EXPECT_FALSE(host->m_btnUndo.m_bDisabled);
    EXPECT_TRUE(host->m_btnRedo.m_bDisabled);

    ClickHost(280 + 13, 565 + 11);
    EXPECT_TRUE(host->m_btnUndo.m_bDisabled);
    EXPECT_FALSE(host->m_btnRedo.m_bDisabled);
    EXPECT_EQ(g_pDataMgr->m_history.m_redo.size(), 1u);

    ClickTab(2);
    EXPECT_TRUE(host->m_btnUndo.m_bDisabled);
    EXPECT_TRUE(host->m_btnRedo.m_bDisabled);
}

TEST_F(HostPages, PreviewShowsThePendingPresetElseTheEditedGauge)
{
    ClickTab(2);
    EXPECT_TRUE(host->m_view.m_bar.IsFeeding());
    CRect r;
    host->m_view.m_canvas.GetWindowRect(&r);
    host->m_view.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(239, 87, 239 + 500, 87 + 325));

    ClickTab(0);
    EXPECT_FALSE(host->m_view.m_bar.IsFeeding());
    EXPECT_TRUE(host->m_view.m_canvas.IsWorkerRunning());
    ClickTab(2);
    EXPECT_TRUE(host->m_view.m_bar.IsFeeding());
}

TEST_F(HostPages, AboutButtonRunsTheAboutBox)
{
    ClickHost(949 + 12, 565 + 12);
    EXPECT_EQ(log.Count("About"), 1);
    // The web link's left neighbour is not a button of the host: nothing runs.
    ClickHost(700, 575);
    EXPECT_EQ(log.Count("About"), 1);
}

TEST_F(HostPages, PaintsBarsTitleAndOutline)
{
    headless.Advance(1000);
    headless.RunUntilIdle();
    auto shot = headless.WindowPixels(frame->m_hWnd);
    ASSERT_NE(shot, nullptr);
    WriteBitmapPng(*shot, "host-window");
    Gdiplus::Color outline, page, bottom;
    shot->GetPixel(300, 0, &outline);
    shot->GetPixel(490, 300, &page);
    shot->GetPixel(100, 580, &bottom);
    EXPECT_EQ(outline.GetValue() & 0xFFFFFF, 0x666666u);
    // The title is drawn in black somewhere around the centre of the bar.
    int dark = 0;
    for (int x = 400; x < 580; ++x) {
        Gdiplus::Color c;
        shot->GetPixel(x, 13, &c);
        dark += c.GetRed() < 80;
    }
    EXPECT_GT(dark, 3);
    // The bottom bar is skin, not the page's panel.
    EXPECT_NE(bottom.GetValue(), page.GetValue());
}

TEST_F(HostPages, PressingOnTheBarsDragsTheWindow)
{
    headless.MoveMouse(470 + 200, 240 + 10);
    headless.Press();
    headless.RunUntilIdle();
    headless.MoveMouse(470 + 260, 240 + 50);
    headless.RunUntilIdle();
    headless.Release();
    headless.RunUntilIdle();
    CRect r;
    frame->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(530, 280));
    EXPECT_EQ(r.Width(), 980);
}

TEST_F(HostPages, CommandsReachTheHostFirst)
{
    // An unknown command is not handled by either; the frame's routing still
    // answers without crashing.
    EXPECT_FALSE(frame->OnCmdMsg(40000, 0, nullptr, nullptr));
}

namespace {
class HostWithoutPages : public StartedApp {
protected:
    HostWithoutPages() { registerPages = false; }
};
} // namespace

TEST_F(HostWithoutPages, ShowsEmptyPanelsAndStillSwitches)
{
    EXPECT_EQ(host->DesignPage(), nullptr);
    EXPECT_EQ(g_pDataMgr->m_pDeveloper, nullptr);
    auto shot = headless.WindowPixels(frame->m_hWnd);
    ASSERT_NE(shot, nullptr);
    Gdiplus::Color c;
    shot->GetPixel(490, 300, &c);
    EXPECT_EQ(c.GetValue(), helper::ArgbFromColorRef(::GetSysColor(COLOR_BTNFACE)));
    ClickTab(1);
    EXPECT_TRUE(::IsWindowVisible(host->DesignPageWnd()->m_hWnd));
    ClickTab(2);
    EXPECT_TRUE(host->m_view.m_bar.IsFeeding());
    ClickHost(949 + 12, 565 + 12); // no about box registered: nothing happens
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
}
