/*
 * Draws a live gauge in a child window: a worker thread renders frames into a back buffer and the
 * window's thread copies them to the screen. New values and mouse points are filed under
 * m_valueLock and wake the worker, which takes them, steps the gauge, composes under m_frameLock
 * and posts WM_FRAME_READY, which leads to a repaint. The back buffer, the mouse regions and the
 * invalid rectangle are shared under m_frameLock. The gauge copy and the display have no lock, so
 * the window's thread touches them only after stopping the worker.
 */
#include "app/LiveCanvas.h"

#include "app/DataMgr.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"
#include "widgets/HelperPicture.h"

#include <memory>
#include <utility>

IMPLEMENT_DYNAMIC(CPreviewPartControl, CWnd)

BEGIN_MESSAGE_MAP(CPreviewPartControl, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_FRAME_READY, &CPreviewPartControl::OnFrameReady)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

void SetHandCursor()
{
    // The system hand, where the window layer offers system cursors.
#ifdef IDC_HAND
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
#else
    helper::SetArrowCursor();
#endif
}

} // namespace

CPreviewPartControl::CPreviewPartControl()
{
    m_threadData.m_pOwner = this;
}

CPreviewPartControl::~CPreviewPartControl()
{
    StopWorker();
    {
        CSingleLock lock(&m_frameLock, TRUE);
        CRootDisplay::FreeMouseRegions(m_mouseRegions);
        m_backBuffer.Reset();
    }
    m_pGaugeCopy.reset();
    m_pDisplay.reset();
}

BOOL CPreviewPartControl::Create(CWnd* pParent, const RECT& rect, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    if (!cls)
        return FALSE;
    if (!CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect, pParent,
                  id))
        return FALSE;
    m_hWndShared.store(m_hWnd);
    helper::SetArrowCursor();
    m_threadData.m_pOwner = this;
    SetGauge(nullptr);
    return TRUE;
}

void CPreviewPartControl::StopWorker()
{
    // Waits without a time limit, so the caller must hold neither m_valueLock nor m_frameLock: the
    // worker may need either to finish its frame.
    if (m_worker.m_hThread) {
        ::SetEvent(m_worker.StopEvent());
        ::WaitForSingleObject(m_worker.m_hThread, INFINITE);
    }
    m_worker.Stop();
}

void CPreviewPartControl::FillBackground(Gdiplus::Graphics* g, Gdiplus::Image* texture, int w, int h)
{
    // A texture that could not be loaded leaves the target as it is.
    if (!g || !texture)
        return;
    Gdiplus::TextureBrush brush(texture, Gdiplus::WrapModeTile);
    g->FillRectangle(&brush, 0, 0, w, h);
}

void CPreviewPartControl::SetGauge(const GGauge::GDataRoot* root)
{
    StopWorker();
    {
        CSingleLock lock(&m_valueLock, TRUE);
        // Values filed for the former gauge are dropped, so values for a new gauge must be set
        // after this call. Leftover points are dropped by the worker when it builds the display.
        m_pendingValues.clear();
    }
    if (root) {
        m_pGaugeCopy.reset();
        // Without a display the worker's first frame builds one from the copy, at the window's
        // size at that moment.
        m_pDisplay.reset();
        m_pGaugeCopy.reset(root->Clone());
        if (m_pGaugeCopy)
            m_worker.Start(&CPreviewPartControl::RenderThreadProc, &m_threadData, FALSE);
        return;
    }
    // With no gauge the worker stays stopped and the back buffer is filled here with the tiled
    // background.
    CRect client;
    GetClientRect(&client);
    if (m_pDisplay)
        m_pDisplay->InvalidateFrame(); // the engine's frame is painted over
    CSingleLock lock(&m_frameLock, TRUE);
    if (m_backBuffer.IsEmpty() && !m_backBuffer.CreateBitmap(nullptr, client.Width(), client.Height()))
        return;
    std::unique_ptr<Gdiplus::Graphics> g(m_backBuffer.CreateGraphics(Gdiplus::SmoothingModeDefault));
    GCanvas* shared = g_pDataMgr ? GetSkinImage(g_pDataMgr->m_images, 1) : nullptr;
    if (shared && shared->bitmap) {
        FillBackground(g.get(), shared->bitmap, client.Width(), client.Height());
    } else {
        std::unique_ptr<Gdiplus::Bitmap> texture(LoadPngResource(IDB_CHECKERBOARD));
        FillBackground(g.get(), texture.get(), client.Width(), client.Height());
    }
}

void CPreviewPartControl::WakeWorker()
{
    if (m_worker.m_hThread)
        ::SetEvent(m_worker.RunEvent());
}

void CPreviewPartControl::SetValue(const CString& name, double value)
{
    // A later value for the same name replaces one not yet taken: 3 and then 7 before the next
    // frame give the single target 7.
    CSingleLock lock(&m_valueLock, TRUE);
    m_pendingValues[name] = value;
    WakeWorker();
}

DWORD WINAPI CPreviewPartControl::RenderThreadProc(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    auto* self = static_cast<CPreviewPartControl*>(context->GetObject()->m_pOwner);
    // An event nobody sets: the pause between frames that a stop still ends.
    HANDLE pause = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD result = 1;
    for (;;) {
        const DWORD woken = context->WaitStopOrRun(INFINITE);
        if (woken == WAIT_OBJECT_0) {
            result = 0;
            break;
        }
        if (woken != WAIT_OBJECT_0 + 1)
            break;
        self->RenderFrame(context->RunEvent());
        // The run event is left out of this wait, so input arriving during the pause gathers in
        // the maps and is handled by one frame. If the pause event could not be made, the wait is
        // on the stop event alone, with the same timeout.
        const HANDLE pauseWaits[2] = {context->StopEvent(), pause};
        if (::WaitForMultipleObjects(pause ? 2 : 1, pauseWaits, FALSE, DWORD(self->m_framePeriod)) == WAIT_OBJECT_0) {
            result = 0;
            break;
        }
    }
    if (pause)
        ::CloseHandle(pause);
    return result;
}

void CPreviewPartControl::RenderFrame(HANDLE runEvent)
{
    std::map<CString, double> targets;
    std::map<CString, Gdiplus::Point> points;
    {
        CSingleLock lock(&m_valueLock, TRUE);
        // Taking the maps and resetting the event happen under the lock that the setters hold
        // while they file and signal. A reset after the lock could wipe out the signal for a value
        // filed just after the swap, which would then lie unseen until the next wake.
        targets.swap(m_pendingValues);
        points.swap(m_pendingPoints);
        if (runEvent)
            ::ResetEvent(runEvent);
    }

    const HWND hwnd = m_hWndShared.load();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    bool rebuilt = false;
    if (m_pDisplay && (m_pDisplay->m_width != w || m_pDisplay->m_height != h)) {
        m_pDisplay->m_width = w;
        m_pDisplay->m_height = h;
        m_pDisplay->Build();
        // The points may have been taken against the former layout, so they are not turned into
        // values on the new one.
        points.clear();
        rebuilt = true;
    }
    if (!m_pDisplay) {
        if (!m_pGaugeCopy)
            return;
        m_pDisplay = std::make_unique<CRootDisplay>();
        m_pDisplay->m_width = w;
        m_pDisplay->m_height = h;
        m_pDisplay->m_root.reset(m_pGaugeCopy->Clone());
        m_pDisplay->Build();
        points.clear();
        m_pGaugeCopy.reset();
        rebuilt = true;
    }
    if (!points.empty()) {
        // Where a name has both a set value and a mouse point in the same frame, the value from
        // the point wins.
        for (auto& [name, value] : m_pDisplay->ValuesFromPoints(points))
            targets[name] = value;
    }
    const bool moved = !m_pDisplay->StepValues(targets);
    if (!moved && !rebuilt)
        return;
    // Keeps an animation going without new input: the worker wakes itself after each step that
    // still moved, and sleeps once StepValues reports that nothing did.
    if (moved && runEvent)
        ::SetEvent(runEvent);
    if (rebuilt)
        m_pDisplay->InvalidateFrame();

    // The regions are made outside the frame lock, and only when the
    // interactive elements moved or the gauge was rebuilt.
    CRootDisplayMouseMap regions;
    const bool newRegions = m_pDisplay->MouseRegionsChanged();
    if (newRegions)
        m_pDisplay->GetMouseRegions(regions);
    // The worker loads its own texture on first use and keeps it, since a GDI+ image must not be
    // used by two threads at once.
    const CRootDisplayBackground background = [this, w, h](Gdiplus::Graphics* g) {
        if (m_workerTexture.IsEmpty())
            LoadPngResourceInto(IDB_CHECKERBOARD, m_workerTexture);
        FillBackground(g, m_workerTexture.image, w, h);
    };
    bool drawn = false;
    {
        CSingleLock lock(&m_frameLock, TRUE);
        // The back buffer is kept from frame to frame and the engine draws
        // into it only what changed; a new one is made only for a new size.
        auto* buffer = dynamic_cast<Gdiplus::Bitmap*>(m_backBuffer.image);
        if (!buffer || m_backBuffer.borrowed || int(buffer->GetWidth()) != w || int(buffer->GetHeight()) != h) {
            if (!m_backBuffer.CreateBitmap(nullptr, w, h))
                return;
            buffer = dynamic_cast<Gdiplus::Bitmap*>(m_backBuffer.image);
            // A new bitmap holds nothing of the earlier frames, so drawing only the changes would
            // leave the rest empty.
            m_pDisplay->InvalidateFrame();
        }
        Gdiplus::Rect changed;
        drawn = buffer && m_pDisplay->ComposeFrame(buffer, background, &changed);
        if (drawn) {
            // Turns position and size into edges: X 10 with Width 30 gives left 10, right 40.
            // Areas add up until the window's thread takes them, so frames drawn faster than they
            // are painted lose nothing.
            const RECT area{changed.X, changed.Y, changed.X + changed.Width, changed.Y + changed.Height};
            if (::IsRectEmpty(&m_invalid))
                m_invalid = area;
            else
                ::UnionRect(&m_invalid, &m_invalid, &area);
        }
        // Swapped under the same lock as the drawing, so a hit test never reads a map that is
        // being replaced. The old regions are freed first, as m_mouseRegions owns them.
        if (newRegions) {
            CRootDisplay::FreeMouseRegions(m_mouseRegions);
            m_mouseRegions.swap(regions);
        }
    }
    // Posted, not sent: the window's thread may be waiting in StopWorker, and a sent message would
    // leave both threads waiting for each other.
    if (drawn && ::IsWindow(hwnd))
        ::PostMessageW(hwnd, WM_FRAME_READY, 0, 0);
}

LRESULT CPreviewPartControl::OnFrameReady(WPARAM, LPARAM)
{
    // Only what the frames since the last paint changed goes to the window.
    RECT area{};
    {
        CSingleLock lock(&m_frameLock, TRUE);
        // When several messages are queued, the first takes the whole area and the later ones find
        // it empty.
        area = m_invalid;
        ::SetRectEmpty(&m_invalid);
    }
    if (!::IsRectEmpty(&area))
        InvalidateRect(&area, FALSE);
    return 0;
}

void CPreviewPartControl::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics g(dc.m_hDC);
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    // Held while the bitmap is copied, so the worker cannot draw into it meanwhile.
    CSingleLock lock(&m_frameLock, TRUE);
    GaugeV3::DrawImageNaturalSize(m_backBuffer, &g, 0, 0);
}

void CPreviewPartControl::OnDestroy()
{
    // The worker measures the window and posts to it, so it ends before the window goes.
    StopWorker();
    CWnd::OnDestroy();
}

bool CPreviewPartControl::HitTest(CPoint point, CString* name, int* mode)
{
    // The first region in map order that contains the point wins. On a miss the caller's name and
    // mode stay unchanged; either pointer may be null.
    CSingleLock lock(&m_frameLock, TRUE);
    for (auto& [key, data] : m_mouseRegions) {
        if (data && data->m_region && data->m_region->IsVisible(INT(point.x), INT(point.y))) {
            if (name)
                *name = data->m_name;
            if (mode)
                *mode = data->m_state;
            return true;
        }
    }
    return false;
}

void CPreviewPartControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CString name;
    int mode = 5;
    if (HitTest(point, &name, &mode)) {
        m_bDragging = true;
        SetCapture();
        CSingleLock lock(&m_valueLock, TRUE);
        m_pressedName = name;
        m_pressedMode = mode;
        // Mode 0 sets a value on the press only, 1 on moves only, 2 on both. Other modes, such as
        // the initial 5, set none, though the press still captures the mouse.
        if (mode == 0 || mode == 2) {
            m_pendingPoints[name] = Gdiplus::Point(INT(point.x), INT(point.y));
            WakeWorker();
        }
    } else {
        CSingleLock lock(&m_valueLock, TRUE);
        m_pressedName.Empty();
        m_pressedMode = 5;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CPreviewPartControl::OnMouseMove(UINT nFlags, CPoint point)
{
    helper::TrackMouseLeave(m_hWnd, m_bTracking);
    if (m_bDragging) {
        CSingleLock lock(&m_valueLock, TRUE);
        if (m_pressedMode == 1 || m_pressedMode == 2) {
            // Filed under the name pressed, not the one under the cursor, so a drag goes on
            // outside its region. Moves between two frames overwrite each other and only the last
            // point counts.
            m_pendingPoints[m_pressedName] = Gdiplus::Point(INT(point.x), INT(point.y));
            WakeWorker();
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CPreviewPartControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED to this
        // window before it returns.
        m_bDragging = false;
        ::ReleaseCapture();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CPreviewPartControl::OnMouseLeave()
{
    // Lets the next mouse move ask for leave tracking again, as Windows ends it with each leave
    // message.
    m_bTracking = false;
    if (m_bDragging) {
        m_bDragging = false;
        ::ReleaseCapture();
    }
    helper::SetArrowCursor();
}

void CPreviewPartControl::OnCaptureChanged(CWnd* pWnd)
{
    // A drag ends when the mouse goes elsewhere, as on the release: later
    // moves set no more values.
    if (pWnd && pWnd->m_hWnd == m_hWnd)
        return;
    m_bDragging = false;
}

void CPreviewPartControl::OnCancelMode()
{
    m_bDragging = false;
    CWnd::OnCancelMode();
}

BOOL CPreviewPartControl::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT pt{};
    ::GetCursorPos(&pt);
    // The regions are in client coordinates, while GetCursorPos gives screen coordinates.
    ScreenToClient(&pt);
    if (HitTest(CPoint(pt.x, pt.y), nullptr, nullptr))
        SetHandCursor();
    else
        helper::SetArrowCursor();
    // TRUE ends the handling here, so the default processing does not set the cursor again.
    return TRUE;
}
