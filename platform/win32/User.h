#pragma once
// The window system of the layer: window classes, windows, the message queue,
// timers, input routing, capture, focus, activation, hooks and the desktop.
//
// Windows live in one process-wide table guarded by a lock, so IsWindow and the
// geometry reads are safe from any thread. Window procedures, hooks and timer
// procedures are always called without that lock held. Handles are issued from
// a counter and never reused: a handle of a destroyed window stays invalid.
//
// Focus, capture and activation are one state for the whole process (the
// program has one user-interface thread); each window keeps the thread that
// created it, and messages sent from other threads are served by that thread.

#include "platform/base/WinTypes.h"
#include "platform/win32/UserCursor.h"
#include "platform/win32/UserIcon.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef WORD ATOM;

// --- window styles (Windows values: callers test and combine the bits) -----

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L

// class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

#define CW_USEDEFAULT ((int)0x80000000)

// --- messages (Windows numbers) ---------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_COPYDATA 0x004A
#define WM_NOTIFY 0x004E
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// WM_MOUSEACTIVATE results
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4
// WM_SIZE
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// WM_SYSCOMMAND (SC_MOVE | HTCAPTION is the 0xF012 "move with the mouse")
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// WM_NCHITTEST results
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

// WM_GETDLGCODE results
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// mouse-message key flags (wParam)
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define WHEEL_DELTA 120

// Client coordinates in mouse messages are signed 16-bit values: they go
// negative while the mouse is captured and outside the window.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))

// virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F10 0x79
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

// The standard command ids: a dialog's buttons (WM_COMMAND, EndDialog) and
// the answers of a message box.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// --- window classes -----------------------------------------------------------

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

// Class names compare without regard to ASCII case. Registering a name that
// exists fails (0); an integer-atom name is accepted as "#<n>".
ATOM RegisterClassExW(const WNDCLASSEXW* wc);
ATOM RegisterClassW(const WNDCLASSW* wc);
// Fails while a window of the class exists.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc);
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc);
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size);
#define RegisterClassEx RegisterClassExW
#define RegisterClass RegisterClassW
#define UnregisterClass UnregisterClassW
#define GetClassInfoEx GetClassInfoExW
#define GetClassInfo GetClassInfoW
#define GetClassName GetClassNameW

// The class longs the layer keeps: the class cursor and the class style.
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_HICONSM (-34)
#define GCL_STYLE (-26)
#define GCLP_HBRBACKGROUND (-10)
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);

// --- creation and destruction -------------------------------------------------

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HANDLE hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTW* LPCREATESTRUCTW;
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
};
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};

// The order a new window sees: WM_GETMINMAXINFO (top-level windows only),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_SIZE and WM_MOVE, then for
// WS_VISIBLE the show (WM_SHOWWINDOW, WM_WINDOWPOSCHANGING/-CHANGED; a
// top-level is also activated). Each of them passes the thread's
// WH_CALLWNDPROC hooks before the procedure. A child also sends
// WM_PARENTNOTIFY(WM_CREATE) to its parent unless WS_EX_NOPARENTNOTIFY.
// FALSE from WM_NCCREATE or -1 from WM_CREATE destroys the window (it receives
// the destruction messages) and NULL is returned.
// A WS_CHILD needs a live parent. A top-level given a "parent" is owned by
// that window's top-level ancestor, stays above it and dies with it.
// hMenu is the control id of a child.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HANDLE menu, HINSTANCE instance, LPVOID param);
#define CreateWindowEx CreateWindowExW
#define CreateWindowW(cls, name, style, x, y, w, h, parent, menu, inst, param) \
    CreateWindowExW(0, cls, name, style, x, y, w, h, parent, menu, inst, param)

// Owned windows are destroyed first, then the window is hidden, the focus and
// the capture leave it (WM_KILLFOCUS, WM_CAPTURECHANGED), its timers and
// posted messages go. WM_DESTROY goes to the window, then to its children
// (parent first); WM_NCDESTROY to the children, then to the window (children
// first). After WM_NCDESTROY the handle is dead; the window's procedure may
// delete its own object there. Calling it again during the destruction, or
// from a thread that does not own the window, fails (FALSE).
BOOL DestroyWindow(HWND hwnd);

// Thread-safe.
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// --- the tree ----------------------------------------------------------------

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// The parent of a child; the owner of a WS_POPUP top-level; NULL otherwise.
HWND GetParent(HWND hwnd);
// Moves a window under a new parent (NULL: the desktop). The rectangle keeps
// its numbers, now read in the new parent's client coordinates.
HWND SetParent(HWND hwnd, HWND newParent);
// Children are enumerated from the top of the z-order down. A new child goes
// to the bottom, so that enumeration follows creation order; a new top-level
// goes to the top.
HWND GetWindow(HWND hwnd, UINT command);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetTopWindow(HWND hwnd);
HWND GetDesktopWindow();
// Top-level windows of the program by class name (ignoring ASCII case) and/or
// exact title; NULL for either matches all.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
#define FindWindow FindWindowW
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// --- text, longs, properties, ids -------------------------------------------

// On the window's own thread these send WM_SETTEXT/WM_GETTEXT; from another
// thread the stored text is read directly.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLengthW(HWND hwnd);
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW

#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_USERDATA (-21)
#define GWL_WNDPROC (-4)
// Dialog longs index the window's extra bytes, as the dialog class reserves.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC ((int)sizeof(LRESULT))
#define DWLP_USER ((int)(sizeof(LRESULT) + sizeof(void*)))
#define DLGWINDOWEXTRA 30

// Setting GWL_STYLE or GWL_EXSTYLE sends WM_STYLECHANGING and WM_STYLECHANGED;
// WS_VISIBLE and WS_DISABLED in the new style take effect at once (without the
// show or enable messages). The frame is recomputed only with SWP_FRAMECHANGED.
// Non-negative indices address the extra bytes (cbWndExtra); out of range
// fails (0).
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data);
HANDLE GetPropW(HWND hwnd, LPCWSTR name);
HANDLE RemovePropW(HWND hwnd, LPCWSTR name);
#define SetProp SetPropW
#define GetProp GetPropW
#define RemoveProp RemovePropW

int GetDlgCtrlID(HWND hwnd);
// The first direct child with the id, in creation order (ids may repeat).
HWND GetDlgItem(HWND dialog, int id);

// --- geometry, show and enable -------------------------------------------------

#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)
#define HWND_MESSAGE ((HWND)(LONG_PTR)-3)

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

// WM_WINDOWPOSCHANGING (the procedure may edit the WINDOWPOS), the change, a
// WM_NCCALCSIZE when the size or the frame changed (SWP_FRAMECHANGED), then
// WM_WINDOWPOSCHANGED, whose default sends WM_SIZE and WM_MOVE. Raising an
// owner raises its owned pop-ups above it.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Screen coordinates. Thread-safe.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
// {0, 0, client width, client height}. Thread-safe.
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// NULL stands for the screen. Returns the offset packed as MAKELONG(dx, dy).
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

// Returns whether the window was visible before. Showing a top-level activates
// it (not for SW_SHOWNA/SW_SHOWNOACTIVATE or WS_EX_NOACTIVATE); hiding the
// window that holds the focus moves the focus to the parent of a child, or
// activates the owner of a top-level. SW_MINIMIZE (SW_SHOWMINIMIZED,
// SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE) minimises a top-level: IsIconic
// holds, it takes no input and gives up the activation, and it hears
// WM_SIZE(SIZE_MINIMIZED); SW_RESTORE (or SW_SHOWNORMAL) restores it, which
// repaints it and sends WM_SIZE(SIZE_RESTORED). A child is only shown.
BOOL ShowWindow(HWND hwnd, int command);
// The window and every ancestor are visible.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// Returns whether the window was disabled before. Disabling sends
// WM_CANCELMODE then WM_ENABLE and takes the focus from the window (and its
// children). Children keep their own flag but take no input while an ancestor
// is disabled.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// The window's own flag only.
BOOL IsWindowEnabled(HWND hwnd);

// Update state. A window with a non-empty update area (a region of its client
// area) or a frame to repaint receives WM_PAINT when its thread's queue holds
// nothing else; BeginPaint sends WM_NCPAINT when the frame is due, then
// WM_ERASEBKGND, and validates. DefWindowProc(WM_PAINT) paints through
// BeginPaint, so a window without a paint handler shows its class background.
// InvalidateRect also invalidates the visible children under the rectangle of
// a window without WS_CLIPCHILDREN. GetUpdateRect gives the update area's
// bounding box.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once when the window has an update area.
BOOL UpdateWindow(HWND hwnd);

#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_FRAME 0x0400
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
// Invalidates the rectangle (client coordinates; NULL for the whole window)
// with RDW_INVALIDATE, erasing with RDW_ERASE; RDW_FRAME adds the window's
// frame, RDW_ALLCHILDREN every visible descendant that shows there (each the
// part of it that it shows), and RDW_UPDATENOW (or RDW_ERASENOW) paints at
// once as UpdateWindow does. FALSE for a bad window or without
// RDW_INVALIDATE.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// --- window procedures ----------------------------------------------------

LRESULT CALLBACK DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define DefWindowProc DefWindowProcW
#define CallWindowProc CallWindowProcW

// --- the queue --------------------------------------------------------------

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// On the window's thread: the WH_CALLWNDPROC hooks, then the procedure, at
// once and re-entrantly. From another thread: the sender blocks until the
// owning thread serves the message (inside GetMessage, PeekMessage, its own
// cross-thread sends and its bounded kernel waits); 0 when the window is dead
// or dies before the message is served.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageW
// Thread-safe. FALSE for a dead window. NULL makes a thread message of the
// calling thread. Posted messages form one FIFO per thread.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
#define PostMessage PostMessageW
#define PostThreadMessage PostThreadMessageW
// WM_QUIT is retrieved once, after the posted messages: it ends the innermost
// loop that reads it.
void PostQuitMessage(int exitCode);

// Retrieval order: incoming sent messages (served, never returned), posted
// messages, WM_QUIT, input, WM_PAINT (parents before children), then WM_TIMER.
// GetMessage waits on the layer clock; it returns 0 for WM_QUIT and -1 for an
// invalid filter window. A filter of (HWND)-1 takes thread messages only.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
#define GetMessage GetMessageW
#define PeekMessage PeekMessageW
// Posts WM_CHAR for a key press that produces a character (the key's text, or
// the control codes of Backspace, Tab, Enter, Escape and Ctrl+letter).
BOOL TranslateMessage(const MSG* msg);
// Posted messages reach the procedure directly (no hooks). WM_TIMER with a
// TIMERPROC calls it. Thread messages are not dispatched.
LRESULT DispatchMessageW(const MSG* msg);
#define DispatchMessage DispatchMessageW
// The cursor position (screen, packed as two signed 16-bit values) and the
// layer-clock time at which the last retrieved message was made.
DWORD GetMessagePos();
LONG GetMessageTime();
// TRUE while the current thread handles a message sent by another thread.
BOOL InSendMessage();
// Waits on the layer clock until the thread's queue has something (or the
// time-out passes).
BOOL WaitMessage();

// --- timers -----------------------------------------------------------------

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// Periodic on the layer clock. An existing (window, id) is restarted. WM_TIMER
// has the lowest priority and at most one is pending per timer. Without a
// window the timer gets a fresh id, which is returned. A window's timers die
// with it. Periods below USER_TIMER_MINIMUM are raised to it.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// --- hooks ----------------------------------------------------------------

#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define HC_ACTION 0
#define HCBT_CREATEWND 3

struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};

// Per thread (0: the calling thread); the newest hook runs first and
// CallNextHookEx passes on to the next (its handle argument is ignored, as
// on the platform).
// WH_CALLWNDPROC: sees every message sent to a window of its thread
// (including the layer's own), before the procedure, with code HC_ACTION,
// wParam nonzero when the current thread sent it and lParam a CWPSTRUCT*.
// Posted messages do not pass it.
// WH_CBT: only HCBT_CREATEWND, called once the window exists and before its
// first message (wParam the window, lParam a CBT_CREATEWNDW*), so that a
// class library can attach its object first; nonzero fails the creation.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
#define SetWindowsHookEx SetWindowsHookExW
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
BOOL UnhookWindowsHookEx(HHOOK hook);

// --- mouse ---------------------------------------------------------------

// Returns the previous capture holder. Every loss of the capture (release,
// another window taking it, destruction) sends WM_CAPTURECHANGED to the loser
// with lParam the new holder.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_CANCEL 0x80000000
#define TME_QUERY 0x40000000
#define HOVER_DEFAULT 0xFFFFFFFF
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
// TME_LEAVE posts one WM_MOUSELEAVE when the pointer leaves the window's
// client area (at once if it is outside already); tracking then ends. While
// the tracked window holds the capture the leave is deferred until the
// capture ends, and is posted then only if the pointer is outside.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme);

BOOL GetCursorPos(LPPOINT point);
// Moves the pointer; the window under it receives a WM_MOUSEMOVE.
BOOL SetCursorPos(int x, int y);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The deepest visible window under a screen point; a disabled child is not
// entered (the point belongs to its parent), nor is a child answering
// HTTRANSPARENT.
HWND WindowFromPoint(POINT point);
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004
// The direct child holding a client point of `parent`, the parent itself when
// no child does, NULL when the point is outside the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
BOOL PtInRect(const RECT* rect, POINT point);

// 500 ms; the second press must also fall within SM_CXDOUBLECLK x
// SM_CYDOUBLECLK (4 x 4) of the first.
UINT GetDoubleClickTime();

// --- keyboard, focus, activation -------------------------------------------

// High bit while the key is down now (left and right Shift apart: VK_LSHIFT,
// VK_RSHIFT; VK_SHIFT is either).
SHORT GetAsyncKeyState(int vk);
// The key state as of the last retrieved key message.
SHORT GetKeyState(int vk);

// Returns the previous focus. WM_KILLFOCUS goes to the old window (wParam the
// new one) before WM_SETFOCUS to the new one (wParam the old one); GetFocus
// already answers the new window during WM_KILLFOCUS, so a handler that moves
// the focus again is not told twice. A window of an inactive top-level
// activates that top-level first (without the top-level taking the focus on
// the way). Fails (NULL) for a disabled or dead window or one of another
// thread.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// WM_NCACTIVATE and WM_ACTIVATE(WA_INACTIVE) to the old top-level, then
// WM_NCACTIVATE and WM_ACTIVATE to the new one, whose default takes the focus
// unless it is inside already. A press on an inactive top-level activates it
// (WM_MOUSEACTIVATE, then WA_CLICKACTIVE); no window keeps the focus once its
// top-level is inactive.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);

// --- desktop, metrics, monitors ------------------------------------------------

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
// At 96 dpi with the classic metrics; the screen sizes come from the backend's
// monitors. Unknown indices give 0.
int GetSystemMetrics(int index);

#define SPI_GETWORKAREA 0x0030
#define SPI_GETMOUSEHOVERTIME 0x0066
// SPI_GETWORKAREA fills a RECT with the primary monitor's work area.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
#define SystemParametersInfo SystemParametersInfoW

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// cbSize must be at least sizeof(MONITORINFO).
BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);
#define GetMonitorInfo GetMonitorInfoW

// --- rectangle helpers ----------------------------------------------------------

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// FALSE (and an empty result) when the rectangles do not overlap.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL CopyRect(LPRECT dst, const RECT* src);
