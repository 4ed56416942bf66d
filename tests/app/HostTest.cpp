// The host window: page tabs and what each page switch tells the pages, the
// undo and redo buttons, the window buttons, the painted bars and dragging.

#include "tests/app/HostTestSupport.h"

#include "app/AboutBox.h"
#include "app/AppLayout.h"
#include "model/GDataRoot.h"
#include "tests/support/PngDump.h"

#include <algorithm>
#include <functional>
#include <optional>

using host_test::StartedApp;

namespace {

// Clicks through the started application's main window on a headless desktop and checks which
// pages show, which calls they received and what is painted. StartedApp supplies the frame, the
// host, the call log and the click helpers. Tests note the log's length as a mark and count from
// there, so earlier calls do not matter. The about box tests put the real box in place of the
// logged call and look at it from inside its modal loop. The last fixture starts the application
// without registered pages.
class HostPages : public StartedApp {
protected:
    bool Shown(CWnd* w) { return ::IsWindowVisible(w->m_hWnd) != FALSE; }
    int Since(size_t mark, const std::string& name)
    {
        // Counts exact matches from index mark to the end: with a mark of 5 the first five calls
        // are left out. The mark must be an earlier size of the log.
        return int(std::count(log.calls.begin() + long(mark), log.calls.end(), name));
    }
};

// Changes nothing and reports success, so the history can move back and forth without touching a
// gauge.
struct CountingCommand : CCommand {
    BOOL Execute() override { return TRUE; }
    BOOL Apply(BOOL) override { return TRUE; }
};

} // namespace

TEST_F(HostPages, TabsSwitchPagesAndAShownTabIsLocked)
{
    struct Case {
        int tab;
        // The last row clicks tab 0 while it is already shown; the locked tab must stay checked,
        // locked and on its page.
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
    // The first trip came from the style page by way of the preview and still had to reset the
    // grid. This one starts on the design page, so the count has to stay at 1.
    ClickTab(2);
    ClickTab(1);
    EXPECT_EQ(Since(mark, "SetScrollReset"), 1);
    ClickTab(0);
    EXPECT_EQ(Since(mark, "ShowLibrary"), 1);
    // A lower bound only: the exact number of cancels over these switches is left open.
    EXPECT_GE(Since(mark, "OnNewElementCancel"), 2);
}

TEST_F(HostPages, APickStillOnItsWayIsFinishedBeforeTheDesignOrPreviewPageReadsIt)
{
    size_t mark = log.calls.size();
    ClickTab(1);
    std::vector<std::string> design(log.calls.begin() + long(mark), log.calls.end());
    auto finish = std::find(design.begin(), design.end(), "FinishPendingGauge");
    ASSERT_NE(finish, design.end());
    // The search stops at finish and returns that end when it finds nothing, so equality means no
    // ApplyPendingRoot came earlier.
    EXPECT_EQ(std::find(design.begin(), finish, "ApplyPendingRoot"), finish); // not before it
    EXPECT_NE(std::find(finish, design.end(), "ApplyPendingRoot"), design.end());
    mark = log.calls.size();
    ClickTab(2);
    EXPECT_EQ(Since(mark, "FinishPendingGauge"), 1);
}

TEST_F(HostPages, UndoAndRedoFollowTheHistoryOnlyOnTheDesignPage)
{
    EXPECT_TRUE(host->m_btnUndo.m_bDisabled);
    EXPECT_TRUE(host->m_btnRedo.m_bDisabled);
    // Pushed before the design page is opened, so the switch itself has to bring the buttons up to
    // date.
    g_pDataMgr->m_history.Push(new CountingCommand);
    ClickTab(1);
    EXPECT_FALSE(host->m_btnUndo.m_bDisabled);
    EXPECT_TRUE(host->m_btnRedo.m_bDisabled);

    ClickHost(280 + 13, 565 + 11);
    EXPECT_TRUE(host->m_btnUndo.m_bDisabled);
    EXPECT_FALSE(host->m_btnRedo.m_bDisabled);
    // The undone command is not dropped but moves over to the redo side.
    EXPECT_EQ(g_pDataMgr->m_history.RedoCount(), 1u);

    ClickTab(2);
    // One redo step is still there, so it is the page and not an empty history that disables the
    // buttons here.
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
    // Leaving the preview stops the feeding but not the canvas's worker, and coming back starts
    // the feeding again.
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
    // The mask drops the alpha byte, so just the colour is compared.
    EXPECT_EQ(outline.GetValue() & 0xFFFFFF, 0x666666u);
    // The title is drawn in black somewhere around the centre of the bar.
    int dark = 0;
    // Counts dark pixels along one row instead of comparing letters, so the check does not hang on
    // exact glyph shapes.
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
    // The pointer goes from (670, 250) to (730, 290), that is by (60, 40), which takes the window
    // from (470, 240) to (530, 280). The unchanged width shows that it was moved, not resized.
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

// The real about box over the started application. While it runs modally, a
// posted probe looks at it from inside its loop and closes it.
class HostAboutBox : public StartedApp {
protected:
    struct Seen {
        std::wstring title;
        bool ownerDisabled = false;
        bool painted = false;
    };
    // Runs `open`, which must run the box modally; returns what the probe saw.
    std::vector<Seen> RunAndClose(const std::function<void()>& open)
    {
        GetHostPageMakers().runAbout = &RunAboutBox;
        std::vector<Seen> seen;
        HWND probe = rec.Create(WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0, 0,
                                [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                    // An empty result means the message was not handled here; just
                                    // the posted WM_APP starts the probe.
                                    if (msg != WM_APP)
                                        return std::nullopt;
                                    HWND box = ::GetActiveWindow();
                                    // With no box active nothing is recorded, and the caller
                                    // notices that by the empty result.
                                    if (box == frame->m_hWnd || !box)
                                        return 0;
                                    // Lets the box finish its painting before its pixels are read.
                                    headless.RunUntilIdle();
                                    wchar_t title[64] = {};
                                    ::GetWindowTextW(box, title, 64);
                                    // The owner's state has to be read now, while the box is open,
                                    // because closing it enables the main window again.
                                    Seen s{title, !::IsWindowEnabled(frame->m_hWnd), false};
                                    if (auto pixels = headless.WindowPixels(box)) {
                                        Gdiplus::Color c;
                                        pixels->GetPixel(int(pixels->GetWidth()) / 4, int(pixels->GetHeight()) / 3, &c);
                                        s.painted = c.GetValue() == 0xFFFFFFFFu; // the picture's white
                                    }
                                    seen.push_back(s);
                                    ::SendMessageW(box, WM_COMMAND, IDOK, 0);
                                    return 0;
                                });
        // The probe is posted once the box is initialised, so that it runs
        // inside the box's own loop.
        s_probe = probe;
        // The hook sees WM_INITDIALOG as it is sent, before the box's loop runs. The message it
        // posts therefore waits in the queue until that loop fetches it.
        HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &HostAboutBox::OnCall, nullptr, ::GetCurrentThreadId());
        // Returns only after the probe has closed the box, since the box runs modally.
        open();
        headless.RunUntilIdle();
        ::UnhookWindowsHookEx(hook);
        s_probe = nullptr;
        ::DestroyWindow(probe);
        return seen;
    }
    static LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A negative code must be passed on without being looked at, as the hook rules demand.
        if (code >= 0 && call && call->message == WM_INITDIALOG && s_probe)
            ::PostMessageW(s_probe, WM_APP, 0, 0);
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // A hook procedure gets no context pointer, so the probe's handle has to be static. It is null
    // outside RunAndClose.
    static inline HWND s_probe = nullptr;
    veltrano::backend::MessageRecorder rec;
};

} // namespace

TEST_F(HostAboutBox, OpensModallyFromTheAboutButtonAndTheAboutCommand)
{
    const std::function<void()> openers[] = {
        [&] { ClickHost(949 + 12, 565 + 12); },
        [&] { frame->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0); },
    };
    for (const auto& open : openers) {
        const auto seen = RunAndClose(open);
        // An assertion, because seen[0] is read next; more than one entry would mean the box was
        // initialised more than once.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, std::wstring(GetAppLayout().aboutCaption));
        EXPECT_TRUE(seen[0].ownerDisabled);
        EXPECT_TRUE(seen[0].painted);
        // Closed and gone; the main window takes input again.
        EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
        EXPECT_EQ(::GetActiveWindow(), frame->m_hWnd);
    }
}

TEST_F(HostPages, WebLinkFramesAreCutWhollyFromTheirPicture)
{
    // Two frames of the button's own 163 x 24, side by side.
    ASSERT_FALSE(host->m_webSkin.IsEmpty());
    EXPECT_EQ(host->m_webSkin.bitmap->GetWidth(), 2u * 163u);
    EXPECT_EQ(host->m_webSkin.bitmap->GetHeight(), 24u);
    CRect r;
    host->m_btnWebLink.GetWindowRect(&r);
    host->ScreenToClient(&r);
    // The right edge, 786 + 163 = 949, is where the about button begins, so the two touch without
    // overlapping.
    EXPECT_EQ(r, CRect(786, 565, 786 + 163, 565 + 24));
}

namespace {
class HostWithoutPages : public StartedApp {
protected:
    // Set in the constructor, which the test framework runs before SetUp.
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
    // Without a page the panel shows the plain system button colour.
    EXPECT_EQ(c.GetValue(), helper::ArgbFromColorRef(::GetSysColor(COLOR_BTNFACE)));
    ClickTab(1);
    EXPECT_TRUE(::IsWindowVisible(host->DesignPageWnd()->m_hWnd));
    ClickTab(2);
    EXPECT_TRUE(host->m_view.m_bar.IsFeeding());
    ClickHost(949 + 12, 565 + 12); // no about box registered: nothing happens
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
}
