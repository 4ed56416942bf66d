/*
 * Builds the two pages for straight colour bands from tables of rows, together with the thumbnails
 * their pickers show. A picker row makes a CFuncElementOptions provider for the current
 * orientation; the provider prepares a miniature layer, makes one band per option id and, for
 * placements, adds a guide line. Option ids are the model's own numbers, so a placement id goes
 * straight into m_anchorMode. The decorated page steps in when its end shape changes: it replaces
 * the placement thumbnails first and lets the base class handle the change afterwards.
 */
#include "settings/PageRangeLine.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/gdiplus/Pen.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberRangeLinearAdom;
using GGauge::GMemberRangeLinearRect;

constexpr Gdiplus::ARGB kScaleLineColor = 0xA0787878;
// Alpha 0xA0, 160 of 255, lets a guide line drawn under the band show through it. The end shape
// thumbnails have no guide and use the opaque fill below.
constexpr Gdiplus::ARGB kPlacementFill = 0xA062A0F3;
constexpr Gdiplus::ARGB kStyleFill = 0xFF418CF0;
constexpr int kNoBorder = 5;

// The placement pickers' cells: wide for a horizontal band, tall for a
// vertical one.
CFuncElementOptions::Grid PlacementGrid(bool vertical)
{
    return vertical ? CFuncElementOptions::Grid{10, 3, 80, 130, 60, 120}
                    : CFuncElementOptions::Grid{10, 3, 140, 70, 120, 60};
}

// A band of the sample kind with no border and one solid colour.
template <class Band>
Band* SampleBand(double width, Gdiplus::ARGB color)
{
    auto* band = new Band;
    band->m_startWidth = width;
    band->m_border.m_style = kNoBorder;
    band->m_fill.m_fillType = 0;
    band->m_fill.m_color1 = color;
    return band;
}

void ScaleLine(Gdiplus::Graphics* g, float x1, float y1, float x2, float y2)
{
    Gdiplus::Pen pen(Gdiplus::Color(kScaleLineColor), 2);
    g->DrawLine(&pen, x1, y1, x2, y2);
}

// Edit limits shared by both pages.
constexpr NumberLimits kWidthLimits = Limits(1).Clamp(0, 500).Slider(100, 1, 25);
constexpr NumberLimits kOffsetLimits = Limits(1).Clamp(-500, 500).Slider(110, -55, 55);

// Ordering the colours by orientation goes with .orientation = true in both tables. It is a
// template because each Rows type has its own options type.
template <class T>
typename Rows<T>::BackgroundOptions BandBackground()
{
    // The picture placement is never written: these bands have no pictures.
    return {.colorOrder = kColorOrderByOrientation, .noFill = true, .writesPlacement = false};
}

// --- the background band ------------------------------------------------------------

using LineRow = Rows<GMemberRangeLinearRect>;

// Assigns each field that the rows of kRangeLinePage bind. A row added there without a value here
// would show the member's default in the sample.
GGauge::GObject* SampleRangeLine(GGauge::GDataRoot& root, int)
{
    auto* band = AddInOwnLayer<GMemberRangeLinearRect>(root, 0);
    band->m_anchorMode = 2;
    band->m_startWidth = 12.5;
    band->m_offset = -3.5;
    band->m_border.m_style = 1;
    band->m_border.m_width = 1.5f;
    band->m_border.m_color = 0xFF204080;
    band->m_fill.m_fillType = 3;
    band->m_fill.m_color1 = 0xFFE04030;
    band->m_fill.m_color2 = 0xFF30A050;
    return band;
}

const PageTable<GMemberRangeLinearRect> kRangeLinePage = {
    .templateId = CDlgSetting_Range_Line::kTemplate,
    .orientation = true,
    .rows =
        {
            LineRow::Picker(233, &GMemberRangeLinearRect::m_anchorMode,
                            [](GMemberRangeLinearRect&, const PageContext& context) {
                                return new CFuncRangeLinePlacement(context.vertical);
                            }),
            LineRow::Number(248, &GMemberRangeLinearRect::m_startWidth, kWidthLimits),
            LineRow::Number(250, &GMemberRangeLinearRect::m_offset, kOffsetLimits),
            LineRow::Border(254, &GMemberRangeLinearRect::m_border),
            LineRow::Background(255, &GMemberRangeLinearRect::m_fill, BandBackground<GMemberRangeLinearRect>()),
        },
    .sample = &SampleRangeLine,
};

// --- the decorated band -------------------------------------------------------------

using AdomRow = Rows<GMemberRangeLinearAdom>;

GGauge::GObject* SampleRangeLineAdom(GGauge::GDataRoot& root, int)
{
    auto* band = AddInOwnLayer<GMemberRangeLinearAdom>(root, 2);
    // The style goes first, so the assignments after it stand whatever SetStyle changes.
    band->SetStyle(2);
    band->m_anchorMode = 0;
    band->m_startWidth = 14.5;
    band->m_offset = 4.5;
    band->m_percentStart = 12.5;
    band->m_percentLength = 55.5;
    band->m_border.m_style = 2;
    band->m_border.m_width = 0.5f;
    band->m_border.m_color = 0xFF603020;
    band->m_fill.m_fillType = 4;
    band->m_fill.m_color1 = 0xFF2080C0;
    band->m_fill.m_color2 = 0xFFF0E020;
    return band;
}

// Ids 248 and 250 change places against the background band's table: here 250 edits the width and
// 248 the offset, so a row cannot be carried over by its id alone. The length of the share may be
// typed as low as -100, but its slider starts at 0.
const PageTable<GMemberRangeLinearAdom> kRangeLineAdomPage = {
    .templateId = CDlgSetting_Range_Line_Adom::kTemplate,
    .orientation = true,
    .rows =
        {
            AdomRow::StylePicker(232,
                                 [](GMemberRangeLinearAdom&, const PageContext& context) {
                                     return new CFuncLinearRangeStyle(context.vertical);
                                 }),
            AdomRow::Picker(233, &GMemberRangeLinearAdom::m_anchorMode,
                            [](GMemberRangeLinearAdom& band, const PageContext& context) {
                                return new CFuncLinearRangePlacement(context.vertical, band.m_style);
                            }),
            AdomRow::Number(250, &GMemberRangeLinearAdom::m_startWidth, kWidthLimits),
            AdomRow::Number(248, &GMemberRangeLinearAdom::m_offset, kOffsetLimits),
            AdomRow::Number(1008, &GMemberRangeLinearAdom::m_percentStart,
                            Limits(1).Clamp(-500, 500).Slider(101, 0, 100)),
            AdomRow::Number(1009, &GMemberRangeLinearAdom::m_percentLength,
                            Limits(1).Clamp(-100, 100).Slider(101, 0, 100)),
            AdomRow::Border(254, &GMemberRangeLinearAdom::m_border),
            AdomRow::Background(255, &GMemberRangeLinearAdom::m_fill, BandBackground<GMemberRangeLinearAdom>()),
        },
    .sample = &SampleRangeLineAdom,
};

} // namespace

// The list 2, 1, 0 is the order of the cells, each id being an anchor mode. The callbacks capture
// the parameter by value and do not read m_vertical: they are handed to the base constructor,
// which runs before that member is set.
CFuncRangeLinePlacement::CFuncRangeLinePlacement(bool vertical)
    : CFuncElementOptions(
          PlacementGrid(vertical), {2, 1, 0},
          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // With h = 120 the band's area runs from 14 to 106 and the guide from 10 to 110, so
              // the line shows 4 beyond each end. For a horizontal band with w = 120 it is 17 to
              // 103 against 12 to 108.
              layer.m_pixelRect = vertical ? Gdiplus::RectF(0, 14, float(w), float(h - 28))
                                           : Gdiplus::RectF(17, 0, float(w - 34), float(h));
              layer.m_orientation = vertical ? 2 : 0;
          },
          [](int id) -> GGauge::GMember* {
              auto* band = SampleBand<GMemberRangeLinearRect>(20, kPlacementFill);
              band->m_offset = 0;
              band->m_anchorMode = id;
              return band;
          }),
      m_vertical(vertical)
{
    WithGuide(GuideOrder::AfterElement, [vertical](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        if (vertical)
            ScaleLine(g, w / 2.0f, 10, w / 2.0f, float(h - 10));
        else
            ScaleLine(g, 12, h / 2.0f, float(w - 12), h / 2.0f);
    });
}

CFuncLinearRangeStyle::CFuncLinearRangeStyle(bool vertical)
    : CFuncElementOptions(
          vertical ? Grid{10, 5, 70, 100, 50, 90} : Grid{10, 5, 100, 60, 80, 50}, {0, 1, 2, 3, 4},
          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // The area is the middle 60 percent of the height or 80 percent of the width: h = 90
              // gives 18 to 72, w = 80 gives 8 to 72. The band fills that whole track, so no
              // percentages are set below.
              layer.m_pixelRect = vertical ? Gdiplus::RectF(0, 0.2f * h, float(w), 0.6f * h)
                                           : Gdiplus::RectF(0.1f * w, 0, 0.8f * w, float(h));
              layer.m_orientation = vertical ? 2 : 0;
          },
          [](int id) -> GGauge::GMember* {
              auto* band = SampleBand<GMemberRangeLinearAdom>(30, kStyleFill);
              band->m_anchorMode = 1;
              band->m_rangeKind = GGauge::RK_WHOLE_DIAL;
              band->SetStyle(id);
              return band;
          }),
      m_vertical(vertical)
{
}

CFuncLinearRangePlacement::CFuncLinearRangePlacement(bool vertical, int style)
    : CFuncElementOptions(
          PlacementGrid(vertical), {2, 1, 0},
          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // Inset on both axes: w = 120 leaves 24 to 96, while the guide spans 0.14 to 0.86 of
              // the width, 16.8 to 103.2. The line therefore sticks out past both ends of the band
              // that is drawn over it.
              layer.m_pixelRect = Gdiplus::RectF(0.2f * w, 0.2f * h, 0.6f * w, 0.6f * h);
              layer.m_orientation = vertical ? 2 : 0;
          },
          [style](int id) -> GGauge::GMember* {
              auto* band = SampleBand<GMemberRangeLinearAdom>(30, kPlacementFill);
              band->SetStyle(style);
              band->m_anchorMode = id;
              band->m_rangeKind = GGauge::RK_WHOLE_DIAL;
              return band;
          }),
      m_vertical(vertical), m_style(style)
{
    WithGuide(GuideOrder::BeforeElement, [vertical](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        if (vertical)
            ScaleLine(g, w / 2.0f, 0.14f * h, w / 2.0f, 0.86f * h);
        else
            ScaleLine(g, 0.14f * w, h / 2.0f, 0.86f * w, h / 2.0f);
    });
}

CDlgSetting_Range_Line::CDlgSetting_Range_Line() : CBoundPage(kRangeLinePage) {}

CDlgSetting_Range_Line_Adom::CDlgSetting_Range_Line_Adom() : CBoundPage(kRangeLineAdomPage) {}

LRESULT CDlgSetting_Range_Line_Adom::OnSelectOneChanged(WPARAM wParam, LPARAM lParam)
{
    auto* picker = reinterpret_cast<CBtnSelectOne*>(wParam);
    // The cast gives null when nothing, or a member of another class, is selected. The thumbnails
    // are then left as they are, and the base class still gets the notification.
    auto* band = dynamic_cast<GMemberRangeLinearAdom*>(page_binding::RegistrySelection());
    if (picker == &m_stylePicker && band) {
        // The shape is read from the picker because the band keeps its old style until the base
        // call below applies the new one.
        m_placementPicker.SetProvider(
            new CFuncLinearRangePlacement(page_binding::IsVerticalLayer(*band), m_stylePicker.m_selectedId));
        m_placementPicker.m_selectedId = band->m_anchorMode;
        m_placementPicker.UpdatePictures(FALSE);
        if (m_placementPicker.m_hWnd)
            m_placementPicker.InvalidateRect(nullptr, TRUE);
    }
    // Runs for each picker, not just the style picker, and comes last so that the thumbnails
    // change before the shape is applied.
    return CBoundPage::OnSelectOneChanged(wParam, lParam);
}

CDlgSettingBase* NewRangeLinePage()
{
    return new CDlgSetting_Range_Line;
}

CDlgSettingBase* NewRangeLineAdomPage()
{
    return new CDlgSetting_Range_Line_Adom;
}
