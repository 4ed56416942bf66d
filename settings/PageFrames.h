#pragma once
// The pages of the gauge backgrounds that carry a rim: the round plate (also
// serving the rectangular and capsule plates) and the fan. Each edits the
// plate's style (drawn, built-in bezel picture or the user's own picture),
// its border, its rim (frame panel) and its main fill. The rim panel follows
// the style: it is enabled for drawn styles only.

#include "model/FrameMembers.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The 35 plate styles of the round family, grouped by outline, and the
// user-picture cell.
class CFuncBackgroundStyle : public CFuncElementOptions {
public:
    CFuncBackgroundStyle();
};

// The four fan styles (no user-picture cell).
class CFuncBgFanShapedStyle : public CFuncElementOptions {
public:
    CFuncBgFanShapedStyle();
};

// One page object per type id: round, rectangular and capsule plates. Every
// edit records a command of the round plate's class, which holds all their
// settings.
class CDlgSetting_BackgroundRound : public CBoundPage<GGauge::GMemberFrameRound, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 265;
    CDlgSetting_BackgroundRound();
};

class CDlgSetting_Bg_FanShaped : public CBoundPage<GGauge::GMbFrameFanShaped, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 265;
    CDlgSetting_Bg_FanShaped();
};

// The look the frame thumbnails draw every plate with: no border, a blue rim
// of the given width, a light grey gradient face.
void SetFrameSampleLook(GGauge::IV3Update& plate, GGauge::FillHelperEx& rim, double rimWidth);
