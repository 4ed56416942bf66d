// One frame of a live strip chart: the layout alone, and the whole draw of
// three scrolling curves that gain a sample per frame (pruning keeps them
// bounded), on a 640 x 400 bitmap.

#include "rendering/GPlotControl.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace GaugeV3;

// The list points into this object's own channel array, so a copied or moved instance would still
// refer to the original's channels.
struct LivePlot {
    LivePlot()
    {
        for (int c = 0; c < 3; ++c) {
            // Shifts 0x3F one byte per curve: 0xFF00003F, 0xFF003F00, 0xFF3F0000, all opaque.
            channel[c].m_color = 0xFF000000u | (0x3F << (8 * c));
            list.push_back(&channel[c]);
        }
        // Starts with 2000 samples per curve, x running from 0 to about 199.9.
        for (int i = 0; i < 2000; ++i)
            Advance();
    }
    void Advance()
    {
        const float x = next * 0.1f;
        // Values swing between 10 and 90; the divisor 5, 6 or 7 gives each curve its own period.
        for (int c = 0; c < 3; ++c)
            channel[c].m_samples.push_back(Gdiplus::PointF(x, float(50 + 40 * std::sin(x / (5 + c)))));
        ++next;
    }
    GPlotControl control;
    GPlotAxisSettings x, y;
    GPlotChannelSettings channel[3];
    GPlotChannelList list;
    int next = 0;
};

void BM_PlotLayout(benchmark::State& state)
{
    LivePlot plot;
    // Without Advance in the loop, no round adds samples.
    for (auto _ : state) {
        plot.control.Layout(&plot.x, &plot.y, &plot.list, 0, 0, 640, 400);
        benchmark::DoNotOptimize(plot.control.m_xLines.data());
        plot.control.ClearGrid();
    }
}
BENCHMARK(BM_PlotLayout);

void BM_PlotFrame(benchmark::State& state)
{
    LivePlot plot;
    Gdiplus::Bitmap bitmap(640, 400, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    GPlotLegendSettings legend;
    for (auto _ : state) {
        // Runs before Layout so that the frame includes the new sample; its cost is timed too.
        plot.Advance();
        GPlotControl& c = plot.control;
        c.Layout(&plot.x, &plot.y, &plot.list, 0, 0, 640, 400);
        c.DrawBackground(&g);
        c.DrawGrid(&g);
        c.DrawXAxis(&g);
        c.DrawYAxis(&g);
        c.DrawLegend(&g, &legend, &plot.list);
        c.DrawChannels(&g, &plot.list);
        c.ClearGrid();
    }
    // Read after the loop: 2000 plus one per frame, less whatever was pruned.
    state.counters["samples"] = double(plot.channel[0].m_samples.size());
}
BENCHMARK(BM_PlotFrame)->Unit(benchmark::kMicrosecond);

} // namespace
