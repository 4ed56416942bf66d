/*
 * Draws small bitmaps onto a canvas through the various DrawImage forms and compares the pixels
 * that arrive with those of the source. Unscaled drawing at whole positions must copy exactly,
 * whereas scaling, turning and colour matrices are given a tolerance. The checks rely on a new
 * canvas being fully transparent, so a pixel of 0 means that nothing was drawn there.
 */
#include "tests/platform/gdiplus/GraphicsTestCanvas.h"

#include <cstring>
#include <functional>

using namespace Gdiplus;

namespace {

// A small image with distinct, partly transparent pixels.
std::unique_ptr<Bitmap> Sample(int w = 7, int h = 5)
{
    auto b = std::make_unique<Bitmap>(w, h, PixelFormat32bppARGB);
    // Each channel depends on one coordinate, so a shifted, mirrored or swapped copy shows up:
    // pixel (2, 1) is alpha 235, red 60, green 40, blue 180. The values fit a byte at the sizes
    // used here; red would wrap from x = 9 and green from y = 7.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->SetPixel(x, y, Color(BYTE(255 - 20 * y), BYTE(30 * x), BYTE(40 * y), BYTE(200 - 10 * x)));
    return b;
}

// Returns the straight colour as GetPixel reports it, the form the canvas is compared with.
ARGB Stored(Bitmap& b, int x, int y)
{
    Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace

TEST(GraphicsDrawImage, NaturalSizeAtIntegerPositionsIsAnExactCopyInEveryForm)
{
    auto img = Sample();
    const int x0 = 3, y0 = 2;
    struct Form {
        const char* name;
        std::function<Status(Graphics&)> draw;
    } forms[] = {
        {"a: rect at natural size", [&](Graphics& g) { return g.DrawImage(img.get(), REAL(x0), REAL(y0), 7.0f, 5.0f); }},
        {"b: int point", [&](Graphics& g) { return g.DrawImage(img.get(), x0, y0); }},
        {"b: flat", [&](Graphics& g) { return GdipDrawImageI(&g, img.get(), x0, y0); }},
        {"d: point and source rect", [&](Graphics& g) { return g.DrawImage(img.get(), x0, y0, 0, 0, 7, 5, UnitPixel); }},
        {"e: three points",
         [&](Graphics& g) {
             // The points are where the top-left, top-right and bottom-left corners go; the fourth
             // corner follows from them.
             PointF p[3] = {PointF(x0, y0), PointF(x0 + 7, y0), PointF(x0, y0 + 5)};
             return g.DrawImage(img.get(), p, 3);
         }},
        {"g: int rect", [&](Graphics& g) { return g.DrawImage(img.get(), x0, y0, 7, 5); }},
        {"f: with identity attributes",
         [&](Graphics& g) {
             // Attributes with nothing set must not change a pixel, though this form may take
             // another route.
             ImageAttributes attr;
             return g.DrawImage(img.get(), Rect(x0, y0, 7, 5), 0, 0, 7, 5, UnitPixel, &attr);
         }},
    };
    // Seven forms, two interpolation modes and two smoothing modes give 28 draws, each on its own
    // canvas. No mode may blur here, since source and destination pixels coincide.
    for (const Form& f : forms)
        for (InterpolationMode im : {InterpolationModeDefault, InterpolationModeHighQuality})
            for (SmoothingMode sm : {SmoothingModeDefault, SmoothingModeHighQuality}) {
                Canvas c(16, 12);
                c.g.SetInterpolationMode(im);
                c.g.SetSmoothingMode(sm);
                ASSERT_EQ(f.draw(c.g), Ok) << f.name;
                // One flag for the whole canvas gives a single failure per combination, not one
                // for each of the 192 pixels.
                bool exact = true;
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 16; ++x) {
                        bool inside = x >= x0 && x < x0 + 7 && y >= y0 && y < y0 + 5;
                        ARGB want = inside ? Stored(*img, x - x0, y - y0) : 0;
                        exact = exact && c.At(x, y) == want;
                    }
                EXPECT_TRUE(exact) << f.name << " interpolation " << im << " smoothing " << sm;
            }
}

TEST(GraphicsDrawImage, SourceRectangleBeyondTheImageIsTransparent)
{
    Bitmap img(4, 4, PixelFormat32bppARGB);
    Graphics(&img).Clear(Color(0xFF00FF00));
    // Negative origin: the first two destination columns and rows see nothing.
    Canvas c(8, 8);
    // Destination pixel (x, y) shows source pixel (x - 2, y - 2): (1, 3) would need column -1 and
    // stays empty, and (2, 2) shows pixel (0, 0).
    ASSERT_EQ(c.g.DrawImage(&img, RectF(0, 0, 4, 4), -2, -2, 4, 4, UnitPixel), Ok);
    EXPECT_EQ(c.At(0, 0), 0u);
    EXPECT_EQ(c.At(1, 3), 0u);
    EXPECT_EQ(c.At(2, 2), 0xFF00FF00u);
    EXPECT_EQ(c.At(3, 3), 0xFF00FF00u);

    // A cut running past the right edge is clipped silently.
    Canvas d(8, 8);
    // The cut asks for source columns 2 to 7, but the image ends at 3. Destination columns 0 and 1
    // are painted, and the rest stay empty instead of being stretched over.
    ASSERT_EQ(d.g.DrawImage(&img, 0, 0, 2, 0, 6, 4, UnitPixel), Ok);
    EXPECT_EQ(d.At(1, 1), 0xFF00FF00u);
    EXPECT_EQ(d.At(2, 1), 0u);
    EXPECT_EQ(d.At(5, 1), 0u);
}

TEST(GraphicsDrawImage, ScaledDrawsKeepEachPixelInItsQuarter)
{
    Bitmap img(2, 2, PixelFormat32bppARGB);
    img.SetPixel(0, 0, Color(0xFFFF0000));
    img.SetPixel(1, 0, Color(0xFF00FF00));
    img.SetPixel(0, 1, Color(0xFF0000FF));
    img.SetPixel(1, 1, Color(0xFFFFFFFF));
    Canvas c(20, 20);
    // Each source pixel becomes a 10 x 10 block, and the sampled points 4 and 15 lie well inside
    // their blocks.
    c.g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(c.g.DrawImage(&img, RectF(0, 0, 20, 20)), Ok);
    EXPECT_TRUE(NearArgb(c.At(4, 4), 0xFFFF0000, 8));
    EXPECT_TRUE(NearArgb(c.At(15, 4), 0xFF00FF00, 8));
    EXPECT_TRUE(NearArgb(c.At(4, 15), 0xFF0000FF, 8));
    EXPECT_TRUE(NearArgb(c.At(15, 15), 0xFFFFFFFF, 8));
    EXPECT_EQ(c.CoveredInRow(0), 20) << "the destination rectangle is filled exactly";
    EXPECT_EQ(c.CoveredInColumn(19), 20);

    // Bilinear: a smooth blend between the quarters, fading to transparent
    // only at the outer edge.
    Canvas s(20, 20);
    s.g.DrawImage(&img, RectF(0, 0, 20, 20));
    EXPECT_TRUE(NearArgb(s.At(5, 5), 0xFFFF0000, 30));
    // Column 10 lies where the red and green quarters meet, so about half the green has come in.
    EXPECT_NEAR(Channel(s.At(10, 5), 8), 128, 40);
    EXPECT_GT(s.Alpha(0, 10), 100);
    s.Dump("graphics_scaled_image");
}

TEST(GraphicsDrawImage, ThreePointsTurnTheImage)
{
    auto img = Sample(4, 4);
    Canvas c(16, 16);
    // Top-left to (10, 0), top-right to (10, 4), bottom-left to (6, 0): a
    // quarter turn clockwise, so pixel (i, j) lands on (9 - j, i).
    PointF p[3] = {PointF(10, 0), PointF(10, 4), PointF(6, 0)};
    ASSERT_EQ(c.g.DrawImage(img.get(), p, 3), Ok);
    // The corners by the formula above: (0, 0) goes to (9, 0), (3, 0) to (9, 3) and (0, 3) to (6,
    // 0). The turned image covers columns 6 to 9, which leaves column 10 empty.
    EXPECT_TRUE(NearArgb(c.At(9, 0), Stored(*img, 0, 0), 2));
    EXPECT_TRUE(NearArgb(c.At(9, 3), Stored(*img, 3, 0), 2));
    EXPECT_TRUE(NearArgb(c.At(6, 0), Stored(*img, 0, 3), 2));
    EXPECT_EQ(c.At(10, 0), 0u);
    EXPECT_EQ(c.g.DrawImage(img.get(), p, 2), InvalidParameter);
}

TEST(GraphicsDrawImage, ColourMatrixActsOnStraightColour)
{
    Bitmap img(2, 1, PixelFormat32bppARGB);
    img.SetPixel(0, 0, Color(0xFF204080));
    img.SetPixel(1, 0, Color(0x80FF0000));
    // Rows are the input channels and columns the outputs. This one scales alpha alone: 255 * 0.4
    // = 102 (0x66) and 128 * 0.4 = 51 (0x33), with the colour bytes unchanged because they are not
    // premultiplied.
    ColorMatrix alpha = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.4f, 0}, {0, 0, 0, 0, 1}}};
    // Red feeds blue and blue feeds red, so 0x204080 becomes 0x804020.
    ColorMatrix swap = {{{0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    struct Case {
        const ColorMatrix* m;
        ARGB expect0, expect1;
    } cases[] = {
        {&alpha, 0x66204080, 0x33FF0000},
        {&swap, 0xFF804020, 0x800000FF},
    };
    for (const Case& k : cases) {
        ImageAttributes attr;
        ASSERT_EQ(attr.SetColorMatrix(k.m, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap), Ok);
        Canvas c(4, 4);
        ASSERT_EQ(c.g.DrawImage(&img, Rect(1, 1, 2, 1), 0, 0, 2, 1, UnitPixel, &attr), Ok);
        EXPECT_TRUE(NearArgb(c.At(1, 1), k.expect0, 3));
        EXPECT_TRUE(NearArgb(c.At(2, 1), k.expect1, 3));
        EXPECT_EQ(c.At(0, 1), 0u);
    }
}

TEST(GraphicsDrawImage, ImagesWithoutPixelsFailWithTheirOwnStatus)
{
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    IStream* s = nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof junk);
    std::memcpy(GlobalLock(h), junk, sizeof junk);
    GlobalUnlock(h);
    ASSERT_EQ(CreateStreamOnHGlobal(h, TRUE, &s), S_OK);
    Bitmap broken(s);
    s->Release();
    ASSERT_NE(broken.GetLastStatus(), Ok);
    Canvas c(4, 4);
    // The caller learns why the image has no pixels, because its own status is passed on.
    EXPECT_EQ(c.g.DrawImage(&broken, 0, 0), broken.GetLastStatus());
    EXPECT_EQ(c.g.DrawImage(static_cast<Image*>(nullptr), 0, 0), InvalidParameter);
    // The source is valid here, but the source rectangle is 0 wide, so there is no scale to the
    // destination.
    EXPECT_EQ(c.g.DrawImage(&c.bitmap, RectF(0, 0, 2, 2), 0, 0, 0, 2, UnitPixel), InvalidParameter);
}
