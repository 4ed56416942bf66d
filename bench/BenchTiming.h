#pragma once
// Timing shared by the benchmarks that put two or more drawings side by side
// in one run.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench_gauges {

// Median times of several calls measured in turns (a batch of each, again
// and again), so that a machine whose load changes during the run still
// compares them under the same conditions. Seconds per call.
inline std::vector<double> InterleavedMedians(const std::vector<std::function<void()>>& calls, int rounds = 15)
{
    using Clock = std::chrono::steady_clock;
    std::vector<int> perBatch(calls.size(), 1);
    for (size_t i = 0; i < calls.size(); ++i) {
        calls[i]();
        for (;;) {
            const auto t0 = Clock::now();
            for (int k = 0; k < perBatch[i]; ++k)
                calls[i]();
            if (Clock::now() - t0 >= std::chrono::milliseconds(5) || perBatch[i] >= (1 << 20))
                break;
            perBatch[i] *= 2;
        }
    }
    std::vector<std::vector<double>> times(calls.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < calls.size(); ++i) {
            const auto t0 = Clock::now();
            for (int k = 0; k < perBatch[i]; ++k)
                calls[i]();
            times[i].push_back(std::chrono::duration<double>(Clock::now() - t0).count() / perBatch[i]);
        }
    std::vector<double> medians;
    for (auto& t : times) {
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

} // namespace bench_gauges
