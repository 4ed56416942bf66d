/*
 * Describes the cap page as a table that ties control ids to members of GMemberCap; the page class
 * adds only its template id and that table. The style picker is built from the same member type:
 * it gets a list of style ids, a function that places the drawing inside a cell, and one that
 * creates a sample cap for an id.
 */
#include "settings/PageCap.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberCap;
using Row = Rows<GMemberCap>;

// Styles 0 to 17 in order, then the user-picture id, which gives 19 cells.
std::vector<int> CapStyleIds()
{
    std::vector<int> ids;
    for (int style = 0; style <= 17; ++style)
        ids.push_back(style);
    ids.push_back(CFuncElementOptions::kUserPictureOption);
    return ids;
}

// Everything but the style is fixed, so the cells differ only in the style passed in.
GGauge::GMember* SampleCap(int style)
{
    auto* cap = new GMemberCap;
    cap->m_border.m_style = 4;
    cap->m_border.m_width = 0.1f;
    cap->m_border.m_color = 0xFF696969;
    cap->m_fill.m_fillType = 5;
    cap->m_fill.m_color1 = 0xFFFFFFFF;
    cap->m_fill.m_color2 = 0xFFA8A8A8;
    cap->m_radius = 50;
    cap->SetStyle(style);
    return cap;
}

GGauge::GObject* SamplePageCap(GGauge::GDataRoot& root, int)
{
    auto* cap = AddInOwnLayer<GMemberCap>(root);
    cap->SetStyle(3);
    cap->m_radius = 22.5;
    cap->m_border.m_style = 1;
    cap->m_border.m_width = 1.5f;
    cap->m_border.m_color = 0xFF204080;
    cap->m_fill.m_fillType = 6;
    cap->m_fill.m_color1 = 0xFFF0C040;
    cap->m_fill.m_color2 = 0xFF803010;
    cap->m_shadow.m_enabled = 1;
    cap->m_shadow.m_color = 0x80302010;
    cap->m_shadow.m_dx = 1.5f;
    cap->m_shadow.m_dy = -2.5f;
    cap->m_mask.m_enabled = 1;
    // The numbers are x, y, width and height in percent, so the mask spans 10 to 70 across and 20
    // to 90 down.
    static_cast<Gdiplus::RectF&>(cap->m_mask.m_maskRect) = Gdiplus::RectF(10, 20, 60, 70);
    return cap;
}

// Designated initialisers must keep the order in which PageTable declares its fields, so a new
// entry cannot go just anywhere.
const PageTable<GMemberCap> kCapPage = {
    .templateId = CDlgSetting_Cap::kTemplate,
    .pictureStyle = PictureStyle::WithShadow,
    .maskProtocol = true,
    .rows =
        {
            Row::StylePicker(232, [](GMemberCap&, const PageContext&) { return new CFuncCapStyle; }),
            Row::Number(230, &GMemberCap::m_radius, Limits(1).Clamp(0, 500).Slider(105, 1, 36)),
            Row::Border(254, &GMemberCap::m_border),
            Row::Background(245, &GMemberCap::m_fill),
            Row::Shadow(246, &GMemberCap::m_shadow),
            Row::Mask(247, &GMemberCap::m_mask),
        },
    .sample = &SamplePageCap,
};

} // namespace

// The margins are 10 at each side and 12 above and below: a 60 by 60 picture leaves 40 by 36 for
// the cap.
CFuncCapStyle::CFuncCapStyle()
    : CFuncElementOptions(
          Grid{10, 4, 76, 68, 60, 60}, CapStyleIds(),
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_pixelRect = Gdiplus::RectF(10, 12, float(w - 20), float(h - 24));
          },
          &SampleCap)
{
}

CDlgSetting_Cap::CDlgSetting_Cap() : CBoundPage(kCapPage) {}

CDlgSettingBase* NewCapPage()
{
    return new CDlgSetting_Cap;
}
