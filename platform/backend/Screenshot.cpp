/*
 * Draws single windows, or the whole screen, into new Cairo ARGB32 surfaces that the caller must
 * destroy. The public functions read window state and pass it to Capture, which paints one window
 * and hands a layered one to Opaque when the screen is not composited. Opaque builds what lies
 * beneath through ComposeBelow, which calls Capture again for the windows further down, so the
 * recursion descends the z-order and ends at its bottom. The bitmap functions push the finished
 * surface through ToBitmap, which consumes it.
 */
#include "platform/backend/Screenshot.h"

#include "platform/backend/Headless.h"
#include "platform/win32/Backend.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "platform/win32/UserShape.h"

#include <algorithm>
#include <vector>

namespace veltrano::backend {

namespace {

using TopLevelInfo = TopLevelState;

bool Describe(HWND hwnd, TopLevelInfo* info) { return DescribeTopLevel(hwnd, info); }

// Visible top-levels, bottom of the z-order first; with `below`, only those
// under that window.
std::vector<TopLevelInfo> VisibleTopLevelsBottomUp(HWND below = nullptr)
{
    std::vector<TopLevelInfo> out;
    for (const TopLevelState& w : TopLevelsBottomUp()) {
        // The list runs from the bottom up, so the first match ends it and leaves out `below`
        // itself and everything above. The test comes before the visibility filter, so a hidden
        // `below` still stops the walk.
        if (below && w.hwnd == below)
            break;
        if (w.dead || !(w.style & WS_VISIBLE) || (w.style & WS_MINIMIZE))
            continue;
        out.push_back(w);
    }
    return out;
}

// Gathers all rectangles into one path and clips once; a clip per rectangle would intersect them
// and leave only their common part. A region without rectangles gives an empty path, which lets
// nothing through.
void ClipToRegion(cairo_t* cr, const cairo_region_t* region, double dx, double dy)
{
    const int n = cairo_region_num_rectangles(region);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(cr, r.x + dx, r.y + dy, r.width, r.height);
    }
    cairo_clip(cr);
}

// Declared ahead because Capture and Opaque reach each other through ComposeBelow.
cairo_surface_t* Opaque(const TopLevelInfo& info, cairo_surface_t* backdrop);

cairo_surface_t* Capture(const TopLevelInfo& info, bool composited)
{
    const int w = info.rect.right - info.rect.left;
    const int h = info.rect.bottom - info.rect.top;
    // An empty or inverted rectangle has no pixels to show, and 16384 is the largest side
    // captured; either case gives null.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return nullptr;
    const bool layered = (info.exStyle & WS_EX_LAYERED) != 0;
    // Without a compositor, what lies beneath must be part of the picture. The null backdrop
    // selects the desktop colour.
    if (layered && !composited)
        return Opaque(info, nullptr);
    cairo_surface_t* source = layered ? gdi::LayeredImage(info.hwnd) : gdi::TopLevelSurface(info.hwnd);
    if (!source)
        return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    user::WindowShapeCopy shape = user::CopyWindowShape(info.hwnd);
    // The clip is set before anything is painted, so it cuts the black base as well as the pixels.
    // A new ARGB32 surface starts out clear, and stays so outside the region.
    if (shape.region)
        ClipToRegion(cr, shape.region, 0, 0);
    if (!layered) {
        // An ordinary window is opaque wherever it has not painted.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    // Over the black base the result stays opaque: a source alpha of 128 gives 128 + 255 * 127 /
    // 255 = 255. A layered window has no base here, so its own alpha comes through unchanged.
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    user::FreeWindowShape(shape);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

// The program's own top-levels under `below` composed over nothing (alpha 0
// where none lies), in the rectangle `area` of the screen.
cairo_surface_t* ComposeBelow(HWND below, RECT area, bool composited)
{
    const int w = std::max<int>(1, area.right - area.left), h = std::max<int>(1, area.bottom - area.top);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    for (const TopLevelInfo& info : VisibleTopLevelsBottomUp(below)) {
        RECT overlap;
        // A window that does not touch the area is skipped before the cost of capturing it.
        // `overlap` is not used further, since the edges of the target surface do the cropping.
        if (!IntersectRect(&overlap, &info.rect, &area))
            continue;
        cairo_surface_t* pixels = Capture(info, composited);
        if (!pixels)
            continue;
        // Converts screen to area coordinates. With the area starting at x = 100, a window at 150
        // is drawn at 50, and one at 80 at -20, which loses its first 20 columns.
        cairo_set_source_surface(cr, pixels, info.rect.left - area.left, info.rect.top - area.top);
        cairo_paint(cr);
        cairo_surface_destroy(pixels);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

// Paints from the bottom up: backdrop or desktop colour, the lower windows, then the window's
// image. The region is cut out last, because it must remove all of these layers together.
cairo_surface_t* Opaque(const TopLevelInfo& info, cairo_surface_t* backdrop)
{
    cairo_surface_t* image = gdi::LayeredImage(info.hwnd);
    if (!image)
        return nullptr;
    const int w = info.rect.right - info.rect.left, h = info.rect.bottom - info.rect.top;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
    cairo_t* cr = cairo_create(out);
    if (backdrop) {
        // Black underneath keeps the result opaque where the backdrop is translucent or smaller
        // than the window.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, backdrop, 0, 0);
    } else {
        cairo_set_source_rgb(cr, kDesktopRed / 255.0, kDesktopGreen / 255.0, kDesktopBlue / 255.0);
    }
    cairo_paint(cr);
    // Composed for this window's own rectangle, so it fits at 0, 0. It is clear where no lower
    // window lies, and the backdrop stays visible there.
    cairo_surface_t* below = ComposeBelow(info.hwnd, info.rect, false);
    cairo_set_source_surface(cr, below, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(below);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    user::WindowShapeCopy shape = user::CopyWindowShape(info.hwnd);
    if (shape.region) {
        // Outside the window region nothing shows either.
        cairo_t* clear = cairo_create(out);
        // Subtracting the region from the full rectangle leaves the part to erase: for a 100 x 50
        // window with a 100 x 40 region at the top, the strip of 10 rows below it. If the region
        // covers everything, the clip is empty and nothing is erased.
        const cairo_rectangle_int_t all{0, 0, cairo_image_surface_get_width(out), cairo_image_surface_get_height(out)};
        cairo_region_t* outside = cairo_region_create_rectangle(&all);
        cairo_region_subtract(outside, shape.region);
        ClipToRegion(clear, outside, 0, 0);
        cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
        cairo_paint(clear);
        cairo_destroy(clear);
        cairo_region_destroy(outside);
    }
    user::FreeWindowShape(shape);
    cairo_surface_flush(out);
    return out;
}

} // namespace

namespace {

// Takes over `surface` and destroys it on each return path, so callers must not use it afterwards.
// A null surface gives a null bitmap.
std::unique_ptr<Gdiplus::Bitmap> ToBitmap(cairo_surface_t* surface)
{
    if (!surface)
        return nullptr;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppARGB);
    cairo_surface_t* target = bitmap->InternalSurface();
    if (!target) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(target);
    // SOURCE copies colour and alpha as they are instead of blending them with the bitmap's
    // present content.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(surface);
    return bitmap;
}

} // namespace

cairo_surface_t* CaptureWindowSurface(HWND topLevel)
{
    TopLevelInfo info;
    if (!Describe(topLevel, &info))
        return nullptr;
    return Capture(info, CurrentBackend().Composited());
}

cairo_surface_t* OpaqueLayeredImage(HWND topLevel, cairo_surface_t* backdrop)
{
    TopLevelInfo info;
    // Only layered windows have an image to blend. Unlike CaptureWindowSurface, this does not ask
    // whether the screen is composited.
    if (!Describe(topLevel, &info) || !(info.exStyle & WS_EX_LAYERED))
        return nullptr;
    return Opaque(info, backdrop);
}

cairo_surface_t* CaptureScreenSurface()
{
    RECT screen{0, 0, 0, 0};
    bool first = true;
    for (const Monitor& m : CurrentBackend().Monitors()) {
        // The box may start at negative coordinates: monitors spanning x from -1280 to 0 and from
        // 0 to 1920 give -1280 to 1920, so a width of 3200.
        if (first)
            screen = m.bounds;
        else
            UnionRect(&screen, &screen, &m.bounds);
        first = false;
    }
    // With no monitors the box is empty and the picture becomes 1 x 1, so there is still a surface
    // to return. What lies beyond 16384 pixels is cut off.
    const int w = std::clamp<int>(screen.right - screen.left, 1, 16384);
    const int h = std::clamp<int>(screen.bottom - screen.top, 1, 16384);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, kDesktopRed / 255.0, kDesktopGreen / 255.0, kDesktopBlue / 255.0);
    cairo_paint(cr);
    const bool composited = CurrentBackend().Composited();
    for (const TopLevelInfo& info : VisibleTopLevelsBottomUp()) {
        cairo_surface_t* pixels = Capture(info, composited);
        // A window that yields no pixels is left out, and the rest of the screen is still drawn.
        if (!pixels)
            continue;
        // Moves the window relative to the box: with screen.left at -1280, a window at x = 0 is
        // drawn at 1280.
        cairo_set_source_surface(cr, pixels, info.rect.left - screen.left, info.rect.top - screen.top);
        cairo_paint(cr);
        cairo_surface_destroy(pixels);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

std::unique_ptr<Gdiplus::Bitmap> CaptureWindow(HWND topLevel) { return ToBitmap(CaptureWindowSurface(topLevel)); }

std::unique_ptr<Gdiplus::Bitmap> CaptureScreen() { return ToBitmap(CaptureScreenSurface()); }

bool WritePng(cairo_surface_t* surface, const std::string& path)
{
    // A null surface counts as failure. The surface remains the caller's to destroy.
    return surface && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WritePng(Gdiplus::Bitmap& bitmap, const std::string& path) { return WritePng(bitmap.InternalSurface(), path); }

// --- the test session's screenshots (kept here so that sessions that take
// none do not pull in the drawing of windows) ----------------------------------

std::unique_ptr<Gdiplus::Bitmap> Headless::Screenshot() const { return CaptureScreen(); }

std::unique_ptr<Gdiplus::Bitmap> Headless::WindowPixels(HWND topLevel) const { return CaptureWindow(topLevel); }

bool Headless::SaveScreenshot(const std::string& path) const
{
    cairo_surface_t* s = CaptureScreenSurface();
    const bool ok = WritePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

} // namespace veltrano::backend
