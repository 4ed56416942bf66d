#pragma once
// The page of a marker needle on a straight scale: its shape (drawn, or the
// user's own picture), where it lies against the scale line, its width,
// length and offset, border, background and drop shadow. The thumbnails and
// the order of the background colours follow the orientation of the
// marker's layer.

#include "model/NeedlesLinear.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The fourteen marker shapes and the user-picture cell.
class CFuncLinearMarker : public CFuncElementOptions {
public:
    explicit CFuncLinearMarker(bool vertical);
    const bool m_vertical;
};

// The three placements of the marker against the scale line.
class CFuncLinearMarkerPlacement : public CFuncElementOptions {
public:
    explicit CFuncLinearMarkerPlacement(bool vertical);
    const bool m_vertical;
};

class CDlgSetting_Needle_Line_Marker
    : public CBoundPage<GGauge::GMemberNeedleMarkerLine, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 253;
    CDlgSetting_Needle_Line_Marker();
};
