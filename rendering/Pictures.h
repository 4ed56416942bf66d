#pragma once
// The small picture services every part of the program shares: PNG resources,
// image files, off-screen canvases, three ways of drawing an image, and the
// colour, rectangle and clock helpers.

#include "platform/base/WinTypes.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GPictureHolder.h"

#include <cstdint>

// An off-screen drawing surface: a bitmap and the graphics that draws on it,
// both owned, either may be null. The toolkit's picture record derives from it
// so that these operations serve both.
struct GCanvas {
    Gdiplus::Bitmap* bitmap = nullptr;
    Gdiplus::Graphics* graphics = nullptr;

    GCanvas() = default;
    GCanvas(const GCanvas&) = delete;
    GCanvas& operator=(const GCanvas&) = delete;
    ~GCanvas() { Free(); }

    bool IsEmpty() const { return bitmap == nullptr; }

    // Deletes bitmap and graphics. Safe on an empty canvas.
    void Free();
    // A new fully transparent w x h bitmap made compatible with `like` (a
    // temporary desktop graphics when null) and a graphics on it with the
    // smoothing mode. False, and the canvas unchanged, when no desktop graphics
    // can be made; false and an empty canvas when the bitmap cannot be made.
    bool Create(int w, int h, int smoothingMode, Gdiplus::Graphics* like);
    // A full-size copy of the image and a graphics on it (default smoothing);
    // an empty canvas for a null image.
    void CopyImage(Gdiplus::Image* image);
    // A canvas of the image's size (high-quality smoothing) with the image
    // drawn at (0, 0). False for a null image.
    bool CreateFromImage(Gdiplus::Image* image);
    // A w x h canvas compatible with the source's graphics (high-quality
    // smoothing) holding the source's part (x, y, w, h); blank when the source
    // has no bitmap.
    bool CreateFromPart(const GCanvas& source, int x, int y, int w, int h);
};

// PNG resources (type "PNG") of the program, embedded at build time.
// The bitmap of the resource, or null when the resource is missing. A resource
// whose bytes do not decode still gives a bitmap, whose last status is the
// failure.
// Returns a new object; the caller owns it.
Gdiplus::Bitmap* LoadPngResource(int id);
// As LoadPngResource, but null also when the bytes do not decode.
// Returns a new object; the caller owns it.
Gdiplus::Bitmap* LoadPngResourceChecked(int id);
// On success the holder owns the bitmap; on failure false, holder untouched.
bool LoadPngResourceInto(int id, GPictureHolder& holder);
// The user's own picture from an image file (any format the drawing layer
// decodes). On success the holder owns it; on failure (null path, unreadable
// or undecodable file) false and the holder untouched.
bool LoadImageFile(const wchar_t* path, GPictureHolder& holder);

// A graphics for the desktop window; null when there is none.
// Returns a new object; the caller owns it.
// Returns a new object; the caller owns it.
Gdiplus::Graphics* CreateDesktopGraphics();

namespace GaugeV3 {
// The held image at (x, y) at its pixel size, in the graphics' current units
// and transform. Nothing for an empty holder.
void DrawImageNaturalSize(GPictureHolder& holder, Gdiplus::Graphics* g, double x, double y);
// The smallest rectangle holding every pixel of the image that is not fully
// transparent; an empty rectangle for a clear image, false for no pixels.
bool GetInkBounds(Gdiplus::Image* image, Gdiplus::Rect* bounds);
} // namespace GaugeV3

// The whole image at (x, y) at its pixel size with every pixel's opacity
// multiplied by alpha. Nothing when there is no image.
void DrawImageWithAlpha(Gdiplus::Image* image, Gdiplus::Graphics* g, int x, int y, float alpha);
void DrawImageWithAlpha(GPictureHolder& holder, Gdiplus::Graphics* g, int x, int y, float alpha);
void DrawImageWithAlpha(GCanvas& canvas, Gdiplus::Graphics* g, int x, int y, float alpha);
// The whole image in the largest rectangle of its own aspect ratio inside
// (x, y, w, h), centred along the free direction; smoothing off for the draw,
// interpolation left at high quality.
void DrawImageKeepAspect(double x, double y, double w, double h, Gdiplus::Graphics* g, Gdiplus::Image* image);

// Channel-wise a + t (b - a), truncated; alpha the same way when alpha is
// -1.0, otherwise trunc(alpha x 255).
Gdiplus::ARGB InterpolateColor(Gdiplus::ARGB a, Gdiplus::ARGB b, double t, double alpha);
// Moves r, keeping its size, so that it lies inside bounds (right and bottom
// win for a rectangle larger than bounds).
void KeepRectInside(RECT& r, const RECT& bounds);
// v clamped into [start, start + span] (or [start + span, start] for span <= 0).
double ClampToSpan(double start, double span, double v);
// v clamped into [min(a, b), max(a, b)].
double ClampBetween(double a, double b, double v);
// Milliseconds since the performance-counter reading `start`.
float ElapsedMilliseconds(int64_t start);
