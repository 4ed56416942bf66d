// What the cap, label and layer pages do beyond their rows: the cap's style
// switch and the style kind of a loaded cap, the mask drag (live, one command
// on release or when the pop-up closes mid-drag), the limits the pages give
// their numbers, the label's text recorded with any change, and the layer's
// one-command drags, orientation boxes and refused span.

#include "tests/settings/PageTestSupport.h"

#include "model/CapMember.h"
#include "model/GGroupLayer.h"
#include "model/LabelMember.h"
#include "settings/PageCap.h"
#include "settings/PageLabel.h"
#include "settings/PageLayer.h"
#include "tests/support/PngDump.h"
#include "widgets/PopWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

using page_test::PageHarness;
using page_test::EntryFor;
using veltrano::backend::Headless;

namespace {

// The tests share this base for opening a page on its sample. OnScreen is needed for pressing the
// mouse without a drag, because the headless mouse is moved in screen coordinates while the
// controls give client ones.
class ElementPage : public page_test::OpenPageTest {
protected:
    // Screen point of a client point of a window.
    static POINT OnScreen(CWnd& wnd, int x, int y)
    {
        // ClientToScreen converts the point in place, so p goes in as a client point and is
        // returned as a screen point.
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        return p;
    }
};

} // namespace

TEST_F(ElementPage, NumbersKeepToThePagesLimits)
{
    // Each case types a text into one row and names the number the element must then hold. Limits
    // clamp (900 becomes 500, -4 becomes 0, 1 becomes 2) and the layer's whole-number row cuts the
    // fraction off, so 7.9 is stored as 7 and not 8. A value within its limits, such as -250.5,
    // stays exact.
    struct Case {
        int type, row;
        const wchar_t* typed;
        double stored;
    } cases[] = {
        {GGauge::GT_CAP, 230, L"900", 500},       {GGauge::GT_CAP, 230, L"-4", 0},
        {GGauge::GT_LABEL, 260, L"400", 360},     {GGauge::GT_LABEL, 257, L"-250.5", -250.5},
        {GGauge::GT_GROUP_LAYER, 267, L"7.9", 7}, {GGauge::GT_GROUP_LAYER, 267, L"1", 2},
        {GGauge::GT_GROUP_LAYER, 263, L"-360", -360}, {GGauge::GT_GROUP_LAYER, 264, L"999", 360},
    };
    for (const Case& c : cases) {
        Open(c.type);
        RowControl& row = Row(c.row);
        h->Type(*row.number, c.typed);
        // FieldOf takes a row's index, not its id, so the id is looked up first. The number is
        // read from the element, not from the edit, so the check covers what was stored and not
        // what is displayed.
        for (size_t i = 0; i < h->bound->RowCount(); ++i) {
            if (h->bound->Row(i).id == c.row) {
                EXPECT_DOUBLE_EQ(h->bound->FieldOf(i, *h->element).number, c.stored) << c.type << "/" << c.row;
            }
        }
        // Each case gets a fresh page and sample, so a number stored by one case can't carry over
        // into the next.
        harness.reset();
    }
    // The sliders offer less than the edits take.
    Open(GGauge::GT_GROUP_LAYER);
    // An ASSERT, since the next two lines go through the slider pointer.
    ASSERT_NE(Row(264).number->m_pSlider, nullptr);
    EXPECT_EQ(Row(264).number->m_pSlider->m_minimum, 90);
    EXPECT_EQ(Row(264).number->m_pSlider->m_maximum, 360);
    EXPECT_EQ(Row(265).number->m_pSlider, nullptr) << "the start value has no slider";
}

TEST_F(ElementPage, CapStyleSwitchAndTheStyleKindOfALoadedCap)
{
    Open(GGauge::GT_CAP);
    auto& page = *dynamic_cast<CDlgSetting_Cap*>(h->page);
    auto& cap = Element<GGauge::GMemberCap>();
    CDlgHelper_Shadow& shadow = *Row(246).shadow;
    CDlgHelper_Mask& mask = *Row(247).mask;

    // Picking a picture style is one command that changes the style and the fill's picture flag
    // together, and it also switches the border and shadow panels off.
    h->Pick(page.m_stylePicker, 9); // a built-in picture
    EXPECT_EQ(cap.m_style, 9);
    EXPECT_EQ(cap.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(h->UndoSteps(), 1u);
    EXPECT_FALSE(page.m_border.IsWindowEnabled());
    EXPECT_FALSE(shadow.IsWindowEnabled());
    EXPECT_EQ(page.m_background.PicturePlacement(), 100) << "a built-in picture starts at fit";
    EXPECT_TRUE(mask.IsWindowEnabled()) << "the mask follows the style at the next load only";
    // The same picture style again loads its picture anew; it is the same
    // picture, so nothing is recorded.
    h->Pick(page.m_stylePicker, 9);
    EXPECT_EQ(h->UndoSteps(), 1u);

    // Loading a picture-style cap disables shadow and mask.
    h->registry().ShowPageFor(&cap);
    // The mask was still enabled after the pick above. Only this load, which finds the picture
    // style already in the cap, turns it off.
    EXPECT_FALSE(mask.IsWindowEnabled());
    EXPECT_EQ(page.m_background.m_pictureMode, 1);

    h->Pick(page.m_stylePicker, 2); // drawn again
    EXPECT_EQ(cap.m_style, 2);
    EXPECT_EQ(cap.m_fill.m_pictureFlag, 0);
    EXPECT_TRUE(page.m_border.IsWindowEnabled());
    EXPECT_TRUE(shadow.IsWindowEnabled());
    EXPECT_EQ(page.m_background.m_pictureMode, 0);

    // The user's own picture, chosen: the cap shows it.
    Gdiplus::Bitmap picture(12, 8);
    ASSERT_TRUE(WriteBitmapPng(picture, "settings_cap_user_picture"));
    // The path has to be the one WriteBitmapPng has just written to. The folder comes from the
    // environment variable, with /tmp when it is unset or empty.
    const char* dir = std::getenv("VELTRANO_TEST_OUTPUT");
    const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/settings_cap_user_picture.png";
    // The answer must be queued before the pick, because picking the user-picture style asks for a
    // file at once.
    veltrano::shell::ScriptFileOpenAnswers({std::wstring(path.begin(), path.end())});
    h->Pick(page.m_stylePicker, GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(cap.m_style, GGauge::STYLE_USER_PICTURE);
    ASSERT_NE(cap.m_fill.m_picture.Image().image, nullptr);
    // The width of 12 identifies the file written above, so a picture left over from the built-in
    // style would not pass.
    EXPECT_EQ(cap.m_fill.m_picture.Image().image->GetWidth(), 12u);
    EXPECT_EQ(h->page->m_pUserPicture, nullptr) << "Apply consumed the pending picture";
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled);
}

TEST_F(ElementPage, MaskDragIsLiveAndOneCommandAlsoWhenThePopUpClosesMidDrag)
{
    Open(GGauge::GT_CAP);
    auto& cap = Element<GGauge::GMemberCap>();
    CDlgHelper_Mask& mask = *Row(247).mask;
    // A copy, not a reference: the drag changes the cap's own rectangle, and both rounds compare
    // against this one.
    const Gdiplus::RectF before = cap.m_mask.m_maskRect;
    // The first round releases the button normally, the second destroys the pop-up while the
    // button is still down. Each round ends undone, so both start from the same mask rectangle.
    for (bool closeMidDrag : {false, true}) {
        g_pDataMgr->m_history.ClearUndo();
        // Opens the pop-up as a click on the panel's settings button would: the message carries
        // the address of the button in its WPARAM.
        mask.SendMessage(WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&mask.m_settings), 0);
        h->Idle();
        ASSERT_NE(g_pOpenPopWnd, nullptr);
        auto* editor = dynamic_cast<CDlgPop_Mask*>(g_pOpenPopWnd->m_hosted);
        ASSERT_NE(editor, nullptr);
        const int refreshes = h->designer.refreshes;
        PressAndMove(editor->m_position, 12, 6);
        EXPECT_FALSE(Gdiplus::RectF(cap.m_mask.m_maskRect).Equals(before)) << "the cap follows the drag";
        EXPECT_GT(h->designer.refreshes, refreshes);
        EXPECT_EQ(h->UndoSteps(), 0u) << "a drag tick records nothing";
        if (closeMidDrag) {
            // The window goes while the button is still down, so closing has to finish the drag.
            // The release that follows finds no drag left and must not add a second command; the
            // count of 1 below covers both.
            g_pOpenPopWnd->DestroyWindow();
            h->Idle();
            headless.Release();
        } else {
            headless.Release();
        }
        h->Idle();
        EXPECT_EQ(h->UndoSteps(), 1u) << (closeMidDrag ? "closed mid-drag" : "released");
        const Gdiplus::RectF moved = cap.m_mask.m_maskRect;
        EXPECT_FALSE(moved.Equals(before));
        g_pDataMgr->Undo();
        EXPECT_TRUE(Gdiplus::RectF(cap.m_mask.m_maskRect).Equals(before)) << "undo goes back to before the drag";
        g_pDataMgr->Redo();
        EXPECT_TRUE(Gdiplus::RectF(cap.m_mask.m_maskRect).Equals(moved));
        // Takes the redone drag back again, so that the next round, and the check after the loop,
        // start from the rectangle in before.
        g_pDataMgr->Undo();
        if (g_pOpenPopWnd) {
            // After a normal release the pop-up is still open. It is closed here so that the next
            // round opens its own.
            g_pOpenPopWnd->DestroyWindow();
            h->Idle();
        }
    }
    // Another change after a mask change keeps the mask in both states.
    h->Type(*Row(230).number, L"12");
    g_pDataMgr->Undo();
    EXPECT_TRUE(Gdiplus::RectF(cap.m_mask.m_maskRect).Equals(before));
}

TEST_F(ElementPage, LabelRecordsTheTextWithAnyChange)
{
    Open(GGauge::GT_LABEL);
    auto& label = Element<GGauge::GMemberLabel>();
    RowControl& text = Row(259);
    // Typed but not committed, then the font is changed: both are recorded.
    text.text->SetWindowText(L"压力");
    // The font panel is a different control from the text edit, so its change has to collect the
    // pending text as well. Otherwise the text would be missing from the command, or would need a
    // second one.
    CDlgHelper_Font& font = *Row(255).font;
    h->Click(font, CDlgHelper_Font::kBoldBox);
    EXPECT_EQ(std::wstring(label.m_text), L"压力");
    EXPECT_EQ(label.m_font.m_bold, 0);
    EXPECT_EQ(h->UndoSteps(), 1u);
    // One undo is enough to bring the old text back, because text and font went into the same
    // step.
    g_pDataMgr->Undo();
    EXPECT_EQ(std::wstring(label.m_text), L"转速 rpm");
    CString shown;
    text.text->GetWindowText(shown);
    EXPECT_EQ(std::wstring(shown), L"转速 rpm") << "undo shows the text again";
}

TEST_F(ElementPage, LayerDragIsOneCommandOnReleaseAndOnCaptureLoss)
{
    Open(GGauge::GT_GROUP_LAYER);
    auto& page = *dynamic_cast<CDlgSetting_Layer*>(h->page);
    auto& layer = Element<GGauge::GGroupLayer>();
    const Gdiplus::RectF before = layer.m_rect;
    enum End { Release, CaptureLoss };
    for (End end : {Release, CaptureLoss}) {
        // Starts each round with an empty undo list, so the counts of 0 during the drag and 1
        // after it belong to this round alone.
        g_pDataMgr->m_history.ClearUndo();
        const int refreshes = h->designer.refreshes;
        PressAndMove(page.m_position, 20, 10);
        headless.MoveMouse(0, 0); // a second tick, further away
        h->Idle();
        headless.Advance(70);
        h->Idle();
        EXPECT_FALSE(layer.m_rect.Equals(before)) << "the layer follows the drag";
        EXPECT_GT(h->designer.refreshes, refreshes);
        EXPECT_EQ(h->UndoSteps(), 0u);
        // Handing the capture to another window ends the drag with the button still down. The
        // release below then comes too late to matter, and the count must still be 1.
        if (end == CaptureLoss)
            ::SetCapture(h->top);
        headless.Release();
        h->Idle();
        ::ReleaseCapture();
        EXPECT_EQ(h->UndoSteps(), 1u) << "one command for the whole drag, end " << end;
        // The prepared command has been handed to the history, so the next press must prepare a
        // new one.
        EXPECT_FALSE(page.m_drag.IsPrepared());
        CString x;
        Row(257).number->GetWindowText(x);
        // The edit holds the number as formatted text, which can have fewer digits than the
        // rectangle's float, hence the tolerance of 0.05.
        EXPECT_NEAR(CFloatEdit::ParseNumber(x), layer.m_rect.X, 0.05) << "the edits follow";
        g_pDataMgr->Undo();
        EXPECT_TRUE(layer.m_rect.Equals(before));
        EXPECT_FLOAT_EQ(page.m_position.m_rect[0], before.X) << "the control shows the undone rectangle";
    }
    // A press without movement records nothing and keeps its command for
    // the next drag, which takes the state before itself.
    const CPoint c = page.m_position.m_rectBox.CenterPoint();
    // The centre of the box is pressed and released at the same point, so the drag is prepared but
    // never gets a tick.
    const POINT p = OnScreen(page.m_position, c.x, c.y);
    headless.MoveMouse(p.x, p.y);
    headless.Press();
    headless.Release();
    h->Idle();
    EXPECT_EQ(h->UndoSteps(), 0u);
    EXPECT_TRUE(page.m_drag.IsPrepared());
    h->Type(*Row(263).number, L"60"); // changed meanwhile
    PressAndMove(page.m_position, -15, 0);
    headless.Release();
    h->Idle();
    // The typed angle is one step and the drag the other; the press without movement added none.
    EXPECT_EQ(h->UndoSteps(), 2u);
    g_pDataMgr->Undo();
    EXPECT_TRUE(layer.m_rect.Equals(before));
    // Had the drag reused the state taken at the earlier press, before 60 was typed, this undo
    // would also have thrown the angle away.
    EXPECT_EQ(layer.m_startAngle, 60) << "the drag's undo keeps what came before it";
}

TEST_F(ElementPage, LayerOrientationBoxesAndTheRefusedSpan)
{
    Open(GGauge::GT_GROUP_LAYER);
    auto& page = *dynamic_cast<CDlgSetting_Layer*>(h->page);
    auto& layer = Element<GGauge::GGroupLayer>();
    // Orientations 0 and 1 tick the horizontal box, 2 and 3 the vertical one;
    // an edit keeps the layer's own orientation.
    struct Case {
        int orientation, horizontal;
    } cases[] = {{1, 1}, {3, 0}, {0, 1}, {2, 0}};
    for (const Case& c : cases) {
        // The orientation is set behind the page's back, so the page has to be loaded again before
        // its boxes can show it.
        layer.m_orientation = c.orientation;
        h->registry().ShowPageFor(&layer);
        EXPECT_EQ(page.m_horizontal, c.horizontal) << c.orientation;
        EXPECT_EQ(IsBoxChecked(&page, CDlgSetting_Layer::kHorizontalBox), c.horizontal == 1);
        EXPECT_EQ(IsBoxChecked(&page, CDlgSetting_Layer::kVerticalBox), c.horizontal == 0);
        h->Type(*Row(265).number, c.orientation % 2 ? L"-5" : L"-6");
        EXPECT_EQ(layer.m_orientation, c.orientation) << "an edit keeps it";
    }
    // The chosen box again records nothing; the other one switches.
    g_pDataMgr->m_history.ClearUndo();
    // Starts from 3, the second of the two vertical orientations, to show that clicking the box
    // already ticked does not turn it into 2.
    layer.m_orientation = 3;
    h->registry().ShowPageFor(&layer);
    h->Click(page, CDlgSetting_Layer::kVerticalBox);
    EXPECT_EQ(h->UndoSteps(), 0u);
    h->Click(page, CDlgSetting_Layer::kHorizontalBox);
    EXPECT_EQ(layer.m_orientation, 0);
    EXPECT_EQ(h->UndoSteps(), 1u);
    // The boxes write 0 and 2. Going from 3 to horizontal and back to vertical therefore ends at
    // 2, as the earlier 3 is not remembered.
    h->Click(page, CDlgSetting_Layer::kVerticalBox);
    EXPECT_EQ(layer.m_orientation, 2);
    g_pDataMgr->Undo();
    EXPECT_EQ(layer.m_orientation, 0);
    EXPECT_TRUE(IsBoxChecked(&page, CDlgSetting_Layer::kHorizontalBox));

    // A span of 0 is refused: nothing recorded, the edit shows the span again.
    const auto bytes = h->Bytes();
    const size_t steps = h->UndoSteps();
    h->Type(*Row(266).number, L"0");
    EXPECT_EQ(h->Bytes(), bytes);
    EXPECT_EQ(h->UndoSteps(), steps);
    CString span;
    Row(266).number->GetWindowText(span);
    // The edit keeps its number apart from its text, so both are checked: a refused 0 left in
    // either one could be picked up by a later edit.
    EXPECT_EQ(CFloatEdit::ParseNumber(span), layer.m_valueSpan);
    EXPECT_EQ(Row(266).number->m_dValue, layer.m_valueSpan);
}

TEST_F(ElementPage, TypedRectangleMovesThePositionControl)
{
    Open(GGauge::GT_GROUP_LAYER);
    auto& page = *dynamic_cast<CDlgSetting_Layer*>(h->page);
    auto& layer = Element<GGauge::GGroupLayer>();
    // Row ids belong to their page: 259 is the rectangle's width here, while on the label page it
    // is the text. The width is the third entry of the control's m_rect, after x and y.
    h->Type(*Row(259).number, L"40");
    EXPECT_FLOAT_EQ(page.m_position.m_rect[2], 40);
    EXPECT_FLOAT_EQ(layer.m_rect.Width, 40);
    EXPECT_EQ(h->UndoSteps(), 1u);
    // A dragged rectangle keeps its full precision when another value is edited.
    layer.m_rect = Gdiplus::RectF(12.345f, 20.25f, 40.125f, 30.5f);
    h->registry().ShowPageFor(&layer);
    // Editing the start angle must not write the rectangle back from the edits' text. If it did, a
    // value such as 12.345 could come back rounded.
    h->Type(*Row(263).number, L"10");
    EXPECT_FLOAT_EQ(layer.m_rect.X, 12.345f);
    EXPECT_FLOAT_EQ(layer.m_rect.Width, 40.125f);
}

TEST_F(ElementPage, HistoryStepsShareTheCapsUserPicture)
{
    Open(GGauge::GT_CAP);
    auto& cap = Element<GGauge::GMemberCap>();
    {
        // The holder is gone before the page is loaded, so the cap has to keep the picture by
        // itself.
        GPictureHolder picture;
        picture.Attach(new Gdiplus::Bitmap(64, 48, Gdiplus::PixelFormat32bppARGB));
        cap.SetUserPicture(&picture);
    }
    h->registry().ShowPageFor(&cap);
    // The address of the pixel surface serves as the picture's identity: equal addresses mean one
    // shared picture, where a decoded copy would have its own.
    const void* pixels = cap.m_fill.m_picture.Image().image->InternalSurface();
    for (int edit = 0; edit < 11; ++edit)
        h->Type(*Row(230).number, std::to_wstring(10 + edit));
    // The edits type 10 to 20. Each of the ten steps holds an old and a new state of the cap,
    // which makes the twenty snapshots checked below.
    ASSERT_EQ(h->UndoSteps(), 10u);
    // Twenty snapshots, one decoded picture.
    for (CCommand* step : g_pDataMgr->m_history.UndoCommands()) {
        auto* command = dynamic_cast<CCommandNormal<GGauge::GMemberCap>*>(step);
        ASSERT_NE(command, nullptr);
        for (GGauge::GMemberCap* state : {&command->m_oldState, &command->m_newState}) {
            ASSERT_NE(state->m_fill.m_picture.Image().image, nullptr);
            EXPECT_EQ(state->m_fill.m_picture.Image().image->InternalSurface(), pixels);
        }
    }
    EXPECT_EQ(cap.m_fill.m_picture.Image().image->InternalSurface(), pixels);
    // Undo brings the same picture back, its bytes unchanged.
    const auto bytes = page_binding::ByteForm(cap);
    // Undo followed by redo puts the cap back in its latest state, so its bytes can be compared
    // directly with those taken just before.
    g_pDataMgr->Undo();
    g_pDataMgr->Redo();
    EXPECT_EQ(page_binding::ByteForm(cap), bytes);
}
