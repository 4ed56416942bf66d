/*
 * Shows a row of state pictures that can be selected and reordered by dragging, with an add and a
 * delete button at the right. SetStates fills parallel lists of picture holders and ids, and
 * LayoutCells computes a cell and a picture rectangle for each index. The mouse handlers share the
 * press and drag flags: a press selects, enough sideways travel starts a drag, and EndPress
 * finishes it on release, lost capture or cancel. Selections, moves and button clicks go to the
 * parent as messages; adding and deleting states is left to the parent.
 */
#include "app/StateList.h"

#include "rendering/GFont.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CIndicatorStateControl, CWnd)

BEGIN_MESSAGE_MAP(CIndicatorStateControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_BUTTON_CLICKED, &CIndicatorStateControl::OnButtonClicked)
END_MESSAGE_MAP()

namespace {
constexpr int kButtonSide = 18;
} // namespace

CIndicatorStateControl::~CIndicatorStateControl()
{
    ClearStates();
}

BOOL CIndicatorStateControl::Create(CWnd* pParent, const RECT& rect, int cellCount)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_STATE_LIST))
        return FALSE;
    // A row needs at least one slot; a count of zero would divide by zero.
    m_nCellCount = std::max(1, cellCount);
    helper::SetArrowCursor();
    CRect client;
    GetClientRect(&client);
    m_cache.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeNone, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> skin(LoadPngResource(IDB_STATE_LIST_BUTTONS));
    if (skin)
        m_buttonSkin.CreateFromImage(skin.get());
    // The layout has to come first, because it computes the rectangles the two buttons are created
    // with.
    LayoutCells();
    m_btnAdd.Create(CBM_PUSH, 0, this, m_addRect, IDC_STATE_ADD, 1, 1, 0, 1, 1, &m_buttonSkin, 0, 0, 2, FALSE);
    // The delete pictures follow the two add pictures in the sheet, so they start at x = 2 * 18 =
    // 36.
    m_btnDelete.Create(CBM_PUSH, 0, this, m_deleteRect, IDC_STATE_DELETE, 1, 1, 0, 1, 1, &m_buttonSkin,
                       2 * kButtonSide, 0, 2, FALSE);
    return TRUE;
}

void CIndicatorStateControl::ClearStates()
{
    for (GPictureHolder* p : m_pictures)
        delete p; // a borrowed holder lets its image go without deleting it
    m_pictures.clear();
    m_ids.clear();
    m_cells.clear();
    m_pictureRects.clear();
}

void CIndicatorStateControl::SetStates(const std::vector<GPictureHolder*>& pictures, const std::vector<int>& ids,
                                       int selected)
{
    // The control owns the holders it is given and deletes the old ones here, so the new list must
    // not contain a holder it already has.
    ClearStates();
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!pictures[i])
            continue;
        m_pictures.push_back(pictures[i]);
        // A missing id falls back to the position in the incoming list, counting skipped nulls:
        // pictures A, null, C without ids get 1 and 3.
        m_ids.push_back(i < ids.size() ? ids[i] : int(i) + 1);
    }
    // An index into the kept pictures, not the incoming list. It is not range checked; a value
    // outside the list highlights nothing.
    m_nSelected = selected;
    LayoutCells();
    if (m_hWnd) {
        Invalidate(FALSE);
        if (m_btnAdd.m_hWnd)
            m_btnAdd.Invalidate(TRUE);
        if (m_btnDelete.m_hWnd)
            m_btnDelete.Invalidate(TRUE);
    }
}

void CIndicatorStateControl::LayoutCells()
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    m_cellArea = CRect(L + 10, T, R - 26, B);
    m_buttonStrip = CRect(R - 26, T, R, B);
    m_leftMargin = CRect(L, T, L + 10, B);
    const int aw = m_cellArea.Width();
    const int N = m_nCellCount;
    const int g = int(0.005 * aw);
    // The side is chosen so that N cells with a gap on both sides fit the area. With aw = 500 and
    // N = 7, g = 2 and c = (500 - 28) / 7 = 67, which leaves a picture side of 61. The clamp keeps
    // a very narrow control from getting negative sizes.
    const int c = std::max(0, (aw - 2 * g * N) / N);
    m_nCellWidth = m_nCellHeight = c;
    m_nPictureWidth = m_nPictureHeight = std::max(0, c - 6);
    m_cells.clear();
    m_pictureRects.clear();
    const int n = int(m_pictures.size());
    if (n > 0) {
        // Fewer states spread out more. With aw = 500 and n = 3 the gap is int(2.5 * 4 * 1.5) =
        // 15, so a slot is 67 + 30 = 97 wide and the group of 291 is centred in the area.
        const int gap = n >= N ? g : int(0.005 * aw * (7 - n) * 1.5);
        const int startX = m_cellArea.left + (aw - n * (c + 2 * gap)) / 2;
        const int top = T + (B - T - c) / 2;
        for (int i = 0; i < n; ++i) {
            const int left = startX + gap + i * (c + 2 * gap);
            CRect cell(left, top, left + c, top + c);
            m_cells.push_back(cell);
            CRect pic = cell;
            pic.DeflateRect(3, 3);
            m_pictureRects.push_back(pic);
        }
    }
    // Both buttons and the space between them are centred as a block. For a height of 100, h = 10
    // and y0 = 27, so add covers 27 to 45 and delete 55 to 73.
    const int h = int(0.1 * (B - T));
    const int y0 = T + ((B - T) - h - 36) / 2;
    m_addRect = CRect(R - 25, y0, R - 7, y0 + 18);
    m_deleteRect = CRect(R - 25, y0 + 18 + h, R - 7, y0 + 36 + h);
}

void CIndicatorStateControl::Draw(Gdiplus::Graphics& g)
{
    CRect client;
    GetClientRect(&client);
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    Gdiplus::SolidBrush black{Gdiplus::Color(0xFF000000)};
    g.FillRectangle(&black, 0, 0, client.Width(), client.Height());
    GaugeV3::GFont font;
    font.m_color = 0xFF3C3C3C;
    font.m_size = m_nPictureHeight / 4;
    font.CreateGdiObjects(&g);
    const int n = int(std::min(m_pictures.size(), m_pictureRects.size()));
    for (int i = 0; i < n; ++i) {
        // The dragged picture leaves its slot empty; its floating copy is drawn last, above the
        // others.
        if (m_bDragging && i == m_nSelected)
            continue;
        const CRect& cell = m_cells[size_t(i)];
        const CRect& pic = m_pictureRects[size_t(i)];
        // A gradient brush cannot be built on an empty rectangle. Cells are square, so testing the
        // width is enough.
        if (i == m_nSelected && cell.Width() > 0) {
            Gdiplus::LinearGradientBrush grad(
                Gdiplus::RectF(float(cell.left), float(cell.top), float(cell.Width()), float(cell.Height())),
                Gdiplus::Color(0xFF73A5D5), Gdiplus::Color(0xFF2D528E), Gdiplus::LinearGradientModeForwardDiagonal);
            g.FillRectangle(&grad, cell.left, cell.top, cell.Width(), cell.Height());
        }
        if (Gdiplus::Image* image = m_pictures[size_t(i)]->image)
            DrawImageKeepAspect(pic.left, pic.top, pic.Width(), pic.Height(), &g, image);
        // With id 3 the selected state reads "state = 3" and an unselected one just "3".
        const std::wstring caption =
            (i == m_nSelected ? L"state = " : L"") + std::to_wstring(m_ids[size_t(i)]);
        font.DrawAligned(caption.c_str(), &g, 7, Gdiplus::PointF(float(pic.left + pic.Width() / 2), float(pic.bottom)),
                         0);
    }
    font.DeleteGdiObjects();
    if (m_bDragging && m_nSelected >= 0 && m_nSelected < n && m_floatRect.Width() > 0 && m_floatRect.Height() > 0) {
        if (Gdiplus::Image* image = m_pictures[size_t(m_nSelected)]->image) {
            // The picture is scaled into a canvas of its own first, so that the 0.8 opacity can be
            // applied to the finished result.
            GCanvas floating;
            if (floating.Create(m_floatRect.Width(), m_floatRect.Height(), Gdiplus::SmoothingModeNone, &g)) {
                DrawImageKeepAspect(0, 0, m_floatRect.Width(), m_floatRect.Height(), floating.graphics, image);
                DrawImageWithAlpha(floating, &g, m_floatRect.left, m_floatRect.top, 0.8f);
            }
        }
    }
}

void CIndicatorStateControl::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics screen(dc.m_hDC);
    if (!m_cache.bitmap || !m_cache.graphics)
        return;
    // The whole control is redrawn off screen and copied in one go, which avoids flicker.
    Draw(*m_cache.graphics);
    DrawWhole(&screen, m_cache.bitmap, 0, 0);
}

BOOL CIndicatorStateControl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CIndicatorStateControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPressed = 0;
    m_bDragging = 0;
    for (size_t i = 0; i < m_pictureRects.size(); ++i) {
        if (!m_pictureRects[i].PtInRect(point))
            continue;
        // Capture keeps the moves and the release coming when the pointer leaves the control.
        SetCapture();
        m_bPressed = 1;
        m_pressPoint = point;
        m_lastPoint = point;
        m_pressedCell = m_cells[i];
        // The parent hears only of a real change, and the index is stored before the message,
        // which is handled before SendMessage returns.
        if (int(i) != m_nSelected) {
            m_nSelected = int(i);
            Invalidate(FALSE);
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_STATE_SELECTED, WPARAM(i), 0);
        }
        // The parent's handler may have rebuilt the lists through SetStates, so the loop must end
        // here without reading them again.
        break;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CIndicatorStateControl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only sideways travel counts: 5 pixels is still a click, 6 starts a drag.
    if (m_bPressed && std::abs(point.x - m_pressPoint.x) > 5) {
        m_bDragging = 1;
        m_bPressed = 0;
        m_nStartIndex = m_nSelected;
        // Taking x from the press point makes this same move pass the next test, so the first step
        // runs at once and sets a fresh floating rectangle.
        m_lastPoint = CPoint(m_pressPoint.x, point.y);
    }
    if (m_bDragging && point.x != m_lastPoint.x) {
        const int n = int(std::min(m_pictures.size(), m_pictureRects.size()));
        for (int i = 0; i < n; ++i) {
            if (i == m_nSelected || m_nSelected < 0 || m_nSelected >= n)
                continue;
            const CRect& r = m_pictureRects[size_t(i)];
            if (r.left < point.x && point.x < r.right) {
                // Holder and id swap together while the rectangles stay with their slots. This is
                // an exchange, not an insertion: moving A straight onto C in A B C gives C B A.
                std::swap(m_pictures[size_t(i)], m_pictures[size_t(m_nSelected)]);
                std::swap(m_ids[size_t(i)], m_ids[size_t(m_nSelected)]);
                m_nSelected = i;
                break;
            }
        }
        m_lastPoint = point;
        // Measured from the pressed cell each time, so rounding or clamping never adds up. A cell
        // at left 129 dragged by -150 would be at -21 and is pushed back to the area's left edge
        // at 10.
        m_floatRect = m_pressedCell;
        m_floatRect.OffsetRect(point.x - m_pressPoint.x, 0);
        if (m_floatRect.left < m_cellArea.left)
            m_floatRect.OffsetRect(m_cellArea.left - m_floatRect.left, 0);
        else if (m_floatRect.right > m_cellArea.right)
            m_floatRect.OffsetRect(m_cellArea.right - m_floatRect.right, 0);
        // Moves that arrive while the timer is pending only update the rectangle, which limits how
        // often a drag repaints.
        if (!m_bTimer)
            m_bTimer = SetTimer(IDT_STATE_DRAG, kStateDragRepaintMs) != 0;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CIndicatorStateControl::StopTimer()
{
    if (m_bTimer) {
        KillTimer(IDT_STATE_DRAG);
        m_bTimer = 0;
    }
}

void CIndicatorStateControl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_STATE_DRAG) {
        Invalidate(FALSE);
        // Used as a one-shot timer; the next move that changes x arms it again.
        StopTimer();
    }
    CWnd::OnTimer(nIDEvent);
}

void CIndicatorStateControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // ReleaseCapture sends WM_CAPTURECHANGED at once, so EndPress has usually run before the call
    // below, which then finds the flags cleared and does nothing more.
    if (GetCapture() == this)
        ReleaseCapture();
    EndPress();
    CWnd::OnLButtonUp(nFlags, point);
}

void CIndicatorStateControl::EndPress()
{
    m_bPressed = 0;
    if (!m_bDragging)
        return;
    // Cleared before the parent is told, so a nested EndPress returns early and the move is
    // reported once.
    m_bDragging = 0;
    StopTimer();
    Invalidate(FALSE);
    // Carries the new index, then the old one. A drag that ends in its starting slot sends
    // nothing.
    if (m_nSelected != m_nStartIndex)
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_STATE_MOVED, WPARAM(m_nSelected), LPARAM(m_nStartIndex));
}

void CIndicatorStateControl::OnCaptureChanged(CWnd* pWnd)
{
    // Taking the capture again for this same window does not end the drag.
    if (pWnd && pWnd->m_hWnd == m_hWnd)
        return;
    EndPress();
}

void CIndicatorStateControl::OnCancelMode()
{
    // Cancelling does not undo the drag: the swaps made so far stay and are reported as on
    // release.
    EndPress();
    CWnd::OnCancelMode();
}

LRESULT CIndicatorStateControl::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CCartoonButton*>(wParam);
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    if (button == &m_btnAdd && button->GetDlgCtrlID() == int(IDC_STATE_ADD))
        parent->SendMessage(WM_STATE_ADD, 0, 0);
    else if (button == &m_btnDelete && button->GetDlgCtrlID() == int(IDC_STATE_DELETE))
        parent->SendMessage(WM_STATE_DELETE, 0, 0);
    return 0;
}
