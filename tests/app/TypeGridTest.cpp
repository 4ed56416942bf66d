// The type grid: the cell layout of groups and items, clicks and the message
// they send, the scroll position under wheel and relayout, and what the
// painted grid shows.

#include "app/TypeGrid.h"
#include "platform/backend/Headless.h"
#include "resources/PictureIds.h"
#include "tests/app/CanvasTestSupport.h"
#include "tests/support/PngDump.h"
#include "widgets/HelperSpace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using canvas_test::Png;
using canvas_test::Solid;

namespace {

constexpr int kLeft = 50;
constexpr int kTop = 40;

class TypeGrid : public ::testing::Test {
protected:
    void Make(int width, int height)
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + width, kTop + height});
        ASSERT_NE(top, nullptr);
        auto frame = Png(IDB_GRID_ITEM_FRAME);
        auto selected = Png(IDB_GRID_ITEM_SELECTED);
        ASSERT_TRUE(grid.Create(CWnd::FromHandle(top), RECT{0, 0, width, height}, frame.get(), selected.get()));
    }
    // Groups of the given sizes; item ids are 100 x group + position.
    void Fill(const std::vector<int>& sizes)
    {
        auto source = Solid(64, 32, 0xFF2080E0);
        for (int g = 0; g < int(sizes.size()); ++g) {
            grid.AddGroup(L"G", g, nullptr);
            for (int k = 0; k < sizes[size_t(g)]; ++k)
                grid.AddItem(CString(), g, source.get(), UINT_PTR(100 * g + k));
        }
    }
    std::vector<WPARAM> Selections() const
    {
        std::vector<WPARAM> ids;
        for (const auto& r : rec.Log())
            if (r.hwnd == top && r.message == WM_TYPE_SELECTED)
                ids.push_back(r.wParam);
        return ids;
    }
    void ClickClient(int x, int y) { headless.Click(kLeft + x, kTop + y); }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CTypeControl grid;
};

} // namespace

TEST_F(TypeGrid, LaysOutFiveColumnsAndGroupHeights)
{
    Make(978, 600);
    Fill({0, 6, 1});
    grid.Relayout(TRUE);

    CTypeGroup* empty = grid.FindGroup(0);
    CTypeGroup* six = grid.FindGroup(1);
    CTypeGroup* one = grid.FindGroup(2);
    ASSERT_TRUE(empty && six && one);
    EXPECT_EQ(empty->header.top, 0);
    EXPECT_EQ(six->header.top, 50);                       // an empty group is just its header
    EXPECT_EQ(one->header.top, 50 + 50 + 2 * 174 + 2);    // six items, five columns: two rows
    EXPECT_EQ(six->header.right, 978 - 15);

    const int lefts[] = {34, 226, 418, 610, 802, 34};
    int k = 0;
    for (auto& item : six->items) {
        EXPECT_EQ(item->cell.left, lefts[k]) << k;
        EXPECT_EQ(item->cell.top, 50 + 50 + 16 + (k / 5) * 174) << k;
        EXPECT_EQ(item->cell.right - item->cell.left, 128);
        ++k;
    }
    EXPECT_EQ(grid.ContentHeight(), one->header.top + 50 + 174 + 2 + 16);
}

TEST_F(TypeGrid, RefusesDuplicateGroupsAndItemsOfMissingGroups)
{
    Make(400, 300);
    grid.AddGroup(L"A", 3, new GCanvas);
    grid.AddGroup(L"B", 3, new GCanvas); // the icon is still taken and freed
    ASSERT_EQ(grid.Groups().size(), 1u);
    EXPECT_EQ(grid.FindGroup(3)->caption, L"A");
    auto source = Solid(10, 10, 0xFFFF0000);
    EXPECT_EQ(grid.AddItem(L"x", 4, source.get(), 1), nullptr);
    EXPECT_NE(grid.AddItem(L"x", 3, source.get(), 1), nullptr);
    EXPECT_EQ(grid.AddItem(L"y", 3, source.get(), 1), nullptr); // ids are unique
    EXPECT_EQ(grid.FindItem(2), nullptr);
    grid.SelectItem(grid.FindItem(1));
    grid.Clear();
    EXPECT_EQ(grid.FindItem(1), nullptr);
    EXPECT_EQ(grid.SelectedItem(), nullptr);
    EXPECT_TRUE(grid.Groups().empty());
}

TEST_F(TypeGrid, ClickOnACellSelectsAndNotifiesTheParent)
{
    Make(978, 600);
    Fill({7});
    grid.Relayout(TRUE);
    headless.RunUntilIdle();

    struct Case {
        int x, y;
        std::vector<WPARAM> expected;
    };
    const Case cases[] = {
        {34 + 5, 66 + 5, {0}},              // first cell
        {226 + 127, 66 + 127, {0, 1}},      // second cell, last pixel
        {226 + 128 + 5, 66 + 50, {0, 1}},   // between cells
        {400, 20, {0, 1}},                  // header
        {34 + 10, 66 + 174 + 10, {0, 1, 5}}, // second row
        {34 + 10, 66 + 174 + 10, {0, 1, 5, 5}}, // the selected cell again still reports
    };
    for (const Case& c : cases) {
        ClickClient(c.x, c.y);
        EXPECT_EQ(Selections(), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(grid.SelectedItem(), grid.FindItem(5));
    int marked = 0;
    for (auto& item : grid.FindGroup(0)->items)
        marked += item->selected;
    EXPECT_EQ(marked, 1);
}

TEST_F(TypeGrid, ShortContentDisablesScrollingAndTheWheel)
{
    Make(978, 600);
    Fill({3});
    grid.Relayout(TRUE);
    ClickClient(400, 20);
    headless.Wheel(-WHEEL_DELTA);
    headless.RunUntilIdle();
    EXPECT_EQ(grid.ScrollBar()->m_bEnabled, 0);
    EXPECT_EQ(grid.VerticalOffset(), 0);
}

TEST_F(TypeGrid, WheelMovesThirtyPixelsAndStopsAtTheEnds)
{
    Make(978, 300);
    Fill({10});                          // content 50 + 2 x 174 + 2 + 16 = 416
    grid.Relayout(TRUE);
    ASSERT_EQ(grid.ContentHeight(), 416);
    EXPECT_EQ(grid.ScrollBar()->m_bEnabled, 1);
    ClickClient(400, 20);

    const int afterDown[] = {-30, -60, -90, -116, -116};
    for (int expected : afterDown) {
        headless.Wheel(-WHEEL_DELTA * 3); // the size of the turn does not matter
        headless.RunUntilIdle();
        EXPECT_EQ(grid.VerticalOffset(), expected);
    }
    EXPECT_EQ(grid.ScrollBar()->m_nPos, 116);
    headless.Wheel(WHEEL_DELTA);
    headless.RunUntilIdle();
    EXPECT_EQ(grid.VerticalOffset(), -86);

    // A click lands on content shifted by the scroll position.
    ClickClient(34 + 10, 66 + 174 + 10 - 86);
    EXPECT_EQ(Selections().back(), WPARAM(5));
}

TEST_F(TypeGrid, RelayoutClampsOrReturnsToTop)
{
    Make(978, 300);
    Fill({10, 10});
    grid.Relayout(TRUE);
    ClickClient(400, 20);
    for (int i = 0; i < 40; ++i)
        headless.Wheel(-WHEEL_DELTA);
    headless.RunUntilIdle();
    const int end = grid.ContentHeight() - 300;
    ASSERT_EQ(grid.VerticalOffset(), -end);

    // Fewer items: the view ends at the new content's end.
    grid.Clear();
    Fill({10});
    grid.Relayout(FALSE);
    EXPECT_EQ(grid.VerticalOffset(), -(416 - 300));
    grid.Relayout(TRUE);
    EXPECT_EQ(grid.VerticalOffset(), 0);

    // Scroll-bar drags move the view.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(5, 40), 0); // a thumb drag
    EXPECT_EQ(grid.VerticalOffset(), -40);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(8, 0), 0); // end of the drag keeps it
    EXPECT_EQ(grid.VerticalOffset(), -40);
}

TEST_F(TypeGrid, PaintsBackgroundPicturesAndCaptions)
{
    Make(978, 420);
    grid.AddGroup(L"圆表", 0, Solid(32, 32, 0xFFFFFF00).release());
    auto wide = Solid(64, 32, 0xFF2080E0);
    grid.AddItem(L"Plot", 0, wide.get(), 1);
    grid.AddItem(CString(), 0, wide.get(), 2);
    grid.SelectItem(grid.FindItem(2));
    grid.Relayout(TRUE);
    grid.Invalidate(TRUE);
    headless.RunUntilIdle();

    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "type_grid");
    auto at = [&](int x, int y) {
        Gdiplus::Color c;
        shot->GetPixel(x, y, &c);
        return c.GetValue() & 0xFFFFFF;
    };
    EXPECT_EQ(at(5, 300), 0x3C3C3Cu);          // background
    EXPECT_EQ(at(34 + 64, 66 + 64), 0x2080E0u); // picture fitted into the cell, centred
    EXPECT_EQ(at(34 + 64, 66 + 10), 0x3C3C3Cu); // above the 2:1 picture, nothing (transparent)
    EXPECT_EQ(at(20 + 16, 15 + 16), 0xFFFF00u); // group icon

    // White caption text under the first picture only (below the frames' glow).
    auto hasText = [&](int x0) {
        for (int y = 66 + 146; y < 66 + 159; ++y)
            for (int x = x0; x < x0 + 128; ++x)
                if ((at(x, y) & 0xFF) > 0xC0 && ((at(x, y) >> 16) & 0xFF) > 0xC0)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasText(34));
    EXPECT_FALSE(hasText(226));
}
