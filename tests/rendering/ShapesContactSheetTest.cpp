/*
 * Draws a sheet of gauge outlines through GDI+ and checks that the rasteriser fills where each
 * path reports its inside. SheetShapes places the outlines on a grid, and the test fills and
 * strokes their paths onto one bitmap, which it also dumps as a PNG to look at. FindInnerPixel
 * then picks a probe point for each path, whose colour must be the exact fill colour. Shapes,
 * paths and grid cells share one index, so the order of insertion decides where everything is
 * looked up.
 */
#include "rendering/ShapesDial.h"

#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Pen.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace GaugeV3;
using Gdiplus::RectF;

namespace {

constexpr int kCell = 160;
constexpr int kColumns = 5;


// Every outline once, each in the rectangle that shows it best, laid out five
// to a row.
std::vector<std::unique_ptr<GShape>> SheetShapes()
{
    std::vector<std::unique_ptr<GShape>> v;
    // The cell comes from the vector's current size, so each rectangle must be built before its
    // own shape is pushed and in the same statement. With seven shapes stored, i is 7: column 2,
    // row 1, and the cell starts at (320, 160).
    auto origin = [&](float dx, float dy, float w, float h) {
        const int i = int(v.size());
        return RectF(float(i % kColumns * kCell) + dx, float(i / kColumns * kCell) + dy, w, h);
    };
    auto square = [&] { return origin(20, 20, 120, 120); };
    auto tall = [&] { return origin(60, 15, 40, 120); };
    auto wide = [&] { return origin(15, 55, 130, 50); };
    v.push_back(std::make_unique<GShapeRect>(wide()));
    v.push_back(std::make_unique<GShapeEllipse>(wide()));
    v.push_back(std::make_unique<GShapeRound>(wide()));
    v.push_back(std::make_unique<GShapeCircle>(square()));
    v.push_back(std::make_unique<GShapeRoundRect>(wide(), 25.0f));
    v.push_back(std::make_unique<GShapeRoundRect2>(square(), 20.0f));
    v.push_back(std::make_unique<GShapeDiamond>(tall()));
    v.push_back(std::make_unique<GShapeDiamond2>(tall()));
    v.push_back(std::make_unique<GShapeTriangle>(square(), 3));
    v.push_back(std::make_unique<GShapeTrapezoid>(square()));
    v.push_back(std::make_unique<GShapeWedge>(tall(), 0.7f, 0.3f, 0, 0));
    v.push_back(std::make_unique<GShapeSemiCircular2>(square(), 0, 10));
    v.push_back(std::make_unique<GShapeSemiCircularAndRect>(tall(), 0));
    v.push_back(std::make_unique<GShapeCustom>(tall()));
    v.push_back(std::make_unique<GShapeCapsule>(wide()));
    v.push_back(std::make_unique<GShapeOctagon>(square(), 0.2f));
    v.push_back(std::make_unique<GShapeFanShaped>(square(), 10, 200, 40, 0, 60, 240));
    v.push_back(std::make_unique<GShapeFanShaped2>(square(), 8, 24, 40, 0, 60, 240));
    v.push_back(std::make_unique<GShapeRange>(square(), 4.0f, 24.0f, 40.0f, 320.0f, 0));
    v.push_back(std::make_unique<GShapeLinearRange>(wide(), 2, 1));
    v.push_back(std::make_unique<GShapeWheel>(square()));
    v.push_back(std::make_unique<GShapeWheel2>(square()));
    // The bulb hangs below the rectangle, hence the short tube: at the default 160 % its radius is
    // 24, and it ends about 43 pixels under the tube's bottom at 110, still within the 160 pixel
    // cell.
    v.push_back(std::make_unique<GShapeThermometerEx>(origin(65, 10, 30, 100)));
    v.push_back(std::make_unique<GShapeThermometerEx2>(origin(65, 10, 30, 100)));
    v.push_back(std::make_unique<GShapeThermometerEx2Right>(origin(50, 65, 100, 30)));
    return v;
}

// A pixel centre well inside the outline (its neighbours two pixels away are
// inside too), so that edge smoothing cannot touch it.
bool FindInnerPixel(const Gdiplus::GraphicsPath& path, int cell, int& px, int& py)
{
    const int x0 = cell % kColumns * kCell, y0 = cell / kColumns * kCell;
    // Starting two pixels in keeps the probes from reaching into a neighbouring cell. The scan
    // goes row by row, so the topmost match wins; px and py stay unset when nothing matches.
    for (int y = y0 + 2; y < y0 + kCell - 2; ++y)
        for (int x = x0 + 2; x < x0 + kCell - 2; ++x) {
            auto in = [&](int dx, int dy) { return path.IsVisible(float(x + dx), float(y + dy)); };
            if (in(0, 0) && in(-2, 0) && in(2, 0) && in(0, -2) && in(0, 2)) {
                px = x, py = y;
                return true;
            }
        }
    return false;
}

} // namespace

TEST(ShapesContactSheet, EveryOutlineFillsWhereItsPathSaysInside)
{
    const std::vector<std::unique_ptr<GShape>> shapes = SheetShapes();
    ASSERT_EQ(shapes.size(), 25u);
    // Rounds up so that a partly filled last row still gets its height: 25 shapes give 29 / 5 = 5
    // rows.
    const int rows = (int(shapes.size()) + kColumns - 1) / kColumns;
    Gdiplus::Bitmap sheet(kColumns * kCell, rows * kCell, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&sheet);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    const Gdiplus::Color fill(0xFF8CBEF2);
    Gdiplus::SolidBrush brush(fill);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF1A3366), 1.5f);

    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> paths;
    for (const auto& shape : shapes) {
        paths.emplace_back(shape->CreatePath());
        ASSERT_NE(paths.back(), nullptr);
        EXPECT_EQ(g.FillPath(&brush, paths.back().get()), Gdiplus::Ok);
        // The stroke covers the fill's edge by half the pen width, 0.75 pixels, which the two
        // pixel clearance of the probe allows for.
        EXPECT_EQ(g.DrawPath(&pen, paths.back().get()), Gdiplus::Ok);
    }
    // Written before the pixel checks, so the picture exists even when one of them stops the test.
    EXPECT_TRUE(WriteBitmapPng(sheet, "shapes-contact-sheet"));

    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(typeid(*shapes[i]).name());
        int x = 0, y = 0;
        ASSERT_TRUE(FindInnerPixel(*paths[i], int(i), x, y));
        Gdiplus::Color c;
        ASSERT_EQ(sheet.GetPixel(x, y, &c), Gdiplus::Ok);
        EXPECT_EQ(c.GetValue(), fill.GetValue()) << "at " << x << ", " << y;
        // The cell's corner stays background.
        ASSERT_EQ(sheet.GetPixel(int(i) % kColumns * kCell + 1, int(i) / kColumns * kCell + 1, &c), Gdiplus::Ok);
        EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
    }
}
