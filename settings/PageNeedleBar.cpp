/*
 * Edits a bar needle through a table that ties dialog controls to fields of GMemberNeedleBarLine,
 * and supplies the thumbnails of its placement picker. The page class adds no logic of its own:
 * its constructor hands kBarPage to CBoundPage, and the picker row makes a CFuncLinearBarPlacement
 * for the orientation found in the page context. That class gives each cell a 0 to 100 scale with
 * a bar at 50 and a guide line.
 */
#include "settings/PageNeedleBar.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/gdiplus/Pen.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberNeedleBarLine;
using Row = Rows<GMemberNeedleBarLine>;

GGauge::GObject* SampleBar(GGauge::GDataRoot& root, int)
{
    auto* bar = AddInOwnLayer<GMemberNeedleBarLine>(root, 0);
    bar->m_anchorMode = 0;
    bar->m_barWidth = 16.5;
    bar->m_offset = -6.5;
    bar->m_border.m_style = 1;
    bar->m_border.m_width = 1.5f;
    bar->m_border.m_color = 0xFF304050;
    bar->m_fill.m_fillType = 3;
    bar->m_fill.m_color1 = 0xFF40B040;
    bar->m_fill.m_color2 = 0xFFB04040;
    bar->m_shadow.m_enabled = 1;
    bar->m_shadow.m_color = 0x70203040;
    bar->m_shadow.m_dx = -1.5f;
    bar->m_shadow.m_dy = 2.5f;
    return bar;
}

// One constant table serves every page object, so nothing that belongs to a single dialog can be
// kept in it; the row callbacks get the element and context as arguments.
const PageTable<GMemberNeedleBarLine> kBarPage = {
    .templateId = CDlgSetting_Needle_Line_Bar::kTemplate,
    .orientation = true,
    .rows =
        {
            Row::Picker(233, &GMemberNeedleBarLine::m_anchorMode,
                        [](GMemberNeedleBarLine&, const PageContext& context) {
                            return new CFuncLinearBarPlacement(context.vertical);
                        }),
            Row::Number(261, &GMemberNeedleBarLine::m_barWidth, Limits(1).Clamp(0, 500).Slider(100, 1, 25)),
            Row::Number(284, &GMemberNeedleBarLine::m_offset, Limits(1).Clamp(-500, 500).Slider(110, -55, 55)),
            Row::Border(254, &GMemberNeedleBarLine::m_border),
            // The bar has no picture: its placement is not written.
            Row::Background(255, &GMemberNeedleBarLine::m_fill,
                            {.colorOrder = kColorOrderByOrientation, .writesPlacement = false}),
            Row::Shadow(246, &GMemberNeedleBarLine::m_shadow),
        },
    .sample = &SampleBar,
};

} // namespace

// The cell ids are stored unchanged in m_anchorMode, so this list must keep the numbering of that
// field; the cells run 2, 1, 0.
CFuncLinearBarPlacement::CFuncLinearBarPlacement(bool vertical)
    : CFuncElementOptions(
          Grid{10, 3, 76, 68, 60, 60}, {2, 1, 0},
          [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // The rectangle keeps the full cell size and is only shifted: in a 60 by 60 cell a
              // vertical layer covers y from -10 to 50, a horizontal one x from 10 to 70.
              layer.m_pixelRect = vertical ? Gdiplus::RectF(0, -10, float(w), float(h))
                                           : Gdiplus::RectF(10, 0, float(w), float(h));
              layer.m_orientation = vertical ? 2 : 0;
              layer.m_valueMin = 0;
              layer.m_valueSpan = 100;
          },
          [](int id) -> GGauge::GMember* {
              auto* bar = new GMemberNeedleBarLine;
              bar->m_anchorMode = id;
              bar->m_barWidth = 18;
              // With the minimum 0 and span 100 set above, 50 is the middle of the scale.
              bar->m_value = 50;
              bar->m_border.m_style = 5;
              bar->m_fill.m_fillType = 0;
              // The alpha byte 0xA0 is 160 of 255, so the guide line drawn first still shows
              // through the bar.
              bar->m_fill.m_color1 = 0xA062A0F3;
              bar->m_fill.m_color2 = 0xFF808080;
              return bar;
          }),
      m_vertical(vertical)
{
    WithGuide(GuideOrder::BeforeElement, [vertical](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        Gdiplus::Pen pen(Gdiplus::Color(0xA0787878), 2);
        if (vertical)
            g->DrawLine(&pen, 0.5f * w, 0.1f * h, 0.5f * w, 0.9f * h);
        else
            g->DrawLine(&pen, 0.1f * w, 0.5f * h, 0.9f * w, 0.5f * h);
    });
}

CDlgSetting_Needle_Line_Bar::CDlgSetting_Needle_Line_Bar() : CBoundPage(kBarPage) {}

CDlgSettingBase* NewNeedleLineBarPage()
{
    return new CDlgSetting_Needle_Line_Bar;
}
