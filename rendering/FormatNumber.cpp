#include "rendering/FormatNumber.h"

#include <cmath>

namespace helper {

namespace {

// Beyond this many digits a double has nothing left to show; the cap keeps an
// absurd count from building an absurd text.
constexpr int kMaxDecimals = 64;

} // namespace

void FormatNumber(double value, CString& out, int decimals)
{
    if (std::isnan(value)) {
        out = L"nan";
        return;
    }
    if (std::isinf(value)) {
        out = value > 0 ? L"inf" : L"-inf";
        return;
    }
    if (decimals <= 0) {
        // Truncation stays in floating point so that values beyond the int
        // range keep their digits; trunc(-0.4) is -0, which must read "0".
        double whole = std::trunc(value);
        if (whole == 0)
            whole = 0;
        out.Format(L"%.0f", whole);
        return;
    }
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    CString format;
    format.Format(L"%%.%df", decimals);
    out.Format(format, value);
}

} // namespace helper
