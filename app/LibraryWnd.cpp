#include "app/LibraryWnd.h"

#include <deque>

std::vector<CAtomBase*> BuildRenderOrder(const CAtomMap& registry, const CAtomBase* chosen)
{
    // Walking the natural order backwards, the presets after the chosen one
    // and the chosen one itself are pushed to the front, those before it are
    // appended, so the nearest predecessor comes right after the tail.
    std::vector<CAtomBase*> natural;
    for (int key = 0; key <= 8; ++key)
        for (CAtomBase* atom : CollectAtomsOfSection(registry, key))
            natural.push_back(atom);

    std::deque<CAtomBase*> order;
    bool found = false;
    for (auto it = natural.rbegin(); it != natural.rend(); ++it) {
        if (!found)
            order.push_front(*it);
        else
            order.push_back(*it);
        if (*it == chosen)
            found = true;
    }
    return {order.begin(), order.end()};
}
