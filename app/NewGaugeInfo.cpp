#include "app/NewGaugeInfo.h"

#include "factories/PresetsStartup.h"

#include <memory>

void CNewGaugeInfo::BuildStartGauge(int width, int height)
{
    m_width = width;
    m_height = height;
    auto preset = std::make_unique<CLibTessanCircular6>();
    m_pRoot = preset->Create(width, height, preset->m_style);
}
