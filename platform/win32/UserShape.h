#pragma once
// The shapes of top-level windows: window regions (SetWindowRgn) and the
// appearance of layered windows (UpdateLayeredWindow). Both limit where a
// top-level shows and where it takes mouse input; the backends read them to
// shape their windows and to compose screenshots.

#include "platform/base/WinTypes.h"
#include "platform/win32/Gdi.h"

#include <cairo.h>

// The window takes ownership of the region (window coordinates): the handle
// is dead afterwards, so deleting it again is a harmless FALSE. NULL removes
// the region. Returns nonzero on success, 0 for a bad window or region
// (nothing changes then). Only top-level windows are shaped by it.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into `region`; returns its type, or ERROR when
// the window has none.
int GetWindowRgn(HWND hwnd, HRGN region);

// The window must be a top-level with WS_EX_LAYERED. It moves to `position`
// and takes the size `size` (either may be null to keep it), and with a
// source DC its whole appearance becomes size.cx x size.cy pixels of that DC
// from `sourcePoint` (default (0, 0)) with the blend and flags of
// gdi::StoreLayeredImage. No WM_PAINT follows. Pixels of alpha 0 do not
// belong to the window for the mouse, so clicks there reach what lies below.
BOOL UpdateLayeredWindow(HWND hwnd, HDC destination, POINT* position, SIZE* size, HDC source,
                         POINT* sourcePoint, COLORREF colorKey, BLENDFUNCTION* blend, DWORD flags);

namespace veltrano::user {

// What shapes a top-level, in window coordinates; null members mean "not
// limited by that". The caller destroys the copies.
struct WindowShapeCopy {
    cairo_region_t* region = nullptr;  // the window region
    cairo_region_t* opaque = nullptr;  // a layered window's pixels with alpha > 0
    bool layered = false;              // a layered image was given
};
WindowShapeCopy CopyWindowShape(HWND hwnd);
void FreeWindowShape(WindowShapeCopy& shape);
// Drops what is kept for a destroyed window.
void ForgetWindowShape(HWND hwnd);

} // namespace veltrano::user
