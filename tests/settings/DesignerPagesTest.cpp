// The designer with the real page makers: the page host and one page per
// type id in the table's order, and selecting an element of each type with a
// built page in the layer tree shows that type's page, loaded with it; a type
// whose page is not built yet shows the empty page.

#include "tests/settings/PageTestSupport.h"

#include "app/Designer.h"
#include "model/GGroupLayer.h"
#include "model/Knobs.h"
#include "model/PictureMember.h"
#include "model/ReadoutMember.h"
#include "resources/dialogs/ProgramTables.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Runs the whole designer window on the real page makers and checks the page registry against the
// page table. SetUp fills the model with elements first, then creates the window and rebuilds its
// layer tree from that model. A test selects an element in the tree, lets the message queue run
// dry, and then reads from the registry which page is shown and which element is selected. The
// makers are shared by the whole process, so they are saved before the change and put back in
// TearDown.
class DesignerPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        veltrano::shell::ResetForTesting();
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        // Has to come before RegisterSettingPages. Taken afterwards, the copy would hold the real
        // makers and TearDown would restore nothing.
        saved = GetDesignerMakers();
        RegisterSettingPages();
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        g_pDataMgr->Attach(&designer, nullptr);
        auto* root = new GGauge::GDataRoot;
        root->SetBounds(0, 0, 160, 160);
        g_pDataMgr->m_pRoot = root;
        // One element of each type whose page is built, made by its page's
        // table, and one of a type whose page is not built yet.
        for (const SettingPageEntry& entry : page_test::BuiltPages()) {
            // The page exists only to make its sample and is deleted at the end of this round, so
            // the element has to outlive it. The fixture keeps the element as a plain pointer and
            // does not delete it.
            std::unique_ptr<CDlgSettingBase> maker(entry.make());
            auto* bound = dynamic_cast<IBoundPage*>(maker.get());
            ASSERT_NE(bound, nullptr);
            elements.push_back(bound->MakeSample(*root, entry.typeId));
        }
        auto* layer = new GGauge::GGroupLayer;
        root->AddLayer(layer);
        for (GGauge::GMember* candidate : std::initializer_list<GGauge::GMember*>{
                 new GGauge::GMbNumericalLed, new GGauge::GMbKnob, new GGauge::GMbImage}) {
            // Keeps the first candidate without a built page and deletes the others. If all three
            // have pages, unbuilt stays null and the selection test ends before its empty-page
            // part.
            if (!unbuilt && !PageBuilt(candidate->m_typeId)) {
                unbuilt = candidate;
                root->AddMember(layer, candidate);
            } else {
                delete candidate;
            }
        }
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 978, 530});
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
        ASSERT_TRUE(designer.CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 978, 530),
                                      CWnd::FromHandle(top), IDC_DESIGNER));
        // The elements were added before the window existed, so the tree is filled from the model
        // here.
        designer.RebuildLayerList();
        headless.RunUntilIdle();
    }
    void TearDown() override
    {
        // The window goes first, while the data manager it is attached to still exists.
        designer.DestroyWindow();
        DeleteDataMgr();
        GetDesignerMakers() = saved;
        veltrano::shell::ResetForTesting();
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWndDeveloper designer;
    DesignerMakers saved;
    std::vector<GGauge::GObject*> elements;
    GGauge::GMember* unbuilt = nullptr;

    // A type id that is absent from the table counts as not built, the same as an entry whose
    // maker is null.
    static bool PageBuilt(int typeId)
    {
        for (const SettingPageEntry& entry : SettingPageTable())
            if (entry.typeId == typeId)
                return entry.make != nullptr;
        return false;
    }
};

} // namespace

TEST_F(DesignerPages, EveryTypeIdGetsItsOwnPageInTheTablesOrder)
{
    const auto table = SettingPageTable();
    // These sizes are asserted, not just expected, because the loop uses one index for all three
    // lists and would run past the end of a shorter one.
    ASSERT_EQ(table.size(), std::size(kDesignerPageTypeIds));
    CDevDataMgr& registry = *g_pDataMgr->m_pDevDataMgr;
    ASSERT_EQ(registry.m_pages.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].typeId, kDesignerPageTypeIds[i]) << i;
        // Pointers are compared: the map and the list have to hold the same page object, not two
        // pages of one class.
        EXPECT_EQ(registry.m_pageMap[table[i].typeId], registry.m_pages[i]) << table[i].typeId;
        // Compares two truth values, so it fails for an empty page where a maker exists and also
        // for a real page where there is none.
        EXPECT_EQ(dynamic_cast<CDlgSetting_None*>(registry.m_pages[i]) != nullptr, table[i].make == nullptr)
            << table[i].typeId << ": a page not built yet is the empty page";
    }
    EXPECT_NE(dynamic_cast<CDlgSettingCtrl*>(designer.m_pPageHost), nullptr);
}

TEST_F(DesignerPages, SelectingAnElementShowsItsPageLoadedWithIt)
{
    CDevDataMgr& registry = *g_pDataMgr->m_pDevDataMgr;
    for (GGauge::GObject* element : elements) {
        designer.m_layerTree.SelectItem(static_cast<GGauge::GDataSystem*>(element));
        headless.RunUntilIdle();
        ISettingPage* shown = registry.m_pShownPage;
        ASSERT_EQ(shown, registry.FindPage(element)) << element->m_typeId;
        EXPECT_EQ(registry.m_pSelected, element);
        EXPECT_TRUE(shown->IsPageVisible());
        // The shown page is reached through two more of its bases, because RowShows needs both the
        // table side and the dialog side of the same object.
        auto* bound = dynamic_cast<IBoundPage*>(shown);
        auto* dialog = dynamic_cast<CDlgSettingBase*>(shown);
        ASSERT_TRUE(bound && dialog) << element->m_typeId;
        for (size_t i = 0; i < bound->RowCount(); ++i)
            EXPECT_EQ(page_test::RowShows(*bound, *dialog, *element, i), "") << element->m_typeId;
        // Only the shown page is visible.
        for (ISettingPage* page : registry.m_pages) {
            if (page != shown) {
                EXPECT_FALSE(page->IsPageVisible());
            }
        }
        auto shot = headless.WindowPixels(top);
        ASSERT_TRUE(shot);
        // The picture is saved for viewing, one file for each type id. The test itself only
        // requires that the capture succeeded.
        WriteBitmapPng(*shot, "designer_page_" + std::to_string(element->m_typeId));
    }
    if (!unbuilt)
        return;
    designer.m_layerTree.SelectItem(unbuilt);
    headless.RunUntilIdle();
    EXPECT_NE(dynamic_cast<CDlgSetting_None*>(registry.m_pShownPage), nullptr);
    EXPECT_EQ(registry.m_pSelected, unbuilt) << "the part canvas still shows the element";
}
