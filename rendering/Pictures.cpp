/*
 * Builds, loads, draws and measures images, and holds small colour, rectangle, range and clock
 * helpers. A canvas pairs a bitmap with the graphics that draws on it; its copying methods go
 * through Free first, then either clone a bitmap or draw into a new one made by Create. Resource
 * loading runs from the module's bytes through a stream to a bitmap, whose status is checked
 * before a holder receives it. Failures come back as null, false or an undrawn image, so callers
 * have to test the result.
 */
#include "rendering/Pictures.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/Resources.h"
#include "rendering/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

// ---- GCanvas ---------------------------------------------------------------

void GCanvas::Free()
{
    // The graphics draws on the bitmap, so it goes first. Nulling both pointers makes a second
    // Free harmless, which CreateFromImage relies on because Create frees again.
    delete graphics;
    graphics = nullptr;
    delete bitmap;
    bitmap = nullptr;
}

namespace {

// A graphics on the bitmap with the smoothing mode; null when it cannot draw.
std::unique_ptr<Gdiplus::Graphics> NewGraphicsOn(Gdiplus::Bitmap* bitmap, int smoothingMode)
{
    // The drawing types' own new gives null when memory runs out.
    std::unique_ptr<Gdiplus::Graphics> g(new Gdiplus::Graphics(bitmap));
    // Construction can yield an object that is unusable, so the status is tested as well as the
    // pointer.
    if (!g || g->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    if (smoothingMode != Gdiplus::SmoothingModeDefault)
        g->SetSmoothingMode(static_cast<Gdiplus::SmoothingMode>(smoothingMode));
    return g;
}

} // namespace

// Without a reference graphics the desktop's is used. If that cannot be had, the old contents
// stay; a later failure leaves the canvas empty, because Free has run by then. A given reference
// must not be this canvas's own graphics, which Free deletes before the bitmap is made.
bool GCanvas::Create(int w, int h, int smoothingMode, Gdiplus::Graphics* like)
{
    std::unique_ptr<Gdiplus::Graphics> desktop;
    if (!like) {
        desktop.reset(CreateDesktopGraphics());
        if (!desktop)
            return false;
        like = desktop.get();
    }
    Free();
    std::unique_ptr<Gdiplus::Bitmap> made(new Gdiplus::Bitmap(w, h, like));
    desktop.reset();
    if (!made || made->GetLastStatus() != Gdiplus::Ok)
        return false;
    std::unique_ptr<Gdiplus::Graphics> g = NewGraphicsOn(made.get(), smoothingMode);
    if (!g)
        return false;
    // Ownership moves to the canvas only when both objects are usable, so a failed graphics also
    // deletes the new bitmap.
    bitmap = made.release();
    graphics = g.release();
    return true;
}

void GCanvas::CopyImage(Gdiplus::Image* image)
{
    // The image may be this canvas's own bitmap: keep it until it is copied.
    std::unique_ptr<Gdiplus::Image> own;
    if (image && image == bitmap) {
        own.reset(bitmap);
        bitmap = nullptr;
    }
    Free();
    if (!image || !image->InternalSurface())
        return;
    // A bitmap clone of the whole area keeps the size and the pixel format.
    std::unique_ptr<Gdiplus::Image> copy(image->Clone());
    // An image that is not a bitmap cannot serve as a canvas. Its clone is deleted on return and
    // the canvas stays empty.
    auto* copyBitmap = dynamic_cast<Gdiplus::Bitmap*>(copy.get());
    if (!copyBitmap)
        return;
    copy.release();
    bitmap = copyBitmap;
    // The graphics can still be null here while the bitmap is kept, so a caller that wants to draw
    // on the copy must test it.
    graphics = NewGraphicsOn(bitmap, Gdiplus::SmoothingModeDefault).release();
}

// Unlike CopyImage, this redraws the picture into a fresh bitmap of the same pixel size, so the
// source need not be a bitmap itself. A source that is the canvas's own bitmap is held until the
// function returns, even when Create fails.
bool GCanvas::CreateFromImage(Gdiplus::Image* image)
{
    std::unique_ptr<Gdiplus::Image> own;
    if (image && image == bitmap) {
        own.reset(bitmap);
        bitmap = nullptr;
    }
    Free();
    if (!image)
        return false;
    const int w = static_cast<int>(image->GetWidth());
    const int h = static_cast<int>(image->GetHeight());
    if (!Create(w, h, Gdiplus::SmoothingModeHighQuality, nullptr))
        return false;
    graphics->DrawImage(image, 0, 0, w, h);
    return true;
}

// Copies the part at one source pixel per canvas pixel. A source without a graphics makes Create
// fall back to the desktop; a source without a bitmap gives a blank canvas and still returns true.
bool GCanvas::CreateFromPart(const GCanvas& source, int x, int y, int w, int h)
{
    if (&source == this)
        return false; // the part would be freed before it is copied
    if (!Create(w, h, Gdiplus::SmoothingModeHighQuality, source.graphics))
        return false;
    if (source.bitmap)
        graphics->DrawImage(source.bitmap, 0, 0, x, y, w, h, Gdiplus::UnitPixel);
    return true;
}

// ---- PNG resources and image files --------------------------------------------

Gdiplus::Bitmap* LoadPngResource(int id)
{
    // MAKEINTRESOURCEW keeps only the low 16 bits, so without this test an id of 65537 would load
    // resource 1.
    if (id < 1 || id > 0xFFFF)
        return nullptr;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (!found)
        return nullptr;
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return nullptr;
    // The stream owns a copy of the bytes and frees it when the bitmap, which
    // keeps the stream, lets it go.
    IStream* stream = CreateStreamOnBytesCopy(bytes, size);
    if (!stream)
        return nullptr;
    auto* bitmap = new Gdiplus::Bitmap(stream);
    stream->Release();
    return bitmap;
}

Gdiplus::Bitmap* LoadPngResourceChecked(int id)
{
    // A bitmap that failed to decode is still an object, which the smart pointer deletes on the
    // early return. On success the caller takes ownership.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(id));
    if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return bitmap.release();
}

bool LoadPngResourceInto(int id, GPictureHolder& holder)
{
    // The holder is touched only after a successful load, so a missing or damaged resource leaves
    // its earlier image in place.
    Gdiplus::Bitmap* bitmap = LoadPngResourceChecked(id);
    if (!bitmap)
        return false;
    holder.Attach(bitmap);
    return true;
}

bool LoadImageFile(const wchar_t* path, GPictureHolder& holder)
{
    if (!path)
        return false;
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path));
    if (!image || image->GetLastStatus() != Gdiplus::Ok || !image->InternalSurface())
        return false;
    holder.Attach(image.release());
    return true;
}

Gdiplus::Graphics* CreateDesktopGraphics()
{
    // The drawing layer's graphics of a window is a reference with the
    // screen's settings, whichever window (the desktop) it is asked for.
    std::unique_ptr<Gdiplus::Graphics> g(new Gdiplus::Graphics(static_cast<HWND>(nullptr)));
    if (!g || g->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return g.release();
}

// ---- drawing images -------------------------------------------------------------

void GaugeV3::DrawImageNaturalSize(GPictureHolder& holder, Gdiplus::Graphics* g, double x, double y)
{
    if (!holder.image || !g)
        return;
    // The size is passed explicitly so that one image pixel covers one drawing unit, whatever
    // resolution the image records.
    g->DrawImage(holder.image, static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y),
                 static_cast<Gdiplus::REAL>(holder.image->GetWidth()),
                 static_cast<Gdiplus::REAL>(holder.image->GetHeight()));
}

// Finds the smallest rectangle around the pixels whose alpha is not zero. Ink in columns 3 to 6 of
// rows 2 to 5 gives x 3, y 2, width 4, height 4. A fully transparent image returns true with an
// empty rectangle; false leaves the output untouched.
bool GaugeV3::GetInkBounds(Gdiplus::Image* image, Gdiplus::Rect* bounds)
{
    cairo_surface_t* s = image ? image->InternalSurface() : nullptr;
    if (!s || !bounds || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const cairo_format_t format = cairo_image_surface_get_format(s);
    // This format has no alpha and its top byte is unused, so the whole area counts as ink.
    if (format == CAIRO_FORMAT_RGB24) {
        *bounds = Gdiplus::Rect(0, 0, w, h);
        return true;
    }
    if (format != CAIRO_FORMAT_ARGB32)
        return false;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed the row's pixels. Each pixel is a native 32-bit
        // value with alpha in the top byte, so the shift works in either byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        int first = 0;
        while (first < w && (row[first] >> 24) == 0)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        // No lower bound is needed: the pixel at first is known to have ink and stops the loop.
        while ((row[last] >> 24) == 0)
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        // Rows run downwards, so the latest inked row sets the exclusive bottom edge.
        y1 = y + 1;
    }
    *bounds = x0 < x1 ? Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0) : Gdiplus::Rect();
    return true;
}

void DrawImageWithAlpha(Gdiplus::Image* image, Gdiplus::Graphics* g, int x, int y, float alpha)
{
    if (!image || !g || !std::isfinite(alpha))
        return;
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    // The identity matrix leaves the colours alone; this entry multiplies the image's own alpha,
    // so 0.5 halves it and transparent pixels stay transparent.
    matrix.m[3][3] = alpha;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
    const INT w = static_cast<INT>(image->GetWidth());
    const INT h = static_cast<INT>(image->GetHeight());
    g->DrawImage(image, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel, &attributes);
}

void DrawImageWithAlpha(GPictureHolder& holder, Gdiplus::Graphics* g, int x, int y, float alpha)
{
    DrawImageWithAlpha(holder.image, g, x, y, alpha);
}

void DrawImageWithAlpha(GCanvas& canvas, Gdiplus::Graphics* g, int x, int y, float alpha)
{
    DrawImageWithAlpha(canvas.bitmap, g, x, y, alpha);
}

void DrawImageKeepAspect(double x, double y, double w, double h, Gdiplus::Graphics* g, Gdiplus::Image* image)
{
    if (!g || !image)
        return;
    const float iw = static_cast<float>(image->GetWidth());
    const float ih = static_cast<float>(image->GetHeight());
    if (iw <= 0 || ih <= 0)
        return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float imageAspect = iw / ih;
    const float rectAspect = fw / fh;
    Gdiplus::RectF target;
    // Fits the image inside the rectangle and centres it along the spare direction. A 200 by 100
    // image in a 100 by 100 rectangle has aspect 2 against 1, so it becomes 100 by 50, moved down
    // by 25. In a 300 by 100 rectangle it becomes 200 by 100, moved right by 50.
    if (rectAspect < imageAspect)
        target = Gdiplus::RectF(fx, fy + (fh - fw / imageAspect) * 0.5f, fw, fw / imageAspect);
    else
        target = Gdiplus::RectF(fx + (fw - fh * imageAspect) * 0.5f, fy, fh * imageAspect, fh);
    const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeDefault);
    g->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    g->DrawImage(image, target, 0, 0, iw, ih, Gdiplus::UnitPixel);
    g->SetSmoothingMode(saved);
}

// ---- colour, rectangles, clock ----------------------------------------------------

namespace {

unsigned InterpolateChannel(unsigned ca, unsigned cb, double t)
{
    // Truncation drops the fraction: from 0 to 255 at t 0.5 gives 127.5, stored as 127.
    const double c = std::trunc(t * (double(cb) - double(ca)) + double(ca));
    // Out-of-range t (or NaN) must not reach an undefined conversion; the
    // low 8 bits of the truncated value are what the mask keeps.
    if (!std::isfinite(c))
        return 0;
    // Values outside a byte wrap instead of saturating: 510 becomes 254, and -10 becomes 246.
    const double wrapped = std::fmod(c, 256.0);
    return static_cast<unsigned>(static_cast<int>(wrapped) & 0xFF);
}

} // namespace

Gdiplus::ARGB InterpolateColor(Gdiplus::ARGB a, Gdiplus::ARGB b, double t, double alpha)
{
    auto channel = [](Gdiplus::ARGB c, int shift) { return (c >> shift) & 0xFFu; };
    const unsigned r = InterpolateChannel(channel(a, 16), channel(b, 16), t);
    const unsigned gr = InterpolateChannel(channel(a, 8), channel(b, 8), t);
    const unsigned bl = InterpolateChannel(channel(a, 0), channel(b, 0), t);
    unsigned al;
    // An alpha of exactly -1 asks for the two colours' alphas to be interpolated too; any other
    // value is a fraction of 255 that replaces them, so 0.5 gives 127.
    if (alpha == -1.0)
        al = InterpolateChannel(channel(a, 24), channel(b, 24), t);
    else {
        const double v = std::trunc(alpha * 255.0);
        al = std::isfinite(v) ? static_cast<unsigned>(static_cast<int>(std::fmod(v, 256.0)) & 0xFF) : 0;
    }
    return (Gdiplus::ARGB(al) << 24) | (Gdiplus::ARGB(r) << 16) | (Gdiplus::ARGB(gr) << 8) | Gdiplus::ARGB(bl);
}

// Shifts the rectangle without resizing it, short of the final narrowing. With bounds 0 to 100, a
// span of 90 to 120 moves to 70 to 100. The right and bottom edges are handled last and so win
// when it is too large: -10 to 140 first becomes 0 to 150, then -50 to 100.
void KeepRectInside(RECT& r, const RECT& bounds)
{
    // In 64 bits, so that no shift of extreme coordinates can overflow; the
    // result is brought back into the 32-bit range.
    int64_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    if (top < bounds.top) {
        const int64_t d = int64_t(bounds.top) - top;
        top += d;
        bottom += d;
    }
    if (left < bounds.left) {
        const int64_t d = int64_t(bounds.left) - left;
        left += d;
        right += d;
    }
    if (right > bounds.right) {
        const int64_t d = right - bounds.right;
        left -= d;
        right -= d;
    }
    if (bottom > bounds.bottom) {
        const int64_t d = bottom - bounds.bottom;
        top -= d;
        bottom -= d;
    }
    auto narrow = [](int64_t v) {
        return static_cast<LONG>(std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(),
                                                     std::numeric_limits<LONG>::max()));
    };
    r.left = narrow(left);
    r.top = narrow(top);
    r.right = narrow(right);
    r.bottom = narrow(bottom);
}

double ClampToSpan(double start, double span, double v)
{
    // A negative span reaches back from the start, and std::clamp needs its limits in order: start
    // 10 with span -4 gives the range 6 to 10.
    const double lo = span > 0 ? start : start + span;
    const double hi = span > 0 ? start + span : start;
    return std::clamp(v, lo, hi);
}

double ClampBetween(double a, double b, double v)
{
    // The ends may come in either order; sorting them meets std::clamp's requirement that the
    // lower limit not exceed the upper.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// The start must be an earlier reading of the same performance counter, in ticks.
float ElapsedMilliseconds(int64_t start)
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    if (frequency.QuadPart <= 0)
        return 0.0f;
    // 64-bit integer microseconds, truncated, as the counter is read.
    const int64_t ticks = now.QuadPart - start;
    const int64_t f = frequency.QuadPart;
    // Whole seconds and the remainder are converted apart, so a long interval does not overflow
    // when multiplied by a million. At 10000000 ticks per second, 25000003 ticks give 2000000 plus
    // 500000 microseconds, returned as 2500 milliseconds.
    const int64_t micros = (ticks / f) * 1000000 + (ticks % f) * 1000000 / f;
    return static_cast<float>(static_cast<double>(micros) / 1000.0);
}
