#pragma once
// The colour swatch button of the setting pages and the ARGB editor it opens.
// The button shows its colour over a checkerboard so that transparency shows;
// a click opens the editor above it, whose four sliders (opacity, red, green,
// blue) edit a copy. OK hands the copy back, and the button then tells its
// parent with WM_COLOR_CHANGED; Cancel or losing the focus drops the edit.

#include "platform/mfc/Afx.h"
#include "widgets/PopupFrame.h"

class CPopColorCtrl_Button : public CWnd {
public:
    GPictureHolder m_faceCache;
    Gdiplus::ARGB m_color = 0xFF000000;

    CPopColorCtrl_Button() = default;
    ~CPopColorCtrl_Button() override;

    // A 28 x 28 child at the rectangle's top-left. The result is the
    // window's creation.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // The checkerboard every button shows under its colour (26 x 26).
    static Gdiplus::Bitmap* SharedCheckerboard();

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);
    void ComposeFace(Gdiplus::Graphics* g, int w, int h);

    DECLARE_MESSAGE_MAP()
};

class CPopColorCtrl_Dlg : public CToolkitPopup {
public:
    enum { CH_NONE = 0, CH_RED = 1, CH_GREEN = 2, CH_BLUE = 3, CH_ALPHA = 4 };

    int m_tracking = 0;
    GCanvas m_face;
    GCanvas m_knob;
    int m_anchorX = 0;
    int m_anchorY = 0;
    Gdiplus::ARGB m_color = 0xFF000000;
    RECT m_windowRect{};
    CPopColorCtrl_Button* m_owner = nullptr;
    RECT m_dragArea{4, 2, 419, 197};
    RECT m_cancelRect{276, 163, 337, 185};
    RECT m_okRect{346, 163, 407, 185};
    int m_dragging = 0;
    POINT m_pressPoint{};
    POINT m_knobOrigin{};
    int m_activeChannel = CH_NONE;
    // Red, green, blue, alpha.
    RECT m_baseKnob[4] = {{87, 74, 98, 87}, {87, 98, 98, 111}, {87, 122, 98, 135}, {87, 35, 98, 48}};
    RECT m_knobRect[4] = {{87, 74, 98, 87}, {87, 98, 98, 111}, {87, 122, 98, 135}, {87, 35, 98, 48}};
    RECT m_previewRect{20, 161, 44, 181};
    RECT m_trackRect[4] = {{92, 76, 347, 86}, {92, 100, 347, 110}, {92, 124, 347, 134}, {92, 37, 347, 47}};

    CPopColorCtrl_Dlg() = default;
    ~CPopColorCtrl_Dlg() override;

    // Stores the colour and places the knobs at its channel values.
    void SetColor(Gdiplus::ARGB color);
    // Opens above the anchor and takes the focus. FALSE (object gone) when
    // the face cannot be loaded or the window cannot be made.
    BOOL Popup(CPopColorCtrl_Button* owner);
    // The screen rectangle of a W x H editor for the anchor inside `work`:
    // centred over the anchor, its bottom on it; the right edge wins, and
    // only the top is kept on screen.
    static RECT PlaceWindow(int anchorX, int anchorY, int w, int h, const RECT& work);
    // The value of the active channel for a pointer at x during a drag.
    void DragTo(int x, int y);
    void RenderLayered();
    // A channel's byte (CH_RED..CH_ALPHA) of a colour.
    static int Channel(Gdiplus::ARGB color, int channel);
    static Gdiplus::ARGB WithChannel(Gdiplus::ARGB color, int channel, int value);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    // The end of a knob drag, by release or by capture loss.
    void EndDrag();

    DECLARE_MESSAGE_MAP()
};
