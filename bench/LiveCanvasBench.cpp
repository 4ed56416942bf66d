// One whole frame of the live canvas, as its render thread makes it: the
// values taken from the queue, one engine step, the frame drawn into the back
// buffer, the mouse regions and the hand-over to the window. Run on the
// calling thread (no worker), so that only the frame itself is measured; the
// engine is built before timing starts.
//
// The start-up gauge and the knob gauge at both sizes, each value one step of
// the preview's motion. The counters put the frame beside, in the same run,
// the floor (one OVER composite of a canvas-sized ARGB bitmap; target: at
// most 1.0 x) and the gauge's own full draw (target: at most 0.05 x), as
// medians of batches taken in turns:
//   x_composite = frame / composite, x_full_draw = frame / full draw.

#include "app/LiveCanvas.h"
#include "bench/BenchGauges.h"
#include "platform/backend/Headless.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace bench_gauges;

namespace {

struct LiveFrame {
    LiveFrame(int gauge, int size)
    {
        top = recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, size + 40, size + 40});
        canvas = std::make_unique<CPreviewPartControl>();
        canvas->Create(CWnd::FromHandle(top), RECT{0, 0, size, size}, 10003);
        std::unique_ptr<GGauge::GDataRoot> root(CreateGauge(gauge, size));
        names = LiveNames(*root);
        canvas->m_pGaugeCopy.reset(root->Clone());
        canvas->RenderFrame(nullptr); // builds the engine
    }
    ~LiveFrame() { canvas->DestroyWindow(); }
    void operator()()
    {
        const double v = sweep.Next();
        for (const CString& name : names)
            canvas->SetValue(name, v);
        canvas->RenderFrame(nullptr);
    }

    veltrano::backend::Headless headless;
    veltrano::backend::MessageRecorder recorder;
    HWND top = nullptr;
    std::unique_ptr<CPreviewPartControl> canvas;
    std::vector<CString> names;
    Sweep sweep;
};

void LiveCanvasFrame(benchmark::State& state, int gauge, int size)
{
    LiveFrame frame(gauge, size);
    for (auto _ : state)
        frame();

    CompositeFloor floor(gauge, size);
    FullDraw full(gauge, size);
    const std::vector<double> medians = InterleavedMedians({[&] { frame(); }, [&] { floor(); }, [&] { full(); }});
    const double frameTime = medians[0], floorTime = medians[1], fullTime = medians[2];
    state.counters["frame_us"] = frameTime * 1e6;
    state.counters["composite_us"] = floorTime * 1e6;
    state.counters["full_draw_us"] = fullTime * 1e6;
    state.counters["x_composite"] = frameTime / floorTime;
    state.counters["x_full_draw"] = frameTime / fullTime;
    {
        CSingleLock lock(&frame.canvas->m_frameLock, TRUE);
        if (auto* bitmap = dynamic_cast<Gdiplus::Bitmap*>(frame.canvas->m_backBuffer.image))
            WritePng(*bitmap, std::string("live_") + GaugeName(gauge) + "_" + std::to_string(size));
    }
}

const int kRegistered = [] {
    RegisterPerGauge("BM_LiveCanvasFrame", LiveCanvasFrame);
    return 0;
}();

} // namespace
