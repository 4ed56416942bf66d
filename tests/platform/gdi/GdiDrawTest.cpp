// Fills, frames, rectangles, lines and block copies, probed pixel by pixel.

#include "platform/gdiplus/Gdiplus.h"
#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

TEST(GdiDraw, FillAndFrameRectCoverExactlyTheirPixels)
{
    MemCanvas c(20, 20);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // Covers columns 2 to 7 and rows 3 to 8, since the right and bottom edges are exclusive.
    RECT r{2, 3, 8, 9};
    EXPECT_EQ(FillRect(c.dc, &r, blue), 1);
    EXPECT_EQ(c.At(2, 3), 0xFF0000FFu);
    EXPECT_EQ(c.At(7, 8), 0xFF0000FFu);
    EXPECT_EQ(c.At(8, 8), 0u) << "right edge exclusive";
    EXPECT_EQ(c.At(7, 9), 0u) << "bottom edge exclusive";
    EXPECT_EQ(c.At(1, 3), 0u);

    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The frame is one pixel wide and lies inside the rectangle: columns 10 and 14, rows 10 and
    // 13. The interior starts at (11, 11).
    RECT f{10, 10, 15, 14};
    EXPECT_EQ(FrameRect(c.dc, &f, red), 1);
    EXPECT_EQ(c.At(10, 10), 0xFFFF0000u);
    EXPECT_EQ(c.At(14, 13), 0xFFFF0000u);
    EXPECT_EQ(c.At(12, 10), 0xFFFF0000u);
    EXPECT_EQ(c.At(14, 11), 0xFFFF0000u);
    EXPECT_EQ(c.At(11, 11), 0u) << "inside left alone";
    EXPECT_EQ(c.At(15, 10), 0u);
    EXPECT_EQ(c.At(10, 14), 0u);

    // A system colour index + 1 works as a brush; a null brush draws nothing.
    RECT s{0, 0, 1, 1};
    // The index travels in the handle itself. The + 1 keeps colour index 0 apart from a null
    // handle.
    EXPECT_EQ(FillRect(c.dc, &s, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1))), 1);
    EXPECT_EQ(c.At(0, 0), Opaque(GetSysColor(COLOR_BTNFACE)));
    // Drawing nothing still counts as success, so the result is 1 and the pixel keeps the blue
    // from the first fill.
    EXPECT_EQ(FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 1);
    EXPECT_EQ(c.At(2, 3), 0xFF0000FFu);
    // Bad brushes and empty rectangles change nothing.
    DeleteObject(red);
    // The handle in red is stale after the delete. It and a colour index past the end of the table
    // both give 0.
    EXPECT_EQ(FillRect(c.dc, &r, red), 0);
    EXPECT_EQ(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(uintptr_t(26 + 100))), 0);
    // Left lies beyond right and top beyond bottom. Such a rectangle is empty but no error, so the
    // result is 1, whereas a null pointer gives 0.
    RECT inverted{8, 9, 2, 3};
    EXPECT_EQ(FillRect(c.dc, &inverted, blue), 1);
    EXPECT_EQ(FillRect(c.dc, nullptr, blue), 0);
    EXPECT_EQ(c.At(9, 9), 0u);
    c.Save("gdi_fill_frame");
    DeleteObject(blue);
}

TEST(GdiDraw, RectangleAndLinesUseThePenAndBrush)
{
    MemCanvas c(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(c.dc, pen);
    SelectObject(c.dc, brush);
    // The shape covers 1 to 5 both ways: the pen takes the outer ring and the brush fills 2 to 4.
    EXPECT_TRUE(Rectangle(c.dc, 1, 1, 6, 6));
    EXPECT_EQ(c.At(1, 1), 0xFFFF0000u);
    EXPECT_EQ(c.At(5, 5), 0xFFFF0000u);
    EXPECT_EQ(c.At(3, 1), 0xFFFF0000u);
    EXPECT_EQ(c.At(3, 3), 0xFF00FF00u);
    EXPECT_EQ(c.At(6, 6), 0u);

    // A null pen: the fill alone, one pixel smaller on the right and bottom.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Rectangle(c.dc, 10, 10, 15, 15));
    EXPECT_EQ(c.At(10, 10), 0xFF00FF00u);
    EXPECT_EQ(c.At(13, 13), 0xFF00FF00u);
    EXPECT_EQ(c.At(14, 14), 0u);

    // A line stops short of its end point, which becomes the position.
    SelectObject(c.dc, pen);
    POINT prev{};
    EXPECT_TRUE(MoveToEx(c.dc, 0, 18, &prev));
    EXPECT_TRUE(LineTo(c.dc, 10, 18));
    EXPECT_EQ(c.At(0, 18), 0xFFFF0000u);
    EXPECT_EQ(c.At(9, 18), 0xFFFF0000u);
    EXPECT_EQ(c.At(10, 18), 0u);
    // MoveToEx hands back the position it replaces, which is how the end point of the line before
    // becomes visible: (10, 18), though that pixel was not drawn.
    MoveToEx(c.dc, 0, 0, &prev);
    EXPECT_EQ(prev.x, 10);
    EXPECT_EQ(prev.y, 18);

    // Dotted: three on, three off.
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    SelectObject(c.dc, dot);
    MoveToEx(c.dc, 0, 16, nullptr);
    LineTo(c.dc, 12, 16);
    const uint32_t expected[12] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    // A gap pixel only has to differ from the blue of the pen. Its actual colour is not checked.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(c.At(x, 16) == 0xFF0000FFu, expected[x] == 1) << x;
    // Stock objects go back in first, so the pens and the brush are out of the DC when they are
    // deleted.
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dot);
    DeleteObject(pen);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(GdiDraw, BitBltCopiesPremultipliedPixelsWithinTheDestinationClip)
{
    MemCanvas src(10, 10);
    {
        // Half-transparent red, drawn by the drawing layer into the memory DC.
        Gdiplus::Graphics g(src.dc);
        Gdiplus::SolidBrush brush(Gdiplus::Color(128, 255, 0, 0));
        g.FillRectangle(&brush, 0, 0, 10, 10);
    }
    // The pixel is read back instead of computed, so the test does not depend on how
    // premultiplying rounds the red. The top byte is the alpha of 128.
    const uint32_t half = src.At(4, 4);
    EXPECT_EQ(half >> 24, 128u);

    MemCanvas dst(20, 20);
    IntersectClipRect(dst.dc, 0, 0, 15, 20);
    // The copy would cover columns 8 to 17. The clip ends it at 14, so column 15 stays empty, as
    // does column 7 on the other side.
    EXPECT_TRUE(BitBlt(dst.dc, 8, 2, 10, 10, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(8, 2), half) << "copied as it stands";
    EXPECT_EQ(dst.At(14, 11), half);
    EXPECT_EQ(dst.At(15, 5), 0u) << "clipped";
    EXPECT_EQ(dst.At(7, 5), 0u);

    // Source pixels beyond the source leave the destination alone.
    SelectClipRgn(dst.dc, nullptr);
    dst.Fill(RGB(0, 0, 255));
    // Starting at (5, 5) in a 10 x 10 source leaves 5 x 5 pixels. They land on 0 to 4, and the
    // rest of the 20 x 20 area keeps its blue.
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 20, 20, src.dc, 5, 5, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), half);
    EXPECT_EQ(dst.At(4, 4), half);
    EXPECT_EQ(dst.At(5, 5), 0xFF0000FFu);
    EXPECT_EQ(dst.At(15, 0), 0xFF0000FFu);

    // Fills and refusals.
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(dst.At(1, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(dst.At(1, 1), 0xFF000000u);
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 0x00EE0086)); // SRCPAINT: not offered
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, -2, 2, src.dc, 0, 0, SRCCOPY));
    // Still black from the BLACKNESS fill, so none of the three refused calls wrote anything.
    EXPECT_EQ(dst.At(1, 1), 0xFF000000u);
}

TEST(GdiDraw, BitBltWithinOneBitmapReadsThePixelsBeforeTheCopy)
{
    MemCanvas c(10, 1);
    // Every column gets its own red value, so each pixel found later tells which column it came
    // from.
    for (int x = 0; x < 10; ++x)
        SetPixel(c.dc, x, 0, RGB(x, 0, 0));
    // Source and destination overlap, shifted by one. Copying in place from left to right would
    // smear column 0 along the row: column 2 would read 0 instead of 1.
    EXPECT_TRUE(BitBlt(c.dc, 1, 0, 9, 1, c.dc, 0, 0, SRCCOPY));
    for (int x = 1; x < 10; ++x)
        EXPECT_EQ(GetPixel(c.dc, x, 0), RGB(x - 1, 0, 0)) << x;
}
