#pragma once
// Simulated data for the preview page: one source per live element of the
// gauge, chosen by the element's live kind, each yielding the element's next
// value on every tick of the preview bar's feed.
//
// Every source keeps its values inside the range it was given, whatever that
// range is: an analog range inside one integer (0 .. 0.5) ramps between real
// targets, and an empty or non-finite range yields a constant.

#include "platform/base/CString.h"

#include <memory>
#include <vector>

namespace GGauge {
class GDataRoot;
}

class CRandomBase {
public:
    virtual ~CRandomBase() = default;
    virtual double Next() { return 0.0; }
};

// Analog values: ramps by the step toward a random target, lands on it
// exactly and ramps toward the next one.
class CRandom : public CRandomBase {
public:
    // Minimum 0, maximum 100, step 0.5, target 0; seeds the generator from
    // the clock and draws the first target.
    CRandom();
    double Next() override;
    // The value becomes the target; a new target is drawn in [minimum,
    // minimum + span) with span the difference of the integer parts of the
    // bounds, or, for a range inside one integer, in [minimum, maximum).
    void NewTarget();
    // Seeds the generator as the preview does before each source's first
    // target: from the clock, then from its own first draw.
    void Seed();

    double m_value = 0;
    double m_target = 0;
    double m_step = 0.5;
    double m_min = 0;
    double m_max = 100.0;
    int m_bRising = 0;
    // The generator (the C library's rand unless a test injects one) and its
    // seeding.
    int (*m_pfnRand)() = nullptr;
    void (*m_pfnSeed)(unsigned) = nullptr;
};

// State indices: each state is held for hold + 1 ticks, then the next one
// follows (the first after the last).
class CRandomState : public CRandomBase {
public:
    CRandomState() = default;
    CRandomState(int first, int last, int current, int hold, int tick = 0)
        : m_first(first), m_last(last), m_current(current), m_hold(hold), m_tick(tick)
    {
    }
    double Next() override;

    int m_first = 0;
    int m_last = 2;
    int m_current = 0;
    int m_hold = 1;
    int m_tick = 0;
};

// Numeric readouts counting up by the step (wrapping to the minimum past the
// maximum), each value held for hold + 1 ticks.
class CRandomAcc : public CRandomBase {
public:
    CRandomAcc() = default;
    CRandomAcc(double minimum, double maximum, double current, double step, int tick, int hold)
        : m_min(minimum), m_max(maximum), m_current(current), m_step(step), m_tick(tick), m_hold(hold)
    {
    }
    double Next() override;

    double m_min = 0;
    double m_max = 10000.0;
    double m_current = 0;
    double m_step = 1.0;
    int m_tick = 0;
    int m_hold = 1;
};

// The same counting down, wrapping to the maximum below the minimum.
class CRandomSubtracter : public CRandomAcc {
public:
    using CRandomAcc::CRandomAcc;
    double Next() override;
};

// Anything that takes values by element name (the live canvas).
class ILiveValueSink {
public:
    virtual ~ILiveValueSink() = default;
    virtual void SetValue(const CString& name, double value) = 0;
};

// The channels and sources of one gauge, as the preview bar feeds them.
class CPreviewDataSources {
public:
    struct Channel {
        CString name;
        double minimum = 0;
        double maximum = 0;
    };

    // Builds one source and one channel per live element of the root, in
    // name order: analog ramps whose steps alternate around 0.5, state
    // cycles with holds of 20, 40, ... 180 (a state element whose first and
    // last states are equal gets none but still advances the hold), and
    // readouts counting up and down in turn with holds of 1 to 7. A plot
    // gauge, or no root, gets none. Replaces what was there.
    void Build(const GGauge::GDataRoot* root);
    // One value per channel, in order, handed to the sink.
    void Tick(ILiveValueSink& sink);
    void Clear();

    // The first channel named exactly so, or null.
    const Channel* FindChannel(const CString& name) const;

    std::vector<Channel> m_channels;
    std::vector<std::unique_ptr<CRandomBase>> m_sources;
};
