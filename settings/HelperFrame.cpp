/*
 * Edits a rim's two colours, gradient kind and width through child controls that hold the values
 * between LoadFrame and StoreFrame. The gradient picker's provider is built from the two colours,
 * so a colour change has to rebuild it before the parent hears of the edit. Edits go up as a
 * synchronous WM_FRAME_CHANGED with the panel's pointer, which lets the parent read the new values
 * during the call.
 */
#include "settings/HelperFrame.h"

#include "model/SettingBlocks.h"
#include "settings/HelperBorder.h"

CDlgHelper_Frame::CDlgHelper_Frame() : CDlgSettingBase(kTemplate) {}

void CDlgHelper_Frame::DoDataExchange(CDataExchange* pDX)
{
    CDlgSettingBase::DoDataExchange(pDX);
    DDX_Control(pDX, kWidthEdit, m_width);
}

BOOL CDlgHelper_Frame::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    m_color1.Create(PlaceholderRect(265), this, 1002);
    m_color1.m_color = 0xFF000000;
    m_color2.Create(PlaceholderRect(264), this, 1003);
    m_color2.m_color = 0xFF000000;
    RECT g = PlaceholderRect(263);
    // The picker gets its provider later, in LoadFrame, because the provider needs the rim's
    // colours.
    m_gradient.Create(RECT{g.left, g.top, g.left + 28, g.top + 28}, nullptr, this, TRUE);
    SetEditLimits(m_width, kWidthLimits);
    m_repaintList = {&m_color1, &m_color2, &m_gradient, &m_width};
    return TRUE;
}

void CDlgHelper_Frame::LoadFrame(const GGauge::FillHelperEx& rim)
{
    m_color1.m_color = rim.m_color1;
    m_color2.m_color = rim.m_color2;
    m_width.SetValue(rim.m_rimWidth);
    // The rim is always filled: no no-fill cell.
    m_gradient.SetProvider(new CFuncGraduatedFill(rim.m_color1, rim.m_color2, 0, 0));
    m_gradient.UpdatePictures(TRUE);
    m_gradient.m_selectedId = rim.m_fillType;
    m_gradient.UpdatePictures(FALSE);
}

void CDlgHelper_Frame::StoreFrame(GGauge::FillHelperEx& rim) const
{
    rim.m_fillType = FillType();
    rim.m_color1 = Color1();
    rim.m_color2 = Color2();
    rim.m_rimWidth = RimWidth();
}

void CDlgHelper_Frame::EnableControls(BOOL enable)
{
    // Reduced to 0 or 1 so that the comparison below holds for any non-zero BOOL: 5 becomes 1 and
    // matches a panel that is already on.
    enable = enable ? 1 : 0;
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    EnableWindow(enable);
    for (int id : {229, 231, 224})
        RepaintChild(this, id);
    // The colour buttons are only repainted: as children of a disabled window they get no mouse
    // input anyway.
    for (CWnd* wnd : {&m_color1, &m_color2})
        if (wnd->m_hWnd)
            wnd->InvalidateRect(nullptr, TRUE);
    EnableFloatEdit(m_width, enable);
    if (m_gradient.m_hWnd)
        m_gradient.EnableWindow(enable);
}

void CDlgHelper_Frame::NotifyParent()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_FRAME_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgHelper_Frame::OnColorChanged(WPARAM, LPARAM)
{
    // The selection is saved before the provider is replaced and put back between the two updates,
    // so a new colour leaves the chosen gradient kind as it was.
    const int selected = m_gradient.m_selectedId;
    m_gradient.SetProvider(new CFuncGraduatedFill(m_color1.m_color, m_color2.m_color, 0, 0));
    m_gradient.UpdatePictures(TRUE);
    m_gradient.m_selectedId = selected;
    m_gradient.UpdatePictures(FALSE);
    if (m_gradient.m_hWnd)
        m_gradient.InvalidateRect(nullptr, TRUE);
    NotifyParent();
    return 0;
}

LRESULT CDlgHelper_Frame::OnSelectOneChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}

LRESULT CDlgHelper_Frame::OnFloatValueChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}
