/*
 * Tests path building, queries, flattening and hit testing by reading back the stored points and
 * type bytes. The helpers copy both arrays out of a path, and the tests compare them with literal
 * lists: type 0 starts a figure, 1 is a line point, 3 a Bezier point, and the 0x80 bit closes the
 * figure. Much of the checking concerns joins, since whether a new segment continues the current
 * figure shows up only in the type of its first point.
 */
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Gdiplus;

namespace {

// Sizes the buffer from the path's own count, and skips the call when there are no points to
// fetch.
std::vector<PointF> PointsOf(const GraphicsPath& p)
{
    std::vector<PointF> pts(size_t(p.GetPointCount()));
    if (!pts.empty()) {
        EXPECT_EQ(p.GetPathPoints(pts.data(), INT(pts.size())), Ok);
    }
    return pts;
}

// Widens each byte to int so that lists compare with plain integer literals and failures print as
// numbers instead of characters.
std::vector<int> TypesOf(const GraphicsPath& p)
{
    std::vector<BYTE> t(size_t(p.GetPointCount()));
    if (!t.empty()) {
        EXPECT_EQ(p.GetPathTypes(t.data(), INT(t.size())), Ok);
    }
    return std::vector<int>(t.begin(), t.end());
}

// The size check must come first: it returns on a mismatch and so keeps the indexing below within
// both vectors.
void ExpectPoints(const GraphicsPath& p, const std::vector<PointF>& expected, float tol = 1e-3f)
{
    auto pts = PointsOf(p);
    ASSERT_EQ(pts.size(), expected.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].X, expected[i].X, tol) << "point " << i;
        EXPECT_NEAR(pts[i].Y, expected[i].Y, tol) << "point " << i;
    }
}

} // namespace

// One row of the arc table. The expected list holds the start point followed by three points for
// each Bezier piece, or a single point for a box with no width.
struct ArcCase {
    const char* name;
    RectF box;
    REAL start, sweep;
    std::vector<PointF> expected;
};

class PathArc : public testing::TestWithParam<ArcCase> {};

TEST_P(PathArc, MatchesBezierConstruction)
{
    const ArcCase& c = GetParam();
    GraphicsPath p;
    ASSERT_EQ(p.AddArc(c.box, c.start, c.sweep), Ok);
    ExpectPoints(p, c.expected);
    auto types = TypesOf(p);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types[0], PathPointTypeStart);
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i], PathPointTypeBezier);
}

// A quarter circle of radius 50 puts its controls 0.5523·50 = 27.614 from the end points, giving
// 77.614 on one side and 22.386 on the other. In the 45° ellipse case the end must satisfy 100·cos
// t = 50·sin t, so tan t = 2, and the point is (100 + 44.721, 50 + 44.721). A box without width
// collapses to its centre: (10, 20 + 30/2) = (10, 35). The lambda turns the row's name into the
// test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, PathArc,
    testing::Values(
        ArcCase{"QuarterCircle", RectF(0, 0, 100, 100), 0, 90,
                {{100, 50}, {100, 77.614f}, {77.614f, 100}, {50, 100}}},
        ArcCase{"NegativeSweep", RectF(0, 0, 100, 100), 0, -90,
                {{100, 50}, {100, 22.386f}, {77.614f, 0}, {50, 0}}},
        ArcCase{"OddAngles", RectF(0, 0, 100, 100), 30, 45,
                {{93.301f, 75}, {86.671f, 86.484f}, {75.75f, 94.864f}, {62.941f, 98.296f}}},
        // On an ellipse the angles are geometric: the 45° end lies on the
        // diagonal through the centre (x − 100 = y − 50).
        ArcCase{"EllipseGeometricAngle", RectF(0, 0, 200, 100), 0, 45,
                {{200, 50}, {200, 68.939f}, {178.6f, 86.252f}, {144.721f, 94.721f}}},
        ArcCase{"EllipseNegative", RectF(0, 0, 200, 100), -30, -60,
                {{165.465f, 12.204f}, {147.288f, 4.332f}, {124.047f, 0}, {100, 0}}},
        ArcCase{"NegativeBoxNormalised", RectF(100, 100, -100, -100), 0, 90,
                {{100, 50}, {100, 77.614f}, {77.614f, 100}, {50, 100}}},
        ArcCase{"ZeroSizeBox", RectF(10, 20, 0, 0), 45, 90, {{10, 20}}},
        ArcCase{"ZeroWidthBox", RectF(10, 20, 0, 30), 0, 90, {{10, 35}}},
        ArcCase{"HalfTurnTwoQuarters", RectF(0, 0, 100, 100), 0, 180,
                {{100, 50}, {100, 77.614f}, {77.614f, 100}, {50, 100}, {22.386f, 100}, {0, 77.614f}, {0, 50}}},
        // 100° is a quarter then the 10° remainder.
        ArcCase{"QuarterThenRemainder", RectF(0, 0, 100, 100), 0, 100,
                {{100, 50}, {100, 77.614f}, {77.614f, 100}, {50, 100}, {47.089f, 100}, {44.184f, 99.746f},
                 {41.318f, 99.240f}}}),
    [](const testing::TestParamInfo<ArcCase>& i) { return std::string(i.param.name); });

TEST(PathArcTurns, SweepBeyondOneTurnIsClampedToAFullCircle)
{
    for (REAL sweep : {360.0f, 400.0f, -720.0f}) {
        GraphicsPath p;
        ASSERT_EQ(p.AddArc(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, sweep), Ok);
        auto pts = PointsOf(p);
        // A full turn is four quarters: one start point plus 4·3 Bezier points.
        ASSERT_EQ(pts.size(), 13u) << sweep;
        EXPECT_NEAR(pts.back().X, 100, 1e-3) << sweep;
        EXPECT_NEAR(pts.back().Y, 50, 1e-3) << sweep;
        // Halfway round is the opposite side.
        EXPECT_NEAR(pts[6].X, 0, 1e-3) << sweep;
        // Index 3 ends the first quarter, so it tells the direction apart: the bottom (y = 100)
        // for a positive sweep, the top (y = 0) for a negative one.
        EXPECT_NEAR(pts[3].Y, sweep > 0 ? 100 : 0, 1e-3) << sweep;
    }
}

TEST(PathArcTurns, NonFiniteInputIsRefusedAndChangesNothing)
{
    GraphicsPath p;
    p.AddLine(0, 0, 1, 1);
    EXPECT_EQ(p.AddArc(0.0f, 0.0f, 10.0f, 10.0f, NAN, 90.0f), InvalidParameter);
    EXPECT_EQ(p.AddArc(0.0f, 0.0f, INFINITY, 10.0f, 0.0f, 90.0f), InvalidParameter);
    EXPECT_EQ(p.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(p.GetLastStatus(), Ok);
    // Only the two points of the line remain; the refused arcs added none.
    EXPECT_EQ(p.GetPointCount(), 2);
}

TEST(PathFigures, ConsecutiveSegmentsOfOneFigureAreJoined)
{
    GraphicsPath p;
    p.AddLine(0, 0, 10, 0);
    p.AddArc(0.0f, 0.0f, 20.0f, 20.0f, 0.0f, 90.0f);
    p.AddLine(5, 30, 0, 30);
    p.CloseFigure();
    p.AddLine(50, 50, 60, 60);
    // The arc's start point is stored as a line point (the third entry), which draws the
    // connecting line from (10, 0) to (20, 10). CloseFigure adds 0x80 to the last point, and the
    // line after it therefore begins with a new 0.
    EXPECT_EQ(TypesOf(p), (std::vector<int>{0, 1, 1, 3, 3, 3, 1, 0x81, 0, 1}));

    // StartFigure ends the figure without closing it.
    GraphicsPath q;
    q.AddLine(0, 0, 1, 0);
    q.StartFigure();
    q.AddLine(5, 5, 6, 6);
    EXPECT_EQ(TypesOf(q), (std::vector<int>{0, 1, 0, 1}));
    // Closing reaches back to the earlier figure too, not just the current one.
    q.CloseAllFigures();
    EXPECT_EQ(TypesOf(q), (std::vector<int>{0, 0x81, 0, 0x81}));
}

TEST(PathFigures, ClosedShapesAreFiguresOfTheirOwn)
{
    GraphicsPath p;
    p.AddLine(0, 0, 5, 5);
    p.AddRectangle(RectF(10, 20, 30, 40));
    ExpectPoints(p, {{0, 0}, {5, 5}, {10, 20}, {40, 20}, {40, 60}, {10, 60}});
    // The open line before the rectangle keeps its plain 1: adding a closed shape ends that figure
    // but does not close it.
    EXPECT_EQ(TypesOf(p), (std::vector<int>{0, 1, 0, 1, 1, 0x81}));

    GraphicsPath e;
    ASSERT_EQ(e.AddEllipse(0.0f, 0.0f, 100.0f, 50.0f), Ok);
    // The last point repeats the first, and its type 0x83 is a Bezier point with the close bit.
    // Vertical controls sit 0.5523·25 = 13.807 from the middle, hence 38.807 and 11.193.
    ExpectPoints(e, {{100, 25}, {100, 38.807f}, {77.614f, 50}, {50, 50}, {22.386f, 50}, {0, 38.807f}, {0, 25},
                     {0, 11.193f}, {22.386f, 0}, {50, 0}, {77.614f, 0}, {100, 11.193f}, {100, 25}});
    auto types = TypesOf(e);
    EXPECT_EQ(types.front(), 0);
    EXPECT_EQ(types.back(), 0x83);

    // A degenerate polygon is accepted as a closed figure; too few points are not.
    GraphicsPath d;
    PointF zero[4] = {};
    EXPECT_EQ(d.AddPolygon(zero, 4), Ok);
    EXPECT_EQ(TypesOf(d), (std::vector<int>{0, 1, 1, 0x81}));
    // The refusal must leave the first polygon's four points alone.
    EXPECT_EQ(d.AddPolygon(zero, 2), InvalidParameter);
    EXPECT_EQ(d.GetPointCount(), 4);

    GraphicsPath pie;
    ASSERT_EQ(pie.AddPie(0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 90.0f), Ok);
    // The pie starts at the centre and runs a line to the arc's start; the side back to the centre
    // has no point of its own and comes from the close bit.
    ExpectPoints(pie, {{50, 50}, {100, 50}, {100, 77.614f}, {77.614f, 100}, {50, 100}});
    EXPECT_EQ(TypesOf(pie), (std::vector<int>{0, 1, 3, 3, 0x83}));
}

TEST(PathCurves, CardinalSplineControlPoints)
{
    PointF pts[3] = {{0, 0}, {50, 20}, {100, 0}};
    GraphicsPath def, half, zero;
    ASSERT_EQ(def.AddCurve(pts, 3), Ok);
    ASSERT_EQ(half.AddCurve(pts, 3, 0.5f), Ok);
    // Each control lies tension/3 of the way along the line between the neighbouring points. At
    // the middle point that is (100 − 0)·0.5/3 = 16.667, giving 33.333 and 66.667. An end point
    // stands in for its missing neighbour, so the first control is (50, 20)/6 = (8.333, 3.333).
    std::vector<PointF> expected = {{0, 0},   {8.333f, 3.333f}, {33.333f, 20}, {50, 20},
                                    {66.667f, 20}, {91.667f, 3.333f}, {100, 0}};
    ExpectPoints(def, expected);
    ExpectPoints(half, expected);
    EXPECT_EQ(TypesOf(def), (std::vector<int>{0, 3, 3, 3, 3, 3, 3}));

    // Tension 0 gives straight segments: controls on the points themselves.
    ASSERT_EQ(zero.AddCurve(pts, 3, 0.0f), Ok);
    ExpectPoints(zero, {{0, 0}, {0, 0}, {50, 20}, {50, 20}, {50, 20}, {100, 0}, {100, 0}});

    // The three points give three segments, the last returning to the start: 1 + 3·3 = 10 points.
    // The first control is ((50 − 100)/6, (20 − 0)/6) = (−8.333, 3.333).
    GraphicsPath closed;
    ASSERT_EQ(closed.AddClosedCurve(pts, 3), Ok);
    // Closed curves wrap: the first control uses the last point as predecessor.
    ExpectPoints(closed, {{0, 0}, {-8.333f, 3.333f}, {33.333f, 20}, {50, 20}, {66.667f, 20}, {108.333f, 3.333f},
                          {100, 0}, {91.667f, -3.333f}, {8.333f, -3.333f}, {0, 0}});
    EXPECT_EQ(TypesOf(closed).back(), 0x83);

    GraphicsPath bad;
    // An open curve needs at least two points and a closed one three. A NaN in a later point must
    // also refuse the whole call, leaving the path empty.
    EXPECT_EQ(bad.AddCurve(pts, 1), InvalidParameter);
    EXPECT_EQ(bad.AddClosedCurve(pts, 2), InvalidParameter);
    PointF nan[2] = {{0, 0}, {NAN, 1}};
    EXPECT_EQ(bad.AddCurve(nan, 2), InvalidParameter);
    EXPECT_EQ(bad.GetPointCount(), 0);
}

TEST(PathCurves, CurveAndBezierJoinAnOpenFigure)
{
    PointF pts[2] = {{10, 0}, {20, 0}};
    GraphicsPath p;
    p.AddLine(0, 0, 5, 0);
    p.AddCurve(pts, 2);
    p.AddBezier(PointF(30, 0), PointF(31, 1), PointF(32, 1), PointF(33, 0));
    // The curve and the Bezier each store their start as a line point, so both hang on to the open
    // figure: 1, 3, 3, 3 twice after the first line.
    EXPECT_EQ(TypesOf(p), (std::vector<int>{0, 1, 1, 3, 3, 3, 1, 3, 3, 3}));
    PointF three[3] = {};
    // Beziers need a start plus three points per segment, and three points fall one short.
    EXPECT_EQ(p.AddBeziers(three, 3), InvalidParameter);
}

TEST(PathAddPath, ConnectJoinsFirstFigureUnconnectCopiesFigures)
{
    GraphicsPath src;
    src.AddLine(10, 10, 20, 10);
    src.AddRectangle(RectF(0, 0, 5, 5));

    GraphicsPath open;
    open.AddLine(0, 0, 1, 0);
    GraphicsPath joined(open), separate(open);
    ASSERT_EQ(joined.AddPath(&src, TRUE), Ok);
    ASSERT_EQ(separate.AddPath(&src, FALSE), Ok);
    // Only the first copied figure changes: its leading 0 becomes 1. The rectangle after it keeps
    // its own start in both results.
    EXPECT_EQ(TypesOf(joined), (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 0x81}));
    EXPECT_EQ(TypesOf(separate), (std::vector<int>{0, 1, 0, 1, 0, 1, 1, 0x81}));

    // Connecting to a closed figure cannot join.
    GraphicsPath closed;
    closed.AddRectangle(RectF(0, 0, 1, 1));
    closed.AddPath(&src, TRUE);
    // Index 4 is the first copied point, right after the rectangle's four.
    EXPECT_EQ(TypesOf(closed)[4], 0);

    // After a copied closed figure the next line starts a new figure.
    separate.AddLine(7, 7, 8, 8);
    EXPECT_EQ(TypesOf(separate)[8], 0);

    // A path may add itself.
    GraphicsPath self;
    self.AddRectangle(RectF(0, 0, 1, 1));
    // Here the source grows while it is being copied, so the copy must take exactly the original
    // four points.
    ASSERT_EQ(self.AddPath(&self, FALSE), Ok);
    EXPECT_EQ(self.GetPointCount(), 8);
    EXPECT_EQ(self.AddPath(nullptr, FALSE), InvalidParameter);
}

TEST(PathQueries, BoundsIncludeControlPointsAndFollowTheMatrix)
{
    GraphicsPath p;
    p.AddBezier(PointF(0, 0), PointF(0, 100), PointF(100, 100), PointF(100, 0));
    RectF b;
    ASSERT_EQ(p.GetBounds(&b), Ok);
    // The curve itself only climbs to y = 75 at its middle; a height of 100 shows that the control
    // points are counted.
    EXPECT_TRUE(b.Equals(RectF(0, 0, 100, 100)));

    Matrix m;
    m.Translate(10, 20);
    m.Scale(2, 1);
    ASSERT_EQ(p.GetBounds(&b, &m), Ok);
    // The scale applies first: x runs from 0·2 + 10 to 100·2 + 10, and y from 20 to 120.
    EXPECT_TRUE(b.Equals(RectF(10, 20, 200, 100)));

    GraphicsPath empty;
    ASSERT_EQ(empty.GetBounds(&b), Ok);
    // An empty path has valid, zero bounds, whereas asking it for a last point is an error.
    EXPECT_TRUE(b.Equals(RectF(0, 0, 0, 0)));
    EXPECT_EQ(empty.GetBounds(nullptr), InvalidParameter);

    PointF last;
    EXPECT_EQ(empty.GetLastPoint(&last), InvalidParameter);
    ASSERT_EQ(p.GetLastPoint(&last), Ok);
    EXPECT_TRUE(last.Equals(PointF(100, 0)));

    PointF small[2];
    EXPECT_EQ(p.GetPathPoints(small, 2), InsufficientBuffer);
}

TEST(PathQueries, TransformMovesPointsOrRefusesOverflow)
{
    GraphicsPath p(FillModeWinding);
    p.AddRectangle(RectF(0, 0, 10, 10));
    Matrix m;
    m.RotateAt(90, PointF(5, 5));
    ASSERT_EQ(p.Transform(&m), Ok);
    // Corner (0, 0) is (−5, −5) from the centre, turns to (5, −5) and lands on (10, 0). Point
    // order is kept.
    ExpectPoints(p, {{10, 0}, {10, 10}, {0, 10}, {0, 0}});

    Matrix huge(1e30f, 0, 0, 1e30f, 0, 0);
    GraphicsPath far;
    far.AddLine(1e20f, 0.0f, 2e20f, 0.0f);
    EXPECT_EQ(far.Transform(&huge), InvalidParameter);
    // Floats near 1e20 are about 9e12 apart, so the tolerance has to be scaled up to match.
    ExpectPoints(far, {{1e20f, 0}, {2e20f, 0}}, 1e14f);
    EXPECT_EQ(far.Transform(nullptr), InvalidParameter);

    GraphicsPath* c = p.Clone();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetFillMode(), FillModeWinding);
    EXPECT_EQ(PointsOf(*c).size(), 4u);
    delete c;
}

TEST(PathQueries, FlattenReplacesBeziersWithinTolerance)
{
    GraphicsPath p;
    p.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    ASSERT_EQ(p.Flatten(nullptr, 0.25f), Ok);
    auto pts = PointsOf(p);
    auto types = TypesOf(p);
    // The unflattened ellipse has 13 points, so more than that means the curves were really split.
    ASSERT_GT(pts.size(), 13u);
    EXPECT_EQ(types.front(), 0);
    EXPECT_EQ(types.back(), 0x81);
    // The mask drops the close bit, which the last point still carries.
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i] & 7, 1);
    for (size_t i = 0; i < pts.size(); ++i) {
        double r = std::hypot(pts[i].X - 50.0, pts[i].Y - 50.0);
        EXPECT_NEAR(r, 50, 0.25) << i;
        // Chord midpoints stay within the flatness of the circle, too.
        const PointF& n = pts[(i + 1) % pts.size()];
        // A chord's middle lies inside the circle, so only a lower limit matters; 0.3 is the
        // flatness of 0.25 plus some slack.
        double mid = std::hypot((pts[i].X + n.X) / 2 - 50.0, (pts[i].Y + n.Y) / 2 - 50.0);
        EXPECT_GT(mid, 50 - 0.3) << i;
    }
    // The flatness must be greater than zero.
    EXPECT_EQ(p.Flatten(nullptr, 0.0f), InvalidParameter);
}

// A ring of two concentric circles: the hole is outside under alternate and
// inside under winding (both circles run the same way).
struct RingProbe {
    PointF at;
    BOOL alternate, winding;
};

TEST(PathHitTest, RingUnderBothFillModes)
{
    GraphicsPath ring;
    ring.AddEllipse(0.0f, 0.0f, 100.0f, 100.0f);
    ring.AddEllipse(25.0f, 25.0f, 50.0f, 50.0f);
    // The hole lies inside both circles: two crossings are even, so alternate leaves it out, while
    // a winding count of two is not zero. (2, 2) is about 67.9 from the centre, beyond the radius
    // of 50.
    const RingProbe probes[] = {
        {{50, 50}, FALSE, TRUE},  // the hole
        {{10, 50}, TRUE, TRUE},   // the band
        {{90, 50}, TRUE, TRUE},   // the band
        {{2, 2}, FALSE, FALSE},   // corner of the box, outside the circle
        {{150, 50}, FALSE, FALSE},
    };
    for (const auto& pr : probes) {
        ring.SetFillMode(FillModeAlternate);
        EXPECT_EQ(ring.IsVisible(pr.at), pr.alternate) << pr.at.X << "," << pr.at.Y;
        ring.SetFillMode(FillModeWinding);
        EXPECT_EQ(ring.IsVisible(pr.at), pr.winding) << pr.at.X << "," << pr.at.Y;
    }
    // A NaN coordinate gives FALSE instead of an error.
    EXPECT_FALSE(ring.IsVisible(NAN, 50.0f));
}

TEST(PathHitTest, OpenFiguresCountAsClosedAndEdgesAreHalfOpen)
{
    GraphicsPath tri;
    tri.AddLine(0, 0, 100, 0);
    tri.AddLine(100, 0, 0, 100); // left open
    // The missing side from (0, 100) to (0, 0) is implied. Points inside satisfy x + y < 100: 20
    // passes and 120 fails.
    EXPECT_TRUE(tri.IsVisible(10, 10));
    EXPECT_FALSE(tri.IsVisible(60, 60));

    GraphicsPath sq;
    sq.AddRectangle(RectF(0, 0, 10, 10));
    // Left and top edges belong to the shape, right and bottom edges do not, so squares laid side
    // by side share no points.
    EXPECT_TRUE(sq.IsVisible(0, 0));
    EXPECT_TRUE(sq.IsVisible(0, 5));
    EXPECT_TRUE(sq.IsVisible(5, 0));
    EXPECT_FALSE(sq.IsVisible(10, 5));
    EXPECT_FALSE(sq.IsVisible(5, 10));
    EXPECT_FALSE(sq.IsVisible(9.999f, 10.0f));
    EXPECT_TRUE(sq.IsVisible(9.999f, 9.999f));
}
