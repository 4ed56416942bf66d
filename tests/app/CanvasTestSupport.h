#pragma once
// Canvases for the tests of the windows that draw from a set of canvases
// (the type grid and the style strip): one of a program picture, one of a
// single colour.

#include "rendering/Pictures.h"

#include <memory>

namespace canvas_test {

// A canvas of the embedded picture `id`; empty when there is none.
inline std::unique_ptr<GCanvas> Png(int id)
{
    auto canvas = std::make_unique<GCanvas>();
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(id));
    if (bitmap)
        canvas->CreateFromImage(bitmap.get());
    return canvas;
}

// A w x h canvas of one colour.
inline std::unique_ptr<GCanvas> Solid(int w, int h, Gdiplus::ARGB colour)
{
    auto canvas = std::make_unique<GCanvas>();
    canvas->Create(w, h, Gdiplus::SmoothingModeNone, nullptr);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    canvas->graphics->FillRectangle(&brush, 0, 0, w, h);
    return canvas;
}

} // namespace canvas_test
