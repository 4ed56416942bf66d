/*
 * Paints a check box or radio button from two 16 x 16 pictures cut out of one skin image, chosen
 * by m_bChecked. PreSubclassWindow makes the button owner-drawn, so painting arrives in DrawItem,
 * which fills the pictures and the face cache on the first usable call. DrawFace then composes
 * into that cache, and the result is copied to the screen in one step.
 */
#include "widgets/CheckBox.h"

#include "rendering/Pictures.h"
#include "widgets/LabelSkin.h"

#include <memory>

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CCheckBox, CButton)
IMPLEMENT_DYNAMIC(CRadioBox, CCheckBox)

BEGIN_MESSAGE_MAP(CCheckBox, CButton)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CCheckBox::~CCheckBox() = default;

void CCheckBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

BOOL CCheckBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCheckBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    Graphics g(lpDrawItemStruct->hDC);

    if (m_faceCache.IsEmpty()) {
        if (w <= 0 || h <= 0)
            return;
        GCanvas skin;
        skin.bitmap = LoadPngResourceChecked(SkinPng());
        if (skin.bitmap) {
            skin.graphics = Graphics::FromImage(skin.bitmap);
            // The skin is a horizontal strip: x 0 to 15 holds the empty box, x 16 to 31 the ticked
            // one.
            m_emptyPicture.CreateFromPart(skin, 0, 0, 16, 16);
            m_tickedPicture.CreateFromPart(skin, 16, 0, 16, 16);
        }
        m_faceCache.Create(w, h, SmoothingModeDefault, &g);
    }
    if (!m_faceCache.graphics)
        return;
    CWnd* parent = GetParent();
    const bool enabled = IsWindowEnabled() && (!parent || parent->IsWindowEnabled());
    DrawFace(m_faceCache.graphics, w, h, enabled);
    g.DrawImage(m_faceCache.bitmap, client.left, client.top);
}

void CCheckBox::DrawFace(Graphics* g, int w, int h, bool enabled)
{
    if (!g)
        return;
    SolidBrush ground{Color(helper::ArgbFromColorRef(SkinResources().SkinColor(1)))};
    g->FillRectangle(&ground, 0, 0, w, h);
    helper::YPicture& picture = m_bChecked ? m_tickedPicture : m_emptyPicture;
    if (!picture.bitmap)
        return;
    // Both states are centred by the ticked picture's size, so toggling doesn't shift the box: w =
    // 20 gives x = (20 - 16) / 2 = 2.
    const int pw = m_tickedPicture.bitmap ? static_cast<int>(m_tickedPicture.bitmap->GetWidth()) : 16;
    const int ph = m_tickedPicture.bitmap ? static_cast<int>(m_tickedPicture.bitmap->GetHeight()) : 16;
    const int x = (w - pw) / 2;
    const int y = (h - ph) / 2;
    if (enabled || !FadesWhenDisabled())
        g->DrawImage(picture.bitmap, x, y);
    else
        DrawImageWithAlpha(picture.bitmap, g, x, y, 0.3f);
}
