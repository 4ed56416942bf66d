/*
 * Flushes a bitmap's cairo surface and writes it as a PNG, returning false when there is no
 * surface or cairo reports an error.
 */
#include "tests/support/PngDump.h"

#include "tests/support/TestFiles.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

bool WriteBitmapPng(Gdiplus::Bitmap& bitmap, const std::string& name)
{
    cairo_surface_t* surface = bitmap.InternalSurface();
    if (!surface)
        return false;
    std::string file = (TestOutputDir() / (name + ".png")).string();
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}
