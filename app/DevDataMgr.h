#pragma once
// The page registry: the designer shows one setting page at a time, the page
// of the layer or element selected in the layer tree. The registry owns every
// page, maps each type id to its page (id 0: no selection), remembers the page
// shown and the object it edits, and switches pages when the selection
// changes.

#include "app/ShellLinks.h"

#include <map>
#include <vector>

namespace GGauge {
class GObject;
}

// What the registry needs of a setting page. The pages' common base derives
// from it.
class ISettingPage {
public:
    virtual ~ISettingPage() = default;
    // Fills the page's controls from the object (null: no selection).
    virtual void Load(GGauge::GObject* object) = 0;
    // Repaints the page's previews after a Load.
    virtual void Refresh() = 0;
    virtual bool IsPageVisible() = 0;
    virtual void ShowPage(bool show) = 0;
};

class INotify {
public:
    virtual ~INotify() = default;
    virtual int Notify(int) { return 0; }
};

class CDevDataMgr : public INotify {
public:
    CDevDataMgr() = default;
    CDevDataMgr(const CDevDataMgr&) = delete;
    CDevDataMgr& operator=(const CDevDataMgr&) = delete;
    ~CDevDataMgr() override;

    // Takes the page over and files it under the type id (a later page for
    // the same id replaces the map entry; both stay owned).
    void RegisterPage(int typeId, ISettingPage* page);
    // The page of the object's type id (id 0 for null), or null.
    ISettingPage* FindPage(GGauge::GObject* object) const;
    // Loads the object into its page and shows that page (showing the new
    // page before hiding the old one). An object whose type has no page is
    // treated as a cleared selection, so the registry never keeps naming an
    // object the user has left.
    void ShowPageFor(GGauge::GObject* object);
    // Called before a node leaves the gauge: when the selected object is that
    // node or lies inside it, the selection is cleared as by ShowPageFor(null).
    void ForgetObject(GGauge::GObject* node);
    // Deletes every page and clears all references.
    void Reset();

    std::vector<ISettingPage*> m_pages;
    std::map<int, ISettingPage*> m_pageMap;
    ISettingPage* m_pShownPage = nullptr;
    GGauge::GObject* m_pSelected = nullptr;
    ILayerTreeLink* m_pLayerTree = nullptr;

private:
    void Show(ISettingPage* page, GGauge::GObject* object);
};
