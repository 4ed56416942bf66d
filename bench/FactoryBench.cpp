// The preset library's costs. LibraryThumbnails is one pass of the library's
// thumbnail worker: every one of the ninety presets built in its current
// style and drawn as a 160 x 160 thumbnail (background, build, demonstration
// values, the tree's drawing, the tree deleted). StartupGauge is what the
// program does before its first frame: the start-up gauge built and drawn at
// 400 x 400; its Build and Draw halves are measured apart as well.

#include "factories/LibraryRegistry.h"
#include "factories/PresetsStartup.h"
#include "rendering/Pictures.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void LibraryThumbnails(benchmark::State& state)
{
    CAtomMap map;
    CLibraryDefault* current = FillLibraryRegistry(map);
    std::unique_ptr<GGauge::GDataRoot> document(CLibTessanCircular6().Create(160, 160, 0));
    current->SetDocument(document.get());
    for (auto _ : state) {
        for (const auto& [key, atom] : map.GetEntries()) {
            GCanvas canvas;
            atom->DrawThumbnail(canvas, 160, 160, atom->m_style);
            benchmark::DoNotOptimize(canvas.bitmap);
        }
    }
    state.counters["presets"] = double(map.Size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(map.Size()));
}
BENCHMARK(LibraryThumbnails)->Unit(benchmark::kMillisecond);

void StartupGauge(benchmark::State& state)
{
    CLibTessanCircular6 preset;
    for (auto _ : state) {
        GCanvas canvas;
        canvas.Create(400, 400, Gdiplus::SmoothingModeHighQuality, nullptr);
        std::unique_ptr<GGauge::GDataRoot> root(preset.Create(400, 400, 0));
        root->Draw(canvas.graphics);
        benchmark::DoNotOptimize(canvas.bitmap);
    }
}
BENCHMARK(StartupGauge)->Unit(benchmark::kMillisecond);

void StartupGaugeBuild(benchmark::State& state)
{
    CLibTessanCircular6 preset;
    for (auto _ : state) {
        std::unique_ptr<GGauge::GDataRoot> root(preset.Create(400, 400, 0));
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(StartupGaugeBuild)->Unit(benchmark::kMicrosecond);

void StartupGaugeDraw(benchmark::State& state)
{
    std::unique_ptr<GGauge::GDataRoot> root(CLibTessanCircular6().Create(400, 400, 0));
    GCanvas canvas;
    canvas.Create(400, 400, Gdiplus::SmoothingModeHighQuality, nullptr);
    for (auto _ : state) {
        canvas.graphics->Clear(Gdiplus::Color(0xFFFFFFFF));
        root->Draw(canvas.graphics);
        benchmark::DoNotOptimize(canvas.bitmap);
    }
}
BENCHMARK(StartupGaugeDraw)->Unit(benchmark::kMillisecond);

} // namespace
