#include "factories/RandomSource.h"

#include <chrono>
#include <cmath>
#include <algorithm>
#include <atomic>
#include <limits>

namespace {

uint32_t ClockSeed()
{
    // Two sources made within the same clock tick still differ: a process-wide
    // counter is mixed in.
    static std::atomic<uint32_t> counter{0};
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{uint32_t(ticks), uint32_t(uint64_t(ticks) >> 32), counter.fetch_add(1)};
    uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

} // namespace

CRandomEx::CRandomEx(double minimum, double maximum) : CRandomEx(minimum, maximum, ClockSeed()) {}

CRandomEx::CRandomEx(double minimum, double maximum, uint32_t seed)
    : m_minimum(minimum), m_maximum(maximum), m_generator(seed)
{
}

double CRandomEx::Next()
{
    if (!std::isfinite(m_minimum) || !std::isfinite(m_maximum))
        return std::numeric_limits<double>::quiet_NaN();
    const double lo = std::min(m_minimum, m_maximum);
    const double hi = std::max(m_minimum, m_maximum);
    if (lo == hi)
        return lo;
    // A weighted mean of the bounds: finite even where hi - lo overflows,
    // and both bounds reachable.
    const double t = double(m_generator()) / double(std::mt19937::max());
    const double v = lo * (1.0 - t) + hi * t;
    return std::clamp(v, lo, hi);
}
