// Plot layers and their elements: drawing order, which axis and legend a
// layer draws with (registration, copies, removal), the label frame, byte
// blocks, demonstration curves, elements drawn on their own and plot roots
// in the display engine.

#include "ModelTestSupport.h"

#include "model/LabelMember.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/RootDisplay.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Load;
using model_test::Store;

namespace {

// A plot root of 200 x 200 with a time plot holding both axes.
struct Plot {
    std::unique_ptr<GDataRoot> root = std::make_unique<GDataRoot>();
    VNPlotLayer* layer;
    VNMbPlotAxesX* x = new VNMbPlotAxesX();
    VNMbPlotAxesY* y = new VNMbPlotAxesY();

    explicit Plot(VNPlotLayer* plotLayer = new VNPlotLayer()) : layer(plotLayer)
    {
        root->SetBounds(0, 0, 200, 200);
        root->m_mode = 1;
        root->AddLayer(layer);
        root->AddMember(layer, y);
        root->AddMember(layer, x);
        layer->Control().m_gridColor = 0xFF00FF00;
    }

    VNMbPlotChannel* AddChannel(Gdiplus::ARGB colour, float yValue, int at = -1)
    {
        auto* c = new VNMbPlotChannel();
        c->m_settings.m_color = colour;
        c->m_settings.m_width = 3;
        c->m_settings.m_samples = {{0, yValue}, {50, yValue}, {100, yValue}};
        if (at < 0)
            root->AddMember(layer, c);
        else
            GDataRoot::InsertNode(root.get(), c, layer->GetChild(at));
        return c;
    }
};

int Count(const Canvas& c, Gdiplus::ARGB colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += c.Is(x, y, colour, 30);
    return n;
}

} // namespace

TEST(PlotLayer, DrawingOrder)
{
    // Plot area 13, 25, 65, 50 of the 200-pixel root: pixels 26..156 x 50..150.
    Plot plot;
    Canvas bare(200, 200);
    plot.layer->Draw(bare.g.get());
    EXPECT_GT(Count(bare, 0xFF00FF00, 30, 55, 150, 145), 50); // the grid

    // A box element over the plot area, two channels on the same line: the
    // first channel on top, the box above the grid and below the curves.
    auto* box = model_test::Element(GT_LABEL, L"Box", 0xFFFF00FF, Gdiplus::RectF(15, 27, 60, 46));
    plot.root->AddMember(plot.layer, box);
    plot.AddChannel(0xFF0000FF, 50); // the first channel in child order
    plot.AddChannel(0xFFFF0000, 50);
    Canvas c(200, 200);
    plot.layer->Draw(c.g.get());
    WriteBitmapPng(*c.bitmap, "plot-order");
    EXPECT_EQ(Count(c, 0xFF00FF00, 35, 60, 145, 140), 0);
    EXPECT_GT(Count(c, 0xFFFF00FF, 35, 60, 145, 140), 1000);
    EXPECT_TRUE(c.Is(100, 100, 0xFF0000FF, 40));
    EXPECT_EQ(Count(c, 0xFFFF0000, 35, 60, 145, 140), 0);

    // The engine's two parts together give the same picture.
    Canvas parts(200, 200);
    plot.layer->DrawLayerPart(parts.g.get(), true);
    plot.layer->DrawLayerPart(parts.g.get(), false);
    EXPECT_LE(painter_test::MaxDifference(parts, c), 2);
    Canvas live(200, 200);
    plot.layer->DrawLayerPart(live.g.get(), false);
    EXPECT_EQ(Count(live, 0xFF00FF00, 35, 60, 145, 140), 0);
    EXPECT_EQ(live.Alpha(5, 5), 0); // no background in the live part
}

TEST(PlotLayer, AxisAndLegendReferences)
{
    Plot plot;
    EXPECT_EQ(plot.layer->FindXAxis(), plot.x);
    EXPECT_EQ(plot.layer->FindYAxis(), plot.y);
    EXPECT_EQ(plot.layer->FindLegend(), nullptr);

    // A later x axis replaces the earlier one.
    auto* second = new VNMbPlotAxesX();
    second->m_settings.m_tickColor = 0xFFFF0000;
    plot.root->AddMember(plot.layer, second);
    EXPECT_EQ(plot.layer->FindXAxis(), second);

    // Removed and deleted: the layer falls back to the remaining x axis,
    // never to the freed one.
    GDataRoot::RemoveNode(plot.root.get(), second);
    delete second;
    EXPECT_EQ(plot.layer->FindXAxis(), plot.x);
    GDataRoot::RemoveNode(plot.root.get(), plot.x);
    delete plot.x;
    EXPECT_EQ(plot.layer->FindXAxis(), nullptr);
    auto* legend = new VNMbPlotLegend();
    plot.root->AddMember(plot.layer, legend);
    plot.AddChannel(0xFFFF0000, 40);
    EXPECT_EQ(plot.layer->FindLegend(), legend);
    Canvas c(200, 200);
    plot.layer->Draw(c.g.get()); // no x axis: laid out with the layer's copy
    EXPECT_FALSE(InkOf(c).Empty());

    // An axis moved to another plot layer belongs to that one only.
    auto* other = new VNPlotLayer();
    plot.root->AddLayer(other);
    GDataRoot::RemoveNode(plot.root.get(), plot.y);
    plot.root->AddMember(other, plot.y);
    EXPECT_EQ(plot.layer->FindYAxis(), nullptr);
    EXPECT_EQ(other->FindYAxis(), plot.y);
    plot.layer->Draw(c.g.get());

    // Only plot layers take registrations; an axis in a plain layer draws
    // nothing on its own.
    GGroupLayer plain;
    auto* stray = new VNMbPlotAxesX();
    plain.AppendChild(stray);
    Canvas s(50, 50);
    stray->Draw(s.g.get());
    EXPECT_TRUE(InkOf(s, 0).Empty());
}

TEST(PlotLayer, CopiesDrawWithTheirOwnElements)
{
    Plot plot;
    plot.AddChannel(0xFFFF0000, 30);
    plot.x->m_settings.m_rangeSpan = 50;
    std::unique_ptr<VNPlotLayer> copy(plot.layer->Clone());
    ASSERT_EQ(copy->GetChildCount(), 3);
    EXPECT_NE(copy->FindXAxis(), plot.x);
    EXPECT_EQ(copy->FindXAxis(), copy->GetChild(copy->FindChild(copy->FindXAxis())));
    EXPECT_EQ(copy->FindXAxis()->m_settings.m_rangeSpan, 50);
    EXPECT_EQ(plot.layer->FindXAxis(), plot.x);
    GaugeV3::GPlotChannelList channels;
    copy->CollectChannelSettings(channels);
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->m_samples.size(), 3u);

    VNXYPlotLayer xy;
    EXPECT_EQ(xy.Control().m_xyMode, 1);
    std::unique_ptr<VNPlotLayer> xyCopy(xy.Clone());
    EXPECT_EQ(xyCopy->m_typeId, GT_XY_PLOT_LAYER);
    EXPECT_EQ(xyCopy->Control().m_xyMode, 1);
    EXPECT_NE(dynamic_cast<VNXYPlotLayer*>(xyCopy.get()), nullptr);
}

TEST(PlotLayer, PixelRectAndLabelFrame)
{
    GDataRoot root;
    root.SetBounds(0, 0, 300, 200);
    auto* plot = new VNPlotLayer();
    auto* xy = new VNXYPlotLayer();
    root.AddLayer(plot);
    root.AddLayer(xy);
    Gdiplus::RectF r;
    plot->GetPixelRect(&r);
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Width, 300);
    EXPECT_EQ(r.Height, 200);
    plot->GetLabelFrame(&r); // the plot area in the grid of 300 x 200: unit 2, square at x 50
    EXPECT_NEAR(r.X, 76, 1e-3);
    EXPECT_NEAR(r.Y, 50, 1e-3);
    EXPECT_NEAR(r.Width, 130, 1e-3);
    EXPECT_NEAR(r.Height, 100, 1e-3);
    xy->GetLabelFrame(&r);
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Width, 300);
    VNGlotLayerEx own;
    own.m_pixelRect = Gdiplus::RectF(5, 6, 70, 80);
    own.GetPixelRect(&r);
    EXPECT_EQ(r.Y, 6);
    EXPECT_EQ(r.Height, 80);
}

// A real label placed in each kind of plot layer: in a time plot it centres
// on the plot area, in an X-Y plot (and after moving to a control layer) on
// the layer's rectangle.
TEST(PlotLayer, LabelCentresOnThePlotAreaOfATimePlotOnly)
{
    GDataRoot root;
    root.SetBounds(0, 0, 300, 200);
    auto* plot = new VNPlotLayer();
    auto* xy = new VNXYPlotLayer();
    root.AddLayer(plot);
    root.AddLayer(xy);
    auto* inPlot = new GMemberLabel();
    auto* inXy = new GMemberLabel();
    root.AddMember(plot, inPlot);
    root.AddMember(xy, inXy);
    Gdiplus::PointF c;
    float unit = 0;
    ASSERT_TRUE(inPlot->GetTextCentre(&c, &unit));
    // Plot area (76, 50, 130, 100): its grid unit is 1 and its centre (141, 100).
    EXPECT_NEAR(c.X, 141, 1e-3);
    EXPECT_NEAR(c.Y, 100, 1e-3);
    EXPECT_NEAR(unit, 1, 1e-4);
    ASSERT_TRUE(inXy->GetTextCentre(&c, &unit));
    EXPECT_NEAR(c.X, 150, 1e-3);
    EXPECT_NEAR(c.Y, 100, 1e-3);
    EXPECT_NEAR(unit, 2, 1e-4);
}

TEST(PlotMembers, DefaultsAndDemonstrationCurves)
{
    VNMbPlotAxesY y;
    EXPECT_EQ(y.m_typeId, GT_PLOT_AXES_Y);
    EXPECT_EQ(y.m_settings.m_placement, 2);
    EXPECT_EQ(y.m_settings.m_axisOffset, 2.0);
    EXPECT_EQ(y.m_settings.m_labelOffset, 2.0);
    VNMbPlotAxesX x;
    EXPECT_EQ(x.m_settings.m_axisOffset, -2.0);
    EXPECT_EQ(x.m_baseName, CString(L"X轴"));
    EXPECT_EQ(x.m_state, MEMBER_STATE_DISPLAY);
    VNMbPlotChannel channel;
    EXPECT_EQ(channel.GetPresetCount(), 2);
    EXPECT_EQ(channel.CreatePath(), nullptr);

    struct Case {
        int lineStyle, type;
        size_t count;
        Gdiplus::PointF first, last;
    };
    const Case cases[] = {
        {0, 1, 8, {0, 0}, {70, 80}},   {0, 2, 8, {0, 0}, {80, 0}},   {0, 0, 15, {0, 30}, {98, 30}},
        {1, 1, 10, {0, 35}, {90, 35}}, {1, 3, 16, {0, 80}, {90, 80}},
    };
    for (const Case& c : cases) {
        channel.m_settings.m_lineStyle = c.lineStyle;
        channel.m_settings.m_samples = {{1, 1}};
        channel.FillDemoData(c.type);
        const auto& s = channel.m_settings.m_samples;
        ASSERT_EQ(s.size(), c.count) << c.lineStyle << "/" << c.type;
        EXPECT_EQ(s.front().X, c.first.X);
        EXPECT_EQ(s.front().Y, c.first.Y);
        EXPECT_EQ(s.back().X, c.last.X);
        EXPECT_EQ(s.back().Y, c.last.Y);
    }
    channel.m_settings.m_lineStyle = 1;
    channel.FillDemoData(1);
    for (size_t i = 0; i + 1 < 9; ++i)
        EXPECT_EQ(channel.m_settings.m_samples[i].Y, i % 2 ? 65 : 35);
    channel.FillDemoData(2);
    EXPECT_EQ(channel.m_settings.m_samples[14].X, 84);
    EXPECT_EQ(channel.m_settings.m_samples[13].Y, 88);
}

TEST(PlotMembers, ByteBlocksAndCopies)
{
    VNMbPlotChannel channel;
    channel.m_settings.m_samples = {{1, 2}, {3, 4}, {5, 6}};
    channel.m_settings.m_name = L"T";
    const std::vector<uint8_t> bytes = Store(channel);
    GMember plain;
    plain.m_typeId = GT_PLOT_CHANNEL;
    plain.m_kind = GK_MEMBER;
    plain.m_baseName = L"Channel";
    const std::vector<uint8_t> head = Store(plain);
    // Colour, width, name "T", line style, count 3, three pairs.
    EXPECT_EQ(bytes.size(), head.size() + 4 + 8 + 2 + 4 + 4 + 24);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
    float pairs[6];
    std::memcpy(pairs, bytes.data() + bytes.size() - 24, 24);
    EXPECT_EQ(pairs[0], 1);
    EXPECT_EQ(pairs[5], 6);
    VNMbPlotChannel back;
    Load(back, bytes);
    ASSERT_EQ(back.m_settings.m_samples.size(), 3u);
    EXPECT_EQ(back.m_settings.m_samples[1].X, 3);
    EXPECT_EQ(Store(back), bytes);
    Load(back, bytes); // reading appends to the samples held
    EXPECT_EQ(back.m_settings.m_samples.size(), 6u);
    VNMbPlotChannel cut;
    EXPECT_THROW(Load(cut, std::vector<uint8_t>(bytes.begin(), bytes.end() - 3)), GArchiveException);
    EXPECT_TRUE(cut.m_settings.m_samples.empty());

    VNMbPlotAxesY axis;
    axis.m_settings.m_unitText = L"°C";
    VNMbPlotAxesY axisBack;
    Load(axisBack, Store(axis));
    EXPECT_EQ(axisBack.m_settings.m_unitText, CString(L"°C"));
    EXPECT_EQ(Store(axisBack), Store(axis));

    VNMbPlotLegend legend;
    legend.m_channels.resize(2);
    legend.m_settings.m_fontSize = 7;
    VNMbPlotLegend legendBack;
    Load(legendBack, Store(legend));
    EXPECT_EQ(legendBack.m_settings.m_fontSize, 7);
    EXPECT_TRUE(legendBack.m_channels.empty()); // the own list is not stored
    std::unique_ptr<VNMbPlotLegend> legendCopy(legend.Clone());
    EXPECT_EQ(legendCopy->m_channels.size(), 2u);
    std::unique_ptr<VNMbPlotChannel> channelCopy(channel.Clone());
    EXPECT_EQ(channelCopy->m_settings.m_samples.size(), 3u);

    // The layer: data-system block, then the engine's settings.
    VNPlotLayer layer;
    layer.Control().m_gridStyle = 2;
    layer.Control().m_plotColor2 = 0xFF123456;
    const auto layerBytes = Store(layer);
    VNPlotLayer layerBack;
    Load(layerBack, layerBytes);
    EXPECT_EQ(layerBack.Control().m_gridStyle, 2);
    EXPECT_EQ(layerBack.Control().m_plotColor2, 0xFF123456u);
    VNPlotLayer layerCut;
    layerCut.m_uniqueName = L"keep";
    const auto before = Store(layerCut);
    EXPECT_THROW(Load(layerCut, std::vector<uint8_t>(layerBytes.begin(), layerBytes.end() - 2)), GArchiveException);
    EXPECT_EQ(Store(layerCut), before);
}

TEST(PlotLayer, CopyPlotSettingsTakesThePlotsLookAndNothingElse)
{
    // Every setting the copy takes differs from its default in the source.
    VNPlotLayer from;
    GaugeV3::GPlotControl& a = from.Control();
    a.m_percentSamples = 1;
    a.m_backColor1 = 0xFF102030;
    a.m_backColor2 = 0xFF405060;
    a.m_backFillType = 4;
    a.m_plotColor1 = 0xFF708090;
    a.m_plotColor2 = 0xFFA0B0C0;
    a.m_plotFillType = 11;
    a.m_gridColor = 0xFF0000FF;
    a.m_gridWidth = 1.5;
    a.m_gridStyle = 6;
    a.m_mirrored = 1;
    static_cast<Gdiplus::RectF&>(a.m_plotArea) = Gdiplus::RectF(1.5f, 2.5f, 60.5f, 40.5f);
    from.AppendChild(new VNMbPlotAxesX());
    from.m_xAxisCopy.m_majorCount = 9;

    VNXYPlotLayer to;
    auto* axis = new VNMbPlotAxesX();
    to.AppendChild(axis);
    to.CopyPlotSettings(from);
    EXPECT_EQ(to.Control().m_xyMode, 1) << "an X-Y layer stays one";
    EXPECT_EQ(to.Control().m_percentSamples, 1);
    EXPECT_EQ(to.GetChildCount(), 1);
    EXPECT_EQ(to.FindXAxis(), axis) << "the children and their registration stay";
    EXPECT_EQ(to.m_xAxisCopy.m_majorCount, 6) << "the settings copies stay";
    // The rest of the byte form is the source's.
    to.Control().m_xyMode = 0;
    to.m_typeId = from.m_typeId;
    to.m_baseName = from.m_baseName;
    EXPECT_EQ(Store(to), Store(from));
}

TEST(PlotMembers, ElementsDrawOnTheirOwn)
{
    VNGlotLayerEx layer;
    layer.m_pixelRect = Gdiplus::RectF(0, 0, 120, 80);
    layer.Control().m_backColor1 = layer.Control().m_backColor2 = 0xFF202020;
    auto* channel = new VNMbPlotChannel();
    channel->FillDemoData(0);
    layer.AppendChild(channel);
    Canvas c(120, 80);
    channel->Draw(c.g.get());
    EXPECT_TRUE(c.Is(2, 2, 0xFF202020, 4));
    EXPECT_GT(Count(c, 0xFFFF0000, 0, 0, 120, 80), 10);
    auto* legend = new VNMbPlotLegend();
    legend->m_channels.resize(1);
    layer.AppendChild(legend);
    Canvas l(120, 80);
    legend->Draw(l.g.get());
    EXPECT_TRUE(l.Is(2, 2, 0xFF202020, 4));
    auto* axis = new VNMbPlotAxesY();
    layer.AppendChild(axis);
    Canvas a(120, 80);
    axis->Draw(a.g.get());
    EXPECT_TRUE(a.Is(2, 2, 0xFF202020, 4));
    // Without a layer: nothing.
    VNMbPlotChannel loose;
    Canvas n(20, 20);
    loose.Draw(n.g.get());
    EXPECT_TRUE(InkOf(n, 0).Empty());
}

TEST(PlotMembers, PlotRootInTheDisplayEngine)
{
    Plot plot;
    plot.AddChannel(0xFFFF0000, 30);
    auto* second = new VNPlotLayer();
    plot.root->AddLayer(second);
    CRootDisplay display;
    display.m_root = std::move(plot.root);
    display.m_width = display.m_height = 200;
    display.Build();
    EXPECT_EQ(display.m_drawList.size(), 2u);
    EXPECT_TRUE(display.m_values.empty());
    EXPECT_EQ(display.GetLiveMembers().size(), 1u);
    EXPECT_TRUE(display.StepValues({{L"Channel1", 5}}));
    Canvas c(200, 200);
    display.Draw(c.g.get());
    EXPECT_FALSE(InkOf(c).Empty());
}
