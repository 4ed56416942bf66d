// Input: the backend's feed, routing of mouse and keyboard input to windows,
// capture, leave tracking, the cursor, key state, focus and activation.

#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/Backend.h"
#include "platform/win32/UserInternal.h"

#include <algorithm>
#include <cstdlib>

namespace veltrano::user {

namespace {

constexpr int kDoubleClickMs = 500;
// The limit on each axis includes both ends: after a press at x = 100, a second press at 98 to 102
// can complete a double click.
constexpr int kDoubleClickHalfWidth = 2;  // SM_CXDOUBLECLK / 2
constexpr int kDoubleClickHalfHeight = 2; // SM_CYDOUBLECLK / 2

DWORD Me() { return GetCurrentThreadId(); }

RECT ClientScreenRectLocked(const Window* w)
{
    POINT o = ClientOriginLocked(w);
    return RECT{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
}

// A window counts as part of its own tree. The walk follows parents and not owners, so an owned
// pop-up lies outside its owner's tree.
bool InTreeLocked(const Window* root, const Window* w)
{
    for (; w; w = w->parent)
        if (w == root)
            return true;
    return false;
}

UINT GenericKey(UINT vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

// Bit 0x80 means held and bit 0x01 is the toggle. From 0x00 a press gives 0x81, the release 0x01,
// the next press 0x80 and its release 0x00. A repeated press of a held key leaves the toggle
// alone.
void SetKeyDown(BYTE* keys, UINT vk, bool down)
{
    vk &= 0xFF;
    if (down) {
        if (!(keys[vk] & 0x80))
            keys[vk] ^= 0x01; // the toggle flips on each press
        keys[vk] |= 0x80;
    } else {
        keys[vk] &= ~0x80;
    }
}

// The generic key is down while either side is.
void UpdateKeyPair(BYTE* keys, UINT vk, bool down)
{
    SetKeyDown(keys, vk, down);
    UINT generic = GenericKey(vk);
    if (generic == vk)
        return;
    // The side was written above, so this scan sees its new state. With both shift keys held,
    // releasing the left one keeps VK_SHIFT down because the right one still has 0x80.
    bool any = false;
    for (UINT side : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU})
        if (GenericKey(side) == generic && (keys[side] & 0x80))
            any = true;
    SetKeyDown(keys, generic, any);
}

WPARAM MouseKeyFlags(const BYTE* keys)
{
    WPARAM f = 0;
    if (keys[VK_LBUTTON] & 0x80)
        f |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        f |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80)
        f |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        f |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        f |= MK_CONTROL;
    return f;
}

// The order 0, 1, 2 for left, right, middle also drives the message arithmetic in CookPointer. An
// index other than 0 or 1 is taken as the middle button.
UINT ButtonVk(int button) { return button == 0 ? VK_LBUTTON : button == 1 ? VK_RBUTTON : VK_MBUTTON; }

// The thread whose queue receives raw input: the capture holder's, else the
// one of the window under the pointer, else the focus or active window's.
DWORD InputThreadLocked(State& s, POINT pt, bool pointer)
{
    if (Window* c = s.Find(s.input.capture))
        return c->thread;
    // Keys, text, the wheel and focus loss come with pointer false, so after the capture check
    // they follow the focus even while the pointer is over another thread's window.
    if (pointer)
        if (Window* w = DeepestWindowAtLocked(pt, {}))
            return w->thread;
    if (Window* f = s.Find(s.input.focus))
        return f->thread;
    if (Window* a = s.Find(s.input.active))
        return a->thread;
    return Me();
}

void Enqueue(const RawInput& raw, bool pointer)
{
    State& s = State::Get();
    DWORD thread;
    {
        std::lock_guard lock(s.mutex);
        thread = InputThreadLocked(s, raw.pt, pointer);
        // A run of moves collapses into its last one, but a button between them starts a new run:
        // move A, move B, press, move C leaves B, press, C. The press thus keeps the position that
        // led up to it.
        ThreadQueue& q = s.Queue(thread);
        // Only the newest unread pointer move is kept.
        if (raw.kind == RawInput::PointerMove && !q.input.empty() && q.input.back().kind == RawInput::PointerMove)
            q.input.back() = raw;
        else
            q.input.push_back(raw);
        q.changed.notify_all();
    }
    WakeThreadWait(thread);
}

MSG MakeInputMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, const RawInput& raw)
{
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    // Cut to 32 bits, so message times wrap after about 49.7 days of milliseconds. The
    // double-click test uses the uncut raw.time.
    m.time = static_cast<DWORD>(raw.time);
    m.pt = raw.pt;
    return m;
}

// Accepts the null that LeaveDueLocked returns when nothing is due. The message is posted, so no
// window handler runs inside the caller.
void PostLeave(HWND hwnd)
{
    if (hwnd)
        PostMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
}

// Leave check from the stored hover window; deferred while the tracked window
// holds the capture. Returns the window to post WM_MOUSELEAVE to.
HWND LeaveDueLocked(State& s)
{
    HWND t = s.input.tracking;
    if (!t || t == s.input.capture)
        return nullptr;
    Window* tw = s.Find(t);
    if (!tw) {
        s.input.tracking = nullptr;
        return nullptr;
    }
    RECT client = ClientScreenRectLocked(tw);
    // The rectangle alone is not enough: a child or another window may cover the point, and then
    // hover names that window instead.
    bool inside = s.input.hover == t && PtInRect(&client, s.input.routedPt) && IsVisibleLocked(tw);
    if (inside)
        return nullptr;
    // Tracking is used up by one leave. The window has to call TrackMouseEvent again to hear of
    // the next one.
    s.input.tracking = nullptr;
    return t;
}

// Turns a raw move or button into at most one message; false means the input was used up on the
// way. The stages run in order: system move, target search, leave, activation, cursor, message.
// The lock is released around each SendMessageW because handlers can call back into these
// functions, and for the same reason the target is looked up again afterwards.
bool CookPointer(const RawInput& raw, MSG* out)
{
    State& s = State::Get();
    const POINT pt = raw.pt;
    const bool isButton = raw.kind == RawInput::Button;
    const bool isDown = isButton && raw.down;
    UINT baseMsg = WM_MOUSEMOVE;
    // The messages of a button come in threes from WM_LBUTTONDOWN: down, up, double click. The
    // release of the right button is 0x201 + 3 + 1 = 0x205, WM_RBUTTONUP.
    if (isButton)
        baseMsg = static_cast<UINT>(WM_LBUTTONDOWN + 3 * raw.button + (raw.down ? 0 : 1));

    HWND moving = nullptr;
    RECT moveStart{};
    POINT anchor{};
    HWND capture = nullptr;
    {
        std::lock_guard lock(s.mutex);
        ThreadQueue& q = s.Queue(Me());
        // Recorded ahead of the early returns, so a press eaten by a system move or a disabled
        // window still shows in GetKeyState.
        if (isButton)
            SetKeyDown(q.keyState, ButtonVk(raw.button), raw.down);
        if (s.input.moving && !s.Find(s.input.moving))
            s.input.moving = nullptr;
        // Copied before the left release clears the state, so the release that ends the move is
        // itself still eaten below.
        moving = s.input.moving;
        moveStart = s.input.moveStart;
        anchor = s.input.moveAnchor;
        if (moving && isButton && raw.button == 0 && !raw.down)
            s.input.moving = nullptr;
        if (!s.Find(s.input.capture))
            s.input.capture = nullptr;
        capture = s.input.capture;
    }
    // The position is worked out from the start of the move and not added up step by step, so
    // dropped moves cause no drift. With moveStart.left = 200 and anchor.x = 50, a pointer at 80
    // puts the window at 230.
    if (moving) {
        // The system move eats the pointer input until the left button is up.
        if (raw.kind == RawInput::PointerMove)
            SetWindowPos(moving, nullptr, moveStart.left + pt.x - anchor.x, moveStart.top + pt.y - anchor.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    }

    {
        std::lock_guard lock(s.mutex);
        s.input.routedPt = pt;
    }
    HWND target = nullptr;
    LRESULT hit = HTCLIENT;
    // The capture holder gets the input without a hit test, and hit stays HTCLIENT. Hover still
    // follows the window really under the pointer, so the leave check is right once the capture
    // ends.
    if (capture) {
        target = capture;
        std::lock_guard lock(s.mutex);
        Window* under = DeepestWindowAtLocked(pt, {});
        s.input.hover = under ? under->hwnd : nullptr;
    } else {
        // A window that answers HTTRANSPARENT is excluded and the search runs again, which finds
        // the window behind it. The round limit keeps a long stack of such windows from holding up
        // the input.
        std::vector<HWND> excluded;
        for (int guard = 0; guard < 64; ++guard) {
            {
                std::lock_guard lock(s.mutex);
                Window* w = DeepestWindowAtLocked(pt, excluded);
                target = w ? w->hwnd : nullptr;
            }
            if (!target)
                break;
            hit = SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
            if (hit != HTTRANSPARENT)
                break;
            excluded.push_back(target);
            // Cleared so that running out of rounds ends with no target and not with the last
            // transparent window.
            target = nullptr;
        }
        std::lock_guard lock(s.mutex);
        // Only a client hit counts as hovering. Moving from the client area onto the frame
        // therefore makes a leave due.
        s.input.hover = (target && hit == HTCLIENT) ? target : nullptr;
    }
    HWND leave;
    {
        std::lock_guard lock(s.mutex);
        leave = LeaveDueLocked(s);
    }
    // Posted before the return for a missing target, so a pointer that has left all the program's
    // windows still produces WM_MOUSELEAVE.
    PostLeave(leave);
    if (!target)
        return false;
    DWORD targetExStyle = 0;
    HWND top = nullptr;
    {
        std::lock_guard lock(s.mutex);
        // The WM_NCHITTEST handler may have destroyed the target, so the handle is resolved again.
        Window* w = s.Find(target);
        // A disabled window (or one inside a disabled parent) takes no input.
        if (!w || !IsEnabledChainLocked(w))
            return false;
        Window* t = TopLevelOfLocked(w);
        top = t->hwnd;
        targetExStyle = t->exStyle;
    }
    // A press in an inactive top-level window asks the target first. MA_ACTIVATE activates and
    // keeps the press, MA_ACTIVATEANDEAT activates and drops it, and MA_NOACTIVATEANDEAT just
    // drops it. WS_EX_NOACTIVATE blocks the activation but does not change whether the press is
    // dropped.
    if (!capture && isDown && top != GetActiveWindow()) {
        LRESULT ma = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hit, baseMsg));
        if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) && !(targetExStyle & WS_EX_NOACTIVATE))
            Activate(top, WA_CLICKACTIVE);
        if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT || !IsWindow(target))
            return false;
    }
    // Skipped under capture, so the holder keeps its cursor while a drag passes over other
    // windows.
    if (!capture) {
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, baseMsg));
        if (!IsWindow(target))
            return false;
    }

    std::lock_guard lock(s.mutex);
    Window* w = s.Find(target);
    if (!w)
        return false;
    ThreadQueue& q = s.Queue(Me());
    if (capture || hit == HTCLIENT) {
        // Client coordinates can be negative while the mouse is captured: a pointer at x = 90 with
        // the origin at 100 gives -10, packed into 16 bits as 0xFFF6. Readers must take the halves
        // as signed.
        POINT origin = ClientOriginLocked(w);
        UINT msg = baseMsg;
        // A second press counts as a double click if the class has CS_DBLCLKS and window, button,
        // time and distance all match. Presses at 1000 and 1500 ms still pair up; 1501 ms is too
        // late and starts a new first click.
        if (isDown) {
            InputState& in = s.input;
            const bool dblClass = (w->cls->style & CS_DBLCLKS) != 0;
            if (dblClass && in.lastClickWindow == target && in.lastClickButton == raw.button &&
                raw.time - in.lastClickTime <= static_cast<uint64_t>(kDoubleClickMs) &&
                std::abs(pt.x - in.lastClickPt.x) <= kDoubleClickHalfWidth &&
                std::abs(pt.y - in.lastClickPt.y) <= kDoubleClickHalfHeight) {
                msg = baseMsg + 2; // WM_xBUTTONDBLCLK
                // Forgetting the click makes a third quick press a plain one, so three presses
                // give down, double click, down.
                in.lastClickWindow = nullptr;
            } else {
                in.lastClickWindow = target;
                in.lastClickButton = raw.button;
                in.lastClickTime = raw.time;
                in.lastClickPt = pt;
            }
        }
        *out = MakeInputMessage(target, msg, MouseKeyFlags(q.keyState), MAKELPARAM(pt.x - origin.x, pt.y - origin.y),
                                raw);
    } else {
        // Non-client messages carry the hit code in wParam and screen coordinates in lParam,
        // unlike the client messages above. Presses here are not recorded for the double-click
        // test.
        UINT msg = WM_NCMOUSEMOVE;
        if (isButton)
            msg = static_cast<UINT>(WM_NCLBUTTONDOWN + 3 * raw.button + (raw.down ? 0 : 1));
        *out = MakeInputMessage(target, msg, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y), raw);
    }
    return true;
}

bool CookKeyboard(const RawInput& raw, MSG* out)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    ThreadQueue& q = s.Queue(Me());
    bool wasDown = false;
    UINT generic = GenericKey(raw.vk);
    if (raw.kind == RawInput::Key) {
        // Read before UpdateKeyPair overwrites it. As the generic key is tested, pressing the
        // right shift while the left is held counts as a repeat.
        wasDown = (q.keyState[generic & 0xFF] & 0x80) != 0;
        UpdateKeyPair(q.keyState, raw.vk, raw.down);
    }
    // Looked up after the key table has changed, so a key pressed while no window can take it
    // still shows in GetKeyState.
    Window* f = s.Find(s.input.focus);
    if (!f || !IsEnabledChainLocked(f))
        return false;
    if (raw.kind == RawInput::Char) {
        *out = MakeInputMessage(f->hwnd, WM_CHAR, static_cast<WPARAM>(raw.ch), 1, raw);
        return true;
    }
    const bool alt = (q.keyState[VK_MENU] & 0x80) != 0;
    // System keys are Alt itself, F10, and other keys while Alt is down. If Alt is released before
    // X, the release of X arrives as a plain WM_KEYUP, because the table already shows Alt up.
    const bool sys = (alt && generic != VK_MENU) || generic == VK_F10 || (generic == VK_MENU);
    UINT msg = raw.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low bits hold a repeat count of 1, bit 30 the previous state and bit 31 the release. A
    // first press gives 1, a repeat 0x40000001 and a release 0xC0000001.
    LPARAM lp = 1;
    if (!raw.down)
        lp |= static_cast<LPARAM>(0xC0000000u);
    else if (wasDown)
        lp |= static_cast<LPARAM>(0x40000000u);
    *out = MakeInputMessage(f->hwnd, msg, generic, lp, raw);
    // Keeps the character that came with the press, since the key message has no room for it. The
    // time is the message's own cut value, so the two can be matched.
    if (raw.down) {
        q.lastKey.vk = generic;
        q.lastKey.time = out->time;
        q.lastKey.ch = raw.ch;
        q.lastKey.valid = true;
    }
    return true;
}

bool CookWheel(const RawInput& raw, MSG* out)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    ThreadQueue& q = s.Queue(Me());
    // The wheel goes to the focus, or to the active window when there is none, and not to the
    // window under the pointer. The pointer position still travels in lParam.
    Window* target = s.Find(s.input.focus);
    if (!target)
        target = s.Find(s.input.active);
    if (!target || !IsEnabledChainLocked(target))
        return false;
    // Limited to what the 16-bit high word can hold: 40000 becomes 32767 instead of wrapping to
    // -25536. A delta of -120 is stored as 0xFF88.
    int delta = std::clamp(raw.delta, -32768, 32767);
    *out = MakeInputMessage(target->hwnd, WM_MOUSEWHEEL,
                            MAKEWPARAM(MouseKeyFlags(q.keyState), static_cast<WORD>(static_cast<SHORT>(delta))),
                            MAKELPARAM(raw.pt.x, raw.pt.y), raw);
    return true;
}

// Another application became active: the program loses the capture (a drag
// in progress ends with WM_CAPTURECHANGED), the activation and the focus.
void FocusOutOfProgram()
{
    ReleaseCapture();
    State& s = State::Get();
    HWND active;
    HWND focus;
    {
        // Both handles are cleared before any message goes out, so a handler that asks for the
        // active window or the focus already gets null.
        std::lock_guard lock(s.mutex);
        active = s.input.active;
        focus = s.input.focus;
        s.input.active = nullptr;
        s.input.focus = nullptr;
    }
    if (active) {
        SendMessageW(active, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(active, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    }
    if (focus)
        SendMessageW(focus, WM_KILLFOCUS, 0, 0);
}

} // namespace

// Searches the top-level windows front to back, settles on the first that contains the point, then
// goes down one child level per round. A child is reached through its parent's client area, so a
// part that sticks out of it is not hit. The caller holds the state lock.
Window* DeepestWindowAtLocked(POINT pt, const std::vector<HWND>& excluded)
{
    State& s = State::Get();
    auto isExcluded = [&](const Window* w) {
        return std::find(excluded.begin(), excluded.end(), w->hwnd) != excluded.end();
    };
    for (Window* top : s.topLevels) {
        // A disabled top-level window is not skipped: it still covers what lies behind it, and
        // CookPointer then drops the input.
        if (!(top->style & WS_VISIBLE) || (top->style & WS_MINIMIZE) || top->dead || isExcluded(top))
            continue;
        if (!PtInRect(&top->rect, pt))
            continue;
        // A point inside the rectangle but outside the shape falls through to the window behind.
        // Without a shape function the rectangle alone decides.
        if (top->shapeContains && !top->shapeContains(pt))
            continue;
        Window* cur = top;
        for (;;) {
            RECT client = ClientScreenRectLocked(cur);
            if (!PtInRect(&client, pt))
                break;
            Window* next = nullptr;
            bool blocked = false;
            // The first visible child under the point ends the scan even when it is disabled, so
            // siblings behind it are not tried. An excluded child is passed over, which gives
            // those siblings a chance.
            for (Window* c : cur->children) {
                if (!(c->style & WS_VISIBLE) || isExcluded(c))
                    continue;
                RECT cr = WindowScreenRectLocked(c);
                if (!PtInRect(&cr, pt))
                    continue;
                if (c->style & WS_DISABLED)
                    blocked = true; // the point belongs to the parent
                else
                    next = c;
                break;
            }
            if (blocked || !next)
                break;
            cur = next;
        }
        return cur;
    }
    return nullptr;
}

// True means *out holds a message; false means the input was consumed and *out was not written.
// The key state used is the calling thread's, so this has to run on the thread whose queue held
// the input.
bool CookInput(const RawInput& raw, MSG* out)
{
    switch (raw.kind) {
    case RawInput::PointerMove:
    case RawInput::Button: return CookPointer(raw, out);
    case RawInput::Wheel: return CookWheel(raw, out);
    case RawInput::Key:
    case RawInput::Char: return CookKeyboard(raw, out);
    case RawInput::FocusOut: FocusOutOfProgram(); return false;
    case RawInput::Cooked: *out = raw.cooked; return true;
    }
    return false;
}

// Repeats the leave test without a new move, for when windows or the capture changed under a
// resting pointer. Hover comes from geometry alone here, as no WM_NCHITTEST is sent while the lock
// is held.
void CheckMouseLeave()
{
    State& s = State::Get();
    HWND leave;
    {
        std::lock_guard lock(s.mutex);
        if (s.input.tracking && s.input.tracking != s.input.capture) {
            // The pointer may have moved since the last routed move.
            Window* under = DeepestWindowAtLocked(s.input.routedPt, {});
            if (!under || under->hwnd != s.input.hover)
                s.input.hover = under ? under->hwnd : nullptr;
        }
        leave = LeaveDueLocked(s);
    }
    PostLeave(leave);
}

// Activates the top-level window that holds hwnd: the old window is told first, then the new one
// is raised and told. Returns the previously active window, or null when there was none or the
// request was refused, so null alone does not mean failure.
HWND Activate(HWND hwnd, WORD how)
{
    State& s = State::Get();
    HWND prev;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return nullptr;
        w = TopLevelOfLocked(w);
        if ((w->style & WS_DISABLED) || w->destroying)
            return nullptr;
        hwnd = w->hwnd;
        prev = s.input.active;
        if (prev == hwnd)
            return prev;
        // Set before the messages go out, so the handlers of the old window already see the new
        // one as active.
        s.input.active = hwnd;
    }
    if (prev && IsWindow(prev)) {
        SendMessageW(prev, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(prev, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // A handler of the old window may have activated another window or destroyed this one. Going
    // on would announce an activation that no longer holds.
    if (GetActiveWindow() != hwnd || !IsWindow(hwnd))
        return prev;
    bool raised = true;
    {
        // Raised already when only its own pop-ups are above it.
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        for (Window* t : s.topLevels) {
            if (t == w)
                break;
            // The whole owner chain is followed, so a pop-up of a pop-up also counts as the
            // window's own. Hidden windows above it do not matter; a visible foreign one makes the
            // raise necessary.
            bool owned = false;
            for (Window* o = t->owner; o; o = o->owner)
                owned = owned || o == w;
            if (!owned && (t->style & WS_VISIBLE))
                raised = false;
        }
    }
    if (!raised)
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(prev));
    // The focus never stays in a window that is no longer active.
    bool focusInPrev = false;
    bool suppressed = false;
    {
        std::lock_guard lock(s.mutex);
        Window* f = s.Find(s.input.focus);
        focusInPrev = f && prev && TopLevelOfLocked(f)->hwnd == prev;
        // SetFocus raises this counter around its own call to Activate, because it moves the focus
        // itself right after. Dropping it here as well would send the old window a WM_KILLFOCUS
        // that names no successor.
        suppressed = s.input.suppressActivateFocus > 0;
    }
    if (focusInPrev && !suppressed)
        SetFocus(nullptr);
    return prev;
}

void BeginSystemMove(HWND hwnd)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* w = s.Find(hwnd);
    // Tests the state as fed by the backend, not the thread's own table, which lags behind unread
    // input. If the button is already up, no later release would come to end the move.
    if (!w || !(s.input.asyncKeys[VK_LBUTTON] & 0x80))
        return;
    w = TopLevelOfLocked(w);
    s.input.moving = w->hwnd;
    // CookPointer adds the distance from this point to moveStart, so both are taken together under
    // one lock.
    s.input.moveAnchor = s.input.cursor;
    s.input.moveStart = w->rect;
}

// Takes a window that is going away out of the input state. It must run while Find still knows the
// handle, or it does nothing. Decisions are gathered under the lock and the messages are sent
// after it is released.
void OnWindowDestroyedInput(HWND hwnd)
{
    State& s = State::Get();
    HWND captureLoser = nullptr;
    bool focusInTree = false;
    bool wasActive = false;
    HWND parent = nullptr;
    HWND owner = nullptr;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return;
        // Null and unknown handles count as outside the tree, so unset fields need no check of
        // their own.
        auto inTree = [&](HWND h) {
            Window* x = s.Find(h);
            return x && InTreeLocked(w, x);
        };
        if (inTree(s.input.capture)) {
            captureLoser = s.input.capture;
            s.input.capture = nullptr;
        }
        if (inTree(s.input.tracking))
            s.input.tracking = nullptr;
        if (inTree(s.input.hover))
            s.input.hover = nullptr;
        if (inTree(s.input.moving))
            s.input.moving = nullptr;
        if (inTree(s.input.lastClickWindow))
            s.input.lastClickWindow = nullptr;
        focusInTree = inTree(s.input.focus);
        wasActive = !w->parent && s.input.active == hwnd;
        // A parent that is being destroyed too is passed over, as it would lose the focus again at
        // once.
        if (w->parent && !w->parent->destroying)
            parent = w->parent->hwnd;
        if (w->owner && !w->owner->destroying && (w->owner->style & WS_VISIBLE) && !(w->owner->style & WS_DISABLED))
            owner = w->owner->hwnd;
    }
    if (captureLoser)
        SendMessageW(captureLoser, WM_CAPTURECHANGED, 0, 0);
    if (wasActive) {
        if (owner) {
            Activate(owner, WA_ACTIVE);
        } else {
            {
                std::lock_guard lock(s.mutex);
                s.input.active = nullptr;
            }
            SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0);
            SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
        }
    } else if (focusInTree && parent) {
        SetFocus(parent);
    }
    // Last check for a focus left in the tree: the branch without an owner does not touch it, and
    // a handler may have set it back during the messages above.
    bool stillInTree = false;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        Window* f = s.Find(s.input.focus);
        stillInTree = w && f && InTreeLocked(w, f);
    }
    if (stillInTree)
        SetFocus(nullptr);
}

void OnWindowHiddenOrDisabled(HWND hwnd)
{
    State& s = State::Get();
    bool focusInTree = false;
    bool hidden = false;
    bool wasActive = false;
    HWND parent = nullptr;
    HWND owner = nullptr;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w)
            return;
        Window* f = s.Find(s.input.focus);
        focusInTree = f && InTreeLocked(w, f);
        // A minimized top-level window counts as hidden although it keeps WS_VISIBLE.
        hidden = !(w->style & WS_VISIBLE) || (!w->parent && (w->style & WS_MINIMIZE));
        // Disabling alone does not move the activation; a disabled window can stay active and
        // loses just the focus.
        wasActive = hidden && !w->parent && s.input.active == hwnd;
        if (w->parent && IsVisibleLocked(w->parent) && IsEnabledChainLocked(w->parent))
            parent = w->parent->hwnd;
        if (w->owner && (w->owner->style & WS_VISIBLE) && !(w->owner->style & WS_DISABLED))
            owner = w->owner->hwnd;
    }
    if (wasActive) {
        if (owner) {
            Activate(owner, WA_ACTIVE);
        } else {
            {
                std::lock_guard lock(s.mutex);
                s.input.active = nullptr;
            }
            SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0);
            SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
            if (focusInTree)
                SetFocus(nullptr);
        }
        return;
    }
    // A hidden child hands the focus to its parent if that is visible and enabled. A window that
    // was merely disabled leaves no window focused.
    if (focusInTree)
        SetFocus(hidden && parent ? parent : nullptr);
}

} // namespace veltrano::user

using namespace veltrano::user;
namespace clk = veltrano::clock;

// --- the feed ---------------------------------------------------------------------

namespace veltrano::backend {

void FeedPointerMove(POINT screen)
{
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        // Updated at once while the move waits in a queue, so GetCursorPos can be ahead of the
        // last position routed to a window.
        s.input.cursor = screen;
    }
    RawInput raw;
    raw.kind = RawInput::PointerMove;
    raw.pt = screen;
    raw.time = clk::NowMs();
    Enqueue(raw, true);
}

void FeedButton(MouseButton button, bool down, POINT screen)
{
    State& s = State::Get();
    bool moved;
    {
        std::lock_guard lock(s.mutex);
        moved = s.input.cursor.x != screen.x || s.input.cursor.y != screen.y;
    }
    // A release (or press) often comes without a motion event to its point.
    if (moved)
        FeedPointerMove(screen);
    const int index = static_cast<int>(button);
    {
        std::lock_guard lock(s.mutex);
        // The asynchronous table changes when the event is fed, the thread's own table when
        // CookPointer handles it. Until then GetAsyncKeyState and GetKeyState can differ.
        SetKeyDown(s.input.asyncKeys, ButtonVk(index), down);
    }
    RawInput raw;
    raw.kind = RawInput::Button;
    raw.pt = screen;
    raw.button = index;
    raw.down = down;
    raw.time = clk::NowMs();
    Enqueue(raw, true);
}

void FeedWheel(int delta, POINT screen)
{
    RawInput raw;
    raw.kind = RawInput::Wheel;
    raw.pt = screen;
    raw.delta = delta;
    raw.time = clk::NowMs();
    Enqueue(raw, false);
}

void FeedKey(unsigned vk, bool down, char32_t character)
{
    // The accepted codes are 1 to 0xFE; others are dropped before they can index the key table.
    if (vk == 0 || vk > 0xFE)
        return;
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        UpdateKeyPair(s.input.asyncKeys, vk, down);
    }
    RawInput raw;
    raw.kind = RawInput::Key;
    raw.vk = vk;
    raw.down = down;
    // A value beyond the last Unicode code point becomes 0, and the key press itself still goes
    // through.
    raw.ch = character <= 0x10FFFF ? character : 0;
    raw.time = clk::NowMs();
    Enqueue(raw, false);
}

void FeedText(const std::wstring& text)
{
    for (wchar_t c : text) {
        char32_t ch = static_cast<char32_t>(c);
        // 0xD800 to 0xDFFF are surrogate halves. Skipping one drops that element alone; the rest
        // of the text is still queued, one entry per character.
        if (ch == 0 || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            continue; // not a character
        RawInput raw;
        raw.kind = RawInput::Char;
        raw.ch = ch;
        raw.time = clk::NowMs();
        Enqueue(raw, false);
    }
}

// Queued and not handled here, so input already waiting in that queue is delivered first and the
// messages are sent by the thread that reads it.
void FeedFocusOut()
{
    RawInput raw;
    raw.kind = RawInput::FocusOut;
    raw.time = clk::NowMs();
    Enqueue(raw, false);
}

void FeedTopLevelMoved(HWND hwnd, POINT topLeft)
{
    State& s = State::Get();
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || w->parent)
            return;
        // For another thread's window the stored rectangle is shifted and no message is sent from
        // here. With left = 10 and a new x of 25 it moves by 15 and keeps its size.
        if (w->thread != GetCurrentThreadId()) {
            OffsetRect(&w->rect, topLeft.x - w->rect.left, topLeft.y - w->rect.top);
            return;
        }
    }
    SetWindowPos(hwnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FeedCloseRequest(HWND hwnd)
{
    if (IsWindow(hwnd))
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FeedTopLevelIconic(HWND hwnd, bool iconic)
{
    // A report that matches the window's present state is ignored, so minimizing from inside the
    // program does not post a second command when the backend echoes it.
    if (IsWindow(hwnd) && (IsIconic(hwnd) != FALSE) != iconic)
        PostMessageW(hwnd, WM_SYSCOMMAND, iconic ? SC_MINIMIZE : SC_RESTORE, 0);
}

} // namespace veltrano::backend

// --- capture and tracking ------------------------------------------------------------

HWND SetCapture(HWND hwnd)
{
    State& s = State::Get();
    HWND prev;
    {
        std::lock_guard lock(s.mutex);
        // A holder that no longer exists is reported as null and gets no message.
        prev = s.Find(s.input.capture) ? s.input.capture : nullptr;
        Window* w = s.Find(hwnd);
        if (!w || w->destroying)
            return prev;
        if (prev == hwnd)
            return prev;
        // Stored before WM_CAPTURECHANGED is sent, so the old holder's handler sees the new one in
        // GetCapture as well as in lParam.
        s.input.capture = hwnd;
    }
    if (prev)
        SendMessageW(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    CheckMouseLeave();
    return prev;
}

BOOL ReleaseCapture()
{
    State& s = State::Get();
    HWND prev;
    {
        std::lock_guard lock(s.mutex);
        prev = s.Find(s.input.capture) ? s.input.capture : nullptr;
        s.input.capture = nullptr;
    }
    if (prev)
        SendMessageW(prev, WM_CAPTURECHANGED, 0, 0);
    // A leave put off while the tracked window held the capture may be due now, and no pointer
    // move need follow to trigger it.
    CheckMouseLeave();
    return TRUE;
}

HWND GetCapture()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return s.Find(s.input.capture) ? s.input.capture : nullptr;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    if (!tme || tme->cbSize < sizeof(TRACKMOUSEEVENT))
        return FALSE;
    State& s = State::Get();
    HWND leave = nullptr;
    {
        std::lock_guard lock(s.mutex);
        // A query answers by overwriting the caller's flags and window, and starts no tracking.
        if (tme->dwFlags & TME_QUERY) {
            tme->dwFlags = s.Find(s.input.tracking) ? TME_LEAVE : 0;
            tme->hwndTrack = tme->dwFlags ? s.input.tracking : nullptr;
            return TRUE;
        }
        if (!s.Find(tme->hwndTrack))
            return FALSE;
        // Cancelling for a window that is not the tracked one changes nothing and still returns
        // TRUE.
        if (tme->dwFlags & TME_CANCEL) {
            if ((tme->dwFlags & TME_LEAVE) && s.input.tracking == tme->hwndTrack)
                s.input.tracking = nullptr;
            return TRUE;
        }
        if (tme->dwFlags & TME_LEAVE) {
            // There is one tracked window at a time. A new request replaces the old one, which
            // then gets no leave message.
            s.input.tracking = tme->hwndTrack;
            // Outside already: the leave is posted at once.
            leave = LeaveDueLocked(s);
        }
    }
    PostLeave(leave);
    return TRUE;
}

// --- cursor and pointer ------------------------------------------------------------------

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    *point = s.input.cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    POINT pt{x, y};
    // Fed like a move from the user, so windows get their hit test, cursor and move messages for
    // the new place too.
    veltrano::backend::FeedPointerMove(pt);
    veltrano::backend::CurrentBackend().PointerWarped(pt);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    State& s = State::Get();
    HCURSOR prev;
    {
        std::lock_guard lock(s.mutex);
        prev = s.input.cursorShape;
        s.input.cursorShape = cursor;
    }
    // The backend is called with the lock released, and only on a real change, since WM_SETCURSOR
    // handlers may set the same cursor on each move.
    if (prev != cursor)
        veltrano::backend::CurrentBackend().CursorChanged(cursor);
    return prev;
}

HCURSOR GetCursor()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return s.input.cursorShape;
}

HWND WindowFromPoint(POINT point)
{
    State& s = State::Get();
    std::vector<HWND> excluded;
    for (int guard = 0; guard < 64; ++guard) {
        HWND target = nullptr;
        bool ownThread = false;
        {
            std::lock_guard lock(s.mutex);
            Window* w = DeepestWindowAtLocked(point, excluded);
            if (!w)
                return nullptr;
            target = w->hwnd;
            ownThread = w->thread == GetCurrentThreadId();
        }
        // Only windows of the calling thread are asked whether they are transparent; a window of
        // another thread is returned as found, so this call does not wait for that thread.
        if (!ownThread || SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTTRANSPARENT)
            return target;
        excluded.push_back(target);
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    Window* p = s.Find(parent);
    if (!p)
        return nullptr;
    // The point is in the parent's client coordinates, which start at 0,0. Outside them the result
    // is null, and inside them with no matching child it is the parent itself. Grandchildren are
    // not searched.
    RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!PtInRect(&client, point))
        return nullptr;
    for (Window* c : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (PtInRect(&c->rect, point))
            return c->hwnd;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }

UINT GetDoubleClickTime() { return kDoubleClickMs; }

// --- keys ------------------------------------------------------------------------------

SHORT GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 0xFF)
        return 0;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return (s.input.asyncKeys[vk] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetKeyState(int vk)
{
    if (vk < 0 || vk > 0xFF)
        return 0;
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    BYTE k = s.Queue(GetCurrentThreadId()).keyState[vk];
    // A held key with its toggle on, 0x81, becomes 0x8001, which is negative as a SHORT; a toggle
    // alone gives 1. Callers can test the sign for held and the low bit for the toggle.
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// --- focus and activation ----------------------------------------------------------------

HWND SetFocus(HWND hwnd)
{
    State& s = State::Get();
    HWND prev;
    if (!hwnd) {
        {
            std::lock_guard lock(s.mutex);
            prev = s.input.focus;
            s.input.focus = nullptr;
        }
        if (prev && IsWindow(prev))
            SendMessageW(prev, WM_KILLFOCUS, 0, 0);
        return prev;
    }
    HWND top;
    HWND active;
    {
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        // Windows of other threads are refused, as are disabled and dying ones. The null result
        // looks the same as having had no focus before.
        if (!w || w->destroying || (w->style & WS_DISABLED) || w->thread != GetCurrentThreadId())
            return nullptr;
        prev = s.input.focus;
        if (prev == hwnd)
            return prev;
        top = TopLevelOfLocked(w)->hwnd;
        active = s.input.active;
    }
    // The focus has to lie in the active window, so its top-level window is activated first.
    if (top != active) {
        {
            std::lock_guard lock(s.mutex);
            ++s.input.suppressActivateFocus;
        }
        Activate(top, WA_ACTIVE);
        std::lock_guard lock(s.mutex);
        --s.input.suppressActivateFocus;
        // Activation runs handlers that may destroy the window or activate another. They may also
        // set the focus themselves, so prev is read again below.
        if (!s.Find(hwnd) || s.input.active != top)
            return nullptr;
        prev = s.input.focus;
        if (prev == hwnd)
            return prev;
    }
    // The new window is the focus already while the old one hears of its
    // loss, so a handler that moves the focus again sees a settled state.
    {
        std::lock_guard lock(s.mutex);
        s.input.focus = hwnd;
    }
    if (prev && IsWindow(prev))
        SendMessageW(prev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    {
        std::lock_guard lock(s.mutex);
        // The WM_KILLFOCUS handler moved the focus elsewhere. Sending WM_SETFOCUS now would tell a
        // window it has a focus it already lost.
        if (s.input.focus != hwnd)
            return prev;
        if (!s.Find(hwnd)) {
            s.input.focus = nullptr;
            return prev;
        }
    }
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(prev), 0);
    return prev;
}

HWND GetFocus()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return s.Find(s.input.focus) ? s.input.focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    {
        State& s = State::Get();
        std::lock_guard lock(s.mutex);
        Window* w = s.Find(hwnd);
        if (!w || w->thread != GetCurrentThreadId())
            return nullptr;
    }
    HWND prev = GetActiveWindow();
    Activate(hwnd, WA_ACTIVE);
    return prev;
}

HWND GetActiveWindow()
{
    State& s = State::Get();
    std::lock_guard lock(s.mutex);
    return s.Find(s.input.active) ? s.input.active : nullptr;
}

// The state holds no separate foreground window, so this is null once FocusOutOfProgram has
// cleared the active one.
HWND GetForegroundWindow() { return GetActiveWindow(); }

// The first activation returns null although it worked, because no window was active before. The
// second test catches that case.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || GetActiveWindow() == hwnd ? TRUE : FALSE; }
