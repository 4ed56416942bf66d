/*
 * Tests the rendering of regions to 8-bit coverage masks and the replay of paths into cairo. A
 * region and a world-to-device matrix go in, and the tests read single bytes of the resulting
 * surface. The shared half-pixel shift makes pixel (x, y) sample world point (x, y), which lets
 * mask bytes be compared directly with the region's own point test.
 */
#include "platform/gdiplus/CairoGeometry.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Region.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Gdiplus;
using namespace Gdiplus::detail;

namespace {

// Device space with pixel centres on integer world coordinates.
cairo_matrix_t PixelCentres()
{
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, 0.5, 0.5);
    return m;
}

// Takes over the surface and destroys it at scope end. Null is accepted, so a failed render can
// still be caught by an assertion; At and Save need a real surface.
struct Mask {
    cairo_surface_t* s;
    explicit Mask(cairo_surface_t* surface) : s(surface) {}
    ~Mask()
    {
        if (s)
            cairo_surface_destroy(s);
    }
    int At(int x, int y) const
    {
        // Rows are found through the stride because cairo may pad them beyond the width; A8 uses
        // one byte per pixel.
        return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x];
    }
    void Save(const char* name) const
    {
        // Without this variable no picture is written, and the tests do not depend on it.
        const char* dir = std::getenv("VELTRANO_TEST_OUTPUT");
        if (!dir)
            return;
        // White coverage on black, four times enlarged, for looking at.
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * 4, h * 4);
        cairo_t* cr = cairo_create(out);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, 4, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
        // Masking uses the surface's alpha, which turns coverage into white of matching strength.
        cairo_mask(cr, p);
        cairo_pattern_destroy(p);
        cairo_destroy(cr);
        cairo_surface_write_to_png(out, (std::string(dir) + "/" + name).c_str());
        cairo_surface_destroy(out);
    }
};

} // namespace

TEST(RegionMask, AliasedCoverageTakesPixelCentres)
{
    Region r(RectF(0, 0, 10, 10));
    Mask m(RenderRegionMask(r, PixelCentres(), 16, 16, false));
    ASSERT_NE(m.s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(m.s), CAIRO_FORMAT_A8);
    // In device space the square spans 0.5 to 10.5. The centre of pixel 0 lies on the left edge
    // and counts; that of pixel 10 lies on the right edge and does not.
    EXPECT_EQ(m.At(0, 0), 255);
    EXPECT_EQ(m.At(9, 9), 255);
    EXPECT_EQ(m.At(10, 5), 0);
    EXPECT_EQ(m.At(5, 10), 0);

    // Half a pixel in: centres 1..9 are covered, 0 is not.
    Region half(RectF(0.5f, 0.5f, 9.5f, 9.5f));
    Mask h(RenderRegionMask(half, PixelCentres(), 16, 16, false));
    EXPECT_EQ(h.At(0, 5), 0);
    EXPECT_EQ(h.At(1, 5), 255);
}

TEST(RegionMask, CombinationsMatchPointTests)
{
    GraphicsPath ring;
    ring.AddEllipse(4.0f, 4.0f, 56.0f, 56.0f);
    ring.AddEllipse(20.0f, 20.0f, 24.0f, 24.0f);
    Region r(&ring);
    r.Xor(RectF(0, 28, 64, 8));
    r.Exclude(RectF(50, 0, 14, 64));
    Mask m(RenderRegionMask(r, PixelCentres(), 64, 64, false));
    ASSERT_NE(m.s, nullptr);
    m.Save("region-mask-combined.png");
    int mismatches = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Checks every pixel against the point test; 8 mismatches out of 4096 are tolerated
            // for centres on the curved edges.
            bool inside = r.IsVisible(x, y);
            int v = m.At(x, y);
            // Centres lying within a hair of an edge may go either way.
            if ((inside && v != 255) || (!inside && v != 0))
                ++mismatches;
        }
    EXPECT_LE(mismatches, 8);
    // The ring lies between radius 12 and 28 around (32, 32). (32, 10) is 22 away and above the
    // band, so it stays; (10, 32) is also 22 away but inside the band, so the xor removes it.
    EXPECT_EQ(m.At(32, 32), 255); // hole xor band
    EXPECT_EQ(m.At(32, 10), 255); // ring
    EXPECT_EQ(m.At(10, 32), 0);   // ring xor band
    EXPECT_EQ(m.At(55, 32), 0);   // excluded
}

TEST(RegionMask, InfiniteWorldTransformAndBadInput)
{
    Region inf;
    // A default region is infinite, so every byte must be set, whatever the row padding at width
    // 7.
    Mask all(RenderRegionMask(inf, PixelCentres(), 7, 5, true));
    ASSERT_NE(all.s, nullptr);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(all.At(x, y), 255);

    Region empty;
    empty.MakeEmpty();
    Mask none(RenderRegionMask(empty, PixelCentres(), 4, 4, true));
    // An empty region still yields a surface, filled with zeros; null is kept for failure.
    ASSERT_NE(none.s, nullptr);
    EXPECT_EQ(none.At(2, 2), 0);

    // The matrix carries the caller's scaling.
    cairo_matrix_t scaled;
    cairo_matrix_init(&scaled, 2, 0, 0, 2, 0.5, 0.5);
    Region r(RectF(0, 0, 5, 5));
    Mask s(RenderRegionMask(r, scaled, 16, 16, false));
    // The right edge lands at 5·2 + 0.5 = 10.5, so pixel 9 (centre 9.5) is in and pixel 10 is out.
    EXPECT_EQ(s.At(9, 9), 255);
    EXPECT_EQ(s.At(10, 9), 0);

    // Anti-aliased edges are partial.
    Region soft(RectF(0, 0, 4, 4));
    Mask a(RenderRegionMask(soft, PixelCentres(), 8, 8, true));
    // The edge at 4.5 covers half of pixel 4, so about 128 is expected, with room for rounding.
    EXPECT_GT(a.At(4, 1), 64);
    EXPECT_LT(a.At(4, 1), 192);

    cairo_matrix_t singular;
    cairo_matrix_init(&singular, 0, 0, 0, 0, 0, 0);
    // A matrix without an inverse, a zero width and a width beyond cairo's image limit of 32767
    // each return null.
    EXPECT_EQ(RenderRegionMask(r, singular, 4, 4, false), nullptr);
    EXPECT_EQ(RenderRegionMask(r, PixelCentres(), 0, 4, false), nullptr);
    EXPECT_EQ(RenderRegionMask(r, PixelCentres(), 40000, 4, false), nullptr);

    RectF rect;
    EXPECT_TRUE(RegionIsSimpleRect(r, scaled, &rect));
    // The rectangle comes back in device space: offset 0.5, size 5·2 = 10.
    EXPECT_TRUE(rect.Equals(RectF(0.5f, 0.5f, 10, 10)));
    r.Union(RectF(20, 20, 1, 1));
    EXPECT_FALSE(RegionIsSimpleRect(r, scaled, &rect));
}

TEST(PathReplay, FiguresReachCairoWithTheirFillMode)
{
    GraphicsPath ring;
    ring.AddEllipse(0.0f, 0.0f, 40.0f, 40.0f);
    ring.AddEllipse(10.0f, 10.0f, 20.0f, 20.0f);
    ring.AddLine(50, 0, 60, 0);
    ring.AddLine(60, 10, 50, 10); // open: closed by the fill
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 48);
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        // Both modes share one surface, so each pass wipes it first; a fresh context keeps the
        // shift and the path from piling up.
        cairo_t* cr = cairo_create(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_translate(cr, 0.5, 0.5);
        AppendPathToCairo(cr, ring);
        cairo_set_fill_rule(cr, CairoFillRule(mode));
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_fill(cr);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixels are read directly.
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        // (20, 20) is in the hole, so only winding fills it. (5, 20) is 15 from the centre,
        // between radius 10 and 20, and (55, 5) is inside the box made by the two lines; both are
        // filled in either mode.
        EXPECT_EQ(d[20 * stride + 20], mode == FillModeWinding ? 255 : 0) << mode;
        EXPECT_EQ(d[20 * stride + 5], 255) << mode;
        EXPECT_EQ(d[5 * stride + 55], 255) << mode;
    }
    cairo_surface_destroy(s);

    Matrix m(1, 0, 0, 1, 3, 4);
    cairo_matrix_t cm = ToCairoMatrix(m);
    EXPECT_EQ(cm.x0, 3);
    EXPECT_EQ(cm.y0, 4);
    EXPECT_TRUE(IsUsableCairoMatrix(cm));
}
