// Pixel drawing on a DC: fills, frames, rectangles, lines, single pixels and
// block copies. Everything writes whole opaque pixels directly, so the result
// is exact and independent of any anti-aliasing.

#include "platform/win32/GdiInternal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace veltrano::gdi {

namespace {

// COLORREF keeps red in its low byte, while the surface keeps blue there. RGB(255, 0, 0) is
// 0x000000FF and becomes 0xFFFF0000. Full alpha means the premultiplied format needs no scaling of
// the channels.
uint32_t OpaquePixel(COLORREF c)
{
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// Where and within what a DC draws right now (taken under the lock).
struct Canvas {
    // Holding the DC keeps it alive while the canvas is in use, since the surface below is a plain
    // borrowed pointer.
    std::shared_ptr<DcObject> dc;
    cairo_surface_t* surface = nullptr;
    RegionBox clip;
    // Added to logical coordinates to get surface pixels.
    POINT offset{0, 0};

    // The stride is in bytes, so the row address is computed before the cast to pixels. No range
    // check is made: y must lie within the surface.
    uint32_t* Row(int y) const
    {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           size_t(y) * size_t(cairo_image_surface_get_stride(surface)));
    }
    // Takes surface pixels. The clip starts from the surface bounds in EffectiveClip, so a true
    // result also means that the pixel exists in the buffer.
    bool Contains(int sx, int sy) const { return cairo_region_contains_point(clip.get(), sx, sy); }
};

// The caller must hold the lock for as long as it uses the canvas. On failure the canvas may be
// partly filled and must not be drawn on.
bool OpenCanvas(HDC hdc, Canvas* canvas)
{
    canvas->dc = FindDc(hdc);
    if (!canvas->dc || !(canvas->surface = canvas->dc->Surface()))
        return false;
    canvas->clip = EffectiveClip(*canvas->dc);
    canvas->offset = SurfaceOffset(*canvas->dc);
    // Pending cairo drawing has to reach the buffer before pixels are read or written directly.
    cairo_surface_flush(canvas->surface);
    return true;
}

// A logical rectangle as surface pixels within the canvas's clip.
RegionBox ClippedRect(const Canvas& c, int left, int top, int right, int bottom)
{
    // An inverted rectangle gets size zero and so paints nothing; callers that accept swapped
    // corners must order them first.
    cairo_rectangle_int_t r{left + c.offset.x, top + c.offset.y, std::max(0, right - left),
                            std::max(0, bottom - top)};
    cairo_region_t* region = cairo_region_create_rectangle(&r);
    cairo_region_intersect(region, c.clip.get());
    return RegionBox(region);
}

// The defaults, a solid black line one pixel wide, apply when the DC has no pen object.
struct LinePen {
    COLORREF color = 0;
    int width = 1;
    int style = PS_SOLID;
};

// Stamps a square of pen.width pixels around the point. Even widths reach one pixel further right
// and down: width 3 covers -1 to 1, width 4 covers -1 to 2.
void PlotPenPixel(const Canvas& c, int lx, int ly, const LinePen& pen)
{
    int x0 = lx + c.offset.x - (pen.width - 1) / 2, y0 = ly + c.offset.y - (pen.width - 1) / 2;
    uint32_t px = OpaquePixel(pen.color);
    int w = cairo_image_surface_get_width(c.surface), h = cairo_image_surface_get_height(c.surface);
    // Clipping is tested per pixel, because a wide pen can cross the clip edge even when its
    // centre lies inside.
    for (int y = y0; y < y0 + pen.width; ++y)
        for (int x = x0; x < x0 + pen.width; ++x)
            if (x >= 0 && y >= 0 && x < w && y < h && c.Contains(x, y))
                c.Row(y)[x] = px;
}

// Bresenham from (x0, y0) up to, not including, (x1, y1).
void DrawLine(const Canvas& c, int x0, int y0, int x1, int y1, const LinePen& pen)
{
    if (pen.style == PS_NULL)
        return;
    // With on left at zero the line is solid, which is also how any style other than dash and dot
    // is drawn. A dash draws steps 0 to 17 and skips 18 to 23.
    int on = 0, off = 0;
    if (pen.style == PS_DASH)
        on = 18, off = 6;
    else if (pen.style == PS_DOT)
        on = 3, off = 3;
    // dy is kept negative so that one error term serves all directions. From (0, 0) to (3, 1), err
    // starts at 2 and the plotted points are (0, 0), (1, 0) and (2, 1).
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    while (x0 != x1 || y0 != y1) {
        if (on == 0 || step % (on + off) < on)
            PlotPenPixel(c, x0, y0, pen);
        ++step;
        // Both tests use the error from before this step, so x and y can advance together on a
        // diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

LinePen PenOf(const DcObject& dc)
{
    LinePen p;
    if (dc.state.pen.object) {
        p.color = dc.state.pen.object->color;
        // A pen width of zero still draws one pixel.
        p.width = std::max(1, dc.state.pen.object->width);
        p.style = dc.state.pen.object->style;
    }
    return p;
}

} // namespace

// The region is in surface pixels and no DC clip is applied here, so callers intersect with it
// beforehand.
void FillSurfaceRegion(cairo_surface_t* surface, const cairo_region_t* region, COLORREF color)
{
    const uint32_t px = OpaquePixel(color);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    cairo_surface_flush(surface);
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        // Clamping keeps writes inside the buffer, even for a region that reaches past the
        // surface.
        int x0 = std::max(0, r.x), x1 = std::min(w, r.x + r.width);
        int y0 = std::max(0, r.y), y1 = std::min(h, r.y + r.height);
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
            // For a rectangle beyond the right edge x1 falls below x0: x 120 to 130 on a width of
            // 100 gives 120 and 100. The max turns that into an empty range.
            std::fill(row + x0, row + std::max(x0, x1), px);
        }
    }
    // Tells cairo that the pixels changed behind its back, so it drops anything it cached from
    // them.
    cairo_surface_mark_dirty(surface);
}

} // namespace veltrano::gdi

using namespace veltrano::gdi;

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    std::lock_guard lock(Lock());
    Canvas c;
    COLORREF color;
    bool isNull;
    if (!rect || !OpenCanvas(hdc, &c) || !ResolveBrush(brush, &color, &isNull))
        return 0;
    // A null brush counts as success and paints nothing.
    if (!isNull) {
        RegionBox r = ClippedRect(c, rect->left, rect->top, rect->right, rect->bottom);
        FillSurfaceRegion(c.surface, r.get(), color);
    }
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    std::lock_guard lock(Lock());
    Canvas c;
    COLORREF color;
    bool isNull;
    if (!rect || !OpenCanvas(hdc, &c) || !ResolveBrush(brush, &color, &isNull))
        return 0;
    // An empty or inverted rectangle has no frame, yet the call still succeeds.
    if (isNull || rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    RegionBox outer = ClippedRect(c, rect->left, rect->top, rect->right, rect->bottom);
    // The frame is the rectangle minus itself shrunk by one pixel per side: 10x6 leaves a hole of
    // 8x4. At a width or height of 2 or less the hole is empty and the whole area is painted. The
    // hole comes from the unclipped rectangle, so a side cut off by the clip gets no border along
    // the cut.
    cairo_rectangle_int_t inner{rect->left + 1 + c.offset.x, rect->top + 1 + c.offset.y,
                                std::max(0, int(rect->right - rect->left) - 2),
                                std::max(0, int(rect->bottom - rect->top) - 2)};
    cairo_region_t* hole = cairo_region_create_rectangle(&inner);
    cairo_region_subtract(outer.get(), hole);
    cairo_region_destroy(hole);
    FillSurfaceRegion(c.surface, outer.get(), color);
    return 1;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush)
{
    std::lock_guard lock(Lock());
    Canvas c;
    COLORREF color;
    bool isNull;
    auto rgn = FindAs<RegionObject>(region, Kind::Region);
    if (!rgn || !OpenCanvas(hdc, &c) || !ResolveBrush(brush, &color, &isNull))
        return FALSE;
    if (!isNull) {
        // The shift to surface pixels is made on a copy, as translating in place would move the
        // caller's region.
        cairo_region_t* r = cairo_region_copy(rgn->region.get());
        cairo_region_translate(r, c.offset.x, c.offset.y);
        cairo_region_intersect(r, c.clip.get());
        FillSurfaceRegion(c.surface, r, color);
        cairo_region_destroy(r);
    }
    return TRUE;
}

// Fills with the current brush, then outlines with the current pen; right and bottom are
// exclusive. The current position is neither used nor changed.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    std::lock_guard lock(Lock());
    Canvas c;
    if (!OpenCanvas(hdc, &c))
        return FALSE;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    LinePen pen = PenOf(*c.dc);
    const auto& brush = c.dc->state.brush.object;
    const bool nullPen = pen.style == PS_NULL;
    if (brush && brush->style != BS_NULL) {
        // The outline takes the outermost pixels, so the fill stays inside it: from 0 to 10 the
        // pen covers 0 and 9, the brush 1 to 8. With a null pen the fill covers 0 to 8, still one
        // short on the right and bottom.
        int inset = nullPen ? 0 : 1;
        RegionBox r = ClippedRect(c, left + inset, top + inset, right - 1, bottom - 1);
        FillSurfaceRegion(c.surface, r.get(), brush->color);
    }
    if (!nullPen && right - left >= 1 && bottom - top >= 1) {
        int r = right - 1, b = bottom - 1;
        // One pixel wide or high, the outline collapses to a single line. DrawLine omits its end
        // point, so that pixel is added separately; for 1x1 it is the only one drawn.
        if (r == left || b == top) {
            DrawLine(c, left, top, r, b, pen);
            PlotPenPixel(c, r, b, pen);
        } else {
            // Each side omits its last point and the next side starts there, which closes the loop
            // with every corner plotted once. A dash pattern starts afresh on each side.
            DrawLine(c, left, top, r, top, pen);
            DrawLine(c, r, top, r, b, pen);
            DrawLine(c, r, b, left, b, pen);
            DrawLine(c, left, b, left, top, pen);
        }
        cairo_surface_mark_dirty(c.surface);
    }
    return TRUE;
}

// Needs no surface, only a live DC. The position belongs to the state, so SaveDC and RestoreDC
// cover it.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    std::lock_guard lock(Lock());
    Canvas c;
    if (!OpenCanvas(hdc, &c))
        return FALSE;
    POINT from = c.dc->state.position;
    // The end point is not drawn. It becomes the new position, so a following LineTo begins with
    // that pixel.
    DrawLine(c, from.x, from.y, x, y, PenOf(*c.dc));
    cairo_surface_mark_dirty(c.surface);
    c.dc->state.position = POINT{x, y};
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    std::lock_guard lock(Lock());
    Canvas c;
    if (!OpenCanvas(hdc, &c))
        return CLR_INVALID;
    int sx = x + c.offset.x, sy = y + c.offset.y;
    // Outside the clip nothing is written, and the caller sees CLR_INVALID.
    if (!c.Contains(sx, sy))
        return CLR_INVALID;
    c.Row(sy)[sx] = OpaquePixel(color);
    cairo_surface_mark_dirty(c.surface);
    return color & 0x00FFFFFF;
}

// Reading obeys the clip too: a pixel that exists but is clipped out gives CLR_INVALID.
COLORREF GetPixel(HDC hdc, int x, int y)
{
    std::lock_guard lock(Lock());
    Canvas c;
    if (!OpenCanvas(hdc, &c))
        return CLR_INVALID;
    int sx = x + c.offset.x, sy = y + c.offset.y;
    if (!c.Contains(sx, sy))
        return CLR_INVALID;
    uint32_t p = c.Row(sy)[sx];
    // Alpha is dropped and the channels reordered, so 0xFF112233 reads as RGB(0x11, 0x22, 0x33).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    std::lock_guard lock(Lock());
    Canvas d;
    // Negative sizes are refused and not treated as mirroring; a zero size succeeds without
    // copying.
    if (!OpenCanvas(dest, &d) || width < 0 || height < 0)
        return FALSE;
    if (rop != SRCCOPY && rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS)
        return FALSE;
    Canvas s;
    // The source is opened for SRCCOPY alone, so the fill operations ignore that handle and it may
    // be null.
    if (rop == SRCCOPY && !OpenCanvas(source, &s))
        return FALSE;
    RegionBox area = ClippedRect(d, x, y, x + width, y + height);
    if (rop != SRCCOPY) {
        COLORREF color = rop == WHITENESS ? RGB(255, 255, 255) : RGB(0, 0, 0);
        if (rop == PATCOPY) {
            const auto& brush = d.dc->state.brush.object;
            // PATCOPY without a usable brush succeeds and leaves the destination as it was.
            if (!brush || brush->style == BS_NULL)
                return TRUE;
            color = brush->color;
        }
        FillSurfaceRegion(d.surface, area.get(), color);
        return TRUE;
    }
    const int sw = cairo_image_surface_get_width(s.surface), sh = cairo_image_surface_get_height(s.surface);
    const int sstride = cairo_image_surface_get_stride(s.surface);
    const unsigned char* sdata = cairo_image_surface_get_data(s.surface);
    // A copy within one surface reads the pixels as they were before it.
    std::vector<unsigned char> snapshot;
    if (s.surface == d.surface) {
        // The whole surface is copied, since overlapping rows would otherwise be read after being
        // overwritten.
        snapshot.assign(sdata, sdata + size_t(sstride) * size_t(sh));
        sdata = snapshot.data();
    }
    // Surface pixel (px, py) of the destination takes (px + shiftX, py + shiftY) of the source.
    const int shiftX = sourceX + s.offset.x - x - d.offset.x;
    const int shiftY = sourceY + s.offset.y - y - d.offset.y;
    for (int i = 0, n = cairo_region_num_rectangles(area.get()); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area.get(), i, &r);
        // Limits the span to columns that exist in the source: with a source width of 50 and
        // shiftX -20, px runs from 20 to 70. Destination pixels with no source counterpart keep
        // their value. Only the source's bounds count here, not its clip.
        int x0 = std::max(r.x, -shiftX), x1 = std::min(r.x + r.width, sw - shiftX);
        int y0 = std::max(r.y, -shiftY), y1 = std::min(r.y + r.height, sh - shiftY);
        // An empty span must be skipped, because x1 - x0 could be negative and turn into a huge
        // size for memcpy. Empty row ranges simply end the loop.
        if (x0 >= x1)
            continue;
        for (int py = y0; py < y1; ++py) {
            const auto* from = reinterpret_cast<const uint32_t*>(sdata + size_t(py + shiftY) * size_t(sstride));
            // Pixels are copied as raw four-byte values, so the alpha byte travels with the
            // colour.
            std::memcpy(d.Row(py) + x0, from + x0 + shiftX, size_t(x1 - x0) * 4);
        }
    }
    cairo_surface_mark_dirty(d.surface);
    return TRUE;
}
