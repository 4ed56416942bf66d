#pragma once
// The device-context drawing layer of the window system: device contexts over
// Cairo image surfaces, bitmaps, fonts, brushes, pens, regions, text output,
// system colours and the data side of layered windows.
//
// Every GDI object lives in one process-wide table guarded by a lock. Handles
// come from a counter and are never reused, and each handle knows its kind:
// a stale or foreign handle (a region deleted twice, a brush passed as a
// font) fails with the call's failure value and changes nothing. Stock
// objects are never freed.
//
// Pixels: every surface is 32-bit premultiplied ARGB. Fills, frames, lines
// and SetPixel write opaque pixels (alpha 255, the colour replaces what was
// there); BitBlt copies premultiplied pixels as they stand; text is drawn
// through the drawing layer, blending its anti-aliased edges over the pixels.
// GetPixel reports the stored red, green and blue bytes.
//
// Coordinates: no mapping modes; a logical point plus the viewport origin is
// a device point, and a device point plus the DC's origin on its surface is a
// surface pixel. Clip regions are in device coordinates; IntersectClipRect,
// ExcludeClipRect and GetClipBox use logical ones.

#include "platform/base/WinTypes.h"

#include <cairo.h>

// --- objects ----------------------------------------------------------------

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define HGDI_ERROR ((HGDIOBJ)(intptr_t)-1)
#define CLR_INVALID 0xFFFFFFFF

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Stock objects: WHITE/LTGRAY/GRAY/DKGRAY/BLACK brushes, NULL_BRUSH, WHITE,
// BLACK and NULL pens, and three fonts. DEFAULT_GUI_FONT and ANSI_VAR_FONT
// are "MS Shell Dlg" 8 pt (lfHeight -11); SYSTEM_FONT, the font a new DC
// holds, is "System" 16 px bold (a face the font map sends to the sans-serif
// family). NULL for an unknown index.
HGDIOBJ GetStockObject(int index);
// TRUE for a live object (a stock object stays alive: TRUE, nothing freed);
// FALSE for a stale handle, a DC or NULL. An object still selected into a DC
// loses its handle at once; the DC keeps drawing with it until it is
// replaced.
BOOL DeleteObject(HGDIOBJ object);
// One of the OBJ_ values; 0 for a dead or foreign handle.
DWORD GetObjectType(HGDIOBJ object);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

// Copies the object's description: BITMAP (bmBits is NULL), LOGFONTW (the one
// the font was made from), LOGBRUSH or LOGPEN. With a null buffer it returns
// the size needed; a buffer smaller than that gets nothing (0).
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
#define GetObject GetObjectW

// --- device contexts ----------------------------------------------------------

// A memory DC: it draws on the bitmap selected into it, at first a 1 x 1 stock
// bitmap. The reference DC may be NULL (the screen) or any live DC.
HDC CreateCompatibleDC(HDC reference);
// Memory DCs only (window DCs go back through ReleaseDC or EndPaint). The
// selected bitmap is free to be selected elsewhere afterwards.
BOOL DeleteDC(HDC hdc);
// Returns the previous object of that kind; NULL on failure. A bitmap can be
// selected into one memory DC at a time, and never into a window DC. A region
// is copied as the clip (SelectClipRgn) and the result is the clip's type.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
// Saves the selected objects, colours, modes, clip, viewport origin and pen
// position; returns the new save depth (1 for the first), 0 on failure.
int SaveDC(HDC hdc);
// A positive level returns to the state saved as that level; a negative one
// counts back from the latest (-1 the latest). Levels above are dropped.
BOOL RestoreDC(HDC hdc, int level);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin);

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// The clip functions return the type of the resulting clip region (ERROR on
// failure). SelectClipRgn(hdc, NULL) removes the clip.
int SelectClipRgn(HDC hdc, HRGN region);
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// The bounds of what the DC can draw on (its clip within its surface and
// visible area), in logical coordinates.
int GetClipBox(HDC hdc, LPRECT rect);

// --- bitmaps -----------------------------------------------------------------

// Always a 32-bit premultiplied ARGB bitmap, transparent at creation (the
// reference DC's own format is not consulted). A zero width or height gives
// a 1 x 1 bitmap, as on the platform; negative or absurd sizes give NULL.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// --- fonts, brushes, pens ------------------------------------------------------

// A positive lfHeight is the cell height, a negative one minus the em height,
// 0 a default 12 px em. A face that is not installed falls back to the
// sans-serif family. NONANTIALIASED_QUALITY draws aliased text.
#define NONANTIALIASED_QUALITY 3
HFONT CreateFontIndirectW(const LOGFONTW* logfont);
#define CreateFontIndirect CreateFontIndirectW

HBRUSH CreateSolidBrush(COLORREF color);
// Brushes of the system colours: shared, never freed, NULL for an unknown index.
HBRUSH GetSysColorBrush(int index);
// PS_SOLID, PS_DASH, PS_DOT and PS_NULL. A width below 1 draws one pixel wide.
// Dashes of one-pixel pens: PS_DASH 18 on and 6 off, PS_DOT 3 on and 3 off.
HPEN CreatePen(int style, int width, COLORREF color);

// --- regions -----------------------------------------------------------------

// Integer rectangles; the coordinates are normalised (left <= right).
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The platform's rounded rectangle: it covers (left, top) to (right - 1,
// bottom - 1) exclusive, one pixel less than the rectangle on the right and
// at the bottom, so (0, 0, 981, 601, 9, 9) has the bounds 980 x 600. Each
// corner is a quarter of an ellipse ellipseWidth x ellipseHeight (clamped to
// the size); a row of pixels is inside the ellipse where its centre is, and
// the row ends are rounded to whole pixels.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
// The ellipse filling the same bounds as CreateRoundRectRgn would.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// The destination must be a live region (it may be one of the sources); with
// RGN_COPY the second source is ignored. Returns the type of the result or
// ERROR, leaving the destination unchanged.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
BOOL PtInRegion(HRGN region, int x, int y);
// TRUE when any part of the rectangle is inside.
BOOL RectInRegion(HRGN region, const RECT* rect);
// The bounding box (all zero for an empty region); returns the type.
int GetRgnBox(HRGN region, LPRECT rect);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);

// --- drawing -------------------------------------------------------------------

// A brush argument may also be a system colour index + 1 ((HBRUSH)(COLOR_WINDOW
// + 1)), as the platform accepts. Right and bottom edges are exclusive.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A one-pixel frame just inside the rectangle.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// The outline with the pen and the inside with the brush; with a null pen
// the filled area is one pixel smaller on the right and at the bottom.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
// Draws from the current position up to, not including, the end point, which
// becomes the current position.
BOOL LineTo(HDC hdc, int x, int y);
// Returns the colour set, or CLR_INVALID outside the surface or clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

#define SRCCOPY 0x00CC0020
#define PATCOPY 0x00F00021
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
// SRCCOPY copies the source's premultiplied pixels unchanged (a source pixel
// outside its surface leaves the destination pixel alone); PATCOPY fills
// with the brush; BLACKNESS and WHITENESS fill opaque black and white. Only
// the destination's clip applies. Other operations fail.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);

// --- text ----------------------------------------------------------------------

#define TRANSPARENT 1
#define OPAQUE 2

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
// Returns the previous mode, 0 on failure (or for a mode other than the two).
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICW TEXTMETRIC;

// Text is laid out by the drawing layer with the selected font: the cell of a
// line is tmHeight high with the baseline tmAscent below its top, and the
// extent of a string is its advance width by tmHeight. tmAveCharWidth is the
// mean width of the 52 Latin letters, rounded.
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
#define GetTextMetrics GetTextMetricsW
#define GetTextExtentPoint32 GetTextExtentPoint32W

// The cell's top-left at (x, y). In OPAQUE mode the cell is filled with the
// background colour first.
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
#define TextOut TextOutW

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
// ETO_OPAQUE fills the rectangle with the background colour (also with no
// text); ETO_CLIPPED clips the text to it. Character spacing (dx) is not
// supported: a non-null dx fails.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx);
#define ExtTextOut ExtTextOutW

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_HIDEPREFIX 0x00100000

// Lines break at line feeds (not with DT_SINGLELINE) and, with DT_WORDBREAK,
// at words to fit the width. DT_VCENTER and DT_BOTTOM apply to single lines
// only. '&' underlines the next character and "&&" is one '&' unless
// DT_NOPREFIX; DT_HIDEPREFIX drops the '&' without the underline. The text is
// clipped to the rectangle unless DT_NOCLIP. DT_END_ELLIPSIS ends a line that
// does not fit in "…". DT_CALCRECT draws nothing and sets the rectangle's
// right and bottom to the text's extent (the width wrapped to the rectangle
// with DT_WORDBREAK). Lines are stacked at the font's line pitch; the height
// of n lines is (n - 1) pitches plus tmHeight, so one line is tmHeight high.
// Returns that height, 0 on failure. In OPAQUE mode the background is filled
// behind the text's box.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
#define DrawText DrawTextW

// --- system colours --------------------------------------------------------------

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// One fixed classic palette (COLOR_BTNFACE is RGB(240, 240, 240), the 3D
// shades RGB(160, 160, 160) and white). 0 for an unknown index.
DWORD GetSysColor(int index);

// --- window device contexts ------------------------------------------------------

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// A DC on the window's part of its top-level's surface, at the client
// origin, clipped to the update area and the visible client area (ancestors'
// client areas, siblings above it with WS_CLIPSIBLINGS, its children with
// WS_CLIPCHILDREN). When the invalidation asked for an erase it sends
// WM_ERASEBKGND with that DC first; fErase is TRUE when the window left the
// background to be erased. The update area is validated. NULL for a dead
// window (the PAINTSTRUCT is then zeroed).
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// The visible client area. GetDC(NULL) is a reference DC of the screen,
// 96 dpi, drawing on a private 1 x 1 surface.
HDC GetDC(HWND hwnd);
// The whole window, origin at the window's top-left, non-client area included.
HDC GetWindowDC(HWND hwnd);
// 1 when the DC was released, 0 when it is not a window DC of that window.
int ReleaseDC(HWND hwnd, HDC hdc);

// --- layered windows -------------------------------------------------------------

#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
#define ULW_COLORKEY 0x00000001
#define ULW_ALPHA 0x00000002
#define ULW_OPAQUE 0x00000004

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

// --- the layer's own seams (window system, backends, tests) ------------------------

namespace veltrano::gdi {

// A DC drawing on `surface` (a 32-bit image surface, referenced while the DC lives)
// with its origin at `origin` and clipped to `clip` (surface pixels, copied;
// null for the whole surface). `window` is the window whose DC it is, if any.
HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const cairo_region_t* clip, HWND window = nullptr);
BOOL ReleaseSurfaceDC(HDC hdc);

// The pixels of a top-level window (window rectangle, 32-bit premultiplied),
// made transparent on first use and resized with the window, keeping the
// pixels that still fit. The surface stays owned here; null for a dead window or a child.
cairo_surface_t* TopLevelSurface(HWND topLevel);
// Drops what is kept for a top-level (its surface and layered image).
void ForgetTopLevel(HWND topLevel);

// The data side of UpdateLayeredWindow: copies size.cx x size.cy pixels of the
// source DC from sourcePoint as the window's whole appearance. With ULW_ALPHA
// and AC_SRC_ALPHA the pixels keep their premultiplied alpha, scaled by
// SourceConstantAlpha; with ULW_OPAQUE (or a blend without AC_SRC_ALPHA) they
// are opaque; ULW_COLORKEY makes the pixels of colour `colorKey` transparent.
// FALSE for a bad DC, size or flag, changing nothing.
BOOL StoreLayeredImage(HWND topLevel, HDC source, POINT sourcePoint, SIZE size, COLORREF colorKey,
                       const BLENDFUNCTION* blend, DWORD flags);
// The stored image (owned here), null when none.
cairo_surface_t* LayeredImage(HWND topLevel);
// The alpha of the layered image at a point of the window (0 outside it or
// without an image), for hit testing.
BYTE LayeredAlphaAt(HWND topLevel, POINT windowPoint);

// Hands a region to a new owner (a window taking its shape): returns a copy of
// its rectangles for the caller to destroy and makes the handle dead, so a
// later DeleteObject on it is a harmless FALSE. Null for a stale handle.
cairo_region_t* AdoptRegion(HRGN region);
// A copy of a live region's rectangles (caller destroys), null otherwise.
cairo_region_t* CopyRegionData(HRGN region);

} // namespace veltrano::gdi
