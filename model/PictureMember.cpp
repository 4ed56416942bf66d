/*
 * Draws a picture over the layer rectangle, clipped by an optional mask; the style decides whether
 * anything is painted, and the preset switches to the picture style and loads the built-in image.
 */
#include "model/PictureMember.h"

#include "rendering/GFill.h"
#include "rendering/GPictureHolder.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"

namespace GGauge {

GMbImage::GMbImage()
{
    m_typeId = GT_IMAGE;
    m_kind = GK_MEMBER;
    m_baseName = L"图片";
    m_style = 0;
    m_state = MEMBER_STATE_DISPLAY;
}

GMbImage* GMbImage::Clone() const { return new GMbImage(*this); }

void GMbImage::ApplyPreset(int index)
{
    if (index != 0)
        return;
    GPictureHolder holder;
    const bool loaded = LoadPngResourceInto(IDB_PICTURE_LANDSCAPE, holder);
    SetStyle(STYLE_USER_PICTURE);
    m_fill.m_pictureMode = GaugeV3::FILL_PICTURE_FIT;
    // An earlier picture is removed when loading fails, so it cannot pass for the preset's image.
    if (!loaded) {
        m_fill.m_picture.Clear();
        m_fill.m_pictureFlag = 0;
        return;
    }
    m_fill.m_picture.SetImage(holder);
    m_fill.m_pictureFlag = 1;
}

void GMbImage::Draw(Gdiplus::Graphics* g)
{
    if (!g)
        return;
    // With the mask on but no layer, nothing is drawn, rather than an unclipped picture.
    if (m_mask.m_enabled && !m_layer)
        return;
    const bool masked = m_mask.ClipMember(*this, g);
    if (m_style == STYLE_USER_PICTURE)
        FillLayerRect(g);
    if (masked)
        g->ResetClip();
}

void GMbImage::Serialize(GArchive& ar)
{
    SerializeStyleThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_mask.Serialize(ar);
            return;
        }
        // Read into a local first, so a block cut short leaves the current mask alone.
        MaskHelper mask;
        mask.Serialize(ar);
        m_mask.TakeStored(mask);
    });
}

} // namespace GGauge
