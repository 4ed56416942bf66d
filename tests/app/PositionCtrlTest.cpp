// The rectangle editor: layout against the reference's aspect, body and
// corner drags with their three-step reports, the 60 ms throttle, flipping,
// and a reference of no size.

#include "app/PositionCtrl.h"
#include "platform/backend/Headless.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <array>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Drives the rectangle editor with a simulated mouse and clock and checks what it reports to its
// parent window. The fixture hosts the control in a popup whose handler copies the three position
// messages into a list; Drag plays a press, a path and a release, and the tests compare the
// message kinds and the last rectangle. The mouse works in screen coordinates, so kLeft and kTop,
// the popup's corner, are added to points given in control coordinates. Expectations about a drag
// are read after RunUntilIdle, once the queued input has been handled.
constexpr int kLeft = 40, kTop = 30;
using Rect4 = std::array<float, 4>;

// A fresh control for each test, with a 100 x 100 reference and the rectangle (25, 25, 50, 50).
// The headless backend is the first member, so it is constructed before the windows and destroyed
// after them.
class PositionCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + 230, kTop + 230});
        ASSERT_NE(top, nullptr);
        rec.SetHandler(top, [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_POSITION_DRAG_START || msg == WM_POSITION_CHANGING || msg == WM_POSITION_CHANGED) {
                // wParam carries the address of four floats: x, y, width and height. They are
                // copied while the message is being handled, so the list does not depend on how
                // long the sender keeps them.
                const float* f = reinterpret_cast<const float*>(wParam);
                reports.push_back({msg, Rect4{f[0], f[1], f[2], f[3]}});
                return 0;
            }
            return std::nullopt;
        });
        ASSERT_TRUE(ctrl.Create(CWnd::FromHandle(top), RECT{0, 0, 230, 230}, 10003));
        ctrl.m_nRefWidth = 100;
        ctrl.m_nRefHeight = 100;
        // The reference size has to be set first, because SetPosition lays the area out from it.
        // With a scale of 2 and the area starting at 15, x 25 becomes pixel 15 + 25 * 2 = 65 and
        // the right edge 15 + 75 * 2 = 165.
        ctrl.SetPosition(25, 25, 50, 50);
    }
    // Plays one whole drag; the points are relative to the control. With msBetween at 0 the clock
    // stands still during the drag, so a throttled report can only come out at the release; 60
    // lets the throttle interval pass after each step.
    void Drag(CPoint from, std::initializer_list<CPoint> path, int msBetween = 0)
    {
        headless.MoveMouse(kLeft + from.x, kTop + from.y);
        headless.Press();
        for (CPoint p : path) {
            headless.MoveMouse(kLeft + p.x, kTop + p.y);
            headless.RunUntilIdle();
            if (msBetween)
                headless.Advance(uint64_t(msBetween));
            // Pumps again because advancing the clock may have queued new work; without it the
            // next move could arrive before the report of this one.
            headless.RunUntilIdle();
        }
        headless.Release();
        headless.RunUntilIdle();
    }
    std::vector<UINT> Kinds() const
    {
        std::vector<UINT> out;
        for (const auto& r : reports)
            out.push_back(r.first);
        return out;
    }
    // An empty log gives four zeros instead of reading past the end, so a missing report shows up
    // as a failed comparison.
    Rect4 Last() const { return reports.empty() ? Rect4{} : reports.back().second; }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CPositionControl ctrl;
    std::vector<std::pair<UINT, Rect4>> reports;
};

} // namespace

TEST_F(PositionCtrl, LaysOutTheAreaByAspect)
{
    // The inner space is 230 less 15 on either side, so 200 pixels. The scale is the smaller of
    // 200 / w and 200 / h, and the area is centred: for 100 x 400 it is 0.5, which gives a width
    // of 50 from 90 to 140.
    struct Case {
        int w, h;
        CRect area;
        double scale;
    } cases[] = {
        {100, 100, {15, 15, 215, 215}, 2.0},
        {200, 100, {15, 65, 215, 165}, 1.0}, // wide: takes the inner width
        {100, 400, {90, 15, 140, 215}, 0.5}, // tall: takes the inner height
    };
    for (const Case& c : cases) {
        ctrl.m_nRefWidth = c.w;
        ctrl.m_nRefHeight = c.h;
        // Changing the reference fields lays nothing out by itself; this call recomputes m_areaBox
        // and m_scale for the case.
        ctrl.SetPosition(0, 0, 100, 100);
        EXPECT_EQ(ctrl.m_areaBox, c.area) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(ctrl.m_scale, c.scale);
        if (c.w == c.h) {
            EXPECT_EQ(ctrl.m_rectBox, c.area) << "the full grid covers the area";
        }
    }
    // Back to the fixture's values, since the last case left a tall reference and the pixel checks
    // below count on the box from 65 to 165.
    ctrl.m_nRefWidth = 100;
    ctrl.m_nRefHeight = 100;
    ctrl.SetPosition(25, 25, 50, 50);
    headless.RunUntilIdle();
    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "position_ctrl");
    Gdiplus::Color c;
    // The three samples lie in the margin outside the area (which starts at 15), in the area but
    // outside the rectangle (which starts at 65), and in the middle of the rectangle.
    shot->GetPixel(5, 5, &c);
    EXPECT_EQ(c.GetValue(), 0xFF808080u);
    shot->GetPixel(30, 30, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
    shot->GetPixel(115, 115, &c);
    EXPECT_EQ(c.GetValue(), 0xFF66A4FFu);
}

TEST_F(PositionCtrl, BodyDragMovesOnlyAndReportsStartChangesEnd)
{
    // rect box (65, 65, 165, 165); grid units are 2 pixels.
    Drag({100, 100}, {{110, 100}, {120, 90}}, 60);
    // The checks below read front(), which is undefined on an empty vector, so the test stops here
    // if nothing was reported.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().first, WM_POSITION_DRAG_START);
    EXPECT_EQ(reports.front().second, (Rect4{25, 25, 50, 50}));
    EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_POSITION_DRAG_START, WM_POSITION_CHANGING, WM_POSITION_CHANGING,
                                          WM_POSITION_CHANGED}));
    // The pointer ends 20 pixels right of and 10 above the press, which is +10 and -5 units: x 25
    // + 10 = 35, y 25 - 5 = 20, with the size untouched.
    EXPECT_EQ(Last(), (Rect4{35, 20, 50, 50}));
    EXPECT_FALSE(ctrl.m_bDragging);
}

TEST_F(PositionCtrl, FastMovesAreThrottledAndReleaseFlushesTheLast)
{
    // Four moves without any time passing. The first would give x 26, but no report with that
    // value appears: the moves are held back and merged until the release.
    Drag({100, 100}, {{102, 100}, {104, 100}, {106, 100}, {108, 100}});
    EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_POSITION_DRAG_START, WM_POSITION_CHANGING, WM_POSITION_CHANGED}));
    // The single change report already carries the last move, 8 pixels or 4 units, so x is 29. The
    // release sends the pending change first and the final report after it, with the same values.
    EXPECT_EQ(reports[1].second, (Rect4{29, 25, 50, 50}));
    EXPECT_EQ(Last(), (Rect4{29, 25, 50, 50}));
}

TEST_F(PositionCtrl, CornerDragsResizeAndFlipNormalised)
{
    // Offsets are halved at scale 2. In the flip case the top-left corner moves by 60 and 65 units
    // to (85, 90), past the fixed corner at (75, 75); the two are then sorted, which leaves x 75,
    // y 75, width 10 and height 15.
    struct Case {
        CPoint from, to;
        Rect4 result;
    } cases[] = {
        {{165, 165}, {185, 165}, {25, 25, 60, 50}}, // bottom-right, horizontal: y and h stay
        {{65, 65}, {55, 45}, {20, 15, 55, 60}},     // top-left: both axes
        {{65, 65}, {185, 195}, {75, 75, 10, 15}},   // top-left past bottom-right: flips
    };
    for (const Case& c : cases) {
        // Each case starts from the same rectangle, and the log is cleared after the reset so that
        // Last() can only come from this drag.
        ctrl.SetPosition(25, 25, 50, 50);
        reports.clear();
        Drag(c.from, {c.to});
        EXPECT_EQ(Last(), c.result) << c.from.x << "," << c.from.y;
        EXPECT_TRUE(ctrl.m_rectBox.left <= ctrl.m_rectBox.right && ctrl.m_rectBox.top <= ctrl.m_rectBox.bottom)
            << "handles back at their own corners";
    }
    // Uses the rectangle left by the flip case. Its corners must give the cursors of their present
    // places, not those of the corner that was dragged across.
    EXPECT_EQ(ctrl.CursorAt({ctrl.m_rectBox.left, ctrl.m_rectBox.top}), PC_SIZE_NWSE);
    EXPECT_EQ(ctrl.CursorAt({ctrl.m_rectBox.right, ctrl.m_rectBox.top}), PC_SIZE_NESW);
    EXPECT_EQ(ctrl.CursorAt(ctrl.m_rectBox.CenterPoint()), PC_SIZE_ALL);
    EXPECT_EQ(ctrl.CursorAt({2, 2}), PC_ARROW);
}

TEST_F(PositionCtrl, NoMovementOrMissedPressRecordsNothing)
{
    // An empty path is a press and a release on the spot: the start is reported at the press, but
    // without a move no change follows.
    Drag({100, 100}, {});
    EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_POSITION_DRAG_START}));
    reports.clear();
    // The point (20, 20) is inside the area, which starts at 15, but outside the rectangle, which
    // starts at 65, so the press grabs nothing and the following move is ignored.
    Drag({20, 20}, {{40, 40}});
    EXPECT_TRUE(reports.empty());
    // Moved and brought back: still a final change, with the start values.
    Drag({100, 100}, {{120, 100}, {100, 100}});
    EXPECT_EQ(reports.back().first, WM_POSITION_CHANGED);
    EXPECT_EQ(Last(), (Rect4{25, 25, 50, 50}));
}

TEST_F(PositionCtrl, ReferenceWithoutSizeTakesNoInput)
{
    ctrl.m_nRefWidth = 0;
    ctrl.SetPosition(25, 25, 50, 50);
    // A width of 0 gives no usable scale, and 0 stands for that state; the press below, at the
    // centre of the control, must then start no drag.
    EXPECT_EQ(ctrl.m_scale, 0);
    Drag({115, 115}, {{130, 130}});
    EXPECT_TRUE(reports.empty());
    headless.RunUntilIdle(); // paints without dividing by zero
}

TEST_F(PositionCtrl, LosingTheCaptureEndsTheDragAsARelease)
{
    // Each way a drag can lose the mouse: another window takes the capture,
    // the control is told to cancel (it is being disabled), it is destroyed.
    enum Loss { OtherWindow, CancelMode, Destroyed };
    for (Loss loss : {OtherWindow, CancelMode, Destroyed}) {
        // A destroyed control has no window handle and must be created again before it can take
        // another case; with the present order only the part after the loop meets one.
        if (!ctrl.m_hWnd) {
            ASSERT_TRUE(ctrl.Create(CWnd::FromHandle(top), RECT{0, 0, 230, 230}, 10003));
        }
        ctrl.m_nRefWidth = ctrl.m_nRefHeight = 100;
        ctrl.SetPosition(25, 25, 50, 50);
        reports.clear();
        headless.MoveMouse(kLeft + 100, kTop + 100);
        headless.Press();
        headless.MoveMouse(kLeft + 110, kTop + 104);
        headless.RunUntilIdle();
        // Makes sure a drag is really under way; otherwise taking the mouse away would prove
        // nothing.
        ASSERT_TRUE(ctrl.m_bDragging);
        switch (loss) {
        case OtherWindow: ::SetCapture(top); break;
        case CancelMode: ctrl.SendMessage(WM_CANCELMODE); break;
        case Destroyed: ctrl.DestroyWindow(); break;
        }
        headless.RunUntilIdle();
        // The clock has not moved since the mouse did, so the change was still held back. Losing
        // the mouse must send it and then the final report, just as a release does; 10 and 4
        // pixels are 5 and 2 units, hence (30, 27).
        EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_POSITION_DRAG_START, WM_POSITION_CHANGING, WM_POSITION_CHANGED}))
            << loss;
        EXPECT_EQ(Last(), (Rect4{30, 27, 50, 50})) << loss;
        EXPECT_FALSE(ctrl.m_bDragging);
        // The button's release afterwards reports nothing more.
        headless.Release();
        headless.RunUntilIdle();
        // A second ending of the same drag would append a fourth report here.
        EXPECT_EQ(reports.size(), 3u) << loss;
        ::ReleaseCapture();
    }
    // Lost before any movement: a drag start and nothing else, as a release.
    ASSERT_TRUE(ctrl.Create(CWnd::FromHandle(top), RECT{0, 0, 230, 230}, 10003));
    ctrl.m_nRefWidth = ctrl.m_nRefHeight = 100;
    ctrl.SetPosition(25, 25, 50, 50);
    // Starts a clean log, because the reports of the destroyed case are still in it.
    reports.clear();
    headless.MoveMouse(kLeft + 100, kTop + 100);
    headless.Press();
    headless.RunUntilIdle();
    ::SetCapture(top);
    headless.Release();
    headless.RunUntilIdle();
    EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_POSITION_DRAG_START}));
    ::ReleaseCapture();
}
