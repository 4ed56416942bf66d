#pragma once
// The page of a bar needle on a straight scale: where the bar lies against
// the scale line, its width and offset, border, background and drop shadow.
// The thumbnails and the order of the background colours follow the
// orientation of the bar's layer.

#include "model/NeedlesLinear.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The three placements of the bar against the scale line.
class CFuncLinearBarPlacement : public CFuncElementOptions {
public:
    explicit CFuncLinearBarPlacement(bool vertical);
    const bool m_vertical;
};

class CDlgSetting_Needle_Line_Bar : public CBoundPage<GGauge::GMemberNeedleBarLine, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 254;
    CDlgSetting_Needle_Line_Bar();
};
