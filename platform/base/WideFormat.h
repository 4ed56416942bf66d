#pragma once
// The layer's printf-style formatter for wide formats, with the platform's
// wide-printf meaning of the conversions: %s and %c take wide text (wchar_t*
// and a wide char), %hs / %hc narrow (UTF-8) ones, %ls / %lc wide ones, %S the
// narrow one. Integers: %d %i %u %x %X %o with h, l, ll, I64, I32 and z sizes;
// %p; floating: %e %E %f %F %g %G %a %A; %%. Width, precision, the flags
// "-+ #0" and '*' for both are supported. The decimal point is always '.',
// whatever the process locale says. A null %s prints "(null)".

#include "platform/base/WinTypes.h"

#include <concepts>
#include <cstdarg>
#include <string>
#include <type_traits>

namespace veltrano::text {

// Turns one argument into something that may pass through "...": string
// objects (CString, std::wstring, std::string) become their character
// pointers, so that Format(L"%s", name) reads the text instead of the bytes
// of a class object. Anything else must already be a plain value.
template <class T>
auto FormatArgument(const T& value)
{
    if constexpr (std::is_array_v<T>) {
        return static_cast<const std::remove_extent_t<T>*>(value);
    } else if constexpr (requires { { value.GetString() } -> std::convertible_to<const wchar_t*>; }) {
        return static_cast<const wchar_t*>(value.GetString());
    } else if constexpr (requires { { value.c_str() } -> std::convertible_to<const wchar_t*>; }) {
        return static_cast<const wchar_t*>(value.c_str());
    } else if constexpr (requires { { value.c_str() } -> std::convertible_to<const char*>; }) {
        return static_cast<const char*>(value.c_str());
    } else {
        static_assert(std::is_trivially_copyable_v<T>, "this argument cannot be formatted");
        return value;
    }
}

// The C-variadic forms, for callers that hold a va_list or plain values.
std::wstring FormatWideC(const WCHAR* format, ...);
std::wstring FormatWideV(const WCHAR* format, va_list args);

template <class... Args>
std::wstring FormatWide(const WCHAR* format, const Args&... args)
{
    return FormatWideC(format, FormatArgument(args)...);
}

} // namespace veltrano::text

// Writes at most count - 1 units and always terminates (when count > 0).
// Returns the number of units written without the NUL, or -1 when the output
// was truncated (the buffer then holds the truncated, terminated text).
int FormatWideBounded(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int FormatWideBoundedV(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);

// Preferred over the C-variadic form whenever arguments are given, so that
// string objects are passed as their text.
template <class First, class... Rest>
int FormatWideBounded(WCHAR* buffer, size_t count, const WCHAR* format, const First& first, const Rest&... rest)
{
    int (*const variadic)(WCHAR*, size_t, const WCHAR*, ...) = &FormatWideBounded;
    return variadic(buffer, count, format, veltrano::text::FormatArgument(first),
                    veltrano::text::FormatArgument(rest)...);
}

using veltrano::text::FormatWide;
using veltrano::text::FormatWideV;
