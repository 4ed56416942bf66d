/*
 * Lays out labelled groups of pictures in content coordinates, paints the part in view and turns
 * clicks into selection messages. AddGroup and AddItem only fill the containers; Relayout then
 * gives headers and cells their rectangles, so it has to run before new entries can be seen or
 * hit. m_nOffsetY holds the negated scroll position, and UpdateView derives the visible rectangle
 * m_view from it. Both scroll handlers therefore change the offset, call UpdateView and
 * invalidate; Paint adds the offset to reach window coordinates and OnLButtonDown subtracts it
 * again.
 */
#include "app/TypeGrid.h"

#include "resources/PictureIds.h"
#include "widgets/HelperPicture.h"
#include "widgets/HelperSpace.h"
#include "widgets/PopupFrame.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTypeControl, CWnd)

BEGIN_MESSAGE_MAP(CTypeControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr int kHeaderHeight = 50;
constexpr int kCaptionBand = 30; // room under each picture for its caption
constexpr int kWheelStep = 30;
constexpr UINT kScrollEnd = 8; // SB_ENDSCROLL: the end of a drag, no new position
constexpr Gdiplus::ARGB kBackground = 0xFF3C3C3C;

// Rectangles that merely touch do not meet. A cell or header still at its initial zero rectangle
// also fails against a view starting at x 0, which keeps entries out of painting and hit testing
// until Relayout has placed them.
bool Meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The right and bottom edges are outside, so a point on the border of two adjoining rectangles
// belongs to one of them.
bool Contains(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void CopyPicture(GCanvas* source, GCanvas& out)
{
    // Emptied before the checks, so a missing source leaves an empty canvas, which
    // DrawFrameCentred skips, and not the previous picture.
    out.Free();
    if (!source || !source->bitmap)
        return;
    const int w = int(source->bitmap->GetWidth());
    const int h = int(source->bitmap->GetHeight());
    if (out.Create(w, h, Gdiplus::SmoothingModeAntiAlias, nullptr) && out.graphics)
        out.graphics->DrawImage(source->bitmap, 0, 0, w, h);
}

void DrawFrameCentred(Gdiplus::Graphics* g, GCanvas& frame, int x, int y, int cw, int ch)
{
    if (!frame.bitmap)
        return;
    const int fw = int(frame.bitmap->GetWidth());
    const int fh = int(frame.bitmap->GetHeight());
    // A frame larger than the cell gets a negative shift and overhangs evenly: 140 on a 128 cell
    // starts 6 pixels before it.
    g->DrawImage(frame.bitmap, x + (cw - fw) / 2, y + (ch - fh) / 2, fw, fh);
}

} // namespace

CTypeControl::CTypeControl() = default;

CTypeControl::~CTypeControl()
{
    // Items go first, then the scroll bar's window and object, then this window, while the object
    // is still a complete CTypeControl for the messages sent during destruction.
    Clear();
    if (m_pScrollBar) {
        if (m_pScrollBar->m_hWnd)
            m_pScrollBar->DestroyWindow();
        delete m_pScrollBar;
        m_pScrollBar = nullptr;
    }
    if (m_hWnd)
        DestroyWindow();
}

BOOL CTypeControl::Create(CWnd* pParent, const RECT& rect, GCanvas* frame, GCanvas* selectedFrame)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_TYPE_GRID))
        return FALSE;
    helper::SetArrowCursor();

    CopyPicture(frame, m_frame);
    CopyPicture(selectedFrame, m_selectedFrame);
    std::unique_ptr<Gdiplus::Bitmap> iconFrame(LoadPngResource(IDB_SECTION_ICON_FRAME));
    if (iconFrame)
        m_iconFrame.CreateFromImage(iconFrame.get());

    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    m_pScrollBar = new HelperSpace::CSrollBarCtrl;
    // A scroll bar that cannot be created does not fail Create; the object stays and later code
    // tests its m_hWnd before touching the window.
    if (m_pScrollBar->Create(this, CRect(w - m_nScrollBarWidth, 0, w, h), 0)) {
        m_pScrollBar->m_nMin = 0;
        m_pScrollBar->m_nMax = 100;
        m_pScrollBar->m_nPage = h;
        m_pScrollBar->m_nLine = 10;
        m_pScrollBar->RecalcLayout(0);
        m_pScrollBar->Invalidate(FALSE);
        // The bar stays disabled until Relayout finds content taller than the view and replaces
        // the range set here.
        m_pScrollBar->m_bEnabled = 0;
    }
    GetClientRect(&m_client);
    UpdateView();
    return TRUE;
}

void CTypeControl::AddGroup(const CString& caption, int index, GCanvas* icon)
{
    // Ownership is taken before the duplicate test, so the early return deletes the icon too.
    std::unique_ptr<GCanvas> owned(icon);
    if (m_groups.count(index))
        return;
    auto group = std::make_unique<CTypeGroup>();
    group->caption = caption;
    group->index = index;
    group->icon = std::move(owned);
    // The map sorts by index, so this list keeps the order of insertion for layout and painting.
    // The address is taken before the move and stays valid, because moving the unique_ptr does not
    // move the group.
    m_order.push_back(group.get());
    m_groups[index] = std::move(group);
}

CTypeItem* CTypeControl::AddItem(const CString& caption, int groupIndex, GCanvas* source, UINT_PTR id)
{
    CTypeGroup* group = FindGroup(groupIndex);
    if (!group || m_items.count(id))
        return nullptr;
    auto item = std::make_unique<CTypeItem>();
    item->caption = caption;
    item->id = id;
    // The thumbnail size is fixed into the picture here, while Relayout sizes the cells from the
    // same members later; set the sizes before adding items. With no usable source the item is
    // still added, with nothing drawn into its picture.
    item->picture = new GCanvas;
    if (item->picture->Create(m_nThumbWidth, m_nThumbHeight, Gdiplus::SmoothingModeAntiAlias, nullptr) && source &&
        source->bitmap && item->picture->graphics)
        DrawImageKeepAspect(0, 0, m_nThumbWidth, m_nThumbHeight, item->picture->graphics, source->bitmap);
    CTypeItem* raw = item.get();
    group->items.push_back(std::move(item));
    m_items[id] = raw;
    return raw;
}

CTypeGroup* CTypeControl::FindGroup(int index) const
{
    auto it = m_groups.find(index);
    return it == m_groups.end() ? nullptr : it->second.get();
}

CTypeItem* CTypeControl::FindItem(UINT_PTR id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

// Null clears the selection. The old item is written to, so it must still exist; Clear resets the
// pointer for that reason.
void CTypeControl::SelectItem(CTypeItem* item)
{
    if (m_pSelected)
        m_pSelected->selected = 0;
    m_pSelected = item;
    if (item)
        item->selected = 1;
}

void CTypeControl::Clear()
{
    // The plain pointers are dropped before m_groups, which owns the groups and through them the
    // items. Scroll offset and content height stay as they were until the next Relayout.
    m_pSelected = nullptr;
    m_items.clear();
    m_order.clear();
    m_groups.clear();
}

void CTypeControl::UpdateView()
{
    // The client area moved into content coordinates: 400 pixels high with an offset of -100, it
    // covers content rows 100 to 500.
    m_view = RECT{-m_nOffsetX, -m_nOffsetY, (m_client.right - m_client.left) - m_nOffsetX,
                  (m_client.bottom - m_client.top) - m_nOffsetY};
}

void CTypeControl::Relayout(BOOL toTop)
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const int usable = client.right - m_nScrollBarWidth - client.left;
    const int w = m_nThumbWidth;
    const int h = m_nThumbHeight;
    // A quarter of the picture's width is kept free on either side, so 128 gives a cell of 192.
    const int cell = w + 2 * (w / 4);
    // A grid narrower than one cell still shows one column.
    const int columns = std::max(1, cell > 0 ? usable / cell : 1);
    const int rest = std::max(0, usable - columns * cell);
    // The leftover width is halved, rounded up, to centre the columns. A client 600 wide leaves
    // 585 usable, 3 columns and a rest of 9, so the first picture starts at 32 + 9 - 4 = 37.
    const int x0 = w / 4 + rest - rest / 2;
    const int gap = h / 8;
    const int pitch = h + gap + kCaptionBand;

    int y = 0;
    for (CTypeGroup* group : m_order) {
        group->header = RECT{0, y, usable, y + kHeaderHeight};
        int next = y + kHeaderHeight;
        int k = 0;
        for (auto& item : group->items) {
            const int left = x0 + (k % columns) * cell + client.left;
            const int top = gap + (k / columns) * pitch + next;
            item->cell = RECT{left, top, left + w, top + h};
            ++k;
        }
        const int m = int(group->items.size());
        // Rows are rounded up: with 3 columns, 3 items take one row and 4 take two. An empty group
        // takes only its header's height.
        if (m > 0)
            next += pitch * ((m - 1) / columns + 1) + 2;
        y = next;
    }
    m_nContentHeight = y + gap;
    const int viewHeight = client.bottom - client.top;

    if (viewHeight < m_nContentHeight) {
        int p = 0;
        if (!toTop) {
            // The old position is kept but pulled back when the content has shrunk: at 700 with
            // content 1000 and view 400 it becomes 600.
            p = -m_nOffsetY;
            if (p + viewHeight > m_nContentHeight)
                p = m_nContentHeight - viewHeight;
            p = std::max(0, p);
        }
        if (m_pScrollBar) {
            m_pScrollBar->m_bEnabled = 1;
            m_pScrollBar->m_nMin = 0;
            m_pScrollBar->m_nMax = m_nContentHeight;
            m_pScrollBar->m_nPage = viewHeight;
            m_pScrollBar->m_nLine = 10;
            if (m_pScrollBar->m_hWnd) {
                m_pScrollBar->RecalcLayout(p);
                m_pScrollBar->m_nPos = p;
                m_pScrollBar->Invalidate(FALSE);
            }
        }
        m_nOffsetY = -p;
    } else {
        if (m_pScrollBar) {
            m_pScrollBar->m_bEnabled = 0;
            if (m_pScrollBar->m_hWnd)
                m_pScrollBar->Invalidate(FALSE);
        }
        // Content that fits exactly or with room to spare returns to the top, since the disabled
        // bar could not bring back a scrolled-off part.
        m_nOffsetY = 0;
    }
    // Stored before UpdateView, which computes the view from m_client.
    m_client = client;
    m_nOffsetX = 0;
    UpdateView();
    if (m_hWnd)
        Invalidate(TRUE);
}

void CTypeControl::Paint(Gdiplus::Graphics* g, const RECT& rect)
{
    const int dx = m_nOffsetX + m_client.left;
    const int dy = m_nOffsetY + m_client.top;
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::Font groupFont(L"Tahoma", 13, Gdiplus::FontStyleBold, Gdiplus::UnitPoint);
    Gdiplus::Font itemFont(L"Tahoma", 12, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush text(Gdiplus::Color(0xFFFFFFFF));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);

    Gdiplus::SolidBrush background{Gdiplus::Color(kBackground)};
    // OnEraseBkgnd paints nothing, so this fill is what covers the previous frame.
    g->FillRectangle(&background, INT(rect.left), INT(rect.top), INT(rect.right - rect.left),
                     INT(rect.bottom - rect.top));

    for (CTypeGroup* group : m_order) {
        if (Meets(group->header, m_view)) {
            const int x = group->header.left + dx;
            const int y = group->header.top + dy;
            if (group->icon)
                DrawWhole(g, group->icon->bitmap, x + 20, y + 15);
            // Drawn after the icon to lie over it, starting 5 pixels further left and up.
            DrawWhole(g, m_iconFrame.bitmap, x + 15, y + 10);
            if (!group->caption.IsEmpty())
                g->DrawString(group->caption.GetString(), -1, &groupFont,
                              Gdiplus::PointF(Gdiplus::REAL(x + 61), Gdiplus::REAL(y + 16)), &text);
        }
        for (auto& item : group->items) {
            if (!Meets(item->cell, m_view))
                continue;
            const int x = item->cell.left + dx;
            const int y = item->cell.top + dy;
            const int cw = item->cell.right - item->cell.left;
            const int ch = item->cell.bottom - item->cell.top;
            if (item->picture)
                DrawWhole(g, item->picture->bitmap, x, y);
            DrawFrameCentred(g, item->selected ? m_selectedFrame : m_frame, x, y, cw, ch);
            // The caption starts 5 pixels below a picture of the default height 128 and ends at
            // 159, short of the next row at 174.
            if (!item->caption.IsEmpty())
                g->DrawString(item->caption.GetString(), -1, &itemFont,
                              Gdiplus::RectF(Gdiplus::REAL(x), Gdiplus::REAL(y + 133), Gdiplus::REAL(cw), 26),
                              &format, &text);
        }
    }
}

void CTypeControl::OnPaint()
{
    CCachedPaint paint(*this, m_backBuffer, Gdiplus::SmoothingModeHighSpeed);
    if (!paint.Face())
        return;
    Paint(paint.Face(), paint.Client());
    paint.Present();
}

BOOL CTypeControl::OnEraseBkgnd(CDC*)
{
    // Reports the erasing as done, which avoids a flash of background before OnPaint copies the
    // finished frame.
    return TRUE;
}

void CTypeControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Windows sends wheel messages to the window with the focus, so a click here also makes the
    // wheel scroll the grid.
    SetFocus();
    const int x = point.x - m_nOffsetX - m_client.left;
    // The reverse of Paint's shift: a click at y 50 with an offset of -450 looks for content row
    // 500.
    const int y = point.y - m_nOffsetY - m_client.top;
    CTypeItem* hit = nullptr;
    for (CTypeGroup* group : m_order) {
        for (auto& item : group->items) {
            if (Meets(item->cell, m_view) && Contains(item->cell, x, y)) {
                hit = item.get();
                break;
            }
        }
        if (hit)
            break;
    }
    if (hit) {
        SelectItem(hit);
        Invalidate(TRUE);
        // The mark is moved before this synchronous call, so the parent's handler already finds
        // the new SelectedItem. hit is not used afterwards, so the handler may rebuild the grid.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_TYPE_SELECTED, WPARAM(hit->id), 0);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CTypeControl::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CWnd::OnRButtonDown(nFlags, point);
}

void CTypeControl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode != kScrollEnd) {
        // nPos is taken as the absolute position for every code but kScrollEnd; 120 becomes an
        // offset of -120.
        m_nOffsetY = -int(nPos);
        m_nOffsetX = 0;
        UpdateView();
        Invalidate(TRUE);
    }
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CTypeControl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // A missing, hidden or disabled bar also turns off wheel scrolling. Only the sign of zDelta
    // counts, so one message moves at most kWheelStep.
    if (m_pScrollBar && m_pScrollBar->m_hWnd && m_pScrollBar->IsWindowVisible() && m_pScrollBar->m_bEnabled) {
        const int viewHeight = m_client.bottom - m_client.top;
        bool moved = false;
        if (zDelta > 0) {
            if (m_nOffsetY < 0) {
                // The last step up is shortened to end at 0: from -20 it adds 20, not 30.
                m_nOffsetY += std::min(kWheelStep, -m_nOffsetY);
                moved = true;
            }
        } else if (m_nContentHeight + m_nOffsetY > viewHeight) {
            int step = kWheelStep;
            // The last step down ends with the content's bottom at the view's bottom: content
            // 1000, view 400 and offset -580 leave 20 pixels, giving -600.
            if (m_nContentHeight + m_nOffsetY - kWheelStep < viewHeight)
                step = m_nContentHeight + m_nOffsetY - viewHeight;
            m_nOffsetY -= step;
            moved = true;
        }
        if (moved) {
            UpdateView();
            m_pScrollBar->SetScrollInfo(m_nContentHeight, viewHeight, -m_nOffsetY);
            Invalidate(TRUE);
        }
    }
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}
