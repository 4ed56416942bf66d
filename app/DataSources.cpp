/*
 * Produces moving sample values for the live members of a gauge. Build works on a clone of the
 * root and picks a source by member kind: a ramp between random targets, a cycling state, or a
 * counter running up or down. Channels and sources are parallel lists, so both must gain their
 * entries together. Tick advances each source once and sends its value to the sink under the
 * channel's name.
 */
#include "app/DataSources.h"

#include "model/GMember.h"
#include "model/RootDisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

void SeedCLibrary(unsigned seed)
{
    std::srand(seed);
}

// The integer part, kept inside the int range.
long long IntegerPart(double v)
{
    // Converting an out-of-range double to an integer is undefined, so large values are cut first.
    // A NaN would pass both tests; NewTarget calls this only with finite ends.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return static_cast<long long>(std::trunc(v));
}

} // namespace

CRandom::CRandom() : m_pfnRand(&std::rand), m_pfnSeed(&SeedCLibrary)
{
    Seed();
    NewTarget();
}

void CRandom::Seed()
{
    m_pfnSeed(static_cast<unsigned>(std::time(nullptr)));
    // The first draw after seeding with the clock becomes the seed actually used.
    m_pfnSeed(static_cast<unsigned>(m_pfnRand()));
}

void CRandom::NewTarget()
{
    // Snaps to the target just reached, removing any overshoot. It also means that a caller sets
    // the starting point through m_target.
    m_value = m_target;
    const int r = std::abs(m_pfnRand() % INT_MAX);
    const double lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        // With an unbounded or NaN end the target is the finite end, or 0 if there is none.
        m_target = std::isfinite(lo) ? lo : (std::isfinite(hi) ? hi : 0.0);
    } else {
        long long span = IntegerPart(hi) - IntegerPart(lo);
        if (span > INT_MAX)
            span = INT_MAX;
        if (span >= 1) {
            // For 0 to 100, a draw of 137 is odd and gives 37 * 2 = 74, while 160 gives 60. The
            // offset stays below the span, so 100 itself is not drawn.
            const long long offset = ((r % span) * (r % 2 + 1)) % span;
            m_target = lo + double(offset);
        } else if (hi > lo) {
            // A range inside one integer: the same draw over thousandths of it.
            constexpr long long kParts = 1000;
            const long long offset = ((r % kParts) * (r % 2 + 1)) % kParts;
            // For 0.2 to 0.8, a draw of 1250 gives offset 250 and the target 0.2 + 0.6 * 0.25 =
            // 0.35.
            m_target = lo + (hi - lo) * double(offset) / double(kParts);
        } else {
            m_target = lo;
        }
    }
    // An equal target counts as falling: the next positive step passes it and draws again, so a
    // range of one value stays constant.
    m_bRising = m_target > m_value ? 1 : 0;
}

double CRandom::Next()
{
    if (m_bRising) {
        m_value += m_step;
        if (m_value > m_target)
            NewTarget();
    } else {
        m_value -= m_step;
        if (m_value < m_target)
            NewTarget();
    }
    return m_value;
}

double CRandomState::Next()
{
    // The value is repeated m_hold times after the call that changed it, so a hold of 20 shows it
    // for 21 calls.
    if (m_tick < m_hold) {
        ++m_tick;
        return double(m_current);
    }
    if (m_current < m_first || m_current >= m_last)
        m_current = m_first;
    else
        ++m_current;
    m_tick = 0;
    return double(m_current);
}

double CRandomAcc::Next()
{
    if (m_tick < m_hold) {
        ++m_tick;
        return m_current;
    }
    m_current += m_step;
    // Decimal steps do not add up exactly (0.2 + 0.1 > 0.3): a value within a
    // millionth of a step of the end is the end.
    const double slack = std::fabs(m_step) * 1e-6;
    if (m_current > m_max && m_current - m_max <= slack)
        m_current = m_max;
    // Written as a negation so that a NaN also restarts at the minimum.
    if (!(m_current <= m_max) || m_current < m_min)
        m_current = m_min;
    m_tick = 0;
    return m_current;
}

double CRandomSubtracter::Next()
{
    if (m_tick < m_hold) {
        ++m_tick;
        return m_current;
    }
    m_current -= m_step;
    // The same tolerance downwards: 0.3 less three steps of 0.1 ends a hair below 0, and counts as
    // 0 when that is the minimum.
    const double slack = std::fabs(m_step) * 1e-6;
    if (m_current < m_min && m_min - m_current <= slack)
        m_current = m_min;
    if (!(m_current >= m_min) || m_current > m_max)
        m_current = m_max;
    m_tick = 0;
    return m_current;
}

void CPreviewDataSources::Clear()
{
    m_channels.clear();
    m_sources.clear();
}

void CPreviewDataSources::Build(const GGauge::GDataRoot* root)
{
    Clear();
    if (!root || root->m_mode == 1)
        return;
    CRootDisplay engine;
    // The engine owns this clone, so the gauge being edited is not touched and both go when Build
    // returns.
    engine.m_root.reset(root->Clone());
    engine.Build();

    int analogCount = 0;
    // Both holds start above their limits so that the first use wraps: states then get 20, 40 and
    // so on to 180, numbers 1 to 7, before starting over.
    int stateHold = 10000;
    int numberHold = 10000;
    bool countUp = true;
    std::vector<CString> names;
    engine.GetLiveMembers(names);
    for (const CString& name : names) {
        GGauge::GMember* member = engine.FindLiveMember(name);
        int kind = -1;
        if (!member || !CRootDisplay::IsLiveMember(member, &kind))
            continue;
        if (kind == LK_ANALOG) {
            double lo = 0, hi = 0, current = 0;
            member->GetRange(&lo, &hi, &current);
            auto source = std::make_unique<CRandom>();
            source->m_min = lo;
            source->m_max = hi;
            const int spread = analogCount % 10 + 10;
            // Neighbouring ramps get different speeds: the first steps by 0.75, the second by
            // about 0.27. The pattern repeats after ten.
            source->m_step = analogCount % 2 == 0 ? 0.5 + 2.5 / spread : 0.5 - 2.5 / spread;
            // The ramp starts at 0, or at the nearest end of a range without 0.
            source->m_target = 0;
            if (std::isfinite(lo) && std::isfinite(hi))
                source->m_target = std::clamp(0.0, std::min(lo, hi), std::max(lo, hi));
            source->Seed();
            // The constructor drew before this range was set. This draw moves the value to the
            // start chosen above and picks a target within the range.
            source->NewTarget();
            ++analogCount;
            m_channels.push_back({name, lo, hi});
            m_sources.push_back(std::move(source));
        } else if (kind == LK_STATE) {
            int first = 0, last = 0, current = 0;
            member->GetIntRange(&first, &last, &current);
            stateHold = stateHold > 160 ? 20 : stateHold + 20;
            // A single state has nothing to cycle through; skipping it here leaves both lists
            // without an entry.
            if (first == last)
                continue;
            if (first > last)
                std::swap(first, last);
            m_sources.push_back(std::make_unique<CRandomState>(first, last, current, stateHold, 0));
            m_channels.push_back({name, double(first), double(last)});
        } else if (kind == LK_NUMBER) {
            double lo = 0, hi = 0, current = 0;
            int decimals = 0;
            member->GetDisplayRange(&lo, &hi, &decimals, &current);
            numberHold = numberHold > 6 ? 1 : numberHold + 1;
            // Steps by one unit of the last decimal shown: two decimals give 0.01.
            const double step = 1.0 / std::pow(10.0, std::clamp(decimals, 0, 15));
            if (countUp)
                m_sources.push_back(std::make_unique<CRandomAcc>(lo, hi, current, step, 0, numberHold));
            else
                m_sources.push_back(std::make_unique<CRandomSubtracter>(lo, hi, current, step, 0, numberHold));
            countUp = !countUp;
            m_channels.push_back({name, lo, hi});
        }
    }
}

void CPreviewDataSources::Tick(ILiveValueSink& sink)
{
    for (size_t i = 0; i < m_sources.size() && i < m_channels.size(); ++i)
        sink.SetValue(m_channels[i].name, m_sources[i]->Next());
}

const CPreviewDataSources::Channel* CPreviewDataSources::FindChannel(const CString& name) const
{
    // The result points into the channel list, so it is good only until the next Build or Clear.
    for (const Channel& channel : m_channels)
        if (channel.name == name)
            return &channel;
    return nullptr;
}
