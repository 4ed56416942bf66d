// Regions: combination, hit tests, the rounded rectangle's pixels, ownership.

#include "tests/platform/gdi/GdiTestCanvas.h"

#include <gtest/gtest.h>

namespace {

// Starts at -1 so that a call that failed without writing could not be taken for the empty box 0,
// 0, 0, 0.
RECT Box(HRGN r)
{
    RECT b{-1, -1, -1, -1};
    GetRgnBox(r, &b);
    return b;
}

// Returns the region type and drops the box. GetRgnBox delivers both at once.
int Type(HRGN r)
{
    RECT b;
    return GetRgnBox(r, &b);
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(GdiRegion, CombineModesGiveThePlatformTypes)
{
    // Squares 0 to 10 and 5 to 15 are combined, and each case has a point inside and one outside.
    // For RGN_OR, (12, 2) is within the bounding box but in neither square. For RGN_XOR and
    // RGN_DIFF, (7, 7) is in both squares and so drops out. RGN_DIFF leaves an L shape, whose box
    // is still that of the first square.
    struct Case {
        int mode;
        int type;
        RECT box;
        POINT in, out;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {7, 7}, {12, 12}},
    };
    for (const Case& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        // CombineRgn writes into an existing region, so the destination has to be created first,
        // here as an empty one.
        HRGN dst = CreateRectRgn(0, 0, 0, 0);
        // RGN_COPY uses the first source alone, so a null second source must be accepted.
        EXPECT_EQ(CombineRgn(dst, a, c.mode == RGN_COPY ? nullptr : b, c.mode), c.type) << c.mode;
        EXPECT_TRUE(Same(Box(dst), c.box)) << c.mode;
        EXPECT_TRUE(PtInRegion(dst, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(dst, c.out.x, c.out.y)) << c.mode;
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(dst);
    }
}

TEST(GdiRegion, CombineIntoASourceAndFailuresLeaveTheDestination)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(20, 0, 30, 10);
    // The destination is also a source. The squares do not meet, so it ends up empty, with a box
    // of all zeros.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), NULLREGION);
    EXPECT_TRUE(Same(Box(a), RECT{0, 0, 0, 0}));
    // Gives the destination a known shape again, so that the check after the three failing calls
    // can tell whether one of them changed it.
    SetRectRgn(a, 0, 0, 10, 10);
    HRGN dead = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(dead);
    EXPECT_EQ(CombineRgn(a, b, dead, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(a, b, b, 42), ERROR);
    EXPECT_EQ(CombineRgn(dead, a, b, RGN_OR), ERROR);
    EXPECT_TRUE(Same(Box(a), RECT{0, 0, 10, 10}));
    DeleteObject(a);
    DeleteObject(b);
}

TEST(GdiRegion, RectangleQueriesAndOffset)
{
    HRGN r = CreateRectRgn(10, 20, 0, 0); // normalised
    EXPECT_TRUE(Same(Box(r), RECT{0, 0, 10, 20}));
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(r, 10, 5)) << "right edge exclusive";
    // The region ends before x = 10, so the first rectangle shares no pixel with it. The second
    // shares exactly one, (9, 19).
    RECT touching{10, 0, 20, 5}, overlapping{9, 19, 20, 30};
    EXPECT_FALSE(RectInRegion(r, &touching));
    EXPECT_TRUE(RectInRegion(r, &overlapping));
    // x goes from 0..10 to 5..15 and y from 0..20 to -5..15. Negative coordinates are valid.
    EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
    EXPECT_TRUE(Same(Box(r), RECT{5, -5, 15, 15}));
    const RECT sameRect{5, -5, 15, 15};
    HRGN same = CreateRectRgnIndirect(&sameRect);
    EXPECT_TRUE(EqualRgn(r, same));
    SetRectRgn(same, 0, 0, 0, 0);
    EXPECT_FALSE(EqualRgn(r, same));
    EXPECT_EQ(Type(same), NULLREGION);
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
    DeleteObject(r);
    DeleteObject(same);
}

TEST(GdiRegion, RoundRectCoversTheWindowWithRoundedCorners)
{
    // The main window's shape: 981 x 601 arguments cover exactly 980 x 600.
    HRGN r = CreateRoundRectRgn(0, 0, 981, 601, 9, 9);
    ASSERT_TRUE(r);
    EXPECT_EQ(Type(r), COMPLEXREGION);
    EXPECT_TRUE(Same(Box(r), RECT{0, 0, 980, 600}));
    // Each corner loses three pixels: the corner itself and its two neighbours along the edges.
    // (1, 1), (2, 0) and (0, 2) are already inside.
    for (POINT corner : {POINT{0, 0}, POINT{979, 0}, POINT{0, 599}, POINT{979, 599}, POINT{1, 0}, POINT{0, 1},
                         POINT{978, 599}})
        EXPECT_FALSE(PtInRegion(r, corner.x, corner.y)) << corner.x << "," << corner.y;
    for (POINT edge : {POINT{490, 0}, POINT{490, 599}, POINT{0, 300}, POINT{979, 300}, POINT{1, 1}, POINT{978, 598},
                       POINT{2, 0}, POINT{0, 2}})
        EXPECT_TRUE(PtInRegion(r, edge.x, edge.y)) << edge.x << "," << edge.y;
    EXPECT_FALSE(PtInRegion(r, 980, 300));
    EXPECT_FALSE(PtInRegion(r, 490, 600));
    // The four corners are mirror images of one another.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The last column is 979 and the last row 599, so 979 - x and 599 - y give the
            // mirrored pixel.
            BOOL tl = PtInRegion(r, x, y);
            EXPECT_EQ(tl, PtInRegion(r, 979 - x, y)) << x << "," << y;
            EXPECT_EQ(tl, PtInRegion(r, x, 599 - y)) << x << "," << y;
            EXPECT_EQ(tl, PtInRegion(r, 979 - x, 599 - y)) << x << "," << y;
        }
    DeleteObject(r);

    // Degenerate ellipses make a plain rectangle; oversized ones clamp.
    HRGN square = CreateRoundRectRgn(0, 0, 11, 11, 0, 0);
    EXPECT_EQ(Type(square), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(square, 0, 0));
    // The ellipse asked for is far larger than the 100 x 10 shape. After clamping, the ends are
    // round but the middle of the top row is still covered.
    HRGN pill = CreateRoundRectRgn(0, 0, 101, 11, 1000, 1000);
    EXPECT_TRUE(Same(Box(pill), RECT{0, 0, 100, 10}));
    EXPECT_FALSE(PtInRegion(pill, 0, 0));
    EXPECT_TRUE(PtInRegion(pill, 50, 0));
    HRGN empty = CreateRoundRectRgn(5, 5, 5, 5, 3, 3);
    EXPECT_EQ(Type(empty), NULLREGION);
    // The width would be 4,000,000,000, more than a signed 32-bit integer holds. The call fails
    // instead of wrapping round.
    EXPECT_EQ(CreateRoundRectRgn(-2000000000, 0, 2000000000, 10, 3, 3), nullptr);
    DeleteObject(square);
    DeleteObject(pill);
    DeleteObject(empty);
}

TEST(GdiRegion, EllipseIsInsideItsBounds)
{
    // As with the rounded rectangle, 21 x 11 arguments cover 20 x 10 pixels. The curve reaches the
    // left side at mid height and leaves the corners of the box out.
    HRGN e = CreateEllipticRgn(0, 0, 21, 11);
    EXPECT_TRUE(Same(Box(e), RECT{0, 0, 20, 10}));
    EXPECT_TRUE(PtInRegion(e, 10, 5));
    EXPECT_TRUE(PtInRegion(e, 0, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_FALSE(PtInRegion(e, 19, 9));
    DeleteObject(e);
}

TEST(GdiRegion, AdoptedRegionHandleIsDeadAfterwards)
{
    HRGN r = CreateRoundRectRgn(0, 0, 50, 40, 9, 9);
    // The cairo region leaves its handle and belongs to the caller, who has to destroy it. The
    // handle is dead from here on, so adopting it again gives null.
    cairo_region_t* owned = veltrano::gdi::AdoptRegion(r);
    ASSERT_TRUE(owned);
    EXPECT_TRUE(cairo_region_contains_point(owned, 25, 20));
    EXPECT_FALSE(cairo_region_contains_point(owned, 0, 0));
    EXPECT_FALSE(DeleteObject(r)) << "the new owner frees it; deleting the handle is harmless";
    EXPECT_EQ(veltrano::gdi::AdoptRegion(r), nullptr);
    cairo_region_destroy(owned);
}

TEST(GdiRegion, FillRgnPaintsTheRegionAtTheViewport)
{
    MemCanvas c(30, 30);
    HRGN r = CreateRoundRectRgn(0, 0, 21, 21, 9, 9);
    // The region is in logical units, so its pixels 0 to 19 are painted at device 5 to 24. Device
    // (5, 5) is its rounded corner, and column 25 is the first one past it.
    SetViewportOrgEx(c.dc, 5, 5, nullptr);
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    EXPECT_TRUE(FillRgn(c.dc, r, green));
    EXPECT_EQ(c.At(15, 15), Opaque(RGB(0, 200, 0)));
    EXPECT_EQ(c.At(5, 5), 0u) << "corner";
    EXPECT_EQ(c.At(15, 5), Opaque(RGB(0, 200, 0)));
    EXPECT_EQ(c.At(25, 15), 0u);
    c.Save("gdi_fillrgn_roundrect");
    EXPECT_FALSE(FillRgn(c.dc, nullptr, green));
    DeleteObject(green);
    DeleteObject(r);
}
