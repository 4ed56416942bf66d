#pragma once
// Conversions between the program's wide text (wchar_t, one code point per
// unit on Linux), UTF-8 and UTF-16. Invalid input never fails silently into
// garbage: invalid UTF-8 sequences, lone surrogates and values beyond U+10FFFF
// each become U+FFFD.

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

// As on the platform: with a count of -1 the source is NUL-terminated and the
// NUL is converted too (so the size includes it); a zero output size asks for
// the size. Returns the number of units written (or needed), 0 on failure
// (bad arguments, a buffer too small, or invalid input under the flag).
// CP_ACP is UTF-8 here. With the *_ERR_INVALID_CHARS flag, invalid input fails
// instead of becoming U+FFFD.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR narrow,
                        int narrowSize, LPCSTR defaultChar, BOOL* usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrow, int narrowCount, LPWSTR wide,
                        int wideSize);

namespace veltrano::text {

std::string ToUtf8(std::wstring_view wide);
std::wstring FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::wstring_view wide);
std::wstring FromUtf16(std::u16string_view utf16);

// Three-way compare by UTF-16 code units (differs from code-point order only
// above U+FFFF): negative, zero or positive.
int CompareUtf16(std::wstring_view a, std::wstring_view b);
// Length counted in UTF-16 units.
size_t Utf16Length(std::wstring_view wide);

// ASCII-only case folding, independent of the locale.
wchar_t AsciiLower(wchar_t c);
wchar_t AsciiUpper(wchar_t c);
int CompareNoCaseAscii(std::wstring_view a, std::wstring_view b);

// Simple Unicode case mapping (a with umlaut <-> A with umlaut), the same
// under every process locale: the user's locale never changes it (no dotless
// i under a Turkish one, no ASCII-only mapping under "C").
wchar_t UnicodeLower(wchar_t c);
wchar_t UnicodeUpper(wchar_t c);
// A letter or digit of any script, by the same locale-free tables.
bool UnicodeIsAlnum(wchar_t c);

} // namespace veltrano::text

using veltrano::text::FromUtf16;
using veltrano::text::FromUtf8;
using veltrano::text::ToUtf16;
using veltrano::text::ToUtf8;
