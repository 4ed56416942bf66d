/*
 * When a style is picked, the selected element says what kind it is, and the panels are switched
 * between colour and picture controls to match. The public entry points differ only in the extra
 * panel they hand to StyleChosen. Panels change before Apply, so the page builds its command from
 * controls that already fit the new style.
 */
#include "settings/SettingUserImage.h"

#include "app/DataMgr.h"
#include "model/IV3Update.h"
#include "settings/HelperFrame.h"
#include "settings/HelperShadow.h"

CDlgSettingUserImage::CDlgSettingUserImage(UINT nIDTemplate) : CDlgSettingBase(nIDTemplate) {}

GGauge::GObject* CDlgSettingUserImage::SelectedItem()
{
    return g_pDataMgr && g_pDataMgr->m_pDevDataMgr ? g_pDataMgr->m_pDevDataMgr->m_pSelected : nullptr;
}

void CDlgSettingUserImage::ShowPictureMode(bool picture, bool customEnabled)
{
    if (m_background.m_hWnd)
        m_background.ShowPictureMode(picture, customEnabled);
    // The border panel works the opposite way to the picture mode: it is enabled only for a drawn
    // style.
    if (m_border.m_hWnd)
        m_border.EnableControls(picture ? FALSE : TRUE);
}

void CDlgSettingUserImage::OnStyleChosen(CBtnSelectOne* picker)
{
    StyleChosen(picker, nullptr, nullptr);
}

void CDlgSettingUserImage::OnStyleChosenWithShadow(CBtnSelectOne* picker, CDlgHelper_Shadow* shadow)
{
    StyleChosen(picker, shadow, nullptr);
}

void CDlgSettingUserImage::OnStyleChosenWithFrame(CBtnSelectOne* picker, CDlgHelper_Frame* frame)
{
    StyleChosen(picker, nullptr, frame);
}

void CDlgSettingUserImage::StyleChosen(CBtnSelectOne* picker, CDlgHelper_Shadow* shadow, CDlgHelper_Frame* frame)
{
    // The cast gives null both when nothing is selected and when the element has no picture
    // styles, so either way the pick does nothing.
    auto* style = dynamic_cast<GGauge::IPictureStyle*>(SelectedItem());
    if (!picker || !style)
        return;
    CDlgHelper_Background& bg = m_background;
    switch (style->GetStyleKind(picker->m_selectedId)) {
    case 0: // a vector style
        if (bg.m_hWnd) {
            // The old mode is tested before it is overwritten below: going from one vector style
            // to another leaves the colour controls alone.
            if (bg.m_pictureMode) {
                bg.ShowColorControls(true);
                bg.m_custom.SetDisabled(TRUE);
            }
            bg.m_pictureMode = 0;
            bg.m_userPicture = 0;
        }
        if (m_border.m_hWnd)
            m_border.EnableControls(TRUE);
        if (shadow)
            shadow->EnableControls(TRUE);
        if (frame)
            frame->EnableControls(TRUE);
        Apply();
        break;
    case 1: // a built-in picture, always starting at "fit"
        bg.m_placement.m_selectedId = 100;
        bg.m_placement.UpdatePictures(FALSE);
        if (bg.m_hWnd) {
            // Coming from a vector style, the colour controls give way to the picture ones. Coming
            // from a user picture they already have, so only the custom button is disabled.
            if (!bg.m_pictureMode) {
                bg.ShowColorControls(false);
                bg.m_custom.SetDisabled(TRUE);
            } else if (bg.m_userPicture) {
                bg.m_custom.SetDisabled(TRUE);
            }
            bg.m_pictureMode = 1;
            bg.m_userPicture = 0;
        }
        if (m_border.m_hWnd)
            m_border.EnableControls(FALSE);
        if (shadow && shadow->m_hWnd) {
            shadow->EnableWindow(FALSE);
            shadow->m_pos.EnableControls(FALSE);
            RepaintChild(shadow, CDlgHelper_Shadow::kOnBox);
            RepaintChild(shadow, 1007);
        }
        if (frame)
            frame->EnableControls(FALSE);
        Apply();
        break;
    case 2: { // the user's own picture
        auto* holder = new GPictureHolder;
        // Pending before the dialog opens, so that Apply can take it after a successful choice.
        SetPendingPicture(holder);
        if (!ChooseUserPicture(holder, this)) {
            // Cancelled or unreadable: the picker returns to the element's style.
            SetPendingPicture(nullptr);
            // The picker already shows the new pick, so its id is set back by hand before the
            // redraw.
            if (auto* v3 = dynamic_cast<GGauge::IV3Update*>(style))
                picker->m_selectedId = v3->m_style;
            picker->UpdatePictures(FALSE);
            if (picker->m_hWnd)
                picker->InvalidateRect(nullptr, TRUE);
            // Leaves before the panels are touched, so a cancelled choice neither switches them
            // nor applies.
            return;
        }
        bg.m_placement.m_selectedId = 100;
        bg.m_placement.UpdatePictures(FALSE);
        ShowPictureMode(true, true);
        if (shadow)
            shadow->EnableControls(FALSE);
        if (frame)
            frame->EnableControls(FALSE);
        Apply();
        break;
    }
    default:
        // Any other kind changes no panel and does not apply.
        break;
    }
}
