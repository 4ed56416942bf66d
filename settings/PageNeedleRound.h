#pragma once
// The page of a round needle and of a round marker (one page object for
// each): the shape (drawn, or the user's own picture), width, length, the
// radius it hangs from, whether a drag on the gauge moves it, border,
// background, drop shadow and mask.

#include "model/NeedlesRound.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The nine needle shapes and the user-picture cell.
class CFuncCircularNeedleStyle : public CFuncElementOptions {
public:
    CFuncCircularNeedleStyle();
};

// The fourteen marker shapes and the user-picture cell.
class CFuncCircularMarkerStyle : public CFuncElementOptions {
public:
    CFuncCircularMarkerStyle();
};

class CDlgSetting_Needle_Round : public CBoundPage<GGauge::GMemberNeedleRound, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 248;
    static constexpr int kDragControlBox = 1004;
    CDlgSetting_Needle_Round();
};
