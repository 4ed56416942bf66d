// The drawing layer's cost beside the closest drawing made directly with Cairo
// (and Pango for text) in the same binary: compare each Layer/Cairo pair.

#include "bench/BenchTiming.h"
#include "platform/gdiplus/Gdiplus.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

// Draws the same gradients, dial ticks, polyline and labels through the GDI+ style layer and
// straight through Cairo, and times both. A drawing measured in both ways is a struct that sets up
// its bitmap, tools and points in construction and draws one frame in operator(), so that setup
// stays out of the time. The plain benchmarks call that operator in the library's loop, and
// LayerAgainstCairo builds one struct of each side and also works out their ratio. The gradients
// are plain functions instead, which make their brush or pattern anew in every frame. Every frame
// ends with a flush, so that pending drawing is counted.
constexpr double kPi = 3.14159265358979323846;
// The coordinates below are written for this size: centre 210, outlines from 10 to 410. A smaller
// canvas would clip them and change the work measured.
constexpr int kSize = 420;

// Takes angles in degrees, clockwise from the right, and joins each arc to the one before by a
// straight edge; CloseFigure adds the left edge. Each arc is given by its full circle's box, so 2
// * r must not exceed w or h. With x 10, w 400 and r 60 the right-hand boxes start at 290.
void RoundedRect(GraphicsPath& p, REAL x, REAL y, REAL w, REAL h, REAL r)
{
    p.AddArc(x, y, 2 * r, 2 * r, 180, 90);
    p.AddArc(x + w - 2 * r, y, 2 * r, 2 * r, 270, 90);
    p.AddArc(x + w - 2 * r, y + h - 2 * r, 2 * r, 2 * r, 0, 90);
    p.AddArc(x, y + h - 2 * r, 2 * r, 2 * r, 90, 90);
    p.CloseFigure();
}

void CairoRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, cairo_arc would first draw a line from any current point to the
    // start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void LayerPathGradient(benchmark::State& state, bool rounded)
{
    Bitmap bitmap(kSize, kSize, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    GraphicsPath path;
    if (rounded)
        RoundedRect(path, 10, 10, 400, 400, 60);
    else
        path.AddEllipse(RectF(10, 10, 400, 400));
    for (auto _ : state) {
        // The brush is made inside the loop, so its setup counts as part of each fill, as the
        // pattern's does on the Cairo side.
        PathGradientBrush brush(&path);
        brush.SetCenterColor(Color(0xFFFFFFFF));
        Color edge(0xFF204080);
        // SetSurroundColors takes the count by pointer and may write to it, so it is set to 1
        // again for each frame.
        INT n = 1;
        brush.SetSurroundColors(&edge, &n);
        brush.SetCenterPoint(PointF(210, 210));
        g.FillPath(&brush, &path);
        g.Flush();
    }
}

void CairoRadialGradient(benchmark::State& state, bool rounded)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    for (auto _ : state) {
        // GDI+ by default has pixel centres at whole coordinates and Cairo at halves, hence 210.5
        // for the layer's 210. This gradient is circular even in the rounded rectangle, while a
        // path gradient follows its outline. The corners reach about 258 from the centre, beyond
        // the radius of 200, and there Cairo's default padding continues the edge colour.
        cairo_pattern_t* p = cairo_pattern_create_radial(210.5, 210.5, 0, 210.5, 210.5, 200);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(p, 1, 0x20 / 255.0, 0x40 / 255.0, 0x80 / 255.0);
        cairo_set_source(cr, p);
        cairo_new_path(cr);
        if (rounded) {
            CairoRoundedRect(cr, 10.5, 10.5, 400, 400, 60);
        } else {
            cairo_save(cr);
            // The source was fixed in place when it was set, so this moves only the arc. Restoring
            // brings back the matrix but keeps the path, and the next frame starts unshifted.
            cairo_translate(cr, 210.5, 210.5);
            cairo_arc(cr, 0, 0, 200, 0, 2 * kPi);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        // The context holds its own reference to the pattern while it is the source; this drops
        // the one from creation, which would otherwise leak once a frame.
        cairo_pattern_destroy(p);
        cairo_surface_flush(s);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// A cap's radial fill at the start-up size: 24 x 24, where what every fill
// sets up weighs more than its pixels.
void BM_PathGradientSmallEllipse_Layer(benchmark::State& state)
{
    Bitmap bitmap(64, 64, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    GraphicsPath path;
    path.AddEllipse(RectF(20, 20, 24, 24));
    for (auto _ : state) {
        PathGradientBrush brush(&path);
        brush.SetCenterColor(Color(0xFFFFFFFF));
        Color edge(0xFF204080);
        INT n = 1;
        brush.SetSurroundColors(&edge, &n);
        brush.SetCenterPoint(PointF(32, 32));
        g.FillPath(&brush, &path);
        g.Flush();
    }
}
BENCHMARK(BM_PathGradientSmallEllipse_Layer)->Unit(benchmark::kMicrosecond);

// The flag chooses the outline, false for the ellipse and true for the rounded rectangle. Both
// sides of a pair must pass the same value.
void BM_PathGradientEllipse_Layer(benchmark::State& s) { LayerPathGradient(s, false); }
void BM_PathGradientEllipse_CairoRadial(benchmark::State& s) { CairoRadialGradient(s, false); }
void BM_PathGradientRoundedRect_Layer(benchmark::State& s) { LayerPathGradient(s, true); }
void BM_PathGradientRoundedRect_CairoRadial(benchmark::State& s) { CairoRadialGradient(s, true); }

// 120 anti-aliased tick quadrilaterals around a dial.
std::vector<PointF> TickPoints()
{
    std::vector<PointF> pts;
    for (int i = 0; i < 120; ++i) {
        double a = i * 2 * kPi / 120, c = std::cos(a), s = std::sin(a);
        // Every tenth tick is long and wide, from 170 to 200 and 4 across; the others end at 185
        // and are 2 across.
        double r0 = 170, r1 = i % 10 ? 185 : 200, hw = i % 10 ? 1.0 : 2.0;
        // Goes r outwards along the tick's direction and t across it. Tick 0 points right and gets
        // the corners (380, 208), (410, 208), (410, 212) and (380, 212), in order round the shape
        // so that its edges don't cross. The drawing loops rely on four points per tick.
        auto at = [&](double r, double t) { return PointF(REAL(210 + r * c - t * s), REAL(210 + r * s + t * c)); };
        pts.push_back(at(r0, -hw));
        pts.push_back(at(r1, -hw));
        pts.push_back(at(r1, hw));
        pts.push_back(at(r0, hw));
    }
    return pts;
}

struct TicksLayer {
    Bitmap bitmap{kSize, kSize, PixelFormat32bppPARGB};
    // The graphics draws on the bitmap, so the bitmap must be declared before it: members are
    // built in that order and destroyed in reverse.
    Graphics g{&bitmap};
    std::vector<PointF> pts = TickPoints();
    SolidBrush brush{Color(0xFF202020)};
    TicksLayer() { g.SetSmoothingMode(SmoothingModeHighQuality); }
    void operator()()
    {
        for (size_t i = 0; i < pts.size(); i += 4)
            g.FillPolygon(&brush, &pts[i], 4);
        g.Flush();
    }
};

void BM_Ticks_Layer(benchmark::State& state)
{
    TicksLayer draw;
    for (auto _ : state)
        draw();
}

struct TicksCairo {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    std::vector<PointF> pts = TickPoints();
    ~TicksCairo()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    void operator()()
    {
        for (size_t i = 0; i < pts.size(); i += 4) {
            // Colour, path and fill rule are set for each tick, to match the layer's separate
            // FillPolygon calls. Filling all ticks as one path would be a different measurement.
            cairo_set_source_rgba(cr, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 1);
            cairo_new_path(cr);
            cairo_move_to(cr, pts[i].X + 0.5, pts[i].Y + 0.5);
            for (int k = 1; k < 4; ++k)
                cairo_line_to(cr, pts[i + k].X + 0.5, pts[i + k].Y + 0.5);
            cairo_close_path(cr);
            // Even-odd matches the alternate mode that FillPolygon uses by default.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        }
        cairo_surface_flush(s);
    }
};

void BM_Ticks_Cairo(benchmark::State& state)
{
    TicksCairo draw;
    for (auto _ : state)
        draw();
}

std::vector<PointF> PolylinePoints()
{
    std::vector<PointF> pts;
    // x runs from 10 to 409.6 and y stays within 150 of 210, so the whole curve lies on the
    // canvas.
    for (int i = 0; i < 1000; ++i)
        pts.emplace_back(REAL(10 + i * 0.4), REAL(210 + 150 * std::sin(i * 0.05) * std::cos(i * 0.013)));
    return pts;
}

struct PolylineLayer {
    Bitmap bitmap{kSize, kSize, PixelFormat32bppPARGB};
    Graphics g{&bitmap};
    std::vector<PointF> pts = PolylinePoints();
    Pen pen{Color(0xFF3060C0), 1.5f};
    PolylineLayer() { g.SetSmoothingMode(SmoothingModeHighQuality); }
    void operator()()
    {
        g.DrawLines(&pen, pts.data(), INT(pts.size()));
        g.Flush();
    }
};

void BM_Polyline1000_Layer(benchmark::State& state)
{
    PolylineLayer draw;
    for (auto _ : state)
        draw();
}

struct PolylineCairo {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    std::vector<PointF> pts = PolylinePoints();
    ~PolylineCairo()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    void operator()()
    {
        cairo_set_source_rgba(cr, 0x30 / 255.0, 0x60 / 255.0, 0xC0 / 255.0, 1);
        cairo_set_line_width(cr, 1.5);
        // 10 is also the default miter limit of a GDI+ pen, so sharp joins are cut off alike.
        cairo_set_miter_limit(cr, 10);
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].X + 0.5, pts[0].Y + 0.5);
        for (size_t i = 1; i < pts.size(); ++i)
            cairo_line_to(cr, pts[i].X + 0.5, pts[i].Y + 0.5);
        // Stroking all 999 segments as one path includes the joins, as DrawLines does. It also
        // clears the path for the next frame.
        cairo_stroke(cr);
        cairo_surface_flush(s);
    }
};

void BM_Polyline1000_Cairo(benchmark::State& state)
{
    PolylineCairo draw;
    for (auto _ : state)
        draw();
}

// The drawing loops and the utf8 array use the count 12 directly, so they must change along with
// this list.
const wchar_t* const kLabels[12] = {L"0", L"10", L"20", L"30", L"40", L"50", L"60", L"70", L"80", L"90", L"100", L"km/h"};

struct LabelsLayer {
    Bitmap bitmap{kSize, kSize, PixelFormat32bppPARGB};
    Graphics g{&bitmap};
    Font font{L"Tahoma", 16, FontStyleRegular, UnitPixel};
    SolidBrush brush{Color(0xFF101010)};
    StringFormat format;
    LabelsLayer()
    {
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        // Centring both ways makes the point given to DrawString the middle of the label; the
        // Pango side subtracts half the text size instead.
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
    }
    void operator()()
    {
        for (int i = 0; i < 12; ++i) {
            double a = i * 2 * kPi / 12;
            PointF at(REAL(210 + 140 * std::cos(a)), REAL(210 + 140 * std::sin(a)));
            g.DrawString(kLabels[i], -1, &font, at, &format, &brush);
        }
        g.Flush();
    }
};

void BM_Labels12_Layer(benchmark::State& state)
{
    LabelsLayer draw;
    for (auto _ : state)
        draw();
}

// The same labels moved by a new fraction of a pixel every frame (a turning
// dial's text): every glyph lands at a new sub-pixel position.
void BM_Labels12Moving_Layer(benchmark::State& state)
{
    Bitmap bitmap(kSize, kSize, PixelFormat32bppPARGB);
    Graphics g(&bitmap);
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    Font font(L"Tahoma", 16, FontStyleRegular, UnitPixel);
    SolidBrush brush(Color(0xFF101010));
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    int frame = 0;
    for (auto _ : state) {
        // At a radius of 140, 0.0007 radians move a label by about 0.1 pixel a frame, or about one
        // pixel in ten frames.
        const double shift = frame++ * 0.0007;
        for (int i = 0; i < 12; ++i) {
            double a = i * 2 * kPi / 12 + shift;
            PointF at(REAL(210 + 140 * std::cos(a)), REAL(210 + 140 * std::sin(a)));
            g.DrawString(kLabels[i], -1, &font, at, &format, &brush);
        }
        g.Flush();
    }
}

struct LabelsCairoPango {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    // This asks for the generic Sans family where the layer asks for Tahoma, so glyph shapes and
    // widths may differ; only the pixel size is the same.
    PangoFontDescription* desc = pango_font_description_from_string("Sans 16px");
    std::string utf8[12];
    LabelsCairoPango()
    {
        // The conversion to UTF-8 happens once, outside the timed drawing. Taking one byte per
        // character holds only for ASCII, so a label with other characters would need a real
        // conversion.
        for (int i = 0; i < 12; ++i)
            for (const wchar_t* p = kLabels[i]; *p; ++p)
                utf8[i] += char(*p); // ASCII labels
    }
    ~LabelsCairoPango()
    {
        pango_font_description_free(desc);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    void operator()()
    {
        for (int i = 0; i < 12; ++i) {
            // A new layout for every label in every frame keeps text shaping in the measured time;
            // each one is released after it is shown.
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, desc);
            pango_layout_set_text(layout, utf8[i].c_str(), -1);
            int w, h;
            pango_layout_get_pixel_size(layout, &w, &h);
            double a = i * 2 * kPi / 12;
            cairo_set_source_rgba(cr, 0x10 / 255.0, 0x10 / 255.0, 0x10 / 255.0, 1);
            // Pango puts the layout's top left corner at the current point. A label 30 wide and 20
            // high at angle 0 therefore starts at (335, 200) to be centred on (350, 210).
            cairo_move_to(cr, 210 + 140 * std::cos(a) - w / 2.0, 210 + 140 * std::sin(a) - h / 2.0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
        cairo_surface_flush(s);
    }
};

void BM_Labels12_CairoPango(benchmark::State& state)
{
    LabelsCairoPango draw;
    for (auto _ : state)
        draw();
}

// Each drawing-layer pair again, both measured in turns within one run, so
// that the ratio (target: at most 1.1 x) holds on a machine whose load
// changes: x_cairo = layer / Cairo.
template <class Layer, class Cairo>
void LayerAgainstCairo(benchmark::State& state)
{
    Layer layer;
    Cairo cairo;
    // The library's own time for this benchmark is the sum of both drawings, so the comparison has
    // to be read from the counters.
    for (auto _ : state) {
        layer();
        cairo();
    }
    // Runs after the timed loop and adds nothing to the library's time, but takes roughly 150 ms
    // or more: 15 rounds of two batches of about 5 ms. The medians are in seconds, so 0.00011 and
    // 0.0001 give 110 and 100 microseconds and a ratio of 1.1.
    const std::vector<double> m = bench_gauges::InterleavedMedians({[&] { layer(); }, [&] { cairo(); }});
    state.counters["layer_us"] = m[0] * 1e6;
    state.counters["cairo_us"] = m[1] * 1e6;
    state.counters["x_cairo"] = m[0] / m[1];
}

} // namespace

// The full-size gradients are reported in milliseconds, the other drawings in microseconds; both
// halves of a pair need the same unit to be read side by side.
BENCHMARK(BM_PathGradientEllipse_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathGradientEllipse_CairoRadial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathGradientRoundedRect_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathGradientRoundedRect_CairoRadial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ticks_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ticks_Cairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Polyline1000_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Polyline1000_Cairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels12_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels12_CairoPango)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels12Moving_Layer)->Unit(benchmark::kMicrosecond);
// The explicit name replaces one made from the template and its arguments, and is what reports and
// name filters see.
BENCHMARK_TEMPLATE(LayerAgainstCairo, TicksLayer, TicksCairo)->Name("BM_Ticks_LayerAgainstCairo")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LayerAgainstCairo, PolylineLayer, PolylineCairo)
    ->Name("BM_Polyline1000_LayerAgainstCairo")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(LayerAgainstCairo, LabelsLayer, LabelsCairoPango)
    ->Name("BM_Labels12_LayerAgainstCairo")
    ->Unit(benchmark::kMicrosecond);
