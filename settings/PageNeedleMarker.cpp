/*
 * Edits a linear marker through a table of rows bound to GMemberNeedleMarkerLine, and draws the
 * thumbnails of two pickers, one for the shape and one for the placement. Both pickers take their
 * cell layer from Track and their marker from SampleMarker. The orientation enters through the
 * page context when a row makes its picker, and is copied from there into the drawing callbacks.
 * The placement picker adds a guide line, the shape picker does not.
 */
#include "settings/PageNeedleMarker.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/gdiplus/Pen.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberNeedleMarkerLine;
using Row = Rows<GMemberNeedleMarkerLine>;

// The whole cell is the track.
CFuncElementOptions::LayerSetup Track(bool vertical)
{
    // The orientation is captured by value because the callback is used after Track has returned.
    return [vertical](GGauge::GGroupLayerEx& layer, int, int w, int h) {
        layer.m_pixelRect = Gdiplus::RectF(0, 0, float(w), float(h));
        layer.m_orientation = vertical ? 2 : 0;
        layer.m_valueMin = 0;
        layer.m_valueSpan = 100;
    };
}

// Makes a marker that is in no layer yet. Size and colours are parameters because the pickers
// differ in them: 15 by 28 in opaque blue for shapes, 10 by 30 in translucent blue for placements.
GMemberNeedleMarkerLine* SampleMarker(int style, double width, double length, Gdiplus::ARGB color1, Gdiplus::ARGB color2)
{
    auto* marker = new GMemberNeedleMarkerLine;
    marker->SetStyle(style);
    // On the 0 to 100 scale of Track this puts the marker halfway along the cell.
    marker->m_value = 50;
    marker->m_width = width;
    marker->m_length = length;
    marker->m_border.m_style = 5;
    marker->m_border.m_width = 1;
    marker->m_border.m_color = 0x40000000;
    marker->m_fill.m_fillType = 0;
    marker->m_fill.m_color1 = color1;
    marker->m_fill.m_color2 = color2;
    return marker;
}

std::vector<int> MarkerStyleIds()
{
    std::vector<int> ids;
    // The bound is inclusive: 0 to 13 is fourteen styles, and with the picture option the list has
    // fifteen ids. SampleMarker passes them to SetStyle unchanged, so they must stay real style
    // numbers.
    for (int style = 0; style <= 13; ++style)
        ids.push_back(style);
    ids.push_back(CFuncElementOptions::kUserPictureOption);
    return ids;
}

GGauge::GObject* SamplePageMarker(GGauge::GDataRoot& root, int)
{
    auto* marker = AddInOwnLayer<GMemberNeedleMarkerLine>(root, 2);
    marker->SetStyle(10);
    marker->m_anchorMode = 2;
    // Width, length and offset fit the rows of kMarkerPage: 13.5 lies within the slider's 1 to 25,
    // 21.5 within 1 to 100 and 7.5 within -55 to 55.
    marker->m_width = 13.5;
    marker->m_length = 21.5;
    marker->m_offset = 7.5;
    marker->m_border.m_style = 0;
    marker->m_border.m_width = 1.5f;
    marker->m_border.m_color = 0xFF102030;
    marker->m_fill.m_fillType = 6;
    marker->m_fill.m_color1 = 0xFFF08020;
    marker->m_fill.m_color2 = 0xFF2080F0;
    marker->m_shadow.m_enabled = 1;
    marker->m_shadow.m_color = 0x50404040;
    marker->m_shadow.m_dx = 1.5f;
    marker->m_shadow.m_dy = -0.5f;
    return marker;
}

// Three rows depend on the orientation: the two pickers through context.vertical, and the
// background through kColorOrderByOrientation.
const PageTable<GMemberNeedleMarkerLine> kMarkerPage = {
    .templateId = CDlgSetting_Needle_Line_Marker::kTemplate,
    .pictureStyle = PictureStyle::WithShadow,
    .orientation = true,
    .rows =
        {
            Row::StylePicker(232,
                             [](GMemberNeedleMarkerLine&, const PageContext& context) {
                                 // Unlike the placement row below, this row is given no field to
                                 // bind to, just the picker.
                                 return new CFuncLinearMarker(context.vertical);
                             }),
            Row::Picker(233, &GMemberNeedleMarkerLine::m_anchorMode,
                        [](GMemberNeedleMarkerLine&, const PageContext& context) {
                            return new CFuncLinearMarkerPlacement(context.vertical);
                        }),
            Row::Number(261, &GMemberNeedleMarkerLine::m_width, Limits(1).Clamp(0, 500).Slider(100, 1, 25)),
            Row::Number(262, &GMemberNeedleMarkerLine::m_length, Limits(1).Clamp(0, 500).Slider(100, 1, 100)),
            Row::Number(284, &GMemberNeedleMarkerLine::m_offset, Limits(1).Clamp(-500, 500).Slider(110, -55, 55)),
            Row::Border(254, &GMemberNeedleMarkerLine::m_border),
            Row::Background(255, &GMemberNeedleMarkerLine::m_fill, {.colorOrder = kColorOrderByOrientation}),
            Row::Shadow(246, &GMemberNeedleMarkerLine::m_shadow),
        },
    .sample = &SamplePageMarker,
};

} // namespace

CFuncLinearMarker::CFuncLinearMarker(bool vertical)
    : CFuncElementOptions(Grid{10, 5, 76, 68, 60, 60}, MarkerStyleIds(), Track(vertical),
                          [](int id) { return SampleMarker(id, 15, 28, 0xFF418CF0, 0xFFFF0000); }),
      m_vertical(vertical)
{
}

// The cells all show style 0 and differ in the anchor mode alone, so the eye compares nothing but
// the position against the guide.
CFuncLinearMarkerPlacement::CFuncLinearMarkerPlacement(bool vertical)
    : CFuncElementOptions(Grid{10, 3, 76, 68, 60, 60}, {2, 1, 0}, Track(vertical),
                          [](int id) {
                              GMemberNeedleMarkerLine* marker = SampleMarker(0, 10, 30, 0xA062A0F3, 0xFF808080);
                              // SampleMarker leaves the anchor mode alone, so it is set here from
                              // the cell id.
                              marker->m_anchorMode = id;
                              return marker;
                          }),
      m_vertical(vertical)
{
    // The guide runs through the middle of the cell from 10 to 90 percent of its length: in a 60
    // by 60 horizontal cell from (6, 30) to (54, 30). It is drawn before the marker, whose
    // translucent fill lets it show through.
    WithGuide(GuideOrder::BeforeElement, [vertical](Gdiplus::Graphics* g, GGauge::GGroupLayerEx&, int w, int h) {
        Gdiplus::Pen pen(Gdiplus::Color(0xA0787878), 2);
        if (vertical)
            g->DrawLine(&pen, 0.5f * w, 0.1f * h, 0.5f * w, 0.9f * h);
        else
            g->DrawLine(&pen, 0.1f * w, 0.5f * h, 0.9f * w, 0.5f * h);
    });
}

CDlgSetting_Needle_Line_Marker::CDlgSetting_Needle_Line_Marker() : CBoundPage(kMarkerPage) {}

CDlgSettingBase* NewNeedleLineMarkerPage()
{
    return new CDlgSetting_Needle_Line_Marker;
}
