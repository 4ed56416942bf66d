/*
 * Runs a self-painted push, toggle or repeat button whose look moves between frames cut from a
 * skin picture, and draws such pictures for caption and arrow buttons. Mouse messages pass through
 * Track, which turns them into codes; the handlers map code and mode to a visual state, and
 * SetState starts a timer that steps the animator and repaints until it has nothing left to do.
 * The parent hears of clicks through a sent WM_BUTTON_CLICKED. The frames must be in place before
 * the window is made, because OnCreate already takes the first one.
 */
#include "widgets/PictureButton.h"

#include "rendering/Pictures.h"
#include "resources/PictureIds.h"
#include "widgets/LabelSkin.h"

#include <memory>

using namespace Gdiplus;
using helper::YPicture;

IMPLEMENT_DYNAMIC(CCartoonButton, CWnd)

BEGIN_MESSAGE_MAP(CCartoonButton, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CCartoonButton::~CCartoonButton()
{
    // The window goes while this object is still a CCartoonButton, so messages sent during its
    // destruction still find the handlers and members alive.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CCartoonButton::Create(int mode, int frameOfState1, CWnd* parent, const RECT& rect, UINT id, int frameOfState0,
                            int frameOfState2, int frameOfState3, int frameOfState4, int frameOfState5, YPicture* skin,
                            int x0, int y0, int frameCount, BOOL checked)
{
    m_nMode = mode;
    m_animator.AddStrip();
    // The strip just added is the last one, and the frames below go into it.
    const int strip = m_animator.strips.Count() - 1;
    // The list is in state order, although the parameters start with state 1.
    m_animator.SetTargets({frameOfState0, frameOfState1, frameOfState2, frameOfState3, frameOfState4, frameOfState5});
    // The first look is set directly and not through SetState, as the button should appear in it
    // without an animation.
    if (checked) {
        m_animator.visualState = helper::VS_PRESSED;
        m_animator.currentFrame = frameOfState4;
    } else {
        m_animator.visualState = helper::VS_NORMAL;
        m_animator.currentFrame = frameOfState1;
    }
    m_animator.currentStrip = strip;
    m_animator.arrived = 0;

    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Frames lie side by side and have the button's own size: with x0 = 0 and a width of 40, frame
    // 2 is cut at x = 80.
    for (int k = 0; k < frameCount; ++k)
        helper::AddFrameToStrip(m_animator, skin, x0 + k * w, y0, w, h, strip);

    m_bChecked = checked ? 1 : 0;

    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    const BOOL made = CreateEx(0, cls, L"", 0x56010000, rect, parent, id);
    helper::SetArrowCursor();
    return made ? TRUE : FALSE;
}

int CCartoonButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The hit area is the client rectangle at creation.
    GetClientRect(&m_mouse.rect);
    m_mouse.useRegion = 0;
    // Fetches the first frame, so that the first paint already has a picture.
    m_animator.Step(m_pPicture);
    return 0;
}

// Setting the state already shown does nothing, so the mouse handlers may call this on every move.
// While the timer runs, only the target changes and the running animation turns towards it;
// without a window the state is just recorded.
void CCartoonButton::SetState(int state)
{
    if (state == m_animator.visualState)
        return;
    m_animator.visualState = state;
    m_animator.arrived = 0;
    if (!m_bAnimating && m_hWnd) {
        SetTimer(IDT_BUTTON_ANIMATE, kButtonAnimateMs);
        m_bAnimating = 1;
    }
}

void CCartoonButton::SetDisabled(BOOL disabled)
{
    m_bDisabled = disabled ? 1 : 0;
    SetState(m_bDisabled ? helper::VS_DISABLED : helper::VS_NORMAL);
}

// Changes the check and the look without telling the parent; only the user's clicks do that.
void CCartoonButton::SetCheck(BOOL checked)
{
    m_bChecked = checked ? 1 : 0;
    SetState(m_bChecked ? helper::VS_PRESSED : helper::VS_NORMAL);
}

// The message is sent, so the parent's handler runs to its end before this returns. The button
// must outlive it, since the repeat mode goes on using its members afterwards.
void CCartoonButton::NotifyParent()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(this), 0);
}

BOOL CCartoonButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Frame and caption are put together in m_faceCache and reach the screen in one DrawImage, so no
// half-drawn face is seen. The cache is made at the first paint with an area and then reused.
void CCartoonButton::OnPaint()
{
    CPaintDC dc(this);
    Graphics screen(dc.m_hDC);
    CRect client;
    GetClientRect(&client);
    if (m_faceCache.IsEmpty()) {
        if (client.Width() <= 0 || client.Height() <= 0)
            return;
        m_faceCache.Create(client.Width(), client.Height(), SmoothingModeHighQuality, &screen);
    }
    if (!m_faceCache.graphics)
        return;
    Graphics* g = m_faceCache.graphics;
    if (m_pPicture && m_pPicture->bitmap)
        g->DrawImage(m_pPicture->bitmap, 0, 0);

    if (!m_strCaption.IsEmpty()) {
        Font font(L"Tahoma", m_fontSize, FontStyleRegular, UnitPixel);
        SolidBrush brush{Color(m_animator.visualState == helper::VS_DISABLED ? m_disabledTextColor : m_textColor)};
        StringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        format.SetTrimming(StringTrimmingEllipsisCharacter);
        constexpr float kTiny = 1.1920929e-7f;
        const RectF layout = m_textRect.Width > kTiny && m_textRect.Height > kTiny ? m_textRect : RectF(0, 0, 0, 0);
        g->DrawString(m_strCaption.GetString(), m_strCaption.GetLength(), &font, layout, &format, &brush);
    }
    screen.DrawImage(m_faceCache.bitmap, 0, 0);
}

void CCartoonButton::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case IDT_BUTTON_ANIMATE:
        if (m_animator.Step(m_pPicture)) {
            InvalidateRect(nullptr, TRUE);
        } else {
            // Clearing the flag along with the timer lets the next SetState start the animation
            // again.
            KillTimer(IDT_BUTTON_ANIMATE);
            m_bAnimating = 0;
        }
        break;
    case IDT_BUTTON_REPEAT_DELAY:
        // Windows timers keep firing, so the delay is killed at its first tick and the steady
        // repeat takes over.
        StopRepeatDelay();
        StartRepeat();
        break;
    case IDT_BUTTON_REPEAT:
        // SetDisabled leaves the repeat timers alone; a button disabled while held stops here at
        // its next tick, before the parent is told again.
        if (m_bDisabled) {
            StopRepeatDelay();
            StopRepeat();
        } else {
            NotifyParent();
        }
        break;
    default:
        CWnd::OnTimer(nIDEvent);
        break;
    }
}

// m_bRepeatDelay mirrors whether the delay timer is set, so this may be called at any time;
// StopRepeat keeps m_bRepeating in the same way.
void CCartoonButton::StopRepeatDelay()
{
    if (m_bRepeatDelay) {
        KillTimer(IDT_BUTTON_REPEAT_DELAY);
        m_bRepeatDelay = 0;
    }
}

void CCartoonButton::StopRepeat()
{
    if (m_bRepeating) {
        KillTimer(IDT_BUTTON_REPEAT);
        m_bRepeating = 0;
    }
}

void CCartoonButton::StartRepeat()
{
    // Setting a running timer again would restart its interval and put off the next tick.
    if (!m_bRepeating) {
        SetTimer(IDT_BUTTON_REPEAT, kButtonRepeatMs);
        m_bRepeating = 1;
    }
}

// m_mouse remembers between calls whether the button is pressed. The handlers therefore call this
// before they look at m_bDisabled, or that memory would go stale while the button is disabled.
int CCartoonButton::Track(int kind, CPoint point)
{
    helper::CMouseEventInfo event;
    event.x = point.x;
    event.y = point.y;
    event.kind = kind;
    return m_mouse.HandleMouseEvent(event);
}

void CCartoonButton::OnLButtonDown(UINT, CPoint point)
{
    const int code = Track(helper::MCE_LBUTTONDOWN, point);
    // With the capture, the release arrives here even when the mouse has left the button.
    if (code == helper::MCS_PRESS_HIT)
        SetCapture();
    if (m_bDisabled) {
        StopRepeatDelay();
        StopRepeat();
        return;
    }
    if (code != helper::MCS_PRESS_HIT)
        return;
    switch (m_nMode) {
    case CBM_PUSH:
        SetState(helper::VS_PRESSED);
        break;
    case CBM_TOGGLE_HOLD:
    case CBM_TOGGLE_LOCK:
        SetState(HoverLook());
        break;
    // A flipping toggle shows its coming look during the press; the check itself changes only on
    // release.
    case CBM_TOGGLE_FLIP:
        SetState(Flipped());
        break;
    case CBM_TOGGLE_FLIP_LOCK:
        SetState(m_bLocked ? HoverLook() : Flipped());
        break;
    case CBM_REPEAT:
        // The parent is told at once on the press, then again after the delay has passed, at each
        // tick of the repeat timer.
        SetState(helper::VS_PRESSED);
        NotifyParent();
        if (!m_bRepeatDelay) {
            SetTimer(IDT_BUTTON_REPEAT_DELAY, kButtonRepeatDelayMs);
            m_bRepeatDelay = 1;
        }
        break;
    default:
        break;
    }
}

void CCartoonButton::OnLButtonUp(UINT, CPoint point)
{
    // ReleaseCapture sends WM_CAPTURECHANGED to this window before it returns. Without the flag
    // OnCaptureChanged would cancel the press and clear m_mouse.pressed before Track has judged
    // the release.
    m_releasingCapture = true;
    ::ReleaseCapture();
    m_releasingCapture = false;
    const int code = Track(helper::MCE_LBUTTONUP, point);
    if (m_bDisabled) {
        StopRepeatDelay();
        StopRepeat();
        return;
    }
    if (code != helper::MCS_CLICK && code != helper::MCS_RELEASE)
        return;
    const bool click = code == helper::MCS_CLICK;
    switch (m_nMode) {
    case CBM_PUSH:
        if (click) {
            SetState(helper::VS_HOVER);
            NotifyParent();
        } else {
            SetState(helper::VS_NORMAL);
        }
        break;
    case CBM_TOGGLE_HOLD:
    case CBM_TOGGLE_FLIP:
    case CBM_TOGGLE_LOCK:
    case CBM_TOGGLE_FLIP_LOCK:
        // Flipped is asked while m_bChecked still has its old value, and the parent is told last,
        // so its handler reads the new one. A release outside, or a locked toggle, only goes back
        // to the resting look.
        if (click && !LockedToggle()) {
            SetState(Flipped());
            m_bChecked = !m_bChecked;
            NotifyParent();
        } else {
            SetState(RestState());
        }
        break;
    case CBM_REPEAT:
        // A release always ends the repeat, also one outside the button.
        StopRepeatDelay();
        StopRepeat();
        // No notice to the parent here, as the press and the timer ticks have already given
        // theirs.
        SetState(click ? helper::VS_HOVER : helper::VS_NORMAL);
        break;
    default:
        break;
    }
}

void CCartoonButton::OnMouseMove(UINT, CPoint point)
{
    const int code = Track(helper::MCE_MOUSEMOVE, point);
    helper::TrackMouseLeave(m_hWnd, m_bTracking);
    if (m_bDisabled) {
        StopRepeatDelay();
        StopRepeat();
        return;
    }
    // The range test relies on the order of the codes: MCS_ENTER_PRESSED is the lowest of the move
    // codes and MCS_MOVE_OUTSIDE the highest.
    if (code < helper::MCS_ENTER_PRESSED || code > helper::MCS_MOVE_OUTSIDE)
        return;
    // Codes 4..11 in pairs: entering or moving inside, leaving or outside.
    const bool pressed = code == helper::MCS_ENTER_PRESSED || code == helper::MCS_LEAVE_PRESSED ||
                         code == helper::MCS_MOVE_INSIDE_PRESSED || code == helper::MCS_MOVE_OUTSIDE_PRESSED;
    const bool inside = code == helper::MCS_ENTER_PRESSED || code == helper::MCS_ENTER ||
                        code == helper::MCS_MOVE_INSIDE_PRESSED || code == helper::MCS_MOVE_INSIDE;
    switch (m_nMode) {
    case CBM_PUSH:
        // A held push button dragged off its area shows the hover look, so it differs from one
        // that was never pressed.
        SetState(inside ? (pressed ? helper::VS_PRESSED : helper::VS_HOVER)
                        : (pressed ? helper::VS_HOVER : helper::VS_NORMAL));
        break;
    case CBM_TOGGLE_HOLD:
    case CBM_TOGGLE_LOCK:
        SetState(inside && pressed ? HoverLook() : RestState());
        break;
    case CBM_TOGGLE_FLIP:
    case CBM_TOGGLE_FLIP_LOCK:
        if (m_nMode == CBM_TOGGLE_FLIP_LOCK && m_bLocked)
            SetState(inside ? HoverLook() : RestState());
        else
            SetState(inside ? (pressed ? Flipped() : HoverLook()) : RestState());
        break;
    case CBM_REPEAT:
        // Moving inside while pressed falls to the default on purpose of the timers: a small move
        // must not cut the first delay short.
        switch (code) {
        case helper::MCS_ENTER_PRESSED:
            SetState(helper::VS_PRESSED);
            // Coming back with the button still held skips the delay and repeats at the steady
            // rate.
            StopRepeatDelay();
            StartRepeat();
            break;
        case helper::MCS_LEAVE_PRESSED:
            SetState(helper::VS_HOVER);
            StopRepeatDelay();
            StopRepeat();
            break;
        case helper::MCS_ENTER:
        case helper::MCS_MOVE_INSIDE:
            SetState(helper::VS_HOVER);
            break;
        case helper::MCS_LEAVE:
        case helper::MCS_MOVE_OUTSIDE:
            SetState(helper::VS_NORMAL);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void CCartoonButton::OnMouseLeave()
{
    if (!m_bTracking)
        return;
    // Cleared so that the next mouse move asks for a leave message again, as Windows delivers one
    // per request.
    m_bTracking = 0;
    // The point (-1, -1) lies outside the client area, whose corner is (0, 0).
    const int code = Track(helper::MCE_MOUSELEAVE, CPoint(-1, -1));
    if (m_bDisabled) {
        StopRepeatDelay();
        StopRepeat();
        return;
    }
    if (code != helper::MCS_LEFT_WINDOW && code != helper::MCS_LEFT_WINDOW_INSIDE)
        return;
    if (m_nMode == CBM_PUSH) {
        SetState(helper::VS_NORMAL);
    } else if (m_nMode == CBM_REPEAT) {
        SetState(helper::VS_NORMAL);
        StopRepeatDelay();
        StopRepeat();
    } else {
        SetState(RestState());
    }
}

void CCartoonButton::OnCaptureChanged(CWnd* pWnd)
{
    // Our own release and a capture that stays with this window do not end the press; losing it to
    // another window does.
    if (m_releasingCapture || (pWnd && pWnd->m_hWnd == m_hWnd))
        return;
    CancelPress();
}

void CCartoonButton::OnCancelMode()
{
    // The default handling of WM_CANCELMODE releases the capture and may come back through
    // OnCaptureChanged; by then the press is already cleared and the second call changes nothing.
    CancelPress();
    CWnd::OnCancelMode();
}

void CCartoonButton::CancelPress()
{
    // The timers stop before the pressed test, so they end even when no press is recorded. The
    // parent is not told, since a cancelled press is no click.
    StopRepeatDelay();
    StopRepeat();
    if (!m_mouse.pressed)
        return;
    m_mouse.pressed = 0;
    if (m_bDisabled)
        return;
    switch (m_nMode) {
    case CBM_PUSH:
    case CBM_REPEAT:
        SetState(helper::VS_NORMAL);
        break;
    default:
        SetState(RestState());
        break;
    }
}

// --- generated caption faces ----------------------------------------------------

namespace {

constexpr ARGB kOutline = 0xFF5A5A5A;
constexpr ARGB kInner = 0x80000000;
constexpr ARGB kNormalTop = 0xFF6E6E6E, kNormalBottom = 0xFF3C3C3C;
constexpr ARGB kPressedTop = 0xFF333333, kPressedBottom = 0xFF505050;

// Read anew on each call, so a source installed by SetSkinResources colours the pictures made
// after it.
ARGB Skin1()
{
    return helper::ArgbFromColorRef(SkinResources().SkinColor(1));
}

// Gives null for a side outside 1 to 4096 or when the picture can't be made, so callers must test
// the result.
helper::PicturePtr NewPicture(int w, int h)
{
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
        return nullptr;
    helper::PicturePtr picture(new YPicture);
    if (!picture->Create(w, h, SmoothingModeHighQuality, nullptr) || !picture->graphics)
        return nullptr;
    return picture;
}

using FaceMaker = YPicture* (*)(int w, int h, bool pressed, const wchar_t* caption);

YPicture* MakeStrip(const wchar_t* caption, int w, int h, bool arrow)
{
    // Tested before the multiplication: 4096 / 3 is 1365, and three cells of that width make 4095,
    // just within NewPicture's limit.
    if (w <= 0 || h <= 0 || w > 4096 / 3 || h > 4096)
        return nullptr;
    helper::PicturePtr strip = NewPicture(3 * w, h);
    if (!strip)
        return nullptr;
    Graphics* g = strip->graphics;
    SolidBrush ground{Color(Skin1())};
    // Only the first cell needs a ground, because its face is blended in at 40 percent. With a
    // width of 80 the dimmed face takes x from 0 to 79, the normal one 80 to 159 and the pressed
    // one 160 to 239.
    g->FillRectangle(&ground, 0, 0, w, h);

    std::unique_ptr<Bitmap> glyph;
    if (arrow)
        glyph.reset(LoadPngResourceChecked(IDB_FONT_BUTTON_ARROW));
    auto face = [&](bool pressed) {
        helper::PicturePtr f(CreateCartoonFace(arrow ? L"" : caption, w, h, kOutline, kInner,
                                               pressed ? kPressedTop : kNormalTop,
                                               pressed ? kPressedBottom : kNormalBottom));
        // The glyph ends 5 pixels before the right edge: 10 wide on a face of 80, it starts at x =
        // 65. Its unsigned width is cast first so that a narrow face gives a negative x and not a
        // huge one.
        if (f && glyph)
            f->graphics->DrawImage(glyph.get(), static_cast<INT>(w - static_cast<int>(glyph->GetWidth()) - 5), 0);
        return f;
    };
    if (helper::PicturePtr f = face(false)) {
        DrawImageWithAlpha(f->bitmap, g, 0, 0, 0.4f);
        g->DrawImage(f->bitmap, w, 0);
    }
    if (helper::PicturePtr f = face(true))
        g->DrawImage(f->bitmap, 2 * w, 0);
    return strip.release();
}

// The button copies the frames it needs from the strip, which goes once the
// button is made.
BOOL CreateCaptionButton(CCartoonButton& button, helper::PicturePtr strip, CWnd* parent, const RECT& rect, UINT id)
{
    // Frame 0 serves state 0, frame 1 the states 1 to 3 and frame 2 the states 4 and 5. The 1
    // after the mode is state 1's frame, which Create takes ahead of the others.
    return button.Create(CBM_PUSH, 1, parent, rect, id, 0, 1, 1, 2, 2, strip.get(), 0, 0, 3, FALSE);
}

} // namespace

YPicture* CreateCartoonFace(LPCWSTR caption, int w, int h, ARGB outline, ARGB inner, ARGB top, ARGB bottom)
{
    helper::PicturePtr face = NewPicture(w, h);
    if (!face)
        return nullptr;
    Graphics* g = face->graphics;
    // The gradient needs a rectangle with an area, and at 2 pixels or less nothing is left inside
    // the border.
    if (w > 2 && h > 2) {
        LinearGradientBrush fill(Rect(1, 1, w - 2, h - 2), Color(top), Color(bottom), LinearGradientModeVertical);
        fill.SetWrapMode(WrapModeTile);
        g->FillRectangle(&fill, 1, 1, w - 2, h - 2);
    }
    Pen innerPen{Color(inner), 1.0f};
    g->DrawRectangle(&innerPen, 1, 1, w - 3, h - 3);
    Pen groundPen{Color(Skin1()), 1.0f};
    // The whole border is first drawn in the skin colour, then the outline's four lines stop one
    // pixel short of each corner. The corners thus keep the skin colour and look rounded; the
    // other order would paint over the outline.
    g->DrawRectangle(&groundPen, 0, 0, w - 1, h - 1);
    Pen outlinePen{Color(outline), 1.0f};
    g->DrawLine(&outlinePen, 1, 0, w - 2, 0);
    g->DrawLine(&outlinePen, 0, 1, 0, h - 2);
    g->DrawLine(&outlinePen, w - 1, 1, w - 1, h - 2);
    g->DrawLine(&outlinePen, 1, h - 1, w - 2, h - 1);

    if (caption && *caption) {
        g->SetTextRenderingHint(TextRenderingHintAntiAlias);
        std::unique_ptr<Font> font = std::make_unique<Font>(L"Tahoma", 9.0f, FontStyleRegular, UnitPoint);
        // Without a usable Tahoma the caption falls back to the generic sans serif at the same
        // size.
        if (!font->IsAvailable() || font->GetLastStatus() != Ok)
            font = std::make_unique<Font>(FontFamily::GenericSansSerif(), 9.0f, FontStyleRegular, UnitPoint);
        SolidBrush white{Color(0xFFFFFFFF)};
        StringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        // With both alignments centred, the point given is the middle of the text and not its
        // corner.
        g->DrawString(caption, -1, font.get(), PointF(w / 2.0f, h / 2.0f), &format, &white);
    }
    return face.release();
}

YPicture* CreateTextCartoonStrip(LPCWSTR caption, int w, int h)
{
    return MakeStrip(caption, w, h, false);
}

YPicture* CreateArrowCartoonStrip(int w, int h)
{
    return MakeStrip(nullptr, w, h, true);
}

BOOL CreateTextCartoonButton(CCartoonButton& button, LPCWSTR caption, CWnd* parent, const RECT& rect)
{
    // The strip's cells are made in the size of rect, which is the size Create cuts its frames
    // with.
    helper::PicturePtr strip(CreateTextCartoonStrip(caption, rect.right - rect.left, rect.bottom - rect.top));
    return CreateCaptionButton(button, std::move(strip), parent, rect, IDC_CAPTION_BUTTON);
}

BOOL CreateArrowCartoonButton(CCartoonButton& button, CWnd* parent, const RECT& rect)
{
    helper::PicturePtr strip(CreateArrowCartoonStrip(rect.right - rect.left, rect.bottom - rect.top));
    return CreateCaptionButton(button, std::move(strip), parent, rect, IDC_ARROW_CAPTION_BUTTON);
}
