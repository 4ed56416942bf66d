// The preview's simulated data: every kind of source stays in its range
// (including ranges the integer target draw cannot serve), ramps land on
// their targets, holds and wraps give the right runs, and a gauge gets one
// source per live element in the right order and kind.

#include "app/DataSources.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace model_test;

namespace {

// A deterministic generator for the sources (a linear congruential one).
unsigned g_state = 1;
// Returns 0 to 32767: the upper half of the state, cut to 15 bits. The state is unsigned, so the
// multiplication wraps by definition. Tests set g_state first to get a repeatable sequence.
int TestRand()
{
    g_state = g_state * 1103515245u + 12345u;
    return int((g_state >> 16) & 0x7FFF);
}
// Ignores the seed, so that a source which seeds its generator cannot disturb the sequence a test
// has chosen through g_state.
void TestSeed(unsigned) {}

// Builds a source by setting its fields directly. The generator and the range must be in place
// before NewTarget is called, because it draws the first target from them.
CRandom MakeRandom(double lo, double hi, double step)
{
    CRandom source;
    source.m_pfnRand = &TestRand;
    source.m_pfnSeed = &TestSeed;
    source.m_min = lo;
    source.m_max = hi;
    source.m_step = step;
    source.m_target = 0;
    // The ramp starts from 0 or from the nearest end of the range: 50..100 starts at 50, -50..50
    // at 0. std::clamp needs its bounds in order, hence min and max. With an infinite end the
    // start stays 0.
    if (std::isfinite(lo) && std::isfinite(hi))
        source.m_target = std::clamp(0.0, std::min(lo, hi), std::max(lo, hi));
    source.NewTarget();
    return source;
}

} // namespace

TEST(DataSources, AnalogValuesStayInsideEveryRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Among these, 3.2..3.9 contains no whole number, 5..5 has no width, the 1e12 range goes far
    // beyond an int, and one range has no upper end.
    const struct {
        double lo, hi;
    } ranges[] = {
        {0, 100},   {-50, 50},  {50, 100}, {0, 0.5}, {-0.5, 0.5}, {3.2, 3.9},
        {5, 5},     {-1e12, 1e12}, {0, inf}, {-2, 7.9},
    };
    for (const auto& r : ranges) {
        // Each range starts from the same state, so adding or moving a range does not change the
        // numbers the others get.
        g_state = 7;
        CRandom source = MakeRandom(r.lo, r.hi, 0.25);
        double lowest = inf, highest = -inf;
        for (int i = 0; i < 3000; ++i) {
            const double v = source.Next();
            ASSERT_TRUE(std::isfinite(v)) << r.lo << ".." << r.hi;
            ASSERT_GE(v, r.lo) << r.lo << ".." << r.hi << " tick " << i;
            ASSERT_LE(v, r.hi) << r.lo << ".." << r.hi << " tick " << i;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Movement is asked for where the width is finite, above 0 and below 1e6. That leaves out
        // 5..5, the 1e12 range and the one without an end.
        if (r.hi - r.lo > 0 && std::isfinite(r.hi - r.lo) && r.hi - r.lo < 1e6) {
            EXPECT_GT(highest - lowest, 0.0) << r.lo << ".." << r.hi << " should move";
        }
    }
}

TEST(DataSources, AnalogRampsLandExactlyOnTheirTargets)
{
    g_state = 3;
    CRandom source = MakeRandom(0, 100, 0.75);
    int landings = 0;
    double previousTarget = source.m_target;
    for (int i = 0; i < 2000; ++i) {
        const double v = source.Next();
        // The target is replaced during the call to Next, so v belongs to the tick that reached
        // the old target and must equal it exactly, without a remainder of the 0.75 step. A draw
        // that repeats the old target goes unnoticed here and is not counted as a landing.
        if (source.m_target != previousTarget) {
            EXPECT_EQ(v, previousTarget) << "a new target starts from the old one, exactly";
            EXPECT_EQ(source.m_target, std::trunc(source.m_target)) << "targets are whole steps of the span";
            EXPECT_LT(source.m_target, 100.0);
            previousTarget = source.m_target;
            ++landings;
        } else {
            EXPECT_LE(std::fabs(v - source.m_target), 100.0);
        }
    }
    EXPECT_GT(landings, 10);
}

TEST(DataSources, StatesAreHeldThenAdvanceAndWrap)
{
    CRandomState source(0, 2, 0, 20, 0);
    std::vector<double> runs; // the length of each run of one state
    std::vector<double> states;
    // Lies outside the states 0 to 2, so the first tick opens a run and runs.back() is valid from
    // then on.
    double last = -1;
    // 83 ticks: 20 for the first state and 21 for each of the next three, which ends exactly with
    // the last run.
    for (int i = 0; i < 20 + 21 * 3; ++i) {
        const double v = source.Next();
        if (v != last) {
            states.push_back(v);
            runs.push_back(0);
            last = v;
        }
        ++runs.back();
    }
    EXPECT_EQ(states, (std::vector<double>{0, 1, 2, 0}));
    // Hold 20: the first state, already shown, 20 more ticks; every later
    // state 21 ticks (about 0.3 s at 15 ms).
    EXPECT_EQ(runs, (std::vector<double>{20, 21, 21, 21}));

    CRandomState outside(1, 3, 9, 0, 0); // a current state outside the range
    // The 9 is replaced by the minimum, 1, and with a hold of 0 the next tick already moves on.
    EXPECT_EQ(outside.Next(), 1);
    EXPECT_EQ(outside.Next(), 2);
}

TEST(DataSources, CountersWrapAtTheirEnds)
{
    CRandomAcc up(0, 0.3, 0.2, 0.1, 0, 1);
    std::vector<double> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(up.Next());
    // Each value on two consecutive ticks; past the top it starts again at 0.
    ASSERT_EQ(got.size(), 6u);
    // The start value shows for one tick here, the later ones for two.
    EXPECT_DOUBLE_EQ(got[0], 0.2);
    // In doubles 0.2 + 0.1 comes out slightly above 0.3, so a bare comparison with the maximum
    // would wrap one step early and skip the top value.
    EXPECT_DOUBLE_EQ(got[1], 0.3);
    EXPECT_DOUBLE_EQ(got[2], 0.3);
    EXPECT_DOUBLE_EQ(got[3], 0.0);
    EXPECT_DOUBLE_EQ(got[4], 0.0);
    EXPECT_DOUBLE_EQ(got[5], 0.1);

    // With a hold of 0 the first tick already steps: 10 - 1 = 9 is below the minimum, so 12 comes
    // out, and the start value 10 is not shown first.
    CRandomSubtracter down(10, 12, 10, 1, 0, 0);
    EXPECT_EQ(down.Next(), 12) << "below the minimum it wraps to the maximum";
    EXPECT_EQ(down.Next(), 11);
    EXPECT_EQ(down.Next(), 10);
    EXPECT_EQ(down.Next(), 12);
}

namespace {

class StateElement : public TestElement {
public:
    StateElement(int first, int last) : TestElement(GGauge::GT_INDICATOR_STATE, L"S"), m_first(first), m_last(last) {}
    // A clone has to stay a StateElement, or it would lose the range reported by GetIntRange.
    StateElement* Clone() const override { return new StateElement(*this); }
    void GetIntRange(int* minimum, int* maximum, int* current) override
    {
        *minimum = m_first;
        *maximum = m_last;
        *current = m_first;
    }
    int m_first, m_last;
};

class ReadoutElement : public TestElement {
public:
    ReadoutElement() : TestElement(kReadout, L"R") {}
    ReadoutElement* Clone() const override { return new ReadoutElement(*this); }
    void GetDisplayRange(double* minimum, double* maximum, int* decimals, double* current) override
    {
        *minimum = 0;
        *maximum = 999.9;
        *decimals = 1;
        *current = 12.5;
    }
};

// Keeps the values in the order they arrive, with the names as UTF-8 so that they compare with
// plain strings.
struct Recorder : ILiveValueSink {
    void SetValue(const CString& name, double value) override { values.push_back({name.ToUtf8(), value}); }
    std::vector<std::pair<std::string, double>> values;
};

} // namespace

TEST(DataSources, OneSourcePerLiveElementByKind)
{
    GGauge::GGroupLayer* layer = nullptr;
    auto root = RootWithLayer(&layer);
    root->AddMember(layer, Element(kNeedle, L"N"));  // N1
    root->AddMember(layer, Element(kNeedle, L"N"));  // N2
    root->AddMember(layer, new ReadoutElement);      // R1
    root->AddMember(layer, new StateElement(2, 2));  // S1: equal ends, no source
    root->AddMember(layer, new StateElement(0, 3));  // S2
    root->AddMember(layer, Element(kStatic, L"F"));  // not live
    root->AddMember(layer, Element(GGauge::GT_IMAGE_BTN_EX, L"B")); // button: none

    CPreviewDataSources sources;
    sources.Build(root.get());
    std::vector<std::string> names;
    for (auto& c : sources.m_channels)
        names.push_back(c.name.ToUtf8());
    // S1 uses up its number although it gets no channel, so the next state element is S2.
    EXPECT_EQ(names, (std::vector<std::string>{"N1", "N2", "R1", "S2"}));
    // Sources and channels share their index: entry 2 of both belongs to R1. The casts below rely
    // on this.
    ASSERT_EQ(sources.m_sources.size(), 4u);

    auto* n1 = dynamic_cast<CRandom*>(sources.m_sources[0].get());
    auto* n2 = dynamic_cast<CRandom*>(sources.m_sources[1].get());
    ASSERT_TRUE(n1 && n2);
    EXPECT_DOUBLE_EQ(n1->m_step, 0.75);
    // 0.5 - 2.5 / 11 is about 0.273, so the second needle ramps more slowly than the first.
    EXPECT_DOUBLE_EQ(n2->m_step, 0.5 - 2.5 / 11);
    EXPECT_EQ(n1->m_value, 0) << "the ramp starts at 0";

    auto* r1 = dynamic_cast<CRandomAcc*>(sources.m_sources[2].get());
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(dynamic_cast<CRandomSubtracter*>(r1), nullptr) << "the first readout counts up";
    // One unit in the last place shown: the readout reports one decimal, which gives a step of
    // 0.1.
    EXPECT_DOUBLE_EQ(r1->m_step, 0.1);
    EXPECT_EQ(r1->m_hold, 1);
    EXPECT_EQ(r1->m_current, 12.5);

    auto* s2 = dynamic_cast<CRandomState*>(sources.m_sources[3].get());
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->m_hold, 40) << "the state without a source still took hold 20";
    EXPECT_EQ(sources.FindChannel(L"S2")->maximum, 3.0);
    EXPECT_EQ(sources.FindChannel(L"s2"), nullptr) << "names match exactly";

    Recorder sink;
    sources.Tick(sink);
    ASSERT_EQ(sink.values.size(), 4u);
    // With a hold of 1 the first tick still delivers the current value of the readout, 12.5, and
    // the counting starts after it.
    EXPECT_EQ(sink.values[2], (std::pair<std::string, double>{"R1", 12.5}));
    EXPECT_EQ(sink.values[3], (std::pair<std::string, double>{"S2", 0.0}));
}

TEST(DataSources, PlotGaugesAndMissingRootsGetNone)
{
    GGauge::GGroupLayer* layer = nullptr;
    auto root = RootWithLayer(&layer);
    root->AddMember(layer, Element(kNeedle, L"N"));
    // The needle alone would get a source, as above; this mode is what keeps the lists empty.
    root->m_mode = 1;
    CPreviewDataSources sources;
    sources.Build(root.get());
    EXPECT_TRUE(sources.m_sources.empty());
    // Build takes a null root on an object that was built before and leaves it without channels.
    sources.Build(nullptr);
    EXPECT_TRUE(sources.m_channels.empty());
}
