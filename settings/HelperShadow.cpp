/*
 * Edits a drop shadow with two nested panels: the outer one has the on/off box, the inner one the
 * colour and the two offsets. An edit inside climbs two levels: the inner panel sends
 * WM_SHADOW_POS_CHANGED to the outer one, which answers by sending WM_SHADOW_CHANGED to its own
 * parent. That parent therefore deals with one message and one sender, and reads the values
 * through the outer panel.
 */
#include "settings/HelperShadow.h"

#include "model/ShadowHelper.h"
#include "settings/HelperBorder.h"

// --- CDlgHelper_ShadowPos ------------------------------------------------------------

CDlgHelper_ShadowPos::CDlgHelper_ShadowPos() : CDlgSettingBase(kTemplate) {}

void CDlgHelper_ShadowPos::DoDataExchange(CDataExchange* pDX)
{
    CDlgSettingBase::DoDataExchange(pDX);
    DDX_Control(pDX, 257, m_dx);
    DDX_Control(pDX, 258, m_dy);
}

BOOL CDlgHelper_ShadowPos::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    m_color.Create(PlaceholderRect(1005), this, 1002);
    m_color.m_color = 0xFF000000;
    for (CFloatEdit* edit : {&m_dx, &m_dy})
        SetEditLimits(*edit, kOffsetLimits);
    m_repaintList = {&m_dx, &m_dy, &m_color};
    return TRUE;
}

void CDlgHelper_ShadowPos::EnableControls(BOOL enable)
{
    enable = enable ? 1 : 0;
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    EnableWindow(enable);
    // 1002 is the id that OnInitDialog gave the colour button. It is repainted and not disabled by
    // itself, because the disabled panel around it already keeps the mouse away.
    for (int id : {1002, 207, 208})
        RepaintChild(this, id);
    InvalidateRect(nullptr, TRUE);
    EnableFloatEdit(m_dx, enable);
    EnableFloatEdit(m_dy, enable);
}

void CDlgHelper_ShadowPos::NotifyOwner()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_SHADOW_POS_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgHelper_ShadowPos::OnColorChanged(WPARAM, LPARAM)
{
    NotifyOwner();
    return 0;
}

LRESULT CDlgHelper_ShadowPos::OnFloatValueChanged(WPARAM, LPARAM)
{
    NotifyOwner();
    return 0;
}

// --- CDlgHelper_Shadow ---------------------------------------------------------------

CDlgHelper_Shadow::CDlgHelper_Shadow() : CDlgSettingBase(kTemplate) {}

BEGIN_MESSAGE_MAP(CDlgHelper_Shadow, CDlgSettingBase)
ON_BN_CLICKED(CDlgHelper_Shadow::kOnBox, &CDlgHelper_Shadow::OnBoxClicked)
ON_MESSAGE(WM_SHADOW_POS_CHANGED, &CDlgHelper_Shadow::OnPosChanged)
END_MESSAGE_MAP()

BOOL CDlgHelper_Shadow::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    RECT client{};
    GetClientRect(&client);
    if (m_pos.Create(CDlgHelper_ShadowPos::kTemplate, this)) {
        // The sub-panel begins at x 120, is 430 wide and takes the full client height.
        m_pos.MoveWindow(120, 0, 430, client.bottom - client.top);
        m_pos.ShowWindow(SW_SHOW);
    }
    if (CWnd* box = GetDlgItem(kOnBox))
        m_repaintList = {box};
    m_panelList = {&m_pos};
    return TRUE;
}

void CDlgHelper_Shadow::LoadShadow(const GGauge::ShadowHelper& shadow)
{
    SetBoxChecked(this, kOnBox, shadow.m_enabled != 0);
    m_pos.m_color.m_color = shadow.m_color;
    m_pos.m_dx.SetValue(shadow.m_dx);
    m_pos.m_dy.SetValue(shadow.m_dy);
    // The sub-panel follows the shadow's own flag: with the shadow off, its colour and offsets are
    // loaded but cannot be edited.
    m_pos.EnableControls(shadow.m_enabled ? TRUE : FALSE);
}

void CDlgHelper_Shadow::StoreShadow(GGauge::ShadowHelper& shadow)
{
    shadow.m_enabled = ShadowEnabled();
    // The offsets and the colour are written even when the box is clear, so they are still there
    // when the shadow is switched on again.
    shadow.m_dx = ShadowDx();
    shadow.m_dy = ShadowDy();
    shadow.m_color = ShadowColor();
}

void CDlgHelper_Shadow::EnableControls(BOOL enable)
{
    if (enable) {
        EnableWindow(TRUE);
        // Enabling the outer panel does not by itself enable the inner one; with the box clear,
        // the colour and the offsets stay disabled.
        m_pos.EnableControls(IsBoxChecked(this, kOnBox) ? TRUE : FALSE);
    } else {
        EnableWindow(FALSE);
        m_pos.EnableControls(FALSE);
    }
    RepaintChild(this, 1007);
    RepaintChild(this, kOnBox);
}

void CDlgHelper_Shadow::NotifyParent()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_SHADOW_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

void CDlgHelper_Shadow::OnBoxClicked()
{
    // The box and the sub-panel are brought up to date before the parent is told, as it can read
    // ShadowEnabled() during the message.
    bool on = FlipBoxOnClick(this, kOnBox);
    m_pos.EnableControls(on ? TRUE : FALSE);
    NotifyParent();
}

LRESULT CDlgHelper_Shadow::OnPosChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}
