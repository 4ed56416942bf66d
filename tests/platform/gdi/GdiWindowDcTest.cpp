// Window DCs on the headless backend: BeginPaint's origin, clip, erase and
// validation; client and window DCs; stored layered images.

#include "platform/backend/Headless.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/win32/User.h"
#include "platform/win32/UserShape.h"
#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

#include <optional>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using veltrano::gdi::TopLevelSurface;

namespace {

// A WM_PAINT handler that fills everything it may with one colour.
MessageRecorder::Handler Painter(COLORREF color, PAINTSTRUCT* seen = nullptr)
{
    // The lambda keeps the colour by value but `seen` as a bare pointer, so the PAINTSTRUCT must
    // outlive the window or be dropped by setting another handler. Each paint overwrites it, which
    // leaves the last paint's values to check.
    return [color, seen](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Returning nullopt leaves other messages unanswered here, WM_ERASEBKGND included, so
        // fErase reports what the default handling of the erase did.
        if (msg != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        // Copied before EndPaint, so the tests may read fErase and rcPaint later, but the copied
        // hdc is no longer theirs to draw with.
        if (seen)
            *seen = ps;
        HBRUSH b = CreateSolidBrush(color);
        // Larger than any test window on all four sides, negative coordinates included. What ends
        // up coloured is therefore decided by the DC's origin and clip, not by this rectangle.
        RECT all{-1000, -1000, 1000, 1000};
        FillRect(dc, &all, b);
        DeleteObject(b);
        EndPaint(hwnd, &ps);
        return 0;
    };
}

class GdiWindowDc : public ::testing::Test {
protected:
    // Declared before the recorder, so it is constructed first and destroyed last: the backend is
    // there for the recorder's whole life.
    Headless headless;
    MessageRecorder rec;
};

} // namespace

TEST_F(GdiWindowDc, PaintDrawsAtTheClientOriginAndSkipsClippedChildren)
{
    // RECT holds edges, not sizes: 100..200 by 100..180 gives the 100 x 80 surface checked below.
    // The window sits away from the screen's origin so that drawing in screen coordinates would
    // miss the checked pixels.
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{100, 100, 200, 180}, nullptr, 0, 0,
                          Painter(RGB(255, 0, 0)));
    // This child has no painter, so its area shows whether the parent painted over it: the pixel
    // must still be 0.
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 40, 30}, top, 1, 0, {});
    HWND painted = rec.Create(WS_CHILD | WS_VISIBLE, RECT{50, 10, 70, 30}, top, 2, 0, Painter(RGB(0, 255, 0)));
    ASSERT_TRUE(top && child && painted);
    headless.RunUntilIdle();
    cairo_surface_t* s = TopLevelSurface(top);
    ASSERT_TRUE(s);
    EXPECT_EQ(cairo_image_surface_get_width(s), 100);
    EXPECT_EQ(cairo_image_surface_get_height(s), 80);
    EXPECT_EQ(SurfacePixel(s, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(SurfacePixel(s, 99, 79), 0xFFFF0000u);
    EXPECT_EQ(SurfacePixel(s, 20, 20), 0u) << "WS_CLIPCHILDREN keeps the parent off its child";
    EXPECT_EQ(SurfacePixel(s, 50, 10), 0xFF00FF00u) << "the child paints at its own origin";
    // Edges are half-open: the child spans 50..70 by 10..30, so (69, 29) is its last pixel and
    // (70, 30) already belongs to the parent.
    EXPECT_EQ(SurfacePixel(s, 69, 29), 0xFF00FF00u);
    EXPECT_EQ(SurfacePixel(s, 70, 30), 0xFFFF0000u) << "and only within itself";
    SaveSurfacePng(s, "gdi_window_paint");
    // A child has no surface of its own. Its drawing lands in the top-level's, which is why the
    // pixels above are read there in the parent's coordinates.
    EXPECT_EQ(TopLevelSurface(child), nullptr);
}

TEST_F(GdiWindowDc, BeginPaintErasesOnRequestValidatesAndClipsToTheUpdateArea)
{
    PAINTSTRUCT seen{};
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 60, 40}, nullptr, 0, 0, Painter(RGB(255, 0, 0), &seen));
    headless.RunUntilIdle();
    EXPECT_GE(rec.Count(top, WM_ERASEBKGND), 1);
    EXPECT_TRUE(seen.fErase) << "the default erase left the background to the window";

    // The new colour tells the second paint from the first. Handler and counts are both replaced
    // before the invalidation, so the counts below cover the second paint alone.
    rec.SetHandler(top, Painter(RGB(0, 0, 255), &seen));
    rec.Clear();
    RECT corner{0, 0, 10, 10};
    // FALSE asks for no erase, so neither WM_ERASEBKGND nor fErase may turn up in this round.
    InvalidateRect(top, &corner, FALSE);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(top, WM_PAINT), 1) << "validated: no second WM_PAINT";
    EXPECT_EQ(rec.Count(top, WM_ERASEBKGND), 0);
    EXPECT_FALSE(seen.fErase);
    EXPECT_EQ(seen.rcPaint.right, 10);
    EXPECT_EQ(seen.rcPaint.bottom, 10);
    cairo_surface_t* s = TopLevelSurface(top);
    // The handler fills far past the corner, so only the clip to the update area can keep (10, 10)
    // red while (9, 9), the last pixel inside, turns blue.
    EXPECT_EQ(SurfacePixel(s, 9, 9), 0xFF0000FFu);
    EXPECT_EQ(SurfacePixel(s, 10, 10), 0xFFFF0000u) << "outside the update area";
    // An empty update area makes GetUpdateRect return FALSE, which shows that the paint left
    // nothing pending.
    RECT none{};
    EXPECT_FALSE(GetUpdateRect(top, &none, FALSE));

    PAINTSTRUCT bad{};
    // A handle that names no window: the call must fail and leave no DC in the structure.
    EXPECT_EQ(BeginPaint(reinterpret_cast<HWND>(uintptr_t(0x7777777)), &bad), nullptr);
    EXPECT_EQ(bad.hdc, nullptr);
}

// The desktop redraws only what the backend hears of, so the reported area
// must cover everything the DC could touch, in the top-level's pixels.
TEST_F(GdiWindowDc, ReleasedDcsReportWhatTheyCouldDrawInTheTopLevelsPixels)
{
    using Update = veltrano::backend::HeadlessBackend::SurfaceUpdate;
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{100, 100, 300, 250}, nullptr, 0, 0,
                          Painter(RGB(255, 0, 0)));
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{20, 30, 120, 90}, top, 1, 0, Painter(RGB(0, 0, 255)));
    HWND hidden = rec.Create(WS_CHILD, RECT{0, 0, 10, 10}, top, 2, 0, {});
    ASSERT_TRUE(top && child && hidden);
    headless.RunUntilIdle();
    // Switched on only after the first paints have settled, so they don't mix with the updates
    // provoked below.
    headless.Backend().RecordSurfaceUpdates(true);
    // Tells three outcomes apart: nullopt when the window reported nothing, all edges -1 when it
    // reported an update without an area, and otherwise the area itself. It returns the first
    // match, so each step relies on TakeSurfaceUpdates yielding only what came since the last
    // call.
    auto areaOf = [](const std::vector<Update>& updates, HWND window) -> std::optional<RECT> {
        for (const Update& u : updates)
            if (u.window == window)
                return u.area ? u.area : std::optional<RECT>(RECT{-1, -1, -1, -1});
        return std::nullopt;
    };

    // In the child's client coordinates. The child sits at (20, 30), so the report must read (25,
    // 35) to (35, 40).
    RECT part{5, 5, 15, 10};
    InvalidateRect(child, &part, FALSE);
    headless.RunUntilIdle();
    std::vector<Update> updates = headless.Backend().TakeSurfaceUpdates();
    ASSERT_EQ(updates.size(), 1u);
    std::optional<RECT> area = areaOf(updates, child);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->left, 25);
    EXPECT_EQ(area->top, 35);
    EXPECT_EQ(area->right, 35);
    EXPECT_EQ(area->bottom, 40);

    // Nothing is drawn between the two calls. The report follows from what the DC could have
    // touched, here the child's whole rectangle.
    HDC dc = GetDC(child);
    ReleaseDC(child, dc);
    area = areaOf(headless.Backend().TakeSurfaceUpdates(), child);
    ASSERT_TRUE(area) << "a client DC may draw on all of the visible window";
    EXPECT_EQ(area->left, 20);
    EXPECT_EQ(area->top, 30);
    EXPECT_EQ(area->right, 120);
    EXPECT_EQ(area->bottom, 90);

    dc = GetDC(hidden);
    ReleaseDC(hidden, dc);
    EXPECT_FALSE(areaOf(headless.Backend().TakeSurfaceUpdates(), hidden)) << "a hidden window draws nothing";

    // Once SetWindowRgn succeeds the region belongs to the system, so the test must not delete it.
    HRGN round = CreateEllipticRgn(0, 0, 200, 150);
    SetWindowRgn(top, round, TRUE);
    headless.RunUntilIdle();
    area = areaOf(headless.Backend().TakeSurfaceUpdates(), top);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->left, -1) << "a new shape redraws the whole window";
    headless.Backend().RecordSurfaceUpdates(false);
}

TEST_F(GdiWindowDc, ClientAndWindowDcsHaveTheirOrigins)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{10, 10, 50, 40}, nullptr, 0, 0, {});
    headless.RunUntilIdle();
    RECT client{};
    GetClientRect(top, &client);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    // The border's width is measured rather than assumed: the client origin on screen less the
    // window's left edge, 10. It serves for both axes below, so it relies on the frame being as
    // thick at the top as at the left.
    const int inset = origin.x - 10;
    ASSERT_GT(inset, 0) << "the border makes a non-client area";

    // Both DCs stay open together and draw on the same surface. Pixel (0, 0) of this one is the
    // frame's corner, while (0, 0) of the client DC lies at (inset, inset).
    HDC whole = GetWindowDC(top);
    ASSERT_TRUE(whole);
    EXPECT_EQ(SetPixel(whole, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    HDC dc = GetDC(top);
    ASSERT_TRUE(dc);
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(4, 5, 6)), RGB(4, 5, 6));
    EXPECT_EQ(SetPixel(dc, -1, -1, RGB(4, 5, 6)), CLR_INVALID) << "a client DC cannot reach the frame";
    // The box is in the DC's own coordinates, which start at the client origin, so its right and
    // bottom equal the client's size.
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, client.right);
    EXPECT_EQ(box.bottom, client.bottom);

    cairo_surface_t* s = TopLevelSurface(top);
    EXPECT_EQ(SurfacePixel(s, 0, 0), 0xFF010203u);
    EXPECT_EQ(SurfacePixel(s, inset, inset), 0xFF040506u);
    {
        // The inner scope destroys the Graphics before its DC is released below.
        Gdiplus::Graphics g(dc);
        EXPECT_EQ(g.GetLastStatus(), Gdiplus::Ok);
    }

    // The order matters: the refused release must leave the DC alive, so that the next one
    // succeeds and the one after that finds nothing to release.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0) << "not that window's DC";
    EXPECT_EQ(ReleaseDC(top, dc), 1);
    EXPECT_EQ(ReleaseDC(top, dc), 0);
    EXPECT_EQ(ReleaseDC(top, whole), 1);

    // The screen DC is a reference for memory DCs and measuring.
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(screen);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 8, 8);
    EXPECT_TRUE(mem && bmp);
    SIZE ext{};
    EXPECT_TRUE(GetTextExtentPoint32W(screen, L"ok", 2, &ext));
    DeleteDC(mem);
    DeleteObject(bmp);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(GdiWindowDc, LayeredImageKeepsPerPixelAlpha)
{
    HWND top = rec.Create(WS_POPUP, RECT{0, 0, 16, 16}, nullptr, 0, WS_EX_LAYERED, {});
    MemCanvas canvas(16, 16);
    {
        Gdiplus::Graphics g(canvas.dc);
        Gdiplus::SolidBrush half(Gdiplus::Color(128, 0, 0, 255));
        // Covers x 0 to 7 only. Thus (2, 2) is half-transparent and (12, 2) keeps alpha 0.
        g.FillRectangle(&half, 0, 0, 8, 16);
    }
    // A constant alpha of 255 leaves the per-pixel alpha unscaled; AC_SRC_ALPHA makes the pixels'
    // own alpha count.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(veltrano::gdi::StoreLayeredImage(top, canvas.dc, POINT{0, 0}, SIZE{16, 16}, 0, &blend, ULW_ALPHA));
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(top, POINT{2, 2}), 128);
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(top, POINT{12, 2}), 0) << "transparent pixels stay transparent";
    // x 40 lies outside the 16 pixel wide image and reads as fully transparent.
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(top, POINT{40, 2}), 0);
    cairo_surface_t* image = veltrano::gdi::LayeredImage(top);
    ASSERT_TRUE(image);
    EXPECT_EQ(SurfacePixel(image, 2, 2), canvas.At(2, 2)) << "premultiplied pixels as drawn";

    // A constant alpha scales; ULW_OPAQUE ignores the alpha.
    blend.SourceConstantAlpha = 64;
    ASSERT_TRUE(veltrano::gdi::StoreLayeredImage(top, canvas.dc, POINT{0, 0}, SIZE{16, 16}, 0, &blend, ULW_ALPHA));
    // 128 * 64 / 255 is about 32.
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(top, POINT{2, 2}), 32);
    ASSERT_TRUE(veltrano::gdi::StoreLayeredImage(top, canvas.dc, POINT{0, 0}, SIZE{16, 16}, 0, nullptr, ULW_OPAQUE));
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(top, POINT{12, 2}), 255);

    // Refusals change nothing.
    EXPECT_FALSE(veltrano::gdi::StoreLayeredImage(top, canvas.dc, POINT{0, 0}, SIZE{16, 16}, 0, nullptr, ULW_ALPHA));
    EXPECT_FALSE(veltrano::gdi::StoreLayeredImage(top, canvas.dc, POINT{0, 0}, SIZE{0, 16}, 0, &blend, ULW_ALPHA));
    EXPECT_FALSE(veltrano::gdi::StoreLayeredImage(top, canvas.dc, POINT{0, 0}, SIZE{16, 16}, 0, &blend, 0x80));
    EXPECT_FALSE(veltrano::gdi::StoreLayeredImage(top, nullptr, POINT{0, 0}, SIZE{16, 16}, 0, &blend, ULW_ALPHA));
    // The image is still the opaque one. Had a refused call stored the canvas with its alpha, this
    // pixel would read 0 again.
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(top, POINT{12, 2}), 255);
}

TEST_F(GdiWindowDc, ClientDcsStayWithinWhatIsVisible)
{
    HWND top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0, 0, {});
    // The siblings overlap from 30 to 50 on both axes. WS_CLIPSIBLINGS on both keeps the lower one
    // out of that square, whichever paints last.
    HWND a = rec.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{10, 10, 50, 50}, top, 1, 0,
                        Painter(RGB(255, 0, 0)));
    HWND b = rec.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{30, 30, 70, 70}, top, 2, 0,
                        Painter(RGB(0, 0, 255)));
    HWND hanging = rec.Create(WS_CHILD | WS_VISIBLE, RECT{80, 80, 150, 150}, top, 3, 0, {});
    HWND hidden = rec.Create(WS_CHILD, RECT{0, 0, 10, 10}, top, 4, 0, {});
    headless.RunUntilIdle();
    // Whichever sibling lies on top keeps the overlap, however they paint.
    HWND upper = GetWindow(top, GW_CHILD) == b ? b : a;
    cairo_surface_t* s = TopLevelSurface(top);
    EXPECT_EQ(SurfacePixel(s, 40, 40), upper == b ? 0xFF0000FFu : 0xFFFF0000u);
    EXPECT_EQ(SurfacePixel(s, 15, 15), 0xFFFF0000u);
    EXPECT_EQ(SurfacePixel(s, 65, 65), 0xFF0000FFu);

    // The window spans 80..150 in a parent that ends at 100, so only its first 20 pixels each way
    // show. (5, 5) lands at (85, 85), but (30, 30) would land at (110, 110).
    HDC dc = GetDC(hanging);
    EXPECT_EQ(SetPixel(dc, 5, 5, RGB(1, 1, 1)), RGB(1, 1, 1));
    EXPECT_EQ(SetPixel(dc, 30, 30, RGB(1, 1, 1)), CLR_INVALID) << "beyond the parent's client area";
    ReleaseDC(hanging, dc);
    dc = GetDC(hidden);
    // Hiding a window doesn't make GetDC fail. The DC exists with an empty clip, so drawing fails
    // instead.
    ASSERT_TRUE(dc);
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(1, 1, 1)), CLR_INVALID) << "a hidden window draws nowhere";
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
    ReleaseDC(hidden, dc);
}

namespace {
// Draws nothing itself, so any colour on the surface comes from the erase: BeginPaint sends
// WM_ERASEBKGND, which falls through to DefWindowProcW and its class brush. The BeginPaint and
// EndPaint pair is still needed, since without it the window would stay invalid and WM_PAINT would
// keep coming.
LRESULT CALLBACK PaintOnlyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}
} // namespace

TEST_F(GdiWindowDc, DefaultEraseFillsWithTheClassBrush)
{
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PaintOnlyProc;
    wc.hbrBackground = brush;
    wc.lpszClassName = L"EraseWithBrush";
    ASSERT_TRUE(RegisterClassExW(&wc));
    HWND top = CreateWindowExW(0, L"EraseWithBrush", L"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_TRUE(top);
    headless.RunUntilIdle();
    cairo_surface_t* s = TopLevelSurface(top);
    ASSERT_TRUE(s);
    EXPECT_EQ(SurfacePixel(s, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(SurfacePixel(s, 29, 19), 0xFF0000FFu);
    // The window goes first, because a class can't be unregistered while a window of it exists.
    DestroyWindow(top);
    UnregisterClassW(L"EraseWithBrush", nullptr);
    DeleteObject(brush);
}
