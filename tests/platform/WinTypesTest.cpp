/*
 * Pins the sizes of the Windows integer, message and rectangle types and checks how colours pass
 * from COLORREF to GDI+.
 */
#include "platform/gdiplus/GdiplusTypes.h"

#include <gtest/gtest.h>

// Sizes that byte layouts and message parameters depend on.
TEST(WinTypes, AbiSizesMatchThePlatform)
{
    EXPECT_EQ(sizeof(LONG), 4u);
    EXPECT_EQ(sizeof(DWORD), 4u);
    EXPECT_EQ(sizeof(WPARAM), sizeof(void*));
    EXPECT_EQ(sizeof(LPARAM), sizeof(void*));
    EXPECT_EQ(sizeof(RECT), 16u);
}

TEST(WinTypes, ColourConversions)
{
    // COLORREF keeps red in the lowest byte, ARGB keeps blue there, so the conversion swaps the
    // two and adds full alpha.
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    Gdiplus::Color colour;
    colour.SetFromCOLORREF(c);
    EXPECT_EQ(colour.GetValue(), 0xFF123456u);
    EXPECT_EQ(Gdiplus::Color().GetValue(), 0xFF000000u);
    EXPECT_EQ(Gdiplus::Color(0x80, 1, 2, 3).GetAlpha(), 0x80);
}
