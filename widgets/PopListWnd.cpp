/*
 * Builds, draws and drives a scrolling pick list shown in a layered window. Popup stores the
 * entries and the current index; Open then draws the frame once, lays out the rows, creates the
 * window and renders it. Rows live in list coordinates, and m_offsetY together with m_view turns
 * them into window positions for both drawing and hit testing, so those two must change together.
 * The message maps handle no paint message, so a handler that changes the hover, scroll or current
 * entry has to call RenderLayered itself.
 */
#include "widgets/PopListWnd.h"

#include "resources/PictureIds.h"

#include <algorithm>
#include <memory>

namespace {

// Not a multiple of the default 22 pixel row, so after a wheel step rows can be cut at both ends
// of the list.
constexpr int WHEEL_STEP = 24;
constexpr int STRIP_STEP = 336;

// Edges that only touch do not count: row 8 (176 to 198) is outside an unscrolled view of 0 to
// 176.
bool Intersects(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Right and bottom are excluded, so y = 22 belongs to row 1 alone and neighbouring rows never both
// match.
bool Contains(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

BEGIN_MESSAGE_MAP(CPopListWnd, CToolkitPopup)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CPopListWnd::CPopListWnd() : CPopListWnd(PopListMetrics{}) {}

CPopListWnd::CPopListWnd(const PopListMetrics& metrics) : m_metrics(metrics) {}

CPopListWnd::~CPopListWnd() = default;

void CPopListWnd::SetItems(const std::vector<CString>& texts)
{
    ClearItems();
    for (const CString& text : texts)
        AddItem(text);
}

// The row rectangle stays empty until LayOut runs, and an empty row is neither drawn nor hit.
// Entries are held by pointer, so m_hover stays valid when the vector grows.
void CPopListWnd::AddItem(const CString& text)
{
    auto entry = std::make_unique<Entry>();
    entry->text = text;
    m_entries.push_back(std::move(entry));
}

void CPopListWnd::ClearItems()
{
    // m_hover points into an entry, so it is dropped before the entries are freed.
    m_hover = nullptr;
    m_entries.clear();
}

int CPopListWnd::FindText(const CString& text) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->text == text)
            return static_cast<int>(i);
    return -1;
}

// With 20 entries and 8 rows of 22 pixels, entry 12 gives 5 * 22 = 110 and lands in the eighth
// visible row. Entries 13 and up give (20 - 8) * 22 = 264, the furthest the list can scroll.
int CPopListWnd::InitialScroll(const PopListMetrics& m, int n, int c)
{
    const int rows = m.Rows();
    if (n <= rows || c < 7)
        return 0;
    if (c >= n - 7)
        return (n - rows) * m.rowHeight;
    return (c - 7) * m.rowHeight;
}

BOOL CPopListWnd::Popup(CWnd* owner, const std::vector<CString>& texts, const CString& currentText, int x, int y)
{
    m_anchorX = x;
    m_anchorY = y;
    SetItems(texts);
    m_currentIndex = FindText(currentText);
    if (m_currentIndex >= 0) {
        m_currentText = currentText;
    } else if (!m_entries.empty()) {
        // A text that is not in the list makes the first entry current. No message goes to the
        // owner for this.
        m_currentIndex = 0;
        m_currentText = m_entries[0]->text;
    } else {
        m_currentIndex = 0;
        m_currentText = currentText;
    }
    return Open(owner);
}

// Needs the entries and m_currentIndex to be set already. The view is the visible window in list
// coordinates: a scroll of 110 gives 110 to 286.
void CPopListWnd::LayOut()
{
    const PopListMetrics& m = m_metrics;
    m_listArea = RECT{m.listLeft, m.listTop, m.listLeft + m.listWidth, m.listTop + m.visibleHeight};
    const int n = static_cast<int>(m_entries.size());
    m_contentHeight = n * m.rowHeight;
    for (int i = 0; i < n; ++i)
        m_entries[static_cast<size_t>(i)]->row = RECT{0, i * m.rowHeight, m.listWidth, (i + 1) * m.rowHeight};
    const int s = InitialScroll(m, n, std::max(m_currentIndex, 0));
    m_offsetX = 0;
    m_offsetY = -s;
    m_view = RECT{0, s, m.listWidth, s + m.visibleHeight};
}

BOOL CPopListWnd::Open(CWnd* owner)
{
    const PopListMetrics& m = m_metrics;
    m_owner = owner;

    CPopupFrame frame;
    frame.Load();
    if (m_background.Create(m.width, m.height, Gdiplus::SmoothingModeHighQuality, nullptr))
        frame.Draw(m_background.graphics, m.width, m.height);

    GCanvas strips;
    // The picture stacks four strips: up at 0, its inactive form at 21, down at 42 and its
    // inactive form at 61. If it cannot be loaded, the list opens without them, because DrawWhole
    // skips a null image.
    if (std::unique_ptr<Gdiplus::Bitmap> picture{LoadPngResourceChecked(m.stripPng)}) {
        strips.CreateFromImage(picture.get());
        m_upStrip.CreateFromPart(strips, 0, 0, m.stripWidth, 21);
        m_upStripInactive.CreateFromPart(strips, 0, 21, m.stripWidth, 21);
        m_downStrip.CreateFromPart(strips, 0, 42, m.stripWidth, 19);
        m_downStripInactive.CreateFromPart(strips, 0, 61, m.stripWidth, 19);
    }
    if (std::unique_ptr<Gdiplus::Bitmap> tick{LoadPngResourceChecked(IDB_LIST_TICK)})
        m_checkMark.CreateFromImage(tick.get());

    LayOut();

    // The current entry's row begins at the anchor's y - 3.
    const int c = std::max(m_currentIndex, 0);
    const int s = -m_offsetY;
    RECT r;
    r.left = m_anchorX - 10;
    r.right = r.left + m.width;
    // With the anchor at y = 300, entry 12 current and a scroll of 110, the row lies 154 below the
    // list top, so the window top is 297 - 21 - 154 = 122. KeepRectInside may then move the
    // window, and the row with it.
    r.top = (m_anchorY - 3) - m.listTop - (c * m.rowHeight - s);
    r.bottom = r.top + m.height;
    RECT work;
    PopupWorkArea(POINT{m_anchorX, m_anchorY}, work);
    KeepRectInside(r, work);
    m_windowRect = r;

    // On failure the object is already deleted, so no member may be touched after this.
    if (!CreatePopup(r, owner))
        return FALSE;
    helper::SetArrowCursor();
    // The pop-up closes on losing the focus, so it has to hold it first.
    SetFocus();
    RenderLayered();
    return TRUE;
}

void CPopListWnd::RenderLayered()
{
    if (!m_hWnd)
        return;
    const PopListMetrics& m = m_metrics;
    helper::CLayeredCanvas canvas;
    Gdiplus::Graphics* g = canvas.Create(m.width, m.height, m_hWnd);
    if (!g)
        return;
    // Items are drawn on a copy, so the background stays clean for the next render.
    GCanvas copy;
    copy.CopyImage(m_background.bitmap);
    if (!copy.graphics)
        copy.Create(m.width, m.height, Gdiplus::SmoothingModeHighQuality, nullptr);
    if (copy.graphics)
        DrawItems(copy.graphics);
    if (copy.bitmap) {
        // Three corner points fix the target at exactly width x height, whatever resolution the
        // bitmap carries.
        const Gdiplus::Point points[3] = {{0, 0}, {m.width, 0}, {0, m.height}};
        g->DrawImage(copy.bitmap, points, 3);
    }
    canvas.Present(m_windowRect.left, m_windowRect.top);
}

void CPopListWnd::DrawItems(Gdiplus::Graphics* g)
{
    const PopListMetrics& m = m_metrics;
    Gdiplus::Font tahoma(L"Tahoma", 15.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    Gdiplus::SolidBrush hover{Gdiplus::Color(0x80CCCCCC)};
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(m.textCentred ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const int s = -m_offsetY;

    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = *m_entries[i];
        if (!Intersects(e.row, m_view))
            continue;
        const int top = m.listTop + static_cast<int>(i) * m.rowHeight - s;
        if (&e == m_hover)
            g->FillRectangle(&hover, 5, top, m.hoverWidth, m.rowHeight);
        if (static_cast<int>(i) == m_currentIndex)
            DrawWhole(g, m_checkMark.bitmap, 7, top + 4);

        // An entry that names an installed family is shown in that family.
        Gdiplus::Font own(e.text.GetString(), 15.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        const Gdiplus::Font* font = &tahoma;
        // The entry's own font is used only if it was built and its text measures with a real
        // height; otherwise Tahoma stays.
        if (own.GetLastStatus() == Gdiplus::Ok) {
            Gdiplus::RectF box;
            if (g->MeasureString(e.text.GetString(), e.text.GetLength(), &own, Gdiplus::PointF(0, 0), &box) ==
                    Gdiplus::Ok &&
                box.Height > 0.001f)
                font = &own;
        }
        const Gdiplus::RectF layout(20.0f, static_cast<float>(top), static_cast<float>(m.textWidth),
                                    static_cast<float>(m.rowHeight));
        g->DrawString(e.text.GetString(), e.text.GetLength(), font, layout, &format, &white);
    }

    // Drawn last so that the strips lie over rows that stick out of the list area. With 440 pixels
    // of content scrolled by 264, 176 remain, which is not more than the visible height, so the
    // down strip turns inactive.
    DrawWhole(g, (m_offsetY < 0 ? m_upStrip : m_upStripInactive).bitmap, 0, 0);
    DrawWhole(g, (m_contentHeight + m_offsetY > m.visibleHeight ? m_downStrip : m_downStripInactive).bitmap, 0,
              m.bottomStripY);
}

// Maps the client point back to list coordinates: y = 50 at a scroll of 110 is 50 - 21 + 110 =
// 139, which is row 6 (132 to 154).
int CPopListWnd::EntryAt(int x, int y) const
{
    const int lx = x - m_metrics.listLeft - m_offsetX;
    const int ly = y - m_metrics.listTop - m_offsetY;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const RECT& row = m_entries[i]->row;
        if (Intersects(row, m_view) && Contains(row, lx, ly))
            return static_cast<int>(i);
    }
    return -1;
}

void CPopListWnd::ScrollBy(int towardsTop, int step)
{
    const int visible = m_metrics.visibleHeight;
    if (towardsTop) {
        if (m_offsetY < 0)
            m_offsetY = std::min(0, m_offsetY + step);
    } else if (m_contentHeight + m_offsetY > visible) {
        // Stops at the end of the content: 440 pixels in a 176 pixel view allow no less than -264.
        // A list that fits never gets here and stays at 0.
        m_offsetY = std::max(visible - m_contentHeight, m_offsetY - step);
    }
    m_view = RECT{0, -m_offsetY, m_metrics.listWidth, visible - m_offsetY};
}

void CPopListWnd::UpdateHover(int x, int y)
{
    const int i = EntryAt(x, y);
    Entry* hit = i >= 0 ? m_entries[static_cast<size_t>(i)].get() : nullptr;
    // Rendering redraws the whole window, so it is done only when the entry under the mouse
    // changes.
    if (hit != m_hover) {
        m_hover = hit;
        RenderLayered();
    }
}

void CPopListWnd::OnMouseMove(UINT, CPoint point)
{
    helper::TrackMouseLeave(m_hWnd, m_tracking);
    UpdateHover(point.x, point.y);
}

void CPopListWnd::OnMouseLeave()
{
    // Leaving ends the tracking, so the flag is reset for the next mouse move to request it again.
    m_tracking = 0;
    if (m_hover) {
        m_hover = nullptr;
        RenderLayered();
    }
}

BOOL CPopListWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    ScrollBy(zDelta > 0, WHEEL_STEP);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    // The rows have moved under a mouse that may be still, so the hovered entry is looked up
    // again.
    const int i = EntryAt(cursor.x, cursor.y);
    m_hover = i >= 0 ? m_entries[static_cast<size_t>(i)].get() : nullptr;
    RenderLayered();
    return static_cast<BOOL>(Default());
}

void CPopListWnd::OnLButtonDown(UINT, CPoint point)
{
    if (Contains(m_metrics.upHit, point.x, point.y)) {
        ScrollBy(1, STRIP_STEP);
        RenderLayered();
    } else if (Contains(m_metrics.downHit, point.x, point.y)) {
        ScrollBy(0, STRIP_STEP);
        RenderLayered();
    } else {
        const int i = EntryAt(point.x, point.y);
        if (i >= 0) {
            if (i != m_currentIndex) {
                m_currentIndex = i;
                m_currentText = m_entries[static_cast<size_t>(i)]->text;
                RenderLayered();
                // Sent, not posted, and after the new index and text are stored, so the owner can
                // read them from the list during the call. Clicking the current entry sends
                // nothing and just closes.
                if (m_owner && ::IsWindow(m_owner->m_hWnd))
                    ::SendMessageW(m_owner->m_hWnd, m_metrics.pickedMessage, reinterpret_cast<WPARAM>(this), 0);
            }
            // Posted so that the object, which deletes itself on closing, still exists for the
            // Default call below.
            PostMessage(WM_POPUP_CLOSE);
        }
    }
    Default();
}
