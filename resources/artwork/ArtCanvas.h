#pragma once
// The artist's canvas: one transparent bitmap with a graphics on it, plus the
// few things the drawing layer does not offer directly: per-pixel shading for
// turned and glazed surfaces, exact pixel copies and blends between frames,
// and PNG encoding into memory.

#include "platform/gdiplus/Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace artwork {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

inline Rgba FromArgb(uint32_t argb)
{
    return {((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0, (argb >> 24) / 255.0};
}
inline Rgba WithAlpha(Rgba c, double a) { c.a = a; return c; }
inline double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline Rgba Mix(const Rgba& p, const Rgba& q, double t)
{
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
// Brightness scaled (k < 1 darker) or lifted toward white (k > 1), alpha kept.
inline Rgba Shade(const Rgba& c, double k)
{
    if (k <= 1)
        return {c.r * k, c.g * k, c.b * k, c.a};
    double t = Clamp01(k - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
// `top` over `bottom`, both straight.
inline Rgba Over(const Rgba& top, const Rgba& bottom)
{
    double a = top.a + bottom.a * (1 - top.a);
    if (a <= 0)
        return {0, 0, 0, 0};
    auto ch = [&](double t, double b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), a};
}
// Anti-aliased coverage of a shape from its signed distance in pixels
// (negative inside).
inline double Coverage(double signedDistance) { return Clamp01(0.5 - signedDistance); }
inline double SmoothStep(double e0, double e1, double x)
{
    double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Deterministic value noise in [0, 1) for grain and brushing.
double Hash(int x, int y, int seed);
double Noise1(double x, int seed);

constexpr double kPi = 3.14159265358979323846;

class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Gdiplus::Bitmap& Bitmap() { return *bitmap_; }
    // Anti-aliased graphics with high-quality text; pixel (x, y) covers
    // [x, x + 1) x [y, y + 1).
    Gdiplus::Graphics& G() { return *graphics_; }

    // Composites fn(px, py) (straight colour with coverage in alpha, px and py
    // the pixel centre) over every pixel of the rectangle.
    template <class F>
    void Paint(int x, int y, int w, int h, F&& fn)
    {
        BeginPixels();
        for (int py = std::max(0, y); py < std::min(height_, y + h); ++py)
            for (int px = std::max(0, x); px < std::min(width_, x + w); ++px) {
                Rgba c = fn(px + 0.5, py + 0.5);
                if (c.a > 0)
                    Put(px, py, Over(c, Get(px, py)));
            }
        EndPixels();
    }
    template <class F>
    void Paint(F&& fn) { Paint(0, 0, width_, height_, fn); }

    Rgba Get(int x, int y) const;
    void Put(int x, int y, const Rgba& c);
    uint32_t GetArgb(int x, int y);
    // Bracket direct pixel access between drawing-layer calls.
    void BeginPixels();
    void EndPixels();

    void Clear(int x, int y, int w, int h);
    void Fill(int x, int y, int w, int h, uint32_t argb);
    // Rows top..bottom of the rectangle blended from `top` to `bottom`.
    void FillVertical(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    // Exact copy of a rectangle of `source` (replacing, not compositing).
    void CopyFrom(ArtCanvas& source, int sx, int sy, int w, int h, int dx, int dy);
    // Pixel-wise blend of two equal-sized canvases into (dx, dy).
    void BlendFrom(ArtCanvas& a, ArtCanvas& b, double t, int dx, int dy);

    // Text in the user-interface face ("Tahoma" maps to a sans face with a
    // Chinese fallback), size in pixels, laid into the rectangle.
    void Text(const wchar_t* text, Gdiplus::RectF box, double sizePx, uint32_t argb, bool bold = false,
              Gdiplus::StringAlignment align = Gdiplus::StringAlignmentCenter,
              Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentCenter);

    std::vector<unsigned char> EncodePng();

private:
    int width_, height_;
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
    std::unique_ptr<Gdiplus::Graphics> graphics_;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
};

// Path helpers.
void AddRoundRect(Gdiplus::GraphicsPath& path, Gdiplus::RectF r, double radius);
void FillRoundRect(Gdiplus::Graphics& g, const Gdiplus::Brush& brush, Gdiplus::RectF r, double radius);
void DrawRoundRect(Gdiplus::Graphics& g, const Gdiplus::Pen& pen, Gdiplus::RectF r, double radius);
void FillPolygon(Gdiplus::Graphics& g, uint32_t argb, std::initializer_list<Gdiplus::PointF> points);

// Distance helpers for per-pixel shapes.
inline double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    double vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    double l2 = vx * vx + vy * vy;
    double t = l2 > 0 ? Clamp01((wx * vx + wy * vy) / l2) : 0;
    double dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace artwork
