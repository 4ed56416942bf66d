/*
 * Keeps an element's value, moves it toward a target in damped steps and turns pointer positions
 * on a dial into values. GetRange takes the bounds from the layer and puts them in order;
 * IsInRange, StepValue and ValueFromDialPoint build on it. Stepping reads and writes through the
 * virtual GetValue and SetValue, so a subclass that overrides them also changes how stepping
 * behaves. The layer is a borrowed pointer, and without one the range falls back to 0..100.
 */
#include "model/GMember.h"

#include "model/GGroup.h"
#include "rendering/Pictures.h"
#include "rendering/ScaleMath.h"

#include <cmath>

namespace GGauge {

double ClampDamping(double damping)
{
    // The test is negated because comparisons with NaN are false; written as damping <= 0 it would
    // let NaN through.
    if (!(damping > 0))
        return 0; // NaN and negatives
    return damping > 100 ? 100 : damping;
}

GMember::GMember()
{
    m_typeId = GT_MEMBER;
    m_kind = GK_MEMBER;
}

GMember::GMember(const GMember& other)
    : GDataSystem(other),
      m_layer(other.m_layer),
      m_damping(other.m_damping),
      m_value(other.m_value),
      m_state(other.m_state)
{
}

GMember& GMember::operator=(const GMember& other)
{
    if (this != &other) {
        // The base assignment leaves owner and lender alone, so GetOwner below still describes the
        // target's own place in the tree.
        GDataSystem::operator=(other);
        // An element listed in a layer stays attached to that layer.
        if (!GetOwner())
            m_layer = other.m_layer;
        m_damping = other.m_damping;
        m_value = other.m_value;
        m_state = other.m_state;
    }
    return *this;
}

GMember* GMember::Clone() const { return new GMember(*this); }

GMember::MemberFields GMember::SaveMemberFields() const
{
    return MemberFields{SaveBlockFields(), m_damping, m_value, m_state};
}

// The layer pointer is not part of the saved fields because loading a block never changes it.
void GMember::RestoreMemberFields(const MemberFields& saved)
{
    RestoreBlockFields(saved.system);
    m_damping = saved.damping;
    m_value = saved.value;
    m_state = saved.state;
}

void GMember::Serialize(GArchive& ar)
{
    SerializeBlockThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteValue(m_damping);
            ar.WriteValue(m_value);
            ar.WriteValue<int32_t>(m_state);
            return;
        }
        double damping = 0, value = 0;
        int32_t state = 0;
        ar.ReadValue(damping);
        ar.ReadValue(value);
        ar.ReadValue(state);
        // This check must come before ClampDamping, which would turn a NaN into 0 and accept the
        // block. A finite 150 passes and is stored as 100.
        RequireFinite(damping);
        RequireFinite(value);
        m_damping = ClampDamping(damping);
        m_value = value;
        m_state = state;
    });
}

GDataRoot* GMember::GetRoot() const { return m_layer ? m_layer->GetRoot() : nullptr; }

void GMember::SetLayer(GGroup* layer) { m_layer = layer; }

int GMember::GetPresetCount() { return 1; }

void GMember::ApplyPreset(int) {}

void GMember::SetValue(double v) { m_value = v; }

double GMember::GetValue() { return m_value; }

// The outputs are ordered even when the span is negative: minimum 100 with span -150 gives a = 100
// and b = -50, reported as -50 and 100.
void GMember::GetRange(double* minimum, double* maximum, double* current)
{
    double a = 0, b = 100;
    if (m_layer) {
        a = m_layer->GetValueMinimum();
        b = a + m_layer->GetValueSpan();
        // An overflowing end collapses the range to the single value a.
        if (!std::isfinite(b))
            b = a;
    }
    if (minimum)
        *minimum = b > a ? a : b;
    if (maximum)
        *maximum = b >= a ? b : a;
    if (current)
        *current = GetValue();
}

void GMember::GetIntRange(int*, int*, int*) {}

void GMember::GetDisplayRange(double*, double*, int*, double*) {}

void GMember::SetIntValue(int) {}

void GMember::Reserved17(int32_t) {}

// Only states 1 and 5 are set here, so switching a knob or button off and on again leaves it in
// state 1.
int GMember::SetInteractive(bool on)
{
    m_state = on ? MEMBER_STATE_INTERACTIVE : MEMBER_STATE_DISPLAY;
    return m_state;
}

bool GMember::IsInRange(double x, double* nearest)
{
    double lo = 0, hi = 0;
    GetRange(&lo, &hi, nullptr);
    // NaN fails both comparisons, and then the one below, so it ends at hi.
    if (lo <= x && x <= hi)
        return true;
    if (nearest)
        *nearest = x < lo ? lo : hi;
    return false;
}

bool GMember::SetValueIfChanged(double x)
{
    if (!std::isfinite(x) || x == GetValue())
        return false;
    SetValue(x);
    return true;
}

// With range 0..100 and damping 80 a step is 20. From 10 toward 50 the value goes to 30, then to
// 50 because the remaining 20 is not less than a step, and the next call returns false. The target
// is not clamped to the range.
bool GMember::StepValue(double target, double* newValue)
{
    double lo = 0, hi = 0, v = 0;
    GetRange(&lo, &hi, &v);
    if (v == target || !std::isfinite(target))
        return false;
    const double d = ClampDamping(m_damping);
    if (d >= 100)
        return false; // held where it is
    double n = target;
    // A current value that is not finite cannot be stepped from, so it jumps straight to the
    // target.
    if (d > 0 && std::isfinite(v)) {
        const double step = (100 - d) * std::fabs(hi - lo) / 100;
        // A zero range has no step to take: the value lands on the target.
        if (step > 0 && std::fabs(target - v) >= step)
            n = target > v ? v + step : v - step;
    }
    SetValue(n);
    if (newValue)
        *newValue = n;
    return true;
}

bool GMember::ValueFromPoint(int, int, double*) { return false; }

int GMember::GetStyleCount() { return 0; }

void GMember::Reserved24() {}

bool GMember::ValueFromDialPoint(double* value, int mode, int x, int y)
{
    if (!m_layer)
        return false;
    Gdiplus::RectF rect;
    m_layer->GetPixelRect(&rect);
    const double cx = rect.X + rect.Width * 0.5;
    const double cy = rect.Y + rect.Height * 0.5;
    const double dx = x - cx, dy = y - cy;
    // The limit is half a pixel squared, which avoids a square root; the negated test also rejects
    // NaN distances.
    if (!(dx * dx + dy * dy >= 0.25))
        return false; // at the centre (or no finite centre): no angle
    double angle = 0;
    if (!GaugeV3::TryAngleOfPoint(cx, cy, x, y, angle))
        return false;
    const double start = m_layer->GetStartAngle();
    const double sweep = m_layer->GetSweepAngle();
    const double minimum = m_layer->GetValueMinimum();
    const double span = m_layer->GetValueSpan();
    double lo = 0, hi = 0, current = 0;
    GetRange(&lo, &hi, &current);
    // The two mappings take different arguments: the first wants end angle and end value, the
    // second wants sweep and span. Both get the signed span, so a reversed dial keeps its
    // direction.
    double r = mode <= 0 ? GaugeV3::AngleToValue(angle, start, start + sweep, minimum, minimum + span)
                         : GaugeV3::AngleToValueWithGap(angle, start, sweep, minimum, span);
    // Clamping needs the ordered bounds from GetRange, since minimum + span may lie below minimum.
    r = ClampBetween(lo, hi, r);
    if (!std::isfinite(r) || r == current)
        return false;
    // The result is only reported; the element's value stays unchanged until the caller sets it.
    if (value)
        *value = r;
    return true;
}

void GMember::SetDamping(double damping) { m_damping = ClampDamping(damping); }

} // namespace GGauge

namespace GGauge {

bool GMember::GetLiveBounds(bool, Gdiplus::Rect*) { return false; }

} // namespace GGauge
