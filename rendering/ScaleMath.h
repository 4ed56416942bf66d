#pragma once
// Scale mathematics: values to positions on a scale and back, tick values and
// tick texts, the dial angle of a pointer position, and angle folds. All
// angles are dial angles in degrees (0 straight down from the centre, growing
// clockwise on screen).
//
// Every function ends for any input and never returns NaN: a zero range maps
// to its start without dividing, a non-finite angle maps to the range start,
// and folds take bounded work however far the angle lies from its window.

#include "platform/base/CString.h"

#include <vector>

namespace GaugeV3 {

// v mapped linearly from [vmin, vmax] onto [outA, outB], clamped to that
// segment (whichever end is larger). A zero value span or a NaN value gives
// outA; non-finite ends of the output give 0.
float MapValueClamped(double v, double vmin, double vmax, double outA, double outB);

// Appends the major tick values min + i * step (i = 0 .. majors - 1, the first
// only when includeFirst, the last, max itself, only when includeLast) and
// `minors` equally spaced minor values inside every interval between two
// majors (also after a skipped first major). Nothing when majors < 2 or the
// range is not finite.
void ComputeTickValues(int majors, std::vector<double>& majorValues, int minors,
                       std::vector<double>& minorValues, int includeFirst, int includeLast,
                       double min, double max);

// Appends the texts of the `count` major values from min to max, with
// `decimals` digits, leaving out the first or last when its flag is 0. Nothing
// when count < 2 or decimals < 0.
void FormatTickLabels(std::vector<CString>& out, int includeFirst, int includeLast, int count,
                      int decimals, double min, double max);

// Dial angle of (x, y) about (cx, cy), in [0, 360): 0 below the centre, 90 to
// the left, 180 above. The quarters are slightly inexact because the
// conversion uses pi rounded to float. The centre itself and non-finite input
// have no angle: the result is then 0 (TryAngleOfPoint tells them apart).
double AngleOfPoint(double cx, double cy, double x, double y);

// As AngleOfPoint, but false (and `angle` untouched) for a point that has no
// angle: the centre itself, or non-finite coordinates.
bool TryAngleOfPoint(double cx, double cy, double x, double y, double& angle);

// The continuous value an angle stands for on a dial from startAngle to
// endAngle (spans beyond one turn are cut to one turn). The angle is folded
// into the turn centred on the middle of the arc, and the result is not
// clamped: a point in the gap maps below vmin or above vmax, whichever end is
// nearer. A zero span or a non-finite input gives vmin (0 if vmin itself is
// not finite).
double AngleToValue(double angle, double startAngle, double endAngle, double vmin, double vmax);

// The value of the nearest of the five quarter positions of a dial starting at
// startAngle with the given sweep (clamped to [-360, 360]; a negative sweep
// runs the dial backwards): vmin + k * vspan / 4. Each half of the gap goes to
// the nearer end. A non-finite input gives vmin (0 if vmin is not finite).
double AngleToValueWithGap(double angle, double startAngle, double sweep, double vmin, double vspan);

// a folded into [0, 360); values already there are returned unchanged. A
// non-finite angle gives 0.
double NormalizeAngle(double a);

// a folded into [base, base + 360); values already there are returned
// unchanged. A non-finite angle or base gives base (0 if base is not finite).
double NormalizeAngleFrom(double a, double base);

} // namespace GaugeV3
