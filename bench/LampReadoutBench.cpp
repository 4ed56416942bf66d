// A state lamp and a numeric readout are redrawn on every frame of a live
// gauge, so a whole lamp draw and a whole readout draw are worth watching.

#include "rendering/LampStates.h"
#include "rendering/SevenSegment.h"

#include "platform/gdiplus/Gdiplus.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Canvas {
    Canvas(int w, int h) : bitmap(w, h), g(&bitmap) {}
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics g;
};

// One lamp of the given look filling a 120 x 120 canvas.
void BM_LampDraw(benchmark::State& state)
{
    Canvas canvas(120, 120);
    GaugeV3::GPaintIndicatorState painter;
    painter.m_styles = {int(state.range(0)), int(state.range(0))};
    painter.m_colours1 = {0xFF7CFC00, 0xFFA3A3A3};
    painter.m_colours2 = {0xFF006400, 0xFF3C3C3C};
    static_cast<Gdiplus::RectF&>(painter.m_rect) = Gdiplus::RectF(10, 10, 100, 100);
    int frame = 0;
    for (auto _ : state) {
        painter.m_current = frame++ & 1;
        canvas.g.Clear(Gdiplus::Color(0));
        painter.Draw(&canvas.g);
    }
}
BENCHMARK(BM_LampDraw)->DenseRange(0, 3)->ArgName("style");

// The element's default readout (6 cells, 1 decimal) in 400 x 120, upright
// and slanted, with a changing value.
void BM_ReadoutDraw(benchmark::State& state)
{
    Canvas canvas(400, 120);
    GaugeV3::GLedDisplay led;
    static_cast<Gdiplus::RectF&>(led.m_rect) = Gdiplus::RectF(0, 0, 400, 120);
    led.m_unlitColour = 0xFFE6E6E6;
    led.m_italic = int(state.range(0));
    double value = -999.9;
    for (auto _ : state) {
        led.m_value = value;
        value += 13.7;
        if (value > 9999.9)
            value = -999.9;
        canvas.g.Clear(Gdiplus::Color(0));
        led.Draw(&canvas.g);
    }
}
BENCHMARK(BM_ReadoutDraw)->Arg(0)->Arg(1)->ArgName("italic");

// A panel of one lamp per look and an 8-cell readout, drawn together.
void BM_LampAndReadoutPanel(benchmark::State& state)
{
    Canvas canvas(400, 240);
    GaugeV3::GPaintIndicatorState painter;
    painter.m_styles = {0, 1, 2, 3};
    painter.m_colours1 = {0xFF7CFC00, 0xFFFF0000, 0xFFFFFF00, 0xFFA3A3A3};
    painter.m_colours2 = {0xFF006400, 0xFF8B0000, 0xFFEAC401, 0xFF3C3C3C};
    GaugeV3::GLedDisplay led;
    led.m_digitCount = 8;
    static_cast<Gdiplus::RectF&>(led.m_rect) = Gdiplus::RectF(0, 120, 400, 120);
    double value = 0;
    for (auto _ : state) {
        canvas.g.Clear(Gdiplus::Color(0));
        for (int i = 0; i < 4; ++i) {
            painter.m_current = i;
            painter.m_rect.SetByRadius(45, 50 + 100 * i, 60);
            painter.Draw(&canvas.g);
        }
        led.m_value = value;
        value += 0.37;
        led.Draw(&canvas.g);
    }
}
BENCHMARK(BM_LampAndReadoutPanel);

// Text, layout and outlines without drawing: what every readout draw pays
// before it fills anything.
void BM_ReadoutPrepare(benchmark::State& state)
{
    double value = 12.34;
    for (auto _ : state) {
        CString text = GaugeV3::FormatLedText(value, 6, 1, L' ');
        GaugeV3::LedLayout layout = GaugeV3::LayoutLedDigits(Gdiplus::RectF(0, 0, 400, 120), text.GetLength(), 0);
        benchmark::DoNotOptimize(layout.paths[0].get());
        value += 0.37;
    }
}
BENCHMARK(BM_ReadoutPrepare);

} // namespace
