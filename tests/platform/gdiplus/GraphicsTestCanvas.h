#pragma once
// A bitmap with a graphics on it, and pixel reads in straight ARGB.

#include "platform/gdiplus/Gdiplus.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

struct Canvas {
    explicit Canvas(int w = 40, int h = 40, Gdiplus::PixelFormat f = Gdiplus::PixelFormat32bppARGB)
        : bitmap(w, h, f), g(&bitmap)
    {
    }
    Gdiplus::ARGB At(int x, int y)
    {
        Gdiplus::Color c;
        EXPECT_EQ(bitmap.GetPixel(x, y, &c), Gdiplus::Ok) << x << "," << y;
        return c.GetValue();
    }
    int Alpha(int x, int y) { return int(At(x, y) >> 24); }
    // Number of pixels in the row (or column) with any alpha.
    int CoveredInRow(int y)
    {
        int n = 0;
        for (int x = 0; x < int(bitmap.GetWidth()); ++x)
            n += Alpha(x, y) != 0;
        return n;
    }
    int CoveredInColumn(int x)
    {
        int n = 0;
        for (int y = 0; y < int(bitmap.GetHeight()); ++y)
            n += Alpha(x, y) != 0;
        return n;
    }
    void Dump(const std::string& name) { WriteBitmapPng(bitmap, name); }

    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics g;
};

inline int Channel(Gdiplus::ARGB c, int shift) { return int((c >> shift) & 0xFF); }

// Channel-wise closeness for values read back from premultiplied storage.
inline ::testing::AssertionResult NearArgb(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance)
{
    for (int shift : {24, 16, 8, 0})
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "0x%08X differs from 0x%08X by more than %d", actual, expected, tolerance);
            return ::testing::AssertionFailure() << buf;
        }
    return ::testing::AssertionSuccess();
}
