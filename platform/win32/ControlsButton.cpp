// "Button": push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons.

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Pen.h"
#include "platform/win32/ControlsInternal.h"

#include <vector>

namespace veltrano::controls {

namespace {

// One per button, allocated in WM_NCCREATE and deleted in WM_NCDESTROY. `tracking` and `pushed`
// differ during a mouse press: sliding off the button clears `pushed`, while `tracking` stays set
// so that sliding back presses it again.
struct ButtonState {
    // The handle from WM_SETFONT, never deleted here. Null means the default font is used, and
    // WM_GETFONT then reports null.
    HFONT font = nullptr;
    UINT check = BST_UNCHECKED;
    bool pushed = false;   // shown pressed
    bool tracking = false; // a press by the mouse is in progress
    // Set when Space went down on this button, so that a key release whose press happened
    // elsewhere does not click it.
    bool spaceDown = false;
    bool focused = false;
};

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }
// Read at every use: owner-drawn re-skinning changes the style word later.
DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsCheckType(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Disabled when its own flag is off or any ancestor up to its top-level is.
bool LooksDisabled(HWND hwnd)
{
    // The walk ends with the first window that is not a child, so an owner is not asked. A button
    // whose own flag is on still looks disabled inside a disabled dialog.
    for (HWND w = hwnd; w; w = (::GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr)
        if (!::IsWindowEnabled(w))
            return true;
    return false;
}

// Hands the drawing to the parent through WM_DRAWITEM. `dis` lives on this stack frame, so the
// parent can use the pointer only while it handles the message. ODS_DISABLED reflects the button's
// own flag, not that of its ancestors.
void DrawOwner(HWND hwnd, HDC hdc, ButtonState* s, UINT action)
{
    HWND parent = ::GetParent(hwnd);
    if (!parent)
        return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    if (s->pushed)
        dis.itemState |= ODS_SELECTED;
    if (s->focused)
        dis.itemState |= ODS_FOCUS;
    if (!::IsWindowEnabled(hwnd))
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    ::GetClientRect(hwnd, &dis.rcItem);
    ::SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawLabel(HWND hwnd, HDC hdc, RECT r, UINT format, bool disabled)
{
    const std::wstring text = WindowText(hwnd);
    if (text.empty())
        return;
    // An enabled label keeps the text colour already in the DC, which may be the one the parent
    // chose.
    if (disabled)
        ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void DrawPush(HWND hwnd, HDC hdc, ButtonState* s, RECT client, bool disabled)
{
    // The parent is still asked, but whatever it sets for text colour and background mode is
    // overridden by the calls that follow.
    HBRUSH brush = RequestColours(hwnd, hdc, WM_CTLCOLORBTN);
    (void)brush; // a push button keeps its face colour, as on the platform
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    ::FillRect(hdc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    RECT r = client;
    const bool isDefault = TypeOf(hwnd) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        ::FrameRect(hdc, &r, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawButtonEdge(hdc, r, s->pushed);
    // Only the label moves by a pixel when pressed; the focus frame is measured from `client` and
    // stays where it is.
    RECT text = client;
    if (s->pushed)
        OffsetRect(&text, 1, 1);
    DrawLabel(hwnd, hdc, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, disabled);
    if (s->focused) {
        RECT f = client;
        InflateRect(&f, -4, -4);
        DrawFocusFrame(hdc, f);
    }
}

void DrawMark(HWND hwnd, HDC hdc, ButtonState* s, RECT client, bool disabled, bool radio)
{
    HBRUSH brush = RequestColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    if (brush)
        ::FillRect(hdc, &client, brush);
    const int box = 13;
    // Centres the box vertically: in a client area 20 high, (20 - 13) / 2 = 3, so it covers rows 3
    // to 15.
    const int top = client.top + (client.bottom - client.top - box) / 2;
    RECT mark{client.left, top, client.left + box, top + box};
    const bool face = s->pushed || disabled;
    if (radio) {
        Gdiplus::Graphics g(hdc);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const COLORREF fill = ::GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW);
        Gdiplus::SolidBrush back(Gdiplus::Color(255, GetRValue(fill), GetGValue(fill), GetBValue(fill)));
        // The half-pixel inset leaves room for the ring's one-pixel pen: the ellipse runs from 0.5
        // to 12.5 and its stroke from 0 to 13, exactly the box.
        g.FillEllipse(&back, Gdiplus::RectF(mark.left + 0.5f, mark.top + 0.5f, box - 1.0f, box - 1.0f));
        const COLORREF edge = ::GetSysColor(COLOR_BTNSHADOW);
        Gdiplus::Pen ring(Gdiplus::Color(255, GetRValue(edge), GetGValue(edge), GetBValue(edge)), 1.0f);
        g.DrawEllipse(&ring, Gdiplus::RectF(mark.left + 0.5f, mark.top + 0.5f, box - 1.0f, box - 1.0f));
        if (s->check == BST_CHECKED) {
            const COLORREF dot = ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
            Gdiplus::SolidBrush b(Gdiplus::Color(255, GetRValue(dot), GetGValue(dot), GetBValue(dot)));
            // A dot 5 wide with 4 on either side makes up the 13 of the box.
            g.FillEllipse(&b, Gdiplus::RectF(mark.left + 4.0f, mark.top + 4.0f, 5.0f, 5.0f));
        }
    } else {
        ::FillRect(hdc, &mark, ::GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW));
        ::FrameRect(hdc, &mark, ::GetSysColorBrush(COLOR_BTNSHADOW));
        if (s->check != BST_UNCHECKED) {
            const COLORREF c = ::GetSysColor(s->check == BST_INDETERMINATE || disabled ? COLOR_GRAYTEXT
                                                                                        : COLOR_WINDOWTEXT);
            // A tick of three-pixel-thick strokes: down-right, then up-right.
            for (int i = 0; i < 7; ++i) {
                const int x = mark.left + 3 + i;
                // Relative to the box, y runs 5, 6, 7 for i = 0 to 2 and then 6, 5, 4, 3 for i = 3
                // to 6, while x goes from 3 to 9. With the thickness added the tick fills rows 3
                // to 9, so it keeps three pixels clear on each side.
                const int y = i < 3 ? mark.top + 5 + i : mark.top + 7 - (i - 2);
                for (int t = 0; t < 3; ++t)
                    ::SetPixel(hdc, x, y + t, c);
            }
        }
    }
    RECT text{mark.right + 4, client.top, client.right, client.bottom};
    DrawLabel(hwnd, hdc, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, disabled);
    if (s->focused) {
        SIZE extent{};
        const std::wstring label = WindowText(hwnd);
        ::GetTextExtentPoint32W(hdc, label.c_str(), static_cast<int>(label.size()), &extent);
        const int mid = (client.top + client.bottom) / 2;
        // Frames the label text with one pixel to spare, not the whole button. The lower half is
        // rounded up so that odd heights fit: with mid 10 and a height of 13 the frame runs from 3
        // to 18, which is 13 + 2 rows.
        RECT f{text.left - 1, mid - extent.cy / 2 - 1, text.left + extent.cx + 1, mid + (extent.cy + 1) / 2 + 1};
        if (!label.empty())
            DrawFocusFrame(hdc, f);
    }
}

void DrawGroup(HWND hwnd, HDC hdc, RECT client, bool disabled)
{
    HBRUSH brush = RequestColours(hwnd, hdc, WM_CTLCOLORSTATIC);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    const std::wstring text = WindowText(hwnd);
    SIZE extent{};
    if (!text.empty())
        ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
    RECT frame = client;
    // Lowers the frame by half a text line, so that its top edge runs through the middle of the
    // label.
    frame.top += tm.tmHeight / 2;
    // Two frames set off by one pixel diagonally, shadow first and highlight over it, look like an
    // etched line.
    RECT outer = frame, inner = frame;
    outer.right -= 1;
    outer.bottom -= 1;
    inner.left += 1;
    inner.top += 1;
    ::FrameRect(hdc, &outer, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::FrameRect(hdc, &inner, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    if (!text.empty()) {
        // Blanks the frame behind the label with two pixels to spare at each end. A text 40 wide
        // clears x 8 to 52 and is drawn from 10.
        RECT label{client.left + 8, client.top, client.left + 8 + extent.cx + 4, client.top + tm.tmHeight};
        ::FillRect(hdc, &label, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
        label.left += 2;
        DrawLabel(hwnd, hdc, label, DT_LEFT | DT_TOP | DT_SINGLELINE, disabled);
    }
}

void Draw(HWND hwnd, HDC hdc, ButtonState* s, UINT action)
{
    const DWORD type = TypeOf(hwnd);
    // Owner-drawn buttons leave before a font is selected or the colours are requested, so the
    // parent starts with the DC as it came.
    if (type == BS_OWNERDRAW) {
        DrawOwner(hwnd, hdc, s, action);
        return;
    }
    RECT client;
    ::GetClientRect(hwnd, &client);
    ::SelectObject(hdc, EffectiveFont(s->font));
    const bool disabled = LooksDisabled(hwnd);
    if (type == BS_GROUPBOX)
        DrawGroup(hwnd, hdc, client, disabled);
    else if (IsCheckType(type))
        DrawMark(hwnd, hdc, s, client, disabled, false);
    else if (IsRadioType(type))
        DrawMark(hwnd, hdc, s, client, disabled, true);
    else
        DrawPush(hwnd, hdc, s, client, disabled);
}

// State changes draw at once through a client DC, as on the platform.
void DrawNow(HWND hwnd, ButtonState* s, UINT action)
{
    // A hidden button can be skipped because callers store the new state first; WM_PAINT draws
    // from it once the window is shown.
    if (!::IsWindowVisible(hwnd))
        return;
    HDC hdc = ::GetDC(hwnd);
    if (!hdc)
        return;
    Draw(hwnd, hdc, s, action);
    ::ReleaseDC(hwnd, hdc);
}

void SetPushed(HWND hwnd, ButtonState* s, bool pushed)
{
    // Without this test each mouse move during a press and each auto-repeated Space would draw the
    // button again.
    if (s->pushed == pushed)
        return;
    s->pushed = pushed;
    DrawNow(hwnd, s, ODA_SELECT);
}

// The siblings in the same group as `hwnd`: from the WS_GROUP control at or
// before it up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND hwnd)
{
    std::vector<HWND> all;
    HWND parent = ::GetParent(hwnd);
    // Without a parent, or if the button is not among the parent's children, the group is the
    // button alone.
    if (!parent)
        return {hwnd};
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        all.push_back(c);
    size_t at = 0;
    while (at < all.size() && all[at] != hwnd)
        ++at;
    if (at == all.size())
        return {hwnd};
    // With children A (WS_GROUP), B, C, D (WS_GROUP), E, asking for C walks back to A and yields
    // A, B, C; asking for D yields D, E. If no WS_GROUP is met on the way back, the group starts
    // at the first child. Controls of other kinds are included, so callers must filter.
    size_t first = at;
    while (first > 0 && !(::GetWindowLongW(all[first], GWL_STYLE) & WS_GROUP))
        --first;
    std::vector<HWND> group;
    for (size_t i = first; i < all.size(); ++i) {
        if (i > first && (::GetWindowLongW(all[i], GWL_STYLE) & WS_GROUP))
            break;
        group.push_back(all[i]);
    }
    return group;
}

void SetCheck(HWND hwnd, ButtonState* s, UINT check)
{
    const DWORD type = TypeOf(hwnd);
    if (!IsCheckType(type) && !IsRadioType(type))
        return;
    // Values the type cannot show become checked: BST_INDETERMINATE on a two-state box turns into
    // BST_CHECKED, and so does 7 on any type.
    if (check > BST_INDETERMINATE || (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE))
        check = check ? BST_CHECKED : BST_UNCHECKED;
    if (s->check == check)
        return;
    s->check = check;
    DrawNow(hwnd, s, ODA_SELECT);
}

// A completed click: the automatic types change their check first, then the
// parent hears BN_CLICKED.
void Click(HWND hwnd, ButtonState* s)
{
    // The types without "AUTO" in their name keep their check here; changing it is left to the
    // parent's BN_CLICKED handler.
    const DWORD type = TypeOf(hwnd);
    if (type == BS_AUTOCHECKBOX) {
        SetCheck(hwnd, s, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (type == BS_AUTO3STATE) {
        // Cycles unchecked, checked, indeterminate and back: 0, 1, 2, 0.
        SetCheck(hwnd, s, (s->check + 1) % 3);
    } else if (type == BS_AUTORADIOBUTTON) {
        // Siblings are cleared by message, so a subclassed one gets to see it. BM_SETCHECK does
        // not notify, so the parent hears a single BN_CLICKED, from the button that was clicked.
        for (HWND other : GroupOf(hwnd)) {
            if (other != hwnd && (::GetWindowLongW(other, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                ::SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        SetCheck(hwnd, s, BST_CHECKED);
    }
    // The parent's handler may destroy the button, and `s` with it. Nothing may touch `s` after
    // this, which is why Click is the last thing its callers do.
    NotifyParent(hwnd, BN_CLICKED);
}

// Ends a press that lost the capture: the button comes up and no click is reported.
void EndTracking(HWND hwnd, ButtonState* s)
{
    s->tracking = false;
    SetPushed(hwnd, s, false);
}

bool InsideClient(HWND hwnd, LPARAM lParam)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    // The macros sign-extend. While the mouse is captured, a pointer left of the button arrives
    // as, say, -3 rather than 65533, and so counts as outside.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&client, p) != FALSE;
}

// Tells the dialog manager how to treat the button. Push and owner-drawn buttons answer as
// candidates for the default button, and a group box answers as static, so it is not handled as a
// button.
LRESULT DialogCode(HWND hwnd)
{
    switch (TypeOf(hwnd)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

} // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* s = StateOf<ButtonState>(hwnd);
    // Messages can arrive before WM_NCCREATE and after WM_NCDESTROY, when there is no state; the
    // cases below rely on `s` being set, apart from WM_NCCREATE, which creates it.
    if (!s && msg != WM_NCCREATE)
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCREATE:
        SetStateOf(hwnd, new ButtonState);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        // Cleared before the delete, so that a later message finds no state instead of a dangling
        // pointer.
        SetStateOf<ButtonState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        LRESULT r = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return 1; // the paint covers the whole button
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hwnd, &ps);
        if (hdc)
            Draw(hwnd, hdc, s, ODA_DRAWENTIRE);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCHITTEST:
        // A group box is a frame the mouse passes through.
        if (TypeOf(hwnd) == BS_GROUPBOX)
            return HTTRANSPARENT;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        // Owner-drawn and radio buttons (and BS_NOTIFY ones) report the second
        // press of a double click as BN_DOUBLECLICKED, not as another click.
        const DWORD type = TypeOf(hwnd);
        if (type == BS_OWNERDRAW || IsRadioType(type) || (StyleOf(hwnd) & BS_NOTIFY)) {
            NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        // For the other types the second press of a double click is an ordinary press, so clicking
        // a check box twice quickly toggles it twice.
        [[fallthrough]];
    }
    case WM_LBUTTONDOWN:
        if (TypeOf(hwnd) == BS_GROUPBOX)
            return 0;
        ::SetFocus(hwnd);
        ::SetCapture(hwnd);
        // Set only after the focus and capture calls, so that a capture change they cause cannot
        // end the press that is just starting.
        s->tracking = true;
        SetPushed(hwnd, s, true);
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking && ::GetCapture() == hwnd)
            SetPushed(hwnd, s, InsideClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!s->tracking)
            return 0;
        const bool inside = InsideClient(hwnd, lParam);
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise be taken for a
        // cancelled press. The capture is given up before Click, so the parent's handler can open
        // a window or take the capture itself.
        s->tracking = false;
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        SetPushed(hwnd, s, false);
        if (inside)
            Click(hwnd, s);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (s->tracking)
            EndTracking(hwnd, s);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && TypeOf(hwnd) != BS_GROUPBOX) {
            // Holding Space repeats WM_KEYDOWN, but the click comes only with the release.
            s->spaceDown = true;
            SetPushed(hwnd, s, true);
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && s->spaceDown) {
            s->spaceDown = false;
            SetPushed(hwnd, s, false);
            Click(hwnd, s);
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        s->focused = true;
        DrawNow(hwnd, s, ODA_FOCUS);
        if (StyleOf(hwnd) & BS_NOTIFY)
            NotifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        // Losing the focus cancels a press by either means. `tracking` is still set when the
        // capture is released, so the resulting WM_CAPTURECHANGED goes through EndTracking and
        // clears it.
        s->spaceDown = false;
        if (s->tracking && ::GetCapture() == hwnd)
            ::ReleaseCapture();
        SetPushed(hwnd, s, false);
        DrawNow(hwnd, s, ODA_FOCUS);
        if (StyleOf(hwnd) & BS_NOTIFY)
            NotifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: SetCheck(hwnd, s, static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE:
        // The check value occupies the low two bits, so the flags can be added: checked, pushed
        // and focused gives 1 | 4 | 8 = 13.
        return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE: {
        // Only the low 16 bits, which hold the button styles, are replaced; the WS_ bits above
        // them stay. 0x50010000 with BS_DEFPUSHBUTTON becomes 0x50010001.
        const DWORD style = StyleOf(hwnd);
        ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFFu)));
        if (LOWORD(lParam))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    // Clicks without showing the button pressed or moving the focus; a disabled button ignores it.
    case BM_CLICK:
        if (::IsWindowEnabled(hwnd))
            Click(hwnd, s);
        return 0;
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace veltrano::controls
