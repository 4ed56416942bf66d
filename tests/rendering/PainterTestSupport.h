#pragma once
// A transparent bitmap with its graphics, and read-back helpers for what was
// drawn on it: the box of the inked pixels, the colour at a pixel, and how far
// two drawings differ.

#include "platform/gdiplus/Gdiplus.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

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

} // namespace painter_test
