/*
 * Draws a horizontally scrolling row of thumbnails with an arrow button at each end, and tells the
 * parent which one was clicked. Clicks change only the target position or the selection; a worker
 * thread moves the current position towards the target, draws the frame into a back buffer and
 * posts a message that makes the window repaint from it. One lock guards positions, selection and
 * redraw flag, a second the back buffer, and they are not held together. An owner calls Create
 * first, then fills the strip, calls Rewind to set the arrows and starts the worker, because
 * adding items stops it.
 */
#include "app/StyleStrip.h"

#include "app/LiveCanvas.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CSubTypeControl, CWnd)

BEGIN_MESSAGE_MAP(CSubTypeControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_BUTTON_CLICKED, &CSubTypeControl::OnButtonClicked)
    ON_MESSAGE(WM_FRAME_READY, &CSubTypeControl::OnFrameReady)
END_MESSAGE_MAP()

namespace {

constexpr int kArrowWidth = 26;
constexpr DWORD kTickMs = 30;

// Right and bottom edges are exclusive: with a view of 0 to 300, an item that starts at 300 does
// not meet it.
bool Meets(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A canvas of height h holding the skin's vertical slice (x, w).
void Slice(GCanvas& skin, int x, int w, int h, GCanvas& out)
{
    // Freed before the size check, so a slice without width leaves the canvas empty instead of
    // keeping its former picture.
    out.Free();
    if (w <= 0 || h <= 0 || !out.Create(w, h, Gdiplus::SmoothingModeAntiAlias, nullptr) || !out.graphics)
        return;
    if (skin.bitmap)
        out.graphics->DrawImage(skin.bitmap, 0, 0, x, 0, w, h, Gdiplus::UnitPixel);
}

// Gives the strip a picture of its own, so the worker can draw from it whatever the caller later
// does with the source. A missing source leaves the target empty.
void CopyPicture(GCanvas* source, GCanvas& out)
{
    out.Free();
    if (!source || !source->bitmap)
        return;
    const int w = int(source->bitmap->GetWidth());
    const int h = int(source->bitmap->GetHeight());
    if (out.Create(w, h, Gdiplus::SmoothingModeAntiAlias, nullptr) && out.graphics)
        out.graphics->DrawImage(source->bitmap, 0, 0, w, h);
}

int Width(const GCanvas& c)
{
    return c.bitmap ? int(c.bitmap->GetWidth()) : 0;
}

} // namespace

CSubTypeControl::CSubTypeControl() = default;

CSubTypeControl::~CSubTypeControl()
{
    // Clear stops the worker first: the thread draws from the members and posts to the window that
    // go away below.
    Clear();
    m_worker.Stop();
    if (m_btnLeft.m_hWnd)
        m_btnLeft.DestroyWindow();
    if (m_btnRight.m_hWnd)
        m_btnRight.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
}

BOOL CSubTypeControl::Create(CWnd* pParent, const RECT& rect, GCanvas* skin, GCanvas* frame, GCanvas* selectedFrame)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
    if (!cls || !CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect,
                          pParent, IDC_STYLE_STRIP))
        return FALSE;
    helper::SetArrowCursor();
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;

    CopyPicture(skin, m_skin);
    m_btnLeft.Create(CBM_REPEAT, 1, this, CRect(0, 0, kArrowWidth, H), IDC_STYLE_LEFT, 0, 1, 2, 3, 3, &m_skin, 0, 0,
                     4, FALSE);
    m_btnRight.Create(CBM_REPEAT, 1, this, CRect(W - kArrowWidth, 0, W, H), IDC_STYLE_RIGHT, 0, 1, 2, 3, 3, &m_skin,
                      104, 0, 4, FALSE);
    // Both arrows start disabled and AddItem does not touch them; Rewind enables the right one
    // once the content is wider than the inner area.
    m_btnLeft.SetDisabled(TRUE);
    m_btnRight.SetDisabled(TRUE);

    m_inner = RECT{kArrowWidth, 0, W - kArrowWidth, H};
    const int S = Width(m_skin);
    // From x = 208 on, the slices cover the skin without gaps: 208 + 6 = 214, + 6 = 220, + 10 =
    // 230, then the middle up to the last 10 pixels. A skin of 240 pixels or less yields no
    // middle.
    Slice(m_skin, 208, 6, H, m_leftEdge);
    Slice(m_skin, 214, 6, H, m_rightEdge);
    Slice(m_skin, 220, 10, H, m_leftCap);
    Slice(m_skin, 230, S - 240, H, m_middle);
    Slice(m_skin, S - 10, 10, H, m_rightCap);
    CopyPicture(frame, m_frame);
    CopyPicture(selectedFrame, m_selectedFrame);
    m_content = RECT{0, 0, 0, H};

    ResetBackBuffer();
    // The thread procedure finds the strip through this pointer, so Create has to come before
    // StartWorker.
    m_threadData.m_pOwner = this;
    return TRUE;
}

// Builds the item for the next free place but does not add it. The place is computed from the
// present item count, thumbnail size and gap, so size and gap must stay the same while the strip
// is being filled.
std::unique_ptr<CSubTypeItem> CSubTypeControl::MakeItem(const CString& caption, GCanvas* source, int id)
{
    const int n = int(m_items.size());
    const int w = m_nThumbWidth;
    const int h = m_nThumbHeight;
    auto item = std::make_unique<CSubTypeItem>();
    item->caption = caption;
    item->id = id;
    if (item->picture.Create(w, h, Gdiplus::SmoothingModeAntiAlias, nullptr) && item->picture.graphics) {
        Gdiplus::Graphics* g = item->picture.graphics;
        if (source && source->bitmap)
            DrawImageKeepAspect(0, 0, w, h, g, source->bitmap);
        // The caption is drawn into the thumbnail itself, right-aligned in a band 11 pixels high
        // that starts 15 above the bottom and ends 5 before the right edge.
        if (!caption.IsEmpty()) {
            Gdiplus::Font font(L"Verdana", 10, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
            Gdiplus::SolidBrush brush{Gdiplus::Color(0xFF787878)};
            Gdiplus::StringFormat format;
            format.SetAlignment(Gdiplus::StringAlignmentFar);
            format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
            g->DrawString(caption.GetString(), -1, &font,
                          Gdiplus::RectF(0, Gdiplus::REAL(h - 15), Gdiplus::REAL(w - 5), 11), &format, &brush);
        }
    }
    // Each item has a gap on both sides. With a width of 100 and a gap of 5, the items start at 5,
    // 115 and 225.
    const int left = n * w + (2 * n + 1) * m_nGap;
    const int top = ((m_inner.bottom - m_inner.top) - h) / 2;
    item->rect = RECT{left, top, left + w, top + h};
    return item;
}

void CSubTypeControl::AddItem(GCanvas* source, const CString& caption, int id)
{
    // The worker walks the items without a lock, so it is stopped before the list changes, and it
    // stays stopped until StartWorker is called.
    m_worker.Stop();
    if (m_byId.count(id))
        return; // ids are unique within the strip
    auto item = MakeItem(caption, source, id);
    // The closing gap belongs to the content: three items of width 100 with a gap of 5 end at 325,
    // which makes the content 330 wide.
    m_content = RECT{0, 0, m_nGap + item->rect.right, m_inner.bottom - m_inner.top};
    m_byId[id] = item.get();
    m_items.push_back(std::move(item));
    m_bRedraw = 1;
}

void CSubTypeControl::Clear()
{
    m_worker.Stop();
    // The selection and the id map point into the items, so they are dropped before the items are
    // freed.
    m_pSelected = nullptr;
    m_byId.clear();
    m_items.clear();
    m_content.right = 0;
    // Only the target returns to the start. The current position stays, so a restarted worker
    // glides back unless Rewind is called.
    m_nTarget = 0;
}

void CSubTypeControl::Rewind()
{
    // Under the state lock like every write of the positions: an owner may
    // rewind while the worker still glides.
    m_stateLock.Lock();
    // Setting both positions makes the strip jump to the start; setting the target alone would
    // make it glide.
    m_nTarget = 0;
    m_nCurrent = 0;
    m_bRedraw = 1;
    m_stateLock.Unlock();
    if (m_btnLeft.m_hWnd)
        m_btnLeft.SetDisabled(TRUE);
    if (m_btnRight.m_hWnd)
        m_btnRight.SetDisabled(m_content.right > m_inner.right - m_inner.left ? FALSE : TRUE);
}

CSubTypeItem* CSubTypeControl::FindItem(int id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// Neither scrolls to the item nor notifies the parent. Null clears the selection, as no item then
// matches it when the frames are drawn.
void CSubTypeControl::SelectItem(CSubTypeItem* item)
{
    // Under the state lock: the worker copies the selection out while it runs.
    m_stateLock.Lock();
    m_pSelected = item;
    m_bRedraw = 1;
    m_stateLock.Unlock();
}

int CSubTypeControl::TargetPosition() const
{
    m_stateLock.Lock();
    const int target = m_nTarget;
    m_stateLock.Unlock();
    return target;
}

int CSubTypeControl::CurrentPosition() const
{
    m_stateLock.Lock();
    const int current = m_nCurrent;
    m_stateLock.Unlock();
    return current;
}

void CSubTypeControl::SetTargetPosition(int target)
{
    m_stateLock.Lock();
    m_nTarget = target;
    m_stateLock.Unlock();
}

void CSubTypeControl::StartWorker()
{
    // Ends a running thread first, so that two of them never move the same position.
    m_worker.Stop();
    m_worker.Start(&CSubTypeControl::ScrollThreadProc, &m_threadData, FALSE);
}

void CSubTypeControl::ResetBackBuffer()
{
    const int w = m_inner.right - m_inner.left;
    const int h = m_inner.bottom - m_inner.top;
    m_bufferLock.Lock();
    m_backBuffer.Free();
    // The buffer starts with the bare background, so a paint before the worker's first frame
    // already has something to show.
    if (w > 0 && h > 0 && m_backBuffer.Create(w, h, Gdiplus::SmoothingModeNone, nullptr) && m_backBuffer.graphics)
        PaintBackground(m_backBuffer.graphics, w);
    m_bufferLock.Unlock();
}

void CSubTypeControl::PaintBackground(Gdiplus::Graphics* g, int width)
{
    DrawWhole(g, m_leftCap.bitmap, 0, 0);
    DrawWhole(g, m_rightCap.bitmap, width - Width(m_rightCap), 0);
    const int left = Width(m_leftCap);
    const int middle = width - left - Width(m_rightCap);
    const int height = m_leftCap.bitmap ? int(m_leftCap.bitmap->GetHeight()) : 0;
    if (m_middle.bitmap && middle > 0 && height > 0) {
        // Flipped tiling mirrors every second tile, so neighbouring tiles meet at equal edges and
        // show no seam.
        Gdiplus::TextureBrush tile(m_middle.bitmap, Gdiplus::WrapModeTileFlipXY);
        g->FillRectangle(&tile, left, 0, middle, height);
    }
}

DWORD WINAPI CSubTypeControl::ScrollThreadProc(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    auto* self = static_cast<CSubTypeControl*>(context->GetObject()->m_pOwner);
    if (context->IsStopSignalled())
        return 0;
    for (;;) {
        self->RenderFrame();
        if (context->IsStopSignalled())
            return 0;
        // The tick's pause waits on the stop event, so a stop ends it at once
        // instead of after the rest of the 30 ms.
        if (::WaitForSingleObject(context->StopEvent(), kTickMs) == WAIT_OBJECT_0)
            return 0;
    }
}

// Does one tick: moves the position, then draws a frame if anything changed. Returns 0 when no
// frame was made, which keeps a resting strip cheap.
int CSubTypeControl::RenderFrame()
{
    m_stateLock.Lock();
    int changed = m_bRedraw;
    // Read and cleared under one lock, so a request that arrives while this frame is being drawn
    // stays set for the next tick.
    m_bRedraw = 0;
    if (m_nCurrent != m_nTarget) {
        const int d = std::abs(m_nTarget - m_nCurrent);
        // The glide slows down as it nears the target: a distance of 200 moves 20 pixels, 60 moves
        // 10, 12 moves 3, and the last 2 go one by one.
        const int step = d < 3 ? 1 : std::clamp(d / 6, 3, 20);
        m_nCurrent += m_nTarget > m_nCurrent ? std::min(step, d) : -std::min(step, d);
        changed = 1;
    }
    const int current = m_nCurrent;
    CSubTypeItem* selected = m_pSelected;
    m_stateLock.Unlock();
    if (!changed)
        return 0;

    const int wi = m_inner.right - m_inner.left;
    const int hi = m_inner.bottom - m_inner.top;
    // Drawn on a canvas of its own, so the buffer lock is held just for the final copy and
    // painting does not wait for the drawing.
    GCanvas frame;
    if (wi <= 0 || hi <= 0 || !frame.Create(wi, hi, Gdiplus::SmoothingModeNone, nullptr) || !frame.graphics)
        return 0;
    Gdiplus::Graphics* g = frame.graphics;
    PaintBackground(g, wi);
    const RECT view{current, 0, current + wi, hi};
    for (const auto& item : m_items) {
        if (!Meets(item->rect, view))
            continue;
        const int x = item->rect.left - current;
        const int y = item->rect.top;
        DrawWhole(g, item->picture.bitmap, x, y);
        const GCanvas& f = item.get() == selected ? m_selectedFrame : m_frame;
        if (f.bitmap) {
            const int cw = item->rect.right - item->rect.left;
            const int ch = item->rect.bottom - item->rect.top;
            // Centres the frame on the thumbnail, so a larger one sticks out evenly: 110 over 100
            // starts 5 pixels further left.
            DrawWhole(g, f.bitmap, x + (cw - int(f.bitmap->GetWidth())) / 2, y + (ch - int(f.bitmap->GetHeight())) / 2);
        }
    }
    // The edges come last so that thumbnails slide under them.
    DrawWhole(g, m_leftEdge.bitmap, 0, 0);
    DrawWhole(g, m_rightEdge.bitmap, wi - Width(m_rightEdge), 0);

    m_bufferLock.Lock();
    m_backBuffer.CopyImage(frame.bitmap);
    m_bufferLock.Unlock();
    if (::IsWindow(m_hWnd))
        ::PostMessage(m_hWnd, WM_FRAME_READY, 0, 0);
    return 1;
}

void CSubTypeControl::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics g(dc.m_hDC);
    m_bufferLock.Lock();
    DrawWhole(&g, m_backBuffer.bitmap, m_inner.left, m_inner.top);
    m_bufferLock.Unlock();
}

BOOL CSubTypeControl::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, which avoids a flicker between erasing and drawing the
    // buffer.
    return TRUE;
}

UINT CSubTypeControl::OnGetDlgCode()
{
    // Makes a dialog pass the arrow keys to the strip instead of moving the focus with them.
    return CWnd::OnGetDlgCode() | DLGC_WANTARROWS;
}

LRESULT CSubTypeControl::OnFrameReady(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

LRESULT CSubTypeControl::OnButtonClicked(WPARAM wParam, LPARAM)
{
    auto* button = reinterpret_cast<CCartoonButton*>(wParam);
    if (!button || !button->m_hWnd)
        return 0;
    const int wi = m_inner.right - m_inner.left;
    const UINT id = UINT(button->GetDlgCtrlID());
    if (id == IDC_STYLE_LEFT) {
        m_btnRight.SetDisabled(FALSE);
        m_stateLock.Lock();
        bool start = false;
        // Pages count from the target, not from the current position, so repeated clicks during a
        // glide add up.
        if (m_nTarget - wi > 0) {
            m_nTarget -= wi;
        } else {
            m_nTarget = 0;
            start = true;
        }
        m_stateLock.Unlock();
        if (start)
            m_btnLeft.SetDisabled(TRUE);
    } else if (id == IDC_STYLE_RIGHT) {
        m_btnLeft.SetDisabled(FALSE);
        m_stateLock.Lock();
        bool end = false;
        // Pages on in full only if content remains beyond the next page, else it aligns with the
        // end. For an inner width of 300 and content of 1000 the targets are 300, 600 and 700, and
        // the last disables the arrow.
        if (m_content.right > m_nTarget + 2 * wi) {
            m_nTarget += wi;
        } else {
            // Content narrower than the inner area never pages left of the start.
            m_nTarget = std::max(0, m_content.right - wi);
            end = true;
        }
        m_stateLock.Unlock();
        if (end)
            m_btnRight.SetDisabled(TRUE);
    }
    return 0;
}

void CSubTypeControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (point.x < m_inner.left || point.x > m_inner.right)
        return;
    const int wi = m_inner.right - m_inner.left;
    const int hi = m_inner.bottom - m_inner.top;
    enum { kNone, kLeft, kRight } reveal = kNone;
    CSubTypeItem* hit = nullptr;
    int target = 0;
    m_stateLock.Lock();
    const bool moving = m_nCurrent != m_nTarget;
    // Converts the window position into content coordinates: at scroll position 300, with the
    // inner area starting at 26, a click at 126 is content x = 400.
    const int x = m_nCurrent - m_inner.left + point.x;
    const int y = point.y - m_inner.top;
    const RECT view{m_nCurrent, 0, m_nCurrent + wi, hi};
    for (const auto& item : m_items) {
        const RECT& r = item->rect;
        if (Meets(r, view) && x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            hit = item.get();
            break;
        }
    }
    // A partly hidden item is scrolled fully into view together with its gap. For an inner width
    // of 300 at position 0, an item from 225 to 325 gives the target 30. During a glide the click
    // still selects but leaves the target alone.
    if (hit && !moving) {
        if (hit->rect.left - m_nGap < m_nCurrent) {
            m_nTarget = hit->rect.left - m_nGap;
            reveal = kLeft;
        } else if (hit->rect.right + m_nGap > m_nCurrent + wi) {
            m_nTarget = hit->rect.right + m_nGap - wi;
            reveal = kRight;
        }
    }
    target = m_nTarget;
    m_stateLock.Unlock();

    if (reveal == kLeft) {
        m_btnRight.SetDisabled(FALSE);
        if (target <= 0)
            m_btnLeft.SetDisabled(TRUE);
    } else if (reveal == kRight) {
        m_btnLeft.SetDisabled(FALSE);
        if (target + wi >= m_content.right)
            m_btnRight.SetDisabled(TRUE);
    }
    // Clicking the selected item again may scroll it into view but sends no message. The state
    // lock is already released here, so the parent's handler can call back into the strip, and the
    // item is not used after the send.
    if (hit && hit != m_pSelected) {
        SelectItem(hit);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_SUBTYPE_SELECTED, WPARAM(hit->id), 0);
    }
    CWnd::OnLButtonDown(nFlags, point);
}
