#include "app/MainFrame.h"

#include "app/AppLayout.h"
#include "app/DataMgr.h"
#include "resources/PictureIds.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CMainFrame::CreateMainWindow(LPCWSTR caption)
{
    const CAppLayout& layout = GetAppLayout();
    const CRect rect = CenterRectOnScreen(layout.mainWidth, layout.mainHeight);

    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(IDI_APP));
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    // On every failure the frame object is gone when this returns: a frame
    // belongs to its window, and one that never got (or lost) its window
    // deletes itself here.
    if (!AfxRegisterClass(&wc)) {
        delete this;
        return FALSE;
    }

    if (!CreateEx(0, kMainWindowClass, caption, WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, rect.left, rect.top,
                  rect.Width(), rect.Height(), nullptr, nullptr))
        return FALSE;

    if (g_pDataMgr)
        g_pDataMgr->Attach(m_wndHost.DesignPage(), &m_wndHost);

    if (!m_wndHost.CreateEx(0, kMainWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            CRect(0, 0, layout.mainWidth, layout.mainHeight), this, 0)) {
        DestroyWindow();
        return FALSE;
    }

    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT)
{
    // The region belongs to the window from here on; a second frame gets a
    // copy of the outline of its own.
    CAppLayout& layout = GetAppLayout();
    HRGN region = layout.windowRegion;
    layout.windowRegion = nullptr;
    if (!region)
        region = ::CreateRoundRectRgn(0, 0, layout.mainWidth + 1, layout.mainHeight + 1, 9, 9);
    SetWindowRgn(region, FALSE);
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

void CMainFrame::OnSetFocus(CWnd*)
{
    if (m_wndHost.m_hWnd)
        m_wndHost.SetFocus();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_wndHost.m_hWnd && m_wndHost.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
