/*
 * Draws fills into small off-screen bitmaps and compares single pixels with colours worked out by
 * hand from the gradient or picture layout. The canvas fixture supplies a transparent bitmap, so
 * an alpha of zero means that nothing was painted there. The picture fixture adds a two-coloured
 * image whose halves show where the picture landed and how it was scaled. The remaining tests
 * examine the fill object itself: which picture pointer it keeps, what its clones carry over, and
 * which brush and matrix it hands out.
 */
#include "rendering/GFill.h"

#include "PicturesTestSupport.h"
#include "rendering/GBorder.h"
#include "rendering/PictureSource.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace GaugeV3;
using namespace pictures_test;
using Gdiplus::RectF;

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// A transparent canvas that fills one rectangle outline with a fill.
class FillCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bitmap must exist before the Graphics that draws into it; both are made anew for
        // each test.
        bitmap.reset(NewBitmap(130, 60));
        g = std::make_unique<Gdiplus::Graphics>(bitmap.get());
    }

    void FillRect(GFill& fill, const RectF& bounds)
    {
        GShapeRect shape(bounds);
        std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
        // The bounds go in next to the path because gradients and pictures are laid out over the
        // box, while the path only limits what gets painted. For an ellipse the two differ at the
        // corners.
        fill.FillPath(g.get(), path.get(), bounds);
    }

    void FillEllipse(GFill& fill, const RectF& bounds)
    {
        GShapeEllipse shape(bounds);
        std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
        fill.FillPath(g.get(), path.get(), bounds);
    }

    ARGB At(int x, int y) { return PixelAt(bitmap.get(), x, y); }

    bool AllTransparent()
    {
        // The limits repeat the 130 x 60 size given in SetUp and must change together with it.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 130; ++x)
                if (At(x, y) >> 24)
                    return false;
        return true;
    }

    // Declared before the Graphics so that it is destroyed after it, since members are destroyed
    // in reverse order.
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> g;
};

// The colours are set after construction because the constructor takes just the type and the
// picture.
GFill Fill(int type, ARGB c1 = kRed, ARGB c2 = kBlue, GShapePicture* picture = nullptr)
{
    GFill f(type, picture);
    f.m_color1 = c1;
    f.m_color2 = c2;
    return f;
}

// Share of colour 2 at a probe, from the layout over the bounds grown by 1.
struct GradientProbe {
    int type;
    RectF bounds;
    int x, y;
    double share;
};

TEST_F(FillCanvas, LinearGradientsRunOverTheGrownBox)
{
    // Box (10, 10, 100, 20) grown to x 9..111 and y 9..31; the diagonal cases
    // use the square (10, 10, 40, 40), grown to 9..51.
    const RectF wide(10, 10, 100, 20), square(10, 10, 40, 40);
    // Horizontal shares are (x - 9) / 102, so x = 60 gives 51/102. Forward diagonal shares add
    // both distances over 42 + 42: (48, 48) gives (39 + 39) / 84. The corner (48, 11) gives 41/84,
    // which the tolerance lets pass as 0.5.
    const GradientProbe probes[] = {
        {FILL_LINEAR_HORIZONTAL, wide, 10, 20, 1.0 / 102},
        {FILL_LINEAR_HORIZONTAL, wide, 60, 20, 51.0 / 102},
        {FILL_LINEAR_HORIZONTAL, wide, 109, 20, 100.0 / 102},
        {FILL_LINEAR_VERTICAL, wide, 60, 10, 1.0 / 22},
        {FILL_LINEAR_VERTICAL, wide, 60, 29, 20.0 / 22},
        // Forward diagonal: colour 1 top left, colour 2 bottom right.
        {FILL_LINEAR_FORWARD_DIAGONAL, square, 11, 11, 4.0 / 84},
        {FILL_LINEAR_FORWARD_DIAGONAL, square, 48, 48, 78.0 / 84},
        {FILL_LINEAR_FORWARD_DIAGONAL, square, 48, 11, 0.5},
        // Backward diagonal: colour 1 top right, colour 2 bottom left.
        {FILL_LINEAR_BACKWARD_DIAGONAL, square, 48, 11, 4.0 / 84},
        {FILL_LINEAR_BACKWARD_DIAGONAL, square, 11, 48, 78.0 / 84},
        {FILL_LINEAR_BACKWARD_DIAGONAL, square, 11, 11, 0.5},
    };
    for (const auto& p : probes) {
        // Without clearing, a fill that painted nothing could pass on pixels left by the previous
        // row.
        g->Clear(Gdiplus::Color(0));
        GFill fill = Fill(p.type);
        FillRect(fill, p.bounds);
        EXPECT_TRUE(ColourNear(At(p.x, p.y), Mix(kRed, kBlue, p.share), 6))
            << "type " << p.type << " at " << p.x << "," << p.y;
    }
}

TEST_F(FillCanvas, TubeGradientHasColourTwoInTheMiddleAndColourOneAtTheEdges)
{
    // Grown box x 9..111: middle at 60, the 0.3 blend point at 9 + 30.6.
    GFill fill = Fill(FILL_TUBE_HORIZONTAL);
    FillRect(fill, RectF(10, 10, 100, 20));
    EXPECT_TRUE(ColourNear(At(60, 20), kBlue, 6));
    EXPECT_TRUE(ColourNear(At(10, 20), kRed, 8));
    EXPECT_TRUE(ColourNear(At(109, 20), kRed, 8));
    // Colour 2 reaches half strength at 39.6 and full strength at 60, 20.4 pixels further on, so x
    // = 40 expects a share of about 0.51.
    EXPECT_TRUE(ColourNear(At(40, 20), Mix(kRed, kBlue, 0.5 + (40 - 39.6) / 20.4 * 0.5), 8));

    g->Clear(Gdiplus::Color(0));
    GFill vertical = Fill(FILL_TUBE_VERTICAL);
    FillRect(vertical, RectF(10, 10, 100, 20));
    EXPECT_TRUE(ColourNear(At(60, 20), kBlue, 16));
    // The grown box is only 22 pixels high, so one row is a large step: y = 10 lies 1/22 of the
    // way in, which is already a share of about 0.08, or 19 of 255 levels. That is why the
    // vertical tolerances are wider.
    EXPECT_TRUE(ColourNear(At(60, 10), kRed, 30));
}

TEST_F(FillCanvas, SolidAndRadialFills)
{
    GFill solid = Fill(FILL_SOLID);
    FillRect(solid, RectF(10, 10, 20, 20));
    EXPECT_EQ(At(15, 15), kRed);
    EXPECT_EQ(At(35, 15) >> 24, 0u); // outside the outline

    g->Clear(Gdiplus::Color(0));
    GFill radial = Fill(FILL_RADIAL);
    FillEllipse(radial, RectF(10, 10, 40, 40));
    EXPECT_TRUE(ColourNear(At(30, 30), kBlue, 10)); // centre: colour 2
    EXPECT_TRUE(ColourNear(At(11, 30), kRed, 40));  // rim: colour 1
    // x = 20 is halfway between the rim at 10 and the centre at 30.
    EXPECT_TRUE(ColourNear(At(20, 30), Mix(kRed, kBlue, 0.5), 20));
    EXPECT_EQ(At(12, 12) >> 24, 0u); // outside the ellipse, inside its box
    WriteBitmapPng(*bitmap, "fill-radial");
}

// Every brush type on a rounded outline with a dashed border, one cell each,
// written out for a person to look at; each cell's centre must be painted.
TEST(FillContactSheet, EveryBrushTypePaintsItsOutline)
{
    std::unique_ptr<Gdiplus::Bitmap> sheet(NewBitmap(6 * 70, 2 * 70, 0xFFFFFFFF));
    Gdiplus::Graphics g(sheet.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    // The two types without a brush, 2 and 11, come last, so the white cells sit together at the
    // end of the second row.
    const int types[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 2, 11};
    for (int i = 0; i < 12; ++i) {
        // Six cells to a row, each 70 pixels wide with a 5-pixel margin: i = 7 starts at (75, 75)
        // and its centre is read at (105, 105), far from the border stroke.
        const float x = float(i % 6 * 70 + 5), y = float(i / 6 * 70 + 5);
        GShapeRoundRect shape(RectF(x, y, 60, 60), 20);
        GFill fill = Fill(types[i], 0xFF202080, 0xFFFFD040);
        GBorder border(i % 5, 2, 0xFF000000);
        DrawShape(&shape, &fill, &g, &border);
        const ARGB centre = PixelAt(sheet.get(), int(x) + 30, int(y) + 30);
        if (types[i] == 2 || types[i] == 11)
            EXPECT_EQ(centre, 0xFFFFFFFFu) << types[i];
        else
            EXPECT_NE(centre, 0xFFFFFFFFu) << types[i];
    }
    WriteBitmapPng(*sheet, "fill-contact-sheet");
}

TEST_F(FillCanvas, TypesWithoutABrushFillNothing)
{
    // The canvas is not cleared between types, so if one of them paints, the types after it fail
    // too; the first type reported is the one to look at.
    for (int type : {2, 11, 12, -1, 99, 104}) {
        GFill fill = Fill(type);
        FillRect(fill, RectF(10, 10, 50, 30));
        EXPECT_TRUE(AllTransparent()) << "type " << type;
    }
}

// Pictures: a 20 x 10 image, red on the left half and blue on the right.
class PictureFill : public FillCanvas {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it has to call it, or the bitmap and the
        // Graphics would stay null.
        FillCanvas::SetUp();
        GPictureHolder image;
        image.Attach(NewBitmap(20, 10, kRed));
        // Covers x = 10 to 19, leaving the left half red.
        Paint(image.image, 10, 0, 10, 10, kBlue);
        source.SetImage(image);
    }
    // Fills hold the address of this picture, so it has to outlive them; as a fixture member it
    // does.
    GShapePictureSingle source;
};

TEST_F(PictureFill, FittedPictureKeepsItsAspectAndIsCentred)
{
    // 20 x 10 into (0, 0, 40, 40): (0, 10, 40, 20).
    GFill fill(FILL_PICTURE_FIT, &source);
    // The scale is the smaller of 40/20 and 40/10, so 2. The 20 rows left over are split into 10
    // above and 10 below, which is why y = 7 and y = 32 stay transparent.
    FillRect(fill, RectF(0, 0, 40, 40));
    EXPECT_EQ(At(3, 20), kRed);
    EXPECT_EQ(At(36, 20), kBlue);
    EXPECT_EQ(At(20, 7) >> 24, 0u);
    EXPECT_EQ(At(20, 32) >> 24, 0u);
    EXPECT_EQ(At(1, 11), kRed);
    EXPECT_EQ(At(38, 28), kBlue);
}

TEST_F(PictureFill, StretchedPictureCoversTheBounds)
{
    GFill fill(FILL_PICTURE_STRETCH, &source);
    // The scales are independent here, 4 across and 5 down, so the colours reach all four corners
    // and the aspect ratio is not kept.
    FillRect(fill, RectF(0, 0, 80, 50));
    EXPECT_EQ(At(1, 1), kRed);
    EXPECT_EQ(At(1, 48), kRed);
    EXPECT_EQ(At(78, 1), kBlue);
    EXPECT_EQ(At(78, 48), kBlue);
    EXPECT_EQ(At(90, 20) >> 24, 0u);
}

TEST_F(PictureFill, AnEnlargedPictureStillStartsAtTheBoundsEdge)
{
    // A 32-pixel picture fitted into 320 pixels: the edge correction must not
    // grow with the enlargement (a shift of 0.3 source pixels per unit of
    // scale would move it by 30 pixels).
    GPictureHolder small;
    small.Attach(NewBitmap(32, 32, 0xFF00A000));
    GShapePictureSingle picture;
    picture.SetImage(small);
    std::unique_ptr<Gdiplus::Bitmap> big(NewBitmap(320, 320));
    Gdiplus::Graphics gb(big.get());
    GFill fill(FILL_PICTURE_FIT, &picture);
    GShapeRect shape(RectF(0, 0, 320, 320));
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    fill.FillPath(&gb, path.get(), RectF(0, 0, 320, 320));
    // The points at 2 and 317 would miss the picture if it were shifted by more than a few pixels;
    // the one at 160, 160 confirms that the middle is painted.
    for (auto [x, y] : {std::pair{2, 2}, {160, 2}, {2, 160}, {317, 317}, {160, 160}})
        EXPECT_TRUE(ColourNear(PixelAt(big.get(), x, y), 0xFF00A000, 2)) << x << "," << y;
}

TEST_F(PictureFill, PictureFillLeavesHighQualityInterpolationAndRestoresSmoothing)
{
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    GFill fill(FILL_PICTURE_STRETCH, &source);
    FillRect(fill, RectF(0, 0, 40, 40));
    EXPECT_EQ(g->GetSmoothingMode(), Gdiplus::SmoothingModeHighQuality);
    // The test never sets the interpolation mode, so the value read here was left behind by the
    // fill. Unlike smoothing, it is not put back, and code drawing on the same Graphics afterwards
    // inherits it.
    EXPECT_EQ(g->GetInterpolationMode(), Gdiplus::InterpolationModeHighQuality);
}

TEST_F(PictureFill, ModesWithoutAPictureOrFrameDrawNothing)
{
    GFill noPicture(FILL_PICTURE_FIT, nullptr);
    FillRect(noPicture, RectF(0, 0, 40, 40));
    // The picture is valid here, so it is the type alone that keeps this fill from drawing.
    GFill brushMode(FILL_PICTURE_102, &source);
    FillRect(brushMode, RectF(0, 0, 40, 40));
    // Two state frames, [0, 1) and [5, 6): value 3 falls in neither.
    GShapePictureSingle states;
    GPictureHolder strip;
    strip.Attach(NewBitmap(20, 10, kRed));
    states.SetStateImage(strip);
    states.AddFrame(GFrameRect{0, 0, 20, 10}, 5, 6);
    GFill outside(FILL_PICTURE_FIT, &states);
    outside.m_frameValue = 3;
    FillRect(outside, RectF(0, 0, 40, 40));
    // One check serves all three fills, since they share a canvas that is never cleared in
    // between.
    EXPECT_TRUE(AllTransparent());
}

TEST_F(PictureFill, NaturalSizeModeCentresTheImage)
{
    GFill fill(FILL_PICTURE_103, &source);
    // The margins are (60 - 20) / 2 = 20 and (40 - 10) / 2 = 15, with no scaling, so the change
    // from red to blue falls at x = 30.
    FillRect(fill, RectF(0, 0, 60, 40)); // image lands at (20, 15, 20, 10)
    EXPECT_EQ(At(22, 20), kRed);
    EXPECT_EQ(At(37, 20), kBlue);
    EXPECT_EQ(At(10, 20) >> 24, 0u);
    EXPECT_EQ(At(30, 10) >> 24, 0u);
}

TEST(FillObject, ConstructorKeepsThePictureOnlyForPictureTypes)
{
    GShapePictureSingle picture;
    EXPECT_EQ(GFill(FILL_SOLID, &picture).m_picture, nullptr);
    EXPECT_EQ(GFill(FILL_PICTURE_FIT, &picture).m_picture, &picture);
    EXPECT_EQ(GFill(FILL_PICTURE_103, &picture).m_picture, &picture);
    // 104 lies just past the picture types, so the pointer is dropped as it is for a solid fill.
    EXPECT_EQ(GFill(104, &picture).m_picture, nullptr);
}

TEST(FillObject, CloneCopiesTypeColoursAndPictureButNotTheFrameValue)
{
    GShapePictureSingle picture;
    GFill fill = Fill(FILL_PICTURE_STRETCH, kRed, kBlue, &picture);
    fill.m_frameValue = 42;
    std::unique_ptr<GFill> copy(fill.Clone());
    EXPECT_EQ(copy->m_type, FILL_PICTURE_STRETCH);
    EXPECT_EQ(copy->m_color1, kRed);
    EXPECT_EQ(copy->m_color2, kBlue);
    // The clone points at the same picture object, not at a copy, so the picture must outlive both
    // fills.
    EXPECT_EQ(copy->m_picture, &picture);
    // The frame value restarts at 0, so whoever clones a fill has to set it again before drawing a
    // picture with several frames.
    EXPECT_EQ(copy->m_frameValue, 0);
    EXPECT_EQ(copy->m_brush, nullptr);
}

TEST(FillObject, CloneTransposedTurnsTheGradient)
{
    struct Row {
        int before, after;
        bool swapped;
    };
    // Types 1 and 3 are not symmetric: going from 1 to 3 swaps the colours, going back does not.
    // Types 4 and 5 swap both ways, the pairs 7/8 and 9/10 change type only, and 0, 6 and 11 stay
    // as they are.
    const Row rows[] = {{1, 3, true},  {3, 1, false}, {4, 5, true},  {5, 4, true},  {7, 8, false},
                        {8, 7, false}, {9, 10, false}, {10, 9, false}, {0, 0, false}, {6, 6, false},
                        {11, 11, false}};
    for (const Row& r : rows) {
        GFill fill = Fill(r.before);
        std::unique_ptr<GFill> turned(fill.CloneTransposed());
        EXPECT_EQ(turned->m_type, r.after) << r.before;
        EXPECT_EQ(turned->m_color1, r.swapped ? kBlue : kRed) << r.before;
        EXPECT_EQ(turned->m_color2, r.swapped ? kRed : kBlue) << r.before;
    }
    // Twice: 1 (red, blue) -> 3 (blue, red) -> 1 (blue, red); 4 comes back whole.
    GFill one = Fill(1);
    std::unique_ptr<GFill> a(one.CloneTransposed());
    std::unique_ptr<GFill> b(a->CloneTransposed());
    EXPECT_EQ(b->m_type, 1);
    EXPECT_EQ(b->m_color1, kBlue);
    GFill four = Fill(4);
    std::unique_ptr<GFill> c(four.CloneTransposed());
    std::unique_ptr<GFill> d(c->CloneTransposed());
    EXPECT_EQ(d->m_type, 4);
    EXPECT_EQ(d->m_color1, kRed);
    // Picture fills keep their picture.
    GShapePictureSingle picture;
    GFill pic(FILL_PICTURE_FIT, &picture);
    std::unique_ptr<GFill> e(pic.CloneTransposed());
    EXPECT_EQ(e->m_picture, &picture);
}

TEST(FillObject, PictureModeNeedsAPictureFillOfTwoFrames)
{
    GPictureHolder image;
    image.Attach(NewBitmap(31, 11, kRed)); // angle strip: 3 frames
    GShapePictureSingle strip, single;
    strip.SetAngleStrip(image);
    single.SetImage(image);
    EXPECT_EQ(GFill(FILL_PICTURE_FIT, &strip).GetPictureMode(), 2);
    EXPECT_EQ(GFill(FILL_PICTURE_FIT, &single).GetPictureMode(), 0);
    // A solid fill drops the strip in its constructor, so it reports 0 although a strip was passed
    // in.
    EXPECT_EQ(GFill(FILL_SOLID, &strip).GetPictureMode(), 0);
    // The change is made on the picture, and a fill built afterwards from the same strip reports 1
    // instead of 2.
    strip.SetMode(3);
    EXPECT_EQ(GFill(FILL_PICTURE_STRETCH, &strip).GetPictureMode(), 1);
}

TEST(FillObject, CreateBrushHandsOutTheBrushAndItsTransform)
{
    GShapeEllipse shape(RectF(0, 0, 20, 10));
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    struct Row {
        int type;
        int brush; // a Gdiplus::BrushType, -1: none
    };
    const Row rows[] = {{0, Gdiplus::BrushTypeSolidColor},     {1, Gdiplus::BrushTypeLinearGradient},
                        {5, Gdiplus::BrushTypeLinearGradient}, {6, Gdiplus::BrushTypePathGradient},
                        {9, Gdiplus::BrushTypeLinearGradient}, {2, -1},
                        {11, -1},          {100, -1}};
    for (const Row& r : rows) {
        GFill fill = Fill(r.type);
        fill.CreateBrush(RectF(0, 0, 20, 10), path.get());
        // CreateBrush leaves raw pointers in the fill's fields; the test takes both over here and
        // deletes them at the end of each pass.
        std::unique_ptr<Gdiplus::Brush> brush(fill.m_brush);
        std::unique_ptr<Gdiplus::Matrix> matrix(fill.m_matrix);
        // The matrix is expected for types without a brush as well, so a missing brush has to be
        // detected from the brush pointer.
        ASSERT_NE(matrix, nullptr) << r.type;
        if (r.brush < 0)
            EXPECT_EQ(brush, nullptr) << r.type;
        else
            ASSERT_TRUE(brush && int(brush->GetType()) == r.brush) << r.type;
    }
}

} // namespace
