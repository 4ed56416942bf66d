/*
 * Messages from a page's controls arrive here, and apart from the mask drag each default hook
 * leads to Apply, where a derived page builds its command. A user's picture takes a longer way:
 * OnCustomPicture loads it into a pending holder owned by the page, and Apply is expected to take
 * it from there. Refresh walks down through the panels, which are themselves pages of this base
 * class. The free functions at the end reach child controls by id and treat skinned and plain
 * check boxes alike for the caller.
 */
#include "settings/SettingBase.h"

#include "platform/gdiplus/Graphics.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Shell.h"
#include "widgets/CheckBox.h"
#include "widgets/HookCtrl.h"
#include "widgets/LabelSkin.h"

// --- CDlgSettingBase -------------------------------------------------------------------

CDlgSettingBase::CDlgSettingBase(UINT nIDTemplate) : CDialog(nIDTemplate)
{
    m_pageColor = SkinResources().SkinColor(1);
}

CDlgSettingBase::~CDlgSettingBase()
{
    // Deletes a picture that was chosen but never taken with TakePendingPicture.
    SetPendingPicture(nullptr);
}

// Text and font changes share one hook. OnChanged has no entry, nor have messages such as
// WM_FRAME_CHANGED and WM_MASK_RECT_CHANGED, so a page that needs them adds them to its own map.
BEGIN_MESSAGE_MAP(CDlgSettingBase, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_COLOR_CHANGED, &CDlgSettingBase::OnColorChanged)
ON_MESSAGE(WM_SELECT_ONE_CHANGED, &CDlgSettingBase::OnSelectOneChanged)
ON_MESSAGE(WM_FLOAT_VALUE_CHANGED, &CDlgSettingBase::OnFloatValueChanged)
ON_MESSAGE(WM_TEXT_CHANGED, &CDlgSettingBase::OnFontOrTextChanged)
ON_MESSAGE(WM_BACKGROUND_CHANGED, &CDlgSettingBase::OnBackgroundChanged)
ON_MESSAGE(WM_BORDER_CHANGED, &CDlgSettingBase::OnBorderChanged)
ON_MESSAGE(WM_CUSTOM_PICTURE, &CDlgSettingBase::OnCustomPicture)
ON_MESSAGE(WM_SHADOW_CHANGED, &CDlgSettingBase::OnShadowChanged)
ON_MESSAGE(WM_MASK_CHANGED, &CDlgSettingBase::OnMaskChanged)
ON_MESSAGE(WM_MASK_CHANGING, &CDlgSettingBase::OnMaskChanging)
ON_MESSAGE(WM_FONT_CHANGED, &CDlgSettingBase::OnFontOrTextChanged)
END_MESSAGE_MAP()

BOOL CDlgSettingBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Needs the window handle, which exists by the time this message arrives.
    CHookCtrlMgr::Instance().RegisterDialog(m_hWnd);
    return TRUE;
}

// Every hook's default: one command from the controls.
LRESULT CDlgSettingBase::OnColorChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnSelectOneChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnFloatValueChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnBackgroundChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnBorderChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnShadowChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnMaskChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnMaskChanging(WPARAM, LPARAM)
{
    // No Apply while the mask is still changing, so no command is recorded; WM_MASK_CHANGED brings
    // the one that counts.
    return 0;
}
LRESULT CDlgSettingBase::OnFontOrTextChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}
LRESULT CDlgSettingBase::OnChanged(WPARAM, LPARAM)
{
    Apply();
    return 0;
}

LRESULT CDlgSettingBase::OnCustomPicture(WPARAM, LPARAM)
{
    auto* holder = new GPictureHolder;
    // The page owns the holder before the file dialog opens, so Apply finds it in place. A picture
    // still pending from before is deleted at this point.
    SetPendingPicture(holder);
    if (ChooseUserPicture(holder, this))
        Apply(); // hands the picture over and deletes the holder
    else
        SetPendingPicture(nullptr);
    return 0;
}

void CDlgSettingBase::SetPendingPicture(GPictureHolder* holder)
{
    // The comparison keeps a repeated call with the same holder from deleting the very object it
    // is about to store.
    if (m_pUserPicture && m_pUserPicture != holder)
        DeletePictureHolder(m_pUserPicture);
    m_pUserPicture = holder;
}

GPictureHolder* CDlgSettingBase::TakePendingPicture()
{
    GPictureHolder* holder = m_pUserPicture;
    // Clearing the field is what passes ownership on; otherwise the next SetPendingPicture or the
    // destructor would delete the caller's picture.
    m_pUserPicture = nullptr;
    return holder;
}

void CDlgSettingBase::Refresh()
{
    // Null entries and windows not yet created are skipped, so a page may fill its lists early.
    // Panels refresh recursively, so no panel may list one that contains it.
    for (CWnd* wnd : m_repaintList)
        if (wnd && wnd->m_hWnd)
            wnd->InvalidateRect(nullptr, TRUE);
    for (CDlgSettingBase* panel : m_panelList)
        if (panel)
            panel->Refresh();
}

void CDlgSettingBase::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics g(dc.m_hDC);
    RECT client{};
    GetClientRect(&client);
    // Made once: the page keeps the size it had at its first paint.
    if (m_backCanvas.IsEmpty()) {
        // With an empty client area the canvas stays unmade, and a later paint tries again.
        int w = client.right - client.left, h = client.bottom - client.top;
        if (w > 0 && h > 0 && m_backCanvas.Create(w, h, 0, &g) && m_backCanvas.graphics) {
            // A COLORREF keeps red in its lowest byte, GDI+ keeps blue there, so the channels are
            // reordered and made opaque: RGB(10, 20, 30) is 0x001E140A and becomes 0xFF0A141E.
            Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000u | (GetRValue(m_pageColor) << 16) |
                                                     (GetGValue(m_pageColor) << 8) | GetBValue(m_pageColor)));
            m_backCanvas.graphics->FillRectangle(&brush, 0, 0, w, h);
        }
    }
    if (m_backCanvas.bitmap)
        g.DrawImage(m_backCanvas.bitmap, 0, 0);
}

HBRUSH CDlgSettingBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG)
        return SkinResources().SkinBrush(0);
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

RECT CDlgSettingBase::PlaceholderRect(int id) const
{
    RECT r{};
    // The child's rectangle comes in screen coordinates, and mapping it as two points moves both
    // corners. With the client area starting at (100, 50) on the screen, a child at (110,
    // 70)-(160, 90) gives (10, 20)-(60, 40).
    HWND child = ::GetDlgItem(m_hWnd, id);
    if (!child)
        return r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

// --- CDlgSettingCtrl -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgSettingCtrl, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CDlgSettingCtrl::CreateCtrl(CWnd* parent, const RECT& rect)
{
    // The platform has no cursor resources: the class cursor stays the default arrow.
    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    // WS_CLIPCHILDREN keeps the grey fill of OnPaint from being drawn over the pages inside.
    return CWnd::Create(cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                        parent, kCtrlId);
}

void CDlgSettingCtrl::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(kFillColor);
    ::FillRect(dc.m_hDC, &client, brush);
    ::DeleteObject(brush);
}

// --- shared helpers ---------------------------------------------------------------------

bool ChooseUserPicture(GPictureHolder* holder, CWnd* owner)
{
    if (!holder)
        return false;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"所有可读文件 |*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.tiff|", owner, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return false;
    CString path = dialog.GetPathName();
    // The holder is first written here, so a cancelled dialog leaves it as it was.
    return LoadImageFile(path, *holder);
}

void LoadRectToFloatEdits(CFloatEdit* const (&edits)[4], const Gdiplus::RectF& rect)
{
    const double values[4] = {rect.X, rect.Y, rect.Width, rect.Height};
    for (int i = 0; i < 4; ++i)
        if (edits[i])
            edits[i]->SetValue(values[i]);
}

namespace {

CCheckBox* SkinnedBox(CWnd* dialog, int id)
{
    if (!dialog || !dialog->m_hWnd)
        return nullptr;
    HWND box = ::GetDlgItem(dialog->m_hWnd, id);
    // FromHandlePermanent finds only windows already attached to an object, so a plain box gives
    // null here and the callers turn to the button messages.
    return box ? dynamic_cast<CCheckBox*>(CWnd::FromHandlePermanent(box)) : nullptr;
}

} // namespace

bool IsBoxChecked(CWnd* dialog, int id)
{
    if (CCheckBox* box = SkinnedBox(dialog, id))
        return box->m_bChecked != 0;
    if (!dialog || !dialog->m_hWnd)
        return false;
    // An indeterminate box counts as unchecked, and so does an id without a child, for which the
    // call returns 0.
    return ::SendDlgItemMessageW(dialog->m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetBoxChecked(CWnd* dialog, int id, bool checked)
{
    if (CCheckBox* box = SkinnedBox(dialog, id)) {
        box->m_bChecked = checked ? 1 : 0;
        // Setting the field draws nothing by itself.
        box->InvalidateRect(nullptr, TRUE);
        return;
    }
    if (dialog && dialog->m_hWnd)
        ::SendDlgItemMessageW(dialog->m_hWnd, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool FlipBoxOnClick(CWnd* dialog, int id)
{
    // Each call flips a skinned box, so call this once per click and use IsBoxChecked just to read
    // the state.
    if (CCheckBox* box = SkinnedBox(dialog, id)) {
        box->m_bChecked = box->m_bChecked ? 0 : 1;
        box->InvalidateRect(nullptr, TRUE);
        return box->m_bChecked != 0;
    }
    return IsBoxChecked(dialog, id);
}

void RepaintChild(CWnd* dialog, int id)
{
    if (!dialog || !dialog->m_hWnd)
        return;
    if (HWND child = ::GetDlgItem(dialog->m_hWnd, id))
        ::InvalidateRect(child, nullptr, TRUE);
}
