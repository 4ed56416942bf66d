/*
 * Checks the numbers behind a plot without painting: plot rectangle, grid lines, scroll shift,
 * curve points and the bytes of saved settings. Lay() hands pointers to the fixture's axes and
 * channels to Layout(), which fills the control's members; GetSample(), DataToPixel(),
 * ChannelPoints() and PolylinePoints() then work from that state, so they come after it. When the
 * newest sample passes the range end, one shift moves both the lines and the curves. The
 * serialization tests need no layout and pass settings through a GArchive, which writes when
 * m_storing is 1 and otherwise reads.
 */
#include "rendering/GArchive.h"
#include "rendering/GPlotControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace GaugeV3;
using Gdiplus::PointF;

GPlotChannelSettings Channel(std::vector<PointF> samples)
{
    GPlotChannelSettings c;
    c.m_samples.assign(samples.begin(), samples.end());
    return c;
}

// A control laid out on 200 x 200 with the default axes: plot (26, 50, 130,
// 100), unit 1, 13 px between vertical lines, 10 px between horizontal ones.
class PlotLayout : public ::testing::Test {
protected:
    // The list holds pointers to channels owned by the calling test, which must keep them alive
    // while the control uses them.
    void Lay(std::vector<GPlotChannelSettings*> list)
    {
        channels = list;
        control.Layout(&xAxis, &yAxis, &channels, 0, 0, 200, 200);
    }
    // Independent formula for the place of a line: index 0 is the start of the range, and the
    // scroll shift moves all lines left. With a shift of 65, index 5 gives 26 + 65 - 65 = 26.
    double LinePixelFromIndex(int index) const { return 26 + index * 13.0 - control.m_scrollShift; }

    GPlotControl control;
    GPlotAxisSettings xAxis, yAxis;
    GPlotChannelList channels;
};

TEST_F(PlotLayout, DefaultsGiveThePlotRectangleAndGrid)
{
    Lay({});
    EXPECT_FLOAT_EQ(control.m_plotRect.X, 26);
    EXPECT_FLOAT_EQ(control.m_plotRect.Y, 50);
    EXPECT_FLOAT_EQ(control.m_plotRect.Width, 130);
    EXPECT_FLOAT_EQ(control.m_plotRect.Height, 100);
    EXPECT_FLOAT_EQ(control.m_unit, 1.0f);
    EXPECT_FLOAT_EQ(control.m_centerX, 91);
    EXPECT_FLOAT_EQ(control.m_centerY, 100);
    EXPECT_FALSE(control.m_scrolling);

    // Six major lines with one minor between neighbours make 5 * 2 = 10 intervals, so 11 lines,
    // 130 / 10 = 13 px apart across and 100 / 10 = 10 px down.
    ASSERT_EQ(control.m_xLines.size(), 11u);
    ASSERT_EQ(control.m_yLines.size(), 11u);
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(control.m_xLines[k], 26 + 13.0 * k, 1e-9) << k;
        EXPECT_EQ(control.m_xIndex[k], k);
        EXPECT_EQ(control.m_xMajor[k], k % 2 == 0 ? 1 : 0) << k;
        EXPECT_NEAR(control.m_yLines[k], 50 + 10.0 * k, 1e-9) << k;
        // The y index counts from the top edge down, against the direction in which values grow.
        EXPECT_EQ(control.m_yIndex[k], k);
        EXPECT_EQ(control.m_yMajor[k], k % 2 == 0 ? 1 : 0) << k;
    }

    // Must leave no pointer to the axes behind, since the control does not own them.
    control.ClearGrid();
    EXPECT_EQ(control.m_xAxis, nullptr);
    EXPECT_EQ(control.m_yAxis, nullptr);
    EXPECT_TRUE(control.m_xLines.empty() && control.m_yLines.empty() && control.m_xMajor.empty() &&
                control.m_yMajor.empty() && control.m_xIndex.empty() && control.m_yIndex.empty());
}

TEST_F(PlotLayout, MapsValuesUpAndRightAndReadsPercentSamples)
{
    Lay({});
    PointF p(50, 25);
    control.DataToPixel(control.m_plotRect, p);
    // x: 26 + 50 / 100 * 130 = 91. y is measured up from the bottom edge: 150 - 25 / 100 * 100 =
    // 125.
    EXPECT_FLOAT_EQ(p.X, 91);
    EXPECT_FLOAT_EQ(p.Y, 125);

    // No new Lay() is needed: the control reads the axes through the pointers it kept, so the
    // changed ranges count at once.
    xAxis.m_rangeStart = 10;
    xAxis.m_rangeSpan = 50;
    yAxis.m_rangeStart = -20;
    yAxis.m_rangeSpan = 40;
    GPlotChannelSettings c = Channel({{50, 100}, {0, 0}});
    EXPECT_FLOAT_EQ(control.GetSample(c, 0).X, 50); // stored pair unchanged
    control.m_percentSamples = 1;
    // Percent of the span plus the start: 10 + 50 % of 50 = 35 for x, and -20 + 100 % of 40 = 20
    // for y.
    EXPECT_FLOAT_EQ(control.GetSample(c, 0).X, 35);
    EXPECT_FLOAT_EQ(control.GetSample(c, 0).Y, 20);
    EXPECT_FLOAT_EQ(control.GetSample(c, 1).Y, -20);
    // An index outside the samples gives (0, 0), not the range start of (10, -20), even in percent
    // mode.
    for (int bad : {-1, 2}) {
        EXPECT_FLOAT_EQ(control.GetSample(c, bad).X, 0);
        EXPECT_FLOAT_EQ(control.GetSample(c, bad).Y, 0);
    }
}

TEST_F(PlotLayout, ScrollsSoThatGridLinesKeepTheirValues)
{
    GPlotChannelSettings c = Channel({{0, 10}, {150, 20}});
    Lay({&c});
    ASSERT_TRUE(control.m_scrolling);
    // The newest x is 50 beyond the range end, and 130 px for 100 units make 1.3 px per unit, so
    // 50 * 1.3 = 65.
    EXPECT_NEAR(control.m_scrollShift, 65, 1e-4);
    ASSERT_EQ(control.m_xLines.size(), 11u);
    EXPECT_NEAR(control.m_xLines[0], 26, 1e-4); // value 50, a minor line, on the left edge
    EXPECT_EQ(control.m_xIndex[0], 5);
    EXPECT_EQ(control.m_xMajor[0], 0);

    // As the data advance, every line stays on the pixel of its own value.
    for (float newest : {150.0f, 151.3f, 163.9f, 1000.5f}) {
        c.m_samples.back().X = newest;
        Lay({&c});
        ASSERT_FALSE(control.m_xLines.empty()) << newest;
        for (size_t k = 0; k < control.m_xLines.size(); ++k) {
            // For 151.3 the shift is 66.69, so index 5 has left the plot and index 6 comes first,
            // at 26 + 78 - 66.69 = 37.31. Whether a line is major follows its index, not its
            // position in the list; otherwise majors and minors would swap while scrolling.
            EXPECT_NEAR(control.m_xLines[k], LinePixelFromIndex(control.m_xIndex[k]), 1e-3) << newest;
            EXPECT_GE(control.m_xLines[k], 26 - 1e-6);
            EXPECT_LE(control.m_xLines[k], 156 + 1e-6);
            EXPECT_EQ(control.m_xMajor[k], control.m_xIndex[k] % 2 == 0 ? 1 : 0);
        }
    }
}

TEST_F(PlotLayout, NewestSampleSearch)
{
    struct Case {
        const char* name;
        std::vector<std::vector<PointF>> channels;
        double span;
        bool scrolls;
        double shift;
    } cases[] = {
        {"within the range", {{{0, 0}, {100, 0}}}, 100, false, 0},
        {"one sample alone is ignored", {{{500, 0}}, {{0, 0}, {50, 0}}}, 100, false, 0},
        {"the furthest channel wins", {{{0, 0}, {120, 0}}, {{0, 0}, {150, 0}}}, 100, true, 65},
        {"only the last sample counts", {{{0, 0}, {150, 0}, {90, 0}}}, 100, false, 0},
        {"behind the start never scrolls", {{{0, 0}, {-300, 0}}}, 100, false, 0},
        {"a negative span scrolls the other way", {{{100, 0}, {-50, 0}}}, -100, true, 65},
        {"a zero span never scrolls", {{{0, 0}, {150, 0}}}, 0, false, 0},
    };
    for (const Case& tc : cases) {
        // All records are added before any address is taken, because a growing vector moves its
        // elements and would leave the pointers dangling.
        std::vector<GPlotChannelSettings> records;
        for (const auto& s : tc.channels)
            records.push_back(Channel(s));
        std::vector<GPlotChannelSettings*> list;
        for (auto& r : records)
            list.push_back(&r);
        // With a span of -100 the range runs from 100 down to 0, so a newest x of -50 is 50 past
        // the end and gives the same 65 px shift.
        xAxis.m_rangeStart = tc.span < 0 ? 100 : 0;
        xAxis.m_rangeSpan = tc.span;
        Lay(list);
        EXPECT_EQ(control.m_scrolling, tc.scrolls) << tc.name;
        EXPECT_NEAR(control.m_scrollShift, tc.shift, 1e-4) << tc.name;
    }
}

TEST_F(PlotLayout, ChannelsOfDifferentLengthsShareOneWindow)
{
    // Only the first passes the range end; the others stop earlier, one of
    // them inside the range.
    GPlotChannelSettings a = Channel({{0, 0}, {60, 50}, {150, 100}});
    GPlotChannelSettings b = Channel({{0, 0}, {60, 50}, {120, 100}});
    GPlotChannelSettings c = Channel({{0, 0}, {60, 50}, {70, 100}});
    Lay({&a, &b, &c});
    ASSERT_TRUE(control.m_scrolling);

    for (GPlotChannelSettings* ch : {&a, &b, &c}) {
        // Copied before the call, since ChannelPoints() takes the channel by non-const reference
        // and may drop old samples.
        const std::vector<PointF> expected(ch->m_samples.begin(), ch->m_samples.end());
        const std::vector<PointF> points = control.ChannelPoints(*ch);
        // Oldest first; the walk ends with the first point left of the window.
        ASSERT_EQ(points.size(), 3u);
        for (size_t i = 0; i < points.size(); ++i) {
            // The points are matched with the samples from the newest end, because the function
            // may leave out older ones. DataToPixel() does not include the scrolling, so the shift
            // is subtracted separately.
            PointF unscrolled = expected[expected.size() - points.size() + i];
            control.DataToPixel(control.m_plotRect, unscrolled);
            EXPECT_NEAR(points[i].X, unscrolled.X - control.m_scrollShift, 1e-3);
            EXPECT_FLOAT_EQ(points[i].Y, unscrolled.Y);
        }
    }
    EXPECT_NEAR(control.ChannelPoints(a).back().X, 156, 1e-3); // the newest on the right edge
    // 26 + 120 * 1.3 - 65 = 117: the shift comes from the furthest channel and is not computed per
    // channel, which would push each newest sample to the right edge.
    EXPECT_NEAR(control.ChannelPoints(b).back().X, 117, 1e-3); // 120 stays under its label
    EXPECT_NEAR(control.ChannelPoints(c).back().X, 52, 1e-3);  // 70 as well
}

// Samples 100 / (inside - 0.5) apart, so that exactly `inside` of them lie
// in the 100-wide window that ends at the newest one.
GPlotChannelSettings Spaced(int count, int inside)
{
    GPlotChannelSettings c;
    // The half step keeps the window edge midway between two samples, away from rounding. For 30
    // inside, dx is about 3.39: the 30th sample from the end is 98.3 back and the next one 101.7.
    const double dx = 100.0 / (inside - 0.5);
    for (int i = 0; i < count; ++i)
        c.m_samples.push_back(PointF(float(i * dx), float(i % 7)));
    return c;
}

TEST_F(PlotLayout, PruningDropsSamplesFarLeftOfTheWindow)
{
    // ChannelPoints() returns the samples in view plus one to their left, so that the curve enters
    // from the edge. The half is judged by what remains: 122 - 61 = 61 is exactly half of 122, but
    // 123 - 61 = 62 is more than half of 123. Pruning then keeps the samples in view and two more,
    // as in 60 + 2 = 62.
    struct Case {
        int count, inside;
        size_t points, kept;
    } cases[] = {
        {200, 30, 31, 32},  // more than half off-screen, more than 50: pruned
        {50, 10, 11, 50},   // too few samples to bother
        {120, 70, 71, 120}, // less than half off-screen
        {53, 1, 2, 3},      // one in view: two kept beyond the edge
        {122, 60, 61, 122}, // exactly half off-screen: kept
        {123, 60, 61, 62},  // one more: pruned
    };
    for (const Case& tc : cases) {
        GPlotChannelSettings c = Spaced(tc.count, tc.inside);
        const PointF newest = c.m_samples.back();
        Lay({&c});
        ASSERT_TRUE(control.m_scrolling);
        EXPECT_EQ(control.ChannelPoints(c).size(), tc.points) << tc.count << "/" << tc.inside;
        ASSERT_EQ(c.m_samples.size(), tc.kept) << tc.count << "/" << tc.inside;
        // Samples are removed from the old end only; the newest determines the scroll shift and
        // must survive.
        EXPECT_FLOAT_EQ(c.m_samples.back().X, newest.X);
    }
}

TEST_F(PlotLayout, NothingScrollsOrIsPrunedWithoutScrolling)
{
    // A range wide enough for all samples, and the XY mode with samples
    // beyond its range.
    GPlotChannelSettings c = Spaced(200, 30);
    // The newest sample is at about 675, so a span of 1000 holds them all and there is nothing to
    // scroll.
    xAxis.m_rangeSpan = 1000;
    Lay({&c});
    EXPECT_FALSE(control.m_scrolling);
    EXPECT_EQ(control.ChannelPoints(c).size(), 200u);
    EXPECT_EQ(c.m_samples.size(), 200u);

    xAxis.m_rangeSpan = 100;
    control.m_xyMode = 1;
    Lay({&c});
    EXPECT_FALSE(control.m_scrolling);
    EXPECT_EQ(control.m_scrollShift, 0);
    ASSERT_EQ(control.m_xLines.size(), 11u);
    EXPECT_NEAR(control.m_xLines[0], 26, 1e-9);
    const std::vector<PointF> points = control.ChannelPoints(c);
    ASSERT_EQ(points.size(), 200u);
    // About 26 + 675 * 1.3 = 903, far right of the plot.
    EXPECT_GT(points.back().X, 156); // mapped as it is; the clip cuts it
    EXPECT_EQ(c.m_samples.size(), 200u);
}

TEST_F(PlotLayout, BadSettingsGiveNoGridAndNoNonsense)
{
    // With intervals counted as (majors - 1) * (minors + 1), one major or minors of -1 give 0, the
    // other negative counts give a negative number, and a million of each gives about 10^12, too
    // many for 32 bits. The last two rows have ordinary counts but no usable size.
    struct Case {
        const char* name;
        int majors, minors;
        float w, h;
        double span;
    } cases[] = {
        {"one major", 1, 1, 200, 200, 100},
        {"negative majors", -5, 1, 200, 200, 100},
        {"negative minors", 6, -1, 200, 200, 100},
        {"minors of -2", 6, -2, 200, 200, 100},
        {"absurd counts", 1000000, 1000000, 200, 200, 100},
        {"zero size", 6, 1, 0, 0, 100},
        {"not a number", 6, 1, std::numeric_limits<float>::quiet_NaN(), 200, 100},
    };
    for (const Case& tc : cases) {
        xAxis.m_majorCount = yAxis.m_majorCount = tc.majors;
        xAxis.m_minorCount = yAxis.m_minorCount = tc.minors;
        xAxis.m_rangeSpan = tc.span;
        // The huge x asks for an enormous scroll shift in addition to the bad setting.
        GPlotChannelSettings c = Channel({{0, 0}, {1e30f, 0}});
        channels = {&c};
        control.Layout(&xAxis, &yAxis, &channels, 0, 0, tc.w, tc.h);
        EXPECT_TRUE(control.m_xLines.empty()) << tc.name;
        EXPECT_TRUE(control.m_yLines.empty()) << tc.name;
        control.ChannelPoints(c); // must not crash or trip the sanitizers
    }

    // Zero and infinite spans map to the start edge.
    xAxis = GPlotAxisSettings();
    yAxis.m_rangeSpan = 0;
    xAxis.m_rangeSpan = std::numeric_limits<double>::infinity();
    Lay({});
    PointF p(40, 40);
    control.DataToPixel(control.m_plotRect, p);
    EXPECT_FLOAT_EQ(p.X, 26);
    // The start edge of the y axis is the bottom of the plot, 50 + 100.
    EXPECT_FLOAT_EQ(p.Y, 150);
}

TEST_F(PlotLayout, NeedsBothAxes)
{
    // One missing axis is enough for Layout() to return before it changes anything, so the control
    // keeps its initial rectangle and has no axes.
    control.Layout(nullptr, &yAxis, nullptr, 0, 0, 200, 200);
    control.Layout(&xAxis, nullptr, nullptr, 0, 0, 200, 200);
    EXPECT_EQ(control.m_xAxis, nullptr);
    EXPECT_TRUE(control.m_xLines.empty());
    EXPECT_FLOAT_EQ(control.m_controlRect.Width, 100); // untouched

    GPlotChannelSettings c = Channel({{0, 0}, {10, 10}});
    EXPECT_TRUE(control.ChannelPoints(c).empty());
    PointF p(3, 4);
    control.DataToPixel(control.m_plotRect, p);
    // Without axes there is no scale, so the point comes back as it went in.
    EXPECT_FLOAT_EQ(p.X, 3);
}

TEST_F(PlotLayout, PolylineShapes)
{
    Lay({});
    const std::vector<PointF> in = {{0, 0}, {10, 5}, {20, 5}};
    // Turns the points into pairs, which EXPECT_EQ can compare and print.
    auto xs = [](const std::vector<PointF>& pts) {
        std::vector<std::pair<float, float>> out;
        for (const PointF& p : pts)
            out.emplace_back(p.X, p.Y);
        return out;
    };
    using Pts = std::vector<std::pair<float, float>>;
    EXPECT_EQ(xs(control.PolylinePoints(in, 0)), (Pts{{0, 0}, {10, 5}, {20, 5}}));
    // Style 1 puts a corner between neighbours with the x of the next point and the y of the
    // previous one: (10, 0) comes before (10, 5). Three points therefore become 2 * 3 - 1 = 5, and
    // the last corner coincides with the last point because both levels are 5.
    EXPECT_EQ(xs(control.PolylinePoints(in, 1)), (Pts{{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 5}}));
    // Points closer than 0.0001 in x are skipped; one left gets the last point.
    EXPECT_EQ(xs(control.PolylinePoints({{5, 1}, {5.00001f, 2}, {5, 3}}, 1)), (Pts{{5, 1}, {5, 3}}));
    EXPECT_TRUE(control.PolylinePoints(in, 2).empty());
    EXPECT_TRUE(control.PolylinePoints(in, -1).empty());

    control.m_mirrored = 1; // X + W - (x - X) with X = 26, W = 130
    // 156 - (26 - 26) = 156 and 156 - (100 - 26) = 82. Mirroring is applied here from the current
    // flag and plot rectangle, so it needs no new layout.
    EXPECT_EQ(xs(control.PolylinePoints({{26, 1}, {100, 2}}, 0)), (Pts{{156, 1}, {82, 2}}));
}

TEST_F(PlotLayout, StepCurvesKeepTheirShapeWhenScrolling)
{
    GPlotChannelSettings c = Channel({{90, 10}, {120, 90}, {150, 50}});
    c.m_lineStyle = 1;
    Lay({&c});
    ASSERT_TRUE(control.m_scrolling);
    // The order of the points matters because a corner takes the level of the point before it;
    // newest first, each level would extend to the wrong side. All three samples lie in the window
    // 50..150, so 3 points give 5.
    const std::vector<PointF> steps = control.PolylinePoints(control.ChannelPoints(c), 1);
    // Oldest first: each level holds until the next sample, as unscrolled.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_FLOAT_EQ(steps[0].Y, 140); // the oldest level, 10
    EXPECT_FLOAT_EQ(steps[1].Y, steps[0].Y);
    EXPECT_FLOAT_EQ(steps[1].X, steps[2].X);
    EXPECT_LT(steps[0].X, steps[4].X);
}

TEST(PlotSettings, DefaultsAndRoundTrips)
{
    GPlotAxisSettings axis;
    EXPECT_EQ(axis.m_fontFace, CString(L"Verdana"));
    axis.m_placement = 2;
    axis.m_rangeSpan = -42.5;
    axis.m_unitText = L"°C";
    axis.m_showLabels = 0;
    GPlotLegendSettings legend;
    legend.m_fontFace = L"图例";
    legend.m_show = 0;
    GPlotChannelSettings channel = Channel({{1, 2}, {3, 4}, {5.5f, -6}});
    channel.m_name = L"通道";
    GPlotControl control;
    control.m_plotArea.X = 7;
    // Like -42.5 above, 0.25 is exact in binary, so the loaded value can be compared with
    // EXPECT_EQ.
    control.m_gridWidth = 0.25;
    control.m_plotColor2 = 0x12345678;

    GArchive out;
    out.m_storing = 1;
    axis.Serialize(out);
    legend.Serialize(out);
    const size_t channelStart = out.m_bytes.size();
    channel.Serialize(out);
    // colour, width, "通道" (6 bytes and NUL), style, count, 3 pairs
    EXPECT_EQ(out.m_bytes.size() - channelStart, 4u + 8 + 7 + 4 + 4 + 24);
    const size_t controlStart = out.m_bytes.size();
    control.SerializeSettings(out);
    EXPECT_EQ(out.m_bytes.size() - controlStart, 64u);

    GArchive in;
    in.m_bytes = out.m_bytes;
    GPlotAxisSettings axis2;
    GPlotLegendSettings legend2;
    GPlotChannelSettings channel2;
    GPlotControl control2;
    // The blocks must be read in the order in which they were written. Nothing remaining at the
    // end shows that reading and writing use the same number of bytes.
    axis2.Serialize(in);
    legend2.Serialize(in);
    channel2.Serialize(in);
    control2.SerializeSettings(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(axis2.m_placement, 2);
    EXPECT_EQ(axis2.m_rangeSpan, -42.5);
    EXPECT_EQ(axis2.m_unitText, CString(L"°C"));
    EXPECT_EQ(axis2.m_showLabels, 0);
    EXPECT_EQ(legend2.m_fontFace, CString(L"图例"));
    EXPECT_EQ(legend2.m_show, 0);
    EXPECT_EQ(channel2.m_name, CString(L"通道"));
    ASSERT_EQ(channel2.m_samples.size(), 3u);
    EXPECT_FLOAT_EQ(channel2.m_samples[2].X, 5.5f);
    EXPECT_FLOAT_EQ(channel2.m_samples[2].Y, -6);
    EXPECT_FLOAT_EQ(control2.m_plotArea.X, 7);
    EXPECT_EQ(control2.m_gridWidth, 0.25);
    EXPECT_EQ(control2.m_plotColor2, 0x12345678u);
}

TEST(PlotSettings, FailedLoadsChangeNothing)
{
    GPlotChannelSettings channel = Channel({{1, 2}, {3, 4}});
    GArchive out;
    out.m_storing = 1;
    channel.Serialize(out);
    GPlotAxisSettings().Serialize(out);

    // Every truncation of the channel block, and a count larger than the bytes.
    for (size_t cut = 0; cut < out.m_bytes.size(); ++cut) {
        GArchive in;
        in.m_bytes.assign(out.m_bytes.begin(), out.m_bytes.begin() + cut);
        GPlotChannelSettings target = Channel({{9, 9}});
        target.m_name = L"kept";
        GPlotAxisSettings axis;
        axis.m_decimals = 3;
        try {
            target.Serialize(in);
            axis.Serialize(in);
            // Reached only if both loads accept a shortened archive; each cut lacks at least one
            // byte, so one of them has to throw.
            FAIL() << "a cut at " << cut << " loaded";
        } catch (const GArchiveException&) {
        }
        // The axis either was not reached or failed part way; in both cases its earlier value must
        // remain.
        EXPECT_EQ(axis.m_decimals, 3);
        if (target.m_name == CString(L"kept")) {
            ASSERT_EQ(target.m_samples.size(), 1u);
        } else {
            // One sample was there before and two were loaded: loading adds to the existing
            // samples, so 1 + 2 = 3.
            EXPECT_EQ(target.m_samples.size(), 3u); // the channel loaded, the axis failed
        }
    }
    GArchive in;
    in.m_bytes = out.m_bytes;
    const size_t countAt = 4 + 8 + 8 + 4;
    // The count is stored with its lowest byte first, so this sets the highest byte and turns 2
    // into 0x7F000002. That many pairs of 8 bytes would take about 17 GB, so the load has to be
    // refused, leaving the default name and no samples.
    in.m_bytes[countAt + 3] = 0x7F; // a count of about two thousand million
    GPlotChannelSettings target;
    EXPECT_THROW(target.Serialize(in), GArchiveException);
    EXPECT_TRUE(target.m_samples.empty());
    EXPECT_EQ(target.m_name, CString(L"Channel"));
}

} // namespace
