#include "rendering/FormatNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

struct Case {
    double value;
    int decimals;
    const wchar_t* expected;
};

const Case kCases[] = {
    // Whole numbers are truncated toward zero, in any magnitude.
    {2.5, 0, L"2"},
    {-2.5, 0, L"-2"},
    {-0.4, 0, L"0"},
    {0.99, 0, L"0"},
    {-7.99, 0, L"-7"},
    {3e9, 0, L"3000000000"},
    {-3e9, 0, L"-3000000000"},
    {1e12, 0, L"1000000000000"},
    {-1e12, 0, L"-1000000000000"},
    {1e12 + 0.75, 0, L"1000000000000"},
    {7.9, -2, L"7"}, // a negative count counts as 0
    // Other counts: fixed point, rounded.
    {2.5, 2, L"2.50"},
    {-0.004, 2, L"-0.00"},
    {2.675, 2, L"2.67"}, // the binary value lies below 2.675
    {1234.5678, 1, L"1234.6"},
    {1e12, 1, L"1000000000000.0"},
    {0.1, 20, L"0.10000000000000000555"},
    // Non-finite values.
    {std::numeric_limits<double>::quiet_NaN(), 0, L"nan"},
    {std::numeric_limits<double>::quiet_NaN(), 2, L"nan"},
    {std::numeric_limits<double>::infinity(), 0, L"inf"},
    {-std::numeric_limits<double>::infinity(), 3, L"-inf"},
};

void ExpectTable()
{
    for (const Case& c : kCases) {
        CString out(L"previous text");
        helper::FormatNumber(c.value, out, c.decimals);
        EXPECT_EQ(out, c.expected) << c.value << " with " << c.decimals << " decimals";
    }
}

} // namespace

TEST(FormatNumber, WritesTheTable)
{
    ExpectTable();
}

TEST(FormatNumber, AbsurdCountStaysBounded)
{
    CString out;
    helper::FormatNumber(1.5, out, std::numeric_limits<int>::max());
    EXPECT_EQ(out.Left(4), L"1.50");
    EXPECT_LT(out.GetLength(), 100);
}

TEST(FormatNumber, DecimalPointIgnoresTheLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_ALL, name)) {
            comma = name;
            break;
        }
    }
    if (!comma)
        GTEST_SKIP() << "no decimal-comma locale installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectTable();
    std::setlocale(LC_ALL, previous.c_str());
}
