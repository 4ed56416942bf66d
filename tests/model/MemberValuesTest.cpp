// Element values: the range from the layer, clamping, damped steps and the
// value a pointer position stands for on a dial.

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace GGauge;
using model_test::Element;

namespace {

// A root, its one layer and one needle on it. The layer and member pointers are borrowed from the
// root's tree and are valid as long as the Dial lives. The second argument is the span, not the
// maximum: 100 with -100 means a range from 0 to 100 that runs backwards.
struct Dial {
    std::unique_ptr<GDataRoot> root;
    GGroupLayer* layer = nullptr;
    GMember* member = Element(model_test::kNeedle, L"N");

    Dial(double minimum = 0, double span = 100)
    {
        root = model_test::RootWithLayer(&layer);
        layer->m_valueMin = minimum;
        layer->m_valueSpan = span;
        root->AddMember(layer, member);
    }
};

} // namespace

TEST(MemberValues, RangeAndIsInRange)
{
    struct Case {
        double minimum, span, x;
        bool inside;
        double nearest;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A nearest value of -1 marks rows where the value is inside and the output stays untouched. A
    // value that is not a number counts as outside and gives the upper end. With span 0 the range
    // is the single value 20.
    const Case cases[] = {
        {0, 100, 100, true, -1},     {0, 100, 100.0001, false, 100}, {0, 100, -5, false, 0},
        {100, -100, 0, true, -1},    {100, -100, 101, false, 100},   {0, 100, nan, false, 100},
        {20, 0, 20, true, -1},       {20, 0, 19, false, 20},
    };
    for (const Case& c : cases) {
        Dial d(c.minimum, c.span);
        double nearest = -1;
        EXPECT_EQ(d.member->IsInRange(c.x, &nearest), c.inside) << c.minimum << " " << c.span << " " << c.x;
        EXPECT_EQ(nearest, c.nearest) << c.x;
    }
    // The range comes back sorted: the start 100 plus the span -100 gives 0, which is reported as
    // the low end.
    Dial reversed(100, -100);
    reversed.member->SetValue(30);
    double lo = 0, hi = 0, v = 0;
    reversed.member->GetRange(&lo, &hi, &v);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(v, 30);
}

TEST(MemberValues, DampedStepsAreAFixedShareOfTheRange)
{
    struct Case {
        const char* what;
        double damping, minimum, span, from, target;
        std::vector<double> steps; // the value after each step that moves
    };
    // One step is (100 - damping) percent of the span's size. Damping 80 on a span of -100 steps
    // by 20, so 0 to 50 goes 20, 40, and then 50, because a step does not pass the target.
    const Case cases[] = {
        {"damping 0 jumps", 0, 0, 100, 0, 50, {50}},
        {"damping 90, 10 % per step, lands on the target", 90, 0, 100, 0, 25, {10, 20, 25}},
        {"downward", 90, 0, 100, 25, 0, {15, 5, 0}},
        {"damping 0.5 nearly jumps", 0.5, 0, 100, 0, 100, {99.5, 100}},
        {"a reversed span steps by its size", 80, 100, -100, 0, 50, {20, 40, 50}},
        {"a zero range lands at once", 50, 10, 0, 0, 10, {10}},
        {"damping above 100 holds like 100", 150, 0, 100, 0, 50, {}},
        {"negative damping jumps like 0", -20, 0, 100, 0, 50, {50}},
        {"damping 100 holds the element", 100, 0, 100, 0, 50, {}},
    };
    for (const Case& c : cases) {
        Dial d(c.minimum, c.span);
        // Written straight to the field, because SetDamping cuts values above 100 down to 100 and
        // the row with 150 would then not test StepValue itself.
        d.member->m_damping = c.damping;
        d.member->SetValue(c.from);
        std::vector<double> steps;
        double out = -1;
        // StepValue returns false once nothing moves, whether the target is reached or the element
        // is held. The limit of 10 ends the loop if it keeps returning true; the longest row needs
        // 3 steps.
        for (int i = 0; i < 10 && d.member->StepValue(c.target, &out); ++i) {
            steps.push_back(out);
            EXPECT_EQ(out, d.member->GetValue());
        }
        // Must stop the test on a mismatch, because the loop below indexes c.steps by the count of
        // the steps taken.
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], c.steps[i], 1e-9) << c.what << " step " << i;
    }
}

TEST(MemberValues, NonFiniteValuesNeverBecomeTargets)
{
    Dial d;
    // With damping 50 a step would be 50 units, so the unchanged 20 below shows that the targets
    // were refused and not merely approached slowly.
    d.member->m_damping = 50;
    d.member->SetValue(20);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(d.member->StepValue(nan));
    EXPECT_FALSE(d.member->StepValue(inf));
    EXPECT_FALSE(d.member->SetValueIfChanged(nan));
    EXPECT_EQ(d.member->GetValue(), 20);
    // A value that is not a number goes straight to a finite target.
    d.member->SetValue(nan);
    EXPECT_TRUE(d.member->StepValue(40));
    EXPECT_EQ(d.member->GetValue(), 40);
}

TEST(MemberValues, SetValueIfChangedAndInteractive)
{
    Dial d;
    d.member->SetValue(5);
    EXPECT_FALSE(d.member->SetValueIfChanged(5));
    EXPECT_TRUE(d.member->SetValueIfChanged(6));
    EXPECT_EQ(d.member->GetValue(), 6);
    // Switching on returns 1, which is also the state then stored; switching off returns 5.
    EXPECT_EQ(d.member->SetInteractive(true), 1);
    EXPECT_EQ(d.member->m_state, 1);
    EXPECT_EQ(d.member->SetInteractive(false), 5);
    // The setter turns a value that is not a number into 0, which means no damping, and limits 101
    // to 100, which holds the element.
    d.member->SetDamping(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(d.member->GetDamping(), 0);
    d.member->SetDamping(101);
    EXPECT_EQ(d.member->GetDamping(), 100);
}

TEST(MemberValues, ValueFromDialPoint)
{
    // A 160 x 160 root: the default layer's dial centre is exactly (80, 80).
    // Dial angle 0 points down, 90 left, 180 up; start 30, sweep 300 maps
    // 0..100.
    struct Case {
        const char* what;
        int mode, x, y;
        double current;
        bool changes;
        double value;
    };
    // The value is (angle - 30) / 300 of the range: straight up is 180 degrees, so 150 / 300 gives
    // 50. The point 79, 150 lies at about 0.8 degrees, before the start, and gives 0; 81, 150 lies
    // at about 359.2, past the end at 330, and gives 100. In quarter mode 10, 70 lies at about 98
    // degrees, which is 22.7, and snaps to 25.
    const Case cases[] = {
        {"straight up is the middle", -1, 80, 10, 0, true, 50},
        {"left is 90 degrees", -1, 10, 80, 0, true, 20},
        {"right is 270 degrees", -1, 150, 80, 0, true, 80},
        {"the gap left of the bottom clamps to the minimum", -1, 79, 150, 50, true, 0},
        {"the gap right of the bottom clamps to the maximum", -1, 81, 150, 0, true, 100},
        {"a value already at the clamped end gives false", -1, 81, 150, 100, false, -1},
        {"the exact centre has no angle", -1, 80, 80, 10, false, -1},
        {"the centre for the quarter mode", 1, 80, 80, 10, false, -1},
        {"quarter mode snaps to the nearest quarter", 1, 10, 70, 0, true, 25},
    };
    for (const Case& c : cases) {
        Dial d;
        d.root->SetBounds(0, 0, 160, 160);
        // The current value decides the result: false is returned when the point stands for the
        // value already held. That is why the row expecting 0 starts from 50.
        d.member->SetValue(c.current);
        double value = -1;
        EXPECT_EQ(d.member->ValueFromDialPoint(&value, c.mode, c.x, c.y), c.changes) << c.what;
        EXPECT_NEAR(value, c.value, 1e-3) << c.what;
        EXPECT_EQ(d.member->GetValue(), c.current) << "the element's own value stays";
    }
    // The value the point stands for is already the element's: false, and the
    // output is left alone.
    Dial same;
    same.root->SetBounds(0, 0, 160, 160);
    double first = -1;
    // The point lies at about 128.7 degrees, near the value 32.9. The exact result is stored as
    // the element's value, so that the second call finds no difference at all.
    ASSERT_TRUE(same.member->ValueFromDialPoint(&first, -1, 30, 40));
    same.member->SetValue(first);
    double again = -7;
    EXPECT_FALSE(same.member->ValueFromDialPoint(&again, -1, 30, 40));
    EXPECT_EQ(again, -7);

    // Without a layer there is no dial to measure the angle on, so the call gives false and leaves
    // the output alone.
    model_test::TestElement loose(model_test::kNeedle, L"N");
    double value = -1;
    EXPECT_FALSE(loose.ValueFromDialPoint(&value, -1, 5, 5));
    EXPECT_EQ(value, -1);
}

TEST(MemberValues, DegenerateDialsGiveTheStartOfTheRange)
{
    // First a zero span with a normal sweep, then a normal span with a zero sweep, where dividing
    // by the span or by the sweep would not give a finite number.
    for (auto [span, sweep] : {std::pair{0.0, 300.0}, std::pair{100.0, 0.0}}) {
        Dial d(10, span);
        d.layer->m_sweep = sweep;
        d.root->SetBounds(0, 0, 160, 160);
        // Different from the expected 10, so that the call reports a change and writes its output.
        d.member->SetValue(50);
        double value = -1;
        EXPECT_TRUE(d.member->ValueFromDialPoint(&value, -1, 80, 10));
        EXPECT_EQ(value, 10);
        // The needle rests at the start angle of 30 degrees in both cases.
        EXPECT_EQ(d.layer->ValueToAngle(60), 30);
        EXPECT_TRUE(std::isfinite(d.layer->ValueToFraction(60)));
    }
}
