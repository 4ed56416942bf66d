/*
 * Builds the application's inner window, with its skinned bars, buttons and three pages stacked in
 * one rectangle, and switches between them. OnCreate makes the parts in order; afterwards
 * OnButtonClicked receives the button messages and passes tabs to ShowPage, which shows one page,
 * hides the others and hands a pending choice from the style page to the design or preview page.
 * The style and design pages come from optional makers, and plain placeholder windows stand in
 * when they yield none. g_pDataMgr supplies the undo history and may be null throughout.
 */
#include "app/WndHost.h"

#include "app/AppLayout.h"
#include "app/DataMgr.h"
#include "platform/win32/Shell.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"

#include <algorithm>
#include <iterator>
#include <memory>

IMPLEMENT_DYNAMIC(CWndHost, CWnd)

BEGIN_MESSAGE_MAP(CWndHost, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_BUTTON_CLICKED, &CWndHost::OnButtonClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CEmptyPage, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CEmptyPage::OnPaint()
{
    // The paint DC validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc.m_hDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

namespace {

// A picture that cannot be loaded leaves the canvas untouched and reports nothing, so the callers
// carry on without it.
void LoadSkin(int png, GCanvas& canvas)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(png));
    if (bitmap)
        canvas.CreateFromImage(bitmap.get());
}

// The pages overlap completely, so sibling clipping keeps one from drawing over another. They are
// born visible, and CreatePages hides two of them.
constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;

} // namespace

CWndHost::CWndHost()
{
    // A maker that is not set leaves its page pointer null, which is why every use of m_pStyle and
    // m_pDesign is guarded.
    HostPageMakers& makers = GetHostPageMakers();
    if (makers.makeStyle)
        m_pStyle = makers.makeStyle();
    if (makers.makeDesign)
        m_pDesign = makers.makeDesign();
}

CWndHost::~CWndHost()
{
    // Stops the sources while the view and its bar still exist, before member destruction begins.
    m_view.m_bar.StopDataSources();
}

// Never returns null: without a page object, or without a window from it, the placeholder is
// returned. CreatePages and ShowPage can thus treat both cases alike.
CWnd* CWndHost::StylePageWnd()
{
    CWnd* w = m_pStyle ? m_pStyle->Window() : nullptr;
    return w ? w : &m_emptyStyle;
}

CWnd* CWndHost::DesignPageWnd()
{
    CWnd* w = m_pDesign ? m_pDesign->Window() : nullptr;
    return w ? w : &m_emptyDesign;
}

CWnd* CWndHost::MainWindow()
{
    if (CWnd* main = AfxGetMainWnd())
        return main;
    // Without an MFC main window the topmost ancestor serves instead. FromHandle may give a
    // temporary object, so use the result at once and do not store it.
    HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
    return top ? CWnd::FromHandle(top) : nullptr;
}

int CWndHost::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    BuildBarSkin();
    CreateWindowButtons();
    CreateTabButtons();
    CreatePages();
    CreateUndoRedoButtons();
    // Has to follow CreateUndoRedoButtons, because the call skips buttons that have no window yet.
    SetUndoRedoDisabled(true, true);
    return 0;
}

void CWndHost::BuildBarSkin()
{
    GCanvas skin;
    LoadSkin(IDB_MAIN_WINDOW_BARS, skin);
    // Each row is x, y, width and height within the skin picture, in the order of
    // m_barSkin.slices. The bottom-right piece ends at 60 by 175.
    static const int kSlices[8][4] = {
        {0, 0, 5, 26},    // top-left corner
        {55, 0, 5, 26},   // top-right corner
        {55, 131, 5, 44}, // bottom-right corner
        {0, 131, 5, 44},  // bottom-left corner
        {0, 26, 3, 100},  // left edge
        {10, 0, 10, 26},  // top edge
        {57, 26, 3, 100}, // right edge
        {5, 131, 10, 44}, // bottom edge
    };
    for (int i = 0; i < 8; ++i) {
        CSkinSlice& s = m_barSkin.slices[i];
        s.source = &skin;
        s.x = kSlices[i][0];
        s.y = kSlices[i][1];
        s.width = kSlices[i][2];
        s.height = kSlices[i][3];
        s.Extract();
        // The skin canvas is local, so the pointer is cleared once Extract has run; otherwise it
        // would dangle after the return.
        s.source = nullptr;
    }
    CRect client;
    GetClientRect(&client);
    if (client.Width() != m_barSkin.width || client.Height() != m_barSkin.height) {
        m_barSkin.width = client.Width();
        m_barSkin.height = client.Height();
        // A cached picture of another size is dropped, so it cannot be reused for the new client
        // area.
        m_barSkin.cache.Free();
    }
}

void CWndHost::CreateWindowButtons()
{
    const CAppLayout& layout = GetAppLayout();
    // The skins are members because the buttons are given pointers to them; minimize and close
    // share m_windowSkin.
    LoadSkin(IDB_WINDOW_BUTTONS, m_windowSkin);
    LoadSkin(IDB_ABOUT_BUTTON, m_aboutSkin);
    LoadSkin(IDB_WEB_LINK, m_webSkin);
    const POINT mn = layout.minimizeButton, cl = layout.closeButton, ab = layout.aboutButton;
    m_btnMinimize.Create(CBM_PUSH, 0, this, CRect(mn.x, mn.y, mn.x + 14, mn.y + 14), IDC_BTN_MINIMIZE, 0, 0, 1, 2,
                         2, &m_windowSkin, 0, 0, 3, FALSE);
    m_btnClose.Create(CBM_PUSH, 0, this, CRect(cl.x, cl.y, cl.x + 14, cl.y + 14), IDC_BTN_CLOSE, 0, 0, 1, 2, 2,
                      &m_windowSkin, 0, 28, 3, FALSE);
    m_btnAbout.Create(CBM_PUSH, 0, this, CRect(ab.x, ab.y, ab.x + 24, ab.y + 24), IDC_BTN_ABOUT, 0, 0, 0, 1, 1,
                      &m_aboutSkin, 0, 0, 2, FALSE);
    // The web link ends where the about button begins.
    m_btnWebLink.Create(CBM_PUSH, 0, this, CRect(ab.x - 163, ab.y, ab.x, ab.y + 24), IDC_BTN_WEBLINK, 0, 0, 1, 1, 1,
                        &m_webSkin, 0, 0, 2, FALSE);
}

void CWndHost::CreateTabButtons()
{
    const POINT at = GetAppLayout().tabButtons;
    const int pngs[3] = {IDB_TAB_STYLE, IDB_TAB_DESIGN, IDB_TAB_PREVIEW};
    CCartoonButton* tabs[3] = {&m_tabStyle, &m_tabDesign, &m_tabPreview};
    const UINT ids[3] = {IDC_TAB_STYLE, IDC_TAB_DESIGN, IDC_TAB_PREVIEW};
    for (int i = 0; i < 3; ++i) {
        LoadSkin(pngs[i], m_tabSkins[i]);
        // Tabs stand side by side without a gap, each 68 wide: from x 10 they start at 10, 78 and
        // 146.
        const int x = at.x + 68 * i;
        tabs[i]->Create(CBM_TOGGLE_LOCK, 0, this, CRect(x, at.y, x + 68, at.y + 31), ids[i], 0, 0, 3, 6, 9,
                        &m_tabSkins[i], 0, 0, 10, i == 0);
    }
    // Puts the tabs into the state ShowPage would leave for the style page, without running its
    // page switching, as the pages do not exist yet.
    m_tabStyle.SetLocked(TRUE);
    m_bStylePageShown = 1;
}

void CWndHost::CreatePages()
{
    const CRect page(GetAppLayout().pageRect);
    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    StylePageWnd()->CreateEx(0, cls, L"", kPageStyle, page, this, IDC_PAGE_STYLE);
    DesignPageWnd()->CreateEx(0, cls, L"", kPageStyle, page, this, IDC_PAGE_DESIGN);
    m_view.CreateEx(0, cls, L"", kPageStyle, page, this, IDC_PAGE_PREVIEW);
    // Creation results are not checked, so the handle is tested before the page is hidden; the
    // style page stays as the one shown.
    if (DesignPageWnd()->m_hWnd)
        DesignPageWnd()->ShowWindow(SW_HIDE);
    if (m_view.m_hWnd)
        m_view.ShowWindow(SW_HIDE);
    if (m_pStyle) {
        // The library is opened only when no root is pending; ShowPage applies the same test when
        // the user returns to this page.
        if (!g_pDataMgr || !g_pDataMgr->m_pPendingRoot)
            m_pStyle->ShowLibrary();
        m_pStyle->FocusTypeGrid();
    }
    if (m_pDesign)
        m_pDesign->RebuildLayerList();
}

void CWndHost::CreateUndoRedoButtons()
{
    const POINT at = GetAppLayout().undoRedoButtons;
    LoadSkin(IDB_UNDO, m_undoSkin);
    LoadSkin(IDB_REDO, m_redoSkin);
    m_btnUndo.Create(CBM_PUSH, 1, this, CRect(at.x, at.y, at.x + 27, at.y + 23), IDC_BTN_UNDO, 0, 1, 1, 2, 2,
                     &m_undoSkin, 0, 0, 4, FALSE);
    // Redo starts where undo ends, at 27, and is one pixel narrower, so the pair takes 53 pixels.
    m_btnRedo.Create(CBM_PUSH, 1, this, CRect(at.x + 27, at.y, at.x + 27 + 26, at.y + 23), IDC_BTN_REDO, 0, 1, 1, 2,
                     2, &m_redoSkin, 0, 0, 4, FALSE);
}

void CWndHost::SetUndoRedoDisabled(bool undoDisabled, bool redoDisabled)
{
    // The handle tests allow calls before the buttons have been created.
    if (m_btnUndo.m_hWnd)
        m_btnUndo.SetDisabled(undoDisabled);
    if (m_btnRedo.m_hWnd)
        m_btnRedo.SetDisabled(redoDisabled);
}

void CWndHost::UpdateUndoRedoFromHistory()
{
    if (g_pDataMgr)
        SetUndoRedoDisabled(!g_pDataMgr->m_history.CanUndo(), !g_pDataMgr->m_history.CanRedo());
    else
        SetUndoRedoDisabled(true, true);
}

// Expects one of the three tab buttons. The page branches also start or stop what belongs to a
// page, so pages should be switched through here and not by ShowWindow alone.
void CWndHost::ShowPage(CCartoonButton* tab)
{
    CCartoonButton* tabs[3] = {&m_tabStyle, &m_tabDesign, &m_tabPreview};
    // All locks are released first and one is set again, so exactly one tab ends up locked
    // whichever was active before.
    for (CCartoonButton* t : tabs)
        t->SetLocked(FALSE);
    tab->SetLocked(TRUE);
    for (CCartoonButton* t : tabs) {
        if (t == tab)
            continue;
        t->SetCheck(FALSE);
        t->SetState(helper::VS_NORMAL);
    }
    CWnd* style = StylePageWnd();
    CWnd* design = DesignPageWnd();
    if (tab == &m_tabStyle) {
        style->ShowWindow(SW_SHOW);
        design->ShowWindow(SW_HIDE);
        // Leaving the design page, here or for the preview, abandons an element that is still
        // being added.
        if (m_pDesign)
            m_pDesign->OnNewElementCancel();
        m_view.ShowWindow(SW_HIDE);
        m_view.m_bar.StopDataSources();
        m_bStylePageShown = 1;
        // Undo and redo are offered on the design page only; the other two branches disable them
        // whatever the history holds.
        SetUndoRedoDisabled(true, true);
        if (m_pStyle) {
            if (!g_pDataMgr || !g_pDataMgr->m_pPendingRoot)
                m_pStyle->ShowLibrary();
            m_pStyle->FocusTypeGrid();
        }
    } else if (tab == &m_tabDesign) {
        design->ShowWindow(SW_SHOW);
        style->ShowWindow(SW_HIDE);
        m_view.ShowWindow(SW_HIDE);
        m_view.m_bar.StopDataSources();
        // Resets the scrolling once per visit to the style page. The preview branch leaves the
        // flag alone, so going from style to preview to design still resets it, while a second
        // click on design does not.
        if (m_bStylePageShown) {
            m_bStylePageShown = 0;
            if (m_pStyle)
                m_pStyle->SetScrollReset();
        }
        UpdateUndoRedoFromHistory();
        // A pick whose first thumbnail is still on its way is taken too.
        if (m_pStyle)
            m_pStyle->FinishPendingGauge();
        // Runs after FinishPendingGauge, so a choice completed there can be applied in the same
        // switch.
        if (m_pDesign)
            m_pDesign->ApplyPendingRoot();
    } else if (tab == &m_tabPreview) {
        m_view.ShowWindow(SW_SHOW);
        style->ShowWindow(SW_HIDE);
        design->ShowWindow(SW_HIDE);
        if (m_pDesign)
            m_pDesign->OnNewElementCancel();
        SetUndoRedoDisabled(true, true);
        // The pending choice is finished before StartPreview, so the preview does not start ahead
        // of it.
        if (m_pStyle)
            m_pStyle->FinishPendingGauge();
        m_view.StartPreview();
    }
}

void CWndHost::OnUndo()
{
    if (g_pDataMgr)
        g_pDataMgr->Undo();
    // One step can change both directions, so both buttons are read again from the history.
    UpdateUndoRedoFromHistory();
}

void CWndHost::OnRedo()
{
    if (g_pDataMgr)
        g_pDataMgr->Redo();
    UpdateUndoRedoFromHistory();
}

LRESULT CWndHost::OnButtonClicked(WPARAM wParam, LPARAM)
{
    // Only buttons of this host are dispatched: the pointer is compared with
    // them before anything of it is read.
    const auto* sender = reinterpret_cast<const CCartoonButton*>(wParam);
    const CCartoonButton* own[] = {&m_tabStyle, &m_tabDesign, &m_tabPreview, &m_btnUndo, &m_btnRedo,
                                   &m_btnMinimize, &m_btnClose, &m_btnAbout, &m_btnWebLink};
    // A null or foreign pointer ends here: the search fails first, and || then skips the read of
    // m_hWnd.
    if (std::find(std::begin(own), std::end(own), sender) == std::end(own) || !sender->m_hWnd)
        return 0;
    switch (sender->GetDlgCtrlID()) {
    case IDC_TAB_STYLE:
        ShowPage(&m_tabStyle);
        break;
    case IDC_TAB_DESIGN:
        ShowPage(&m_tabDesign);
        break;
    case IDC_TAB_PREVIEW:
        ShowPage(&m_tabPreview);
        break;
    case IDC_BTN_UNDO:
        OnUndo();
        break;
    case IDC_BTN_REDO:
        OnRedo();
        break;
    case IDC_BTN_MINIMIZE:
        if (CWnd* main = MainWindow())
            main->ShowWindow(SW_MINIMIZE);
        break;
    case IDC_BTN_CLOSE:
        if (CWnd* main = MainWindow())
            main->PostMessage(WM_CLOSE, 0, 0);
        break;
    case IDC_BTN_ABOUT:
        if (GetHostPageMakers().runAbout)
            GetHostPageMakers().runAbout(this);
        break;
    case IDC_BTN_WEBLINK:
        // A failing launcher is ignored.
        ::ShellExecuteW(nullptr, L"open", kWebAddress, nullptr, nullptr, SW_SHOW);
        break;
    default:
        break;
    }
    return 0;
}

BOOL CWndHost::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CWndHost::PaintBars(Gdiplus::Graphics* g, float x, float y, float w, float h)
{
    const DWORD face = ::GetSysColor(COLOR_BTNFACE);
    // A COLORREF keeps red in its low byte while GDI+ expects blue there, hence the conversion.
    Gdiplus::SolidBrush faceBrush(Gdiplus::Color(helper::ArgbFromColorRef(face)));
    g->FillRectangle(&faceBrush, x, y, w, h);
    m_barSkin.Draw(g);

    // The outline with corners of radius 5.
    const float r = 10.0f;
    // The last pixel column and row, so the one-pixel outline stays inside: a width of 300 gives
    // 299. r is the arcs' diameter, and r / 2 is where each straight edge stops.
    const float R = x + w - 1, B = y + h - 1;
    Gdiplus::GraphicsPath path;
    path.AddLine(R, y + r / 2, R, B - r / 2);
    // GDI+ measures angles clockwise from the right, so the four arcs start at 0, 90, 180 and 270
    // as the path runs clockwise from the right edge.
    path.AddArc(R - r, B - r, r, r, 0.0f, 90.0f);
    path.AddLine(R - r / 2, B, x + r / 2, B);
    path.AddArc(x, B - r, r, r, 90.0f, 90.0f);
    path.AddLine(x, B - r / 2, x, y + r / 2);
    path.AddArc(x, y, r, r, 180.0f, 90.0f);
    path.AddLine(x + r / 2, y, R - r / 2, y);
    path.AddArc(R - r, y, r, r, 270.0f, 90.0f);
    path.CloseFigure();
    Gdiplus::Pen pen(Gdiplus::Color(0xFF666666), 1.0f);
    g->DrawPath(&pen, &path);

    const CString& title = GetAppLayout().windowCaption;
    Gdiplus::Font font(L"Verdana", 10.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush edge(Gdiplus::Color(0xFFD1D1CD));
    Gdiplus::SolidBrush ink(Gdiplus::Color(0xFF000000));
    // The light copy goes first, in a box one pixel taller. Centring puts it half a pixel lower,
    // so it shows as a rim beneath the black text drawn over it.
    g->DrawString(title.GetString(), title.GetLength(), &font, Gdiplus::RectF(0, 0, w, 27), &format, &edge);
    g->DrawString(title.GetString(), title.GetLength(), &font, Gdiplus::RectF(0, 0, w, 26), &format, &ink);
}

void CWndHost::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Gdiplus::Graphics screen(dc.m_hDC);
    // The back buffer is made on the first paint and kept. If it is still empty afterwards,
    // creation failed and nothing is drawn, though the paint DC has already validated the window.
    if (m_cache.IsEmpty())
        m_cache.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeHighQuality, &screen);
    if (m_cache.IsEmpty())
        return;
    PaintBars(m_cache.graphics, 0.0f, 0.0f, float(client.Width()), float(client.Height()));
    // The finished picture reaches the screen in one copy, so the separate layers of PaintBars are
    // not seen being drawn.
    screen.DrawImage(m_cache.bitmap, 0, 0);
}

void CWndHost::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (CWnd* main = AfxGetMainWnd()) {
        ClientToScreen(&point);
        // Windows treats this as a press on the caption and starts dragging the main window; the
        // message needs screen coordinates, hence the conversion. Pages and buttons are child
        // windows with their own mouse messages, so dragging works from the bare parts of the
        // host.
        main->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    }
}
