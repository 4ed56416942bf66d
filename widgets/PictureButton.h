#pragma once
// The program's skinned push button: a picture cut from a skin strip that
// animates frame by frame between the looks of its visual states, with an
// optional caption drawn over it. It behaves as a push button, one of four
// kinds of toggle, or an auto-repeat button, and reports a click to its
// parent with WM_BUTTON_CLICKED (wParam = the button).

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Afx.h"
#include "widgets/HelperPicture.h"

inline constexpr UINT WM_BUTTON_CLICKED = WM_USER + 1977;

inline constexpr UINT_PTR IDT_BUTTON_ANIMATE = 1;      // one frame step
inline constexpr UINT_PTR IDT_BUTTON_REPEAT = 2;       // mode 5, while held
inline constexpr UINT_PTR IDT_BUTTON_REPEAT_DELAY = 3; // mode 5, one shot
inline constexpr UINT kButtonAnimateMs = 60;
inline constexpr UINT kButtonRepeatMs = 160;
inline constexpr UINT kButtonRepeatDelayMs = 500;

inline constexpr UINT IDC_CAPTION_BUTTON = 11001;
inline constexpr UINT IDC_ARROW_CAPTION_BUTTON = 1001;

// Behaviours of a button.
enum {
    CBM_PUSH = 0,          // notifies on release inside
    CBM_TOGGLE_HOLD = 1,   // toggle; held, it shows the hover look of its state
    CBM_TOGGLE_FLIP = 2,   // toggle; held inside, it shows the look after the click
    CBM_TOGGLE_LOCK = 3,   // as 1; the locked flag blocks the click
    CBM_TOGGLE_FLIP_LOCK = 4, // as 2 unlocked; locked, a locked 3 with hover on moves
    CBM_REPEAT = 5,        // notifies on press, then repeats while held inside
};

class CCartoonButton : public CWnd {
    DECLARE_DYNAMIC(CCartoonButton)
public:
    CCartoonButton() = default;
    ~CCartoonButton() override;

    int m_bTracking = 0;
    helper::YPicture m_faceCache;
    helper::IMouseCtrlEx m_mouse;
    helper::CFrameAnimator m_animator;
    helper::YPicture* m_pPicture = nullptr; // not owned
    int m_bAnimating = 0;
    int m_nMode = CBM_PUSH;
    int m_bChecked = 0;
    int m_bLocked = 0;
    int m_bDisabled = 0;
    int m_bRepeatDelay = 0;
    int m_bRepeating = 0;
    CString m_strCaption;
    Gdiplus::ARGB m_textColor = 0xFF000000;
    Gdiplus::ARGB m_disabledTextColor = 0xFF000000;
    float m_fontSize = 13.0f;
    Gdiplus::RectF m_textRect{0, 0, 0, 0};

    // Cuts `frameCount` frames of the rect's size from `skin` (frame k at
    // x0 + k * width, y0; the caller keeps the skin) and creates the window.
    BOOL Create(int mode, int frameOfState1, CWnd* parent, const RECT& rect, UINT id, int frameOfState0,
                int frameOfState2, int frameOfState3, int frameOfState4, int frameOfState5, helper::YPicture* skin,
                int x0, int y0, int frameCount, BOOL checked);

    // Disabled shows state 0; enabled returns to state 1, also when checked.
    void SetDisabled(BOOL disabled);
    // Moves toward a new visual state, starting the animation when needed.
    void SetState(int state);
    void SetCheck(BOOL checked);
    void SetLocked(BOOL locked) { m_bLocked = locked ? 1 : 0; }
    void NotifyParent();

    int VisualState() const { return m_animator.visualState; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();

    DECLARE_MESSAGE_MAP()

private:
    int Track(int kind, CPoint point);
    int RestState() const { return m_bChecked ? helper::VS_PRESSED : helper::VS_NORMAL; }
    int HoverLook() const { return m_bChecked ? helper::VS_CHECKED_HOVER : helper::VS_HOVER; }
    int Flipped() const { return m_bChecked ? helper::VS_NORMAL : helper::VS_PRESSED; }
    bool LockedToggle() const { return (m_nMode == CBM_TOGGLE_LOCK || m_nMode == CBM_TOGGLE_FLIP_LOCK) && m_bLocked; }
    void StopRepeatDelay();
    void StopRepeat();
    void StartRepeat();
    // A press that ends without the button's release (the capture went
    // elsewhere): as a release outside, so nothing is clicked.
    void CancelPress();
    bool m_releasingCapture = false;
};

// Caption buttons with faces generated in code: a grey gradient face (the
// arrow one with the drop-down glyph), disabled at 40 % opacity. Push mode.
BOOL CreateTextCartoonButton(CCartoonButton& button, LPCWSTR caption, CWnd* parent, const RECT& rect);
BOOL CreateArrowCartoonButton(CCartoonButton& button, CWnd* parent, const RECT& rect);

// Strips of three faces of w x h: disabled, normal, pressed; null when the
// size is not possible. Each returns a new object; the caller owns it (free it
// with helper::DeletePicture, or hold it in a helper::PicturePtr).
helper::YPicture* CreateTextCartoonStrip(LPCWSTR caption, int w, int h);
helper::YPicture* CreateArrowCartoonStrip(int w, int h);
// One w x h face: gradient fill, inner line, cut-corner outline, caption.
// Returns a new object; the caller owns it (as above).
helper::YPicture* CreateCartoonFace(LPCWSTR caption, int w, int h, Gdiplus::ARGB outline, Gdiplus::ARGB inner,
                                    Gdiplus::ARGB top, Gdiplus::ARGB bottom);
