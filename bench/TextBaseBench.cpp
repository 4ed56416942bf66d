// The text base and memory streams sit under every label, readout and
// archive image, so their per-call cost is worth watching.

#include "platform/base/CString.h"
#include "platform/base/Stream.h"
#include "platform/base/TextConvert.h"
#include "platform/base/WideFormat.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_FormatWideNumberLabel(benchmark::State& state)
{
    // The value moves by 0.37 each pass (0.00, 0.37, 0.74, 1.11), so successive calls format
    // different digits and the text grows longer as the run goes on.
    double value = 0.0;
    for (auto _ : state) {
        std::wstring text = FormatWide(L"%.2f", value);
        benchmark::DoNotOptimize(text.data());
        value += 0.37;
    }
}
BENCHMARK(BM_FormatWideNumberLabel);

static void BM_CStringFormatName(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        // Declared inside the loop, so constructing and destroying the string are timed along with
        // the formatting.
        CString name;
        name.Format(L"%s%d", L"Cap", ++n);
        benchmark::DoNotOptimize(name.GetString());
    }
}
BENCHMARK(BM_CStringFormatName);

static void BM_Utf8RoundTrip(benchmark::State& state)
{
    const std::wstring text(static_cast<size_t>(state.range(0)), L'控');
    for (auto _ : state) {
        std::wstring back = FromUtf8(ToUtf8(text));
        benchmark::DoNotOptimize(back.data());
    }
    // The character takes three bytes in UTF-8, hence the factor 3: an argument of 16 counts 48
    // bytes per pass, for the round trip as a whole.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_Utf8RoundTrip)->Arg(16)->Arg(4096);

static void BM_GrowableStreamWrite(benchmark::State& state)
{
    const std::string chunk(4096, 'x');
    const int64_t total = state.range(0);
    for (auto _ : state) {
        IStream* stream = nullptr;
        // A fresh stream per pass makes every pass pay for growth from empty; TRUE lets the final
        // Release free the memory.
        CreateStreamOnHGlobal(nullptr, TRUE, &stream);
        // With a total of 1 << 20 and chunks of 4096 bytes this makes 256 writes.
        for (int64_t written = 0; written < total; written += static_cast<int64_t>(chunk.size()))
            stream->Write(chunk.data(), static_cast<ULONG>(chunk.size()), nullptr);
        stream->Release();
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_GrowableStreamWrite)->Arg(1 << 20);
