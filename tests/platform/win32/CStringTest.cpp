/*
 * Checks a wide-character string class by comparing its results with literal text, from
 * construction and comparison through slicing, searching and editing to formatting, raw buffers
 * and use as a container key. The tests build their own strings and share no state, so their order
 * does not matter. Many cases sit at the edges: null pointers, negative or oversized counts, and
 * arguments that point into the string being changed. Positions count from zero, and a failed
 * search gives -1.
 */
#include "platform/base/CString.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_set>
#include <vector>

TEST(CString, ConstructsFromWideNarrowAndNull)
{
    EXPECT_EQ(CString(L"控制层").GetLength(), 3);
    // Narrow text is read as UTF-8: nine bytes become three characters.
    EXPECT_EQ(CString("\xE6\x8E\xA7\xE5\x88\xB6\xE5\xB1\x82"), CString(L"控制层"));
    EXPECT_TRUE(CString(static_cast<LPCWSTR>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString(L'-', 3), L"---");
    CString s = L"text";
    EXPECT_STREQ(static_cast<LPCWSTR>(s), L"text");
    EXPECT_STREQ(s.GetString(), L"text");
    EXPECT_EQ(s.ToUtf8(), "text");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(static_cast<LPCWSTR>(s), L"");
}

TEST(CString, EqualityIsExactAndConcatenationWorks)
{
    const CString a = L"Name";
    EXPECT_TRUE(a == L"Name");
    EXPECT_TRUE(L"Name" == a);
    EXPECT_TRUE(a != L"name");
    EXPECT_TRUE(a != CString(L"Name "));
    // Null compares equal to an empty string and to no other text; appending null adds nothing.
    EXPECT_FALSE(a == static_cast<LPCWSTR>(nullptr));
    EXPECT_TRUE(CString() == static_cast<LPCWSTR>(nullptr));

    CString b = a + L"_" + CString(L"1") + L'x';
    EXPECT_EQ(b, L"Name_1x");
    EXPECT_EQ(L"<" + a, L"<Name");
    b += L'!';
    b += L"?";
    b += static_cast<LPCWSTR>(nullptr);
    EXPECT_EQ(b, L"Name_1x!?");
    // Appending a string to itself reads the old text, not the growing one.
    CString self = L"ab";
    self += self;
    EXPECT_EQ(self, L"abab");
    // The source lies inside the string's own storage, so the assignment must not release or
    // overwrite that storage before it has read the text.
    self = self.GetString() + 2;
    EXPECT_EQ(self, L"ab");
}

TEST(CString, SubstringsClampTheirArguments)
{
    const CString s = L"abcdef";
    struct Case {
        CString got;
        const wchar_t* want;
    };
    // Counts that are too large stop at the end and negative ones give an empty string. A negative
    // start moves to 0 without shortening the count, so Mid(-5, 2) gives "ab".
    const Case cases[] = {
        {s.Right(2), L"ef"},   {s.Right(6), L"abcdef"}, {s.Right(99), L"abcdef"}, {s.Right(0), L""},
        {s.Right(-3), L""},    {s.Left(3), L"abc"},     {s.Left(99), L"abcdef"},  {s.Left(-1), L""},
        {s.Mid(2), L"cdef"},   {s.Mid(2, 2), L"cd"},    {s.Mid(4, 99), L"ef"},    {s.Mid(99), L""},
        {s.Mid(-5, 2), L"ab"}, {s.Mid(1, -1), L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(s.GetAt(0), L'a');
    EXPECT_EQ(s[5], L'f');
    EXPECT_EQ(s.GetAt(6), L'\0');
    EXPECT_EQ(s.GetAt(-1), L'\0');
}

TEST(CString, FindsCharactersAndSubstrings)
{
    const CString cmd = L"\"C:\\app.exe\" \"%1\" x%1";
    EXPECT_EQ(cmd.Find(L"%1"), 14);
    // The first match starts at 14, so a search from 15 misses it and finds the one at 19.
    EXPECT_EQ(cmd.Find(L"%1", 15), 19);
    EXPECT_EQ(cmd.Find(L"%1", 21), -1);
    EXPECT_EQ(cmd.Find(L'"'), 0);
    EXPECT_EQ(cmd.Find(L'"', 1), 11);
    EXPECT_EQ(cmd.Find(L'q'), -1);
    // Find does not clamp its start as Left and Mid do: a start outside the text finds nothing.
    EXPECT_EQ(cmd.Find(L'"', 99), -1);
    EXPECT_EQ(cmd.Find(L'"', -1), -1);
    EXPECT_EQ(cmd.Find(L"", 3), 3);
    EXPECT_EQ(cmd.Find(static_cast<LPCWSTR>(nullptr)), -1);
    EXPECT_EQ(cmd.ReverseFind(L'"'), 16);
    EXPECT_EQ(cmd.ReverseFind(L'q'), -1);
    EXPECT_EQ(cmd.Left(cmd.Find(L"%1")), L"\"C:\\app.exe\" \"");
}

TEST(CString, EditsInPlace)
{
    CString s = L"a-b-c";
    EXPECT_EQ(s.Replace(L'-', L'+'), 2);
    EXPECT_EQ(s, L"a+b+c");
    EXPECT_EQ(s.Replace(L"+", L"::"), 2);
    EXPECT_EQ(s, L"a::b::c");
    EXPECT_EQ(s.Replace(L"::", L""), 2);
    EXPECT_EQ(s, L"abc");
    // An empty pattern counts as no match, since it would otherwise match at every position.
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"aa", L"x"), 0);
    CString overlap = L"aaa";
    // Matching runs left to right without overlap: the first two letters become "b" and the last
    // stays.
    EXPECT_EQ(overlap.Replace(L"aa", L"b"), 1);
    EXPECT_EQ(overlap, L"ba");

    CString t = L" \t mixed Case \r\n";
    // Trimming changes the string itself, so copies are used until t is trimmed for good.
    EXPECT_EQ(CString(t).TrimLeft(), L"mixed Case \r\n");
    EXPECT_EQ(CString(t).TrimRight(), L" \t mixed Case");
    EXPECT_EQ(t.Trim(), L"mixed Case");
    EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
    EXPECT_EQ(CString(L"   ").Trim(), L"");
    EXPECT_EQ(CString(t).MakeUpper(), L"MIXED CASE");
    EXPECT_EQ(CString(L"ÄBC").MakeLower(), L"Äbc"); // ASCII-only
    EXPECT_EQ(CString(L"abc").CompareNoCase(L"ABC"), 0);
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_GT(CString(L"b").Compare(L"B"), 0);
}

TEST(CString, FormatsWithTheLayerFormatter)
{
    CString s;
    s.Format(L"%s%d", L"Cap", 1);
    EXPECT_EQ(s, L"Cap1");
    s.AppendFormat(L"|%.2f|%hs", 2.5, "n");
    EXPECT_EQ(s, L"Cap1|2.50|n");
    // Formatting from the string's own text is safe.
    s.Format(L"<%s>", s.GetString());
    EXPECT_EQ(s, L"<Cap1|2.50|n>");

    // String objects passed straight to %s are read as their text.
    const CString name = L"Needle";
    const std::wstring wide = L"W";
    const std::string narrow = "n";
    s.Format(L"%s|%s|%hs|%d", name, wide, narrow, 3);
    EXPECT_EQ(s, L"Needle|W|n|3");
    s.Format(L"%s%s", s, name);
    EXPECT_EQ(s, L"Needle|W|n|3Needle");
    WCHAR buffer[16];
    EXPECT_EQ(FormatWideBounded(buffer, 16, L"[%s]", name), 8);
    EXPECT_STREQ(buffer, L"[Needle]");
}

TEST(CString, BufferAccessSetsTheLength)
{
    CString s = L"ab";
    LPWSTR p = s.GetBuffer(10);
    std::wcscpy(p, L"hello");
    // With no argument, the length is found from the terminator that was written into the buffer.
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"hello");
    EXPECT_EQ(s.GetLength(), 5);

    p = s.GetBuffer(0);
    p[1] = L'E';
    // The buffer holds "hEllo" here, and the explicit length cuts it to three.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"hEl");
    s.GetBuffer(2);
    s.ReleaseBuffer(99); // clamped to what the buffer holds
    EXPECT_EQ(s, L"hEl");
}

TEST(CString, WorksInContainersInUtf16Order)
{
    // In UTF-16 the emoji starts with the unit D83D, which is below FF5E, so it sorts first
    // although its code point is higher.
    std::vector<CString> names = {L"b", L"a", L"\U0001F600", L"\uFF5E"};
    std::set<CString> ordered(names.begin(), names.end());
    const std::vector<CString> expected = {L"a", L"b", L"\U0001F600", L"\uFF5E"};
    EXPECT_EQ(std::vector<CString>(ordered.begin(), ordered.end()), expected);

    std::map<CString, int> counts;
    ++counts[L"Cap1"];
    ++counts[CString(L"Cap") + L"1"];
    ++counts[L"cap1"];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[L"Cap1"], 2);
    EXPECT_TRUE(std::unordered_set<CString>({L"x", L"x"}).size() == 1);
}
