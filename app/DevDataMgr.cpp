/*
 * Switches setting pages as the selection changes and keeps m_pShownPage and m_pSelected in step
 * with it. ShowPageFor picks a page by type id and lets Show load and reveal it; ForgetObject
 * falls back to ShowPageFor(nullptr) when the selected object is leaving. Pages must be registered
 * before they can be found.
 */
#include "app/DevDataMgr.h"

#include "model/GDataRoot.h"
#include "model/GMember.h"

CDevDataMgr::~CDevDataMgr()
{
    Reset();
}

void CDevDataMgr::RegisterPage(int typeId, ISettingPage* page)
{
    if (!page)
        return;
    m_pages.push_back(page);
    m_pageMap[typeId] = page;
}

ISettingPage* CDevDataMgr::FindPage(GGauge::GObject* object) const
{
    auto it = m_pageMap.find(object ? object->m_typeId : 0);
    return it == m_pageMap.end() ? nullptr : it->second;
}

void CDevDataMgr::Show(ISettingPage* page, GGauge::GObject* object)
{
    if (page->IsPageVisible()) {
        page->Load(object);
        page->Refresh();
    } else {
        // Loaded before it is shown, so that the page does not appear with the previous object's
        // values.
        page->Load(object);
        if (page != m_pShownPage) {
            page->ShowPage(true);
            if (m_pShownPage)
                m_pShownPage->ShowPage(false);
        }
    }
    m_pShownPage = page;
    m_pSelected = object;
}

void CDevDataMgr::ShowPageFor(GGauge::GObject* object)
{
    if (ISettingPage* page = FindPage(object)) {
        Show(page, object);
        return;
    }
    // No page for this type: the selection counts as cleared.
    if (ISettingPage* none = FindPage(nullptr)) {
        Show(none, nullptr);
        return;
    }
    if (m_pShownPage)
        m_pShownPage->ShowPage(false);
    m_pShownPage = nullptr;
    m_pSelected = nullptr;
}

// Must run while the node is still linked: m_layer and Contains are what tell whether the
// selection lies inside it.
void CDevDataMgr::ForgetObject(GGauge::GObject* node)
{
    if (!node || !m_pSelected)
        return;
    bool inside = m_pSelected == node;
    if (!inside) {
        // An element inside a layer that leaves.
        if (auto* member = dynamic_cast<GGauge::GMember*>(m_pSelected))
            inside = static_cast<GGauge::GObject*>(member->m_layer) == node;
    }
    if (!inside) {
        // Anything of a root that leaves.
        auto* root = dynamic_cast<GGauge::GDataRoot*>(node);
        auto* selected = dynamic_cast<GGauge::GDataSystem*>(m_pSelected);
        if (root && selected)
            inside = root->Contains(selected);
    }
    if (inside)
        ShowPageFor(nullptr);
}

void CDevDataMgr::Reset()
{
    // The references go before the pages, so a page destructor that calls back finds an empty
    // registry.
    std::vector<ISettingPage*> pages;
    pages.swap(m_pages);
    m_pageMap.clear();
    m_pShownPage = nullptr;
    m_pSelected = nullptr;
    m_pLayerTree = nullptr;
    for (ISettingPage* page : pages)
        delete page;
}
