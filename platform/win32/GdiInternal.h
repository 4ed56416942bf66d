#pragma once
// The private side of the device-context layer: the object table and the
// records behind each handle kind. Only the Gdi*.cpp sources include it.

#include "platform/win32/Gdi.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Gdiplus {
class Font;
}

namespace veltrano::gdi {

// An owned cairo region with value semantics; null means "none".
class RegionBox {
public:
    RegionBox() = default;
    explicit RegionBox(cairo_region_t* adopt) : region_(adopt) {}
    RegionBox(const RegionBox& other) : region_(other.region_ ? cairo_region_copy(other.region_) : nullptr) {}
    RegionBox(RegionBox&& other) noexcept : region_(other.region_) { other.region_ = nullptr; }
    RegionBox& operator=(RegionBox other) noexcept
    {
        std::swap(region_, other.region_);
        return *this;
    }
    ~RegionBox()
    {
        if (region_)
            cairo_region_destroy(region_);
    }
    cairo_region_t* get() const { return region_; }
    explicit operator bool() const { return region_ != nullptr; }

private:
    cairo_region_t* region_ = nullptr;
};

// The platform's region type of a set of rectangles.
int RegionType(const cairo_region_t* region);

enum class Kind { Dc, Bitmap, Font, Brush, Pen, Region };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
};

struct BitmapObject : Object {
    BitmapObject() : Object(Kind::Bitmap) {}
    ~BitmapObject() override
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface = nullptr;
    HDC selectedIn = nullptr; // the memory DC holding it, if any
};

struct FontObject : Object {
    FontObject() : Object(Kind::Font) {}
    ~FontObject() override;
    LOGFONTW logfont{};
    std::shared_ptr<Gdiplus::Font> font; // made on first use
};

struct BrushObject : Object {
    BrushObject() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
};

struct PenObject : Object {
    PenObject() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    RegionBox region;
};

// A selected object: its handle (which may have been deleted since) and the
// object itself, kept alive by the DC.
template <class T>
struct Selected {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<T> object;
};

struct DcState {
    Selected<BitmapObject> bitmap; // memory DCs only
    Selected<FontObject> font;
    Selected<BrushObject> brush;
    Selected<PenObject> pen;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    RegionBox clip; // device coordinates; none = unclipped
    POINT viewport{0, 0};
    POINT position{0, 0};
};

enum class DcKind { Memory, Surface };

struct DcObject : Object {
    DcObject() : Object(Kind::Dc) {}
    ~DcObject() override
    {
        if (ownSurface)
            cairo_surface_destroy(ownSurface);
    }
    DcKind dcKind = DcKind::Memory;
    HWND window = nullptr;
    cairo_surface_t* ownSurface = nullptr; // surface DCs: referenced
    POINT origin{0, 0};                    // device (0, 0) on the surface
    RegionBox baseClip;                    // surface pixels; none = all
    DcState state;
    std::vector<DcState> saved;
    RegionBox effective; // the last computed clip handed to a graphics

    cairo_surface_t* Surface() const
    {
        if (dcKind == DcKind::Surface)
            return ownSurface;
        return state.bitmap.object ? state.bitmap.object->surface : nullptr;
    }
};

// The table. Every access holds Lock(); it is recursive so that drawing can
// go through the drawing layer, whose graphics ask the provider again.
std::recursive_mutex& Lock();
HGDIOBJ Register(std::shared_ptr<Object> object);
std::shared_ptr<Object> Find(HGDIOBJ handle);
// Removes the handle (the object lives on where it is held).
void Unregister(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> FindAs(HGDIOBJ handle, Kind kind)
{
    std::shared_ptr<Object> o = Find(handle);
    if (!o || o->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(o);
}

inline std::shared_ptr<DcObject> FindDc(HDC hdc) { return FindAs<DcObject>(hdc, Kind::Dc); }

// A new DC with the default state (SYSTEM_FONT, WHITE_BRUSH, BLACK_PEN,
// black text on white, OPAQUE); registers the graphics provider.
std::shared_ptr<DcObject> NewDc(DcKind kind);
// The 1 x 1 bitmap a memory DC starts with.
Selected<BitmapObject> DefaultBitmap();

// The surface pixels the DC may draw on: its clip moved to the surface,
// within the base clip and the surface. Null when the DC has no surface.
RegionBox EffectiveClip(const DcObject& dc);
// Logical to surface pixels.
inline POINT SurfaceOffset(const DcObject& dc)
{
    return POINT{dc.origin.x + dc.state.viewport.x, dc.origin.y + dc.state.viewport.y};
}

// The drawing layer's font for a font object (made on first use).
const Gdiplus::Font* GdiplusFontOf(FontObject& font);
// Resolves a brush argument: a live brush, or a system colour index + 1.
// False for anything else; *isNull for a null brush.
bool ResolveBrush(HBRUSH brush, COLORREF* color, bool* isNull);

// Opaque fill of a region given in surface pixels (already clipped).
void FillSurfaceRegion(cairo_surface_t* surface, const cairo_region_t* region, COLORREF color);

} // namespace veltrano::gdi
