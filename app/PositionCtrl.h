#pragma once
// A small rectangle editor: a reference area drawn with the reference's
// aspect ratio and, in it, one rectangle in the 100-unit grid centred on the
// area. The body drags to move, the four corner handles to resize. A drag is
// reported in three steps: a start, changes at most every 60 ms, and a final
// change on release (or when the drag loses the mouse capture), so that the
// owner can record it as one command.

#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"

inline constexpr UINT WM_POSITION_CHANGING = WM_USER + 1985;
inline constexpr UINT WM_POSITION_CHANGED = WM_USER + 1998;
inline constexpr UINT WM_POSITION_DRAG_START = WM_USER + 1999;
inline constexpr UINT_PTR IDT_POSITION_DRAG = 1;
inline constexpr UINT kPositionReportMs = 60;

// Which cursor the pointer asks for over the control.
enum PositionCursor { PC_ARROW = 0, PC_SIZE_NWSE = 1, PC_SIZE_NESW = 2, PC_SIZE_ALL = 3 };

class CPositionControl : public CWnd {
    DECLARE_DYNAMIC(CPositionControl)
public:
    CPositionControl() = default;
    ~CPositionControl() override = default;

    BOOL Create(CWnd* pParent, const RECT& rect, UINT id);
    // Recomputes the area, the scale and the rectangle box; no repaint. A
    // reference size that is not positive leaves an empty area that takes no
    // input.
    void UpdateLayout();
    void SetPosition(float x, float y, float w, float h);
    // The cursor for a point in client coordinates.
    int CursorAt(CPoint point) const;

    int m_bTracking = 0;
    helper::YPicture m_cache;
    Gdiplus::ARGB m_backColor = 0xFF808080;
    Gdiplus::ARGB m_areaColor = 0xFFFFFFFF;
    Gdiplus::ARGB m_rectColor = 0xFF66A4FF;
    int m_nRefWidth = 0;
    int m_nRefHeight = 0;
    CRect m_inner;
    CRect m_areaBox;
    CRect m_rectBox;
    double m_scale = 0;
    float m_rect[4] = {0, 0, 0, 0};
    int m_nHandleHalf = 4;
    int m_bDragging = 0;
    CPoint m_pressPoint;
    CRect m_pressBox;
    int m_nDragPart = 0;
    int m_bTimer = 0;
    float m_lastReported[4] = {0, 0, 0, 0};
    float m_pending[4] = {0, 0, 0, 0};
    int m_bMoved = 0;
    int m_nCursor = PC_ARROW; // the last cursor set

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseLeave();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    // The end of a drag, on release or on losing the capture: the last
    // change flushed, then WM_POSITION_CHANGED when the rectangle moved.
    void EndDrag();
    void ReportPending();
    CPoint Corner(int part) const;
    int HandleAt(CPoint point) const;
    void SetCursorKind(int kind);
};
