// The table's rules, validators and created controls on the readout test
// page, and the frame variant of the style switch on the frame test page.

#include "tests/settings/KindPages.h"
#include "tests/settings/PageTestSupport.h"

#include "model/FrameMembers.h"
#include "model/ReadoutMember.h"

#include <gtest/gtest.h>

using page_test::PageHarness;
using veltrano::backend::Headless;

namespace {

// The tests open one of the kind test pages by its index, work its controls through the harness,
// and read the result back from the element, the undo count and the window styles. Open has to run
// before Row or Visible, because both go through the h pointer that it sets. A rule is checked at
// three moments: after the load, after an edit and after an undo, since each of them has to leave
// the controls matching the element.
class BoundPageRules : public ::testing::Test {
protected:
    void Open(size_t which)
    {
        harness = std::make_unique<PageHarness>(headless, page_test::KindTestPages()[which]);
        h = harness.get();
        ASSERT_NE(h->bound, nullptr);
    }
    void TearDown() override { harness.reset(); }
    // Looks a row up by its control id, not by its place in the table. An unknown id records a
    // failure and still returns the first row's controls, because a reference has to refer to
    // something.
    RowControl& Row(int id)
    {
        for (size_t i = 0; i < h->bound->RowCount(); ++i)
            if (h->bound->Row(i).id == id)
                return h->bound->Control(i);
        ADD_FAILURE() << "no row " << id;
        return h->bound->Control(0);
    }
    // Reads the control's own WS_VISIBLE bit, which does not depend on whether its parents are
    // shown, as IsWindowVisible would.
    bool Visible(int id) { return (::GetWindowLongW(::GetDlgItem(h->page->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }

    Headless headless;
    std::unique_ptr<PageHarness> harness;
    PageHarness* h = nullptr;
};

} // namespace

TEST_F(BoundPageRules, RulesFollowLoadAndEveryChange)
{
    Open(1);
    auto& led = *dynamic_cast<GGauge::GMbNumericalLed*>(h->element);
    CFloatEdit& decimals = *Row(page_test::kReadoutDecimalsEdit).number;
    // Italic: the inverted box is clear, so the rules hold false.
    EXPECT_FALSE(IsBoxChecked(h->page, page_test::kReadoutItalicBox));
    EXPECT_FALSE(decimals.IsWindowEnabled());
    EXPECT_FALSE(Visible(page_test::kReadoutFractionCaption));

    h->Click(*h->page, page_test::kReadoutItalicBox);
    // A ticked inverted box stores 0 and a clear one stores 1, so this one click writes the field
    // and turns both rules on.
    EXPECT_EQ(led.m_italic, 0);
    EXPECT_EQ(h->UndoSteps(), 1u);
    EXPECT_TRUE(decimals.IsWindowEnabled());
    EXPECT_TRUE(Visible(page_test::kReadoutFractionCaption));

    g_pDataMgr->Undo();
    EXPECT_EQ(led.m_italic, 1);
    EXPECT_FALSE(decimals.IsWindowEnabled()) << "the reload runs the rules";
    EXPECT_FALSE(Visible(page_test::kReadoutFractionCaption));
}

TEST_F(BoundPageRules, ARefusedPairRecordsNothingAndShowsTheElementAgain)
{
    Open(1);
    auto& led = *dynamic_cast<GGauge::GMbNumericalLed*>(h->element);
    CFloatEdit& digits = *Row(285).number;
    // The whole element is compared, so a refused edit that touched some other field would fail as
    // well.
    const auto bytes = h->Bytes();
    h->Type(digits, L"4"); // 4 digits cannot hold 3 decimals
    EXPECT_EQ(h->Bytes(), bytes);
    EXPECT_EQ(h->UndoSteps(), 0u);
    EXPECT_EQ(digits.m_dValue, 8);
    CString shown;
    digits.GetWindowText(shown);
    EXPECT_EQ(std::wstring(shown), L"8");
    // Five digits do hold 3 decimals, so the same control takes a valid number right after a
    // refusal.
    h->Type(digits, L"5");
    EXPECT_EQ(led.m_digitCount, 5);
}

TEST_F(BoundPageRules, CreatedControlsTakeTheirOwnIds)
{
    Open(1);
    // FromHandlePermanent finds only windows attached to a lasting C++ object, so a bare window
    // with one of these ids would give null.
    for (int id : {10002, 10003, 10004})
        EXPECT_NE(dynamic_cast<CPopColorCtrl_Button*>(CWnd::FromHandlePermanent(::GetDlgItem(h->page->m_hWnd, id))),
                  nullptr)
            << id;
    EXPECT_EQ(::GetDlgCtrlID(Row(232).picker->m_hWnd), int(IDC_SELECT_ONE));
}

TEST_F(BoundPageRules, FramePanelFollowsThePictureStyle)
{
    Open(0);
    auto& page = *dynamic_cast<CDlgSettingUserImage*>(h->page);
    auto& frame = *dynamic_cast<GGauge::GMemberFrameRound*>(h->element);
    CDlgHelper_Frame& rim = *Row(256).frame;
    h->Pick(page.m_stylePicker, 13); // a bezel picture
    EXPECT_EQ(frame.m_style, 13);
    EXPECT_FALSE(rim.IsWindowEnabled());
    EXPECT_FALSE(page.m_border.IsWindowEnabled());
    h->Pick(page.m_stylePicker, 0);
    EXPECT_TRUE(rim.IsWindowEnabled());
    EXPECT_TRUE(page.m_border.IsWindowEnabled());
    // Loaded with a picture style, the page disables it at once.
    frame.SetStyle(14);
    // The style was set directly on the element, so this load is what has to bring the panels into
    // line.
    h->registry().ShowPageFor(&frame);
    EXPECT_FALSE(rim.IsWindowEnabled());
    EXPECT_EQ(page.m_background.m_pictureMode, 1);
    // The background panel offers no no-fill cell on this page.
    std::vector<GPictureHolder*> pictures;
    std::vector<int> ids;
    page.m_background.m_gradient.m_provider->RenderItems(pictures, ids, 16, 16, SELECT_ONE_ALL);
    EXPECT_EQ(ids.size(), 10u);
    FreeOptionPictures(pictures, ids);
}
