/*
 * Paints the skinned static text and the captioned separator line. CStaticLabel leaves drawing to
 * the system control and only supplies font, colours and brush through the reflected colour
 * message, while CStaticLine paints itself entirely: caption first, then a fading line that starts
 * after the measured text.
 */
#include "widgets/Label.h"

#include "platform/gdiplus/Gdiplus.h"
#include "widgets/HelperPicture.h"
#include "widgets/LabelSkin.h"

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CStaticLabel, CStatic)
IMPLEMENT_DYNAMIC(CStaticLine, CStatic)

BEGIN_MESSAGE_MAP(CStaticLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CStaticLine, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

HBRUSH CStaticLabel::CtlColor(CDC* pDC, UINT)
{
    const ISkinResources& skin = SkinResources();
    if (pDC) {
        if (CFont* font = skin.SharedFont(kControlTextFont))
            pDC->SelectObject(font);
        pDC->SetBkMode(TRANSPARENT);
    }
    CWnd* parent = GetParent();
    // A label also looks disabled when its parent is, though its own window is still enabled.
    const bool enabled = IsWindowEnabled() && (!parent || parent->IsWindowEnabled());
    if (pDC)
        pDC->SetTextColor(skin.SkinColor(enabled ? 0 : 2));
    // The brush is returned even without a DC, and its index matches the text colour's: 0 enabled,
    // 2 disabled.
    return skin.SkinBrush(enabled ? 0 : 2);
}

BOOL CStaticLine::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased keeps the system from filling it; OnPaint draws over the
    // pixels already there.
    return TRUE;
}

void CStaticLine::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CString caption;
    GetWindowText(caption);

    const ISkinResources& skin = SkinResources();
    LOGFONTW lf{};
    CFont* shared = skin.SharedFont(kControlTextFont);
    if (!shared || !shared->GetLogFont(&lf)) {
        lf.lfHeight = 13;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        wcscpy(lf.lfFaceName, L"Tahoma");
    }
    Font font(dc.m_hDC, &lf);
    Graphics g(dc.m_hDC);

    SolidBrush text{Color(helper::ArgbFromColorRef(skin.SkinColor(0)))};
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentNear);
    // Stays 0 for an empty caption, so the line then starts at kLineGap.
    float w = 0.0f;
    if (!caption.IsEmpty()) {
        g.DrawString(caption.GetString(), caption.GetLength(), &font, PointF(1, 1), &format, &text);
        RectF box;
        g.MeasureString(caption.GetString(), caption.GetLength(), &font, RectF(1, 1, 0, 0), &format, &box);
        w = box.Width;
    }

    // A gradient needs a rectangle with some width, so an empty client area ends here.
    if (client.right <= 0)
        return;
    LinearGradientBrush fade(Rect(0, 0, client.right, 50), Color(helper::ArgbFromColorRef(skin.SkinColor(8))),
                             Color(helper::ArgbFromColorRef(skin.SkinColor(1))), LinearGradientModeHorizontal);
    fade.SetWrapMode(WrapModeTile);
    // Colour 8 holds for the first half, is mixed evenly with colour 1 at 80% and gives way to it
    // at the right edge. In a client 500 wide those points are x = 250, 400 and 500, wherever the
    // caption ends.
    const REAL factors[] = {0.0f, 0.0f, 0.5f, 1.0f};
    const REAL positions[] = {0.0f, 0.5f, 0.8f, 1.0f};
    fade.SetBlend(factors, positions, 4);
    Pen pen(&fade, 1.0f);
    g.DrawLine(&pen, PointF(w + kLineGap, kLineY), PointF(static_cast<REAL>(client.right), kLineY));
}
