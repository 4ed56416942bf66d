#include "rendering/FormatNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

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

double ParseNumber(const wchar_t* text)
{
    if (!text)
        return 0.0;
    const wchar_t* p = text;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r'))
        ++p;
    // Collect the longest valid prefix as plain ASCII for the C-locale parser.
    std::string number;
    if (*p == L'+' || *p == L'-')
        number += static_cast<char>(*p++);
    size_t digits = 0;
    while (*p >= L'0' && *p <= L'9') {
        number += static_cast<char>(*p++);
        ++digits;
    }
    if (*p == L'.') {
        number += '.';
        ++p;
        while (*p >= L'0' && *p <= L'9') {
            number += static_cast<char>(*p++);
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* q = p + 1;
        std::string exponent = "e";
        if (*q == L'+' || *q == L'-')
            exponent += static_cast<char>(*q++);
        if (*q >= L'0' && *q <= L'9') {
            while (*q >= L'0' && *q <= L'9')
                exponent += static_cast<char>(*q++);
            number += exponent;
        }
    }
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // strtod_l gives HUGE_VAL (infinity) of the right sign on overflow and a
    // value at or near 0 on underflow, as wanted.
    return cLocale ? strtod_l(number.c_str(), nullptr, cLocale) : std::strtod(number.c_str(), nullptr);
}

} // namespace helper
