/*
 * Gives the colour of one row of a bar at a time, fixed lines at its edges and a gradient between
 * them, and paints any run of rows through a row function.
 */
#include "resources/artwork/BarColours.h"

#include "resources/artwork/Palette.h"

namespace artwork {

namespace {

uint32_t ToArgb(const Rgba& c)
{
    auto q = [](double v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
    return (q(c.a) << 24) | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

} // namespace

uint32_t TitleBarRow(int y, int height)
{
    if (y == height - 1)
        return palette::kBarLine;
    // With height 26, row 24 gives t = 24 / 24 = 1, so the gradient ends just above the line; max
    // keeps height 2 from dividing by zero.
    double t = double(y) / std::max(1, height - 2);
    return ToArgb(Mix(FromArgb(palette::kBarTop), FromArgb(0xFFDCDCD8), t));
}

uint32_t BottomBarRow(int y)
{
    if (y == 0)
        return palette::kBarLine;
    if (y == 1)
        return 0xFFF8F8F6;
    double t = (y - 2) / 41.0;
    return ToArgb(Mix(FromArgb(0xFFE8E8E5), FromArgb(palette::kBarBottom), t));
}

uint32_t DarkBarRow(int y)
{
    if (y == 0)
        return 0xFF222222;
    if (y == 1)
        return 0xFF5C5C5C;
    if (y == 29)
        return 0xFF1E1E1E;
    double t = (y - 2) / 26.0;
    return ToArgb(Mix(FromArgb(palette::kDarkBarTop), FromArgb(palette::kDarkBarBottom), t));
}

// TitleBarRow has two parameters, so it needs a one-argument wrapper to be passed as the row
// function.
void FillBarRows(ArtCanvas& c, int x, int y, int w, int h, uint32_t (*row)(int), int first)
{
    for (int i = 0; i < h; ++i)
        c.Fill(x, y + i, w, 1, row(first + i));
}

} // namespace artwork
