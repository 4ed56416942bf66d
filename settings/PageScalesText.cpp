/*
 * Builds the two property pages for scale labels from tables whose rows tie a control id to a
 * field, or to a getter and setter, together with its limits. The page classes only pass their
 * table to CBoundPage; the picker rows create option classes that draw a small label element per
 * option over or under a guide. On the round page one option code carries both rotation mode and
 * placement, so the table, the thumbnails and SetScalesTextRoundOption must all keep to the same
 * packing by four. The sample functions put preset labels into a given root.
 */
#include "settings/PageScalesText.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Pen.h"
#include "settings/PageMakers.h"
#include "settings/PageScales.h"

namespace {

using GGauge::GMemberScalesTextLine;
using GGauge::GMemberScalesTextRound;

// Shared by both pages. The accepted range is wider than the slider's: 0 to 10 against 0 to 5, so
// a stored 8 is kept although the slider cannot show it.
constexpr NumberLimits kDecimalsLimits = Limits(0).Clamp(0, 10).Slider(50, 0, 5);

// Sets size, colour and weight only; the face name stays as the labels' constructor left it.
void SetSampleFont(GGauge::GFontSetting& font, double size)
{
    font.m_size = size;
    font.m_color = 0xFF418CF0;
    font.m_bold = 1;
}

// The guide circle's radius for a placement: labels inside a wide circle, on
// a middle one, outside a small one.
double GuideRadius(int placement)
{
    // Any placement other than 0 or 1 gets 30. Callers pass option / 4, so options 8 to 11 give
    // placement 2 and the small circle.
    return placement == 0 ? 50 : placement == 1 ? 45 : 30;
}

// The layer goes into the root first because AddMember needs it as the labels' parent. Nothing
// here deletes either object; the labels are also returned for the caller to use.
GGauge::GObject* SampleLineLabels(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    layer->m_orientation = 0;
    layer->m_rect = Gdiplus::RectF(5, 35, 90, 30);
    auto* labels = new GMemberScalesTextLine;
    root.AddMember(layer, labels);
    labels->m_textPlacement = 2;
    labels->m_decimals = 2;
    labels->m_offset = 6.5;
    labels->m_font.m_faceName = L"Verdana";
    labels->m_font.m_color = 0xFF2060A0;
    labels->m_font.m_size = 12.5;
    labels->m_font.m_bold = 1;
    return labels;
}

GGauge::GObject* SampleRoundLabels(GGauge::GDataRoot& root, int)
{
    auto* labels = AddInOwnLayer<GMemberScalesTextRound>(root);
    // Together with placement 1 this is option 3 + 4 * 1 = 7, a pair that has a cell in the round
    // picker.
    labels->m_rotationMode = 3;
    labels->m_textPlacement = 1;
    labels->m_decimals = 1;
    labels->m_radius = 38;
    labels->m_includeFirst = 0;
    labels->m_includeLast = 0;
    labels->m_font.m_faceName = L"Verdana";
    labels->m_font.m_color = 0xFF2060A0;
    labels->m_font.m_size = 12.5;
    labels->m_font.m_bold = 1;
    return labels;
}

using LineRow = Rows<GMemberScalesTextLine>;
// With orientation set, the page context's vertical flag matters: the picker factory passes it on,
// so the placement cells follow the direction of the track.
const PageTable<GMemberScalesTextLine> kLineLabelsPage = {
    .templateId = CDlgSetting_ScalesText_Line::kTemplate,
    .orientation = true,
    .rows =
        {
            LineRow::Picker(232, &GMemberScalesTextLine::m_textPlacement,
                            [](GMemberScalesTextLine&, const PageContext& c) { return new CFuncLineScalesTextPlacement(c.vertical); }),
            LineRow::Number(246, &GMemberScalesTextLine::m_decimals, kDecimalsLimits),
            LineRow::Number(250, &GMemberScalesTextLine::m_offset, Limits(1).Clamp(-500, 500).Slider(110, -55, 55)),
            LineRow::Font(255, &GMemberScalesTextLine::m_font),
        },
    .sample = &SampleLineLabels,
};

using RoundRow = Rows<GMemberScalesTextRound>;
const PageTable<GMemberScalesTextRound> kRoundLabelsPage = {
    .templateId = CDlgSetting_ScalesText_Round::kTemplate,
    .rows =
        {
            RoundRow::PickerWith(
                232,
                [](GMemberScalesTextRound& e) { return ScalesTextRoundOption(e.m_rotationMode, e.m_textPlacement); },
                &SetScalesTextRoundOption,
                [](GMemberScalesTextRound& to, GMemberScalesTextRound& from) {
                    // The two fields are copied directly, not through the option code, which would
                    // alter a pair outside the picker's range: mode 5 with placement 0 packs to 5
                    // and would unpack to mode 1, placement 1.
                    to.m_rotationMode = from.m_rotationMode;
                    to.m_textPlacement = from.m_textPlacement;
                },
                [](GMemberScalesTextRound&, const PageContext&) { return new CFuncScalesTextCircular; }),
            RoundRow::Number(246, &GMemberScalesTextRound::m_decimals, kDecimalsLimits),
            RoundRow::Number(250, &GMemberScalesTextRound::m_radius, Limits(1).Clamp(0, 1000).Slider(110, 10, 80)),
            RoundRow::Check(1005, &GMemberScalesTextRound::m_includeFirst),
            RoundRow::Check(1010, &GMemberScalesTextRound::m_includeLast),
            RoundRow::Font(255, &GMemberScalesTextRound::m_font),
        },
    .sample = &SampleRoundLabels,
};

} // namespace

void SetScalesTextRoundOption(GMemberScalesTextRound& labels, int option)
{
    // Several pairs can share a code. Mode 5 with placement 0 also reads as option 5, so writing 5
    // back leaves it alone, while choosing 6 replaces it with mode 2, placement 1.
    if (option == ScalesTextRoundOption(labels.m_rotationMode, labels.m_textPlacement))
        return;
    // Undoes the packing for options 0 to 11: 7 gives mode 7 % 4 = 3 and placement 7 / 4 = 1. This
    // holds only while there are four modes; a fifth needs a new factor here, in
    // ScalesTextRoundOption and in the thumbnails.
    labels.m_rotationMode = option % 4;
    labels.m_textPlacement = option / 4;
}

// The callbacks capture the argument by value, since m_vertical is initialised only after the base
// class has received them. Changing m_vertical later therefore does not turn the thumbnails. The
// cells list placement 2 first and 0 last.
CFuncLineScalesTextPlacement::CFuncLineScalesTextPlacement(bool vertical)
    : CFuncElementOptions(vertical ? Grid{10, 3, 80, 130, 60, 120} : Grid{10, 3, 140, 70, 120, 60}, {2, 1, 0},
                          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
                              layer.m_majorTickCount = 5;
                              if (vertical) {
                                  layer.m_pixelRect = Gdiplus::RectF(0, 10, float(w), float(h - 20));
                                  layer.m_orientation = 2;
                              } else {
                                  // The track keeps 12 pixels free on the left and 20 on the
                                  // right: in a picture 120 wide it runs from 12 to 100, exactly
                                  // the span of the guide line drawn below.
                                  layer.m_pixelRect = Gdiplus::RectF(12, 0, float(w - 32), float(h));
                                  layer.m_orientation = 0;
                              }
                          },
                          [](int placement) -> GGauge::GMember* {
                              auto* labels = new GMemberScalesTextLine;
                              labels->m_textPlacement = placement;
                              labels->m_offset = 0;
                              // Matches the five major ticks given to the layer above; change both
                              // together.
                              labels->m_count = 5;
                              labels->m_decimals = 0;
                              SetSampleFont(labels->m_font, 28);
                              return labels;
                          }),
      m_vertical(vertical ? 1 : 0)
{
    // The middle line over the labels.
    WithGuide(GuideOrder::AfterElement, [vertical](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        // The alpha of A0 lets the labels show through the line, which is drawn on top of them.
        Gdiplus::Pen pen(Gdiplus::Color(0xA0787878), 2);
        if (vertical)
            g->DrawLine(&pen, float(w) / 2, 10.0f, float(w) / 2, float(h - 10));
        else
            g->DrawLine(&pen, 12.0f, float(h) / 2, float(w - 20), float(h) / 2);
    });
}

// Four columns and codes in rising order put one placement in each row: 0 to 3, 4 to 7, then 8 to
// 11.
CFuncScalesTextCircular::CFuncScalesTextCircular()
    : CFuncElementOptions(
          Grid{10, 4, 86, 78, 70, 70}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_pixelRect = Gdiplus::RectF(0, 3, float(w), float(h - 6));
              layer.m_orientation = 0;
              layer.m_majorTickCount = 6;
          },
          [](int option) -> GGauge::GMember* {
              auto* labels = new GMemberScalesTextRound;
              // Option 9, for example, becomes mode 1, placement 2 and radius 30.
              labels->m_rotationMode = option % 4;
              labels->m_textPlacement = option / 4;
              labels->m_radius = GuideRadius(option / 4);
              labels->m_count = 6;
              SetSampleFont(labels->m_font, 18);
              return labels;
          })
{
    // The circle the labels sit on, under them.
    WithOptionGuide(GuideOrder::BeforeElement,
                    [](Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, int option, int, int) {
                        // The guide needs the option because its radius depends on the placement.
                        // Taking it from GuideRadius, as the labels do, keeps arc and labels on
                        // the same circle.
                        DrawGuideArc(g, layer, GuideRadius(option / 4));
                    });
}

CDlgSetting_ScalesText_Line::CDlgSetting_ScalesText_Line() : CBoundPage(kLineLabelsPage) {}

CDlgSetting_ScalesText_Round::CDlgSetting_ScalesText_Round() : CBoundPage(kRoundLabelsPage) {}

// Returns a newly allocated page through the base pointer and keeps no reference to it.
CDlgSettingBase* NewScalesTextLinePage()
{
    return new CDlgSetting_ScalesText_Line;
}

CDlgSettingBase* NewScalesTextRoundPage()
{
    return new CDlgSetting_ScalesText_Round;
}
