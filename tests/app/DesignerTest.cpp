// The design page: its children, the "+"/"-" strip, the tree's notifications
// turned into commands (delete, drag and drop, new element) with undo, the
// take-over of a picked preset, and what the part canvas is given. Drags go
// through the real layer tree with the pointer; where an element may land
// follows the plot rules (axes and legends stay in their plot, channels live
// only in plots, plots take labels and channels only).

#include "app/DataMgr.h"
#include "app/Designer.h"
#include "app/DevDataMgr.h"
#include "app/StructuralCommands.h"
#include "factories/AtomBase.h"
#include "model/LabelMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RootDisplay.h"
#include "rendering/GArchive.h"
#include "platform/backend/Headless.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

using namespace model_test;
using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Runs a live designer window on a headless desktop and checks the gauge, the undo history and the
// child windows after messages and clicks. The fixture gives a small gauge to the global data
// manager, opens the designer and fills its tree with RebuildLayerList. Tests then send the tree's
// messages directly or use the pointer at screen points, which are designer points shifted by
// kLeft and kTop. Results are mostly read back as text such as "L0[a,b] L1[c]", layer by layer. A
// test that needs another gauge attaches the designer again, sets m_pRoot and rebuilds the list,
// in that order.
constexpr int kLeft = 10, kTop = 20;

// An atom that builds one layer holding two frames "n0", "n1".
class TwoFrameAtom : public CAtomBase {
public:
    // Ignores its three arguments and keeps no pointer to the result, so each call gives the
    // caller a fresh tree of its own.
    GGauge::GDataRoot* Create(int, int, int) override
    {
        auto* root = new GGauge::GDataRoot;
        auto* layer = new GGauge::GGroupLayer;
        root->AddLayer(layer);
        layer->m_uniqueName = L"A";
        for (const char* n : {"n0", "n1"}) {
            auto* e = Element(kStatic, L"F");
            root->AddMember(layer, e);
            // Named only after AddMember: the gauge names what it takes in, so a name set earlier
            // might not last.
            e->m_uniqueName = n;
        }
        return root;
    }
};

// A palette with a real child window but no contents. The window lets tests ask about visibility,
// the counters tell how often the designer filled and emptied it, and the test itself decides
// which atom counts as chosen.
class FakePalette : public INewElementPalette {
public:
    BOOL CreatePalette(CWnd* parent, const RECT& rect) override
    {
        LPCWSTR cls = AfxRegisterWndClass(0);
        return wnd.CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, rect, parent, IDC_DESIGNER_PALETTE);
    }
    CWnd* Window() override { return &wnd; }
    void Fill() override { ++fills; }
    // Only counts. The atom stays set, so ChosenAtom goes on answering it after the palette was
    // emptied.
    void Empty() override { ++empties; }
    CAtomBase* ChosenAtom() override { return atom; }
    CWnd wnd;
    // Not owned; tests point it at an atom on their own stack.
    CAtomBase* atom = nullptr;
    int fills = 0, empties = 0;
};

class Designer : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        // Set before the window is created, because the palette is expected to exist as soon as
        // the designer is up. Ownership goes to the caller; the fixture keeps a plain pointer just
        // to look at the palette.
        GetDesignerMakers().makePalette = [this] {
            auto p = std::make_unique<FakePalette>();
            palette = p.get();
            return std::unique_ptr<INewElementPalette>(std::move(p));
        };
        g_pDataMgr->Attach(&designer, nullptr);
        // release() ends the unique_ptr's ownership, and the fixture does not delete the gauge
        // itself.
        g_pDataMgr->m_pRoot = MakeGauge().release();
        // A popup without a border, so its client area starts at its own corner: designer point
        // (0, 0) is screen point (10, 20).
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + 978, kTop + 530});
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
        ASSERT_TRUE(designer.CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 978, 530),
                                      CWnd::FromHandle(top), IDC_DESIGNER));
        // The list is built once the window exists, and the queue is then drained, so tests start
        // with L0 selected and no work left over from creation.
        designer.RebuildLayerList();
        headless.RunUntilIdle();
    }
    void TearDown() override
    {
        // The window goes first, while the data manager and the gauge that its tree refers to
        // still exist.
        designer.DestroyWindow();
        // The lambda captured this fixture, so it must not stay registered after the test has
        // ended.
        GetDesignerMakers().makePalette = nullptr;
        DeleteDataMgr();
    }
    // "L0[a,b] L1[c]"
    static std::unique_ptr<GGauge::GDataRoot> MakeGauge()
    {
        auto root = std::make_unique<GGauge::GDataRoot>();
        // The null pads the second row and is skipped below, which leaves L1 with the single
        // member "c".
        const char* names[2][2] = {{"a", "b"}, {"c", nullptr}};
        for (int i = 0; i < 2; ++i) {
            auto* layer = new GGauge::GGroupLayer;
            root->AddLayer(layer);
            layer->m_uniqueName = i ? "L1" : "L0";
            for (const char* n : names[i])
                if (n) {
                    auto* e = Element(kNeedle, L"N");
                    root->AddMember(layer, e);
                    e->m_uniqueName = n;
                }
        }
        return root;
    }
    GGauge::GDataRoot* Root() { return g_pDataMgr->m_pRoot; }
    // Looks the layer up anew through Root(), so it stays right after m_pRoot is replaced. The
    // index is not checked.
    GGauge::GGroup* Layer(int i) { return Root()->Layers()[size_t(i)]; }
    // Goes by the current position: once "a" has moved behind "b", Member(0, 0) is "b". A test
    // that follows one element through a move has to keep its pointer.
    GGauge::GMember* Member(int i, int j) { return Layer(i)->Children()[size_t(j)]; }
    std::string Selected()
    {
        auto* n = designer.m_layerTree.GetSelectedNode();
        return n ? n->m_uniqueName.ToUtf8() : "-";
    }
    void Select(GGauge::GDataSystem* node) { designer.m_layerTree.SelectItem(node); }
    // Takes designer coordinates. The clock is moved on and the queue drained after the click, so
    // the caller can check the outcome at once.
    void Press(int x, int y)
    {
        headless.Click(kLeft + x, kTop + y);
        headless.Advance(200);
        headless.RunUntilIdle();
    }
    // What a canvas was given: its worker takes the copy over, so stop it
    // and read whichever holds the tree.
    static GGauge::GDataRoot* Shown(CPreviewPartControl& canvas)
    {
        canvas.StopWorker();
        if (canvas.m_pDisplay && canvas.m_pDisplay->m_root)
            return canvas.m_pDisplay->m_root;
        // May be null if the canvas was given nothing; PartShape turns that into "none".
        return canvas.m_pGaugeCopy;
    }
    std::string PartShape()
    {
        auto* copy = Shown(designer.m_partCanvas);
        return copy ? Shape(*copy) : "none";
    }

    // Declared first, hence constructed before the recorder and the designer and destroyed after
    // them.
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWndDeveloper designer;
    // Not owned; filled in when the designer calls makePalette.
    FakePalette* palette = nullptr;
};

} // namespace

TEST_F(Designer, CreatesItsChildrenInTheirPlaces)
{
    struct Child {
        UINT id;
        CRect rect;
    } children[] = {
        {IDC_DESIGNER_PAGE_HOST, {240, 0, 778, 530}},  {IDC_DESIGNER_STRIP, {0, 0, 240, 26}},
        {IDC_LAYER_TREE, {0, 26, 240, 530}},           {IDC_DESIGNER_GAUGE_CANVAS, {783, 335, 968, 520}},
        {IDC_DESIGNER_PART_CANVAS, {783, 10, 968, 325}},
    };
    for (const Child& c : children) {
        HWND h = ::GetDlgItem(designer.m_hWnd, int(c.id));
        ASSERT_NE(h, nullptr) << c.id;
        CRect r;
        ::GetWindowRect(h, &r);
        // GetWindowRect answers in screen coordinates. The strip, for example, is at {10, 20, 250,
        // 46} on the screen and becomes {0, 0, 240, 26}.
        r.OffsetRect(-kLeft, -kTop);
        EXPECT_EQ(r, c.rect) << c.id;
    }
    ASSERT_NE(palette, nullptr);
    // The palette window is made together with the others but stays hidden until new-element mode.
    EXPECT_FALSE(palette->wnd.IsWindowVisible());
    EXPECT_EQ(Selected(), "L0");
    EXPECT_EQ(g_pDataMgr->m_pDevDataMgr->m_pSelected, Layer(0));
    EXPECT_EQ(PartShape(), "L0[a,b]") << "the first layer alone";

    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "designer");
    Gdiplus::Color c;
    shot->GetPixel(120, 25, &c); // the strip's bottom line
    // The alpha byte is forced to FF on the pixel read, so just the colour is compared. Row 25 is
    // the last of the strip's 26 rows.
    EXPECT_EQ(c.GetValue() | 0xFF000000, 0xFF000000u);
    shot->GetPixel(120, 10, &c); // the strip
    EXPECT_EQ(c.GetValue() | 0xFF000000, 0xFF5E5E5Eu);
}

TEST_F(Designer, MinusIsDisabledOnlyForPlotFrameParts)
{
    // The five disabling types come first, so the sixth round also shows that the button is
    // enabled again after having been disabled.
    struct Case {
        int typeId;
        bool disabled;
    } cases[] = {{GGauge::GT_PLOT_LAYER, true},   {GGauge::GT_XY_PLOT_LAYER, true}, {GGauge::GT_PLOT_AXES_X, true},
                 {GGauge::GT_PLOT_AXES_Y, true},  {GGauge::GT_PLOT_LEGEND, true},   {GGauge::GT_PLOT_CHANNEL, false},
                 {GGauge::GT_NEEDLE_ROUND, false}, {GGauge::GT_GROUP_LAYER, false}};
    for (const Case& c : cases) {
        // A bare object outside the gauge is enough. Nothing but m_typeId differs between the
        // rounds, so the button's state has to follow from it.
        GGauge::GObject object;
        object.m_typeId = c.typeId;
        designer.SendMessage(WM_LAYER_SELECTION_CHANGED, WPARAM(&object), 0);
        EXPECT_EQ(designer.m_butsCtrl.m_btnDelete.m_bDisabled != 0, c.disabled) << c.typeId;
    }
    designer.SendMessage(WM_LAYER_SELECTION_CHANGED, 0, 0);
    EXPECT_FALSE(designer.m_butsCtrl.m_btnDelete.m_bDisabled);
}

TEST_F(Designer, MinusDeletesALayerAsOneUndoableStep)
{
    Press(41 + 10, 13); // "-" with L0 selected
    EXPECT_EQ(Shape(*Root()), "L1[c]");
    // The tree keeps its own list of groups beside the gauge, so both are checked after the
    // deletion and again after the undo.
    EXPECT_EQ(designer.m_layerTree.m_groups.size(), 1u);
    EXPECT_EQ(Selected(), "L1");
    g_pDataMgr->Undo();
    EXPECT_EQ(Shape(*Root()), "L0[a,b] L1[c]");
    EXPECT_EQ(designer.m_layerTree.m_groups.size(), 2u);

    // With no selection the delete message has no target and must leave the gauge as the undo
    // restored it.
    designer.m_layerTree.SelectItem(nullptr);
    designer.SendMessage(WM_DESIGNER_DELETE_ELEMENT, 0, 0); // nothing selected: nothing happens
    EXPECT_EQ(Shape(*Root()), "L0[a,b] L1[c]");
}

TEST_F(Designer, DragMovesLiveAndDropUndoesInOneStep)
{
    // Kept for the whole test, since Member(0, 0) is "b" after the first move.
    GGauge::GMember* a = Member(0, 0);
    Select(a);
    // Dragged below "c", then the drop: the tree sends both messages.
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(a), LPARAM(Member(0, 1)));
    // The second parameter is the node to land behind: "a" behind "b" turns [a,b] into [b,a].
    EXPECT_EQ(Shape(*Root()), "L0[b,a] L1[c]");
    EXPECT_EQ(Shape(*Shown(designer.m_gaugeCanvas)), "L0[b,a] L1[c]") << "the canvas follows";
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(a), LPARAM(Member(1, 0)));
    EXPECT_EQ(Shape(*Root()), "L0[b] L1[c,a]");
    // The dragging messages were sent by hand, so the tree's own rows have not moved yet. MoveItem
    // brings them to the gauge's order before the drop is reported.
    designer.m_layerTree.MoveItem(static_cast<GGauge::GObject*>(a), Member(1, 0));
    // Unlike the dragging message, the drop names two anchors: L0, directly behind which "a" stood
    // at the start, and "c", behind which it stands now. The element is not passed; it was
    // selected at the beginning.
    designer.SendMessage(WM_LAYER_ITEM_MOVED, WPARAM(Layer(0)), LPARAM(Member(1, 0)));
    // Two live moves and one drop make a single history entry, so one undo has to go back to the
    // place before the drag and not to the step between.
    EXPECT_EQ(g_pDataMgr->m_history.UndoCount(), 1u);
    g_pDataMgr->Undo();
    EXPECT_EQ(Shape(*Root()), "L0[a,b] L1[c]");

    // An element dragged to no place stays in the gauge.
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(a), 0);
    EXPECT_EQ(Shape(*Root()), "L0[a,b] L1[c]");
}

TEST_F(Designer, NewElementModeOpensAndClosesThePalette)
{
    Press(6 + 10, 13); // "+"
    EXPECT_TRUE(designer.IsNewElementMode());
    EXPECT_TRUE(palette->wnd.IsWindowVisible());
    // The palette takes the place of the tree and the strip, so both are hidden for as long as the
    // mode lasts.
    EXPECT_FALSE(designer.m_layerTree.IsWindowVisible());
    EXPECT_FALSE(designer.m_butsCtrl.IsWindowVisible());
    // Entering the mode fills the palette and leaving it empties it, so one round trip gives a
    // count of 1 on each side.
    EXPECT_EQ(palette->fills, 1);
    designer.SendMessage(WM_DESIGNER_NEW_CANCEL, 0, 0);
    EXPECT_FALSE(designer.IsNewElementMode());
    EXPECT_FALSE(palette->wnd.IsWindowVisible());
    EXPECT_TRUE(designer.m_layerTree.IsWindowVisible());
    EXPECT_EQ(palette->empties, 1);
    designer.SendMessage(WM_DESIGNER_NEW_CANCEL, 0, 0); // outside the mode: nothing
    EXPECT_EQ(palette->empties, 1);
}

TEST_F(Designer, ConfirmedAtomLandsAtTheSelection)
{
    TwoFrameAtom atom;
    palette->atom = &atom;
    // The gauge names what it takes in, so new nodes show as "new" and "n".
    auto structure = [&] {
        std::string out;
        for (GGauge::GGroup* layer : Root()->Layers()) {
            const std::string name = layer->m_uniqueName.ToUtf8();
            // A comma follows each member and a space each layer, the last ones included, which is
            // why the expected strings end in ",] ".
            out += (name == "L0" || name == "L1" ? name : "new") + "[";
            for (GGauge::GMember* m : layer->Children()) {
                const std::string n = m->m_uniqueName.ToUtf8();
                out += (n == "a" || n == "b" || n == "c" ? n : "n") + ",";
            }
            out += "] ";
        }
        return out;
    };
    // The atom lands in front of the selection. With "b" selected, its two frames go between "a"
    // and "b". As a layer with "c" selected, it goes before L1, the layer that holds "c". With
    // nothing selected it becomes a new first layer even when m_isLayer is 0.
    struct Case {
        int isLayer;
        bool selectElement; // else nothing selected
        const char* shape;
        int selected[2]; // layer, member (-1: the layer)
    } cases[] = {
        {0, false, "new[n,n,] L0[a,b,] L1[c,] ", {0, -1}},
        {0, true, "L0[a,n,n,b,] L1[c,] ", {0, 1}},
        {1, true, "L0[a,b,] new[n,n,] L1[c,] ", {1, -1}},
    };
    for (const Case& c : cases) {
        // Each round gets a new gauge, so no row depends on what the one before it left behind.
        g_pDataMgr->Attach(&designer, nullptr);
        g_pDataMgr->m_pRoot = MakeGauge().release();
        designer.RebuildLayerList();
        atom.m_isLayer = c.isLayer;
        if (c.selectElement)
            Select(c.isLayer ? static_cast<GGauge::GDataSystem*>(Member(1, 0)) : Member(0, 1));
        else
            Select(nullptr);
        designer.SendMessage(WM_DESIGNER_NEW_ELEMENT, 0, 0);
        designer.SendMessage(WM_DESIGNER_NEW_CONFIRM, 0, 0);
        EXPECT_EQ(structure(), c.shape);
        // The first of the new nodes is to be selected: the layer if one was made, else the first
        // frame, which in the second row is member 1 of L0. The casts give both branches the same
        // pointer type.
        GGauge::GDataSystem* expected = c.selected[1] < 0 ? static_cast<GGauge::GDataSystem*>(Layer(c.selected[0]))
                                                          : Member(c.selected[0], c.selected[1]);
        EXPECT_EQ(designer.m_layerTree.GetSelectedNode(), expected) << c.shape;
        EXPECT_FALSE(designer.IsNewElementMode());
        g_pDataMgr->Undo();
        EXPECT_EQ(Shape(*Root()), "L0[a,b] L1[c]");
    }
}

TEST_F(Designer, PickedPresetBecomesCurrentAndUndoes)
{
    auto preset = std::make_unique<GGauge::GDataRoot>();
    auto* layer = new GGauge::GGroupLayer;
    preset->AddLayer(layer);
    layer->m_uniqueName = "P";
    // This element keeps the name the gauge gives it, so the test looks at the layer count and the
    // layer's name instead of the whole shape.
    preset->AddMember(layer, Element(kStatic, L"F"));
    g_pDataMgr->m_pPendingRoot = preset.release();
    designer.ApplyPendingRoot();
    // The pick must be used up, or it would still be waiting the next time the design page applies
    // a pending root.
    EXPECT_EQ(g_pDataMgr->m_pPendingRoot, nullptr);
    EXPECT_EQ(Root()->GetLayerCount(), 1);
    EXPECT_EQ(Selected(), "P");
    g_pDataMgr->Undo();
    EXPECT_EQ(Shape(*Root()), "L0[a,b] L1[c]");
    // The undo brings back a different tree, so the selection goes to its first layer and must not
    // stay on "P".
    EXPECT_EQ(Selected(), "L0");
    EXPECT_EQ(designer.m_layerTree.m_groups.size(), 2u);
}

TEST_F(Designer, PartCanvasShowsTheSelectedElementAlone)
{
    Select(Member(0, 1));
    headless.RunUntilIdle();
    // The element is shown inside its own layer, but without its sibling "a".
    EXPECT_EQ(PartShape(), "L0[b]");
    // The copy is made as wide as the part canvas: 968 - 783 = 185.
    EXPECT_EQ(Shown(designer.m_partCanvas)->m_width, 185);
    Select(Layer(1));
    EXPECT_EQ(PartShape(), "L1[c]");
    Select(nullptr); // nothing selected: the canvas keeps what it showed
    EXPECT_EQ(PartShape(), "L1[c]");
}

TEST_F(Designer, ClickBelowTheRowsShowsTheNoSelectionPage)
{
    CDevDataMgr* registry = g_pDataMgr->m_pDevDataMgr;
    ASSERT_EQ(registry->m_pageMap.size(), 35u);
    EXPECT_EQ(registry->m_pShownPage, registry->m_pageMap[GGauge::GT_GROUP_LAYER]);
    // The tree starts at 26 and its five rows of 42 end 210 below that, so a point 400 down is
    // inside the tree but on no row.
    Press(100, 26 + 400);
    EXPECT_EQ(Selected(), "-");
    EXPECT_EQ(registry->m_pShownPage, registry->m_pageMap[0]);
    EXPECT_EQ(registry->m_pSelected, nullptr);
}

namespace {

// Layers N0[n0,t0] P1[x1,g1,c1,t1] P2[c2] N3[f3]: two ordinary layers round
// two plot layers; n0 a needle, f3 a frame, t* labels, x1 an axis, g1 a
// legend, c* channels. Its rows are 42 high from the tree's top: N0 0, n0
// 42, t0 84, P1 126, x1 168, g1 210, c1 252, t1 294, P2 336, c2 378, N3 420,
// f3 462.
std::unique_ptr<GGauge::GDataRoot> PlotMixGauge()
{
    auto root = std::make_unique<GGauge::GDataRoot>();
    // Both helpers hand the node to the gauge first and name it afterwards, as in MakeGauge.
    auto add = [&](GGauge::GGroup* layer, GGauge::GMember* m, const char* name) {
        root->AddMember(layer, m);
        m->m_uniqueName = name;
    };
    auto layer = [&](GGauge::GGroup* l, const char* name) {
        root->AddLayer(l);
        l->m_uniqueName = name;
        return l;
    };
    GGauge::GGroup* n0 = layer(new GGauge::GGroupLayer, "N0");
    add(n0, Element(kNeedle, L"N"), "n0");
    add(n0, new GGauge::GMemberLabel, "t0");
    GGauge::GGroup* p1 = layer(new GGauge::VNPlotLayer, "P1");
    add(p1, new GGauge::VNMbPlotAxesX, "x1");
    add(p1, new GGauge::VNMbPlotLegend, "g1");
    add(p1, new GGauge::VNMbPlotChannel, "c1");
    add(p1, new GGauge::GMemberLabel, "t1");
    GGauge::GGroup* p2 = layer(new GGauge::VNPlotLayer, "P2");
    add(p2, new GGauge::VNMbPlotChannel, "c2");
    GGauge::GGroup* n3 = layer(new GGauge::GGroupLayer, "N3");
    add(n3, Element(kStatic, L"F"), "f3");
    return root;
}

// The gauge's byte form: the root's block, then each layer's block with its
// element count and each element's block, in order.
std::vector<uint8_t> Bytes(GGauge::GDataRoot& root)
{
    // Comparing bytes also catches a change in a stored field that the shape text, with its names
    // and order, would not show.
    GArchive ar;
    // Has to be set before the first Serialize call, because the archive is to write here; the
    // bytes written collect in m_bytes.
    ar.m_storing = 1;
    root.Serialize(ar);
    for (GGauge::GGroup* layer : root.Layers()) {
        layer->Serialize(ar);
        // The count marks where each layer's elements end, so moving an element over a layer
        // border changes the bytes even if the order of elements stays the same.
        ar.WriteValue(int32_t(layer->Children().size()));
        for (GGauge::GMember* m : layer->Children())
            m->Serialize(ar);
    }
    return ar.m_bytes;
}

} // namespace

TEST_F(Designer, DragTableMovesOrRefusesAndEachMoveUndoesToTheSameBytes)
{
    const char* start = "N0[n0,t0] P1[x1,g1,c1,t1] P2[c2] N3[f3]";
    // A press in the middle of a row keeps the pointer 21 below the row's top. Example: 105 grabs
    // t0, whose row runs from 84 to 126; with the pointer at 235 its top is at 214, just past g1's
    // top at 210, so t0 is expected behind g1. Likewise 445 gives 424, just past N3 at 420, which
    // means the front of N3.
    struct Case {
        const char* name;
        int pressY; // the middle of the dragged row
        int toY;    // where the pointer goes (a press grabs the row 21 below its top)
        const char* shape;
    } cases[] = {
        // An ordinary element passes over the plot layers.
        {"needle down into a plot: stays in its layer", 63, 319, "N0[t0,n0] P1[x1,g1,c1,t1] P2[c2] N3[f3]"},
        {"needle down past the plots: front of N3", 63, 445, "N0[t0] P1[x1,g1,c1,t1] P2[c2] N3[n0,f3]"},
        {"frame up past the plots: end of N0", 483, 411, "N0[n0,t0,f3] P1[x1,g1,c1,t1] P2[c2] N3[]"},
        // Labels go anywhere.
        {"label into a plot", 105, 235, "N0[n0] P1[x1,g1,t0,c1,t1] P2[c2] N3[f3]"},
        {"label out of a plot", 315, 445, "N0[n0,t0] P1[x1,g1,c1] P2[c2] N3[t1,f3]"},
        // Channels only into plots.
        {"channel into the other plot", 273, 361, "N0[n0,t0] P1[x1,g1,t1] P2[c1,c2] N3[f3]"},
        {"channel down onto N3: the plot above instead", 273, 445, "N0[n0,t0] P1[x1,g1,t1] P2[c2,c1] N3[f3]"},
        {"channel up onto N0: the front of its plot", 273, 81, "N0[n0,t0] P1[c1,x1,g1,t1] P2[c2] N3[f3]"},
        // Axes and legends stay in their plot.
        {"axis down into the other plot: the end of its own", 189, 361, "N0[n0,t0] P1[g1,c1,t1,x1] P2[c2] N3[f3]"},
        {"axis up onto N0: refused", 189, 81, start},
        {"legend down onto N3: the end of its plot", 231, 445, "N0[n0,t0] P1[x1,c1,t1,g1] P2[c2] N3[f3]"},
        // Layers land between layers.
        {"plot layer up above the other", 357, 141, "N0[n0,t0] P2[c2] P1[x1,g1,c1,t1] N3[f3]"},
        {"layer down to the end", 21, 495, "P1[x1,g1,c1,t1] P2[c2] N3[f3] N0[n0,t0]"},
    };
    // The tree starts 26 below the designer's top, so row positions count from screen y 46; a
    // pressY of 63 is screen y 109.
    const int treeTop = kTop + 26;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_pDataMgr->Attach(&designer, nullptr);
        g_pDataMgr->m_pRoot = PlotMixGauge().release();
        designer.RebuildLayerList();
        headless.RunUntilIdle();
        const std::vector<uint8_t> before = Bytes(*Root());

        headless.Advance(1000);
        headless.MoveMouse(kLeft + 150, treeTop + c.pressY);
        headless.Press();
        headless.RunUntilIdle();
        headless.MoveMouse(kLeft + 150, treeTop + c.toY);
        headless.RunUntilIdle();
        // Checked before the release and again after it: the gauge has to follow during the drag,
        // and the drop must not move anything further.
        EXPECT_EQ(Shape(*Root()), c.shape) << "the gauge follows the drag";
        headless.Release();
        headless.RunUntilIdle();

        EXPECT_EQ(Shape(*Root()), c.shape);
        const bool moved = std::string(c.shape) != start;
        // A refused drag may not leave an entry that undoes nothing. This is an assertion because
        // the undo and redo below rely on exactly one entry.
        ASSERT_EQ(g_pDataMgr->m_history.UndoCount(), moved ? 1u : 0u);
        if (!moved)
            continue;
        const std::vector<uint8_t> after = Bytes(*Root());
        g_pDataMgr->Undo();
        EXPECT_EQ(Shape(*Root()), start);
        EXPECT_EQ(Bytes(*Root()), before);
        g_pDataMgr->Redo();
        EXPECT_EQ(Shape(*Root()), c.shape);
        EXPECT_EQ(Bytes(*Root()), after);
        // Undone a second time, because the step must also work from the state that Redo produced.
        g_pDataMgr->Undo();
        EXPECT_EQ(Bytes(*Root()), before);
    }
}

TEST_F(Designer, DraggingAndMovedMessagesNeverPutAnElementWhereItMayNotBe)
{
    g_pDataMgr->Attach(&designer, nullptr);
    g_pDataMgr->m_pRoot = PlotMixGauge().release();
    designer.RebuildLayerList();
    const std::string start = Shape(*Root());
    auto* n0 = Root()->GetLayer(0);
    auto* p1 = Root()->GetLayer(1);
    auto* p2 = Root()->GetLayer(2);
    // P1 holds x1, g1, c1, t1 in this order, so index 0 is the axis and index 2 the channel.
    GGauge::GMember* axis = p1->Children()[0];
    GGauge::GMember* channel = p1->Children()[2];
    GGauge::GMember* needle = n0->Children()[0];
    struct Case {
        GGauge::GDataSystem* node;
        GGauge::GDataSystem* after;
    } refused[] = {
        {axis, n0},                  // an axis out of its plot
        {axis, p2},                  // nor into another plot
        {channel, n0->Children()[1]}, // a channel into an ordinary layer
        {needle, p1},                // an ordinary element into a plot
        {needle, nullptr},           // an element anchored nowhere
    };
    GGauge::GObject stranger; // not in the gauge: never looked into
    for (const Case& c : refused) {
        designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(c.node), LPARAM(c.after));
        EXPECT_EQ(Shape(*Root()), start);
        // The command is also run directly, so it has to refuse the place by itself and cannot
        // lean on a check in the message handler.
        EXPECT_FALSE(CCommandMoved(nullptr, c.after, c.node).Execute());
    }
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(&stranger), LPARAM(p1));
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(channel), LPARAM(&stranger));
    EXPECT_EQ(Shape(*Root()), start);
    // Allowed places still work: the axis within its plot, the channel into P2.
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(axis), LPARAM(p1->Children()[3]));
    // A layer as the anchor means its front, so c1 lands before c2. The axis went behind t1, the
    // last child of P1, which leaves g1, t1, x1 there.
    designer.SendMessage(WM_LAYER_ITEM_DRAGGING, WPARAM(channel), LPARAM(p2));
    EXPECT_EQ(Shape(*Root()), "N0[n0,t0] P1[g1,t1,x1] P2[c1,c2] N3[f3]");
    EXPECT_EQ(MayHoldMember(p1, axis), true);
    // The move within the plot must keep the same axis object findable, not just its name in the
    // list.
    EXPECT_EQ(dynamic_cast<GGauge::VNPlotLayer*>(p1)->FindXAxis(), axis) << "the plot still draws with it";
}

TEST_F(Designer, RebuildingToAnEmptyGaugeLetsGoOfTheOldSelection)
{
    CDevDataMgr* registry = g_pDataMgr->m_pDevDataMgr;
    g_pDataMgr->Attach(&designer, nullptr);
    g_pDataMgr->m_pRoot = PlotMixGauge().release();
    designer.RebuildLayerList();
    Select(Root()->GetLayer(1)); // a plot layer: its page, "-" disabled
    EXPECT_EQ(registry->m_pShownPage, registry->m_pageMap[GGauge::GT_PLOT_LAYER]);
    EXPECT_TRUE(designer.m_butsCtrl.m_btnDelete.m_bDisabled);

    g_pDataMgr->Attach(&designer, nullptr);
    // With no layers there is nothing new to select, so the rebuild itself has to clear the
    // selection, the page and the button. Otherwise m_pSelected would still name a layer of the
    // gauge just replaced.
    g_pDataMgr->m_pRoot = new GGauge::GDataRoot;
    designer.RebuildLayerList();
    EXPECT_EQ(designer.m_layerTree.m_groups.size(), 0u);
    EXPECT_EQ(registry->m_pSelected, nullptr);
    EXPECT_EQ(registry->m_pShownPage, registry->m_pageMap[0]) << "the page for no selection";
    EXPECT_FALSE(designer.m_butsCtrl.m_btnDelete.m_bDisabled) << "as for any empty selection";
}

TEST_F(Designer, OnlyTheFirstConfirmOfANewElementCounts)
{
    // The fake palette keeps answering its atom after it was emptied, as a
    // deleted one would still be named; the designer must not ask.
    TwoFrameAtom atom;
    palette->atom = &atom;
    // As a layer, each accepted confirm adds one to the layer count, so a second one could not go
    // unnoticed.
    atom.m_isLayer = 1;
    Select(nullptr);
    designer.SendMessage(WM_DESIGNER_NEW_CONFIRM, 0, 0); // not in new-element mode
    EXPECT_EQ(Root()->GetLayerCount(), 2);
    EXPECT_EQ(palette->empties, 0);

    designer.SendMessage(WM_DESIGNER_NEW_ELEMENT, 0, 0);
    // Posted instead of sent, so both confirms are already waiting when the first is handled. The
    // first ends the mode, and the second must find it ended: 2 layers become 3, not 4.
    designer.PostMessage(WM_DESIGNER_NEW_CONFIRM, 0, 0); // a double click on OK
    designer.PostMessage(WM_DESIGNER_NEW_CONFIRM, 0, 0);
    headless.RunUntilIdle();
    EXPECT_EQ(Root()->GetLayerCount(), 3);
    EXPECT_EQ(g_pDataMgr->m_history.UndoCount(), 1u);
    EXPECT_EQ(palette->empties, 1);
}
