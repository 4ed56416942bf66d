/*
 * Keeps the style number and the fill's picture in step: the user-picture style brings in an image
 * and raises the flag, while any other style clears both. The settings go to the archive as
 * border, fill and style, and a load has to read them in that order. A load that throws part way
 * puts back the blocks already replaced and passes the failure on.
 */
#include "model/IV3Update.h"

#include "model/GGroup.h"
#include "rendering/GFill.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"

#include <memory>

namespace GGauge {

int IV3Update::GetStyleKind(int style) { return style == STYLE_USER_PICTURE ? 2 : 0; }

void IV3Update::SetUserPicture(GPictureHolder* holder)
{
    if (!holder)
        return;
    m_style = STYLE_USER_PICTURE;
    m_fill.m_pictureMode = GaugeV3::FILL_PICTURE_FIT;
    m_fill.m_picture.SetImage(*holder);
    m_fill.m_pictureFlag = 1;
}

void IV3Update::ApplyStyle(GPictureHolder* holder, int style)
{
    if (holder)
        SetUserPicture(holder);
    else
        SetStyle(style);
}

void IV3Update::SetStyle(int style)
{
    m_style = style;
    if (style != STYLE_USER_PICTURE) {
        m_fill.m_pictureFlag = 0;
        m_fill.m_picture.Clear();
    }
}

void IV3Update::SerializeSettings(GArchive& ar)
{
    if (ar.IsStoring()) {
        m_border.Serialize(ar);
        m_fill.Serialize(ar);
        ar.WriteValue<int32_t>(m_style);
        return;
    }
    // Only blocks that were read completely are put back here. A throw from the fill's own read
    // restores the border alone, so the fill block has to undo itself.
    const GBorderSetting savedBorder = m_border;
    m_border.Serialize(ar);
    try {
        const FillHelper savedFill(m_fill);
        m_fill.Serialize(ar);
        try {
            int32_t style = 0;
            ar.ReadValue(style);
            m_style = style;
        } catch (...) {
            m_fill = savedFill;
            throw;
        }
    } catch (...) {
        m_border = savedBorder;
        throw;
    }
}

IMbV3Update* IMbV3Update::Clone() const { return new IMbV3Update(*this); }

void IMbV3Update::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& a) { SerializeSettings(a); });
}

void IMbV3Update::FillLayerRect(Gdiplus::Graphics* g)
{
    if (!m_layer || !g)
        return;
    std::unique_ptr<GaugeV3::GFill> fill(m_fill.CreateFill());
    if (!fill)
        return;
    Gdiplus::RectF rect;
    m_layer->GetPixelRect(&rect);
    GaugeV3::GShapeRect shape(rect);
    GaugeV3::DrawShape(&shape, fill.get(), g, nullptr);
}

} // namespace GGauge
