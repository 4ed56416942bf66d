// The display engine on a 400 x 400 round gauge built in code (frame, range
// band, tick scale, scale labels, needle, cap): the cost of Build, of one full
// draw of the tree without the cache, and of one frame through the engine
// after StepValues has moved the needle. A frame should cost a small fraction
// of the full draw.
//
// With VELTRANO_BENCH_OUTPUT set to a directory, the engine's frame is written
// there as engine_gauge.png.

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/IV3Update.h"
#include "model/RootDisplay.h"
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
#include <memory>
#include <string>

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

void WriteFrame(Gdiplus::Bitmap& bitmap)
{
    const char* dir = std::getenv("VELTRANO_BENCH_OUTPUT");
    if (!dir)
        return;
    std::vector<uint8_t> png;
    EncodeImageToPng(bitmap, png);
    const std::string path = std::string(dir) + "/engine_gauge.png";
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

} // namespace
