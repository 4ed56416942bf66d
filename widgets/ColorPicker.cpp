/*
 * Shows a colour on a small button and edits a copy of it in a layered pop-up with four sliders. A
 * click creates the editor, gives it the anchor and colour, and calls Popup last, because placing
 * and drawing need both. Presses and moves go through DragTo to SetColor, which keeps m_color and
 * the knob rectangles in step, and RenderLayered redraws the window. OK sends the editor's address
 * back to the button, which copies the colour and informs its parent. The buttons share one
 * checkerboard bitmap.
 */
#include "widgets/ColorPicker.h"

#include "resources/PictureIds.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {


// The right and bottom edges are outside, so rectangles that touch never both claim a pixel.
bool Contains(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::unique_ptr<Gdiplus::Bitmap>& Checkerboard()
{
    static std::unique_ptr<Gdiplus::Bitmap> board;
    return board;
}

// The first call with a positive size fixes the board for all buttons, and later calls return at
// once. If the tile doesn't load, a fully transparent board is stored, so the white ground shows
// through and loading isn't tried again.
void BuildCheckerboard(int w, int h)
{
    if (Checkerboard() || w <= 0 || h <= 0)
        return;
    std::unique_ptr<Gdiplus::Bitmap> tile(LoadPngResourceChecked(IDB_CHECKERBOARD));
    auto board = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppARGB);
    if (tile) {
        Gdiplus::Graphics g(board.get());
        Gdiplus::TextureBrush brush(tile.get(), Gdiplus::WrapModeTile);
        g.FillRectangle(&brush, 0, 0, w, h);
    }
    Checkerboard() = std::move(board);
}

} // namespace

// --- the button ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopColorCtrl_Button, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_COLOR_PICKED, &CPopColorCtrl_Button::OnColorPicked)
END_MESSAGE_MAP()

CPopColorCtrl_Button::~CPopColorCtrl_Button()
{
    m_faceCache.Reset();
}

Gdiplus::Bitmap* CPopColorCtrl_Button::SharedCheckerboard()
{
    return Checkerboard().get();
}

BOOL CPopColorCtrl_Button::Create(const RECT& rect, CWnd* parent, UINT id)
{
    const RECT r{rect.left, rect.top, rect.left + 28, rect.top + 28};
    if (!CreateEx(0, PopupWindowClass(), L"", 0x56000000, r, parent, id))
        return FALSE;
    helper::SetArrowCursor();
    // 26 is the 28-pixel button less its one-pixel frame on both sides.
    BuildCheckerboard(26, 26);
    return TRUE;
}

BOOL CPopColorCtrl_Button::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The order of the layers matters: white, then the checkerboard, then the colour blended by its
// alpha, and the frame last. An alpha of 255 hides the board, 0 leaves it fully visible.
void CPopColorCtrl_Button::ComposeFace(Gdiplus::Graphics* g, int w, int h)
{
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    g->FillRectangle(&white, 1, 1, w - 2, h - 2);
    DrawWhole(g, Checkerboard().get(), 1, 1);
    Gdiplus::SolidBrush colour{Gdiplus::Color(m_color)};
    g->FillRectangle(&colour, 1, 1, w - 2, h - 2);
    DrawButtonFrame(g, w, h, 0xFF999999);
}

void CPopColorCtrl_Button::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics g(dc.m_hDC);
    DrawPickerButton(*this, &g, m_faceCache, true,
                     [this](Gdiplus::Graphics* face, int w, int h) { ComposeFace(face, w, h); });
}

void CPopColorCtrl_Button::OnLButtonDown(UINT, CPoint)
{
    CRect r;
    GetWindowRect(&r);
    auto* pop = new CPopColorCtrl_Dlg;
    pop->m_anchorX = r.left + (r.right - r.left) / 2;
    // PlaceWindow puts the editor's bottom on this anchor, so it overlaps the top 7 pixels of the
    // button unless the work area forces it elsewhere.
    pop->m_anchorY = r.top + 7;
    pop->SetColor(m_color);
    // Popup deletes the editor itself when its pictures fail to load, so `pop` must not be used
    // after this call.
    pop->Popup(this);
    Default();
}

// The editor uses SendMessage, so it still exists while its colour is read here. The colour is
// stored before the parent hears of it, and the parent can read m_color from the button passed in
// wParam.
LRESULT CPopColorCtrl_Button::OnColorPicked(WPARAM wParam, LPARAM)
{
    auto* pop = reinterpret_cast<CPopColorCtrl_Dlg*>(wParam);
    if (!pop)
        return 0;
    m_color = pop->m_color;
    InvalidateRect(nullptr, TRUE);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COLOR_CHANGED, reinterpret_cast<WPARAM>(this), 0);
    return 0;
}

// --- the editor ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopColorCtrl_Dlg, CToolkitPopup)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CPopColorCtrl_Dlg::~CPopColorCtrl_Dlg() = default;

int CPopColorCtrl_Dlg::Channel(Gdiplus::ARGB color, int channel)
{
    switch (channel) {
    case CH_RED: return static_cast<int>((color >> 16) & 0xFF);
    case CH_GREEN: return static_cast<int>((color >> 8) & 0xFF);
    case CH_BLUE: return static_cast<int>(color & 0xFF);
    case CH_ALPHA: return static_cast<int>((color >> 24) & 0xFF);
    default: return 0;
    }
}

// Clamping here is what stops a drag at the ends of a slider: green set to 300 in 0xFF102030 gives
// 0xFF10FF30. An unknown channel returns the colour unchanged.
Gdiplus::ARGB CPopColorCtrl_Dlg::WithChannel(Gdiplus::ARGB color, int channel, int value)
{
    const auto v = static_cast<Gdiplus::ARGB>(std::clamp(value, 0, 255));
    switch (channel) {
    case CH_RED: return (color & 0xFF00FFFFu) | (v << 16);
    case CH_GREEN: return (color & 0xFFFF00FFu) | (v << 8);
    case CH_BLUE: return (color & 0xFFFFFF00u) | v;
    case CH_ALPHA: return (color & 0x00FFFFFFu) | (v << 24);
    default: return color;
    }
}

// One pixel of knob travel is one unit of the channel. Positions are computed from m_baseKnob and
// not from the last position, so rounding or repeated calls can't make them drift: red 128 puts
// the left edge at 87 + 128 = 215.
void CPopColorCtrl_Dlg::SetColor(Gdiplus::ARGB color)
{
    m_color = color;
    for (int i = 0; i < 4; ++i) {
        const int v = Channel(color, i + 1);
        m_knobRect[i] = m_baseKnob[i];
        m_knobRect[i].left += v;
        m_knobRect[i].right += v;
    }
}

// With a work area from 0 to 1000, an anchor at x = 900 and w = 420, the left edge starts at 690
// and the right at 1110; the right is pulled to 1000 and the left to 580. Vertically, an anchor at
// y = 100 with h = 200 would start at -100, so the window moves down to 0 to 200 and covers the
// anchor.
RECT CPopColorCtrl_Dlg::PlaceWindow(int anchorX, int anchorY, int w, int h, const RECT& work)
{
    RECT r;
    r.left = anchorX - w / 2;
    if (r.left < work.left)
        r.left = work.left;
    r.right = r.left + w;
    if (r.right > work.right) {
        r.right = work.right;
        r.left = work.right - w;
    }
    r.top = anchorY - h;
    r.bottom = anchorY;
    if (r.top < work.top) {
        r.top = work.top;
        r.bottom = work.top + h;
    }
    return r;
}

BOOL CPopColorCtrl_Dlg::Popup(CPopColorCtrl_Button* owner)
{
    m_owner = owner;
    std::unique_ptr<Gdiplus::Bitmap> face(LoadPngResourceChecked(IDB_COLOUR_EDITOR));
    std::unique_ptr<Gdiplus::Bitmap> knob(LoadPngResourceChecked(IDB_COLOUR_SLIDER_KNOB));
    if (!face || !knob || !m_face.CreateFromImage(face.get()) || !m_knob.CreateFromImage(knob.get())) {
        // Without its face the editor cannot be shown or used.
        delete this;
        return FALSE;
    }
    const int w = static_cast<int>(m_face.bitmap->GetWidth()), h = static_cast<int>(m_face.bitmap->GetHeight());
    RECT work;
    PopupWorkArea(POINT{m_anchorX, m_anchorY}, work);
    // Must be set before RenderLayered, which presents the picture at this rectangle's top-left.
    m_windowRect = PlaceWindow(m_anchorX, m_anchorY, w, h, work);

    if (!CreatePopup(m_windowRect, owner))
        return FALSE;
    helper::SetArrowCursor();
    SetFocus();
    RenderLayered();
    return TRUE;
}

void CPopColorCtrl_Dlg::RenderLayered()
{
    if (!m_hWnd || !m_face.bitmap)
        return;
    const int w = static_cast<int>(m_face.bitmap->GetWidth()), h = static_cast<int>(m_face.bitmap->GetHeight());
    helper::CLayeredCanvas canvas;
    Gdiplus::Graphics* target = canvas.Create(w, h, m_hWnd);
    if (!target)
        return;
    // Knobs, preview and numbers are drawn on a fresh copy of the face; drawn on m_face itself,
    // the old knob positions would remain visible during a drag.
    GCanvas copy;
    copy.CopyImage(m_face.bitmap);
    if (!copy.graphics)
        return;
    Gdiplus::Graphics* g = copy.graphics;
    for (const RECT& k : m_knobRect)
        DrawWhole(g, m_knob.bitmap, k.left, k.top);
    Gdiplus::SolidBrush preview{Gdiplus::Color(m_color)};
    g->FillRectangle(&preview, m_previewRect.left, m_previewRect.top, m_previewRect.right - m_previewRect.left,
                     m_previewRect.bottom - m_previewRect.top);

    Gdiplus::Font font(L"Verdana", 10.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    Gdiplus::StringFormat format;
    // Right alignment in the box from x = 375 to 407 keeps the last digits in one column for one,
    // two or three digits.
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // Same order as the channels, red, green, blue, alpha, although the alpha row is topmost on
    // the face.
    const int rowY[4] = {76, 100, 124, 37};
    for (int i = 0; i < 4; ++i) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%d", Channel(m_color, i + 1));
        g->DrawString(text, -1, &font, Gdiplus::RectF(375.0f, static_cast<float>(rowY[i]), 32.0f, 12.0f), &format,
                      &white);
    }
    // The corners top-left, top-right and bottom-left map the picture onto exactly w x h pixels,
    // whatever resolution the image carries.
    const Gdiplus::Point points[3] = {{0, 0}, {w, 0}, {0, h}};
    target->DrawImage(copy.bitmap, points, 3);
    canvas.Present(m_windowRect.left, m_windowRect.top);
}

// Keeps the pointer at the spot where it grabbed the knob. With red at 100 the knob's left edge is
// 187; pressed at x = 190 and moved to 200, the value is 200 + 187 - 87 - 190 = 110.
void CPopColorCtrl_Dlg::DragTo(int x, int)
{
    if (m_activeChannel < CH_RED || m_activeChannel > CH_ALPHA)
        return;
    const int i = m_activeChannel - 1;
    const int value = x + m_knobOrigin.x - m_baseKnob[i].left - m_pressPoint.x;
    SetColor(WithChannel(m_color, m_activeChannel, value));
    RenderLayered();
}

void CPopColorCtrl_Dlg::OnLButtonDown(UINT, CPoint point)
{
    // The user may have moved the window by its drag area, and a redraw with the old rectangle
    // would present it at the old place.
    GetWindowRect(&m_windowRect);
    m_activeChannel = CH_NONE;
    const int x = point.x, y = point.y;
    if (Contains(m_cancelRect, x, y)) {
        PostMessage(WM_POPUP_CLOSE);
        return;
    }
    if (Contains(m_okRect, x, y)) {
        if (m_owner && ::IsWindow(m_owner->m_hWnd))
            m_owner->SendMessage(WM_COLOR_PICKED, reinterpret_cast<WPARAM>(this), 0);
        PostMessage(WM_POPUP_CLOSE);
        return;
    }
    // Knobs are tested before tracks because they lie over them: a press on a knob keeps the value
    // until the pointer moves, while a press on a bare track makes the knob jump.
    for (int i = 0; i < 4; ++i) {
        if (Contains(m_knobRect[i], x, y)) {
            m_pressPoint = POINT{x, y};
            m_knobOrigin = POINT{m_knobRect[i].left, m_knobRect[i].top};
            m_dragging = 1;
            m_activeChannel = i + 1;
            SetCapture();
            return;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (Contains(m_trackRect[i], x, y)) {
            const int width = m_knobRect[i].right - m_knobRect[i].left;
            // The knob is centred on the pointer: x = 192 is 100 pixels into the track, so the
            // left edge becomes 87 + 100 = 187 and the knob spans 187 to 198. DragTo then computes
            // 192 + 187 - 87 - 192 = 100.
            m_knobRect[i].left = m_baseKnob[i].left + (x - m_trackRect[i].left);
            m_knobRect[i].right = m_knobRect[i].left + width;
            m_knobOrigin = POINT{m_knobRect[i].left, m_knobRect[i].top};
            m_pressPoint = POINT{x, y};
            m_dragging = 1;
            m_activeChannel = i + 1;
            DragTo(x, y);
            SetCapture();
            return;
        }
    }
    // Tested last, since this area also covers the buttons, knobs and tracks.
    if (Contains(m_dragArea, x, y)) {
        // Starts the system's own window move, as if a caption had been pressed.
        SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
        Default();
        return;
    }
    Default();
}

void CPopColorCtrl_Dlg::OnMouseMove(UINT, CPoint point)
{
    if (helper::TrackMouseLeave(m_hWnd, m_tracking))
        helper::SetArrowCursor();
    if (m_dragging)
        DragTo(point.x, point.y);
    Default();
}

void CPopColorCtrl_Dlg::OnLButtonUp(UINT, CPoint)
{
    EndDrag();
    Default();
}

// The state is cleared before the release because ReleaseCapture sends WM_CAPTURECHANGED at once,
// which enters this method again; the nested call then finds no drag and releases nothing.
void CPopColorCtrl_Dlg::EndDrag()
{
    const bool dragging = m_dragging != 0;
    m_dragging = 0;
    m_activeChannel = CH_NONE;
    if (dragging && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CPopColorCtrl_Dlg::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the mouse mid-drag leaves the knob where it is, as a release.
    if (pWnd && pWnd->m_hWnd == m_hWnd)
        return;
    EndDrag();
}

void CPopColorCtrl_Dlg::OnCancelMode()
{
    EndDrag();
    CWnd::OnCancelMode();
}

void CPopColorCtrl_Dlg::OnMouseLeave()
{
    // Windows drops a leave request once it has reported the leave, so the next move must ask for
    // a new one.
    m_tracking = 0;
}
