#include "rendering/ShapeDrawing.h"

#include "PicturesTestSupport.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/ShapesPlain.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace GaugeV3;
using namespace pictures_test;
using Gdiplus::RectF;

constexpr ARGB kFill = 0xFF3060C0;
constexpr ARGB kInk = 0xFFFF8000;

class ShapeDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap.reset(NewBitmap(120, 40));
        g = std::make_unique<Gdiplus::Graphics>(bitmap.get());
    }
    ARGB At(int x, int y) { return PixelAt(bitmap.get(), x, y); }

    std::unique_ptr<Gdiplus::Bitmap> bitmap;
    std::unique_ptr<Gdiplus::Graphics> g;
};

GFill Solid(ARGB colour)
{
    GFill f(FILL_SOLID, nullptr);
    f.m_color1 = colour;
    return f;
}

TEST_F(ShapeDrawing, FillsThenStrokes)
{
    GShapeRect shape(RectF(10, 10, 40, 20));
    GFill fill = Solid(kFill);
    GBorder border(BORDER_SOLID, 2, kInk);
    DrawShape(&shape, &fill, g.get(), &border);
    EXPECT_EQ(At(30, 20), kFill);
    EXPECT_EQ(At(30, 10), kInk); // the border lies over the fill's edge
    EXPECT_EQ(At(30, 9), kInk);
    EXPECT_EQ(At(30, 6) >> 24, 0u);
}

TEST_F(ShapeDrawing, FillAndBorderAreEachOptional)
{
    GShapeRect shape(RectF(10, 10, 40, 20));
    GFill fill = Solid(kFill);
    GBorder none(BORDER_NONE, 2, kInk);
    DrawShape(&shape, &fill, g.get(), &none); // only the fill
    EXPECT_EQ(At(30, 20), kFill);
    EXPECT_EQ(At(30, 9) >> 24, 0u);

    g->Clear(Gdiplus::Color(0));
    GBorder border(BORDER_SOLID, 2, kInk);
    GFill nothing(FILL_NONE, nullptr);
    DrawShape(&shape, &nothing, g.get(), &border); // only the border
    EXPECT_EQ(At(30, 20) >> 24, 0u);
    EXPECT_EQ(At(30, 10), kInk);

    g->Clear(Gdiplus::Color(0));
    DrawShape(&shape, nullptr, g.get(), nullptr);
    DrawShape(nullptr, &fill, g.get(), &border);
    DrawShape(&shape, &fill, nullptr, &border);
    EXPECT_EQ(At(30, 20) >> 24, 0u);
}

TEST_F(ShapeDrawing, InBoundsLaysTheGradientOverThePathNotTheRectangle)
{
    // A circle of diameter 20 centred in (0, 0, 100, 20): its path bounds are
    // (40, 0, 20, 20). Over the rectangle the gradient box runs from x = -1 to
    // 101; over the path bounds grown twice, from 38 to 62.
    GShapeRound shape(RectF(0, 0, 100, 20));
    GFill fill(FILL_LINEAR_HORIZONTAL, nullptr);
    fill.m_color1 = 0xFF000000;
    fill.m_color2 = 0xFFFFFFFF;
    DrawShape(&shape, &fill, g.get(), nullptr);
    EXPECT_TRUE(ColourNear(At(42, 10), Mix(0xFF000000, 0xFFFFFFFF, 43.0 / 102), 6));
    g->Clear(Gdiplus::Color(0));
    DrawShapeInBounds(&fill, &shape, nullptr, g.get());
    EXPECT_TRUE(ColourNear(At(42, 10), Mix(0xFF000000, 0xFFFFFFFF, 4.0 / 24), 6));
    EXPECT_TRUE(ColourNear(At(58, 10), Mix(0xFF000000, 0xFFFFFFFF, 20.0 / 24), 6));
}

// Smoothing is switched on for the one shape only: its edge gets partly
// covered pixels even on a graphics set to no smoothing, which keeps its mode.
TEST_F(ShapeDrawing, HighQualitySmoothsOneShapeAndRestoresTheMode)
{
    auto partial = [&] {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const ARGB a = At(x, y) >> 24;
                n += a > 0 && a < 255;
            }
        return n;
    };
    GShapeRound shape(RectF(10, 5, 30, 30));
    GFill fill = Solid(kFill);
    g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    DrawShapeInBounds(&fill, &shape, nullptr, g.get());
    EXPECT_EQ(partial(), 0);
    g->Clear(Gdiplus::Color(0));
    DrawShapeHighQuality(nullptr, g.get(), &shape, &fill);
    EXPECT_GT(partial(), 20);
    EXPECT_EQ(At(25, 20), kFill);
    EXPECT_EQ(g->GetSmoothingMode(), Gdiplus::SmoothingModeNone);
    DrawShapeHighQuality(nullptr, nullptr, &shape, &fill); // no graphics: nothing
}

TEST(RenderShapeToImage, BitmapGrowsByTheBorderAndTwoPixels)
{
    // 10 x 10 at (5, 5) with a 1.5 border: margin ceil(1.5) + 2 = 4.
    GShapeRect shape(RectF(5, 5, 10, 10));
    GFill fill = Solid(kFill);
    GBorder border(BORDER_SOLID, 1.5f, kInk);
    RectF placed;
    std::unique_ptr<GPictureHolder> stamp(RenderShapeToImage(&border, &shape, &fill, &placed));
    ASSERT_NE(stamp, nullptr);
    ASSERT_NE(stamp->image, nullptr);
    EXPECT_EQ(stamp->image->GetWidth(), 18u);
    EXPECT_EQ(stamp->image->GetHeight(), 18u);
    EXPECT_EQ(placed.X, 1);
    EXPECT_EQ(placed.Y, 1);
    EXPECT_EQ(placed.Width, 18);
    EXPECT_EQ(placed.Height, 18);
    // The copy sits at (4, 4) in the bitmap; the shape itself did not move.
    EXPECT_EQ(PixelAt(stamp->image, 9, 9), kFill);
    EXPECT_EQ(PixelAt(stamp->image, 0, 0) >> 24, 0u);
    EXPECT_EQ(PixelAt(stamp->image, 9, 2) >> 24, 0u);
    EXPECT_NE(PixelAt(stamp->image, 9, 4) >> 24, 0u); // the border at y = 4
    EXPECT_EQ(shape.X, 5);

    // Without a border the margin is 2.
    std::unique_ptr<GPictureHolder> bare(RenderShapeToImage(nullptr, &shape, &fill, nullptr));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->image->GetWidth(), 14u);
}

TEST(RenderShapeToImage, RefusesShapesNoBitmapCanHold)
{
    GFill fill = Solid(kFill);
    const float inf = std::numeric_limits<float>::infinity();
    const RectF bad[] = {RectF(0, 0, std::nanf(""), 10), RectF(0, 0, inf, 10), RectF(inf, 0, 10, 10),
                         RectF(0, 0, 1e9f, 10), RectF(0, 0, -10, -10)};
    for (const RectF& r : bad) {
        GShapeRect shape(r);
        RectF placed(7, 7, 7, 7);
        EXPECT_EQ(RenderShapeToImage(nullptr, &shape, &fill, &placed), nullptr);
        EXPECT_EQ(placed.X, 7); // untouched
    }
    EXPECT_EQ(RenderShapeToImage(nullptr, nullptr, &fill, nullptr), nullptr);
}

} // namespace
