/*
 * Fills the settings pages for rimmed plates and fans from two constant tables, each tying dialog
 * control ids to fields of the edited element. The page constructors only hand their table to the
 * bound page base. The style pickers pass a cell layout, a list of style numbers and two
 * callbacks: one places the sample in its cell, the other builds a sample element of the given
 * style. The samples share one look, set by SetFrameSampleLook, so the thumbnails differ in style
 * alone. Each table also names a function that puts a filled-in example element into a document
 * root.
 */
#include "settings/PageFrames.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMbFrameFanShaped;
using GGauge::GMemberFrameRound;

// Display order: circle and ellipse, the bezel pictures, rectangles, rounded
// rectangles (two kinds), capsules, fans, dials in boxes, thermometers, the
// user's picture.
const std::vector<int> kPlateStyles = {0,  1,  17, 2,  3,  13, 14, 15, 16, 4,  5,  18,
                                       6,  7,  8,  19, 9,  26, 27, 28, 29, 10, 11, 20,
                                       12, 25, 21, 22, 23, 24, 32, 33, 30, 31, CFuncElementOptions::kUserPictureOption};

// The square around a circle of radius r about (cx, cy).
Gdiplus::RectF Around(float cx, float cy, float r)
{
    return Gdiplus::RectF(cx - r, cy - r, 2 * r, 2 * r);
}

// Sizes the sample by the outline its style draws. All measures are fractions of m, so the sample
// keeps its proportions in cells that are not square. A style without a case of its own gets the
// centred square.
void PlateLayer(GGauge::GGroupLayerEx& layer, int style, int w, int h)
{
    // Half the shorter side: in a 60 by 60 cell m is 30, and the default square of radius 0.8 * 30
    // = 24 runs from 6 to 54 both ways.
    const float m = float(std::min(w, h)) / 2;
    const float cx = float(w) / 2, cy = float(h) / 2;
    layer.m_startAngle = 30;
    layer.m_sweep = 300;
    switch (style) {
    case GGauge::FS_FAN:
    case GGauge::FS_FAN_RING:
    case GGauge::FS_FAN_RING3:
    case GGauge::FS_FAN_RING5:
    case GGauge::FS_FAN2:
        // Fans replace the 30 and 300 set above with a narrower sweep, from 125 to 275; the square
        // is the same as in the default case.
        layer.m_startAngle = 125;
        layer.m_sweep = 150;
        layer.m_pixelRect = Around(cx, cy, 0.8f * m);
        break;
    case GGauge::FS_CAPSULE:
    case GGauge::FS_CAPSULE_RIM:
    case GGauge::FS_CAPSULE_RING3:
    case GGauge::FS_CAPSULE_RING5:
        // Upright and centred: with m = 30 it is 33.6 wide and 48 high.
        layer.m_pixelRect = Gdiplus::RectF(cx - 0.56f * m, cy - 0.8f * m, 1.12f * m, 1.6f * m);
        break;
    case GGauge::FS_THERMOMETER: // hanging from the top centre
        // The bottom edge lies on the cell's centre line: 0.8 * m up from there and 0.8 * m high.
        layer.m_pixelRect = Gdiplus::RectF(cx - 0.24f * m, cy - 0.8f * m, 0.48f * m, 0.8f * m);
        break;
    case GGauge::FS_THERMOMETER_RIGHT: // starting at the cell centre
        // The previous case turned on its side: the left edge is at cx, and the height is centred
        // on cy.
        layer.m_pixelRect = Gdiplus::RectF(cx, cy - 0.24f * m, 0.8f * m, 0.48f * m);
        break;
    default: layer.m_pixelRect = Around(cx, cy, 0.8f * m); break;
    }
}

// Builds a new plate on every call and hands the bare pointer to the caller.
GGauge::GMember* PlateSample(int style)
{
    auto* plate = new GMemberFrameRound;
    plate->SetStyle(style);
    SetFrameSampleLook(*plate, plate->m_rim, 8);
    return plate;
}

GGauge::GMember* FanSample(int style)
{
    auto* fan = new GMbFrameFanShaped;
    fan->SetStyle(style);
    SetFrameSampleLook(*fan, fan->m_rim, 8);
    return fan;
}

// Values that differ from the defaults and from each other, in every field
// the frame pages edit.
template <class F>
void SetPageSample(F& frame, int style)
{
    // The style goes in first, so whatever it sets by itself, the values below are the ones that
    // stand.
    frame.SetStyle(style);
    frame.m_border.m_style = 2;
    frame.m_border.m_width = 2.5f;
    frame.m_border.m_color = 0xFF112233;
    frame.m_fill.m_fillType = 3;
    frame.m_fill.m_color1 = 0xFFE0D0B0;
    frame.m_fill.m_color2 = 0xFF504030;
    frame.m_fill.m_pictureMode = 101;
    frame.m_rim.m_fillType = 6;
    frame.m_rim.m_color1 = 0xFFAA2000;
    frame.m_rim.m_color2 = 0xFF20AA40;
    frame.m_rim.m_rimWidth = 7.5;
}

// The type id chooses both the class and a rimmed style that suits its outline; an id other than
// the rectangle's or the capsule's gives the round plate. All three are held as GMemberFrameRound,
// which is why one page class and one SetPageSample call can serve them.
GGauge::GObject* SamplePlate(GGauge::GDataRoot& root, int typeId)
{
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    GMemberFrameRound* plate = nullptr;
    int style = GGauge::FS_ROUND_RIM;
    if (typeId == GGauge::GT_FRAME_RECT) {
        plate = new GGauge::GMemberFrameRect;
        style = GGauge::FS_ROUND_RECT_RIM;
    } else if (typeId == GGauge::GT_FRAME_CAPSULE) {
        plate = new GGauge::GMbFrameCapsule;
        style = GGauge::FS_CAPSULE_RIM;
        // A rectangle higher than it is wide, 60 by 90, gives the capsule an upright shape.
        layer->m_rect = Gdiplus::RectF(20, 5, 60, 90);
    } else {
        plate = new GMemberFrameRound;
    }
    root.AddMember(layer, plate);
    SetPageSample(*plate, style);
    return plate;
}

// The angles are set on the layer, not on the fan: it starts at 100 and sweeps 160, so it ends at
// 260.
GGauge::GObject* SampleFan(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    layer->m_startAngle = 100;
    layer->m_sweep = 160;
    auto* fan = new GMbFrameFanShaped;
    root.AddMember(layer, fan);
    SetPageSample(*fan, 1);
    return fan;
}

using PlateRow = Rows<GMemberFrameRound>;
const PageTable<GMemberFrameRound> kPlatePage = {
    .templateId = CDlgSetting_BackgroundRound::kTemplate,
    .pictureStyle = PictureStyle::WithFrame,
    .rows =
        {
            PlateRow::StylePicker(232, [](GMemberFrameRound&, const PageContext&) { return new CFuncBackgroundStyle; }),
            PlateRow::Border(254, &GMemberFrameRound::m_border),
            PlateRow::Frame(256, &GMemberFrameRound::m_rim),
            PlateRow::Background(255, &GMemberFrameRound::m_fill, {.noFill = false}),
        },
    .sample = &SamplePlate,
};

// The fan's pickable styles are all drawn, so its style switch only ever
// takes the drawn branch: the colour controls come back (after a fan with
// the user's picture was loaded) and the rim panel is enabled, then Apply.
using FanRow = Rows<GMbFrameFanShaped>;
// Uses the same control ids as the plate table, because both pages are built on dialog template
// 265. A change of id in that template has to be made in both tables.
const PageTable<GMbFrameFanShaped> kFanPage = {
    .templateId = CDlgSetting_Bg_FanShaped::kTemplate,
    .pictureStyle = PictureStyle::WithFrame,
    .rows =
        {
            FanRow::StylePicker(232, [](GMbFrameFanShaped&, const PageContext&) { return new CFuncBgFanShapedStyle; }),
            FanRow::Border(254, &GMbFrameFanShaped::m_border),
            FanRow::Frame(256, &GMbFrameFanShaped::m_rim),
            FanRow::Background(255, &GMbFrameFanShaped::m_fill, {.noFill = false}),
        },
    .sample = &SampleFan,
};

} // namespace

// The rim comes as its own argument because only the border and the fill are reached through the
// plate reference; callers pass the m_rim of that same plate.
void SetFrameSampleLook(GGauge::IV3Update& plate, GGauge::FillHelperEx& rim, double rimWidth)
{
    plate.m_border.m_width = 0;
    plate.m_border.m_style = 5;
    plate.m_border.m_color = 0xFF000000;
    rim.m_rimWidth = rimWidth;
    rim.m_fillType = 1;
    rim.m_color1 = 0xFF83B8FF;
    rim.m_color2 = 0xFF0051BE;
    plate.m_fill.m_fillType = 5;
    plate.m_fill.m_color1 = 0xFFF5F5F5;
    plate.m_fill.m_color2 = 0xFF808080;
}

CFuncBackgroundStyle::CFuncBackgroundStyle()
    : CFuncElementOptions(Grid{10, 7, 76, 68, 60, 60}, kPlateStyles, &PlateLayer, &PlateSample)
{
}

// The list is the display order, so style 3 stands before style 2. The layout callback ignores the
// style, as all four share one outline.
CFuncBgFanShapedStyle::CFuncBgFanShapedStyle()
    : CFuncElementOptions(
          Grid{10, 4, 76, 68, 60, 60}, {0, 1, 3, 2},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_startAngle = 100;
              layer.m_sweep = 100;
              // The square bounds the fan's whole circle and may reach past the cell. At 60 by 60
              // the centre is (36, 40) and the radius 36, so it runs from 0 to 72 across and from
              // 4 to 76 down.
              layer.m_pixelRect = Around(0.6f * float(w), 2.0f * float(h) / 3, 0.6f * float(std::min(w, h)));
          },
          &FanSample)
{
}

CDlgSetting_BackgroundRound::CDlgSetting_BackgroundRound() : CBoundPage(kPlatePage) {}

CDlgSetting_Bg_FanShaped::CDlgSetting_Bg_FanShaped() : CBoundPage(kFanPage) {}

CDlgSettingBase* NewBackgroundRoundPage()
{
    return new CDlgSetting_BackgroundRound;
}

CDlgSettingBase* NewFanShapedPage()
{
    return new CDlgSetting_Bg_FanShaped;
}
