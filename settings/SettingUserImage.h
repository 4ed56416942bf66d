#pragma once
// The base of the pages whose element has a picture style: a style picker
// whose options may include built-in pictures and the user's own picture, an
// optional placement picker, and the border and background panels. Picking a
// style switches the panels between the colour controls and the picture
// controls before the page applies.

#include "settings/HelperBackground.h"
#include "settings/HelperBorder.h"
#include "settings/SettingBase.h"

class CDlgHelper_Frame;
class CDlgHelper_Shadow;

namespace GGauge {
class IPictureStyle;
}

class CDlgSettingUserImage : public CDlgSettingBase {
public:
    static constexpr UINT kTemplate = 242;

    // Template 242 unless a page gives its own.
    explicit CDlgSettingUserImage(UINT nIDTemplate = kTemplate);

    // The style-picked switch for the picker that reported a pick.
    void OnStyleChosen(CBtnSelectOne* picker);
    // The same, with the shadow panel following the style.
    void OnStyleChosenWithShadow(CBtnSelectOne* picker, CDlgHelper_Shadow* shadow);
    // The same, with the frame panel enabled for a drawn style and disabled
    // for a picture (built in or the user's, once accepted).
    void OnStyleChosenWithFrame(CBtnSelectOne* picker, CDlgHelper_Frame* frame);
    // The panels' picture mode, where the panels exist.
    void ShowPictureMode(bool picture, bool customEnabled);

    CBtnSelectOne m_stylePicker;
    CBtnSelectOne m_placementPicker;
    CDlgHelper_Border m_border;
    CDlgHelper_Background m_background;

protected:
    // The element the pages edit: the registry's selection.
    static GGauge::GObject* SelectedItem();

private:
    void StyleChosen(CBtnSelectOne* picker, CDlgHelper_Shadow* shadow, CDlgHelper_Frame* frame);
};
