/*
 * Builds the two pages for colour bands on round dials: for each a table of rows, a sample band
 * and a provider of three placement thumbnails. Both providers lay out the same small dial with
 * SampleDial and draw ReferenceCircle over the band, so a placement is seen as a shift against
 * that circle. The rows bind single fields, except for the background band's width, where one edit
 * stands for two ends.
 */
#include "settings/PageRangeRound.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMbRangeCircularAdom;
using GGauge::GMemberRangeRound;

constexpr CFuncElementOptions::Grid kPlacementGrid{10, 3, 116, 102, 96, 96};
constexpr int kNoBorder = 5;
// Shared by the thumbnail bands and the reference circle. If the two differed, the circle would no
// longer mark the radius a placement is judged against.
constexpr double kSampleRadius = 36;

// A round dial of five major ticks over the layer's default sweep.
void SampleDial(GGauge::GGroupLayerEx& layer, int, int w, int h)
{
    layer.m_pixelRect = Gdiplus::RectF(0, 6, float(w), float(h - 12));
    layer.m_orientation = 0;
    layer.m_majorTickCount = 5;
    // From 30 the sweep reaches 330, leaving 60 of the full 360 open.
    layer.m_startAngle = 30;
    layer.m_sweep = 300;
}

// The thin circle the placements are seen against.
void ReferenceCircle(Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, int, int)
{
    // A band one unit wide serves as the circle, so it follows the same layer geometry as the band
    // under it. It lives for this call alone, and SetLayer has to come before Draw, which needs
    // the layer to place the circle.
    GMemberRangeRound circle;
    circle.m_startWidth = circle.m_endWidth = 1;
    circle.m_radius = kSampleRadius;
    circle.m_border.m_style = 4;
    circle.m_border.m_width = 1;
    circle.m_border.m_color = 0xA0787878;
    circle.m_fill.m_fillType = 11;
    circle.SetLayer(&layer);
    circle.Draw(g);
}

// The slider ends at 36 although up to 500 may be typed; the sample's radius of 42.5 is already
// past the slider's end.
constexpr NumberLimits kRadiusLimits = Limits(1).Clamp(0, 500).Slider(105, 1, 36);
constexpr NumberLimits kWidthLimits = Limits(1).Clamp(0, 500).Slider(100, 1, 25);

// The colour order is fixed at 0, because a round dial has no horizontal or vertical direction to
// follow; neither table here asks for the orientation.
template <class T>
typename Rows<T>::BackgroundOptions BandBackground()
{
    return {.colorOrder = 0, .noFill = true, .writesPlacement = false};
}

// --- the background band ------------------------------------------------------------

using RoundRow = Rows<GMemberRangeRound>;

// One width shown from the start and written to both ends.
PageRow<GMemberRangeRound> BothWidths(int id)
{
    // Starts as an ordinary row on the start width, then replaces two of its functions. With
    // widths 8 and 20 the edit shows 8, and entering 10 stores 10 and 10. Copying takes each end
    // from the source, so an uneven pair arrives as 8 and 20; copying the start alone would leave
    // the other end behind.
    PageRow<GMemberRangeRound> row = RoundRow::Number(id, &GMemberRangeRound::m_startWidth, kWidthLimits);
    row.setNumber = [](GMemberRangeRound& band, double v) { band.m_startWidth = band.m_endWidth = v; };
    row.copyField = [](GMemberRangeRound& to, GMemberRangeRound& from) {
        to.m_startWidth = from.m_startWidth;
        to.m_endWidth = from.m_endWidth;
    };
    return row;
}

GGauge::GObject* SampleRangeRound(GGauge::GDataRoot& root, int)
{
    auto* band = AddInOwnLayer<GMemberRangeRound>(root);
    band->m_edgeAlignment = 2;
    band->m_startWidth = band->m_endWidth = 11.5;
    band->m_radius = 42.5;
    band->m_border.m_style = 3;
    band->m_border.m_width = 1.5f;
    band->m_border.m_color = 0xFF405060;
    band->m_fill.m_fillType = 6;
    band->m_fill.m_color1 = 0xFFF0A030;
    band->m_fill.m_color2 = 0xFF2050B0;
    return band;
}

const PageTable<GMemberRangeRound> kRangeRoundPage = {
    .templateId = CDlgSetting_Range_Round::kTemplate,
    .rows =
        {
            RoundRow::Picker(233, &GMemberRangeRound::m_edgeAlignment,
                             [](GMemberRangeRound&, const PageContext&) { return new CFuncRangeRoundPlacement; }),
            BothWidths(248),
            RoundRow::Number(250, &GMemberRangeRound::m_radius, kRadiusLimits),
            RoundRow::Border(254, &GMemberRangeRound::m_border),
            RoundRow::Background(255, &GMemberRangeRound::m_fill, BandBackground<GMemberRangeRound>()),
        },
    .sample = &SampleRangeRound,
};

// --- the decorated band -------------------------------------------------------------

using AdomRow = Rows<GMbRangeCircularAdom>;

GGauge::GObject* SampleRangeRoundAdom(GGauge::GDataRoot& root, int)
{
    auto* band = AddInOwnLayer<GMbRangeCircularAdom>(root);
    band->m_edgeAlignment = 2;
    band->m_radius = 44.5;
    // The ends are unequal, since this page has an edit for each.
    band->m_startWidth = 6.5;
    band->m_endWidth = 13.5;
    band->m_percentStart = 22.5;
    band->m_percentLength = 35.5;
    band->m_border.m_style = 0;
    band->m_border.m_width = 2.5f;
    band->m_border.m_color = 0xFF803040;
    band->m_fill.m_fillType = 1;
    band->m_fill.m_color1 = 0xFF30C0A0;
    band->m_fill.m_color2 = 0xFFC03060;
    return band;
}

// Here 248 writes the start width alone and 249 the end width, unlike 248 on the background band's
// page, which writes both.
const PageTable<GMbRangeCircularAdom> kRangeRoundAdomPage = {
    .templateId = CDlgSetting_Range_Round_Adom2::kTemplate,
    .rows =
        {
            AdomRow::Picker(233, &GMbRangeCircularAdom::m_edgeAlignment,
                            [](GMbRangeCircularAdom&, const PageContext&) { return new CFuncCircularRangePlacement; }),
            AdomRow::Number(250, &GMbRangeCircularAdom::m_radius, kRadiusLimits),
            AdomRow::Number(248, &GMbRangeCircularAdom::m_startWidth, kWidthLimits),
            AdomRow::Number(249, &GMbRangeCircularAdom::m_endWidth, kWidthLimits),
            AdomRow::Number(1008, &GMbRangeCircularAdom::m_percentStart,
                            Limits(1).Clamp(-500, 500).Slider(101, 0, 100)),
            AdomRow::Number(1009, &GMbRangeCircularAdom::m_percentLength,
                            Limits(1).Clamp(-100, 100).Slider(101, 0, 100)),
            AdomRow::Border(254, &GMbRangeCircularAdom::m_border),
            AdomRow::Background(255, &GMbRangeCircularAdom::m_fill, BandBackground<GMbRangeCircularAdom>()),
        },
    .sample = &SampleRangeRoundAdom,
};

} // namespace

// Equal widths keep the band even all round, which leaves the edge alignment, taken from the
// option id, as the one difference between the three pictures.
CFuncRangeRoundPlacement::CFuncRangeRoundPlacement()
    : CFuncElementOptions(kPlacementGrid, {0, 1, 2}, &SampleDial, [](int id) -> GGauge::GMember* {
          auto* band = new GMemberRangeRound;
          band->m_startWidth = band->m_endWidth = 15;
          band->m_radius = kSampleRadius;
          band->m_edgeAlignment = id;
          band->m_border.m_style = kNoBorder;
          band->m_fill.m_fillType = 0;
          band->m_fill.m_color1 = 0xA062A0F3;
          return band;
      })
{
    WithGuide(GuideOrder::AfterElement, &ReferenceCircle);
}

CFuncCircularRangePlacement::CFuncCircularRangePlacement()
    : CFuncElementOptions(kPlacementGrid, {0, 1, 2}, &SampleDial, [](int id) -> GGauge::GMember* {
          auto* band = new GMbRangeCircularAdom;
          band->m_rangeKind = GGauge::RK_PERCENT;
          // A start of 30 and a length of 60 cover 30 to 90 percent of the dial, while the widths
          // below, 8 and 20, make the taper visible.
          band->m_percentStart = 30;
          band->m_percentLength = 60;
          band->m_startWidth = 8;
          band->m_endWidth = 20;
          band->m_radius = kSampleRadius;
          band->m_edgeAlignment = id;
          band->m_border.m_style = kNoBorder;
          band->m_fill.m_fillType = 5;
          band->m_fill.m_color1 = 0xFFFFFFFF;
          band->m_fill.m_color2 = 0xFF418CF0;
          return band;
      })
{
    WithGuide(GuideOrder::AfterElement, &ReferenceCircle);
}

CDlgSetting_Range_Round::CDlgSetting_Range_Round() : CBoundPage(kRangeRoundPage) {}

CDlgSetting_Range_Round_Adom2::CDlgSetting_Range_Round_Adom2() : CBoundPage(kRangeRoundAdomPage) {}

CDlgSettingBase* NewRangeRoundPage()
{
    return new CDlgSetting_Range_Round;
}

CDlgSettingBase* NewRangeRoundAdomPage()
{
    return new CDlgSetting_Range_Round_Adom2;
}
