/*
 * Pins down the formatter's output for wide text, which follows the Microsoft meaning of the
 * conversions: %s and %c take wide arguments, while %hs, %S and %hc take narrow ones. One form
 * returns a string, the other fills a caller's buffer and reports -1 when the text does not fit.
 * The remaining tests cover %n, extreme widths and a locale with a decimal comma.
 */
#include "tests/support/Locale.h"
#include "platform/base/WideFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <unistd.h>

TEST(WideFormat, WideConversionsFollowThePlatform)
{
    struct Case {
        std::wstring got;
        const wchar_t* want;
    };
    // Each result is formatted while the table is built, then compared in the loop below. Narrow
    // arguments are read as UTF-8, so the bytes E6 8E A7 come out as one character.
    const Case cases[] = {
        {FormatWide(L"%s%d", L"Cap", 1), L"Cap1"},
        {FormatWide(L"%ls|%hs|%S", L"wide", "narrow", "also narrow"), L"wide|narrow|also narrow"},
        {FormatWide(L"%hs", "\xE6\x8E\xA7"), L"控"},
        {FormatWide(L"%c%c%hc", L'控', L'x', 'y'), L"控xy"},
        {FormatWide(L"[%5s][%-5s][%.2s][%*s]", L"ab", L"ab", L"abc", 3, L"z"), L"[   ab][ab   ][ab][  z]"},
        {FormatWide(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {FormatWide(L"state = %d", -42), L"state = -42"},
        {FormatWide(L"Unknown Error (%d) occurred.", 7), L"Unknown Error (7) occurred."},
        {FormatWide(L"%i %u %x %X %o", 5, 4000000000u, 255, 255, 8), L"5 4000000000 ff FF 10"},
        {FormatWide(L"%ld %lu", static_cast<LONG>(-5), static_cast<DWORD>(7)), L"-5 7"},
        {FormatWide(L"%lld %I64d %I64u", -9000000000LL, 9000000000LL, 18000000000ULL),
         L"-9000000000 9000000000 18000000000"},
        {FormatWide(L"%zu %Id", static_cast<size_t>(12), static_cast<intptr_t>(-3)), L"12 -3"},
        {FormatWide(L"%05d|%-4d|%+d|% d|%#x|%*d|%-*d|%.3d", 42, 7, 3, 3, 255, 4, 9, 3, 1, 5),
         L"00042|7   |+3| 3|0xff|   9|1  |005"},
        {FormatWide(L"%.2f %.0f %e %g %g", 3.14159, 2.7, 1234.5, 0.0001, 1e20),
         L"3.14 3 1.234500e+03 0.0001 1e+20"},
        {FormatWide(L"%8.3f|%-8.1f|%+.1f|%.*f", 3.14159, 2.0, 1.0, 2, 0.5), L"   3.142|2.0     |+1.0|0.50"},
        {FormatWide(L"%.1f", 1.0 / 0.0), L"inf"},
        {FormatWide(L"100%%"), L"100%"},
        {FormatWide(L"%p", reinterpret_cast<void*>(0xABCD)), L"000000000000ABCD"},
        {FormatWide(L"%y|%"), L"%y|%"}, // unknown conversion and dangling '%' stay as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);

    // The "%.Nf" formats the program builds at run time.
    const std::wstring built = FormatWide(L"%%.%df", 3);
    EXPECT_EQ(built, L"%.3f");
    EXPECT_EQ(FormatWide(built.c_str(), 2.0), L"2.000");
}

TEST(WideFormat, NeverWritesThroughPercentN)
{
    int target = 1234;
    // The pointer must still be consumed as an argument; otherwise %d would take it in place of
    // the 5.
    EXPECT_EQ(FormatWide(L"ab%nc%d", &target, 5), L"abc5");
    EXPECT_EQ(target, 1234);
}

TEST(WideFormat, BoundedFormTruncatesAndTerminates)
{
    WCHAR buffer[6];
    // The filler makes units that the formatter did not touch visible.
    std::wmemset(buffer, L'#', 6);
    // The full text, abcdef-12, has nine units; five of them and the NUL fill the buffer.
    EXPECT_EQ(FormatWideBounded(buffer, 6, L"%s-%d", L"abcdef", 12), -1);
    EXPECT_STREQ(buffer, L"abcde");

    std::wmemset(buffer, L'#', 6);
    EXPECT_EQ(FormatWideBounded(buffer, 6, L"%d", 12345), 5); // exactly fits with its NUL
    EXPECT_STREQ(buffer, L"12345");

    std::wmemset(buffer, L'#', 6);
    EXPECT_EQ(FormatWideBounded(buffer, 6, L"%d", 123456), -1); // one unit too many
    EXPECT_STREQ(buffer, L"12345");

    std::wmemset(buffer, L'#', 6);
    // With room for one unit only the NUL is written, and the filler after it must survive.
    EXPECT_EQ(FormatWideBounded(buffer, 1, L"%d", 1), -1);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(buffer[1], L'#');

    // Capacity 0 leaves no room even for the NUL, so nothing may be written.
    EXPECT_EQ(FormatWideBounded(buffer, 0, L"x"), -1);
    EXPECT_EQ(buffer[1], L'#');
    EXPECT_EQ(FormatWideBounded(nullptr, 6, L"x"), -1);
}

TEST(WideFormat, AbsurdWidthIsCappedNotAllocated)
{
    const std::wstring out = FormatWide(L"%999999999d|%.999999999f", 1, 1.0);
    // Honouring either number would produce about a billion characters.
    EXPECT_LT(out.size(), 20000u);
    EXPECT_EQ(out.substr(out.size() - 2), L"00");
}

TEST(WideFormat, DecimalPointIgnoresTheProcessLocale)
{
    test_support::DecimalCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.Error();
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 3.14159);
    // Proves that the comma locale is in effect; without it the checks below would pass for the
    // wrong reason.
    ASSERT_STREQ(probe, "3,14") << "the locale should use a decimal comma";

    EXPECT_EQ(FormatWide(L"%.2f", 3.14159), L"3.14");
    EXPECT_EQ(FormatWide(L"%g|%e", 0.5, 0.5), L"0.5|5.000000e-01");
    WCHAR buffer[16];
    FormatWideBounded(buffer, 16, L"%.1f", 9999.9);
    EXPECT_STREQ(buffer, L"9999.9");

    // The thread's own locale (uselocale) is left as it was.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");
}
