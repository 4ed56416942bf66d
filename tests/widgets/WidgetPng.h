#pragma once
// Writes a part of a window picture enlarged, so that a person can see the
// pixels of small controls.

#include "platform/gdiplus/Gdiplus.h"
#include "tests/support/PngDump.h"

#include <string>

inline bool WriteZoomedPng(Gdiplus::Bitmap& source, int x, int y, int w, int h, int zoom, const std::string& name)
{
    Gdiplus::Bitmap out(w * zoom, h * zoom, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&out);
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(&source, Gdiplus::Rect(0, 0, w * zoom, h * zoom), x, y, w, h, Gdiplus::UnitPixel);
    return WriteBitmapPng(out, name);
}
