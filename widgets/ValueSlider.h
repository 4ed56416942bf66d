#pragma once
// Setting a number by dragging: a small button beside a numeric field opens a
// vertical slider with its thumb under the pointer; the user drags without
// releasing and lets go. Bound to a numeric edit, the slider writes the edit
// while dragging and commits it once on closing when the value changed. In
// send-message mode it stores each value in the button and reports it to the
// button's parent with WM_POP_VALUE_CHANGED.

#include "platform/mfc/Afx.h"
#include "widgets/PopupFrame.h"

// What the slider needs of the numeric edit it is bound to; the edit
// implements it.
class CPopValueTarget {
public:
    virtual ~CPopValueTarget() = default;
    virtual double PopValue() const = 0;
    // Shows the value at once without reporting it.
    virtual void SetValue(double value) = 0;
    // Takes the shown value as the edit's own and reports it to the page.
    virtual void Commit() = 0;
};

class CButtonPopValue : public CWnd {
public:
    GPictureHolder m_faceCache;
    CPopValueTarget* m_boundEdit = nullptr;
    int m_sliderLength = 100;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    GCanvas m_arrow;
    GCanvas m_normalFace;
    GCanvas m_disabledFace;
    int m_sendMsgMode = 0;
    double m_value = 0.0;
    int m_dimWhenDisabled = 0;

    CButtonPopValue() = default;
    ~CButtonPopValue() override;

    // The visible child window (the owner-drawn button of the framework
    // becomes a self-painting window here). The result is the creation's.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void EnableSendMsgMode();
    // Paints the face into the client area of `g`.
    void DrawItem(Gdiplus::Graphics* g);
    void DrawFace(Gdiplus::Graphics* g, int w, int h);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

// The slider window both modes share; the modes differ in where a value goes.
class CPopValueSlider : public CToolkitPopup {
public:
    GCanvas m_thumb;
    int m_thumbOffset = 0;
    RECT m_windowRect{};
    int m_capturing = 0;
    int m_closing = 0;
    int m_sliderLength = 100;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    helper::CLayeredCanvas m_canvas;

    ~CPopValueSlider() override;

    // Offset 0 (top) is the maximum, offset L the minimum.
    static double ValueAt(int offset, int length, double minimum, double maximum);
    static int OffsetOf(double value, int length, double minimum, double maximum);
    void Render();

protected:
    CPopValueSlider() = default;
    // Opens with the thumb at `startValue` under screen point `start`, moves
    // the pointer onto the thumb and captures it. FALSE (object gone) without
    // a window.
    BOOL Open(CWnd* button, double startValue, POINT start, int length, double a, double b);
    virtual void ValueChanged(double value) = 0;
    virtual void Closing() {}

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Its own closing: once only (the focus loss that closing causes asks
    // for no second close), the capture let go before Closing().
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnPopupClose(WPARAM, LPARAM);

    Gdiplus::Bitmap* m_barSlices[3] = {};
    GCanvas m_bar;
    int m_barHeight = 0;

    DECLARE_MESSAGE_MAP()
};

class CPopValueCtrl_DlgEx : public CPopValueSlider {
public:
    CPopValueTarget* m_target = nullptr;
    double m_valueAtOpening = 0.0;

    // Opens at the pointer with the edit's value.
    BOOL Popup(CWnd* button, CPopValueTarget* edit, int length, double a, double b);

protected:
    void ValueChanged(double value) override;
    void Closing() override;
};

class CPopValueCtrl_DlgSendMsg : public CPopValueSlider {
public:
    CButtonPopValue* m_target = nullptr;

    // Opens at `start` (the button's centre) with the button's value.
    BOOL Popup(CButtonPopValue* owner, int length, double a, double b, double value, POINT start);

protected:
    void ValueChanged(double value) override;
};
