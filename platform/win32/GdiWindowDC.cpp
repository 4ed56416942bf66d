// Window DCs: the pixels of top-level windows, BeginPaint/EndPaint, GetDC,
// GetWindowDC and ReleaseDC over the window records, and the stored images
// of layered windows.

#include "platform/win32/Backend.h"
#include "platform/win32/GdiInternal.h"
#include "platform/win32/UserInternal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using veltrano::user::State;
using veltrano::user::Window;

namespace veltrano::gdi {

namespace {

// Largest width or height accepted for a window surface or a layered image. A shape within this
// limit can still fail the pixel limit below.
constexpr int kMaxSide = 16384;
// 2^26 pixels, which is 256 MiB at four bytes each. A 16384 by 4096 image just fits, while 16384
// by 16384 passes the side check and is refused here.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

// Owns one cairo reference to each surface it holds. Entries live behind unique_ptr in the map, so
// erasing one drops both references, and a surface that something else still references stays
// alive.
struct TopLevelPixels {
    cairo_surface_t* surface = nullptr;
    cairo_surface_t* layered = nullptr;
    ~TopLevelPixels()
    {
        if (surface)
            cairo_surface_destroy(surface);
        if (layered)
            cairo_surface_destroy(layered);
    }
};

// Keyed by top-level window. Every access must hold Lock(), because references into the map are
// used after the lookup.
std::map<HWND, std::unique_ptr<TopLevelPixels>>& Pixels()
{
    // Allocated once and never deleted, so no static destructor can pull it away from late callers
    // at exit.
    static auto* map = new std::map<HWND, std::unique_ptr<TopLevelPixels>>;
    return *map;
}

// Drops what is kept for windows that have died.
void PurgeDead()
{
    // Works in three steps so that IsWindow is called without Lock() held: copy the keys, test
    // them, then erase the dead ones. Erasing a key that has gone in the meantime does nothing.
    std::vector<HWND> keys;
    {
        std::lock_guard lock(Lock());
        for (auto& [h, p] : Pixels())
            keys.push_back(h);
    }
    std::vector<HWND> dead;
    for (HWND h : keys)
        if (!IsWindow(h))
            dead.push_back(h);
    std::lock_guard lock(Lock());
    for (HWND h : dead)
        Pixels().erase(h);
}

// The client rectangle in screen coordinates: its screen origin plus the client width and height.
// The caller holds the state mutex.
RECT ClientScreenRectLocked(const Window* w)
{
    POINT o = user::ClientOriginLocked(w);
    return RECT{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
}

// What of a window (its client area or all of it) shows on its top-level's
// surface, in surface pixels.
cairo_region_t* VisibleAreaLocked(Window* w, bool client, POINT topOrigin)
{
    cairo_region_t* region = user::VisibleRegionLocked(w, client);
    cairo_region_translate(region, -topOrigin.x, -topOrigin.y);
    return region;
}

// What is worked out about a window while the state mutex is held, so that the DC can be created
// after it is released. The origin and clip are in pixels of the top-level's surface, while paint
// is in client coordinates and is filled only for DcArea::Paint.
struct WindowDcPlan {
    HWND top = nullptr;
    POINT origin{0, 0};
    RegionBox clip;
    bool erase = false;
    RECT paint{};
};

// Client and Paint both put the origin at the client corner, and Paint narrows the clip further to
// the update area. Whole starts at the window's outer corner and includes the frame.
enum class DcArea { Client, Whole, Paint };

// Fills the plan under one hold of the state mutex, so position, visibility and update area belong
// to the same moment. Returns false for an unknown window or one without a top-level.
bool PlanWindowDc(HWND hwnd, DcArea area, WindowDcPlan* plan)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    if (!w)
        return false;
    Window* top = user::TopLevelOfLocked(w);
    if (!top)
        return false;
    plan->top = top->hwnd;
    POINT topOrigin{top->rect.left, top->rect.top};
    RECT own = area == DcArea::Whole ? user::WindowScreenRectLocked(w) : ClientScreenRectLocked(w);
    // With the top-level at (100, 50) and the client corner at (108, 80) on screen, the origin is
    // (8, 30): logical (0, 0) of the DC lands on that surface pixel.
    plan->origin = POINT{own.left - topOrigin.x, own.top - topOrigin.y};
    plan->clip = RegionBox(VisibleAreaLocked(w, area != DcArea::Whole, topOrigin));
    if (area == DcArea::Paint) {
        cairo_region_t* update = nullptr;
        user::TakeUpdateLocked(w, &update, &plan->erase);
        // The update region is in client coordinates and the clip in surface pixels, so it is
        // shifted for the intersection and shifted back afterwards. With origin (8, 30), an update
        // starting at (10, 10) is clipped at (18, 40), while rcPaint still reports (10, 10).
        cairo_region_translate(update, plan->origin.x, plan->origin.y);
        cairo_region_intersect(plan->clip.get(), update);
        cairo_region_translate(update, -plan->origin.x, -plan->origin.y);
        // The painting rectangle is the update area inside the client area.
        cairo_rectangle_int_t bounds{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        cairo_region_intersect_rectangle(update, &bounds);
        cairo_rectangle_int_t box;
        cairo_region_get_extents(update, &box);
        plan->paint = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
        cairo_region_destroy(update);
    }
    return true;
}

// PlanWindowDc has released the state mutex by the time it returns, which matters because
// TopLevelSurface locks it again to read the size.
HDC OpenWindowDc(HWND hwnd, DcArea area, WindowDcPlan* plan)
{
    if (!PlanWindowDc(hwnd, area, plan))
        return nullptr;
    cairo_surface_t* surface = TopLevelSurface(plan->top);
    if (!surface)
        return nullptr;
    return CreateSurfaceDC(surface, plan->origin, plan->clip.get(), hwnd);
}

// Reports the outer size of a top-level window, at least 1 by 1 so that an empty window still gets
// a valid surface. Returns false for unknown windows, children and sizes over the limits; the
// outputs may already be written in the last case.
bool TopLevelSizeOf(HWND topLevel, int* width, int* height)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(topLevel);
    if (!w || w->parent || (w->style & WS_CHILD))
        return false;
    *width = std::max<LONG>(1, w->rect.right - w->rect.left);
    *height = std::max<LONG>(1, w->rect.bottom - w->rect.top);
    return *width <= kMaxSide && *height <= kMaxSide && int64_t(*width) * *height <= kMaxPixels;
}

// Multiplies by factor/255 with rounding. For v = 200 and factor = 128, (25600 + 127) / 255 gives
// 100; a factor of 255 returns v unchanged.
uint8_t Scale(uint8_t v, unsigned factor) { return uint8_t((v * factor + 127) / 255); }

} // namespace

// Returns the surface holding the window's pixels, created on first use and replaced when the
// window size has changed. The map keeps ownership, so a caller that needs it beyond the next
// resize or ForgetTopLevel must take its own reference.
cairo_surface_t* TopLevelSurface(HWND topLevel)
{
    int width = 0, height = 0;
    if (!TopLevelSizeOf(topLevel, &width, &height))
        return nullptr;
    bool fresh;
    {
        std::lock_guard lock(Lock());
        fresh = Pixels().find(topLevel) == Pixels().end();
    }
    // Purging only when a new window turns up keeps the map from growing without scanning it for
    // each DC. PurgeDead takes Lock() itself and calls IsWindow outside it, so it runs between the
    // two locked sections.
    if (fresh)
        PurgeDead();
    std::lock_guard lock(Lock());
    std::unique_ptr<TopLevelPixels>& entry = Pixels()[topLevel];
    if (!entry)
        entry = std::make_unique<TopLevelPixels>();
    cairo_surface_t* old = entry->surface;
    if (old && cairo_image_surface_get_width(old) == width && cairo_image_surface_get_height(old) == height)
        return old;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        // The old surface stays in the entry, so after a failed resize drawing continues at the
        // previous size. The result is null if there was none.
        return old;
    }
    if (old) {
        cairo_t* cr = cairo_create(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // The old picture is kept at the top left. Growing from 300 to 400 pixels wide leaves 100
        // transparent columns on the right, and shrinking cuts off the right and bottom edges.
        cairo_set_source_surface(cr, old, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(old); // DCs still open on it keep their reference
    }
    entry->surface = s;
    return s;
}

void ForgetTopLevel(HWND topLevel)
{
    std::lock_guard lock(Lock());
    Pixels().erase(topLevel);
}

// Copies part of the source DC into a new image and makes it the window's layered image. The
// previous image is replaced only at the end, so each failure return leaves it as it was.
BOOL StoreLayeredImage(HWND topLevel, HDC source, POINT sourcePoint, SIZE size, COLORREF colorKey,
                       const BLENDFUNCTION* blend, DWORD flags)
{
    int ww, wh;
    if (!TopLevelSizeOf(topLevel, &ww, &wh))
        return FALSE;
    if ((flags & ~DWORD(ULW_ALPHA | ULW_COLORKEY | ULW_OPAQUE)) || size.cx <= 0 || size.cy <= 0 ||
        size.cx > kMaxSide || size.cy > kMaxSide || int64_t(size.cx) * size.cy > kMaxPixels)
        return FALSE;
    // From here on blend is known to be non-null whenever ULW_ALPHA is set, which the later reads
    // of its fields rely on.
    if ((flags & ULW_ALPHA) && (!blend || blend->BlendOp != AC_SRC_OVER))
        return FALSE;
    std::lock_guard lock(Lock());
    auto dc = FindDc(source);
    cairo_surface_t* from = dc ? dc->Surface() : nullptr;
    if (!from)
        return FALSE;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return FALSE;
    }
    cairo_surface_flush(from);
    // A DC's logical origin need not be pixel (0, 0) of its surface, so this offset is added to
    // sourcePoint for each row and column.
    const POINT off = SurfaceOffset(*dc);
    const int fw = cairo_image_surface_get_width(from), fh = cairo_image_surface_get_height(from);
    const int fstride = cairo_image_surface_get_stride(from), istride = cairo_image_surface_get_stride(image);
    const unsigned char* fdata = cairo_image_surface_get_data(from);
    unsigned char* idata = cairo_image_surface_get_data(image);
    const bool perPixel = (flags & ULW_ALPHA) && (blend->AlphaFormat & AC_SRC_ALPHA);
    const unsigned constant = (flags & ULW_ALPHA) ? blend->SourceConstantAlpha : 255;
    // A COLORREF holds red in the low byte, while an ARGB32 pixel holds blue there. RGB(255, 0,
    // 128) is 0x008000FF as a COLORREF and becomes the key 0x00FF0080.
    const uint32_t key = (uint32_t(GetRValue(colorKey)) << 16) | (uint32_t(GetGValue(colorKey)) << 8) |
                         GetBValue(colorKey);
    for (int y = 0; y < size.cy; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(idata + size_t(y) * size_t(istride));
        const int sy = sourcePoint.y + off.y + y;
        // Rows and columns outside the source are skipped. A new cairo image starts out zeroed, so
        // they stay fully transparent, as do pixels matching the colour key.
        if (sy < 0 || sy >= fh)
            continue;
        const auto* in = reinterpret_cast<const uint32_t*>(fdata + size_t(sy) * size_t(fstride));
        for (int x = 0; x < size.cx; ++x) {
            const int sx = sourcePoint.x + off.x + x;
            if (sx < 0 || sx >= fw)
                continue;
            uint32_t p = in[sx];
            if ((flags & ULW_COLORKEY) && (p & 0x00FFFFFF) == key)
                continue;
            // Without per-pixel alpha the source's alpha byte has no meaning, so the pixel is made
            // opaque before the constant alpha is applied.
            if (!perPixel)
                p |= 0xFF000000u;
            // ARGB32 is premultiplied, so colour must shrink along with alpha. An opaque white
            // pixel at constant 128 becomes 0x80808080.
            if (constant != 255) {
                p = (uint32_t(Scale(uint8_t(p >> 24), constant)) << 24) |
                    (uint32_t(Scale(uint8_t(p >> 16), constant)) << 16) |
                    (uint32_t(Scale(uint8_t(p >> 8), constant)) << 8) | Scale(uint8_t(p), constant);
            }
            out[x] = p;
        }
    }
    // The pixels were written behind cairo's back, so it must be told before it next uses the
    // image.
    cairo_surface_mark_dirty(image);
    std::unique_ptr<TopLevelPixels>& entry = Pixels()[topLevel];
    if (!entry)
        entry = std::make_unique<TopLevelPixels>();
    if (entry->layered)
        cairo_surface_destroy(entry->layered);
    entry->layered = image;
    return TRUE;
}

// The returned surface still belongs to the map and is destroyed by the next StoreLayeredImage for
// the same window. Null means that no image was stored.
cairo_surface_t* LayeredImage(HWND topLevel)
{
    std::lock_guard lock(Lock());
    auto it = Pixels().find(topLevel);
    return it == Pixels().end() ? nullptr : it->second->layered;
}

// The alpha of the stored image at a point counted from its top left, or 0 when there is no image
// or the point lies outside it.
BYTE LayeredAlphaAt(HWND topLevel, POINT windowPoint)
{
    std::lock_guard lock(Lock());
    // LayeredImage takes Lock() again on this thread, which needs a recursive mutex. The outer
    // hold keeps the image from being replaced while its pixel is read.
    cairo_surface_t* image = LayeredImage(topLevel);
    if (!image || windowPoint.x < 0 || windowPoint.y < 0 || windowPoint.x >= cairo_image_surface_get_width(image) ||
        windowPoint.y >= cairo_image_surface_get_height(image))
        return 0;
    cairo_surface_flush(image);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        size_t(windowPoint.y) *
                                                            size_t(cairo_image_surface_get_stride(image)));
    return BYTE(row[windowPoint.x] >> 24);
}

} // namespace veltrano::gdi

using namespace veltrano::gdi;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!paint)
        return nullptr;
    // Cleared first, so a failed call leaves a null hdc and an empty rcPaint.
    std::memset(paint, 0, sizeof *paint);
    // The frame first, through the window's procedure, then the background.
    if (veltrano::user::TakeFramePending(hwnd))
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    WindowDcPlan plan;
    HDC hdc = OpenWindowDc(hwnd, DcArea::Paint, &plan);
    if (!hdc)
        return nullptr;
    paint->hdc = hdc;
    paint->rcPaint = plan.paint;
    // The background is requested only when the plan asks for it. A zero answer from the window
    // procedure means it did not erase, and fErase then passes that task on to the caller.
    if (plan.erase)
        paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd) {
        // There are no screen pixels to draw on, so the screen DC gets a private 1 by 1 surface.
        // The reference held here is dropped at once and the DC keeps its own.
        cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        HDC hdc = CreateSurfaceDC(screen, POINT{0, 0}, nullptr, nullptr);
        cairo_surface_destroy(screen);
        return hdc;
    }
    WindowDcPlan plan;
    return OpenWindowDc(hwnd, DcArea::Client, &plan);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        return GetDC(nullptr);
    WindowDcPlan plan;
    return OpenWindowDc(hwnd, DcArea::Whole, &plan);
}

int ReleaseDC(HWND hwnd, HDC hdc)
{
    // What the DC could draw on: its clip (the window's visible part, within
    // the update area for a paint DC), in the top-level's pixels.
    RECT drawable{};
    {
        std::lock_guard lock(Lock());
        auto dc = FindDc(hdc);
        // A DC must be released with the same window it was opened for, and only surface DCs
        // qualify. Otherwise the result is 0 and the DC stays open.
        if (!dc || dc->dcKind != DcKind::Surface || dc->window != hwnd)
            return 0;
        // The drawable box has to be read before ReleaseSurfaceDC gives up the DC. Without a base
        // clip the whole surface counts.
        if (dc->baseClip) {
            cairo_rectangle_int_t box;
            cairo_region_get_extents(dc->baseClip.get(), &box);
            drawable = RECT{box.x, box.y, box.x + box.width, box.y + box.height};
        } else {
            drawable = RECT{0, 0, cairo_image_surface_get_width(dc->ownSurface),
                            cairo_image_surface_get_height(dc->ownSurface)};
        }
        if (!ReleaseSurfaceDC(hdc))
            return 0;
    }
    // Told outside the lock, so a backend may read the pixels at once; a DC
    // that could draw nothing changed nothing.
    if (hwnd && !IsRectEmpty(&drawable))
        veltrano::backend::CurrentBackend().SurfaceUpdated(hwnd, &drawable);
    return 1;
}
