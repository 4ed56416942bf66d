/*
 * Edits round needles and round markers with one table, whose rows are bound to fields of
 * GMemberNeedleRound, the base of GMemberMarkerRound. Where the two kinds differ, in the style
 * picker and the end of the length slider, a row callback asks IsMarker at run time. The edit
 * command factory is given both classes for the same reason. Each style picker builds its cells
 * from SampleDial for the layer and SamplePointer for the member.
 */
#include "settings/PageNeedleRound.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberMarkerRound;
using GGauge::GMemberNeedleRound;
using Row = Rows<GMemberNeedleRound>;

constexpr CFuncElementOptions::Grid kStyleGrid{10, 4, 76, 68, 60, 60};

// The count covers the drawn styles alone: StyleIds(9) gives 0 to 8 and then the picture option,
// ten ids in all. A count of 0 would leave just the picture option.
std::vector<int> StyleIds(int count)
{
    std::vector<int> ids;
    for (int style = 0; style < count; ++style)
        ids.push_back(style);
    ids.push_back(CFuncElementOptions::kUserPictureOption);
    return ids;
}

// The sample pointers of the thumbnails: no border, one solid colour.
template <class Pointer>
GGauge::GMember* SamplePointer(int style, double value, double width, double length, double radius)
{
    // The template makes the concrete class, so a marker thumbnail is a real GMemberMarkerRound
    // and its style number is read by that class.
    auto* pointer = new Pointer;
    pointer->SetStyle(style);
    pointer->m_value = value;
    pointer->m_width = width;
    pointer->m_length = length;
    pointer->m_radius = radius;
    pointer->m_border.m_style = 5;
    pointer->m_border.m_width = 1;
    pointer->m_border.m_color = 0x40000000;
    pointer->m_fill.m_fillType = 0;
    pointer->m_fill.m_color1 = 0xFF418CF0;
    pointer->m_fill.m_color2 = 0xFFFF0000;
    return pointer;
}

// Both pickers share the sweep and the value range and differ in rectangle and start angle. On a
// linear dial one unit is 300 / 100 = 3 degrees, so the needle's value 8 lies 24 degrees past its
// start, and the marker's value 0 lies at the start itself.
void SampleDial(GGauge::GGroupLayerEx& layer, const Gdiplus::RectF& rect, double startAngle)
{
    layer.m_pixelRect = rect;
    layer.m_orientation = 0;
    layer.m_majorTickCount = 5;
    layer.m_startAngle = startAngle;
    layer.m_sweep = 300;
    layer.m_valueMin = 0;
    layer.m_valueSpan = 100;
}

bool IsMarker(const GMemberNeedleRound& pointer)
{
    return pointer.m_typeId == GGauge::GT_MARKER_ROUND;
}

// A type id other than GT_MARKER_ROUND gives a needle.
GGauge::GObject* SampleNeedleRound(GGauge::GDataRoot& root, int typeId)
{
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    const bool marker = typeId == GGauge::GT_MARKER_ROUND;
    GMemberNeedleRound* pointer = marker ? new GMemberMarkerRound : new GMemberNeedleRound;
    root.AddMember(layer, pointer);
    // Style 9 is within the marker ids 0 to 13 but past the needle ids, which end at 8, so the two
    // numbers cannot be swapped.
    pointer->SetStyle(marker ? 9 : 4);
    pointer->m_width = marker ? 7.5 : 12.5;
    // Each length fits its own slider: 14.5 is under the marker's end of 25, 80.5 under the
    // needle's end of 100.
    pointer->m_length = marker ? 14.5 : 80.5;
    pointer->m_radius = marker ? 47.5 : 45.5;
    // The drag box is ticked for this state, as its getter tests for anything but the display
    // state.
    pointer->m_state = GGauge::MEMBER_STATE_INTERACTIVE;
    pointer->m_border.m_style = 1;
    pointer->m_border.m_width = 1.5f;
    pointer->m_border.m_color = 0xFF202020;
    pointer->m_fill.m_fillType = 1;
    pointer->m_fill.m_color1 = 0xFFE03020;
    pointer->m_fill.m_color2 = 0xFF802010;
    pointer->m_shadow.m_enabled = 1;
    pointer->m_shadow.m_color = 0x60101010;
    pointer->m_shadow.m_dx = 2.5f;
    pointer->m_shadow.m_dy = 1.5f;
    pointer->m_mask.m_enabled = 1;
    // The assignment goes through the RectF part, so just x, y, width and height are replaced.
    static_cast<Gdiplus::RectF&>(pointer->m_mask.m_maskRect) = Gdiplus::RectF(5, 10, 80, 60);
    return pointer;
}

// No orientation is asked for here: the picker callbacks ignore the context and the background has
// a fixed colour order.
const PageTable<GMemberNeedleRound> kNeedleRoundPage = {
    .templateId = CDlgSetting_Needle_Round::kTemplate,
    .pictureStyle = PictureStyle::WithShadow,
    .maskProtocol = true,
    .rows =
        {
            Row::StylePicker(232,
                             [](GMemberNeedleRound& pointer, const PageContext&) -> CSelectOnePicture* {
                                 // The return type is spelled out because the two branches return
                                 // different classes, from which a lambda cannot deduce one type.
                                 if (IsMarker(pointer))
                                     return new CFuncCircularMarkerStyle;
                                 return new CFuncCircularNeedleStyle;
                             }),
            Row::Number(261, &GMemberNeedleRound::m_width, Limits(1).Clamp(0, 500).Slider(100, 1, 25)),
            // A marker is short: its slider ends at 25.
            Row::Number(262, &GMemberNeedleRound::m_length,
                        [](GMemberNeedleRound& pointer) {
                            // The limits come from a function because they depend on the element.
                            // The clamp is the same for both kinds, so a marker length of 60 is
                            // past the slider's end but still in range.
                            return Limits(1).Clamp(0, 500).Slider(100, 1, IsMarker(pointer) ? 25 : 100);
                        }),
            Row::Number(230, &GMemberNeedleRound::m_radius, Limits(1).Clamp(-500, 500).Slider(110, -55, 55)),
            // Ticked for every state but display only; an edit writes the
            // interactive state 1 while it is ticked.
            Row::CheckWith(
                CDlgSetting_Needle_Round::kDragControlBox,
                [](GMemberNeedleRound& pointer) { return pointer.m_state != GGauge::MEMBER_STATE_DISPLAY; },
                [](GMemberNeedleRound& pointer, bool on) { pointer.SetInteractive(on); },
                [](GMemberNeedleRound& to, GMemberNeedleRound& from) { to.m_state = from.m_state; }),
            Row::Border(254, &GMemberNeedleRound::m_border),
            Row::Background(255, &GMemberNeedleRound::m_fill, {.colorOrder = 2}),
            Row::Shadow(246, &GMemberNeedleRound::m_shadow),
            Row::Mask(248, &GMemberNeedleRound::m_mask),
        },
    .sample = &SampleNeedleRound,
    .command = &NewEditCommandOfOwnClass<GMemberNeedleRound, GMemberMarkerRound>,
};

} // namespace

CFuncCircularNeedleStyle::CFuncCircularNeedleStyle()
    : CFuncElementOptions(
          kStyleGrid, StyleIds(9),
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // The dial is inset by 3 pixels at top and bottom: in a cell 60 high it covers y
              // from 3 to 57.
              SampleDial(layer, Gdiplus::RectF(0, 3, float(w), float(h - 6)), 30);
          },
          [](int id) { return SamplePointer<GMemberNeedleRound>(id, 8, 15, 100, 50); })
{
}

CFuncCircularMarkerStyle::CFuncCircularMarkerStyle()
    : CFuncElementOptions(
          kStyleGrid, StyleIds(14),
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // The inset is 12 pixels at top and bottom: in a cell 60 high the dial covers y from
              // 12 to 48.
              SampleDial(layer, Gdiplus::RectF(0, 12, float(w), float(h - 24)), 180);
          },
          [](int id) { return SamplePointer<GMemberMarkerRound>(id, 0, 20, 46, 23); })
{
}

CDlgSetting_Needle_Round::CDlgSetting_Needle_Round() : CBoundPage(kNeedleRoundPage) {}

CDlgSettingBase* NewNeedleRoundPage()
{
    return new CDlgSetting_Needle_Round;
}
