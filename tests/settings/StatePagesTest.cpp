// The pages of the state elements beyond their rows. The lamp: its three
// lists edited together, the colour cycle of an added state, one to six
// states, a current index outside the lists, a placement no edit rounds. The
// picture button and indicator: every pending change on a copy, a cell
// selection that records nothing, the user's picture read once and applied
// with the change, a picture button keeping to the states its preset gives.

#include "tests/settings/ElementPageFixture.h"

#include "model/ImageState.h"
#include "model/StateIndicator.h"
#include "rendering/ImageCodec.h"
#include "rendering/LampStates.h"
#include "rendering/Pictures.h"
#include "settings/PageImageStates.h"
#include "settings/PageIndicatorState.h"

#include <gtest/gtest.h>

using page_test::ElementPageTest;

namespace {

using GGauge::GMbImageBtnEx;
using GGauge::GMbImageState;
using GGauge::GMbIndicatorState;
using GGauge::STYLE_USER_PICTURE;

// The first colours of the lamp's cycle, as ARGB. An added state takes the colour after the
// selected one: green, red, yellow, grey, then green again.
constexpr Gdiplus::ARGB kGreen = 0xFF7CFC00, kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kGrey = 0xFFA3A3A3;

class StatePages : public ElementPageTest {
protected:
    // A press and release on cell `index` of the state row.
    void ClickCell(CIndicatorStateControl& row, int index)
    {
        // The index must be one of the cells the row has laid out, as it is not checked. The
        // rectangles are in the row's client coordinates, while the mouse needs screen
        // coordinates.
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
        // Sends the notification itself instead of moving the mouse; WPARAM tells the row which of
        // its two buttons it came from.
        Send(row, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&button));
    }
    static std::vector<int> Styles(const GMbImageState& e)
    {
        std::vector<int> out;
        for (const auto& s : e.m_states)
            out.push_back(s->m_style);
        return out;
    }
    static std::vector<int> FillTypes(const GMbImageState& e)
    {
        std::vector<int> out;
        for (const auto& s : e.m_states)
            out.push_back(s->m_fillType);
        return out;
    }
    // Gives 0 both for a state that does not exist and for one without a picture. The tests use
    // pictures of different widths and recognise them by this number.
    static int PictureWidth(const GMbImageState& e, int state)
    {
        Gdiplus::Image* image = e.GetState(state) ? e.GetState(state)->m_picture.Image().image : nullptr;
        return image ? int(image->GetWidth()) : 0;
    }
};

} // namespace

// --- the lamp --------------------------------------------------------------------------

TEST(LampStateLists, ColourCycleOnAddAndTheThreeListsTogether)
{
    // The colour of the selected state and the pair the next added state should get. The last
    // entry is a colour outside the cycle, which starts it again at green.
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

    // Two states with a different value in every place, so that a list edited out of step with the
    // others would show. Yellow is selected for the add, so the new state must be grey with
    // 0xFF3C3C3C.
    LampStateLists lists{{1, 3}, {kYellow, 0xFF202020}, {0xFF111111, 0xFF222222}};
    EXPECT_EQ(lists.AddAfter(0), 1) << "right after the selected state";
    EXPECT_EQ(lists.styles, (std::vector<int>{1, 1, 3})) << "of the selected state's look";
    EXPECT_EQ(lists.colours1, (std::vector<Gdiplus::ARGB>{kYellow, kGrey, 0xFF202020}));
    EXPECT_EQ(lists.colours2, (std::vector<Gdiplus::ARGB>{0xFF111111, 0xFF3C3C3C, 0xFF222222}));

    // The first argument is the new place and the second the old one: state 2 goes to the front,
    // the other two shift back by one, and its new index is returned.
    EXPECT_EQ(lists.Move(0, 2), 0);
    EXPECT_EQ(lists.styles, (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(lists.colours1, (std::vector<Gdiplus::ARGB>{0xFF202020, kYellow, kGrey}));
    EXPECT_EQ(lists.colours2, (std::vector<Gdiplus::ARGB>{0xFF222222, 0xFF111111, 0xFF3C3C3C}));
    EXPECT_EQ(lists.Move(5, 0), 0) << "a place outside the lists moves nothing";
    EXPECT_EQ(lists.styles, (std::vector<int>{3, 1, 1}));

    EXPECT_EQ(lists.Remove(0), 0) << "the front state: the new front is selected";
    EXPECT_EQ(lists.colours1, (std::vector<Gdiplus::ARGB>{kYellow, kGrey}));
    // Removing the last of two states selects the one before it, index 0. The next call finds a
    // single state and must leave it.
    EXPECT_EQ(lists.Remove(1), 0);
    EXPECT_EQ(lists.Remove(0), 0);
    EXPECT_EQ(lists.Count(), 1) << "the last state stays";

    for (int i = 0; i < 8; ++i)
        lists.AddAfter(lists.Count() - 1);
    // Eight adds to the one remaining state would make nine, so the count shows that AddAfter
    // stops at the limit.
    EXPECT_EQ(lists.Count(), kLampMaxStates);

    // A lamp whose colour lists fell short is edited as its byte form has it.
    GMbIndicatorState lamp;
    lamp.m_colours2.pop_back();
    // The second colour list is one entry short here. Of fills the gap with 0, so the lists can
    // again be edited by a common index.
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
    // Row 265 shows the state's first colour; row 264, used in the next test, shows its second.
    EXPECT_EQ(Row(265).color->m_color, kGreen) << "the buttons show the selected state";
    EXPECT_EQ(Row(232).picker->m_selectedId, GaugeV3::STATE_CIRCULAR);

    // Each add follows the colour cycle after the selected state, with its
    // look, and makes the new state the one shown.
    const auto before = h->Bytes();
    // The selection starts on the green state 0, and each add selects the state it made. So red
    // goes to index 1, yellow to 2 and grey to 3, in front of the two old states that followed.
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
    // Sent straight to the page, past the disabled button, to show that the page keeps the limit
    // itself. The refused add must not be recorded either.
    h->page->SendMessage(WM_STATE_ADD);
    EXPECT_EQ(lamp.GetStateCount(), 6);
    EXPECT_EQ(h->UndoSteps(), 3u);

    for (int i = 0; i < 5; ++i)
        ClickButton(row, row.m_btnDelete);
    // Five deletes take the six states down to one. The message below then asks the page directly
    // for a sixth, which it must refuse.
    EXPECT_EQ(lamp.GetStateCount(), 1);
    EXPECT_TRUE(row.m_btnDelete.m_bDisabled) << "one state";
    EXPECT_FALSE(row.m_btnAdd.m_bDisabled);
    h->page->SendMessage(WM_STATE_DELETE);
    EXPECT_EQ(lamp.GetStateCount(), 1);

    // Three adds and five deletes make eight commands, which the history of ten can still undo
    // completely.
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
    // These numbers have more than one decimal, so an edit that wrote back the rounded values
    // shown on the page would change them.
    lamp.m_placement = GaugeV3::Position(4, 42.345f, 41.875f, 16.0625f, 15.95f);
    // The lamp has three states, so 7 names none of them. The page must cope by showing the last
    // one, index 2, without changing the lamp.
    lamp.SetIntValue(7);
    // The lamp was changed directly and not through a command, so the page has to be loaded again
    // to show it.
    Reload();
    EXPECT_EQ(page.m_states.m_nSelected, 2) << "the last state";
    EXPECT_EQ(Row(265).color->m_color, kRed);
    EXPECT_EQ(Row(232).picker->m_selectedId, GaugeV3::STATE_CIRCULAR2);

    const Gdiplus::RectF placement = lamp.m_placement;
    // An edit of the second colour goes to state 2, the one the page shows, and the same command
    // replaces the stray index 7 with 2.
    h->SetColor(*Row(264).color, 0xFF0000FF);
    EXPECT_EQ(lamp.m_colours2[2], 0xFF0000FFu);
    EXPECT_EQ(lamp.m_current, 2) << "the edited state is the one shown";
    EXPECT_TRUE(Gdiplus::RectF(lamp.m_placement).Equals(placement)) << "not rounded to one decimal";
    EXPECT_EQ(lamp.m_wholeLayer, 0);

    // A drag moves a state's look and both colours together.
    h->page->SendMessage(WM_STATE_MOVED, 0, 2);
    // WPARAM is the new place and LPARAM the old one, so state 2 moves to the front and the other
    // two follow in their old order.
    EXPECT_EQ(lamp.m_styles, (std::vector<int>{GaugeV3::STATE_CIRCULAR2, GaugeV3::STATE_CIRCULAR, GaugeV3::STATE_RECT}));
    EXPECT_EQ(lamp.m_colours1[0], kRed);
    EXPECT_EQ(lamp.m_colours2[0], 0xFF0000FFu);
    EXPECT_EQ(lamp.m_current, 0);
    EXPECT_EQ(h->UndoSteps(), 2u);
    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    // The first undo takes back the drag and the second the colour edit, which had also changed
    // the index from 7 to 2.
    EXPECT_EQ(lamp.m_current, 7) << "undo brings the index back as it was";
}

// --- picture states --------------------------------------------------------------------

TEST(PendingStateChanges, EachKindOnTheCopy)
{
    veltrano::backend::Headless headless;
    GPictureHolder picture;
    // The width of 21 marks this picture; the last loop of the test looks for it.
    picture.Attach(new Gdiplus::Bitmap(21, 13, Gdiplus::PixelFormat32bppARGB));
    // Makes a picture indicator with one state for each style given. The current index is set
    // last, when the states it refers to exist.
    auto lamps = [](std::vector<int> styles, int current) {
        auto e = std::make_unique<GMbImageState>();
        for (int s : styles)
            e->AddState(s);
        e->SetIntValue(current);
        return e;
    };
    // Preset 2 comes first because it supplies the two states. The loop only removes states, from
    // the end, so a case can ask for two, one or none.
    auto button = [](int preset, int states, int current) {
        auto b = std::make_unique<GMbImageBtnEx>();
        b->ApplyPreset(2);
        b->ApplyPreset(preset); // the user's preset keeps the states
        while (b->GetStateCount() > states)
            b->RemoveState(b->GetStateCount() - 1);
        b->SetIntValue(current);
        return b;
    };
    // The members from state to from are copied into the change; styles, fillTypes, current and
    // preset are what the element must hold afterwards.
    struct Case {
        const char* what;
        std::unique_ptr<GMbImageState> element;
        StateChange kind;
        int state, style, placement, to, from;
        std::vector<int> styles, fillTypes;
        int current, preset;
    };
    const int F = 100, S = 101, U = STYLE_USER_PICTURE;
    // An added state takes the style after the selected one, in a cycle of 0 to 3: after style 1
    // comes 2, after style 3 comes 0. The cases with six states, with a single state and with a
    // move from place 4 expect the element to stay as it was.
    Case cases[] = {
        {"add after 1", lamps({1, 3}, 0), StateChange::Add, 0, 0, 0, 0, 0, {1, 2, 3}, {F, F, F}, 1, -1},
        {"add after 3", lamps({1, 3}, 1), StateChange::Add, 1, 0, 0, 0, 0, {1, 3, 0}, {F, F, F}, 2, -1},
        {"add to six", lamps({0, 1, 2, 3, 0, 1}, 2), StateChange::Add, 2, 0, 0, 0, 0, {0, 1, 2, 3, 0, 1}, {F, F, F, F, F, F}, 2, -1},
        {"delete front", lamps({1, 3, 2}, 0), StateChange::Delete, 0, 0, 0, 0, 0, {3, 2}, {F, F}, 0, -1},
        {"delete last", lamps({1, 3, 2}, 2), StateChange::Delete, 2, 0, 0, 0, 0, {1, 3}, {F, F}, 1, -1},
        {"delete the only", lamps({2}, 0), StateChange::Delete, 0, 0, 0, 0, 0, {2}, {F}, 0, -1},
        {"move 2 to 0", lamps({1, 3, 2}, 2), StateChange::Move, 2, 0, 0, 0, 2, {2, 1, 3}, {F, F, F}, 0, -1},
        {"move from outside", lamps({1, 3}, 0), StateChange::Move, 0, 0, 0, 0, 4, {1, 3}, {F, F}, 0, -1},
        {"user picture", lamps({1, 3, 2}, 1), StateChange::UserPicture, 1, U, 0, 0, 0, {1, U, 2}, {F, F, F}, 1, -1},
        {"style", lamps({1, 3}, 1), StateChange::Style, 1, 0, 0, 0, 0, {1, 0}, {F, F}, 1, -1},
        {"placement", lamps({1, 3}, 0), StateChange::Placement, 0, 0, S, 0, 0, {1, 3}, {S, F}, 0, -1},
        {"button preset", button(2, 2, 1), StateChange::Style, 1, 6, 0, 0, 0, {-1, -1}, {F, F}, 1, 6},
        {"button own picture chosen in the picker", button(2, 2, 1), StateChange::UserPicture, 1, U, 0, 0, 0, {U, U}, {F, F}, 1, U},
        {"button own picture replaced", button(U, 2, 1), StateChange::UserPicture, 1, U, 0, 0, 0, {-1, U}, {F, F}, 1, U},
        {"one-state button", button(2, 1, 0), StateChange::UserPicture, 0, U, 0, 0, 0, {U, U}, {F, F}, 0, U},
        {"button without states", button(2, 0, 0), StateChange::UserPicture, 0, U, 0, 0, 0, {U, U}, {F, F}, 0, U},
    };
    for (Case& c : cases) {
        PendingStateChange change;
        change.kind = c.kind;
        change.state = c.state;
        change.style = c.style;
        change.placement = c.placement;
        change.to = c.to;
        change.from = c.from;
        // The change owns its picture, so every case gets a holder of its own and the original
        // remains for the next.
        if (c.kind == StateChange::UserPicture)
            change.picture = std::make_unique<GPictureHolder>(picture);
        // A button whose preset was built in takes the user's picture for both states, {U, U}. If
        // the preset was the user's already, only the chosen state changes, {-1, U}. A button with
        // one state or none ends up with two.
        change.PerformOn(*c.element);
        std::vector<int> styles, fills;
        for (const auto& s : c.element->m_states) {
            styles.push_back(s->m_style);
            fills.push_back(s->m_fillType);
        }
        EXPECT_EQ(styles, c.styles) << c.what;
        EXPECT_EQ(fills, c.fillTypes) << c.what;
        EXPECT_EQ(c.element->m_current, c.current) << c.what;
        // An indicator has no preset and stays at -1; a button reports the preset it was given, or
        // the user's.
        EXPECT_EQ(c.element->m_presetNumber, c.preset) << c.what;
        for (size_t i = 0; i < styles.size(); ++i) {
            Gdiplus::Image* image = c.element->GetState(int(i))->m_picture.Image().image;
            if (styles[i] == U) {
                ASSERT_NE(image, nullptr) << c.what << " state " << i;
                EXPECT_EQ(image->GetWidth(), 21u) << c.what << " state " << i;
            }
        }
    }
}

TEST_F(StatePages, PictureIndicatorTakesTheUserPictureOnceForTheCurrentState)
{
    Open(GGauge::GT_IMAGE_STATE);
    auto& page = Page<CDlgSetting_ImageState>();
    auto& element = Element<GMbImageState>();
    CBtnSelectOne& styles = *Row(232).picker;
    ASSERT_EQ(Styles(element), (std::vector<int>{1, STYLE_USER_PICTURE, 2}));
    EXPECT_TRUE(page.m_background.m_custom.m_bDisabled) << "a built-in picture is selected";

    // Selecting the user-picture state: nothing recorded, the panel offers a
    // new picture and shows the state's placement.
    ClickCell(page.m_states, 1);
    // A selection changes the element at once but makes no undo step, so the steps counted below
    // come from edits alone.
    EXPECT_EQ(element.m_current, 1);
    EXPECT_EQ(h->UndoSteps(), 0u);
    EXPECT_EQ(styles.m_selectedId, STYLE_USER_PICTURE);
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled);
    EXPECT_EQ(page.m_background.PicturePlacement(), 101);

    // Fit for this state alone.
    h->Pick(page.m_background.m_placement, 100);
    // Only state 1 had placement 101, so three times 100 means that it changed and the others
    // stayed.
    EXPECT_EQ(FillTypes(element), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(h->UndoSteps(), 1u);

    // The user's cell on state 0: one file, one command, state 0 alone.
    ClickCell(page.m_states, 0);
    // Requests add up over the whole test, so the number before the pick is kept and the check
    // looks for exactly one more.
    const size_t asked = veltrano::shell::FileOpenRequests().size();
    veltrano::shell::ScriptFileOpenAnswers({files.Png(17, 11)});
    h->Pick(styles, STYLE_USER_PICTURE);
    EXPECT_EQ(veltrano::shell::FileOpenRequests().size(), asked + 1) << "the file is asked for once";
    EXPECT_EQ(Styles(element), (std::vector<int>{STYLE_USER_PICTURE, STYLE_USER_PICTURE, 2}));
    EXPECT_EQ(PictureWidth(element, 0), 17);
    // State 1 shows a user picture as well. It must keep its own, as the new one is for the
    // current state alone.
    EXPECT_NE(PictureWidth(element, 1), 17);
    EXPECT_EQ(h->UndoSteps(), 2u);
    // A picture left in the pending change could be applied again by a later edit.
    EXPECT_EQ(page.m_change.picture, nullptr) << "applied and gone";
    EXPECT_EQ(page.m_change.kind, StateChange::None);

    // The panel's button, with a file too large to open: nothing.
    const auto before = h->Bytes();
    veltrano::shell::ScriptFileOpenAnswers({files.AbsurdPng()});
    Send(page.m_background, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&page.m_background.m_custom));
    EXPECT_EQ(h->Bytes(), before);
    EXPECT_EQ(h->UndoSteps(), 2u);
    EXPECT_EQ(page.m_change.picture, nullptr);

    // Six states at most, one at least, as the buttons show.
    for (int i = 0; i < 4; ++i)
        Send(page.m_states, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&page.m_states.m_btnAdd));
    // The fourth add finds six states and is refused; likewise the last of the six deletes below
    // finds only one state.
    EXPECT_EQ(element.GetStateCount(), 6);
    EXPECT_TRUE(page.m_states.m_btnAdd.m_bDisabled);
    for (int i = 0; i < 6; ++i)
        Send(page.m_states, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&page.m_states.m_btnDelete));
    EXPECT_EQ(element.GetStateCount(), 1);
    EXPECT_TRUE(page.m_states.m_btnDelete.m_bDisabled);
    EXPECT_EQ(h->UndoSteps(), 10u) << "three adds and five deletes after the first two";
}

TEST_F(StatePages, PictureButtonKeepsThePresetsStatesAndTakesTheUserPictureForBoth)
{
    Open(GGauge::GT_IMAGE_BTN_EX);
    auto& page = Page<CDlgSetting_ImageBtn>();
    auto& button = Element<GMbImageBtnEx>();
    CBtnSelectOne& presets = *Row(232).picker;
    EXPECT_TRUE(page.m_states.m_btnAdd.m_bDisabled);
    EXPECT_TRUE(page.m_states.m_btnDelete.m_bDisabled);
    EXPECT_FALSE(page.m_background.IsWindowEnabled()) << "built-in pictures";
    // Sent to the page directly, since both buttons are disabled: the page itself must refuse to
    // change the number of states.
    h->page->SendMessage(WM_STATE_ADD);
    h->page->SendMessage(WM_STATE_DELETE);
    EXPECT_EQ(button.GetStateCount(), 2);
    EXPECT_EQ(h->UndoSteps(), 0u);

    // Preset 6: the green lamp and the dark one, the current state kept.
    h->Pick(presets, 6);
    EXPECT_EQ(button.m_presetNumber, 6);
    EXPECT_EQ(button.m_current, 1);
    // A new button with preset 6 serves as the reference, so the test needs no picture data of its
    // own.
    GMbImageBtnEx expected;
    expected.ApplyPreset(6);
    EXPECT_TRUE(SamePicture(button.GetState(0)->m_picture.Image().image, expected.GetState(0)->m_picture.Image().image));

    // The user's cell, cancelled: the picker shows preset 6 again.
    veltrano::shell::ScriptFileOpenAnswers({std::nullopt});
    h->Pick(presets, STYLE_USER_PICTURE);
    EXPECT_EQ(presets.m_selectedId, 6);
    // The one step is the change to preset 6; the cancelled choice added none.
    EXPECT_EQ(h->UndoSteps(), 1u);

    // Chosen: both states show it, the preset is the user's, the panel opens.
    veltrano::shell::ScriptFileOpenAnswers({files.Png(30, 20)});
    h->Pick(presets, STYLE_USER_PICTURE);
    EXPECT_EQ(button.m_presetNumber, STYLE_USER_PICTURE);
    EXPECT_EQ(Styles(button), (std::vector<int>{STYLE_USER_PICTURE, STYLE_USER_PICTURE}));
    EXPECT_EQ(PictureWidth(button, 0), 30);
    EXPECT_EQ(PictureWidth(button, 1), 30);
    EXPECT_TRUE(page.m_background.IsWindowEnabled());
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled);

    // The panel's button replaces the current state's picture alone.
    veltrano::shell::ScriptFileOpenAnswers({files.Png(12, 12)});
    // State 1 is still the current one, so it gets the 12 wide picture and state 0 keeps the 30
    // wide one.
    Send(page.m_background, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&page.m_background.m_custom));
    EXPECT_EQ(PictureWidth(button, 0), 30);
    EXPECT_EQ(PictureWidth(button, 1), 12);
    EXPECT_EQ(h->UndoSteps(), 3u);

    // Dragging state 1 before state 0 swaps the pictures.
    h->page->SendMessage(WM_STATE_MOVED, 0, 1);
    EXPECT_EQ(PictureWidth(button, 0), 12);
    // The current index follows the dragged state to its new place.
    EXPECT_EQ(button.m_current, 0);
    // Three undos take back the drag, the replaced picture and the picture for both states. The
    // first step, preset 6, remains, and the picker must show it again.
    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    EXPECT_EQ(button.m_presetNumber, 6);
    EXPECT_EQ(presets.m_selectedId, 6);
}
