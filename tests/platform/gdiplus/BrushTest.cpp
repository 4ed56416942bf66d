/*
 * Fills small canvases with gradient and texture brushes and reads single pixels back. Most
 * gradient tests shade between black and white, so one channel tells how far along the ramp a
 * pixel lies, and the expected numbers follow from distances in the shape. Those checks allow a
 * tolerance for sampling and rounding, while texture pixels are compared exactly. Refused settings
 * and impossible brushes are checked by status, and some also by what the brush or canvas holds
 * afterwards. Each test builds its own brushes and canvases, so none depends on another.
 */
#include "tests/platform/gdiplus/GraphicsTestCanvas.h"

#include <functional>

using namespace Gdiplus;

namespace {

// Fills the canvas with the brush, smoothing off.
void Paint(Canvas& c, const Brush& b)
{
    // A failed ASSERT leaves only this helper, and the calling test runs on. A test that expects
    // the fill to fail must call FillRectangle itself.
    ASSERT_EQ(c.g.FillRectangle(&b, 0, 0, int(c.bitmap.GetWidth()), int(c.bitmap.GetHeight())), Ok);
}

// Reads red alone, which is enough where red, green and blue are equal. An unpainted pixel also
// gives 0, just like black, so tests that care about the difference check alpha.
int Grey(ARGB c) { return Channel(c, 16); }

} // namespace

TEST(LinearGradient, ModesRunFromColour1ToColour2)
{
    // 0 -> 255 grey ramp over a 40 x 20 box.
    struct Case {
        LinearGradientMode mode;
        int x1, y1; // a pixel near colour 1
        int x2, y2; // a pixel near colour 2
        int ax, ay, bx, by; // two pixels on one isoline
    } cases[] = {
        // The box's first pixel is colour 1 even though it sits on the tile seam.
        {LinearGradientModeHorizontal, 0, 10, 39, 10, 20, 0, 20, 19},
        {LinearGradientModeVertical, 20, 0, 20, 19, 0, 10, 39, 10},
        // 45° in a square scaled to the box: isolines parallel to the other diagonal.
        {LinearGradientModeForwardDiagonal, 0, 0, 39, 19, 39, 0, 0, 19},
        {LinearGradientModeBackwardDiagonal, 39, 0, 0, 19, 0, 0, 39, 19},
    };
    for (const Case& k : cases) {
        Canvas c(40, 20);
        LinearGradientBrush b(RectF(0, 0, 40, 20), Color(0xFF000000), Color(0xFFFFFFFF), k.mode);
        Paint(c, b);
        // The limits leave room for the end pixels to lie slightly inside the ramp rather than
        // exactly on its ends.
        EXPECT_LT(Grey(c.At(k.x1, k.y1)), 30) << k.mode;
        EXPECT_GT(Grey(c.At(k.x2, k.y2)), 225) << k.mode;
        // For the forward diagonal, (39, 0) is nearly all the way across but not down, and (0, 19)
        // the reverse. Both therefore average to about half, although the box isn't square.
        EXPECT_NEAR(Grey(c.At(k.ax, k.ay)), Grey(c.At(k.bx, k.by)), 8) << k.mode;
        EXPECT_NEAR(Grey(c.At(k.ax, k.ay)), 128, 16) << k.mode;
        c.Dump("brush_linear_mode_" + std::to_string(k.mode));
    }
}

TEST(LinearGradient, TileRepeatsWithoutReflectionAndFlipMirrors)
{
    // Three times the brush's 10 pixel box, so x 2, 12 and 22 fall on the same place in successive
    // tiles.
    Canvas c(30, 4);
    LinearGradientBrush b(RectF(0, 0, 10, 4), Color(0xFF000000), Color(0xFFFFFFFF), LinearGradientModeHorizontal);
    EXPECT_EQ(b.GetWrapMode(), WrapModeTile);
    Paint(c, b);
    EXPECT_NEAR(Grey(c.At(2, 1)), Grey(c.At(12, 1)), 2);
    EXPECT_NEAR(Grey(c.At(2, 1)), Grey(c.At(22, 1)), 2);
    // Just before the seam the ramp is near white, about 0.9 of 255, and just after it near black,
    // about 0.1. A mirrored tile would be bright on both sides.
    EXPECT_GT(Grey(c.At(9, 1)) - Grey(c.At(11, 1)), 150) << "a seam, not a mirror";

    Canvas m(30, 4);
    b.SetWrapMode(WrapModeTileFlipX);
    Paint(m, b);
    // The pixels lie about equally far from the mirror edge at 10. Depending on where in the pixel
    // the colour is sampled they differ by up to a tenth of the ramp, about 26, hence 30.
    EXPECT_NEAR(Grey(m.At(8, 1)), Grey(m.At(11, 1)), 30);
}

TEST(LinearGradient, InterpolatesStraightColourNotPremultiplied)
{
    // Transparent white to opaque red: half way is half-transparent pink, not
    // half-transparent dark red.
    Canvas c(101, 2);
    LinearGradientBrush b(PointF(0, 0), PointF(100, 0), Color(0x00FFFFFF), Color(0xFFFF0000));
    Paint(c, b);
    // x 50 is the middle of the 0 to 100 line. Green and blue decide the test: transparent white
    // premultiplied is plain 0, so mixing premultiplied values would give 0 in both instead of
    // 127.
    ARGB mid = c.At(50, 0);
    EXPECT_NEAR(Channel(mid, 24), 128, 6);
    EXPECT_NEAR(Channel(mid, 16), 255, 3);
    EXPECT_NEAR(Channel(mid, 8), 127, 8);
    EXPECT_NEAR(Channel(mid, 0), 127, 8);
}

TEST(LinearGradient, BlendShapesAndPresetColours)
{
    struct Case {
        const char* name;
        // Applies the shape under test and hands back its status, which is asserted before
        // painting so that a refused setter can't pass as a wrong picture.
        std::function<Status(LinearGradientBrush&)> set;
        int expect[5]; // grey at 0, 1/4, 1/2, 3/4, 1 of the way
        int tolerance;
    } cases[] = {
        {"blend 0 1 0",
         [](LinearGradientBrush& b) {
             // Each factor is the share of colour 2 at its position. A quarter of the way along
             // lies half way between factors 0 and 1, so grey 128.
             REAL f[3] = {0, 1, 0}, p[3] = {0, 0.5f, 1};
             return b.SetBlend(f, p, 3);
         },
         {0, 128, 255, 128, 0},
         12},
        {"tube blend",
         [](LinearGradientBrush& b) {
             // At 1/4 the ramp is still on its first leg, from 0 to 0.5 over positions 0 to 0.3:
             // 0.25 / 0.3 * 0.5 is 0.417, which gives 106 of 255.
             REAL f[5] = {0, 0.5f, 1, 0.5f, 0}, p[5] = {0, 0.3f, 0.5f, 0.7f, 1};
             return b.SetBlend(f, p, 5);
         },
         {0, 106, 255, 106, 0},
         14},
        {"triangular", [](LinearGradientBrush& b) { return b.SetBlendTriangularShape(0.5f); }, {0, 128, 255, 128, 0}, 12},
        {"bell", [](LinearGradientBrush& b) { return b.SetBlendBellShape(0.5f); }, {0, 128, 255, 128, 0}, 24},
        {"preset",
         [](LinearGradientBrush& b) {
             // Preset colours replace the brush's own pair, so the ramp goes from black to white
             // and back although the brush was built black to white.
             Color c[3] = {Color(0xFF000000), Color(0xFFFFFFFF), Color(0xFF000000)};
             REAL p[3] = {0, 0.5f, 1};
             return b.SetInterpolationColors(c, p, 3);
         },
         {0, 128, 255, 128, 0},
         12},
    };
    for (const Case& k : cases) {
        Canvas c(101, 2);
        // The box is as wide as the canvas, 101, so the last sample at x 100 still lies in the
        // first tile and doesn't wrap to the start.
        LinearGradientBrush b(RectF(0, 0, 101, 2), Color(0xFF000000), Color(0xFFFFFFFF), LinearGradientModeHorizontal);
        ASSERT_EQ(k.set(b), Ok) << k.name;
        Paint(c, b);
        int xs[5] = {0, 25, 50, 75, 100};
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Grey(c.At(xs[i], 0)), k.expect[i], k.tolerance) << k.name << " at " << xs[i];
    }
}

TEST(LinearGradient, RefusesBadInputAndKeepsItsState)
{
    LinearGradientBrush b(RectF(0, 0, 10, 10), Color(0xFF000000), Color(0xFFFFFFFF), LinearGradientModeHorizontal);
    // Blend positions must start at 0 and end at 1; 0.2 breaks the first rule.
    REAL f[2] = {0, 1}, badPositions[2] = {0.2f, 1};
    EXPECT_EQ(b.SetBlend(f, badPositions, 2), InvalidParameter);
    EXPECT_EQ(b.SetBlendTriangularShape(2), InvalidParameter);
    EXPECT_EQ(b.SetInterpolationColors(nullptr, f, 2), InvalidParameter);
    // A plain two-colour brush reports one blend factor, so 1 means that the refused calls above
    // left no shape behind.
    EXPECT_EQ(b.GetBlendCount(), 1);
    Matrix m;
    ASSERT_EQ(b.GetTransform(&m), Ok);
    EXPECT_TRUE(m.IsIdentity());

    // A box without width can't carry a gradient. A constructor returns no status, so the failure
    // has to be read from GetLastStatus.
    LinearGradientBrush empty(RectF(0, 0, 0, 10), Color(0xFF000000), Color(0xFFFFFFFF), LinearGradientModeVertical);
    EXPECT_NE(empty.GetLastStatus(), Ok);
    Canvas c(4, 4);
    // Filled directly, since Paint asserts Ok. The fill must report the bad brush and leave the
    // canvas untouched.
    EXPECT_NE(c.g.FillRectangle(&empty, 0, 0, 4, 4), Ok);
    EXPECT_EQ(c.At(1, 1), 0u);
}

TEST(LinearGradient, IntRectFlatFormAndAngleForm)
{
    LinearGradientBrush* flat = nullptr;
    Rect r(0, 0, 20, 20);
    ASSERT_EQ(GdipCreateLineBrushFromRectI(&r, 0xFF000000, 0xFFFFFFFF, LinearGradientModeVertical, WrapModeTile, &flat),
              Ok);
    Canvas c(20, 20);
    Paint(c, *flat);
    EXPECT_LT(Grey(c.At(10, 0)), 20) << "a face filled with its own box starts with colour 1";
    EXPECT_GT(Grey(c.At(10, 19)), 235);
    // The flat call hands the brush to its caller, who must delete it once the last fill with it
    // is done.
    GdipDeleteBrush(flat);

    // An angle of 90° runs down, like the vertical mode.
    Canvas a(20, 20);
    LinearGradientBrush angled(RectF(0, 0, 20, 20), Color(0xFF000000), Color(0xFFFFFFFF), 90.0f);
    Paint(a, angled);
    // The same pixel on both canvases, half way down, so the two ways of describing a downward
    // ramp must agree there.
    EXPECT_NEAR(Grey(a.At(3, 10)), Grey(c.At(3, 10)), 4);
}

// ---------------------------------------------------------------------------

TEST(PathGradient, ColourRunsAlongRaysFromTheCentreToTheOutline)
{
    // 101 pixels put the centre of the 0 to 100 ellipse on pixel (50, 50), with a radius of 50.
    Canvas c(101, 101);
    c.g.SetSmoothingMode(SmoothingModeHighQuality);
    GraphicsPath ellipse;
    ellipse.AddEllipse(RectF(0, 0, 100, 100));
    PathGradientBrush b(&ellipse);
    b.SetCenterColor(Color(0xFFFFFFFF));
    Color black(0xFF000000);
    // The count is passed by pointer and so needs a variable. A single colour serves for the whole
    // outline.
    INT n = 1;
    ASSERT_EQ(b.SetSurroundColors(&black, &n), Ok);
    ASSERT_EQ(c.g.FillPath(&b, &ellipse), Ok);
    EXPECT_GT(Grey(c.At(50, 50)), 245);
    EXPECT_NEAR(Grey(c.At(75, 50)), 128, 10);
    EXPECT_NEAR(Grey(c.At(50, 25)), 128, 10);
    // 18 across and 18 down is 25.5 from the centre, so 1 - 25.5/50 of white, about 125.
    EXPECT_NEAR(Grey(c.At(68, 68)), 128, 12); // diagonal, half way to the rim
    EXPECT_LT(Grey(c.At(98, 50)), 20);
    EXPECT_EQ(c.Alpha(2, 2), 0) << "nothing outside the path";
    c.Dump("brush_path_gradient_ellipse");
}

TEST(PathGradient, PolygonsOffCentrePointsAndOtherShapes)
{
    Canvas c(100, 100);
    PointF tri[3] = {PointF(0, 0), PointF(99, 0), PointF(0, 99)};
    PathGradientBrush b(tri, 3);
    b.SetCenterColor(Color(0xFFFFFFFF));
    Color black(0xFF000000);
    INT n = 1;
    b.SetSurroundColors(&black, &n);
    // Moves the centre off the triangle's middle. The left edge is now 20 away, so (10, 20) lies
    // half way to it.
    ASSERT_EQ(b.SetCenterPoint(PointF(20, 20)), Ok);
    // Filling a rectangle with the brush paints only inside the triangle.
    Paint(c, b);
    EXPECT_GT(Grey(c.At(20, 20)), 245);
    EXPECT_NEAR(Grey(c.At(10, 20)), 128, 12); // half way to the left edge
    // The long side runs along x + y = 99, so (80, 80) is well outside, although the filled
    // rectangle covers it.
    EXPECT_EQ(c.Alpha(80, 80), 0);
    c.Dump("brush_path_gradient_triangle");
}

TEST(PathGradient, RingShadesToTheOuterCircleAndPaintsOnlyTheRing)
{
    Canvas c(101, 101);
    GraphicsPath ring;
    ring.AddEllipse(RectF(0, 0, 100, 100));
    // Shares the centre of the first ellipse. Under the path's default alternate fill the area
    // inside both is a hole.
    ring.AddEllipse(RectF(25, 25, 50, 50));
    PathGradientBrush b(&ring);
    b.SetCenterColor(Color(0xFFFFFFFF));
    Color black(0xFF000000);
    INT n = 1;
    b.SetSurroundColors(&black, &n);
    ASSERT_EQ(c.g.FillPath(&b, &ring), Ok);
    EXPECT_EQ(c.Alpha(50, 50), 0) << "the hole stays empty";
    // Just outside the inner circle (radius 25), 27 from the centre: the ramp
    // runs to the outer circle (radius 50), so 1 - 27/50 of the way to white.
    EXPECT_NEAR(Grey(c.At(50, 23)), 117, 12);
    // 47 of 50 from the centre leaves 0.06 of white, about 15.
    EXPECT_LT(Grey(c.At(50, 97)), 25);
    c.Dump("brush_path_gradient_ring");
}

TEST(PathGradient, FillingAnotherShapePaintsOnlyTheBrushPathsPart)
{
    // The gloss case: brush over a large circle, filled through a smaller one
    // that sticks out of it.
    Canvas c(100, 100);
    GraphicsPath circle;
    circle.AddEllipse(RectF(0, 0, 60, 60));
    PathGradientBrush b(&circle);
    b.SetCenterColor(Color(0xFFFFFFFF));
    Color edge(0xFF000000);
    INT n = 1;
    b.SetSurroundColors(&edge, &n);
    // The brush circle is centred on (30, 30) and this one on (60, 60), both with radius 30. (40,
    // 40) is 14 and 28 from the two centres, so inside both. (80, 80) and (10, 10) are each 28
    // from one centre and 71 from the other.
    ASSERT_EQ(c.g.FillEllipse(&b, RectF(30, 30, 60, 60)), Ok);
    EXPECT_GT(c.Alpha(40, 40), 0);
    EXPECT_EQ(c.Alpha(80, 80), 0) << "inside the ellipse, outside the brush path";
    EXPECT_EQ(c.Alpha(10, 10), 0) << "inside the brush path, outside the ellipse";
}

TEST(PathGradient, FocusScalesBlendAndSurroundColourChecks)
{
    GraphicsPath square;
    square.AddRectangle(RectF(0, 0, 100, 100));
    PathGradientBrush b(&square);
    b.SetCenterColor(Color(0xFFFFFFFF));
    Color colours[5] = {Color(0xFF000000), Color(0xFF000000), Color(0xFF000000), Color(0xFF000000),
                        Color(0xFF000000)};
    // The rectangle has four points, so a fifth colour has no point to belong to.
    INT tooMany = 5;
    EXPECT_EQ(b.SetSurroundColors(colours, &tooMany), InvalidParameter);
    INT four = 4;
    ASSERT_EQ(b.SetSurroundColors(colours, &four), Ok);
    // Half scale makes the middle square, 25 to 75, solid centre colour, and the ramp runs only
    // from there to the outline. At x 87 that is 12 of 25, so about 0.52 of white.
    ASSERT_EQ(b.SetFocusScales(0.5f, 0.5f), Ok);
    Canvas c(100, 100);
    Paint(c, b);
    EXPECT_GT(Grey(c.At(65, 50)), 245) << "inside the focus";
    EXPECT_NEAR(Grey(c.At(87, 50)), 128, 14) << "half way from focus to outline";

    REAL f[2] = {0, 1}, p[2] = {0, 1};
    ASSERT_EQ(b.SetBlend(f, p, 2), Ok);
    EXPECT_EQ(b.SetFocusScales(-1, 0), InvalidParameter);
}

TEST(PathGradient, CostlyShapesStayInsideTheirOutline)
{
    // A self-intersecting fan: alternate fill keeps the overlap empty.
    Canvas c(100, 100);
    PointF star[5] = {PointF(50, 0), PointF(79, 90), PointF(2, 35), PointF(98, 35), PointF(21, 90)};
    GraphicsPath path;
    path.AddPolygon(star, 5);
    PathGradientBrush b(&path);
    b.SetCenterColor(Color(0xFFFF0000));
    // The centre lies in the part that stays empty. It still steers the colours of the points but
    // isn't painted itself.
    b.SetCenterPoint(PointF(50, 50));
    ASSERT_EQ(c.g.FillPath(&b, &path), Ok);
    EXPECT_EQ(c.Alpha(50, 50), 0) << "the pentagon in the middle is outside under alternate";
    EXPECT_EQ(c.Alpha(50, 5), 255);
    EXPECT_EQ(c.Alpha(5, 90), 0);
    c.Dump("brush_path_gradient_star");
}

// ---------------------------------------------------------------------------

TEST(TextureBrushTest, TilesStartAtTheWorldOriginAndRepeat)
{
    // Four different colours, so a shifted or flipped tile changes every pixel.
    Bitmap tile(2, 2, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Color(0xFFFF0000));
    tile.SetPixel(1, 0, Color(0xFF00FF00));
    tile.SetPixel(0, 1, Color(0xFF0000FF));
    tile.SetPixel(1, 1, Color(0xFFFFFFFF));
    TextureBrush b(&tile);
    Canvas c(6, 6);
    c.g.FillRectangle(&b, 1, 1, 5, 5); // the tiles still start at (0, 0)
    EXPECT_EQ(c.At(0, 0), 0u);
    // (1, 1) shows the tile's lower right pixel. If tiles began at the rectangle's corner it would
    // be the red upper left one.
    EXPECT_EQ(c.At(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(2, 2), 0xFFFF0000u);
    EXPECT_EQ(c.At(3, 2), 0xFF00FF00u);
    EXPECT_EQ(c.At(4, 5), 0xFF0000FFu);

    ASSERT_EQ(b.TranslateTransform(1, 0), Ok);
    Canvas t(6, 6);
    Paint(t, b);
    EXPECT_EQ(t.At(1, 0), 0xFFFF0000u);
    // Moved right by one, x 0 maps to -1 in the tile, which must wrap to column 1, green.
    EXPECT_EQ(t.At(0, 0), 0xFF00FF00u);
}

TEST(TextureBrushTest, WrapModesAndSourceRectangle)
{
    // Three distinct blues in a row, so each result names the source column it came from. One
    // pixel of height means that flipping in y changes nothing.
    Bitmap strip(3, 1, PixelFormat32bppARGB);
    strip.SetPixel(0, 0, Color(0xFF000010));
    strip.SetPixel(1, 0, Color(0xFF000020));
    strip.SetPixel(2, 0, Color(0xFF000030));
    auto blue = [](Canvas& c, int x) { return Channel(c.At(x, 0), 0); };
    {
        TextureBrush b(&strip, WrapModeTileFlipXY);
        Canvas c(6, 2);
        Paint(c, b);
        int expect[6] = {0x10, 0x20, 0x30, 0x30, 0x20, 0x10};
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(blue(c, x), expect[x]) << "flip xy at " << x;
    }
    {
        TextureBrush b(&strip, WrapModeTileFlipX);
        Canvas c(6, 2);
        Paint(c, b);
        EXPECT_EQ(blue(c, 3), 0x30);
        EXPECT_EQ(blue(c, 5), 0x10);
    }
    {
        TextureBrush b(&strip, WrapModeClamp);
        Canvas c(6, 2);
        Paint(c, b);
        EXPECT_EQ(blue(c, 2), 0x30);
        // The strip ends at x 3, and with clamp nothing is painted beyond it.
        EXPECT_EQ(c.Alpha(4, 0), 0);
    }
    {
        TextureBrush b(&strip, WrapModeTile, RectF(1, 0, 1, 1)); // just the middle pixel
        Canvas c(4, 2);
        Paint(c, b);
        EXPECT_EQ(blue(c, 0), 0x20);
        EXPECT_EQ(blue(c, 3), 0x20);
        // Starts at column 2 and asks for 5 columns of a 3 column image, so the brush must report
        // failure.
        TextureBrush off(&strip, WrapModeTile, RectF(2, 0, 5, 1));
        EXPECT_NE(off.GetLastStatus(), Ok);
    }
}

TEST(PathGradient, OwnOutlineFillMatchesAMaskedFill)
{
    // Filling the brush's own path takes a shortcut (the fill is the mask);
    // it must paint what a fill through another route paints.
    GraphicsPath ellipse;
    ellipse.AddEllipse(RectF(3, 5, 50, 40));
    PathGradientBrush b(&ellipse);
    // Opaque yellow runs to half-transparent blue, so colour and alpha both change across the
    // shape and a slip in either shows up.
    b.SetCenterColor(Color(0xFFFFFF00));
    b.SetCenterPoint(PointF(20, 20));
    Color edge(0x800000FF);
    INT n = 1;
    b.SetSurroundColors(&edge, &n);
    Canvas direct(60, 50), masked(60, 50);
    direct.g.SetSmoothingMode(SmoothingModeHighQuality);
    masked.g.SetSmoothingMode(SmoothingModeHighQuality);
    ASSERT_EQ(direct.g.FillPath(&b, &ellipse), Ok);
    // The same ellipse given as a rectangle rather than as the brush's path, which leads to the
    // masked fill.
    ASSERT_EQ(masked.g.FillEllipse(&b, RectF(3, 5, 50, 40)), Ok);
    // Compared premultiplied: straight colour means little at tiny alpha.
    auto premul = [](ARGB c, int shift) { return Channel(c, shift) * Channel(c, 24) / 255; };
    int worst = 0, differing = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            // The largest difference over the four channels, so a pixel counts once below however
            // many channels differ. Differences up to 2 pass as rounding.
            int d = 0;
            for (int shift : {24, 16, 8, 0})
                d = std::max(d, std::abs(premul(direct.At(x, y), shift) - premul(masked.At(x, y), shift)));
            worst = std::max(worst, d);
            differing += d > 2;
        }
    // Only the anti-aliased rim may differ (coverage applied once or twice).
    EXPECT_LE(worst, 70);
    // Coverage applied twice is c * c instead of c. The two differ by at most a quarter, 64 of
    // 255, hence the 70 above. The outline is about 142 pixels long, so 200 leaves room for the
    // rim but not for a wide difference inside.
    EXPECT_LT(differing, 200);
    // Well inside the shape coverage is full, so the two routes must agree exactly.
    EXPECT_EQ(direct.At(20, 20), masked.At(20, 20));
    EXPECT_EQ(direct.At(40, 25), masked.At(40, 25));
}

TEST(PathGradient, HugeOutlinesAndTransformsFailOrPaintSafely)
{
    // Outlines far beyond the surface, and brush transforms that blow them
    // up, must neither crash nor poison later drawing.
    PointF far[3] = {PointF(-3e7f, -3e7f), PointF(3e7f, -3e7f), PointF(0, 3e7f)};
    PathGradientBrush b(far, 3);
    b.SetCenterColor(Color(0xFFFF0000));
    Canvas c(20, 20);
    EXPECT_EQ(c.g.FillRectangle(&b, 0, 0, 20, 20), Ok);
    // Scales the 3e7 corners to 3e37, close to the float limit of about 3.4e38, so multiplying two
    // such values overflows. The status of the next fill is left open: it may fail or paint.
    b.ScaleTransform(1e30f, 1e30f);
    c.g.FillRectangle(&b, 0, 0, 20, 20);
    // A plain fill on the same canvas shows that the Graphics still works after the extreme one.
    SolidBrush solid(Color(0xFF00FF00));
    EXPECT_EQ(c.g.FillRectangle(&solid, 0, 0, 5, 5), Ok);
    EXPECT_EQ(c.At(2, 2), 0xFF00FF00u);
}

TEST(PathGradient, RoundedOutlineUsesTheRoundedCorners)
{
    GraphicsPath rounded;
    // Four quarter arcs of radius 20, clockwise from the left. AddArc joins each to the one before
    // with a straight line, and CloseFigure adds the left side.
    rounded.AddArc(0.0f, 0.0f, 40.0f, 40.0f, 180.0f, 90.0f);
    rounded.AddArc(60.0f, 0.0f, 40.0f, 40.0f, 270.0f, 90.0f);
    rounded.AddArc(60.0f, 60.0f, 40.0f, 40.0f, 0.0f, 90.0f);
    rounded.AddArc(0.0f, 60.0f, 40.0f, 40.0f, 90.0f, 90.0f);
    rounded.CloseFigure();
    PathGradientBrush b(&rounded);
    b.SetCenterColor(Color(0xFFFFFFFF));
    Color black(0xFF000000);
    INT n = 1;
    b.SetSurroundColors(&black, &n);
    Canvas c(101, 101);
    c.g.SetSmoothingMode(SmoothingModeHighQuality);
    ASSERT_EQ(c.g.FillPath(&b, &rounded), Ok);
    // 25 of 50 towards the straight left side. The diagonal check that follows tells round from
    // square: (28, 28) is 31.1 from the centre, and with a square corner it would read 1 -
    // 31.1/70.7 of 255, about 143, beyond the tolerance.
    EXPECT_NEAR(Grey(c.At(25, 50)), 128, 8);
    // The diagonal ray meets the corner arc at 62.4 from the centre (a square
    // corner would be at 70.7): (28, 28) is half way along it.
    EXPECT_NEAR(Grey(c.At(28, 28)), 127, 8);
    // 26.9 from the corner arc's centre at (20, 20), so outside its radius of 20.
    EXPECT_EQ(c.Alpha(1, 1), 0);
    c.Dump("brush_path_gradient_rounded");
}
