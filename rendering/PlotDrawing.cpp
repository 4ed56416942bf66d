// The drawing operations of the plot engine: background, grid, axes, legend
// and curves, each by the state of the last Layout.

#include "rendering/FormatNumber.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"
#include "rendering/GPlotControl.h"
#include "rendering/PlotMath.h"

#include <cmath>
#include <memory>

namespace GaugeV3 {

using Gdiplus::Graphics;
using Gdiplus::Pen;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Sets a smoothing mode for one operation and puts the caller's back.
class SmoothingScope {
public:
    // The old mode is read in the initialiser list, before the body replaces it. The graphics is
    // used without a null check here and again in the destructor, so it must be non-null and
    // outlive the scope.
    SmoothingScope(Graphics* g, Gdiplus::SmoothingMode mode) : m_g(g), m_saved(g->GetSmoothingMode())
    {
        m_g->SetSmoothingMode(mode);
    }
    ~SmoothingScope() { m_g->SetSmoothingMode(m_saved); }
    SmoothingScope(const SmoothingScope&) = delete;
    SmoothingScope& operator=(const SmoothingScope&) = delete;

private:
    Graphics* m_g;
    Gdiplus::SmoothingMode m_saved;
};

// GDI+ dash styles start at 0 for solid, so -1 cannot be mistaken for one.
constexpr int kNoPen = -1;

struct GridStyle {
    int majorDash; // a dash style, or kNoPen
    int minorDash;
    // False leaves out the inner vertical lines only; DrawGrid still draws the left and right plot
    // edges with the major pen.
    bool verticalLines;
};

bool GridStyleFor(int style, GridStyle& out)
{
    using namespace Gdiplus;
    // The row number is the grid style, so the order of the rows must stay. Rows 0 to 2 are dotted
    // and add vertical lines, then minor lines; 3 to 5 repeat that in solid; 6 pairs solid major
    // with dotted minor lines.
    static const GridStyle kStyles[] = {
        {DashStyleDot, kNoPen, false},        {DashStyleDot, kNoPen, true},
        {DashStyleDot, DashStyleDot, true},   {DashStyleSolid, kNoPen, false},
        {DashStyleSolid, kNoPen, true},       {DashStyleSolid, DashStyleSolid, true},
        {DashStyleSolid, DashStyleDot, true},
    };
    if (style < 0 || style >= int(sizeof(kStyles) / sizeof(kStyles[0])))
        return false;
    out = kStyles[style];
    return true;
}

// A null result means that this kind of line is not drawn, so the caller has to test the pen
// before use.
std::unique_ptr<Pen> MakePen(Gdiplus::ARGB colour, double width, int dash)
{
    if (dash == kNoPen)
        return nullptr;
    auto pen = std::make_unique<Pen>(Gdiplus::Color(colour), plot_math::ToFloat(width));
    pen->SetDashStyle(static_cast<Gdiplus::DashStyle>(dash));
    return pen;
}

// Taller texts than this could not be seen on any canvas; the text engine
// also misbehaves far above it.
constexpr int kMaxFontHeight = 10000;

// The label and legend fonts: cell height (int)(unit x size).
void SetUpFont(GFont& font, const CString& face, Gdiplus::ARGB colour, int bold, double unit, double size)
{
    font.SetFaceName(face);
    font.m_color = colour;
    font.m_weight = bold ? 700 : 400;
    font.m_size = plot_math::TruncToInt(unit * size, 0, kMaxFontHeight);
}

// The value step between two neighbouring grid lines of an axis.
double LineValueStep(const GPlotAxisSettings& s)
{
    // A span of 100 with 5 majors and 4 minors gives 100 / 4 / 5 = 5 per line. Adding 1 in double
    // keeps a huge minor count from overflowing int.
    return s.m_rangeSpan / (s.m_majorCount - 1) / (double(s.m_minorCount) + 1);
}

// The value is worked out from the line's index instead of adding steps up, so rounding does not
// pile up. With a start of 0 and a step of 5, index 7 gives 35.
CString LabelText(const GPlotAxisSettings& s, int index)
{
    CString text;
    helper::FormatNumber(s.m_rangeStart + index * LineValueStep(s), text, s.m_decimals);
    text += s.m_unitText;
    return text;
}

// In pixels. The plot rectangle holds floats while line positions are doubles, so an exact
// comparison could miss a line that lies on the edge.
constexpr double kEdgeTolerance = 0.001;

} // namespace

void GPlotControl::DrawBackground(Graphics* g)
{
    if (!g)
        return;
    SmoothingScope smoothing(g, Gdiplus::SmoothingModeDefault);
    auto fillRect = [g](int type, Gdiplus::ARGB c1, Gdiplus::ARGB c2, const RectF& r) {
        GFill fill(type, nullptr);
        fill.m_color1 = c1;
        fill.m_color2 = c2;
        Gdiplus::GraphicsPath path;
        path.AddRectangle(r);
        fill.FillPath(g, &path, r);
    };
    const RectF& c = m_controlRect;
    // One pixel wider on each side: a 200 x 100 control at (0, 0) is filled from (-1, -1) with
    // size 202 x 102.
    fillRect(m_backFillType, m_backColor1, m_backColor2, RectF(c.X - 1, c.Y - 1, c.Width + 2, c.Height + 2));
    // Has to follow the control's fill, which would otherwise paint over it.
    fillRect(m_plotFillType, m_plotColor1, m_plotColor2, m_plotRect);
}

void GPlotControl::DrawGrid(Graphics* g)
{
    GridStyle style;
    if (!g || !GridStyleFor(m_gridStyle, style))
        return;
    SmoothingScope smoothing(g, Gdiplus::SmoothingModeDefault);
    std::unique_ptr<Pen> majorPen = MakePen(m_gridColor, m_gridWidth, style.majorDash);
    std::unique_ptr<Pen> minorPen = MakePen(m_gridColor, m_gridWidth, style.minorDash);
    const double X = m_plotRect.X, Y = m_plotRect.Y, W = m_plotRect.Width, H = m_plotRect.Height;

    // An edge is left out only where a vertical line was really drawn on it,
    // after mirroring, so it is never lost to a skipped minor line.
    bool leftDrawn = false, rightDrawn = false;
    if (style.verticalLines) {
        for (size_t k = 0; k < m_xLines.size(); ++k) {
            Pen* pen = m_xMajor[k] ? majorPen.get() : minorPen.get();
            if (!pen)
                continue;
            const double x = MirrorX(m_xLines[k]);
            g->DrawLine(pen, plot_math::ToFloat(x), float(Y), plot_math::ToFloat(x), float(Y + H));
            leftDrawn = leftDrawn || std::fabs(x - X) <= kEdgeTolerance;
            rightDrawn = rightDrawn || std::fabs(x - (X + W)) <= kEdgeTolerance;
        }
    }
    if (majorPen) {
        // The flags avoid drawing an edge twice, which would darken a translucent grid colour.
        // Styles without vertical lines leave both flags false, so both edges are drawn here.
        if (!leftDrawn)
            g->DrawLine(majorPen.get(), float(X), float(Y), float(X), float(Y + H));
        if (!rightDrawn)
            g->DrawLine(majorPen.get(), float(X + W), float(Y), float(X + W), float(Y + H));
    }
    // Top and bottom get no extra edge line: they show one only where m_yLines has a line there.
    for (size_t k = 0; k < m_yLines.size(); ++k) {
        Pen* pen = m_yMajor[k] ? majorPen.get() : minorPen.get();
        if (pen) {
            const float y = plot_math::ToFloat(m_yLines[k]);
            g->DrawLine(pen, float(X), y, float(X + W), y);
        }
    }
}

void GPlotControl::DrawXAxis(Graphics* g) { DrawAxis(g, m_xAxis, false); }

void GPlotControl::DrawYAxis(Graphics* g) { DrawAxis(g, m_yAxis, true); }

// Serves both axes by working in two directions, along the axis line and across it; only the point
// and line helpers turn these into x and y. Uses the line positions, flags and indices of the
// matching side.
void GPlotControl::DrawAxis(Graphics* g, const GPlotAxisSettings* axis, bool vertical)
{
    if (!g || !axis || !axis->m_showAxis)
        return;
    const GPlotAxisSettings& s = *axis;
    const std::vector<double>& lines = vertical ? m_yLines : m_xLines;
    const std::vector<int>& major = vertical ? m_yMajor : m_xMajor;
    const double u = m_unit, X = m_plotRect.X, Y = m_plotRect.Y, W = m_plotRect.Width, H = m_plotRect.Height;
    // The plot rectangle along the axis line and across it.
    const double along = vertical ? Y : X, alongSize = vertical ? H : W;
    const double across = vertical ? X : Y, acrossSize = vertical ? W : H;
    const double majorLength = u * s.m_majorTickLength, minorLength = u * s.m_minorTickLength;

    // Where the line stands across the plot and where the ticks start.
    // Placements outside 0..2 stand at the bottom (horizontal axis) or on the
    // right (vertical axis).
    double t, majorStart, minorStart;
    // For a horizontal axis with the plot at Y = 10, height 100 and major ticks of 8 pixels: the
    // default has the line at 110 and ticks from 110 to 118, case 1 the line at 60 and ticks from
    // 56 to 64, case 2 the line at 10 and ticks from 2 to 10.
    switch (s.m_placement) {
    case 1:
        t = across + acrossSize / 2;
        majorStart = t - majorLength / 2;
        minorStart = t - minorLength / 2;
        break;
    case 2:
        t = across;
        majorStart = across - majorLength;
        minorStart = across - minorLength;
        break;
    default:
        t = majorStart = minorStart = across + acrossSize;
        break;
    }
    const double axisShift = u * s.m_axisOffset;
    // Subtracted, so a positive offset moves a horizontal axis up and a vertical one left. The
    // tick starts must move by the same amount to stay attached to the line.
    t -= axisShift;
    majorStart -= axisShift;
    minorStart -= axisShift;

    // A point or a line given along and across the axis.
    auto point = [vertical](float a, float c) { return vertical ? PointF(c, a) : PointF(a, c); };
    // Grid line k along the axis; vertical lines follow the mirroring.
    auto position = [&](size_t k) { return plot_math::ToFloat(vertical ? lines[k] : MirrorX(lines[k])); };
    {
        SmoothingScope smoothing(g, Gdiplus::SmoothingModeDefault);
        Pen pen(Gdiplus::Color(s.m_tickColor), plot_math::ToFloat(u * s.m_tickWidth));
        auto line = [&](float a0, float c0, float a1, float c1) {
            if (vertical)
                g->DrawLine(&pen, c0, a0, c1, a1);
            else
                g->DrawLine(&pen, a0, c0, a1, c1);
        };
        // Spans the whole side of the plot, even when there are no grid lines and therefore no
        // ticks.
        line(float(along), float(t), float(along + alongSize), float(t));
        for (size_t k = 0; k < lines.size(); ++k) {
            const float a = position(k);
            const double start = major[k] ? majorStart : minorStart;
            const double length = major[k] ? majorLength : minorLength;
            line(a, float(start), a, float(start + length));
        }
    }
    // Leaves before the font objects are created, so there is nothing to delete on this path.
    if (!s.m_showLabels || lines.empty())
        return;

    GFont font;
    SetUpFont(font, s.m_fontFace, s.m_fontColor, s.m_bold, u, s.m_fontSize);
    font.CreateGdiObjects(g);
    const double labelShift = axisShift + u * s.m_labelOffset;
    const size_t count = lines.size();
    for (size_t k = 0; k < count; ++k) {
        if (!major[k])
            continue;
        // Horizontal lines run from the top, their values from the bottom.
        const CString text = LabelText(s, vertical ? m_yIndex[count - 1 - k] : m_xIndex[k]);
        const float a = position(k);
        RectF box(0, 0, 0, 0);
        // Only the size of the box is used, to find how far the label's centre must stand from the
        // ticks.
        font.MeasureCentered(text, g, box, point(a, float(t)), 0);
        const double size = vertical ? box.Width : box.Height;
        double c;
        switch (s.m_placement) {
        case 1: c = across + acrossSize / 2; break;
        // The label ends where the major ticks end: with the plot at X = 50, a label 30 wide and
        // ticks of 6, the centre is 50 - 15 - 6 = 29 and the label reaches from 14 to 44. The
        // default case mirrors this on the far side, while case 1 centres the label on the
        // unshifted axis line.
        case 2: c = across - size / 2 - majorLength; break;
        default: c = across + acrossSize + size / 2 + majorLength; break;
        }
        c -= labelShift;
        // Alignment 4 is the centre anchor, matching the centre coordinate computed above.
        font.DrawAligned(text, g, 4, point(a, plot_math::ToFloat(c)), 0);
    }
    font.DeleteGdiObjects();
}

void GPlotControl::DrawLegend(Graphics* g, const GPlotLegendSettings* legend, const GPlotChannelList* channels)
{
    if (!g || !legend || !channels || !legend->m_show)
        return;
    const double u = m_unit;
    const double f = u * legend->m_fontSize;
    // Cut to whole pixels so that all rows are equally far apart: f = 12 with 3 pixels of spacing
    // gives 16.2, hence 16.
    const int rowStep = plot_math::TruncToInt(1.1 * f + u * legend->m_lineSpacing, -100000, 100000);
    // The offsets count from the plot's top right corner, to the left and upwards.
    const double left = m_plotRect.X + m_plotRect.Width - u * legend->m_horizontalOffset;
    const double top = m_plotRect.Y - u * legend->m_verticalOffset;

    GFont font;
    SetUpFont(font, legend->m_fontFace, legend->m_fontColor, legend->m_bold, u, legend->m_fontSize);
    font.CreateGdiObjects(g);
    for (size_t i = 0; i < channels->size(); ++i) {
        const GPlotChannelSettings* channel = (*channels)[i];
        if (!channel)
            continue;
        // Based on the channel's index, so a null channel leaves its row empty instead of moving
        // later rows up.
        const double dy = double(i) * rowStep;
        {
            SmoothingScope smoothing(g, Gdiplus::SmoothingModeDefault);
            Gdiplus::SolidBrush swatch{Gdiplus::Color(channel->m_color)};
            // For f = 20 the swatch is 22 x 10 and starts 5 below the row's top, which centres it
            // on the text height; the name then starts 28 to the right of the swatch's left edge.
            g->FillRectangle(&swatch, plot_math::ToFloat(left), plot_math::ToFloat(top + 0.25 * f + dy),
                             plot_math::ToFloat(1.1 * f), plot_math::ToFloat(0.5 * f));
        }
        font.DrawAligned(channel->m_name, g, 0,
                         PointF(plot_math::ToFloat(left + 1.1 * f + 0.3 * f), plot_math::ToFloat(top + dy)), 0);
    }
    font.DeleteGdiObjects();
}

void GPlotControl::DrawChannels(Graphics* g, const GPlotChannelList* channels)
{
    if (m_xyMode)
        DrawChannelsXY(g, channels);
    else
        DrawCurves(g, channels, false);
}

void GPlotControl::DrawChannelsXY(Graphics* g, const GPlotChannelList* channels) { DrawCurves(g, channels, true); }

void GPlotControl::DrawCurves(Graphics* g, const GPlotChannelList* channels, bool everySample)
{
    // Both axes must be set, although this method reads neither of them itself.
    if (!g || !channels || !m_xAxis || !m_yAxis)
        return;
    const RectF& r = m_plotRect;
    // Nothing of a plot narrower than two pixels is inside its clip.
    if (!(r.Width > 1 && r.Height > 1))
        return;
    // Leaves out the first pixel column and row but keeps the right and bottom limits: a plot of
    // (50, 10, 200, 100) clips to (51, 11, 199, 99).
    g->SetClip(RectF(r.X + 1, r.Y + 1, r.Width - 1, r.Height - 1));
    // Runs backwards so that channel 0 is drawn last and lies on top. The test comes before the
    // decrement takes effect in the body, so the unsigned index is never used after wrapping.
    for (size_t i = channels->size(); i-- > 0;) {
        GPlotChannelSettings* channel = (*channels)[i];
        if (!channel || channel->m_samples.size() < 2)
            continue;
        DrawPolyline(everySample ? MappedPoints(*channel) : ChannelPoints(*channel), *channel, g);
    }
    // Makes the clip infinite again; it does not bring back a clip that was set before this call.
    g->ResetClip();
}

void GPlotControl::DrawPolyline(const std::vector<PointF>& points, const GPlotChannelSettings& channel, Graphics* g)
{
    if (!g)
        return;
    const std::vector<PointF> shape = PolylinePoints(points, channel.m_lineStyle);
    // The shaped list is checked again because a line needs two points. The negated width test
    // also turns away NaN.
    if (shape.size() < 2 || !(channel.m_width >= 0))
        return;
    SmoothingScope smoothing(g, Gdiplus::SmoothingModeHighQuality);
    // The width is taken as it stands, not multiplied by m_unit as tick widths are.
    Pen pen(Gdiplus::Color(channel.m_color), plot_math::ToFloat(channel.m_width));
    g->DrawLines(&pen, shape.data(), static_cast<INT>(shape.size()));
}

} // namespace GaugeV3
