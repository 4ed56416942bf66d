/*
 * Copies limits into a numeric edit; limits without a clamp or a slider leave the edit's earlier
 * range or slider alone.
 */
#include "settings/EditLimits.h"

#include "widgets/Edit.h"

void SetEditLimits(CFloatEdit& edit, const NumberLimits& limits)
{
    edit.m_nDecimals = limits.decimals;
    edit.m_bClamp = limits.clamp ? 1 : 0;
    if (limits.clamp) {
        edit.m_dMinimum = limits.minimum;
        edit.m_dMaximum = limits.maximum;
    }
    if (limits.HasSlider())
        edit.SetRange(limits.sliderLength, limits.sliderLow, limits.sliderHigh);
}
