// The element edit command: snapshots in and out of the selected element, the
// page shown after undo and redo, and the layer tree's selection.

#include "settings/EditCommand.h"

#include "model/CapMember.h"
#include "model/GDataRoot.h"
#include "model/LabelMember.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the edit command through the real data manager and page registry, with pages and a layer
// tree that only record what they are told. A command takes its target from the registry's
// selection, so a test calls ShowPageFor before it executes one. Afterwards the element's fields
// show which snapshot was written, the recorded loads and selections show what the user interface
// was told, and the history shows whether the command was kept.
class RecordingPage : public ISettingPage {
public:
    void Load(GGauge::GObject* object) override { loaded.push_back(object); }
    void Refresh() override {}
    bool IsPageVisible() override { return visible; }
    void ShowPage(bool show) override { visible = show; }
    std::vector<GGauge::GObject*> loaded;
    bool visible = false;
};

// HasItem answers true for any node, so a selection is never held back because an item is missing.
// SelectItem logs each call, which lets a test tell a repeated selection from no call at all; the
// calls that change the tree's structure do nothing.
class RecordingTree : public ILayerTreeLink {
public:
    bool HasItem(GGauge::GDataSystem*) override { return true; }
    GGauge::GDataSystem* GetSelectedNode() override { return selected; }
    void InsertTreeItems(GGauge::GDataSystem*, GGauge::GDataRoot*, bool) override {}
    void RemoveItem(GGauge::GDataSystem*, bool) override {}
    void InsertItemAfter(GGauge::GDataSystem*, GGauge::GDataSystem*) override {}
    void MoveItem(GGauge::GDataSystem*, GGauge::GDataSystem*) override {}
    void SelectItem(GGauge::GDataSystem* node) override
    {
        selected = node;
        selections.push_back(node);
    }
    void Layout() override {}
    GGauge::GDataSystem* selected = nullptr;
    std::vector<GGauge::GDataSystem*> selections;
};

class EditCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        g_pDataMgr->m_pDevDataMgr = new CDevDataMgr;
        registry = g_pDataMgr->m_pDevDataMgr;
        registry->m_pLayerTree = &tree;
        // The registry is given these pages by plain pointer. The fixture keeps the same pointers
        // to read what was recorded and does not delete them.
        labelPage = new RecordingPage;
        capPage = new RecordingPage;
        registry->RegisterPage(0, new RecordingPage);
        registry->RegisterPage(GGauge::GT_LABEL, labelPage);
        registry->RegisterPage(GGauge::GT_CAP, capPage);
        label.m_text = L"old";
        label.m_x = 10;
    }
    void TearDown() override
    {
        // The tree is a member of the fixture, so it is unlinked before the manager is deleted and
        // nothing in that deletion can call into it.
        g_pDataMgr->m_pDevDataMgr->m_pLayerTree = nullptr;
        DeleteDataMgr();
    }

    // What a page's Apply does: copy the selection, change it, execute.
    void ApplyLabel(const wchar_t* text, double x)
    {
        auto* cmd = new CCommandNormal<GGauge::GMemberLabel>;
        // Starts from a full copy, since the snapshot replaces the whole label: a field left at
        // its class default here would be written to the element too. m_oldState is not filled, so
        // the values that undo brings back are those the command reads when it executes.
        GGauge::GMemberLabel edited = label;
        edited.m_text = text;
        edited.m_x = x;
        cmd->m_newState = edited;
        g_pDataMgr->ExecuteCommand(cmd);
    }

    CDevDataMgr* registry = nullptr;
    RecordingTree tree;
    RecordingPage* labelPage = nullptr;
    RecordingPage* capPage = nullptr;
    GGauge::GMemberLabel label;
    GGauge::GMemberCap cap;
};

} // namespace

TEST_F(EditCommand, ExecuteUndoRedoSwapWholeSnapshots)
{
    registry->ShowPageFor(&label);
    ApplyLabel(L"new", 42);
    EXPECT_EQ(std::wstring(label.m_text), L"new");
    EXPECT_EQ(label.m_x, 42);
    ASSERT_EQ(g_pDataMgr->m_history.UndoCount(), 1u);

    // Changes made between are replaced by the snapshot.
    label.m_x = 99;
    // The 99 was written without a command, so no snapshot holds it: undo gives 10 and redo gives
    // 42.
    g_pDataMgr->Undo();
    EXPECT_EQ(std::wstring(label.m_text), L"old");
    EXPECT_EQ(label.m_x, 10);
    // The page is loaded with the label itself, not with one of the command's snapshots.
    EXPECT_EQ(labelPage->loaded.back(), &label);

    g_pDataMgr->Redo();
    EXPECT_EQ(std::wstring(label.m_text), L"new");
    EXPECT_EQ(label.m_x, 42);
    EXPECT_TRUE(g_pDataMgr->m_history.CanUndo());
    // The label stayed selected throughout: the tree was never told.
    EXPECT_TRUE(tree.selections.empty());
}

TEST_F(EditCommand, UndoReselectsTheElementWhenAnotherIsSelected)
{
    registry->ShowPageFor(&label);
    ApplyLabel(L"new", 42);
    registry->ShowPageFor(&cap);
    // The cap is selected at this point, so the command has to remember the label it changed
    // instead of asking for the selection again.
    g_pDataMgr->Undo();
    EXPECT_EQ(std::wstring(label.m_text), L"old");
    EXPECT_EQ(registry->m_pSelected, &label);
    EXPECT_TRUE(labelPage->visible);
    EXPECT_FALSE(capPage->visible);
    // The two ShowPageFor calls above do not reach the tree, so this one entry comes from the
    // undo.
    ASSERT_EQ(tree.selections.size(), 1u);
    EXPECT_EQ(tree.selections[0], static_cast<GGauge::GDataSystem*>(&label));
}

TEST_F(EditCommand, FailsWithoutAMatchingTarget)
{
    // Nothing selected, and an element of another class selected: neither
    // may be written, and the history drops the command.
    for (GGauge::GObject* selected : {static_cast<GGauge::GObject*>(nullptr), static_cast<GGauge::GObject*>(&cap)}) {
        registry->ShowPageFor(selected);
        ApplyLabel(L"new", 1);
        EXPECT_FALSE(g_pDataMgr->m_history.CanUndo());
    }
    EXPECT_EQ(std::wstring(label.m_text), L"old");

    // A command that was never executed has no target, so both calls must report failure instead
    // of writing anywhere.
    CCommandNormal<GGauge::GMemberLabel> neverRun;
    EXPECT_FALSE(neverRun.Undo());
    EXPECT_FALSE(neverRun.Redo());
}

TEST_F(EditCommand, LayerCommandKeepsChildrenAndCopiesGeometryOnly)
{
    GGauge::GGroupLayer* layer = nullptr;
    auto root = model_test::RootWithLayer(&layer);
    auto* child = model_test::Element(GGauge::GT_CAP, L"C");
    root->AddMember(layer, child);
    registry->RegisterPage(GGauge::GT_GROUP_LAYER, new RecordingPage);
    registry->ShowPageFor(layer);

    // The layer page fills both states and changes the layer itself.
    auto* cmd = new CCommandNormal<GGauge::GGroupLayer>;
    // Has to come before the sweep changes, or undo would bring back 180. CopyGeometryFrom is used
    // in place of assignment so that the snapshot does not take over the layer's children.
    cmd->m_oldState.CopyGeometryFrom(*layer);
    layer->m_sweep = 180;
    cmd->m_newState.CopyGeometryFrom(*layer);
    // The layer already holds the new geometry, so executing must leave the sweep at 180.
    g_pDataMgr->ExecuteCommand(cmd);
    EXPECT_EQ(layer->m_sweep, 180);

    g_pDataMgr->Undo();
    // 300 is the sweep the layer had when the old state was copied. The child has to point to the
    // same layer still, which shows that undo wrote into the layer and did not replace it.
    EXPECT_EQ(layer->m_sweep, 300);
    EXPECT_EQ(child->m_layer, layer);
    g_pDataMgr->Redo();
    EXPECT_EQ(layer->m_sweep, 180);
    EXPECT_EQ(child->m_layer, layer);
}
