#include "rendering/ShapesDial.h"

#include "tests/rendering/ShapesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace GaugeV3;
using namespace shapes_test;
using Gdiplus::RectF;

namespace {

const RectF kDial(0, 0, 100, 100); // centre (50, 50), radius 50

// The point at dial angle a (0 straight down, clockwise) and distance d from the
// dial centre.
PointF Dial(double a, double d)
{
    const double rad = a * M_PI / 180.0;
    return PointF(float(50 - std::sin(rad) * d), float(50 + std::cos(rad) * d));
}

std::vector<Figure> ExpectOneClosedFigure(const GShape& shape, const std::vector<PointF>& knots, float tol = kTol)
{
    const std::vector<Figure> figures = FiguresOf(shape);
    EXPECT_EQ(figures.size(), 1u);
    if (figures.size() == 1) {
        ExpectKnots(figures[0], knots, tol);
        EXPECT_TRUE(figures[0].closed);
    }
    return figures;
}

bool Inside(const GShape& shape, PointF p)
{
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    return path && path->IsVisible(p);
}

GShapeFanShaped FramesFan(double start, double sweep, double inset = 0)
{
    return GShapeFanShaped(kDial, 10, 200, 40, inset, start, sweep);
}

} // namespace

TEST(DialShapes, FanFaceHasTangentCornersAndEdgesThroughTheEdgePoints)
{
    // Frames' values over dial 30..180. The expected points come from the
    // construction itself: each edge runs through the point at twice the radius
    // on its end's ray at 10 degrees to the ray; a corner circle touches the
    // outer circle and the edge; the inner arc (radius 20) joins the points where
    // the edges first meet the inner circle, mirrored about dial 105.
    ExpectOneClosedFigure(FramesFan(30, 150),
                          {
                              {50, 0},                   // outer arc from dial 180 ...
                              {0, 50},                   //
                              Dial(30, 50),              // ... to dial 30, touching the start corner
                              {38.30222f, 90.95573f},    // corner meets the start edge
                              {56.92393f, 68.76324f},    // start edge meets the inner circle
                              {68.76324f, 43.07607f},    // a quarter turn back on the inner arc
                              {65.37792f, 37.21252f},    // end edge meets the inner circle
                              {60.34729f, 8.68241f},     // end edge meets the end corner
                              {50, 0},                   // the end corner touches the outer arc
                          },
                          2e-3f);
}

TEST(DialShapes, FanFaceNormalisesNegativeSweeps)
{
    std::unique_ptr<Gdiplus::GraphicsPath> a(FramesFan(30, 300).CreatePath());
    std::unique_ptr<Gdiplus::GraphicsPath> b(FramesFan(330, -300).CreatePath());
    ASSERT_EQ(a->GetPointCount(), b->GetPointCount());
    for (int i = 0; i < a->GetPointCount(); ++i) {
        EXPECT_NEAR(a->Points()[i].X, b->Points()[i].X, 1e-3);
        EXPECT_NEAR(a->Points()[i].Y, b->Points()[i].Y, 1e-3);
        EXPECT_EQ(a->Types()[i], b->Types()[i]);
    }
}

TEST(DialShapes, FanFaceFillsBetweenItsEdges)
{
    const GShapeFanShaped face = FramesFan(30, 150);
    EXPECT_TRUE(Inside(face, Dial(105, 45)));
    EXPECT_TRUE(Inside(face, Dial(60, 30)));
    EXPECT_FALSE(Inside(face, Dial(0, 45)));   // before the start
    EXPECT_FALSE(Inside(face, Dial(250, 45))); // after the end

    // Kept as designed: above about 260 degrees the edges cross below the
    // centre and the small triangle they close with the inner arc is a hole.
    const GShapeFanShaped wide = FramesFan(30, 300);
    EXPECT_TRUE(Inside(wide, Dial(180, 45)));
    EXPECT_FALSE(Inside(wide, Dial(0, 45))); // the notch
    EXPECT_FALSE(Inside(wide, Dial(0, 23))); // the hole between 0.38 r and 0.54 r
    EXPECT_TRUE(Inside(wide, Dial(0, 16)));
}

TEST(DialShapes, FanFaceInsetShrinksTheOutline)
{
    // Inset 5: the outer arc runs on radius 45 and the corners shrink by 5,
    // still touching the outer arc at the sweep's ends.
    const std::vector<Figure> f = FiguresOf(FramesFan(30, 150, 5));
    ASSERT_EQ(f.size(), 1u);
    ASSERT_GE(f[0].knots.size(), 4u);
    EXPECT_TRUE(Near(f[0].knots[0], Dial(180, 45)));
    EXPECT_TRUE(Near(f[0].knots[1], Dial(90, 45)));
    EXPECT_TRUE(Near(f[0].knots[2], Dial(30, 45)));

    // An inset beyond the corner radius leaves sharp corners on the outer arc,
    // never an inverted corner box.
    const std::vector<Figure> sharp = FiguresOf(FramesFan(30, 150, 15));
    ASSERT_EQ(sharp.size(), 1u);
    ASSERT_GE(sharp[0].knots.size(), 4u);
    EXPECT_TRUE(Near(sharp[0].knots[2], Dial(30, 35)));
    EXPECT_TRUE(Near(sharp[0].knots.back(), Dial(180, 35)));
}

TEST(DialShapes, FanFaceSurvivesValuesOutsideItsConstruction)
{
    // Corner angles of 0 or 90, edge points inside the circle, no inner circle,
    // more than a turn: all give finite outlines.
    const GShapeFanShaped odd[] = {
        GShapeFanShaped(kDial, 0, 200, 40, 0, 30, 300),   GShapeFanShaped(kDial, 90, 200, 40, 0, 30, 300),
        GShapeFanShaped(kDial, 10, 50, 40, 0, 30, 300),   GShapeFanShaped(kDial, 10, 200, 0, 0, 30, 300),
        GShapeFanShaped(kDial, 10, 200, 5, 0, 30, 300),   GShapeFanShaped(kDial, 10, 200, 40, 0, 30, 1000),
        GShapeFanShaped(kDial, 10, 200, 40, 80, 30, 300),
    };
    for (const GShapeFanShaped& s : odd) {
        std::unique_ptr<Gdiplus::GraphicsPath> path(s.CreatePath());
        ASSERT_NE(path, nullptr);
        EXPECT_GT(path->GetPointCount(), 0);
        EXPECT_EQ(path->GetLastStatus(), Gdiplus::Ok);
        for (const PointF& p : path->Points())
            ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    }
}

TEST(DialShapes, FanFace2ExtendsTheOuterArcBeyondTheSweep)
{
    // Extension 8, inner angle 24, inner radius 20, over dial 30..180: the outer
    // arc runs from dial 188 back to dial 22; the inner arc from dial 6 back
    // round the far side to dial -156.
    ExpectOneClosedFigure(GShapeFanShaped2(kDial, 8, 24, 40, 0, 30, 150),
                          {Dial(188, 50), Dial(98, 50), Dial(22, 50), Dial(6, 20), Dial(-84, 20), Dial(-156, 20)});
    // A negative sweep is the same face.
    const std::vector<Figure> a = FiguresOf(GShapeFanShaped2(kDial, 8, 24, 40, 0, 30, 150));
    const std::vector<Figure> b = FiguresOf(GShapeFanShaped2(kDial, 8, 24, 40, 0, 180, -150));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ExpectKnots(b[0], a[0].knots);
}

TEST(DialShapes, RangeBandEdgesStepAlongTheScale)
{
    // 40 degrees centred: six points 8 degrees apart on radius 45 out, then back
    // on radius 55.
    std::vector<PointF> band;
    for (int i = 0; i <= 5; ++i)
        band.push_back(Dial(30 + 8 * i, 45));
    for (int i = 0; i <= 5; ++i)
        band.push_back(Dial(70 - 8 * i, 55));
    ExpectOneClosedFigure(GShapeRange(kDial, 10, 10, 30, 70, 1), band);

    // 55 degrees inside, widening from 10 to 20: six steps of 10 degrees, the
    // last point exactly at 55, then the reference arc back to the start.
    std::vector<PointF> inside;
    for (int i = 0; i < 6; ++i)
        inside.push_back(Dial(10 * i, 40 - 10.0 * i / 6));
    inside.push_back(Dial(55, 30));
    inside.push_back(Dial(55, 50));
    inside.push_back(Dial(0, 50));
    ExpectOneClosedFigure(GShapeRange(kDial, 10, 20, 0, 55, 0), inside);

    // A full turn outside: the reference arc (four quarters), then 37 points.
    const std::vector<Figure> ring = ExpectOneClosedFigure(
        GShapeRange(kDial, 5, 5, 0, 360, 2),
        [] {
            std::vector<PointF> k = {Dial(0, 50), Dial(90, 50), Dial(180, 50), Dial(270, 50), Dial(360, 50)};
            for (int i = 0; i <= 36; ++i)
                k.push_back(Dial(360 - 10 * i, 55));
            return k;
        }());

    // Backwards spans step backwards: 100 down to 0 in ten steps.
    std::vector<PointF> back;
    for (int i = 0; i <= 10; ++i)
        back.push_back(Dial(100 - 10 * i, 47.5));
    for (int i = 0; i <= 10; ++i)
        back.push_back(Dial(10 * i, 52.5));
    ExpectOneClosedFigure(GShapeRange(kDial, 5, 5, 100, 0, 1), back);
}

TEST(DialShapes, RangeBandLimitsItsSpanAndRefusesNonFiniteAngles)
{
    // More than a turn is cut to one turn: 37 points on radius 45, then the
    // reference arc from where they end back round to the start.
    std::vector<PointF> turn;
    for (int i = 0; i <= 36; ++i)
        turn.push_back(Dial(-10 - 10 * i, 45));
    for (int q = 0; q <= 4; ++q)
        turn.push_back(Dial(-370 + 90 * q, 50));
    ExpectOneClosedFigure(GShapeRange(kDial, 5, 5, -10, -735, 0), turn);

    Gdiplus::GraphicsPath path;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(GShapeRange(kDial, 5, 5, 0, nan, 1).AddToPath(&path), Gdiplus::InvalidParameter);
    EXPECT_EQ(GShapeRange(kDial, nan, 5, 0, 90, 1).AddToPath(&path), Gdiplus::InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(DialShapes, LinearRangeTables)
{
    struct Case {
        int style, horizontal;
        RectF rc;
        std::vector<PointF> points; // Bézier start, controls, end, then the line
    };
    const RectF h(0, 0, 90, 30), v(0, 0, 30, 90);
    const Case cases[] = {
        {0, 1, h, {{0, 15}, {30, 15}, {60, 15}, {90, 0}, {90, 30}, {0, 30}}},
        {2, 1, h, {{0, 0}, {30, 15}, {60, 15}, {90, 15}, {90, 30}, {0, 30}}},
        {6, 1, h, {{90, 30}, {60, 15}, {30, 15}, {0, 15}, {0, 0}, {90, 0}}},
        {8, 1, h, {{90, 15}, {60, 15}, {30, 15}, {0, 30}, {0, 0}, {90, 0}}},
        {0, 0, v, {{15, 90}, {15, 60}, {15, 30}, {0, 0}, {30, 0}, {30, 90}}},
        {2, 0, v, {{0, 90}, {15, 60}, {15, 30}, {15, 0}, {30, 0}, {30, 90}}},
        {6, 0, v, {{30, 0}, {15, 30}, {15, 60}, {15, 90}, {0, 90}, {0, 0}}},
        {8, -3, h, {{90, 15}, {60, 15}, {30, 15}, {0, 30}, {0, 0}, {90, 0}}}, // any non-zero flag
        {8, 0, v, {{15, 0}, {15, 30}, {15, 60}, {30, 90}, {0, 90}, {0, 0}}},
    };
    const BYTE curveTypes[] = {0, 3, 3, 3, 1, 1 | 0x80};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " flag " << c.horizontal);
        std::unique_ptr<Gdiplus::GraphicsPath> path(GShapeLinearRange(c.rc, c.style, c.horizontal).CreatePath());
        ASSERT_EQ(path->GetPointCount(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(Near(path->Points()[i], c.points[i])) << i;
            EXPECT_EQ(path->Types()[i], curveTypes[i]) << i;
        }
    }
    // Style 4 is the rectangle, either way.
    for (int flag : {0, 1})
        ExpectOneClosedFigure(GShapeLinearRange(h, 4, flag), {{0, 0}, {90, 0}, {90, 30}, {0, 30}});
    for (int style : {1, 3, 5, 7, 9, -1})
        EXPECT_TRUE(FiguresOf(GShapeLinearRange(h, style, 1)).empty());
}

TEST(DialShapes, LinearRangeTransposedOnlyTurnsVertical)
{
    std::unique_ptr<GShape> turned(GShapeLinearRange(RectF(0, 0, 100, 20), 0, 1).CloneTransposed());
    auto* band = dynamic_cast<GShapeLinearRange*>(turned.get());
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->Equals(RectF(0, 0, 100, 20)));
    EXPECT_EQ(band->m_style, 0);
    EXPECT_EQ(band->m_horizontal, 0);
}

TEST(DialShapes, WheelTeethAndGapsAlternate)
{
    // Defaults on the dial: teeth of 36 degrees on radius 50, gaps of 24 on
    // radius 46.5; the first tooth spans dial 12..48, a gap centred below.
    std::vector<PointF> rim;
    for (int i = 0; i < 6; ++i) {
        rim.push_back(Dial(12 + 60 * i, 50));
        rim.push_back(Dial(48 + 60 * i, 50));
        rim.push_back(Dial(48 + 60 * i, 46.5));
        rim.push_back(Dial(72 + 60 * i, 46.5));
    }
    ExpectOneClosedFigure(GShapeWheel(kDial), rim);
    EXPECT_FALSE(Inside(GShapeWheel(kDial), Dial(0, 48)));
    EXPECT_TRUE(Inside(GShapeWheel(kDial), Dial(30, 48)));

    for (int count : {0, -4})
        EXPECT_TRUE(FiguresOf(GShapeWheel(kDial, count)).empty());
    Gdiplus::GraphicsPath path;
    EXPECT_EQ(GShapeWheel(kDial, 2000000000).AddToPath(&path), Gdiplus::InvalidParameter);
    EXPECT_EQ(GShapeWheel2(kDial, 2000000000).AddToPath(&path), Gdiplus::InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(DialShapes, Wheel2NotchesAreInwardHalfCircles)
{
    // Twenty notches of radius 5; notch i is centred at dial angle 99 + 18 i on
    // the rim and runs from path angle 99 + 18 i back through the side facing the
    // centre.
    std::vector<PointF> rim;
    for (int i = 0; i < 20; ++i) {
        const double a = 99 + 18.0 * i;
        const PointF c = Dial(a, 50);
        rim.push_back(OnCircle(c.X, c.Y, 5, a));
        rim.push_back(OnCircle(c.X, c.Y, 5, a - 90));
        rim.push_back(OnCircle(c.X, c.Y, 5, a - 180));
    }
    ExpectOneClosedFigure(GShapeWheel2(kDial), rim);
    EXPECT_TRUE(FiguresOf(GShapeWheel2(kDial, 0)).empty());
}

TEST(DialShapes, UprightThermometerBulbs)
{
    // Tube (10, 20, 20, 60): walls at x 10 and 30, bottom at 80.
    const RectF tube(10, 20, 20, 60);
    const std::vector<PointF> walls = {{10, 80}, {10, 20}, {30, 20}, {30, 80}};
    auto with = [&](std::vector<PointF> tail) {
        std::vector<PointF> k = walls;
        k.insert(k.end(), tail.begin(), tail.end());
        return k;
    };
    // 160 %: the circle of radius 16 through both bottom corners, centred
    // sqrt(16^2 - 10^2) below them, from the right corner round to the left.
    const float below = 80 + std::sqrt(156.0f);
    const double from = std::atan2(80 - below, 10.0) * 180 / M_PI;
    ExpectOneClosedFigure(GShapeThermometerEx(tube),
                          with({OnCircle(20, below, 16, from + 90), OnCircle(20, below, 16, from + 180),
                                OnCircle(20, below, 16, from + 270), {10, 80}}));
    // 100 %: a half circle on the tube's width, starting exactly at the corners.
    ExpectOneClosedFigure(GShapeThermometerEx(tube, 100), with({{20, 90}, {10, 80}}));
    // Below 100 %: a half circle under a tube extended by half its width.
    ExpectOneClosedFigure(GShapeThermometerEx(tube, 80), with({{30, 90}, {20, 100}, {10, 90}}));

    // Rounded top corners of 30 % of the width (6), the walls joining them to the bulb.
    ExpectOneClosedFigure(GShapeThermometerEx2(tube),
                          {{10, 26}, {16, 20}, {24, 20}, {30, 26}, {30, 80}, OnCircle(20, below, 16, from + 90),
                           OnCircle(20, below, 16, from + 180), OnCircle(20, below, 16, from + 270), {10, 80}});
}

TEST(DialShapes, LyingThermometerBulbs)
{
    // Tube (30, 10, 60, 20): end corners of 6 at the right, bulb at the left.
    const RectF tube(30, 10, 60, 20);
    const std::vector<PointF> end = {{84, 10}, {90, 16}, {90, 24}, {84, 30}};
    // Narrow bulb: the round end left of the tube, from the bottom wall round
    // the left to the top wall.
    std::vector<PointF> narrow = end;
    narrow.insert(narrow.end(), {{20, 30}, {10, 20}, {20, 10}});
    ExpectOneClosedFigure(GShapeThermometerEx2Right(tube, 80), narrow);

    // 160 %: a circle of radius 16 whose centre lies 2t - t cos(th) = 32 -
    // sqrt(156) left of the tube; both walls run on to where it meets them.
    const float cx = 30 - 32 + std::sqrt(156.0f);
    const double meet = std::atan2(10.0, std::sqrt(156.0)) * 180 / M_PI;
    std::vector<PointF> wide = end;
    wide.insert(wide.end(), {{cx + std::sqrt(156.0f), 30}, OnCircle(cx, 20, 16, meet + 90),
                             OnCircle(cx, 20, 16, meet + 180), OnCircle(cx, 20, 16, meet + 270),
                             {cx + std::sqrt(156.0f), 10}});
    ExpectOneClosedFigure(GShapeThermometerEx2Right(tube), wide);
}

TEST(DialShapes, DefaultsOfTheConstructors)
{
    EXPECT_EQ(GShapeWheel().m_toothCount, 6);
    EXPECT_EQ(GShapeWheel().m_innerRadiusRatio, 0.93f);
    EXPECT_EQ(GShapeWheel().m_toothFraction, 0.6f);
    EXPECT_EQ(GShapeWheel2().m_bumpCount, 20);
    EXPECT_EQ(GShapeWheel2().m_bumpRadiusRatio, 0.1f);
    EXPECT_EQ(GShapeThermometerEx().m_bulbPercent, 160.0f);
}

namespace {

// One of every outline, with telling parameters, in the given rectangle.
std::vector<std::unique_ptr<GShape>> EveryShape(const RectF& rc)
{
    std::vector<std::unique_ptr<GShape>> s;
    s.push_back(std::make_unique<GShapeRect>(rc));
    s.push_back(std::make_unique<GShapeEllipse>(rc));
    s.push_back(std::make_unique<GShapeRound>(rc));
    s.push_back(std::make_unique<GShapeCircle>(rc));
    s.push_back(std::make_unique<GShapeRoundRect>(rc));
    s.push_back(std::make_unique<GShapeRoundRect2>(rc, 20.0f));
    s.push_back(std::make_unique<GShapeDiamond>(rc));
    s.push_back(std::make_unique<GShapeDiamond2>(rc));
    s.push_back(std::make_unique<GShapeTriangle>(rc));
    s.push_back(std::make_unique<GShapeTrapezoid>(rc));
    s.push_back(std::make_unique<GShapeWedge>(rc, 0.7f, 1.0f, 0, 0));
    s.push_back(std::make_unique<GShapeSemiCircular2>(rc, 0, 6));
    s.push_back(std::make_unique<GShapeSemiCircularAndRect>(rc, 0));
    s.push_back(std::make_unique<GShapeCustom>(rc));
    s.push_back(std::make_unique<GShapeCapsule>(rc));
    s.push_back(std::make_unique<GShapeOctagon>(rc));
    s.push_back(std::make_unique<GShapeFanShaped>(rc, 10, 200, 40, 0, 30, 300));
    s.push_back(std::make_unique<GShapeFanShaped2>(rc, 8, 24, 40, 0, 30, 300));
    s.push_back(std::make_unique<GShapeRange>(rc, 4.0f, 16.0f, 30.0f, 330.0f, 0));
    s.push_back(std::make_unique<GShapeLinearRange>(rc, 2, 1));
    s.push_back(std::make_unique<GShapeWheel>(rc));
    s.push_back(std::make_unique<GShapeWheel2>(rc));
    s.push_back(std::make_unique<GShapeThermometerEx>(rc));
    s.push_back(std::make_unique<GShapeThermometerEx2>(rc));
    s.push_back(std::make_unique<GShapeThermometerEx2Right>(rc));
    return s;
}

} // namespace

TEST(AllShapes, DegenerateRectanglesGiveFiniteOutlines)
{
    const RectF rects[] = {RectF(5, 5, 0, 0), RectF(5, 5, 0, 40), RectF(10, 10, -20, -5), RectF(0, 0, -1, 50)};
    for (const RectF& rc : rects) {
        for (const auto& shape : EveryShape(rc)) {
            SCOPED_TRACE(testing::Message() << typeid(*shape).name() << " in " << rc.Width << " x " << rc.Height);
            std::unique_ptr<Gdiplus::GraphicsPath> path(shape->CreatePath());
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(path->GetLastStatus(), Gdiplus::Ok);
            for (const PointF& p : path->Points())
                ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        }
    }
}

TEST(AllShapes, RefusedInputsAddNothing)
{
    for (const auto& shape : EveryShape(kDial))
        EXPECT_EQ(shape->AddToPath(nullptr), Gdiplus::InvalidParameter);

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const RectF& rc : {RectF(nan, 0, 10, 10), RectF(0, 0, inf, 10)}) {
        for (const auto& shape : EveryShape(rc)) {
            SCOPED_TRACE(typeid(*shape).name());
            Gdiplus::GraphicsPath path;
            EXPECT_EQ(shape->AddToPath(&path), Gdiplus::InvalidParameter);
            EXPECT_EQ(path.GetPointCount(), 0);
        }
    }
}

TEST(AllShapes, ClonesAndTransposedClonesKeepTheirClass)
{
    const RectF rc(3, 4, 40, 60);
    for (const auto& shape : EveryShape(rc)) {
        SCOPED_TRACE(typeid(*shape).name());
        std::unique_ptr<GShape> copy(shape->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*shape));
        EXPECT_TRUE(copy->Equals(rc));
        // Same outline.
        std::unique_ptr<Gdiplus::GraphicsPath> a(shape->CreatePath()), b(copy->CreatePath());
        EXPECT_EQ(a->Points().size(), b->Points().size());
        EXPECT_EQ(a->Types(), b->Types());

        std::unique_ptr<GShape> turned(shape->CloneTransposed());
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(typeid(*turned), typeid(*shape));
        const bool keepsSides = dynamic_cast<GShapeLinearRange*>(shape.get()) != nullptr;
        EXPECT_TRUE(turned->Equals(keepsSides ? rc : RectF(3, 4, 60, 40)));
    }
}
