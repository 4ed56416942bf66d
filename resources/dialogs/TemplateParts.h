#pragma once
// Building blocks of the dialog template tables: the control kinds the
// templates hold, with the styles and default sizes (dialog units) the
// layouts use where a control's size is not part of the design.

#include "platform/win32/Dialogs.h"

#include <string>

namespace veltrano::resources::dialog_parts {

inline constexpr int kNoId = 0xFFFF;
// Setting pages and panels: WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS.
inline constexpr DWORD kPageStyle = 0x40080048;
// Hidden statics whose rectangle a page covers with its own control.
inline constexpr DWORD kPlaceholderStyle = 0x40020202;
inline constexpr DWORD kCaptionStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
inline constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
inline constexpr DWORD kAutoCheckStyle = 0x50010003;
inline constexpr DWORD kAutoRadioStyle = 0x50000009;
inline constexpr DWORD kGroupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

// A caption is as wide as its text at about 8 units a Chinese character.
constexpr short TextWidth(const wchar_t* text)
{
    return static_cast<short>(std::char_traits<wchar_t>::length(text) * 8 + 2);
}

constexpr DialogControlTemplate Caption(int id, const wchar_t* text, short x, short y)
{
    return {L"Static", text, id, kCaptionStyle, 0, x, y, TextWidth(text), 8};
}
constexpr DialogControlTemplate HiddenCaption(int id, const wchar_t* text, short x, short y)
{
    return {L"Static", text, id, kCaptionStyle & ~WS_VISIBLE, 0, x, y, TextWidth(text), 8};
}
constexpr DialogControlTemplate Placeholder(int id, short x, short y, short cx = 20, short cy = 18,
                                            const wchar_t* text = L"")
{
    return {L"Static", text, id, kPlaceholderStyle, 0, x, y, cx, cy};
}
constexpr DialogControlTemplate Edit(int id, short x, short y, short cx = 40, short cy = 14)
{
    return {L"Edit", L"", id, kEditStyle, WS_EX_CLIENTEDGE, x, y, cx, cy};
}
constexpr DialogControlTemplate Group(const wchar_t* text, short x, short y, short cx = 268, short cy = 9,
                                      int id = kNoId)
{
    return {L"Button", text, id, kGroupStyle, 0, x, y, cx, cy};
}
constexpr DialogControlTemplate Label(int id, const wchar_t* text, short x, short y, short cx, short cy,
                                      DWORD align = SS_LEFT)
{
    return {L"Static", text, id, static_cast<DWORD>((kCaptionStyle & ~static_cast<DWORD>(SS_TYPEMASK)) | align), 0, x, y, cx, cy};
}
constexpr DialogControlTemplate AutoCheckSized(int id, short x, short y, short cx, short cy)
{
    return {L"Button", L"", id, kAutoCheckStyle, 0, x, y, cx, cy};
}
constexpr DialogControlTemplate AutoCheck(int id, short x, short y)
{
    return {L"Button", L"", id, kAutoCheckStyle, 0, x, y, 10, 10};
}
constexpr DialogControlTemplate AutoRadio(int id, short x, short y)
{
    return {L"Button", L"", id, kAutoRadioStyle, 0, x, y, 10, 10};
}

template <size_t N>
constexpr DialogTemplate Page(short cx, short cy, const DialogControlTemplate (&controls)[N])
{
    DialogTemplate t;
    t.style = kPageStyle;
    t.cx = cx;
    t.cy = cy;
    t.fontFace = L"MS Shell Dlg";
    t.fontPoints = 8;
    t.controls = controls;
    t.controlCount = N;
    return t;
}

constexpr DialogTemplate EmptyPage(short cx, short cy)
{
    DialogTemplate t;
    t.style = kPageStyle;
    t.cx = cx;
    t.cy = cy;
    t.fontFace = L"MS Shell Dlg";
    t.fontPoints = 8;
    return t;
}

} // namespace veltrano::resources::dialog_parts
