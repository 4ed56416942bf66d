// The layer tree: rows built from a gauge, selection by mouse and keys with
// its notifications, folding, scrolling, the list operations the structural
// commands rely on (insert, remove, move, atom placement), and dragging rows:
// where they land, what is reported, the floating image, auto-scroll, and
// the end of a drag by capture loss or by the removal of its rows.

#include "app/DataMgr.h"
#include "app/LayerTree.h"
#include "platform/backend/Headless.h"
#include "resources/PictureIds.h"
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
            layer->m_uniqueName = CString(std::string("L").append(std::to_string(i)).c_str());
            for (int j = 0; j < n; ++j) {
                auto* e = Element(kNeedle, L"N");
                root->AddMember(layer, e);
                e->m_uniqueName =
                    CString(std::string("E").append(std::to_string(i)).append("_").append(std::to_string(j)).c_str());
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
                out.append(".").append(static_cast<GGauge::GDataSystem*>(m->m_pData)->m_uniqueName.ToUtf8()).append(" ");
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
    // Presses at tree point (x, fromY) and moves to each y in turn; the
    // button stays down.
    void DragTo(int fromY, std::initializer_list<int> ys, int x = 150)
    {
        headless.Advance(1000); // never the second click of a double click
        headless.MoveMouse(kLeft + x, kTop + fromY);
        headless.Press();
        headless.RunUntilIdle();
        for (int y : ys) {
            headless.MoveMouse(kLeft + x, kTop + y);
            headless.RunUntilIdle();
        }
    }
    void Drop()
    {
        headless.Release();
        headless.RunUntilIdle();
    }
    static std::string NameOf(WPARAM node)
    {
        return node ? reinterpret_cast<GGauge::GDataSystem*>(node)->m_uniqueName.ToUtf8() : "0";
    }
    // The drag reports the parent received: "D(node<-before)" and
    // "M(start->now)".
    std::string Reports()
    {
        std::string out;
        for (const auto& r : rec.Log()) {
            if (r.hwnd != top)
                continue;
            if (r.message == WM_LAYER_ITEM_DRAGGING)
                out += "D(" + NameOf(r.wParam) + "<-" + NameOf(WPARAM(r.lParam)) + ") ";
            else if (r.message == WM_LAYER_ITEM_MOVED)
                out += "M(" + NameOf(r.wParam) + "->" + NameOf(WPARAM(r.lParam)) + ") ";
        }
        return out;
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
    // Emptying the list before the refill reports the cleared selection.
    EXPECT_EQ(Selections(), (std::vector<WPARAM>{0, WPARAM(Layer(0))}));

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

TEST_F(LayerTree, DragStartsOnlyWhereTheRowCanGo)
{
    struct Case {
        std::initializer_list<int> counts;
        int pressY;
        int dy;
        bool drags;
    } cases[] = {
        {{2, 1}, 63, -20, false},  // the first element of the first layer, upwards
        {{2, 1}, 105, -20, true},  // the layer's second element
        {{2, 1}, 105, -5, false},  // five pixels are not a drag yet
        {{2, 1}, 189, 20, true},   // the only element of the last layer
        {{2, 2}, 231, 20, false},  // the last of two in the last layer
        {{2, 2}, 21, -20, false},  // the first layer, upwards
        {{2, 1}, 147, 20, false},  // the last of two layers, downwards
        {{2, 1}, 21, 20, true},    // the first of two layers, downwards
        {{0}, 21, 20, true},       // the only layer
    };
    for (const Case& c : cases) {
        Build(c.counts);
        const std::string before = Rows();
        rec.Clear();
        DragTo(c.pressY, {c.pressY + c.dy});
        EXPECT_EQ(tree.m_bDragging != 0, c.drags) << c.pressY << " " << c.dy;
        Drop();
        // None of these moves gets far enough to change a place.
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(Reports(), "") << c.pressY << " " << c.dy;
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(LayerTree, DragLayoutsPlaceTheRowAndReportEachNewPlace)
{
    // Rows of Build({2, 1, 2}): L0 0, E0_0 42, E0_1 84, L1 126, E1_0 168,
    // L2 210, E2_0 252, E2_1 294; a press at a row's middle grabs it 21
    // pixels below its top.
    struct Case {
        const char* name;
        std::initializer_list<int> folded; // layers folded before the drag
        int pressY;
        std::initializer_list<int> ys;
        const char* rows;
        const char* reports;
    } cases[] = {
        {"down past the layer's end: the front of the next layer", {}, 105, {159},
         "L0 .E0_0 L1 .E0_1 .E1_0 L2 .E2_0 .E2_1 ", "D(E0_1<-L1) M(E0_0->L1) "},
        {"up past its layer's row: the end of the layer above", {}, 189, {141},
         "L0 .E0_0 .E0_1 .E1_0 L1 L2 .E2_0 .E2_1 ", "D(E1_0<-E0_1) M(L1->E0_1) "},
        {"over a folded layer into the next unfolded one", {1}, 105, {194},
         "L0 .E0_0 L1 .E1_0 L2 .E0_1 .E2_0 .E2_1 ", "D(E0_1<-L2) M(E0_0->L2) "},
        {"a layer down below the next layer's elements", {}, 21, {194},
         "L1 .E1_0 L0 .E0_0 .E0_1 L2 .E2_0 .E2_1 ", "D(L0<-E1_0) M(0->E1_0) "},
        {"a layer up between two layers", {}, 231, {141},
         "L0 .E0_0 .E0_1 L2 .E2_0 .E2_1 L1 .E1_0 ", "D(L2<-E0_1) M(E1_0->E0_1) "},
        {"wandering back reports each place and records nothing", {}, 63, {180, 63, 50},
         "L0 .E0_0 .E0_1 L1 .E1_0 L2 .E2_0 .E2_1 ", "D(E0_0<-L1) D(E0_0<-E0_1) D(E0_0<-L0) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({2, 1, 2});
        for (int i : c.folded)
            tree.m_groups[size_t(i)]->m_bFolded = 1;
        tree.UpdateLayout(TRUE);
        rec.Clear();
        DragTo(c.pressY, c.ys);
        Drop();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Reports(), c.reports);
        // A dragged layer is folded only while it moves.
        for (size_t i = 0; i < tree.m_groups.size(); ++i) {
            const std::string name = static_cast<GGauge::GDataSystem*>(tree.m_groups[i]->m_pData)->m_uniqueName.ToUtf8();
            EXPECT_EQ(tree.m_groups[i]->m_bFolded != 0, name == "L1" && c.folded.size() == 1) << name;
        }
    }
}

TEST_F(LayerTree, DraggedRowFloatsOverItsGap)
{
    Build({3}); // L0 0, E0_0 42, E0_1 84, E0_2 126
    DragTo(63, {141}); // the floating row's top at 120: it lands after E0_1
    EXPECT_EQ(Rows(), "L0 .E0_1 .E0_0 .E0_2 ");
    EXPECT_EQ(tree.m_groups[0]->m_children[1]->m_rect, CRect(0, 84, 240, 126));
    headless.RunUntilIdle();

    // What the drag image looks like over the tree's background.
    std::unique_ptr<Gdiplus::Bitmap> skin(LoadPngResource(IDB_ROW_ELEMENT_DRAG));
    ASSERT_TRUE(skin);
    GCanvas expected;
    ASSERT_TRUE(expected.Create(300, 60, Gdiplus::SmoothingModeDefault, nullptr));
    Gdiplus::SolidBrush back{Gdiplus::Color(0xFF5E5E5E)};
    expected.graphics->FillRectangle(&back, 0, 0, 300, 60);
    expected.graphics->DrawImage(skin.get(), 0, 0, INT(skin->GetWidth()), INT(skin->GetHeight()));
    Gdiplus::Color c;
    expected.bitmap->GetPixel(230, 30, &c);
    EXPECT_EQ(Pixel(230, 120 + 30), c.GetValue() | 0xFF000000) << "the floating row in its drag look";
    EXPECT_EQ(Pixel(230, 100), 0xFF5E5E5Eu) << "the gap where it will land";
    EXPECT_NE(Pixel(230, 63), 0xFF5E5E5Eu) << "E0_1 closed up into the old place";
    if (auto shot = headless.WindowPixels(top))
        WriteBitmapPng(*shot, "layer_tree_drag");
    Drop();
    EXPECT_NE(Pixel(230, 100), 0xFF5E5E5Eu) << "dropped rows are drawn in place again";
}

TEST_F(LayerTree, PointerNearAnEdgeScrollsFasterFurtherOut)
{
    struct Speed {
        int y;    // pointer in the tree, below the list's bottom band at 499
        int step; // pixels per 30 ms
    } speeds[] = {{503, 1}, {510, 1}, {511, 2}, {529, 5}, {700, 5}};
    for (const Speed& s : speeds) {
        tree.m_nOffsetY = 0;
        Build({5, 5, 5});
        DragTo(63, {s.y});
        headless.Advance(30);
        EXPECT_EQ(tree.m_nOffsetY, s.step) << s.y;
        Drop();
    }
    // Scrolled down, the top band scrolls back up.
    Build({5, 5, 5}); // 18 rows: content 797 high in a list of 504
    ASSERT_TRUE(tree.IsScrollBarShown());
    tree.m_nOffsetY = 100;
    tree.UpdateLayout(FALSE);
    DragTo(300, {-25});
    headless.Advance(30);
    EXPECT_EQ(tree.m_nOffsetY, 95);
    Drop();
    EXPECT_FALSE(tree.m_bAutoScrollTimer);
}

TEST_F(LayerTree, AutoScrollCarriesTheRowToTheEndAndTheDropReportsWhereItLanded)
{
    Build({5, 5, 5});
    rec.Clear();
    DragTo(63, {504 + 25}); // E0_0, held 25 pixels below the list
    EXPECT_FALSE(tree.IsScrollBarShown()) << "no scroll bar while dragging";
    EXPECT_EQ(Reports(), "D(E0_0<-L2) ");
    headless.Advance(30);
    EXPECT_EQ(tree.m_nOffsetY, 5);
    headless.Advance(30 * 70);
    EXPECT_EQ(tree.m_nOffsetY, 797 - 504) << "stops at the end of the content";
    EXPECT_EQ(Reports(), "D(E0_0<-L2) ") << "the timer moves the row without reporting";
    Drop();
    // The landing place the scrolling made is reported before the move.
    EXPECT_EQ(Reports(), "D(E0_0<-L2) D(E0_0<-E2_4) M(L0->E2_4) ");
    EXPECT_EQ(tree.m_groups[2]->m_children.back()->m_pData, static_cast<GGauge::GObject*>(Member(0, 0)));
    EXPECT_FALSE(tree.m_bAutoScrollTimer);
    EXPECT_TRUE(tree.IsScrollBarShown());
}

TEST_F(LayerTree, RemovingARowTheDragNamesEndsTheDragUnreported)
{
    struct Case {
        const char* name;
        int removed[2]; // layer, member (-1: the layer)
        bool dragGoesOn;
        const char* reports; // after the drop
    } cases[] = {
        {"the dragged row", {0, 0}, false, "D(E0_0<-L1) "},
        {"its layer at the start", {0, -1}, false, "D(E0_0<-L1) "},
        {"the row it follows now", {1, -1}, false, "D(E0_0<-L1) "},
        {"a row the drag does not name", {1, 0}, true, "D(E0_0<-L1) M(L0->L1) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({2, 1});
        rec.Clear();
        DragTo(63, {159}); // E0_0 to the front of L1
        ASSERT_EQ(Reports(), "D(E0_0<-L1) ");
        GGauge::GObject* node = c.removed[1] < 0 ? static_cast<GGauge::GObject*>(Layer(c.removed[0]))
                                                 : Member(c.removed[0], c.removed[1]);
        tree.RemoveItem(node);
        EXPECT_EQ(tree.m_bDragging != 0, c.dragGoesOn);
        EXPECT_EQ(::GetCapture() == tree.m_hWnd, c.dragGoesOn);
        headless.MoveMouse(kLeft + 150, kTop + 300);
        headless.RunUntilIdle();
        Drop();
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(tree.m_pDragged, nullptr);
    }
    // A pressed row that goes away leaves nothing to drag.
    Build({2, 1});
    DragTo(63, {});
    tree.RemoveItem(static_cast<GGauge::GObject*>(Member(0, 0)));
    EXPECT_EQ(::GetCapture(), nullptr);
    rec.Clear();
    headless.MoveMouse(kLeft + 150, kTop + 200);
    headless.RunUntilIdle();
    Drop();
    EXPECT_EQ(Reports(), "");
    // Emptying the list mid-drag ends it too.
    Build({2, 1});
    DragTo(63, {159});
    tree.DeleteAllItems();
    EXPECT_FALSE(tree.m_bDragging);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(LayerTree, KeysWaitWhileARowIsDragged)
{
    Build({2, 1});
    tree.SetFocus();
    rec.Clear();
    DragTo(63, {159}); // E0_0 to the front of L1
    for (unsigned key : {VK_DOWN, VK_UP, VK_LEFT, VK_HOME})
        headless.Type(key);
    EXPECT_EQ(SelectedName(), "E0_0") << "the dragged row stays selected";
    EXPECT_EQ(Rows(), "L0 .E0_1 L1 .E0_0 .E1_0 ");
    Drop();
    EXPECT_EQ(Reports(), "D(E0_0<-L1) M(L0->L1) ");
}
