#pragma once

// The system's shared cursors. LoadCursorW(NULL, IDC_*) hands out one stable
// handle per shape; the backend turns a handle into the desktop's own cursor
// through CursorName.

#include "platform/base/WinTypes.h"

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)

// A shared system cursor for `instance` NULL and one of the IDC_* values;
// NULL for anything else: the layer holds no cursor resources of its own.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);

namespace veltrano::user {

// The freedesktop cursor name of a shared cursor ("default", "pointer", ...),
// or nullptr for a handle that is not one.
const char* CursorName(HCURSOR cursor);

} // namespace veltrano::user
