#pragma once
// The page of a needle cap: its style (drawn, built-in picture or the user's
// own picture), radius, border, background, drop shadow and mask.

#include "model/CapMember.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The eighteen cap styles and the user-picture cell.
class CFuncCapStyle : public CFuncElementOptions {
public:
    CFuncCapStyle();
};

class CDlgSetting_Cap : public CBoundPage<GGauge::GMemberCap, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 246;
    CDlgSetting_Cap();
};
