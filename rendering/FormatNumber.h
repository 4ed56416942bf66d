#pragma once
// Number-to-text for scale and axis labels.

#include "platform/win32/CString.h"

namespace helper {

// Replaces `out` with `value` written in fixed point with `decimals` digits
// after the point ('.' whatever the process locale), rounded as printf rounds
// the binary value. With 0 decimals (a negative count counts as 0) the value is
// truncated toward zero and written as a whole number of any size: 1e12 gives
// "1000000000000", -0.4 gives "0". Non-finite values are written as "nan",
// "inf" and "-inf" for every count.
void FormatNumber(double value, CString& out, int decimals);

} // namespace helper
