// The display engine: the start-up gauge and the knob gauge at both sizes
// (their own full draw, Build, one engine frame after a value change as the
// live canvas draws it, the same frame drawn whole as it once was, and the
// floor, one canvas-sized composite), then a gauge of the real elements
// holding every live kind, and a time plot.
//
// - The gauge of the real elements holds every live kind of a control gauge
//   (round needle, round marker, bar, thermometer, knob, state lamp, numeric
//   readout) over their static dials, scales and frames.
// - A time plot with two channels (plot channels are live only in a root of
//   plot layers, so they get a gauge of their own).
//
// With VELTRANO_BENCH_OUTPUT set to a directory, each engine's last frame is
// written there.

#include "bench/BenchGauges.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/IV3Update.h"
#include "model/Knobs.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/RootDisplay.h"
#include "model/Scales.h"
#include "model/StateIndicator.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GPaintString.h"
#include "rendering/ImageCodec.h"
#include "rendering/ScaleMath.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace GGauge;
using namespace bench_gauges;

namespace {

constexpr int kSize = 400;

// ---- the start-up gauge and the knob gauge ---------------------------------------

void GaugeFullDraw(benchmark::State& state, int gauge, int size)
{
    FullDraw draw(gauge, size);
    for (auto _ : state)
        draw();
}

void EngineBuild(benchmark::State& state, int gauge, int size)
{
    CRootDisplay display;
    display.m_root.reset(CreateGauge(gauge, size));
    display.m_width = display.m_height = size;
    for (auto _ : state) {
        display.Build();
        benchmark::DoNotOptimize(display.m_drawList.size());
    }
}

// One engine frame: every live element moves one step of the preview's
// motion, then the engine brings a kept frame up to date (what changed, over
// its kept background and static stretch), or, `whole`, draws its whole
// drawing list over a cleared bitmap as every frame once did.
struct EngineFrame {
    EngineFrame(int gauge, int size, bool whole) : canvas(size), whole(whole)
    {
        display.m_root.reset(CreateGauge(gauge, size));
        display.m_width = display.m_height = size;
        display.Build();
        names = LiveNames(*display.m_root);
    }
    void operator()()
    {
        const double v = sweep.Next();
        std::map<CString, double> targets;
        for (const CString& name : names)
            targets[name] = v;
        benchmark::DoNotOptimize(display.StepValues(targets));
        if (whole) {
            canvas.Clear();
            display.Draw(&canvas.graphics);
            canvas.graphics.Flush();
            return;
        }
        Gdiplus::Rect changed;
        benchmark::DoNotOptimize(display.ComposeFrame(&canvas.bitmap, White, &changed));
    }
    static void White(Gdiplus::Graphics* g) { g->Clear(Gdiplus::Color(0xFFFFFFFF)); }
    CRootDisplay display;
    std::vector<CString> names;
    Sweep sweep;
    Canvas canvas;
    bool whole;
};

void EngineFrameAfterStep(benchmark::State& state, int gauge, int size)
{
    EngineFrame frame(gauge, size, false);
    for (auto _ : state)
        frame();
    WritePng(frame.canvas.bitmap, std::string("engine_") + GaugeName(gauge) + "_" + std::to_string(size));
}

void EngineWholeFrameAfterStep(benchmark::State& state, int gauge, int size)
{
    EngineFrame frame(gauge, size, true);
    for (auto _ : state)
        frame();
}

void CanvasComposite(benchmark::State& state, int gauge, int size)
{
    CompositeFloor floor(gauge, size);
    for (auto _ : state)
        floor();
}

const int kRegistered = [] {
    RegisterPerGauge("BM_GaugeFullDraw", GaugeFullDraw);
    RegisterPerGauge("BM_EngineBuild", EngineBuild);
    RegisterPerGauge("BM_EngineFrameAfterStep", EngineFrameAfterStep);
    RegisterPerGauge("BM_EngineWholeFrameAfterStep", EngineWholeFrameAfterStep);
    RegisterPerGauge("BM_CanvasComposite", CanvasComposite);
    return 0;
}();

struct Canvas400 {
    Gdiplus::Bitmap bitmap{kSize, kSize, Gdiplus::PixelFormat32bppARGB};
    Gdiplus::Graphics graphics{&bitmap};
    Canvas400() { graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality); }
    void Clear() { graphics.Clear(Gdiplus::Color(0xFFFFFFFF)); }
};

void WriteFrame(Gdiplus::Bitmap& bitmap, const char* name) { WritePng(bitmap, name); }

// ---- the gauge of real elements ----------------------------------------------

GGroupLayer* AddLayer(GDataRoot& root, Gdiplus::RectF rect, int orientation = 2)
{
    auto* layer = new GGroupLayer();
    layer->m_rect = rect;
    layer->m_orientation = orientation;
    root.AddLayer(layer);
    return layer;
}

// Adds the element (behind those added before) and, when `live` is given,
// files its unique name there.
template <class T>
T* Add(GDataRoot& root, GGroup* layer, T* e, std::vector<CString>* live = nullptr)
{
    root.AddMember(layer, e);
    if (live)
        live->push_back(e->m_uniqueName);
    return e;
}

// A dial (top left) with needle and marker, a bar and a thermometer on
// linear scales (right), a knob, a state lamp and a readout (bottom). The
// names of the live elements go to `live`.
GDataRoot* BuildElementGauge(std::vector<CString>& live)
{
    auto* root = new GDataRoot();
    root->CollectNames();

    GGroupLayer* dial = AddLayer(*root, Gdiplus::RectF(0, 0, 62, 62));
    Add(*root, dial, new GMemberCap());
    auto* needle = Add(*root, dial, new GMemberNeedleRound(), &live);
    needle->ApplyPreset(1);
    needle->m_shadow.m_enabled = 1;
    auto* marker = Add(*root, dial, new GMemberMarkerRound(), &live);
    marker->SetStyle(MS_TRIANGLE);
    Add(*root, dial, new GMemberScalesTextRound())->m_radius = 36;
    auto* ticks = Add(*root, dial, new GMemberScalesRound());
    ticks->m_radius = 46;
    Add(*root, dial, new GMbRangeCircularAdom())->m_radius = 46;
    auto* frame = Add(*root, dial, new GMemberFrameRound());
    frame->SetStyle(FS_ROUND_RING3);

    GGroupLayer* bar = AddLayer(*root, Gdiplus::RectF(68, 6, 12, 52));
    Add(*root, bar, new GMemberNeedleBarLine(), &live)->ApplyPreset(2);
    Add(*root, bar, new GMemberScalesLine());
    GGroupLayer* tube = AddLayer(*root, Gdiplus::RectF(84, 6, 12, 50));
    Add(*root, tube, new GMbNeedleThermometer(), &live)->ApplyPreset(0);

    GGroupLayer* knob = AddLayer(*root, Gdiplus::RectF(0, 64, 36, 36));
    Add(*root, knob, new GMbKnob(), &live);
    GGroupLayer* lamp = AddLayer(*root, Gdiplus::RectF(42, 66, 14, 14));
    Add(*root, lamp, new GMbIndicatorState(), &live);
    GGroupLayer* readout = AddLayer(*root, Gdiplus::RectF(42, 84, 56, 14));
    auto* digits = Add(*root, readout, new GMbNumericalLed(), &live);
    digits->m_digitColour = 0xFFF0F0F0;
    digits->m_unlitColour = 0xFF404448;

    GGroupLayer* back = AddLayer(*root, Gdiplus::RectF(0, 0, 100, 100));
    auto* plate = Add(*root, back, new GMemberFrameRound());
    plate->SetStyle(FS_ROUND_RECT);
    return root;
}

// Each step sends every live element to the other of two targets (the state
// lamp between its two states).
struct ElementEngine {
    CRootDisplay display;
    std::vector<CString> live;
    bool high = false;
    ElementEngine()
    {
        display.m_root.reset(BuildElementGauge(live));
        display.m_width = kSize;
        display.m_height = kSize;
        display.Build();
    }
    std::map<CString, double> Targets()
    {
        high = !high;
        std::map<CString, double> targets;
        for (const CString& name : live)
            targets[name] = name.Find(L"StateIndicator") == 0 ? (high ? 1 : 0) : (high ? 80 : 20);
        return targets;
    }
};

void BM_ElementsBuild(benchmark::State& state)
{
    ElementEngine e;
    for (auto _ : state) {
        e.display.Build();
        benchmark::DoNotOptimize(e.display.m_drawList.size());
    }
}
BENCHMARK(BM_ElementsBuild)->Unit(benchmark::kMillisecond);

void BM_ElementsFullDrawWithoutCache(benchmark::State& state)
{
    std::vector<CString> live;
    std::unique_ptr<GDataRoot> root(BuildElementGauge(live));
    root->SetBounds(0, 0, kSize, kSize);
    Canvas400 canvas;
    for (auto _ : state) {
        canvas.Clear();
        root->Draw(&canvas.graphics);
    }
}
BENCHMARK(BM_ElementsFullDrawWithoutCache)->Unit(benchmark::kMillisecond);

void BM_ElementsFrameAfterStep(benchmark::State& state)
{
    ElementEngine e;
    Canvas400 canvas;
    for (auto _ : state) {
        const bool still = e.display.StepValues(e.Targets());
        benchmark::DoNotOptimize(still);
        Gdiplus::Rect changed;
        e.display.ComposeFrame(&canvas.bitmap, EngineFrame::White, &changed);
    }
    state.counters["live"] = double(e.live.size());
    state.counters["entries"] = double(e.display.m_drawList.size());
    WriteFrame(canvas.bitmap, "engine_elements");
}
BENCHMARK(BM_ElementsFrameAfterStep)->Unit(benchmark::kMillisecond);

// ---- the plot ------------------------------------------------------------------

GDataRoot* BuildPlotGauge()
{
    auto* root = new GDataRoot();
    root->CollectNames();
    root->m_mode = 1;
    auto* layer = new VNPlotLayer();
    root->AddLayer(layer);
    root->AddMember(layer, new VNMbPlotLegend());
    for (int type : {0, 1}) {
        auto* channel = new VNMbPlotChannel();
        channel->m_settings.m_color = type ? 0xFF2060E0 : 0xFFE03020;
        channel->FillDemoData(type);
        root->AddMember(layer, channel);
    }
    root->AddMember(layer, new VNMbPlotAxesY());
    root->AddMember(layer, new VNMbPlotAxesX());
    return root;
}

struct PlotEngine {
    CRootDisplay display;
    PlotEngine()
    {
        display.m_root.reset(BuildPlotGauge());
        display.m_width = kSize;
        display.m_height = kSize;
        display.Build();
    }
};

void BM_PlotBuild(benchmark::State& state)
{
    PlotEngine e;
    for (auto _ : state) {
        e.display.Build();
        benchmark::DoNotOptimize(e.display.m_drawList.size());
    }
}
BENCHMARK(BM_PlotBuild)->Unit(benchmark::kMillisecond);

void BM_PlotFullDrawWithoutCache(benchmark::State& state)
{
    std::unique_ptr<GDataRoot> root(BuildPlotGauge());
    root->SetBounds(0, 0, kSize, kSize);
    Canvas400 canvas;
    for (auto _ : state) {
        canvas.Clear();
        root->Draw(&canvas.graphics);
    }
}
BENCHMARK(BM_PlotFullDrawWithoutCache)->Unit(benchmark::kMillisecond);

void BM_PlotFrameAfterStep(benchmark::State& state)
{
    PlotEngine e;
    Canvas400 canvas;
    const std::map<CString, double> targets = {{L"Channel1", 5}, {L"Channel2", 5}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.display.StepValues(targets));
        canvas.Clear();
        e.display.Draw(&canvas.graphics);
    }
    WriteFrame(canvas.bitmap, "engine_plot");
}
BENCHMARK(BM_PlotFrameAfterStep)->Unit(benchmark::kMillisecond);

} // namespace

// fontconfig keeps its process-wide default configuration until exit; that is
// not a leak of ours (for sanitizer builds of the benchmarks).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
