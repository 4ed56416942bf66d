#pragma once
// The application object: brings the drawing layer, the data manager, the
// start-up gauge and the main window up in a fixed order, and takes them
// down again in reverse when it is destroyed at process exit. The program
// takes no arguments and stores no settings.

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Afx.h"

struct CNewGaugeInfo;

// The drawing layer's start-up token, shared by every user; only the
// application object counts as one.
struct InitGDIPlus {
    virtual ~InitGDIPlus() {}
    bool m_bStarted = false;
    ULONG_PTR m_token = 0;
    Gdiplus::GdiplusStartupInput m_input;
    int m_nUsers = 0;

    void AddUser();
    void RemoveUser();
    // How often the layer was shut down (for checks of the exit order).
    int m_nShutdowns = 0;
};

InitGDIPlus& GetInitGDIPlus();

class CMeridexApp : public CWinApp {
    DECLARE_DYNAMIC(CMeridexApp)
public:
    CMeridexApp();
    ~CMeridexApp() override;

    BOOL InitInstance() override;
    // Takes down what InitInstance brought up: the start-up record, the data
    // manager (and with it every gauge) and the drawing layer. Runs once.
    void Shutdown();

    afx_msg void OnAppAbout();

    CNewGaugeInfo* m_pNewGaugeInfo = nullptr;

private:
    bool m_bUp = false;

    DECLARE_MESSAGE_MAP()
};

