#pragma once
// The pages of the tick scales: the round scale (ticks around a circle) and
// the linear scale (ticks along a straight track, laid out by the layer's
// orientation). Both edit the tick style (a marker shape or the user's own
// picture), its placement, width and length, the circle's radius or the
// track's offset, the sub-tick switch with its count, the border and the fill;
// the round scale also leaves out its first or last major tick on request.
//
// The sub-tick switch chooses the tick list: off, the scale marks the majors
// (and the round scale's end switches show); on, it marks the minors and the
// count of minors per major interval shows. Clicking the switch puts the
// scale's stored count back into the count edit before applying, so a count
// that was never committed is dropped.

#include "model/Scales.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

inline constexpr int kSubTickBox = 251;
inline constexpr int kSubTickCountEdit = 253;
inline constexpr int kSubTickCountCaption = 282;

// The fourteen marker shapes as ticks and the user-picture cell.
class CFuncCircularScalesStyle : public CFuncElementOptions {
public:
    CFuncCircularScalesStyle();
};

// Ticks inside, on or outside the circle, over a guide arc.
class CFuncCircularScalesPlacement : public CFuncElementOptions {
public:
    CFuncCircularScalesPlacement();
};

// The tick shapes along a horizontal or a vertical track.
class CFuncLineScalesStyle : public CFuncElementOptions {
public:
    explicit CFuncLineScalesStyle(bool vertical);
    int m_vertical = 0;
};

// Ticks above, on or below the track's middle line (left, on, right when
// vertical), over a guide line.
class CFuncLineScalesPlacement : public CFuncElementOptions {
public:
    explicit CFuncLineScalesPlacement(bool vertical);
    int m_vertical = 0;
};

// Draws a thin grey arc over the layer's sweep at the radius (grid units), the
// guide of the round thumbnails.
void DrawGuideArc(Gdiplus::Graphics* g, GGauge::GGroupLayerEx& layer, double radius);

// A tick-scale page: its table, plus the sub-tick switch's reload of the count.
template <class T>
class CScalesPage : public CBoundPage<T, CDlgSettingUserImage> {
public:
    using CBoundPage<T, CDlgSettingUserImage>::CBoundPage;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSubTickBox)
            ShowStoredCount();
        return CBoundPage<T, CDlgSettingUserImage>::OnCommand(wParam, lParam);
    }

private:
    void ShowStoredCount()
    {
        T* selected = dynamic_cast<T*>(page_binding::RegistrySelection());
        RowControl* count = this->ControlOf(kSubTickCountEdit);
        if (selected && count && count->number)
            count->number->SetValue(selected->m_tick.m_minorsPerMajor);
    }
};

class CDlgSetting_Scales_Round : public CScalesPage<GGauge::GMemberScalesRound> {
public:
    static constexpr UINT kTemplate = 256;
    CDlgSetting_Scales_Round();
};

class CDlgSetting_Scales_Line : public CScalesPage<GGauge::GMemberScalesLine> {
public:
    static constexpr UINT kTemplate = 268;
    CDlgSetting_Scales_Line();
};
