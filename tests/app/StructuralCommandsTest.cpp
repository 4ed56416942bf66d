// The four structural commands through the data manager: the gauge's shape
// and the layer tree's rows after execute, undo and redo, and every node and
// root freed exactly once whichever state the command is dropped in (the
// sanitizer build catches leaks and double frees).

#include "app/DataMgr.h"
#include "app/StructuralCommands.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace model_test;
using GGauge::GDataRoot;
using GGauge::GDataSystem;

namespace {

// A layer tree that keeps one row per node it was given and logs its calls.
class FakeLayerTree : public ILayerTreeLink {
public:
    bool HasItem(GDataSystem* node) override { return rows.count(node) != 0; }
    GDataSystem* GetSelectedNode() override { return selected; }
    void InsertTreeItems(GDataSystem*, GDataRoot* source, bool asLayers) override
    {
        GDataSystem* first = nullptr;
        for (GGauge::GGroup* layer : source->Layers()) {
            if (asLayers)
                Add(layer, first);
            for (GGauge::GMember* m : layer->Children())
                Add(m, first);
            if (!asLayers)
                break;
        }
        selected = first;
        log.push_back("insert");
    }
    void RemoveItem(GDataSystem* node, bool selectNeighbour) override
    {
        rows.erase(node);
        if (auto* layer = dynamic_cast<GGauge::GGroup*>(node))
            for (GGauge::GMember* m : layer->Children())
                rows.erase(m);
        if (!HasItem(selected))
            selected = selectNeighbour ? neighbour : nullptr;
        log.push_back("remove");
    }
    void InsertItemAfter(GDataSystem* node, GDataSystem* previous) override
    {
        GDataSystem* first = nullptr;
        Add(node, first);
        if (auto* layer = dynamic_cast<GGauge::GGroup*>(node))
            for (GGauge::GMember* m : layer->Children())
                Add(m, first);
        selected = node;
        log.push_back(previous ? "insert after" : "insert front");
    }
    void MoveItem(GDataSystem*, GDataSystem*) override { log.push_back("move"); }
    void SelectItem(GDataSystem* node) override { selected = node; }
    void Layout() override { ++layouts; }

    // Rows for the whole gauge, as a rebuild would make them.
    void Rebuild(GDataRoot* root)
    {
        rows.clear();
        GDataSystem* first = nullptr;
        for (GGauge::GGroup* layer : root->Layers()) {
            Add(layer, first);
            for (GGauge::GMember* m : layer->Children())
                Add(m, first);
        }
    }

    std::set<GDataSystem*> rows;
    GDataSystem* selected = nullptr;
    GDataSystem* neighbour = nullptr;
    std::vector<std::string> log;
    int layouts = 0;

private:
    void Add(GDataSystem* node, GDataSystem*& first)
    {
        rows.insert(node);
        if (!first)
            first = node;
    }
};

struct FakeDesigner : IDesignerLink {
    void RefreshPreviews() override { ++refreshes; }
    void RebuildLayerList() override
    {
        ++rebuilds;
        if (tree && g_pDataMgr->m_pRoot)
            tree->Rebuild(g_pDataMgr->m_pRoot);
    }
    ILayerTreeLink* GetLayerTree() override { return tree; }
    FakeLayerTree* tree = nullptr;
    int refreshes = 0, rebuilds = 0;
};

// A factory's tree: one layer "F1" with elements named from the base.
GDataRoot* AtomTree(const wchar_t* element = L"N", int count = 1)
{
    auto* root = new GDataRoot;
    auto* layer = new GGauge::GGroupLayer();
    layer->m_baseName = L"F";
    root->AddLayer(layer);
    for (int i = 0; i < count; ++i)
        root->AddMember(layer, Element(kNeedle, element));
    return root;
}

class StructuralCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        mgr = g_pDataMgr;
        mgr->m_pDevDataMgr = new CDevDataMgr;
        designer.tree = &tree;
        mgr->Attach(&designer, nullptr);
        // "L1[A1,A2] L2[A3]"
        auto* root = new GDataRoot;
        l1 = new GGauge::GGroupLayer();
        l2 = new GGauge::GGroupLayer();
        l1->m_baseName = l2->m_baseName = L"L";
        root->AddLayer(l1);
        root->AddLayer(l2);
        root->AddMember(l1, a1 = Element(kStatic, L"A"));
        root->AddMember(l1, a2 = Element(kStatic, L"A"));
        root->AddMember(l2, a3 = Element(kStatic, L"A"));
        mgr->m_pRoot = root;
        tree.Rebuild(root);
    }
    void TearDown() override
    {
        mgr->Detach();
        DeleteDataMgr();
    }
    std::string Gauge() const { return Shape(*mgr->m_pRoot); }

    CDataMgr* mgr = nullptr;
    FakeLayerTree tree;
    FakeDesigner designer;
    GGauge::GGroupLayer *l1 = nullptr, *l2 = nullptr;
    TestElement *a1 = nullptr, *a2 = nullptr, *a3 = nullptr;
};

} // namespace

TEST_F(StructuralCommands, AddInsertsAtTheAnchorAndUndoRedoKeepNames)
{
    const struct {
        const char* anchor;
        bool addsLayer;
        const char* after;
    } cases[] = {
        {"A2", false, "L1[A1,N1,A2] L2[A3]"}, // just above the selected element
        {"L2", false, "L1[A1,A2] L2[N1,A3]"}, // the front of the selected layer
        {"", false, "F1[N1] L1[A1,A2] L2[A3]"}, // nothing selected: layers on top
        {"A3", true, "L1[A1,A2] F1[N1] L2[A3]"}, // a layer above the element's layer
    };
    for (const auto& c : cases) {
        SetUp();
        std::map<std::string, GDataSystem*> nodes = {{"A2", a2}, {"L2", l2}, {"A3", a3}, {"", nullptr}};
        const std::string before = Gauge();
        auto* command = new CCommandAddAtom;
        command->SetMembers(nodes[c.anchor], c.addsLayer, AtomTree());
        GDataSystem* first = command->m_nodes.front();
        mgr->ExecuteCommand(command);
        EXPECT_EQ(Gauge(), c.after) << c.anchor;
        EXPECT_EQ(tree.selected, first) << "the first new row is selected";
        EXPECT_TRUE(tree.HasItem(first));

        mgr->Undo();
        EXPECT_EQ(Gauge(), before) << c.anchor;
        EXPECT_FALSE(tree.HasItem(first));
        EXPECT_EQ(tree.selected, nodes[c.anchor]) << "the anchor's row takes the selection back";
        mgr->Redo();
        EXPECT_EQ(Gauge(), c.after) << "redo keeps the names of the first insertion";
        TearDown(); // the command is dropped while inserted: the gauge frees the nodes
    }
    SetUp();
}

TEST_F(StructuralCommands, AnUndoneAddIsFreedWithItsAtomRoot)
{
    auto* command = new CCommandAddAtom;
    command->SetMembers(a1, false, AtomTree(L"N", 2));
    mgr->ExecuteCommand(command);
    mgr->Undo();
    mgr->ExecuteCommand(new CCommandMoved(nullptr, a2, a1)); // clears the redo list
    EXPECT_EQ(Gauge(), "L1[A2,A1] L2[A3]");
}

TEST_F(StructuralCommands, AnAddWhoseAnchorIsGoneRecordsNothing)
{
    auto stray = std::unique_ptr<TestElement>(Element(kStatic, L"X"));
    auto* command = new CCommandAddAtom;
    command->SetMembers(stray.get(), false, AtomTree());
    mgr->ExecuteCommand(command);
    EXPECT_FALSE(mgr->m_history.CanUndo());
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[A3]");
}

TEST_F(StructuralCommands, DeleteAndUndoPutTheNodeBackInPlace)
{
    const struct {
        const char* node;
        const char* after;
        const char* rowLog;
    } cases[] = {
        {"L1", "L2[A3]", "insert front"},
        {"A2", "L1[A1] L2[A3]", "insert after"},
        {"A3", "L1[A1,A2] L2[]", "insert after"},
    };
    for (const auto& c : cases) {
        SetUp();
        std::map<std::string, GDataSystem*> nodes = {{"L1", l1}, {"A2", a2}, {"A3", a3}};
        GDataSystem* node = nodes[c.node];
        mgr->m_pDevDataMgr->m_pSelected = node;
        mgr->ExecuteCommand(new CCommandDelete(node));
        EXPECT_EQ(Gauge(), c.after) << c.node;
        EXPECT_FALSE(tree.HasItem(node));
        EXPECT_EQ(mgr->m_pDevDataMgr->m_pSelected, nullptr) << "the registry let go of the deleted node";
        tree.log.clear();
        mgr->Undo();
        EXPECT_EQ(Gauge(), "L1[A1,A2] L2[A3]") << c.node;
        EXPECT_EQ(tree.log, std::vector<std::string>{c.rowLog});
        EXPECT_EQ(tree.selected, node);
        mgr->Redo();
        EXPECT_EQ(Gauge(), c.after);
        TearDown(); // dropped while deleted: the command frees the node
    }
    SetUp();
}

TEST_F(StructuralCommands, AnUndoneDeleteNeverFreesTheNode)
{
    mgr->ExecuteCommand(new CCommandDelete(a1));
    mgr->Undo();
    mgr->ExecuteCommand(new CCommandDelete(a3)); // drops the undone delete
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[]");
    EXPECT_EQ(a1->m_uniqueName, L"A1"); // still alive and in the gauge
}

TEST_F(StructuralCommands, DeleteUndoWithoutThePredecessorsRowLeavesTheTree)
{
    mgr->ExecuteCommand(new CCommandDelete(a2));
    tree.rows.erase(a1);
    tree.log.clear();
    mgr->Undo();
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[A3]");
    EXPECT_TRUE(tree.log.empty());
}

TEST_F(StructuralCommands, DeleteOfANodeOutsideTheGaugeRecordsNothing)
{
    auto stray = std::unique_ptr<TestElement>(Element(kStatic, L"X"));
    mgr->ExecuteCommand(new CCommandDelete(stray.get()));
    mgr->ExecuteCommand(new CCommandDelete(mgr->m_pRoot));
    EXPECT_FALSE(mgr->m_history.CanUndo());
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[A3]");
}

TEST_F(StructuralCommands, MoveUndoAndRedo)
{
    // The tree already shows the move: execute leaves its rows alone.
    // A1 stood at the front of L1 (anchor L1).
    mgr->ExecuteCommand(new CCommandMoved(l1, a3, a1));
    EXPECT_EQ(Gauge(), "L1[A2] L2[A3,A1]");
    EXPECT_TRUE(tree.log.empty());
    mgr->Undo();
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[A3]");
    mgr->Redo();
    EXPECT_EQ(Gauge(), "L1[A2] L2[A3,A1]");
    EXPECT_EQ(tree.log, (std::vector<std::string>{"move", "move"}));

    // A layer anchored at the last element of L2 goes after L2; its old
    // place, the top, has no anchor.
    mgr->ExecuteCommand(new CCommandMoved(nullptr, a1, l1));
    EXPECT_EQ(Gauge(), "L2[A3,A1] L1[A2]");
    mgr->Undo();
    EXPECT_EQ(Gauge(), "L1[A2] L2[A3,A1]");
}

TEST_F(StructuralCommands, AMoveToNoPlaceKeepsTheNode)
{
    // An element has no place without an anchor, a layer none at a middle
    // element: the node stays where it was and nothing is recorded.
    mgr->ExecuteCommand(new CCommandMoved(l1, nullptr, a1));
    mgr->ExecuteCommand(new CCommandMoved(nullptr, a1, l2));
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[A3]");
    EXPECT_FALSE(mgr->m_history.CanUndo());

    // A recorded move whose old anchor turns out wrong keeps the node too.
    mgr->ExecuteCommand(new CCommandMoved(nullptr, a3, a2));
    EXPECT_EQ(Gauge(), "L1[A1] L2[A3,A2]");
    mgr->Undo();
    EXPECT_EQ(Gauge(), "L1[A1] L2[A3,A2]");
}

TEST_F(StructuralCommands, NewRootSwapsWholeGaugesAndFreesTheOneLeftBehind)
{
    GDataRoot* old = mgr->m_pRoot;
    auto* preset = AtomTree(L"P", 2);
    mgr->m_pDevDataMgr->m_pSelected = a1;
    mgr->ExecuteCommandNoRefresh(new CCommandNewRoot(preset, &designer));
    EXPECT_EQ(mgr->m_pRoot, preset);
    EXPECT_EQ(mgr->m_pDevDataMgr->m_pSelected, nullptr) << "nothing of the replaced gauge stays selected";
    EXPECT_EQ(designer.refreshes, 0);

    mgr->Undo();
    EXPECT_EQ(mgr->m_pRoot, old);
    EXPECT_EQ(designer.rebuilds, 1);
    EXPECT_TRUE(tree.HasItem(a1));
    mgr->Redo();
    EXPECT_EQ(mgr->m_pRoot, preset);
    mgr->Undo();
    // Any further command drops the undone preset for good.
    mgr->ExecuteCommand(new CCommandDelete(a3));
    EXPECT_FALSE(mgr->m_history.CanRedo());
    EXPECT_EQ(Gauge(), "L1[A1,A2] L2[]");

    // A command that never runs frees only its own new root.
    delete new CCommandNewRoot(AtomTree(), &designer);
    EXPECT_EQ(mgr->m_pRoot, old);
}
