// The object table, stock objects, bitmaps, fonts, brushes and pens.

#include "platform/gdiplus/Font.h"
#include "platform/win32/GdiInternal.h"

#include <cstring>
#include <map>

namespace veltrano::gdi {

namespace {

// Keeps drawing objects behind integer handles in one map, guarded by the recursive Lock().
// Creators such as CreatePen build an object and pass it to Register; lookups go through Find,
// whose shared_ptr keeps an object alive after its handle is gone, which is how a DC can go on
// using a deleted font or brush. Stock objects are built together on first use and carry a flag
// that makes DeleteObject leave them in place. NewDc draws its default selections from that stock
// set.
struct Table {
    std::map<uintptr_t, std::shared_ptr<Object>> objects;
    // Above every system colour index + 1, so that (HBRUSH)(COLOR_x + 1)
    // can never name a real brush.
    uintptr_t next = 0x30000;
};

Table& TheTable()
{
    static Table* table = new Table; // immortal: stock objects outlive statics
    return *table;
}

// Largest side and pixel count of a bitmap (a 16k x 16k canvas is 1 GiB).
constexpr int kMaxBitmapSide = 16384;
// Tighter than the side limit alone: 16384 x 4096 is exactly 2^26 pixels and passes, while 16384 x
// 8192 is refused although both sides are allowed.
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 26;

std::shared_ptr<BitmapObject> NewBitmapObject(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports failure through an error surface rather than a null pointer, so the status
    // must be read, and the failed surface still has to be destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    auto b = std::make_shared<BitmapObject>();
    b->surface = s; // cairo image surfaces start zeroed: transparent
    return b;
}

LOGFONTW MakeLogFont(LONG height, LONG weight, const wchar_t* face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator even
    // when a long name is cut.
    for (size_t i = 0; face[i] && i + 1 < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = face[i];
    return lf;
}

struct Stock {
    // Indexed by the stock constants. Slots that TheStock() does not fill stay null, and
    // GetStockObject returns that null for them.
    HGDIOBJ objects[DC_PEN + 1] = {};
    HGDIOBJ defaultBitmap = nullptr;
    std::shared_ptr<BitmapObject> defaultBitmapObject;
};

HGDIOBJ RegisterStock(std::shared_ptr<Object> o)
{
    // Set before Register, so no other thread can find the object while it still looks deletable.
    o->stock = true;
    return Register(std::move(o));
}

HGDIOBJ StockBrush(UINT style, COLORREF color)
{
    auto b = std::make_shared<BrushObject>();
    b->style = style;
    b->color = color;
    return RegisterStock(b);
}

HGDIOBJ StockPen(int style, COLORREF color)
{
    auto p = std::make_shared<PenObject>();
    p->style = style;
    p->color = color;
    return RegisterStock(p);
}

HGDIOBJ StockFont(const LOGFONTW& lf)
{
    auto f = std::make_shared<FontObject>();
    f->logfont = lf;
    return RegisterStock(f);
}

// Builds the whole set on the first call and never frees it, so the handles stay valid while other
// statics are being destroyed.
const Stock& TheStock()
{
    static const Stock* stock = [] {
        std::lock_guard lock(Lock());
        auto* s = new Stock;
        s->objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        s->objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        s->objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        s->objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        s->objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        s->objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        s->objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        s->objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        s->objects[NULL_PEN] = StockPen(PS_NULL, 0);
        // By the LOGFONT convention a negative height asks for a character height, here 11, and a
        // positive one, as for SYSTEM_FONT below, for a cell height.
        LOGFONTW shellDlg = MakeLogFont(-11, FW_NORMAL, L"MS Shell Dlg");
        s->objects[ANSI_VAR_FONT] = StockFont(shellDlg);
        s->objects[DEFAULT_GUI_FONT] = StockFont(shellDlg);
        s->objects[SYSTEM_FONT] = StockFont(MakeLogFont(16, FW_BOLD, L"System"));
        s->objects[DC_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        s->objects[DC_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
        s->defaultBitmapObject = NewBitmapObject(1, 1);
        s->defaultBitmap = RegisterStock(s->defaultBitmapObject);
        return s;
    }();
    return *stock;
}

// The cast is unchecked: index must name a slot that holds a T, as the three calls in NewDc do.
template <class T>
Selected<T> StockSelected(int index)
{
    HGDIOBJ h = TheStock().objects[index];
    return Selected<T>{h, std::static_pointer_cast<T>(Find(h))};
}

} // namespace

// Recursive also because callers such as DeleteObject hold it while Find and Unregister take it
// again.
std::recursive_mutex& Lock()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

HGDIOBJ Register(std::shared_ptr<Object> object)
{
    std::lock_guard lock(Lock());
    Table& t = TheTable();
    // Handles count upwards and are not reused, so a stale handle finds nothing instead of naming
    // a newer object.
    uintptr_t h = t.next++;
    t.objects.emplace(h, std::move(object));
    return reinterpret_cast<HGDIOBJ>(h);
}

// Null and unknown handles give null, since the numbering starts well above zero. The returned
// reference stays usable after the lock is released.
std::shared_ptr<Object> Find(HGDIOBJ handle)
{
    std::lock_guard lock(Lock());
    Table& t = TheTable();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

void Unregister(HGDIOBJ handle)
{
    std::lock_guard lock(Lock());
    TheTable().objects.erase(reinterpret_cast<uintptr_t>(handle));
}

// Defined here, where Gdiplus::Font is a complete type; the header only declares its name.
FontObject::~FontObject() = default;

// Every caller gets the same shared bitmap, not a fresh one.
Selected<BitmapObject> DefaultBitmap()
{
    const Stock& s = TheStock();
    return Selected<BitmapObject>{s.defaultBitmap, s.defaultBitmapObject};
}

// The DC has no handle until the caller passes it to Register. A surface DC also leaves here
// without a surface, because ownSurface is still null.
std::shared_ptr<DcObject> NewDc(DcKind kind)
{
    auto dc = std::make_shared<DcObject>();
    dc->dcKind = kind;
    if (kind == DcKind::Memory)
        dc->state.bitmap = DefaultBitmap();
    dc->state.font = StockSelected<FontObject>(SYSTEM_FONT);
    dc->state.brush = StockSelected<BrushObject>(WHITE_BRUSH);
    dc->state.pen = StockSelected<PenObject>(BLACK_PEN);
    return dc;
}

// The pointer is owned by the font object and is valid only as long as that object lives. A font
// that failed to load is cached too, so callers have to check its status, as OpenText does.
const Gdiplus::Font* GdiplusFontOf(FontObject& font)
{
    std::lock_guard lock(Lock());
    if (!font.font)
        font.font = std::make_shared<Gdiplus::Font>(nullptr, &font.logfont);
    return font.font.get();
}

bool ResolveBrush(HBRUSH brush, COLORREF* color, bool* isNull)
{
    *isNull = false;
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // Small values are colour indexes plus one: (HBRUSH)6 means index 5. Zero falls through to the
    // table lookup, which finds nothing.
    if (value >= 1 && value <= COLOR_MENUBAR + 1) {
        int index = int(value) - 1;
        // Used as a validity test: an index without a brush in that table fails here before its
        // colour is read.
        if (!GetSysColorBrush(index))
            return false;
        *color = GetSysColor(index);
        return true;
    }
    auto b = FindAs<BrushObject>(brush, Kind::Brush);
    if (!b)
        return false;
    *isNull = b->style == BS_NULL;
    *color = b->color;
    return true;
}

} // namespace veltrano::gdi

using namespace veltrano::gdi;

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index > DC_PEN)
        return nullptr;
    return TheStock().objects[index];
}

// Drops the table's reference; the object itself is freed once no DC holds it any more. A DC
// handle is refused.
BOOL DeleteObject(HGDIOBJ object)
{
    std::lock_guard lock(Lock());
    std::shared_ptr<Object> o = Find(object);
    if (!o || o->kind == Kind::Dc)
        return FALSE;
    // Reports success but keeps the object, so code that deletes whatever it was given cannot
    // break the shared set.
    if (o->stock)
        return TRUE;
    Unregister(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    std::shared_ptr<Object> o = Find(object);
    if (!o)
        return 0;
    switch (o->kind) {
    case Kind::Dc: return static_cast<DcObject&>(*o).dcKind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Font: return OBJ_FONT;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Pen: return OBJ_PEN;
    case Kind::Region: return OBJ_REGION;
    }
    return 0;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    std::lock_guard lock(Lock());
    std::shared_ptr<Object> o = Find(object);
    if (!o)
        return 0;
    // A null buffer asks for the size needed. A buffer that is too small gets nothing and the
    // result is 0, never a partial structure.
    auto deliver = [&](const void* data, int needed) -> int {
        if (!buffer)
            return needed;
        if (size < needed)
            return 0;
        std::memcpy(buffer, data, size_t(needed));
        return needed;
    };
    switch (o->kind) {
    case Kind::Bitmap: {
        cairo_surface_t* s = static_cast<BitmapObject&>(*o).surface;
        BITMAP bm{};
        bm.bmWidth = cairo_image_surface_get_width(s);
        bm.bmHeight = cairo_image_surface_get_height(s);
        // Four bytes for each ARGB32 pixel: a width of 100 gives 400. The bits pointer stays null.
        bm.bmWidthBytes = bm.bmWidth * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        return deliver(&bm, sizeof bm);
    }
    case Kind::Font: return deliver(&static_cast<FontObject&>(*o).logfont, sizeof(LOGFONTW));
    case Kind::Brush: {
        auto& b = static_cast<BrushObject&>(*o);
        LOGBRUSH lb{b.style, b.style == BS_NULL ? 0 : b.color, 0};
        return deliver(&lb, sizeof lb);
    }
    case Kind::Pen: {
        auto& p = static_cast<PenObject&>(*o);
        LOGPEN lp{UINT(p.style), POINT{p.width, 0}, p.color};
        return deliver(&lp, sizeof lp);
    }
    // DCs and regions have no structure to deliver here.
    default: return 0;
    }
}

// The DC only has to be live; its own format is not consulted, and the bitmap is 32-bit ARGB in
// any case.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    if (!FindDc(hdc) || width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        int64_t(width) * height > kMaxBitmapPixels)
        return nullptr;
    // One zero side is enough to get the 1 x 1 bitmap: 0 x 500 does not become 1 x 500.
    if (width == 0 || height == 0)
        width = height = 1;
    std::shared_ptr<BitmapObject> b = NewBitmapObject(width, height);
    if (!b)
        return nullptr;
    return static_cast<HBITMAP>(Register(b));
}

HFONT CreateFontIndirectW(const LOGFONTW* logfont)
{
    if (!logfont)
        return nullptr;
    auto f = std::make_shared<FontObject>();
    // Copied, so the caller may reuse its structure; the drawing font is not made until
    // GdiplusFontOf asks for it.
    f->logfont = *logfont;
    return static_cast<HFONT>(Register(f));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_shared<BrushObject>();
    // Clears the top byte, leaving just the blue, green and red bytes of the COLORREF.
    b->color = color & 0x00FFFFFF;
    return static_cast<HBRUSH>(Register(b));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL)
        return nullptr;
    auto p = std::make_shared<PenObject>();
    p->style = style;
    // Negative widths are stored as 0.
    p->width = width < 0 ? 0 : width;
    p->color = color & 0x00FFFFFF;
    return static_cast<HPEN>(Register(p));
}

HBRUSH GetSysColorBrush(int index)
{
    // Filled once and registered as stock, so DeleteObject cannot take these shared brushes away.
    // Index 25 keeps its null entry, which also makes ResolveBrush fail for it.
    static HGDIOBJ* brushes = [] {
        auto* table = new HGDIOBJ[COLOR_MENUBAR + 1]{};
        for (int i = 0; i <= COLOR_MENUBAR; ++i)
            if (i != 25)
                table[i] = StockBrush(BS_SOLID, GetSysColor(i));
        return table;
    }();
    if (index < 0 || index > COLOR_MENUBAR)
        return nullptr;
    return static_cast<HBRUSH>(brushes[index]);
}
