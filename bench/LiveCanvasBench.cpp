// One frame of the live canvas on the start-up gauge at 160 x 160: the
// values taken from the queue, one engine step, the tiled background, the
// draw over the cached static parts, the mouse regions and the hand-over of
// the back buffer. Run on the calling thread (no worker), so that only the
// frame itself is measured; the first iteration builds the engine.

#include "app/LiveCanvas.h"
#include "factories/PresetsStartup.h"
#include "platform/backend/Headless.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_LiveCanvasFrame(benchmark::State& state)
{
    veltrano::backend::Headless headless;
    veltrano::backend::MessageRecorder recorder;
    HWND top = recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    auto canvas = std::make_unique<CPreviewPartControl>();
    canvas->Create(CWnd::FromHandle(top), RECT{0, 0, 160, 160}, 10003);

    CLibTessanCircular6 preset;
    std::unique_ptr<GGauge::GDataRoot> gauge(preset.Create(160, 160, 0));
    std::vector<CString> names;
    {
        CRootDisplay probe;
        probe.m_root = gauge->Clone();
        probe.Build();
        probe.GetLiveMembers(names);
    }
    canvas->m_pGaugeCopy = gauge->Clone();
    canvas->RenderFrame(nullptr); // builds the engine

    double value = 0;
    for (auto _ : state) {
        value = value >= 90 ? 10 : value + 7;
        for (const CString& name : names)
            canvas->SetValue(name, value);
        canvas->RenderFrame(nullptr);
    }
    canvas->DestroyWindow();
}
BENCHMARK(BM_LiveCanvasFrame)->Unit(benchmark::kMicrosecond);

} // namespace
