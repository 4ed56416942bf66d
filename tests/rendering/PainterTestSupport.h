#pragma once
// A transparent bitmap with its graphics, and read-back helpers for what was
// drawn on it: the box of the inked pixels, the colour at a pixel, how far
// two drawings differ, and the check of a contact sheet's cells.

#include "platform/gdiplus/Gdiplus.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace painter_test {

struct Canvas {
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> g;

    Canvas(int w, int h)
        : bitmap(new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppPARGB)), g(Gdiplus::Graphics::FromImage(bitmap.get()))
    {
    }

    int Width() const { return int(bitmap->GetWidth()); }
    int Height() const { return int(bitmap->GetHeight()); }

    // Premultiplied pixel (0xAARRGGBB); 0 outside the bitmap.
    uint32_t Raw(int x, int y) const
    {
        cairo_surface_t* s = bitmap->InternalSurface();
        if (!s || x < 0 || y < 0 || x >= Width() || y >= Height())
            return 0;
        cairo_surface_flush(s);
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    int Alpha(int x, int y) const { return int(Raw(x, y) >> 24); }
    // Whether the pixel is (nearly) the opaque colour.
    bool Is(int x, int y, Gdiplus::ARGB colour, int tolerance = 8) const
    {
        const uint32_t p = Raw(x, y);
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }
};

// The box of the pixels whose alpha exceeds the threshold.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    long count = 0;
    bool Empty() const { return count == 0; }
    float CentreX() const { return (minX + maxX) / 2.0f; }
    float CentreY() const { return (minY + maxY) / 2.0f; }
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};

inline Ink InkOf(const Canvas& c, int threshold = 60, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    if (x1 < 0)
        x1 = c.Width();
    if (y1 < 0)
        y1 = c.Height();
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (c.Alpha(x, y) > threshold) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
    return ink;
}

// The largest difference of any channel of any pixel.
inline int MaxDifference(const Canvas& a, const Canvas& b)
{
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const uint32_t p = a.Raw(x, y), q = b.Raw(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return worst;
}

// One case of a contact sheet: the box of the sheet it draws in. A case
// meant to draw as another one (an unknown style falling back) is not
// `distinct`.
struct SheetCell {
    Gdiplus::Rect box;
    std::string name;
    bool distinct = true;
};

// Every cell holds at least `minInk` pixels unlike the sheet's background
// inside its box, and no two distinct cells of one size draw the same (no
// channel of any pixel differs by more than 2, which is how far the same
// drawing at another place rounds apart): a case that draws nothing, or that
// draws as another case does (a style or preset that is not read), fails,
// naming its cell.
inline ::testing::AssertionResult CellsInkedAndDistinct(Gdiplus::Bitmap& sheet, const std::vector<SheetCell>& cells,
                                                       Gdiplus::ARGB background, int minInk = 20)
{
    std::vector<std::vector<Gdiplus::ARGB>> pixels(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const Gdiplus::Rect& b = cells[i].box;
        int ink = 0;
        for (int y = b.Y; y < b.Y + b.Height; ++y)
            for (int x = b.X; x < b.X + b.Width; ++x) {
                Gdiplus::Color c;
                if (sheet.GetPixel(x, y, &c) != Gdiplus::Ok)
                    return ::testing::AssertionFailure() << cells[i].name << ": its box leaves the sheet";
                pixels[i].push_back(c.GetValue());
                ink += c.GetValue() != background;
            }
        if (ink < minInk)
            return ::testing::AssertionFailure() << cells[i].name << ": " << ink << " inked pixels in its box";
    }
    auto same = [&](size_t i, size_t j) {
        if (cells[i].box.Width != cells[j].box.Width || cells[i].box.Height != cells[j].box.Height)
            return false;
        for (size_t k = 0; k < pixels[i].size(); ++k)
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((pixels[i][k] >> shift) & 0xFF) - int((pixels[j][k] >> shift) & 0xFF)) > 2)
                    return false;
        return true;
    };
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            if (cells[i].distinct && cells[j].distinct && same(i, j))
                return ::testing::AssertionFailure() << cells[i].name << " and " << cells[j].name << " draw the same";
    return ::testing::AssertionSuccess();
}

} // namespace painter_test
