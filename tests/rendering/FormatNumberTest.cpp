/*
 * Checks number formatting and parsing against fixed tables, then runs the same tables again under
 * a locale whose decimal point is a comma. ExpectTable and ExpectParseTable hold the assertions,
 * so the plain run and the locale run of each function compare with identical expectations. The
 * locale object is built before the table runs and lives until the test returns.
 */
#include "tests/support/Locale.h"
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
        // Starting from non-empty text shows that the result replaces the string's content instead
        // of being appended to it.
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
    test_support::DecimalCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.Error();
    // Confirms that the C library really uses a comma now; otherwise the table would pass without
    // testing anything about the locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectTable();
}

namespace {

void ExpectParseTable()
{
    const double inf = std::numeric_limits<double>::infinity();
    // A run of 401 nines is about 1e401, beyond the largest double (about 1.8e308), so it must
    // give infinity even without an exponent.
    const std::wstring nines(401, L'9');
    const struct {
        std::wstring text;
        double expected;
    } cases[] = {
        {L"2.75", 2.75},
        {L"  -1.5x", -1.5},
        {L"+4", 4},
        {L".5", 0.5},
        {L"5.", 5},
        {L"3e2", 300},
        {L"3E-1", 0.3},
        {L"3e", 3},
        {L"3e+", 3},
        {L"1.2.3", 1.2},
        {L"1-2", 1},
        {L"2,75", 2}, // a comma ends the number in every locale
        {L"", 0},
        {L".", 0},
        {L"-", 0},
        {L"inf", 0},
        {L"-nan", 0},
        {L"0x1A", 0},
        {nines, inf},
        {L"-" + nines, -inf},
        {nines + L".5", inf},
        {L"1e400", inf},
        {L"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helper::ParseNumber(c.text.c_str()), c.expected) << std::string(c.text.begin(), c.text.end()).substr(0, 20);
    // 1e-320 is below the smallest normal double (about 2.2e-308) but still representable, whereas
    // the table's 1e-400 is too small even for a subnormal and becomes 0.
    EXPECT_GT(helper::ParseNumber(L"1e-320"), 0.0) << "a subnormal stays a number";
    EXPECT_EQ(helper::ParseNumber(nullptr), 0.0);
}

} // namespace

TEST(ParseNumber, ReadsTheLongestNumberPrefix)
{
    ExpectParseTable();
}

TEST(ParseNumber, DecimalPointIgnoresTheLocale)
{
    test_support::DecimalCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.Error();
    ExpectParseTable();
}
