/*
 * Creates dialogs from in-memory templates, runs them, and provides the dialog procedure, keyboard
 * handling, item helpers and string lookup around them. Template lookup leads to
 * CreateFromTemplate, which builds the window hidden, attaches a DialogState, adds the controls
 * and sends WM_INITDIALOG; modal calls then enter RunModal. That loop passes messages to
 * IsDialogMessageW, while DefDlgProcW offers each message to the caller's procedure before its own
 * defaults. The state is freed on WM_NCDESTROY, so code that has called out to handlers checks the
 * window or fetches the state again. EndDialog reaches the loop through a shared ModalEnd.
 */
#include "platform/win32/Dialogs.h"

#include "platform/kernel/Resources.h"
#include "platform/win32/Shell.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

using veltrano::dialogs::BaseUnits;

// The dialog class reserves the platform's DLGWINDOWEXTRA bytes for
// DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER, and one more slot for the
// manager's own state.
constexpr int kStateOffset = 32;
// With 8-byte pointers this is 40 bytes. The state slot must stay outside the part used through
// the DWLP_ offsets.
constexpr int kDialogExtra = kStateOffset + static_cast<int>(sizeof(void*));

// Shared by the dialog's state and the modal loop, so the result can still be read once the window
// and its state are gone.
struct ModalEnd {
    bool ended = false;
    INT_PTR result = -1;
};

// One per dialog window, reached through the extra slot. font is deleted with the state only when
// ownsFont is set; stock fonts and fonts handed in by WM_SETFONT are not.
struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    BaseUnits units{};
    HWND initialFocus = nullptr;
    HWND lastFocus = nullptr;
    // Zero means that no default was set through DM_SETDEFID, and DM_GETDEFID then searches the
    // buttons.
    int defaultId = 0;
    std::shared_ptr<ModalEnd> end = std::make_shared<ModalEnd>();
};

// The class name is checked first because callers may pass any window, and the same offset in
// another class would hold unrelated bytes or none. Null also comes back while a dialog is being
// created and after WM_NCDESTROY.
DialogState* StateOf(HWND hwnd)
{
    WCHAR name[16] = {};
    if (!::GetClassNameW(hwnd, name, 16) || std::wcscmp(name, WC_DIALOG) != 0)
        return nullptr;
    return reinterpret_cast<DialogState*>(::GetWindowLongPtrW(hwnd, kStateOffset));
}

// May be called before every creation. If registration fails, the second lookup still reports
// success when the class exists by then.
bool RegisterDialogClass()
{
    WNDCLASSW existing{};
    if (::GetClassInfoW(nullptr, WC_DIALOG, &existing))
        return true;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = &DefDlgProcW;
    wc.cbWndExtra = kDialogExtra;
    wc.lpszClassName = WC_DIALOG;
    return ::RegisterClassW(&wc) || ::GetClassInfoW(nullptr, WC_DIALOG, &existing);
}

int MulDivRound(int value, int numerator, int denominator)
{
    // MulDiv rounds half away from zero.
    const long long p = static_cast<long long>(value) * numerator;
    // Half the divisor is added before dividing: 5 * 6 / 4 is 7.5 and gives (30 + 2) / 4 = 8,
    // while -5 gives -8. The long long product can't overflow, and callers pass positive
    // denominators.
    const long long q = denominator;
    return static_cast<int>(p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q));
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }

// Takes a snapshot in z-order, so callers can send messages or recurse without the sibling chain
// changing under them.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> out;
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// The controls of the tab order: direct children, with the children of
// WS_EX_CONTROLPARENT windows taking their parent's place.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    for (HWND c : Children(parent)) {
        // A hidden or disabled container is listed itself instead of being opened. Its children
        // thus stay out of the tab order, and Available later rejects the container.
        if ((::GetWindowLongW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && (StyleOf(c) & WS_VISIBLE) &&
            !(StyleOf(c) & WS_DISABLED))
            CollectControls(c, out);
        else
            out.push_back(c);
    }
}

// Looks at the window's own style bits and not at its ancestors; CollectControls has already dealt
// with hidden or disabled containers.
bool Available(HWND c)
{
    const DWORD style = StyleOf(c);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The entry of `control` in `list`: itself, or the ancestor of it that is
// listed.
ptrdiff_t IndexOf(const std::vector<HWND>& list, HWND control)
{
    // The climb covers focus inside a compound control, such as the edit field within a combo box,
    // whose parent is the listed one. It stops at the first window without WS_CHILD.
    for (HWND w = control; w; w = (StyleOf(w) & WS_CHILD) ? ::GetParent(w) : nullptr) {
        auto it = std::find(list.begin(), list.end(), w);
        if (it != list.end())
            return it - list.begin();
    }
    return -1;
}

// Asks the control what it supports instead of comparing class names, so other classes that answer
// DLGC_HASSETSEL are selected as well.
void SelectAllIfEdit(HWND control)
{
    if (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        ::SendMessageW(control, EM_SETSEL, 0, -1);
}

void FocusControl(HWND dialog, HWND control, bool selectAll)
{
    if (!control || !::IsWindow(control))
        return;
    ::SetFocus(control);
    if (selectAll)
        SelectAllIfEdit(control);
    // Looked up after the focus messages have run, since their handlers may have destroyed the
    // dialog; StateOf then gives null.
    if (DialogState* s = StateOf(dialog))
        s->lastFocus = control;
}

// Unpacks the answer to DM_GETDEFID: the id is in the low word and the marker in the high word.
// Without the marker, Enter falls back to IDOK.
int DefaultId(HWND dialog)
{
    const LRESULT r = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(r) == DC_HASDEFID)
        return LOWORD(r);
    return IDOK;
}

// A missing button doesn't stop the command: WM_COMMAND goes out with a null handle, so Escape
// works in a dialog without a Cancel button. A disabled button beeps and sends nothing.
void PressButton(HWND dialog, int id, HWND button)
{
    if (button && !::IsWindowEnabled(button)) {
        ::MessageBeep(0);
        return;
    }
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The frame of a pop-up dialog: the modal frame, the caption bar with the
// dialog's title and the close box of the system menu.
void PaintFrame(HWND dialog)
{
    const DWORD style = StyleOf(dialog);
    if (style & WS_CHILD)
        return;
    RECT wr;
    if (!::GetWindowRect(dialog, &wr))
        return;
    POINT origin{0, 0};
    ::ClientToScreen(dialog, &origin);
    RECT client;
    ::GetClientRect(dialog, &client);
    // The client origin relative to the window's corner gives the thickness of the left edge and
    // the height of everything above the client area. If both are zero there is no frame to paint.
    const int left = origin.x - wr.left;
    const int top = origin.y - wr.top;
    if (left <= 0 && top <= 0)
        return;
    HDC hdc = ::GetWindowDC(dialog);
    if (!hdc)
        return;
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT whole{0, 0, w, h};
    // The client area is clipped out so that filling the whole window doesn't paint over the
    // controls. RestoreDC later undoes the clip, font and colours.
    const int saved = ::SaveDC(hdc);
    ::ExcludeClipRect(hdc, left, top, left + client.right, top + client.bottom);
    ::FillRect(hdc, &whole, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FrameRect(hdc, &whole, ::GetSysColorBrush(COLOR_3DDKSHADOW));
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the full mask is compared; a
    // plain border must not get a title bar.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        const int frame = left;
        const int caption = ::GetSystemMetrics(SM_CYCAPTION);
        // The bar sits directly above the client area. With a left edge of 3, a top of 22 and a
        // caption height of 19, it runs from row 3 to row 22.
        RECT bar{frame, std::max(frame, top - caption), w - frame, top};
        ::FillRect(hdc, &bar, ::GetSysColorBrush(COLOR_ACTIVECAPTION));
        WCHAR title[256] = {};
        const int n = ::GetWindowTextW(dialog, title, 256);
        ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_CAPTIONTEXT));
        RECT text = bar;
        text.left += 6;
        // Leaves the space of the close box free, so that a long title ends in an ellipsis before
        // it.
        text.right -= bar.bottom - bar.top + 4;
        if (n > 0)
            ::DrawTextW(hdc, title, n, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (style & WS_SYSMENU) {
            // A bar 19 high gives a box with sides of 15, two pixels from the bar's edges. The
            // loop then runs i from 3 to 11 and draws both diagonals two pixels wide.
            const int side = bar.bottom - bar.top - 4;
            RECT box{bar.right - side - 2, bar.top + 2, bar.right - 2, bar.bottom - 2};
            ::FillRect(hdc, &box, ::GetSysColorBrush(COLOR_BTNFACE));
            const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
            for (int i = 3; i < side - 3; ++i) {
                ::SetPixel(hdc, box.left + i, box.top + i, ink);
                ::SetPixel(hdc, box.left + i + 1, box.top + i, ink);
                ::SetPixel(hdc, box.right - 1 - i, box.top + i, ink);
                ::SetPixel(hdc, box.right - 2 - i, box.top + i, ink);
            }
        }
    }
    ::RestoreDC(hdc, saved);
    ::ReleaseDC(dialog, hdc);
}

// The focus target when the dialog itself is given the focus.
void RestoreFocus(HWND dialog, DialogState* s)
{
    HWND target = nullptr;
    // The last focused control is preferred to the initial one. Either may have been destroyed,
    // moved elsewhere, hidden or disabled since it was noted, so each is checked again.
    for (HWND candidate : {s->lastFocus, s->initialFocus}) {
        if (candidate && ::IsWindow(candidate) && ::IsChild(dialog, candidate) && Available(candidate)) {
            target = candidate;
            break;
        }
    }
    if (!target)
        target = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
    // Without selecting, so that returning to the dialog keeps the user's selection in an edit
    // field.
    if (target && target != dialog)
        FocusControl(dialog, target, false);
}

// Guards every use of a template. The magic is tested before other fields are relied on, and the
// control array may be null only when the count is zero.
bool ValidTemplate(const DialogTemplate* t)
{
    if (!t || t->magic != kDialogTemplateMagic)
        return false;
    if (t->cx < 0 || t->cy < 0 || (t->controlCount && !t->controls) || t->controlCount > 4096)
        return false;
    for (size_t i = 0; i < t->controlCount; ++i) {
        const DialogControlTemplate& c = t->controls[i];
        if (!c.className || c.cx < 0 || c.cy < 0)
            return false;
    }
    return true;
}

// Tells the caller through owned whether the font must be deleted. Every fallback returns the
// stock font, for which owned stays false.
HFONT MakeTemplateFont(const DialogTemplate* t, bool* owned)
{
    *owned = false;
    if (!(t->style & DS_SETFONT) || !t->fontFace || t->fontPoints <= 0 || t->fontPoints > 144)
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 8 points become 10.67, rounded to 11, so lfHeight is -11.
    lf.lfHeight = -MulDivRound(t->fontPoints, 96, 72);
    lf.lfWeight = 400;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator for
    // a longer name.
    std::wcsncpy(lf.lfFaceName, t->fontFace, LF_FACESIZE - 1);
    HFONT font = ::CreateFontIndirectW(&lf);
    if (!font)
        return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    *owned = true;
    return font;
}

// Converts the size apart from the position, so controls of equal size stay equal wherever they
// stand. In units of 6 x 13, x 7 and cx 50 give left 11 (from 10.5) and width 75, so right is 86.
RECT MapRect(BaseUnits u, int x, int y, int cx, int cy)
{
    const int left = MulDivRound(x, u.x, 4), top = MulDivRound(y, u.y, 8);
    return RECT{left, top, left + MulDivRound(cx, u.x, 4), top + MulDivRound(cy, u.y, 8)};
}

// Grows a window so that its client area is `width` x `height`.
void SizeClient(HWND hwnd, int width, int height)
{
    RECT wr, cr;
    ::GetWindowRect(hwnd, &wr);
    ::GetClientRect(hwnd, &cr);
    // The difference between window and client size is the frame. A 300 x 200 window with a 294 x
    // 174 client area needs 6 and 26 more, so it grows to 306 x 226.
    const int extraW = (wr.right - wr.left) - cr.right;
    const int extraH = (wr.bottom - wr.top) - cr.bottom;
    ::SetWindowPos(hwnd, nullptr, 0, 0, width + extraW, height + extraH,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOn(HWND dialog, HWND owner)
{
    RECT wr;
    ::GetWindowRect(dialog, &wr);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT area{};
    POINT centre{};
    // A hidden or missing owner would be a poor anchor, so the middle of the work area is used
    // instead.
    if (owner && ::IsWindow(owner) && ::IsWindowVisible(owner)) {
        RECT o;
        ::GetWindowRect(owner, &o);
        centre = POINT{(o.left + o.right) / 2, (o.top + o.bottom) / 2};
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        centre = POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    }
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    int x = centre.x - w / 2, y = centre.y - h / 2;
    if (::GetMonitorInfoW(::MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &mi)) {
        // Pulls the dialog into the monitor's work area. The left and top limits are applied last,
        // so the title bar stays visible when the dialog is larger than the area.
        x = std::max<int>(mi.rcWork.left, std::min<int>(x, mi.rcWork.right - w));
        y = std::max<int>(mi.rcWork.top, std::min<int>(y, mi.rcWork.bottom - h));
    }
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Builds the dialog and its controls and returns null on failure. Until the state is attached the
// font is deleted here by hand; from then on destroying the window releases both through
// WM_NCDESTROY.
HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM initParam,
                        bool modal)
{
    if (!ValidTemplate(t))
        return nullptr;
    // The control classes must exist before the loop below creates windows of them.
    veltrano::controls::RegisterStandardControls();
    if (!RegisterDialogClass())
        return nullptr;
    DWORD style = t->style;
    DWORD exStyle = t->exStyle;
    // A modal dialog has to be a top-level window, whatever its template says, since its owner
    // gets disabled.
    if (modal)
        style = (style & ~WS_CHILD) | WS_POPUP;
    const bool child = (style & WS_CHILD) != 0;
    if (child && (!parent || !::IsWindow(parent)))
        return nullptr;
    // A child can't exist without its parent, but a pop-up can do without an owner, so a dead
    // handle is just dropped.
    if (parent && !::IsWindow(parent))
        parent = nullptr;
    if (style & DS_CONTROL)
        exStyle |= WS_EX_CONTROLPARENT;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;

    bool ownsFont = false;
    HFONT font = MakeTemplateFont(t, &ownsFont);
    // The units come from the same face and size as the dialog font, so that the layout scales
    // with the text.
    const BaseUnits units = (t->style & DS_SETFONT) && t->fontFace
                                ? veltrano::dialogs::BaseUnitsFor(t->fontFace, t->fontPoints)
                                : veltrano::dialogs::BaseUnitsFor(L"MS Shell Dlg", 8);
    const RECT area = MapRect(units, t->x, t->y, t->cx, t->cy);
    POINT at{area.left, area.top};
    // Template positions of a pop-up count from the owner's client area, while CreateWindowEx
    // wants screen coordinates. A child's position is already relative to its parent.
    if (!child && parent) {
        POINT o{0, 0};
        ::ClientToScreen(parent, &o);
        at.x += o.x;
        at.y += o.y;
    }
    // Created without WS_VISIBLE so that the user doesn't see it half built. The dialog procedure
    // is attached afterwards and therefore doesn't receive the creation messages.
    HWND dialog = ::CreateWindowExW(exStyle, WC_DIALOG, t->caption ? t->caption : L"", style & ~WS_VISIBLE, at.x,
                                    at.y, area.right - area.left, area.bottom - area.top, parent, nullptr,
                                    instance, nullptr);
    if (!dialog) {
        if (ownsFont)
            ::DeleteObject(font);
        return nullptr;
    }
    auto* state = new DialogState;
    state->font = font;
    state->ownsFont = ownsFont;
    state->units = units;
    ::SetWindowLongPtrW(dialog, kStateOffset, reinterpret_cast<LONG_PTR>(state));
    ::SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // The template gives the size of the client area, so the frame is added here. Centring has to
    // follow, because it uses the final size.
    SizeClient(dialog, area.right - area.left, area.bottom - area.top);
    if (modal || (!child && (style & DS_CENTER)))
        CentreOn(dialog, parent);
    ::SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (size_t i = 0; i < t->controlCount; ++i) {
        const DialogControlTemplate& c = t->controls[i];
        const RECT r = MapRect(units, c.x, c.y, c.cx, c.cy);
        HWND control = ::CreateWindowExW(c.exStyle | WS_EX_NOPARENTNOTIFY, c.className, c.text ? c.text : L"",
                                         (c.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left,
                                         r.bottom - r.top, dialog,
                                         reinterpret_cast<HANDLE>(static_cast<intptr_t>(c.id)), instance, nullptr);
        // Creating a control runs message handlers that may destroy the dialog. Its state is then
        // freed already and nothing is left to clean up.
        if (!::IsWindow(dialog))
            return nullptr;
        // One control that can't be created fails the whole dialog, unless DS_NOFAILCREATE asks to
        // go on without it.
        if (!control) {
            if (t->style & DS_NOFAILCREATE)
                continue;
            ::DestroyWindow(dialog);
            return nullptr;
        }
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    HWND first = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
    // True means that the default focus is wanted; false means that the dialog procedure has
    // placed the focus itself, and initialFocus stays null.
    const LRESULT wantsFocus = ::SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!::IsWindow(dialog))
        return nullptr;
    DialogState* s = StateOf(dialog);
    if (!s)
        return nullptr;
    // The procedure may have destroyed or moved the control during WM_INITDIALOG.
    if (wantsFocus && first && ::IsWindow(first) && ::IsChild(dialog, first))
        s->initialFocus = first;
    // Modal dialogs are shown by RunModal instead.
    if ((t->style & WS_VISIBLE) && !modal) {
        ::ShowWindow(dialog, SW_SHOWNORMAL);
        if (!::IsWindow(dialog))
            return nullptr;
    }
    // The focus goes in only where the user can see it.
    if (s->initialFocus && ::IsWindowVisible(dialog))
        FocusControl(dialog, s->initialFocus, true);
    return dialog;
}

INT_PTR RunModal(HWND dialog, HWND owner)
{
    DialogState* s = StateOf(dialog);
    if (!s)
        return -1;
    // This copy keeps the result alive after the state is deleted. It also raises the use count,
    // by which EndDialog recognises a modal dialog.
    std::shared_ptr<ModalEnd> end = s->end;
    ::ShowWindow(dialog, SW_SHOWNORMAL);
    if (::IsWindow(dialog)) {
        if (DialogState* again = StateOf(dialog); again && again->initialFocus)
            FocusControl(dialog, again->initialFocus, true);
    }
    // Tested before the first wait, so a dialog that was ended during WM_INITDIALOG doesn't block
    // in GetMessage.
    while (!end->ended && ::IsWindow(dialog)) {
        MSG msg{};
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT was meant for the application's main loop, so it is posted again for the loop
        // outside this one.
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        if (!::IsWindow(dialog) || !::IsDialogMessageW(dialog, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The owner is enabled before the dialog is destroyed; a disabled owner couldn't take the
    // activation, and another application's window might come forward.
    if (owner && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    if (::IsWindow(dialog)) {
        if (owner && ::IsWindow(owner) && ::GetActiveWindow() == dialog)
            ::SetActiveWindow(owner);
        ::DestroyWindow(dialog);
    }
    // A loop left by WM_QUIT, or by a window destroyed without EndDialog, returns -1.
    return end->ended ? end->result : -1;
}

// The owner must be top-level, because disabling just a child would leave the rest of its window
// usable.
HWND ModalOwner(HWND parent)
{
    if (!parent || !::IsWindow(parent))
        return nullptr;
    HWND root = ::GetAncestor(parent, GA_ROOT);
    return root ? root : parent;
}

INT_PTR DialogBoxFrom(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM initParam)
{
    HWND owner = ModalOwner(parent);
    // An owner that is disabled already, perhaps by an outer modal dialog, is left so: RunModal
    // then gets null and won't enable it.
    const bool disable = owner && ::IsWindowEnabled(owner);
    if (disable)
        ::EnableWindow(owner, FALSE);
    HWND dialog = CreateFromTemplate(instance, t, owner, proc, initParam, true);
    // Without a dialog there is no loop to enable the owner again, so it happens here.
    if (!dialog) {
        if (disable && ::IsWindow(owner))
            ::EnableWindow(owner, TRUE);
        return -1;
    }
    return RunModal(dialog, disable ? owner : nullptr);
}

const DialogTemplate* TemplateByName(LPCWSTR name)
{
    if (!name)
        return nullptr;
    HRSRC found = ::FindResourceW(nullptr, name, RT_DIALOG);
    // The resource holds a DialogTemplate structure itself, as stored by RegisterDialogTemplate,
    // so any other size is rejected before the bytes are read as one.
    if (!found || ::SizeofResource(nullptr, found) != sizeof(DialogTemplate))
        return nullptr;
    auto* t = static_cast<const DialogTemplate*>(::LockResource(::LoadResource(nullptr, found)));
    return ValidTemplate(t) ? t : nullptr;
}

} // namespace

// --- the dialog class -----------------------------------------------------------------

LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive during creation, before the state is attached; the handlers
    // below allow for that.
    DialogState* s = StateOf(dialog);
    // The caller's procedure sees each message first. DWLP_MSGRESULT is cleared beforehand so that
    // a result left from an earlier message isn't returned for this one.
    if (auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(dialog, DWLP_DLGPROC))) {
        ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dialog, msg, wParam, lParam);
        if (msg == WM_INITDIALOG)
            return handled;
        // For the colour messages the procedure's return value is the brush itself, not a flag, so
        // it is passed on unchanged.
        if ((msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) && handled)
            return handled;
        if (handled && !(msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC))
            return ::IsWindow(dialog) ? ::GetWindowLongPtrW(dialog, DWLP_MSGRESULT) : 0;
        // The procedure may have destroyed the dialog, which would leave the earlier pointer
        // dangling.
        s = StateOf(dialog);
    } else if (msg == WM_INITDIALOG) {
        return TRUE;
    }
    switch (msg) {
    case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(hdc, ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(hdc, ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // Sent through the dialog itself, so that its procedure can supply the background brush;
        // otherwise the default further up answers.
        auto brush = reinterpret_cast<HBRUSH>(
            ::SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        if (!brush)
            brush = ::GetSysColorBrush(COLOR_BTNFACE);
        RECT client;
        ::GetClientRect(dialog, &client);
        if (hdc)
            ::FillRect(hdc, &client, brush);
        return TRUE;
    }
    case WM_NCPAINT: PaintFrame(dialog); return 0;
    case WM_PAINT: {
        // Through BeginPaint, so that the background is erased.
        PAINTSTRUCT ps;
        ::BeginPaint(dialog, &ps);
        ::EndPaint(dialog, &ps);
        return 0;
    }
    case WM_CLOSE: {
        // Closing is turned into a Cancel command, and whoever handles IDCANCEL has to end the
        // dialog. A disabled Cancel button blocks closing as well.
        HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
        if (!cancel || ::IsWindowEnabled(cancel))
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_SETFOCUS:
        if (s)
            RestoreFocus(dialog, s);
        return 0;
    case WM_ACTIVATE:
        // Remembers the focused control on deactivation. When the dialog becomes active again, the
        // default handling focuses the dialog, and WM_SETFOCUS passes the focus on to that
        // control.
        if (s && LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(dialog, focus))
                s->lastFocus = focus;
            return 0;
        }
        return ::DefWindowProcW(dialog, msg, wParam, lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s ? s->font : nullptr);
    case WM_SETFONT:
        // CreateFromTemplate sends the font that the state already holds; the comparison keeps
        // that font and its ownership. A different font belongs to its sender.
        if (s && reinterpret_cast<HFONT>(wParam) != s->font) {
            if (s->ownsFont)
                ::DeleteObject(s->font);
            s->font = reinterpret_cast<HFONT>(wParam);
            s->ownsFont = false;
        }
        return 0;
    case DM_GETDEFID: {
        // An id set through DM_SETDEFID wins. Otherwise the first direct child with the default
        // push button style counts.
        if (s && s->defaultId)
            return MAKELONG(s->defaultId, DC_HASDEFID);
        for (HWND c : Children(dialog)) {
            WCHAR name[16] = {};
            ::GetClassNameW(c, name, 16);
            if (::wcscasecmp(name, L"Button") == 0 && (StyleOf(c) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                return MAKELONG(::GetDlgCtrlID(c), DC_HASDEFID);
        }
        return 0;
    }
    case DM_SETDEFID:
        if (s)
            s->defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_NEXTDLGCTL: {
        // A nonzero low word makes wParam the window to focus; otherwise wParam is the direction,
        // nonzero for backwards.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : ::GetNextDlgTabItem(dialog, ::GetFocus(), wParam != 0);
        FocusControl(dialog, target, !LOWORD(lParam));
        return 0;
    }
    case WM_NCDESTROY:
        if (s) {
            ::SetWindowLongPtrW(dialog, kStateOffset, 0);
            if (s->ownsFont)
                ::DeleteObject(s->font);
            delete s;
        }
        return ::DefWindowProcW(dialog, msg, wParam, lParam);
    default: return ::DefWindowProcW(dialog, msg, wParam, lParam);
    }
}

// --- creation ----------------------------------------------------------------------------

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM initParam)
{
    return CreateFromTemplate(instance, dialogTemplate, parent, dialogProc, initParam, false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam)
{
    // An unknown name yields a null template, which CreateFromTemplate turns into a null window.
    return CreateFromTemplate(instance, TemplateByName(templateName), parent, dialogProc, initParam, false);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam)
{
    const DialogTemplate* t = TemplateByName(templateName);
    // Checked before DialogBoxFrom, so that a bad template doesn't disable the owner even briefly.
    if (!t)
        return -1;
    return DialogBoxFrom(instance, t, parent, dialogProc, initParam);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM initParam)
{
    if (!ValidTemplate(dialogTemplate))
        return -1;
    return DialogBoxFrom(instance, dialogTemplate, parent, dialogProc, initParam);
}

// Records the result without destroying the window. For a modal dialog RunModal does that once its
// loop ends; a modeless one is just hidden and stays its creator's to destroy.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* s = StateOf(dialog);
    if (!s)
        return FALSE;
    s->end->ended = true;
    s->end->result = result;
    const bool modal = s->end.use_count() > 1; // a modal loop holds it too
    if (!modal)
        ::ShowWindow(dialog, SW_HIDE);
    // Wake the modal loop.
    ::PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// --- dialog units --------------------------------------------------------------------------

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    DialogState* s = StateOf(dialog);
    if (!s || !rect)
        return FALSE;
    // Each edge is converted as a position, unlike in MapRect. In units of 6 x 13, left 7 and
    // right 57 become 11 and 86, top 7 and bottom 21 become 11 and 34.
    rect->left = MulDivRound(rect->left, s->units.x, 4);
    rect->right = MulDivRound(rect->right, s->units.x, 4);
    rect->top = MulDivRound(rect->top, s->units.y, 8);
    rect->bottom = MulDivRound(rect->bottom, s->units.y, 8);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    const BaseUnits u = veltrano::dialogs::BaseUnitsFor(L"MS Shell Dlg", 8);
    // The horizontal unit is in the low word and the vertical in the high word, here 6 and 13.
    return MAKELONG(u.x, u.y);
}

// --- controls of a dialog --------------------------------------------------------------------

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!dialog || !::IsWindow(dialog))
        return nullptr;
    std::vector<HWND> list;
    CollectControls(dialog, list);
    if (list.empty())
        return nullptr;
    const ptrdiff_t n = static_cast<ptrdiff_t>(list.size());
    ptrdiff_t at = control ? IndexOf(list, control) : -1;
    if (at < 0)
        at = previous ? 0 : n - 1; // so that the first step lands on the first (or last)
    // Up to n steps, so the last one comes back to the starting control, which is returned if it
    // is the sole tab stop.
    for (ptrdiff_t step = 1; step <= n; ++step) {
        // Adding n keeps the index positive, as % can be negative in C++: in a list of 5, one step
        // back from 0 gives (-1 + 5) % 5 = 4.
        const ptrdiff_t i = ((at + (previous ? -step : step)) % n + n) % n;
        HWND c = list[static_cast<size_t>(i)];
        if ((StyleOf(c) & WS_TABSTOP) && Available(c))
            return c;
    }
    return control && IndexOf(list, control) >= 0 ? control : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!dialog || !::IsWindow(dialog))
        return nullptr;
    std::vector<HWND> list;
    CollectControls(dialog, list);
    const ptrdiff_t at = control ? IndexOf(list, control) : -1;
    // Without a known starting point the first control is returned, whether or not it is
    // available.
    if (at < 0)
        return list.empty() ? nullptr : list.front();
    // A group starts at a control with WS_GROUP and runs up to the next one that has it. Where
    // that style is missing, the ends of the list are the limits.
    ptrdiff_t first = at;
    while (first > 0 && !(StyleOf(list[static_cast<size_t>(first)]) & WS_GROUP))
        --first;
    ptrdiff_t last = at;
    while (last + 1 < static_cast<ptrdiff_t>(list.size()) && !(StyleOf(list[static_cast<size_t>(last + 1)]) & WS_GROUP))
        ++last;
    const ptrdiff_t n = last - first + 1;
    for (ptrdiff_t step = 1; step < n; ++step) {
        // Wraps within the group: for entries 3 to 5, one step forward from 5 gives 3 + (2 + 1) %
        // 3 = 3.
        const ptrdiff_t i = first + (((at - first) + (previous ? -step : step)) % n + n) % n;
        if (Available(list[static_cast<size_t>(i)]))
            return list[static_cast<size_t>(i)];
    }
    return list[static_cast<size_t>(at)];
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = ::GetDlgItem(dialog, id);
    return item ? ::SendMessageW(item, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND item = ::GetDlgItem(dialog, id);
    return item ? ::SetWindowTextW(item, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size)
{
    HWND item = ::GetDlgItem(dialog, id);
    if (!item) {
        // Leaves an empty string when there is no such item, so the caller doesn't read an unset
        // buffer.
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    const int n = ::GetWindowTextW(item, buffer, size);
    return n > 0 ? static_cast<UINT>(n) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = ::GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    ::SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(::SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

// TRUE means that the message is dealt with, either consumed as a navigation key or dispatched
// here, so the caller must not dispatch it again.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    if (!msg || !dialog || !::IsWindow(dialog) || !msg->hwnd)
        return FALSE;
    if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd))
        return FALSE;
    if (DialogState* s = StateOf(dialog)) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(dialog, focus))
            s->lastFocus = focus;
    }
    if (msg->message == WM_KEYDOWN) {
        HWND focus = msg->hwnd;
        // The control gets the key and the message with the question, so it can claim some keys
        // and leave others to the dialog.
        const LRESULT code = ::SendMessageW(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & DLGC_WANTALLKEYS)) {
            switch (msg->wParam) {
            case VK_TAB:
                // This break leaves the switch, and the key then goes to the control through the
                // dispatch at the end.
                if (code & DLGC_WANTTAB)
                    break;
                {
                    HWND next = ::GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus,
                                                    ::GetKeyState(VK_SHIFT) < 0);
                    if (next)
                        FocusControl(dialog, next, true);
                }
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                if (code & DLGC_WANTARROWS)
                    break;
                if (focus != dialog) {
                    const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    HWND next = ::GetNextDlgGroupItem(dialog, focus, back);
                    if (next && next != focus) {
                        FocusControl(dialog, next, false);
                        // The style bits mean something else in other classes, so the control must
                        // also identify itself as a radio button. The click makes the selection
                        // follow the arrow keys.
                        if ((StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
                            (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                            ::SendMessageW(next, BM_CLICK, 0, 0);
                    }
                }
                return TRUE;
            case VK_RETURN: {
                // A focused push button takes Enter for itself, ahead of the dialog's default
                // button.
                if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON) {
                    if (::IsWindowEnabled(focus))
                        PressButton(dialog, ::GetDlgCtrlID(focus), focus);
                    return TRUE;
                }
                const int id = DefaultId(dialog);
                PressButton(dialog, id, ::GetDlgItem(dialog, id));
                return TRUE;
            }
            case VK_ESCAPE:
                PressButton(dialog, IDCANCEL, ::GetDlgItem(dialog, IDCANCEL));
                return TRUE;
            default: break;
            }
        }
    } else if (msg->message == WM_CHAR) {
        // The characters of the keys handled above never reach the control.
        const LRESULT code = ::SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & DLGC_WANTALLKEYS) && (msg->wParam == L'\t' || msg->wParam == L'\r' || msg->wParam == 27))
            return TRUE;
    }
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    return TRUE;
}

// --- the string table -----------------------------------------------------------------------

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size)
{
    if (!buffer || size < 0 || id == 0 || id > 65535)
        return 0;
    HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_STRING);
    const DWORD bytes = found ? ::SizeofResource(nullptr, found) : 0;
    auto* text = found ? static_cast<const WCHAR*>(::LockResource(::LoadResource(nullptr, found))) : nullptr;
    if (!text || bytes < sizeof(WCHAR)) {
        if (size > 0)
            buffer[0] = 0;
        return 0;
    }
    size_t length = 0;
    const size_t max = bytes / sizeof(WCHAR);
    // Stops at the terminator or at the end of the resource, whichever comes first.
    while (length < max && text[length])
        ++length;
    // With size 0 the buffer is really a pointer variable: it receives the address of the
    // resource's own text, which must be treated as read-only.
    if (size == 0) {
        *reinterpret_cast<const WCHAR**>(buffer) = text;
        return static_cast<int>(length);
    }
    // Keeps room for the terminator: a text of 12 characters in a buffer of 10 is cut to 9, and 9
    // is returned.
    const size_t n = std::min<size_t>(length, static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text, n * sizeof(WCHAR));
    buffer[n] = 0;
    return static_cast<int>(n);
}

// --- the manager's own seams -----------------------------------------------------------------

namespace veltrano::dialogs {

BaseUnits BaseUnitsFor(const wchar_t* face, int points)
{
    if (face && (::wcscasecmp(face, L"MS Shell Dlg") == 0 || ::wcscasecmp(face, L"MS Shell Dlg 2") == 0)) {
        // Fixed rather than measured: the layouts' pixel sizes rest on them.
        if (points == 8)
            return {6, 13};
        if (points == 9)
            return {7, 15};
    }
    // A minimal template lets MakeTemplateFont choose the font, so the measured font is made in
    // the same way as the dialog's.
    DialogTemplate probe;
    probe.style = DS_SETFONT;
    probe.fontFace = face;
    probe.fontPoints = points;
    bool owned = false;
    HFONT font = MakeTemplateFont(&probe, &owned);
    // These values remain if no DC or no usable metrics can be had, so callers don't scale by
    // zero.
    BaseUnits units{6, 13};
    if (HDC hdc = ::CreateCompatibleDC(nullptr)) {
        ::SelectObject(hdc, font);
        TEXTMETRICW tm{};
        if (::GetTextMetricsW(hdc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0)
            units = BaseUnits{static_cast<int>(tm.tmAveCharWidth), static_cast<int>(tm.tmHeight)};
        ::DeleteDC(hdc);
    }
    // Deleted after the DC, because GDI can't delete a font that is still selected into one.
    if (owned)
        ::DeleteObject(font);
    return units;
}

bool RegisterDialogTemplate(unsigned id, const DialogTemplate* dialogTemplate)
{
    if (!ValidTemplate(dialogTemplate))
        return false;
    // The size passed here is what TemplateByName later compares.
    return veltrano::resources::RegisterResource(RT_DIALOG, id, dialogTemplate, sizeof(DialogTemplate));
}

const DialogTemplate* FindDialogTemplate(unsigned id)
{
    // MAKEINTRESOURCE carries 16 bits, so a larger id would be cut down to a different one.
    if (id == 0 || id > 65535)
        return nullptr;
    return TemplateByName(MAKEINTRESOURCEW(id));
}

bool RegisterString(unsigned id, const wchar_t* text)
{
    if (!text)
        return false;
    // The terminator is counted in, so an empty text still has the one character that LoadStringW
    // requires.
    return veltrano::resources::RegisterResource(RT_STRING, id, text, (std::wcslen(text) + 1) * sizeof(wchar_t));
}

HWND BuildFromTemplate(UINT id, HWND parent, DLGPROC dialogProc, LPARAM initParam, bool modal)
{
    const DialogTemplate* t = FindDialogTemplate(id);
    if (!t)
        return nullptr;
    // With modal set, the dialog gets the modal styles and a top-level owner, but no loop runs and
    // the owner stays enabled.
    return CreateFromTemplate(nullptr, t, modal ? ModalOwner(parent) : parent, dialogProc, initParam, modal);
}

} // namespace veltrano::dialogs
