/*
 * Checks the outlines of the plain gauge shapes against points worked out by hand. A test builds a
 * shape on a small rectangle, FiguresOf turns its GDI+ path into figures of on-curve points, and
 * ExpectOneFigure compares them in drawing order. Where points alone do not tell what is painted,
 * as with a ring, Inside hit-tests the path. The last three tests look at fields instead: copies
 * made by Clone, constructor defaults, and the sides and orientation after CloneTransposed.
 */
#include "rendering/ShapesPlain.h"

#include "tests/rendering/ShapesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace GaugeV3;
using namespace shapes_test;
using Gdiplus::RectF;

namespace {

// A tall rectangle tells the axes apart: R = 50, B = 100, centre (30, 60),
// shorter side 40.
const RectF kTall(10, 20, 40, 80);
// The same corner with the sides swapped: R = 90, B = 60, centre (50, 40), shorter side still 40,
// so half of it is 20 on both rectangles.
const RectF kWide(10, 20, 80, 40);

// Order and starting point count, not just the set of points. Consecutive repeats are merged, but
// a last point equal to the first stays: curves that end where they began list it twice, while
// polygons finished by the close flag alone list it once.
void ExpectOneFigure(const GShape& shape, const std::vector<PointF>& knots, bool closed = true)
{
    const std::vector<Figure> figures = FiguresOf(shape);
    ASSERT_EQ(figures.size(), 1u);
    ExpectKnots(figures[0], knots);
    EXPECT_EQ(figures[0].closed, closed);
}

bool Inside(const GShape& shape, float x, float y)
{
    // CreatePath hands over ownership. A null path counts as outside, so a false result can mean
    // either no path or an unfilled point.
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    return path && path->IsVisible(x, y);
}

} // namespace

TEST(PlainShapes, BoxesAndDiamonds)
{
    ExpectOneFigure(GShapeRect(kTall), {{10, 20}, {50, 20}, {50, 100}, {10, 100}});
    ExpectOneFigure(GShapeEllipse(kTall), {{50, 60}, {30, 100}, {10, 60}, {30, 20}, {50, 60}});
    ExpectOneFigure(GShapeDiamond(kTall), {{30, 20}, {50, 60}, {30, 100}, {10, 60}});
    // The kite's wide points lie four fifths down: 20 + 64.
    ExpectOneFigure(GShapeDiamond2(kTall), {{30, 20}, {50, 84}, {30, 100}, {10, 84}});
}

TEST(PlainShapes, RoundIsTheLargestCentredCircle)
{
    ExpectOneFigure(GShapeRound(RectF(0, 0, 100, 40)), {{70, 20}, {50, 40}, {30, 20}, {50, 0}, {70, 20}});
    ExpectOneFigure(GShapeRound(kTall), {{50, 60}, {30, 80}, {10, 60}, {30, 40}, {50, 60}});
}

TEST(PlainShapes, CircleIsARingByTheEvenOddRule)
{
    const GShapeCircle ring(kTall); // inner radius 20 * 0.65 = 13
    const std::vector<Figure> figures = FiguresOf(ring);
    ASSERT_EQ(figures.size(), 2u);
    // The inner figure comes first and is a true circle, 30 ± 13 by 60 ± 13, while the outer one
    // is the ellipse filling the rectangle, with radii 20 and 40.
    ExpectKnots(figures[0], {{43, 60}, {30, 73}, {17, 60}, {30, 47}, {43, 60}});
    ExpectKnots(figures[1], {{50, 60}, {30, 100}, {10, 60}, {30, 20}, {50, 60}});
    // The centre lies within both figures, which cancel under the alternate fill mode; (30, 76) is
    // 16 below it, past the inner radius 13 but within the outer 40.
    EXPECT_FALSE(Inside(ring, 30, 60));
    EXPECT_TRUE(Inside(ring, 30, 76));

    const RectF square(0, 0, 40, 40);
    // Ratio 0: two coincident circles fill as nothing.
    EXPECT_FALSE(Inside(GShapeCircle(square, 0.0), 20, 20));
    EXPECT_FALSE(Inside(GShapeCircle(square, 0.0), 20, 3));
    // Ratio 1: the inner circle has no size and the whole disc is filled.
    EXPECT_TRUE(Inside(GShapeCircle(square, 1.0), 20, 20));
    // Beyond 1 the ring stays a full disc rather than turning inside out.
    EXPECT_TRUE(Inside(GShapeCircle(square, 3.0), 20, 20));
    EXPECT_TRUE(Inside(GShapeCircle(square, 3.0), 20, 37));
}

TEST(PlainShapes, RoundRectCornersFollowTheShorterSide)
{
    // r = 12 % of 40 = 4.8.
    ExpectOneFigure(GShapeRoundRect(kTall), {{50, 24.8f}, {50, 95.2f}, {45.2f, 100}, {14.8f, 100}, {10, 95.2f},
                                             {10, 24.8f}, {14.8f, 20}, {45.2f, 20}, {50, 24.8f}});
    // Zero corners give a rectangle whose arcs have no size; negative ones are
    // treated as zero.
    const std::vector<PointF> box = {{50, 20}, {50, 100}, {10, 100}, {10, 20}, {50, 20}};
    ExpectOneFigure(GShapeRoundRect(kTall, 0), box);
    ExpectOneFigure(GShapeRoundRect(kTall, -5), box);
    // Half the side on a square is a circle of four arcs; more cannot round further.
    const std::vector<PointF> circle = {{40, 20}, {20, 40}, {0, 20}, {20, 0}, {40, 20}};
    // 50 % of 40 is a radius of 20, so the straight edges shrink to nothing and their ends merge;
    // 80 % would be 32 and is held at 20.
    ExpectOneFigure(GShapeRoundRect(RectF(0, 0, 40, 40), 50), circle);
    ExpectOneFigure(GShapeRoundRect(RectF(0, 0, 40, 40), 80), circle);
}

TEST(PlainShapes, RoundRect2HasConcaveCornersCentredOnTheCorners)
{
    const GShapeRoundRect2 shape(kTall, 12);
    ExpectOneFigure(shape, {{50, 95.2f}, {45.2f, 100}, {14.8f, 100}, {10, 95.2f}, {10, 24.8f}, {14.8f, 20},
                            {45.2f, 20}, {50, 24.8f}});
    EXPECT_TRUE(Inside(shape, 30, 60));
    // About 1.4 from the corner (50, 100), against a radius of 4.8; the next point is about 6.4
    // away.
    EXPECT_FALSE(Inside(shape, 49, 99)); // cut away by the bottom-right quarter circle
    EXPECT_TRUE(Inside(shape, 45, 96));  // just outside that circle
}

TEST(PlainShapes, DirectedPolygonsFollowTheirTables)
{
    struct Case {
        const char* name;
        std::unique_ptr<GShape> shape;
        std::vector<PointF> knots;
    };
    // An orientation without a table entry leaves the points at the origin; they merge into one,
    // in a figure that is still closed.
    const PointF o(0, 0);
    // In the wedge rows the first ratio scales half the side across the pointing direction and the
    // second scales that whole side. Wedge up, 20 wide: 0.7 * 10 = 7 gives x = 10 ± 7, and 1.0 *
    // 20 puts the shoulders at y = 20. Swapping exchanges the two offsets: x = 10 ± 20 and y = 7,
    // which reaches outside the rectangle.
    Case cases[] = {
        {"triangle up", std::make_unique<GShapeTriangle>(kTall, 0), {{30, 20}, {50, 100}, {10, 100}}},
        {"triangle down", std::make_unique<GShapeTriangle>(kTall, 1), {{10, 20}, {50, 20}, {30, 100}}},
        {"triangle left", std::make_unique<GShapeTriangle>(kTall, 2), {{10, 60}, {50, 20}, {50, 100}}},
        {"triangle right", std::make_unique<GShapeTriangle>(kTall, 3), {{50, 60}, {10, 100}, {10, 20}}},
        {"triangle other", std::make_unique<GShapeTriangle>(kTall, 4), {o}},
        {"trapezoid default", std::make_unique<GShapeTrapezoid>(RectF(0, 0, 100, 50)),
         {{20, 0}, {80, 0}, {100, 50}, {0, 50}}},
        {"trapezoid down", std::make_unique<GShapeTrapezoid>(kTall, 0.5f, 1), {{10, 20}, {50, 20}, {40, 100}, {20, 100}}},
        // Horizontal forms measure the narrow side on the height: t = 0.6 * 80 / 2.
        {"trapezoid left", std::make_unique<GShapeTrapezoid>(kTall, 0.6f, 2), {{10, 36}, {10, 84}, {50, 100}, {50, 20}}},
        {"trapezoid right", std::make_unique<GShapeTrapezoid>(kTall, 0.6f, 3), {{50, 36}, {50, 84}, {10, 100}, {10, 20}}},
        {"trapezoid other", std::make_unique<GShapeTrapezoid>(kTall, 0.6f, -1), {o}},
        {"wedge up", std::make_unique<GShapeWedge>(RectF(0, 0, 20, 100), 0.7f, 1.0f, 0, 0),
         {{10, 0}, {17, 20}, {20, 100}, {0, 100}, {3, 20}}},
        {"wedge up swapped", std::make_unique<GShapeWedge>(RectF(0, 0, 20, 100), 0.7f, 1.0f, 0, 1),
         {{10, 0}, {30, 7}, {20, 100}, {0, 100}, {-10, 7}}},
        {"wedge default (left)", std::make_unique<GShapeWedge>(RectF(0, 0, 100, 20)),
         {{0, 10}, {20, 17}, {100, 20}, {100, 0}, {20, 3}}},
        // Only a swap flag of exactly 1 swaps.
        {"wedge swap 2", std::make_unique<GShapeWedge>(RectF(0, 0, 100, 20), 0.7f, 1.0f, 2, 2),
         {{0, 10}, {20, 17}, {100, 20}, {100, 0}, {20, 3}}},
        {"wedge down", std::make_unique<GShapeWedge>(kTall, 0.5f, 0.25f, 1, 0),
         {{30, 100}, {40, 90}, {50, 20}, {10, 20}, {20, 90}}},
        {"wedge right", std::make_unique<GShapeWedge>(kTall, 0.5f, 0.25f, 3, 0),
         {{50, 60}, {30, 80}, {10, 100}, {10, 20}, {30, 40}}},
        {"wedge other", std::make_unique<GShapeWedge>(kTall, 0.5f, 0.25f, 9, 0), {o}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOneFigure(*c.shape, c.knots);
    }
    // A figure shrunk to one point has no area, so neither the origin it sits on nor the middle of
    // the rectangle is filled.
    EXPECT_FALSE(Inside(GShapeTriangle(kTall, 4), 0, 0));
    EXPECT_FALSE(Inside(GShapeTriangle(kTall, 4), 30, 60));
}

TEST(PlainShapes, SemiCircular2StandsOnRoundedEnds)
{
    // Corner radius 5: the end circles sit on the middle line.
    ExpectOneFigure(GShapeSemiCircular2(kTall, 0, 5), {{10, 60}, {30, 20}, {50, 60}, {45, 65}, {15, 65}, {10, 60}});
    // Mirrored: the bulge reaches y = 100 and the base lies 5 above the middle line, at 55. The
    // quarter arcs of radius 5 are centred on (15, 60) and (45, 60).
    ExpectOneFigure(GShapeSemiCircular2(kTall, 1, 5), {{50, 60}, {30, 100}, {10, 60}, {15, 55}, {45, 55}, {50, 60}});
    // Sideways the middle line is x = 30: bulging left puts the base at 30 + 5 = 35, bulging right
    // at 30 - 5 = 25.
    ExpectOneFigure(GShapeSemiCircular2(kTall, 2, 5), {{30, 100}, {10, 60}, {30, 20}, {35, 25}, {35, 95}, {30, 100}});
    ExpectOneFigure(GShapeSemiCircular2(kTall, 3, 5), {{30, 20}, {50, 60}, {30, 100}, {25, 95}, {25, 25}, {30, 20}});
    // A negative radius is a sharp base.
    ExpectOneFigure(GShapeSemiCircular2(kTall, 0, -3), {{10, 60}, {30, 20}, {50, 60}, {10, 60}});
    // An unknown orientation gives no figure here, unlike the directed polygons, which give one
    // collapsed to the origin.
    EXPECT_TRUE(FiguresOf(GShapeSemiCircular2(kTall, 7, 5)).empty());
}

TEST(PlainShapes, SemiCircularAndRectRoundsOneEnd)
{
    // The end radius is half the width, 20, so the straight sides stop at 100 - 20 = 80 for a
    // round bottom and begin at 20 + 20 = 40 for a round top.
    ExpectOneFigure(GShapeSemiCircularAndRect(kTall, 0),
                    {{10, 80}, {10, 20}, {50, 20}, {50, 80}, {30, 100}, {10, 80}});
    ExpectOneFigure(GShapeSemiCircularAndRect(kTall, 1),
                    {{50, 40}, {50, 100}, {10, 100}, {10, 40}, {30, 20}, {50, 40}});
    // Orientations 2 and 3 round the right and left ends, taking half the height as radius: 90 -
    // 20 = 70 and 10 + 20 = 30.
    ExpectOneFigure(GShapeSemiCircularAndRect(kWide, 2), {{10, 20}, {10, 60}, {70, 60}, {90, 40}, {70, 20}});
    ExpectOneFigure(GShapeSemiCircularAndRect(kWide, 3), {{90, 20}, {90, 60}, {30, 60}, {10, 40}, {30, 20}});
    // Orientation 4 rounds both ends and matches the capsule on the same rectangle point for
    // point.
    ExpectOneFigure(GShapeSemiCircularAndRect(kTall, 4),
                    {{10, 40}, {30, 20}, {50, 40}, {50, 80}, {30, 100}, {10, 80}});
    EXPECT_TRUE(FiguresOf(GShapeSemiCircularAndRect(kTall, 5)).empty());
}

TEST(PlainShapes, CustomNeedleBodyIsLeftOpenOnItsFirstPoint)
{
    // L = 80 - 20 = 60, tip half-width 10, shoulders at 0.65 L from the flat end.
    ExpectOneFigure(GShapeCustom(kTall),
                    {{10, 80}, {10, 59}, {20, 20}, {40, 20}, {50, 59}, {50, 80}, {30, 100}, {10, 80}}, false);
    // Upside down: the shoulders lie 0.65 * 60 = 39 from the flat end, now at y = 100, so at 61.
    // The final arc comes back to the first point, yet no close flag is expected.
    ExpectOneFigure(GShapeCustom(kTall, 0.5f, 0.65f, 1),
                    {{50, 40}, {50, 61}, {40, 100}, {20, 100}, {10, 61}, {10, 40}, {30, 20}, {50, 40}}, false);
    EXPECT_TRUE(FiguresOf(GShapeCustom(kTall, 0.5f, 0.65f, 2)).empty());
}

TEST(PlainShapes, CapsuleRunsAlongTheLongerSide)
{
    ExpectOneFigure(GShapeCapsule(kTall), {{10, 40}, {30, 20}, {50, 40}, {50, 80}, {30, 100}, {10, 80}});
    ExpectOneFigure(GShapeCapsule(kWide), {{30, 60}, {10, 40}, {30, 20}, {70, 20}, {90, 40}, {70, 60}});
    // A square is not taller than wide: the horizontal form, one circle.
    ExpectOneFigure(GShapeCapsule(RectF(0, 0, 40, 40)), {{20, 40}, {0, 20}, {20, 0}, {40, 20}, {20, 40}});
}

TEST(PlainShapes, OctagonCutsCornersByTheShorterSide)
{
    // c = 0.12 * 40 = 4.8; the first point is repeated.
    ExpectOneFigure(GShapeOctagon(kTall), {{14.8f, 20}, {10, 24.8f}, {10, 95.2f}, {14.8f, 100}, {45.2f, 100},
                                           {50, 95.2f}, {50, 24.8f}, {45.2f, 20}, {14.8f, 20}});
}

TEST(PlainShapes, CloneCopiesClassRectangleAndParameters)
{
    // Every parameter differs from the constructor's default, so a field the copy misses would
    // show.
    GShapeWedge wedge(kTall, 0.3f, 0.4f, 1, 1);
    std::unique_ptr<GShape> copy(wedge.Clone());
    auto* w = dynamic_cast<GShapeWedge*>(copy.get());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Equals(kTall));
    EXPECT_EQ(w->m_shoulderWidthRatio, 0.3f);
    EXPECT_EQ(w->m_shoulderDistanceRatio, 0.4f);
    EXPECT_EQ(w->m_orientation, 1);
    EXPECT_EQ(w->m_swap, 1);

    std::unique_ptr<GShape> ring(GShapeCircle(kTall, 0.2).Clone());
    ASSERT_NE(dynamic_cast<GShapeCircle*>(ring.get()), nullptr);
    EXPECT_EQ(static_cast<GShapeCircle*>(ring.get())->m_ringRatio, 0.2);
}

TEST(PlainShapes, DefaultsOfTheConstructors)
{
    EXPECT_EQ(GShapeCircle().m_ringRatio, 0.35);
    EXPECT_EQ(GShapeRoundRect().m_cornerPercent, 12.0f);
    EXPECT_EQ(GShapeTriangle().m_orientation, 0);
    EXPECT_EQ(GShapeTrapezoid().m_narrowRatio, 0.6f);
    EXPECT_EQ(GShapeTrapezoid().m_orientation, 0);
    const GShapeWedge wedge;
    EXPECT_EQ(wedge.m_shoulderWidthRatio, 0.7f);
    EXPECT_EQ(wedge.m_shoulderDistanceRatio, 1.0f);
    EXPECT_EQ(wedge.m_orientation, 2);
    EXPECT_EQ(wedge.m_swap, 0);
    EXPECT_EQ(GShapeSemiCircularAndRect().m_orientation, 0);
    EXPECT_EQ(GShapeCustom().m_taperFraction, 0.65f);
    EXPECT_EQ(GShapeOctagon().m_cornerCutRatio, 0.12f);
    EXPECT_TRUE(GShapeRect().Equals(RectF(0, 0, 0, 0)));
}

TEST(PlainShapes, TransposedClonesTurnHorizontalOrientationsVertical)
{
    // Orientation before -> after for the four directed classes.
    const int turns[][2] = {{0, 2}, {1, 3}, {2, 2}, {3, 3}, {4, 4}, {-1, -1}};
    const RectF rc(1, 2, 10, 30);
    for (const auto& t : turns) {
        SCOPED_TRACE(t[0]);
        std::unique_ptr<GShape> shapes[] = {
            std::make_unique<GShapeTriangle>(rc, t[0]),
            std::make_unique<GShapeTrapezoid>(rc, 0.6f, t[0]),
            std::make_unique<GShapeWedge>(rc, 0.7f, 1.0f, t[0], 0),
            std::make_unique<GShapeSemiCircularAndRect>(rc, t[0]),
        };
        for (const auto& s : shapes) {
            std::unique_ptr<GShape> turned(s->CloneTransposed());
            ASSERT_NE(turned, nullptr);
            EXPECT_TRUE(turned->Equals(RectF(1, 2, 30, 10)));
            // A value that stands nowhere in the table, so a copy of an unexpected class fails the
            // comparison below.
            int orientation = -2;
            if (auto* p = dynamic_cast<GShapeTriangle*>(turned.get()))
                orientation = p->m_orientation;
            else if (auto* p = dynamic_cast<GShapeTrapezoid*>(turned.get()))
                orientation = p->m_orientation;
            else if (auto* p = dynamic_cast<GShapeWedge*>(turned.get()))
                orientation = p->m_orientation;
            else if (auto* p = dynamic_cast<GShapeSemiCircularAndRect*>(turned.get()))
                orientation = p->m_orientation;
            EXPECT_EQ(orientation, t[1]);
        }
    }

    // Twice: the orientation stays vertical and the rectangle returns.
    std::unique_ptr<GShape> once(GShapeTriangle(RectF(0, 0, 10, 30), 0).CloneTransposed());
    std::unique_ptr<GShape> twice(once->CloneTransposed());
    // 0 became 2 on the first turn and 2 stays 2, so turning twice does not restore the
    // orientation.
    EXPECT_EQ(static_cast<GShapeTriangle*>(twice.get())->m_orientation, 2);
    EXPECT_TRUE(twice->Equals(RectF(0, 0, 10, 30)));

    // Other shapes only swap the sides and keep their parameters and class.
    std::unique_ptr<GShape> rr(GShapeRoundRect(RectF(5, 6, 10, 30), 20).CloneTransposed());
    auto* r = dynamic_cast<GShapeRoundRect*>(rr.get());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Equals(RectF(5, 6, 30, 10)));
    EXPECT_EQ(r->m_cornerPercent, 20.0f);
    std::unique_ptr<GShape> sc(GShapeSemiCircular2(RectF(5, 6, 10, 30), 1, 4).CloneTransposed());
    EXPECT_EQ(static_cast<GShapeSemiCircular2*>(sc.get())->m_orientation, 1);
}
