// The display engine on 400 x 400 gauges built in code: the cost of Build, of
// one full draw of the tree without the cache, and of one frame through the
// engine after StepValues has moved the live elements. A frame should cost a
// small fraction of the full draw.
//
// - A round gauge of simple stand-in elements (frame, range band, tick
//   scale, scale labels, needle, cap).
// - A gauge of the real elements holding every live kind of a control gauge
//   (round needle, round marker, bar, thermometer, knob, state lamp, numeric
//   readout) over their static dials, scales and frames.
// - A time plot with two channels (plot channels are live only in a root of
//   plot layers, so they get a gauge of their own).
//
// With VELTRANO_BENCH_OUTPUT set to a directory, each engine's last frame is
// written there (engine_gauge.png, engine_elements.png, engine_plot.png).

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

namespace {

constexpr int kSize = 400;

// The layer's pixel rectangle, its centre and its grid unit.
struct Frame {
    Gdiplus::RectF rect;
    float cx = 0, cy = 0, unit = 0;
    explicit Frame(GGroup* layer)
    {
        if (layer)
            layer->GetPixelRect(&rect);
        cx = rect.X + rect.Width / 2;
        cy = rect.Y + rect.Height / 2;
        unit = (rect.Width < rect.Height ? rect.Width : rect.Height) / 100;
    }
    // The square around the circle of radius r grid units.
    Gdiplus::RectF Circle(float r) const { return Gdiplus::RectF(cx - r * unit, cy - r * unit, 2 * r * unit, 2 * r * unit); }
};

// Fills and strokes one shape with the element's blocks.
void DrawStyled(IMbV3Update& e, GaugeV3::GShape& shape, float unit, Gdiplus::Graphics* g)
{
    std::unique_ptr<GaugeV3::GFill> fill(e.m_fill.CreateFill());
    std::unique_ptr<GaugeV3::GBorder> border(e.m_border.CreateBorder(unit));
    GaugeV3::DrawShape(&shape, fill.get(), g, border.get());
}

class BenchFrame : public IMbV3Update {
public:
    BenchFrame()
    {
        m_typeId = GT_FRAME_ROUND;
        m_baseName = L"背景";
        m_fill.m_fillType = GaugeV3::FILL_RADIAL;
        m_fill.m_color1 = 0xFF5A6470;
        m_fill.m_color2 = 0xFF1C2128;
        m_border.m_width = 1.0f;
        m_border.m_color = 0xFF9AA4B0;
    }
    BenchFrame* Clone() const override { return new BenchFrame(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        Frame f(m_layer);
        GaugeV3::GShapeRound shape(f.Circle(49));
        DrawStyled(*this, shape, f.unit, g);
    }
};

class BenchRange : public IMbV3Update {
public:
    BenchRange()
    {
        m_typeId = GT_RANGE_ROUND;
        m_baseName = L"Range";
        m_fill.m_fillType = GaugeV3::FILL_SOLID;
        m_fill.m_color1 = 0xC0E03C31;
        m_border.m_style = 5;
    }
    BenchRange* Clone() const override { return new BenchRange(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        Frame f(m_layer);
        GaugeV3::GShapeRange shape(f.Circle(42), 5 * f.unit, 5 * f.unit, float(m_layer->ValueToAngle(70)),
                                   float(m_layer->ValueToAngle(100)), 0);
        DrawStyled(*this, shape, f.unit, g);
    }
};

class BenchTicks : public IMbV3Update {
public:
    BenchTicks()
    {
        m_typeId = GT_SCALES_ROUND;
        m_baseName = L"圆表刻度";
        m_fill.m_fillType = GaugeV3::FILL_SOLID;
        m_fill.m_color1 = 0xFFF0F0F0;
        m_border.m_style = 5;
    }
    BenchTicks* Clone() const override { return new BenchTicks(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        Frame f(m_layer);
        std::vector<double> majors, minors;
        GaugeV3::ComputeTickValues(m_layer->GetMajorTickCount(), majors, 4, minors, 1, 1, 0, 100);
        std::unique_ptr<GaugeV3::GFill> fill(m_fill.CreateFill());
        for (auto [values, length, width] : {std::tuple{&majors, 8.0f, 1.6f}, std::tuple{&minors, 4.0f, 0.8f}}) {
            GaugeV3::GPaintCircular painter;
            static_cast<Gdiplus::RectF&>(painter.m_rect) = f.Circle(42);
            painter.m_angles.clear();
            for (double v : *values)
                painter.m_angles.push_back(m_layer->ValueToAngle(v));
            GaugeV3::GShapeRect tick(Gdiplus::RectF(0, 0, width * f.unit, length * f.unit));
            painter.Draw(g, &tick, fill.get(), nullptr);
        }
    }
};

class BenchLabels : public GMember {
public:
    BenchLabels()
    {
        m_typeId = GT_SCALES_TEXT_ROUND;
        m_baseName = L"圆表刻度文字";
        m_font.m_faceName = L"DejaVu Sans";
        m_font.m_color = 0xFFF0F0F0;
        m_font.m_size = 7;
    }
    BenchLabels* Clone() const override { return new BenchLabels(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        Frame f(m_layer);
        GaugeV3::GPaintStringCircular painter;
        static_cast<Gdiplus::RectF&>(painter.m_rect) = f.Circle(33);
        const int count = m_layer->GetMajorTickCount();
        painter.m_angles.clear();
        painter.m_texts.clear();
        GaugeV3::FormatTickLabels(painter.m_texts, 1, 1, count, 0, 0, 100);
        for (int i = 0; i < count; ++i)
            painter.m_angles.push_back(m_layer->ValueToAngle(100.0 * i / (count - 1)));
        std::unique_ptr<GaugeV3::GFont> font(m_font.CreateFont(f.unit));
        painter.Draw(g, font.get());
    }
    GFontSetting m_font;
};

class BenchNeedle : public IMbV3Update {
public:
    BenchNeedle()
    {
        m_typeId = GT_NEEDLE_ROUND;
        m_baseName = L"Needle";
        m_fill.m_fillType = GaugeV3::FILL_LINEAR_HORIZONTAL;
        m_fill.m_color1 = 0xFFFFFFFF;
        m_fill.m_color2 = 0xFFFF3020;
        m_border.m_color = 0x40000000;
    }
    BenchNeedle* Clone() const override { return new BenchNeedle(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        Frame f(m_layer);
        Gdiplus::Matrix saved;
        g->GetTransform(&saved);
        Gdiplus::Matrix turn;
        turn.RotateAt(float(m_layer->ValueToAngle(GetValue()) - 180), Gdiplus::PointF(f.cx, f.cy));
        g->MultiplyTransform(&turn);
        GaugeV3::GShapeTriangle shape(Gdiplus::RectF(f.cx - 2.5f * f.unit, f.cy - 44 * f.unit, 5 * f.unit, 50 * f.unit));
        DrawStyled(*this, shape, f.unit, g);
        g->SetTransform(&saved);
    }
};

class BenchCap : public IMbV3Update {
public:
    BenchCap()
    {
        m_typeId = GT_CAP;
        m_baseName = L"Cap";
        m_fill.m_fillType = GaugeV3::FILL_RADIAL;
        m_fill.m_color1 = 0xFFD0D4DA;
        m_fill.m_color2 = 0xFF30343A;
    }
    BenchCap* Clone() const override { return new BenchCap(*this); }
    void Draw(Gdiplus::Graphics* g) override
    {
        Frame f(m_layer);
        GaugeV3::GShapeRound shape(f.Circle(7.5f));
        DrawStyled(*this, shape, f.unit, g);
    }
};

// The gauge, top first as factories add it.
GDataRoot* BuildGauge()
{
    auto* root = new GDataRoot();
    root->CollectNames();
    auto* layer = new GGroupLayer();
    root->AddLayer(layer);
    root->AddMember(layer, new BenchCap());
    auto* needle = new BenchNeedle();
    needle->SetValue(35);
    root->AddMember(layer, needle);
    root->AddMember(layer, new BenchLabels());
    root->AddMember(layer, new BenchTicks());
    root->AddMember(layer, new BenchRange());
    root->AddMember(layer, new BenchFrame());
    return root;
}

struct Canvas {
    Gdiplus::Bitmap bitmap{kSize, kSize, Gdiplus::PixelFormat32bppARGB};
    Gdiplus::Graphics graphics{&bitmap};
    Canvas() { graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality); }
    void Clear() { graphics.Clear(Gdiplus::Color(0xFFFFFFFF)); }
};

void MakeEngine(CRootDisplay& display)
{
    display.m_root = BuildGauge();
    display.m_width = kSize;
    display.m_height = kSize;
    display.Build();
}

void WriteFrame(Gdiplus::Bitmap& bitmap, const char* name = "engine_gauge.png")
{
    const char* dir = std::getenv("VELTRANO_BENCH_OUTPUT");
    if (!dir)
        return;
    std::vector<uint8_t> png;
    EncodeImageToPng(bitmap, png);
    const std::string path = std::string(dir) + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
}

void BM_EngineBuild(benchmark::State& state)
{
    CRootDisplay display;
    MakeEngine(display);
    for (auto _ : state) {
        display.Build();
        benchmark::DoNotOptimize(display.m_drawList.size());
    }
}
BENCHMARK(BM_EngineBuild)->Unit(benchmark::kMillisecond);

void BM_FullDrawWithoutCache(benchmark::State& state)
{
    std::unique_ptr<GDataRoot> root(BuildGauge());
    root->SetBounds(0, 0, kSize, kSize);
    Canvas canvas;
    for (auto _ : state) {
        canvas.Clear();
        root->Draw(&canvas.graphics);
    }
}
BENCHMARK(BM_FullDrawWithoutCache)->Unit(benchmark::kMillisecond);

void BM_EngineFrameAfterStep(benchmark::State& state)
{
    CRootDisplay display;
    MakeEngine(display);
    Canvas canvas;
    const CString needle = L"Needle1";
    double target = 20;
    for (auto _ : state) {
        target = target == 20 ? 80 : 20;
        const bool still = display.StepValues({{needle, target}});
        benchmark::DoNotOptimize(still);
        canvas.Clear();
        display.Draw(&canvas.graphics);
    }
    WriteFrame(canvas.bitmap);
}
BENCHMARK(BM_EngineFrameAfterStep)->Unit(benchmark::kMillisecond);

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
        display.m_root = BuildElementGauge(live);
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
    Canvas canvas;
    for (auto _ : state) {
        canvas.Clear();
        root->Draw(&canvas.graphics);
    }
}
BENCHMARK(BM_ElementsFullDrawWithoutCache)->Unit(benchmark::kMillisecond);

void BM_ElementsFrameAfterStep(benchmark::State& state)
{
    ElementEngine e;
    Canvas canvas;
    for (auto _ : state) {
        const bool still = e.display.StepValues(e.Targets());
        benchmark::DoNotOptimize(still);
        canvas.Clear();
        e.display.Draw(&canvas.graphics);
    }
    state.counters["live"] = double(e.live.size());
    state.counters["entries"] = double(e.display.m_drawList.size());
    WriteFrame(canvas.bitmap, "engine_elements.png");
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
        display.m_root = BuildPlotGauge();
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
    Canvas canvas;
    for (auto _ : state) {
        canvas.Clear();
        root->Draw(&canvas.graphics);
    }
}
BENCHMARK(BM_PlotFullDrawWithoutCache)->Unit(benchmark::kMillisecond);

void BM_PlotFrameAfterStep(benchmark::State& state)
{
    PlotEngine e;
    Canvas canvas;
    const std::map<CString, double> targets = {{L"Channel1", 5}, {L"Channel2", 5}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.display.StepValues(targets));
        canvas.Clear();
        e.display.Draw(&canvas.graphics);
    }
    WriteFrame(canvas.bitmap, "engine_plot.png");
}
BENCHMARK(BM_PlotFrameAfterStep)->Unit(benchmark::kMillisecond);

} // namespace

// fontconfig keeps its process-wide default configuration until exit; that is
// not a leak of ours (for sanitizer builds of the benchmarks).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
