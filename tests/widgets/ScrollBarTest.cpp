// The skinned scroll bar on the headless backend: layout arithmetic, repeat
// timing on the layer's clock, thumb dragging, hover looks, capture handling
// and what it paints.

#include "platform/backend/Headless.h"
#include "platform/kernel/Clock.h"
#include "resources/PictureIds.h"
#include "tests/support/PngDump.h"
#include "tests/widgets/WidgetPng.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/HelperSpace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using HelperSpace::CSrollBarCtrl;
using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using widget_test::PixelAt;

namespace {

// The parent is a borderless top-level at (100, 100); the bar sits at client
// (50, 10), so its client origin is the screen point (150, 110).
constexpr int kBarX = 150, kBarY = 110;

struct Notice {
    uint64_t ms;
    int position;
};

class ScrollBar : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    std::vector<Notice> notices;
    uint64_t start = 0;
    CSrollBarCtrl bar;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 400}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                             if (msg == WM_VSCROLL) {
                                 EXPECT_EQ(LOWORD(wParam), 0);
                                 EXPECT_EQ(lParam, 0);
                                 notices.push_back({veltrano::clock::NowMs() - start, HIWORD(wParam)});
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        start = veltrano::clock::NowMs();
    }

    void Make(int skin = 0, int height = 200, int width = 15)
    {
        ASSERT_TRUE(bar.Create(CWnd::FromHandle(top), RECT{50, 10, 50 + width, 10 + height}, skin));
        headless.RunUntilIdle();
    }

    void Move(int x, int y)
    {
        headless.MoveMouse(kBarX + x, kBarY + y);
        headless.RunUntilIdle();
    }
    void Press(int x, int y)
    {
        headless.MoveMouse(kBarX + x, kBarY + y);
        headless.Press();
        headless.RunUntilIdle();
    }
    void Release()
    {
        headless.Release();
        headless.RunUntilIdle();
    }

    std::vector<int> Positions() const
    {
        std::vector<int> out;
        for (const Notice& n : notices)
            out.push_back(n.position);
        return out;
    }
    std::vector<uint64_t> Times() const
    {
        std::vector<uint64_t> out;
        for (const Notice& n : notices)
            out.push_back(n.ms);
        return out;
    }
    int Length(const HelperSpace::CSBarLayoutEx* part) const { return part->Rect().bottom - part->Rect().top; }
};

} // namespace

TEST_F(ScrollBar, CreateBuildsFivePartsOnTheParent)
{
    Make(1, 200, 16);
    EXPECT_EQ(bar.GetDlgCtrlID(), 10003);
    EXPECT_EQ(::GetParent(bar.m_hWnd), top);
    EXPECT_EQ(bar.GetStyle(), 0x56010000u);
    EXPECT_EQ(bar.m_nWidth, 16);
    ASSERT_EQ(bar.m_parts.Count(), 5);
    EXPECT_EQ(bar.m_parts.At(0), bar.m_pUpArrow);
    EXPECT_EQ(bar.m_parts.At(1), bar.m_pDownArrow);
    EXPECT_EQ(bar.m_parts.At(2), bar.m_pThumb);
    EXPECT_EQ(bar.m_parts.At(3), bar.m_pUpperTrack);
    EXPECT_EQ(bar.m_parts.At(4), bar.m_pLowerTrack);
    EXPECT_EQ(bar.m_pUpArrow->animator.strips.At(0)->Count(), 14);
    EXPECT_EQ(bar.m_pThumb->animator.strips.At(0)->Count(), 10);
    EXPECT_EQ(bar.m_pLowerTrack->animator.strips.At(0)->Count(), 2);
    EXPECT_NE(bar.m_pThumb->grip.bitmap, nullptr);
    for (auto* part : bar.m_parts.items) {
        EXPECT_EQ(part->bar, &bar);
        EXPECT_NE(part->picture, nullptr);
        EXPECT_EQ(part->VisualState(), 1);
    }
    // Skin 1 shows the idle thumb frame while the bar is active.
    EXPECT_EQ(bar.m_pThumb->animator.TargetOf(2), 0);
}

TEST_F(ScrollBar, CreateReportsAFailedWindowCreation)
{
    HWND dead = rec.Create(WS_POPUP, RECT{0, 0, 50, 50});
    DestroyWindow(dead);
    CWnd parent;
    parent.m_hWnd = dead;
    CSrollBarCtrl orphan;
    EXPECT_FALSE(orphan.Create(&parent, RECT{0, 0, 15, 100}, 0));
    EXPECT_EQ(orphan.m_parts.Count(), 0);
    parent.m_hWnd = nullptr;
}

TEST_F(ScrollBar, UnknownSkinGivesPartsWithoutFrames)
{
    Make(5);
    for (auto* part : bar.m_parts.items) {
        EXPECT_EQ(part->animator.strips.At(0)->Count(), 0);
        EXPECT_EQ(part->picture, nullptr);
    }
    bar.SetScrollInfo(300, 100, 0);
    bar.UpdateWindow(); // painting with no frames draws nothing and survives
}

TEST_F(ScrollBar, LayoutTable)
{
    struct Case {
        int height, maximum, page, position, enabled;
        int upper, thumb, lower, stored;
    };
    const Case cases[] = {
        // 200-pixel bar, 16-pixel arrows: track 168, thumb 56, free 112, highest 201
        {200, 300, 100, 0, 1, 0, 56, 112, 0},
        {200, 300, 100, 201, 1, 112, 56, 0, 201},
        {200, 300, 100, 500, 1, 112, 56, 0, 201},
        {200, 300, 100, -7, 1, 0, 56, 112, 0},
        {200, 300, 100, 100, 1, 55, 56, 57, 100},
        // one above the minimum still shows a pixel of upper track
        {200, 300, 100, 1, 1, 1, 56, 111, 1},
        // a thumb never shorter than 8 pixels
        {200, 100000, 10, 0, 1, 0, 8, 160, 0},
        // disabled: no thumb, the upper track spans the whole track
        {200, 300, 100, 50, 0, 168, 0, 0, -100000},
        // nothing to scroll: the thumb fills the track, no division by zero
        {200, 50, 100, 30, 1, 0, 168, 0, 0},
        {200, 100, 101, 0, 1, 0, 168, 0, 0},
        // a bar shorter than its arrows
        {20, 300, 100, 10, 1, 0, 0, 0, 10},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " max " << c.maximum << " page " << c.page
                                        << " pos " << c.position << " enabled " << c.enabled);
        bar.MoveWindow(50, 10, 15, c.height);
        bar.m_nMin = 0;
        bar.m_nMax = c.maximum;
        bar.m_nPage = c.page;
        bar.m_nPos = -100000;
        bar.m_bEnabled = c.enabled;
        EXPECT_EQ(bar.RecalcLayout(c.position), c.upper);
        EXPECT_EQ(Length(bar.m_pUpperTrack), c.upper);
        EXPECT_EQ(Length(bar.m_pThumb), c.thumb);
        EXPECT_EQ(Length(bar.m_pLowerTrack), c.lower);
        EXPECT_EQ(bar.m_nPos, c.stored);
        // The parts stack from the top without gaps.
        EXPECT_EQ(bar.m_pUpArrow->Rect().top, 0);
        EXPECT_EQ(bar.m_pUpperTrack->Rect().top, 16);
        EXPECT_EQ(bar.m_pThumb->Rect().top, 16 + c.upper);
        EXPECT_EQ(bar.m_pLowerTrack->Rect().top, 16 + c.upper + c.thumb);
        EXPECT_EQ(bar.m_pDownArrow->Rect().top, 16 + c.upper + c.thumb + c.lower);
        EXPECT_EQ(bar.m_pDownArrow->Rect().right, 15);
    }
}

TEST_F(ScrollBar, SetScrollInfoKeepsThePositionAsGiven)
{
    Make();
    bar.SetScrollInfo(300, 100, 500);
    EXPECT_EQ(bar.m_nPos, 500);
    EXPECT_EQ(bar.m_nLine, 10);
    EXPECT_EQ(Length(bar.m_pLowerTrack), 0);
    // The next step starts from the highest position.
    int changed = 0, moved = 0;
    bar.ScrollBy(-10, changed, moved);
    EXPECT_EQ(bar.m_nPos, 201);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(moved, 0);
    headless.RunUntilIdle();
    EXPECT_EQ(Positions(), std::vector<int>({201}));
}

TEST_F(ScrollBar, HoldingTheDownArrowRepeatsAfterTheDelayAndStopsAtTheEnd)
{
    Make();
    bar.SetScrollInfo(300, 100, 0);
    Press(7, 190);
    EXPECT_EQ(::GetCapture(), bar.m_hWnd);
    EXPECT_EQ(::GetFocus(), top);
    EXPECT_EQ(bar.m_pDownArrow->VisualState(), 4);
    headless.Advance(2500);

    std::vector<int> positions;
    std::vector<uint64_t> times;
    for (int k = 1; k <= 20; ++k) {
        positions.push_back(10 * k);
        times.push_back(k == 1 ? 0 : 540 + 60 * (k - 2));
    }
    positions.push_back(201);
    times.push_back(540 + 60 * 19);
    EXPECT_EQ(Positions(), positions);
    EXPECT_EQ(Times(), times);

    Release();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(bar.m_bRepeating, 0);
    EXPECT_EQ(bar.m_pDownArrow->VisualState(), 3); // released over it: hover
}

TEST_F(ScrollBar, ReenteringTheHeldArrowStepsAtOnce)
{
    Make();
    bar.SetScrollInfo(300, 100, 0);
    Press(7, 190);
    Move(7, 100); // off the arrow, still on the bar: the repeat stops
    EXPECT_EQ(bar.m_bRepeating, 0);
    EXPECT_EQ(bar.m_pDownArrow->VisualState(), 2);
    headless.Advance(1000);
    EXPECT_EQ(Positions(), std::vector<int>({10}));
    Move(7, 195); // back in: a step now and one on each following tick
    headless.Advance(120);
    EXPECT_EQ(Positions(), std::vector<int>({10, 20, 30, 40}));
    Release();
}

TEST_F(ScrollBar, HoldingTheTrackPagesPastThePointer)
{
    Make();
    bar.SetScrollInfo(1000, 100, 0); // thumb 16 long, free 152, highest 901
    Press(7, 100);
    EXPECT_EQ(bar.m_pLowerTrack->VisualState(), 4);
    headless.Advance(1000);
    EXPECT_EQ(Positions(), std::vector<int>({100, 200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(Times(), std::vector<uint64_t>({0, 400, 500, 600, 700, 800, 900, 1000}));
    // The thumb has passed the pointer, which the track no longer covers.
    EXPECT_GT(bar.m_pThumb->Rect().top, 100);
    EXPECT_EQ(bar.m_pLowerTrack->VisualState(), 1);
    Release();
    EXPECT_EQ(bar.m_bRepeating, 0);
}

TEST_F(ScrollBar, ThumbFollowsThePolledPointerAndPinsAtTheEnds)
{
    Make();
    bar.SetScrollInfo(300, 100, 0); // thumb 16..72
    Press(7, 30);                    // grab 14 pixels below the thumb's top
    EXPECT_EQ(bar.m_pThumb->VisualState(), 4);
    // A press elsewhere on the bar: arrows show the bar active, tracks idle.
    EXPECT_EQ(bar.m_pUpArrow->VisualState(), 2);
    EXPECT_EQ(bar.m_pDownArrow->VisualState(), 2);
    EXPECT_EQ(bar.m_pLowerTrack->VisualState(), 1);
    Move(7, 60);
    EXPECT_EQ(bar.m_pThumb->dragging, 1);
    EXPECT_TRUE(notices.empty()); // the move alone does not drag
    headless.Advance(30);
    // upper length 60 - 16 - 14 = 30; position 201 * 30 / 112 = 53
    EXPECT_EQ(Positions(), std::vector<int>({53}));
    EXPECT_EQ(bar.m_pThumb->Rect().top, 46);

    Move(7, 400); // far below the bar (the capture keeps the messages)
    headless.Advance(30);
    EXPECT_EQ(bar.m_nPos, 201);
    EXPECT_EQ(Length(bar.m_pLowerTrack), 0);
    Move(7, -300);
    headless.Advance(30);
    EXPECT_EQ(bar.m_nPos, 0);
    EXPECT_EQ(Length(bar.m_pUpperTrack), 0);
    // Polling on without movement sends nothing more.
    headless.Advance(300);
    EXPECT_EQ(Positions(), std::vector<int>({53, 201, 0}));
    Release();
    EXPECT_EQ(bar.m_pThumb->dragging, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScrollBar, HoverLooksAndTheirAnimation)
{
    Make();
    bar.SetScrollInfo(300, 100, 0);
    Move(7, 5); // over the up arrow
    EXPECT_EQ(bar.m_pUpArrow->VisualState(), 3);
    EXPECT_EQ(bar.m_pDownArrow->VisualState(), 2);
    EXPECT_EQ(bar.m_pThumb->VisualState(), 1);
    EXPECT_EQ(bar.m_pUpperTrack->VisualState(), 1);
    // The hover frame is 12 frames away: one per 60 ms, then the timer stops.
    headless.Advance(11 * 60);
    EXPECT_EQ(bar.m_pUpArrow->animator.currentFrame, 11);
    EXPECT_EQ(bar.m_bAnimating, 1);
    headless.Advance(2 * 60);
    EXPECT_EQ(bar.m_pUpArrow->animator.currentFrame, 12);
    EXPECT_EQ(bar.m_pDownArrow->animator.currentFrame, 1);
    EXPECT_EQ(bar.m_bAnimating, 0);

    Move(-20, 5); // off the bar
    for (auto* part : bar.m_parts.items)
        EXPECT_EQ(part->VisualState(), 1);
    EXPECT_EQ(bar.m_bTracking, 0);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ScrollBar, LosingTheCaptureEndsThePressAndTheRepeat)
{
    Make();
    HWND other = rec.Create(WS_CHILD | WS_VISIBLE, RECT{100, 10, 150, 60}, top, 7);
    struct Loss {
        const char* name;
        std::function<void()> take;
    };
    const Loss losses[] = {
        {"another window captures", [&] { ::SetCapture(other); }},
        {"the user switches away", [&] { headless.ActivateOtherApplication(); headless.RunUntilIdle(); }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        bar.SetScrollInfo(300, 100, 0);
        headless.RunUntilIdle();
        notices.clear();
        Press(7, 190);
        ASSERT_EQ(bar.m_bRepeating, 1);
        loss.take();
        EXPECT_NE(::GetCapture(), bar.m_hWnd);
        EXPECT_EQ(bar.m_bRepeating, 0);
        EXPECT_EQ(bar.m_mouse.pressed, 0);
        EXPECT_EQ(bar.m_pDownArrow->VisualState(), 1);
        headless.Advance(1000);
        EXPECT_EQ(Positions(), std::vector<int>({10}));
        ::ReleaseCapture();
        headless.Release();
        headless.RunUntilIdle();

        // A later press on the bar works as before.
        ::SetActiveWindow(top);
        Press(7, 190);
        EXPECT_EQ(::GetCapture(), bar.m_hWnd);
        Release();
        EXPECT_EQ(Positions(), std::vector<int>({10, 20}));
    }
}

TEST_F(ScrollBar, ReleaseGivesTheCaptureBackEvenWhenDisabledDuringThePress)
{
    Make();
    bar.SetScrollInfo(300, 100, 0);
    HWND other = rec.Create(WS_CHILD | WS_VISIBLE, RECT{100, 10, 150, 60}, top, 7);
    Press(7, 5);
    bar.m_bEnabled = 0;
    bar.RecalcLayout(bar.m_nPos);
    Release();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(bar.m_bRepeating, 0);
    EXPECT_EQ(bar.m_mouse.pressed, 0);
    headless.Advance(1000);
    EXPECT_TRUE(notices.empty()); // at 0 already: the up arrow had nothing to do

    // The rest of the program still takes clicks.
    rec.Clear();
    headless.Click(kBarX + 60, kBarY + 10);
    EXPECT_EQ(rec.Count(other, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(other, WM_LBUTTONUP), 1);
}

TEST_F(ScrollBar, DisabledBarTakesNoInput)
{
    Make();
    bar.SetScrollInfo(300, 100, 50);
    bar.m_bEnabled = 0;
    bar.RecalcLayout(bar.m_nPos);
    Press(7, 190);
    EXPECT_EQ(::GetCapture(), nullptr);
    headless.Advance(1000);
    Release();
    EXPECT_TRUE(notices.empty());
    int changed = 0, moved = 0;
    bar.m_bEnabled = 1;
    bar.RecalcLayout(50);
    bar.m_bEnabled = 0;
    bar.ScrollBy(10, changed, moved);
    headless.RunUntilIdle();
    EXPECT_TRUE(notices.empty()); // nothing is posted while disabled
}

TEST_F(ScrollBar, WheelIsLeftToTheParent)
{
    Make();
    rec.Clear();
    ::SendMessageW(bar.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)),
                   MAKELPARAM(kBarX + 5, kBarY + 5));
    EXPECT_EQ(rec.Count(top, WM_MOUSEWHEEL), 1);
}

// --- painting ------------------------------------------------------------------

TEST_F(ScrollBar, PaintsThePartsFromTheSkin)
{
    std::unique_ptr<Gdiplus::Bitmap> skin(LoadPngResourceChecked(IDB_SCROLL_BAR_TREE));
    if (!skin)
        GTEST_SKIP() << "scroll-bar skin not embedded";
    Make(1, 200, 16);
    bar.SetScrollInfo(300, 100, 100); // upper 55, thumb 56 at 71..127, lower 57
    headless.RunUntilIdle();
    auto pixels = headless.WindowPixels(top);
    ASSERT_NE(pixels, nullptr);
    WriteBitmapPng(*pixels, "widgets-scroll-bar");
    WriteZoomedPng(*pixels, 40, 0, 36, 220, 4, "widgets-scroll-bar-zoom");

    auto at = [&](int x, int y) { return PixelAt(pixels.get(), 50 + x, 10 + y); };
    for (int x : {0, 7, 15}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 3), PixelAt(skin.get(), x, 3));            // up arrow, frame 0
        EXPECT_EQ(at(x, 190), PixelAt(skin.get(), x, 16 + 6));     // down arrow, frame 0
        EXPECT_EQ(at(x, 40), PixelAt(skin.get(), x, 40));          // upper track, frame 0
        EXPECT_EQ(at(x, 150), PixelAt(skin.get(), x, 40));         // lower track
        EXPECT_EQ(at(x, 71), PixelAt(skin.get(), x, 32));          // thumb's first row
        EXPECT_EQ(at(x, 90), PixelAt(skin.get(), x, 36));          // thumb's row 4, tiled
        EXPECT_EQ(at(x, 126), PixelAt(skin.get(), x, 39));         // thumb's last row
    }
    // The grip sits in the thumb's middle, at (x + 4, y + (56 - 8) / 2 + 1),
    // blended over the thumb where it is not transparent.
    int gripPixels = 0;
    for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
            const bool clear = (PixelAt(skin.get(), gx, 41 + gy) >> 24) == 0;
            const bool plain = at(4 + gx, 71 + 25 + gy) == PixelAt(skin.get(), 4 + gx, 36);
            EXPECT_EQ(plain, clear) << gx << ", " << gy;
            gripPixels += !clear;
        }
    }
    EXPECT_GT(gripPixels, 0);

    // A page step that brings the thumb under the pointer returns the lower
    // track to its idle look at once.
    Press(7, 160);
    EXPECT_EQ(Positions(), std::vector<int>({200}));
    EXPECT_EQ(bar.m_pThumb->Rect().top, 16 + 111);
    EXPECT_EQ(bar.m_pLowerTrack->VisualState(), 1);
    Release();

    // Disabled: arrows and a thumbless track.
    bar.m_bEnabled = 0;
    bar.RecalcLayout(bar.m_nPos);
    bar.Invalidate(FALSE);
    headless.RunUntilIdle();
    pixels = headless.WindowPixels(top);
    WriteZoomedPng(*pixels, 40, 0, 36, 220, 4, "widgets-scroll-bar-disabled-zoom");
    for (int y : {20, 71, 100, 180})
        EXPECT_EQ(at(7, y), PixelAt(skin.get(), 7, 40)) << y;
    EXPECT_EQ(at(7, 3), PixelAt(skin.get(), 7, 3));
}
