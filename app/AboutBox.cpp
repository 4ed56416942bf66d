/*
 * Builds the about box as a modal dialog on the stack and paints its picture from a cached canvas.
 * RegisterAboutBox puts RunAboutBox into the host's table, and a call made through that entry
 * creates the dialog. During the dialog's initialisation the data exchange binds the member
 * controls to the template's controls, after which texts and link targets come from the shared
 * layout. The picture control renders at its first paint and later paints only copy the result.
 */
#include "app/AboutBox.h"

#include "app/AppLayout.h"
#include "app/HostPages.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/StringFormat.h"
#include "resources/PictureIds.h"

#include <memory>

// --- CAboutPictureCtrl --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAboutPictureCtrl, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CAboutPictureCtrl::Render(int w, int h)
{
    // When the control has no area or the canvas cannot be made, nothing is drawn; as long as the
    // cache stays empty, the next paint tries again.
    if (w <= 0 || h <= 0 || !m_cache.Create(w, h, 0, nullptr) || !m_cache.graphics)
        return;
    Gdiplus::Graphics* g = m_cache.graphics;
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    g->FillRectangle(&white, 0, 0, w, h);
    std::unique_ptr<Gdiplus::Bitmap> art(LoadPngResourceChecked(IDB_ABOUT_PICTURE));
    if (art) {
        const int aw = int(art->GetWidth()), ah = int(art->GetHeight());
        // The picture is anchored at the bottom right: 200 x 150 in a 420 x 300 control starts at
        // (220, 150). Passing its pixel size keeps GDI+ from scaling it by the resolution stored
        // in the image.
        g->DrawImage(art.get(), w - aw, h - ah, aw, ah);
    }
    const CAppLayout& layout = GetAppLayout();
    Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    struct Line {
        const CString& text;
        float size;
        int style;
        Gdiplus::RectF box;
    };
    // The version line hangs from the bottom edge: at a height of 300 its box starts at 280, so
    // only the first 20 of its 40 pixels lie on the canvas.
    const Line lines[] = {
        {layout.productName, 25, Gdiplus::FontStyleRegular, Gdiplus::RectF(6, 6, 300, 40)},
        {layout.editionText, 12, Gdiplus::FontStyleBold, Gdiplus::RectF(10, 42, 300, 40)},
        {layout.versionText, 10, Gdiplus::FontStyleRegular, Gdiplus::RectF(10, float(h - 20), 300, 40)},
    };
    for (const Line& line : lines) {
        if (line.text.IsEmpty())
            continue;
        Gdiplus::Font font(L"Tahoma", line.size, line.style, Gdiplus::UnitPixel);
        g->DrawString(line.text, line.text.GetLength(), &font, line.box, &format, &black);
    }
}

void CAboutPictureCtrl::OnPaint()
{
    // Constructed even when there is nothing to draw, because it validates the update region;
    // otherwise Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_cache.IsEmpty()) {
        RECT client{};
        GetClientRect(&client);
        Render(client.right - client.left, client.bottom - client.top);
    }
    if (m_cache.bitmap) {
        Gdiplus::Graphics g(dc.m_hDC);
        g.DrawImage(m_cache.bitmap, 0, 0);
    }
}

// --- CAboutDlg ------------------------------------------------------------------------

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kTemplate, parent) {}

CAboutDlg::~CAboutDlg()
{
    // Reverse order of the members.
    if (m_web.m_hWnd)
        m_web.DestroyWindow();
    if (m_mail.m_hWnd)
        m_mail.DestroyWindow();
    if (m_picture.m_hWnd)
        m_picture.DestroyWindow();
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPictureId, m_picture);
    DDX_Control(pDX, kMailId, m_mail);
    DDX_Control(pDX, kWebId, m_web);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The web link shows the address it would otherwise take from its target.
    ::SetWindowTextW(::GetDlgItem(m_hWnd, kWebId), kMakerWebText);
    // The base call runs the data exchange that binds m_mail and m_web. The text above therefore
    // goes through the raw handle, and the member calls below have to come after it.
    CDialog::OnInitDialog();
    const CAppLayout& layout = GetAppLayout();
    SetWindowText(layout.aboutCaption);
    m_mail.SetWindowText(layout.mailAddress);
    CString mailTo = L"mailto:";
    mailTo += layout.mailAddress;
    m_mail.SetTarget(mailTo, layout.mailAddress);
    m_web.SetTarget(kMakerWebUrl, kMakerWebText);
    return TRUE;
}

void RunAboutBox(CWnd* parent)
{
    // A modal box is owned by a top-level window: that is the one it
    // disables while it runs.
    CWnd* owner = parent;
    if (parent && parent->m_hWnd)
        if (HWND top = ::GetAncestor(parent->m_hWnd, GA_ROOT))
            owner = CWnd::FromHandle(top);
    CAboutDlg dlg(owner);
    dlg.DoModal();
}

void RegisterAboutBox()
{
    // CMeridexApp::OnAppAbout tests this pointer, so its command does nothing until this has run.
    GetHostPageMakers().runAbout = &RunAboutBox;
}
