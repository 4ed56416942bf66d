// Skin slices and frames: what a slice copies, when a frame renders its
// cache and when it reuses it.

#include "app/SkinPieces.h"

#include <gtest/gtest.h>

namespace {

// A 20 x 20 skin: red left half, blue right half.
void MakeSkin(GCanvas& skin)
{
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(skin.Create(20, 20, Gdiplus::SmoothingModeDefault, nullptr));
    Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000)), blue(Gdiplus::Color(0xFF0000FF));
    skin.graphics->FillRectangle(&red, 0, 0, 10, 20);
    skin.graphics->FillRectangle(&blue, 10, 0, 10, 20);
}

Gdiplus::ARGB Pixel(GCanvas& c, int x, int y)
{
    Gdiplus::Color color;
    c.bitmap->GetPixel(x, y, &color);
    return color.GetValue();
}

void CutFrame(CSkinFrame& frame, GCanvas* skin)
{
    // Corners 4 x 4 from the red half, edges from the blue half.
    for (int i = 0; i < 8; ++i) {
        // Slices 0 to 3 are the corners and read from x 0, in the red half; 4 to 7 are the edges
        // and read from x 12, in the blue half that starts at 10.
        CSkinSlice& s = frame.slices[i];
        s.source = skin;
        s.x = i < 4 ? 0 : 12;
        s.y = 0;
        s.width = 4;
        s.height = 4;
        s.Extract();
        // Extract has already copied the pixels, so the frame must draw from its slices alone;
        // dropping the source here proves that.
        s.source = nullptr;
    }
}

} // namespace

TEST(SkinSlice, CopiesItsRectangleAndStaysBlankWithoutASource)
{
    GCanvas skin;
    MakeSkin(skin);
    CSkinSlice slice;
    slice.source = &skin;
    // The slice covers columns 8 to 11 of the skin and so straddles the colour change at 10: its
    // own columns 0 and 1 are red, 2 and 3 are blue.
    slice.x = 8;
    slice.y = 2;
    slice.width = 4;
    slice.height = 3;
    slice.Extract();
    ASSERT_FALSE(slice.canvas.IsEmpty());
    EXPECT_EQ(slice.canvas.bitmap->GetWidth(), 4u);
    EXPECT_EQ(slice.canvas.bitmap->GetHeight(), 3u);
    EXPECT_EQ(Pixel(slice.canvas, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(slice.canvas, 2, 1), 0xFF0000FFu);

    // Extracting again from a canvas that was never created must replace the earlier copy with a
    // transparent one of the same size. The shift by 24 leaves the alpha byte, which is 0 for a
    // blank pixel.
    GCanvas empty;
    slice.source = &empty;
    slice.Extract();
    ASSERT_FALSE(slice.canvas.IsEmpty());
    EXPECT_EQ(slice.canvas.bitmap->GetWidth(), 4u);
    EXPECT_EQ(Pixel(slice.canvas, 1, 1) >> 24, 0u);
}

TEST(SkinFrame, RendersOncePerSizeUntilTheCacheIsFreed)
{
    GCanvas skin;
    MakeSkin(skin);
    CSkinFrame frame;
    CutFrame(frame, &skin);
    frame.width = 30;
    frame.height = 20;

    GCanvas target;
    ASSERT_TRUE(target.Create(60, 40, Gdiplus::SmoothingModeDefault, nullptr));
    frame.Draw(target.graphics);
    frame.Draw(target.graphics);
    // The second draw copies the cached picture, so only one rendering is counted.
    EXPECT_EQ(frame.m_renderCount, 1);
    EXPECT_EQ(Pixel(target, 1, 1), 0xFFFF0000u);   // a corner
    EXPECT_EQ(Pixel(target, 15, 1), 0xFF0000FFu);  // the top edge
    EXPECT_EQ(Pixel(target, 40, 1) >> 24, 0u);     // outside the frame

    // A new size without freeing keeps the old rendering.
    frame.width = 50;
    // The cache is not compared with the new width: whoever changes the size must free it, or the
    // old 30 pixel wide picture is drawn again and x 40 stays blank.
    frame.Draw(target.graphics);
    EXPECT_EQ(frame.m_renderCount, 1);
    EXPECT_EQ(Pixel(target, 40, 1) >> 24, 0u);

    frame.cache.Free();
    frame.Draw(target.graphics);
    EXPECT_EQ(frame.m_renderCount, 2);
    // At width 50 the corners take columns 0 to 3 and 46 to 49, so x 40 now falls on the blue top
    // edge and x 48 on the red right corner.
    EXPECT_EQ(Pixel(target, 40, 1), 0xFF0000FFu);
    EXPECT_EQ(Pixel(target, 48, 1), 0xFFFF0000u);
}

TEST(SkinFrame, DrawsWithBlankSlicesAndIgnoresAnEmptySize)
{
    GCanvas none;
    CSkinFrame frame;
    CutFrame(frame, &none);
    GCanvas target;
    ASSERT_TRUE(target.Create(20, 20, Gdiplus::SmoothingModeDefault, nullptr));
    frame.Draw(target.graphics);
    // The frame has not been given a size yet, so nothing is rendered and no cache is made.
    EXPECT_EQ(frame.m_renderCount, 0);
    frame.width = 10;
    frame.height = 10;
    frame.Draw(target.graphics);
    // Blank slices do not prevent a rendering; it is counted, and its result is transparent.
    EXPECT_EQ(frame.m_renderCount, 1);
    EXPECT_EQ(Pixel(target, 5, 5) >> 24, 0u);
    // There is no expectation to check here: the call must simply return when it has no graphics
    // to draw on.
    frame.Draw(nullptr);
}
