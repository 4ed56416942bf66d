#pragma once
// A child window that shows one gauge alive. Values arrive by element name;
// the display engine moves each live element toward its target with its
// damping, and the user can drag the interactive elements. A worker thread of
// the canvas builds, steps and draws the gauge into a back buffer; the
// user-interface thread only queues inputs and paints the finished buffer.
//
// Two locks, never held together: the value lock guards the pending targets,
// the pending pointer positions and the pressed element; the frame lock
// guards the back buffer and the mouse regions. The engine and the gauge copy
// belong to the worker while it runs and are replaced only after it stopped.

#include "app/DataSources.h"
#include "model/RootDisplay.h"
#include "platform/mfc/Afx.h"
#include "rendering/GPictureHolder.h"
#include "rendering/ThreadHolder.h"

#include <atomic>
#include <map>
#include <memory>

// Posted by a render thread after it installed a new back buffer.
inline constexpr UINT WM_FRAME_READY = WM_USER + 12912;

class CPreviewPartControl : public CWnd, public ILiveValueSink {
    DECLARE_DYNAMIC(CPreviewPartControl)
public:
    CPreviewPartControl();
    ~CPreviewPartControl() override;

    // Creates the child window and shows the tiled background.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT id);
    // Shows a deep copy of the gauge (the caller keeps its root) and
    // (re)starts the worker; null shows only the background.
    void SetGauge(const GGauge::GDataRoot* root);
    // Queues a target value; the newest value of a name wins.
    void SetValue(const CString& name, double value) override;

    // The worker's loop and one frame of it.
    static DWORD WINAPI RenderThreadProc(LPVOID parameter);
    void RenderFrame(HANDLE runEvent);

    // Stops the worker and waits until it has returned. The worker never
    // waits on this thread (it only posts), so the wait always ends; the
    // holder's bounded wait alone could leave it running on a freed control.
    void StopWorker();
    bool IsWorkerRunning() const { return m_worker.m_hThread != nullptr; }

    bool m_bTracking = false;
    CCriticalSection m_frameLock;
    GPictureHolder m_backBuffer;
    CRootDisplayMouseMap m_mouseRegions;
    // What the frames drawn since the last WM_FRAME_READY changed, client
    // pixels (under the frame lock).
    RECT m_invalid{};
    CThreadHolderEx m_worker;
    ThreadData m_threadData;
    CCriticalSection m_valueLock;
    std::map<CString, Gdiplus::Point> m_pendingPoints;
    CString m_pressedName;
    int m_pressedMode = 5;
    // The copy of the gauge SetGauge took, until the worker builds its
    // engine from it; then the engine, which shows a copy of its own.
    std::unique_ptr<GGauge::GDataRoot> m_pGaugeCopy;
    std::unique_ptr<CRootDisplay> m_pDisplay;
    std::map<CString, double> m_pendingValues;
    bool m_bDragging = false;
    int m_framePeriod = 30;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnFrameReady(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    void WakeWorker();
    bool HitTest(CPoint point, CString* name, int* mode);
    void FillBackground(Gdiplus::Graphics* g, Gdiplus::Image* texture, int w, int h);

    // The window as the worker sees it (read without the window's object).
    std::atomic<HWND> m_hWndShared{nullptr};
    // The worker's own copy of the tiled texture; only the worker touches it.
    GPictureHolder m_workerTexture;
};
