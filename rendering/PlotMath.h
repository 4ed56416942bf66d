#pragma once
// Number helpers of the plot engine: safe conversions and the stepping of
// grid lines along one side of the plot.

#include <vector>

namespace GaugeV3::plot_math {

// A span the value-to-pixel mapping can divide by: finite and nonzero.
bool UsableSpan(double span);

// The nearest float, saturating at the float range; NaN stays NaN.
float ToFloat(double v);

// Truncation toward zero clamped to [lo, hi]; NaN gives lo.
int TruncToInt(double v, int lo, int hi);

// The most grid steps one axis may have (majors - 1 times minors + 1). Beyond
// it an axis shows no grid rather than millions of lines.
constexpr double kMaxGridSteps = 10000;

// Appends the grid lines along a side of `length` pixels that starts at
// `origin`, for a window moved `shift` pixels along it: one line for every
// multiple Q of the step (length / (majors - 1) / (minors + 1)) from the first
// one at or after the shift, while Q - shift <= length, at origin + Q - shift.
// A line's index counts steps from the range start; every (minors + 1)-th is
// major. A tolerance of 1e-8 px keeps drift from adding or dropping the line
// at either end. Nothing for majors < 2, minors < 0, a length that is not
// positive, too many steps, or indices outside int.
void StepGridLines(double origin, double length, double shift, int majors, int minors,
                   std::vector<double>& positions, std::vector<int>& majorFlags, std::vector<int>& indices);

} // namespace GaugeV3::plot_math
