#pragma once
// The row of state cells of a multi-state element (the looks of a picture
// button, the pictures of a picture indicator, the lamp states): one square
// picture per state with its number, "+" and "-" buttons on the right, a
// click to select and a sideways drag to reorder. It only shows and reports;
// the owning page keeps the states and rebuilds the row after each change.

#include "platform/mfc/Afx.h"
#include "rendering/GPictureHolder.h"
#include "widgets/HelperPicture.h"
#include "widgets/PictureButton.h"

#include <vector>

inline constexpr UINT IDC_STATE_LIST = 10001;
inline constexpr UINT IDC_STATE_ADD = 11010;
inline constexpr UINT IDC_STATE_DELETE = 11011;
inline constexpr UINT WM_STATE_ADD = WM_USER + 2013;
inline constexpr UINT WM_STATE_DELETE = WM_USER + 2014;
inline constexpr UINT WM_STATE_MOVED = WM_USER + 2015;
inline constexpr UINT WM_STATE_SELECTED = WM_USER + 2016;
inline constexpr UINT_PTR IDT_STATE_DRAG = 1;
inline constexpr UINT kStateDragRepaintMs = 50;

class CIndicatorStateControl : public CWnd {
    DECLARE_DYNAMIC(CIndicatorStateControl)
public:
    CIndicatorStateControl() = default;
    ~CIndicatorStateControl() override;

    // Creates the control (id 10001) with `cellCount` cell slots.
    BOOL Create(CWnd* pParent, const RECT& rect, int cellCount);
    // Takes the holders over (the vector's pointers; null entries are
    // dropped together with their id), copies the ids and selects.
    void SetStates(const std::vector<GPictureHolder*>& pictures, const std::vector<int>& ids, int selected);
    void ClearStates();
    void LayoutCells();

    helper::YPicture m_cache;
    CRect m_cellArea;
    CRect m_buttonStrip;
    CRect m_leftMargin;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    CRect m_addRect;
    CRect m_deleteRect;
    std::vector<GPictureHolder*> m_pictures;
    std::vector<int> m_ids;
    std::vector<CRect> m_cells;
    std::vector<CRect> m_pictureRects;
    int m_nSelected = 0;
    int m_bPressed = 0;
    int m_bDragging = 0;
    CPoint m_pressPoint;
    CPoint m_lastPoint;
    CRect m_pressedCell;
    CRect m_floatRect;
    int m_bTimer = 0;
    CCartoonButton m_btnAdd;
    CCartoonButton m_btnDelete;
    int m_nStartIndex = 0;
    int m_nCellCount = 1;
    helper::YPicture m_buttonSkin;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnButtonClicked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(Gdiplus::Graphics& g);
    void StopTimer();
    // The release, and a capture loss the same way: a drag that moved the
    // state reports it.
    void EndPress();
};
