// A full dial scale at 400 x 400: 100 ticks over 300 degrees and its 11
// numbers. The tick painter renders the tick once and stamps the image at
// every angle; the comparison fills and strokes every tick as its own turned
// path, so the ratio of the two shows what the stamping buys. Ticks come as a
// plain solid bar (fancy:0) and as a rounded bar with a tube gradient
// (fancy:1), whose brush and curved outline cost more per fill.

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GPaintString.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace GaugeV3;

namespace {

struct ScaleScene {
    std::unique_ptr<Gdiplus::Bitmap> bitmap{new Gdiplus::Bitmap(400, 400, Gdiplus::PixelFormat32bppPARGB)};
    std::unique_ptr<Gdiplus::Graphics> g{Gdiplus::Graphics::FromImage(bitmap.get())};
    std::vector<double> ticks;
    std::vector<double> majors;
    std::vector<CString> labels;
    std::unique_ptr<GShape> tick;
    GFill fill{FILL_SOLID, nullptr};
    GBorder border{BORDER_SOLID, 0.1f, 0xFF000000};
    GFont font;
    Position dial{180.0f, 200.0f, 200.0f};

    explicit ScaleScene(bool fancy)
    {
        if (fancy) {
            tick = std::make_unique<GShapeRoundRect>(Gdiplus::RectF(0, 0, 3, 16), 40.0f);
            fill.m_type = FILL_TUBE_HORIZONTAL;
            fill.m_color2 = 0xFFA0A0A0;
        } else {
            tick = std::make_unique<GShapeRect>(Gdiplus::RectF(0, 0, 3, 16));
        }
        for (int i = 0; i < 100; ++i)
            ticks.push_back(30.0 + i * 300.0 / 99.0);
        for (int i = 0; i <= 10; ++i) {
            majors.push_back(30.0 + i * 30.0);
            labels.push_back(CString(std::to_wstring(i * 10).c_str()));
        }
        fill.m_color1 = 0xFF303030;
        font.m_size = 22;
    }

    void Labels()
    {
        GPaintStringCircular painter;
        painter.m_rect = Position(150.0f, 200.0f, 200.0f);
        painter.m_angles = majors;
        painter.m_texts = labels;
        painter.Draw(g.get(), &font);
    }
};

void BM_DialScaleStampedTicks(benchmark::State& state)
{
    ScaleScene scene(state.range(1) != 0);
    const bool withLabels = state.range(0) != 0;
    for (auto _ : state) {
        GPaintCircular painter;
        painter.m_rect = scene.dial;
        painter.m_angles = scene.ticks;
        painter.Draw(scene.g.get(), scene.tick.get(), &scene.fill, &scene.border);
        if (withLabels)
            scene.Labels();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DialScaleStampedTicks)
    ->ArgNames({"labels", "fancy"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_DialScaleFilledPathTicks(benchmark::State& state)
{
    ScaleScene scene(state.range(1) != 0);
    const bool withLabels = state.range(0) != 0;
    Gdiplus::Graphics* g = scene.g.get();
    const Gdiplus::PointF centre(200, 200);
    for (auto _ : state) {
        const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
        g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        // The tick hanging inside the rim at 12 o'clock, turned into place.
        std::unique_ptr<GShape> placed(scene.tick->Clone());
        placed->SetRect(Gdiplus::RectF(200 - 1.5f, 20, 3, 16));
        for (double angle : scene.ticks) {
            Gdiplus::Matrix turn;
            turn.RotateAt(float(angle - 180.0), centre);
            g->SetTransform(&turn);
            DrawShape(placed.get(), &scene.fill, g, &scene.border);
        }
        g->ResetTransform();
        g->SetSmoothingMode(saved);
        if (withLabels)
            scene.Labels();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DialScaleFilledPathTicks)
    ->ArgNames({"labels", "fancy"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
