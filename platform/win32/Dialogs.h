#pragma once
// The dialog manager: dialogs made from templates, the dialog class
// "#32770", dialog units, tab order, the dialog keys and modal dialogs.
//
// Templates are data: one DialogTemplate table per id, registered in the
// resource store under RT_DIALOG (the resource's bytes are the table
// itself). Sizes are dialog units, converted with the base units of the
// template's font: "MS Shell Dlg" 8 gives 6 x 13 pixels and 9 gives 7 x 15,
// fixed for those faces as the designs require; other fonts are measured
// (average width of the 52 Latin letters, cell height).

#include "platform/win32/Controls.h"
#include "platform/win32/User.h"

#include <cstddef>
#include <cstdint>

// --- template styles --------------------------------------------------------------

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define WC_DIALOG L"#32770"

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B
#define WM_NEXTDLGCTL 0x0028

// (The class library repeats this identical typedef.)
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// One control of a template. Rectangles are dialog units in the dialog's
// client area; WS_CHILD is implied.
struct DialogControlTemplate {
    const wchar_t* className; // "Static", "Button", "Edit", or any registered class
    const wchar_t* text;
    int id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
};

inline constexpr uint32_t kDialogTemplateMagic = 0x474C4456; // "VDLG"

struct DialogTemplate {
    uint32_t magic = kDialogTemplateMagic;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    const wchar_t* caption = L"";
    const wchar_t* fontFace = L"MS Shell Dlg"; // with DS_SETFONT
    int fontPoints = 8;
    const DialogControlTemplate* controls = nullptr;
    size_t controlCount = 0;
};
typedef const DialogTemplate* LPCDLGTEMPLATEW;

// --- creation ------------------------------------------------------------------------

// CreateDialog semantics: the dialog window (class "#32770"; a WS_CHILD
// template becomes a child of `parent`, which it then needs; otherwise a
// pop-up owned by it), its font, the controls in template order each given
// WM_SETFONT, then WM_INITDIALOG (wParam the first tab stop, lParam
// `initParam`). When the dialog procedure answers TRUE the focus goes to that
// control, but only for a dialog that is visible by then (a WS_VISIBLE
// template is shown after WM_INITDIALOG): a page created hidden never takes
// the keyboard focus. NULL when the template is missing or malformed, a
// control cannot be created (the dialog is destroyed), or the dialog is
// destroyed during WM_INITDIALOG.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM initParam);
// `templateName` is MAKEINTRESOURCE(id): the template registered under RT_DIALOG.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
// Modal: the owner's top-level is disabled, the dialog created (as a pop-up
// even from a child template), centred on the owner (or the work area) and
// shown, and a nested loop serves every window of the thread, passing the
// dialog's messages through IsDialogMessage, until EndDialog. The owner is
// enabled again before the dialog is destroyed, so activation returns to it.
// Returns the EndDialog result, -1 when the dialog could not be made. A
// WM_QUIT ends the loop and is posted again for the outer loop.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM initParam);
// Marks a modal dialog ended with `result` (its loop returns); a modeless
// dialog is hidden. FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

#define CreateDialogParam CreateDialogParamW
#define CreateDialogIndirectParam CreateDialogIndirectParamW
#define DialogBoxParam DialogBoxParamW
#define DialogBoxIndirectParam DialogBoxIndirectParamW

// The procedure of the dialog class: the dialog procedure (DWLP_DLGPROC)
// first; a nonzero answer stands, with the message's result read from
// DWLP_MSGRESULT (WM_INITDIALOG and WM_CTLCOLOR* answer directly). Otherwise
// the defaults: the COLOR_BTNFACE background for WM_CTLCOLORDLG and the
// erase, edit colours COLOR_WINDOW, static and button colours COLOR_BTNFACE,
// WM_CLOSE as IDCANCEL, the focus kept on the last focused control.
LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcW

// --- dialog units ---------------------------------------------------------------------

// x * baseX / 4 and y * baseY / 8, rounded as MulDiv rounds. FALSE for a
// window that is not a dialog.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the default dialog font ("MS Shell Dlg" 8): MAKELONG(6, 13).
LONG GetDialogBaseUnits();

// --- controls of a dialog ---------------------------------------------------------------

// Tab order: the next (or previous) control after `control` that has
// WS_TABSTOP, WS_VISIBLE and no WS_DISABLED, in creation order, wrapping
// round; children with WS_EX_CONTROLPARENT are entered. NULL `control` starts
// from the first (or last). Returns `control` itself when nothing else
// qualifies, NULL when nothing does.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next control in the group of `control` (from the WS_GROUP control at or
// before it to the next WS_GROUP), skipping hidden and disabled ones, wrapping
// round within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
#define SendDlgItemMessage SendDlgItemMessageW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW

// The dialog keys, for messages of `dialog` or its descendants (FALSE for
// any other message, which is left alone). The focus control's
// WM_GETDLGCODE (lParam the MSG) decides what it keeps for itself:
// DLGC_WANTALLKEYS keeps every key; otherwise Tab and Shift+Tab move through
// the tab order (unless DLGC_WANTTAB; an edit reached so gets its text
// selected), the arrows move within the group (unless DLGC_WANTARROWS;
// an automatic radio button reached so is clicked), Enter clicks the focused
// push button or else the default button (DM_GETDEFID: the BS_DEFPUSHBUTTON
// control, otherwise IDOK) and Esc sends IDCANCEL. Every other message of the
// dialog is translated and dispatched here, and TRUE returned.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
#define IsDialogMessage IsDialogMessageW

// --- the string table ------------------------------------------------------------------

// Copies string `id` (RT_STRING, stored as NUL-terminated UTF-16) into the
// buffer, truncated and always terminated; returns the characters copied, 0
// when there is no such string. A size of 0 stores a read-only pointer to the
// text in *buffer and returns its length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
#define LoadString LoadStringW

namespace veltrano::dialogs {

struct BaseUnits {
    int x = 0;
    int y = 0;
};
// The base units of a template font (see the top of this file).
BaseUnits BaseUnitsFor(const wchar_t* face, int points);

// Registers a template table (static data that outlives every use) under id.
bool RegisterDialogTemplate(unsigned id, const DialogTemplate* dialogTemplate);
// The registered table of id, or NULL when missing or malformed.
const DialogTemplate* FindDialogTemplate(unsigned id);
// Registers a string of the string table (static text).
bool RegisterString(unsigned id, const wchar_t* text);

// What CDialog's template builder does (see the class library): the dialog
// of template id, as a modal pop-up owned by `parent` (centred on it) when
// `modal`, else as CreateDialogParam makes it. NULL when there is no such
// template.
HWND BuildFromTemplate(UINT id, HWND parent, DLGPROC dialogProc, LPARAM initParam, bool modal);

} // namespace veltrano::dialogs
