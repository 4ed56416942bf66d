/*
 * Checks the arithmetic that turns values into dial positions and angles back into values, along
 * with tick positions, tick labels and the folding of angles into one turn. Most tests walk a
 * table of inputs with expected results. Each group also feeds in zero spans, NaN or infinities
 * where the function takes them, because the functions answer such input with a defined result,
 * such as the start of the range or an unchanged list, instead of passing NaN on.
 */
#include "rendering/ScaleMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace GaugeV3;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> Range(double from, double step, int count)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from + i * step);
    return v;
}

} // namespace

TEST(MapValueClamped, MapsAndClampsToTheSegment)
{
    // The position inside the value range is clamped to 0..1 and then applied to the output range,
    // so either range may fall. For 25 in 100..0 it is (25 - 100) / (0 - 100) = 0.75, and 0.75 *
    // 300 = 225.
    struct Case {
        double v, vmin, vmax, outA, outB;
        float expected;
    } cases[] = {
        {150, 0, 100, 10, 20, 20},
        {-5, 0, 100, 20, 10, 20},
        {50, 0, 100, 20, 10, 15},
        {25, 0, 100, 0, 360, 90},
        {25, 100, 0, 0, 300, 225},  // a falling value range
        {-500, 0, 100, 10, 20, 10}, // far below the start stays at the start
        {600, 0, 100, 20, 10, 10},  // far above the end stays at the end
        {-400, 0, 100, 20, 10, 20},
        {40, 0, 100, 7, 7, 7},
        {kInf, 0, 100, 10, 20, 20},
        {-kInf, 0, 100, 10, 20, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapValueClamped(c.v, c.vmin, c.vmax, c.outA, c.outB), c.expected)
            << c.v << " in [" << c.vmin << ", " << c.vmax << "] onto [" << c.outA << ", " << c.outB << "]";
}

TEST(MapValueClamped, ResultIsTheDoubleRoundedToFloat)
{
    // Exact comparison: the work has to be done in double and rounded to float once at the end, or
    // the last bit could differ.
    EXPECT_EQ(MapValueClamped(1, 0, 3, 0, 1), static_cast<float>(1.0 / 3.0));
    EXPECT_EQ(MapValueClamped(1, 0, 7, 30, 330), static_cast<float>(30 + 300.0 / 7.0));
}

TEST(MapValueClamped, DegenerateInputMapsToTheStartWithoutNaN)
{
    EXPECT_EQ(MapValueClamped(5, 5, 5, 30, 330), 30.0f);   // zero value span
    EXPECT_EQ(MapValueClamped(99, 5, 5, 30, 330), 30.0f);
    EXPECT_EQ(MapValueClamped(kNaN, 0, 100, 30, 330), 30.0f);
    EXPECT_EQ(MapValueClamped(50, kNaN, 100, 30, 330), 30.0f);
    EXPECT_EQ(MapValueClamped(50, 0, kInf, 30, 330), 30.0f);
    // The start itself is NaN here and cannot serve as the fallback, so the result is 0.
    EXPECT_EQ(MapValueClamped(50, 0, 100, kNaN, 330), 0.0f);
    // Both the value span and the offset from vmin overflow to infinity, and dividing one by the
    // other would give NaN.
    EXPECT_FALSE(std::isnan(MapValueClamped(1e308, -1e308, 1e308, 0, 1)));
}

TEST(ComputeTickValues, MajorsAndMinorsWithEndFlags)
{
    std::vector<double> majors, minors;
    // Eleven majors make ten gaps of 10. Four minors split a gap into five steps of 2, which gives
    // 40 minors. The fifth minor is 12 and not 10, because a major already stands at 10.
    ComputeTickValues(11, majors, 4, minors, 1, 1, 0, 100);
    EXPECT_EQ(majors, Range(0, 10, 11));
    ASSERT_EQ(minors.size(), 40u);
    EXPECT_EQ(std::vector<double>(minors.begin(), minors.begin() + 5), (std::vector<double>{2, 4, 6, 8, 12}));
    EXPECT_DOUBLE_EQ(minors.back(), 98);

    // Without the first major its minors stay; without the last, max is left out.
    majors.clear();
    minors.clear();
    ComputeTickValues(11, majors, 4, minors, 0, 0, 0, 100);
    EXPECT_EQ(majors, Range(10, 10, 9));
    ASSERT_EQ(minors.size(), 40u);
    EXPECT_EQ(std::vector<double>(minors.begin(), minors.begin() + 4), (std::vector<double>{2, 4, 6, 8}));
}

TEST(ComputeTickValues, AppendsAndIgnoresDegenerateRequests)
{
    std::vector<double> majors{-1}, minors{-2};
    // Results go behind whatever the vectors already hold, so a caller that wants a fresh list has
    // to clear them first.
    ComputeTickValues(3, majors, 0, minors, 1, 1, 100, 0); // falling range, no minors
    EXPECT_EQ(majors, (std::vector<double>{-1, 100, 50, 0}));
    EXPECT_EQ(minors, (std::vector<double>{-2}));

    // Fewer than two majors leave no gap to divide, so nothing is added to either list.
    for (int count : {1, 0, -5}) {
        ComputeTickValues(count, majors, 4, minors, 1, 1, 0, 100);
        EXPECT_EQ(majors.size(), 4u);
    }
    ComputeTickValues(5, majors, -3, minors, 1, 1, 0, 100); // negative minors: majors only
    EXPECT_EQ(majors.size(), 9u);
    EXPECT_EQ(minors.size(), 1u);

    majors.clear();
    ComputeTickValues(5, majors, 2, minors, 1, 1, kNaN, 100);
    ComputeTickValues(5, majors, 2, minors, 1, 1, 0, kInf);
    EXPECT_TRUE(majors.empty());
    EXPECT_EQ(minors.size(), 1u);
}

TEST(FormatTickLabels, OneTextPerMajor)
{
    std::vector<CString> out;
    FormatTickLabels(out, 1, 1, 6, 0, 0, 100);
    EXPECT_EQ(out, (std::vector<CString>{L"0", L"20", L"40", L"60", L"80", L"100"}));

    out.clear();
    FormatTickLabels(out, 1, 1, 6, 1, 0, 100);
    EXPECT_EQ(out, (std::vector<CString>{L"0.0", L"20.0", L"40.0", L"60.0", L"80.0", L"100.0"}));

    out.clear();
    // Five majors over -1..1 are 0.5 apart. With both end flags off, the labels for -1 and 1 drop
    // out and three remain.
    FormatTickLabels(out, 0, 0, 5, 2, -1, 1);
    EXPECT_EQ(out, (std::vector<CString>{L"-0.50", L"0.00", L"0.50"}));

    out.assign(1, CString(L"kept"));
    // A single major and a negative number of decimals are both refused, and the existing entry
    // stays.
    FormatTickLabels(out, 1, 1, 1, 0, 0, 100);
    FormatTickLabels(out, 1, 1, 6, -1, 0, 100);
    EXPECT_EQ(out, (std::vector<CString>{L"kept"}));
}

TEST(AngleOfPoint, DialAnglesWithTheFloatPi)
{
    // Angle 0 points straight down, since y grows downwards, and angles increase clockwise on
    // screen: left is 90, up is 180, right is 270. Pi as a float is slightly too large, which
    // makes 90 come out 2.5e-6 too small. The tolerance of 5e-8 is tight enough to tell that from
    // a double pi.
    struct Case {
        double x, y, expected;
    } cases[] = {
        {0, 10, 0},
        {-10, 0, 89.9999975},
        {0, -10, 179.999995},
        {10, 0, 270.0000025},
        {-10, 10, 44.99999877},
        {10, 10, 315.00000123},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleOfPoint(0, 0, c.x, c.y), c.expected, 5e-8) << c.x << ", " << c.y;
    EXPECT_NEAR(AngleOfPoint(80, 80, 80, 90), 0, 1e-12);
    // Just right of straight down: close to a full turn but never 360.
    double a = AngleOfPoint(0, 0, 1e-9, 10);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 360);
}

TEST(AngleOfPoint, PointsWithoutAnAngle)
{
    double angle = 123;
    // A point on the centre has no direction. The Try form reports this and leaves the output
    // alone, while AngleOfPoint returns 0.
    EXPECT_FALSE(TryAngleOfPoint(80, 80, 80, 80, angle));
    EXPECT_FALSE(TryAngleOfPoint(0, 0, kNaN, 1, angle));
    EXPECT_FALSE(TryAngleOfPoint(0, 0, kInf, 1, angle));
    EXPECT_EQ(angle, 123);
    EXPECT_EQ(AngleOfPoint(80, 80, 80, 80), 0);
    EXPECT_EQ(AngleOfPoint(0, 0, kNaN, kNaN), 0);

    // Offsets whose squares underflow or overflow still have their angle.
    ASSERT_TRUE(TryAngleOfPoint(0, 0, -1e-200, 0, angle));
    // The wider tolerance covers the error from the float pi.
    EXPECT_NEAR(angle, 90, 1e-5);
    ASSERT_TRUE(TryAngleOfPoint(0, 0, 0, -1e200, angle));
    EXPECT_NEAR(angle, 180, 1e-5);
}

TEST(AngleToValue, ContinuousValueOfAnAngle)
{
    // (200 - 30) / 300 of the range is 56.67. Results are not clamped: the gap from 330 round to
    // 30 is split at its middle, so 10 counts as 20 degrees before the start and 350 as 20 degrees
    // past the end.
    EXPECT_NEAR(AngleToValue(200, 30, 330, 0, 100), 56.67, 0.005);
    EXPECT_NEAR(AngleToValue(10, 30, 330, 0, 100), -6.67, 0.005);  // in the gap, near the start
    EXPECT_NEAR(AngleToValue(350, 30, 330, 0, 100), 106.67, 0.005); // in the gap, near the end
    // Any number of turns away folds to the same value.
    for (double turns : {1.0, -1.0, 7.0, -40.0, 1e6})
        EXPECT_NEAR(AngleToValue(200 + 360 * turns, 30, 330, 0, 100), 56.67, 0.005) << turns;
    // A reversed dial and a falling range.
    EXPECT_NEAR(AngleToValue(200, 330, 30, 0, 100), 43.33, 0.005);
    EXPECT_NEAR(AngleToValue(200, 30, 330, 100, 0), 43.33, 0.005);
    // A span beyond one turn is cut to one turn.
    EXPECT_DOUBLE_EQ(AngleToValue(90, 0, 720, 0, 100), 25);
    EXPECT_DOUBLE_EQ(AngleToValue(-90, 0, -720, 0, 100), 25);
}

TEST(AngleToValue, DegenerateInputEndsAtTheRangeStart)
{
    EXPECT_EQ(AngleToValue(90, 30, 30, 5, 100), 5);          // zero span
    EXPECT_EQ(AngleToValue(kNaN, 30, 330, 5, 100), 5);       // the centre's angle
    EXPECT_EQ(AngleToValue(kInf, 30, 330, 5, 100), 5);
    EXPECT_EQ(AngleToValue(90, kNaN, 330, 5, 100), 5);
    EXPECT_EQ(AngleToValue(90, 30, 330, kNaN, 100), 0);
    double huge = AngleToValue(1e300, 30, 330, 0, 100);       // bounded fold
    EXPECT_TRUE(std::isfinite(huge));
}

TEST(AngleToValueWithGap, SnapsToTheNearestQuarter)
{
    // The third field is a sweep, not an end angle. A sweep of 300 from 30 puts the five positions
    // at 30, 105, 180, 255 and 330, and the nearest one wins. Halfway between the first two is
    // 67.5, which already goes to the second. In the gap, 5 is nearer to 30 and 355 is nearer to
    // 330.
    struct Case {
        double angle, start, sweep, expected;
    } cases[] = {
        {45, 30, 300, 0},    {100, 30, 300, 25},  {180, 30, 300, 50},  {250, 30, 300, 75},
        {350, 30, 300, 100}, {5, 30, 300, 0},     {355, 30, 300, 100}, {-15, 30, 300, 100},
        {725, 30, 300, 0},   {67.4, 30, 300, 0},  {67.5, 30, 300, 25},
        // A backwards dial mirrors the positions.
        {45, 330, -300, 100}, {100, 330, -300, 75}, {350, 330, -300, 0},
        // A full circle: start and end share the position at the start.
        {10, 0, 360, 0},     {350, 0, 360, 100},  {90, 0, 360, 25},    {270, 0, 360, 75},
        {90, 0, 720, 25},    // the sweep is clamped to one turn
        // No sweep: the half circle after the start reads the end.
        {90, 0, 0, 100},     {270, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AngleToValueWithGap(c.angle, c.start, c.sweep, 0, 100), c.expected)
            << c.angle << " on " << c.start << " + " << c.sweep;
}

TEST(AngleToValueWithGap, DegenerateInputEndsAtTheRangeStart)
{
    EXPECT_EQ(AngleToValueWithGap(kNaN, 30, 300, 10, 100), 10);
    EXPECT_EQ(AngleToValueWithGap(90, 30, kInf, 10, 100), 10);
    EXPECT_EQ(AngleToValueWithGap(90, 30, 300, kNaN, 100), 0);
    EXPECT_TRUE(std::isfinite(AngleToValueWithGap(-1e300, 30, 300, 0, 100)));
}

TEST(NormalizeAngle, FoldsIntoOneTurn)
{
    struct Case {
        double a, expected;
    } cases[] = {
        {-30, 330}, {725.5, 5.5}, {360, 0}, {0, 0}, {359.5, 359.5}, {-720, 0},
        {-0.25, 359.75}, {1e15 + 30, std::fmod(1e15 + 30, 360.0)}, {kNaN, 0}, {kInf, 0}, {-kInf, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NormalizeAngle(c.a), c.expected) << c.a;
    // Adding 360 to a tiny negative remainder such as -1e-15 rounds to exactly 360 in double,
    // which lies outside the half-open range and must not be returned.
    for (double a : {-1e-15, -1e-300, 1e300, -1e300, 1e20 + 0.5}) {
        double r = NormalizeAngle(a);
        EXPECT_GE(r, 0) << a;
        EXPECT_LT(r, 360) << a;
    }
}

TEST(NormalizeAngleFrom, FoldsIntoTheTurnFromBase)
{
    // The result lies in base <= r < base + 360. From base 30, -3600 folds to 0, which is below
    // the window, and so becomes 360. An angle that is not finite gives the base, and a NaN base
    // gives 0.
    struct Case {
        double a, base, expected;
    } cases[] = {
        {-30, 0, 330}, {370, 0, 10}, {360, 0, 0}, {10, -180, 10}, {190, -180, -170},
        {-3600, 30, 360}, {1e6 + 5, 0, std::fmod(1e6 + 5, 360.0)},
        {kNaN, 30, 30}, {kInf, 30, 30}, {10, kNaN, 0},
        {5, 1e20, 1e20}, // no double lies inside a window this far out
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NormalizeAngleFrom(c.a, c.base), c.expected) << c.a << " from " << c.base;
    double r = NormalizeAngleFrom(-1e300, 45);
    EXPECT_GE(r, 45);
    EXPECT_LT(r, 405);
}
