/*
 * Converts doubles to state indices, checks them against a range and steps to them, keeping no
 * state.
 */
#include "model/StateValue.h"

#include <climits>
#include <cmath>

namespace GGauge {

int TruncStateIndex(double v)
{
    if (std::isnan(v))
        return 0;
    const double t = std::trunc(v);
    // Tested before the cast, which is undefined outside the int range.
    if (t <= double(INT_MIN))
        return INT_MIN;
    if (t >= double(INT_MAX))
        return INT_MAX;
    return int(t);
}

bool StateIndexInRange(double v, int first, int last, double* clamped)
{
    // For 0..3, 3.9 and -0.5 pass and 4.2 clamps to 3; NaN fails and clamps to last.
    const double t = std::trunc(v);
    if (first <= t && t <= last)
        return true;
    if (clamped)
        *clamped = v < first ? first : last;
    return false;
}

bool StepStateIndex(int& current, double target)
{
    if (!std::isfinite(target))
        return false;
    const int next = TruncStateIndex(target);
    if (next == current)
        return false;
    current = next;
    return true;
}

} // namespace GGauge
