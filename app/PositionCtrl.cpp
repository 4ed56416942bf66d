/*
 * Lets the user move and size a rectangle over a reference area by dragging its body or a corner.
 * UpdateLayout turns the stored position into pixels and OnMouseMove turns a dragged pixel box
 * back, both measuring from the area's centre, which is position 50, 50. Moves collect in
 * m_pending, and a timer passes the latest on to m_rect and the parent. The parent hears a start
 * message at the press, changing messages during the drag and, if the pointer moved, a changed
 * message at the end.
 */
#include "app/PositionCtrl.h"

#include "widgets/PopupFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPositionControl, CWnd)

BEGIN_MESSAGE_MAP(CPositionControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// A corner dragged past the opposite one leaves left greater than right; hit tests, drawing and
// reported values need the ordered box.
CRect Normalised(const CRect& r)
{
    return CRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                 std::max(r.top, r.bottom));
}

bool Same(const float (&a)[4], const float (&b)[4])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

} // namespace

BOOL CPositionControl::Create(CWnd* pParent, const RECT& rect, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    return cls && CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, rect, pParent, id);
}

void CPositionControl::UpdateLayout()
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    m_inner = CRect(client.left + 15, client.top + 15, client.right - 15, client.bottom - 15);
    const double W = m_nRefWidth, H = m_nRefHeight;
    const double iw = m_inner.Width(), ih = m_inner.Height();
    if (W <= 0 || H <= 0 || iw <= 0 || ih <= 0) {
        // Nothing to show against; a zero scale keeps every later division
        // away (presses find no rectangle).
        m_scale = 0;
        m_areaBox = CRect(m_inner.left, m_inner.top, m_inner.left, m_inner.top);
        m_rectBox = m_areaBox;
        return;
    }
    // P is the area's height when its width is 100, Q its width when its height is 100. For a 200
    // x 100 reference in 400 x 300 inner pixels, P is 50 and Q is 200; 400 / 200 = 2 is not above
    // 300 / 50 = 6, so the scale is 2 and the box 400 x 200.
    const double P = 100.0 * H / W, Q = 100.0 * W / H;
    int bw, bh;
    if (iw / Q > ih / P) {
        m_scale = ih / P;
        bw = int(100 * m_scale);
        bh = int(P * m_scale);
    } else {
        m_scale = iw / Q;
        bw = int(Q * m_scale);
        bh = int(100 * m_scale);
    }
    const int left = m_inner.left + (m_inner.Width() - bw) / 2;
    const int top = m_inner.top + (m_inner.Height() - bh) / 2;
    m_areaBox = CRect(left, top, left + bw, top + bh);
    const int cx = left + bw / 2, cy = top + bh / 2;
    const double s = m_scale;
    // At scale 2 with cx = 215, x = 50 starts at pixel 215 and x = 0 at pixel 115. OnMouseMove
    // inverts this formula, so both must change together.
    const double l = m_rect[0] * s + cx - 50 * s;
    const double t = m_rect[1] * s + cy - 50 * s;
    // Far-off values must not overflow the int box.
    auto toInt = [](double v) { return int(std::clamp(v, -1e8, 1e8)); };
    m_rectBox.left = toInt(l);
    m_rectBox.right = toInt(m_rectBox.left + m_rect[2] * s);
    m_rectBox.top = toInt(t);
    m_rectBox.bottom = toInt(m_rectBox.top + m_rect[3] * s);
}

void CPositionControl::SetPosition(float x, float y, float w, float h)
{
    m_rect[0] = x;
    m_rect[1] = y;
    m_rect[2] = w;
    m_rect[3] = h;
    UpdateLayout();
    if (m_hWnd)
        Invalidate(FALSE);
}

// Corners count clockwise from the top left, 1 to 4. The box is taken unsorted, so during a drag
// the held corner keeps following the pointer even past the opposite one.
CPoint CPositionControl::Corner(int part) const
{
    switch (part) {
    case 1: return CPoint(m_rectBox.left, m_rectBox.top);
    case 2: return CPoint(m_rectBox.right, m_rectBox.top);
    case 3: return CPoint(m_rectBox.right, m_rectBox.bottom);
    default: return CPoint(m_rectBox.left, m_rectBox.bottom);
    }
}

int CPositionControl::HandleAt(CPoint point) const
{
    for (int part = 1; part <= 4; ++part) {
        const CPoint c = Corner(part);
        if (point.x >= c.x - m_nHandleHalf && point.x <= c.x + m_nHandleHalf && point.y >= c.y - m_nHandleHalf &&
            point.y <= c.y + m_nHandleHalf)
            return part;
    }
    return 0;
}

int CPositionControl::CursorAt(CPoint point) const
{
    if (m_scale <= 0)
        return PC_ARROW;
    const int handle = HandleAt(point);
    if (handle == 1 || handle == 3)
        return PC_SIZE_NWSE;
    if (handle == 2 || handle == 4)
        return PC_SIZE_NESW;
    if (Normalised(m_rectBox).PtInRect(point))
        return PC_SIZE_ALL;
    return PC_ARROW;
}

void CPositionControl::SetCursorKind(int kind)
{
    // The kind also indexes the cursor table below, so the PC_ values must follow its order:
    // arrow, the two diagonals, then the four-way cursor.
    m_nCursor = kind;
    // The window layer may offer no system cursors; the choice is kept
    // either way.
#if defined(IDC_ARROW) && defined(IDC_SIZENWSE) && defined(IDC_SIZENESW) && defined(IDC_SIZEALL)
    LPCWSTR ids[] = {IDC_ARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEALL};
    ::SetCursor(::LoadCursorW(nullptr, ids[kind]));
#else
    if (kind == PC_ARROW)
        helper::SetArrowCursor();
#endif
}

void CPositionControl::OnPaint()
{
    CCachedPaint paint(*this, m_cache, Gdiplus::SmoothingModeDefault);
    if (!paint.Face())
        return;
    const CRect& client = paint.Client();
    Gdiplus::Graphics& g = *paint.Face();
    Gdiplus::SolidBrush back{Gdiplus::Color(m_backColor)};
    g.FillRectangle(&back, 0, 0, client.Width(), client.Height());
    const Gdiplus::Rect area(m_areaBox.left - 1, m_areaBox.top - 1, m_areaBox.Width(), m_areaBox.Height());
    Gdiplus::SolidBrush areaBrush{Gdiplus::Color(m_areaColor)};
    g.FillRectangle(&areaBrush, area);
    const CRect n = Normalised(m_rectBox);
    // Only the fill is clipped to the area; the outline and the handles are drawn after the reset,
    // so a rectangle reaching outside can still be seen and grabbed.
    g.SetClip(area);
    Gdiplus::SolidBrush rectBrush{Gdiplus::Color(m_rectColor)};
    g.FillRectangle(&rectBrush, n.left, n.top, n.Width(), n.Height());
    g.ResetClip();
    Gdiplus::Pen dashed{Gdiplus::Color(0xFF000000), 1.0f};
    dashed.SetDashStyle(Gdiplus::DashStyleDash);
    g.DrawRectangle(&dashed, n.left - 1, n.top - 1, n.Width() + 1, n.Height() + 1);
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    Gdiplus::Pen black{Gdiplus::Color(0xFF000000), 1.0f};
    for (int part : {1, 2, 4, 3}) {
        const CPoint c = Corner(part);
        g.FillRectangle(&white, c.x - 4, c.y - 4, 8, 8);
        g.DrawRectangle(&black, c.x - 4, c.y - 4, 7, 7);
    }
    paint.Present();
}

BOOL CPositionControl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPositionControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_scale > 0 && !m_bDragging) {
        int part = HandleAt(point);
        const bool hit = part != 0 || m_rectBox.PtInRect(point);
        if (hit) {
            m_nDragPart = part;
            m_pressPoint = point;
            // Each move is worked out from this box and the press point, not from the previous
            // move, so rounding cannot add up.
            m_pressBox = m_rectBox;
            m_bDragging = 1;
            m_bMoved = 0;
            std::copy(std::begin(m_rect), std::end(m_rect), std::begin(m_lastReported));
            std::copy(std::begin(m_rect), std::end(m_rect), std::begin(m_pending));
            SetCapture();
            // The parent gets the address of a local copy, valid only until SendMessage returns;
            // it must copy the values it wants to keep.
            float copy[4] = {m_rect[0], m_rect[1], m_rect[2], m_rect[3]};
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_POSITION_DRAG_START, WPARAM(copy), 0);
        }
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CPositionControl::OnMouseMove(UINT nFlags, CPoint point)
{
    helper::TrackMouseLeave(m_hWnd, m_bTracking);
    if (m_bDragging && m_scale > 0) {
        const int dx = point.x - m_pressPoint.x, dy = point.y - m_pressPoint.y;
        const CRect& p = m_pressBox;
        CRect b = p;
        switch (m_nDragPart) {
        case 0: b = CRect(p.left + dx, p.top + dy, p.right + dx, p.bottom + dy); break;
        case 1: b = CRect(p.left + dx, p.top + dy, p.right, p.bottom); break;
        case 2: b = CRect(p.left, p.top + dy, p.right + dx, p.bottom); break;
        case 3: b = CRect(p.left, p.top, p.right + dx, p.bottom + dy); break;
        default: b = CRect(p.left + dx, p.top, p.right, p.bottom + dy); break;
        }
        m_rectBox = b;
        const CRect n = Normalised(b);
        const double s = m_scale;
        const int cx = m_areaBox.left + m_areaBox.Width() / 2, cy = m_areaBox.top + m_areaBox.Height() / 2;
        float r[4] = {m_rect[0], m_rect[1], m_rect[2], m_rect[3]};
        // An axis without pointer travel keeps its stored value, since going through pixels would
        // round it. With scale 2 and cx = 215, a left edge at 235 gives (235 - 115) / 2 = 60.
        if (dx != 0)
            r[0] = float((n.left - (cx - 50 * s)) / s);
        if (dy != 0)
            r[1] = float((n.top - (cy - 50 * s)) / s);
        if (m_nDragPart != 0 && dx != 0)
            r[2] = float(n.Width() / s);
        if (m_nDragPart != 0 && dy != 0)
            r[3] = float(n.Height() / s);
        m_bMoved = 1;
        std::copy(std::begin(r), std::end(r), std::begin(m_pending));
        // A running timer is not restarted, so steady movement cannot put off the report. The box
        // is already updated, but the repaint requested by ReportPending waits for that report
        // too.
        if (!m_bTimer)
            m_bTimer = SetTimer(IDT_POSITION_DRAG, kPositionReportMs) != 0;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CPositionControl::ReportPending()
{
    // Works as a one-shot: the timer is stopped here and the next move of the drag sets a new one.
    if (m_bTimer) {
        m_bTimer = 0;
        KillTimer(IDT_POSITION_DRAG);
    }
    if (!Same(m_pending, m_lastReported)) {
        std::copy(std::begin(m_pending), std::end(m_pending), std::begin(m_rect));
        Invalidate(FALSE);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_POSITION_CHANGING, WPARAM(m_pending), 0);
        std::copy(std::begin(m_pending), std::end(m_pending), std::begin(m_lastReported));
    }
}

void CPositionControl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_POSITION_DRAG)
        ReportPending();
    CWnd::OnTimer(nIDEvent);
}

void CPositionControl::EndDrag()
{
    if (!m_bDragging)
        return;
    // Cleared first: releasing the capture below comes back here as a
    // capture change.
    m_bDragging = 0;
    if (m_nDragPart != 0)
        m_rectBox = Normalised(m_rectBox);
    // Saved and reset before any message goes out, so a handler that comes back into this control
    // finds no drag in progress.
    const int moved = m_bMoved;
    m_nDragPart = 0;
    m_bMoved = 0;
    if (moved) {
        // Flushes a move the timer has not reported yet, so its changing message comes before the
        // final one and m_rect holds the last values.
        ReportPending();
        float copy[4] = {m_rect[0], m_rect[1], m_rect[2], m_rect[3]};
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_POSITION_CHANGED, WPARAM(copy), 0);
    } else if (m_bTimer) {
        m_bTimer = 0;
        KillTimer(IDT_POSITION_DRAG);
    }
    // When the drag ended because another window took the capture, it is no longer this control's
    // to release.
    if (m_hWnd && GetCapture() == this)
        ReleaseCapture();
    if (m_hWnd)
        Invalidate(FALSE);
}

void CPositionControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndDrag();
    CWnd::OnLButtonUp(nFlags, point);
}

// A drag whose capture goes elsewhere (another window takes it, the window
// is disabled or destroyed, a pop-up holding the control closes) ends as a
// release would, so the owner records it.
void CPositionControl::OnCaptureChanged(CWnd* pWnd)
{
    EndDrag();
    CWnd::OnCaptureChanged(pWnd);
}

void CPositionControl::OnCancelMode()
{
    EndDrag();
    CWnd::OnCancelMode();
}

BOOL CPositionControl::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(m_hWnd, &p);
    SetCursorKind(CursorAt(CPoint(p.x, p.y)));
    // TRUE stops further handling, which would otherwise put the class cursor back.
    return TRUE;
}

void CPositionControl::OnMouseLeave()
{
    if (m_bTracking) {
        // Windows reports one leave per tracking request, so clearing the flag lets the next move
        // ask again.
        m_bTracking = 0;
        SetCursorKind(PC_ARROW);
    }
}
