// The preview pane: drawn once by its owner, repainted from its bitmap.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/PreviewPane.h"

#include <gtest/gtest.h>

#include <memory>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Follows the pane's picture from its making with the window, through drawing by the owner and
// painting, to its rebuilding after it was freed. Drawing and showing are separate steps, so the
// tests change the picture, invalidate, drain the queue and only then read pixels from the
// top-level window. The colours are opaque, so a pixel read back can be compared exactly.
constexpr Gdiplus::ARGB WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, BLUE = 0xFF0000FF;

class PreviewPane : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CPreviewControl pane;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 260});
        ASSERT_NE(top, nullptr);
    }

    // The pane's pixel at its own client point, read from the top-level.
    Gdiplus::ARGB At(int x, int y)
    {
        auto pixels = headless.WindowPixels(top);
        Gdiplus::Color c;
        // The offset is the pane's corner in the tests that read pixels. The value for an
        // unreadable pixel equals none of the three colours, so a failed read cannot pass as a
        // match.
        if (!pixels || pixels->GetPixel(20 + x, 10 + y, &c) != Gdiplus::Ok)
            return 0xDEADBEEF;
        return c.GetValue();
    }
};

} // namespace

TEST_F(PreviewPane, CreateMakesAClientSizedPicture)
{
    ASSERT_TRUE(pane.Create(RECT{20, 10, 140, 110}, CWnd::FromHandle(top)));
    EXPECT_EQ(pane.GetDlgCtrlID(), 12001);
    // WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS, WS_CLIPCHILDREN and WS_TABSTOP.
    EXPECT_EQ(pane.GetStyle(), 0x56010000u);
    EXPECT_TRUE(GetClassLongPtrW(pane.m_hWnd, GCL_STYLE) & CS_DBLCLKS);
    ASSERT_NE(pane.m_picture.bitmap, nullptr);
    EXPECT_EQ(pane.m_picture.bitmap->GetWidth(), 120u);
    EXPECT_EQ(pane.m_picture.bitmap->GetHeight(), 100u);
    EXPECT_EQ(pane.m_background, 0xFF000000u);
}

TEST_F(PreviewPane, CreateReportsAFailedWindowCreation)
{
    HWND dead = rec.Create(WS_POPUP, RECT{0, 0, 50, 50});
    DestroyWindow(dead);
    CWnd parent;
    parent.m_hWnd = dead;
    EXPECT_FALSE(pane.Create(RECT{0, 0, 10, 10}, &parent));
    EXPECT_EQ(pane.m_picture.bitmap, nullptr);
    // The stale handle must be gone before the wrapper's destructor runs.
    parent.m_hWnd = nullptr;
}

TEST_F(PreviewPane, DrawnOnceThenRepaintedFromItsBitmap)
{
    ASSERT_TRUE(pane.Create(RECT{20, 10, 140, 110}, CWnd::FromHandle(top)));
    // Takes effect at the next BeginDraw, which clears the picture to it.
    pane.m_background = WHITE;
    Gdiplus::Graphics* g = pane.BeginDraw();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g, pane.m_picture.graphics);
    Gdiplus::SolidBrush red{Gdiplus::Color(RED)};
    // Covers x 30 to 90 and y 20 to 80, so (60, 50) is its centre and (2, 2) stays background.
    g->FillEllipse(&red, 30, 20, 60, 60);
    pane.Invalidate();
    headless.RunUntilIdle();
    EXPECT_EQ(At(2, 2), WHITE);
    EXPECT_EQ(At(60, 50), RED);
    if (auto pixels = headless.WindowPixels(top))
        WriteZoomedPng(*pixels, 0, 0, 200, 160, 2, "widgets-preview-pane");

    // Later paints (and erasing, which does nothing) show the same picture
    // without the owner drawing again.
    for (int i = 0; i < 3; ++i) {
        pane.Invalidate(TRUE);
        headless.RunUntilIdle();
    }
    EXPECT_EQ(::SendMessageW(pane.m_hWnd, WM_ERASEBKGND, 0, 0), TRUE);
    EXPECT_EQ(At(60, 50), RED);
    EXPECT_EQ(At(119, 99), WHITE);

    // A second BeginDraw clears to the background; the next paint shows it.
    pane.m_background = BLUE;
    ASSERT_NE(pane.BeginDraw(), nullptr);
    // Still red, because BeginDraw changed only the bitmap and nothing has been painted since.
    EXPECT_EQ(At(60, 50), RED);
    pane.Invalidate();
    headless.RunUntilIdle();
    EXPECT_EQ(At(60, 50), BLUE);
    EXPECT_EQ(At(2, 2), BLUE);
}

TEST_F(PreviewPane, PaintWithoutAPictureMakesOne)
{
    ASSERT_TRUE(pane.Create(RECT{20, 10, 140, 110}, CWnd::FromHandle(top)));
    pane.m_picture.Free();
    // BeginDraw does not make a missing picture; the next paint does.
    EXPECT_EQ(pane.BeginDraw(), nullptr);
    pane.Invalidate();
    headless.RunUntilIdle();
    ASSERT_NE(pane.m_picture.bitmap, nullptr);
    EXPECT_EQ(pane.m_picture.bitmap->GetWidth(), 120u);
    ASSERT_NE(pane.BeginDraw(), nullptr);
}
