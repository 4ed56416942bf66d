#pragma once
// Everything the widgets, the shell and the setting pages take from the class
// library: geometry, strings, synchronisation, GDI wrappers, windows, the
// application, frames and dialogs.

#include "platform/base/CString.h"
#include "platform/mfc/AfxDlg.h"
#include "platform/mfc/AfxGdi.h"
#include "platform/mfc/AfxSync.h"
#include "platform/mfc/AfxTypes.h"
#include "platform/mfc/AfxWin.h"
