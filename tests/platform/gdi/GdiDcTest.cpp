// Memory DCs, object selection, saved states, the clip, and a drawing-layer
// graphics on a DC.

#include "platform/gdiplus/Gdiplus.h"
#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

namespace {

// Opaque red as it lies in the surface, 0xAARRGGBB. It is not a COLORREF: RGB(255, 0, 0) is
// 0x000000FF, with red in the low byte.
const uint32_t kRed = 0xFFFF0000u;

} // namespace

TEST(GdiDc, MemoryDcDrawsOnTheSelectedTransparentBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(dc);
    // A memory DC that still holds its stock bitmap must yield a 32-bit bitmap here, since the
    // probes below read four bytes per pixel.
    HBITMAP bmp = CreateCompatibleBitmap(dc, 20, 10);
    ASSERT_TRUE(bmp);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(bmp, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 20);
    EXPECT_EQ(bm.bmHeight, 10);
    EXPECT_EQ(bm.bmBitsPixel, 32);

    // The DC starts with a 1 x 1 stock bitmap, which SelectObject hands back.
    HGDIOBJ original = SelectObject(dc, bmp);
    ASSERT_TRUE(original);
    EXPECT_EQ(GetObjectType(original), DWORD(OBJ_BITMAP));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bmp);
    // Each swap returns the object it replaced. The pair of calls ends with bmp selected again,
    // which the drawing below depends on.
    EXPECT_EQ(SelectObject(dc, original), bmp);
    EXPECT_EQ(SelectObject(dc, bmp), original);

    // Goes from the handle to the object behind it, so that pixels can be read from the cairo
    // surface with their alpha, which GetPixel cannot report.
    auto b = veltrano::gdi::FindAs<veltrano::gdi::BitmapObject>(bmp, veltrano::gdi::Kind::Bitmap);
    EXPECT_EQ(SurfacePixel(b->surface, 5, 5), 0u) << "transparent at creation";
    // SetPixel returns the colour it wrote and makes the pixel opaque: RGB(1, 2, 3) is 0x00030201
    // as a COLORREF and 0xFF010203 in the surface.
    EXPECT_EQ(SetPixel(dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(SurfacePixel(b->surface, 3, 4), 0xFF010203u);
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
    // Columns run from 0 to 19, so 20 is the first one outside. Reading and writing out of range
    // both give CLR_INVALID.
    EXPECT_EQ(GetPixel(dc, 20, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, -1, 0, 0), CLR_INVALID);

    // One bitmap, one memory DC at a time.
    HDC other = CreateCompatibleDC(dc);
    // Refused because dc still holds bmp. Putting the original back into dc releases it, and the
    // same call then succeeds.
    EXPECT_EQ(SelectObject(other, bmp), nullptr);
    SelectObject(dc, original);
    EXPECT_TRUE(SelectObject(other, bmp));
    // The DC goes while bmp is still selected in it. The bitmap outlives it, as the DeleteObject
    // at the end still succeeds.
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_FALSE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bmp));
}

TEST(GdiDc, GraphicsOnDcDrawsAtTheViewportOriginWithinTheClip)
{
    MemCanvas c(40, 40);
    // The origin has to be set before the clip, because IntersectClipRect reads its rectangle in
    // logical units. In the other order the clip would sit at device (10, 10)-(30, 30) and the
    // probes below would miss.
    SetViewportOrgEx(c.dc, 5, 5, nullptr);
    ASSERT_EQ(IntersectClipRect(c.dc, 10, 10, 30, 30), SIMPLEREGION);
    {
        Gdiplus::Graphics g(c.dc);
        ASSERT_EQ(g.GetLastStatus(), Gdiplus::Ok);
        Gdiplus::SolidBrush red(Gdiplus::Color(255, 255, 0, 0));
        g.FillRectangle(&red, 0, 0, 40, 40);
        // Resetting the clip of the graphics must not widen it past the clip of the DC. The fill
        // spans device 5 to 45, so a lost DC clip would show up as red at (14, 20).
        g.ResetClip();
        g.FillRectangle(&red, 0, 0, 40, 40); // still within the DC's clip
    }
    // Logical (10, 10)-(30, 30) is device (15, 15)-(35, 35).
    EXPECT_EQ(c.At(14, 20), 0u);
    EXPECT_EQ(c.At(20, 14), 0u);
    EXPECT_EQ(c.At(15, 15), kRed);
    EXPECT_EQ(c.At(34, 34), kRed);
    EXPECT_EQ(c.At(35, 20), 0u);
    // The clip box comes back in logical units, device 15 - 5 = 10 and 35 - 5 = 30, and is
    // unchanged by the graphics that lived on the DC.
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 30);
    c.Save("gdi_graphics_on_dc");
}

TEST(GdiDc, GraphicsOnAStaleDcFails)
{
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    // A constructor has no return value, so the dead handle has to be reported through
    // GetLastStatus.
    Gdiplus::Graphics g(dc);
    EXPECT_NE(g.GetLastStatus(), Gdiplus::Ok);
}

TEST(GdiDc, ExcludedRectangleLeavesARing)
{
    MemCanvas c(20, 20);
    int saved = SaveDC(c.dc);
    // SaveDC returns the number of the level it stored, counted from 1. That number is what
    // RestoreDC takes below.
    ASSERT_EQ(saved, 1);
    // Taking 2 to 17 out of a 20 x 20 clip leaves a border two pixels wide. That is no longer one
    // rectangle, hence COMPLEXREGION.
    EXPECT_EQ(ExcludeClipRect(c.dc, 2, 2, 18, 18), COMPLEXREGION);
    c.Fill(RGB(0, 0, 255));
    EXPECT_TRUE(RestoreDC(c.dc, saved));
    EXPECT_EQ(c.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(c.At(1, 10), 0xFF0000FFu);
    EXPECT_EQ(c.At(18, 18), 0xFF0000FFu);
    EXPECT_EQ(c.At(2, 2), 0u);
    EXPECT_EQ(c.At(17, 17), 0u);
    // After the restore the whole bitmap is drawable again.
    RECT box{};
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.right - box.left, 20);
    // (10, 10) lies in the middle of the excluded square, so a successful write there shows that
    // the restore brought back the full clip.
    EXPECT_EQ(SetPixel(c.dc, 10, 10, RGB(9, 9, 9)), RGB(9, 9, 9));
}

TEST(GdiDc, ClipRegionsSelectCombineAndReset)
{
    MemCanvas c(30, 30);
    HRGN left = CreateRectRgn(0, 0, 10, 30);
    HRGN band = CreateRectRgn(0, 10, 30, 20);
    EXPECT_EQ(SelectClipRgn(c.dc, left), SIMPLEREGION);
    // The DC copied the region: changing the handle afterwards does nothing.
    SetRectRgn(left, 0, 0, 1, 1);
    // The union is columns 0 to 9 plus rows 10 to 19. (5, 25) is in the strip, (25, 15) in the
    // band and (25, 25) in neither. Had the DC followed the changed handle, (5, 25) would have
    // stayed empty.
    EXPECT_EQ(ExtSelectClipRgn(c.dc, band, RGN_OR), COMPLEXREGION);
    c.Fill(RGB(255, 0, 0));
    EXPECT_EQ(c.At(5, 25), kRed);
    EXPECT_EQ(c.At(25, 15), kRed);
    EXPECT_EQ(c.At(25, 25), 0u);
    EXPECT_EQ(ExtSelectClipRgn(c.dc, nullptr, RGN_AND), ERROR) << "only RGN_COPY takes NULL";
    EXPECT_EQ(ExtSelectClipRgn(c.dc, band, 99), ERROR);
    // With RGN_COPY semantics a null region removes the clip altogether, so the next fill reaches
    // (25, 25).
    EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
    c.Fill(RGB(0, 255, 0));
    EXPECT_EQ(c.At(25, 25), 0xFF00FF00u);
    // A region selected through SelectObject is the clip, and the result is its type.
    EXPECT_EQ(SelectObject(c.dc, band), reinterpret_cast<HGDIOBJ>(intptr_t(SIMPLEREGION)));
    // The band ends at x = 30 and y = 20, so it has nothing in common with (40, 40)-(50, 50). With
    // an empty clip even a pixel inside the bitmap is refused.
    EXPECT_EQ(IntersectClipRect(c.dc, 40, 40, 50, 50), NULLREGION);
    EXPECT_EQ(SetPixel(c.dc, 15, 15, 0), CLR_INVALID);
    DeleteObject(left);
    DeleteObject(band);
}

TEST(GdiDc, SaveAndRestoreReturnObjectsColoursAndModes)
{
    MemCanvas c(4, 4);
    HFONT systemFont = static_cast<HFONT>(GetCurrentObject(c.dc, OBJ_FONT));
    EXPECT_EQ(systemFont, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);

    // Level 1 holds the defaults checked above. The changes up to the next SaveDC belong to level
    // 2, and those after it to no level.
    int level1 = SaveDC(c.dc);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(SelectObject(c.dc, font), systemFont);
    EXPECT_EQ(SetTextColor(c.dc, RGB(10, 20, 30)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    SetViewportOrgEx(c.dc, 3, 3, nullptr);
    int level2 = SaveDC(c.dc);
    EXPECT_EQ(level2, 2);
    SetBkColor(c.dc, RGB(1, 1, 1));
    IntersectClipRect(c.dc, 0, 0, 1, 1);

    // -1 undoes the latest save. The background colour, set after it, returns to white, while the
    // text colour, set before it, stays.
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(c.dc), RGB(10, 20, 30));
    // A positive argument names a level by its number, and restoring it also uses it up.
    EXPECT_TRUE(RestoreDC(c.dc, level1));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_FONT), systemFont);
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    // Starts at 9 so that a call that wrote nothing could not pass for the restored origin of 0.
    POINT vp{9, 9};
    GetViewportOrgEx(c.dc, &vp);
    EXPECT_EQ(vp.x, 0);
    EXPECT_EQ(SelectObject(c.dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    // Restored past: no levels remain.
    EXPECT_FALSE(RestoreDC(c.dc, -1));
    EXPECT_FALSE(RestoreDC(c.dc, 1));
    EXPECT_FALSE(RestoreDC(c.dc, 0));
    // The bitmap comes back with its state and stays selected.
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BITMAP), c.bitmap);
}

TEST(GdiDc, StateCallsOnABadDcFailWithThePlatformValues)
{
    // A made-up handle value. Each call must reject it with the failure value of its own return
    // type: CLR_INVALID, 0, null or ERROR.
    HDC bad = reinterpret_cast<HDC>(uintptr_t(0x12345));
    EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(bad, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(bad, OPAQUE), 0);
    EXPECT_EQ(SaveDC(bad), 0);
    EXPECT_EQ(SelectObject(bad, GetStockObject(WHITE_BRUSH)), nullptr);
    EXPECT_EQ(IntersectClipRect(bad, 0, 0, 1, 1), ERROR);
    EXPECT_EQ(CreateCompatibleDC(bad), nullptr);
    MemCanvas c(2, 2);
    // 7 is neither OPAQUE nor TRANSPARENT. The call returns 0 and the mode in force is kept.
    EXPECT_EQ(SetBkMode(c.dc, 7), 0);
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    // A DC is not an object to select or delete.
    EXPECT_EQ(SelectObject(c.dc, c.dc), nullptr);
    EXPECT_FALSE(DeleteObject(c.dc));
}

TEST(GdiDc, SurfaceDcDrawsAtItsOriginWithinItsClip)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 30, 30);
    // The clip is given in surface coordinates. With the origin at (5, 5), surface 10 to 19 is
    // device 5 to 14, which is why GetClipBox reports 5 and 15 below.
    cairo_rectangle_int_t visible{10, 10, 10, 10};
    cairo_region_t* clip = cairo_region_create_rectangle(&visible);
    HDC dc = veltrano::gdi::CreateSurfaceDC(s, POINT{5, 5}, clip, nullptr);
    // The caller keeps ownership of the region it passed. The DC must go on clipping after this
    // destroy, as the fill below shows.
    cairo_region_destroy(clip);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_DC));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than the surface on every side, so the clip alone decides which pixels turn red.
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, red);
    EXPECT_EQ(SurfacePixel(s, 10, 10), kRed);
    EXPECT_EQ(SurfacePixel(s, 19, 19), kRed);
    EXPECT_EQ(SurfacePixel(s, 9, 10), 0u);
    EXPECT_EQ(SurfacePixel(s, 20, 19), 0u);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0)) << "device (5, 5) is surface (10, 10)";
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 15);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(SelectObject(dc, bmp), nullptr) << "no bitmap in a surface DC";
    DeleteObject(bmp);
    // A surface DC is ended by ReleaseSurfaceDC. DeleteDC refuses it and leaves it alive, so the
    // release after it still succeeds, once.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(veltrano::gdi::ReleaseSurfaceDC(dc));
    EXPECT_FALSE(veltrano::gdi::ReleaseSurfaceDC(dc));
    DeleteObject(red);
    cairo_surface_destroy(s);

    // An A8 surface has no colour channels, so no DC is made for it, nor for a null surface.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    EXPECT_EQ(veltrano::gdi::CreateSurfaceDC(mask, POINT{0, 0}, nullptr), nullptr);
    cairo_surface_destroy(mask);
    EXPECT_EQ(veltrano::gdi::CreateSurfaceDC(nullptr, POINT{0, 0}, nullptr), nullptr);
}
