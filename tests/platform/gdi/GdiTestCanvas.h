/*
 * Gives the GDI tests a bitmap to draw on through a DC and a way to read the result straight from
 * memory. MemCanvas selects its bitmap on construction and undoes that on destruction. Drawing
 * goes in through the DC, while At and Save find the cairo surface behind the bitmap handle and
 * flush it before use. SurfacePixel does no range check, so coordinates must lie inside the
 * bitmap.
 */
#pragma once
// A memory DC with a selected 32-bit bitmap, and raw reads of its pixels
// (premultiplied 0xAARRGGBB) for probes.

#include "platform/win32/Gdi.h"
#include "platform/win32/GdiInternal.h"
#include "tests/support/TestFiles.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

inline uint32_t SurfacePixel(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    // The stride is in bytes, so the row is found on a byte pointer before the cast to pixels.
    const unsigned char* row = cairo_image_surface_get_data(s) + size_t(y) * size_t(cairo_image_surface_get_stride(s));
    return reinterpret_cast<const uint32_t*>(row)[x];
}

inline void SaveSurfacePng(cairo_surface_t* s, const std::string& name)
{
    cairo_surface_flush(s);
    cairo_surface_write_to_png(s, (TestOutputDir() / (name + ".png")).string().c_str());
}

struct MemCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ original = nullptr;

    MemCanvas(int width, int height)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        original = SelectObject(dc, bitmap);
    }
    ~MemCanvas()
    {
        // The original bitmap goes back first, so the canvas bitmap is out of the DC when it is
        // deleted.
        SelectObject(dc, original);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    MemCanvas(const MemCanvas&) = delete;
    MemCanvas& operator=(const MemCanvas&) = delete;

    cairo_surface_t* Surface() const
    {
        auto b = veltrano::gdi::FindAs<veltrano::gdi::BitmapObject>(bitmap, veltrano::gdi::Kind::Bitmap);
        return b ? b->surface : nullptr;
    }
    uint32_t At(int x, int y) const { return SurfacePixel(Surface(), x, y); }
    void Save(const std::string& name) const { SaveSurfacePng(Surface(), name); }
    void Fill(COLORREF color) const
    {
        HBRUSH b = CreateSolidBrush(color);
        BITMAP bm{};
        GetObjectW(bitmap, sizeof bm, &bm);
        RECT all{0, 0, bm.bmWidth, bm.bmHeight};
        // Drawn through the DC, so the current clip and viewport origin apply to the fill.
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
};

// Opaque pixel of a COLORREF.
inline uint32_t Opaque(COLORREF c)
{
    // Swaps red and blue: RGB(0, 200, 0) gives 0xFF00C800, and RGB(255, 0, 0), 0x000000FF, gives
    // 0xFFFF0000.
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
