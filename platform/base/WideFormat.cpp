/*
 * Formats wide printf-style text with the platform's meaning of the conversions. The other entry
 * points all lead to FormatWideV, which hands a copy of the argument list to Format. That parser
 * reads flags, width, precision and size for each directive, then rebuilds numeric ones as narrow
 * directives for snprintf, while text, characters and pointers are padded by hand. Arguments must
 * be fetched in exactly the order and types the format names, because one wrong fetch shifts all
 * later ones. The bounded forms build the complete text first and then copy what fits.
 */
#include "platform/base/WideFormat.h"

#include "platform/base/TextConvert.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>

namespace veltrano::text {
namespace {

// Argument sizes as the platform counts them, not as the local compiler does: Long32 is fetched as
// an int, and Pointer and Int64 as a long long.
enum class Size { Default, Char, Short, Long32, Int64, Pointer, LongDouble };

// A "C" locale object, made once and never freed.
locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Runs the narrow snprintf with the thread temporarily in the C locale, so
// that floating-point output uses '.' whatever the process locale is.
template <class T>
void AppendNarrow(std::wstring& out, const char* directive, T value)
{
    locale_t previous = static_cast<locale_t>(0);
    // If the locale object could not be made, `previous` stays null, the current locale is used
    // and nothing is restored at the end.
    if (CLocale())
        previous = uselocale(CLocale());
    char small[128];
    int n = std::snprintf(small, sizeof small, directive, value);
    // snprintf returns the length it needed without the NUL, so 127 characters still fit and 128
    // take the second pass with an exact buffer. A negative result appends nothing.
    if (n >= static_cast<int>(sizeof small)) {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        n = std::snprintf(big.data(), big.size(), directive, value);
        if (n > 0)
            for (int i = 0; i < n; ++i)
                out += static_cast<wchar_t>(static_cast<unsigned char>(big[static_cast<size_t>(i)]));
    } else if (n > 0) {
        for (int i = 0; i < n; ++i)
            out += static_cast<wchar_t>(static_cast<unsigned char>(small[i]));
    }
    if (previous)
        uselocale(previous);
}

void AppendPadded(std::wstring& out, std::wstring_view text, int width, bool left)
{
    // The sign is tested first because an absent width is -1, which would become a huge number as
    // size_t. Width 5 with "abc" gives 2 spaces.
    const size_t pad = width > 0 && static_cast<size_t>(width) > text.size() ? width - text.size() : 0;
    if (!left)
        out.append(pad, L' ');
    out.append(text);
    if (left)
        out.append(pad, L' ');
}

void Format(std::wstring& out, const WCHAR* format, va_list args)
{
    if (!format)
        return;
    for (const WCHAR* p = format; *p;) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        const WCHAR* start = p++;
        if (*p == L'%') {
            out += L'%';
            ++p;
            continue;
        }
        // Flags are gathered once each, so repeated ones cannot make the rebuilt directive grow.
        std::string flags;
        // The test of *p comes first because wcschr also finds the terminating NUL, and the loop
        // would then run past the end of the format.
        while (*p && std::wcschr(L"-+ #0", *p)) {
            if (flags.find(static_cast<char>(*p)) == std::string::npos)
                flags += static_cast<char>(*p);
            ++p;
        }
        bool left = flags.find('-') != std::string::npos;
        int width = -1;
        if (*p == L'*') {
            // Arguments for '*' come before the value itself, width first and precision second, so
            // they must be fetched while parsing.
            width = va_arg(args, int);
            if (width < 0) {
                left = true;
                if (flags.find('-') == std::string::npos)
                    flags += '-';
                // The smallest int has no positive counterpart, so negating it would overflow; it
                // becomes 0.
                width = width == -2147483647 - 1 ? 0 : -width;
            }
            ++p;
        } else {
            while (*p >= L'0' && *p <= L'9') {
                width = (width < 0 ? 0 : width);
                // Further digits are skipped once the value reaches 100000, which keeps it below
                // 1000000 and clear of int overflow; the cap below then applies.
                if (width < 100000)
                    width = width * 10 + (*p - L'0');
                ++p;
            }
        }
        int precision = -1;
        if (*p == L'.') {
            ++p;
            // A '.' without digits means precision 0, while a negative '*' value counts as no
            // precision at all.
            precision = 0;
            if (*p == L'*') {
                precision = va_arg(args, int);
                if (precision < 0)
                    precision = -1;
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9') {
                    if (precision < 100000)
                        precision = precision * 10 + (*p - L'0');
                    ++p;
                }
            }
        }
        // Absurd widths and precisions are capped instead of exhausting memory.
        if (width > 4096)
            width = 4096;
        if (precision > 4096)
            precision = 4096;

        Size size = Size::Default;
        bool narrowText = false, wideText = false;
        // Longer prefixes must be tried before their first letter alone: otherwise I64 would match
        // the bare 'I' and leave "64" to be read as the conversion. The same goes for ll before l
        // and hh before h.
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            size = Size::Int64;
            p += 3;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            size = Size::Long32;
            p += 3;
        } else if (*p == L'I' || *p == L'z' || *p == L't' || *p == L'j') {
            size = *p == L'j' ? Size::Int64 : Size::Pointer;
            ++p;
        } else if (p[0] == L'l' && p[1] == L'l') {
            size = Size::Int64;
            p += 2;
        } else if (p[0] == L'h' && p[1] == L'h') {
            size = Size::Char;
            p += 2;
        } else if (*p == L'l' || *p == L'w') {
            size = Size::Long32;
            wideText = true;
            ++p;
        } else if (*p == L'h') {
            size = Size::Short;
            narrowText = true;
            ++p;
        } else if (*p == L'L' || *p == L'q') {
            size = *p == L'L' ? Size::LongDouble : Size::Int64;
            ++p;
        }

        const WCHAR conv = *p;
        if (!conv) {
            out.append(start, p); // a dangling '%' stays as written
            break;
        }
        ++p;

        // Width and precision are written out as digits, so the directive holds no '*' and
        // snprintf needs just the one value.
        std::string directive = "%" + flags;
        if (width >= 0)
            directive += std::to_string(width);
        if (precision >= 0)
            directive.append(".").append(std::to_string(precision));

        switch (conv) {
        case L'd':
        case L'i':
        case L'u':
        case L'x':
        case L'X':
        case L'o': {
            const char c = static_cast<char>(conv);
            const bool isSigned = conv == L'd' || conv == L'i';
            // Each fetched type must match the length modifier added to the directive. Short and
            // Char fetch an int because smaller integers are promoted when passed through "...",
            // and snprintf narrows the value again.
            switch (size) {
            case Size::Int64:
            case Size::Pointer:
                if (isSigned)
                    AppendNarrow(out, (directive + "ll" + c).c_str(), static_cast<long long>(va_arg(args, long long)));
                else
                    AppendNarrow(out, (directive + "ll" + c).c_str(),
                                 static_cast<unsigned long long>(va_arg(args, unsigned long long)));
                break;
            case Size::Short:
                AppendNarrow(out, (directive + "h" + c).c_str(), va_arg(args, int));
                break;
            case Size::Char:
                AppendNarrow(out, (directive + "hh" + c).c_str(), va_arg(args, int));
                break;
            default: // int, and 'l' which is 32 bits on the platform
                if (isSigned)
                    AppendNarrow(out, (directive + c).c_str(), va_arg(args, int));
                else
                    AppendNarrow(out, (directive + c).c_str(), va_arg(args, unsigned int));
                break;
            }
            break;
        }
        case L'e':
        case L'E':
        case L'f':
        case L'F':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (size == Size::LongDouble)
                AppendNarrow(out, (directive + "L" + static_cast<char>(conv)).c_str(), va_arg(args, long double));
            else
                AppendNarrow(out, (directive + static_cast<char>(conv)).c_str(), va_arg(args, double));
            break;
        case L'p': {
            // The platform prints pointers as zero-padded upper-case hex.
            const auto value = reinterpret_cast<uintptr_t>(va_arg(args, void*));
            char digits[2 * sizeof(uintptr_t) + 1];
            std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(value));
            const std::wstring text(digits, digits + std::strlen(digits));
            // Only the width and '-' matter for a pointer; the other flags and the precision are
            // ignored.
            AppendPadded(out, text, width, left);
            break;
        }
        case L's':
        case L'S': {
            // 'h' makes either letter narrow, and 'l' or 'w' makes %S wide. Without a prefix, %s
            // is wide and %S narrow.
            const bool narrow = narrowText || (conv == L'S' && !wideText);
            std::wstring text;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                text = s ? FromUtf8(s) : L"(null)";
            } else {
                const wchar_t* s = va_arg(args, const wchar_t*);
                text = s ? s : L"(null)";
            }
            // The cut is made after conversion, so precision counts wide units rather than UTF-8
            // bytes and cannot split a character. The source must be NUL-terminated even with a
            // precision, since it is read in full first.
            if (precision >= 0 && static_cast<size_t>(precision) < text.size())
                text.resize(static_cast<size_t>(precision));
            AppendPadded(out, text, width, left);
            break;
        }
        case L'c':
        case L'C': {
            const bool narrow = narrowText || (conv == L'C' && !wideText);
            const int value = va_arg(args, int);
            // Going through unsigned char keeps a narrow value of 0x80 or more from being
            // sign-extended: 0xE9 becomes U+00E9.
            wchar_t ch = narrow ? static_cast<wchar_t>(static_cast<unsigned char>(value)) : static_cast<wchar_t>(value);
            AppendPadded(out, std::wstring_view(&ch, 1), width, left);
            break;
        }
        case L'n':
            // Writing through a caller's pointer from a format is never honoured.
            (void)va_arg(args, void*);
            break;
        default:
            // An unknown conversion is copied as written and takes no argument.
            out.append(start, p);
            break;
        }
    }
}

} // namespace

std::wstring FormatWideV(const WCHAR* format, va_list args)
{
    std::wstring out;
    va_list copy;
    // Working on a copy leaves the caller's list where it was, so it can be used again after this
    // call.
    va_copy(copy, args);
    Format(out, format, copy);
    va_end(copy);
    return out;
}

std::wstring FormatWideC(const WCHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = FormatWideV(format, args);
    va_end(args);
    return out;
}

} // namespace veltrano::text

int FormatWideBoundedV(WCHAR* buffer, size_t count, const WCHAR* format, va_list args)
{
    if (!buffer || count == 0)
        return -1;
    // The text is complete before the buffer is written, so string arguments may point into that
    // same buffer.
    const std::wstring out = veltrano::text::FormatWideV(format, args);
    // The comparison is strict to leave room for the NUL: with count 4, "abc" fits and returns 3,
    // while "abcd" is stored as "abc" and returns -1.
    if (out.size() < count) {
        std::wmemcpy(buffer, out.data(), out.size());
        buffer[out.size()] = L'\0';
        return static_cast<int>(out.size());
    }
    std::wmemcpy(buffer, out.data(), count - 1);
    buffer[count - 1] = L'\0';
    return -1;
}

int FormatWideBounded(WCHAR* buffer, size_t count, const WCHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatWideBoundedV(buffer, count, format, args);
    va_end(args);
    return n;
}
