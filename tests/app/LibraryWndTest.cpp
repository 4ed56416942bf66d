// The order in which the library's thumbnail worker renders the presets.

#include "app/LibraryWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three sections filed out of order: key 2 {a4}, key 0 {a0}, key 1 {a1 a2 a3}.
class RenderOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto*& a : atoms)
            a = new CAtomBase;
        registry.Add(2, atoms[4]);
        registry.Add(0, atoms[0]);
        registry.Add(1, atoms[1]);
        registry.Add(1, atoms[2]);
        registry.Add(1, atoms[3]);
    }
    std::vector<CAtomBase*> Of(std::initializer_list<int> indices)
    {
        std::vector<CAtomBase*> out;
        for (int i : indices)
            out.push_back(atoms[i]);
        return out;
    }
    CAtomBase* atoms[5]{};
    CAtomMap registry;
};

} // namespace

TEST_F(RenderOrder, ChosenFirstThenAfterItThenBeforeItNearestFirst)
{
    CAtomBase stranger;
    struct Case {
        CAtomBase* chosen;
        std::vector<int> order;
    };
    const Case cases[] = {
        {atoms[0], {0, 1, 2, 3, 4}},
        {atoms[2], {2, 3, 4, 1, 0}},
        {atoms[4], {4, 3, 2, 1, 0}},
        {&stranger, {0, 1, 2, 3, 4}}, // not filed: the natural order
        {nullptr, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<CAtomBase*> expected;
        for (int i : c.order)
            expected.push_back(atoms[i]);
        EXPECT_EQ(BuildRenderOrder(registry, c.chosen), expected);
    }
}
