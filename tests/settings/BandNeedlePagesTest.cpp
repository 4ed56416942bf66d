// What the band, needle and thermometer pages do beyond their rows: the
// decorated linear band's placement thumbnails follow the chosen end shape
// and every linear page's thumbnails the layer's orientation, the plain round
// band writes its one width to both ends, the round needle's drag box and
// the interaction state it writes, and the thermometer's ApplyAll path.

#include "tests/settings/PageTestSupport.h"

#include "model/GGroupLayer.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "rendering/ImageCodec.h"
#include "settings/PageNeedleRound.h"
#include "settings/PageRangeLine.h"
#include "settings/PageThermometer.h"

#include <gtest/gtest.h>

using page_test::PageHarness;
using page_test::EntryFor;
using veltrano::backend::Headless;

namespace {

class BandNeedlePage : public page_test::OpenPageTest {
protected:
    void ClearHistory() { g_pDataMgr->m_history.ClearUndo(); }
    void Reload() { h->registry().ShowPageFor(h->element); }
};

// Whether the picker's face shows what the provider draws for its option.
bool FaceIs(CBtnSelectOne& picker, CSelectOnePicture& provider)
{
    if (picker.m_pictures.empty() || !picker.m_pictures[0]->image)
        return false;
    Gdiplus::Image* face = picker.m_pictures[0]->image;
    std::vector<GPictureHolder*> pictures;
    std::vector<int> ids;
    provider.RenderItems(pictures, ids, int(face->GetWidth()), int(face->GetHeight()), picker.m_selectedId);
    const bool same = !pictures.empty() && SamePicture(face, pictures[0]->image);
    FreeOptionPictures(pictures, ids);
    return same;
}

} // namespace

TEST_F(BandNeedlePage, LinearBandThumbnailsFollowTheLayerAndTheChosenEndShape)
{
    Open(GGauge::GT_RANGE_LINEAR_ADOM);
    auto& page = *dynamic_cast<CDlgSetting_Range_Line_Adom*>(h->page);
    auto& band = Element<GGauge::GMemberRangeLinearAdom>();
    auto& layer = *dynamic_cast<GGauge::GGroupLayer*>(band.m_layer);

    // Orientations 0 and 1 lay the band out across, 2 and 3 upright: wide or
    // tall cells, and the background's colours in order 0 or 1.
    struct Case {
        int orientation;
        bool vertical;
        int cellWidth, cellHeight, colorOrder;
    } cases[] = {{0, false, 140, 70, 0}, {1, false, 140, 70, 0}, {2, true, 80, 130, 1}, {3, true, 80, 130, 1}};
    for (const Case& c : cases) {
        layer.m_orientation = c.orientation;
        Reload();
        auto* styles = dynamic_cast<CFuncLinearRangeStyle*>(page.m_stylePicker.m_provider);
        auto* placements = dynamic_cast<CFuncLinearRangePlacement*>(page.m_placementPicker.m_provider);
        ASSERT_TRUE(styles && placements);
        EXPECT_EQ(styles->m_vertical, c.vertical) << c.orientation;
        EXPECT_EQ(placements->m_vertical, c.vertical) << c.orientation;
        EXPECT_EQ(placements->m_cellWidth, c.cellWidth) << c.orientation;
        EXPECT_EQ(placements->m_cellHeight, c.cellHeight) << c.orientation;
        EXPECT_EQ(placements->m_style, band.m_style) << "the placements show the band's own shape";
        EXPECT_EQ(page.m_background.m_colorOrder, c.colorOrder) << c.orientation;
    }
    EXPECT_EQ(h->UndoSteps(), 0u);

    // A new end shape: the placement picker shows that shape before the
    // shape is recorded, in one step.
    const int shape = band.m_style;
    const int newShape = shape == 4 ? 1 : 4;
    h->Pick(page.m_stylePicker, newShape);
    EXPECT_EQ(band.m_style, newShape);
    EXPECT_EQ(h->UndoSteps(), 1u);
    auto* placements = dynamic_cast<CFuncLinearRangePlacement*>(page.m_placementPicker.m_provider);
    ASSERT_NE(placements, nullptr);
    EXPECT_EQ(placements->m_style, newShape);
    EXPECT_TRUE(placements->m_vertical);
    EXPECT_EQ(page.m_placementPicker.m_selectedId, band.m_anchorMode);
    CFuncLinearRangePlacement drawnWithNew(true, newShape), drawnWithOld(true, shape);
    EXPECT_TRUE(FaceIs(page.m_placementPicker, drawnWithNew));
    EXPECT_FALSE(FaceIs(page.m_placementPicker, drawnWithOld));

    g_pDataMgr->Undo();
    EXPECT_EQ(band.m_style, shape);
    EXPECT_TRUE(FaceIs(page.m_placementPicker, drawnWithOld)) << "undo shows the old shape's placements";
}

TEST_F(BandNeedlePage, PlainRoundBandWritesItsOneWidthToBothEnds)
{
    Open(GGauge::GT_RANGE_ROUND);
    auto& band = Element<GGauge::GMemberRangeRound>();
    band.m_startWidth = 8;
    band.m_endWidth = 10;
    Reload();
    CString shown;
    Row(248).number->GetWindowText(shown);
    EXPECT_EQ(CFloatEdit::ParseNumber(shown), 8) << "the width shows the start";
    // Any edit makes a tapered band even: the page has one width.
    h->Type(*Row(250).number, L"30");
    EXPECT_EQ(band.m_radius, 30);
    EXPECT_EQ(band.m_endWidth, 8);
    h->Type(*Row(248).number, L"12.5");
    EXPECT_EQ(band.m_startWidth, 12.5);
    EXPECT_EQ(band.m_endWidth, 12.5);
    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    EXPECT_EQ(band.m_startWidth, 8);
    EXPECT_EQ(band.m_endWidth, 10);
}

TEST_F(BandNeedlePage, NeedleDragBoxShowsEveryInteractiveStateAndWritesOne)
{
    for (int type : {GGauge::GT_NEEDLE_ROUND, GGauge::GT_MARKER_ROUND}) {
        Open(type);
        auto& pointer = Element<GGauge::GMemberNeedleRound>();
        const bool marker = type == GGauge::GT_MARKER_ROUND;
        // Only display-only (5) shows the box clear; while it is ticked an
        // edit of anything writes the interactive state 1.
        struct Case {
            int loaded;
            bool ticked;
            int afterEdit;
        } cases[] = {{5, false, 5}, {1, true, 1}, {0, true, 1}, {2, true, 1}};
        double width = 10;
        for (const Case& c : cases) {
            pointer.m_state = c.loaded;
            Reload();
            EXPECT_EQ(IsBoxChecked(h->page, CDlgSetting_Needle_Round::kDragControlBox), c.ticked) << c.loaded;
            h->Type(*Row(261).number, PageHarness::NumberText(++width, 1));
            EXPECT_EQ(pointer.m_width, width);
            EXPECT_EQ(pointer.m_state, c.afterEdit) << "loaded with " << c.loaded;
        }
        ClearHistory();
        h->Click(*h->page, CDlgSetting_Needle_Round::kDragControlBox);
        EXPECT_EQ(pointer.m_state, GGauge::MEMBER_STATE_DISPLAY);
        h->Click(*h->page, CDlgSetting_Needle_Round::kDragControlBox);
        EXPECT_EQ(pointer.m_state, GGauge::MEMBER_STATE_INTERACTIVE);
        ASSERT_EQ(h->UndoSteps(), 2u);
        // The command is of the pointer's own class.
        CCommand* last = g_pDataMgr->m_history.NextUndo();
        EXPECT_EQ(dynamic_cast<CCommandNormal<GGauge::GMemberMarkerRound>*>(last) != nullptr, marker);
        EXPECT_EQ(dynamic_cast<CCommandNormal<GGauge::GMemberNeedleRound>*>(last) != nullptr, !marker);
        // A marker is short: its length slider ends at 25, a needle's at 100.
        ASSERT_NE(Row(262).number->m_pSlider, nullptr);
        EXPECT_EQ(Row(262).number->m_pSlider->m_maximum, marker ? 25 : 100);
        harness.reset();
    }
}

TEST_F(BandNeedlePage, ThermometerRecordsThroughApplyAllOnly)
{
    Open(GGauge::GT_NEEDLE_THERMOMETER);
    auto& page = *dynamic_cast<CDlgSetting_Needle_Line_Thermometer*>(h->page);
    auto& thermometer = Element<GGauge::GMbNeedleThermometer>();
    CFloatEdit& w1 = *Row(231).number;
    const double before = thermometer.m_tubeWidth;

    // The framework's Apply, and the hooks that end in it, record nothing.
    w1.SetValue(before + 1);
    page.Apply();
    for (UINT message : {WM_SHADOW_CHANGED, WM_MASK_CHANGED, WM_FONT_CHANGED, WM_TEXT_CHANGED})
        page.SendMessage(message, 0, 0);
    h->Idle();
    EXPECT_EQ(h->UndoSteps(), 0u);
    EXPECT_EQ(thermometer.m_tubeWidth, before);

    // Each message of the page's controls is one step holding every control.
    double value = before;
    for (UINT message : {WM_COLOR_CHANGED, WM_SELECT_ONE_CHANGED, WM_FLOAT_VALUE_CHANGED, WM_BACKGROUND_CHANGED,
                         WM_BORDER_CHANGED}) {
        ClearHistory();
        w1.SetValue(++value);
        page.SendMessage(message, 0, 0);
        h->Idle();
        EXPECT_EQ(h->UndoSteps(), 1u) << message - WM_USER;
        EXPECT_EQ(thermometer.m_tubeWidth, value) << message - WM_USER;
    }
    // Nothing changed: nothing recorded.
    ClearHistory();
    page.ApplyAll();
    EXPECT_EQ(h->UndoSteps(), 0u);
}
