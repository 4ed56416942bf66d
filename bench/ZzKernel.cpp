/*
 * Times the drawing of a rotated ellipse picture onto a 400 x 400 bitmap at two levels. One
 * benchmark hands raw pixel views and a ready matrix straight to the bilinear compositing kernel;
 * the other goes through a Graphics object and the picture holder. Both prepare their bitmaps
 * before the timed loop and reuse the same target in every pass.
 */
#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/ImageTransform.h"
#include "rendering/GPaintCircular.h"
#include <benchmark/benchmark.h>
#include <cairo.h>
using namespace Gdiplus;
namespace {
// Flushing first brings pending cairo drawing into the pixel memory. The stride is divided by 4
// because cairo counts bytes and the view counts 32-bit pixels. The view borrows the bitmap's
// memory, so the bitmap must outlive it.
detail::PixelsArgb Px(Bitmap& b) { cairo_surface_t* s = b.InternalSurface(); cairo_surface_flush(s); detail::PixelsArgb p; p.data=(uint32_t*)cairo_image_surface_get_data(s); p.width=cairo_image_surface_get_width(s); p.height=cairo_image_surface_get_height(s); p.stride=cairo_image_surface_get_stride(s)/4; return p; }
void BM_Kernel(benchmark::State& state) {
    int w = state.range(0), h = state.range(1);
    Bitmap src(w, h, PixelFormat32bppPARGB);
    { Graphics g(&src); g.SetSmoothingMode(SmoothingModeHighQuality); SolidBrush b(Color(0xFF404040)); g.FillEllipse(&b, 3, 3, w-6, h-6); }
    Bitmap dst(400, 400, PixelFormat32bppPARGB);
    double a = 0.5; double c = std::cos(a), s = std::sin(a);
    // The last two terms subtract the rotated point (200, 200) from the source centre, so the
    // target's centre samples (w/2, h/2).
    detail::SourceFromDevice m{c, -s, s, c, w/2.0 - (c*200 + s*200), h/2.0 - (-s*200 + c*200)};
    auto ip = Px(src), op = Px(dst);
    long px = 0;
    // Counts source pixels, not target pixels: 17 x 86 adds 1462 per pass. The inverted rate below
    // is therefore time per source pixel.
    for (auto _ : state) { detail::CompositeBilinearOver(ip, m, op, 0, 0, 400, 400); px += w*h; }
    state.counters["ns_px"] = benchmark::Counter(double(px), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Kernel)->Args({17, 86})->Args({30, 200})->Args({250, 250})->Unit(benchmark::kMicrosecond);
void BM_DrawRotated(benchmark::State& state) {
    int w = state.range(0), h = state.range(1);
    Bitmap src(w, h, PixelFormat32bppPARGB);
    { Graphics g(&src); g.SetSmoothingMode(SmoothingModeHighQuality); SolidBrush b(Color(0xFF404040)); g.FillEllipse(&b, 3, 3, w-6, h-6); }
    GPictureHolder hd; hd.Borrow(&src);
    Bitmap dst(400, 400, PixelFormat32bppPARGB);
    Graphics g(&dst);
    // Subtracting half the size centres the picture on the point (200, 200); for 17 x 86 the
    // corner is (191.5, 157).
    for (auto _ : state) GaugeV3::DrawImageRotated(PointF(200,200), &g, &hd, 200 - w/2.f, 200 - h/2.f, 28.6f);
}
BENCHMARK(BM_DrawRotated)->Args({17, 86})->Args({250, 250})->Unit(benchmark::kMicrosecond);
}
