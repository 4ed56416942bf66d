#pragma once
// What the toolkit's pop-up pickers share: their private messages, the dark
// translucent frame most of them are drawn in, the work area they are kept
// inside, and the looks of the small picker buttons (which read the skin
// colours from the shared skin resources).

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/Afx.h"
#include "rendering/Pictures.h"
#include "widgets/HelperPicture.h"
#include "widgets/LabelSkin.h"

#include <functional>

// Every toolkit pop-up posts this to itself to close once a choice is made or
// the focus is gone; the handler destroys the window.
inline constexpr UINT WM_POPUP_CLOSE = WM_USER + 1989;
inline constexpr UINT WM_LIST_ITEM_PICKED = WM_USER + 2006;
inline constexpr UINT WM_FONT_FACE_PICKED = WM_USER + 2001;
inline constexpr UINT WM_COLOR_CHANGED = WM_USER + 1990;
inline constexpr UINT WM_COLOR_PICKED = WM_USER + 1991;
inline constexpr UINT WM_POP_VALUE_CHANGED = WM_USER + 2007;
inline constexpr UINT WM_SELECT_ONE_PICKED = WM_USER + 1987;
inline constexpr UINT WM_SELECT_ONE_CHANGED = WM_USER + 1992;
inline constexpr UINT WM_POPWND_CLOSE = WM_USER + 2024;

// Skin colour 1 made opaque: the ground of the dimmed (disabled) faces and
// the outer frame line of the small picker buttons.
Gdiplus::ARGB SkinColor1Opaque();

// Fills the client rectangle with skin colour 1 and draws `face` over it at
// alpha 0.3: the look of a disabled picker button.
void DrawDimmedFace(Gdiplus::Graphics* g, Gdiplus::Image* face, int w, int h);
// The whole image at (x, y) at its pixel size; nothing for a null image.
void DrawWhole(Gdiplus::Graphics* g, Gdiplus::Image* image, int x, int y);
// The paint of a self-drawn window through its face cache, for OnPaint: it
// begins the window's paint, makes the cache at the client's size the first
// time (like the screen, with the smoothing mode), and Present draws the face
// whole onto the screen. Face is null when the cache cannot be made; nothing
// is then drawn.
class CCachedPaint {
public:
    CCachedPaint(CWnd& wnd, GCanvas& cache, int smoothingMode);
    CCachedPaint(const CCachedPaint&) = delete;
    CCachedPaint& operator=(const CCachedPaint&) = delete;

    Gdiplus::Graphics* Face() const { return m_cache.bitmap ? m_cache.graphics : nullptr; }
    const CRect& Client() const { return m_client; }
    void Present();

private:
    CPaintDC m_dc;
    CRect m_client;
    Gdiplus::Graphics m_screen;
    GCanvas& m_cache;
};
// Paints a small picker button into g: `compose` draws the face (w x h, the
// client size) into the face cache, made like g the first time, and the cache
// is then drawn whole, or dimmed when `dimWhenDisabled` and the button or its
// parent is disabled. Nothing when the cache cannot be made.
void DrawPickerButton(CWnd& button, Gdiplus::Graphics* g, GPictureHolder& faceCache, bool dimWhenDisabled,
                      const std::function<void(Gdiplus::Graphics* face, int w, int h)>& compose);
// The four-pixel-cut frame of the small picker buttons: an inner line in
// 0x80000000, the outer rectangle in skin colour 1, and the four sides in
// `sideColor` so that the corner pixels keep the skin colour.
void DrawButtonFrame(Gdiplus::Graphics* g, int w, int h, Gdiplus::ARGB sideColor);

// The dark rounded pop-up panel cut from its skin picture, drawn at any size
// of at least its corners: inner panel (20, 20, W - 40, H - 50) in 0xBF000000,
// then the eight frame pieces over it.
class CPopupFrame {
public:
    CPopupFrame() = default;
    CPopupFrame(const CPopupFrame&) = delete;
    CPopupFrame& operator=(const CPopupFrame&) = delete;
    ~CPopupFrame();

    // Cuts the slices out of the skin picture; false (and nothing drawn
    // later) when the picture is missing.
    bool Load();
    bool IsLoaded() const { return m_slices[0] != nullptr; }
    void Draw(Gdiplus::Graphics* g, int width, int height) const;

private:
    void Free();
    Gdiplus::Bitmap* m_slices[8] = {};
};

// The life every toolkit pop-up shares: CreatePopup makes its window; losing
// the focus posts WM_POPUP_CLOSE, whose handler destroys the window; the
// object deletes itself once its window is gone. A pop-up with another way
// of closing handles those two messages itself.
class CToolkitPopup : public CWnd {
protected:
    CToolkitPopup() = default;

    // The visible pop-up window (0x90000000) of the toolkit's class at the
    // screen rectangle, owned by `owner`. FALSE when it cannot be made; the
    // object is then gone (deleted here, or already through PostNcDestroy
    // when the window came and went during its creation).
    BOOL CreatePopup(const RECT& rect, CWnd* owner, LPCWSTR title = L"");

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnPopupClose(WPARAM, LPARAM);
    void PostNcDestroy() override;

private:
    bool* m_goneFlag = nullptr; // set while creating, to learn of a self-deletion

    DECLARE_MESSAGE_MAP()
};

// The desktop rectangle without the strip the task bar covers.
void GetDesktopWorkArea(RECT& out);

// The work area that holds a pop-up anchored at a screen point: the work
// area of the monitor under that point (the nearest one when none is).
void PopupWorkArea(POINT anchor, RECT& out);

// Registers (or finds) the class of the toolkit's pop-ups and self-drawn buttons:
// CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, no cursor, brush or icon.
LPCWSTR PopupWindowClass();
