// The layer tree: rows built from a gauge, selection by mouse and keys with
// its notifications, folding, scrolling, and the list operations the
// structural commands rely on (insert, remove, move, atom placement).

#include "app/DataMgr.h"
#include "app/LayerTree.h"
#include "platform/backend/Headless.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

using namespace model_test;
using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

constexpr int kLeft = 100, kTop = 50; // tree's screen origin

class LayerTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + 240, kTop + 504});
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(tree.Create(CWnd::FromHandle(top), RECT{0, 0, 240, 504}));
    }
    void TearDown() override
    {
        tree.DestroyWindow();
        root.reset();
        DeleteDataMgr();
    }
    // Layers named "L0".., each with `counts[i]` elements "Ei_j".
    void Build(std::initializer_list<int> counts)
    {
        root = std::make_unique<GGauge::GDataRoot>();
        int i = 0;
        for (int n : counts) {
            auto* layer = new GGauge::GGroupLayer();
            root->AddLayer(layer);
            layer->m_uniqueName = CString(("L" + std::to_string(i)).c_str());
            for (int j = 0; j < n; ++j) {
                auto* e = Element(kNeedle, L"N");
                root->AddMember(layer, e);
                e->m_uniqueName = CString(("E" + std::to_string(i) + "_" + std::to_string(j)).c_str());
            }
            ++i;
        }
        Fill();
    }
    void Fill()
    {
        tree.DeleteAllItems();
        int i = 0;
        for (GGauge::GGroup* layer : root->Layers()) {
            LayerDataGroup* g = CreateLayerDataGroup(layer);
            for (GGauge::GMember* m : layer->Children())
                g->m_children.push_back(CreateLayerDataMember(m));
            tree.InsertGroup(i++, g);
        }
        tree.SelectFirstItem();
        tree.UpdateLayout(TRUE);
        headless.RunUntilIdle();
    }
    GGauge::GGroup* Layer(int i) { return root->Layers()[size_t(i)]; }
    GGauge::GMember* Member(int i, int j) { return Layer(i)->Children()[size_t(j)]; }
    std::string SelectedName()
    {
        auto* n = tree.GetSelectedNode();
        return n ? n->m_uniqueName.ToUtf8() : "-";
    }
    // The names of the rows in list order, members indented by '.'.
    std::string Rows()
    {
        std::string out;
        for (LayerDataGroup* g : tree.m_groups) {
            out += static_cast<GGauge::GDataSystem*>(g->m_pData)->m_uniqueName.ToUtf8() + " ";
            for (LayerDataMember* m : g->m_children)
                out += "." + static_cast<GGauge::GDataSystem*>(m->m_pData)->m_uniqueName.ToUtf8() + " ";
        }
        return out;
    }
    std::vector<WPARAM> Selections()
    {
        std::vector<WPARAM> out;
        for (const auto& r : rec.Log())
            if (r.hwnd == top && r.message == WM_LAYER_SELECTION_CHANGED)
                out.push_back(r.wParam);
        return out;
    }
    void ClickRow(int x, int y)
    {
        headless.Click(kLeft + x, kTop + y);
        headless.RunUntilIdle();
    }
    ARGB Pixel(int x, int y)
    {
        auto shot = headless.Screenshot();
        Gdiplus::Color c;
        shot->GetPixel(kLeft + x, kTop + y, &c);
        return c.GetValue() | 0xFF000000;
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CMultiLayerControl tree;
    std::unique_ptr<GGauge::GDataRoot> root;
};

} // namespace

TEST_F(LayerTree, LaysOutRowsAndPaintsSelectionAndBackground)
{
    Build({2, 1});
    // Rows of 42, the one-pixel separator under the last, 40 below.
    EXPECT_EQ(tree.m_groups[0]->m_rect, CRect(0, 0, 240, 42));
    EXPECT_EQ(tree.m_groups[0]->m_children[1]->m_rect, CRect(0, 84, 240, 126));
    EXPECT_EQ(tree.m_groups[1]->m_children[0]->m_rect, CRect(0, 168, 240, 210));
    EXPECT_EQ(tree.m_contentRect.bottom, 211 + 40);
    EXPECT_FALSE(tree.IsScrollBarShown());
    EXPECT_EQ(SelectedName(), "L0");
    EXPECT_EQ(Selections(), std::vector<WPARAM>{WPARAM(Layer(0))});

    tree.Invalidate(FALSE);
    headless.RunUntilIdle();
    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "layer_tree");
    EXPECT_EQ(Pixel(120, 300), 0xFF5E5E5Eu); // below the rows
    EXPECT_EQ(Pixel(120, 210), 0xFF191919u); // the closing line
    EXPECT_NE(Pixel(230, 20), Pixel(230, 20 + 126)) << "selected group looks like a plain one";
}

TEST_F(LayerTree, PressesSelectAndReportOnce)
{
    Build({2, 1});
    rec.Clear();
    ClickRow(150, 42 + 21); // E0_0
    EXPECT_EQ(SelectedName(), "E0_0");
    ClickRow(150, 42 + 10); // same row again: no second report
    EXPECT_EQ(Selections(), std::vector<WPARAM>{WPARAM(Member(0, 0))});
    ClickRow(150, 400); // below every row
    EXPECT_EQ(SelectedName(), "-");
    EXPECT_EQ(Selections().back(), WPARAM(0));
    ClickRow(236, 20); // the bar's strip is never the list's, shown or not
    EXPECT_EQ(SelectedName(), "-");
}

TEST_F(LayerTree, FoldBoxSelectsAndTogglesDoubleClickRestores)
{
    Build({2, 1});
    ClickRow(45, 126 + 14); // fold box of L1
    EXPECT_EQ(SelectedName(), "L1");
    EXPECT_TRUE(tree.m_groups[1]->m_bFolded);
    ClickRow(45, 14); // L0 folds; L1 moves up
    EXPECT_EQ(tree.m_groups[1]->m_rect.top, 42);
    // A double click on the fold box: press, release, press-as-double-click.
    headless.MoveMouse(kLeft + 45, kTop + 14);
    headless.Press();
    headless.Release();
    tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(45, 14));
    headless.RunUntilIdle();
    EXPECT_TRUE(tree.m_groups[0]->m_bFolded) << "toggled twice ends as it was";
}

TEST_F(LayerTree, ArrowKeysWalkVisibleRows)
{
    Build({2, 1});
    tree.SetFocus();
    struct Step {
        unsigned key;
        const char* expect;
    };
    // Left folds L0, so Down skips its members.
    for (Step s : {Step{VK_DOWN, "E0_0"}, Step{VK_UP, "L0"}, Step{VK_UP, "L0"}, Step{VK_LEFT, "L0"},
                   Step{VK_DOWN, "L1"}, Step{VK_DOWN, "E1_0"}, Step{VK_DOWN, "E1_0"}, Step{VK_UP, "L1"},
                   Step{VK_UP, "L0"}}) {
        headless.Type(s.key);
        headless.RunUntilIdle();
        EXPECT_EQ(SelectedName(), s.expect) << "key " << s.key;
    }
    ClickRow(150, 400);
    headless.Type(VK_DOWN);
    headless.RunUntilIdle();
    EXPECT_EQ(SelectedName(), "E1_0") << "Down with nothing selected picks the last visible row";
}

TEST_F(LayerTree, ScrollsOnlyWhenContentIsTaller)
{
    Build({2});
    tree.SetFocus();
    headless.MoveMouse(kLeft + 100, kTop + 100);
    headless.Wheel(-120);
    headless.Type(VK_END);
    headless.Type(VK_NEXT);
    headless.RunUntilIdle();
    EXPECT_EQ(tree.m_nOffsetY, 0);

    Build({5, 5}); // 12 rows of 42 + 1 + 40 = 545 > 504
    EXPECT_TRUE(tree.IsScrollBarShown());
    EXPECT_EQ(tree.m_groups[0]->m_rect.right, 224);
    headless.Wheel(-120);
    headless.RunUntilIdle();
    EXPECT_EQ(tree.m_nOffsetY, 20);
    headless.Wheel(-120);
    headless.Wheel(-120);
    headless.RunUntilIdle();
    EXPECT_EQ(tree.m_nOffsetY, 545 - 504);
    headless.Type(VK_HOME);
    headless.RunUntilIdle();
    EXPECT_EQ(tree.m_nOffsetY, 0);
    headless.Type(VK_END);
    headless.RunUntilIdle();
    EXPECT_EQ(tree.m_nOffsetY, 41);
    // A press on the bar's strip is not the list's.
    const std::string before = SelectedName();
    ClickRow(230, 100);
    EXPECT_EQ(SelectedName(), before);
}

TEST_F(LayerTree, RemovingPicksTheNeighbour)
{
    Build({2, 1, 0});
    tree.m_groups[0]->m_bFolded = 1;
    tree.UpdateLayout(TRUE);
    tree.RemoveItem(static_cast<GGauge::GObject*>(Member(1, 0)));
    EXPECT_EQ(SelectedName(), "L1") << "a first member: its group";
    tree.RemoveItem(static_cast<GGauge::GObject*>(Layer(1)));
    EXPECT_EQ(SelectedName(), "E0_1") << "the folded layer's last member";
    EXPECT_EQ(Rows(), "L0 .E0_0 .E0_1 L2 ");
    tree.RemoveItem(static_cast<GGauge::GObject*>(Layer(0)));
    EXPECT_EQ(SelectedName(), "L2") << "first group: the next group";
    EXPECT_EQ(Rows(), "L2 ");
    tree.RemoveItem(static_cast<GGauge::GObject*>(Member(0, 0))); // no row any more
    EXPECT_EQ(Rows(), "L2 ");
    rec.Clear();
    tree.RemoveItem(static_cast<GGauge::GObject*>(Layer(2)));
    EXPECT_EQ(SelectedName(), "-");
    EXPECT_EQ(Selections(), std::vector<WPARAM>{0}) << "the emptied list reports no selection";
}

TEST_F(LayerTree, MovesRowsLikeTheModel)
{
    Build({2, 1});
    struct Case {
        int node[2];  // layer, member (-1: the layer)
        int prev[2];  // as node; layer -1: none
        const char* rows;
    } cases[] = {
        {{0, 0}, {0, 1}, "L0 .E0_1 .E0_0 L1 .E1_0 "},
        {{0, 0}, {1, -1}, "L0 .E0_1 L1 .E0_0 .E1_0 "},
        {{1, -1}, {-1, -1}, "L1 .E1_0 L0 .E0_0 .E0_1 "},
        {{0, -1}, {1, 0}, "L1 .E1_0 L0 .E0_0 .E0_1 "},
        {{0, 0}, {-1, -1}, "L0 .E0_0 .E0_1 L1 .E1_0 "}, // an element needs an anchor: stays
    };
    for (const Case& c : cases) {
        Build({2, 1});
        auto node = [&](const int* p) -> GGauge::GObject* {
            if (p[0] < 0)
                return nullptr;
            return p[1] < 0 ? static_cast<GGauge::GObject*>(Layer(p[0])) : Member(p[0], p[1]);
        };
        tree.MoveItem(node(c.node), node(c.prev));
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(LayerTree, AtomItemsLandWhereTheModelPutsThem)
{
    struct Case {
        int anchor[2]; // layer, member (-1: the layer); layer -1: none
        int asLayers;
        const char* rows;
        const char* selected;
    } cases[] = {
        {{-1, -1}, 0, "A0 .a0 .a1 A1 .b0 L0 .E0_0 .E0_1 L1 .E1_0 ", "A0"},
        {{1, -1}, 1, "L0 .E0_0 .E0_1 A0 .a0 .a1 A1 .b0 L1 .E1_0 ", "A0"},
        {{1, -1}, 0, "L0 .E0_0 .E0_1 L1 .a0 .a1 .E1_0 ", "a0"},
        {{0, 1}, 1, "A0 .a0 .a1 A1 .b0 L0 .E0_0 .E0_1 L1 .E1_0 ", "A0"},
        {{0, 1}, 0, "L0 .E0_0 .a0 .a1 .E0_1 L1 .E1_0 ", "a0"},
    };
    for (const Case& c : cases) {
        Build({2, 1});
        GGauge::GDataRoot atom;
        const char* names[2][2] = {{"a0", "a1"}, {"b0", nullptr}};
        for (int i = 0; i < 2; ++i) {
            auto* layer = new GGauge::GGroupLayer();
            atom.AddLayer(layer);
            layer->m_uniqueName = CString(i ? "A1" : "A0");
            for (const char* n : names[i])
                if (n) {
                    auto* e = Element(kStatic, L"F");
                    atom.AddMember(layer, e);
                    e->m_uniqueName = CString(n);
                }
        }
        GGauge::GDataSystem* anchor = nullptr;
        if (c.anchor[0] >= 0)
            anchor = c.anchor[1] < 0 ? static_cast<GGauge::GDataSystem*>(Layer(c.anchor[0]))
                                     : Member(c.anchor[0], c.anchor[1]);
        tree.InsertTreeItems(anchor, &atom, c.asLayers != 0);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(SelectedName(), c.selected);
        tree.DeleteAllItems(); // the rows name the atom's nodes
    }
}

TEST_F(LayerTree, RowTextShowsLiveNamesOrTypeNames)
{
    Build({0});
    auto* live = Element(kNeedle, L"NeedleType");
    auto* plain = Element(kStatic, L"FrameType");
    root->AddMember(Layer(0), live);
    root->AddMember(Layer(0), plain);
    Layer(0)->m_uniqueName = L"";
    Fill();
    EXPECT_EQ(tree.m_groups[0]->m_strName, L"");
    EXPECT_EQ(tree.m_groups[0]->m_children[0]->m_strName, live->m_uniqueName);
    EXPECT_TRUE(tree.m_groups[0]->m_children[1]->m_strName.IsEmpty());
    EXPECT_EQ(tree.m_groups[0]->m_children[1]->m_strTypeName, L"FrameType");
    EXPECT_EQ(LayerIconOffset(GGauge::GT_FRAME_CAPSULE, false), 952);
    EXPECT_EQ(LayerIconOffset(GGauge::GT_PLOT_LAYER, true), 812);
    EXPECT_EQ(LayerIconOffset(GGauge::GT_KNOB_BACK, false), 280);
}
