/*
 * Builds gauges with a 7-segment readout and two demonstration plots. Small helpers make the parts
 * that recur, and each builder collects them in a root that a unique_ptr holds until Finish takes
 * it over. Layers and members go in from front to back, so the digits come before the plate they
 * stand on. A plot has one layer with its own control: area and colours are set first, then the
 * layer joins the root, and labels, axes, legend and channels follow.
 */
#include "factories/PresetsReadout.h"

#include "factories/ColorPool.h"
#include "factories/PresetsColorModeKit.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RangeBands.h"
#include "model/ReadoutMember.h"
#include "model/Scales.h"

namespace presets {

using namespace GGauge;

namespace {

constexpr Dial kReadoutDial{.start = 30, .sweep = 300, .majors = 6, .orientation = 2};

// Sets only the slant. Everything else stays as the constructor left it, so the readouts of the
// three gauges differ only in their layers.
GMbNumericalLed* SlantedReadout()
{
    auto* m = new GMbNumericalLed();
    m->m_italic = 1;
    return m;
}

// The dark rounded plate under every readout.
GMemberFrameRect* ReadoutPlate()
{
    auto* m = new GMemberFrameRect();
    m->SetStyle(FS_ROUND_RECT_RING3);
    m->m_rim.m_rimWidth = 6.5;
    m->m_rim.m_color1 = 0xFF666666;
    m->m_rim.m_color2 = 0xFFE2E2E2;
    m->m_fill.m_color1 = 0xFF101010;
    m->m_fill.m_color2 = 0xFF545454;
    return m;
}

GMemberLabel* PlotLabel(const wchar_t* text, double x, double y, double size, int bold, ARGB colour,
                        double angle = 0.0)
{
    auto* m = new GMemberLabel();
    m->m_text = text;
    m->m_x = x;
    m->m_y = y;
    m->m_font.m_size = size;
    m->m_font.m_bold = bold;
    m->m_font.m_color = colour;
    m->m_angle = angle;
    return m;
}

// Gives the axes of both plots the same 0 to 100 range and tick lengths, so callers pass only what
// differs. One offset goes to the axis and to its labels, which keeps them together when it
// changes. Colours are not written; a caller that wants its own sets them as well, as BuildPlot3
// does.
void SetAxis(GaugeV3::GPlotAxisSettings& axis, int majors, int minors, double offset)
{
    axis.m_rangeStart = 0.0;
    axis.m_rangeSpan = 100.0;
    axis.m_majorCount = majors;
    axis.m_minorCount = minors;
    axis.m_majorTickLength = 2.0;
    axis.m_minorTickLength = 1.0;
    axis.m_axisOffset = offset;
    axis.m_labelOffset = offset;
    axis.m_fontSize = 10.0;
}

// The plot layer covers the whole root; its control is set up before the
// layer joins the root.
VNPlotLayer* NewPlotLayer(float x, float y, float w, float h)
{
    auto* layer = new VNPlotLayer();
    GaugeV3::GPlotControl& control = layer->Control();
    // Assigning through a RectF reference writes only the rectangle; any further fields of the
    // plot area's own type keep their values.
    static_cast<Gdiplus::RectF&>(control.m_plotArea) = Gdiplus::RectF(x, y, w, h);
    control.m_gridColor = 0xFF808080;
    control.m_gridStyle = 1;
    control.m_percentSamples = 1;
    return layer;
}

VNMbPlotChannel* Channel(const wchar_t* name, ARGB colour, int lineStyle, int demo)
{
    auto* m = new VNMbPlotChannel();
    m->m_settings.m_color = colour;
    m->m_settings.m_name = name;
    m->m_settings.m_lineStyle = lineStyle;
    m->FillDemoData(demo);
    return m;
}

} // namespace

GDataRoot* BuildNumerical7Led(int width, int height)
{
    // The unique_ptr frees the half-built tree if a later step throws. Finish takes it by move, so
    // root must not be used after that call.
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 8, 32, 84, 36, kReadoutDial);
    Add(root.get(), layer, SlantedReadout());
    // The plate's rectangle is the readout's grown by 5 at the sides (8 to 3, 92 to 97) and by 2
    // above and below (32 to 30, 68 to 70). Change both together to keep the margin even.
    layer = AddLayer(root.get(), 3, 30, 94, 40, kReadoutDial);
    Add(root.get(), layer, ReadoutPlate());
    return Finish(std::move(root));
}

GDataRoot* BuildComboCircularAnd7Led(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    // The readout and its plate lie over the whole dial.
    GGroupLayer* layer = AddLayer(root.get(), 25, 71, 51, 13, kReadoutDial);
    Add(root.get(), layer, SlantedReadout());
    // Leaves 1 unit all round the readout, such as 24 to 25 on the left and 76 to 77 on the right.
    // Both layers must be added before the dial's, or the dial's frame would hide them.
    layer = AddLayer(root.get(), 24, 70, 53, 15, kReadoutDial);
    Add(root.get(), layer, ReadoutPlate());

    layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 60, .sweep = 240, .orientation = 2});
    auto* cap = new GMemberCap();
    cap->m_radius = 6.0;
    cap->ApplyPreset(0);
    Add(root.get(), layer, cap);
    auto* needle = new GMemberNeedleRound();
    needle->m_radius = 37.0;
    needle->m_length = 38.0;
    needle->m_width = 7.0;
    Add(root.get(), layer, needle);
    auto* zone = new GMbRangeCircularAdom();
    zone->m_startWidth = 5.0;
    zone->m_endWidth = 10.0;
    // Start and length are percentages of the scale, so 70 + 30 ends exactly at its top. If the
    // start moves up, the length has to shrink by as much. The width grows from 5 to 10 along the
    // way.
    zone->m_percentStart = 70.0;
    zone->m_percentLength = 30.0;
    zone->m_radius = 25.0;
    SetFill(zone->m_fill, 3, 0xFFFFFFFF, 0xFF32FF32);
    zone->m_border.m_width = 0.0f;
    Add(root.get(), layer, zone);
    auto* text = new GMemberScalesTextRound();
    text->m_radius = 33.0;
    text->m_font.m_size = 7.0;
    text->m_rotationMode = 1;
    text->m_count = 10;
    Add(root.get(), layer, text);
    auto* minor = new GMemberScalesRound();
    minor->m_tickWidth = 1.0;
    minor->m_tickLength = 4.0;
    minor->m_radius = 37.0;
    // Minor and major ticks are the same class, and m_tickSet tells them apart: 1 for the minors
    // here, 0 for the majors below. The number of minors per major is therefore set only on this
    // one.
    minor->m_tick.m_tickSet = 1;
    minor->m_tick.m_minorsPerMajor = 3;
    minor->m_anchorMode = 1;
    Add(root.get(), layer, minor);
    auto* major = new GMemberScalesRound();
    major->m_tickWidth = 3.0;
    major->m_tickLength = 6.0;
    major->m_radius = 37.0;
    major->m_tick.m_tickSet = 0;
    major->m_anchorMode = 1;
    Add(root.get(), layer, major);
    auto* ring = new GMemberRangeRound();
    ring->m_startWidth = 2.0;
    ring->m_endWidth = 2.0;
    ring->m_radius = 37.0;
    ring->m_edgeAlignment = 1;
    ring->m_fill.m_fillType = 0;
    ring->m_fill.m_color1 = 0x2D000000;
    ring->m_border.m_width = 0.0f;
    Add(root.get(), layer, ring);
    auto* frame = new GMemberFrameRound();
    frame->m_rim.m_rimWidth = 6.5;
    frame->m_fill.m_color1 = 0xFFFFFFFF;
    frame->m_fill.m_color2 = 0xFFFFFFFF;
    frame->m_rim.m_color1 = 0x6483B8FF;
    frame->m_rim.m_color2 = 0x640051BE;
    frame->SetStyle(FS_ELLIPSE);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// Here the plate comes last, unlike in the round gauge, because it is the background of the whole
// gauge: it spans 5 to 95 across and 32 to 74 down, and both the digits and the scale stand on it.
// Added right after the readout, it would cover part of the scale.
GDataRoot* BuildComboLinearAnd7Led(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 21, 36, 58, 14, kReadoutDial);
    Add(root.get(), layer, SlantedReadout());

    layer = AddLayer(root.get(), 13, 25, 74, 75, {.start = 30, .sweep = 300, .majors = 6, .orientation = 0});
    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 0;
    marker->SetStyle(MS_TRIANGLE);
    marker->m_width = 8.0;
    marker->m_length = 8.0;
    Add(root.get(), layer, marker);
    auto* text = new GMemberScalesTextLine();
    text->m_font.m_size = 7.0;
    text->m_offset = 8.0;
    text->m_font.m_color = 0xFFC8C8C8;
    text->m_textPlacement = 1;
    Add(root.get(), layer, text);
    auto* major = new GMemberScalesLine();
    major->m_length = 6.0;
    major->m_width = 2.0;
    major->m_tick.m_tickSet = 0;
    major->m_offset = 0.0;
    Add(root.get(), layer, major);
    auto* minor = new GMemberScalesLine();
    minor->m_length = 4.0;
    minor->m_width = 1.2;
    minor->m_tick.m_tickSet = 1;
    minor->m_offset = 0.0;
    minor->m_tick.m_minorsPerMajor = 3;
    Add(root.get(), layer, minor);
    auto* track = new GMemberRangeLinearRect();
    track->m_startWidth = 2.2;
    track->m_rangeKind = RK_WHOLE_DIAL;
    track->m_anchorMode = 1;
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 5, 32, 90, 42, kReadoutDial);
    Add(root.get(), layer, ReadoutPlate());
    return Finish(std::move(root));
}

GDataRoot* BuildPlot2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height, 1));
    VNPlotLayer* layer = NewPlotLayer(10.5f, 36, 78, 26);
    root->AddLayer(layer);

    // Labels sit in the design grid of the plot area.
    Add(root.get(), layer, PlotLabel(L"Veltrano Demo Chart", 50, -15, 14.0, 1, 0xFFFFFFFF));
    // The plot area runs from 0 to 100 in this grid, so 123 lies below it, the title's -15 above
    // it and the Y title's -125 to its left. The angle of 270 degrees turns that title upright
    // along its axis.
    Add(root.get(), layer, PlotLabel(L"X Axis", 50, 123, 12.0, 1, 0xFFFFFFFF));
    Add(root.get(), layer, PlotLabel(L"Y Axis", -125, 50, 12.0, 1, 0xFFFFFFFF, 270.0));
    auto* xAxis = new VNMbPlotAxesX();
    SetAxis(xAxis->m_settings, 11, 3, -2.0);
    Add(root.get(), layer, xAxis);
    auto* yAxis = new VNMbPlotAxesY();
    SetAxis(yAxis->m_settings, 6, 2, 2.0);
    Add(root.get(), layer, yAxis);
    auto* legend = new VNMbPlotLegend();
    legend->m_settings.m_fontSize = 10.5;
    legend->m_settings.m_horizontalOffset = -3.5;
    legend->m_settings.m_verticalOffset = 0.0;
    legend->m_settings.m_lineSpacing = 0.5;
    Add(root.get(), layer, legend);

    // Each channel takes the least used colour of the pool.
    CChannelColorPool pool;
    struct Curve {
        const wchar_t* name;
        int lineStyle, demo;
    };
    // A colour must be marked before the next one is fetched. Without the mark the pool's counts
    // would not change, and the next channel could get the same colour. CH1 and CH2 use the same
    // demo number and differ in line style; CH3 has the other demo number.
    for (const Curve& c : {Curve{L"CH1", 0, 0}, Curve{L"CH2", 1, 0}, Curve{L"CH3", 0, 1}}) {
        VNMbPlotChannel* channel = Channel(c.name, pool.GetLeastUsed(), c.lineStyle, c.demo);
        Add(root.get(), layer, channel);
        pool.MarkUsed(channel->m_settings.m_color);
    }
    return Finish(std::move(root));
}

GDataRoot* BuildPlot3(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height, 1));
    // Starts at 14 instead of the 10.5 in BuildPlot2, while the right edge hardly moves (88
    // against 88.5). The width gained on the left goes to the second line of the Y title.
    VNPlotLayer* layer = NewPlotLayer(14, 36, 74, 26);
    GaugeV3::GPlotControl& control = layer->Control();
    control.m_backColor1 = 0xFFF5F5F5;
    control.m_backColor2 = 0xFFE6E6FA;
    control.m_backFillType = 1;
    control.m_plotColor1 = 0xFFFFFFFF;
    control.m_plotColor2 = 0xFFFFFFBE;
    control.m_plotFillType = 3;
    root->AddLayer(layer);

    constexpr ARGB kInk = 0xFF000000;
    Add(root.get(), layer, PlotLabel(L"Veltrano Demo Chart", 50, -24, 14.0, 0, kInk));
    Add(root.get(), layer, PlotLabel(L"Production Report", 50, -10, 12.0, 0, kInk));
    Add(root.get(), layer, PlotLabel(L"X Axis", 50, 122, 12.0, 0, kInk));
    Add(root.get(), layer, PlotLabel(L"(time,days)", 50, 135, 11.0, 0, kInk));
    Add(root.get(), layer, PlotLabel(L"Y Axis", -130, 50, 12.0, 0, kInk, 270.0));
    Add(root.get(), layer, PlotLabel(L"(units/hour)", -120, 50, 11.0, 0, kInk, 270.0));
    auto* xAxis = new VNMbPlotAxesX();
    SetAxis(xAxis->m_settings, 11, 3, -2.0);
    // The light background needs dark ticks and figures, so the ink is set on each axis and again
    // on the legend, in place of the defaults that BuildPlot2 keeps.
    xAxis->m_settings.m_tickColor = kInk;
    xAxis->m_settings.m_fontColor = kInk;
    Add(root.get(), layer, xAxis);
    auto* yAxis = new VNMbPlotAxesY();
    SetAxis(yAxis->m_settings, 6, 2, 2.0);
    yAxis->m_settings.m_tickColor = kInk;
    yAxis->m_settings.m_fontColor = kInk;
    Add(root.get(), layer, yAxis);
    auto* legend = new VNMbPlotLegend();
    legend->m_settings.m_fontSize = 10.5;
    legend->m_settings.m_horizontalOffset = -3.0;
    legend->m_settings.m_fontColor = kInk;
    legend->m_settings.m_verticalOffset = 0.0;
    legend->m_settings.m_lineSpacing = 0.5;
    Add(root.get(), layer, legend);

    // Fixed colours; the pool only counts them.
    CChannelColorPool pool;
    VNMbPlotChannel* channel = Channel(L"CH1", 0xFFC83787, 0, 0);
    Add(root.get(), layer, channel);
    pool.MarkUsed(channel->m_settings.m_color);
    channel = Channel(L"CH2", 0xFF008000, 0, 1);
    Add(root.get(), layer, channel);
    pool.MarkUsed(channel->m_settings.m_color);
    return Finish(std::move(root));
}

} // namespace presets
