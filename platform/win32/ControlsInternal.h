#pragma once
// What the standard controls share: the slot in the window's extra bytes
// that holds each control's state object, colour requests to the parent,
// notifications and the plain 3D edges. Only the Controls*.cpp sources
// include it.

#include "platform/win32/Controls.h"

#include <string>

namespace veltrano::controls {

// Every control class reserves this many extra bytes; the state pointer is
// at offset 0.
inline constexpr int kControlExtraBytes = static_cast<int>(sizeof(void*));

template <class T>
T* StateOf(HWND hwnd)
{
    return reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, 0));
}

template <class T>
void SetStateOf(HWND hwnd, T* state)
{
    ::SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}

// The colours a control draws with. `message` is one of WM_CTLCOLOR*; the DC
// is prepared with the system's text colour and `background` as its
// background colour first, so that a parent that answers 0 (no brush) leaves
// the control drawing transparently over its parent with the default text
// colour. Returns the brush to fill with (NULL: no fill).
HBRUSH RequestColours(HWND control, HDC hdc, UINT message);

// WM_COMMAND(MAKEWPARAM(id, code), control) to the parent.
void NotifyParent(HWND control, UINT code);

// The font of a control: the one WM_SETFONT gave, when it still lives, or
// the default control font.
HFONT EffectiveFont(HFONT font);

// A two-pixel sunken edge just inside `rect` (the client edge look).
void DrawSunkenEdge(HDC hdc, RECT rect);
// A two-pixel raised edge (push buttons); `pushed` draws it sunken.
void DrawButtonEdge(HDC hdc, RECT rect, bool pushed);
// A dotted one-pixel frame (the keyboard focus).
void DrawFocusFrame(HDC hdc, RECT rect);
// Paints the non-client edge of a window with WS_EX_CLIENTEDGE (or a border)
// through its window DC.
void PaintClientEdge(HWND hwnd);

std::wstring WindowText(HWND hwnd);

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace veltrano::controls
