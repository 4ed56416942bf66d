// The geometry types: edges, empty rectangles and point arithmetic.

#include "platform/mfc/AfxTypes.h"

#include <gtest/gtest.h>

namespace {

// Checks rectangle, point and size arithmetic against coordinates worked out by hand. Hit tests
// run from a table of points, while the other tests often carry one variable through several
// operations, so an expectation can depend on every change made before it and steps can't be
// reordered or removed alone.
struct PtCase {
    POINT p;
    BOOL inside;
};

} // namespace

TEST(AfxTypes, PtInRectKeepsRightAndBottomOutside)
{
    const CRect r(10, 20, 30, 40);
    const PtCase cases[] = {
        {{10, 20}, TRUE}, {{29, 39}, TRUE}, {{30, 25}, FALSE}, {{15, 40}, FALSE}, {{9, 25}, FALSE}, {{15, 19}, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 5))) << "an empty rectangle holds no point";
}

TEST(AfxTypes, IntersectAndUnion)
{
    // Starts with values that match no expected result, so a call that left the target untouched
    // would show. The overlap takes the larger left and top, max(0, 5) = 5 and max(0, -5) = 0, and
    // the smaller right and bottom, 10 and 6.
    CRect out(1, 2, 3, 4);
    EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, -5, 20, 6)));
    EXPECT_EQ(out, CRect(5, 0, 10, 6));
    // Touching edges do not overlap: the result is empty and all zero.
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(out.IsRectNull());

    EXPECT_TRUE(out.UnionRect(CRect(0, 0, 2, 2), CRect(5, -1, 6, 1)));
    EXPECT_EQ(out, CRect(0, -1, 6, 2));
    // An empty operand does not stretch the union.
    EXPECT_TRUE(out.UnionRect(CRect(3, 3, 3, 3), CRect(5, 5, 7, 8)));
    EXPECT_EQ(out, CRect(5, 5, 7, 8));
    // Both operands are empty: the second has right 2 below left 4, and its positive height does
    // not rescue it.
    EXPECT_FALSE(out.UnionRect(CRect(), CRect(4, 4, 2, 9)));
    EXPECT_TRUE(out.IsRectNull());

    EXPECT_EQ(CRect(0, 0, 10, 10) & CRect(4, 4, 20, 20), CRect(4, 4, 10, 10));
    EXPECT_EQ(CRect(0, 0, 1, 1) | CRect(4, 4, 5, 5), CRect(0, 0, 5, 5));
}

TEST(AfxTypes, SizingOffsetAndCentre)
{
    CRect r(10, 10, 50, 30);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 20);
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, CRect(12, 13, 48, 27));
    // The four amounts belong to left, top, right and bottom in turn: 12 - 1, 13 - 2, 48 + 3, 27 +
    // 4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(11, 11, 51, 31));
    r.DeflateRect(CRect(1, 1, 1, 1));
    EXPECT_EQ(r, CRect(12, 12, 50, 30));
    r.OffsetRect(-20, 5);
    EXPECT_EQ(r, CRect(-8, 17, 30, 35));
    EXPECT_EQ(r.CenterPoint(), CPoint(11, 26));
    // The sum -5 halves to -2; rounding down would give -3.
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2)) << "midpoints round toward zero";
    EXPECT_EQ(r.TopLeft(), CPoint(-8, 17));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 35));
    EXPECT_EQ(r.Size(), CSize(38, 18));
    EXPECT_TRUE(CRect(3, 3, 2, 9).IsRectEmpty());

    // A CRect passes as the platform's rectangle pointer.
    LPCRECT raw = r;
    EXPECT_EQ(raw->left, -8);
}

TEST(AfxTypes, PointArithmetic)
{
    CPoint a(10, 20);
    const CPoint b(3, -4);
    EXPECT_EQ(a - b, CSize(7, 24)) << "a point minus a point is a size";
    EXPECT_EQ(a + CSize(1, 2), CPoint(11, 22));
    EXPECT_EQ(a - CSize(1, 2), CPoint(9, 18));
    EXPECT_EQ(a + b, CPoint(13, 16));
    EXPECT_EQ(-b, CPoint(-3, 4));
    a += CSize(5, 5);
    a -= CPoint(1, 1);
    EXPECT_EQ(a, CPoint(14, 24));
    a.Offset(1, -1);
    EXPECT_EQ(a, CPoint(15, 23));
    EXPECT_EQ(CRect(0, 0, 4, 4) + CPoint(2, 3), CRect(2, 3, 6, 7));
    EXPECT_EQ(CRect(2, 3, 6, 7) - CPoint(2, 3), CRect(0, 0, 4, 4));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
}
