// What the plot pages do beyond their rows: the plot layer's one-command
// drags (of the layer's own class, also when the mouse capture is lost), the
// move direction that only a time plot has, both background panels repainted
// when another plot is shown, the refused axis span, the limits of the
// numbers (the curve's width above all) and the thumbnails of the options.

#include "tests/settings/PageTestSupport.h"

#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "settings/PagePlotAxes.h"
#include "settings/PagePlotChannel.h"
#include "settings/PagePlotLayer.h"
#include "settings/PlotOptions.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

using GGauge::VNPlotLayer;
using GGauge::VNXYPlotLayer;
using page_test::PageHarness;
using page_test::EntryFor;
using veltrano::backend::Headless;

namespace {

class PlotPage : public page_test::OpenPageTest {
protected:
    // The row of the control id, null when the page has none (hides the
    // fixture's Row, which fails the test instead).
    RowControl* Row(int id)
    {
        for (size_t i = 0; i < h->bound->RowCount(); ++i)
            if (h->bound->Row(i).id == id)
                return &h->bound->Control(i);
        return nullptr;
    }
    double Field(int id)
    {
        for (size_t i = 0; i < h->bound->RowCount(); ++i)
            if (h->bound->Row(i).id == id)
                return h->bound->FieldOf(i, *h->element).number;
        ADD_FAILURE() << "no row " << id;
        return 0;
    }
    VNPlotLayer& Layer() { return *dynamic_cast<VNPlotLayer*>(h->element); }
    Gdiplus::RectF PlotArea() { return Layer().Control().m_plotArea; }
    // Whether the last command is an edit command of class C.
    template <class C>
    bool LastCommandIsOf()
    {
        return g_pDataMgr->m_history.CanUndo() &&
               dynamic_cast<CCommandNormal<C>*>(g_pDataMgr->m_history.NextUndo()) != nullptr;
    }
    bool LastCommandIsOfOwnClass()
    {
        return Layer().m_typeId == GGauge::GT_XY_PLOT_LAYER ? LastCommandIsOf<VNXYPlotLayer>()
                                                            : LastCommandIsOf<VNPlotLayer>();
    }
};

// The position control of either plot layer page.
CPositionControl& PositionOf(CDlgSettingBase* page)
{
    if (auto* xy = dynamic_cast<CDlgSetting_XYPlotLayer*>(page))
        return xy->m_position;
    return dynamic_cast<CDlgSetting_PlotLayer*>(page)->m_position;
}

bool DragPrepared(CDlgSettingBase* page)
{
    if (auto* xy = dynamic_cast<CDlgSetting_XYPlotLayer*>(page))
        return xy->m_drag.IsPrepared();
    return dynamic_cast<CDlgSetting_PlotLayer*>(page)->m_drag.IsPrepared();
}

} // namespace

TEST_F(PlotPage, PlotDragIsOneCommandOfTheLayersClassOnReleaseAndOnCaptureLoss)
{
    enum End { Release, CaptureLoss };
    for (int type : {GGauge::GT_PLOT_LAYER, GGauge::GT_XY_PLOT_LAYER}) {
        Open(type);
        CPositionControl& position = PositionOf(h->page);
        const Gdiplus::RectF before = PlotArea();
        const int children = Layer().GetChildCount();
        for (End end : {Release, CaptureLoss}) {
            g_pDataMgr->m_history.ClearUndo();
            const int refreshes = h->designer.refreshes;
            PressAndMove(position, 20, 10);
            headless.MoveMouse(0, 0); // a second tick, further away
            h->Idle();
            headless.Advance(70);
            h->Idle();
            EXPECT_FALSE(PlotArea().Equals(before)) << type << ": the plot follows the drag";
            EXPECT_GT(h->designer.refreshes, refreshes);
            EXPECT_EQ(h->UndoSteps(), 0u) << "a drag tick records nothing";
            if (end == CaptureLoss)
                ::SetCapture(h->top);
            headless.Release();
            h->Idle();
            ::ReleaseCapture();
            ASSERT_EQ(h->UndoSteps(), 1u) << type << ": one command for the whole drag, end " << end;
            EXPECT_TRUE(LastCommandIsOfOwnClass()) << type;
            EXPECT_FALSE(DragPrepared(h->page));
            CString x;
            Row(257)->number->GetWindowText(x);
            EXPECT_NEAR(CFloatEdit::ParseNumber(x), PlotArea().X, 0.05) << "the edits follow";
            g_pDataMgr->Undo();
            EXPECT_TRUE(PlotArea().Equals(before)) << type;
            EXPECT_FLOAT_EQ(position.m_rect[0], before.X) << "the control shows the undone rectangle";
            EXPECT_EQ(Layer().GetChildCount(), children) << "undo leaves the plot's elements alone";
            ASSERT_NE(Layer().FindXAxis(), nullptr);
        }
        // A typed width resizes the control's rectangle, one command again.
        g_pDataMgr->m_history.ClearUndo();
        h->Type(*Row(259)->number, L"40");
        EXPECT_FLOAT_EQ(position.m_rect[2], 40);
        EXPECT_FLOAT_EQ(PlotArea().Width, 40);
        EXPECT_EQ(h->UndoSteps(), 1u);
        EXPECT_TRUE(LastCommandIsOfOwnClass()) << type;
        harness.reset();
    }
}

TEST_F(PlotPage, OnlyATimePlotShowsAndWritesTheMoveDirection)
{
    Open(GGauge::GT_PLOT_LAYER);
    ASSERT_NE(Row(CDlgSetting_PlotLayer::kMovePicker), nullptr);
    EXPECT_TRUE(Row(CDlgSetting_PlotLayer::kMovePicker)->window->IsWindowVisible());
    EXPECT_TRUE(h->page->GetDlgItem(CDlgSetting_PlotLayer::kMoveLabel)->IsWindowVisible());
    h->Pick(*Row(CDlgSetting_PlotLayer::kMovePicker)->picker, 0);
    EXPECT_EQ(Layer().Control().m_mirrored, 0);
    EXPECT_EQ(h->UndoSteps(), 1u);
    g_pDataMgr->Undo();
    EXPECT_EQ(Layer().Control().m_mirrored, 1);
    harness.reset();

    Open(GGauge::GT_XY_PLOT_LAYER);
    EXPECT_EQ(Row(CDlgSetting_XYPlotLayer::kMovePicker), nullptr) << "an X-Y plot has no move picker";
    EXPECT_FALSE(h->page->GetDlgItem(CDlgSetting_XYPlotLayer::kMoveLabel)->IsWindowVisible());
    EXPECT_FALSE(h->page->GetDlgItem(CDlgSetting_XYPlotLayer::kMovePicker)->IsWindowVisible());
    // Its move direction, whatever it holds, is never written.
    Layer().Control().m_mirrored = 5;
    h->registry().ShowPageFor(h->element);
    h->Pick(*Row(232)->picker, 5);
    h->Type(*Row(1014)->number, L"2.5");
    EXPECT_EQ(h->UndoSteps(), 2u);
    EXPECT_EQ(Layer().Control().m_mirrored, 5);
}

TEST_F(PlotPage, ShowingAnotherPlotRepaintsBothBackgroundPanels)
{
    // The page stays visible and is loaded with a second plot whose whole
    // background and plot area have other colours: both panels' colour
    // buttons show them.
    Open(GGauge::GT_PLOT_LAYER);
    auto* second = new VNPlotLayer;
    g_pDataMgr->m_pRoot->AddLayer(second);
    second->Control().m_plotColor1 = 0xFFFF0000;
    second->Control().m_backColor1 = 0xFF0000FF;
    ASSERT_TRUE(h->page->IsWindowVisible());
    h->Idle();
    h->registry().ShowPageFor(second);
    h->Idle();
    const auto shot = headless.WindowPixels(h->top);
    ASSERT_TRUE(shot);
    RECT top{};
    ::GetWindowRect(h->top, &top);
    for (auto [id, colour] : {std::pair{246, Gdiplus::ARGB(0xFFFF0000)}, std::pair{245, Gdiplus::ARGB(0xFF0000FF)}}) {
        CPopColorCtrl_Button& button = Row(id)->background->m_color1;
        EXPECT_EQ(button.m_color, colour);
        RECT r{};
        ::GetWindowRect(button.m_hWnd, &r);
        Gdiplus::Color shown;
        shot->GetPixel((r.left + r.right) / 2 - top.left, (r.top + r.bottom) / 2 - top.top, &shown);
        EXPECT_EQ(shown.GetValue() | 0xFF000000u, colour) << "panel " << id << " shows the old colour";
    }
}

TEST_F(PlotPage, AZeroSpanIsRefusedAndEachAxisRecordsItsOwnClass)
{
    for (int type : {GGauge::GT_PLOT_AXES_X, GGauge::GT_PLOT_AXES_Y}) {
        Open(type);
        auto& axis = *dynamic_cast<GGauge::VNMbPlotAxesX*>(h->element);
        CFloatEdit& span = *Row(CDlgSetting_PlotAxes::kSpanEdit)->number;
        h->Type(span, L"-100");
        EXPECT_EQ(axis.m_settings.m_rangeSpan, -100) << "a negative span is taken as typed";
        ASSERT_EQ(h->UndoSteps(), 1u);
        EXPECT_TRUE(type == GGauge::GT_PLOT_AXES_Y ? LastCommandIsOf<GGauge::VNMbPlotAxesY>()
                                                   : LastCommandIsOf<GGauge::VNMbPlotAxesX>())
            << type;
        for (const wchar_t* typed : {L"0", L"0.0", L"-0"}) {
            const auto bytes = h->Bytes();
            h->Type(span, typed);
            EXPECT_EQ(h->Bytes(), bytes) << type;
            EXPECT_EQ(h->UndoSteps(), 1u);
            CString shown;
            span.GetWindowText(shown);
            EXPECT_EQ(CFloatEdit::ParseNumber(shown), -100) << "the edit shows the last span again";
            EXPECT_EQ(span.m_dValue, -100);
        }
        harness.reset();
    }
}

TEST_F(PlotPage, NumbersKeepToThePagesLimits)
{
    struct Case {
        int type, row;
        const wchar_t* typed;
        double stored;
    } cases[] = {
        // A curve's width is a pen width: never 0 or less, nor absurdly wide.
        {GGauge::GT_PLOT_CHANNEL, 259, L"0", 0.1},
        {GGauge::GT_PLOT_CHANNEL, 259, L"-30", 0.1},
        {GGauge::GT_PLOT_CHANNEL, 259, L"25", 20},
        {GGauge::GT_PLOT_CHANNEL, 259, L"3.5", 3.5},
        {GGauge::GT_PLOT_LAYER, 1014, L"80", 50},
        {GGauge::GT_PLOT_LAYER, 1014, L"0", 0.1},
        {GGauge::GT_PLOT_AXES_X, 253, L"150", 101},
        {GGauge::GT_PLOT_AXES_Y, 253, L"1", 2},
        {GGauge::GT_PLOT_LEGEND, 259, L"-800", -500},
        {GGauge::GT_PLOT_LEGEND, 259, L"400", 400},
    };
    for (const Case& c : cases) {
        Open(c.type);
        h->Type(*Row(c.row)->number, c.typed);
        EXPECT_DOUBLE_EQ(Field(c.row), c.stored) << c.type << "/" << c.row << " given " << CString(c.typed).ToUtf8();
        harness.reset();
    }
    // The width's slider offers the widths that make sense on a plot.
    Open(GGauge::GT_PLOT_CHANNEL);
    const CFloatEdit& width = *Row(CDlgSetting_PlotChannel::kWidthEdit)->number;
    ASSERT_NE(width.m_pSlider, nullptr);
    EXPECT_DOUBLE_EQ(width.m_pSlider->m_minimum, 0.5);
    EXPECT_DOUBLE_EQ(width.m_pSlider->m_maximum, 5);
}

TEST(PlotOptions, CellsInDisplayOrderAndTheAxisWhereItsOptionPutsIt)
{
    Headless headless;
    struct Offer {
        std::unique_ptr<CSelectOnePicture> provider;
        std::vector<int> ids;
    };
    Offer offers[] = {
        {std::make_unique<CFuncPlotGridStyle>(), {0, 1, 2, 3, 4, 5, 6, 7}},
        {std::make_unique<CFuncPlotMove>(), {1, 0}},
        {std::make_unique<CFuncPlotAxesPlacement>(0), {2, 1, 0}},
        {std::make_unique<CFuncPlotAxesPlacement>(1), {2, 1, 0}},
        {std::make_unique<CFuncPlotChannelStyle>(), {0, 1}},
    };
    // One row of cells per provider, at the pop-up's picture size, to look at.
    Gdiplus::Bitmap sheet(8 * 74, int(std::size(offers)) * 74, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&sheet);
    g.Clear(Gdiplus::Color(0xFF808080));
    for (size_t row = 0; row < std::size(offers); ++row) {
        Offer& o = offers[row];
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        o.provider->RenderItems(pictures, ids, o.provider->m_pictureWidth, o.provider->m_pictureHeight,
                                SELECT_ONE_ALL);
        EXPECT_EQ(ids, o.ids);
        ASSERT_EQ(pictures.size(), o.ids.size());
        for (size_t i = 0; i < pictures.size(); ++i)
            g.DrawImage(pictures[i]->image, float(2 + 74 * i), float(2 + 74 * row));
        FreeOptionPictures(pictures, ids);
    }
    WriteBitmapPng(sheet, "plot_page_options");

    // The axis line (black) of each placement: for the X axis the row, for
    // the Y axis the column with the most black pixels. 2 is the top or left
    // edge of the plot area, 1 its centre line, 0 the bottom or right edge.
    for (int yAxis : {0, 1}) {
        CFuncPlotAxesPlacement provider(yAxis);
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        provider.RenderItems(pictures, ids, 70, 70, SELECT_ONE_ALL);
        ASSERT_EQ(ids.size(), 3u);
        std::vector<int> lines;
        for (GPictureHolder* picture : pictures) {
            auto* bitmap = static_cast<Gdiplus::Bitmap*>(picture->image);
            int best = -1, bestCount = 0;
            for (int line = 0; line < 70; ++line) {
                int count = 0;
                for (int along = 0; along < 70; ++along) {
                    Gdiplus::Color c;
                    bitmap->GetPixel(yAxis ? line : along, yAxis ? along : line, &c);
                    count += c.GetRed() < 60 && c.GetGreen() < 60 && c.GetBlue() < 60 && c.GetAlpha() > 200;
                }
                if (count > bestCount)
                    best = line, bestCount = count;
            }
            lines.push_back(best);
        }
        FreeOptionPictures(pictures, ids);
        // Plot area: X axis rows 17.5..52.5, Y axis columns 17.5..52.5.
        EXPECT_NEAR(lines[0], 17.5, 2) << "placement 2, axis " << yAxis;
        EXPECT_NEAR(lines[1], 35, 2) << "placement 1, axis " << yAxis;
        EXPECT_NEAR(lines[2], 52.5, 2) << "placement 0, axis " << yAxis;
    }
}
