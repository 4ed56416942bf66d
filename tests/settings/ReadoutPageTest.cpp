// The readout page's cells and decimals: a pair that fits is recorded, one
// that does not records nothing and both edits show the readout's pair
// again; the cell count keeps to 1..20. Slanted digits reach the style
// thumbnails with the same edit.

#include "tests/settings/ElementPageFixture.h"

#include "model/ReadoutMember.h"
#include "settings/PageReadout.h"

#include <gtest/gtest.h>

using page_test::ElementPageTest;

namespace {

// The pair's two row ids; a case's edit column holds one of them, and Row() finds the control by
// it.
constexpr int kDigits = 285;
constexpr int kDecimals = 286;

class ReadoutPage : public ElementPageTest {};

} // namespace

// The table pins the rule at its edges: with decimals, digits must be at least decimals + 2, so
// 6/4 fits and 5/4 does not. Without decimals a single cell is enough, as 1/0 shows.
TEST(ReadoutDigits, FitOnlyWithRoomForASignAndAWholeDigit)
{
    struct Case {
        int digits, decimals;
        bool fits;
    } cases[] = {
        {6, 4, true},  {5, 4, false}, {7, 5, true},  {6, 5, false}, {1, 0, true},   {20, 0, true},
        {20, 18, true}, {20, 19, false}, {21, 0, false}, {0, 0, false}, {3, 1, true}, {2, 1, false},
        {8, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutDigitsFit(c.digits, c.decimals), c.fits) << c.digits << " digits, " << c.decimals;
}

TEST_F(ReadoutPage, ARefusedPairRecordsNothingAndBothEditsShowTheLastPair)
{
    // A typed digit count is clamped to 1..20 before the pair is judged: 30 is stored as 20, while
    // 0 becomes 1, which is refused beside 2 decimals but stored beside none. Decimals of -1 are
    // refused, not raised to 0, and text without a number counts as 0.
    struct Case {
        int digits, decimals; // the readout's pair before
        int edit;
        const wchar_t* typed;
        int storedDigits, storedDecimals; // the pair after; the pair before when refused
    } cases[] = {
        {6, 1, kDecimals, L"4", 6, 4},  {6, 4, kDigits, L"5", 6, 4},  {4, 1, kDecimals, L"3", 4, 1},
        {7, 0, kDecimals, L"5", 7, 5},  {7, 5, kDigits, L"6", 7, 5},  {6, 0, kDigits, L"1", 1, 0},
        {6, 2, kDigits, L"30", 20, 2},  {6, 2, kDigits, L"0", 6, 2},  {3, 0, kDigits, L"0", 1, 0},
        {6, 2, kDecimals, L"-1", 6, 2}, {6, 2, kDecimals, L"abc", 6, 0},
    };
    Open(GGauge::GT_NUMERICAL_LED);
    auto& led = Element<GGauge::GMbNumericalLed>();
    for (const Case& c : cases) {
        // The fields are written directly, so Reload has to bring the new pair into the edits, and
        // the history is cleared so that the count below covers only the typed edit.
        led.m_digitCount = c.digits;
        led.m_decimals = c.decimals;
        Reload();
        ClearHistory();
        // Deriving this from the table works only while no accepted case types the value already
        // held.
        const bool refused = c.storedDigits == c.digits && c.storedDecimals == c.decimals;
        h->Type(*Row(c.edit).number, c.typed);
        const std::string which = std::to_string(c.digits) + "/" + std::to_string(c.decimals) + " typing " +
                                  CString(c.typed).ToUtf8() + " into " + std::to_string(c.edit);
        EXPECT_EQ(led.m_digitCount, c.storedDigits) << which;
        EXPECT_EQ(led.m_decimals, c.storedDecimals) << which;
        EXPECT_EQ(h->UndoSteps(), refused ? 0u : 1u) << which;
        EXPECT_EQ(Shown(*Row(kDigits).number), c.storedDigits) << which;
        EXPECT_EQ(Shown(*Row(kDecimals).number), c.storedDecimals) << which;
        // The edit's stored number is checked apart from what it shows, since a refusal could
        // restore one and leave the other stale.
        EXPECT_EQ(Row(kDigits).number->m_dValue, c.storedDigits) << which;
        EXPECT_EQ(Row(kDecimals).number->m_dValue, c.storedDecimals) << which;
    }
}

TEST_F(ReadoutPage, SlantedDigitsReachTheStyleThumbnailsInOneCommand)
{
    Open(GGauge::GT_NUMERICAL_LED);
    auto& led = Element<GGauge::GMbNumericalLed>();
    CBtnSelectOne& styles = *Row(232).picker;
    // Renders the options afresh and samples every third pixel of the first one, 57 by 15 colours;
    // empty when there is no bitmap to read.
    auto face = [&] {
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        styles.m_provider->RenderItems(pictures, ids, 170, 45, led.m_style);
        Gdiplus::Bitmap* bitmap = pictures.empty() ? nullptr : dynamic_cast<Gdiplus::Bitmap*>(pictures[0]->image);
        std::vector<uint32_t> pixels;
        for (int y = 0; bitmap && y < 45; y += 3)
            for (int x = 0; x < 170; x += 3) {
                Gdiplus::Color c;
                bitmap->GetPixel(x, y, &c);
                pixels.push_back(c.GetValue());
            }
        // The colours are copied out by now, so the pictures can go.
        FreeOptionPictures(pictures, ids);
        return pixels;
    };
    const auto slanted = face();
    // Two empty samples would compare equal and let the check after the undo pass without a
    // picture.
    ASSERT_FALSE(slanted.empty());
    h->Click(*h->page, 251);
    EXPECT_EQ(led.m_italic, 0);
    EXPECT_EQ(h->UndoSteps(), 1u);
    EXPECT_NE(face(), slanted) << "the thumbnails follow the slant";
    // One undo must bring back the slanted thumbnails too, pixel for pixel.
    g_pDataMgr->Undo();
    EXPECT_EQ(face(), slanted);
}
