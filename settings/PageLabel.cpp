/*
 * One table of rows ties a label's text, position, angle and font to the controls of its dialog,
 * and the page class adds no loading or storing of its own.
 */
#include "settings/PageLabel.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMemberLabel;
using Row = Rows<GMemberLabel>;

GGauge::GObject* SampleLabel(GGauge::GDataRoot& root, int)
{
    auto* label = AddInOwnLayer<GMemberLabel>(root);
    label->m_text = L"转速 rpm";
    label->m_x = 37.5;
    label->m_y = 62.5;
    label->m_angle = 15;
    label->m_font.m_faceName = L"Verdana";
    label->m_font.m_color = 0xFF2060A0;
    label->m_font.m_size = 14;
    label->m_font.m_bold = 1;
    return label;
}

// The angle is kept between 0 and 360, while x and y have no clamp, so a label can be given a
// negative position.
const PageTable<GMemberLabel> kLabelPage = {
    .templateId = CDlgSetting_Label::kTemplate,
    .rows =
        {
            Row::Text(259, &GMemberLabel::m_text),
            Row::Number(257, &GMemberLabel::m_x, Limits(1)),
            Row::Number(258, &GMemberLabel::m_y, Limits(1)),
            Row::Number(260, &GMemberLabel::m_angle, Limits(1).Clamp(0, 360).Slider(110, 0, 360)),
            Row::Font(255, &GMemberLabel::m_font),
        },
    .sample = &SampleLabel,
};

} // namespace

CDlgSetting_Label::CDlgSetting_Label() : CBoundPage(kLabelPage) {}

CDlgSettingBase* NewLabelPage()
{
    return new CDlgSetting_Label;
}
