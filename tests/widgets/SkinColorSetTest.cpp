// The shared skin colours and brushes.

#include "widgets/HelperPicture.h"
#include "widgets/SkinColorSet.h"

#include <gtest/gtest.h>

// Pins the nine default colours and four solid brushes of a newly constructed set, then calls
// LoadDefaults again to check that the counts stay the same. The constructor alone has to fill
// both lists.
TEST(SkinColorSet, DefaultColoursAndBrushes)
{
    CSkinColorSet set;
    const COLORREF expected[9] = {RGB(230, 230, 255), RGB(60, 60, 60),   RGB(111, 111, 111),
                                  RGB(60, 60, 60),    RGB(0, 0, 0),      RGB(255, 255, 255),
                                  RGB(43, 43, 43),    RGB(118, 118, 118), RGB(120, 120, 120)};
    ASSERT_EQ(set.m_colors.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(set.m_colors[i], expected[i]) << "colour " << i;

    const COLORREF brushColours[4] = {RGB(60, 60, 60), RGB(255, 255, 255), RGB(60, 60, 60), RGB(118, 118, 118)};
    ASSERT_EQ(set.m_brushes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(set.m_brushes[i], nullptr);
        LOGBRUSH lb{};
        ASSERT_EQ(set.m_brushes[i]->GetObject(sizeof(lb), &lb), static_cast<int>(sizeof(lb))) << "brush " << i;
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(lb.lbColor, brushColours[i]) << "brush " << i;
    }
    EXPECT_EQ(helper::ArgbFromColorRef(set.m_colors[1]), 0xFF3C3C3Cu);
    // This colour tells the byte orders apart, which the grey above cannot: COLORREF keeps red in
    // the low byte, so RGB(230, 230, 255) is stored as 0x00FFE6E6 and has to come out as
    // 0xFFE6E6FF.
    EXPECT_EQ(helper::ArgbFromColorRef(set.m_colors[0]), 0xFFE6E6FFu);

    // Loading again replaces the brushes instead of adding more.
    set.LoadDefaults();
    EXPECT_EQ(set.m_brushes.size(), 4u);
    EXPECT_EQ(set.m_colors.size(), 9u);
}
