#pragma once
// The pages of the colour bands of round dials: the scale background band
// (placement, one width for both ends, radius, border, background) and the
// decorated band, whose two ends have widths of their own and which covers a
// share of the dial.

#include "model/RangeBands.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The three placements of the background band against its circle.
class CFuncRangeRoundPlacement : public CFuncElementOptions {
public:
    CFuncRangeRoundPlacement();
};

// The three placements of the decorated band, drawn tapered.
class CFuncCircularRangePlacement : public CFuncElementOptions {
public:
    CFuncCircularRangePlacement();
};

class CDlgSetting_Range_Round : public CBoundPage<GGauge::GMemberRangeRound, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 261;
    CDlgSetting_Range_Round();
};

class CDlgSetting_Range_Round_Adom2 : public CBoundPage<GGauge::GMbRangeCircularAdom, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 277;
    CDlgSetting_Range_Round_Adom2();
};
