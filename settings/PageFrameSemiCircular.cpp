/*
 * Builds the page of half-disc frames from a table of rows, together with its two pickers, one for
 * the style and one for the direction. Both pickers show GMemberFrameSemiCircular samples made by
 * the same function; each varies one argument and holds the other at 0. The thumbnails therefore
 * do not depend on what the element has chosen in the other picker.
 */
#include "settings/PageFrameSemiCircular.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageFrames.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberFrameSemiCircular;
using Row = Rows<GMemberFrameSemiCircular>;

// Gives the square around a circle: centre 50, 40 and radius 10 become corner 40, 30 and size 20
// by 20.
Gdiplus::RectF Around(float cx, float cy, float r)
{
    return Gdiplus::RectF(cx - r, cy - r, 2 * r, 2 * r);
}

GGauge::GMember* HalfDisc(int style, int direction)
{
    auto* disc = new GMemberFrameSemiCircular;
    disc->SetStyle(style);
    disc->m_orientation = direction;
    SetFrameSampleLook(*disc, disc->m_rim, 6);
    return disc;
}

GGauge::GObject* SampleHalfDisc(GGauge::GDataRoot& root, int)
{
    auto* disc = AddInOwnLayer<GMemberFrameSemiCircular>(root);
    // Style 1 and orientation 2 both lie within what the pickers offer, 0 to 2 and 0 to 3.
    disc->SetStyle(1);
    disc->m_orientation = 2;
    disc->m_border.m_style = 2;
    disc->m_border.m_width = 2.5f;
    disc->m_border.m_color = 0xFF112233;
    disc->m_fill.m_fillType = 3;
    disc->m_fill.m_color1 = 0xFFE0D0B0;
    disc->m_fill.m_color2 = 0xFF504030;
    disc->m_rim.m_fillType = 6;
    disc->m_rim.m_color1 = 0xFFAA2000;
    disc->m_rim.m_color2 = 0xFF20AA40;
    disc->m_rim.m_rimWidth = 7.5;
    return disc;
}

// The rim has a fill type and two colours of its own, so the Frame row and the Background row edit
// separate members, m_rim and m_fill.
const PageTable<GMemberFrameSemiCircular> kHalfDiscPage = {
    .templateId = CDlgSetting_Background_SemiCircular::kTemplate,
    // The style number only: a new style or side goes straight to Apply.
    .pictureStyle = PictureStyle::None,
    .rows =
        {
            Row::StylePicker(232, [](GMemberFrameSemiCircular&, const PageContext&) { return new CFuncBgSemiCircularStyle; }),
            Row::Picker(233, &GMemberFrameSemiCircular::m_orientation,
                        [](GMemberFrameSemiCircular&, const PageContext&) { return new CFuncBgSemiCircularAspect; }),
            Row::Border(254, &GMemberFrameSemiCircular::m_border),
            Row::Frame(256, &GMemberFrameSemiCircular::m_rim),
            // A half disc has no picture, so its placement is left alone.
            Row::Background(255, &GMemberFrameSemiCircular::m_fill, {.noFill = false, .writesPlacement = false}),
        },
    .sample = &SampleHalfDisc,
};

} // namespace

CFuncBgSemiCircularStyle::CFuncBgSemiCircularStyle()
    : CFuncElementOptions(
          Grid{10, 3, 86, 78, 70, 70}, {0, 1, 2},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // The rectangle holds the whole circle, centred two thirds of the way down. In a 70
              // by 70 picture m is 35, the radius 31.5 and the centre 35, 46.7, so the rectangle
              // runs from about 15.2 to 78.2, past the bottom edge.
              const float m = float(std::min(w, h)) / 2;
              layer.m_pixelRect = Around(float(w) / 2, 2.0f * float(h) / 3, 0.9f * m);
          },
          [](int style) { return HalfDisc(style, 0); })
{
}

CFuncBgSemiCircularAspect::CFuncBgSemiCircularAspect()
    : CFuncElementOptions(
          Grid{10, 4, 76, 68, 60, 60}, {0, 1, 2, 3},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              // Here the circle is centred, which gives all four directions the same room. In a 60
              // by 60 picture m is 30 and the radius 24, so the rectangle runs from 6 to 54 both
              // ways.
              const float m = float(std::min(w, h)) / 2;
              layer.m_pixelRect = Around(float(w) / 2, float(h) / 2, 0.8f * m);
          },
          [](int direction) { return HalfDisc(0, direction); })
{
}

CDlgSetting_Background_SemiCircular::CDlgSetting_Background_SemiCircular() : CBoundPage(kHalfDiscPage) {}

CDlgSettingBase* NewBackgroundSemiCircularPage()
{
    return new CDlgSetting_Background_SemiCircular;
}
