#pragma once
// The plot engine: a strip chart whose curves run from left to right and
// scroll once new samples pass the right edge, or an X-Y plot that never
// scrolls. It keeps the plot's own look (backgrounds, grid) and, for one draw,
// the pixel geometry worked out by Layout.
//
// One draw: Layout, then DrawBackground, DrawGrid, DrawXAxis, DrawYAxis,
// DrawLegend and DrawChannels (the plot layer draws its other children between
// the legend and the curves), then ClearGrid. Between draws the control holds
// no per-frame state.
//
// Scrolling is decided once per layout, from the newest sample over all
// channels; the grid, the axis labels and every curve use that one window, so
// curves that end at different x stay aligned with each other and with the
// labels.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GPlotSettings.h"
#include "rendering/Position.h"

#include <vector>

namespace GaugeV3 {

class GArchive;

class GPlotControl {
public:
    GPlotControl();
    GPlotControl(const GPlotControl& other) = default;
    GPlotControl& operator=(const GPlotControl& other) = default;
    virtual ~GPlotControl() = default;

    // Prepares a draw for the pixel rectangle (x, y, w, h). Nothing happens
    // without both axes. In XY mode it runs LayoutXY, which ignores channels.
    void Layout(const GPlotAxisSettings* xAxis, const GPlotAxisSettings* yAxis, const GPlotChannelList* channels,
                float x, float y, float w, float h);
    void LayoutXY(const GPlotAxisSettings* xAxis, const GPlotAxisSettings* yAxis, const GPlotChannelList* channels,
                  float x, float y, float w, float h);
    // Forgets the axes and the grid of the last layout.
    void ClearGrid();

    // Maps a value pair to pixels of `rect` in place, by the laid-out axes:
    // values grow rightwards and upwards. An axis whose span is zero or not
    // finite maps every value to its start edge. Unchanged without a layout.
    void DataToPixel(const Gdiplus::RectF& rect, Gdiplus::PointF& point) const;
    // The sample at `index` (0 = oldest), converted from percentages of the
    // axis spans when m_percentSamples is set; (0, 0) for an index outside
    // the samples.
    Gdiplus::PointF GetSample(const GPlotChannelSettings& channel, int index) const;

    // Drawing, by the last layout. Each leaves the smoothing mode as it found it.
    void DrawBackground(Gdiplus::Graphics* g);
    void DrawGrid(Gdiplus::Graphics* g);
    void DrawXAxis(Gdiplus::Graphics* g);
    void DrawYAxis(Gdiplus::Graphics* g);
    void DrawLegend(Gdiplus::Graphics* g, const GPlotLegendSettings* legend, const GPlotChannelList* channels);
    // Clipped to the inside of the plot rectangle; the last channel is drawn
    // first so the first ends up on top. A scrolling strip chart drops the
    // samples of each channel that have gone far past the left edge. In XY
    // mode it runs DrawChannelsXY. The clip is reset afterwards.
    void DrawChannels(Gdiplus::Graphics* g, const GPlotChannelList* channels);
    void DrawChannelsXY(Gdiplus::Graphics* g, const GPlotChannelList* channels);
    // One curve through pixel points, anti-aliased, in the channel's colour
    // and width.
    void DrawPolyline(const std::vector<Gdiplus::PointF>& points, const GPlotChannelSettings& channel,
                      Gdiplus::Graphics* g);

    // The geometry the drawing operations use, apart from the drawing.
    //
    // The pixel points of one strip-chart curve in the layout's window, oldest
    // first, before the step shape and mirroring. When the layout scrolls this also prunes
    // the channel: once more than half its samples lie off-screen and there
    // are more than 50, all but two samples beyond the left edge are dropped.
    // Empty for a channel with fewer than two samples.
    std::vector<Gdiplus::PointF> ChannelPoints(GPlotChannelSettings& channel);
    // The points DrawPolyline strokes: the step shape for line style 1, then
    // mirrored when m_mirrored is set. Empty for other line styles.
    std::vector<Gdiplus::PointF> PolylinePoints(const std::vector<Gdiplus::PointF>& points, int lineStyle) const;
    // x mirrored inside the plot rectangle when m_mirrored is set.
    double MirrorX(double x) const;

    // The persistent settings in the plot layer's order: background colour 1,
    // mirrored, XY mode, plot area, plot colour 1, grid style, grid colour,
    // grid width, background fill type, background colour 2, plot fill type,
    // plot colour 2. A failed load changes nothing.
    void SerializeSettings(GArchive& ar);

    // Persistent settings.
    Gdiplus::ARGB m_backColor1 = 0xFF000000;
    int m_mirrored = 0; // nonzero: curves move the other way
    int m_xyMode = 0;
    Position m_plotArea; // in the design grid of the control rectangle
    Gdiplus::ARGB m_plotColor1 = 0xFF000000;
    int m_gridStyle = 4; // 0..6; others draw no grid
    Gdiplus::ARGB m_gridColor = 0xFF008000;
    double m_gridWidth = 0.1; // pixels, not scaled
    int m_backFillType = 0;   // GFill types
    Gdiplus::ARGB m_backColor2 = 0xFF000000;
    int m_plotFillType = 0;
    Gdiplus::ARGB m_plotColor2 = 0xFFFFFFBE;
    // Nonzero: samples are percentages of the axis spans. Not stored.
    int m_percentSamples = 0;

    // Per-layout state, emptied by ClearGrid.
    const GPlotAxisSettings* m_xAxis = nullptr; // not owned
    const GPlotAxisSettings* m_yAxis = nullptr;
    Position m_controlRect;
    float m_unit = 1.0f; // min(plot width, plot height) / 100
    Position m_plotRect; // the plot area in pixels
    float m_centerX = 0, m_centerY = 0;
    // Strip chart only: whether the newest sample lies past the range end,
    // and the pixels by which the window is moved right of the range.
    bool m_scrolling = false;
    double m_scrollShift = 0;
    // Entry k of each list belongs to one grid line. Vertical lines left to
    // right, horizontal lines top to bottom; an index counts grid steps from
    // the range start (for horizontal lines from the top).
    std::vector<double> m_xLines, m_yLines;
    std::vector<int> m_xMajor, m_yMajor;
    std::vector<int> m_xIndex, m_yIndex;

private:
    void LayoutFrame(const GPlotAxisSettings* xAxis, const GPlotAxisSettings* yAxis, float x, float y, float w,
                     float h);
    // Every sample mapped, oldest first.
    std::vector<Gdiplus::PointF> MappedPoints(const GPlotChannelSettings& channel) const;
    void DrawCurves(Gdiplus::Graphics* g, const GPlotChannelList* channels, bool everySample);
    // One axis by the last layout: the x axis, or the y axis when vertical.
    void DrawAxis(Gdiplus::Graphics* g, const GPlotAxisSettings* axis, bool vertical);
};

} // namespace GaugeV3
