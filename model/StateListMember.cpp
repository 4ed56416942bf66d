/*
 * Ties a member's value to a state index: SetValue and StepValue both end in SetIntValue, which
 * writes m_current and m_value together so they cannot drift apart.
 */
#include "model/StateListMember.h"

#include "model/GGroup.h"
#include "model/StateValue.h"

namespace GGauge {

void GStateListMember::SetValue(double v) { SetIntValue(TruncStateIndex(v)); }

void GStateListMember::SetIntValue(int index)
{
    m_current = index;
    m_value = index;
}

void GStateListMember::GetIntRange(int* first, int* last, int* current)
{
    if (first)
        *first = 0;
    if (last)
        *last = LastStateIndex(GetStateCount());
    if (current)
        *current = m_current;
}

bool GStateListMember::IsInRange(double v, double* clamped)
{
    return StateIndexInRange(v, 0, LastStateIndex(GetStateCount()), clamped);
}

bool GStateListMember::StepValue(double target, double* now)
{
    // Stepped on a copy, so that SetIntValue makes the actual change.
    int next = m_current;
    if (!StepStateIndex(next, target))
        return false;
    SetIntValue(next);
    if (now)
        *now = GetValue();
    return true;
}

bool GStateListMember::GetTargetRect(Gdiplus::RectF& out)
{
    if (!m_layer)
        return false;
    Gdiplus::RectF layerRect;
    m_layer->GetPixelRect(&layerRect);
    // Just the value 1 selects the whole layer; any other number, not only 0, uses the placement.
    if (m_wholeLayer == 1)
        out = layerRect;
    else
        GaugeV3::MapGridRect(layerRect, m_placement, out);
    return true;
}

} // namespace GGauge
