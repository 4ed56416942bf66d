#pragma once
// A setting page from the page table, running on the headless backend as the
// designer runs it: created under a page host, registered for its sample's
// type id in the data manager's registry, with its sample element (from its
// table) in the current gauge and loaded. What a user does to a row's control
// is done the way the control itself reports it (RowActions.h).

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "model/GDataRoot.h"
#include "platform/backend/Headless.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Shell.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/BoundPage.h"
#include "settings/SettingPages.h"
#include "tests/settings/RowActions.h"
#include "widgets/PopWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Test names and messages say which page.
inline void PrintTo(const SettingPageEntry& entry, std::ostream* os)
{
    *os << "type id " << entry.typeId;
}

namespace page_test {

class RecordingDesigner : public IDesignerLink {
public:
    void RefreshPreviews() override { ++refreshes; }
    void RebuildLayerList() override {}
    int refreshes = 0;
};

// The pages of the table that are built, one entry per type id.
inline std::vector<SettingPageEntry> BuiltPages()
{
    std::vector<SettingPageEntry> out;
    for (const SettingPageEntry& e : SettingPageTable())
        if (e.make)
            out.push_back(e);
    return out;
}

inline std::string PageName(const ::testing::TestParamInfo<SettingPageEntry>& info)
{
    return "type" + std::to_string(info.param.typeId);
}

// A page of the table, its sample loaded. Needs a Headless session alive.
class PageHarness {
public:
    PageHarness(veltrano::backend::Headless& headless, const SettingPageEntry& entry) : m_headless(headless)
    {
        veltrano::shell::ResetForTesting();
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        g_pDataMgr->Attach(&designer, nullptr);
        top = m_recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 560, 560});
        host.CreateCtrl(CWnd::FromHandle(top), RECT{0, 0, 538, 530});
        page = entry.make();
        bound = dynamic_cast<IBoundPage*>(page);
        if (!page->Create(page->m_nIDTemplate, &host)) {
            delete page;
            page = nullptr;
            bound = nullptr;
            return;
        }
        page->ShowWindow(SW_HIDE);
        registry().RegisterPage(0, new CDlgSetting_None);
        auto* root = new GGauge::GDataRoot;
        root->SetBounds(0, 0, 160, 160);
        g_pDataMgr->m_pRoot = root;
        element = bound ? bound->MakeSample(*root, entry.typeId) : nullptr;
        if (!element) {
            delete page;
            page = nullptr;
            bound = nullptr;
            return;
        }
        registry().RegisterPage(element->m_typeId, page);
        registry().ShowPageFor(element);
        m_headless.RunUntilIdle();
    }
    ~PageHarness()
    {
        // The registry owns the pages.
        DeleteDataMgr();
        host.DestroyWindow();
        ::DestroyWindow(top);
        m_headless.RunUntilIdle();
        veltrano::shell::ResetForTesting();
    }

    CDevDataMgr& registry() { return *g_pDataMgr->m_pDevDataMgr; }
    size_t UndoSteps() const { return g_pDataMgr->m_history.UndoCount(); }
    std::vector<uint8_t> Bytes() { return page_binding::ByteForm(*element); }
    void Idle() { m_headless.RunUntilIdle(); }

    // What a user does to a control (RowActions.h).
    void Type(CSkinEdit& edit, const std::wstring& text) { page_test::Type(m_headless, edit, text); }
    void Click(CWnd& dialog, int id) { page_test::Click(m_headless, dialog, id); }
    void Pick(CBtnSelectOne& picker, int id) { page_test::Pick(m_headless, picker, id); }
    void SetColor(CPopColorCtrl_Button& button, Gdiplus::ARGB color) { page_test::SetColor(m_headless, button, color); }
    static std::wstring NumberText(double v, int decimals) { return page_test::NumberText(v, decimals); }
    static std::vector<int> Options(CBtnSelectOne& picker) { return page_test::Options(picker); }

    // Row by row on the sample (RowActions).
    bool ChangeRow(size_t row) { return Rows().ChangeRow(row); }
    bool RecommitRow(size_t row) { return Rows().RecommitRow(row); }
    std::string RowShows(size_t row) { return Rows().RowShows(row); }
    RowActions Rows() { return RowActions(m_headless, *bound, *page, *element); }

    RecordingDesigner designer;
    HWND top = nullptr;
    CDlgSettingCtrl host;
    CDlgSettingBase* page = nullptr;
    IBoundPage* bound = nullptr;
    GGauge::GObject* element = nullptr;

private:
    veltrano::backend::Headless& m_headless;
    veltrano::backend::MessageRecorder m_recorder;
};

// The table's entry for a type id; an entry without a maker when the table
// has none.
inline SettingPageEntry EntryFor(int typeId)
{
    for (const SettingPageEntry& e : SettingPageTable())
        if (e.typeId == typeId)
            return e;
    return {typeId, nullptr};
}

// A test that opens pages of the table one after another: Open replaces the
// page shown; rows are found by their control id.
class OpenPageTest : public ::testing::Test {
protected:
    void Open(int typeId)
    {
        harness.reset();
        harness = std::make_unique<PageHarness>(headless, EntryFor(typeId));
        h = harness.get();
        ASSERT_NE(h->bound, nullptr);
    }
    void TearDown() override
    {
        if (g_pOpenPopWnd)
            g_pOpenPopWnd->DestroyWindow();
        harness.reset();
    }
    template <class T>
    T& Element()
    {
        return *dynamic_cast<T*>(h->element);
    }
    RowControl& Row(int id)
    {
        for (size_t i = 0; i < h->bound->RowCount(); ++i)
            if (h->bound->Row(i).id == id)
                return h->bound->Control(i);
        ADD_FAILURE() << "no row " << id;
        return h->bound->Control(0);
    }
    void PressAndMove(CPositionControl& position, int dx, int dy)
    {
        page_test::PressAndMove(headless, position, dx, dy);
    }

    veltrano::backend::Headless headless;
    std::unique_ptr<PageHarness> harness;
    PageHarness* h = nullptr;
};

} // namespace page_test
