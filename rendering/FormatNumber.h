#pragma once
// Number-to-text for scale and axis labels, and text-to-number for the
// numeric edits, both with '.' as the decimal point whatever the locale.

#include "platform/base/CString.h"

namespace helper {

// Replaces `out` with `value` written in fixed point with `decimals` digits
// after the point ('.' whatever the process locale), rounded as printf rounds
// the binary value. With 0 decimals (a negative count counts as 0) the value is
// truncated toward zero and written as a whole number of any size: 1e12 gives
// "1000000000000", -0.4 gives "0". Non-finite values are written as "nan",
// "inf" and "-inf" for every count.
void FormatNumber(double value, CString& out, int decimals);

// The number at the start of `text`, read as the C runtime's _wtof reads it
// but always with '.' as the decimal point: optional blanks, an optional sign,
// digits with at most one point (at least one digit), and an optional
// exponent (e or E, an optional sign, digits). The longest such prefix counts;
// a text without one gives 0. A number too large for a double gives infinity
// of its sign, one too small gives 0. "inf", "nan", hexadecimal forms and
// other words are not numbers (only their leading digits, if any, count).
double ParseNumber(const wchar_t* text);

} // namespace helper
