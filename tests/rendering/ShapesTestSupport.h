#pragma once
// Reading an outline back from its path: the figures as their on-curve points
// (figure starts, line ends and Bézier ends), so that expected outlines can be
// written down by hand as corner and arc-end points.

#include "platform/gdiplus/GraphicsPath.h"
#include "rendering/GShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace shapes_test {

using Gdiplus::PointF;

struct Figure {
    std::vector<PointF> knots; // consecutive repeats merged
    bool closed = false;
};

constexpr float kTol = 1e-3f;

inline bool Near(const PointF& a, const PointF& b, float tol = kTol)
{
    return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
}

inline std::vector<Figure> Figures(const Gdiplus::GraphicsPath& path)
{
    std::vector<Figure> out;
    const auto& pts = path.Points();
    const auto& types = path.Types();
    int bezierRun = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const int kind = types[i] & Gdiplus::PathPointTypePathTypeMask;
        if (kind == Gdiplus::PathPointTypeStart || out.empty()) {
            out.emplace_back();
            bezierRun = 0;
        }
        bool onCurve = true;
        if (kind == Gdiplus::PathPointTypeBezier)
            onCurve = (++bezierRun % 3) == 0;
        else
            bezierRun = 0;
        Figure& f = out.back();
        if (onCurve && (f.knots.empty() || !Near(f.knots.back(), pts[i])))
            f.knots.push_back(pts[i]);
        if (types[i] & Gdiplus::PathPointTypeCloseSubpath)
            f.closed = true;
    }
    return out;
}

inline std::vector<Figure> FiguresOf(const GaugeV3::GShape& shape)
{
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape.CreatePath());
    if (!path)
        return {};
    EXPECT_EQ(path->GetFillMode(), Gdiplus::FillModeAlternate);
    return Figures(*path);
}

inline std::string Describe(const std::vector<PointF>& pts)
{
    std::ostringstream s;
    for (const PointF& p : pts)
        s << "(" << p.X << ", " << p.Y << ") ";
    return s.str();
}

inline void ExpectKnots(const Figure& f, const std::vector<PointF>& expected, float tol = kTol)
{
    ASSERT_EQ(f.knots.size(), expected.size()) << "got " << Describe(f.knots) << "\nwant " << Describe(expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(Near(f.knots[i], expected[i], tol))
            << "knot " << i << ": got " << Describe(f.knots) << "\nwant " << Describe(expected);
}

// The point at path angle a (degrees, clockwise from +x) on the circle of
// radius q around (cx, cy).
inline PointF OnCircle(float cx, float cy, float q, double a)
{
    const double rad = a * M_PI / 180.0;
    return PointF(float(cx + q * std::cos(rad)), float(cy + q * std::sin(rad)));
}

// The on-curve points of an arc on a circle: its start, then one point per
// quarter turn and its end.
inline void AppendArc(std::vector<PointF>& out, float cx, float cy, float q, double start, double sweep)
{
    out.push_back(OnCircle(cx, cy, q, start));
    const int quarters = int(std::ceil(std::fabs(sweep) / 90.0 - 1e-9));
    for (int i = 1; i <= quarters; ++i) {
        const double a = i == quarters ? start + sweep : start + (sweep < 0 ? -90.0 : 90.0) * i;
        out.push_back(OnCircle(cx, cy, q, a));
    }
}

} // namespace shapes_test
