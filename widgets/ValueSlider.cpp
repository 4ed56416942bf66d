/*
 * Opens a vertical slider from a small button and turns one press, drag and release into values.
 * The button's press handler creates one of two pop-ups, whose Popup passes the start value and
 * range to the shared Open. While the mouse is captured, each new thumb offset is redrawn and
 * handed to the virtual ValueChanged. Releasing the button or losing the focus posts
 * WM_POPUP_CLOSE, whose handler runs Closing once and destroys the window.
 */
#include "widgets/ValueSlider.h"

#include "resources/PictureIds.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int BAR_WIDTH = 36;

// A picture that cannot be loaded leaves the canvas as it was, so users of the canvas test its
// bitmap or draw through DrawWhole, which accepts null.
void LoadCanvas(GCanvas& canvas, int id)
{
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResourceChecked(id));
    if (picture)
        canvas.CreateFromImage(picture.get());
}

} // namespace

// --- the button ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonPopValue, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CButtonPopValue::~CButtonPopValue()
{
    m_faceCache.Reset();
}

BOOL CButtonPopValue::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, PopupWindowClass(), L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CButtonPopValue::EnableSendMsgMode()
{
    // Set before the picture is loaded, so the button still opens its slider in this mode when the
    // faces are missing.
    m_sendMsgMode = 1;
    GCanvas faces;
    LoadCanvas(faces, IDB_VALUE_BUTTON);
    if (!faces.bitmap)
        return;
    // The picture holds two 19 x 22 faces side by side, the disabled one on the left.
    m_disabledFace.CreateFromPart(faces, 0, 0, 19, 22);
    m_normalFace.CreateFromPart(faces, 19, 0, 19, 22);
}

void CButtonPopValue::DrawFace(Gdiplus::Graphics* g, int w, int h)
{
    if (m_sendMsgMode) {
        const bool disabled = (GetStyle() & WS_DISABLED) != 0;
        DrawWhole(g, disabled ? m_disabledFace.bitmap : m_normalFace.bitmap, 0, 0);
        return;
    }
    Gdiplus::LinearGradientBrush gradient(Gdiplus::Rect(1, 1, w - 2, h - 2), Gdiplus::Color(0xFF5E5E5E),
                                          Gdiplus::Color(0xFF3B3B3B), Gdiplus::LinearGradientModeVertical);
    g->FillRectangle(&gradient, 1, 1, w - 2, h - 2);
    DrawButtonFrame(g, w, h, 0xFF5A5A5A);
    // Loaded at the first drawing that needs it and kept for later ones.
    if (!m_arrow.bitmap)
        LoadCanvas(m_arrow, IDB_SMALL_DOWN_ARROW);
    // Centres the arrow as a 6 x 5 picture: a 20 x 22 button puts it at (7, 8).
    DrawWhole(g, m_arrow.bitmap, (w - 6) / 2, (h - 5) / 2);
}

void CButtonPopValue::DrawItem(Gdiplus::Graphics* g)
{
    DrawPickerButton(*this, g, m_faceCache, m_dimWhenDisabled != 0, [this](Gdiplus::Graphics* face, int w, int h) {
        // Clears to transparent, so pixels the face does not cover keep nothing from an earlier
        // drawing.
        face->Clear(Gdiplus::Color(0));
        DrawFace(face, w, h);
    });
}

BOOL CButtonPopValue::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CButtonPopValue::OnPaint()
{
    CPaintDC dc(this);
    Gdiplus::Graphics g(dc.m_hDC);
    DrawItem(&g);
}

void CButtonPopValue::OnLButtonDown(UINT, CPoint)
{
    // The press is consumed: the button shows no pushed state.
    if (m_sendMsgMode) {
        CRect client;
        GetClientRect(&client);
        POINT centre{client.Width() / 2, client.Height() / 2};
        ClientToScreen(&centre);
        // The pop-up deletes itself when its window goes or cannot be made, so the pointer is not
        // kept or used after Popup.
        auto* pop = new CPopValueCtrl_DlgSendMsg;
        pop->Popup(this, m_sliderLength, m_minimum, m_maximum, m_value, centre);
    } else if (m_boundEdit) {
        auto* pop = new CPopValueCtrl_DlgEx;
        pop->Popup(this, m_boundEdit, m_sliderLength, m_minimum, m_maximum);
    }
}

// --- the slider ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopValueSlider, CToolkitPopup)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_POPUP_CLOSE, &CPopValueSlider::OnPopupClose)
END_MESSAGE_MAP()

CPopValueSlider::~CPopValueSlider()
{
    for (Gdiplus::Bitmap*& slice : m_barSlices) {
        delete slice;
        slice = nullptr;
    }
}

// Linear from top to bottom: with length 100 and range 0 to 50, offset 25 gives 50 + 25 * (0 - 50)
// / 100 = 37.5.
double CPopValueSlider::ValueAt(int offset, int length, double minimum, double maximum)
{
    if (length <= 0)
        return maximum;
    return maximum + offset * (minimum - maximum) / length;
}

int CPopValueSlider::OffsetOf(double value, int length, double minimum, double maximum)
{
    // An empty range has a single value; its thumb stands at the top.
    if (!(maximum > minimum) || length <= 0)
        return 0;
    // NaN would pass through clamp and has no valid conversion to int, so it counts as the
    // minimum.
    const double v = std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
    // Truncation moves the thumb towards the minimum: with length 100 and range 0 to 50, 37.5
    // gives 100 - 75 = 25, and 37.2 gives 100 - 74 = 26.
    return length - static_cast<int>(std::trunc((v - minimum) * length / (maximum - minimum)));
}

BOOL CPopValueSlider::Open(CWnd* button, double startValue, POINT start, int length, double a, double b)
{
    LoadCanvas(m_thumb, IDB_VALUE_SLIDER_THUMB);
    if (std::unique_ptr<Gdiplus::Bitmap> bar{LoadPngResourceChecked(IDB_VALUE_SLIDER_BODY)}) {
        m_barSlices[0] = bar->Clone(Gdiplus::Rect(0, 0, 36, 11), Gdiplus::PixelFormat32bppARGB);
        m_barSlices[1] = bar->Clone(Gdiplus::Rect(0, 10, 36, 10), Gdiplus::PixelFormat32bppARGB);
        m_barSlices[2] = bar->Clone(Gdiplus::Rect(0, 111, 36, 12), Gdiplus::PixelFormat32bppARGB);
    }
    // At least 1, so the offset and value formulas never divide by zero.
    m_sliderLength = std::clamp(length, 1, 4000);
    // A bar composed for another height is dropped, and Render builds it anew.
    if (m_barHeight != m_sliderLength + 23) {
        m_bar.Free();
        m_barHeight = m_sliderLength + 23;
    }
    // The bounds may come in either order.
    m_minimum = std::min(a, b);
    m_maximum = std::max(a, b);

    const int offset = OffsetOf(startValue, m_sliderLength, m_minimum, m_maximum);
    RECT r;
    // Puts the thumb's point (16, offset + 10) on `start`. For start (500, 300), length 100 and
    // offset 25, the window spans 484 to 520 across and 265 to 388 down.
    r.left = start.x - 16;
    r.top = start.y - (offset + 10);
    r.right = r.left + BAR_WIDTH;
    r.bottom = r.top + m_barHeight;
    RECT work;
    PopupWorkArea(start, work);
    // This may shift the window away from `start`, which is why the pointer is moved to the thumb
    // afterwards.
    KeepRectInside(r, work);
    // Position and offset are stored before creation, because a failed CreatePopup leaves no
    // object to write to.
    m_windowRect = r;
    m_thumbOffset = offset;

    // No capture, pointer warp or drawing without a window.
    if (!CreatePopup(r, button, L"slider"))
        return FALSE;
    ::SetCursorPos(r.left + 16, r.top + offset + 10);
    helper::SetArrowCursor();
    m_capturing = 1;
    SetFocus();
    SetCapture();
    Render();
    return TRUE;
}

void CPopValueSlider::Render()
{
    if (!m_hWnd)
        return;
    Gdiplus::Graphics* g = m_canvas.Create(BAR_WIDTH, m_barHeight, m_hWnd);
    if (!g)
        return;
    // The bar is composed once and reused, so a drag only redraws it with the thumb at a new
    // place.
    if (!m_bar.bitmap && m_bar.Create(BAR_WIDTH, m_barHeight, Gdiplus::SmoothingModeHighQuality, g)) {
        helper::BarSkinPieces pieces;
        for (int i = 0; i < 3; ++i)
            pieces.slices[i] = m_barSlices[i];
        helper::DrawBarSkinVertical(m_bar.graphics, m_barHeight, pieces);
    }
    DrawWhole(g, m_bar.bitmap, 0, 0);
    DrawWhole(g, m_thumb.bitmap, 9, m_thumbOffset + 7);
    m_canvas.Present(m_windowRect.left, m_windowRect.top);
}

void CPopValueSlider::OnMouseMove(UINT, CPoint point)
{
    if (m_capturing) {
        // Undoes the 10 pixels between the window's top and offset 0, so y = 35 means offset 25.
        // The capture also delivers points outside the window, hence the limit to the slider's
        // length.
        const int offset = static_cast<int>(ClampToSpan(0, m_sliderLength, point.y - 10));
        // Sideways movement keeps the offset, so it causes no redraw and no repeated report.
        if (offset == m_thumbOffset)
            return;
        m_thumbOffset = offset;
        Render();
        ValueChanged(ValueAt(offset, m_sliderLength, m_minimum, m_maximum));
    }
    Default();
}

void CPopValueSlider::OnLButtonUp(UINT, CPoint)
{
    if (m_capturing) {
        m_capturing = 0;
        ::ReleaseCapture();
        // Posted rather than called, so the window is destroyed only after this handler has
        // returned.
        PostMessage(WM_POPUP_CLOSE);
        return;
    }
    Default();
}

void CPopValueSlider::OnKillFocus(CWnd* pNewWnd)
{
    // Calls CWnd directly, bypassing the toolkit handler, so that the closing flag decides whether
    // a close is posted.
    CWnd::OnKillFocus(pNewWnd);
    if (!m_closing)
        PostMessage(WM_POPUP_CLOSE);
}

LRESULT CPopValueSlider::OnPopupClose(WPARAM, LPARAM)
{
    if (m_closing)
        return 0;
    // Closing first: the commit moves the focus, and that focus loss must
    // not ask for a second close.
    m_closing = 1;
    if (m_capturing) {
        m_capturing = 0;
        ::ReleaseCapture();
    }
    // Runs while the window still exists and after the capture is released, so a commit does not
    // happen with the mouse held.
    Closing();
    // The object deletes itself with its window, so no member may be touched after this call.
    DestroyWindow();
    return 0;
}

// --- the two modes ------------------------------------------------------------------

BOOL CPopValueCtrl_DlgEx::Popup(CWnd* button, CPopValueTarget* edit, int length, double a, double b)
{
    m_target = edit;
    // Kept so that Closing can tell whether the drag changed anything.
    m_valueAtOpening = edit ? edit->PopValue() : 0.0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return Open(button, m_valueAtOpening, cursor, length, a, b);
}

void CPopValueCtrl_DlgEx::ValueChanged(double value)
{
    if (m_target)
        m_target->SetValue(value);
}

void CPopValueCtrl_DlgEx::Closing()
{
    // Compares with the opening value, not with each step: dragging from 40 to 60 and back to 40
    // commits nothing.
    if (m_target && m_target->PopValue() != m_valueAtOpening)
        m_target->Commit();
}

BOOL CPopValueCtrl_DlgSendMsg::Popup(CButtonPopValue* owner, int length, double a, double b, double value,
                                     POINT start)
{
    m_target = owner;
    return Open(owner, value, start, length, a, b);
}

void CPopValueCtrl_DlgSendMsg::ValueChanged(double value)
{
    if (!m_target || !::IsWindow(m_target->m_hWnd))
        return;
    // Stored before the message is sent, so the parent can read the new value from the button
    // passed in WPARAM. SendMessage returns only after the parent has handled it.
    m_target->m_value = value;
    if (CWnd* parent = m_target->GetParent())
        parent->SendMessage(WM_POP_VALUE_CHANGED, reinterpret_cast<WPARAM>(m_target), 0);
}
