// The readout combinations and the real-time plots: members, the readout's
// thumbnail value, the plot control and the demonstration channels.

#include "factories/PresetsReadout.h"
#include "model/FrameMembers.h"
#include "model/GGroup.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/PlotLayers.h"
#include "model/PlotMembers.h"
#include "model/ReadoutMember.h"
#include "tests/factories/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GGauge;
using factory_test::Layers;
using factory_test::MemberAt;
using factory_test::TypeIds;

TEST(ReadoutPresets, ReadoutLayerComesFirstAndShowsTheDemoValue)
{
    // One row per readout preset. All of them keep the readout alone in layer 0, so the loop can
    // fetch it at layer 0, index 0 without knowing the preset.
    struct Case {
        const char* name;
        std::unique_ptr<CAtomBase> preset;
        Layers expected;
        Gdiplus::RectF readoutRect;
    };
    Case cases[] = {
        {"7Led", std::make_unique<CLibNumerical_7Led>(), {{GT_NUMERICAL_LED}, {GT_FRAME_RECT}}, {8, 32, 84, 36}},
        {"circular",
         std::make_unique<CLibCombo_CircularAnd7Led>(),
         {{GT_NUMERICAL_LED},
          {GT_FRAME_RECT},
          {GT_CAP, GT_NEEDLE_ROUND, GT_RANGE_CIRCULAR_ADOM, GT_SCALES_TEXT_ROUND, GT_SCALES_ROUND, GT_SCALES_ROUND,
           GT_RANGE_ROUND, GT_FRAME_ROUND}},
         {25, 71, 51, 13}},
        {"linear",
         std::make_unique<CLibCombo_LinearAnd7Led>(),
         {{GT_NUMERICAL_LED},
          {GT_NEEDLE_MARKER_LINE, GT_SCALES_TEXT_LINE, GT_SCALES_LINE, GT_SCALES_LINE, GT_RANGE_LINEAR_RECT},
          {GT_FRAME_RECT}},
         {21, 36, 58, 14}},
    };
    for (Case& c : cases) {
        // The same preset object is built three times, so an earlier build or thumbnail call must
        // not change the next tree. The members, the rectangle and the italic digits must be the
        // same for each of the three styles.
        for (int style : {0, 7, 12}) {
            std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, style));
            EXPECT_EQ(TypeIds(root.get()), c.expected) << c.name;
            EXPECT_TRUE(dynamic_cast<GGroupLayer*>(root->GetLayer(0))->m_rect.Equals(c.readoutRect)) << c.name;
            auto* led = MemberAt<GMbNumericalLed>(root.get(), 0, 0);
            ASSERT_NE(led, nullptr);
            EXPECT_EQ(led->m_italic, 1) << c.name << " style " << style;
            c.preset->PrepareThumbnail(root.get());
            // The demonstration value is checked anew on each tree, as every Create starts with a
            // new readout.
            EXPECT_DOUBLE_EQ(led->GetValue(), 1980.2) << c.name;
        }
    }
}

TEST(ReadoutPresets, CombinationLiterals)
{
    // This test calls Build directly, where the one above goes through Create, and looks at single
    // settings.
    std::unique_ptr<GDataRoot> circular(CLibCombo_CircularAnd7Led().Build(160, 160, 0));
    auto* dial = dynamic_cast<GGroupLayer*>(circular->GetLayer(2));
    // The dial starts at 60 and sweeps 240 degrees, so it ends at 300, and its 11 majors lie 24
    // degrees apart.
    EXPECT_EQ(dial->m_startAngle, 60.0);
    EXPECT_EQ(dial->m_sweep, 240.0);
    EXPECT_EQ(dial->m_majorTickCount, 11);
    auto* plate = MemberAt<GMemberFrameRect>(circular.get(), 1, 0);
    EXPECT_EQ(plate->m_style, FS_ROUND_RECT_RING3);
    EXPECT_DOUBLE_EQ(plate->m_rim.m_rimWidth, 6.5);
    EXPECT_EQ(plate->m_fill.m_color2, 0xFF545454u);
    // Index 7 is the last of the eight members in the dial's layer, the round frame that serves as
    // its face.
    auto* face = MemberAt<GMemberFrameRound>(circular.get(), 2, 7);
    EXPECT_EQ(face->m_style, FS_ELLIPSE);
    EXPECT_EQ(face->m_rim.m_color1, 0x6483B8FFu);

    std::unique_ptr<GDataRoot> linear(CLibCombo_LinearAnd7Led().Build(160, 160, 0));
    EXPECT_EQ(dynamic_cast<GGroupLayer*>(linear->GetLayer(1))->m_orientation, 0);
    auto* marker = MemberAt<GMemberNeedleMarkerLine>(linear.get(), 1, 0);
    EXPECT_EQ(marker->m_style, 2); // MS_TRIANGLE
    EXPECT_DOUBLE_EQ(marker->m_width, 8.0);
    EXPECT_EQ(marker->m_anchorMode, 0);
}

TEST(PlotPresets, DemoChartWithThreeChannelsFromThePool)
{
    // The preset is kept in a variable because it is asked for its caption and then builds two
    // trees, the second with another style at the end of the test.
    CLibPlot2 preset;
    EXPECT_EQ(preset.GetCaption(), CString(L"Plot"));
    std::unique_ptr<GDataRoot> root(preset.Create(200, 200, 0));
    EXPECT_EQ(root->m_mode, 1);
    ASSERT_EQ(root->GetLayerCount(), 1);
    // A plot has a layer class of its own, which carries the control with the plot area, grid and
    // background. The axes, legend and channels are ordinary members of that layer.
    auto* layer = dynamic_cast<VNPlotLayer*>(root->GetLayer(0));
    ASSERT_NE(layer, nullptr);
    // A reference into the layer, so it is valid only as long as root lives.
    const GaugeV3::GPlotControl& control = layer->Control();
    EXPECT_TRUE(control.m_plotArea.Equals(Gdiplus::RectF(10.5f, 36, 78, 26)));
    EXPECT_EQ(control.m_gridStyle, 1);
    EXPECT_EQ(control.m_gridColor, 0xFF808080u);
    EXPECT_EQ(control.m_percentSamples, 1);
    EXPECT_EQ(control.m_backColor1, 0xFF000000u); // as constructed

    // The positions used below are 2 for the y label, 3 and 4 for the axes, 5 for the legend and 6
    // to 8 for the channels. A member added before them moves them all.
    EXPECT_EQ(layer->GetChildCount(), 9);
    auto* yLabel = MemberAt<GMemberLabel>(root.get(), 0, 2);
    EXPECT_EQ(yLabel->m_text, CString(L"Y Axis"));
    EXPECT_EQ(yLabel->m_angle, 270.0);
    EXPECT_EQ(yLabel->m_x, -125.0);
    auto* xAxis = MemberAt<VNMbPlotAxesX>(root.get(), 0, 3);
    EXPECT_EQ(xAxis->m_settings.m_majorCount, 11);
    EXPECT_EQ(xAxis->m_settings.m_minorCount, 3);
    EXPECT_EQ(xAxis->m_settings.m_axisOffset, -2.0);
    auto* yAxis = MemberAt<VNMbPlotAxesY>(root.get(), 0, 4);
    EXPECT_EQ(yAxis->m_settings.m_majorCount, 6);
    EXPECT_EQ(yAxis->m_settings.m_labelOffset, 2.0);
    EXPECT_EQ(MemberAt<VNMbPlotLegend>(root.get(), 0, 5)->m_settings.m_horizontalOffset, -3.5);

    struct Channel {
        const wchar_t* name;
        Gdiplus::ARGB colour;
        int lineStyle;
        // Only the number of samples is compared, not their values, and it differs from channel to
        // channel.
        size_t samples;
    };
    const Channel expected[] = {
        {L"CH1", 0xFFFF0000, 0, 15}, {L"CH2", 0xFF00FFFF, 1, 16}, {L"CH3", 0xFFFFFF00, 0, 8}};
    for (int i = 0; i < 3; ++i) {
        auto* channel = MemberAt<VNMbPlotChannel>(root.get(), 0, 6 + i);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->m_settings.m_name, CString(expected[i].name));
        EXPECT_EQ(channel->m_settings.m_color, expected[i].colour);
        EXPECT_EQ(channel->m_settings.m_lineStyle, expected[i].lineStyle);
        EXPECT_EQ(channel->m_settings.m_samples.size(), expected[i].samples);
    }

    // The first tree is still alive when the second is built, and all nine members must match it.
    // A build may therefore not use up the demonstration data, and style 3 may not change
    // anything.
    std::unique_ptr<GDataRoot> other(preset.Create(200, 200, 3));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(factory_test::Bytes(*root->GetLayer(0)->GetChild(i)),
                  factory_test::Bytes(*other->GetLayer(0)->GetChild(i)));
}

// This chart sets its colours itself: tick and legend texts are black for the light background,
// and both channels have fixed colours. It has 11 members, two more than the other plot, with the
// y axis at 7, the legend at 8 and the channels at 9 and 10.
TEST(PlotPresets, LightReportWithFixedColours)
{
    std::unique_ptr<GDataRoot> root(CLibPlot3().Create(160, 160, 0));
    auto* layer = dynamic_cast<VNPlotLayer*>(root->GetLayer(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Control().m_backFillType, 1);
    EXPECT_EQ(layer->Control().m_plotFillType, 3);
    EXPECT_EQ(layer->Control().m_backColor2, 0xFFE6E6FAu);
    EXPECT_EQ(layer->GetChildCount(), 11);
    EXPECT_EQ(MemberAt<GMemberLabel>(root.get(), 0, 5)->m_text, CString(L"(units/hour)"));
    EXPECT_EQ(MemberAt<VNMbPlotAxesY>(root.get(), 0, 7)->m_settings.m_tickColor, 0xFF000000u);
    EXPECT_EQ(MemberAt<VNMbPlotLegend>(root.get(), 0, 8)->m_settings.m_fontColor, 0xFF000000u);
    EXPECT_EQ(MemberAt<VNMbPlotChannel>(root.get(), 0, 9)->m_settings.m_color, 0xFFC83787u);
    EXPECT_EQ(MemberAt<VNMbPlotChannel>(root.get(), 0, 10)->m_settings.m_color, 0xFF008000u);
    EXPECT_EQ(MemberAt<VNMbPlotChannel>(root.get(), 0, 10)->m_settings.m_samples.size(), 8u);
}

} // namespace
