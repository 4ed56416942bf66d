#pragma once
// The program's one top-level window: a borderless, captionless 980 x 600
// popup with rounded corners, centred on the screen, whose client area the
// host window covers. Commands go to the host first.

#include "app/WndHost.h"
#include "platform/mfc/Afx.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;

    // Registers the class, creates the frame, attaches the data manager,
    // creates the host and shows the frame. FALSE when the class or either
    // window cannot be made; the frame object is then already deleted.
    BOOL CreateMainWindow(LPCWSTR caption);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CWndHost m_wndHost;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()
};

inline constexpr const wchar_t* kMainWindowClass = L"Veltrano";
