/*
 * Turns axis ranges and channel samples into pixel geometry: grid lines, a scrolling window and
 * the points of each curve. Layout has to run first, since it stores the axis pointers, plot
 * rectangle and scroll shift that the point methods read; the axes must stay alive as long as
 * those pointers are in use. A curve then passes through GetSample and DataToPixel inside
 * ChannelPoints, and PolylinePoints adds steps and mirroring to the result.
 */
#include "rendering/GPlotControl.h"

#include "rendering/GArchive.h"
#include "rendering/PlotMath.h"

#include <algorithm>
#include <cmath>

namespace GaugeV3 {

using Gdiplus::PointF;
using Gdiplus::RectF;

GPlotControl::GPlotControl()
{
    m_plotArea.X = 13;
    m_plotArea.Y = 25;
    m_plotArea.Width = 65;
    m_plotArea.Height = 50;
    m_controlRect.X = 0;
    m_controlRect.Y = 0;
    m_controlRect.Width = 100;
    m_controlRect.Height = 100;
}

// With both axes null, DataToPixel leaves points unchanged and the channel methods return empty
// lists until the next layout.
void GPlotControl::ClearGrid()
{
    m_xAxis = nullptr;
    m_yAxis = nullptr;
    m_scrolling = false;
    m_scrollShift = 0;
    m_xLines.clear();
    m_yLines.clear();
    m_xMajor.clear();
    m_yMajor.clear();
    m_xIndex.clear();
    m_yIndex.clear();
}

void GPlotControl::LayoutFrame(const GPlotAxisSettings* xAxis, const GPlotAxisSettings* yAxis, float x, float y,
                               float w, float h)
{
    // Clearing first also resets the scroll state, so a plot whose samples fit the range again
    // goes back to a shift of 0.
    ClearGrid();
    m_xAxis = xAxis;
    m_yAxis = yAxis;
    m_controlRect.X = x;
    m_controlRect.Y = y;
    m_controlRect.Width = w;
    m_controlRect.Height = h;
    m_controlRect.MapGridRect(m_plotRect, m_plotArea);
    // One hundredth of the shorter side: a 300 x 200 plot gives 2.
    m_unit = std::min(m_plotRect.Width, m_plotRect.Height) / 100.0f;
    m_centerX = m_plotRect.X + m_plotRect.Width / 2;
    m_centerY = m_plotRect.Y + m_plotRect.Height / 2;
}

void GPlotControl::Layout(const GPlotAxisSettings* xAxis, const GPlotAxisSettings* yAxis,
                          const GPlotChannelList* channels, float x, float y, float w, float h)
{
    // Every drawing operation reads both axes, so one alone is not a layout.
    if (!xAxis || !yAxis)
        return;
    if (m_xyMode) {
        LayoutXY(xAxis, yAxis, channels, x, y, w, h);
        return;
    }
    LayoutFrame(xAxis, yAxis, x, y, w, h);

    // The newest sample: the one furthest along the x span over all channels'
    // last samples. Only samples past the range end move the window, and a
    // sample behind the range start never does.
    const double xs = xAxis->m_rangeStart, xr = xAxis->m_rangeSpan;
    if (plot_math::UsableSpan(xr)) {
        // Multiplying by the direction lets one comparison serve falling axes too: with start 100
        // and span -100, a sample at -20 counts as 120 along the span and passes the end at 100.
        const double dir = xr < 0 ? -1.0 : 1.0;
        double xmax = xs + xr;
        if (channels) {
            for (const GPlotChannelSettings* channel : *channels) {
                // A channel with fewer than two samples yields no curve, so it must not move the
                // window either.
                if (!channel || channel->m_samples.size() < 2)
                    continue;
                // Read through GetSample so that percentage samples are compared in axis units.
                const double newest = GetSample(*channel, static_cast<int>(channel->m_samples.size()) - 1).X;
                if (std::isfinite(newest) && (newest - xs) * dir > (xmax - xs) * dir)
                    xmax = newest;
            }
        }
        if ((xmax - xs) * dir > std::fabs(xr)) {
            PointF newest(plot_math::ToFloat(xmax), 0);
            DataToPixel(m_plotRect, newest);
            // How far the newest sample lies beyond the right edge. For a range of 0 to 100 on a
            // plot at X 50 with Width 200, a sample at 120 maps to pixel 290 and gives a shift of
            // 40.
            const double shift = double(newest.X) - m_plotRect.Width - m_plotRect.X;
            if (std::isfinite(shift)) {
                m_scrolling = true;
                m_scrollShift = shift;
            }
        }
    }

    // The x lines take the shift so that the grid travels with the curves; the y axis does not
    // scroll and passes 0.
    plot_math::StepGridLines(m_plotRect.X, m_plotRect.Width, m_scrollShift, xAxis->m_majorCount,
                             xAxis->m_minorCount, m_xLines, m_xMajor, m_xIndex);
    plot_math::StepGridLines(m_plotRect.Y, m_plotRect.Height, 0, yAxis->m_majorCount, yAxis->m_minorCount,
                             m_yLines, m_yMajor, m_yIndex);
}

void GPlotControl::LayoutXY(const GPlotAxisSettings* xAxis, const GPlotAxisSettings* yAxis,
                            const GPlotChannelList* /*channels*/, float x, float y, float w, float h)
{
    if (!xAxis || !yAxis)
        return;
    LayoutFrame(xAxis, yAxis, x, y, w, h);
    plot_math::StepGridLines(m_plotRect.X, m_plotRect.Width, 0, xAxis->m_majorCount, xAxis->m_minorCount, m_xLines,
                             m_xMajor, m_xIndex);
    plot_math::StepGridLines(m_plotRect.Y, m_plotRect.Height, 0, yAxis->m_majorCount, yAxis->m_minorCount,
                             m_yLines, m_yMajor, m_yIndex);
}

void GPlotControl::DataToPixel(const RectF& rect, PointF& point) const
{
    if (!m_xAxis || !m_yAxis)
        return;
    const double xr = m_xAxis->m_rangeSpan, yr = m_yAxis->m_rangeSpan;
    // An unusable span would mean a meaningless division, so the point falls on the left edge, or
    // on the bottom edge for y.
    const double dx = plot_math::UsableSpan(xr) ? (point.X - m_xAxis->m_rangeStart) * rect.Width / xr : 0.0;
    const double dy = plot_math::UsableSpan(yr) ? (point.Y - m_yAxis->m_rangeStart) * rect.Height / yr : 0.0;
    point.X = plot_math::ToFloat(rect.X + dx);
    // Pixel y grows downwards, so the value is measured up from the bottom: on a range of 0 to 10
    // with Y 20 and Height 100, 2.5 gives 95.
    point.Y = plot_math::ToFloat(rect.Y + rect.Height - dy);
}

PointF GPlotControl::GetSample(const GPlotChannelSettings& channel, int index) const
{
    // An index out of range gives (0, 0), which a caller cannot tell from a real sample at the
    // origin.
    if (index < 0 || static_cast<size_t>(index) >= channel.m_samples.size())
        return PointF(0, 0);
    PointF p = channel.m_samples[index];
    if (m_percentSamples && m_xAxis && m_yAxis) {
        // A stored 40 on an axis starting at 10 with span 50 becomes 40 * 50 / 100 + 10 = 30.
        p.X = plot_math::ToFloat(p.X * m_xAxis->m_rangeSpan / 100 + m_xAxis->m_rangeStart);
        p.Y = plot_math::ToFloat(p.Y * m_yAxis->m_rangeSpan / 100 + m_yAxis->m_rangeStart);
    }
    return p;
}

double GPlotControl::MirrorX(double x) const
{
    if (!m_mirrored)
        return x;
    // Reflects about the middle of the plot, so applying it twice restores x: with X 50 and Width
    // 200, 70 becomes 230.
    return double(m_plotRect.X) + m_plotRect.Width - (x - m_plotRect.X);
}

std::vector<PointF> GPlotControl::MappedPoints(const GPlotChannelSettings& channel) const
{
    std::vector<PointF> points;
    const size_t n = channel.m_samples.size();
    if (n < 2 || !m_xAxis || !m_yAxis)
        return points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        PointF p = GetSample(channel, static_cast<int>(i));
        DataToPixel(m_plotRect, p);
        points.push_back(p);
    }
    return points;
}

// The channel is not const because a scrolling plot also drops samples that have left the window.
// The points returned are copies and are not affected by that.
std::vector<PointF> GPlotControl::ChannelPoints(GPlotChannelSettings& channel)
{
    std::vector<PointF> points;
    const size_t n = channel.m_samples.size();
    if (n < 2 || !m_xAxis || !m_yAxis)
        return points;
    if (!m_scrolling || m_xyMode)
        return MappedPoints(channel);

    // The window of the layout: the newest sample over all channels sits on
    // the right edge. Walk back from this channel's newest sample up to and
    // including the first point outside the window.
    const double left = m_plotRect.X + m_scrollShift;
    const double right = left + m_plotRect.Width;
    for (size_t i = n; i-- > 0;) {
        PointF p = GetSample(channel, static_cast<int>(i));
        DataToPixel(m_plotRect, p);
        points.push_back(p);
        // The outside point is pushed before the test, so the curve reaches the window's edge. The
        // negated comparison also stops the walk at a NaN.
        if (!(p.X >= left && p.X <= right))
            break;
    }
    const size_t visible = points.size();
    // Moves the window back onto the plot: with X 50 and a shift of 40, pixel 290 becomes 250, the
    // right edge of a plot 200 wide.
    for (PointF& p : points)
        p.X = plot_math::ToFloat(p.X - left + m_plotRect.X);
    // Oldest first, as an unscrolled curve, so that steps keep their shape
    // when a curve starts scrolling.
    std::reverse(points.begin(), points.end());

    // Trims only when more than half the samples are unused, so the erase does not run for each
    // new sample, and keeps lists of 50 or fewer whole. One sample more than the walk used
    // remains: 200 samples with 60 points lose 139 and keep 61. The condition also keeps the
    // erased count positive.
    if (2 * visible < n && (visible > 50 || n > 50))
        channel.m_samples.erase(channel.m_samples.begin(),
                                channel.m_samples.begin() + static_cast<std::ptrdiff_t>(n - visible - 1));
    return points;
}

std::vector<PointF> GPlotControl::PolylinePoints(const std::vector<PointF>& points, int lineStyle) const
{
    std::vector<PointF> out;
    if (points.empty() || (lineStyle != 0 && lineStyle != 1))
        return out;
    if (lineStyle == 0) {
        out = points;
    } else {
        out.reserve(points.size() * 2);
        PointF kept = points.front();
        out.push_back(kept);
        for (size_t i = 1; i < points.size(); ++i) {
            const PointF& p = points[i];
            // Compared with the last kept point, not the previous one, so a run of tiny advances
            // still adds up to a step. Points closer than this are dropped along with their y.
            if (std::fabs(double(p.X) - kept.X) >= 0.0001) {
                // Holds the old y up to the new x and then jumps: (10, 5) and (20, 8) become (10,
                // 5), (20, 5), (20, 8).
                out.emplace_back(p.X, kept.Y);
                out.push_back(p);
                kept = p;
            }
        }
        // When all points share one x just the first was kept; adding the last one gives the line
        // its second point.
        if (out.size() < 2)
            out.push_back(points.back());
    }
    // Mirroring comes last, so a stepped curve is the exact mirror image of the unmirrored one.
    if (m_mirrored)
        for (PointF& p : out)
            p.X = plot_math::ToFloat(MirrorX(p.X));
    return out;
}

// Storing and loading share one visitor, so their order cannot drift apart. That order is the
// stored layout: moving, adding or removing a line changes how existing archives are read.
void GPlotControl::SerializeSettings(GArchive& ar)
{
    auto visit = [&ar](GPlotControl& c) {
        ar.SerializeValue(c.m_backColor1);
        ar.SerializeValue(c.m_mirrored);
        ar.SerializeValue(c.m_xyMode);
        ar.SerializeValue(c.m_plotArea.X);
        ar.SerializeValue(c.m_plotArea.Y);
        ar.SerializeValue(c.m_plotArea.Width);
        ar.SerializeValue(c.m_plotArea.Height);
        ar.SerializeValue(c.m_plotColor1);
        ar.SerializeValue(c.m_gridStyle);
        ar.SerializeValue(c.m_gridColor);
        ar.SerializeValue(c.m_gridWidth);
        ar.SerializeValue(c.m_backFillType);
        ar.SerializeValue(c.m_backColor2);
        ar.SerializeValue(c.m_plotFillType);
        ar.SerializeValue(c.m_plotColor2);
    };
    if (ar.IsStoring()) {
        visit(*this);
        return;
    }
    // Reads into a copy, so a read that throws leaves this object as it was. Members the visitor
    // does not touch keep their values, since the copy started from this object.
    GPlotControl loaded(*this);
    visit(loaded);
    *this = loaded;
}

} // namespace GaugeV3
