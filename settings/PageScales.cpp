/*
 * Builds the pages for the tick marks of round and straight scales. Each table binds the scale's
 * fields to control ids and adds rules that show or hide controls by the state of the sub-tick
 * box. The style and placement pickers take their pictures from four providers, which share the
 * layer set-up in RoundLayer and LineLayer. A provider sets up the layer, makes one scale per
 * option id and, for placements, draws a guide to judge them against.
 */
#include "settings/PageScales.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/RangeBands.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Pen.h"
#include "settings/PageMakers.h"

#include <memory>

namespace {

using GGauge::GMemberScalesLine;
using GGauge::GMemberScalesRound;

// Styles 0 to 13, fourteen in all, then the user picture as a fifteenth cell at the end. Both
// style providers use this list, so the order is the same on either page, and each id is handed to
// SetStyle as it stands.
std::vector<int> TickStyleIds()
{
    std::vector<int> ids;
    for (int style = 0; style <= 13; ++style)
        ids.push_back(style);
    ids.push_back(CFuncElementOptions::kUserPictureOption);
    return ids;
}

// Leaves the start angle and sweep alone, so the thumbnails show the layer's own defaults.
void RoundLayer(GGauge::GGroupLayerEx& layer, Gdiplus::RectF rect)
{
    layer.m_pixelRect = rect;
    layer.m_orientation = 0;
    layer.m_majorTickCount = 9;
}

// The inset applies to horizontal layers only: w = 120 with an inset of 15 puts the scale from 15
// to 105. A vertical layer has a fixed margin of 10, so h = 120 gives 10 to 110.
void LineLayer(GGauge::GGroupLayerEx& layer, bool vertical, int w, int h, float horizontalInset)
{
    layer.m_majorTickCount = 5;
    if (vertical) {
        layer.m_pixelRect = Gdiplus::RectF(0, 10, float(w), float(h - 20));
        layer.m_orientation = 2;
    } else {
        layer.m_pixelRect = Gdiplus::RectF(horizontalInset, 0, float(w) - 2 * horizontalInset, float(h));
        layer.m_orientation = 0;
    }
}

// --- the sub-tick switch, as rules ----------------------------------------------

template <class T>
bool SubTicksOn(const RuleView<T>& v)
{
    return v.Checked(kSubTickBox);
}

template <class T>
int& TickSet(T& scale)
{
    // Returns a reference, so one function lets a row both read and write the number. The rows
    // take a function here because the field sits inside m_tick, which a single member pointer
    // cannot reach.
    return scale.m_tick.m_tickSet;
}

template <class T>
int& MinorsPerMajor(T& scale)
{
    return scale.m_tick.m_minorsPerMajor;
}

constexpr NumberLimits kWidthLimits = Limits(1).Clamp(0, 500).Slider(100, 1, 25);
constexpr NumberLimits kLengthLimits = Limits(1).Clamp(0, 500).Slider(100, 1, 36);
// The lowest count is 1: sub-ticks are turned off by the box, through m_tickSet, and not by a
// count of 0.
constexpr NumberLimits kCountLimits = Limits(0).Clamp(1, 100).Slider(70, 1, 10);

// --- round scale -----------------------------------------------------------------

constexpr int kShowFirstBox = 1005;
constexpr int kShowLastBox = 1010;
constexpr int kShowFirstCaption = 1011;
constexpr int kShowLastCaption = 1012;

GGauge::GObject* SampleRoundScale(GGauge::GDataRoot& root, int)
{
    auto* scale = AddInOwnLayer<GMemberScalesRound>(root);
    scale->SetStyle(3);
    scale->m_tickWidth = 4.5;
    scale->m_tickLength = 12;
    scale->m_radius = 42;
    scale->m_anchorMode = 2;
    // With sub-ticks on, the rules show their count and hide the boxes for the first and last
    // tick, although both of those fields are given values below.
    scale->m_tick.m_tickSet = 1;
    scale->m_tick.m_minorsPerMajor = 4;
    scale->m_includeFirst = 0;
    scale->m_includeLast = 0;
    scale->m_border.m_style = 1;
    scale->m_border.m_width = 0.5f;
    scale->m_border.m_color = 0xFF203040;
    scale->m_fill.m_fillType = 6;
    scale->m_fill.m_color1 = 0xFFF08020;
    scale->m_fill.m_color2 = 0xFF602000;
    scale->m_fill.m_pictureMode = 101;
    return scale;
}

using RoundRow = Rows<GMemberScalesRound>;
// The two rules are opposites on the same box: ticked, it brings up the sub-tick count and its
// caption; cleared, the four controls for the first and last tick. One group is on view at a time,
// and a control added to either group must be listed in its rule to follow the switch.
const PageTable<GMemberScalesRound> kRoundScalePage = {
    .templateId = CDlgSetting_Scales_Round::kTemplate,
    .pictureStyle = PictureStyle::Plain,
    // The background panel's mode follows the style switch only.
    .styleKindOnLoad = false,
    .rows =
        {
            RoundRow::StylePicker(232, [](GMemberScalesRound&, const PageContext&) { return new CFuncCircularScalesStyle; }),
            RoundRow::Picker(233, &GMemberScalesRound::m_anchorMode,
                             [](GMemberScalesRound&, const PageContext&) { return new CFuncCircularScalesPlacement; }),
            RoundRow::Number(246, &GMemberScalesRound::m_tickWidth, kWidthLimits),
            RoundRow::Number(248, &GMemberScalesRound::m_tickLength, kLengthLimits),
            RoundRow::Number(250, &GMemberScalesRound::m_radius, Limits(1).Clamp(0, 1000).Slider(110, 10, 80)),
            RoundRow::Check(kSubTickBox, &TickSet<GMemberScalesRound>),
            RoundRow::Number(kSubTickCountEdit, &MinorsPerMajor<GMemberScalesRound>, kCountLimits),
            RoundRow::Check(kShowFirstBox, &GMemberScalesRound::m_includeFirst),
            RoundRow::Check(kShowLastBox, &GMemberScalesRound::m_includeLast),
            RoundRow::Border(254, &GMemberScalesRound::m_border),
            RoundRow::Background(255, &GMemberScalesRound::m_fill),
        },
    .rules =
        {
            {{kSubTickCountCaption, kSubTickCountEdit}, RuleEffect::Shown, &SubTicksOn<GMemberScalesRound>},
            {{kShowFirstBox, kShowLastBox, kShowFirstCaption, kShowLastCaption},
             RuleEffect::Shown,
             [](const RuleView<GMemberScalesRound>& v) { return !SubTicksOn(v); }},
        },
    .sample = &SampleRoundScale,
};

// --- linear scale ----------------------------------------------------------------

GGauge::GObject* SampleLineScale(GGauge::GDataRoot& root, int)
{
    // The layer is built by hand because it needs a rectangle of its own, 90 by 30 and centred on
    // 50, 50 (5 + 45 and 35 + 15). It joins the root before the scale is added to it.
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    layer->m_orientation = 0;
    layer->m_rect = Gdiplus::RectF(5, 35, 90, 30);
    auto* scale = new GMemberScalesLine;
    root.AddMember(layer, scale);
    scale->SetStyle(2);
    scale->m_width = 3.5;
    scale->m_length = 6;
    scale->m_offset = -4.5;
    scale->m_anchorMode = 2;
    scale->m_tick.m_tickSet = 1;
    scale->m_tick.m_minorsPerMajor = 4;
    scale->m_border.m_style = 1;
    scale->m_border.m_width = 0.5f;
    scale->m_border.m_color = 0xFF203040;
    scale->m_fill.m_fillType = 3;
    scale->m_fill.m_color1 = 0xFFF08020;
    scale->m_fill.m_color2 = 0xFF602000;
    scale->m_fill.m_pictureMode = 101;
    return scale;
}

using LineRow = Rows<GMemberScalesLine>;
// Asks for the orientation, which both pickers and the background's colour order use. This page
// has no boxes for the first and last tick, so its one rule deals with the sub-tick count alone.
const PageTable<GMemberScalesLine> kLineScalePage = {
    .templateId = CDlgSetting_Scales_Line::kTemplate,
    .pictureStyle = PictureStyle::Plain,
    .orientation = true,
    .rows =
        {
            LineRow::StylePicker(232, [](GMemberScalesLine&, const PageContext& c) { return new CFuncLineScalesStyle(c.vertical); }),
            LineRow::Picker(233, &GMemberScalesLine::m_anchorMode,
                            [](GMemberScalesLine&, const PageContext& c) { return new CFuncLineScalesPlacement(c.vertical); }),
            LineRow::Number(246, &GMemberScalesLine::m_width, kWidthLimits),
            LineRow::Number(248, &GMemberScalesLine::m_length, kLengthLimits),
            LineRow::Number(250, &GMemberScalesLine::m_offset, Limits(1).Clamp(-500, 500).Slider(110, -55, 55)),
            LineRow::Check(kSubTickBox, &TickSet<GMemberScalesLine>),
            LineRow::Number(kSubTickCountEdit, &MinorsPerMajor<GMemberScalesLine>, kCountLimits),
            LineRow::Border(254, &GMemberScalesLine::m_border),
            LineRow::Background(255, &GMemberScalesLine::m_fill, {.colorOrder = kColorOrderByOrientation}),
        },
    .rules =
        {
            {{kSubTickCountCaption, kSubTickCountEdit}, RuleEffect::Shown, &SubTicksOn<GMemberScalesLine>},
        },
    .sample = &SampleLineScale,
};

} // namespace

// Draws the circle as a band one unit wide, so that it follows the same layer geometry as the
// ticks. The band is a local, tied to the layer by SetLayer, which has to come before Draw. The
// radius must equal that of the scale shown for the guide to mean anything.
void DrawGuideArc(Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, double radius)
{
    GGauge::GMemberRangeRound arc;
    arc.m_startWidth = 1;
    arc.m_endWidth = 1;
    arc.m_radius = radius;
    arc.m_border.m_style = 4;
    arc.m_border.m_width = 1;
    arc.m_border.m_color = 0xA0787878;
    arc.m_fill.m_fillType = 11;
    arc.SetLayer(&layer);
    arc.Draw(g);
}

CFuncCircularScalesStyle::CFuncCircularScalesStyle()
    : CFuncElementOptions(
          Grid{10, 4, 86, 78, 70, 70}, TickStyleIds(),
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              RoundLayer(layer, Gdiplus::RectF(6, 3, float(w - 12), float(h - 6)));
          },
          [](int style) -> GGauge::GMember* {
              auto* scale = new GMemberScalesRound;
              // SetStyle goes first, so the sizes and colours below stand whatever it changes. The
              // other scale thumbnails keep the same order.
              scale->SetStyle(style);
              scale->m_tickWidth = 11;
              scale->m_tickLength = 22;
              scale->m_border.m_style = 5;
              scale->m_fill.m_fillType = 0;
              scale->m_fill.m_color1 = scale->m_fill.m_color2 = 0xFF418CF0;
              return scale;
          })
{
}

CFuncCircularScalesPlacement::CFuncCircularScalesPlacement()
    : CFuncElementOptions(
          Grid{10, 3, 86, 78, 70, 70}, {0, 1, 2},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              RoundLayer(layer, Gdiplus::RectF(0, 3, float(w), float(h - 6)));
          },
          [](int placement) -> GGauge::GMember* {
              auto* scale = new GMemberScalesRound;
              // Style 0 is used for all three placements, so these pictures stay the same when
              // another tick style is picked.
              scale->SetStyle(0);
              scale->m_anchorMode = placement;
              scale->m_tickWidth = 8;
              scale->m_tickLength = 15;
              // The same 36 is passed to DrawGuideArc below. Change both together, or the ticks
              // will be shown against the wrong circle.
              scale->m_radius = 36;
              scale->m_border.m_style = 5;
              scale->m_fill.m_fillType = 0;
              scale->m_fill.m_color1 = 0xA062A0F3;
              scale->m_fill.m_color2 = 0xFF808080;
              return scale;
          })
{
    WithGuide(GuideOrder::AfterElement,
              [](Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, int, int) { DrawGuideArc(g, layer, 36); });
}

// Vertical cells are tall and take larger ticks, 15 by 36 against 12 by 26. The callbacks capture
// the argument and not m_vertical, which is still unset while the base is being built.
CFuncLineScalesStyle::CFuncLineScalesStyle(bool vertical)
    : CFuncElementOptions(vertical ? Grid{10, 5, 70, 130, 50, 120} : Grid{10, 4, 140, 60, 120, 50}, TickStyleIds(),
                          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
                              LineLayer(layer, vertical, w, h, 15);
                          },
                          [vertical](int style) -> GGauge::GMember* {
                              auto* scale = new GMemberScalesLine;
                              scale->SetStyle(style);
                              scale->m_anchorMode = 1;
                              scale->m_offset = 0;
                              scale->m_width = vertical ? 15 : 12;
                              scale->m_length = vertical ? 36 : 26;
                              scale->m_border.m_style = 5;
                              scale->m_border.m_width = 1;
                              scale->m_border.m_color = 0x40000000;
                              scale->m_fill.m_fillType = 0;
                              scale->m_fill.m_color1 = 0xFF418CF0;
                              scale->m_fill.m_color2 = 0xFFFF0000;
                              return scale;
                          }),
      m_vertical(vertical ? 1 : 0)
{
}

// One grid serves both orientations; only the layer and its guide line turn. The cells come in the
// order 2, 1, 0, and each id becomes the anchor mode of its picture.
CFuncLineScalesPlacement::CFuncLineScalesPlacement(bool vertical)
    : CFuncElementOptions(Grid{10, 3, 86, 78, 70, 70}, {2, 1, 0},
                          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
                              LineLayer(layer, vertical, w, h, 12);
                          },
                          [](int placement) -> GGauge::GMember* {
                              auto* scale = new GMemberScalesLine;
                              scale->SetStyle(0);
                              scale->m_anchorMode = placement;
                              scale->m_width = 10;
                              scale->m_length = 25;
                              scale->m_offset = 0;
                              scale->m_border.m_style = 5;
                              scale->m_fill.m_fillType = 0;
                              scale->m_fill.m_color1 = 0xA062A0F3;
                              scale->m_fill.m_color2 = 0xFF808080;
                              return scale;
                          }),
      m_vertical(vertical ? 1 : 0)
{
    // The guide line goes under the ticks, drawn before smoothing.
    WithGuide(GuideOrder::BeforeSmoothing, [vertical](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        // The ends repeat LineLayer's margins, 10 for a vertical layer and the inset of 12 passed
        // above for a horizontal one, so the line is as long as the scale's area: w = 70 gives 12
        // to 58 for both. A margin changed in one place has to be changed in the other.
        Gdiplus::Pen pen(Gdiplus::Color(0xA0787878), 2);
        if (vertical)
            g->DrawLine(&pen, float(w) / 2, 10.0f, float(w) / 2, float(h - 10));
        else
            g->DrawLine(&pen, 12.0f, float(h) / 2, float(w - 12), float(h) / 2);
    });
}

CDlgSetting_Scales_Round::CDlgSetting_Scales_Round() : CScalesPage(kRoundScalePage) {}

CDlgSetting_Scales_Line::CDlgSetting_Scales_Line() : CScalesPage(kLineScalePage) {}

// Nothing here keeps the new page; the caller receives it through its base type and takes it over.
CDlgSettingBase* NewScalesRoundPage()
{
    return new CDlgSetting_Scales_Round;
}

CDlgSettingBase* NewScalesLinePage()
{
    return new CDlgSetting_Scales_Line;
}
