// Costs of the kernel layer on the paths the program takes often: a worker
// woken through its run event and answering, and a trace send.
#include "platform/kernel/Kernel.h"
#include "rendering/ThreadHolder.h"
#include "rendering/TraceLink.h"

#include <benchmark/benchmark.h>

namespace {

struct PingPong : ThreadData {
    HANDLE answer = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ~PingPong() override { CloseHandle(answer); }
};

DWORD WINAPI Answerer(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    auto* data = static_cast<PingPong*>(context->GetObject());
    for (;;) {
        if (context->WaitStopOrRun(INFINITE) != WAIT_OBJECT_0 + 1)
            return 0;
        ResetEvent(context->RunEvent());
        SetEvent(data->answer);
    }
}

// One round trip: set the worker's run event, wait for its answer.
void BM_RunEventRoundTrip(benchmark::State& state)
{
    PingPong data;
    CThreadHolderEx holder;
    holder.Start(Answerer, &data, FALSE);
    WaitForSingleObject(data.answer, INFINITE); // the first run set by Start
    for (auto _ : state) {
        SetEvent(holder.RunEvent());
        WaitForSingleObject(data.answer, INFINITE);
    }
    holder.Stop();
}
BENCHMARK(BM_RunEventRoundTrip);

void BM_PollStopEvent(benchmark::State& state)
{
    HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(WaitForSingleObject(e, 0));
    CloseHandle(e);
}
BENCHMARK(BM_PollStopEvent);

// A send with a listening viewer: format, pack, one datagram.
void BM_TraceSendToViewer(benchmark::State& state)
{
    const WCHAR* title = L"veltrano bench viewer";
    auto viewer = CopyDataListener::Listen(title);
    if (!viewer) {
        state.SkipWithError("no private runtime directory for the endpoint");
        return;
    }
    CTraceLink link(title);
    viewer->Receive(100);
    for (auto _ : state) {
        link.Send(L"InitPreviewCtrl %d", 1);
        state.PauseTiming();
        viewer->Receive(100);
        state.ResumeTiming();
    }
    CloseEndpoint(link.m_viewer);
}
BENCHMARK(BM_TraceSendToViewer);

void BM_TraceSendWithoutViewer(benchmark::State& state)
{
    CTraceLink link(L"veltrano bench nobody");
    for (auto _ : state)
        link.Send(L"InitPreviewCtrl %d", 1);
}
BENCHMARK(BM_TraceSendWithoutViewer);

} // namespace
