#pragma once
// The drawn signal lamp with several states: each state is a lamp look with
// two colours, and the element's integer value picks the state shown. It is
// display only and follows a new value at once.

#include "model/StateListMember.h"

#include <vector>

namespace GGauge {

class GMbIndicatorState : public GStateListMember {
public:
    // Two states: a lit green signal lamp and a dark grey one.
    GMbIndicatorState();
    GMbIndicatorState(const GMbIndicatorState& other) = default;
    GMbIndicatorState& operator=(const GMbIndicatorState& other) = default;

    GMbIndicatorState* Clone() const override;
    // Member block, placement, state count, per state style and both
    // colours, current index, whole-layer flag. Loading replaces the states;
    // a block cut short or with a negative count changes nothing.
    void Serialize(GArchive& ar) override;
    // The current state's lamp over the layer rectangle or the placement;
    // nothing for an index outside the states.
    void Draw(Gdiplus::Graphics* g) override;
    // The lamp's rectangle, grown by the reach of its widest outline.
    bool GetLiveBounds(bool shadow, Gdiplus::Rect* bounds) override;
    int GetPresetCount() override { return 16; }
    // Empties the states; 0..15 then add lamps of style index / 4 in the
    // colours of index % 4 (green, red or yellow, then grey; or grey only).
    void ApplyPreset(int index) override;

    int GetStateCount() const override { return int(m_styles.size()); }
    void AddState(int style, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2);
    void ClearStates();

    std::vector<int> m_styles; // lamp looks 0..3
    std::vector<Gdiplus::ARGB> m_colours1;
    std::vector<Gdiplus::ARGB> m_colours2;
};

} // namespace GGauge
