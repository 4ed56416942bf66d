// What the frame, scale and scale-label pages do beyond their rows: the rim
// panel following the plate's style (on the round plate page and on the fan
// page, whose loaded picture style shows the picture controls), the sub-tick
// switch of the scale pages, a picture chosen on the round scale page while
// its panel still shows the last scale's picture mode, and the scale labels'
// option code and hidden segment count.

#include "tests/settings/ElementPageFixture.h"
#include "tests/settings/PageTestSupport.h"

#include "model/FrameMembers.h"
#include "model/GGroupLayer.h"
#include "model/Scales.h"
#include "settings/PageFrames.h"
#include "settings/PageScales.h"
#include "settings/PageScalesText.h"

#include <gtest/gtest.h>

using page_test::PageHarness;
using page_test::EntryFor;
using veltrano::backend::Headless;

namespace {

class FrameScalePage : public page_test::OpenPageTest {
protected:
    CDlgSettingUserImage& UserImagePage() { return *dynamic_cast<CDlgSettingUserImage*>(h->page); }
    bool Shown(CWnd& wnd) { return (::GetWindowLongW(wnd.m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Shown(int id) { return (::GetWindowLongW(::GetDlgItem(h->page->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
};

constexpr int kStyleRow = 232;
constexpr int kRimRow = 256;

} // namespace

TEST_F(FrameScalePage, RoundPlatePagesRimFollowsTheStyleForEveryPlateKind)
{
    for (int type : {GGauge::GT_FRAME_ROUND, GGauge::GT_FRAME_RECT, GGauge::GT_FRAME_CAPSULE}) {
        Open(type);
        auto& page = UserImagePage();
        auto& plate = Element<GGauge::GMemberFrameRound>();
        CDlgHelper_Frame& rim = *Row(kRimRow).frame;
        ASSERT_TRUE(rim.IsWindowEnabled()) << type;

        h->Pick(page.m_stylePicker, GGauge::FS_PICTURE_2); // a bezel picture
        EXPECT_EQ(plate.m_style, GGauge::FS_PICTURE_2) << type;
        EXPECT_EQ(plate.m_fill.m_pictureFlag, 1) << type;
        EXPECT_EQ(plate.m_typeId, type) << "the plate keeps its kind";
        EXPECT_FALSE(rim.IsWindowEnabled()) << type;
        EXPECT_FALSE(page.m_border.IsWindowEnabled()) << type;
        EXPECT_EQ(page.m_background.m_pictureMode, 1) << type;
        ASSERT_EQ(h->UndoSteps(), 1u);
        EXPECT_NE(dynamic_cast<CCommandNormal<GGauge::GMemberFrameRound>*>(g_pDataMgr->m_history.NextUndo()),
                  nullptr)
            << "every plate kind records the round plate's command";

        h->Pick(page.m_stylePicker, GGauge::FS_RECT_RING3); // drawn again
        EXPECT_EQ(plate.m_fill.m_pictureFlag, 0) << type;
        EXPECT_TRUE(rim.IsWindowEnabled()) << type;
        EXPECT_TRUE(page.m_border.IsWindowEnabled()) << type;
        EXPECT_TRUE(Shown(page.m_background.m_color1)) << type;

        // Undo goes back to the bezel picture; its reload disables the rim.
        g_pDataMgr->Undo();
        EXPECT_EQ(plate.m_style, GGauge::FS_PICTURE_2);
        EXPECT_FALSE(rim.IsWindowEnabled()) << type;
        EXPECT_FALSE(Shown(page.m_background.m_color1)) << type;
    }
}

TEST_F(FrameScalePage, RimEditIsOneStepAndItsUndoRestoresTheWholeRim)
{
    Open(GGauge::GT_FRAME_RECT);
    auto& plate = Element<GGauge::GMemberFrameRound>();
    CDlgHelper_Frame& rim = *Row(kRimRow).frame;
    const GGauge::FillHelperEx before = plate.m_rim;
    h->SetColor(rim.m_color2, 0xFF0000FF);
    EXPECT_EQ(plate.m_rim.m_color2, 0xFF0000FFu);
    EXPECT_EQ(plate.m_rim.m_rimWidth, before.m_rimWidth);
    g_pDataMgr->Undo();
    EXPECT_EQ(plate.m_rim.m_color2, before.m_color2);
    EXPECT_EQ(plate.m_rim.m_color1, before.m_color1);
    EXPECT_EQ(plate.m_rim.m_fillType, before.m_fillType);
    EXPECT_EQ(plate.m_rim.m_rimWidth, before.m_rimWidth);
}

TEST_F(FrameScalePage, FanWithTheUsersPictureShowsThePictureModeUntilADrawnStyleIsPicked)
{
    Open(GGauge::GT_FRAME_FAN_SHAPED);
    auto& page = UserImagePage();
    auto& fan = Element<GGauge::GMbFrameFanShaped>();
    CDlgHelper_Frame& rim = *Row(kRimRow).frame;
    {
        GPictureHolder picture;
        picture.Attach(new Gdiplus::Bitmap(20, 10, Gdiplus::PixelFormat32bppARGB));
        fan.SetUserPicture(&picture);
    }
    h->registry().ShowPageFor(&fan);
    EXPECT_EQ(page.m_background.m_pictureMode, 1);
    EXPECT_EQ(page.m_background.m_userPicture, 1);
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled) << "the user may choose another picture";
    EXPECT_FALSE(Shown(page.m_background.m_color1));
    EXPECT_FALSE(rim.IsWindowEnabled());
    EXPECT_FALSE(page.m_border.IsWindowEnabled());

    // An edit of the rest keeps the picture.
    h->Type(page.m_border.m_width, L"1.5");
    EXPECT_EQ(fan.m_style, GGauge::STYLE_USER_PICTURE);
    ASSERT_NE(fan.m_fill.m_picture.Image().image, nullptr);
    EXPECT_EQ(h->UndoSteps(), 1u);

    // A drawn fan style drops the picture and brings the colour controls back.
    h->Pick(page.m_stylePicker, 3);
    EXPECT_EQ(fan.m_style, 3);
    EXPECT_EQ(fan.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(h->UndoSteps(), 2u);
    EXPECT_EQ(page.m_background.m_pictureMode, 0);
    EXPECT_TRUE(Shown(page.m_background.m_color1));
    EXPECT_TRUE(rim.IsWindowEnabled());
    EXPECT_TRUE(page.m_border.IsWindowEnabled());

    g_pDataMgr->Undo();
    EXPECT_EQ(fan.m_style, GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(fan.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(page.m_background.m_pictureMode, 1) << "the reload shows the picture mode again";
    EXPECT_FALSE(rim.IsWindowEnabled());
}

TEST_F(FrameScalePage, SubTickSwitchShowsItsCountAndHidesTheEndSwitches)
{
    for (int type : {GGauge::GT_SCALES_ROUND, GGauge::GT_SCALES_LINE}) {
        Open(type);
        const bool round = type == GGauge::GT_SCALES_ROUND;
        auto& tick = round ? Element<GGauge::GMemberScalesRound>().m_tick : Element<GGauge::GMemberScalesLine>().m_tick;
        CFloatEdit& count = *Row(kSubTickCountEdit).number;
        auto endSwitchesShown = [&] {
            return Shown(1005) && Shown(1010) && Shown(1011) && Shown(1012);
        };
        auto endSwitchesHidden = [&] {
            return !Shown(1005) && !Shown(1010) && !Shown(1011) && !Shown(1012);
        };
        // The samples mark their minors, 4 per interval.
        ASSERT_EQ(tick.m_tickSet, 1);
        EXPECT_TRUE(Shown(count) && Shown(*count.m_pSlider) && Shown(kSubTickCountCaption)) << type;
        if (round) {
            EXPECT_TRUE(endSwitchesHidden());
        }

        // A count the user has not committed (a slider still being dragged)
        // is dropped by the switch: the stored count comes back first.
        count.SetValue(9);
        h->Click(*h->page, kSubTickBox);
        EXPECT_EQ(tick.m_tickSet, 0) << type;
        EXPECT_EQ(tick.m_minorsPerMajor, 4) << type;
        EXPECT_EQ(count.m_dValue, 4) << type;
        EXPECT_EQ(h->UndoSteps(), 1u);
        EXPECT_FALSE(Shown(count) || Shown(*count.m_pSlider) || Shown(kSubTickCountCaption)) << type;
        if (round) {
            EXPECT_TRUE(endSwitchesShown());
        }

        count.SetValue(9);
        h->Click(*h->page, kSubTickBox);
        EXPECT_EQ(tick.m_tickSet, 1) << type;
        EXPECT_EQ(tick.m_minorsPerMajor, 4) << type;
        EXPECT_TRUE(Shown(count)) << type;
        h->Type(count, L"7");
        EXPECT_EQ(tick.m_minorsPerMajor, 7) << type;

        // Undo reloads the page and its rules follow the restored switch.
        g_pDataMgr->Undo();
        g_pDataMgr->Undo();
        EXPECT_EQ(tick.m_tickSet, 0) << type;
        EXPECT_FALSE(Shown(count)) << type;
        if (round) {
            EXPECT_TRUE(endSwitchesShown());
        }
    }
}

// The round scale page's Load leaves the background panel's mode alone: after
// a scale with the user's picture, a scale with a drawn tick still finds the
// own-picture button on. A picture chosen there becomes the tick, the style
// picker shows it, and the next edit keeps it.
TEST_F(FrameScalePage, PictureChosenOnADrawnRoundScaleStaysThroughTheNextEdit)
{
    Open(GGauge::GT_SCALES_ROUND);
    page_test::PictureFiles files;
    auto& page = UserImagePage();
    auto& withPicture = Element<GGauge::GMemberScalesRound>();
    veltrano::shell::ScriptFileOpenAnswers({files.Png(12, 9)});
    h->Pick(page.m_stylePicker, GGauge::STYLE_USER_PICTURE);
    ASSERT_EQ(withPicture.m_style, GGauge::STYLE_USER_PICTURE);

    auto& drawn = *dynamic_cast<GGauge::GMemberScalesRound*>(h->bound->MakeSample(*g_pDataMgr->m_pRoot, GGauge::GT_SCALES_ROUND));
    const int drawnStyle = drawn.m_style;
    ASSERT_NE(drawnStyle, GGauge::STYLE_USER_PICTURE);
    h->registry().ShowPageFor(&drawn);
    ASSERT_EQ(page.m_background.m_pictureMode, 1);
    ASSERT_FALSE(page.m_background.m_custom.m_bDisabled);
    const size_t steps = h->UndoSteps();

    veltrano::shell::ScriptFileOpenAnswers({files.Png(7, 15)});
    page.m_background.SendMessage(WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&page.m_background.m_custom), 0);
    h->Idle();
    EXPECT_EQ(drawn.m_style, GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(page.m_stylePicker.m_selectedId, GGauge::STYLE_USER_PICTURE) << "the picker shows the tick's style";
    EXPECT_EQ(h->UndoSteps(), steps + 1);

    h->Type(*Row(246).number, L"9.5");
    EXPECT_EQ(drawn.m_style, GGauge::STYLE_USER_PICTURE) << "the next edit keeps the picture";
    ASSERT_NE(drawn.m_fill.m_picture.Image().image, nullptr);
    EXPECT_EQ(drawn.m_fill.m_picture.Image().image->GetWidth(), 7u);
    EXPECT_EQ(h->UndoSteps(), steps + 2);

    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    EXPECT_EQ(drawn.m_style, drawnStyle);
    EXPECT_EQ(page.m_stylePicker.m_selectedId, drawnStyle);
}

TEST_F(FrameScalePage, LinearScaleThumbnailsFollowTheLayersOrientation)
{
    Open(GGauge::GT_SCALES_LINE);
    auto& page = UserImagePage();
    auto& scale = Element<GGauge::GMemberScalesLine>();
    struct Case {
        int orientation, columns, cellWidth, cellHeight, colorOrder;
    } cases[] = {{2, 5, 70, 130, 1}, {1, 4, 140, 60, 0}, {3, 5, 70, 130, 1}, {0, 4, 140, 60, 0}};
    for (const Case& c : cases) {
        static_cast<GGauge::GGroupLayer*>(scale.m_layer)->m_orientation = c.orientation;
        h->registry().ShowPageFor(&scale);
        auto* style = dynamic_cast<CFuncLineScalesStyle*>(page.m_stylePicker.m_provider);
        auto* placement = dynamic_cast<CFuncLineScalesPlacement*>(page.m_placementPicker.m_provider);
        ASSERT_TRUE(style && placement);
        EXPECT_EQ(style->m_columns, c.columns) << c.orientation;
        EXPECT_EQ(style->m_cellWidth, c.cellWidth) << c.orientation;
        EXPECT_EQ(style->m_cellHeight, c.cellHeight) << c.orientation;
        EXPECT_EQ(placement->m_vertical, c.colorOrder) << c.orientation;
        EXPECT_EQ(page.m_background.m_colorOrder, c.colorOrder) << c.orientation;
    }
}

TEST_F(FrameScalePage, CircularLabelOptionIsRotationPlusFourTimesPlacement)
{
    Open(GGauge::GT_SCALES_TEXT_ROUND);
    auto& labels = Element<GGauge::GMemberScalesTextRound>();
    CBtnSelectOne& picker = *Row(232).picker;
    // Each row of the picker one placement, each column one rotation mode.
    struct Case {
        int option, rotation, placement;
    } cases[] = {{0, 0, 0}, {3, 3, 0}, {4, 0, 1}, {7, 3, 1}, {10, 2, 2}, {11, 3, 2}, {1, 1, 0}};
    for (const Case& c : cases) {
        h->Pick(picker, c.option);
        EXPECT_EQ(labels.m_rotationMode, c.rotation) << c.option;
        EXPECT_EQ(labels.m_textPlacement, c.placement) << c.option;
        h->registry().ShowPageFor(&labels);
        EXPECT_EQ(picker.m_selectedId, c.option) << "loading the pair selects its option";
    }
    // A pair the picker has no cell for is kept by an edit of something else.
    labels.m_rotationMode = 5;
    labels.m_textPlacement = 0;
    h->registry().ShowPageFor(&labels);
    h->Type(*Row(250).number, L"44");
    EXPECT_EQ(labels.m_radius, 44);
    EXPECT_EQ(labels.m_rotationMode, 5);
    EXPECT_EQ(labels.m_textPlacement, 0);
}

TEST_F(FrameScalePage, HiddenSegmentCountPassesThroughEveryEdit)
{
    // The count has no control on either label page: whatever it holds, even
    // outside 1..100, an edit and its undo leave it as it was.
    for (int type : {GGauge::GT_SCALES_TEXT_LINE, GGauge::GT_SCALES_TEXT_ROUND}) {
        for (int count : {0, 250, -3, 7}) {
            Open(type);
            int& stored = type == GGauge::GT_SCALES_TEXT_LINE ? Element<GGauge::GMemberScalesTextLine>().m_count
                                                              : Element<GGauge::GMemberScalesTextRound>().m_count;
            stored = count;
            h->registry().ShowPageFor(h->element);
            EXPECT_FALSE(Shown(253)) << "the count's edit stays hidden";
            h->Type(*Row(246).number, L"4");
            h->Click(*Row(255).font, CDlgHelper_Font::kBoldBox);
            EXPECT_EQ(h->UndoSteps(), 2u);
            EXPECT_EQ(stored, count) << type;
            g_pDataMgr->Undo();
            g_pDataMgr->Undo();
            EXPECT_EQ(stored, count) << type;
        }
    }
}

TEST_F(FrameScalePage, TypedNumbersKeepToThePagesLimits)
{
    // Empty or non-numeric text is 0, then clamped like any other number.
    struct Case {
        int type, row;
        const wchar_t* typed;
        double stored;
    } cases[] = {
        {GGauge::GT_SCALES_ROUND, kSubTickCountEdit, L"abc", 1},  {GGauge::GT_SCALES_ROUND, kSubTickCountEdit, L"", 1},
        {GGauge::GT_SCALES_ROUND, kSubTickCountEdit, L"250", 100}, {GGauge::GT_SCALES_ROUND, kSubTickCountEdit, L"6.9", 6},
        {GGauge::GT_SCALES_ROUND, 250, L"1500", 1000},            {GGauge::GT_SCALES_ROUND, 246, L"-3", 0},
        {GGauge::GT_SCALES_LINE, 250, L"-900", -500},             {GGauge::GT_SCALES_LINE, 248, L"x", 0},
        {GGauge::GT_SCALES_TEXT_LINE, 246, L"12", 10},            {GGauge::GT_SCALES_TEXT_LINE, 246, L"2.7", 2},
        {GGauge::GT_SCALES_TEXT_ROUND, 250, L"-", 0},             {GGauge::GT_SCALES_TEXT_ROUND, 246, L"", 0},
    };
    for (const Case& c : cases) {
        Open(c.type);
        h->Type(*Row(c.row).number, c.typed);
        for (size_t i = 0; i < h->bound->RowCount(); ++i) {
            if (h->bound->Row(i).id == c.row) {
                EXPECT_DOUBLE_EQ(h->bound->FieldOf(i, *h->element).number, c.stored)
                    << c.type << "/" << c.row << " given \"" << CString(c.typed).ToUtf8() << "\"";
            }
        }
    }
}
