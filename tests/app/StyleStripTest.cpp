// The style strip: paging with the arrows and the arrows' enabled states, the
// easing of the row, clicks that select and reveal cut-off thumbnails, the
// caption drawn into a thumbnail, and the worker's frames on screen.

#include "app/StyleStrip.h"
#include "platform/backend/Headless.h"
#include "resources/PictureIds.h"
#include "tests/app/CanvasTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using canvas_test::Png;
using canvas_test::Solid;

namespace {

constexpr int kLeft = 40;
constexpr int kTop = 60;
constexpr int kWidth = 352; // inner area 300
constexpr int kHeight = 97;

Gdiplus::ARGB Pixel(Gdiplus::Bitmap* b, int x, int y)
{
    Gdiplus::Color c;
    b->GetPixel(x, y, &c);
    return c.GetValue();
}

class StyleStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight});
        ASSERT_NE(top, nullptr);
        auto skin = Png(IDB_STYLE_STRIP);
        auto frame = Png(IDB_STRIP_ITEM_FRAME);
        auto selected = Png(IDB_STRIP_ITEM_SELECTED);
        ASSERT_TRUE(strip.Create(CWnd::FromHandle(top), RECT{0, 0, kWidth, kHeight}, skin.get(), frame.get(),
                                 selected.get()));
    }
    void Fill(int count)
    {
        strip.Clear();
        auto source = Solid(40, 40, 0xFFD02020);
        for (int s = 0; s < count; ++s)
            strip.AddItem(source.get(), CString(), s);
        strip.Rewind();
    }
    void Page(CCartoonButton& arrow) { strip.SendMessage(WM_BUTTON_CLICKED, WPARAM(&arrow), 0); }
    std::vector<WPARAM> Selections() const
    {
        std::vector<WPARAM> ids;
        for (const auto& r : rec.Log())
            if (r.hwnd == top && r.message == WM_SUBTYPE_SELECTED)
                ids.push_back(r.wParam);
        return ids;
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CSubTypeControl strip;
};

} // namespace

TEST_F(StyleStrip, ItemsSitAtANinetySixPixelPitch)
{
    Fill(3);
    int k = 0;
    for (const auto& item : strip.Items()) {
        EXPECT_EQ(item->rect.left, 8 + 96 * k);
        EXPECT_EQ(item->rect.top, (kHeight - 80) / 2);
        ++k;
    }
    EXPECT_EQ(strip.ContentRight(), 3 * 96);
    EXPECT_EQ(strip.InnerArea().left, 26);
    EXPECT_EQ(strip.InnerArea().right, kWidth - 26);
}

TEST_F(StyleStrip, NarrowContentDisablesBothArrows)
{
    Fill(3); // 288 <= 300
    EXPECT_TRUE(strip.m_btnLeft.m_bDisabled);
    EXPECT_TRUE(strip.m_btnRight.m_bDisabled);
    Fill(4);
    EXPECT_TRUE(strip.m_btnLeft.m_bDisabled);
    EXPECT_FALSE(strip.m_btnRight.m_bDisabled);
}

TEST_F(StyleStrip, ArrowsPageByTheInnerWidthAndStopAtTheEnds)
{
    Fill(8); // content 768, 2.56 inner widths
    struct Step {
        bool right;
        int target;
        bool leftDisabled, rightDisabled;
    };
    const Step steps[] = {
        {true, 300, false, false},
        {true, 768 - 300, false, true}, // the end: content right - inner width
        {false, 168, false, false},
        {false, 0, true, false}, // less than a page left: back to the start
    };
    for (const Step& s : steps) {
        Page(s.right ? strip.m_btnRight : strip.m_btnLeft);
        EXPECT_EQ(strip.TargetPosition(), s.target);
        EXPECT_EQ(bool(strip.m_btnLeft.m_bDisabled), s.leftDisabled) << s.target;
        EXPECT_EQ(bool(strip.m_btnRight.m_bDisabled), s.rightDisabled) << s.target;
    }
    EXPECT_EQ(strip.CurrentPosition(), 0); // the row only glides on the worker's ticks

    // A real press on the right arrow pages too.
    headless.RunUntilIdle();
    headless.Click(kLeft + kWidth - 10, kTop + 40);
    EXPECT_EQ(strip.TargetPosition(), 300);
}

TEST_F(StyleStrip, EasingStepsFollowTheRemainingDistance)
{
    Fill(30);
    struct Case {
        int from, to;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {0, 2, {1, 2}},
        {0, 17, {3, 6, 9, 12, 15, 16, 17}},
        {0, 200, {20, 40}},
        {200, 0, {180}},
    };
    for (const Case& c : cases) {
        strip.Rewind();
        strip.SetTargetPosition(c.from);
        while (strip.CurrentPosition() != c.from)
            strip.RenderFrame();
        strip.SetTargetPosition(c.to);
        for (int expected : c.positions) {
            EXPECT_EQ(strip.RenderFrame(), 1);
            EXPECT_EQ(strip.CurrentPosition(), expected) << c.from << "->" << c.to;
        }
    }
    // At rest with nothing to redraw no frame is made.
    while (strip.CurrentPosition() != strip.TargetPosition())
        strip.RenderFrame();
    EXPECT_EQ(strip.RenderFrame(), 0);
}

TEST_F(StyleStrip, ClicksSelectAndRevealCutOffItems)
{
    Fill(8);
    headless.RunUntilIdle();
    // Item 3 spans 296..376: cut off at the right edge (300).
    headless.Click(kLeft + 26 + 298, kTop + 40);
    EXPECT_EQ(strip.TargetPosition(), 376 + 8 - 300); // ends one gap before the right edge
    EXPECT_FALSE(strip.m_btnLeft.m_bDisabled);
    EXPECT_EQ(Selections(), std::vector<WPARAM>{3});
    EXPECT_EQ(strip.SelectedItem(), strip.FindItem(3));

    // Still gliding: a click on a cut-off item only selects it.
    headless.Click(kLeft + 26 + 298, kTop + 40);
    EXPECT_EQ(strip.TargetPosition(), 84);
    EXPECT_EQ(Selections(), std::vector<WPARAM>{3}); // already selected: nothing sent

    // Between items, on the arrows' side of the inner area: nothing.
    headless.Click(kLeft + 26 + 92, kTop + 40);
    EXPECT_EQ(Selections(), std::vector<WPARAM>{3});
    headless.Click(kLeft + 26 + 10, kTop + 40);
    EXPECT_EQ(Selections(), (std::vector<WPARAM>{3, 0}));
}

TEST_F(StyleStrip, CaptionSitsAtThePicturesLowerRight)
{
    auto source = Solid(8, 8, 0x00000000);
    strip.AddItem(source.get(), L"Current", 0);
    strip.AddItem(source.get(), CString(), 1);
    auto greyIn = [&](int id) {
        Gdiplus::Bitmap* b = strip.FindItem(id)->picture.bitmap;
        int found = 0;
        for (int y = 60; y < 80; ++y)
            for (int x = 30; x < 80; ++x)
                if ((Pixel(b, x, y) >> 24) > 0x40)
                    ++found;
        return found;
    };
    EXPECT_GT(greyIn(0), 10);
    EXPECT_EQ(greyIn(1), 0);
}

TEST_F(StyleStrip, WorkerGlidesAndTheWindowShowsItsFrames)
{
    Fill(8);
    strip.SelectItem(strip.FindItem(4));
    Page(strip.m_btnRight);
    strip.StartWorker();
    // The worker sleeps on the test clock: advance it tick by tick.
    for (int tick = 0; tick < 200 && strip.CurrentPosition() != 300; ++tick) {
        headless.RunUntil([&] { return false; }, 2);
        headless.Advance(30);
    }
    ASSERT_EQ(strip.CurrentPosition(), 300);
    strip.StopWorker();
    strip.Invalidate(FALSE);
    headless.RunUntilIdle();

    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "style_strip");
    // Item 4 (392..472 in content) at 392 - 300 + 26 on screen, its picture's
    // red centre showing.
    EXPECT_EQ(Pixel(shot.get(), 26 + 92 + 40, 8 + 40) & 0xFFFFFF, 0xD02020u);
    // Content x 175 (inside item 1 at rest) now falls between items 4 and 5.
    EXPECT_NE(Pixel(shot.get(), 26 + 175, 8 + 40) & 0xFFFFFF, 0xD02020u);
}

TEST_F(StyleStrip, RewindWhileTheWorkerGlidesSharesItsLock)
{
    // A thread of its own stands in for the scroll worker, with nothing but
    // the strip's locks between it and the owner's rewinds (the thread
    // sanitizer build checks that every access to the positions is locked).
    Fill(8);
    Page(strip.m_btnRight);
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            strip.RenderFrame();
    });
    for (int i = 0; i < 50; ++i) {
        strip.Rewind();
        strip.SetTargetPosition(300);
    }
    worker.join();
    strip.Rewind();
    EXPECT_EQ(strip.CurrentPosition(), 0);
    EXPECT_EQ(strip.TargetPosition(), 0);
    EXPECT_TRUE(strip.m_btnLeft.m_bDisabled);
    EXPECT_FALSE(strip.m_btnRight.m_bDisabled);
}
