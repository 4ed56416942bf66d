/*
 * Converts doubles to float and int without casts that leave the target's range, and lays out grid
 * lines. StepGridLines makes all its checks before the loop, so a rejected call leaves the three
 * vectors as they were; otherwise they grow together, one entry each per line.
 */
#include "rendering/PlotMath.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace GaugeV3::plot_math {

bool UsableSpan(double span) { return std::isfinite(span) && span != 0; }

float ToFloat(double v)
{
    if (std::isnan(v))
        return static_cast<float>(v);
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

int TruncToInt(double v, int lo, int hi)
{
    // Negated so that NaN, which fails the comparison, also gives lo.
    if (!(v >= lo))
        return lo;
    if (v >= hi)
        return hi;
    return static_cast<int>(v);
}

void StepGridLines(double origin, double length, double shift, int majors, int minors,
                   std::vector<double>& positions, std::vector<int>& majorFlags, std::vector<int>& indices)
{
    constexpr double kTolerance = 1e-8;
    if (majors < 2 || minors < 0 || !(length > 0) || !std::isfinite(length) || !std::isfinite(shift) ||
        !std::isfinite(origin))
        return;
    const double perMajor = double(minors) + 1;
    if ((double(majors) - 1) * perMajor > kMaxGridSteps)
        return;
    const double step = length / (majors - 1) / perMajor;
    if (!(step >= kTolerance))
        return;
    // The first multiple of the step at or right of the shift.
    const double first = std::ceil((shift - kTolerance) / step);
    const double last = first + length / step + 2;
    if (first < INT_MIN || last > INT_MAX)
        return;
    int index = static_cast<int>(first);
    // Length 400, 5 majors, 4 minors and shift 30 give a step of 20: the first line has index 2
    // and stands at origin + 10.
    double q = first * step;
    const int every = static_cast<int>(perMajor);
    while (q - shift <= length + kTolerance) {
        positions.push_back(origin + q - shift);
        majorFlags.push_back(((index % every) + every) % every == 0 ? 1 : 0);
        indices.push_back(index);
        q += step;
        ++index;
    }
}

} // namespace GaugeV3::plot_math
