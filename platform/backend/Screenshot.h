#pragma once
// Pictures of what the program shows: one top-level window as it appears, or
// the whole screen as the composite of the visible top-levels in z-order over
// a plain desktop. Tests probe their pixels; people look at them as PNG files.

#include "platform/base/WinTypes.h"
#include "platform/gdiplus/Image.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace veltrano::backend {

// The plain colour of the screen where no window shows.
inline constexpr BYTE kDesktopRed = 0x3A, kDesktopGreen = 0x6E, kDesktopBlue = 0xA5;

// A top-level window's pixels, window-sized, premultiplied ARGB (the caller
// destroys it): a layered window's image with its per-pixel alpha (without a
// compositor: as OpaqueLayeredImage shows it), otherwise its surface made
// opaque; pixels outside its window region are transparent. Null for a
// child, a dead window, or a layered window that has no image yet.
cairo_surface_t* CaptureWindowSurface(HWND topLevel);
// The whole screen (the bounding box of the monitors; its top-left pixel is
// that box's top-left): the desktop colour, then every visible, not minimised
// top-level from the bottom of the z-order up, each clipped by its region and
// blended with its alpha. Never null.
cairo_surface_t* CaptureScreenSurface();
// How a layered window shows where the screen is not composited: its image
// blended over what lies beneath it, opaque: over `backdrop` (what the screen
// showed there before the window appeared, window-sized; the desktop colour
// when null) and the program's own windows below it as they show now. Its
// clear pixels show what lies beneath; only its window region cuts it.
// Window-sized; null as for CaptureWindowSurface.
cairo_surface_t* OpaqueLayeredImage(HWND topLevel, cairo_surface_t* backdrop = nullptr);

// The same as bitmaps (null where the surface would be).
std::unique_ptr<Gdiplus::Bitmap> CaptureWindow(HWND topLevel);
std::unique_ptr<Gdiplus::Bitmap> CaptureScreen();

// Writes a surface or bitmap as a PNG file; false when it cannot.
bool WritePng(cairo_surface_t* surface, const std::string& path);
bool WritePng(Gdiplus::Bitmap& bitmap, const std::string& path);

} // namespace veltrano::backend
