#pragma once
// The page of the half-disc background: its drawn style (flat, with a rim,
// with a rim and ring), the side it faces, its border, rim and fill. The half
// disc has no picture styles, so the page never shows the picture controls.

#include "model/FrameMembers.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// Flat, rim, rim and ring.
class CFuncBgSemiCircularStyle : public CFuncElementOptions {
public:
    CFuncBgSemiCircularStyle();
};

// The four sides the half disc can face.
class CFuncBgSemiCircularAspect : public CFuncElementOptions {
public:
    CFuncBgSemiCircularAspect();
};

class CDlgSetting_Background_SemiCircular
    : public CBoundPage<GGauge::GMemberFrameSemiCircular, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 244;
    CDlgSetting_Background_SemiCircular();
};
