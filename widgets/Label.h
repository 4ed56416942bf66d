#pragma once
// The statics of the setting pages in the program's skin: labels drawn
// transparent in the skin's text colour and font, and group boxes replaced by
// their caption followed by a thin line that fades out to the right.

#include "platform/mfc/Afx.h"
#include "platform/mfc/AfxCtrl.h"

class CStaticLabel : public CStatic {
    DECLARE_DYNAMIC(CStaticLabel)
public:
    CStaticLabel() = default;
    ~CStaticLabel() override = default;

    // Reflected WM_CTLCOLOR: font 2, transparent, colour 0 (colour 2 when the
    // label or its dialog is disabled).
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);

protected:
    DECLARE_MESSAGE_MAP()
};

class CStaticLine : public CStatic {
    DECLARE_DYNAMIC(CStaticLine)
public:
    CStaticLine() = default;
    ~CStaticLine() override = default;

    // The line starts this far right of the caption and runs at this height.
    static constexpr int kLineGap = 10;
    static constexpr int kLineY = 5;

protected:
    afx_msg void OnPaint();
    // Nothing is erased: the dialog's own background shows through.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
