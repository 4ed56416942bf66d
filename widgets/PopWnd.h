#pragma once
// A small rounded window with a caption that hosts one editor (the mask
// rectangle editor) above the panel that opened it. Only one exists at a
// time: opening another closes the old one. It closes itself as soon as it is
// no longer the active window, so it behaves like a pop-up that the user can
// still drag around.

#include "platform/mfc/Afx.h"
#include "widgets/PopupFrame.h"

#include <functional>

inline constexpr UINT_PTR IDT_POPWND_WATCH = 1;

class CPopWnd;
// The host window that is open, or null.
extern CPopWnd* g_pOpenPopWnd;

class CPopWnd : public CWnd {
public:
    // Makes the hosted editor as a child of the host at (3, 21, 483, 286),
    // loaded from the panel, and returns it; the host owns the object. The
    // editor's module installs it; without it the host opens empty.
    using HostedFactory = std::function<CWnd*(CPopWnd& host, CWnd* panel)>;
    static void SetHostedFactory(HostedFactory factory);

    GCanvas m_faceCache;
    CWnd* m_hosted = nullptr;
    HRGN m_region = nullptr; // handed to the window, which owns it from then on
    CString m_title;

    ~CPopWnd() override;

    // Closes the open host (posted) and opens a new one centred over the
    // panel's parent's parent. Null when the window cannot be made.
    static CPopWnd* Open(CWnd* panel, const CString& title);
    BOOL CreateHost(const CString& title, CWnd* panel);
    // Composes the host's face for a client of w x h.
    void PaintFrame(Gdiplus::Graphics* g, int w, int h);

protected:
    CPopWnd() = default;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnPopWndClose(WPARAM, LPARAM);
    afx_msg void OnNcDestroy();
    void PostNcDestroy() override;
    void LoadSkin();

    Gdiplus::Bitmap* m_slices[8] = {};
    bool* m_goneFlag = nullptr;

    DECLARE_MESSAGE_MAP()
};
