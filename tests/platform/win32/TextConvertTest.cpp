/*
 * Checks conversion between wide text, UTF-8 and UTF-16 at two levels: the project's own
 * functions, and the Win32 calls with their size queries and error returns. Wide text is expected
 * to hold whole code points, so an emoji is one wchar_t but two UTF-16 units and four UTF-8 bytes.
 * Broken input turns into U+FFFD unless a call asks for refusal. Ordering and case mapping are
 * covered too, the latter under two process locales.
 */
#include "platform/base/TextConvert.h"
#include "tests/support/Locale.h"

#include <gtest/gtest.h>

#include <clocale>

#include <set>
#include <string>
#include <vector>

using namespace veltrano::text;

TEST(TextConvert, RoundTripsChineseAndEmojiThroughUtf8AndUtf16)
{
    const std::wstring texts[] = {L"控制层", L"a\U0001F600b", L"", L"plain ASCII"};
    for (const std::wstring& text : texts) {
        EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
        EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
    }
    EXPECT_EQ(ToUtf8(L"控制层"), "\xE6\x8E\xA7\xE5\x88\xB6\xE5\xB1\x82");
    EXPECT_EQ(ToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
    // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, go onto 0xD800 and its lower ten,
    // 0x200, onto 0xDC00.
    EXPECT_EQ(ToUtf16(L"\U0001F600"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(FromUtf16(std::u16string{0xD83D, 0xDE00}), L"\U0001F600");
}

TEST(TextConvert, InvalidInputBecomesReplacementCharacter)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::wstring wide;
    };
    // A cut-off but so far valid prefix collapses into one U+FFFD, as E6 8E does. Bytes that
    // cannot form a valid sequence are replaced one by one, so ED A0 80 gives three.
    const Case cases[] = {
        {"lone continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated sequence at end", "a\xE6\x8E", L"a\uFFFD"},
        {"truncated sequence mid-text", "\xE6\x8Ez", L"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", L"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.wide) << c.name;

    // Lone surrogates in wide or UTF-16 text, and values no code point has.
    EXPECT_EQ(ToUtf8(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}), "a\xEF\xBF\xBD" "b");
    // Needs a wchar_t wider than 16 bits: cut to 16, this value would be zero and not an invalid
    // code point.
    EXPECT_EQ(ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
    // The low surrogate comes first and the high one last, so neither has a partner and each is
    // replaced by itself.
    EXPECT_EQ(FromUtf16(std::u16string{0xDE00, u'x', 0xD83D}), L"\uFFFDx\uFFFD");
    EXPECT_EQ(ToUtf16(std::wstring(1, static_cast<wchar_t>(0xDC00))), std::u16string(1, 0xFFFD));
}

TEST(TextConvert, PlatformCallsQuerySizeWithNulThenConvert)
{
    // Both code pages must give the same bytes, so the ANSI page is expected to behave as UTF-8.
    for (UINT codePage : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        // A count of -1 takes the text up to and including its NUL, so the returned size can be
        // allocated as it is.
        const int bytes = WideCharToMultiByte(codePage, 0, L"控制层", -1, nullptr, 0, nullptr, nullptr);
        ASSERT_EQ(bytes, 10); // 9 bytes and the NUL
        std::vector<char> narrow(static_cast<size_t>(bytes));
        ASSERT_EQ(WideCharToMultiByte(codePage, 0, L"控制层", -1, narrow.data(), bytes, nullptr, nullptr), bytes);
        EXPECT_STREQ(narrow.data(), "\xE6\x8E\xA7\xE5\x88\xB6\xE5\xB1\x82");

        const int units = MultiByteToWideChar(codePage, 0, narrow.data(), -1, nullptr, 0);
        ASSERT_EQ(units, 4);
        std::vector<wchar_t> wide(static_cast<size_t>(units));
        ASSERT_EQ(MultiByteToWideChar(codePage, 0, narrow.data(), -1, wide.data(), units), units);
        EXPECT_STREQ(wide.data(), L"控制层");
    }
    // An explicit count converts exactly that many units, no NUL added.
    char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"abc", 2, out, 8, nullptr, nullptr), 2);
    // The filler left in the third byte shows that nothing was written after the two converted
    // ones.
    EXPECT_EQ(std::string(out, 3), "ab#");
}

TEST(TextConvert, PlatformCallsFailCleanly)
{
    char small[3] = {'#', '#', '#'};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"控", -1, small, 3, nullptr, nullptr), 0); // needs 4
    wchar_t wsmall[1] = {L'#'};
    // Two letters and the NUL need three units, so a buffer of one makes the call return 0.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, wsmall, 1), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, nullptr, 0), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 0, nullptr, 0), 0);
    // Of the negative counts, -1 has a meaning of its own; -2 is rejected.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -2, nullptr, 0), 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, nullptr, 0), 0);
    // A missing buffer is accepted only with size 0, the form that asks for the length.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 5), 0);
    // Substitution by default, failure when asked to refuse invalid input.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, nullptr, 0), 2);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, nullptr, 0), 0);
    const wchar_t lone[] = {static_cast<wchar_t>(0xD800), 0};
    // The lone surrogate becomes the three bytes of U+FFFD, and the NUL makes four.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, nullptr, 0, nullptr, nullptr), 0);
}

TEST(TextConvert, OrdersByUtf16CodeUnits)
{
    // U+FF5E sorts after U+1F600 in UTF-16 (0xFF5E > 0xD83D), before it by code point.
    const std::wstring fullwidth = L"\uFF5E";
    const std::wstring emoji = L"\U0001F600";
    EXPECT_GT(CompareUtf16(fullwidth, emoji), 0);
    EXPECT_LT(CompareUtf16(emoji, fullwidth), 0);
    // U+D7FF is the last unit below the surrogates, so it still sorts before the emoji's 0xD83D.
    EXPECT_LT(CompareUtf16(L"\uD7FF", emoji), 0);
    EXPECT_LT(CompareUtf16(L"ab", L"abc"), 0);
    EXPECT_EQ(CompareUtf16(L"控制层", L"控制层"), 0);
    EXPECT_LT(CompareUtf16(L"B", L"a"), 0); // exact, case-sensitive
    EXPECT_EQ(Utf16Length(L"a\U0001F600"), 3u);

    // Still a strict order when wide text holds values no code point has.
    const std::wstring beyond(1, static_cast<wchar_t>(0x20E000));
    // Cut to 16 bits, 0x20E000 would be 0xE000, and a comparison that dropped the high bits would
    // call the two equal.
    EXPECT_NE(CompareUtf16(L"\uE000", beyond), 0);
    EXPECT_EQ(CompareUtf16(L"\uE000", beyond), -CompareUtf16(beyond, L"\uE000"));

    EXPECT_EQ(CompareNoCaseAscii(L"Button", L"BUTTON"), 0);
    EXPECT_NE(CompareNoCaseAscii(L"\u00C4", L"\u00E4"), 0); // folding is ASCII-only
}

// The case mapping and letter test of the edit control and the shell's name
// matching read the same tables under the C locale and under the user's.
TEST(TextConvert, CaseAndLettersIgnoreTheProcessLocale)
{
    auto expectTable = [] {
        EXPECT_EQ(veltrano::text::UnicodeUpper(L'\u00E4'), L'\u00C4');
        EXPECT_EQ(veltrano::text::UnicodeLower(L'\u00C4'), L'\u00E4');
        EXPECT_EQ(veltrano::text::UnicodeLower(L'I'), L'i');
        EXPECT_EQ(veltrano::text::UnicodeUpper(L'i'), L'I');
        EXPECT_EQ(veltrano::text::UnicodeUpper(L'\u4E2D'), L'\u4E2D');
        EXPECT_TRUE(veltrano::text::UnicodeIsAlnum(L'\u00E9'));
        EXPECT_TRUE(veltrano::text::UnicodeIsAlnum(L'7'));
        EXPECT_FALSE(veltrano::text::UnicodeIsAlnum(L'-'));
        EXPECT_FALSE(veltrano::text::UnicodeIsAlnum(L'\u00B7'));
    };
    // The copy is needed because a later setlocale call may overwrite the string the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    expectTable();
    std::setlocale(LC_ALL, previous.c_str());
    test_support::DecimalCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.Error();
    expectTable();
}
