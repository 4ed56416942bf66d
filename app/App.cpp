#include "app/App.h"

#include "app/AppLayout.h"
#include "app/DataMgr.h"
#include "app/HostPages.h"
#include "app/MainFrame.h"
#include "app/NewGaugeInfo.h"
#include "model/GDataRoot.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Controls.h"

IMPLEMENT_DYNAMIC(CMeridexApp, CWinApp)

BEGIN_MESSAGE_MAP(CMeridexApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CMeridexApp::OnAppAbout)
END_MESSAGE_MAP()

void InitGDIPlus::AddUser()
{
    if (!m_bStarted) {
        m_bStarted = true;
        // Its status is not examined: a failing layer leaves its status in
        // every later drawing object.
        Gdiplus::GdiplusStartup(&m_token, &m_input, nullptr);
    }
    ++m_nUsers;
}

void InitGDIPlus::RemoveUser()
{
    --m_nUsers;
    if (m_bStarted && m_nUsers == 0) {
        Gdiplus::GdiplusShutdown(m_token);
        m_bStarted = false;
        ++m_nShutdowns;
    }
}

InitGDIPlus& GetInitGDIPlus()
{
    static InitGDIPlus holder;
    return holder;
}

CMeridexApp::CMeridexApp() : CWinApp(nullptr) {}

CMeridexApp::~CMeridexApp()
{
    Shutdown();
}

BOOL CMeridexApp::InitInstance()
{
    GetInitGDIPlus().AddUser();
    m_bUp = true;
    CreateDataMgr();
    g_pDataMgr->CreateResources();

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = 8;
    controls.dwICC = 0xFF;
    ::InitCommonControlsEx(&controls);
    // Dialogs and setting pages are built from the template tables.
    AfxInstallDialogManager();

    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(L"无法初始化 OLE 库。", MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey(L"应用程序向导生成的本地应用程序");

    m_pNewGaugeInfo = new CNewGaugeInfo;
    m_pNewGaugeInfo->m_width = 160;
    m_pNewGaugeInfo->m_height = 160;
    m_pNewGaugeInfo->BuildStartGauge(160, 160);
    g_pDataMgr->m_pNewGaugeInfo = m_pNewGaugeInfo;

    auto* frame = new CMainFrame;
    m_pMainWnd = frame;
    // On failure the frame object is already gone (see CreateMainWindow).
    if (!frame->CreateMainWindow(GetAppLayout().windowCaption.GetString())) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CMeridexApp::Shutdown()
{
    if (!m_bUp)
        return;
    m_bUp = false;
    if (m_pNewGaugeInfo) {
        // A root never handed to the data manager (the frame failed before
        // attaching) would otherwise belong to nobody.
        delete m_pNewGaugeInfo->m_pRoot;
        if (g_pDataMgr && g_pDataMgr->m_pNewGaugeInfo == m_pNewGaugeInfo)
            g_pDataMgr->m_pNewGaugeInfo = nullptr;
        delete m_pNewGaugeInfo;
        m_pNewGaugeInfo = nullptr;
    }
    if (g_pDataMgr) {
        g_pDataMgr->Detach();
        g_pDataMgr->FreeResources();
        DeleteDataMgr();
    }
    GetInitGDIPlus().RemoveUser();
}

void CMeridexApp::OnAppAbout()
{
    if (GetHostPageMakers().runAbout)
        GetHostPageMakers().runAbout(m_pMainWnd);
}
