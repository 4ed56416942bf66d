/*
 * Two ways of drawing share one cairo-backed bitmap: the graphics object handles text and paths,
 * while the pixel methods write straight into the surface's memory. BeginPixels flushes the
 * surface and fetches its address, Get and Put convert between straight colour and the
 * premultiplied pixels stored there, and EndPixels tells cairo that the memory changed. The fills,
 * copies and blends bracket themselves and clip to the canvas, whereas Get and Put check neither
 * bounds nor bracket. EncodePng finally saves the bitmap through a memory stream, and the free
 * functions build round rectangles and polygons for any graphics.
 */
#include "resources/artwork/ArtCanvas.h"

#include "platform/base/Stream.h"

#include <cairo.h>

#include <cstring>

namespace artwork {

using namespace Gdiplus;

double Hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps on overflow, and negative coordinates convert modulo 2^32, so
    // every int input gives a repeatable result.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Dividing 24 bits by 2^24 keeps the largest result just below 1.
    return (h & 0xFFFFFF) / double(0x1000000);
}

double Noise1(double x, int seed)
{
    double f = std::floor(x);
    double t = x - f;
    // The eased weight has zero slope at both ends, so neighbouring spans join without a kink: a
    // quarter of the way along, the weight is 0.15625.
    t = t * t * (3 - 2 * t);
    double a = Hash(int(f), 0, seed), b = Hash(int(f) + 1, 0, seed);
    return a + (b - a) * t;
}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), bitmap_(std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB))
{
    graphics_ = std::make_unique<Graphics>(bitmap_.get());
    graphics_->SetSmoothingMode(SmoothingModeAntiAlias);
    graphics_->SetTextRenderingHint(TextRenderingHintAntiAlias);
    graphics_->SetInterpolationMode(InterpolationModeHighQualityBicubic);
}

ArtCanvas::~ArtCanvas() = default;

// The pair does not nest: the first EndPixels drops the pointer, so nothing that brackets itself
// may be called between the two.
void ArtCanvas::BeginPixels()
{
    cairo_surface_t* s = bitmap_->InternalSurface();
    cairo_surface_flush(s);
    data_ = cairo_image_surface_get_data(s);
    stride_ = cairo_image_surface_get_stride(s);
}

void ArtCanvas::EndPixels()
{
    cairo_surface_mark_dirty(bitmap_->InternalSurface());
    data_ = nullptr;
}

Rgba ArtCanvas::Get(int x, int y) const
{
    uint32_t p;
    std::memcpy(&p, data_ + y * stride_ + x * 4, 4);
    double a = (p >> 24) / 255.0;
    if (a <= 0)
        return {0, 0, 0, 0};
    // Dividing by alpha undoes the premultiplication: the stored pixel 0x80400000 has red 64 and
    // alpha 128, which gives red 0.5. The early return above avoids dividing by zero.
    return {((p >> 16) & 255) / 255.0 / a, ((p >> 8) & 255) / 255.0 / a, (p & 255) / 255.0 / a, a};
}

void ArtCanvas::Put(int x, int y, const Rgba& c)
{
    double a = Clamp01(c.a);
    auto q = [](double v) { return uint32_t(std::lround(Clamp01(v) * 255.0)); };
    // Alpha is rounded first and the channels are scaled by the rounded value, so a channel within
    // 0..1 cannot end up above its alpha. Pure red at alpha 0.5 is stored as 0x80800000 and reads
    // back as full red.
    uint32_t A = q(a);
    double pa = A / 255.0;
    uint32_t p = (A << 24) | (q(c.r * pa) << 16) | (q(c.g * pa) << 8) | q(c.b * pa);
    std::memcpy(data_ + y * stride_ + x * 4, &p, 4);
}

uint32_t ArtCanvas::GetArgb(int x, int y)
{
    Color c;
    bitmap_->GetPixel(x, y, &c);
    return c.GetValue();
}

void ArtCanvas::Clear(int x, int y, int w, int h)
{
    BeginPixels();
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px)
            std::memset(data_ + py * stride_ + px * 4, 0, 4);
    EndPixels();
}

void ArtCanvas::Fill(int x, int y, int w, int h, uint32_t argb)
{
    FillVertical(x, y, w, h, argb, argb);
}

void ArtCanvas::FillVertical(int x, int y, int w, int h, uint32_t top, uint32_t bottom)
{
    Rgba a = FromArgb(top), b = FromArgb(bottom);
    BeginPixels();
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py) {
        // The fraction counts from the unclipped y, so a rectangle cut off by the canvas edge
        // keeps its gradient. Five rows get 0, 0.25, 0.5, 0.75 and 1; a single row takes the top
        // colour instead of dividing by zero.
        Rgba c = Mix(a, b, h > 1 ? double(py - y) / (h - 1) : 0);
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px)
            Put(px, py, c);
    }
    EndPixels();
}

void ArtCanvas::CopyFrom(ArtCanvas& source, int sx, int sy, int w, int h, int dx, int dy)
{
    source.BeginPixels();
    BeginPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int X = sx + x, Y = sy + y, DX = dx + x, DY = dy + y;
            if (X < 0 || Y < 0 || X >= source.width_ || Y >= source.height_ || DX < 0 || DY < 0 || DX >= width_ ||
                DY >= height_)
                continue;
            // Copying the stored bytes avoids the rounding of a trip through Get and Put.
            std::memcpy(data_ + DY * stride_ + DX * 4, source.data_ + Y * source.stride_ + X * 4, 4);
        }
    EndPixels();
    source.EndPixels();
}

void ArtCanvas::BlendFrom(ArtCanvas& a, ArtCanvas& b, double t, int dx, int dy)
{
    a.BeginPixels();
    b.BeginPixels();
    BeginPixels();
    int w = std::min(a.width_, b.width_), h = std::min(a.height_, b.height_);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (dx + x >= width_ || dy + y >= height_ || dx + x < 0 || dy + y < 0)
                continue;
            Rgba p = a.Get(x, y), q = b.Get(x, y);
            // Blend premultiplied so that transparent pixels carry no colour.
            Rgba m{p.r * p.a + (q.r * q.a - p.r * p.a) * t, p.g * p.a + (q.g * q.a - p.g * p.a) * t,
                   p.b * p.a + (q.b * q.a - p.b * p.a) * t, p.a + (q.a - p.a) * t};
            // Put expects straight colour. Opaque red blended halfway with a transparent pixel
            // gives 0.5 red at alpha 0.5, which this turns back into full red.
            if (m.a > 0)
                m = {m.r / m.a, m.g / m.a, m.b / m.a, m.a};
            Put(dx + x, dy + y, m);
        }
    EndPixels();
    b.EndPixels();
    a.EndPixels();
}

void ArtCanvas::Text(const wchar_t* text, RectF box, double sizePx, uint32_t argb, bool bold, StringAlignment align,
                     StringAlignment lineAlign)
{
    Font font(L"Tahoma", REAL(sizePx), bold ? FontStyleBold : FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(align);
    format.SetLineAlignment(lineAlign);
    format.SetFormatFlags(StringFormatFlagsNoWrap);
    SolidBrush brush{Color(argb)};
    graphics_->DrawString(text, -1, &font, box, &format, &brush);
}

std::vector<unsigned char> ArtCanvas::EncodePng()
{
    std::vector<unsigned char> out;
    UINT num = 0, size = 0;
    GetImageEncodersSize(&num, &size);
    std::vector<unsigned char> info(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(info.data());
    // An empty result is the failure signal. Exactly one encoder is accepted, and it is the one
    // used for saving.
    if (num != 1 || GetImageEncoders(num, size, codecs) != Ok)
        return out;
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK || !stream)
        return out;
    if (bitmap_->Save(stream, &codecs[0].Clsid) == Ok) {
        STATSTG stat{};
        HGLOBAL block = nullptr;
        // The length comes from Stat because the memory block can be larger than the data written.
        // The bytes must be copied out before Release, which also frees the block.
        if (stream->Stat(&stat, STATFLAG_NONAME) == S_OK && GetHGlobalFromStream(stream, &block) == S_OK) {
            auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
            if (bytes)
                out.assign(bytes, bytes + stat.cbSize.QuadPart);
            GlobalUnlock(block);
        }
    }
    stream->Release();
    return out;
}

void AddRoundRect(GraphicsPath& path, RectF r, double radius)
{
    REAL d = REAL(radius * 2);
    if (radius <= 0) {
        path.AddRectangle(r);
        return;
    }
    // Each arc turns a quarter clockwise from the left edge; the path joins them with straight
    // sides, and closing the figure adds the left one.
    path.StartFigure();
    path.AddArc(r.X, r.Y, d, d, 180, 90);
    path.AddArc(r.X + r.Width - d, r.Y, d, d, 270, 90);
    path.AddArc(r.X + r.Width - d, r.Y + r.Height - d, d, d, 0, 90);
    path.AddArc(r.X, r.Y + r.Height - d, d, d, 90, 90);
    path.CloseFigure();
}

void FillRoundRect(Graphics& g, const Brush& brush, RectF r, double radius)
{
    GraphicsPath p;
    AddRoundRect(p, r, radius);
    g.FillPath(&brush, &p);
}

void DrawRoundRect(Graphics& g, const Pen& pen, RectF r, double radius)
{
    GraphicsPath p;
    AddRoundRect(p, r, radius);
    g.DrawPath(&pen, &p);
}

void FillPolygon(Graphics& g, uint32_t argb, std::initializer_list<PointF> points)
{
    SolidBrush b{Color(argb)};
    std::vector<PointF> v(points);
    g.FillPolygon(&b, v.data(), INT(v.size()));
}

} // namespace artwork
