/*
 * Implements the string operations on one std::wstring member. Signed positions and counts go
 * through Clamp or an explicit range test before they become size_t, so negative and oversized
 * arguments are defined cases. Null text acts as empty text in construction, assignment, appending
 * and comparison. The trimming overloads all end in the two that take a set of characters, and the
 * formatting calls end in the two that take a va_list.
 */
#include "platform/base/CString.h"

#include "platform/base/TextConvert.h"
#include "platform/base/WideFormat.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr const wchar_t* kWhiteSpace = L" \t\r\n\v\f";

// Brings a signed argument into 0..limit: with a limit of 3, -1 gives 0 and 99 gives 3. The sign
// is tested before the cast, since -1 as a size_t would be huge and come out as the limit.
size_t Clamp(int value, size_t limit)
{
    if (value <= 0)
        return 0;
    return std::min(static_cast<size_t>(value), limit);
}

} // namespace

CString::CString(LPCWSTR text)
{
    if (text)
        m_text = text;
}

// Copies exactly `length` units and does not stop at a NUL, so that many units must be readable at
// `text`.
CString::CString(LPCWSTR text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(const char* utf8)
{
    if (utf8)
        m_text = veltrano::text::FromUtf8(utf8);
}

CString::CString(WCHAR ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCWSTR text)
{
    if (!text)
        m_text.clear();
    else
        m_text = std::wstring(text); // safe even when text points into m_text
    return *this;
}

CString& CString::operator=(const char* utf8)
{
    m_text = utf8 ? veltrano::text::FromUtf8(utf8) : std::wstring();
    return *this;
}

CString& CString::operator=(WCHAR ch)
{
    m_text.assign(1, ch);
    return *this;
}

WCHAR CString::GetAt(int index) const
{
    // The 0 for a bad index cannot be told apart from a NUL stored in the string.
    if (index < 0 || static_cast<size_t>(index) >= m_text.size())
        return 0;
    return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, WCHAR ch)
{
    if (index >= 0 && static_cast<size_t>(index) < m_text.size())
        m_text[static_cast<size_t>(index)] = ch;
}

std::string CString::ToUtf8() const { return veltrano::text::ToUtf8(m_text); }

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(LPCWSTR text)
{
    // The temporary copy keeps the text intact even if it points into this string, whose buffer
    // may move as it grows.
    if (text)
        m_text += std::wstring(text);
    return *this;
}

CString& CString::operator+=(WCHAR ch)
{
    m_text += ch;
    return *this;
}

CString& CString::operator+=(const char* utf8)
{
    if (utf8)
        m_text += veltrano::text::FromUtf8(utf8);
    return *this;
}

CString CString::Left(int count) const { return CString(m_text.substr(0, Clamp(count, m_text.size()))); }

CString CString::Right(int count) const
{
    // `n` is never more than the size, so the subtraction below cannot wrap. Right(2) of "abcde"
    // takes from index 3 and gives "de".
    const size_t n = Clamp(count, m_text.size());
    return CString(m_text.substr(m_text.size() - n));
}

CString CString::Mid(int first) const
{
    const size_t start = Clamp(first, m_text.size());
    return CString(m_text.substr(start));
}

// The count is limited to what is left after `start`: Mid(4, 9) of "abcdef" gives "ef". A negative
// `first` becomes 0 without shortening the count, so Mid(-2, 3) gives "abc".
CString CString::Mid(int first, int count) const
{
    const size_t start = Clamp(first, m_text.size());
    return CString(m_text.substr(start, Clamp(count, m_text.size() - start)));
}

int CString::Find(WCHAR ch, int start) const
{
    if (start < 0 || static_cast<size_t>(start) >= m_text.size())
        return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCWSTR sub, int start) const
{
    // Unlike the search for a single character, `start` may equal the length here, so an empty
    // needle is found at the end: in "abc" from 3 the result is 3.
    if (!sub || start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(sub, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const
{
    const size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCWSTR chars) const
{
    if (!chars)
        return -1;
    const size_t at = m_text.find_first_of(chars);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(WCHAR from, WCHAR to)
{
    int n = 0;
    for (wchar_t& c : m_text)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

// Builds the new text beside the old one and goes on after each match, so replacements are not
// searched again. Replacing "aa" by "a" in "aaa" matches once at 0, then appends the remaining
// "a", giving "aa" and a count of 1.
int CString::Replace(LPCWSTR from, LPCWSTR to)
{
    // An empty needle would match without moving `pos` forward, and the loop would not end.
    if (!from || !*from)
        return 0;
    const std::wstring needle(from);
    const std::wstring replacement(to ? to : L"");
    std::wstring result;
    int n = 0;
    size_t pos = 0;
    for (size_t at; (at = m_text.find(needle, pos)) != std::wstring::npos; pos = at + needle.size()) {
        result.append(m_text, pos, at - pos);
        result += replacement;
        ++n;
    }
    // Without a match the string is left untouched; otherwise the text after the last match still
    // has to be added.
    if (n) {
        result.append(m_text, pos, std::wstring::npos);
        m_text = std::move(result);
    }
    return n;
}

int CString::Remove(WCHAR ch)
{
    const size_t before = m_text.size();
    // std::remove only moves the kept units forward; erase then cuts off the leftover tail.
    // Removing 'a' from "banana" leaves "bnn" and returns 3.
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, WCHAR ch)
{
    // A negative index inserts at the front and one past the end appends. The result is the new
    // length, not a position.
    m_text.insert(Clamp(index, m_text.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, LPCWSTR text)
{
    if (text)
        m_text.insert(Clamp(index, m_text.size()), std::wstring(text));
    return GetLength();
}

// Returns the new length. Delete(4, 9) on "abcdef" has only two units left to remove, so it leaves
// "abcd" and returns 4.
int CString::Delete(int index, int count)
{
    const size_t start = Clamp(index, m_text.size());
    m_text.erase(start, Clamp(count, m_text.size() - start));
    return GetLength();
}

// Trimming the right end first leaves fewer units to move when the front is erased; the result is
// the same in either order.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(WCHAR ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(LPCWSTR chars) { return TrimRight(chars).TrimLeft(chars); }
CString& CString::TrimLeft() { return TrimLeft(kWhiteSpace); }
CString& CString::TrimRight() { return TrimRight(kWhiteSpace); }

CString& CString::TrimLeft(WCHAR ch)
{
    const wchar_t set[2] = {ch, 0};
    // A zero `ch` would make an empty set, so the string is returned unchanged.
    return ch ? TrimLeft(set) : *this;
}

CString& CString::TrimRight(WCHAR ch)
{
    const wchar_t set[2] = {ch, 0};
    return ch ? TrimRight(set) : *this;
}

// `chars` is a set, not a prefix: trimming "ab" from "abacab" stops at the 'c' and leaves "cab".
// When every unit is in the set, the string becomes empty.
CString& CString::TrimLeft(LPCWSTR chars)
{
    if (chars && *chars) {
        const size_t at = m_text.find_first_not_of(chars);
        m_text.erase(0, at == std::wstring::npos ? m_text.size() : at);
    }
    return *this;
}

CString& CString::TrimRight(LPCWSTR chars)
{
    if (chars && *chars) {
        const size_t at = m_text.find_last_not_of(chars);
        // Keeps everything up to and including `at`: for "ab" followed by two spaces, `at` is 1
        // and erasing starts at 2.
        m_text.erase(at == std::wstring::npos ? 0 : at + 1);
    }
    return *this;
}

CString& CString::MakeUpper()
{
    for (wchar_t& c : m_text)
        c = veltrano::text::AsciiUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : m_text)
        c = veltrano::text::AsciiLower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

int CString::Compare(LPCWSTR other) const
{
    // A null `other` compares as the empty string, in agreement with operator==.
    return veltrano::text::CompareUtf16(m_text, other ? std::wstring_view(other) : std::wstring_view());
}

int CString::CompareNoCase(LPCWSTR other) const
{
    return veltrano::text::CompareNoCaseAscii(m_text, other ? std::wstring_view(other) : std::wstring_view());
}

// The text is fully formatted before it replaces m_text, so the arguments may point into this
// string.
void CString::FormatV(LPCWSTR format, va_list args) { m_text = veltrano::text::FormatWideV(format, args); }

void CString::FormatC(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(LPCWSTR format, va_list args) { m_text += veltrano::text::FormatWideV(format, args); }

void CString::AppendFormatC(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

// Never shortens the string. Added units are NUL, so ReleaseBuffer() finds the old end even if
// nothing was written: "abc" with GetBuffer(10) has length 10 until the release, then 3 again.
LPWSTR CString::GetBuffer(int minLength)
{
    if (minLength > 0 && static_cast<size_t>(minLength) > m_text.size())
        m_text.resize(static_cast<size_t>(minLength), L'\0');
    return m_text.data();
}

// Sets the length exactly, cutting longer text and filling shorter text with NULs; zero or less
// empties the string.
LPWSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
    return m_text.data();
}

// Can only shorten: after GetBuffer(10) on a short string, ReleaseBuffer(20) leaves 10 units.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_text.resize(std::wcslen(m_text.c_str()));
    else
        m_text.resize(std::min(static_cast<size_t>(newLength), m_text.size()));
}

// Null equals the empty string. Otherwise `b` ends at its first NUL, so a string holding an
// embedded NUL does not equal its own LPCWSTR form.
bool operator==(const CString& a, LPCWSTR b) { return b ? a.m_text == b : a.m_text.empty(); }

// Uses the same comparison as Compare, so sorting and explicit comparison agree.
bool operator<(const CString& a, const CString& b) { return veltrano::text::CompareUtf16(a.m_text, b.m_text) < 0; }

CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }

CString operator+(const CString& a, LPCWSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCWSTR a, const CString& b)
{
    // A null `a` starts from the empty string, so the result is just `b`.
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, WCHAR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(WCHAR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
