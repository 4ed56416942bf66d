// Screenshots of the headless screen: top-levels composed in z-order over the
// desktop, cut by their window regions, layered windows blended with their
// per-pixel alpha; and the mouse following the same shapes.

#include "platform/backend/Headless.h"
#include "platform/backend/Screenshot.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "platform/win32/UserShape.h"
#include "tests/support/PngDump.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Plain ints, because the blend sums below run far past 255 before they are divided.
struct Rgb {
    int r, g, b;
};

const Rgb kDesktop{veltrano::backend::kDesktopRed, veltrano::backend::kDesktopGreen,
                   veltrano::backend::kDesktopBlue};
const Rgb kRed{200, 30, 30};
const Rgb kBlue{30, 30, 200};

// Windows that paint themselves in one solid colour.
class Screenshot : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    // The colour of each window made by Solid, looked up by handle when that window paints.
    std::map<HWND, COLORREF> colours;

    // Makes a top-level window that fills its client area with one colour; messages other than
    // WM_PAINT get no answer from the handler. The colour is stored only once Create has returned,
    // so the window has to paint later, in RunUntilIdle. A paint during creation would find no
    // entry and use 0, which is black.
    HWND Solid(RECT rect, Rgb c, DWORD style = WS_POPUP | WS_VISIBLE, HWND owner = nullptr)
    {
        HWND h = rec.Create(style, rect, owner, 0, 0,
                            [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                if (msg != WM_PAINT)
                                    return std::nullopt;
                                PAINTSTRUCT ps;
                                // BeginPaint and EndPaint also mark the window as painted. Without
                                // them WM_PAINT would keep coming and the queue would not run dry.
                                HDC hdc = BeginPaint(hwnd, &ps);
                                RECT rc;
                                GetClientRect(hwnd, &rc);
                                HBRUSH brush = CreateSolidBrush(colours[hwnd]);
                                FillRect(hdc, &rc, brush);
                                DeleteObject(brush);
                                EndPaint(hwnd, &ps);
                                return 0;
                            });
        colours[h] = RGB(c.r, c.g, c.b);
        return h;
    }

    // Compares one pixel with a colour. The tolerance covers the colour channels only: a
    // screenshot must be fully opaque everywhere. The ASSERT leaves just this helper, so the
    // calling test goes on after a failed read.
    static void ExpectPixel(Gdiplus::Bitmap& shot, int x, int y, Rgb want, int tolerance = 0)
    {
        Gdiplus::Color c;
        ASSERT_EQ(shot.GetPixel(x, y, &c), Gdiplus::Ok);
        EXPECT_NEAR(c.GetR(), want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(c.GetG(), want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(c.GetB(), want.b, tolerance) << "at " << x << "," << y;
        EXPECT_EQ(c.GetA(), 255) << "at " << x << "," << y;
    }

    // A memory DC holding a w x h bitmap: the left half opaque `c`, the
    // right half `c` at alpha 128, the bottom quarter fully transparent.
    struct LayerSource {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        ~LayerSource()
        {
            SelectObject(dc, old);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
    };
    // Fills the source for UpdateLayeredWindow. For 200 x 100, columns 0 to 99 are opaque and 100
    // to 199 half transparent, both down to row 74. Rows 75 to 99 are not painted and rely on a
    // new bitmap starting out clear.
    static void FillLayer(LayerSource& s, int w, int h, Rgb c)
    {
        s.dc = CreateCompatibleDC(nullptr);
        s.bitmap = CreateCompatibleBitmap(s.dc, w, h);
        s.old = SelectObject(s.dc, s.bitmap);
        Gdiplus::Graphics g(s.dc);
        Gdiplus::SolidBrush opaque(Gdiplus::Color(255, c.r, c.g, c.b));
        Gdiplus::SolidBrush half(Gdiplus::Color(128, c.r, c.g, c.b));
        g.FillRectangle(&opaque, 0, 0, w / 2, h * 3 / 4);
        // The width is what the left half leaves over, so an odd w is still covered to its last
        // column.
        g.FillRectangle(&half, w / 2, 0, w - w / 2, h * 3 / 4);
    }
};

} // namespace

TEST_F(Screenshot, TopLevelsComposeInZOrderOverTheDesktop)
{
    // The two windows share the square from 200 to 300, which is where the z-order can be seen.
    HWND lower = Solid(RECT{100, 100, 300, 300}, kRed);
    HWND upper = Solid(RECT{200, 200, 400, 400}, kBlue);
    HWND hidden = Solid(RECT{0, 0, 50, 50}, kRed, WS_POPUP);
    // The windows paint from their queued messages, so the queue has to run empty before a
    // screenshot shows their colours. The same holds after each later change.
    headless.RunUntilIdle();
    (void)upper;
    (void)hidden;

    auto shot = headless.Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 1920u);
    EXPECT_EQ(shot->GetHeight(), 1080u);
    ExpectPixel(*shot, 150, 150, kRed);
    ExpectPixel(*shot, 250, 250, kBlue); // the overlap: the newer window is on top
    ExpectPixel(*shot, 350, 350, kBlue);
    ExpectPixel(*shot, 10, 10, kDesktop); // hidden windows do not show
    ExpectPixel(*shot, 500, 500, kDesktop);

    // With SWP_NOMOVE and SWP_NOSIZE the zeros are ignored and only the z-order changes.
    SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    headless.RunUntilIdle();
    shot = headless.Screenshot();
    ExpectPixel(*shot, 250, 250, kRed);
    ExpectPixel(*shot, 299, 299, kRed);
    ExpectPixel(*shot, 300, 300, kBlue); // right and bottom edges are outside the window

    ShowWindow(lower, SW_HIDE);
    headless.RunUntilIdle();
    shot = headless.Screenshot();
    ExpectPixel(*shot, 150, 150, kDesktop);
    WriteBitmapPng(*shot, "screenshot-zorder");
}

TEST_F(Screenshot, MonitorsSetTheScreenAndWindowPixelsAreWindowSized)
{
    veltrano::backend::Monitor left, right;
    left.bounds = RECT{-800, 0, 0, 600};
    left.work = left.bounds;
    right.bounds = RECT{0, 0, 1024, 768};
    right.work = right.bounds;
    right.primary = true;
    // The screen is the box around both monitors: x from -800 to 1024 makes 1824 pixels, and the
    // taller monitor gives the height of 768. A screen x becomes a pixel by adding 800.
    headless.SetMonitors({right, left});
    // This window straddles the border between the monitors, with 100 pixels on each side.
    HWND w = Solid(RECT{-100, 10, 100, 60}, kBlue);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, w);
    headless.RunUntilIdle();

    auto shot = headless.Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 1824u);
    EXPECT_EQ(shot->GetHeight(), 768u);
    ExpectPixel(*shot, 800 - 100, 10, kBlue); // screen x -100 is pixel 700
    ExpectPixel(*shot, 800 + 99, 59, kBlue);
    ExpectPixel(*shot, 800 + 100, 10, kDesktop);

    auto pixels = headless.WindowPixels(w);
    ASSERT_TRUE(pixels);
    // The window's own image starts at its top left corner and has its size, 200 x 50, wherever it
    // lies on the screen.
    EXPECT_EQ(pixels->GetWidth(), 200u);
    EXPECT_EQ(pixels->GetHeight(), 50u);
    ExpectPixel(*pixels, 0, 0, kBlue);
    EXPECT_FALSE(headless.WindowPixels(child)); // children have no pixels of their own
    DestroyWindow(w);
    EXPECT_FALSE(headless.WindowPixels(w));
}

TEST_F(Screenshot, WindowRegionCutsWhatShowsAndWhatTakesTheMouse)
{
    // Owned, so that it stays above `below` when a click activates that one.
    HWND below = Solid(RECT{0, 0, 400, 400}, kBlue);
    HWND shaped = Solid(RECT{100, 100, 301, 301}, kRed, WS_POPUP | WS_VISIBLE, below);
    // A disc: the corners of the window's rectangle are not the window.
    HRGN disc = CreateEllipticRgn(0, 0, 201, 201);
    ASSERT_NE(SetWindowRgn(shaped, disc, TRUE), 0);
    EXPECT_FALSE(DeleteObject(disc)); // the window owns it now: deleting is harmless
    headless.RunUntilIdle();

    auto shot = headless.Screenshot();
    ExpectPixel(*shot, 200, 200, kRed);  // centre
    // This is point (2, 2) of the window, about 139 pixels from the centre of a disc with a radius
    // of about 100, so it is outside the region.
    ExpectPixel(*shot, 102, 102, kBlue); // corner: the window beneath shows
    ExpectPixel(*shot, 298, 298, kBlue);
    ExpectPixel(*shot, 200, 101, kRed);  // the top of the disc
    auto own = headless.WindowPixels(shaped);
    Gdiplus::Color corner;
    own->GetPixel(1, 1, &corner);
    // In the window's own image the cut corner is transparent, while the screenshot fills it with
    // what lies beneath.
    EXPECT_EQ(corner.GetA(), 0);
    WriteBitmapPng(*shot, "screenshot-region");

    // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy is
    // in window coordinates, so (100, 100) is the disc's centre.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(shaped, copy), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(copy, 100, 100));
    EXPECT_FALSE(PtInRegion(copy, 1, 1));
    // A window without a region reports ERROR, which tells it apart from one whose region is
    // simple or complex.
    EXPECT_EQ(GetWindowRgn(below, copy), ERROR);
    DeleteObject(copy);

    rec.Clear();
    // Point (3, 3) of the shaped window is outside the disc, so the click must reach the window
    // below. The later click at (200, 200) hits the centre and stays with the shaped one.
    headless.Click(103, 103);
    EXPECT_EQ(rec.Count(below, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(shaped, WM_LBUTTONDOWN), 0);
    headless.Click(200, 200);
    EXPECT_EQ(rec.Count(shaped, WM_LBUTTONDOWN), 1);

    // Removing the region makes the whole rectangle the window again.
    ASSERT_NE(SetWindowRgn(shaped, nullptr, TRUE), 0);
    headless.RunUntilIdle();
    ExpectPixel(*headless.Screenshot(), 102, 102, kRed);
}

TEST_F(Screenshot, BadRegionCallsChangeNothing)
{
    HWND top = Solid(RECT{0, 0, 100, 100}, kRed);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top);
    HRGN r = CreateRectRgn(0, 0, 10, 10);
    // Child windows cannot take a region here, and neither can a handle that names no window; both
    // calls return 0.
    EXPECT_EQ(SetWindowRgn(child, r, TRUE), 0);
    EXPECT_EQ(SetWindowRgn(reinterpret_cast<HWND>(0x7777777), r, TRUE), 0);
    // Ownership passes to the window only when the call succeeds. After the refusals the region is
    // still alive and must be deleted by the test.
    EXPECT_EQ(GetObjectType(r), static_cast<DWORD>(OBJ_REGION)); // still the caller's
    // A live handle of the wrong kind, a brush, must be refused like a dead one.
    EXPECT_EQ(SetWindowRgn(top, reinterpret_cast<HRGN>(CreateSolidBrush(0)), TRUE), 0);
    DeleteObject(r);
    EXPECT_EQ(SetWindowRgn(top, r, TRUE), 0); // a dead region
    headless.RunUntilIdle();
    auto shot = headless.Screenshot();
    // The centre is outside the 10 x 10 region, so it would no longer be red if one of the refused
    // calls had cut the window.
    ExpectPixel(*shot, 50, 50, kRed);
}

TEST_F(Screenshot, LayeredWindowShowsItsImageWithAlphaAndLetsClicksThroughClearPixels)
{
    HWND below = Solid(RECT{0, 0, 600, 600}, kBlue);
    HWND layered = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, below);
    // Layered is added after creation, as the pop-ups do.
    SetWindowLongW(layered, GWL_EXSTYLE, GetWindowLongW(layered, GWL_EXSTYLE) | WS_EX_LAYERED);
    LayerSource src;
    FillLayer(src, 200, 100, kRed);
    POINT to{100, 100};
    SIZE size{200, 100};
    POINT from{0, 0};
    // The constant alpha is 255, so the image's own per-pixel alpha alone decides what shows
    // through.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    // One call sets position, size and image: the window was made 10 x 10 at the origin and must
    // end up as 200 x 100 at (100, 100).
    ASSERT_TRUE(UpdateLayeredWindow(layered, screen, &to, &size, src.dc, &from, 0, &blend, ULW_ALPHA));
    ReleaseDC(nullptr, screen);
    // Cleared before the queue runs, so the count below covers what the update itself brings
    // about.
    rec.Clear();
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(layered, WM_PAINT), 0); // the image is the whole appearance

    RECT r;
    GetWindowRect(layered, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);

    auto shot = headless.Screenshot();
    ExpectPixel(*shot, 150, 120, kRed);
    // Half red over blue.
    const Rgb mix{(kRed.r * 128 + kBlue.r * 127) / 255, (kRed.g * 128 + kBlue.g * 127) / 255,
                  (kRed.b * 128 + kBlue.b * 127) / 255};
    // Expected is (115, 30, 114): for red, (200 * 128 + 30 * 127) / 255 = 115. The tolerance of 2
    // allows for rounding in the blend.
    ExpectPixel(*shot, 250, 120, mix, 2);
    ExpectPixel(*shot, 150, 190, kBlue); // the clear quarter
    WriteBitmapPng(*shot, "screenshot-layered");

    auto own = headless.WindowPixels(layered);
    Gdiplus::Color c;
    own->GetPixel(150, 20, &c);
    EXPECT_NEAR(c.GetA(), 128, 1);
    // The red channel reads 200 and not about 100, so the colour has not been multiplied by its
    // alpha.
    EXPECT_NEAR(c.GetR(), kRed.r, 2); // straight colour at the boundary
    own->GetPixel(50, 90, &c);
    EXPECT_EQ(c.GetA(), 0);

    rec.Clear();
    // This is row 90 of the image, in the clear quarter, so the click goes to the window beneath.
    headless.Click(150, 190);
    EXPECT_EQ(rec.Count(below, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(layered, WM_LBUTTONDOWN), 0);
    headless.Click(250, 120); // half alpha is still the window
    EXPECT_EQ(rec.Count(layered, WM_LBUTTONDOWN), 1);

    // A move alone keeps the image.
    POINT moved{400, 300};
    // Size, source DC and source point are all null, which leaves only the position to change.
    ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, &moved, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA));
    headless.RunUntilIdle();
    shot = headless.Screenshot();
    // Point (50, 20) of the image at its new place; the old place must show the window below
    // again.
    ExpectPixel(*shot, 450, 320, kRed);
    ExpectPixel(*shot, 150, 120, kBlue);
}

// Without a compositor nothing can show a window's alpha: a layered window
// draws itself opaque, blended over what lies beneath (the program's own
// windows, and elsewhere what the screen showed there): it looks as with a
// compositor and never black.
TEST_F(Screenshot, LayeredWindowWithAndWithoutACompositor)
{
    // Only 250 wide, so the layered window, which reaches x 300, lies partly over this window and
    // partly over the bare desktop.
    HWND below = Solid(RECT{0, 0, 250, 600}, kBlue);
    HWND layered = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, below);
    SetWindowLongW(layered, GWL_EXSTYLE, GetWindowLongW(layered, GWL_EXSTYLE) | WS_EX_LAYERED);
    LayerSource src;
    FillLayer(src, 200, 100, kRed);
    POINT to{100, 100};
    SIZE size{200, 100};
    POINT from{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, &to, &size, src.dc, &from, 0, &blend, ULW_ALPHA));
    headless.RunUntilIdle();
    auto half = [](Rgb top, Rgb under) {
        return Rgb{(top.r * 128 + under.r * 127) / 255, (top.g * 128 + under.g * 127) / 255,
                   (top.b * 128 + under.b * 127) / 255};
    };
    // A screen point and the colour expected there in each mode. The two columns hold the same
    // values because the screen must look alike either way.
    struct Probe {
        int x, y;
        Rgb composited, opaque;
    };
    const Probe probes[] = {
        {150, 120, kRed, kRed},                          // opaque part
        {220, 120, half(kRed, kBlue), half(kRed, kBlue)}, // half alpha over our window
        {270, 120, half(kRed, kDesktop), half(kRed, kDesktop)}, // half alpha over the desktop
        {150, 190, kBlue, kBlue},                         // clear: what lies beneath
        {270, 190, kDesktop, kDesktop},
    };
    for (bool composited : {true, false}) {
        SCOPED_TRACE(composited ? "composited" : "no compositor");
        headless.Backend().SetComposited(composited);
        auto shot = headless.Screenshot();
        for (const Probe& p : probes)
            ExpectPixel(*shot, p.x, p.y, composited ? p.composited : p.opaque, 2);
        // No black anywhere in the window.
        for (int y = 100; y < 200; y += 3)
            for (int x = 100; x < 300; x += 3) {
                Gdiplus::Color c;
                shot->GetPixel(x, y, &c);
                ASSERT_GT(c.GetR() + c.GetG() + c.GetB(), 60) << x << "," << y;
            }
        auto own = headless.WindowPixels(layered);
        Gdiplus::Color c;
        // Point (170, 20) of the window is (270, 120) on the screen, the half transparent part
        // over the desktop. Its own alpha stays 128 with a compositor and becomes 255 without one,
        // where the blend is already in the pixel.
        own->GetPixel(170, 20, &c);
        EXPECT_NEAR(c.GetA(), composited ? 128 : 255, 1);
        own->GetPixel(50, 90, &c);
        if (composited) {
            EXPECT_EQ(c.GetA(), 0);
        } else {
            EXPECT_EQ(RGB(c.GetR(), c.GetG(), c.GetB()), RGB(kBlue.r, kBlue.g, kBlue.b))
                << "a clear pixel shows what lies beneath";
        }
        WriteBitmapPng(*shot, composited ? "screenshot-layered-composited" : "screenshot-layered-no-compositor");
    }
}

TEST_F(Screenshot, LayeredUpdateRejectsBadCallsAndKeepsTheWindow)
{
    HWND plain = Solid(RECT{0, 0, 100, 100}, kBlue);
    HWND layered = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0, WS_EX_LAYERED);
    LayerSource src;
    FillLayer(src, 40, 40, kRed);
    POINT to{300, 300};
    SIZE size{40, 40};
    // One size has no width; the other asks for 2^20 x 2^20 pixels, about 4 TiB at four bytes
    // each. Both must be refused.
    SIZE empty{0, 40};
    SIZE absurd{1 << 20, 1 << 20};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

    // This window lacks WS_EX_LAYERED, so the update is refused although every other argument is
    // valid.
    EXPECT_FALSE(UpdateLayeredWindow(plain, nullptr, &to, &size, src.dc, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_FALSE(UpdateLayeredWindow(layered, nullptr, &to, &empty, src.dc, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_FALSE(UpdateLayeredWindow(layered, nullptr, &to, &absurd, src.dc, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_FALSE(UpdateLayeredWindow(layered, nullptr, &to, &size, reinterpret_cast<HDC>(0x4242), nullptr, 0,
                                     &blend, ULW_ALPHA));
    EXPECT_FALSE(UpdateLayeredWindow(layered, nullptr, &to, &size, src.dc, nullptr, 0, &blend, 0x80));
    RECT r;
    GetWindowRect(layered, &r);
    // Every refused call carried the position (300, 300), so an unmoved window shows that nothing
    // was applied before the failure.
    EXPECT_EQ(r.left, 0); // nothing moved
    EXPECT_EQ(r.right, 10);
    headless.RunUntilIdle();
    // Without an image a layered window shows nothing.
    ExpectPixel(*headless.Screenshot(), 5, 5, kBlue);
    EXPECT_FALSE(headless.WindowPixels(layered));
}

TEST_F(Screenshot, SavedScreenshotIsAPngOfTheScreen)
{
    Solid(RECT{10, 10, 60, 60}, kRed);
    headless.RunUntilIdle();
    TempFolder folder;
    const std::string path = folder.File("screenshot-saved.png");
    ASSERT_TRUE(headless.SaveScreenshot(path));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the surface's status and not through a null pointer, so
    // this check has to come before the data is read.
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 1920);
    // The stride counts bytes, so the row is found before the cast; after it, row[20] counts whole
    // pixels. Point (20, 20) lies inside the red window.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(back) +
                                                        20 * cairo_image_surface_get_stride(back));
    EXPECT_EQ(row[20], 0xFF000000u | (kRed.r << 16) | (kRed.g << 8) | kRed.b);
    cairo_surface_destroy(back);
    // A path that cannot be written must come back as false.
    EXPECT_FALSE(headless.SaveScreenshot("/nonexistent-dir/x.png"));
}
