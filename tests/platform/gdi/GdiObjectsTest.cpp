// GDI objects: handles, stock objects, descriptions and bad sizes.

#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(GdiObjects, StockObjectsSurviveDeleteObject)
{
    for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, DEFAULT_GUI_FONT,
                      ANSI_VAR_FONT, SYSTEM_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_TRUE(stock) << index;
        // The delete reports success but destroys nothing, so code that deletes whatever brush or
        // font it holds needs no special case for stock objects.
        EXPECT_TRUE(DeleteObject(stock)) << index;
        EXPECT_NE(GetObjectType(stock), 0u) << index;
        EXPECT_EQ(GetStockObject(index), stock) << index;
    }
    // System colour brushes are shared in the same way. The description is read after the delete
    // to show that the brush is still intact.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(face, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(GdiObjects, HandlesAreNeverReusedAndStaleOnesFail)
{
    HBRUSH a = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(a));
    EXPECT_FALSE(DeleteObject(a)) << "a second delete is a harmless FALSE";
    // The colour matches the deleted brush on purpose. The new handle must still differ, or a
    // stale copy of a would silently refer to b.
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_NE(a, b);
    EXPECT_EQ(GetObjectType(a), 0u);
    // A null buffer normally asks for the size needed. For a dead handle even that query returns
    // 0.
    EXPECT_EQ(GetObjectW(a, 0, nullptr), 0);
    MemCanvas c(2, 2);
    EXPECT_EQ(SelectObject(c.dc, a), nullptr);
    DeleteObject(b);
}

TEST(GdiObjects, DeletingASelectedObjectKeepsTheDcDrawing)
{
    MemCanvas c(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(c.dc, brush);
    // The delete succeeds although the brush is selected. The DC keeps the brush itself usable
    // until another one is selected.
    EXPECT_TRUE(DeleteObject(brush));
    // PATCOPY paints with the selected brush and needs no source DC.
    EXPECT_TRUE(BitBlt(c.dc, 0, 0, 4, 4, nullptr, 0, 0, PATCOPY));
    EXPECT_EQ(c.At(1, 1), 0xFF0000FFu);
    // The return value is the old handle value, good for comparing but no longer a live object.
    EXPECT_EQ(SelectObject(c.dc, old), brush);
}

TEST(GdiObjects, GetObjectDescribesEachKind)
{
    // Zeroed as a whole, because the memcmp below compares every byte, including the unused tail
    // of the face name.
    LOGFONTW lf{};
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfUnderline = 1;
    std::memcpy(lf.lfFaceName, L"Tahoma", sizeof(L"Tahoma"));
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_TRUE(font);
    EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
    // With a null buffer the call returns the size the description needs and writes nothing.
    EXPECT_EQ(GetObjectW(font, 0, nullptr), int(sizeof(LOGFONTW)));
    LOGFONTW back{};
    ASSERT_EQ(GetObjectW(font, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
    EXPECT_EQ(GetObjectW(font, sizeof back - 1, &back), 0) << "a short buffer gets nothing";

    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    EXPECT_EQ(gui.lfHeight, -11);
    EXPECT_EQ(std::wstring(gui.lfFaceName), L"MS Shell Dlg");

    // The width comes back in the x member of a POINT. The style 77 tried below is not a pen
    // style, so no pen is made.
    HPEN pen = CreatePen(PS_DOT, 3, RGB(4, 5, 6));
    LOGPEN lp{};
    ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(4, 5, 6));
    EXPECT_EQ(CreatePen(77, 1, 0), nullptr);

    LOGBRUSH lb{};
    GetObjectW(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, UINT(BS_NULL));
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    DeleteObject(font);
    DeleteObject(pen);
}

TEST(GdiObjects, CompatibleBitmapSizes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // One zero side makes the whole bitmap 1 x 1, so 0 x 5 does not become 1 x 5. Negative sizes
    // fail. So do 100000 x 10, about 4 MB of pixels, and 16384 x 16384, which at four bytes per
    // pixel would be 1 GiB.
    struct Case {
        int w, h;
        bool made;
        int expectW, expectH;
    } cases[] = {
        {16, 8, true, 16, 8},   {0, 5, true, 1, 1},       {5, 0, true, 1, 1},  {-1, 5, false, 0, 0},
        {5, -1, false, 0, 0},   {100000, 10, false, 0, 0}, {16384, 16384, false, 0, 0},
    };
    for (const Case& c : cases) {
        HBITMAP b = CreateCompatibleBitmap(dc, c.w, c.h);
        EXPECT_EQ(b != nullptr, c.made) << c.w << "x" << c.h;
        // For a refused size there is nothing to describe, so the expected width and height of
        // those cases are not used.
        if (!b)
            continue;
        BITMAP bm{};
        GetObjectW(b, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, c.expectW);
        EXPECT_EQ(bm.bmHeight, c.expectH);
        DeleteObject(b);
    }
    // A DC is required even though the stock bitmap in dc has no bearing on the size asked for.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
    DeleteDC(dc);
}

TEST(GdiObjects, SystemColoursFormOneClassicPalette)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_3DHILIGHT), RGB(255, 255, 255));
    // Shadow darker than the face, grey text readable on it, selection text on the highlight.
    EXPECT_LT(GetRValue(GetSysColor(COLOR_3DSHADOW)), GetRValue(GetSysColor(COLOR_BTNFACE)));
    EXPECT_LT(GetRValue(GetSysColor(COLOR_3DDKSHADOW)), GetRValue(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_LT(GetGValue(GetSysColor(COLOR_GRAYTEXT)), 128);
    EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
    // An index outside the table gives 0, the same value as black, so the result alone does not
    // tell an error from a colour.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
}
