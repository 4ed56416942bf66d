// Window regions and layered appearances of top-level windows. The shape is
// kept here per window; the window record gets a hit test over a snapshot of
// it, so routing never needs the drawing layer's lock.

#include "platform/win32/UserShape.h"

#include "platform/win32/Backend.h"
#include "platform/win32/UserInternal.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace veltrano::user {

namespace {

// Limits where a top-level window shows and takes the mouse, by a window region, by the opaque
// pixels of a layered image, or by both. SetWindowRgn and UpdateLayeredWindow each build a new
// Shape that carries over the other one's part and hand it to Install, which puts a hit test into
// the window record and the Shape into a map; then the backend is told. The map has its own mutex,
// and its Shapes are shared as const, so a reader can go on using one after it was replaced.
void DestroyRegion(cairo_region_t* r)
{
    if (r)
        cairo_region_destroy(r);
}

using RegionPtr = std::shared_ptr<cairo_region_t>;

// Makes the shared pointer the owner of the region, so that successive Shapes can share one
// without copying it. Null stays an empty pointer.
RegionPtr Own(cairo_region_t* r) { return r ? RegionPtr(r, &DestroyRegion) : RegionPtr(); }

// Immutable once made: a new shape replaces the old one.
struct Shape {
    RegionPtr region;
    RegionPtr opaque;
    bool layered = false;

    // A point must pass both limits. A missing region limits nothing, but a layered shape without
    // opaque pixels contains no point at all.
    bool Contains(POINT windowPoint) const
    {
        if (region && !cairo_region_contains_point(region.get(), windowPoint.x, windowPoint.y))
            return false;
        if (layered && (!opaque || !cairo_region_contains_point(opaque.get(), windowPoint.x, windowPoint.y)))
            return false;
        return true;
    }
};

// Allocated once and not freed, like the map below, so calls made late in process exit still find
// both.
std::mutex& ShapesMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

std::map<HWND, std::shared_ptr<const Shape>>& Shapes()
{
    static auto* shapes = new std::map<HWND, std::shared_ptr<const Shape>>;
    return *shapes;
}

std::shared_ptr<const Shape> CurrentShape(HWND hwnd)
{
    std::lock_guard lock(ShapesMutex());
    auto it = Shapes().find(hwnd);
    return it == Shapes().end() ? nullptr : it->second;
}

// The spans of pixels with alpha > 0 of a premultiplied ARGB surface.
cairo_region_t* OpaquePixels(cairo_surface_t* image)
{
    // An unusable surface yields this empty region, which makes a layered window contain no point.
    cairo_region_t* out = cairo_region_create();
    if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return out;
    // Cairo requires a flush before the pixels are read directly, or pending drawing could be
    // missing from them.
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data)
        return out;
    for (int y = 0; y < h; ++y) {
        // Rows lie stride bytes apart, which can be more than w * 4. A pixel is one native 32-bit
        // value with alpha in its top byte.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        int x = 0;
        while (x < w) {
            while (x < w && (row[x] >> 24) == 0)
                ++x;
            // One span per run of visible pixels: alphas 0, 255, 255, 0, 9 give a span at x = 1 of
            // width 2 and one at x = 4 of width 1.
            const int start = x;
            while (x < w && (row[x] >> 24) != 0)
                ++x;
            if (x > start) {
                cairo_rectangle_int_t span{start, y, x - start, 1};
                cairo_region_union_rectangle(out, &span);
            }
        }
    }
    return out;
}

// Installs the shape for the window and its hit test. False for a dead
// window or a child.
bool Install(HWND hwnd, std::shared_ptr<const Shape> shape)
{
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || (w->style & WS_CHILD))
            return false;
        if (shape && (shape->region || shape->layered)) {
            // The lambda lives in the record it reads, so the raw pointer
            // cannot outlive it.
            w->shapeContains = [w, shape](POINT screen) {
                // A top-level's rectangle is in screen coordinates, so for a window at (100, 50)
                // the screen point (110, 60) is tested as (10, 10).
                return shape->Contains(POINT{screen.x - w->rect.left, screen.y - w->rect.top});
            };
        } else {
            w->shapeContains = nullptr;
        }
    }
    // State's mutex was released above on purpose. The sweep calls IsWindow, which takes it while
    // ShapesMutex is held, so the order is ShapesMutex first; nesting them the other way round
    // could deadlock.
    std::lock_guard lock(ShapesMutex());
    auto& shapes = Shapes();
    // Handles are never reused; drop the shapes of windows that died.
    for (auto it = shapes.begin(); it != shapes.end();)
        it = (it->first != hwnd && !IsWindow(it->first)) ? shapes.erase(it) : std::next(it);
    if (shape)
        shapes[hwnd] = std::move(shape);
    else
        shapes.erase(hwnd);
    return true;
}

bool IsLayeredTopLevel(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    return w && !(w->style & WS_CHILD) && (w->exStyle & WS_EX_LAYERED) && !w->destroying;
}

} // namespace

// Returns deep copies that the caller can use without a lock and gives back through
// FreeWindowShape. A window without a shape yields null members.
WindowShapeCopy CopyWindowShape(HWND hwnd)
{
    WindowShapeCopy copy;
    if (auto shape = CurrentShape(hwnd)) {
        copy.region = shape->region ? cairo_region_copy(shape->region.get()) : nullptr;
        copy.opaque = shape->opaque ? cairo_region_copy(shape->opaque.get()) : nullptr;
        copy.layered = shape->layered;
    }
    return copy;
}

void FreeWindowShape(WindowShapeCopy& shape)
{
    DestroyRegion(shape.region);
    DestroyRegion(shape.opaque);
    // Clearing the struct makes a second call harmless, as DestroyRegion ignores null.
    shape = WindowShapeCopy{};
}

void ForgetWindowShape(HWND hwnd)
{
    std::lock_guard lock(ShapesMutex());
    Shapes().erase(hwnd);
}

} // namespace veltrano::user

using namespace veltrano::user;

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        return 0;
    if (region && GetObjectType(region) != OBJ_REGION)
        return 0;
    // Starts from the former shape, so a layered window keeps its image limits when only its
    // region changes.
    auto previous = CurrentShape(hwnd);
    auto shape = std::make_shared<Shape>();
    if (previous)
        *shape = *previous;
    // Taken only once the window is known to be good: a failing call keeps
    // the caller's region alive.
    shape->region = region ? Own(veltrano::gdi::AdoptRegion(region)) : RegionPtr();
    if (region && !shape->region)
        return 0;
    if (!Install(hwnd, shape))
        return 0;
    veltrano::backend::CurrentBackend().ShapeChanged(hwnd);
    if (redraw)
        veltrano::backend::CurrentBackend().SurfaceUpdated(hwnd, nullptr);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    auto shape = CurrentShape(hwnd);
    if (!shape || !shape->region || !IsWindow(hwnd) || GetObjectType(region) != OBJ_REGION)
        return ERROR;
    // Empties the caller's region and adds the rectangles one by one, so its handle stays the
    // same. Cairo stores sizes, GDI edges: x = 10 with width 30 becomes 10 to 40.
    SetRectRgn(region, 0, 0, 0, 0);
    const int n = cairo_region_num_rectangles(shape->region.get());
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(shape->region.get(), i, &r);
        HRGN part = CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    RECT box;
    return GetRgnBox(region, &box);
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* position, SIZE* size, HDC source, POINT* sourcePoint,
                         COLORREF colorKey, BLENDFUNCTION* blend, DWORD flags)
{
    if (!IsLayeredTopLevel(hwnd))
        return FALSE;
    if (size && (size->cx <= 0 || size->cy <= 0))
        return FALSE;
    // The image's size comes from this parameter, so a source without it is refused.
    if (source && !size)
        return FALSE;
    // The image is stored before anything moves, because this step can fail and the window should
    // then keep its place and size.
    if (source) {
        const POINT from = sourcePoint ? *sourcePoint : POINT{0, 0};
        if (!veltrano::gdi::StoreLayeredImage(hwnd, source, from, *size, colorKey, blend, flags))
            return FALSE;
    }
    if (position || size) {
        UINT swp = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
        if (!position)
            swp |= SWP_NOMOVE;
        if (!size)
            swp |= SWP_NOSIZE;
        SetWindowPos(hwnd, nullptr, position ? position->x : 0, position ? position->y : 0, size ? size->cx : 0,
                     size ? size->cy : 0, swp);
        // The layered image is the whole appearance: nothing is left to paint.
        ValidateRect(hwnd, nullptr);
    }
    if (source) {
        // The window region is carried over; only the layered part is replaced by the new image.
        auto previous = CurrentShape(hwnd);
        auto shape = std::make_shared<Shape>();
        if (previous)
            shape->region = previous->region;
        shape->layered = true;
        shape->opaque = Own(OpaquePixels(veltrano::gdi::LayeredImage(hwnd)));
        Install(hwnd, shape);
        veltrano::backend::CurrentBackend().ShapeChanged(hwnd);
        veltrano::backend::CurrentBackend().SurfaceUpdated(hwnd, nullptr);
    }
    return TRUE;
}
