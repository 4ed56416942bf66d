/*
 * Keeps a usage tally parallel to the colour table, both addressed by one index, and picks the
 * first colour with the lowest tally.
 */
#include "factories/ColorPool.h"

CChannelColorPool::CChannelColorPool()
    : m_colours{0xFFFF0000, 0xFF00FFFF, 0xFFFFFF00, 0xFF800080, 0xFF808000, 0xFF0000FF, 0xFF00FF00, 0xFFFF00FF,
                0xFF008080, 0xFF808080, 0xFF000080, 0xFF800000, 0xFFC0C0C0, 0xFFFF6347, 0xFFFFE4B5},
      m_counts(m_colours.size(), 0)
{
}

void CChannelColorPool::MarkUsed(Gdiplus::ARGB colour)
{
    for (size_t i = 0; i < m_colours.size() && i < m_counts.size(); ++i) {
        if (m_colours[i] == colour) {
            ++m_counts[i];
            return;
        }
    }
}

Gdiplus::ARGB CChannelColorPool::GetLeastUsed() const
{
    size_t best = 0;
    // The strict comparison leaves ties with the earlier index, so an unmarked pool gives
    // 0xFFFF0000.
    for (size_t i = 1; i < m_colours.size() && i < m_counts.size(); ++i)
        if (m_counts[i] < m_counts[best])
            best = i;
    return m_colours.empty() ? Gdiplus::ARGB(0xFFFF0000) : m_colours[best];
}
