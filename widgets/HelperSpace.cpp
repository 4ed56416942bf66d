/*
 * Runs a vertical scroll bar that paints itself from a skin picture and is built of five parts:
 * two arrows, two tracks and a thumb. The window turns a mouse message into one event and
 * dispatches it to every part; the part that is hit steps, pages or drags through ScrollBy or
 * DragThumbTo, which lay the parts out again and post WM_VSCROLL to the parent. One timer repeats
 * the held part's action, another walks the skin frames until they rest. Create comes first and
 * SetScrollInfo next, because the layout gives the parts their rectangles.
 */
#include "widgets/HelperSpace.h"

#include "resources/PictureIds.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace HelperSpace {

namespace {

// Repeat periods of the parts.
constexpr UINT kArrowRepeatMs = 60;
constexpr UINT kTrackRepeatMs = 100;
constexpr UINT kThumbPollMs = 30;
constexpr UINT kAnimateMs = 60;
// Ticks an arrow or a track waits after the press before it repeats.
constexpr int kArrowRepeatDelay = 7;
constexpr int kTrackRepeatDelay = 2;
// A repeat count that makes the next tick step at once (re-entering a part
// while the button is still held).
constexpr int kRepeatAtOnce = 100;

int Height(const RECT& r) { return r.bottom - r.top; }

POINT CursorIn(HWND hwnd)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    return p;
}

Gdiplus::Bitmap* FrameOf(const helper::YPicture* picture)
{
    return picture ? picture->bitmap : nullptr;
}

} // namespace

// --- parts -------------------------------------------------------------------

void CSBarLayoutEx::OnMouseLeave(CSBarMouseEvent&)
{
    mouse.pressed = 0;
    mouse.inside = 0;
    SetVisualState(helper::VS_NORMAL);
}

void CSBarLayoutEx::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::Bitmap* frame = FrameOf(picture);
    if (!g || !frame)
        return;
    g->DrawImage(frame, mouse.rect.left, mouse.rect.top, static_cast<INT>(frame->GetWidth()),
                 static_cast<INT>(frame->GetHeight()));
}

// A repeated state returns early, so a stream of mouse moves does not restart the walk. Clearing
// arrived is what makes the animator's Step move again. The parts share one timer, and
// m_bAnimating keeps a second part from starting it anew.
void CSBarLayoutEx::SetVisualState(int state)
{
    if (state == animator.visualState)
        return;
    animator.visualState = state;
    animator.arrived = 0;
    if (bar && !bar->m_bAnimating && bar->m_hWnd) {
        bar->SetTimer(IDT_SCROLL_ANIMATE, kAnimateMs);
        bar->m_bAnimating = 1;
    }
}

int CSBarLayoutEx::Track(const CSBarMouseEvent& event)
{
    helper::CMouseEventInfo info{event.x, event.y, event.kind, 0};
    return mouse.HandleMouseEvent(info);
}

// The bar has one repeat at a time: a call made while one runs is ignored, so the first part keeps
// the timer and its period until StopRepeat.
void CSBarLayoutEx::StartRepeat(UINT periodMs)
{
    if (!bar || bar->m_bRepeating)
        return;
    bar->m_pRepeating = this;
    bar->m_bRepeating = 1;
    if (bar->m_hWnd)
        bar->SetTimer(IDT_SCROLL_REPEAT, periodMs);
}

void CSBarLayoutEx::StopRepeat()
{
    if (!bar || !bar->m_bRepeating)
        return;
    bar->m_bRepeating = 0;
    bar->m_pRepeating = nullptr;
    if (bar->m_hWnd)
        bar->KillTimer(IDT_SCROLL_REPEAT);
}

// Arrows.

void CSBarArrowEx::LineStep()
{
    // The parent hears of the new position from ScrollBy itself. A step smaller than a pixel can
    // leave thumbMoved at 0, and then there is nothing to repaint.
    bar->ScrollBy(direction ? -bar->m_nLine : bar->m_nLine, positionChanged, thumbMoved);
    if (thumbMoved)
        bar->Invalidate(FALSE);
}

void CSBarArrowEx::OnLButtonDown(CSBarMouseEvent& event)
{
    const int code = Track(event);
    if (code == helper::MCS_PRESS_HIT) {
        SetVisualState(helper::VS_PRESSED);
        LineStep();
        repeatCount = 0;
        StartRepeat(kArrowRepeatMs);
    } else if (code == helper::MCS_PRESS_MISS) {
        SetVisualState(helper::VS_ACTIVE);
    }
}

void CSBarArrowEx::OnMouseMove(CSBarMouseEvent& event)
{
    const int code = Track(event);
    if (event.overBar) {
        switch (code) {
        case helper::MCS_ENTER_PRESSED:
            SetVisualState(helper::VS_PRESSED);
            LineStep();
            repeatCount = kRepeatAtOnce;
            StartRepeat(kArrowRepeatMs);
            break;
        case helper::MCS_LEAVE_PRESSED:
            SetVisualState(helper::VS_ACTIVE);
            // Only the repeat ends; the press lives on in the tracker, so moving back onto the
            // arrow resumes it.
            StopRepeat();
            break;
        case helper::MCS_ENTER:
            // While the button is held for another part, the arrow must not light up as if it
            // could be clicked.
            SetVisualState(event.barHeld ? helper::VS_ACTIVE : helper::VS_HOVER);
            break;
        case helper::MCS_LEAVE:
        case helper::MCS_MOVE_OUTSIDE:
            SetVisualState(helper::VS_ACTIVE);
            break;
        default:
            break;
        }
        return;
    }
    switch (code) {
    case helper::MCS_LEAVE_PRESSED:
        StopRepeat();
        [[fallthrough]];
    case helper::MCS_LEAVE:
    case helper::MCS_MOVE_OUTSIDE_PRESSED:
    case helper::MCS_MOVE_OUTSIDE:
        SetVisualState(helper::VS_NORMAL);
        break;
    default:
        break;
    }
}

void CSBarArrowEx::OnLButtonUp(CSBarMouseEvent& event)
{
    const int code = Track(event);
    if (!event.overBar)
        SetVisualState(helper::VS_NORMAL);
    else if (code == helper::MCS_CLICK)
        SetVisualState(helper::VS_HOVER);
    else if (code == helper::MCS_RELEASE)
        SetVisualState(helper::VS_ACTIVE);
    StopRepeat();
}

// With a delay of 7 the counts 0 to 7 use up eight ticks of 60 ms; the ninth, about 540 ms after
// the press, takes the first repeated step. Waiting ticks clear both flags, so these do not keep
// the result of an earlier step.
void CSBarArrowEx::OnRepeatTimer()
{
    if (repeatCount <= kArrowRepeatDelay) {
        ++repeatCount;
        thumbMoved = 0;
        positionChanged = 0;
        return;
    }
    LineStep();
}

// Tracks.

void CSBarSpaceEx::PageStep()
{
    bar->ScrollBy(direction ? -bar->m_nPage : bar->m_nPage, positionChanged, thumbMoved);
    if (!thumbMoved)
        return;
    // The step moves the thumb towards the pointer and shrinks this track, so the pointer may now
    // lie outside it. The live position is read because a timer tick brings no mouse coordinates.
    const POINT cursor = CursorIn(bar->m_hWnd);
    if (!PtInRect(&mouse.rect, cursor))
        SetVisualState(helper::VS_NORMAL);
    bar->Invalidate(FALSE);
}

void CSBarSpaceEx::OnLButtonDown(CSBarMouseEvent& event)
{
    const int code = Track(event);
    if (code == helper::MCS_PRESS_HIT) {
        // The pressed look must be set before PageStep, which takes it back when the pointer is no
        // longer over the track.
        SetVisualState(helper::VS_PRESSED);
        PageStep();
        repeatCount = 0;
        StartRepeat(kTrackRepeatMs);
    } else if (code == helper::MCS_PRESS_MISS) {
        SetVisualState(helper::VS_NORMAL);
    }
}

void CSBarSpaceEx::OnMouseMove(CSBarMouseEvent& event)
{
    const int code = Track(event);
    const bool held = code == helper::MCS_ENTER_PRESSED || code == helper::MCS_MOVE_INSIDE_PRESSED;
    SetVisualState(held ? helper::VS_PRESSED : helper::VS_NORMAL);
    if (code == helper::MCS_ENTER_PRESSED) {
        PageStep();
        repeatCount = kRepeatAtOnce;
        StartRepeat(kTrackRepeatMs);
    } else if (code == helper::MCS_LEAVE_PRESSED) {
        StopRepeat();
    }
}

void CSBarSpaceEx::OnLButtonUp(CSBarMouseEvent& event)
{
    Track(event);
    SetVisualState(helper::VS_NORMAL);
    StopRepeat();
}

void CSBarSpaceEx::OnRepeatTimer()
{
    if (repeatCount <= kTrackRepeatDelay) {
        ++repeatCount;
        thumbMoved = 0;
        positionChanged = 0;
        return;
    }
    PageStep();
}

void CSBarSpaceEx::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::Bitmap* frame = FrameOf(picture);
    if (!g || !frame || Height(mouse.rect) <= 0)
        return;
    Gdiplus::TextureBrush brush(frame, Gdiplus::WrapModeTile);
    g->FillRectangle(&brush, mouse.rect.left, mouse.rect.top, mouse.rect.right - mouse.rect.left,
                     Height(mouse.rect));
}

// Thumb.

void CSBarThumbEx::OnLButtonDown(CSBarMouseEvent& event)
{
    const int code = Track(event);
    if (code == helper::MCS_PRESS_HIT) {
        SetVisualState(helper::VS_PRESSED);
        // The point where the thumb was taken, relative to its corner; without it the thumb's top
        // edge would jump to the pointer.
        grab = POINT{event.x - mouse.rect.left, event.y - mouse.rect.top};
        dragging = 0;
        press = POINT{event.x, event.y};
        StartRepeat(kThumbPollMs);
    } else if (code == helper::MCS_PRESS_MISS) {
        SetVisualState(helper::VS_ACTIVE);
    }
}

void CSBarThumbEx::OnMouseMove(CSBarMouseEvent& event)
{
    const int code = Track(event);
    switch (code) {
    case helper::MCS_ENTER_PRESSED: SetVisualState(helper::VS_PRESSED); break;
    case helper::MCS_ENTER: SetVisualState(event.barHeld ? helper::VS_NORMAL : helper::VS_HOVER); break;
    case helper::MCS_LEAVE: SetVisualState(helper::VS_NORMAL); break;
    default: break;
    }
    const bool heldOnThumb = code == helper::MCS_ENTER_PRESSED || code == helper::MCS_LEAVE_PRESSED ||
                             code == helper::MCS_MOVE_INSIDE_PRESSED || code == helper::MCS_MOVE_OUTSIDE_PRESSED;
    // Only a vertical move starts a drag. A still click thus never goes through LayoutFromThumb,
    // whose rounding from pixels could change the position.
    if (heldOnThumb && event.y != press.y)
        dragging = 1;
}

void CSBarThumbEx::OnLButtonUp(CSBarMouseEvent& event)
{
    StopRepeat();
    const int code = Track(event);
    if (code == helper::MCS_CLICK)
        SetVisualState(helper::VS_HOVER);
    else if (code == helper::MCS_RELEASE)
        SetVisualState(helper::VS_NORMAL);
    dragging = 0;
}

void CSBarThumbEx::OnRepeatTimer()
{
    if (!dragging)
        return;
    // The thumb follows the polled pointer, not each mouse message.
    const POINT cursor = CursorIn(bar->m_hWnd);
    const int trackTop = bar->m_pUpperTrack ? bar->m_pUpperTrack->Rect().top : bar->m_nArrowLength;
    // Passes the wanted length of the upper track: a pointer at y = 61, a track top of 16 and a
    // grab of 5 make 40. DragThumbTo takes thumbMoved before positionChanged, the reverse of
    // ScrollBy; both are int references, so a swap would still compile.
    bar->DragThumbTo(cursor.y - trackTop - grab.y, thumbMoved, positionChanged);
    if (thumbMoved)
        bar->Invalidate(FALSE);
}

void CSBarThumbEx::Draw(Gdiplus::Graphics* g)
{
    Gdiplus::Bitmap* frame = FrameOf(picture);
    if (!g || !frame)
        return;
    const int x = mouse.rect.left, y = mouse.rect.top;
    const int w = mouse.rect.right - mouse.rect.left, h = Height(mouse.rect);
    if (w <= 0 || h <= 0)
        return;
    const INT fw = static_cast<INT>(frame->GetWidth());
    // The frame's first four rows are the top cap, its last four the bottom cap, and row 4 is
    // repeated in between. A thumb 30 high has a middle of 22 rows from y + 4 and its bottom cap
    // at y + 26.
    g->DrawImage(frame, x, y, 0, 0, fw, 4, Gdiplus::UnitPixel);
    if (h > 8) {
        Gdiplus::TextureBrush middle(frame, Gdiplus::WrapModeTile, Gdiplus::Rect(0, 4, fw, 1));
        g->FillRectangle(&middle, x, y + 4, w, h - 8);
    }
    g->DrawImage(frame, x, y + h - 4, 0, 4, fw, 4, Gdiplus::UnitPixel);
    // In a thumb 30 high the grip sits (30 - 8) / 2 + 1 = 12 below the top; at a height of 12 or
    // less it is left out.
    if (h > 12 && grip.bitmap)
        g->DrawImage(grip.bitmap, x + 4, y + (h - 8) / 2 + 1, static_cast<INT>(grip.bitmap->GetWidth()),
                     static_cast<INT>(grip.bitmap->GetHeight()));
}

// --- the bar -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSrollBarCtrl, CWnd)

BEGIN_MESSAGE_MAP(CSrollBarCtrl, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSrollBarCtrl::~CSrollBarCtrl()
{
    // Destroy the window while the parts still exist, so that the messages of
    // its destruction (the capture's loss among them) find them.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    m_faceCache.Free();
}

BOOL CSrollBarCtrl::Create(CWnd* pParent, const RECT& rect, int skin)
{
    m_nOrientation = 1;
    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    if (!cls)
        return FALSE;
    if (!CreateEx(0, cls, L"", 0x56010000, rect, pParent, IDC_SCROLL_BAR))
        return FALSE;

    GetClientRect(&m_mouse.rect);
    m_mouse.useRegion = 0;
    helper::SetArrowCursor();

    helper::YPicture skinPicture;
    // Another skin value, or a failed load, leaves the strips empty: the parts still react to the
    // mouse but draw nothing.
    if (skin == 0 || skin == 1) {
        m_nWidth = skin == 0 ? 15 : 16;
        std::unique_ptr<Gdiplus::Bitmap> png(LoadPngResourceChecked(skin == 0 ? IDB_SCROLL_BAR_GRID : IDB_SCROLL_BAR_TREE));
        if (png)
            skinPicture.CreateFromImage(png.get());
    }
    const int W = m_nWidth;

    m_pUpArrow = new CSBarArrowEx(1);
    m_pDownArrow = new CSBarArrowEx(0);
    m_pThumb = new CSBarThumbEx;
    m_pUpperTrack = new CSBarSpaceEx(1);
    m_pLowerTrack = new CSBarSpaceEx(0);

    struct Cut {
        CSBarLayoutEx* part;
        int row, height, frames;
        int targets[6];
    };
    // Each row gives a part's top row and height in the skin, its frame count and the target
    // frames of states 0 to 5; a target must stay below the frame count. An arrow going from
    // normal (0) to hover (12) walks twelve frames, 720 ms at 60 ms a tick. The thumb stands
    // before the tracks, so it has already seen an event when a page step in the same dispatch
    // moves it under the pointer.
    const Cut cuts[] = {
        {m_pUpArrow, 0, 16, 14, {0, 0, 1, 12, 13, 13}},
        {m_pDownArrow, 16, 16, 14, {0, 0, 1, 12, 13, 13}},
        {m_pThumb, 32, 8, 10, {0, 0, skin == 0 ? 1 : 0, 9, 9, 9}},
        {m_pUpperTrack, 40, 1, 2, {0, 0, 0, 0, 1, 1}},
        {m_pLowerTrack, 40, 1, 2, {0, 0, 0, 0, 1, 1}},
    };
    for (const Cut& cut : cuts) {
        cut.part->animator.AddStrip();
        if (skinPicture.bitmap) {
            for (int k = 0; k < cut.frames; ++k)
                helper::AddFrameToStrip(cut.part->animator, &skinPicture, k * W, cut.row, W, cut.height, 0);
        }
        cut.part->animator.SetTargets(cut.targets);
        cut.part->animator.visualState = helper::VS_NORMAL;
        cut.part->animator.currentFrame = 0;
        m_parts.Add(cut.part);
    }
    if (skinPicture.bitmap)
        m_pThumb->grip.CreateFromPart(skinPicture, 0, 41, 8, 8);

    for (CSBarLayoutEx* part : m_parts.items) {
        part->bar = this;
        // Target and current frame are both 0 here, so this Step only hands out the part's first
        // picture, before the animation timer has ever run.
        part->animator.Step(part->picture);
    }
    m_bEnabled = 1;
    return TRUE;
}

void CSrollBarCtrl::SetScrollInfo(int maximum, int page, int position)
{
    m_nMin = 0;
    m_nMax = maximum;
    m_nPage = page;
    m_nLine = 10;
    RecalcLayout(position);
    m_nPos = position;
    if (m_hWnd)
        Invalidate(FALSE);
}

int CSrollBarCtrl::HighestPosition() const
{
    // With m_nMax 99 and a page of 20 the highest position is 80, where the last page ends on 99.
    // The subtraction is done in 64 bits against overflow, and a page larger than the range gives
    // m_nMin.
    const int64_t highest = static_cast<int64_t>(m_nMax) - m_nPage + 1;
    return static_cast<int>(std::clamp<int64_t>(highest, m_nMin, INT32_MAX));
}

CSrollBarCtrl::Metrics CSrollBarCtrl::Measure() const
{
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    Metrics m{};
    m.track = std::max(0, Height(client) - 2 * m_nArrowLength);
    const int64_t range = static_cast<int64_t>(m_nMax) - m_nMin;
    int64_t thumb = m.track;
    // A client 232 high with arrows of 16 has a track of 200; a page of 20 in a range of 99 gives
    // a thumb of 40 and leaves 160 pixels free, unless m_nMinThumb is larger. An empty range keeps
    // the thumb at the full track.
    if (range > 0)
        thumb = static_cast<int64_t>(static_cast<double>(m.track) * m_nPage / static_cast<double>(range));
    thumb = std::clamp<int64_t>(thumb, m_nMinThumb, INT32_MAX);
    // A thumb longer than the track fills it and leaves nothing to drag.
    m.thumb = static_cast<int>(std::min<int64_t>(thumb, m.track));
    m.free = m.track - m.thumb;
    m.highest = HighestPosition();
    return m;
}

namespace {

// The end clamps of the two track lengths.
void ClampTracks(int& u, int& l, int freeLength)
{
    // Callers pass l = freeLength - u, and each correction sets both lengths to keep that sum.
    // With 160 free, u = 170 and l = -10 become 160 and 0.
    if (u < 0) {
        u = 0;
        l = freeLength;
    }
    if (u > freeLength || l < 0) {
        l = 0;
        u = freeLength;
    }
    if (l > freeLength) {
        u = 0;
        l = freeLength;
    }
}

// A position off either end always shows a pixel of track on that side.
void OnePixelRule(int& u, int& l, int freeLength, int p, int minimum, int highest)
{
    if (freeLength <= 0)
        return;
    // Position 1 of 1000 over 160 free pixels rounds down to u = 0, so u becomes 1 and l 159: a
    // thumb touching the end is kept for the true end position.
    if (p > minimum && u == 0) {
        u = 1;
        --l;
    }
    if (p < highest && l == 0) {
        l = 1;
        --u;
    }
}

} // namespace

// Stacks the parts from the top, each starting where the last ended. A rectangle excludes its
// bottom edge, so a point in the bar hits one part only.
void CSrollBarCtrl::PlaceParts(int upper, int thumb, int lower)
{
    const int W = m_nWidth, A = m_nArrowLength;
    int y = 0;
    auto place = [&](CSBarLayoutEx* part, int length) {
        if (part)
            part->mouse.rect = RECT{0, y, W, y + length};
        y += length;
    };
    place(m_pUpArrow, A);
    place(m_pUpperTrack, upper);
    place(m_pThumb, thumb);
    place(m_pLowerTrack, lower);
    place(m_pDownArrow, A);
}

int CSrollBarCtrl::RecalcLayout(int p)
{
    const Metrics m = Measure();
    // A disabled bar gives the whole track to the upper part and none to the thumb, which OnPaint
    // relies on. m_nPos is then left as it is.
    int u = m.track, t = 0, l = 0;
    if (m_bEnabled) {
        p = std::clamp(p, m_nMin, m.highest);
        t = m.thumb;
        // Position 40 of 80 with 160 free pixels puts 80 above the thumb. A highest position of 0
        // is caught, as it would divide by zero.
        u = m.highest != 0 ? static_cast<int>(static_cast<int64_t>(p) * m.free / m.highest) : 0;
        l = m.free - u;
        ClampTracks(u, l, m.free);
        OnePixelRule(u, l, m.free, p, m_nMin, m.highest);
        SetPosValue(p);
    }
    PlaceParts(u, t, l);
    return u;
}

int CSrollBarCtrl::SetPosValue(int position)
{
    if (position == m_nPos)
        return 0;
    m_nPos = position;
    return 1;
}

// The inverse of RecalcLayout, rounding down: u = 81 of 160 with a highest position of 80 gives
// position 40. The thumb stays at 81, not at the 80 that RecalcLayout would choose, and so follows
// the pointer pixel by pixel.
int CSrollBarCtrl::LayoutFromThumb(int u)
{
    const Metrics m = Measure();
    int l = m.free - u;
    ClampTracks(u, l, m.free);
    int p = m.free > 0 ? static_cast<int>(static_cast<int64_t>(m.highest) * u / m.free) : m_nMin;
    p = std::clamp(p, m_nMin, m.highest);
    OnePixelRule(u, l, m.free, p, m_nMin, m.highest);
    SetPosValue(p);
    PlaceParts(u, m.thumb, l);
    return p;
}

void CSrollBarCtrl::ScrollBy(int delta, int& positionChanged, int& thumbMoved)
{
    positionChanged = 0;
    thumbMoved = 0;
    const int q = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(m_nPos) + delta, m_nMin, HighestPosition()));
    if (q == m_nPos)
        return;
    positionChanged = 1;
    const int before = m_pUpperTrack ? Height(m_pUpperTrack->Rect()) : 0;
    RecalcLayout(q);
    if (m_pUpperTrack && m_pLowerTrack) {
        const int freeLength = Height(m_pUpperTrack->Rect()) + Height(m_pLowerTrack->Rect());
        const int after = std::clamp(Height(m_pUpperTrack->Rect()), 0, std::max(freeLength, 0));
        if (after != before)
            thumbMoved = 1;
    }
    NotifyParent(m_nPos);
}

void CSrollBarCtrl::DragThumbTo(int upper, int& thumbMoved, int& positionChanged)
{
    thumbMoved = 0;
    positionChanged = 0;
    if (!m_pUpperTrack || !m_pLowerTrack)
        return;
    const int currentUpper = Height(m_pUpperTrack->Rect());
    const int freeLength = std::max(0, currentUpper + Height(m_pLowerTrack->Rect()));
    upper = std::clamp(upper, 0, freeLength);
    if (upper != currentUpper)
        thumbMoved = 1;
    // Read before LayoutFromThumb, which writes m_nPos. A drag by a pixel that maps to the same
    // position repaints the thumb but posts nothing.
    const int before = m_nPos;
    const int p = LayoutFromThumb(upper);
    if (p != before) {
        positionChanged = 1;
        NotifyParent(p);
    }
}

void CSrollBarCtrl::NotifyParent(int position)
{
    if (!m_bEnabled || !m_hWnd)
        return;
    // Posted, so the parent scrolls after the present handler has finished and not in the middle
    // of a dispatch. The low word is 0 for a line, a page and a drag alike; the parent reads the
    // position from the high word.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessageW(parent, WM_VSCROLL, MAKEWPARAM(0, static_cast<WORD>(position)), 0);
}

BOOL CSrollBarCtrl::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

// Every part gets every event, since those that are missed must drop their old look. The loop
// counts in the shared m_parts.cursor, so a dispatch started from within a part's handler would
// also end the outer one.
void CSrollBarCtrl::Dispatch(void (CSBarLayoutEx::*slot)(CSBarMouseEvent&), CSBarMouseEvent& event)
{
    for (m_parts.cursor = 0; m_parts.cursor < m_parts.Count();) {
        CSBarLayoutEx* part = m_parts.At(m_parts.cursor++);
        (part->*slot)(event);
    }
}

void CSrollBarCtrl::FocusParent()
{
    if (HWND parent = ::GetParent(m_hWnd))
        ::SetFocus(parent);
}

void CSrollBarCtrl::CancelPress()
{
    const bool held = m_mouse.pressed != 0;
    m_mouse.pressed = 0;
    if (held) {
        // A release far outside every part: each part drops its press and
        // returns to the idle look, and the repeat stops with it.
        CSBarMouseEvent event{-1, -1, helper::MCE_LBUTTONUP, 0, 0, 0};
        Dispatch(&CSBarLayoutEx::OnLButtonUp, event);
    }
    if (m_bRepeating) {
        m_bRepeating = 0;
        m_pRepeating = nullptr;
        KillTimer(IDT_SCROLL_REPEAT);
    }
    if (held)
        Invalidate(FALSE);
}

void CSrollBarCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!m_bEnabled)
        return;
    FocusParent();
    helper::CMouseEventInfo info{point.x, point.y, helper::MCE_LBUTTONDOWN, 0};
    if (m_mouse.HandleMouseEvent(info) != helper::MCS_PRESS_HIT)
        return;
    // With the capture, moves and the release arrive even when the pointer is outside the bar.
    SetCapture();
    CSBarMouseEvent event{point.x, point.y, helper::MCE_LBUTTONDOWN, 0, 1, m_mouse.pressed};
    Dispatch(&CSBarLayoutEx::OnLButtonDown, event);
}

void CSrollBarCtrl::OnMouseMove(UINT, CPoint point)
{
    helper::TrackMouseLeave(m_hWnd, m_bTracking);
    if (!m_bEnabled)
        return;
    helper::CMouseEventInfo info{point.x, point.y, helper::MCE_MOUSEMOVE, 0};
    const int code = m_mouse.HandleMouseEvent(info);
    const int overBar = code == helper::MCS_ENTER_PRESSED || code == helper::MCS_ENTER ||
                        code == helper::MCS_MOVE_INSIDE_PRESSED || code == helper::MCS_MOVE_INSIDE;
    CSBarMouseEvent event{point.x, point.y, helper::MCE_MOUSEMOVE, 0, overBar, m_mouse.pressed};
    Dispatch(&CSBarLayoutEx::OnMouseMove, event);
}

void CSrollBarCtrl::OnLButtonUp(UINT, CPoint point)
{
    // The capture is given back on every release, also when the bar was
    // disabled during the press or never saw it; a bar that kept it would
    // swallow every later click of the program.
    if (::GetCapture() == m_hWnd) {
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The flag makes
        // OnCaptureChanged ignore it; otherwise the press would be cancelled here and the release
        // below could not count as a click.
        m_releasingCapture = true;
        ::ReleaseCapture();
        m_releasingCapture = false;
    }
    if (!m_bEnabled || !m_mouse.pressed) {
        CancelPress();
        return;
    }
    helper::CMouseEventInfo info{point.x, point.y, helper::MCE_LBUTTONUP, 0};
    m_mouse.HandleMouseEvent(info);
    CSBarMouseEvent event{point.x, point.y, helper::MCE_LBUTTONUP, 0, PtInRect(&m_mouse.rect, point), 0};
    Dispatch(&CSBarLayoutEx::OnLButtonUp, event);
}

void CSrollBarCtrl::OnRButtonDown(UINT, CPoint)
{
    FocusParent();
}

void CSrollBarCtrl::OnMouseLeave()
{
    if (!m_bTracking)
        return;
    // The leave request is used up by this message, and clearing the flag lets the next move make
    // a new one.
    m_bTracking = 0;
    helper::CMouseEventInfo info{0, 0, helper::MCE_MOUSELEAVE, 0};
    if (m_mouse.HandleMouseEvent(info) != helper::MCS_LEFT_WINDOW_INSIDE)
        return;
    CSBarMouseEvent event{0, 0, helper::MCE_MOUSELEAVE, 0, 0, 0};
    Dispatch(&CSBarLayoutEx::OnMouseLeave, event);
}

void CSrollBarCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the mouse in the middle of a press (another window took it, or
    // the program was switched away from) ends the press and its repeat.
    if (m_releasingCapture || (pWnd && pWnd->m_hWnd == m_hWnd))
        return;
    CancelPress();
}

void CSrollBarCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_SCROLL_REPEAT) {
        if (m_bEnabled && m_pRepeating)
            m_pRepeating->OnRepeatTimer();
        return;
    }
    if (nIDEvent == IDT_SCROLL_ANIMATE) {
        bool changed = false;
        // Every part is stepped on each tick. The timer ends on the first tick in which none
        // changed, and m_bAnimating is cleared with it so that SetVisualState can start it again.
        for (CSBarLayoutEx* part : m_parts.items) {
            helper::YPicture* frame = nullptr;
            if (part->animator.Step(frame))
                changed = true;
            part->picture = frame;
        }
        if (changed) {
            Invalidate(FALSE);
        } else {
            KillTimer(IDT_SCROLL_ANIMATE);
            m_bAnimating = 0;
        }
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

void CSrollBarCtrl::OnPaint()
{
    // Built before the early return, because CPaintDC validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Gdiplus::Graphics g(dc.m_hDC);
    // The cache follows the client size: a bar its owner stretched would
    // otherwise show only the part that fits the first size.
    Gdiplus::Bitmap* cache = m_faceCache.bitmap;
    if (!cache || static_cast<int>(cache->GetWidth()) != client.Width() ||
        static_cast<int>(cache->GetHeight()) != client.Height())
        m_faceCache.Create(client.Width(), client.Height(), Gdiplus::SmoothingModeHighSpeed, &g);
    if (!m_faceCache.bitmap || !m_faceCache.graphics)
        return;
    if (m_bEnabled) {
        for (CSBarLayoutEx* part : m_parts.items)
            part->Draw(m_faceCache.graphics);
    } else {
        // RecalcLayout has stretched the upper track over the whole length between the arrows, so
        // these three cover a disabled bar.
        for (CSBarLayoutEx* part : {static_cast<CSBarLayoutEx*>(m_pUpArrow), static_cast<CSBarLayoutEx*>(m_pDownArrow),
                                    static_cast<CSBarLayoutEx*>(m_pUpperTrack)})
            if (part)
                part->Draw(m_faceCache.graphics);
    }
    g.DrawImage(m_faceCache.bitmap, 0, 0, static_cast<INT>(m_faceCache.bitmap->GetWidth()),
                static_cast<INT>(m_faceCache.bitmap->GetHeight()));
}

BOOL CSrollBarCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased: OnPaint copies a finished image over the client, and an
    // erase before it would flicker.
    return TRUE;
}

} // namespace HelperSpace
