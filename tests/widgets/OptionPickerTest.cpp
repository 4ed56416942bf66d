// The option picker on the headless backend: when the button asks its
// provider for thumbnails, the face it paints, the grid pop-up's size, place
// and cells, and the messages of a pick.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/OptionPicker.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Opaque ARGB values, picked by option index modulo 8. Option 12 has index 2, so the tests expect
// pure blue for it.
constexpr Gdiplus::ARGB COLOURS[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                     0xFFFF00FF, 0xFF808080, 0xFF000080};

// Options with ids 10, 11, ... each a solid colour.
struct FakeProvider : CSelectOnePicture {
    int count;
    struct Call {
        int width, height, key;
    };
    // Points to the fixture's log, so a provider and the one that replaces it write to the same
    // list.
    std::vector<Call>* calls;

    FakeProvider(int n, std::vector<Call>* log) : count(n), calls(log) { m_columns = 4; }
    void RenderItems(std::vector<GPictureHolder*>& pictures, std::vector<int>& ids, int width, int height,
                     int key) override
    {
        // Logged ahead of the filter, so a request that matches no option is still counted.
        calls->push_back({width, height, key});
        for (int i = 0; i < count; ++i) {
            // With five options, key 12 lets only i = 2 through, while SELECT_ONE_ALL lets all
            // five through.
            if (key != SELECT_ONE_ALL && key != 10 + i)
                continue;
            auto* holder = new GPictureHolder;
            holder->CreateBitmap(nullptr, width, height);
            std::unique_ptr<Gdiplus::Graphics> g(holder->CreateGraphics(Gdiplus::SmoothingModeDefault));
            Gdiplus::SolidBrush brush{Gdiplus::Color(COLOURS[i % 8])};
            g->FillRectangle(&brush, 0, 0, width, height);
            // The two lists run in parallel: a picture and its id must be added together to share
            // an index. The holder goes to the caller as a raw pointer and the provider keeps no
            // copy.
            pictures.push_back(holder);
            ids.push_back(10 + i);
        }
    }
};

// The page is a top-level at (100, 100); the button sits at client (300, 400),
// screen (400, 500)-(428, 528); its pop-up's anchor is (414, 507).
class OptionPicker : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWnd page;
    CBtnSelectOne button;
    std::vector<FakeProvider::Call> calls;
    std::vector<int> changes; // selected ids the page read on its notification
    HWND gridWnd = nullptr;
    std::vector<bool> gridAlive; // whether the grid still existed then

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 1000, 800}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                             if (msg == WM_SELECT_ONE_CHANGED) {
                                 // The id is read while the notice is being handled, which proves
                                 // that the button was already updated when it was sent.
                                 changes.push_back(reinterpret_cast<CBtnSelectOne*>(wParam)->m_selectedId);
                                 gridAlive.push_back(gridWnd && ::IsWindow(gridWnd));
                                 return 0;
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        page.Attach(top);
    }
    void TearDown() override
    {
        button.DestroyWindow();
        // The window was made through the recorder and only attached here. Detaching keeps the
        // CWnd destructor from destroying it.
        page.Detach();
    }
    void MakeButton(int options, int selected)
    {
        ASSERT_TRUE(button.Create(RECT{300, 400, 360, 450}, new FakeProvider(options, &calls), &page, TRUE));
        button.m_selectedId = selected;
        // The id is set directly, so the thumbnail has to be requested afterwards; in the other
        // order the old selection would be rendered.
        button.UpdatePictures(FALSE);
        button.Invalidate();
        headless.RunUntilIdle();
    }
    CPopDlgSelectOne* OpenGrid()
    {
        headless.Click(410, 510);
        // An open grid holds the focus, which is how it is found. If something else has it, the
        // cast gives null and gridWnd is cleared too.
        auto* pop = dynamic_cast<CPopDlgSelectOne*>(CWnd::FromHandlePermanent(::GetFocus()));
        gridWnd = pop ? pop->m_hWnd : nullptr;
        return pop;
    }
    Gdiplus::Color Pixel(HWND hwnd, int x, int y)
    {
        auto pixels = headless.WindowPixels(hwnd);
        Gdiplus::Color c(0xDEADBEEF);
        if (pixels)
            pixels->GetPixel(x, y, &c);
        return c;
    }
    void ClickGrid(CPopDlgSelectOne* grid, int x, int y)
    {
        RECT r;
        ::GetWindowRect(grid->m_hWnd, &r);
        // Time moves on first, which sets this click apart from the one that opened the grid.
        headless.Advance(1000);
        headless.Click(r.left + x, r.top + y);
    }
};

} // namespace

TEST_F(OptionPicker, TheButtonRendersOnlyTheSelectedOptionWhenTheSelectionChanges)
{
    MakeButton(5, 12);
    EXPECT_EQ(button.m_renderMode, 0);
    EXPECT_EQ(button.GetDlgCtrlID(), 1000);
    RECT r;
    ::GetWindowRect(button.m_hWnd, &r);
    // The rectangle passed to Create was 60 by 50, so its size is not what decides the button's
    // width.
    EXPECT_EQ(r.right - r.left, 28);
    // Create's UpdatePictures(TRUE) renders nothing in mode 0; FALSE asks
    // for the selected option at the button's size less the margins.
    ASSERT_EQ(calls.size(), 1u);
    // 28 less one pixel on either side.
    EXPECT_EQ(calls[0].width, 26);
    EXPECT_EQ(calls[0].height, 26);
    EXPECT_EQ(calls[0].key, 12);
    EXPECT_EQ(button.m_ids, (std::vector<int>{12}));

    button.SetProvider(new FakeProvider(5, &calls));
    EXPECT_EQ(calls.size(), 1u);
    // The modes answer opposite flags: mode 0 renders the selected option on FALSE and nothing on
    // TRUE, mode 1 renders all options on TRUE and nothing on FALSE.
    button.m_renderMode = 1;
    button.UpdatePictures(FALSE);
    EXPECT_EQ(calls.size(), 1u);
    button.UpdatePictures(TRUE);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].key, SELECT_ONE_ALL);
    EXPECT_EQ(button.m_ids.size(), 5u);
}

TEST_F(OptionPicker, FaceShowsTheSelectedThumbnailOrADarkFill)
{
    MakeButton(5, 12);
    // The button is drawn into its parent's pixels, so its centre is at 300 + 14, 400 + 14.
    EXPECT_EQ(Pixel(top, 314, 414).GetValue(), COLOURS[2]);
    EXPECT_EQ(Pixel(top, 300, 400).GetValue(), SkinColor1Opaque()); // corner keeps the skin colour
    EXPECT_EQ(Pixel(top, 314, 400).GetValue(), 0xFF999999u);
    if (auto pixels = headless.WindowPixels(top))
        WriteZoomedPng(*pixels, 296, 396, 36, 36, 8, "widgets-option-button");

    ::EnableWindow(top, FALSE);
    button.Invalidate();
    headless.RunUntilIdle();
    const Gdiplus::Color dim = Pixel(top, 314, 414);
    // The blue channel of the thumbnail is 255, and a dimming layer of value 60 at 70 percent
    // leaves 42 + 76.5 = 118.5. It is the page that is disabled here, not the button.
    EXPECT_NEAR(dim.GetB(), 0.7 * 60 + 0.3 * 255, 3);
    ::EnableWindow(top, TRUE);

    button.m_selectedId = SELECT_ONE_NONE;
    button.UpdatePictures(FALSE);
    button.Invalidate();
    headless.RunUntilIdle();
    EXPECT_EQ(Pixel(top, 314, 414).GetValue(), 0xFF323232u);
}

TEST(OptionGridPlacement, SizeFromTheOptionCountAndClampsToTheWorkArea)
{
    CPopDlgSelectOne grid; // defaults: cells 56 x 50, margin 6, 4 columns
    // Each column adds 57 and each row 51 to a frame of 23: four columns give 23 + 228 = 251, and
    // five options need two rows, 23 + 102 = 125. With no options only the frame's height is left,
    // but the width stays.
    struct Case {
        int n, ax, ay;
        RECT work;
        RECT expected;
    } cases[] = {
        {5, 414, 507, {0, 0, 1920, 1040}, {289, 382, 540, 507}},   // 2 rows: 251 x 125
        {0, 414, 507, {0, 0, 1920, 1040}, {289, 484, 540, 507}},   // empty: 251 x 23
        {5, 414, 60, {0, 0, 1920, 1040}, {289, 0, 540, 125}},      // top clamp
        {5, 414, 60, {0, 40, 1920, 1040}, {289, 40, 540, 165}},    // task bar at the top
        {5, 1900, 507, {0, 0, 1920, 1040}, {1669, 382, 1920, 507}}, // right edge
        {5, 100, 507, {0, 0, 200, 1040}, {-51, 382, 200, 507}},    // wider than the work area
    };
    for (const Case& k : cases) {
        grid.m_anchorX = k.ax;
        grid.m_anchorY = k.ay;
        // The anchor is the middle of the bottom edge: 414 - 125 = 289 and 507 - 125 = 382.
        // Clamping moves the window and keeps its size, so an anchor at y = 60 ends up above the
        // bottom edge. On the right, 1920 - 251 = 1669. If the work area is too narrow, the right
        // edge wins and the left goes to 200 - 251 = -51.
        const RECT r = grid.PlaceWindow(k.n, k.work);
        EXPECT_EQ(r.left, k.expected.left) << k.n << " at " << k.ax << "," << k.ay;
        EXPECT_EQ(r.top, k.expected.top);
        EXPECT_EQ(r.right, k.expected.right);
        EXPECT_EQ(r.bottom, k.expected.bottom);
    }
    // Cell 4 is the first of row 2.
    const RECT cell = grid.CellRect(4);
    EXPECT_EQ(cell.left, 6 + 4 + 10);
    EXPECT_EQ(cell.top, 6 + 2 + 51 + 7);
    // CellRect gives the picture's area, not the whole cell: 56 less 10 on both sides is 36.
    EXPECT_EQ(cell.right - cell.left, 36);
}

TEST_F(OptionPicker, PickingAnotherCellUpdatesTheButtonAndPostsToThePage)
{
    MakeButton(5, 12);
    CPopDlgSelectOne* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    // Kept apart from the object, so the window can still be asked about once the grid has closed.
    HWND hwnd = grid->m_hWnd;
    RECT r;
    ::GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.bottom, 507);
    EXPECT_EQ(r.right - r.left, 251);
    EXPECT_EQ(grid->m_ids, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(calls.back().key, SELECT_ONE_ALL);
    // The grid asks for its own thumbnails at the cell's picture size and does not reuse the
    // button's 26 pixel one.
    EXPECT_EQ(calls.back().width, 36);
    // The selected cell sits on the blue band.
    const RECT sel = grid->CellRect(2);
    // Four pixels left of the picture is still inside the cell's padding, so the band shows there
    // and not the thumbnail.
    const Gdiplus::Color band = Pixel(hwnd, sel.left - 4, sel.top + 10);
    EXPECT_GT(band.GetB(), 0xB0);
    EXPECT_LT(band.GetR(), 0x70);
    EXPECT_EQ(Pixel(hwnd, sel.left + 10, sel.top + 10).GetValue(), COLOURS[2]);
    if (auto pixels = headless.WindowPixels(hwnd))
        WriteZoomedPng(*pixels, 0, 0, 251, 125, 2, "widgets-option-grid");

    const RECT pick = grid->CellRect(4);
    ClickGrid(grid, pick.left + 5, pick.top + 5);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(button.m_selectedId, 14);
    EXPECT_EQ(button.m_ids, (std::vector<int>{14}));
    // One entry means a single notice for the pick, and cell 4 stands for id 10 + 4 = 14.
    EXPECT_EQ(changes, (std::vector<int>{14}));
    EXPECT_EQ(gridAlive, (std::vector<bool>{true})) << "the page's notice comes before the grid's close";
}

TEST_F(OptionPicker, TheSelectedCellOnlyClosesAndGapsDragTheGrid)
{
    MakeButton(5, 12);
    CPopDlgSelectOne* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    HWND hwnd = grid->m_hWnd;
    // Between a cell's picture and its border: no pick, the pop-up stays.
    const RECT cell = grid->CellRect(1);
    // Three pixels left of the picture falls in the 10 pixel padding, so a hit needs the picture
    // itself and not just the cell.
    ClickGrid(grid, cell.left - 3, cell.top + 5);
    EXPECT_TRUE(::IsWindow(hwnd));
    const RECT same = grid->CellRect(2);
    ClickGrid(grid, same.left + 5, same.top + 5);
    EXPECT_FALSE(::IsWindow(hwnd));
    // Picking the option already selected closes the grid without a notice, so the page hears only
    // of real changes.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(button.m_selectedId, 12);

    grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    hwnd = grid->m_hWnd;
    ::SetFocus(top);
    // Losing the focus also dismisses the grid; the queue is run before the window is checked.
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(changes.empty());
}

TEST_F(OptionPicker, AButtonWithoutAProviderOpensNothing)
{
    ASSERT_TRUE(button.Create(RECT{300, 400, 360, 450}, nullptr, &page, TRUE));
    headless.Click(410, 510);
    EXPECT_EQ(dynamic_cast<CPopDlgSelectOne*>(CWnd::FromHandlePermanent(::GetFocus())), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST(OptionSpecialCells, PicturesAreFittedAndCentred)
{
    Headless headless;
    struct Case {
        void (*draw)(Gdiplus::Graphics*, int, int);
        int w, h;
        POINT outside, inside;
    } cases[] = {
        {DrawCustomPictureOption, 80, 40, {10, 20}, {40, 20}},
        {DrawEmptyOptionPicture, 40, 80, {20, 10}, {20, 40}},
    };
    for (const Case& k : cases) {
        // A new ARGB bitmap starts fully transparent, so alpha 0 at the outside point means that
        // nothing was drawn there. That point lies off centre along the longer side, and the
        // inside point is the exact middle.
        Gdiplus::Bitmap bitmap(k.w, k.h, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        k.draw(&g, k.w, k.h);
        Gdiplus::Color c;
        bitmap.GetPixel(k.outside.x, k.outside.y, &c);
        EXPECT_EQ(c.GetA(), 0);
        bitmap.GetPixel(k.inside.x, k.inside.y, &c);
        EXPECT_GT(c.GetA(), 0);
        WriteZoomedPng(bitmap, 0, 0, k.w, k.h, 4, k.w > k.h ? "widgets-option-custom" : "widgets-option-none");
    }
}
