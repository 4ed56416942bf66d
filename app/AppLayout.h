#pragma once
// The fixed geometry and texts of the program's windows: the main window's
// size and rounded region, where the toolbar buttons and the pages sit, the
// designer's columns and the texts of the title bar and the about box. Built
// on first use and kept until the process exits.

#include "platform/mfc/Afx.h"

struct CAppLayout {
    int mainWidth = 980;
    int mainHeight = 600;
    POINT minimizeButton{944, 5};
    POINT closeButton{962, 5};
    POINT aboutButton{949, 565};
    POINT tabButtons{388, 563};
    POINT undoRedoButtons{280, 565};
    RECT pageRect{1, 26, 979, 556};
    int designerLeftWidth = 240;
    int designerRightWidth = 200;
    int groupLine[4] = {6, 0, 531, 18};
    CString windowCaption;
    CString aboutCaption;
    CString productName;
    CString editionText;
    CString mailAddress;
    CString versionText;
    // The rounded outline of the main window; the window it is given to owns
    // it from then on.
    HRGN windowRegion = nullptr;

    CAppLayout();
    CAppLayout(const CAppLayout&) = delete;
    CAppLayout& operator=(const CAppLayout&) = delete;
};

CAppLayout& GetAppLayout();

// A width x height rectangle centred on the primary screen.
CRect CenterRectOnScreen(int width, int height);
