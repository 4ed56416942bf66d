/*
 * Turns a grid position into a pixel point and draws one text there. Draw takes the point and the
 * unit from GetTextCentre, then builds the font at that unit, so text and position scale together
 * with the layer's label frame.
 */
#include "model/LabelMember.h"

#include "model/GGroup.h"
#include "rendering/GFont.h"
#include "rendering/Position.h"

#include <algorithm>
#include <memory>

namespace GGauge {

GMemberLabel::GMemberLabel()
{
    m_typeId = GT_LABEL;
    m_baseName = L"Label";
    m_version = 2;
}

GMemberLabel* GMemberLabel::Clone() const { return new GMemberLabel(*this); }

void GMemberLabel::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            m_font.Serialize(ar);
            ar.WriteString(m_text);
            ar.WriteValue(m_x);
            ar.WriteValue(m_y);
            ar.WriteValue(m_angle);
            return;
        }
        // Loading works on locals and assigns the members only after the last check, so a read
        // that throws leaves the label as it was.
        GFontSetting font = m_font;
        CString text;
        double x = 0, y = 0, angle = 0;
        font.Serialize(ar);
        ar.ReadString(text);
        ar.ReadValue(x);
        ar.ReadValue(y);
        // A version 1 block ends after y; reading an angle there would consume bytes that belong
        // to whatever follows.
        if (LoadedAtLeast(*this, 2))
            ar.ReadValue(angle);
        RequireFinite(x);
        RequireFinite(y);
        RequireFinite(angle);
        m_font = font;
        m_text = text;
        m_x = x;
        m_y = y;
        m_angle = angle;
    });
}

bool GMemberLabel::GetTextCentre(Gdiplus::PointF* centre, float* unit)
{
    if (!m_layer)
        return false;
    GaugeV3::Position frame;
    m_layer->GetLabelFrame(&frame);
    frame.MapGridPoint(*centre, Gdiplus::PointF(float(m_x), float(m_y)));
    *unit = std::min(frame.Width, frame.Height) / 100.0f;
    return true;
}

void GMemberLabel::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::PointF at;
    float unit = 0;
    if (!g || !GetTextCentre(&at, &unit))
        return;
    std::unique_ptr<GaugeV3::GFont> font(m_font.CreateFont(unit));
    if (font)
        font->DrawCentered(g, m_text, at.X, at.Y, m_angle);
}

} // namespace GGauge
