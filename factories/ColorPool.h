#pragma once
// The colours offered to new plot curves: fifteen distinct colours, each with
// the number of curves of the layer already using it. A new curve takes the
// least used colour, the earlier one on a tie.

#include "platform/gdiplus/Gdiplus.h"

#include <vector>

class CChannelColorPool {
public:
    CChannelColorPool();

    // Counts one more use of the colour; a colour not in the pool changes
    // nothing.
    void MarkUsed(Gdiplus::ARGB colour);
    Gdiplus::ARGB GetLeastUsed() const;

    std::vector<Gdiplus::ARGB> m_colours;
    std::vector<int> m_counts;
};
