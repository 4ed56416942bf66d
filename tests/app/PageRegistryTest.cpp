// The page registry: which page is loaded, refreshed, shown and hidden, in
// which order, as the selection changes.

#include "app/DevDataMgr.h"
#include "model/GDataRoot.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace model_test;

namespace {

class FakePage : public ISettingPage {
public:
    FakePage(std::vector<std::string>& log, std::string name, int* deleted)
        : m_log(log), m_name(std::move(name)), m_deleted(deleted)
    {
    }
    ~FakePage() override { ++*m_deleted; }
    void Load(GGauge::GObject* object) override
    {
        m_loaded = object;
        m_log.push_back("load " + m_name);
    }
    void Refresh() override { m_log.push_back("refresh " + m_name); }
    bool IsPageVisible() override { return m_visible; }
    void ShowPage(bool show) override
    {
        m_visible = show;
        m_log.push_back((show ? "show " : "hide ") + m_name);
    }

    std::vector<std::string>& m_log;
    std::string m_name;
    int* m_deleted;
    bool m_visible = false;
    GGauge::GObject* m_loaded = nullptr;
};

class PageRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = RootWithLayer(&layer);
        needle1 = Element(kNeedle, L"N");
        needle2 = Element(kNeedle, L"N");
        cap = Element(kCap, L"C");
        band = Element(GGauge::GT_RANGE_ROUND_ADOM, L"B"); // a type without a page
        for (auto* e : {needle1, needle2, cap, band})
            root->AddMember(layer, e);
        for (auto [id, name] : {std::pair{0, "none"}, {kNeedle, "needle"}, {kCap, "cap"}, {int(GGauge::GT_GROUP_LAYER), "layer"}}) {
            auto* page = new FakePage(log, name, &deleted);
            pages[name] = page;
            registry.RegisterPage(id, page);
        }
    }

    std::unique_ptr<GGauge::GDataRoot> root;
    GGauge::GGroupLayer* layer = nullptr;
    TestElement *needle1 = nullptr, *needle2 = nullptr, *cap = nullptr, *band = nullptr;
    std::vector<std::string> log;
    int deleted = 0;
    std::map<std::string, FakePage*> pages;
    CDevDataMgr registry;
};

} // namespace

TEST_F(PageRegistry, SwitchesPagesInOrder)
{
    struct Step {
        GGauge::GObject* object;
        std::vector<std::string> events;
        const char* shown;
    };
    const std::vector<Step> steps = {
        {needle1, {"load needle", "show needle"}, "needle"},
        // Same type: loaded and refreshed in place, nothing hidden.
        {needle2, {"load needle", "refresh needle"}, "needle"},
        // Another type: the new page is shown before the old one is hidden.
        {cap, {"load cap", "show cap", "hide needle"}, "cap"},
        // A cleared selection shows the page of type id 0.
        {nullptr, {"load none", "show none", "hide cap"}, "none"},
        {layer, {"load layer", "show layer", "hide none"}, "layer"},
    };
    for (const Step& step : steps) {
        log.clear();
        registry.ShowPageFor(step.object);
        EXPECT_EQ(log, step.events) << step.shown;
        EXPECT_EQ(registry.m_pShownPage, pages[step.shown]);
        EXPECT_EQ(registry.m_pSelected, step.object);
        EXPECT_EQ(pages[step.shown]->m_loaded, step.object);
    }
}

TEST_F(PageRegistry, AnObjectWithoutAPageCountsAsNoSelection)
{
    registry.ShowPageFor(needle1);
    log.clear();
    registry.ShowPageFor(band);
    EXPECT_EQ(log, (std::vector<std::string>{"load none", "show none", "hide needle"}));
    EXPECT_EQ(registry.m_pSelected, nullptr) << "the registry never keeps naming the element left behind";

    // Without a page for id 0 the shown page is hidden and nothing is named.
    CDevDataMgr bare;
    int bareDeleted = 0;
    auto* page = new FakePage(log, "needle", &bareDeleted);
    bare.RegisterPage(kNeedle, page);
    bare.ShowPageFor(needle1);
    bare.ShowPageFor(band);
    EXPECT_EQ(bare.m_pShownPage, nullptr);
    EXPECT_EQ(bare.m_pSelected, nullptr);
    EXPECT_FALSE(page->m_visible);
}

TEST_F(PageRegistry, ForgetsANodeThatLeavesTheGauge)
{
    registry.ShowPageFor(needle2);
    registry.ForgetObject(needle1); // another node: nothing changes
    EXPECT_EQ(registry.m_pSelected, needle2);
    registry.ForgetObject(layer); // the selected element's layer leaves
    EXPECT_EQ(registry.m_pSelected, nullptr);
    EXPECT_EQ(registry.m_pShownPage, pages["none"]);

    registry.ShowPageFor(cap);
    registry.ForgetObject(root.get()); // the whole gauge is replaced
    EXPECT_EQ(registry.m_pSelected, nullptr);
}

TEST_F(PageRegistry, ResetDeletesEveryPageOnce)
{
    // Two type ids served by one page class get two instances, both owned.
    registry.RegisterPage(kCap, new FakePage(log, "cap2", &deleted));
    registry.ShowPageFor(cap);
    registry.Reset();
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(registry.m_pShownPage, nullptr);
    EXPECT_EQ(registry.m_pSelected, nullptr);
    EXPECT_EQ(registry.FindPage(nullptr), nullptr);
    registry.ShowPageFor(cap); // an empty registry changes nothing
    EXPECT_EQ(registry.m_pShownPage, nullptr);
}
