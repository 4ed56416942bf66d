#pragma once
// The three settings records of a plot: one axis, one curve (with its
// samples) and the legend. They are plain records owned by the plot's
// elements; the plot engine (GPlotControl) only reads them, except that a
// scrolling strip chart drops samples that have left its window.
//
// Each record writes and reads its own fields in declaration order (the
// element that owns it writes its member block first). A load that fails
// leaves the record as it was.

#include "platform/base/CString.h"
#include "platform/gdiplus/GdiplusTypes.h"

#include <deque>
#include <vector>

namespace GaugeV3 {

class GArchive;

struct GPlotAxisSettings {
    GPlotAxisSettings();

    // For the x axis 0 bottom, 1 centre, 2 top; for the y axis 0 right,
    // 1 centre, 2 left.
    int m_placement = 0;
    // The axis line is moved by -offset x unit from its side.
    double m_axisOffset = -2.0;
    Gdiplus::ARGB m_tickColor = 0xFFFFFFFF;
    double m_tickWidth = 0.1; // in units
    int m_majorCount = 6;     // labelled grid lines along the axis
    int m_minorCount = 1;     // minor lines between two majors
    double m_majorTickLength = 2.0;
    double m_minorTickLength = 1.0;
    CString m_fontFace;
    double m_fontSize = 4.0; // label height in units
    Gdiplus::ARGB m_fontColor = 0xFFFFFFFF;
    int m_bold = 0;
    // Labels are moved by -offset x unit from their side, on top of the axis offset.
    double m_labelOffset = -2.0;
    int m_reserved = 0;
    double m_rangeStart = 0;
    double m_rangeSpan = 100; // may be negative
    int m_decimals = 0;
    CString m_unitText; // appended to every label
    int m_reserved2 = 0;
    int m_showAxis = 1;
    int m_showLabels = 1;

    void Serialize(GArchive& ar);
};

struct GPlotChannelSettings {
    GPlotChannelSettings();

    Gdiplus::ARGB m_color = 0xFFFF0000;
    double m_width = 1.0; // pen width in pixels, not scaled
    CString m_name;
    int m_lineStyle = 0; // 0 straight segments, 1 steps, others draw nothing
    // Oldest first: appended at the back, pruned at the front.
    std::deque<Gdiplus::PointF> m_samples;

    // Colour, width, name, line style, the sample count and the pairs x, y.
    // Loading appends the stored pairs to the samples already held.
    void Serialize(GArchive& ar);
};

struct GPlotLegendSettings {
    GPlotLegendSettings();

    double m_horizontalOffset = -3.0; // left edge = plot right edge - offset x unit
    double m_verticalOffset = 0;      // top = plot top - offset x unit
    int m_reserved = 0;
    double m_lineSpacing = 1.0; // extra space between rows, in units
    CString m_fontFace;
    double m_fontSize = 5.0;
    Gdiplus::ARGB m_fontColor = 0xFFFFFFFF;
    int m_bold = 0;
    int m_show = 1;

    void Serialize(GArchive& ar);
};

// The curves a plot draws, in channel order. The records belong to the
// plot's channel elements.
using GPlotChannelList = std::vector<GPlotChannelSettings*>;

} // namespace GaugeV3
