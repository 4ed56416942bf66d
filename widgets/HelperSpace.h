#pragma once
// The program's skinned vertical scroll bar: a child window made of five
// parts (up arrow, track above the thumb, thumb, track below the thumb, down
// arrow), each with its own hit tester, frame animator and mouse behaviour.
// The bar hands every mouse message to all five parts and each decides
// whether the event concerns it. Position changes are posted to the parent as
// WM_VSCROLL with the position in the high word.
//
// Owners write the range fields (minimum, maximum, page, line, position,
// enabled) directly and then lay the bar out.

#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"

namespace HelperSpace {

class CSrollBarCtrl;

inline constexpr UINT IDT_SCROLL_REPEAT = 121;
inline constexpr UINT IDT_SCROLL_ANIMATE = 122;
inline constexpr UINT IDC_SCROLL_BAR = 10003;


// The record the bar passes to its parts.
struct CSBarMouseEvent {
    int x = 0;
    int y = 0;
    int kind = helper::MCE_MOUSEMOVE;
    int result = 0;
    int overBar = 0; // the pointer is over the bar
    int barHeld = 0; // the button went down on the bar and is still held
};

// Base of the parts.
class CSBarLayoutEx {
public:
    helper::IMouseCtrlEx mouse; // rectangle = the part's rectangle in bar coordinates
    helper::CFrameAnimator animator;
    helper::YPicture* picture = nullptr; // current frame, not owned
    CSrollBarCtrl* bar = nullptr;
    int repeatCount = 0;
    int thumbMoved = 0;
    int positionChanged = 0;

    CSBarLayoutEx() = default;
    CSBarLayoutEx(const CSBarLayoutEx&) = delete;
    CSBarLayoutEx& operator=(const CSBarLayoutEx&) = delete;
    virtual ~CSBarLayoutEx() = default;

    virtual void OnLButtonDown(CSBarMouseEvent&) {}
    virtual void OnMouseMove(CSBarMouseEvent&) {}
    virtual void OnLButtonUp(CSBarMouseEvent&) {}
    // Forgets press and hover and returns to the idle look.
    virtual void OnMouseLeave(CSBarMouseEvent&);
    // The current frame at the rectangle's top-left corner.
    virtual void Draw(Gdiplus::Graphics* g);
    virtual void OnRepeatTimer() {}

    const RECT& Rect() const { return mouse.rect; }
    int VisualState() const { return animator.visualState; }
    // Starts the animation toward the state's frame when the state changes.
    void SetVisualState(int state);

protected:
    // Feeds the event to the part's own tracker; the code.
    int Track(const CSBarMouseEvent& event);
    void StartRepeat(UINT periodMs);
    void StopRepeat();
};

// Up (direction 1) or down (direction 0) arrow: a line step per press, with
// auto-repeat.
class CSBarArrowEx : public CSBarLayoutEx {
public:
    int direction = 0;

    explicit CSBarArrowEx(int dir) : direction(dir) {}
    void OnLButtonDown(CSBarMouseEvent& event) override;
    void OnMouseMove(CSBarMouseEvent& event) override;
    void OnLButtonUp(CSBarMouseEvent& event) override;
    void OnRepeatTimer() override;

private:
    void LineStep();
};

// Track above (direction 1) or below (direction 0) the thumb: a page step
// per press, with auto-repeat.
class CSBarSpaceEx : public CSBarLayoutEx {
public:
    int direction = 0;

    explicit CSBarSpaceEx(int dir) : direction(dir) {}
    void OnLButtonDown(CSBarMouseEvent& event) override;
    void OnMouseMove(CSBarMouseEvent& event) override;
    void OnLButtonUp(CSBarMouseEvent& event) override;
    void OnRepeatTimer() override;
    // The one-pixel frame tiled over the rectangle.
    void Draw(Gdiplus::Graphics* g) override;

private:
    void PageStep();
};

// The thumb: dragged with the pointer, which it polls every 30 ms.
class CSBarThumbEx : public CSBarLayoutEx {
public:
    helper::YPicture grip; // 8 x 8, owned
    POINT grab{};          // press point minus the thumb's top-left
    int dragging = 0;
    POINT press{};

    void OnLButtonDown(CSBarMouseEvent& event) override;
    void OnMouseMove(CSBarMouseEvent& event) override;
    void OnLButtonUp(CSBarMouseEvent& event) override;
    void OnRepeatTimer() override;
    // Top and bottom four rows of the frame, row 4 tiled between them, the
    // grip centred when the thumb is taller than 12.
    void Draw(Gdiplus::Graphics* g) override;
};

class CSrollBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CSrollBarCtrl)
public:
    int m_nOrientation = 1; // 1 = vertical, the only layout there is
    int m_nMin = 0;
    int m_nMax = 100; // content size; the highest position is max - page + 1
    int m_nPage = 10;
    int m_nPos = -100000; // never set yet
    int m_nLine = 1;
    int m_bTracking = 0; // a leave notification is armed
    int m_bEnabled = 1;  // 0: no input, no thumb, no notifications
    int m_nWidth = 15;
    int m_nArrowLength = 16;
    int m_nMinThumb = 8;

    CSBarArrowEx* m_pUpArrow = nullptr;
    CSBarArrowEx* m_pDownArrow = nullptr;
    CSBarSpaceEx* m_pUpperTrack = nullptr;
    CSBarSpaceEx* m_pLowerTrack = nullptr;
    CSBarThumbEx* m_pThumb = nullptr;
    CSBarLayoutEx* m_pRepeating = nullptr;
    int m_bRepeating = 0;
    int m_bAnimating = 0;
    // Up arrow, down arrow, thumb, upper track, lower track; owned.
    helper::ICollection<CSBarLayoutEx> m_parts;
    helper::YPicture m_faceCache;
    // Bar-level tracker; its rectangle is the client rectangle at creation.
    helper::IMouseCtrlEx m_mouse;

    CSrollBarCtrl() = default;
    ~CSrollBarCtrl() override;

    // Creates the bar (id 10003) with skin 0 (15 wide) or 1 (16 wide) and its
    // five parts. The result is the window's creation.
    BOOL Create(CWnd* pParent, const RECT& rect, int skin);
    // Minimum 0, the maximum and page given, line 10; lays out at `position`
    // and then stores `position` as given; repaints.
    void SetScrollInfo(int maximum, int page, int position);
    // Lays the parts out for position `p` (limited to the range) and returns
    // the upper track's length.
    int RecalcLayout(int p);
    // Stores the position; 1 when it changed.
    virtual int SetPosValue(int position);
    // Steps by `delta`; the flags tell whether the position and the thumb's
    // place changed. Notifies the parent of a new position.
    void ScrollBy(int delta, int& positionChanged, int& thumbMoved);
    // Lays out with the upper track `upper` pixels long; the position.
    int LayoutFromThumb(int upper);
    // Moves the thumb to `upper` pixels below the track's top; notifies the
    // parent of a new position.
    void DragThumbTo(int upper, int& thumbMoved, int& positionChanged);
    // Posts WM_VSCROLL (position in the high word) while enabled.
    void NotifyParent(int position);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Highest position (never below the minimum).
    int HighestPosition() const;
    // Ends a press: the parts return to idle and the repeat stops.
    void CancelPress();

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    struct Metrics {
        int track;  // T
        int thumb;  // t
        int free;   // F
        int highest; // P
    };
    Metrics Measure() const;
    void PlaceParts(int upper, int thumb, int lower);
    void Dispatch(void (CSBarLayoutEx::*slot)(CSBarMouseEvent&), CSBarMouseEvent& event);
    void FocusParent();

    bool m_releasingCapture = false;
};

} // namespace HelperSpace
