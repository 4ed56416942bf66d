/*
 * Runs dialogs on top of replaceable window building: a builder function makes the window, and
 * CDialog attaches itself to it, fills it and ends it. WM_INITDIALOG travels from the builder
 * through the message map and the window's own procedure to the dialog procedure, which calls
 * OnInitDialog and so the first data exchange. A modal dialog then spins a nested loop that
 * EndDialog stops by a flag and a wake-up message. The builder and the key filter are process-wide
 * atomics, so they must be installed before dialogs that depend on them are made.
 */
#include "platform/mfc/AfxDlg.h"

#include <atomic>

namespace {

std::atomic<DialogTemplateBuilder> g_builder{nullptr};
std::atomic<DialogMessageFilter> g_filter{nullptr};

// The dialog procedure of every CDialog: it opens the dialog's
// OnInitDialog; everything else is the message map's business.
INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // The object is found through the handle, so it must be attached before WM_INITDIALOG comes;
    // otherwise the message is answered with FALSE.
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
    return dialog ? dialog->OnInitDialog() : FALSE;
}

// --- the built-in dialog window (no template table) -------------------------------

const wchar_t kFallbackClass[] = L"VeltranoFallbackDialog";

// The platform's dialog procedure in small: the dialog procedure first
// (its nonzero answer stands, a message's result from DWLP_MSGRESULT), the
// background from WM_CTLCOLORDLG, and WM_CLOSE as a cancel.
LRESULT CALLBACK FallbackDialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Empty for messages sent during CreateWindowExW, since the builder stores the procedure only
    // afterwards.
    auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    if (proc) {
        INT_PTR handled = proc(hwnd, message, wParam, lParam);
        // For these messages the return value is itself the answer, a focus flag or a brush, so
        // DWLP_MSGRESULT is not consulted.
        if (message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC))
            return handled;
        if (handled)
            return ::GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
    } else if (message == WM_INITDIALOG) {
        return TRUE;
    }
    switch (message) {
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // Sent to the window rather than computed here, so that the dialog's message map can
        // supply the brush first.
        auto brush = reinterpret_cast<HBRUSH>(
            ::SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!brush)
            brush = ::GetSysColorBrush(COLOR_BTNFACE);
        RECT client;
        ::GetClientRect(hwnd, &client);
        ::FillRect(hdc, &client, brush);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    case WM_CLOSE:
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HWND FallbackBuilder(UINT, HWND parent, DLGPROC dialogProc, LPARAM initParam, bool modal)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &FallbackDialogWndProc;
    // Reserves the slots behind DWLP_DLGPROC and DWLP_MSGRESULT, which the window procedure reads.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = kFallbackClass;
    if (!AfxRegisterClass(&wc))
        return nullptr;
    // Only a modeless dialog with a parent becomes a child window; a modal one is a pop-up owned
    // by its parent.
    const bool child = parent && !modal;
    const DWORD style = child ? WS_CHILD : (WS_POPUP | WS_CAPTION | WS_SYSMENU);
    HWND hwnd = ::CreateWindowExW(modal ? WS_EX_DLGMODALFRAME : 0, kFallbackClass, L"", style, 0, 0,
                                  kFallbackDialogSize.cx, kFallbackDialogSize.cy, parent, nullptr,
                                  AfxGetInstanceHandle(), nullptr);
    if (!hwnd)
        return nullptr;
    ::SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
    ::SendMessageW(hwnd, WM_INITDIALOG, 0, initParam);
    // OnInitDialog may have destroyed the window, and a stale handle must not be returned.
    return ::IsWindow(hwnd) ? hwnd : nullptr;
}

} // namespace

void AFXAPI AfxSetDialogTemplateBuilder(DialogTemplateBuilder builder) { g_builder.store(builder); }
void AFXAPI AfxSetDialogMessageFilter(DialogMessageFilter filter) { g_filter.store(filter); }

// --- data exchange ------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!control)
        Fail();
    return control;
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (!pDX || rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (CWnd::FromHandlePermanent(control) || !rControl.SubclassWindow(control))
        pDX->Fail();
}

// --- CDialog -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, HWND parent, bool modal)
{
    if (m_hWnd)
        return FALSE;
    DialogTemplateBuilder builder = g_builder.load();
    if (!builder)
        builder = &FallbackBuilder;
    // The hook binds the next window created to this object, so nothing may create a window
    // between here and the builder.
    AfxHookWindowCreate(this);
    HWND hwnd = builder(nIDTemplate, parent, &AfxDlgProc, 0, modal);
    if (!AfxUnhookWindowCreate()) {
        // No window came at all.
        PostNcDestroy();
        return FALSE;
    }
    return hwnd ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    m_bModal = false;
    return CreateFromTemplate(nIDTemplate, SafeHwnd(pParentWnd), false);
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    HWND owner = SafeHwnd(m_pParentWnd);
    if (!owner)
        owner = SafeHwnd(AfxGetMainWnd());
    if (owner && !::IsWindow(owner))
        owner = nullptr;
    // Remembers whether this call disabled the owner. An owner that an outer modal dialog had
    // already disabled must stay so.
    bool enableOwner = false;
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        enableOwner = true;
    }
    // Set before creation because OnInitDialog may already call EndDialog; then the dialog is
    // neither shown nor looped, and its result still counts.
    m_bModal = true;
    m_bEndModal = false;
    m_nModalResult = -1;
    if (!CreateFromTemplate(m_nIDTemplate, owner, true)) {
        if (enableOwner && ::IsWindow(owner))
            ::EnableWindow(owner, TRUE);
        m_bModal = false;
        return -1;
    }
    HWND dialog = m_hWnd;
    if (!m_bEndModal && !::IsWindowVisible(dialog))
        ::ShowWindow(dialog, SW_SHOWNORMAL);
    RunModalLoop(dialog);
    // The owner comes back before the dialog goes, so that the activation
    // falls to it.
    if (enableOwner && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    if (::IsWindow(dialog)) {
        ::SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && ::GetActiveWindow() == dialog)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    m_bModal = false;
    return m_nModalResult;
}

void CDialog::RunModalLoop(HWND dialog)
{
    while (!m_bEndModal && ::IsWindow(dialog)) {
        MSG msg{};
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT belongs to the outermost loop, so it is posted again; without an earlier
        // EndDialog the result stays -1.
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0)
            return;
        CWinThread* thread = AfxGetThread();
        const BOOL eaten = thread ? thread->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg);
        if (!eaten) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // The dialog (and with it this object) may be gone now.
        if (!::IsWindow(dialog))
            return;
    }
}

void CDialog::EndDialog(int nResult)
{
    // A modal dialog is only flagged here and its window is destroyed later by DoModal; a modeless
    // one is hidden and its window remains until something destroys it.
    if (m_bModal) {
        m_nModalResult = nResult;
        m_bEndModal = true;
        // Wakes the modal loop.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

// Passes the message on to the window's own procedure, which reaches OnInitDialog by way of
// AfxDlgProc.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return Default(); }

BOOL CDialog::OnInitDialog()
{
    // Runs the exchange that binds the controls, so an override must call this base method before
    // it uses their member objects.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || !pMsg)
        return FALSE;
    const bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                       (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    // Only input for the dialog or its descendants may reach the filter: keys for other windows
    // could otherwise be taken as dialog keys.
    if (!input || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    DialogMessageFilter filter = g_filter.load();
    return filter ? filter(m_hWnd, pMsg) : FALSE;
}
