#include "rendering/ScaleMath.h"

#include "rendering/FormatNumber.h"

#include <algorithm>
#include <cmath>

namespace GaugeV3 {

namespace {

// The dial-angle conversion uses pi rounded to float, which makes the quarter
// angles slightly inexact; scales and hit tests are tuned to that.
constexpr double kFloatPi = 3.1415927410125732;

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// [begin, end) on the folded circle.
bool InSpan(double a, double begin, double end) { return begin <= a && a < end; }

} // namespace

float MapValueClamped(double v, double vmin, double vmax, double outA, double outB)
{
    if (!std::isfinite(outA) || !std::isfinite(outB))
        return 0.0f;
    const double span = vmax - vmin;
    if (std::isnan(v) || !std::isfinite(vmin) || !std::isfinite(vmax) || span == 0 || !std::isfinite(span))
        return static_cast<float>(outA);
    double h = outA + (outB - outA) * ((v - vmin) / span);
    if (std::isnan(h))
        return static_cast<float>(outA);
    // Clamp to the end on h's own side. (Testing the distance to each end
    // against the segment length instead sends values more than one segment
    // beyond one end to the other end.)
    h = std::clamp(h, std::min(outA, outB), std::max(outA, outB));
    return static_cast<float>(h);
}

void ComputeTickValues(int majors, std::vector<double>& majorValues, int minors,
                       std::vector<double>& minorValues, int includeFirst, int includeLast,
                       double min, double max)
{
    if (majors < 2 || !AllFinite({min, max}))
        return;
    const double step = (max - min) / (majors - 1);
    if (!std::isfinite(step))
        return;
    const double minorStep = minors > 0 ? step / (static_cast<double>(minors) + 1.0) : 0.0;
    for (int i = 0; i <= majors - 2; ++i) {
        const double m = min + i * step;
        if (i != 0 || includeFirst != 0)
            majorValues.push_back(m);
        for (int j = 1; j <= minors; ++j)
            minorValues.push_back(m + j * minorStep);
    }
    if (includeLast != 0)
        majorValues.push_back(max);
}

void FormatTickLabels(std::vector<CString>& out, int includeFirst, int includeLast, int count,
                      int decimals, double min, double max)
{
    if (count < 2 || decimals < 0)
        return;
    const double step = (max - min) / (count - 1);
    CString text;
    for (int i = 0; i < count; ++i) {
        if ((i == 0 && includeFirst == 0) || (i == count - 1 && includeLast == 0))
            continue;
        helper::FormatNumber(min + i * step, text, decimals);
        out.push_back(text);
    }
}

bool TryAngleOfPoint(double cx, double cy, double x, double y, double& angle)
{
    const double dx = x - cx;
    const double dy = y - cy;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0 || std::isinf(length))
        length = std::hypot(dx, dy); // squares that underflow or overflow
    if (!(length > 0) || !std::isfinite(length))
        return false;
    double f = std::acos(std::clamp(dy / length, -1.0, 1.0)) * 360 * 0.5 / kFloatPi;
    if (x > cx)
        f = 360 - f;
    if (f >= 360)
        f = 0;
    angle = f;
    return true;
}

double AngleOfPoint(double cx, double cy, double x, double y)
{
    double angle = 0;
    TryAngleOfPoint(cx, cy, x, y, angle);
    return angle;
}

double AngleToValue(double angle, double startAngle, double endAngle, double vmin, double vmax)
{
    if (!AllFinite({angle, startAngle, endAngle, vmin, vmax}))
        return FiniteOrZero(vmin);
    double span = endAngle - startAngle;
    if (std::fabs(span) > 360) {
        endAngle = endAngle > startAngle ? startAngle + 360 : startAngle - 360;
        span = endAngle - startAngle;
    }
    if (span == 0)
        return vmin;
    const double lo = startAngle + span / 2 - 180;
    angle = NormalizeAngleFrom(angle, lo);
    const double r = vmin + (vmax - vmin) * (angle - startAngle) / span;
    return std::isfinite(r) ? r : vmin;
}

double AngleToValueWithGap(double angle, double startAngle, double sweep, double vmin, double vspan)
{
    if (!AllFinite({angle, startAngle, sweep, vmin, vspan}))
        return FiniteOrZero(vmin);
    const double a = NormalizeAngle(angle);
    sweep = std::clamp(sweep, -360.0, 360.0);
    const bool reversed = sweep < 0;
    if (reversed) {
        startAngle += sweep;
        sweep = -sweep;
    }
    const double s0 = NormalizeAngle(startAngle);
    const double q = sweep / 8;
    const double g = (360 - sweep) / 2;

    int k = 0;
    for (int i = 0; i <= 4; ++i) {
        const double p = NormalizeAngle(s0 + i * sweep / 4);
        const double lower = p - (i == 0 ? g : q);
        const double upper = p + (i == 4 ? g : q);
        bool hit;
        if (lower < 0)
            hit = InSpan(a, 0, p) || InSpan(a, NormalizeAngle(lower), 360);
        else
            hit = InSpan(a, lower, p);
        if (!hit) {
            if (upper > 360)
                hit = InSpan(a, p, 360) || InSpan(a, 0, NormalizeAngle(upper));
            else
                hit = InSpan(a, p, upper);
        }
        if (hit) {
            k = i;
            break;
        }
    }
    if (reversed)
        k = 4 - k;
    const double r = vmin + k * vspan * 0.25;
    return std::isfinite(r) ? r : vmin;
}

double NormalizeAngle(double a)
{
    if (!std::isfinite(a))
        return 0;
    if (a >= 0 && a < 360)
        return a;
    // The whole degrees are reduced exactly (fmod keeps the dividend's sign)
    // and the fraction added back, so the work does not grow with |a|.
    const double n = std::floor(a);
    double r = std::fmod(n, 360.0) + (a - n);
    if (r < 0)
        r += 360;
    if (r >= 360) // a tiny negative fraction rounded up to a full turn
        r = 0;
    return r;
}

double NormalizeAngleFrom(double a, double base)
{
    if (!std::isfinite(base))
        return 0;
    if (!std::isfinite(a))
        return base;
    const double top = base + 360;
    if (a >= base && a < top)
        return a;
    // Whole turns in one step, then at most a few single turns for rounding.
    double r = a - std::floor((a - base) / 360) * 360;
    for (int i = 0; i < 2 && r < base; ++i)
        r += 360;
    for (int i = 0; i < 2 && r >= top; ++i)
        r -= 360;
    // Where base + 360 rounds to base itself no value fits the window.
    return (r >= base && r < top) ? r : base;
}

} // namespace GaugeV3
