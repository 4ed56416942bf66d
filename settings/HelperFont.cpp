/*
 * Moves font settings between a font block and four child controls, and reports each edit upward
 * as a synchronous WM_FONT_CHANGED that carries the panel's pointer. The controls themselves hold
 * the state, so StoreFont simply reads back what they contain. Choosing a face is a round trip: a
 * button click opens the pop-up with the current name, the pop-up answers with
 * WM_FONT_FACE_PICKED, and the name it brings becomes the button's caption.
 */
#include "settings/HelperFont.h"

#include "model/SettingBlocks.h"
#include "widgets/FontFacePopWnd.h"

CDlgHelper_Font::CDlgHelper_Font() : CDlgSettingBase(kTemplate) {}

BEGIN_MESSAGE_MAP(CDlgHelper_Font, CDlgSettingBase)
ON_BN_CLICKED(CDlgHelper_Font::kBoldBox, &CDlgHelper_Font::OnBoldClicked)
ON_MESSAGE(WM_BUTTON_CLICKED, &CDlgHelper_Font::OnButtonClicked)
ON_MESSAGE(WM_FONT_FACE_PICKED, &CDlgHelper_Font::OnFacePicked)
END_MESSAGE_MAP()

void CDlgHelper_Font::DoDataExchange(CDataExchange* pDX)
{
    CDlgSettingBase::DoDataExchange(pDX);
    DDX_Control(pDX, kSizeEdit, m_size);
}

BOOL CDlgHelper_Font::OnInitDialog()
{
    CDlgSettingBase::OnInitDialog();
    RECT face = PlaceholderRect(252);
    // Only the top left corner of the placeholder counts; the button is 110 by 23 whatever size
    // the template gives.
    CreateArrowCartoonButton(m_face, this, RECT{face.left, face.top, face.left + 110, face.top + 23});
    if (m_face.m_hWnd)
        m_face.SetDlgCtrlID(1001);
    m_face.m_strCaption = L"";
    m_face.m_textColor = 0xFFFFFFFF;
    m_face.m_disabledTextColor = 0xFF808080;
    m_face.m_textRect = Gdiplus::RectF(2, 3, 92, 17);
    m_color.Create(PlaceholderRect(253), this, 1002);
    m_color.m_color = 0xFF000000;
    SetEditLimits(m_size, kSizeLimits);
    m_repaintList = {&m_face, &m_color, &m_size};
    if (CWnd* box = GetDlgItem(kBoldBox))
        m_repaintList.push_back(box);
    return TRUE;
}

void CDlgHelper_Font::SetFace(const CString& face)
{
    // The caption is the stored value that FaceName() returns, so it is set even without a window;
    // only the repaint needs one.
    m_face.m_strCaption = face;
    if (m_face.m_hWnd)
        m_face.InvalidateRect(nullptr, TRUE);
}

void CDlgHelper_Font::LoadFont(const GGauge::GFontSetting& font)
{
    SetFace(font.m_faceName);
    m_color.m_color = font.m_color;
    SetBoxChecked(this, kBoldBox, font.m_bold != 0);
    m_size.SetValue(font.m_size);
}

void CDlgHelper_Font::StoreFont(GGauge::GFontSetting& font)
{
    font.m_bold = Bold();
    font.m_color = Color();
    font.m_faceName = FaceName();
    font.m_size = Size();
}

void CDlgHelper_Font::LoadFontValues(Gdiplus::ARGB color, int bold, double size, const CString& face)
{
    SetFace(face);
    m_color.m_color = color;
    // Any non-zero bold ticks the box, but Bold() gives back exactly 1, so a 700 passed in here
    // would be stored as 1.
    SetBoxChecked(this, kBoldBox, bold != 0);
    m_size.SetValue(size);
}

void CDlgHelper_Font::NotifyParent()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_FONT_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CDlgHelper_Font::OnColorChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}

LRESULT CDlgHelper_Font::OnFloatValueChanged(WPARAM, LPARAM)
{
    NotifyParent();
    return 0;
}

void CDlgHelper_Font::OnBoldClicked()
{
    // The box must be flipped before the parent is told, because the parent can read Bold() while
    // the message is being sent.
    FlipBoxOnClick(this, kBoldBox);
    NotifyParent();
}

LRESULT CDlgHelper_Font::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CWnd*>(wParam);
    if (!button || !button->m_hWnd)
        return 0;
    RECT r{};
    button->GetWindowRect(&r);
    // The pop-up deletes itself when it closes.
    auto* popup = new CFontComboPopWnd;
    // These are screen coordinates from GetWindowRect: a button at 200, 300 anchors the pop-up at
    // 205, 303.
    popup->m_anchorX = r.left + 5;
    popup->m_anchorY = r.top + 3;
    popup->m_currentText = m_face.m_strCaption;
    popup->Popup(this);
    return 0;
}

LRESULT CDlgHelper_Font::OnFacePicked(WPARAM wParam, LPARAM)
{
    auto* popup = reinterpret_cast<CFontComboPopWnd*>(wParam);
    if (!popup)
        return 0;
    // The name is copied out during the message, since the pop-up does not outlive its closing.
    m_face.m_strCaption = popup->m_currentText;
    InvalidateRect(nullptr, TRUE);
    if (m_face.m_hWnd)
        m_face.InvalidateRect(nullptr, TRUE);
    NotifyParent();
    return 0;
}
