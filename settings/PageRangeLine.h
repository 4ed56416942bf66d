#pragma once
// The pages of the colour bands of straight scales: the scale background band
// (placement, width, offset, border, background) and the decorated band,
// which adds its end shape and the share of the track it covers. Their
// thumbnails, and the order of the background panel's colours, follow the
// orientation of the band's layer. A new end shape redraws the placement
// thumbnails with that shape before it is applied.

#include "model/RangeBands.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The three placements of the background band, over the scale line.
class CFuncRangeLinePlacement : public CFuncElementOptions {
public:
    explicit CFuncRangeLinePlacement(bool vertical);
    const bool m_vertical;
};

// The five end shapes of the decorated band.
class CFuncLinearRangeStyle : public CFuncElementOptions {
public:
    explicit CFuncLinearRangeStyle(bool vertical);
    const bool m_vertical;
};

// The three placements of the decorated band, drawn with its end shape.
class CFuncLinearRangePlacement : public CFuncElementOptions {
public:
    CFuncLinearRangePlacement(bool vertical, int style);
    const bool m_vertical;
    const int m_style;
};

class CDlgSetting_Range_Line : public CBoundPage<GGauge::GMemberRangeLinearRect, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 270;
    CDlgSetting_Range_Line();
};

class CDlgSetting_Range_Line_Adom : public CBoundPage<GGauge::GMemberRangeLinearAdom, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 281;
    CDlgSetting_Range_Line_Adom();

protected:
    // A new end shape gives the placement picker thumbnails of that shape,
    // then applies.
    LRESULT OnSelectOneChanged(WPARAM wParam, LPARAM lParam) override;
};
