#include "rendering/ShapesDial.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GaugeV3 {

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::Status;

namespace {

// Pi as a float; every degree-radian conversion of these outlines uses it.
constexpr float kPiF = 3.1415927410125732f;
constexpr double kPi = 3.1415927410125732;

bool Finite(double v) { return std::isfinite(v); }

// The point at dial angle a (degrees) and distance d from (cx, cy).
PointF DialPointF(float cx, float cy, float a, float d)
{
    const float rad = a * kPiF / 180.0f;
    return PointF(cx - std::sin(rad) * d, cy + std::cos(rad) * d);
}

void DialPoint(double cx, double cy, double a, double d, double& x, double& y)
{
    const double rad = a * kPi / 180.0;
    x = cx - std::sin(rad) * d;
    y = cy + std::cos(rad) * d;
}

// A sweep of more than one turn only retraces the outline.
void NormaliseSweep(double start, double sweep, double& S, double& Z)
{
    if (sweep < 0) {
        S = start + sweep;
        Z = -sweep;
    } else {
        S = start;
        Z = sweep;
    }
    Z = std::min(Z, 360.0);
}

} // namespace

Status GShapeFanShaped::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_cornerAngle) || !Finite(m_edgePointPercent) || !Finite(m_innerRadiusPercent) ||
        !Finite(m_inset) || !Finite(m_startAngle) || !Finite(m_sweep))
        return Gdiplus::InvalidParameter;
    double S, Z;
    NormaliseSweep(m_startAngle, m_sweep, S, Z);
    const double E = S + Z;
    // The corner construction divides by sin and by 1 - sin of the corner
    // angle, so it must lie strictly between 0 and 90 degrees.
    const double corner = std::clamp(m_cornerAngle, 1.0, 89.0);
    const double al = corner * kPi / 180.0;
    const double s = std::sin(al);
    const double r = std::max(GetRadius(), 0.0f);
    const double cx = X + Width / 2.0, cy = Y + Height / 2.0;
    double D = m_edgePointPercent * r / 100.0;
    double Ri = m_innerRadiusPercent * r / 100.0;
    const double e = m_inset;
    double ro = r;
    Gdiplus::RectF outerBox(X, Y, Width, Height);
    if (e != 0) {
        D = D - e / s + e;
        Ri = Ri - e;
        ro = std::max(r - e, 0.0);
        outerBox = Position(static_cast<float>(ro), static_cast<float>(cx), static_cast<float>(cy));
    }
    // An inset beyond the corner radius, or an edge point inside the outer
    // circle, leaves a sharp corner rather than an inverted circle.
    const double c = std::max(s * (D - r) / (1 - s), 0.0);
    const double cornerSweep = (kPi / 2 - al) * 180.0 / kPi;

    AddArcIn(path, outerBox, static_cast<float>(E + 90), static_cast<float>(-Z));

    double px, py;
    DialPoint(cx, cy, S, ro - c, px, py);
    AddCircleArc(path, float(px), float(py), float(c), float(S + 90), float(-cornerSweep));

    // The edge meets the inner circle where the sine rule allows; an edge that
    // misses it touches it instead.
    const double ratio = Ri > 0 ? std::clamp(s * D / Ri, -1.0, 1.0) : 1.0;
    const double A = std::asin(ratio);
    const double Pd = 2 * (kPi / 2 - (A - al)) / kPi * 180.0;
    AddCircleArc(path, float(cx), float(cy), float(std::max(Ri, 0.0)), float(180 - (180 - Pd) * 0.5 + S - 90),
                 float(Z - Pd - 180));

    DialPoint(cx, cy, E, ro - c, px, py);
    AddCircleArc(path, float(px), float(py), float(c), float(E + 90 + cornerSweep), float(-cornerSweep));
    return path->CloseFigure();
}

Status GShapeFanShaped2::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_extensionAngle) || !Finite(m_innerAngle) || !Finite(m_innerRadiusPercent) ||
        !Finite(m_startAngle) || !Finite(m_sweep))
        return Gdiplus::InvalidParameter;
    double S, Z;
    NormaliseSweep(m_startAngle, m_sweep, S, Z);
    const double E = S + Z;
    const double r = std::max(GetRadius(), 0.0f);
    const double Ri = std::max(m_innerRadiusPercent * r / 100.0, 0.0);
    const double ext = m_extensionAngle;
    AddArcIn(path, X, Y, Width, Height, float(E + 90 + ext), float(-Z - 2 * ext));
    AddCircleArc(path, X + Width / 2, Y + Height / 2, float(Ri), float(180 - m_innerAngle + S - 90),
                 float(Z - 2 * (90 - m_innerAngle) - 180));
    return path->CloseFigure();
}

namespace {

// The edge of a band: a cardinal spline through points from angle b0 at
// distance d0 to angle b1 at distance d1. Under 50 degrees the span is cut in
// five steps, otherwise in steps of 10 degrees with the last step the shorter.
Status AddBandEdge(GraphicsPath* path, float cx, float cy, float d0, float d1, float b0, float b1)
{
    float span = b1 - b0;
    // The point array holds one turn.
    if (std::fabs(span) > 360.0f) {
        span = span < 0 ? -360.0f : 360.0f;
        b1 = b0 + span;
    }
    int n;
    float angleStep;
    if (std::fabs(span) < 50.0f) {
        n = 5;
        angleStep = span / 5.0f;
    } else {
        n = static_cast<int>(std::ceil(std::trunc(std::fabs(span)) / 10.0f));
        angleStep = span < 0 ? -10.0f : 10.0f;
    }
    const float distanceStep = (d1 - d0) / static_cast<float>(n);
    PointF pts[GShapeRange::kMaxCurvePoints];
    for (int i = 0; i < n; ++i)
        pts[i] = DialPointF(cx, cy, b0 + static_cast<float>(i) * angleStep, d0 + static_cast<float>(i) * distanceStep);
    pts[n] = DialPointF(cx, cy, b1, d0 + static_cast<float>(n) * distanceStep);
    return path->AddCurve(pts, n + 1, 0.5f);
}

} // namespace

Status GShapeRange::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_startWidth) || !Finite(m_endWidth) || !Finite(m_startAngle) ||
        !Finite(m_endAngle))
        return Gdiplus::InvalidParameter;
    const float r = GetRadius();
    const float cx = X + Width / 2, cy = Y + Height / 2;
    const float w0 = m_startWidth, w1 = m_endWidth, a0 = m_startAngle;
    // A band of more than one turn would lie on itself; it is cut to one turn so
    // that its edges and its reference arc end at the same angle.
    float a1 = m_endAngle;
    if (std::fabs(a1 - a0) > 360.0f)
        a1 = a1 > a0 ? a0 + 360.0f : a0 - 360.0f;
    if (m_alignment == 1) {
        AddBandEdge(path, cx, cy, r - w0 / 2, r - w1 / 2, a0, a1);
        AddBandEdge(path, cx, cy, r + w1 / 2, r + w0 / 2, a1, a0);
    } else if (m_alignment == 2) {
        AddArcIn(path, X, Y, Width, Height, a0 + 90, a1 - a0);
        AddBandEdge(path, cx, cy, r + w1, r + w0, a1, a0);
    } else {
        AddBandEdge(path, cx, cy, r - w0, r - w1, a0, a1);
        AddArcIn(path, X, Y, Width, Height, a1 + 90, a0 - a1);
    }
    return path->CloseFigure();
}

GShape* GShapeLinearRange::CloneTransposed() const
{
    std::unique_ptr<GShapeLinearRange> copy(static_cast<GShapeLinearRange*>(Clone()));
    if (copy)
        copy->m_horizontal = 0;
    return copy.release();
}

Status GShapeLinearRange::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    const float W = Width, H = Height, R = X + W, B = Y + H, cx = X + W / 2, cy = Y + H / 2;
    const float x1 = X + W / 3, x2 = X + 2 * W / 3, y1 = Y + H / 3, y2 = Y + 2 * H / 3;
    if (m_style == 4) {
        path->AddLine(X, Y, R, Y);
        path->AddLine(R, B, X, B);
        return path->CloseFigure();
    }
    PointF c[4];
    PointF lineFrom, lineTo;
    if (m_horizontal) {
        switch (m_style) {
        case 0: c[0] = {X, cy}, c[1] = {x1, cy}, c[2] = {x2, cy}, c[3] = {R, Y}, lineFrom = {R, B}, lineTo = {X, B}; break;
        case 2: c[0] = {X, Y}, c[1] = {x1, cy}, c[2] = {x2, cy}, c[3] = {R, cy}, lineFrom = {R, B}, lineTo = {X, B}; break;
        case 6: c[0] = {R, B}, c[1] = {x2, cy}, c[2] = {x1, cy}, c[3] = {X, cy}, lineFrom = {X, Y}, lineTo = {R, Y}; break;
        case 8: c[0] = {R, cy}, c[1] = {x2, cy}, c[2] = {x1, cy}, c[3] = {X, B}, lineFrom = {X, Y}, lineTo = {R, Y}; break;
        default: return path->CloseFigure();
        }
    } else {
        switch (m_style) {
        case 0: c[0] = {cx, B}, c[1] = {cx, y2}, c[2] = {cx, y1}, c[3] = {X, Y}, lineFrom = {R, Y}, lineTo = {R, B}; break;
        case 2: c[0] = {X, B}, c[1] = {cx, y2}, c[2] = {cx, y1}, c[3] = {cx, Y}, lineFrom = {R, Y}, lineTo = {R, B}; break;
        case 6: c[0] = {R, Y}, c[1] = {cx, y1}, c[2] = {cx, y2}, c[3] = {cx, B}, lineFrom = {X, B}, lineTo = {X, Y}; break;
        case 8: c[0] = {cx, Y}, c[1] = {cx, y1}, c[2] = {cx, y2}, c[3] = {R, B}, lineFrom = {X, B}, lineTo = {X, Y}; break;
        default: return path->CloseFigure();
        }
    }
    path->AddBezier(c[0], c[1], c[2], c[3]);
    path->AddLine(lineFrom, lineTo);
    return path->CloseFigure();
}

Status GShapeWheel::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_innerRadiusRatio) || !Finite(m_toothFraction) || m_toothCount > kMaxCount)
        return Gdiplus::InvalidParameter;
    const float r = std::max(GetRadius(), 0.0f);
    const float cx = X + Width / 2, cy = Y + Height / 2;
    const float ri = r * m_innerRadiusRatio;
    if (m_toothCount > 0) {
        const float step = 360.0f / static_cast<float>(m_toothCount);
        const float tooth = step * m_toothFraction;
        const float gap = step - tooth;
        for (int i = 0; i < m_toothCount; ++i) {
            const float a = static_cast<float>(i) * step + gap / 2 + 90;
            AddCircleArc(path, cx, cy, r, a, tooth);
            AddCircleArc(path, cx, cy, ri, a + tooth, gap);
        }
    }
    return path->CloseFigure();
}

Status GShapeWheel2::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_bumpRadiusRatio) || m_bumpCount > kMaxCount)
        return Gdiplus::InvalidParameter;
    const float r = std::max(GetRadius(), 0.0f);
    const float cx = X + Width / 2, cy = Y + Height / 2;
    const float g = r * m_bumpRadiusRatio;
    if (m_bumpCount > 0) {
        const float step = 360.0f / static_cast<float>(m_bumpCount);
        for (int i = 0; i < m_bumpCount; ++i) {
            const float a = static_cast<float>(i) * step + step / 2 + 90;
            const PointF centre = DialPointF(cx, cy, a, r);
            AddCircleArc(path, centre.X, centre.Y, g, a, -180);
        }
    }
    return path->CloseFigure();
}

namespace {

// The bulb under an upright tube whose bottom edge runs from (X, B) to (X + W, B).
// A bulb narrower than the tube is a half circle under it; a wider one is the
// circle through the tube's bottom corners, run from the right corner round the
// bottom to the left one. The branch follows the percentage (for a tube of
// positive width the same test as bulb width against tube width), so that asin
// only ever sees a value within its domain.
void AddUprightBulb(GraphicsPath* path, float X, float B, float W, float bulbPercent,
                    Status (*arc)(GraphicsPath*, float, float, float, float, float, float))
{
    if (!(bulbPercent >= 100.0f)) {
        arc(path, X, B, W, W, 0, 180);
        return;
    }
    const float t = bulbPercent * W / 100.0f * 0.5f;
    const float th = std::asin(100.0f / bulbPercent);
    arc(path, X + W / 2 - t, B - (t - t * std::cos(th)), 2 * t, 2 * t, th * 180.0f / kPiF - 90.0f,
        360.0f - th * 360.0f / kPiF);
}

float CornerSize(float percent, float side)
{
    return std::clamp(percent, 0.0f, 50.0f) * std::max(side, 0.0f) / 100.0f;
}

} // namespace

Status GShapeThermometerEx::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_bulbPercent))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height;
    const PointF tube[4] = {{X, B}, {X, Y}, {R, Y}, {R, B}};
    path->AddLines(tube, 4);
    AddUprightBulb(path, X, B, Width, m_bulbPercent, &GShape::AddArcIn);
    return path->CloseFigure();
}

Status GShapeThermometerEx2::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_bulbPercent) || !Finite(m_cornerPercent))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height;
    const float k = CornerSize(m_cornerPercent, Width);
    const float d = 2 * k;
    AddArcIn(path, X, Y, d, d, 180, 90);
    AddArcIn(path, R - d, Y, d, d, 270, 90);
    AddUprightBulb(path, X, B, Width, m_bulbPercent, &GShape::AddArcIn);
    return path->CloseFigure();
}

Status GShapeThermometerEx2Right::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !Finite(m_bulbPercent) || !Finite(m_cornerPercent))
        return Gdiplus::InvalidParameter;
    const float H = Height, R = X + Width, B = Y + H;
    const float k = CornerSize(m_cornerPercent, H);
    const float d = 2 * k;
    AddArcIn(path, R - d, Y, d, d, 270, 90);
    AddArcIn(path, R - d, B - d, d, d, 0, 90);
    if (!(m_bulbPercent >= 100.0f)) {
        // A round end left of the tube, from the bottom wall round to the top.
        AddArcIn(path, X - H, Y, H, H, 90, 180);
    } else {
        const float t = m_bulbPercent * H / 100.0f * 0.5f;
        const float th = std::asin(100.0f / m_bulbPercent);
        AddArcIn(path, X - (t - t * std::cos(th)) - 2 * t, Y + H / 2 - t, 2 * t, 2 * t, th * 180.0f / kPiF,
                 360.0f - th * 360.0f / kPiF);
    }
    return path->CloseFigure();
}

} // namespace GaugeV3
