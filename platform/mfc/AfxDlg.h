#pragma once
// Dialogs: CDialog over dialog windows made from templates, with data
// exchange (DDX_Control) and the modal loop.
//
// The windows themselves come from the dialog manager through a builder
// (AfxSetDialogTemplateBuilder). The contract a builder keeps:
//   - it creates the dialog window and then its controls, on the calling
//     thread; the first window it creates is the dialog itself (CDialog
//     attaches its object to that window before the window's first message);
//   - the dialog window's procedure hands every message to `dialogProc`
//     first, as the platform's dialog procedure does (its WM_INITDIALOG
//     result is the window's answer);
//   - once the controls exist it sends WM_INITDIALOG (lParam = initParam) to
//     the dialog window and returns the window, or NULL when anything failed
//     or the dialog was destroyed meanwhile;
//   - `modal` only says how the window will be used; CDialog runs the modal
//     loop itself.
// Without a builder a built-in one makes an empty dialog window (no
// controls) of kFallbackDialogSize.

#include "platform/mfc/AfxWin.h"

using DialogTemplateBuilder = HWND (*)(UINT id, HWND parent, DLGPROC dialogProc, LPARAM initParam, bool modal);
// NULL restores the built-in fallback.
void AFXAPI AfxSetDialogTemplateBuilder(DialogTemplateBuilder builder);

// The dialog keys (Tab, Enter, Esc and the arrows) of a dialog: the dialog
// manager installs its IsDialogMessage here. Without one no message is
// taken.
using DialogMessageFilter = BOOL (*)(HWND dialog, MSG* msg);
void AFXAPI AfxSetDialogMessageFilter(DialogMessageFilter filter);

inline constexpr SIZE kFallbackDialogSize{320, 200};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The dialog's control with the id; NULL (and the exchange fails) when
    // there is none.
    HWND PrepareCtrl(int nIDC);
    // Marks the exchange failed; UpdateData then returns FALSE.
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

private:
    bool m_bFailed = false;
};

// Binds a control of the dialog to its member object by subclassing it
// (PreSubclassWindow runs). A member that has a window already is left
// alone, so repeated exchanges never subclass twice. A missing control or one
// that another object owns fails the exchange and changes nothing.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    UINT m_nIDTemplate = 0;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

    // A modeless dialog from a template (which may differ from the
    // constructor's). FALSE when the window could not be made or the dialog
    // was destroyed during WM_INITDIALOG.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Disables the owner (the parent given, else the main window), creates
    // the dialog, shows it and runs a nested message loop that serves every
    // window of the thread until EndDialog; then the dialog is destroyed and
    // the owner enabled again. The result of EndDialog, or -1 when the dialog
    // could not be created. A WM_QUIT ends the loop and is posted again for
    // the outer loop.
    virtual INT_PTR DoModal();
    // Modal: ends the loop with the result. Modeless: hides the dialog.
    void EndDialog(int nResult);

    // UpdateData(FALSE), then TRUE (the dialog manager sets the focus).
    virtual BOOL OnInitDialog();
    // Runs DoDataExchange; FALSE when an exchange failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Keyboard and mouse messages for the dialog or its controls go through
    // the dialog message filter.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(UINT nIDTemplate, HWND parent, bool modal);
    void RunModalLoop(HWND dialog);

    bool m_bModal = false;
    bool m_bEndModal = false;
    int m_nModalResult = -1;
};
