/*
 * Checks how a GBorder turns its type, width and colour into a GDI+ pen, and what that pen leaves
 * on a bitmap. The first tests read the pen, the default values and a clone directly. The last one
 * strokes a rectangle through DrawShape with no fill, then measures runs of opaque pixels along
 * its top edge, so a dash pattern is judged by its pixels and not by the pen's settings alone.
 */
#include "rendering/GBorder.h"

#include "PicturesTestSupport.h"
#include "rendering/ShapeDrawing.h"
#include "rendering/ShapesPlain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GaugeV3;
using namespace pictures_test;

TEST(Border, PenCarriesColourWidthAndTheDashOfTheType)
{
    struct Row {
        int type;
        Gdiplus::DashStyle dash;
    };
    // Types 6 and -1 have no dash of their own and fall back to a solid pen; BORDER_NONE is
    // checked apart because it yields no pen at all.
    const Row rows[] = {{0, Gdiplus::DashStyleDash},       {1, Gdiplus::DashStyleDashDot},
                        {2, Gdiplus::DashStyleDashDotDot}, {3, Gdiplus::DashStyleDot},
                        {4, Gdiplus::DashStyleSolid},      {6, Gdiplus::DashStyleSolid},
                        {-1, Gdiplus::DashStyleSolid}};
    for (const Row& r : rows) {
        GBorder border(r.type, 2.5f, 0x80112233);
        // CreatePen returns a raw pointer that the caller must delete, hence the unique_ptr.
        std::unique_ptr<Gdiplus::Pen> pen(border.CreatePen());
        ASSERT_NE(pen, nullptr) << r.type;
        EXPECT_EQ(pen->GetDashStyle(), r.dash) << r.type;
        EXPECT_FLOAT_EQ(pen->GetWidth(), 2.5f);
        Gdiplus::Color c;
        pen->GetColor(&c);
        EXPECT_EQ(c.GetValue(), 0x80112233u);
    }
    EXPECT_EQ(GBorder(BORDER_NONE, 2, 0xFF000000).CreatePen(), nullptr);
}

TEST(Border, DefaultsAndClone)
{
    GBorder border;
    EXPECT_EQ(border.m_type, BORDER_SOLID);
    EXPECT_FLOAT_EQ(border.m_width, 1.0f);
    EXPECT_EQ(border.m_color, 0xFF000000u);
    GBorder dotted(BORDER_DOT, 3, 0xFF00FF00);
    std::unique_ptr<GBorder> copy(dotted.Clone());
    EXPECT_EQ(copy->m_type, BORDER_DOT);
    EXPECT_FLOAT_EQ(copy->m_width, 3);
    EXPECT_EQ(copy->m_color, 0xFF00FF00u);
}

// The lengths of the first runs of inked pixels along the top edge of a
// stroked rectangle, in pixels.
std::vector<int> InkRunsAlongTopEdge(int type)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(NewBitmap(120, 30));
    Gdiplus::Graphics g(bitmap.get());
    GShapeRect shape(Gdiplus::RectF(10, 10, 100, 10));
    GBorder border(type, 2, 0xFF000000);
    DrawShape(&shape, nullptr, &g, &border);
    std::vector<int> runs;
    int run = 0;
    // Starting at 11 and stopping before 108 keeps the probe off the left and right edges, whose
    // 2-pixel strokes would add ink to the runs.
    for (int x = 11; x < 108; ++x) {
        const bool ink = (PixelAt(bitmap.get(), x, 10) >> 24) != 0;
        if (ink)
            ++run;
        else if (run) {
            runs.push_back(run);
            run = 0;
        }
        if (runs.size() == 4)
            break;
    }
    // A solid line never meets a gap, so its single run of 97 pixels (11 to 107) is only stored
    // here.
    if (run && runs.size() < 4)
        runs.push_back(run);
    return runs;
}

TEST(Border, DashTypesDrawTheirPatternAlongTheOutline)
{
    // A 2-pixel pen: dashes of 6, dots of 2, gaps of 2. The first run starts
    // one pixel into the edge (the probe begins at x = 11).
    EXPECT_EQ(InkRunsAlongTopEdge(BORDER_SOLID), std::vector<int>({97}));
    EXPECT_EQ(InkRunsAlongTopEdge(BORDER_DASH), std::vector<int>({5, 6, 6, 6}));
    // The first dot covers x = 10 and 11, so the probe sees 1 pixel of it, then whole dots of 2.
    EXPECT_EQ(InkRunsAlongTopEdge(BORDER_DOT), std::vector<int>({1, 2, 2, 2}));
    EXPECT_EQ(InkRunsAlongTopEdge(BORDER_DASH_DOT), std::vector<int>({5, 2, 6, 2}));
    EXPECT_EQ(InkRunsAlongTopEdge(BORDER_DASH_DOT_DOT), std::vector<int>({5, 2, 2, 6}));
}

} // namespace
