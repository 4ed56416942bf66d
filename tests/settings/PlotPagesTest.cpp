// What the plot pages do beyond their rows: the plot layer's one-command
// drags (of the layer's own class, also when the mouse capture is lost), the
// move direction that only a time plot has, and both background panels
// repainted when another plot is shown.

#include "tests/settings/PageTestSupport.h"

#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "settings/PagePlotLayer.h"

#include <gtest/gtest.h>

using GGauge::VNPlotLayer;
using GGauge::VNXYPlotLayer;
using page_test::PageHarness;
using veltrano::backend::Headless;

namespace {

SettingPageEntry EntryFor(int typeId)
{
    for (const SettingPageEntry& e : SettingPageTable())
        if (e.typeId == typeId)
            return e;
    return {typeId, nullptr};
}

class PlotPage : public ::testing::Test {
protected:
    void Open(int typeId)
    {
        harness = std::make_unique<PageHarness>(headless, EntryFor(typeId));
        h = harness.get();
        ASSERT_NE(h->bound, nullptr);
    }
    void TearDown() override { harness.reset(); }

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
    // Presses in the middle of the position control's rectangle and moves
    // by (dx, dy), one report tick later.
    void PressAndMove(CPositionControl& position, int dx, int dy)
    {
        const CPoint c = position.m_rectBox.CenterPoint();
        POINT p{c.x, c.y};
        ::ClientToScreen(position.m_hWnd, &p);
        headless.MoveMouse(p.x, p.y);
        headless.Press();
        h->Idle();
        headless.MoveMouse(p.x + dx, p.y + dy);
        h->Idle();
        headless.Advance(70);
        h->Idle();
    }
    // Whether the last command is an edit command of class C.
    template <class C>
    bool LastCommandIsOf()
    {
        return !g_pDataMgr->m_history.m_undo.empty() &&
               dynamic_cast<CCommandNormal<C>*>(g_pDataMgr->m_history.m_undo.back()) != nullptr;
    }
    bool LastCommandIsOfOwnClass()
    {
        return Layer().m_typeId == GGauge::GT_XY_PLOT_LAYER ? LastCommandIsOf<VNXYPlotLayer>()
                                                            : LastCommandIsOf<VNPlotLayer>();
    }

    Headless headless;
    std::unique_ptr<PageHarness> harness;
    PageHarness* h = nullptr;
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
            CCommandHistory::ClearList(g_pDataMgr->m_history.m_undo);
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
        CCommandHistory::ClearList(g_pDataMgr->m_history.m_undo);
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
