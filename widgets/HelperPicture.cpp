/*
 * Supplies the shared mechanics of self-drawn controls: frame animation, mouse tracking, a
 * layered-window canvas and skin painting. A control feeds its mouse messages to a tracker, which
 * keeps the pressed and inside flags and answers with a result code. From that code the control
 * picks a visual state for its animator, whose Step moves one frame per call towards the target
 * and hands out the picture to draw. The canvas and the painters stand apart from this path:
 * Create comes before Present, and the painters keep no state between calls.
 */
#include "widgets/HelperPicture.h"

#include "platform/win32/UserShape.h"

namespace helper {

void DeletePicture(YPicture* picture)
{
    if (!picture)
        return;
    picture->Free();
    delete picture;
}

void SetArrowCursor()
{
    // The system arrow, where the window layer offers system cursors.
#ifdef IDC_ARROW
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
#endif
}

// TME_LEAVE is a one-shot request: once WM_MOUSELEAVE has arrived, a new one must be made before
// the next leave is reported.
bool RequestMouseLeave(HWND hwnd)
{
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = hwnd;
    return ::TrackMouseEvent(&tme) != FALSE;
}

// --- frame animator ----------------------------------------------------------

int CFrameAnimator::TargetOf(int state) const
{
    switch (state) {
    case 0: return frameOfState0;
    case 2: return frameOfState2;
    case 3: return frameOfState3;
    case 4: return frameOfState4;
    case 5: return frameOfState5;
    default: return frameOfState1;
    }
}

void CFrameAnimator::SetTarget(int state, int frame)
{
    switch (state) {
    case 0: frameOfState0 = frame; break;
    case 1: frameOfState1 = frame; break;
    case 2: frameOfState2 = frame; break;
    case 3: frameOfState3 = frame; break;
    case 4: frameOfState4 = frame; break;
    case 5: frameOfState5 = frame; break;
    default: break;
    }
}

void CFrameAnimator::SetTargets(const int (&frames)[6])
{
    for (int state = 0; state < 6; ++state)
        SetTarget(state, frames[state]);
}

void CFrameAnimator::AddStrip()
{
    strips.Add(new FrameStrip);
}

YPicture* CFrameAnimator::CurrentPicture() const
{
    FrameStrip* strip = GetStrip(strips, currentStrip);
    return strip ? GetStrip(*strip, currentFrame) : nullptr;
}

// Whoever changes visualState must also clear arrived, or the first branch goes on handing out the
// old frame. From frame 0 to target 12, twelve calls return 1 and the twelfth also sets arrived;
// the thirteenth returns 0.
int CFrameAnimator::Step(YPicture*& out)
{
    if (arrived) {
        out = CurrentPicture();
        // After arrival only a change of currentStrip asks for a repaint, and lastDrawnStrip makes
        // it ask once.
        if (currentStrip == lastDrawnStrip)
            return 0;
        lastDrawnStrip = currentStrip;
        return 1;
    }
    lastDrawnStrip = currentStrip;
    const int target = TargetOf(visualState);
    if (target == currentFrame) {
        arrived = 1;
        out = CurrentPicture();
        return 1;
    }
    currentFrame += target > currentFrame ? 1 : -1;
    out = CurrentPicture();
    if (currentFrame == target)
        arrived = 1;
    return 1;
}

bool AddFrameToStrip(CFrameAnimator& animator, const GCanvas* source, int x, int y, int w, int h, int stripIndex)
{
    if (!source)
        return false;
    FrameStrip* strip = CFrameAnimator::GetStrip(animator.strips, stripIndex);
    if (!strip)
        return false;
    auto* frame = new YPicture;
    frame->CreateFromPart(*source, x, y, w, h);
    strip->Add(frame);
    return true;
}

// --- mouse tracker -----------------------------------------------------------

IMouseCtrlEx::~IMouseCtrlEx()
{
    delete region;
}

BOOL IMouseCtrlEx::HitTest(int x, int y) const
{
    if (useRegion) {
        if (!region)
            return FALSE;
        BOOL visible = FALSE;
        if (Gdiplus::GdipIsVisibleRegionPointI(region, x, y, nullptr, &visible) != Gdiplus::Ok)
            return FALSE;
        return visible ? TRUE : FALSE;
    }
    return PtInRect(&rect, POINT{x, y});
}

BOOL IMouseCtrlEx::OnButtonDown(int x, int y)
{
    pressed = HitTest(x, y) ? 1 : 0;
    return pressed;
}

// Only a change of the inside flag yields an enter or leave code, so each crossing is reported
// once. A press survives leaving the part: pressing inside, moving out and coming back gives
// MCS_LEAVE_PRESSED, then MCS_ENTER_PRESSED.
int IMouseCtrlEx::OnMove(int x, int y)
{
    const bool hit = HitTest(x, y);
    if (hit) {
        if (!inside) {
            inside = 1;
            return pressed ? MCS_ENTER_PRESSED : MCS_ENTER;
        }
        return pressed ? MCS_MOVE_INSIDE_PRESSED : MCS_MOVE_INSIDE;
    }
    if (inside) {
        inside = 0;
        return pressed ? MCS_LEAVE_PRESSED : MCS_LEAVE;
    }
    return pressed ? MCS_MOVE_OUTSIDE_PRESSED : MCS_MOVE_OUTSIDE;
}

int IMouseCtrlEx::HandleMouseEvent(CMouseEventInfo& event)
{
    int code = MCS_UNKNOWN_EVENT;
    switch (event.kind) {
    case MCE_LBUTTONDOWN:
        code = OnButtonDown(event.x, event.y) ? MCS_PRESS_HIT : MCS_PRESS_MISS;
        break;
    case MCE_LBUTTONUP:
        // The pressed flag is read before it is cleared: a click needs both the press and the
        // release on the part.
        code = HitTest(event.x, event.y) && pressed ? MCS_CLICK : MCS_RELEASE;
        pressed = 0;
        break;
    case MCE_MOUSEMOVE:
        code = OnMove(event.x, event.y);
        break;
    case MCE_MOUSELEAVE:
        code = inside ? MCS_LEFT_WINDOW_INSIDE : MCS_LEFT_WINDOW;
        pressed = 0;
        inside = 0;
        break;
    default:
        break;
    }
    event.result = code;
    return code;
}

// --- layered canvas ----------------------------------------------------------

Gdiplus::Graphics* CLayeredCanvas::Create(int w, int h, HWND hwnd)
{
    // Release runs before window changes, because the old DCs must go back to the window they came
    // from.
    Release();
    width = w;
    height = h;
    window = hwnd;
    windowDC = GetDC(hwnd);
    if (!windowDC) {
        Release();
        return nullptr;
    }
    memoryDC = CreateCompatibleDC(windowDC);
    // Made from the window's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with that would have no colour.
    bitmap = memoryDC ? CreateCompatibleBitmap(windowDC, w, h) : nullptr;
    if (!bitmap) {
        Release();
        return nullptr;
    }
    SelectObject(memoryDC, bitmap);
    updateDC = GetDC(hwnd);
    graphics = new Gdiplus::Graphics(memoryDC);
    return graphics;
}

BOOL CLayeredCanvas::Present(int x, int y)
{
    if (!window || !memoryDC)
        return FALSE;
    const LONG ex = GetWindowLongW(window, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED))
        SetWindowLongW(window, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    POINT position{x, y};
    SIZE size{width, height};
    POINT source{0, 0};
    // The constant alpha of 255 leaves the transparency to the bitmap's own alpha channel, which
    // AC_SRC_ALPHA expects premultiplied.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return UpdateLayeredWindow(window, updateDC, &position, &size, memoryDC, &source, 0, &blend, ULW_ALPHA);
}

void CLayeredCanvas::Release()
{
    // The graphics goes before the DC it draws on, and the DC before the bitmap, which cannot be
    // deleted while still selected into a DC. Each handle is nulled, so a repeated call, or one
    // after a half-finished Create, frees only what is left.
    delete graphics;
    graphics = nullptr;
    if (updateDC) {
        ReleaseDC(window, updateDC);
        updateDC = nullptr;
    }
    if (memoryDC) {
        DeleteDC(memoryDC);
        memoryDC = nullptr;
    }
    if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (windowDC) {
        ReleaseDC(window, windowDC);
        windowDC = nullptr;
    }
}

// --- skin painters -----------------------------------------------------------

namespace {

int WidthOf(Gdiplus::Image* image) { return image ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(Gdiplus::Image* image) { return image ? static_cast<int>(image->GetHeight()) : 0; }

// Fills (x, y, w, h) with the whole picture tiled, the tile's origin at
// (originX, originY) of the target.
void Tile(Gdiplus::Graphics* g, Gdiplus::Image* image, Gdiplus::WrapMode wrap, int originX, int originY, int x, int y,
          int w, int h)
{
    if (!image || w <= 0 || h <= 0 || WidthOf(image) <= 0 || HeightOf(image) <= 0)
        return;
    Gdiplus::TextureBrush brush(image, wrap);
    if (originX || originY)
        brush.TranslateTransform(static_cast<Gdiplus::REAL>(originX), static_cast<Gdiplus::REAL>(originY));
    g->FillRectangle(&brush, x, y, w, h);
}

void DrawAt(Gdiplus::Graphics* g, Gdiplus::Image* image, int x, int y)
{
    // The explicit pixel size keeps GDI+ from scaling the image by its stored resolution.
    if (image)
        g->DrawImage(image, x, y, WidthOf(image), HeightOf(image));
}

} // namespace

void DrawFrameSkin(Gdiplus::Graphics* g, const FrameSkinPieces& frame)
{
    if (!g)
        return;
    const int W = frame.width, H = frame.height;
    Gdiplus::Image* const* s = frame.slices;
    const auto flip = Gdiplus::WrapModeTileFlipXY;

    Tile(g, s[FS_LEFT], flip, 0, 0, 0, HeightOf(s[FS_TOP_LEFT]), WidthOf(s[FS_LEFT]),
         H - HeightOf(s[FS_BOTTOM_LEFT]) - HeightOf(s[FS_TOP_LEFT]));
    // The tile's origin moves with the edge, so the pattern begins at the strip's own corner and
    // does not shift with the frame's width.
    Tile(g, s[FS_RIGHT], flip, W - WidthOf(s[FS_RIGHT]), HeightOf(s[FS_TOP_RIGHT]), W - WidthOf(s[FS_RIGHT]),
         HeightOf(s[FS_TOP_RIGHT]), WidthOf(s[FS_RIGHT]), H - HeightOf(s[FS_BOTTOM_RIGHT]) - HeightOf(s[FS_TOP_RIGHT]));
    // The top and bottom edges start one pixel under the left corner so that
    // no seam shows between them.
    Tile(g, s[FS_TOP], flip, 0, 0, WidthOf(s[FS_TOP_LEFT]) - 1, 0,
         W - WidthOf(s[FS_TOP_RIGHT]) - WidthOf(s[FS_TOP_LEFT]) + 1, HeightOf(s[FS_TOP]));
    // For a frame 100 wide with corners 10 wide, the strip starts at x = 9 and is 81 wide, ending
    // at 90 where the right corner begins. The tile's origin stays at 10; mirrored tiling fills
    // column 9 with a copy of the tile's first column.
    Tile(g, s[FS_BOTTOM], flip, WidthOf(s[FS_BOTTOM_LEFT]), H - HeightOf(s[FS_BOTTOM]), WidthOf(s[FS_BOTTOM_LEFT]) - 1,
         H - HeightOf(s[FS_BOTTOM]), W - WidthOf(s[FS_BOTTOM_RIGHT]) - WidthOf(s[FS_BOTTOM_LEFT]) + 1,
         HeightOf(s[FS_BOTTOM]));

    DrawAt(g, s[FS_TOP_LEFT], 0, 0);
    DrawAt(g, s[FS_TOP_RIGHT], W - WidthOf(s[FS_TOP_RIGHT]), 0);
    DrawAt(g, s[FS_BOTTOM_RIGHT], W - WidthOf(s[FS_BOTTOM_RIGHT]), H - HeightOf(s[FS_BOTTOM_RIGHT]));
    DrawAt(g, s[FS_BOTTOM_LEFT], 0, H - HeightOf(s[FS_BOTTOM_LEFT]));
}

void DrawFrameSkin(Gdiplus::Graphics* g, int width, int height, Gdiplus::Bitmap* const (&slices)[8])
{
    FrameSkinPieces pieces;
    pieces.width = width;
    pieces.height = height;
    // Copied one by one because an array of Bitmap pointers does not convert to an array of Image
    // pointers.
    for (int i = 0; i < 8; ++i)
        pieces.slices[i] = slices[i];
    DrawFrameSkin(g, pieces);
}

// A bar of length 100 with caps 10 high tiles the middle from y = 10 to 90. When the caps leave no
// room, the middle's height is zero or less and Tile skips it, while both caps are still drawn.
void DrawBarSkinVertical(Gdiplus::Graphics* g, int length, const BarSkinPieces& bar)
{
    if (!g)
        return;
    Gdiplus::Image* const* s = bar.slices;
    Tile(g, s[BS_MIDDLE], Gdiplus::WrapModeTileFlipXY, 0, 0, 0, HeightOf(s[BS_START]), WidthOf(s[BS_MIDDLE]),
         length - HeightOf(s[BS_END]) - HeightOf(s[BS_START]));
    DrawAt(g, s[BS_START], 0, 0);
    DrawAt(g, s[BS_END], 0, length - HeightOf(s[BS_END]));
}

void DrawBarSkinHorizontal(Gdiplus::Graphics* g, int length, const BarSkinPieces& bar)
{
    if (!g)
        return;
    Gdiplus::Image* const* s = bar.slices;
    Tile(g, s[BS_MIDDLE], Gdiplus::WrapModeTileFlipXY, 0, 0, WidthOf(s[BS_START]), 0,
         length - WidthOf(s[BS_END]) - WidthOf(s[BS_START]), HeightOf(s[BS_MIDDLE]));
    DrawAt(g, s[BS_START], 0, 0);
    DrawAt(g, s[BS_END], length - WidthOf(s[BS_END]), 0);
}

} // namespace helper
