// The undo history and the data manager's execution of commands: limits,
// order, ownership (every command freed exactly once) and the buttons.

#include "app/DataMgr.h"
#include "app/NewGaugeInfo.h"
#include "model/GDataRoot.h"
#include "widgets/SkinColorSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call and its own deletion into a shared log.
struct Log {
    // Commands write here even while they are being deleted, so a Log has to outlive the history
    // or manager that holds them. The tests declare it first for that reason.
    std::vector<std::string> events;
    int deleted = 0;
};

class FakeCommand : public CCommand {
public:
    // By default the command succeeds at everything. Execute fails if executes is FALSE; undo and
    // redo are made to fail through the two fields below.
    FakeCommand(Log& log, int id, BOOL executes = TRUE) : m_log(log), m_id(id), m_executes(executes) {}
    ~FakeCommand() override
    {
        ++m_log.deleted;
        m_log.events.push_back("delete " + std::to_string(m_id));
    }
    BOOL Execute() override
    {
        m_log.events.push_back("execute " + std::to_string(m_id));
        return m_executes;
    }
    // One method serves both directions: TRUE undoes and FALSE redoes, each with its own result,
    // so that a test can let one fail and the other succeed.
    BOOL Apply(BOOL undo) override
    {
        m_log.events.push_back((undo ? "undo " : "redo ") + std::to_string(m_id));
        return undo ? m_undoes : m_redoes;
    }

    Log& m_log;
    int m_id;
    BOOL m_executes;
    BOOL m_undoes = TRUE;
    BOOL m_redoes = TRUE;
};

// Lists the ids in the order in which the history stores the commands. The unchecked cast is valid
// because these tests push nothing but FakeCommand objects.
std::vector<int> Ids(const std::vector<CCommand*>& list)
{
    std::vector<int> ids;
    for (CCommand* c : list)
        ids.push_back(static_cast<FakeCommand*>(c)->m_id);
    return ids;
}

struct FakeHost : IHostLink {
    void SetUndoRedoDisabled(bool undoDisabled, bool redoDisabled) override
    {
        undoOff = undoDisabled;
        redoOff = redoDisabled;
        ++calls;
    }
    // Both start as disabled, so a test that finds one enabled knows that the manager has reported
    // it.
    bool undoOff = true, redoOff = true;
    int calls = 0;
};

struct FakeDesigner : IDesignerLink {
    void RefreshPreviews() override { ++refreshes; }
    void RebuildLayerList() override { ++rebuilds; }
    int refreshes = 0, rebuilds = 0;
};

} // namespace

TEST(CommandHistory, KeepsTheTenNewestAndDropsTheOldest)
{
    Log log;
    {
        // The history lives in an inner block so that its destructor runs before the last check:
        // one command dropped by the limit plus ten still held makes 11.
        CCommandHistory history;
        for (int i = 1; i <= 11; ++i)
            history.Push(new FakeCommand(log, i));
        EXPECT_EQ(log.deleted, 1);
        EXPECT_EQ(log.events.back(), "delete 1");
        EXPECT_EQ(Ids(history.UndoCommands()), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        for (int i = 0; i < 12; ++i) // two more than possible: harmless
            history.Undo();
        EXPECT_FALSE(history.CanUndo());
        // The redo list holds the commands in the order they were undone, newest first. Redo takes
        // from the back, so 2 returns first and 11 last, which restores the original order below.
        EXPECT_EQ(Ids(history.RedoCommands()), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
        for (int i = 0; i < 12; ++i)
            history.Redo();
        EXPECT_FALSE(history.CanRedo());
        EXPECT_EQ(Ids(history.UndoCommands()), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        // Moving a command between the two lists hands it over without deleting it; the single
        // deletion is still that of command 1.
        EXPECT_EQ(log.deleted, 1);
    }
    EXPECT_EQ(log.deleted, 11) << "the history frees what it still holds";
}

TEST(CommandHistory, RedoPushesAgainUnderTheLimit)
{
    Log log;
    CCommandHistory history;
    for (int i = 1; i <= 10; ++i)
        history.Push(new FakeCommand(log, i));
    history.Undo();
    history.Push(new FakeCommand(log, 11)); // the undo list is full again
    history.Redo();                         // 10 comes back and pushes 2 out
    // Before the redo the list held ten commands, 1 to 9 and 11. Adding 10 at the end makes
    // eleven, so command 1 is deleted and 2 becomes the oldest.
    EXPECT_EQ(Ids(history.UndoCommands()), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 11, 10}));
    EXPECT_EQ(log.deleted, 1);
}

TEST(CommandHistory, AFailedUndoOrRedoDeletesOnlyThatCommand)
{
    Log log;
    CCommandHistory history;
    auto* a = new FakeCommand(log, 1);
    auto* b = new FakeCommand(log, 2);
    b->m_undoes = FALSE;
    history.Push(a);
    history.Push(b);
    // Command 2 fails to undo, so it is deleted instead of moving to the redo list; b must not be
    // used from here on.
    history.Undo();
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(Ids(history.UndoCommands()), std::vector<int>{1});
    EXPECT_FALSE(history.CanRedo());

    a->m_redoes = FALSE;
    // Command 1 undoes normally and moves to the redo list, where its redo is already set to fail.
    history.Undo();
    history.Push(new FakeCommand(log, 3));
    EXPECT_EQ(log.deleted, 1) << "a push alone leaves the redo list";
    history.Redo();
    EXPECT_EQ(log.deleted, 2);
    EXPECT_EQ(Ids(history.UndoCommands()), std::vector<int>{3});
    EXPECT_FALSE(history.CanRedo());
}

class DataMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        mgr = g_pDataMgr;
        mgr->CreateResources();
        mgr->Attach(&designer, &host);
    }
    // Runs before the members of the fixture are destroyed, so the commands freed here can still
    // write to log and the manager can still reach host and designer.
    void TearDown() override
    {
        mgr->Detach();
        DeleteDataMgr();
    }
    CDataMgr* mgr = nullptr;
    FakeHost host;
    FakeDesigner designer;
    Log log;
};

TEST_F(DataMgrTest, ExecutingEnablesUndoAndDisablesRedo)
{
    mgr->ExecuteCommand(new FakeCommand(log, 1));
    EXPECT_FALSE(host.undoOff);
    EXPECT_TRUE(host.redoOff);
    EXPECT_EQ(designer.refreshes, 1);

    mgr->Undo();
    EXPECT_TRUE(host.undoOff);
    EXPECT_FALSE(host.redoOff);
    mgr->Redo();
    EXPECT_FALSE(host.undoOff);
    EXPECT_TRUE(host.redoOff);

    mgr->ExecuteCommandNoRefresh(new FakeCommand(log, 2));
    // One refresh each for the first execute, the undo and the redo makes three.
    EXPECT_EQ(designer.refreshes, 3) << "undo and redo refresh; NoRefresh does not";
    EXPECT_EQ(Ids(mgr->m_history.UndoCommands()), (std::vector<int>{1, 2}));
}

TEST_F(DataMgrTest, ANewCommandDiscardsEverythingUndone)
{
    for (int i = 1; i <= 3; ++i)
        mgr->ExecuteCommand(new FakeCommand(log, i));
    mgr->Undo();
    mgr->Undo();
    mgr->ExecuteCommand(new FakeCommand(log, 4));
    // Commands 3 and 2 were waiting for a redo and are deleted when 4 is executed; command 1 was
    // not undone and stays.
    EXPECT_EQ(log.deleted, 2);
    EXPECT_FALSE(mgr->m_history.CanRedo());
    mgr->Redo(); // nothing left to redo
    EXPECT_EQ(Ids(mgr->m_history.UndoCommands()), (std::vector<int>{1, 4}));
    EXPECT_TRUE(host.redoOff);
}

TEST_F(DataMgrTest, AFailedExecuteIsDeletedButStillRefreshes)
{
    mgr->ExecuteCommand(new FakeCommand(log, 1));
    mgr->Undo();
    // The redo list is emptied even though the new command fails, so both command 1 and command 2
    // are gone afterwards and neither button has anything to offer.
    mgr->ExecuteCommand(new FakeCommand(log, 2, FALSE));
    EXPECT_EQ(log.deleted, 2) << "the redo list was cleared and the failed command deleted";
    EXPECT_FALSE(mgr->m_history.CanUndo());
    EXPECT_TRUE(host.undoOff);
    EXPECT_TRUE(host.redoOff);
    EXPECT_EQ(designer.refreshes, 3);
    mgr->ExecuteCommand(nullptr); // ignored, buttons still set
    EXPECT_EQ(designer.refreshes, 4);
}

TEST_F(DataMgrTest, AttachTakesTheStartupRootAndDetachFreesEverything)
{
    CNewGaugeInfo info;
    info.m_pRoot = new GGauge::GDataRoot;
    GGauge::GDataRoot* startup = info.m_pRoot;
    mgr->m_pNewGaugeInfo = &info;
    mgr->ExecuteCommand(new FakeCommand(log, 1));
    // A root still pending from before must not survive the second Attach, which also empties the
    // history and takes over the start-up root.
    mgr->m_pPendingRoot = new GGauge::GDataRoot;
    mgr->Attach(&designer, &host);
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(mgr->m_pRoot, startup);
    EXPECT_EQ(mgr->m_pPendingRoot, nullptr);
    EXPECT_EQ(info.m_pRoot, nullptr) << "the record let go of the root it handed over";

    mgr->ExecuteCommand(new FakeCommand(log, 2));
    // TearDown detaches once more, so Detach has to cope with a manager that is already detached.
    mgr->Detach();
    EXPECT_EQ(log.deleted, 2);
    EXPECT_EQ(mgr->m_pRoot, nullptr);
    EXPECT_EQ(mgr->m_hReskinHook, nullptr) << "no hook was ever installed";
    // info is a local variable and ends with this body, while TearDown still works with the
    // manager afterwards; the pointer must not be left behind.
    mgr->m_pNewGaugeInfo = nullptr;
}

namespace {
int g_hookCalls = 0;
LRESULT CALLBACK CountingHook(int code, WPARAM wParam, LPARAM lParam)
{
    ++g_hookCalls;
    // Passes the call on to the next hook in the chain; the first argument is ignored by Windows,
    // so null will do.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEST_F(DataMgrTest, TheReskinningHookIsInstalledOnceAndRemovedOnDetach)
{
    mgr->m_pfnReskinHook = &CountingHook;
    mgr->Attach(&designer, &host);
    HHOOK first = mgr->m_hReskinHook;
    ASSERT_NE(first, nullptr);
    mgr->Attach(&designer, &host);
    // The same handle means that the second Attach kept the hook. A new handle would overwrite the
    // old one, and then nobody could remove the first hook.
    EXPECT_EQ(mgr->m_hReskinHook, first);
    mgr->Detach();
    EXPECT_EQ(mgr->m_hReskinHook, nullptr);
    // Windows refuses a handle that is no longer installed, which shows that Detach removed the
    // hook itself and did not just clear the field.
    EXPECT_FALSE(::UnhookWindowsHookEx(first)) << "already removed";
}

TEST_F(DataMgrTest, SharedResourcesFollowTheirTables)
{
    ASSERT_EQ(mgr->m_fonts.size(), 4u);
    const struct {
        const wchar_t* face;
        LONG height, weight;
    } fonts[] = {{L"Verdana", 16, 400}, {L"Verdana", 16, 700}, {L"Tahoma", 13, 400}, {L"Tahoma", 13, 700}};
    for (size_t i = 0; i < 4; ++i) {
        LOGFONTW lf{};
        // GetObjectW returns the number of bytes it wrote; the full size means that all fields of
        // lf are filled.
        ASSERT_EQ(::GetObjectW(mgr->m_fonts[i]->m_hObject, sizeof(lf), &lf), int(sizeof(lf))) << i;
        EXPECT_STREQ(lf.lfFaceName, fonts[i].face) << i;
        // A positive lfHeight is the height of the character cell; a negative one would ask for
        // the character height without the internal leading.
        EXPECT_EQ(lf.lfHeight, fonts[i].height) << i;
        EXPECT_EQ(lf.lfWeight, fonts[i].weight) << i;
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET) << i;
    }
    ASSERT_NE(mgr->m_pColors, nullptr);
    EXPECT_EQ(mgr->m_pColors->m_colors.size(), 9u);
    ASSERT_NE(GetSkinImage(mgr->m_images, 0), nullptr);
    ASSERT_NE(GetSkinImage(mgr->m_images, 0)->bitmap, nullptr);
    EXPECT_EQ(GetSkinImage(mgr->m_images, 0)->bitmap->GetWidth(), 980u);
    EXPECT_EQ(GetSkinImage(mgr->m_images, 0)->bitmap->GetHeight(), 28u);
    ASSERT_NE(GetSkinImage(mgr->m_images, 1)->bitmap, nullptr);
    EXPECT_EQ(GetSkinImage(mgr->m_images, 1)->bitmap->GetWidth(), 32u);
    // There are two images, so -1 and 2 are the nearest indexes outside the table; both give null
    // rather than a bad read.
    EXPECT_EQ(GetSkinImage(mgr->m_images, -1), nullptr);
    EXPECT_EQ(GetSkinImage(mgr->m_images, 2), nullptr);
    EXPECT_EQ(GetFactoryShell(), mgr);
    EXPECT_EQ(mgr->GetThumbnailTexture(), GetSkinImage(mgr->m_images, 1)->bitmap);
    ASSERT_NE(mgr->m_pDevDataMgr, nullptr);

    // The re-skinned controls read the same colours and fonts.
    EXPECT_EQ(&SkinResources(), static_cast<const ISkinResources*>(mgr));
    EXPECT_EQ(SkinResources().SharedFont(kControlTextFont), mgr->m_fonts[2]);
    EXPECT_EQ(SkinResources().SkinColor(1), mgr->m_pColors->m_colors[1]);
    EXPECT_EQ(SkinResources().SharedFont(4), nullptr);
    // Freed early, ahead of the deletion in TearDown: the controls must stop reading from the
    // manager as soon as its fonts and colours are gone.
    mgr->FreeResources();
    EXPECT_NE(&SkinResources(), static_cast<const ISkinResources*>(mgr)) << "back to the default source";
}

TEST_F(DataMgrTest, AttachInstallsTheReskinningHookOfTheControls)
{
    // SetUp has already attached the manager, so the hook is in place before this test does
    // anything.
    ASSERT_NE(mgr->m_hReskinHook, nullptr);
    // The handle is kept in two places, the manager and the hook manager of the controls, and
    // Detach has to clear both.
    EXPECT_EQ(CHookCtrlMgr::Instance().m_hHook, mgr->m_hReskinHook);
    mgr->Detach();
    EXPECT_EQ(CHookCtrlMgr::Instance().m_hHook, nullptr);
}
