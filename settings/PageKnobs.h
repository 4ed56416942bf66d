#pragma once
// The pages of the two rotary knobs. The picture knob shows one of sixteen
// built-in knob pictures or the user's own picture, sized by its radius, its
// fill edited in a panel that stays in picture mode (enabled for the user's
// picture only). The drawn knob is assembled from three parts; its page edits
// the style number, the radius, the outer part's border and the fills of the
// outer part, the pointer mark and the inner disc.

#include "model/Knobs.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The sixteen knob pictures and the user-picture cell.
class CFuncImageKnobStyle : public CFuncElementOptions {
public:
    CFuncImageKnobStyle();
};

// The three drawn knob styles, each in its own colours.
class CFuncKnobStyle : public CFuncElementOptions {
public:
    CFuncKnobStyle();
};

// What a pick in the picture knob's style picker leads to, by the kind of
// the picked style: a built-in picture is applied at once, the user's picture
// is asked for first, and anything else is no style of this knob (the picker
// shows the knob's own style again).
enum class KnobStylePick { Apply, ChoosePicture, Refuse };
KnobStylePick KnobStylePickFor(int styleKind);

class CDlgSetting_ImageKnob : public CBoundPage<GGauge::GMbImageKnob, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 280;
    CDlgSetting_ImageKnob();

protected:
    BOOL OnInitDialog() override;
    void LoadMore(GGauge::GMbImageKnob& knob) override;
    LRESULT OnSelectOneChanged(WPARAM wParam, LPARAM lParam) override;

private:
    // The picker shows the knob's own style again.
    void ShowKnobStyle();
};

class CDlgSetting_Knob : public CBoundPage<GGauge::GMbKnob, CDlgSettingUserImage> {
public:
    static constexpr UINT kTemplate = 272;
    CDlgSetting_Knob();
};
