// The state row: cell layout, selection and its look, reordering by a
// sideways drag, and the "+"/"-" buttons.

#include "app/StateList.h"
#include "platform/backend/Headless.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Runs the state row in a headless popup and checks its geometry, its painting and the messages it
// sends to its parent. Fill gives the control a list of coloured pictures with ids; the tests then
// click or drag at positions taken from the control's own rectangles and read the outcome from its
// fields and from Sent, which filters the recorder's log. The log also collects messages from the
// setup, so tests that look at reports clear it after Fill. The control sits at the popup's
// origin, so adding kLeft and kTop turns its coordinates into screen ones.
constexpr int kLeft = 20, kTop = 40;

class StateList : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + 300, kTop + 60});
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(ctrl.Create(CWnd::FromHandle(top), RECT{0, 0, 300, 60}, 6));
    }
    // States with ids 1..n, each a solid picture of its own colour.
    void Fill(int n, int selected)
    {
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            auto* bitmap = new Gdiplus::Bitmap(20, 20, Gdiplus::PixelFormat32bppARGB);
            {
                // The inner block ends the Graphics object, and with it its hold on the bitmap,
                // before the bitmap is handed to the holder.
                Gdiplus::Graphics g(bitmap);
                // The red part grows by 40 per state and fits a byte up to i = 6 (240); a longer
                // row would wrap round and could repeat colours.
                Gdiplus::SolidBrush b{Gdiplus::Color(0xFF, BYTE(40 * i), 200, 40)};
                g.FillRectangle(&b, 0, 0, 20, 20);
            }
            auto* holder = new GPictureHolder;
            holder->Attach(bitmap);
            pictures.push_back(holder);
            ids.push_back(i + 1);
        }
        ctrl.SetStates(pictures, ids, selected);
        headless.RunUntilIdle();
    }
    // Gives the middle of a picture in control coordinates; i must be below the number of states
    // set by the last Fill.
    CPoint Centre(int i) const { return ctrl.m_pictureRects[size_t(i)].CenterPoint(); }
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> Sent()
    {
        // Keeps only messages that went to the popup and lie between WM_STATE_ADD and
        // WM_STATE_SELECTED, so it relies on the row's message numbers being one unbroken range.
        std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> out;
        for (const auto& r : rec.Log())
            if (r.hwnd == top && r.message >= WM_STATE_ADD && r.message <= WM_STATE_SELECTED)
                out.push_back({r.message, {r.wParam, r.lParam}});
        return out;
    }
    Gdiplus::ARGB Pixel(int x, int y)
    {
        // Takes a new snapshot on every call, so the result shows the window as it is at that
        // moment.
        auto shot = headless.WindowPixels(top);
        Gdiplus::Color c;
        shot->GetPixel(x, y, &c);
        return c.GetValue();
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CIndicatorStateControl ctrl;
};

} // namespace

TEST_F(StateList, LaysOutCellsCentredWithWideGapsWhenFew)
{
    Fill(1, 0);
    EXPECT_EQ(ctrl.m_nCellWidth, 42);
    // The row is 264 wide from x 10. One cell with its two gaps takes 42 + 2 * 11 = 64, so it
    // begins at 10 + (264 - 64) / 2 = 110, and the cell at 110 + 11 = 121. The picture is set in
    // by 3 on every side.
    EXPECT_EQ(ctrl.m_cells[0], CRect(121, 9, 163, 51)); // gaps of 11
    EXPECT_EQ(ctrl.m_pictureRects[0], CRect(124, 12, 160, 48));
    Fill(6, 0); // a full row: gaps of 1
    // Six cells with gaps of 1 take 6 * (42 + 2) = 264, which fills the row exactly, from 11 to
    // 273.
    EXPECT_EQ(ctrl.m_cells[0].left, 10 + 1);
    EXPECT_EQ(ctrl.m_cells[5].right, 10 + 264 - 1);
    // The two 18 pixel buttons stand right of the row, one level with the top of the cells and the
    // other with their bottom.
    EXPECT_EQ(ctrl.m_addRect, CRect(275, 9, 293, 27));
    EXPECT_EQ(ctrl.m_deleteRect, CRect(275, 33, 293, 51));
}

TEST_F(StateList, PressSelectsAnotherStateAndPaintsIt)
{
    Fill(3, 0);
    rec.Clear();
    headless.Click(kLeft + Centre(1).x, kTop + Centre(1).y);
    headless.Click(kLeft + Centre(1).x, kTop + Centre(1).y); // already selected: no report
    // One pixel inside the cell is still in the 3 pixel border around the picture, so this click
    // on state 0 must leave state 1 selected.
    const CRect frame = ctrl.m_cells[0];
    headless.Click(kLeft + frame.left + 1, kTop + frame.top + 1); // the frame is not the picture
    headless.RunUntilIdle();
    EXPECT_EQ(ctrl.m_nSelected, 1);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].first, WM_STATE_SELECTED);
    // wParam is the index in the row, not the id, which would be 2 here.
    EXPECT_EQ(Sent()[0].second.first, WPARAM(1));

    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "state_list");
    // Samples the border of both cells, since the picture itself would hide the difference between
    // a plain and a selected cell.
    EXPECT_EQ(Pixel(ctrl.m_cells[0].left + 1, ctrl.m_cells[0].top + 1), 0xFF000000u);
    EXPECT_NE(Pixel(ctrl.m_cells[1].left + 1, ctrl.m_cells[1].top + 1), 0xFF000000u) << "selected cell's gradient";
}

TEST_F(StateList, SidewaysDragCarriesTheStateCellByCell)
{
    Fill(4, 0);
    rec.Clear();
    headless.MoveMouse(kLeft + Centre(0).x, kTop + Centre(0).y);
    headless.Press();
    // Visits every cell on the way and pumps after each move, so the state changes places one
    // neighbour at a time.
    for (int i = 1; i < 4; ++i) {
        headless.MoveMouse(kLeft + Centre(i).x, kTop + Centre(i).y);
        headless.RunUntilIdle();
    }
    EXPECT_TRUE(ctrl.m_bDragging);
    headless.Advance(60);
    headless.RunUntilIdle();
    headless.Release();
    headless.RunUntilIdle();
    // State 1 passes 2, 3 and 4 in turn, which each shift one cell to the left. The selection goes
    // with the carried state and ends at index 3.
    EXPECT_EQ(ctrl.m_ids, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(ctrl.m_nSelected, 3);
    ASSERT_FALSE(Sent().empty());
    // Only the last message is compared, so the test does not fix what may be sent before it.
    EXPECT_EQ(Sent().back().first, WM_STATE_MOVED);
    EXPECT_EQ(Sent().back().second, (std::pair<WPARAM, LPARAM>{3, 0}));
}

TEST_F(StateList, VerticalOrShortMovesDoNotDrag)
{
    // The state to be pressed is already selected, so the press sends no selection report that
    // would upset the empty log expected at the end.
    Fill(3, 1);
    rec.Clear();
    const CPoint c = Centre(1);
    headless.MoveMouse(kLeft + c.x, kTop + c.y);
    headless.Press();
    // 5 pixels sideways with 15 downwards is not taken as a drag; the next move, 6 pixels to the
    // left of the press and level with it, is.
    headless.MoveMouse(kLeft + c.x + 5, kTop + c.y + 15);
    headless.RunUntilIdle();
    EXPECT_FALSE(ctrl.m_bDragging);
    headless.MoveMouse(kLeft + c.x - 6, kTop + c.y);
    headless.RunUntilIdle();
    EXPECT_TRUE(ctrl.m_bDragging);
    headless.Release();
    headless.RunUntilIdle();
    // A drag that leaves the order unchanged sends nothing, although it really began.
    EXPECT_TRUE(Sent().empty()) << "ended on its own cell";
}

TEST_F(StateList, ButtonsAskToAddAndDelete)
{
    Fill(2, 0);
    rec.Clear();
    // The buttons only ask: the row sends a request to its parent, and the test sees one message
    // per click.
    headless.Click(kLeft + ctrl.m_addRect.CenterPoint().x, kTop + ctrl.m_addRect.CenterPoint().y);
    headless.RunUntilIdle();
    headless.Click(kLeft + ctrl.m_deleteRect.CenterPoint().x, kTop + ctrl.m_deleteRect.CenterPoint().y);
    headless.RunUntilIdle();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].first, WM_STATE_ADD);
    EXPECT_EQ(Sent()[1].first, WM_STATE_DELETE);
    // A click report from some other window is not a button of the row.
    CCartoonButton stranger;
    // wParam names the button that was clicked. This address belongs to neither button of the row,
    // so the count must stay at 2; SendMessage returns after handling, so no pumping is needed
    // before the check.
    ctrl.SendMessage(WM_BUTTON_CLICKED, WPARAM(&stranger), 0);
    EXPECT_EQ(Sent().size(), 2u);
}
