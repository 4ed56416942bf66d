/*
 * Checks the drawing surface's behaviour pixel by pixel: where shapes land, how transforms and
 * clips combine, which state is kept, and how errors are reported. Most tests make a small canvas,
 * set some state, fill a shape and read the alpha on either side of an expected edge. Pixel
 * centres lie on whole coordinates, which explains many of the expected numbers. A refused call
 * returns its status and leaves the graphics usable. The device context test swaps a process-wide
 * provider and has to put the old one back.
 */
#include "tests/platform/gdiplus/GraphicsTestCanvas.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace Gdiplus;

namespace {

// Both get past simple checks: NaN makes every ordered comparison false, and infinity passes a
// test for being positive.
const REAL kNaN = std::numeric_limits<REAL>::quiet_NaN();
const REAL kInf = std::numeric_limits<REAL>::infinity();

} // namespace

TEST(GraphicsPixelCentres, AliasedRectangleCoversExactlyItsPixels)
{
    // These three modes all draw without anti-aliasing, so a pixel is either painted in full or
    // left alone.
    for (SmoothingMode mode : {SmoothingModeDefault, SmoothingModeHighSpeed, SmoothingModeNone}) {
        Canvas c(20, 20);
        c.g.SetSmoothingMode(mode);
        SolidBrush red(Color(0xFFFF0000));
        // The far edges are exclusive: a width of 10 from 0 paints columns 0 to 9.
        ASSERT_EQ(c.g.FillRectangle(&red, 0, 0, 10, 10), Ok);
        EXPECT_EQ(c.At(0, 0), 0xFFFF0000u) << mode;
        EXPECT_EQ(c.At(9, 9), 0xFFFF0000u) << mode;
        EXPECT_EQ(c.At(10, 5), 0u) << mode;
        EXPECT_EQ(c.At(5, 10), 0u) << mode;
        EXPECT_EQ(c.CoveredInRow(5), 10) << mode;
    }
}

TEST(GraphicsPixelCentres, AntiAliasedEdgesFallBetweenPixels)
{
    // Pixel centres on integers: the edge at x = 0 runs through pixel 0's
    // middle, so pixels 0 and 10 are half covered.
    Canvas c(20, 20);
    c.g.SetSmoothingMode(SmoothingModeHighQuality);
    SolidBrush black(Color(0xFF000000));
    ASSERT_EQ(c.g.FillRectangle(&black, 0, 0, 10, 10), Ok);
    // Half of 255, give or take rounding. Pixel 10 gets the other half of the last column, so the
    // total width is still 10.
    EXPECT_NEAR(c.Alpha(0, 5), 128, 3);
    EXPECT_NEAR(c.Alpha(10, 5), 128, 3);
    EXPECT_EQ(c.Alpha(5, 5), 255);
    EXPECT_EQ(c.Alpha(11, 5), 0);
}

TEST(GraphicsPixelCentres, OnePixelLineAtIntegerYCoversOneRow)
{
    Canvas c(20, 20);
    // With centres on whole numbers, a pen of width 1 at y = 5 reaches from 4.5 to 5.5, which is
    // exactly row 5. Centres at .5 would spread it over two rows.
    Pen pen(Color(0xFF0000FF), 1);
    ASSERT_EQ(c.g.DrawLine(&pen, 2, 5, 15, 5), Ok);
    EXPECT_EQ(c.At(8, 5), 0xFF0000FFu);
    EXPECT_EQ(c.Alpha(8, 4), 0);
    EXPECT_EQ(c.Alpha(8, 6), 0);
    EXPECT_EQ(c.CoveredInColumn(8), 1);
}

TEST(GraphicsPixelCentres, OffsetSurvivesReplacingTheTransform)
{
    Canvas c(20, 20);
    Matrix m(1, 0, 0, 1, 3, 4);
    // This replaces the whole world matrix, yet the pixel centre offset has to stay in force, so
    // it cannot live in that matrix alone.
    ASSERT_EQ(c.g.SetTransform(&m), Ok);
    SolidBrush b(Color(0xFF00FF00));
    // The 2 x 2 square moves by (3, 4) and covers columns 3 and 4 and rows 4 and 5.
    c.g.FillRectangle(&b, 0, 0, 2, 2);
    EXPECT_EQ(c.Alpha(3, 4), 255);
    EXPECT_EQ(c.Alpha(4, 5), 255);
    EXPECT_EQ(c.Alpha(5, 4), 0);
    EXPECT_EQ(c.Alpha(2, 4), 0);
}

TEST(GraphicsStatus, BadInputIsRefusedAndTheFrameGoesOn)
{
    Canvas c(20, 20);
    SolidBrush b(Color(0xFF102030));
    Pen pen(Color(0xFF000000), 1);
    struct Case {
        const char* what;
        Status status;
    } cases[] = {
        {"NaN rectangle", c.g.FillRectangle(&b, kNaN, 0.0f, 5.0f, 5.0f)},
        {"infinite ellipse", c.g.FillEllipse(&b, 0.0f, 0.0f, kInf, 5.0f)},
        {"negative width", c.g.FillRectangle(&b, 0, 0, -5, 5)},
        {"NaN line", c.g.DrawLine(&pen, 0.0f, 0.0f, kNaN, 3.0f)},
        {"null brush", c.g.FillRectangle(nullptr, 0, 0, 5, 5)},
        {"null pen", c.g.DrawLine(static_cast<Pen*>(nullptr), 0, 0, 5, 5)},
        {"null path", c.g.FillPath(&b, nullptr)},
        {"zero scale", c.g.ScaleTransform(0, 1)},
        {"NaN rotation", c.g.RotateTransform(kNaN)},
        {"NaN translation", c.g.TranslateTransform(kNaN, 0)},
        {"NaN clip", c.g.SetClip(RectF(kNaN, 0, 1, 1))},
        {"bad smoothing", c.g.SetSmoothingMode(SmoothingMode(17))},
        {"NaN image position", c.g.DrawImage(&c.bitmap, kNaN, 0.0f)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.status, InvalidParameter) << k.what;
    // The last error is remembered until it is read, and reading resets it to Ok.
    EXPECT_EQ(c.g.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(c.g.GetLastStatus(), Ok) << "reading the status clears it";

    // Nothing was drawn, and the graphics still draws, with its transform intact.
    EXPECT_EQ(c.CoveredInRow(2), 0);
    // The refused scale, rotation and translation must not have been applied even in part.
    Matrix m;
    c.g.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    ASSERT_EQ(c.g.FillRectangle(&b, 0, 0, 5, 5), Ok);
    EXPECT_EQ(c.At(2, 2), 0xFF102030u);
}

TEST(GraphicsStatus, NullPenDrawPathIsInvalidAndDrawsNothing)
{
    Canvas c(10, 10);
    GraphicsPath path;
    path.AddRectangle(RectF(1, 1, 5, 5));
    EXPECT_EQ(c.g.DrawPath(nullptr, &path), InvalidParameter);
    EXPECT_EQ(c.CoveredInRow(1), 0);
}

TEST(GraphicsStatus, GraphicsOnAnImageWithoutPixelsFailsQuietly)
{
    // A bitmap of 0 x 0 has no pixels to draw on. The Graphics constructor cannot return an error,
    // so it is kept in the status, and later calls fail as well.
    Bitmap broken(0, 0, PixelFormat32bppARGB);
    Graphics g(&broken);
    SolidBrush b(Color(0xFF000000));
    EXPECT_NE(g.GetLastStatus(), Ok);
    EXPECT_NE(g.FillRectangle(&b, 0, 0, 1, 1), Ok);
    EXPECT_NE(g.Clear(Color(0xFFFFFFFF)), Ok);
}

TEST(GraphicsState, DefaultsAndStickyModes)
{
    Canvas c;
    EXPECT_EQ(c.g.GetSmoothingMode(), SmoothingModeDefault);
    EXPECT_EQ(c.g.GetTextRenderingHint(), TextRenderingHintSystemDefault);
    EXPECT_EQ(c.g.GetInterpolationMode(), InterpolationModeDefault);
    EXPECT_EQ(c.g.GetCompositingMode(), CompositingModeSourceOver);
    EXPECT_EQ(c.g.GetDpiX(), 96.0f);
    EXPECT_EQ(c.g.GetDpiY(), 96.0f);
    c.g.SetInterpolationMode(InterpolationModeHighQuality);
    c.g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    c.g.SetPageScale(2);
    EXPECT_EQ(c.g.GetInterpolationMode(), InterpolationModeHighQuality);
    EXPECT_EQ(c.g.GetTextRenderingHint(), TextRenderingHintAntiAlias);
    EXPECT_EQ(c.g.GetPageScale(), 2.0f);
}

TEST(GraphicsState, SaveRestoreBringsBackTransformClipAndModes)
{
    Canvas c(20, 20);
    // Save returns a token for the state at this point, and a single Restore with it undoes all
    // three changes below.
    GraphicsState s = c.g.Save();
    c.g.SetSmoothingMode(SmoothingModeHighQuality);
    c.g.TranslateTransform(5, 5);
    c.g.SetClip(RectF(0, 0, 2, 2));
    ASSERT_EQ(c.g.Restore(s), Ok);
    EXPECT_EQ(c.g.GetSmoothingMode(), SmoothingModeDefault);
    SolidBrush b(Color(0xFF000000));
    // A leftover clip would confine this to pixels 5 and 6, and a leftover translation would leave
    // the top-left corner bare.
    c.g.FillRectangle(&b, 0, 0, 20, 20);
    EXPECT_EQ(c.Alpha(0, 0), 255);
    EXPECT_EQ(c.Alpha(15, 15), 255);
}

TEST(GraphicsTransform, PrependAndAppendOrders)
{
    // Prepend: the new operation applies first (in the old coordinate system).
    Canvas c(40, 40);
    SolidBrush b(Color(0xFF000000));
    c.g.TranslateTransform(10, 0);
    c.g.ScaleTransform(2, 2); // prepend: scale, then translate
    // A point x ends up at 2x + 10, so 0 to 2 becomes 10 to 14: pixel 13 is painted and 14 is not.
    c.g.FillRectangle(&b, 0, 0, 2, 2);
    EXPECT_EQ(c.Alpha(10, 0), 255);
    EXPECT_EQ(c.Alpha(13, 3), 255);
    EXPECT_EQ(c.Alpha(14, 0), 0);

    Canvas d(40, 40);
    d.g.TranslateTransform(10, 0);
    d.g.ScaleTransform(2, 2, MatrixOrderAppend); // translate, then scale
    // Now x ends up at 2(x + 10), so the square starts at 20 and its old place at 10 stays empty.
    d.g.FillRectangle(&b, 0, 0, 2, 2);
    EXPECT_EQ(d.Alpha(20, 0), 255);
    EXPECT_EQ(d.Alpha(10, 0), 0);
}

TEST(GraphicsTransform, RotationIsClockwiseOnScreen)
{
    Canvas c(40, 40);
    SolidBrush b(Color(0xFF000000));
    c.g.TranslateTransform(20, 20);
    c.g.RotateTransform(90);
    // A quarter turn takes (x, y) to (-y, x). After the move to (20, 20) the bar covers columns 19
    // to 20 and rows 25 to 34; unturned, it would have covered (30, 20).
    c.g.FillRectangle(&b, 5, -1, 10, 2); // along +x before the turn
    EXPECT_EQ(c.Alpha(20, 30), 255);     // +x turns to +y (down)
    EXPECT_EQ(c.Alpha(30, 20), 0);
}

TEST(GraphicsClip, RectangleClipIsAliasedAndFixedInDeviceSpace)
{
    Canvas c(30, 30);
    c.g.SetSmoothingMode(SmoothingModeHighQuality);
    c.g.TranslateTransform(5, 5);
    // The clip is given in world coordinates and converted once, with the transform of this
    // moment: 0 to 10 becomes device pixels 5 to 14.
    ASSERT_EQ(c.g.SetClip(RectF(0, 0, 10, 10)), Ok);
    c.g.ResetTransform(); // the clip stays where it was set
    SolidBrush b(Color(0xFF000000));
    c.g.FillRectangle(&b, 0, 0, 30, 30);
    // An anti-aliased edge would leave this pixel half covered, at about 128. The full 255 shows
    // that the clip keeps hard edges even in a smooth mode.
    EXPECT_EQ(c.Alpha(5, 5), 255) << "hard edge at the first pixel";
    EXPECT_EQ(c.Alpha(14, 14), 255);
    EXPECT_EQ(c.Alpha(4, 10), 0);
    EXPECT_EQ(c.Alpha(15, 10), 0);
    EXPECT_EQ(c.CoveredInRow(10), 10);
}

TEST(GraphicsClip, CombineModes)
{
    // Two overlapping squares A = [0,10) and B = [5,15) along a row.
    struct Case {
        CombineMode mode;
        int expected[4]; // coverage at x = 2, 7, 12, 17
    } cases[] = {
        {CombineModeReplace, {0, 255, 255, 0}},
        {CombineModeIntersect, {0, 255, 0, 0}},
        {CombineModeUnion, {255, 255, 255, 0}},
        {CombineModeExclude, {255, 0, 0, 0}},
        {CombineModeXor, {255, 0, 255, 0}},
    };
    // Each mode gets a new canvas: A is set as the clip, B is combined with it, and filling
    // everything makes the resulting clip visible.
    for (const Case& k : cases) {
        Canvas c(20, 20);
        c.g.SetClip(RectF(0, 0, 10, 20));
        GraphicsPath b;
        b.AddRectangle(RectF(5, 0, 10, 20));
        ASSERT_EQ(c.g.SetClip(&b, k.mode), Ok) << k.mode;
        SolidBrush brush(Color(0xFF000000));
        c.g.FillRectangle(&brush, 0, 0, 20, 20);
        int xs[4] = {2, 7, 12, 17};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.Alpha(xs[i], 10), k.expected[i]) << "mode " << k.mode << " x " << xs[i];
    }
}

TEST(GraphicsClip, PathClipFollowsItsFillRuleAndResetClipRemovesIt)
{
    Canvas c(40, 40);
    GraphicsPath ring; // two concentric circles, alternate: a ring
    ring.AddEllipse(RectF(0, 0, 40, 40));
    ring.AddEllipse(RectF(10, 10, 20, 20));
    // Points inside both circles are enclosed twice, an even number, and so lie outside the clip.
    // Of the sampled points, (20, 5) is 15 from the centre, between the radii 10 and 20, and (1,
    // 1) is beyond both.
    ASSERT_EQ(c.g.SetClip(&ring), Ok);
    SolidBrush b(Color(0xFF000000));
    c.g.FillRectangle(&b, 0, 0, 40, 40);
    EXPECT_EQ(c.Alpha(20, 20), 0);
    EXPECT_EQ(c.Alpha(20, 5), 255);
    EXPECT_EQ(c.Alpha(1, 1), 0);
    // Visibility takes the clip into account, although the point lies on the surface.
    EXPECT_FALSE(c.g.IsVisible(20, 20));
    EXPECT_TRUE(c.g.IsVisible(20, 5));
    c.Dump("graphics_ring_clip");

    c.g.ResetClip();
    c.g.FillRectangle(&b, 0, 0, 40, 40);
    EXPECT_EQ(c.Alpha(20, 20), 255);
}

TEST(GraphicsClip, RegionClipAndBounds)
{
    Canvas c(40, 40);
    Region r(RectF(0, 0, 30, 30));
    GraphicsPath hole;
    hole.AddEllipse(RectF(10, 10, 10, 10));
    r.Exclude(&hole);
    ASSERT_EQ(c.g.SetClip(&r), Ok);
    RectF bounds;
    ASSERT_EQ(c.g.GetClipBounds(&bounds), Ok);
    // The bounds are a box around the region, so the hole does not affect them. The tolerance
    // leaves room for the half-pixel offset between world coordinates and pixel edges.
    EXPECT_NEAR(bounds.X, 0, 0.51);
    EXPECT_NEAR(bounds.GetRight(), 30, 0.51);
    SolidBrush b(Color(0xFF000000));
    c.g.FillRectangle(&b, 0, 0, 40, 40);
    EXPECT_EQ(c.Alpha(15, 15), 0);
    EXPECT_EQ(c.Alpha(5, 5), 255);
    EXPECT_EQ(c.Alpha(35, 35), 0);
}

TEST(GraphicsClip, NoClipBoundsAreTheSurface)
{
    Canvas c(30, 20);
    Rect r;
    // With no clip set, the bounds are the surface itself and not some huge or empty rectangle.
    ASSERT_EQ(c.g.GetClipBounds(&r), Ok);
    EXPECT_EQ(r.Width, 30);
    EXPECT_EQ(r.Height, 20);
    EXPECT_FALSE(c.g.IsClipEmpty());
}

TEST(GraphicsFills, OpenFiguresFillClosedAndFillRuleComesFromThePath)
{
    Canvas c(40, 40);
    SolidBrush b(Color(0xFF000000));
    GraphicsPath open;
    PointF tri[3] = {PointF(0, 0), PointF(20, 0), PointF(0, 20)};
    open.AddLines(tri, 3); // not closed
    // Filling joins the last point to the first. The slanted edge is x + y = 20, so (3, 3) lies
    // inside and (15, 15) outside.
    ASSERT_EQ(c.g.FillPath(&b, &open), Ok);
    EXPECT_EQ(c.Alpha(3, 3), 255);
    EXPECT_EQ(c.Alpha(15, 15), 0);

    Canvas w(40, 40);
    // Both rectangles run the same way round, so the inner area has a winding number of 2, which
    // is not zero, and is filled. The alternate rule below counts the same two outlines as even
    // and leaves a hole.
    GraphicsPath winding(FillModeWinding);
    winding.AddRectangle(RectF(0, 0, 30, 30));
    winding.AddRectangle(RectF(10, 10, 10, 10));
    w.g.FillPath(&b, &winding);
    EXPECT_EQ(w.Alpha(15, 15), 255);
    GraphicsPath alternate;
    alternate.AddRectangle(RectF(0, 0, 30, 30));
    alternate.AddRectangle(RectF(10, 10, 10, 10));
    Canvas a(40, 40);
    a.g.FillPath(&b, &alternate);
    EXPECT_EQ(a.Alpha(15, 15), 0);
}

TEST(GraphicsFills, ClearSourceCopyAndCompositing)
{
    Canvas c(10, 10);
    // Clear replaces the pixels and does not blend, so the half alpha ends up in the bitmap as it
    // is.
    ASSERT_EQ(c.g.Clear(Color(0x80FF0000)), Ok);
    EXPECT_TRUE(NearArgb(c.At(3, 3), 0x80FF0000, 1));
    SolidBrush half(Color(0x800000FF));
    c.g.FillRectangle(&half, 0, 0, 5, 10);
    // Source over: alpha 1 - (1 - .5)(1 - .5) = .75.
    EXPECT_NEAR(c.Alpha(2, 2), 191, 2);
    // Source copy writes the brush colour over what is there, so the alpha falls from 191 back to
    // 128.
    c.g.SetCompositingMode(CompositingModeSourceCopy);
    c.g.FillRectangle(&half, 0, 0, 5, 10);
    EXPECT_TRUE(NearArgb(c.At(2, 2), 0x800000FF, 1));
}

TEST(GraphicsFills, FillRegionFollowsTheRegion)
{
    Canvas c(40, 40);
    c.g.SetSmoothingMode(SmoothingModeHighQuality);
    GraphicsPath big, small;
    big.AddEllipse(RectF(0, 0, 30, 30));
    small.AddEllipse(RectF(10, 0, 30, 30));
    Region crescent(&big);
    crescent.Exclude(&small);
    SolidBrush b(Color(0xFF000000));
    ASSERT_EQ(c.g.FillRegion(&b, &crescent), Ok);
    // (3, 15) is 12 from the first centre and 22 from the second, with both radii 15, so only the
    // first circle holds it. (20, 15) is in both and was excluded.
    EXPECT_EQ(c.Alpha(3, 15), 255);
    EXPECT_EQ(c.Alpha(20, 15), 0);
    c.Dump("graphics_crescent_region");
}

TEST(GraphicsHdc, HeldHdcMakesOtherCallsBusy)
{
    Canvas c(10, 10);
    // While the HDC is out, other code may draw through it, so the graphics answers ObjectBusy to
    // drawing and to state changes alike, and a second GetHDC gives null.
    HDC hdc = c.g.GetHDC();
    ASSERT_NE(hdc, nullptr);
    SolidBrush b(Color(0xFF000000));
    EXPECT_EQ(c.g.FillRectangle(&b, 0, 0, 5, 5), ObjectBusy);
    EXPECT_EQ(c.g.SetSmoothingMode(SmoothingModeHighQuality), ObjectBusy);
    EXPECT_EQ(c.g.GetHDC(), nullptr);
    EXPECT_EQ(c.g.ReleaseHDC(hdc), Ok);
    EXPECT_EQ(c.g.FillRectangle(&b, 0, 0, 5, 5), Ok);
    // The handle has already been given back, so a second release has nothing to match.
    EXPECT_EQ(c.g.ReleaseHDC(hdc), InvalidParameter);
}

TEST(GraphicsModel, DesktopGraphicsNeedsNoDisplayAndMakesCompatibleBitmaps)
{
    std::unique_ptr<Graphics> model(Graphics::FromHWND(nullptr));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetLastStatus(), Ok);
    EXPECT_EQ(model->GetDpiX(), 96.0f);
    // The bitmap takes its format from the graphics: 32 bits with premultiplied alpha.
    Bitmap b(30, 20, model.get());
    EXPECT_EQ(b.GetLastStatus(), Ok);
    EXPECT_EQ(b.GetPixelFormat(), PixelFormat32bppPARGB);
    Color px;
    b.GetPixel(10, 10, &px);
    EXPECT_EQ(px.GetValue(), 0u) << "compatible bitmaps start fully transparent";

    Bitmap* flat = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromGraphics(8, 8, model.get(), &flat), Ok);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetWidth(), 8u);
    GdipDisposeImage(flat);
    EXPECT_EQ(GdipCreateBitmapFromGraphics(0, 8, model.get(), &flat), InvalidParameter);
    // The pointer still held the disposed bitmap before this call. Setting it to null on failure
    // keeps a caller from disposing of it twice.
    EXPECT_EQ(flat, nullptr);
}

TEST(GraphicsHdc, DeviceContextGraphicsUsesTheProvidersSurfaceOriginAndClip)
{
    // The provider is a plain function: it finds this run's surface and
    // clip through statics, made anew each run. The window layer's own
    // provider is put back at the end.
    static cairo_surface_t* surface = nullptr;
    static cairo_region_t* clip = nullptr;
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    cairo_rectangle_int_t r = {0, 0, 10, 20};
    clip = cairo_region_create_rectangle(&r);
    // A lambda that captures nothing converts to a plain function pointer, which is why the
    // surface and clip have to be static.
    const DeviceContextTargetProvider previous = SetDeviceContextTargetProvider([](HDC, DeviceContextTarget* t) {
        t->surface = surface;
        t->originX = 4;
        t->originY = 2;
        t->clip = clip;
        return true;
    });
    // The handle is a made-up number, which works because this provider ignores it.
    HDC fake = reinterpret_cast<HDC>(0x10);
    Graphics* g = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(fake, &g), Ok);
    SolidBrush b(Color(0xFF000000));
    g->FillRectangle(&b, 0, 0, 20, 20);
    g->ResetClip(); // never removes the device clip
    g->FillRectangle(&b, 0, 0, 20, 20);
    GdipDeleteGraphics(g);
    // Cairo may hold back drawing, so it is flushed before the pixel memory is read directly.
    cairo_surface_flush(surface);
    auto px = [&](int x, int y) {
        // The stride is in bytes, so it is added to the byte pointer before the cast. The top 8
        // bits of an ARGB32 pixel are its alpha.
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           y * cairo_image_surface_get_stride(surface))[x] >> 24;
    };
    EXPECT_EQ(px(4, 2), 255u);
    EXPECT_EQ(px(3, 2), 0u);
    EXPECT_EQ(px(4, 1), 0u);
    // The clip is in surface coordinates and is not moved by the origin. Shifted by 4 it would
    // reach column 13, and this pixel would be painted.
    EXPECT_EQ(px(12, 5), 0u) << "outside the device clip";
    // With no provider, no graphics can be made for a device context. The earlier provider is
    // restored before the surface and clip are destroyed, so it never points at freed objects.
    SetDeviceContextTargetProvider(nullptr);
    EXPECT_NE(GdipCreateFromHDC(fake, &g), Ok);
    SetDeviceContextTargetProvider(previous);
    cairo_region_destroy(clip);
    cairo_surface_destroy(surface);
    clip = nullptr;
    surface = nullptr;
}

TEST(GraphicsFills, EveryFillFormPaintsItsShape)
{
    SolidBrush b(Color(0xFF000000));
    struct Case {
        const char* name;
        std::function<Status(Graphics&)> fill;
        // One point just inside the shape and one outside. The int rectangle covers 2 to 6, so 7
        // is out; the point for the two rectangles lies in the second, to show that the array is
        // drawn to its end.
        int inX, inY, outX, outY;
    } cases[] = {
        {"rectangle int", [&](Graphics& g) { return g.FillRectangle(&b, Rect(2, 2, 5, 5)); }, 6, 6, 7, 7},
        {"rectangles",
         [&](Graphics& g) {
             RectF r[2] = {RectF(0, 0, 3, 3), RectF(10, 10, 3, 3)};
             return g.FillRectangles(&b, r, 2);
         },
         11, 11, 5, 5},
        {"ellipse", [&](Graphics& g) { return g.FillEllipse(&b, 0, 0, 20, 20); }, 10, 10, 1, 1},
        {"polygon int",
         [&](Graphics& g) {
             Point p[3] = {Point(0, 0), Point(19, 0), Point(0, 19)};
             return g.FillPolygon(&b, p, 3);
         },
         3, 3, 15, 15},
        {"pie", [&](Graphics& g) { return g.FillPie(&b, 0.0f, 0.0f, 20.0f, 20.0f, 0.0f, 90.0f); }, 13, 13, 6, 6},
    };
    for (const Case& k : cases) {
        Canvas c(20, 20);
        ASSERT_EQ(k.fill(c.g), Ok) << k.name;
        EXPECT_EQ(c.Alpha(k.inX, k.inY), 255) << k.name;
        EXPECT_EQ(c.Alpha(k.outX, k.outY), 0) << k.name;
    }
}

TEST(GraphicsStartup, StartupSucceedsAndShutdownLeavesObjectsUsable)
{
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    Canvas c(4, 4);
    GdiplusShutdown(token);
    // The canvas was made before the shutdown and the brush after it, and both must still work.
    SolidBrush b(Color(0xFF000000));
    EXPECT_EQ(c.g.FillRectangle(&b, 0, 0, 2, 2), Ok);
}

TEST(GraphicsStatus, AContextInErrorIsReplacedAndDrawingGoesOn)
{
    // Cairo's error state is sticky; a callback that breaks the context must
    // fail only its own call.
    Canvas c(10, 10);
    SolidBrush b(Color(0xFF000000));
    // A scale of 0 cannot be inverted, so cairo puts the context in an error state that would make
    // later calls on it do nothing.
    Status broken = c.g.InternalFillCairoPath(&b, [](cairo_t* cr) { cairo_scale(cr, 0, 0); }, false);
    EXPECT_NE(broken, Ok);
    EXPECT_EQ(c.g.FillRectangle(&b, 0, 0, 4, 4), Ok);
    EXPECT_EQ(c.Alpha(2, 2), 255);
}

TEST(GraphicsFills, TextureTilesFollowTheWorldTransform)
{
    Bitmap tile(2, 1, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Color(0xFFFF0000));
    tile.SetPixel(1, 0, Color(0xFF0000FF));
    TextureBrush brush(&tile);
    Canvas c(6, 2);
    c.g.TranslateTransform(1, 0); // the world origin, and so the tiles, move right
    // World x from -1 to 5 fills the whole canvas, columns 0 to 5. Column 1 is world 0 and starts
    // a tile with red; column 0 is world -1, the blue end of the tile before it.
    c.g.FillRectangle(&brush, -1, 0, 6, 2);
    EXPECT_EQ(c.At(1, 0), 0xFFFF0000u);
    EXPECT_EQ(c.At(2, 0), 0xFF0000FFu);
    EXPECT_EQ(c.At(0, 0), 0xFF0000FFu);
}
