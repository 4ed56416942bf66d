#pragma once
// The value rules the state elements share: the value is an index into the
// element's list of states, taken from a double by truncation toward zero,
// and it jumps to a new target at once.

namespace GGauge {

// trunc(v) as an int: values beyond the int range give its nearest end and a
// value that is not a number gives 0.
int TruncStateIndex(double v);

// Whether trunc(v) lies in first .. last; otherwise `clamped` (when given)
// receives first for v < first, else last.
bool StateIndexInRange(double v, int first, int last, double* clamped);

// The last index of a list of `count` states: count - 1, or 0 for an empty
// list.
inline int LastStateIndex(int count) { return count > 0 ? count - 1 : 0; }

// The undamped step: false when the target is not finite or truncates to the
// current index; otherwise the index becomes trunc(target) and true.
bool StepStateIndex(int& current, double target);

} // namespace GGauge
