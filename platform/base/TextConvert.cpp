/*
 * Converts between wide text holding one code point per unit, UTF-8 and UTF-16, and also compares
 * wide text and changes letter case. UTF-8 work in both directions goes through one pair of
 * helpers that put U+FFFD in place of ill-formed input and count the replacements. ToUtf8 and
 * FromUtf8 drop that count, while the two platform-style calls at the end use it to fail when
 * their flag asks. Those calls convert into a temporary string first and copy only when the whole
 * result fits, so a failed call leaves the output buffer untouched. The comparisons share one
 * ordering of units.
 */
#include "platform/base/TextConvert.h"

#include <cstring>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace veltrano::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// A negative wchar_t turns into a huge char32_t when cast, so it fails the range test as well.
bool IsScalar(char32_t c) { return c <= 0x10FFFF && !IsSurrogate(c); }

// Decodes one UTF-8 sequence at `p` (end `e`). Sets `valid` false for an
// ill-formed sequence and consumes its maximal well-formed prefix (at least
// one byte), which is what decoders that substitute U+FFFD do.
char32_t DecodeUtf8(const unsigned char*& p, const unsigned char* e, bool& valid)
{
    valid = true;
    // This read is not checked against `e`: the caller must have at least one byte left, as the
    // loop in Utf8ToWide ensures.
    const unsigned char b0 = *p++;
    if (b0 < 0x80)
        return b0;
    int extra;
    char32_t c;
    // These bounds apply to the first continuation byte only, where some lead bytes allow a
    // narrower range; the loop widens them again after that byte.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80. They end in the
    // last branch, with stray continuation bytes and F5 upwards.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        c = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        c = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        if (b0 == 0xF4)
            hi = 0x8F; // beyond U+10FFFF
    } else {
        valid = false;
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it starts the next sequence: E2 82 41 gives one
        // U+FFFD and then 'A'.
        if (p == e || *p < lo || *p > hi) {
            valid = false;
            return kReplacement;
        }
        // Each continuation byte adds six bits: for E2 82 AC, c goes 0x02, 0x82, 0x20AC.
        c = (c << 6) | (*p++ & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Expects a scalar value, since nothing is checked here; WideToUtf8 replaces the others
    // beforehand. U+20AC takes the three-byte branch and gives E2 82 AC.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Converts wide text to UTF-8; `invalid` counts substituted units.
std::string WideToUtf8(std::wstring_view wide, size_t& invalid)
{
    std::string out;
    out.reserve(wide.size());
    invalid = 0;
    for (wchar_t w : wide) {
        char32_t c = static_cast<char32_t>(w);
        if (!IsScalar(c)) {
            c = kReplacement;
            ++invalid;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring Utf8ToWide(std::string_view utf8, size_t& invalid)
{
    std::wstring out;
    // Enough for any input: each decoding step consumes at least one byte and adds exactly one
    // unit.
    out.reserve(utf8.size());
    invalid = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* e = p + utf8.size();
    while (p < e) {
        bool valid;
        const char32_t c = DecodeUtf8(p, e, valid);
        if (!valid)
            ++invalid;
        out += static_cast<wchar_t>(c);
    }
    return out;
}

} // namespace

std::string ToUtf8(std::wstring_view wide)
{
    size_t invalid;
    return WideToUtf8(wide, invalid);
}

std::wstring FromUtf8(std::string_view utf8)
{
    size_t invalid;
    return Utf8ToWide(utf8, invalid);
}

std::u16string ToUtf16(std::wstring_view wide)
{
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        char32_t c = static_cast<char32_t>(w);
        if (!IsScalar(c))
            c = kReplacement;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Splits the 20 bits left after the subtraction: U+1F600 becomes 0xF600, whose top ten
            // bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::wstring FromUtf16(std::u16string_view utf16)
{
    std::wstring out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char32_t u = utf16[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as a lone one. When a pair fails to form, only the current unit is replaced and
        // the next is looked at on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (IsSurrogate(u)) {
            out += static_cast<wchar_t>(kReplacement);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

namespace {

// A sort weight whose order over code points equals the order of their
// UTF-16 encodings: U+E000..U+FFFF sort after every supplementary character.
uint32_t Utf16Weight(wchar_t w)
{
    const uint32_t c = static_cast<uint32_t>(w);
    // U+FFFD weighs 0x20FFFD and so sorts after U+1F600, just as the unit FFFD sorts after D83D.
    return (c >= 0xE000 && c <= 0xFFFF) ? c + 0x200000u : c;
}

// Orders two different units; values beyond any code point can share a
// weight with the moved range, and then their raw values decide.
int CompareUnits(wchar_t a, wchar_t b)
{
    const uint32_t wa = Utf16Weight(a), wb = Utf16Weight(b);
    if (wa != wb)
        return wa < wb ? -1 : 1;
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b) ? -1 : 1;
}

} // namespace

int CompareUtf16(std::wstring_view a, std::wstring_view b)
{
    // The first differing unit decides; when one text is a prefix of the other, the shorter sorts
    // first.
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return CompareUnits(a[i], b[i]);
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

size_t Utf16Length(std::wstring_view wide)
{
    size_t n = 0;
    for (wchar_t w : wide) {
        const uint32_t c = static_cast<uint32_t>(w);
        // Lone surrogates and values beyond U+10FFFF count as one, matching the single U+FFFD that
        // ToUtf16 writes for them, so the result equals the length of its output.
        n += (c >= 0x10000 && c <= 0x10FFFF) ? 2 : 1;
    }
    return n;
}

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }
wchar_t AsciiUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c; }

namespace {

// The C.UTF-8 locale's case tables: full Unicode, no language rules. Made
// once and never freed; null where the C library has no such locale, and
// then only ASCII letters change case.
locale_t CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

} // namespace

wchar_t UnicodeLower(wchar_t c)
{
    // ASCII never needs the locale. The call below takes the locale as an argument, so setlocale
    // elsewhere has no effect on it.
    if (c < 0x80 || !CaseLocale())
        return AsciiLower(c);
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), CaseLocale()));
}

wchar_t UnicodeUpper(wchar_t c)
{
    if (c < 0x80 || !CaseLocale())
        return AsciiUpper(c);
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), CaseLocale()));
}

bool UnicodeIsAlnum(wchar_t c)
{
    // Without the locale, every character outside ASCII is reported as not alphanumeric.
    if (c < 0x80 || !CaseLocale())
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return iswalnum_l(static_cast<wint_t>(c), CaseLocale()) != 0;
}

int CompareNoCaseAscii(std::wstring_view a, std::wstring_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Folding to lower case affects the order too: '_' (0x5F) sorts before 'A', which is
        // compared as 'a' (0x61). Letters outside ASCII keep their case and stay distinct.
        const wchar_t x = AsciiLower(a[i]);
        const wchar_t y = AsciiLower(b[i]);
        if (x != y)
            return CompareUnits(x, y);
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace veltrano::text

namespace {

bool KnownCodePage(UINT codePage) { return codePage == CP_UTF8 || codePage == CP_ACP; }

} // namespace

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR narrow,
                        int narrowSize, LPCSTR /*defaultChar*/, BOOL* usedDefaultChar)
{
    // Set before the arguments are checked, so the caller's variable has a value even when the
    // call fails.
    if (usedDefaultChar)
        *usedDefaultChar = FALSE;
    if (!KnownCodePage(codePage) || !wide || wideCount == 0 || wideCount < -1 || narrowSize < 0 ||
        (narrowSize > 0 && !narrow))
        return 0;
    // With -1, L"ab" has length 3 and its NUL is converted as well. An explicit count converts
    // exactly that many units and adds no terminator.
    const size_t length = wideCount == -1 ? std::wcslen(wide) + 1 : static_cast<size_t>(wideCount);
    size_t invalid;
    const std::string out = veltrano::text::WideToUtf8(std::wstring_view(wide, length), invalid);
    if (invalid && (flags & WC_ERR_INVALID_CHARS))
        return 0;
    if (out.size() > 0x7FFFFFFFu)
        return 0;
    // The size query comes after the conversion and the flag test, so invalid input under the flag
    // fails here too instead of reporting a size.
    if (narrowSize == 0)
        return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(narrowSize))
        return 0;
    std::memcpy(narrow, out.data(), out.size());
    return static_cast<int>(out.size());
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrow, int narrowCount, LPWSTR wide,
                        int wideSize)
{
    if (!KnownCodePage(codePage) || !narrow || narrowCount == 0 || narrowCount < -1 || wideSize < 0 ||
        (wideSize > 0 && !wide))
        return 0;
    // Counts are in bytes on this side: the three-byte text E2 82 AC with -1 has length 4 and
    // yields 2 units, the character and its NUL.
    const size_t length = narrowCount == -1 ? std::strlen(narrow) + 1 : static_cast<size_t>(narrowCount);
    size_t invalid;
    const std::wstring out = veltrano::text::Utf8ToWide(std::string_view(narrow, length), invalid);
    if (invalid && (flags & MB_ERR_INVALID_CHARS))
        return 0;
    if (out.size() > 0x7FFFFFFFu)
        return 0;
    if (wideSize == 0)
        return static_cast<int>(out.size());
    // A short buffer gets no partial text; the call returns 0.
    if (out.size() > static_cast<size_t>(wideSize))
        return 0;
    std::wmemcpy(wide, out.data(), out.size());
    return static_cast<int>(out.size());
}
