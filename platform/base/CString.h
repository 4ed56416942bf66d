#pragma once
// The framework's wide string: a value type over std::wstring that converts
// to const wchar_t* and back. Equality is exact; ordering (operator<, Compare)
// follows UTF-16 code units, as the string's native order on the platform, so
// ordered sets and maps of names sort the same way everywhere.

#include "platform/base/WideFormat.h"
#include "platform/base/WinTypes.h"

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;

    CString(LPCWSTR text);                 // NULL gives the empty string
    CString(LPCWSTR text, int length);     // at most `length` units
    CString(const char* utf8);             // narrow text is UTF-8
    CString(WCHAR ch, int repeat = 1);
    CString(const std::wstring& text) : m_text(text) {}
    CString(std::wstring&& text) noexcept : m_text(std::move(text)) {}
    explicit CString(std::wstring_view text) : m_text(text) {}

    CString& operator=(LPCWSTR text);
    CString& operator=(const char* utf8);
    CString& operator=(WCHAR ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Out-of-range indexes give 0 rather than reading outside the string.
    WCHAR GetAt(int index) const;
    WCHAR operator[](int index) const { return GetAt(index); }
    void SetAt(int index, WCHAR ch); // ignored when out of range

    operator LPCWSTR() const { return m_text.c_str(); }
    LPCWSTR GetString() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    std::string ToUtf8() const;

    CString& operator+=(const CString& other);
    CString& operator+=(LPCWSTR text);
    CString& operator+=(WCHAR ch);
    CString& operator+=(const char* utf8);

    // Substrings clamp their arguments to the string: Left(99) of "abc" is
    // "abc", Right(-1) is empty, Mid(5) of "abc" is empty.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Index of the first match at or after `start`, or -1. An empty needle
    // matches at `start` when start is within the string.
    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR chars) const;

    // Number of replacements; an empty or null `from` replaces nothing.
    int Replace(WCHAR from, WCHAR to);
    int Replace(LPCWSTR from, LPCWSTR to);
    int Remove(WCHAR ch);
    int Insert(int index, WCHAR ch);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);

    // Without arguments these trim white space (space, tab, CR, LF, VT, FF).
    CString& Trim();
    CString& Trim(WCHAR ch);
    CString& Trim(LPCWSTR chars);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR ch);
    CString& TrimLeft(LPCWSTR chars);
    CString& TrimRight();
    CString& TrimRight(WCHAR ch);
    CString& TrimRight(LPCWSTR chars);

    // ASCII-only case mapping, independent of the locale.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Negative, zero or positive; Compare by UTF-16 code units,
    // CompareNoCase the same after ASCII folding.
    int Compare(LPCWSTR other) const;
    int CompareNoCase(LPCWSTR other) const;

    // printf-style with the wide-format semantics of WideFormat.h. String
    // objects given as arguments are passed as their text.
    template <class... Args>
    void Format(LPCWSTR format, const Args&... args)
    {
        FormatC(format, veltrano::text::FormatArgument(args)...);
    }
    template <class... Args>
    void AppendFormat(LPCWSTR format, const Args&... args)
    {
        AppendFormatC(format, veltrano::text::FormatArgument(args)...);
    }
    void FormatC(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);
    void AppendFormatC(LPCWSTR format, ...);
    void AppendFormatV(LPCWSTR format, va_list args);

    // A writable buffer of at least `minLength` units plus a NUL. Call
    // ReleaseBuffer before using the string again: with -1 the length is
    // taken up to the first NUL, otherwise it is `newLength` (clamped).
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCWSTR b);
    friend bool operator==(LPCWSTR a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
    friend bool operator!=(LPCWSTR a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b);
    friend bool operator>(const CString& a, const CString& b) { return b < a; }
    friend bool operator<=(const CString& a, const CString& b) { return !(b < a); }
    friend bool operator>=(const CString& a, const CString& b) { return !(a < b); }

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

private:
    std::wstring m_text;
};

typedef CString CStringW;

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
