/*
 * Appends closed or open outlines to a GDI+ path, worked out from the shape's rectangle and its
 * ratio members, which stay unchanged. Each AddToPath first refuses a null path or non-finite
 * numbers, so refused input leaves the path as it was. Outlines made of several pieces rely on
 * GDI+ joining a new line or arc to the end of the previous one, so the pieces must be added in
 * order around the shape. Arc angles start at the positive x axis and grow clockwise on screen.
 * Directed shapes pick their corners by orientation, and those that override CloneTransposed also
 * convert that number on the copy.
 */
#include "rendering/ShapesPlain.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GaugeV3 {

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::Status;

namespace {

// Corner percentages beyond half the shorter side would make the corner arcs
// overlap; negative ones would invert their boxes.
float CornerRadius(float percent, float m)
{
    // With a shorter side of 40, 30 percent gives 12, while 80 percent is cut to 50 and gives 20.
    // A negative side counts as 0, so the radius is never negative.
    return std::clamp(percent, 0.0f, 50.0f) * std::max(m, 0.0f) / 100.0f;
}

} // namespace

Status GShapeRect::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    return path->AddRectangle(Gdiplus::RectF(X, Y, Width, Height));
}

Status GShapeEllipse::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    return path->AddEllipse(Gdiplus::RectF(X, Y, std::max(Width, 0.0f), std::max(Height, 0.0f)));
}

Status GShapeRound::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    // The box is centred on the rectangle, so a 100 by 60 rectangle gets a circle of radius 30
    // with 20 units free at the left and right.
    const Position box(std::max(GetRadius(), 0.0f), X + Width / 2, Y + Height / 2);
    return path->AddEllipse(box);
}

Status GShapeCircle::AddToPath(GraphicsPath* path) const
{
    // The ratio is tested here because a NaN would pass through the clamp below unchanged.
    if (!path || !HasFiniteRect() || !std::isfinite(m_ringRatio))
        return Gdiplus::InvalidParameter;
    // A ring thicker than the radius would turn the inner circle inside out.
    const double ratio = std::clamp(m_ringRatio, 0.0, 1.0);
    // A radius of 50 with ratio 0.35 leaves an inner radius of 32.5. Ratio 0 makes both circles
    // equal in a square, and ratio 1 shrinks the inner one to nothing.
    const float inner = static_cast<float>(std::max(GetRadius(), 0.0f) * (1.0 - ratio));
    const Position box(inner, X + Width / 2, Y + Height / 2);
    path->AddEllipse(box);
    // The outer edge follows the whole rectangle while the inner one stays a circle, so the ring
    // has an even thickness only in a square.
    return path->AddEllipse(Gdiplus::RectF(X, Y, std::max(Width, 0.0f), std::max(Height, 0.0f)));
}

Status GShapeRoundRect::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !std::isfinite(m_cornerPercent))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height;
    const float r = CornerRadius(m_cornerPercent, std::min(Width, Height));
    const float d = 2 * r;
    // Runs clockwise from the top of the right side. Each line ends where the next arc starts, r
    // away from the corner; a 100 by 60 rectangle at 12 percent has r = 7.2 and arc boxes of 14.4.
    path->AddLine(R, Y + r, R, B - r);
    AddArcIn(path, R - d, B - d, d, d, 0, 90);
    path->AddLine(R - r, B, X + r, B);
    AddArcIn(path, X, B - d, d, d, 90, 90);
    path->AddLine(X, B - r, X, Y + r);
    AddArcIn(path, X, Y, d, d, 180, 90);
    path->AddLine(X + r, Y, R - r, Y);
    AddArcIn(path, R - d, Y, d, d, 270, 90);
    return path->CloseFigure();
}

Status GShapeRoundRect2::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !std::isfinite(m_cornerPercent))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height;
    const float r = CornerRadius(m_cornerPercent, std::min(Width, Height));
    const float d = 2 * r;
    // The arc boxes are centred on the corners themselves, and the negative sweeps bend the arcs
    // into the rectangle. This first arc runs from (R, B - r) to (R - r, B). The straight sides
    // are not added explicitly: GDI+ draws them between one arc's end and the next arc's start,
    // and CloseFigure adds the right side.
    AddArcIn(path, R - r, B - r, d, d, 270, -90);
    AddArcIn(path, X - r, B - r, d, d, 0, -90);
    AddArcIn(path, X - r, Y - r, d, d, 90, -90);
    AddArcIn(path, R - r, Y - r, d, d, 180, -90);
    return path->CloseFigure();
}

Status GShapeDiamond::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height, cx = X + Width / 2, cy = Y + Height / 2;
    const PointF pts[4] = {{cx, Y}, {R, cy}, {cx, B}, {X, cy}};
    return path->AddPolygon(pts, 4);
}

Status GShapeDiamond2::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height, cx = X + Width / 2;
    const float wide = Y + Height * 4 / 5;
    const PointF pts[4] = {{cx, Y}, {R, wide}, {cx, B}, {X, wide}};
    return path->AddPolygon(pts, 4);
}

GShape* GShapeTriangle::CloneTransposed() const
{
    // The cast holds only while the base call returns an object of this same class. The unique_ptr
    // owns the copy until release, and a null copy is passed on to the caller as null.
    std::unique_ptr<GShapeTriangle> copy(static_cast<GShapeTriangle*>(GShape::CloneTransposed()));
    if (copy)
        copy->m_orientation = TransposedOrientation(m_orientation);
    return copy.release();
}

Status GShapeTriangle::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height, cx = X + Width / 2, cy = Y + Height / 2;
    PointF pts[3];
    switch (m_orientation) {
    case 0: pts[0] = {cx, Y}, pts[1] = {R, B}, pts[2] = {X, B}; break;
    case 1: pts[0] = {X, Y}, pts[1] = {R, Y}, pts[2] = {cx, B}; break;
    case 2: pts[0] = {X, cy}, pts[1] = {R, Y}, pts[2] = {R, B}; break;
    case 3: pts[0] = {R, cy}, pts[1] = {X, B}, pts[2] = {X, Y}; break;
    default: break; // three points at the origin: fills nothing
    }
    return path->AddPolygon(pts, 3);
}

GShape* GShapeTrapezoid::CloneTransposed() const
{
    std::unique_ptr<GShapeTrapezoid> copy(static_cast<GShapeTrapezoid*>(GShape::CloneTransposed()));
    if (copy)
        copy->m_orientation = TransposedOrientation(m_orientation);
    return copy.release();
}

Status GShapeTrapezoid::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !std::isfinite(m_narrowRatio))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height, cx = X + Width / 2, cy = Y + Height / 2;
    // Half extents of the narrow side: a ratio of 0.6 on a width of 100 gives tw = 30, so a side
    // of 60 about the centre. Orientations 0 and 1 use tw, 2 and 3 use th.
    const float tw = m_narrowRatio * Width / 2, th = m_narrowRatio * Height / 2;
    PointF pts[4];
    switch (m_orientation) {
    case 0: pts[0] = {cx - tw, Y}, pts[1] = {cx + tw, Y}, pts[2] = {R, B}, pts[3] = {X, B}; break;
    case 1: pts[0] = {X, Y}, pts[1] = {R, Y}, pts[2] = {cx + tw, B}, pts[3] = {cx - tw, B}; break;
    case 2: pts[0] = {X, cy - th}, pts[1] = {X, cy + th}, pts[2] = {R, B}, pts[3] = {R, Y}; break;
    case 3: pts[0] = {R, cy - th}, pts[1] = {R, cy + th}, pts[2] = {X, B}, pts[3] = {X, Y}; break;
    // An unknown orientation leaves all four points at the origin, so the polygon has no area.
    default: break;
    }
    return path->AddPolygon(pts, 4);
}

GShape* GShapeWedge::CloneTransposed() const
{
    std::unique_ptr<GShapeWedge> copy(static_cast<GShapeWedge*>(GShape::CloneTransposed()));
    if (copy)
        copy->m_orientation = TransposedOrientation(m_orientation);
    return copy.release();
}

Status GShapeWedge::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !std::isfinite(m_shoulderWidthRatio) || !std::isfinite(m_shoulderDistanceRatio))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height, cx = X + Width / 2, cy = Y + Height / 2;
    // S is the side across the pointing direction. Both ratios scale with it, so the shoulder
    // distance depends on the thickness of the wedge, not on its length.
    const float S = (m_orientation == 2 || m_orientation == 3) ? Height : Width;
    // Here a is the half width at the shoulders and b their distance from the tip. Pointing left
    // with a height of 20 and the default ratios, a = 7 and b = 20, which puts the shoulders at X
    // + 20, 7 above and below the centre.
    float a = m_shoulderWidthRatio * S / 2;
    float b = m_shoulderDistanceRatio * S;
    // The swap exchanges the finished values, halving included: the example above becomes a = 20
    // and b = 7.
    if (m_swap == 1) {
        a = m_shoulderDistanceRatio * S;
        b = m_shoulderWidthRatio * S / 2;
    }
    PointF pts[5];
    switch (m_orientation) {
    case 0: pts[0] = {cx, Y}, pts[1] = {cx + a, Y + b}, pts[2] = {R, B}, pts[3] = {X, B}, pts[4] = {cx - a, Y + b}; break;
    case 1: pts[0] = {cx, B}, pts[1] = {cx + a, B - b}, pts[2] = {R, Y}, pts[3] = {X, Y}, pts[4] = {cx - a, B - b}; break;
    case 2: pts[0] = {X, cy}, pts[1] = {X + b, cy + a}, pts[2] = {R, B}, pts[3] = {R, Y}, pts[4] = {X + b, cy - a}; break;
    case 3: pts[0] = {R, cy}, pts[1] = {R - b, cy + a}, pts[2] = {X, B}, pts[3] = {X, Y}, pts[4] = {R - b, cy - a}; break;
    default: break;
    }
    return path->AddPolygon(pts, 5);
}

Status GShapeSemiCircular2::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height, cx = X + Width / 2, cy = Y + Height / 2;
    // The rounded ends must fit the short base they sit on.
    const float limit = std::max(std::min(Width, Height) / 2, 0.0f);
    const float r = std::clamp(static_cast<float>(m_cornerRadius), 0.0f, limit);
    const float d = 2 * r;
    switch (m_orientation) {
    case 0:
        // The half ellipse uses the full rectangle as its box, so it ends at mid height and the
        // base hangs only r below that. In a 100 by 60 rectangle with r = 10 the shape stops at Y
        // + 40. The other orientations mirror or turn this, with the arcs always following each
        // other clockwise.
        AddArcIn(path, X, Y, Width, Height, 180, 180);
        AddArcIn(path, R - d, cy - r, d, d, 0, 90);
        AddArcIn(path, X, cy - r, d, d, 90, 90);
        break;
    case 1:
        AddArcIn(path, X, Y, Width, Height, 0, 180);
        AddArcIn(path, X, cy - r, d, d, 180, 90);
        AddArcIn(path, R - d, cy - r, d, d, 270, 90);
        break;
    case 2:
        AddArcIn(path, X, Y, Width, Height, 90, 180);
        AddArcIn(path, cx - r, Y, d, d, 270, 90);
        AddArcIn(path, cx - r, B - d, d, d, 0, 90);
        break;
    case 3:
        AddArcIn(path, X, Y, Width, Height, 270, 180);
        AddArcIn(path, cx - r, B - d, d, d, 90, 90);
        AddArcIn(path, cx - r, Y, d, d, 180, 90);
        break;
    default: break;
    }
    return path->CloseFigure();
}

namespace {

// The stadium shared by the capsule and the both-ends bar. Its two end squares
// are placed against the rectangle's edges with the anchor placement.
Status AddStadium(GraphicsPath* path, const Position& rc,
                  Status (*arc)(GraphicsPath*, const Gdiplus::RectF&, float, float))
{
    const float R = rc.X + rc.Width, B = rc.Y + rc.Height;
    Position first, second;
    // The end squares have the shorter side as their edge: 100 by 40 gives two squares of 40 whose
    // half circles are joined by straight edges of 60. For a square both ends share one box and
    // form a full circle. The second arc's start makes GDI+ draw one straight edge, and
    // CloseFigure draws the other.
    if (rc.Height > rc.Width) {
        first.SetAnchored(0, rc.X, rc.Y, rc.Width, rc.Width);
        second.SetAnchored(6, rc.X, B, rc.Width, rc.Width);
        arc(path, first, 180, 180);
        arc(path, second, 0, 180);
    } else {
        first.SetAnchored(0, rc.X, rc.Y, rc.Height, rc.Height);
        second.SetAnchored(2, R, rc.Y, rc.Height, rc.Height);
        arc(path, first, 90, 180);
        arc(path, second, 270, 180);
    }
    return path->CloseFigure();
}

} // namespace

GShape* GShapeSemiCircularAndRect::CloneTransposed() const
{
    std::unique_ptr<GShapeSemiCircularAndRect> copy(static_cast<GShapeSemiCircularAndRect*>(GShape::CloneTransposed()));
    if (copy)
        copy->m_orientation = TransposedOrientation(m_orientation);
    return copy.release();
}

Status GShapeSemiCircularAndRect::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    const float W = Width, H = Height, R = X + W, B = Y + H;
    switch (m_orientation) {
    case 0: {
        // The lines stop half a width above the bottom, exactly where the half circle of diameter
        // W begins and ends.
        const PointF pts[4] = {{X, B - W / 2}, {X, Y}, {R, Y}, {R, B - W / 2}};
        path->AddLines(pts, 4);
        AddArcIn(path, X, B - W, W, W, 0, 180);
        break;
    }
    case 1: {
        const PointF pts[4] = {{R, Y + W / 2}, {R, B}, {X, B}, {X, Y + W / 2}};
        path->AddLines(pts, 4);
        AddArcIn(path, X, Y, W, W, 180, 180);
        break;
    }
    case 2:
        path->AddLine(X, Y, X, B);
        // The line ends at the bottom left, so the arc starts at its own bottom point. The
        // negative sweep takes it up through the right side; the positive sweep in case 3 goes
        // through the left.
        AddArcIn(path, R - H, Y, H, H, 90, -180);
        break;
    case 3:
        path->AddLine(R, Y, R, B);
        AddArcIn(path, X, Y, H, H, 90, 180);
        break;
    // Returns directly because AddStadium closes the figure itself.
    case 4: return AddStadium(path, *this, &GShape::AddArcIn);
    default: break;
    }
    return path->CloseFigure();
}

Status GShapeCustom::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !std::isfinite(m_tipWidthRatio) || !std::isfinite(m_taperFraction))
        return Gdiplus::InvalidParameter;
    const float W = Width, R = X + W, B = Y + Height, cx = X + W / 2;
    // L reaches from the centre of the round end to the flat end, and the taper takes the fraction
    // f of it. With a width of 20 and a height of 100, L = 90, and the default fraction 0.65 gives
    // a taper of 58.5.
    const float L = Height - W / 2;
    const float w = m_tipWidthRatio * W / 2;
    const float f = m_taperFraction;
    if (m_direction == 0) {
        const PointF pts[6] = {{X, B - W / 2}, {X, Y + f * L}, {cx - w, Y}, {cx + w, Y}, {R, Y + f * L}, {R, B - W / 2}};
        path->AddLines(pts, 6);
        return AddArcIn(path, X, B - W, W, W, 0, 180);
    }
    if (m_direction == 1) {
        // Measured from the top, so it uses the untapered rest of L: in the same example Y + 10 +
        // 31.5 = Y + 41.5, which is again 58.5 from the flat end at B.
        const float shoulder = Y + W / 2 + (1 - f) * L;
        const PointF pts[6] = {{R, Y + W / 2}, {R, shoulder}, {cx + w, B}, {cx - w, B}, {X, shoulder}, {X, Y + W / 2}};
        path->AddLines(pts, 6);
        return AddArcIn(path, X, Y, W, W, 180, 180);
    }
    // Any other direction adds nothing and still reports success.
    return Gdiplus::Ok;
}

Status GShapeCapsule::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect())
        return Gdiplus::InvalidParameter;
    return AddStadium(path, *this, &GShape::AddArcIn);
}

Status GShapeOctagon::AddToPath(GraphicsPath* path) const
{
    if (!path || !HasFiniteRect() || !std::isfinite(m_cornerCutRatio))
        return Gdiplus::InvalidParameter;
    const float R = X + Width, B = Y + Height;
    // At 100 by 50 and ratio 0.12 each cut takes 6 units off both sides of a corner. At 0.5 the
    // cuts meet in the middle of the shorter side.
    const float c = m_cornerCutRatio * std::min(Width, Height);
    const PointF pts[9] = {{X + c, Y}, {X, Y + c}, {X, B - c}, {X + c, B}, {R - c, B},
                           {R, B - c}, {R, Y + c}, {R - c, Y}, {X + c, Y}};
    path->AddLines(pts, 9);
    return path->CloseFigure();
}

} // namespace GaugeV3
