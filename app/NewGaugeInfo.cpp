/*
 * Builds the start-up gauge from a preset and swaps it in only once built, deleting the one held
 * before.
 */
#include "app/NewGaugeInfo.h"

#include "factories/PresetsStartup.h"

#include <memory>

void CNewGaugeInfo::BuildStartGauge(int width, int height)
{
    m_width = width;
    m_height = height;
    auto preset = std::make_unique<CLibTessanCircular6>();
    std::unique_ptr<GGauge::GDataRoot> root(preset->Create(width, height, preset->m_style));
    delete m_pRoot;
    m_pRoot = root.release();
}
