// The pages of the state elements beyond their rows. The lamp: its three
// lists edited together, the colour cycle of an added state, one to six
// states, a current index outside the lists, a placement no edit rounds.

#include "tests/settings/ElementPageFixture.h"

#include "model/StateIndicator.h"
#include "rendering/LampStates.h"
#include "settings/PageIndicatorState.h"

#include <gtest/gtest.h>

using page_test::ElementPageTest;

namespace {

using GGauge::GMbIndicatorState;

constexpr Gdiplus::ARGB kGreen = 0xFF7CFC00, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kGrey = 0xFFA3A3A3;

class StatePages : public ElementPageTest {
protected:
    // A press and release on cell `index` of the state row.
    void ClickCell(CIndicatorStateControl& row, int index)
    {
        const CRect cell = row.m_pictureRects[size_t(index)];
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        ::ClientToScreen(row.m_hWnd, &p);
        headless.MoveMouse(p.x, p.y);
        headless.Press();
        headless.Release();
        h->Idle();
    }
    // The "+" or "-" button of the state row reporting a click.
    void ClickButton(CIndicatorStateControl& row, CCartoonButton& button)
    {
        Send(row, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&button));
    }
};

} // namespace

// --- the lamp --------------------------------------------------------------------------

TEST(LampStateLists, ColourCycleOnAddAndTheThreeListsTogether)
{
    struct Cycle {
        Gdiplus::ARGB first;
        LampColours next;
    } cycle[] = {
        {kGreen, {kRed, 0xFF8B0000}},          {kRed, {kYellow, 0xFFEAC401}},
        {kYellow, {kGrey, 0xFF3C3C3C}},         {kGrey, {kGreen, 0xFF006400}},
        {0xFF123456, {kGreen, 0xFF006400}},
    };
    for (const Cycle& c : cycle) {
        const LampColours next = NextLampColours(c.first);
        EXPECT_EQ(next.first, c.next.first) << std::hex << c.first;
        EXPECT_EQ(next.second, c.next.second) << std::hex << c.first;
    }

    LampStateLists lists{{1, 3}, {kYellow, 0xFF202020}, {0xFF111111, 0xFF222222}};
    EXPECT_EQ(lists.AddAfter(0), 1) << "right after the selected state";
    EXPECT_EQ(lists.styles, (std::vector<int>{1, 1, 3})) << "of the selected state's look";
    EXPECT_EQ(lists.colours1, (std::vector<Gdiplus::ARGB>{kYellow, kGrey, 0xFF202020}));
    EXPECT_EQ(lists.colours2, (std::vector<Gdiplus::ARGB>{0xFF111111, 0xFF3C3C3C, 0xFF222222}));

    EXPECT_EQ(lists.Move(0, 2), 0);
    EXPECT_EQ(lists.styles, (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(lists.colours1, (std::vector<Gdiplus::ARGB>{0xFF202020, kYellow, kGrey}));
    EXPECT_EQ(lists.colours2, (std::vector<Gdiplus::ARGB>{0xFF222222, 0xFF111111, 0xFF3C3C3C}));
    EXPECT_EQ(lists.Move(5, 0), 0) << "a place outside the lists moves nothing";
    EXPECT_EQ(lists.styles, (std::vector<int>{3, 1, 1}));

    EXPECT_EQ(lists.Remove(0), 0) << "the front state: the new front is selected";
    EXPECT_EQ(lists.colours1, (std::vector<Gdiplus::ARGB>{kYellow, kGrey}));
    EXPECT_EQ(lists.Remove(1), 0);
    EXPECT_EQ(lists.Remove(0), 0);
    EXPECT_EQ(lists.Count(), 1) << "the last state stays";

    for (int i = 0; i < 8; ++i)
        lists.AddAfter(lists.Count() - 1);
    EXPECT_EQ(lists.Count(), kLampMaxStates);

    // A lamp whose colour lists fell short is edited as its byte form has it.
    GMbIndicatorState lamp;
    lamp.m_colours2.pop_back();
    const LampStateLists padded = LampStateLists::Of(lamp);
    EXPECT_EQ(padded.colours2.size(), 2u);
    EXPECT_EQ(padded.colours2[1], 0u);
}

TEST_F(StatePages, LampStatesAreAddedDeletedAndSelectedAsTheButtonsAllow)
{
    Open(GGauge::GT_INDICATOR_STATE);
    auto& page = Page<CDlgSetting_IndicatorState>();
    auto& lamp = Element<GMbIndicatorState>();
    CIndicatorStateControl& row = page.m_states;
    ASSERT_EQ(lamp.GetStateCount(), 3);
    EXPECT_EQ(row.m_nSelected, 1);

    // A cell selection shows that state at once and records nothing.
    const int refreshes = h->designer.refreshes;
    ClickCell(row, 0);
    EXPECT_EQ(lamp.m_current, 0);
    EXPECT_EQ(h->UndoSteps(), 0u);
    EXPECT_GT(h->designer.refreshes, refreshes);
    EXPECT_EQ(Row(265).color->m_color, kGreen) << "the buttons show the selected state";
    EXPECT_EQ(Row(232).picker->m_selectedId, GaugeV3::STATE_CIRCULAR);

    // Each add follows the colour cycle after the selected state, with its
    // look, and makes the new state the one shown.
    const auto before = h->Bytes();
    for (Gdiplus::ARGB expected : {kRed, kYellow, kGrey}) {
        ClickButton(row, row.m_btnAdd);
        const int added = lamp.m_current;
        EXPECT_EQ(lamp.m_colours1[size_t(added)], expected);
        EXPECT_EQ(lamp.m_styles[size_t(added)], GaugeV3::STATE_CIRCULAR);
        EXPECT_EQ(row.m_nSelected, added);
        EXPECT_EQ(Row(265).color->m_color, expected);
    }
    EXPECT_EQ(lamp.GetStateCount(), 6);
    EXPECT_EQ(lamp.m_current, 3);
    EXPECT_EQ(h->UndoSteps(), 3u);
    EXPECT_TRUE(row.m_btnAdd.m_bDisabled) << "six states";
    h->page->SendMessage(WM_STATE_ADD);
    EXPECT_EQ(lamp.GetStateCount(), 6);
    EXPECT_EQ(h->UndoSteps(), 3u);

    for (int i = 0; i < 5; ++i)
        ClickButton(row, row.m_btnDelete);
    EXPECT_EQ(lamp.GetStateCount(), 1);
    EXPECT_TRUE(row.m_btnDelete.m_bDisabled) << "one state";
    EXPECT_FALSE(row.m_btnAdd.m_bDisabled);
    h->page->SendMessage(WM_STATE_DELETE);
    EXPECT_EQ(lamp.GetStateCount(), 1);

    for (int i = 0; i < 8; ++i)
        g_pDataMgr->Undo();
    EXPECT_EQ(h->Bytes(), before);
    EXPECT_EQ(row.m_ids.size(), 3u) << "the cells follow the undo";
}

TEST_F(StatePages, LampIndexOutsideItsStatesAndItsPlacementPassThroughEdits)
{
    Open(GGauge::GT_INDICATOR_STATE);
    auto& page = Page<CDlgSetting_IndicatorState>();
    auto& lamp = Element<GMbIndicatorState>();
    lamp.m_placement = GaugeV3::Position(4, 42.345f, 41.875f, 16.0625f, 15.95f);
    lamp.SetIntValue(7);
    Reload();
    EXPECT_EQ(page.m_states.m_nSelected, 2) << "the last state";
    EXPECT_EQ(Row(265).color->m_color, kRed);
    EXPECT_EQ(Row(232).picker->m_selectedId, GaugeV3::STATE_CIRCULAR2);

    const Gdiplus::RectF placement = lamp.m_placement;
    h->SetColor(*Row(264).color, 0xFF0000FF);
    EXPECT_EQ(lamp.m_colours2[2], 0xFF0000FFu);
    EXPECT_EQ(lamp.m_current, 2) << "the edited state is the one shown";
    EXPECT_TRUE(Gdiplus::RectF(lamp.m_placement).Equals(placement)) << "not rounded to one decimal";
    EXPECT_EQ(lamp.m_wholeLayer, 0);

    // A drag moves a state's look and both colours together.
    h->page->SendMessage(WM_STATE_MOVED, 0, 2);
    EXPECT_EQ(lamp.m_styles, (std::vector<int>{GaugeV3::STATE_CIRCULAR2, GaugeV3::STATE_CIRCULAR, GaugeV3::STATE_RECT}));
    EXPECT_EQ(lamp.m_colours1[0], kRed);
    EXPECT_EQ(lamp.m_colours2[0], 0xFF0000FFu);
    EXPECT_EQ(lamp.m_current, 0);
    EXPECT_EQ(h->UndoSteps(), 2u);
    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    EXPECT_EQ(lamp.m_current, 7) << "undo brings the index back as it was";
}
