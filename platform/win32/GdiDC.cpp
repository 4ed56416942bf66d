// Device contexts: memory and surface DCs, object selection, saved states,
// the clip, and the target a drawing-layer graphics finds for an HDC.

#include "platform/gdiplus/Graphics.h"
#include "platform/win32/GdiInternal.h"

#include <mutex>

namespace veltrano::gdi {

namespace {

// The extent of a DC's surface in device coordinates.
cairo_rectangle_int_t DeviceBounds(const DcObject& dc)
{
    // Without a surface the extent is empty, so a clip built from it admits no pixels.
    cairo_surface_t* s = dc.Surface();
    if (!s)
        return {0, 0, 0, 0};
    // Device (0, 0) lies at origin on the surface, so the surface starts at minus origin: origin
    // (10, 20) on a 100x50 surface gives x -10 to 90 and y -20 to 30.
    return {-dc.origin.x, -dc.origin.y, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

// Called back by the drawing layer to resolve an HDC. It returns false, leaving the target
// untouched, for an unknown handle or a DC that has no surface.
bool ProvideTarget(HDC hdc, Gdiplus::DeviceContextTarget* target)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || !dc->Surface())
        return false;
    // The target receives a raw region pointer, so the DC itself holds the region. The pointer
    // stays valid after return until the next call for the same DC replaces it.
    dc->effective = EffectiveClip(*dc);
    POINT o = SurfaceOffset(*dc);
    target->surface = dc->Surface();
    target->originX = o.x;
    target->originY = o.y;
    target->clip = dc->effective.get();
    return true;
}

// The DC's clip in device coordinates, made explicit when it has none.
RegionBox ExplicitClip(const DcObject& dc)
{
    if (dc.state.clip)
        return dc.state.clip;
    // With no clip selected, the whole surface stands in, which gives union, subtract and the
    // other combining modes a left operand to work on.
    cairo_rectangle_int_t b = DeviceBounds(dc);
    return RegionBox(cairo_region_create_rectangle(&b));
}

// The type describes the effective clip, after surface bounds and base clip, and not just the
// region last selected. A DC without a surface reports NULLREGION.
int ClipType(const DcObject& dc)
{
    RegionBox e = EffectiveClip(dc);
    return e ? RegionType(e.get()) : NULLREGION;
}

// Swapped corners are put in order first, because a region needs a non-negative size. Only the
// viewport is added, since stored clips are in device coordinates and EffectiveClip adds the
// origin later. With viewport (5, 5), the corners (30, 10) and (10, 20) become x 15, y 15, 20 wide
// and 10 high. The caller must destroy the result.
cairo_region_t* LogicalRect(const DcObject& dc, int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    cairo_rectangle_int_t r{left + dc.state.viewport.x, top + dc.state.viewport.y, right - left, bottom - top};
    return cairo_region_create_rectangle(&r);
}

// The slot keeps the handle together with a shared pointer, so a selected object lives at least as
// long as its selection. The old handle goes back to the caller, who can select it again later.
template <class T>
HGDIOBJ Swap(Selected<T>& slot, HGDIOBJ handle, std::shared_ptr<T> object)
{
    HGDIOBJ previous = slot.handle;
    slot = Selected<T>{handle, std::move(object)};
    return previous;
}

} // namespace

// Declared ahead because CreateSurfaceDC calls it before its definition.
std::shared_ptr<DcObject> RegisterProviderAndMake(DcKind kind);

// Intersects up to three areas in surface pixels: the surface itself, the base clip and the
// selected clip. A null result means there is no surface, which callers must tell apart from an
// empty region.
RegionBox EffectiveClip(const DcObject& dc)
{
    cairo_surface_t* s = dc.Surface();
    if (!s)
        return RegionBox();
    cairo_rectangle_int_t all{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_region_t* e = cairo_region_create_rectangle(&all);
    // The base clip is already in surface pixels and needs no shift.
    if (dc.baseClip)
        cairo_region_intersect(e, dc.baseClip.get());
    if (dc.state.clip) {
        // The stored clip is in device coordinates and must stay so; the shift by origin is
        // therefore made on a copy. With origin (10, 20), a clip from x 0 to 50 becomes 10 to 60.
        cairo_region_t* c = cairo_region_copy(dc.state.clip.get());
        cairo_region_translate(c, dc.origin.x, dc.origin.y);
        cairo_region_intersect(e, c);
        cairo_region_destroy(c);
    }
    return RegionBox(e);
}

// Wraps an existing image surface in a DC, to be ended with ReleaseSurfaceDC because DeleteDC
// refuses this kind. It returns null for a missing, failed or non-image surface.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const cairo_region_t* clip, HWND window)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // The pixel code reads and writes whole 32-bit pixels.
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return nullptr;
    auto dc = RegisterProviderAndMake(DcKind::Surface);
    // The DC takes its own reference and its own copy of the clip, so the caller keeps ownership
    // of both arguments.
    dc->ownSurface = cairo_surface_reference(surface);
    dc->origin = origin;
    dc->window = window;
    if (clip)
        dc->baseClip = RegionBox(cairo_region_copy(clip));
    return static_cast<HDC>(Register(dc));
}

// Accepts surface DCs alone. SelectObject lets no bitmap into them, so there is no selectedIn mark
// to clear here.
BOOL ReleaseSurfaceDC(HDC hdc)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || dc->dcKind != DcKind::Surface)
        return FALSE;
    Unregister(hdc);
    return TRUE;
}

std::shared_ptr<DcObject> RegisterProviderAndMake(DcKind kind)
{
    // The provider is installed before the first DC from here gets a handle, and concurrent first
    // callers wait until that is done.
    static std::once_flag once;
    std::call_once(once, [] { Gdiplus::SetDeviceContextTargetProvider(&ProvideTarget); });
    return NewDc(kind);
}

} // namespace veltrano::gdi

using namespace veltrano::gdi;

HDC CreateCompatibleDC(HDC reference)
{
    // A null reference is accepted, but a non-null one must name a live DC. Nothing else is taken
    // from it.
    if (reference && !FindDc(reference))
        return nullptr;
    return static_cast<HDC>(Register(RegisterProviderAndMake(DcKind::Memory)));
}

BOOL DeleteDC(HDC hdc)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || dc->dcKind != DcKind::Memory)
        return FALSE;
    // A mark left behind would name a dead handle and make SelectObject refuse the bitmap for
    // other DCs.
    if (dc->state.bitmap.object && dc->state.bitmap.object->selectedIn == hdc)
        dc->state.bitmap.object->selectedIn = nullptr;
    // Saved states can hold further bitmaps. The comparison with hdc spares those that have since
    // been selected into another DC.
    for (DcState& s : dc->saved)
        if (s.bitmap.object && s.bitmap.object->selectedIn == hdc)
            s.bitmap.object->selectedIn = nullptr;
    Unregister(hdc);
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    std::shared_ptr<Object> o = Find(object);
    if (!dc || !o)
        return nullptr;
    DcState& st = dc->state;
    switch (o->kind) {
    case Kind::Bitmap: {
        auto b = std::static_pointer_cast<BitmapObject>(o);
        if (dc->dcKind != DcKind::Memory)
            return nullptr;
        // A bitmap that is not stock belongs to one DC at a time; selecting it again into the same
        // DC is allowed.
        if (b->selectedIn && b->selectedIn != hdc && !b->stock)
            return nullptr;
        // The old mark must go before the new one is set. When the same bitmap is reselected, the
        // reverse order would erase its fresh mark.
        if (st.bitmap.object && st.bitmap.object->selectedIn == hdc)
            st.bitmap.object->selectedIn = nullptr;
        // Stock bitmaps carry no mark and can therefore sit in several DCs at once.
        if (!b->stock)
            b->selectedIn = hdc;
        return Swap(st.bitmap, object, b);
    }
    case Kind::Font: return Swap(st.font, object, std::static_pointer_cast<FontObject>(o));
    case Kind::Brush: return Swap(st.brush, object, std::static_pointer_cast<BrushObject>(o));
    case Kind::Pen: return Swap(st.pen, object, std::static_pointer_cast<PenObject>(o));
    case Kind::Region: {
        // For a region the result is the clip type cast to a handle, not a previous object. The
        // nested call locks again on this thread, so the mutex behind Lock() has to be recursive.
        int type = SelectClipRgn(hdc, static_cast<HRGN>(object));
        return type == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(intptr_t(type));
    }
    case Kind::Dc: return nullptr;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_BITMAP: return dc->state.bitmap.handle;
    case OBJ_FONT: return dc->state.font.handle;
    case OBJ_BRUSH: return dc->state.brush.handle;
    case OBJ_PEN: return dc->state.pen.handle;
    default: return nullptr;
    }
}

// The returned depth is also the level to pass to RestoreDC: the first save gives 1. Zero means
// failure.
int SaveDC(HDC hdc)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || level == 0)
        return FALSE;
    int depth = int(dc->saved.size());
    // Positive levels count from the bottom of the stack, negative ones from the top. At depth 3,
    // -1 selects level 3 and -3 level 1, while -4 gives 0 and is refused.
    int target = level > 0 ? level : depth + 1 + level;
    if (target < 1 || target > depth)
        return FALSE;
    // Working on a copy leaves the stack and current state as they were if the bitmap check fails.
    DcState restored = dc->saved[size_t(target - 1)];
    // The bitmap of the restored state must still be free for this DC.
    auto& wanted = restored.bitmap.object;
    if (wanted && !wanted->stock && wanted->selectedIn && wanted->selectedIn != hdc)
        return FALSE;
    // The current bitmap is unmarked first, so the restored one keeps its mark even when both are
    // the same.
    if (dc->state.bitmap.object && dc->state.bitmap.object->selectedIn == hdc)
        dc->state.bitmap.object->selectedIn = nullptr;
    if (wanted && !wanted->stock)
        wanted->selectedIn = hdc;
    dc->state = std::move(restored);
    // The restored level goes too, along with those above it: restoring level 2 of 3 leaves one
    // saved state.
    dc->saved.resize(size_t(target - 1));
    return TRUE;
}

// Stored clips are in device coordinates, so moving the viewport does not move them.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.viewport;
    dc->state.viewport = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.viewport;
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

// Regions are combined in device coordinates without adding the viewport, unlike the rectangles of
// IntersectClipRect and ExcludeClipRect.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (!region) {
        // A null region is meaningful only with RGN_COPY, where it removes the selected clip. The
        // other modes need an operand.
        if (mode != RGN_COPY)
            return ERROR;
        dc->state.clip = RegionBox();
        return ClipType(*dc);
    }
    auto r = FindAs<RegionObject>(region, Kind::Region);
    if (!r)
        return ERROR;
    if (mode == RGN_COPY) {
        dc->state.clip = r->region;
        return ClipType(*dc);
    }
    RegionBox current = ExplicitClip(*dc);
    cairo_region_t* c = current.get();
    const cairo_region_t* with = r->region.get();
    switch (mode) {
    case RGN_AND: cairo_region_intersect(c, with); break;
    case RGN_OR: cairo_region_union(c, with); break;
    case RGN_XOR: cairo_region_xor(c, with); break;
    case RGN_DIFF: cairo_region_subtract(c, with); break;
    }
    // A cairo region records a failed allocation in its status, so the result is checked before it
    // is assigned to the state.
    if (cairo_region_status(c) != CAIRO_STATUS_SUCCESS)
        return ERROR;
    dc->state.clip = std::move(current);
    return ClipType(*dc);
}

// A rectangle of zero width or height leaves an empty clip, after which nothing can be drawn.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return ERROR;
    RegionBox current = ExplicitClip(*dc);
    cairo_region_t* r = LogicalRect(*dc, left, top, right, bottom);
    cairo_region_intersect(current.get(), r);
    cairo_region_destroy(r);
    dc->state.clip = std::move(current);
    return ClipType(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return ERROR;
    // With no clip selected, the rectangle is cut out of the full surface extent.
    RegionBox current = ExplicitClip(*dc);
    cairo_region_t* r = LogicalRect(*dc, left, top, right, bottom);
    cairo_region_subtract(current.get(), r);
    cairo_region_destroy(r);
    dc->state.clip = std::move(current);
    return ClipType(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc || !rect)
        return ERROR;
    RegionBox e = EffectiveClip(*dc);
    cairo_rectangle_int_t b{0, 0, 0, 0};
    // An empty clip reports an all-zero rectangle; shifting it as well would give a misleading
    // position.
    if (e && !cairo_region_is_empty(e.get())) {
        cairo_region_get_extents(e.get(), &b);
        // Extents are in surface pixels and the caller expects logical units: with an offset of
        // 10, x 10 to 60 is reported as 0 to 50.
        POINT o = SurfaceOffset(*dc);
        b.x -= o.x;
        b.y -= o.y;
    }
    *rect = RECT{b.x, b.y, b.x + b.width, b.y + b.height};
    return e ? RegionType(e.get()) : NULLREGION;
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.textColor;
    // Dropping the high byte keeps CLR_INVALID out of the state; passing it in stores white.
    dc->state.textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc)
{
    auto dc = FindDc(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF previous = dc->state.bkColor;
    dc->state.bkColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc)
{
    auto dc = FindDc(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode)
{
    std::lock_guard lock(Lock());
    auto dc = FindDc(hdc);
    // Zero signals failure, as neither valid mode has that value.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = dc->state.bkMode;
    dc->state.bkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc)
{
    auto dc = FindDc(hdc);
    return dc ? dc->state.bkMode : 0;
}
