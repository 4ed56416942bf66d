// Regions: sets of integer rectangles over cairo regions.

#include "platform/win32/GdiInternal.h"

#include <algorithm>
#include <cmath>

namespace veltrano::gdi {

// Implements region handles as cairo regions stored in the shared object table. Creation calls
// turn coordinates into a cairo region and hand it to RegisterRegion; the other calls take Lock(),
// resolve handles through FindRegion and then read, change or replace the stored region.
// RegionType turns a region into the result code: ERROR for null, otherwise empty, simple or
// complex for zero, one or more rectangles. AdoptRegion and CopyRegionData pass copies out of the
// table, which their callers must destroy.
int RegionType(const cairo_region_t* region)
{
    if (!region)
        return ERROR;
    int n = cairo_region_num_rectangles(region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

// Accepts edges in either order: left 10 and right 4 become x 4 and width 6. The right and bottom
// edges are exclusive.
cairo_region_t* NewRectRegion(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    cairo_rectangle_int_t r{left, top, right - left, bottom - top};
    return cairo_region_create_rectangle(&r);
}

// Takes ownership of the region in both outcomes: it is destroyed on error and otherwise belongs
// to the new object. Creation errors arrive as a status, not as a null pointer.
HRGN RegisterRegion(cairo_region_t* region)
{
    if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(region);
        return nullptr;
    }
    auto o = std::make_shared<RegionObject>();
    o->region = RegionBox(region);
    return static_cast<HRGN>(Register(o));
}

std::shared_ptr<RegionObject> FindRegion(HRGN region) { return FindAs<RegionObject>(region, Kind::Region); }

// The rows of a rounded rectangle of w x h pixels at (left, top) whose
// corners are quarters of an ew x eh ellipse: in each row the pixels whose
// centres lie inside the rounded outline.
cairo_region_t* RoundRectRows(int left, int top, int w, int h, int ew, int eh)
{
    cairo_region_t* region = cairo_region_create();
    if (w <= 0 || h <= 0)
        return region;
    // A corner ellipse can be no larger than the rectangle. At full size the four corners meet and
    // form a whole ellipse, which CreateEllipticRgn relies on.
    ew = std::clamp(ew, 0, w);
    eh = std::clamp(eh, 0, h);
    const double rx = ew / 2.0, ry = eh / 2.0;
    // The inset of -1 means that no run has started, so row 0 opens one whatever its own inset is.
    int runStart = 0, runInset = -1;
    // Adds rows runStart up to but not including endRow as one rectangle. Joining rows of equal
    // inset keeps the straight middle part to a single rectangle.
    auto flush = [&](int endRow) {
        if (runInset >= 0 && endRow > runStart && w - 2 * runInset > 0) {
            cairo_rectangle_int_t r{left + runInset, top + runStart, w - 2 * runInset, endRow - runStart};
            cairo_region_union_rectangle(region, &r);
        }
    };
    for (int j = 0; j < h; ++j) {
        int inset = 0;
        if (ry > 0 && rx > 0) {
            // The row is tested at its centre. dy is the distance into the top or bottom corner
            // band and stays 0 between them, where the row has full width.
            double yc = j + 0.5, dy = 0;
            if (yc < ry)
                dy = ry - yc;
            else if (yc > h - ry)
                dy = yc - (h - ry);
            if (dy > 0) {
                double t = 1.0 - (dy / ry) * (dy / ry);
                double half = rx * std::sqrt(std::max(0.0, t));
                // For a 4 x 4 circle, row 0 has dy 1.5 and half about 1.32, so ceil(2 - 1.32 -
                // 0.5) insets it by 1; row 1 gets 0. The rows are 2, 4, 4 and 2 pixels wide.
                inset = std::max(0, int(std::ceil(rx - half - 0.5)));
            }
        }
        if (inset != runInset) {
            flush(j);
            runStart = j;
            runInset = inset;
        }
    }
    // Closes the last run; without it the bottom rows would be missing.
    flush(h);
    return region;
}

} // namespace

// Ends the handle's life and gives the caller a copy to own. The copy is made first because the
// object may be freed once it leaves the table and r goes out of scope.
cairo_region_t* AdoptRegion(HRGN region)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    if (!r)
        return nullptr;
    cairo_region_t* copy = cairo_region_copy(r->region.get());
    Unregister(region);
    return copy;
}

// Like AdoptRegion, but the handle stays valid.
cairo_region_t* CopyRegionData(HRGN region)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    return r ? cairo_region_copy(r->region.get()) : nullptr;
}

} // namespace veltrano::gdi

using namespace veltrano::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return RegisterRegion(NewRectRegion(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Guard the subtraction below against overflow at the ends of int.
    if (int64_t(right) - left > (1 << 24) || int64_t(bottom) - top > (1 << 24))
        return nullptr;
    // The shape stops one pixel short of the exclusive edges: 0, 0, 10, 10 covers 9 x 9 pixels.
    // Equal or adjacent edges give an empty region, not a failure. The signs of the ellipse sizes
    // are ignored.
    return RegisterRegion(
        RoundRectRows(left, top, right - 1 - left, bottom - 1 - top, std::abs(ellipseWidth), std::abs(ellipseHeight)));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Compared in 64 bits so that extreme coordinates cannot overflow; it also bounds the loop
    // over rows.
    if (int64_t(right) - left > (1 << 24) || int64_t(bottom) - top > (1 << 24))
        return nullptr;
    int w = right - 1 - left, h = bottom - 1 - top;
    return RegisterRegion(RoundRectRows(left, top, w, h, w, h));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode)
{
    std::lock_guard lock(Lock());
    auto dst = FindRegion(destination);
    auto a = FindRegion(source1);
    // A copy ignores source2, so it may be null or stale in that mode.
    auto b = mode == RGN_COPY ? nullptr : FindRegion(source2);
    if (!dst || !a || (mode != RGN_COPY && !b))
        return ERROR;
    // Working on a copy lets the destination also be a source, and leaves it unchanged if the
    // operation fails.
    cairo_region_t* result = cairo_region_copy(a->region.get());
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (mode) {
    case RGN_AND: status = cairo_region_intersect(result, b->region.get()); break;
    case RGN_OR: status = cairo_region_union(result, b->region.get()); break;
    case RGN_DIFF: status = cairo_region_subtract(result, b->region.get()); break;
    case RGN_XOR: status = cairo_region_xor(result, b->region.get()); break;
    case RGN_COPY: break;
    // An unknown mode becomes an error status so that it shares the cleanup below.
    default: status = CAIRO_STATUS_INVALID_FORMAT; break;
    }
    if (status != CAIRO_STATUS_SUCCESS || cairo_region_status(result) != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(result);
        return ERROR;
    }
    // The box frees the old region and takes over result, which therefore remains valid for the
    // next line.
    dst->region = RegionBox(result);
    return RegionType(result);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    if (!r)
        return ERROR;
    // Moves the stored region in place, so the handle stays the same.
    cairo_region_translate(r->region.get(), dx, dy);
    return RegionType(r->region.get());
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    if (!r)
        return FALSE;
    // Replaces the contents under the same handle; the assignment frees the old region.
    r->region = RegionBox(NewRectRegion(left, top, right, bottom));
    return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    return r && cairo_region_contains_point(r->region.get(), x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    if (!r || !rect)
        return FALSE;
    // A temporary region, destroyed below. Building it this way also accepts a rectangle with
    // swapped edges.
    cairo_region_t* probe = NewRectRegion(rect->left, rect->top, rect->right, rect->bottom);
    cairo_region_intersect(probe, r->region.get());
    bool any = !cairo_region_is_empty(probe);
    cairo_region_destroy(probe);
    return any ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, LPRECT rect)
{
    std::lock_guard lock(Lock());
    auto r = FindRegion(region);
    if (!r || !rect)
        return ERROR;
    // An empty region yields an all-zero box together with NULLREGION.
    cairo_rectangle_int_t e{0, 0, 0, 0};
    if (!cairo_region_is_empty(r->region.get()))
        cairo_region_get_extents(r->region.get(), &e);
    *rect = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
    return RegionType(r->region.get());
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    std::lock_guard lock(Lock());
    auto ra = FindRegion(a);
    auto rb = FindRegion(b);
    if (!ra || !rb)
        return FALSE;
    // Compares the areas covered, not the handles, so two separate regions can be equal.
    return cairo_region_equal(ra->region.get(), rb->region.get()) ? TRUE : FALSE;
}
