/*
 * Checks the text converters, the wide formatter and the ASCII case helpers against second
 * opinions: a small codec written here, and the C library under the C locale. The first input byte
 * selects one checker and the rest is its data, either taken as text or, for the formatter, read
 * as a stream of choices that build one directive. Each checker returns at its first mismatch,
 * except the case check, which collects its finding so that it can restore the thread's locale.
 * Buffers are padded with guard values to reveal writes past the size given.
 */
#include "fuzz/FuzzTargets.h"

#include "platform/base/TextConvert.h"
#include "platform/base/WideFormat.h"

#include <bit>
#include <cctype>
#include <cstdlib>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <strings.h>
#include <tuple>

namespace veltrano::fuzz {

namespace {

constexpr char32_t kFffd = 0xFFFD;

// --- an independent codec, written from the definitions ------------------------------

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// The value of bytes [p, p + n) read by the bit patterns of UTF-8, or -1 when
// they do not have the pattern of an n-byte sequence.
long long PatternValue(const uint8_t* p, int n)
{
    // Both tables are indexed by the sequence length, so entry 0 is only a filler. For the bytes
    // C3 A9 and n = 2, C3 & E0 is C0 and matches; the payload bits are 3 and 29 hex, and (3 << 6)
    // | 0x29 gives U+00E9.
    static const uint8_t leadMask[] = {0, 0x80, 0xE0, 0xF0, 0xF8};
    static const uint8_t leadBits[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    if ((p[0] & leadMask[n]) != leadBits[n])
        return -1;
    long long v = p[0] & uint8_t(~leadMask[n]);
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return -1;
        v = (v << 6) | (p[i] & 0x3F);
    }
    return v;
}

// The minimum for each length rejects overlong forms: C0 80 has the two-byte pattern but the value
// 0, below 0x80. The -1 of a failed pattern is below every minimum too, so it never reaches the
// cast to unsigned. The caller must have n bytes to read.
bool WellFormed(const uint8_t* p, int n)
{
    static const long long minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    const long long v = PatternValue(p, n);
    return v >= minimum[n] && IsScalarValue(uint32_t(v));
}

// True when bytes [p, p + k) begin some well-formed sequence of n bytes.
// The values reachable from a prefix form one interval, and every interval
// that meets the valid values does so at one of its ends.
bool BeginsSequence(const uint8_t* p, int k, int n)
{
    // Fills the missing bytes with the lowest and the highest continuation byte and tests both
    // ends. ED A0 gives D800 to D83F, all surrogates, so it begins nothing; ED 9F starts at D7C0
    // and does.
    uint8_t lo[4], hi[4];
    for (int i = 0; i < n; ++i) {
        lo[i] = i < k ? p[i] : 0x80;
        hi[i] = i < k ? p[i] : 0xBF;
    }
    return WellFormed(lo, n) || WellFormed(hi, n);
}

// UTF-8 to code points; each ill-formed stretch becomes one U+FFFD for its
// longest prefix of a well-formed sequence (at least one byte).
std::u32string ReferenceDecode(const uint8_t* p, size_t size, size_t& invalid)
{
    std::u32string out;
    invalid = 0;
    size_t i = 0;
    while (i < size) {
        bool done = false;
        for (int n = 1; n <= 4 && !done; ++n) {
            // The size test must stand first, because WellFormed reads all n bytes.
            if (i + n <= size && WellFormed(p + i, n)) {
                out += char32_t(PatternValue(p + i, n));
                i += n;
                done = true;
            }
        }
        if (done)
            continue;
        // One byte is always dropped, which keeps the loop moving. Prefixes are tried from two
        // bytes up and shorter than n, since complete sequences have already failed above. In E2
        // 82 41 the first two bytes begin a three-byte sequence, so they become a single U+FFFD
        // and 41 is decoded next as a letter.
        size_t skip = 1;
        for (int n = 2; n <= 4; ++n)
            for (int k = 2; k < n && i + k <= size; ++k)
                if (BeginsSequence(p + i, k, n) && size_t(k) > skip)
                    skip = size_t(k);
        out += kFffd;
        ++invalid;
        i += skip;
    }
    return out;
}

// Fills the bytes from the last to the first, six bits each, and puts what is left into the lead
// byte. U+20AC takes three bytes: AC, then 82, then E0 | 2 = E2. The text must hold scalar values
// only, as no check is made here.
std::string ReferenceEncodeUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        int n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        static const uint8_t leadBits[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
        uint8_t bytes[4];
        for (int i = n - 1; i > 0; --i) {
            bytes[i] = uint8_t(0x80 | (c & 0x3F));
            c >>= 6;
        }
        bytes[0] = uint8_t(leadBits[n] | c);
        out.append(reinterpret_cast<const char*>(bytes), size_t(n));
    }
    return out;
}

// Replaces each element that is not a scalar value with U+FFFD and counts it, so the output has as
// many elements as the input. This relies on one wchar_t holding a whole code point.
std::u32string ScalarsOf(const std::wstring& wide, size_t& invalid)
{
    std::u32string out;
    invalid = 0;
    for (wchar_t w : wide) {
        const uint32_t c = uint32_t(w);
        if (IsScalarValue(c)) {
            out += char32_t(c);
        } else {
            out += kFffd;
            ++invalid;
        }
    }
    return out;
}

std::wstring WideOf(const std::u32string& text) { return std::wstring(text.begin(), text.end()); }

// Code points from 0x10000 up become a surrogate pair. For U+1F600 the offset is F600 hex; its
// upper part 3D gives D83D and its lower ten bits 200 give DE00.
std::u16string ReferenceEncodeUtf16(const std::u32string& text)
{
    std::u16string out;
    for (char32_t c : text) {
        if (c >= 0x10000) {
            out += char16_t(0xD800 | ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 | ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

// Joins a high surrogate with a low one right after it. Any other surrogate becomes one U+FFFD by
// itself, and the unit following a lone high surrogate is still read normally.
std::u32string ReferenceDecodeUtf16(const std::u16string& units)
{
    std::u32string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool high = u >= 0xD800 && u < 0xDC00;
        const bool nextLow = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (high && nextLow) {
            out += char32_t(0x10000 + ((u & 0x3FF) << 10) + (units[i + 1] & 0x3FF));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            out += kFffd;
        } else {
            out += char32_t(u);
        }
    }
    return out;
}

// --- the converters' size and short-buffer rules --------------------------------------

constexpr wchar_t kWideGuard = 0x2A2A;
constexpr char kNarrowGuard = 0x2A;

// Runs one converter through its size contract. convert takes an output pointer, a count and a
// strict flag, and returns the count written or needed, with 0 for failure. expected is the
// reference size in output units, invalid the number of ill-formed places.
template <class Out, class Convert>
std::string CheckSizeRules(const char* what, size_t expected, size_t invalid, Out guard, Convert convert)
{
    const std::string where = std::string(what) + ": ";
    const int asked = convert(nullptr, 0, 0);
    // A result of 0 would also mean failure, so an empty text proves nothing here; a size above
    // the int range cannot be returned at all.
    if (expected == 0 || expected > 0x7FFFFFFF)
        return {};
    if (asked != int(expected))
        return where + "the size asked for differs from the text's size";
    // The vector has four more elements than the converter is told about, so an overrun by one
    // lands on a guard inside the allocation instead of outside it.
    std::vector<Out> buffer(expected + 4, guard);
    if (convert(buffer.data(), int(expected), 0) != int(expected))
        return where + "a buffer of the asked size is not filled";
    if (buffer[expected] != guard)
        return where + "the conversion wrote past the buffer";
    // (A size of 0 asks for the size, so a one-unit text has no short buffer.)
    std::vector<Out> shorter(expected + 4, guard);
    if (expected > 1 && convert(shorter.data(), int(expected) - 1, 0) != 0)
        return where + "a buffer one unit short did not fail";
    // The converter was told expected - 1 units, so this is the first element beyond its limit.
    // Elements before it may have been written.
    if (shorter[expected - 1] != guard)
        return where + "a refused conversion wrote past the buffer";
    const bool strictFails = convert(nullptr, 0, 1) == 0;
    if (strictFails != (invalid > 0))
        return where + "the invalid-input flag does not follow the input's validity";
    return {};
}

std::string CheckUtf8(const uint8_t* p, size_t size)
{
    size_t invalid = 0;
    const std::u32string expected = ReferenceDecode(p, size, invalid);
    const std::string_view bytes(reinterpret_cast<const char*>(p), size);
    if (veltrano::text::FromUtf8(bytes) != WideOf(expected))
        return "utf-8: decoded text differs from the reference decoder";
    // Only valid input can come back byte for byte; an ill-formed stretch has turned into U+FFFD,
    // which encodes as other bytes.
    if (invalid == 0 && veltrano::text::ToUtf8(WideOf(expected)) != std::string(bytes))
        return "utf-8: valid text does not encode back to its bytes";
    return CheckSizeRules("utf-8 sizes", expected.size(), invalid, kWideGuard, [&](wchar_t* out, int n, int strict) {
        return MultiByteToWideChar(CP_UTF8, strict ? MB_ERR_INVALID_CHARS : 0, bytes.data(), int(size), out, n);
    });
}

std::string CheckUtf16(const uint8_t* p, size_t size)
{
    std::u16string units;
    // Builds units with the low byte first, so 3D D8 becomes D83D. An odd last byte is ignored.
    for (size_t i = 0; i + 1 < size; i += 2)
        units += char16_t(p[i] | (p[i + 1] << 8));
    const std::u32string expected = ReferenceDecodeUtf16(units);
    if (veltrano::text::FromUtf16(units) != WideOf(expected))
        return "utf-16: decoded text differs from the reference decoder";
    // The comparison is with the reference encoding of the decoded text, not with the input units,
    // because lone surrogates have been replaced by then.
    if (veltrano::text::ToUtf16(WideOf(expected)) != ReferenceEncodeUtf16(expected))
        return "utf-16: encoded text differs from the reference encoder";
    if (veltrano::text::Utf16Length(WideOf(expected)) != ReferenceEncodeUtf16(expected).size())
        return "utf-16: the length in units differs from the encoded length";
    return {};
}

std::string CheckWide(const uint8_t* p, size_t size)
{
    std::wstring wide;
    for (size_t i = 0; i + 3 < size; i += 4) {
        // Each byte is widened before the shift, so a top byte of 0x80 or more does not overflow a
        // signed int. Masking to 21 bits still allows values from 0x110000 to 0x1FFFFF, which
        // keeps invalid input coming.
        uint32_t v = uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 | uint32_t(p[i + 3]) << 24;
        // Mostly code points near the interesting boundaries, now and then any value.
        if (!(p[i + 3] & 0x80))
            v &= 0x1FFFFF;
        wide += wchar_t(v);
    }
    size_t invalid = 0;
    const std::u32string scalars = ScalarsOf(wide, invalid);
    const std::string utf8 = ReferenceEncodeUtf8(scalars);
    if (veltrano::text::ToUtf8(wide) != utf8)
        return "wide: UTF-8 differs from the reference encoder";
    if (veltrano::text::ToUtf16(wide) != ReferenceEncodeUtf16(scalars))
        return "wide: UTF-16 differs from the reference encoder";
    if (veltrano::text::FromUtf8(utf8) != WideOf(scalars))
        return "wide: UTF-8 does not decode back to the text";
    std::string found = CheckSizeRules("wide sizes", utf8.size(), invalid, kNarrowGuard, [&](char* out, int n, int strict) {
        return WideCharToMultiByte(CP_UTF8, strict ? WC_ERR_INVALID_CHARS : 0, wide.data(), int(wide.size()), out, n,
                                   nullptr, nullptr);
    });
    if (!found.empty())
        return found;
    // A count of -1 converts up to and including the first NUL.
    const std::wstring terminated = wide.substr(0, wide.find(L'\0'));
    size_t termInvalid = 0;
    // The extra 1 is the terminator, which a count of -1 includes. An empty text therefore has
    // size 1 and still goes through the size rules.
    const size_t termSize = ReferenceEncodeUtf8(ScalarsOf(terminated, termInvalid)).size() + 1;
    return CheckSizeRules("terminated sizes", termSize, termInvalid, kNarrowGuard, [&](char* out, int n, int strict) {
        return WideCharToMultiByte(CP_UTF8, strict ? WC_ERR_INVALID_CHARS : 0, terminated.c_str(), -1, out, n, nullptr,
                                   nullptr);
    });
}

// --- the formatter against the C library -----------------------------------------------

// Reads the input as a stream of small choices.
struct Choices {
    // Next gives 0 once the input is used up, so even a very short input yields a complete
    // directive. The struct is passed by value and advances its own pointer only.
    const uint8_t* p;
    size_t left;
    uint8_t Next()
    {
        if (!left)
            return 0;
        --left;
        return *p++;
    }
    // The first byte read becomes the lowest one.
    uint64_t Wide(int bytes)
    {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= uint64_t(Next()) << (8 * i);
        return v;
    }
};

// Created on first use and kept for the life of the process, so it is not freed after a call.
locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Prints in two passes, first to measure and then to write. The measuring pass uses a copy because
// a va_list cannot be read twice. uselocale affects this thread only and is put back before
// returning; it fixes, among other things, the decimal point.
std::wstring CLibrary(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    locale_t previous = uselocale(CLocale());
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(n > 0 ? size_t(n) : 0, '\0');
    // The count of size() + 1 lets vsnprintf put its terminator in the string's own terminator
    // position.
    if (n > 0)
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    uselocale(previous);
    va_end(args);
    return std::wstring(out.begin(), out.end());
}

std::wstring ThroughVaList(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = veltrano::text::FormatWideV(format, args);
    va_end(args);
    return out;
}

int ThroughBoundedVaList(wchar_t* buffer, size_t count, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatWideBoundedV(buffer, count, format, args);
    va_end(args);
    return n;
}

// The wide format with its arguments against the narrow one with its own
// (they differ only where a text is passed wide).
template <class... Wide, class... Narrow>
std::string CompareForms(const std::wstring& wide, const std::string& narrow, size_t bound, std::tuple<Wide...> wideArgs,
                         std::tuple<Narrow...> narrowArgs)
{
    // The arguments are unpacked by value into a real variadic call, so they get the default
    // promotions. The narrow result is the standard that each of the wide forms below has to
    // match.
    const std::wstring expected = std::apply([&](auto... a) { return CLibrary(narrow.c_str(), a...); }, narrowArgs);
    const std::wstring plain =
        std::apply([&](auto... a) { return veltrano::text::FormatWideC(wide.c_str(), a...); }, wideArgs);
    const std::string where = "format \"" + narrow + "\": ";
    if (plain != expected)
        return where + "differs from the C library";
    if (std::apply([&](auto... a) { return ThroughVaList(wide.c_str(), a...); }, wideArgs) != expected)
        return where + "the va_list form differs";
    // Two spare elements keep index bound valid, even for a bound of 0, where the first element
    // must stay untouched.
    std::vector<wchar_t> buffer(bound + 2, kWideGuard);
    // The parity of the bound decides which bounded entry point runs, the direct one or the
    // va_list one.
    const int n = std::apply(
        [&](auto... a) {
            return bound % 2 ? FormatWideBounded(buffer.data(), bound, wide.c_str(), a...)
                             : ThroughBoundedVaList(buffer.data(), bound, wide.c_str(), a...);
        },
        wideArgs);
    if (bound == 0)
        return n == -1 && buffer[0] == kWideGuard ? std::string() : where + "a zero-sized buffer was touched";
    // The terminator needs a place of its own. Ten characters with a bound of 10 keep nine and
    // return -1; with a bound of 11 all ten fit and 10 is returned.
    const size_t kept = expected.size() < bound ? expected.size() : bound - 1;
    if (n != (expected.size() < bound ? int(expected.size()) : -1))
        return where + "the bounded form returns the wrong count";
    if (std::wstring(buffer.data()) != expected.substr(0, kept) || buffer[bound] != kWideGuard)
        return where + "the bounded form's text or terminator is wrong";
    return {};
}

// Consumes up to 14 bytes in a fixed order: the pick, flags, width, precision, shape, eight value
// bytes and the bound. Moving a read would change the meaning of stored inputs.
std::string CheckFormat(Choices in)
{
    const uint8_t pick = in.Next();
    std::string flags;
    // The low five bits choose flags by position, so 0x12 gives "+0". Bits 0x20 and 0x40 ask for a
    // width or precision passed as an argument.
    const uint8_t flagBits = in.Next();
    for (int i = 0; i < 5; ++i)
        if (flagBits & (1 << i))
            flags += "-+ #0"[i];
    std::string width, precision;
    const bool starWidth = (flagBits & 0x20) != 0, starPrecision = (flagBits & 0x40) != 0;
    // Both values keep their sign for the '*' forms: a negative width means left alignment, and a
    // negative precision counts as none. The literal forms below take the absolute value, since a
    // minus sign in the text would mean something else.
    const int widthValue = int(int8_t(in.Next()));
    const int precisionValue = int(int8_t(in.Next())) % 80;
    const uint8_t shape = in.Next();
    if (starWidth)
        width = "*";
    else if (shape & 1)
        width = std::to_string(std::abs(widthValue) % 100);
    if (starPrecision)
        precision = ".*";
    else if (shape & 2)
        precision = "." + std::to_string(std::abs(precisionValue));
    const std::string text = (shape & 4) ? "a" : "";
    const uint64_t bits = in.Wide(8);
    const size_t bound = in.Next() % 48;

    auto build = [&](const std::string& wideSize, const std::string& narrowSize, char conv, std::string& narrow) {
        // Writes the narrow format through the reference and returns the wide one, so both come
        // from the same choices and differ only in the size prefix. As an argument of compare,
        // build has finished before the comparison reads narrow.
        narrow = text + "%" + flags + width + precision + narrowSize + conv + text;
        const std::string w = text + "%" + flags + width + precision + wideSize + conv + text;
        return std::wstring(w.begin(), w.end());
    };
    std::string narrow;
    // The '*' arguments go first, then the value (wide and narrow forms).
    auto compareAs = [&](const std::wstring& wide, auto wideValue, auto narrowValue, bool usesPrecision) {
        // When the directive has no precision, its argument must be left out as well, or the value
        // would be read from the wrong place.
        const bool star = starPrecision && usesPrecision;
        if (starWidth && star)
            return CompareForms(wide, narrow, bound, std::tuple(widthValue, precisionValue, wideValue),
                                std::tuple(widthValue, precisionValue, narrowValue));
        if (starWidth)
            return CompareForms(wide, narrow, bound, std::tuple(widthValue, wideValue), std::tuple(widthValue, narrowValue));
        if (star)
            return CompareForms(wide, narrow, bound, std::tuple(precisionValue, wideValue),
                                std::tuple(precisionValue, narrowValue));
        return CompareForms(wide, narrow, bound, std::tuple(wideValue), std::tuple(narrowValue));
    };
    auto compare = [&](const std::wstring& wide, auto value) { return compareAs(wide, value, value, true); };

    static const char kIntegers[] = "diuxXo";
    static const char kFloats[] = "eEfFgGaA";
    // The remainder picks the family, pick / 9 the conversion and pick / 54 the size prefix. A
    // pick of 118 gives family 1, 13 % 6 = 1 for 'i' and prefix 2, so "%zi" is compared with
    // "%lli".
    switch (pick % 9) {
    case 0: { // int, also the platform's 32-bit 'l' and "I32"
        static const char* const sizes[] = {"", "l", "I32"};
        const char conv = kIntegers[(pick / 9) % 6];
        return compare(build(sizes[(pick / 54) % 3], "", conv, narrow), int(bits));
    }
    case 1: {
        static const char* const sizes[] = {"ll", "I64", "z", "I", "j", "q"};
        const char conv = kIntegers[(pick / 9) % 6];
        return compare(build(sizes[(pick / 54) % 6], "ll", conv, narrow), (long long)bits);
    }
    case 2: {
        const char conv = kIntegers[(pick / 9) % 6];
        const bool isChar = (pick / 54) % 2;
        // The whole int is passed and the formatter has to cut it down itself: 0x1FF under "hhu"
        // prints 255.
        return compare(build(isChar ? "hh" : "h", isChar ? "hh" : "h", conv, narrow), int(bits));
    }
    case 3:
    case 4: {
        const char conv = kFloats[(pick / 9) % 8];
        double value;
        // The low two bits choose the kind of number: any bit pattern, infinities and NaNs
        // included; multiples of 1/1024; hundredths; or eighths from -16 to 15.875. Eighths are
        // exact in binary, so 0.125 at two digits is a true rounding tie.
        switch (bits % 4) {
        case 0: value = std::bit_cast<double>(bits); break;
        case 1: value = double(int64_t(bits) >> 20) / 1024.0; break;
        case 2: value = double(int32_t(bits >> 16)) / 100.0; break;
        default: value = double(uint8_t(bits >> 8)) * 0.125 - 16; break;
        }
        return compare(build("", "", conv, narrow), value);
    }
    case 5: {
        const char conv = kFloats[(pick / 9) % 8];
        return compare(build("L", "L", conv, narrow), (long double)std::bit_cast<double>(bits));
    }
    case 6: { // a wide character, printable ASCII so that the C library's %c agrees
        // The remainder runs from 0 to 5E hex, so the character lies between 20 and 7E hex.
        const int ch = 0x20 + int(bits % 0x5F);
        // Only '-' is kept, because C leaves '0' and '#' undefined for this conversion. The
        // precision is left out too, which the false passed below reports to compareAs.
        narrow = text + "%" + (flags.find('-') != std::string::npos ? "-" : "") + width + "c" + text;
        const std::string w = narrow;
        return compareAs(std::wstring(w.begin(), w.end()), ch, ch, false);
    }
    case 7: { // wide and narrow texts, ASCII
        char ascii[9] = {};
        for (int i = 0; i < 8; ++i)
            ascii[i] = char(0x20 + ((bits >> (8 * i)) & 0xFF) % 0x5F);
        // Cuts the text to between 0 and 8 characters; the ninth element is already NUL.
        ascii[bits % 9] = '\0';
        std::wstring wideText;
        wideText.assign(ascii, ascii + std::strlen(ascii));
        const std::string keep = (flags.find('-') != std::string::npos ? "-" : "") + width + precision;
        narrow = text + "%" + keep + "s" + text;
        const bool narrowForm = (pick / 9) % 2;
        const std::string w = text + "%" + keep + (narrowForm ? "hs" : "s") + text;
        const std::wstring wformat(w.begin(), w.end());
        if (narrowForm)
            return compareAs(wformat, static_cast<const char*>(ascii), static_cast<const char*>(ascii), true);
        return compareAs(wformat, static_cast<const wchar_t*>(wideText.c_str()), static_cast<const char*>(ascii), true);
    }
    default: { // %% and the pointer writer, which is never honoured
        // The value 7 reveals a write through the pointer. The "%d" after "%n" shows that the
        // pointer argument was still consumed: with 5 the text must be "%||5", and a formatter
        // that left the pointer in place would print something else.
        int target = 7;
        const std::wstring out = veltrano::text::FormatWideC(L"%%|%n|%d", &target, int(bits));
        if (target != 7)
            return "format \"%n\": wrote through the pointer";
        if (out != L"%||" + std::to_wstring(int(bits)))
            return "format \"%%|%n|%d\": wrong text";
        return {};
    }
    }
}

// --- the ASCII case helpers --------------------------------------------------------------

std::string CheckCase(const uint8_t* p, size_t size)
{
    std::wstring a, b;
    for (size_t i = 0; i < size; ++i) {
        // Bytes with the high bit set map to values from 0x780 to 0xDF3, well outside ASCII, and
        // the others stand for themselves. Even positions go to the first text, odd ones to the
        // second.
        const wchar_t c = (p[i] & 0x80) ? wchar_t(0x100 + p[i] * 13) : wchar_t(p[i]);
        (i % 2 ? b : a) += c;
    }
    // tolower, toupper and strcasecmp follow the thread's locale. From here on a mismatch is
    // recorded and not returned, so that the restore at the end is always reached.
    locale_t previous = uselocale(CLocale());
    std::string found;
    for (wchar_t c : a + b) {
        const wchar_t lower = c < 0x80 ? wchar_t(std::tolower(int(c))) : c;
        const wchar_t upper = c < 0x80 ? wchar_t(std::toupper(int(c))) : c;
        if (veltrano::text::AsciiLower(c) != lower || veltrano::text::AsciiUpper(c) != upper)
            found = "case: a helper differs from the C library's case mapping";
    }
    // Over ASCII text the no-case order is the C library's.
    auto ascii = [](const std::wstring& s) {
        std::string out;
        // NUL is dropped along with non-ASCII characters, because strcasecmp would stop at it
        // while the wide comparison knows the full length.
        for (wchar_t c : s)
            if (c < 0x80 && c != 0)
                out += char(c);
        return out;
    };
    const std::string na = ascii(a), nb = ascii(b);
    // Only the sign of strcasecmp's result is specified, so the sizes of the two results are not
    // compared.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    const int mine = veltrano::text::CompareNoCaseAscii(std::wstring(na.begin(), na.end()), std::wstring(nb.begin(), nb.end()));
    if (found.empty() && sign(mine) != sign(strcasecmp(na.c_str(), nb.c_str())))
        found = "case: the no-case order differs from the C library's";
    // Uses the full texts, and the exact values and not just their signs: swapping the arguments
    // must negate the result.
    if (found.empty() && veltrano::text::CompareNoCaseAscii(a, b) != -veltrano::text::CompareNoCaseAscii(b, a))
        found = "case: the no-case order is not antisymmetric";
    uselocale(previous);
    return found;
}

} // namespace

std::string CheckTextInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    const uint8_t* p = data + 1;
    const size_t n = size - 1;
    // A first byte of 8 gives 8 % 5 = 3, the formatter. The rest may be empty, and the checkers
    // accept a length of 0.
    switch (data[0] % 5) {
    case 0: return CheckUtf8(p, n);
    case 1: return CheckUtf16(p, n);
    case 2: return CheckWide(p, n);
    case 3: return CheckFormat(Choices{p, n});
    default: return CheckCase(p, n);
    }
}

} // namespace veltrano::fuzz
