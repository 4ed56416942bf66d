#pragma once
// The label: one line of text centred on a grid point of its layer, in the
// font of its font block, optionally turned about its centre. Dials use it
// for their unit and caption texts, plots for their titles. It has no outline
// and so no hit region.

#include "model/GMember.h"
#include "model/SettingBlocks.h"

namespace GGauge {

class GMemberLabel : public GMember {
public:
    GMemberLabel();
    GMemberLabel(const GMemberLabel& other) = default;
    // Copies the element fields, text, position, font block and angle.
    GMemberLabel& operator=(const GMemberLabel& other) = default;

    // Returns a new object; the caller owns it.
    GMemberLabel* Clone() const override;
    // Member block (version 2), font block, text, x, y, angle. The angle is
    // read only from version 2 on; an older block leaves it 0. A block cut
    // short or holding a non-finite number changes nothing.
    void Serialize(GArchive& ar) override;
    // The text centred on (x, y) in the design grid of the layer's label
    // frame, the font scaled by that grid's unit.
    void Draw(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 1; }
    void ApplyPreset(int) override {}
    int GetStyleCount() override { return 1; }

    // The text centre in pixels; false without a layer.
    bool GetTextCentre(Gdiplus::PointF* centre, float* unit);

    CString m_text = L"Label";
    double m_x = 50.0;
    double m_y = 50.0;
    GFontSetting m_font;
    double m_angle = 0.0; // degrees, clockwise about the text centre
};

} // namespace GGauge
