#include "tests/support/PngDump.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

bool WriteBitmapPng(Gdiplus::Bitmap& bitmap, const std::string& name)
{
    cairo_surface_t* surface = bitmap.InternalSurface();
    if (!surface)
        return false;
    const char* dir = std::getenv("VELTRANO_TEST_OUTPUT");
    std::filesystem::path base = dir && *dir ? dir : "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string file = (base / (name + ".png")).string();
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}
