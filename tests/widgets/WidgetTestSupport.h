#pragma once
// Pixel probes shared by the widget tests.

#include "platform/gdiplus/Gdiplus.h"

#include <cstdlib>

namespace widget_test {

// The colour at (x, y); 0xDEADBEEF, which no test draws, for no bitmap or a
// point outside it.
inline Gdiplus::ARGB PixelAt(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    if (!bitmap || bitmap->GetPixel(x, y, &c) != Gdiplus::Ok)
        return 0xDEADBEEF;
    return c.GetValue();
}

// Whether every channel of a and b, alpha included, differs by at most the
// tolerance.
inline bool Near(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance)
{
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

} // namespace widget_test
