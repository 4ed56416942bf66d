/*
 * Builds a vector path as two parallel arrays, points_ and types_, where entry i of one describes
 * entry i of the other. The shape methods check their input, reduce arcs, ellipses and curves to
 * cubic Bezier points, and hand the result to AppendJoined, which chooses the type of the first
 * point; AddPath inserts another path's arrays directly. The flag startNewFigure_ links the calls:
 * while it is set, the next point opens a new figure, otherwise it is joined to the previous one
 * by a line. Hit testing flattens the curves into polygons and counts edge crossings, leaving the
 * stored path as it was.
 */
#include "platform/gdiplus/GraphicsPath.h"

#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Pen.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// Double to float without the undefined conversion of out-of-range values:
// those become infinities, which the callers refuse.
float Narrow(double v)
{
    // The limit is the largest finite float, written as a double. NaN fails both comparisons and
    // converts to a float NaN, which Finite rejects just as it rejects an infinity.
    if (v > 3.4028234663852886e38)
        return INFINITY;
    if (v < -3.4028234663852886e38)
        return -INFINITY;
    return float(v);
}

constexpr double kPi = 3.14159265358979323846;

bool Finite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// An empty range counts as finite, so callers that need at least one point must test the count
// themselves.
bool AllFinite(const PointF* pts, INT n)
{
    for (INT i = 0; i < n; ++i)
        if (!Finite(pts[i]))
            return false;
    return true;
}

// Takes doubles so that a sum such as x + width can be tested before it is rounded to float. The
// limit lies a little below the largest float, which leaves room for rounding in later float
// arithmetic.
bool FiniteValues(std::initializer_list<double> v)
{
    for (double d : v)
        if (!std::isfinite(d) || std::fabs(d) > 3.4e38)
            return false;
    return true;
}

// Strips flag bits such as close and marker, so that a closed Bezier point still compares equal to
// PathPointTypeBezier.
BYTE BaseType(BYTE t)
{
    return t & PathPointTypePathTypeMask;
}

// Line segments approximating one cubic within the tolerance, end point
// included, start point not.
void FlattenCubic(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, double tolerance,
                  std::vector<PointF>& out)
{
    // These second differences measure how far the control points are from lying evenly along a
    // straight line; for evenly spaced points on a line both are zero.
    double ax = double(p0.X) - 2.0 * p1.X + p2.X, ay = double(p0.Y) - 2.0 * p1.Y + p2.Y;
    double bx = double(p1.X) - 2.0 * p2.X + p3.X, by = double(p1.Y) - 2.0 * p2.Y + p3.Y;
    double dd = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    // The deviation of n uniform pieces is at most 3/4 · dd / n².
    double n = std::ceil(std::sqrt(0.75 * dd / std::max(tolerance, 1e-3)));
    // Clamping happens before the cast because a huge curve could give a count beyond int. A
    // straight cubic gives n = 0 and still needs one step to emit its end point. Control points
    // (0,0), (0,100), (100,100), (100,0) with tolerance 0.25 give dd of about 141.4, the root of
    // 424.3 is about 20.6, so 21 steps. Beyond 1000 steps the tolerance is no longer guaranteed.
    int steps = int(std::clamp(n, 1.0, 1000.0));
    for (int i = 1; i <= steps; ++i) {
        // On the last step t is exactly 1, so the weights are 0, 0, 0, 1 and the piece ends on p3
        // without rounding drift. The next segment can therefore start from the stored point with
        // no gap.
        double t = double(i) / steps, u = 1.0 - t;
        double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        out.emplace_back(Narrow(b0 * p0.X + b1 * p1.X + b2 * p2.X + b3 * p3.X),
                         Narrow(b0 * p0.Y + b1 * p1.Y + b2 * p2.Y + b3 * p3.Y));
    }
}

} // namespace

// Any value other than winding falls back to alternate here, whereas SetFillMode refuses an
// unknown mode.
GraphicsPath::GraphicsPath(FillMode fillMode)
    : fillMode_(fillMode == FillModeWinding ? FillModeWinding : FillModeAlternate)
{
}

// The caller owns the returned object and must delete it. The pending-figure flag is copied too,
// so that adding to the clone joins or starts a figure exactly as adding to the source would.
GraphicsPath* GraphicsPath::Clone() const
{
    GraphicsPath* p = new GraphicsPath(fillMode_);
    if (p) {
        p->points_ = points_;
        p->types_ = types_;
        p->startNewFigure_ = startNewFigure_;
    }
    return p;
}

// The fill mode also goes back to alternate, even for a path constructed with winding.
Status GraphicsPath::Reset()
{
    points_.clear();
    types_.clear();
    fillMode_ = FillModeAlternate;
    startNewFigure_ = true;
    return Ok;
}

Status GraphicsPath::SetFillMode(FillMode mode)
{
    if (mode != FillModeAlternate && mode != FillModeWinding)
        return Record(InvalidParameter);
    fillMode_ = mode;
    return Ok;
}

// count is the capacity of the buffer, not the number of points wanted: a buffer that is too small
// receives nothing, and a larger one keeps its remaining entries untouched. A count of zero is
// refused even when the path is empty.
Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    if (!points || count <= 0)
        return Record(InvalidParameter);
    if (size_t(count) < points_.size())
        return Record(InsufficientBuffer);
    std::copy(points_.begin(), points_.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    if (!types || count <= 0)
        return Record(InvalidParameter);
    if (size_t(count) < types_.size())
        return Record(InsufficientBuffer);
    std::copy(types_.begin(), types_.end(), types);
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* lastPoint) const
{
    if (!lastPoint || points_.empty())
        return Record(InvalidParameter);
    *lastPoint = points_.back();
    return Ok;
}

// The box encloses the control points, not the exact curve, so it can be larger than the visible
// shape. A cubic through (0,0), (0,100), (100,100), (100,0) reports a height of 100 although the
// curve only reaches y = 75.
Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds)
        return Record(InvalidParameter);
    if (points_.empty()) {
        *bounds = RectF(0, 0, 0, 0);
        return Ok;
    }
    // The transform overwrites the array it is given, so it works on a copy and the path stays
    // unchanged.
    std::vector<PointF> pts = points_;
    if (matrix && matrix->TransformPoints(pts.data(), INT(pts.size())) != Ok)
        return Record(InvalidParameter);
    float l = pts[0].X, r = pts[0].X, t = pts[0].Y, b = pts[0].Y;
    for (const PointF& p : pts) {
        l = std::min(l, p.X), r = std::max(r, p.X);
        t = std::min(t, p.Y), b = std::max(b, p.Y);
    }
    RectF out(l, t, r - l, b - t);
    // Half the stroke lies on each side of the outline. Only the pen's width is considered, and it
    // is added after the matrix has been applied, so the matrix does not scale it.
    if (pen && std::isfinite(pen->GetWidth()) && pen->GetWidth() > 0)
        out.Inflate(pen->GetWidth() / 2, pen->GetWidth() / 2);
    *bounds = out;
    return Ok;
}

// Only raises the flag; no point is stored, so repeated calls do not create empty figures.
Status GraphicsPath::StartFigure()
{
    startNewFigure_ = true;
    return Ok;
}

// Closing is a flag on the figure's last point; no copy of the first point is added. On an empty
// path there is nothing to mark.
Status GraphicsPath::CloseFigure()
{
    if (!types_.empty())
        types_.back() |= PathPointTypeCloseSubpath;
    startNewFigure_ = true;
    return Ok;
}

Status GraphicsPath::CloseAllFigures()
{
    // A point ends its figure when it is the last of the path or when the next one is a start
    // point. For types start, line, start, line, the second and fourth entries get the flag.
    for (size_t i = 0; i < types_.size(); ++i)
        if (i + 1 == types_.size() || BaseType(types_[i + 1]) == PathPointTypeStart)
            types_[i] |= PathPointTypeCloseSubpath;
    startNewFigure_ = true;
    return Ok;
}

// The marker is attached to the last point and does not end the figure, so later points still join
// it.
Status GraphicsPath::SetMarker()
{
    if (!types_.empty())
        types_.back() |= PathPointTypePathMarker;
    return Ok;
}

// The shape methods rely on this to keep both arrays the same length and to make the first type a
// start. It checks nothing, so callers must reject non-finite points first, and pts must not point
// into points_, since growing that array may move it.
void GraphicsPath::AppendJoined(const PointF* pts, size_t n, BYTE restType)
{
    for (size_t i = 0; i < n; ++i) {
        BYTE t = restType;
        // The first point never takes restType: four Bezier points added to an open figure get the
        // types line, Bezier, Bezier, Bezier. The connecting line is kept even if the point
        // repeats the previous one. Testing for an empty path ensures that the first stored type
        // is a start whatever the flag says.
        if (i == 0)
            t = (startNewFigure_ || points_.empty()) ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine);
        points_.push_back(pts[i]);
        types_.push_back(t);
    }
    // An append of no points must leave a pending new figure pending.
    if (n)
        startNewFigure_ = false;
}

Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2)
{
    PointF pts[2] = {pt1, pt2};
    return AddLines(pts, 2);
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    return AddLine(PointF(x1, y1), PointF(x2, y2));
}

Status GraphicsPath::AddLine(const Point& pt1, const Point& pt2)
{
    return AddLine(PointF(REAL(pt1.X), REAL(pt1.Y)), PointF(REAL(pt2.X), REAL(pt2.Y)));
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2)
{
    return AddLine(PointF(REAL(x1), REAL(y1)), PointF(REAL(x2), REAL(y2)));
}

// A single point is accepted: it extends the open figure by one line, or begins a new figure.
Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0 || !AllFinite(points, count))
        return Record(InvalidParameter);
    AppendJoined(points, size_t(count), PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    if (!points || count <= 0)
        return Record(InvalidParameter);
    std::vector<PointF> f;
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    return AddLines(f.data(), count);
}

// Writes the start point followed by three Bezier points per segment, so a 270 degree sweep gives
// 1 + 3 * 3 = 10 points. Angles are in degrees, and a positive sweep turns from the x axis towards
// positive y. Points outside the float range come out infinite, so the caller must check the
// result.
void GraphicsPath::AppendArcPoints(std::vector<PointF>& out, double x, double y, double w, double h, double start,
                                   double sweep) const
{
    // A negative size is turned into the same box with a positive one: x = 10, w = -4 becomes x =
    // 6, w = 4. The origin must move before the sign is flipped.
    if (w < 0)
        x += w, w = -w;
    if (h < 0)
        y += h, h = -h;
    sweep = std::clamp(sweep, -360.0, 360.0);
    double a = w / 2, b = h / 2, cx = x + a, cy = y + b;

    // Geometric angle (degrees) to the ellipse's parametric angle (radians),
    // kept within a quarter turn of the geometric one so spans stay continuous.
    auto parametric = [&](double deg) {
        // With a = 2 and b = 1, 45 degrees maps to atan2(2, 1), about 63.4 degrees, and the
        // ellipse point there is (0.89, 0.89), which does lie on the 45 degree ray. Since atan2
        // only returns angles within half a turn of zero, the rounding term restores the lost
        // turns: 450 degrees comes back as 90 plus 360.
        double g = deg * kPi / 180.0;
        double t = std::atan2(a * std::sin(g), b * std::cos(g));
        return t + 2 * kPi * std::round((g - t) / (2 * kPi));
    };
    auto at = [&](double t) { return PointF(Narrow(cx + a * std::cos(t)), Narrow(cy + b * std::sin(t))); };

    // A flat box yields only the point at the start angle, so callers must cope with a result that
    // has no Bezier points.
    if (w == 0 || h == 0) {
        out.push_back(at(parametric(start)));
        return;
    }
    // One segment covers at most a quarter turn, which keeps the cubic close to the ellipse. The
    // small subtraction stops rounding from adding a sliver after an exact multiple of 90. A sweep
    // of 0 still yields one segment, with all its points in the same place.
    int segments = std::max(1, int(std::ceil(std::fabs(sweep) / 90.0 - 1e-9)));
    double step = sweep >= 0 ? 90.0 : -90.0;
    double from = start;
    out.push_back(at(parametric(start)));
    for (int i = 0; i < segments; ++i) {
        // The last segment takes whatever is left, so a sweep of 100 is split into 90 and 10 and
        // ends exactly at start + sweep.
        double to = (i + 1 == segments) ? start + sweep : from + step;
        double t0 = parametric(from), t1 = parametric(to);
        // The whole turn maps back onto its start; keep the span's direction.
        if (sweep > 0 && t1 < t0)
            t1 += 2 * kPi;
        if (sweep < 0 && t1 > t0)
            t1 -= 2 * kPi;
        // Length of the control handles relative to the radii, about 0.5523 for a quarter turn. It
        // is negative for a negative sweep, which points the handles the other way along the
        // tangent.
        double k = 4.0 / 3.0 * std::tan((t1 - t0) / 4.0);
        double s0 = std::sin(t0), c0 = std::cos(t0), s1 = std::sin(t1), c1 = std::cos(t1);
        out.emplace_back(Narrow(cx + a * c0 - k * a * s0), Narrow(cy + b * s0 + k * b * c0));
        out.emplace_back(Narrow(cx + a * c1 + k * a * s1), Narrow(cy + b * s1 - k * b * c1));
        out.push_back(at(t1));
        from = to;
    }
}

Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    // The far edges are tested as well, because two finite values can add up to something outside
    // the float range.
    if (!FiniteValues({x, y, width, height, startAngle, sweepAngle, double(x) + width, double(y) + height}))
        return Record(InvalidParameter);
    std::vector<PointF> pts;
    AppendArcPoints(pts, x, y, width, height, startAngle, sweepAngle);
    // This check precedes the append, so a refused arc leaves the path as it was.
    if (!AllFinite(pts.data(), INT(pts.size())))
        return Record(InvalidParameter);
    AppendJoined(pts.data(), pts.size(), PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return AddArc(REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

Status GraphicsPath::AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4)
{
    PointF pts[4] = {pt1, pt2, pt3, pt4};
    return AddBeziers(pts, 4);
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}

// The first curve takes four points and each further one takes three, starting at the end of the
// one before, so valid counts are 4, 7, 10 and so on.
Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    if (!points || count < 4 || (count - 1) % 3 != 0 || !AllFinite(points, count))
        return Record(InvalidParameter);
    AppendJoined(points, size_t(count), PathPointTypeBezier);
    return Ok;
}

// Turns a curve through the given points into Bezier points: the first point, then two handles and
// an end point per segment. Four points give 1 + 3 * 3 = 10 values when open and 1 + 4 * 3 = 13
// when closed, the last repeating the first. Callers must pass at least one point.
bool GraphicsPath::CurvePoints(const PointF* pts, INT count, REAL tension, bool closed, std::vector<PointF>& out)
{
    // The handle at a point is this fraction of the vector between its two neighbours. Tension 0.5
    // gives 1/6; tension 0 puts the handles on the end points, so the segments are straight.
    double t = double(tension) / 3.0;
    auto p = [&](INT i) -> const PointF& {
        // Adding count before the second remainder handles i = -1, since the remainder of a
        // negative number is not positive: with four points, -1 becomes -1 + 4 = 3, the last
        // point.
        if (closed)
            return pts[((i % count) + count) % count];
        // An open curve has no neighbour beyond its ends, so the end point stands in for it, and
        // the first handle points straight at the second point.
        return pts[std::clamp(i, INT(0), count - 1)];
    };
    INT segments = closed ? count : count - 1;
    out.push_back(pts[0]);
    for (INT i = 0; i < segments; ++i) {
        const PointF &prev = p(i - 1), &a = p(i), &b = p(i + 1), &next = p(i + 2);
        out.emplace_back(Narrow(a.X + t * (double(b.X) - prev.X)), Narrow(a.Y + t * (double(b.Y) - prev.Y)));
        out.emplace_back(Narrow(b.X - t * (double(next.X) - a.X)), Narrow(b.Y - t * (double(next.Y) - a.Y)));
        out.push_back(b);
    }
    // Finite input can still overflow here, for example with a very large tension.
    return AllFinite(out.data(), INT(out.size()));
}

Status GraphicsPath::AddCurve(const PointF* points, INT count)
{
    return AddCurve(points, count, 0.5f);
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension)
{
    if (!points || count < 2 || !std::isfinite(tension) || !AllFinite(points, count))
        return Record(InvalidParameter);
    std::vector<PointF> pts;
    if (!CurvePoints(points, count, tension, false, pts))
        return Record(InvalidParameter);
    AppendJoined(pts.data(), pts.size(), PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count)
{
    return AddClosedCurve(points, count, 0.5f);
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension)
{
    if (!points || count < 3 || !std::isfinite(tension) || !AllFinite(points, count))
        return Record(InvalidParameter);
    std::vector<PointF> pts;
    if (!CurvePoints(points, count, tension, true, pts))
        return Record(InvalidParameter);
    // Raised only after all checks have passed, so a refused call does not cut off the figure
    // being built.
    startNewFigure_ = true;
    AppendJoined(pts.data(), pts.size(), PathPointTypeBezier);
    return CloseFigure();
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    return AddRectangles(&rect, 1);
}

Status GraphicsPath::AddRectangle(const Rect& rect)
{
    RectF r(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height));
    return AddRectangles(&r, 1);
}

// All rectangles are checked before the first is added, so a bad one in the middle of the array
// leaves the path unchanged.
Status GraphicsPath::AddRectangles(const RectF* rects, INT count)
{
    if (!rects || count <= 0)
        return Record(InvalidParameter);
    for (INT i = 0; i < count; ++i) {
        const RectF& r = rects[i];
        if (!FiniteValues({r.X, r.Y, r.Width, r.Height, double(r.X) + r.Width, double(r.Y) + r.Height}))
            return Record(InvalidParameter);
    }
    for (INT i = 0; i < count; ++i) {
        const RectF& r = rects[i];
        PointF pts[4] = {PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y), PointF(r.X + r.Width, r.Y + r.Height),
                         PointF(r.X, r.Y + r.Height)};
        // Needed for the first rectangle, which would otherwise be joined to an open figure by a
        // line. Each one stores four corners, and the close flag supplies the fourth side.
        startNewFigure_ = true;
        AppendJoined(pts, 4, PathPointTypeLine);
        CloseFigure();
    }
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    // The points built below stay within the rectangle, so testing its edges here covers them and
    // no second check follows.
    if (!FiniteValues({x, y, width, height, double(x) + width, double(y) + height}))
        return Record(InvalidParameter);
    double a = width / 2.0, b = height / 2.0, cx = x + a, cy = y + b;
    // Handle length for a quarter turn, about 0.5523 of the radius: a width of 200 gives a = 100
    // and ka of about 55.2.
    double k = 4.0 / 3.0 * std::tan(kPi / 8.0);
    double ka = k * a, kb = k * b;
    // Four quarter curves, starting at the rightmost point and passing through (cx, cy + b), (cx -
    // a, cy) and (cx, cy - b) before returning to the start.
    PointF pts[13] = {
        PointF(Narrow(cx + a), Narrow(cy)),       PointF(Narrow(cx + a), Narrow(cy + kb)),
        PointF(Narrow(cx + ka), Narrow(cy + b)),  PointF(Narrow(cx), Narrow(cy + b)),
        PointF(Narrow(cx - ka), Narrow(cy + b)),  PointF(Narrow(cx - a), Narrow(cy + kb)),
        PointF(Narrow(cx - a), Narrow(cy)),       PointF(Narrow(cx - a), Narrow(cy - kb)),
        PointF(Narrow(cx - ka), Narrow(cy - b)),  PointF(Narrow(cx), Narrow(cy - b)),
        PointF(Narrow(cx + ka), Narrow(cy - b)),  PointF(Narrow(cx + a), Narrow(cy - kb)),
        PointF(Narrow(cx + a), Narrow(cy)),
    };
    startNewFigure_ = true;
    AppendJoined(pts, 13, PathPointTypeBezier);
    return CloseFigure();
}

Status GraphicsPath::AddEllipse(const Rect& rect)
{
    return AddEllipse(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height));
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height)
{
    return AddEllipse(REAL(x), REAL(y), REAL(width), REAL(height));
}

// The last point should not need to repeat the first, as the close flag draws the final side; a
// repeated point is stored as given.
Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 3 || !AllFinite(points, count))
        return Record(InvalidParameter);
    startNewFigure_ = true;
    AppendJoined(points, size_t(count), PathPointTypeLine);
    return CloseFigure();
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 3)
        return Record(InvalidParameter);
    std::vector<PointF> f;
    for (INT i = 0; i < count; ++i)
        f.emplace_back(REAL(points[i].X), REAL(points[i].Y));
    return AddPolygon(f.data(), count);
}

Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (!FiniteValues({x, y, width, height, startAngle, sweepAngle, double(x) + width, double(y) + height}))
        return Record(InvalidParameter);
    std::vector<PointF> arc;
    AppendArcPoints(arc, x, y, width, height, startAngle, sweepAngle);
    PointF centre(Narrow(x + width / 2.0), Narrow(y + height / 2.0));
    if (!Finite(centre) || !AllFinite(arc.data(), INT(arc.size())))
        return Record(InvalidParameter);
    startNewFigure_ = true;
    AppendJoined(&centre, 1, PathPointTypeLine);
    // The centre has just cleared the new-figure flag, so the first arc point becomes a line from
    // the centre. A quarter pie is stored as start, line and three Bezier points, and closing it
    // draws the second straight side.
    AppendJoined(arc.data(), arc.size(), PathPointTypeBezier);
    return CloseFigure();
}

// Appends the other path's points with their types and flags, but not its fill mode. Adding an
// empty path succeeds and changes nothing.
Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL connect)
{
    if (!addingPath)
        return Record(InvalidParameter);
    if (addingPath->points_.empty())
        return Ok;
    // Copy first: the path may be adding itself.
    std::vector<PointF> pts = addingPath->points_;
    std::vector<BYTE> types = addingPath->types_;
    // connect only has an effect while this path has an open figure; otherwise the added path
    // keeps its own start.
    bool join = connect && !startNewFigure_ && !points_.empty();
    // Only the base type of the first point changes; its flags stay, and later figures in the
    // added path remain separate.
    types[0] = join ? BYTE((types[0] & ~PathPointTypePathTypeMask) | PathPointTypeLine)
                    : BYTE(types[0] & ~PathPointTypePathTypeMask);
    points_.insert(points_.end(), pts.begin(), pts.end());
    types_.insert(types_.end(), types.begin(), types.end());
    // If the added path ends in an open figure, the next shape continues it; after a closed one it
    // must begin anew.
    startNewFigure_ = (types.back() & PathPointTypeCloseSubpath) != 0;
    return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Record(InvalidParameter);
    if (points_.empty())
        return Ok;
    std::vector<PointF> pts = points_;
    // Working on a copy means a failed transform leaves the path intact. The types need no change,
    // because transforming a cubic's control points transforms the curve itself.
    if (matrix->TransformPoints(pts.data(), INT(pts.size())) != Ok)
        return Record(InvalidParameter);
    points_ = std::move(pts);
    return Ok;
}

Status GraphicsPath::Flatten(const Matrix* matrix, REAL flatness)
{
    if (!std::isfinite(flatness) || flatness <= 0)
        return Record(InvalidParameter);
    std::vector<PointF> src = points_;
    // The matrix is applied before the curves are split, so flatness is measured in transformed
    // units and an enlarged curve gets more segments.
    if (matrix && !src.empty() && matrix->TransformPoints(src.data(), INT(src.size())) != Ok)
        return Record(InvalidParameter);
    std::vector<PointF> pts;
    std::vector<BYTE> types;
    for (size_t i = 0; i < src.size();) {
        BYTE t = types_[i];
        if (BaseType(t) == PathPointTypeBezier && i >= 1 && i + 2 < src.size()) {
            std::vector<PointF> seg;
            FlattenCubic(src[i - 1], src[i], src[i + 1], src[i + 2], flatness, seg);
            // A close or marker flag on the curve's end point must move to the last line piece, or
            // the figure would lose it. Start, Bezier, Bezier, closed Bezier split in two becomes
            // start, line, closed line.
            BYTE endFlags = types_[i + 2] & ~PathPointTypePathTypeMask;
            for (size_t k = 0; k < seg.size(); ++k) {
                pts.push_back(seg[k]);
                types.push_back(k + 1 == seg.size() ? BYTE(PathPointTypeLine | endFlags) : BYTE(PathPointTypeLine));
            }
            i += 3;
        } else {
            pts.push_back(src[i]);
            // A Bezier point without a full set of three becomes a line point with its flags kept,
            // so no Bezier type remains in the result.
            types.push_back(BaseType(t) == PathPointTypeBezier ? BYTE((t & ~PathPointTypePathTypeMask) | 1) : t);
            ++i;
        }
    }
    points_ = std::move(pts);
    types_ = std::move(types);
    return Ok;
}

// Returns one polygon per figure without changing the path. Close flags are not carried over, so
// open and closed figures look alike to the caller.
std::vector<std::vector<PointF>> GraphicsPath::FlattenedFigures(REAL flatness) const
{
    std::vector<std::vector<PointF>> figures;
    for (size_t i = 0; i < points_.size();) {
        BYTE t = types_[i];
        if (BaseType(t) == PathPointTypeStart || figures.empty()) {
            figures.emplace_back();
            figures.back().push_back(points_[i]);
            ++i;
            continue;
        }
        std::vector<PointF>& fig = figures.back();
        if (BaseType(t) == PathPointTypeBezier && i + 2 < points_.size()) {
            // The branch above has already taken the first point of the path, so i - 1 is a valid
            // index and holds the curve's start.
            FlattenCubic(points_[i - 1], points_[i], points_[i + 1], points_[i + 2], flatness, fig);
            i += 3;
        } else {
            fig.push_back(points_[i]);
            ++i;
        }
    }
    return figures;
}

bool GraphicsPath::FiguresContain(const std::vector<std::vector<PointF>>& figures, FillMode mode,
                                  const PointF& point)
{
    if (!Finite(point))
        return false;
    double px = point.X, py = point.Y;
    int crossings = 0, winding = 0;
    for (const auto& fig : figures) {
        size_t n = fig.size();
        for (size_t i = 0; i < n; ++i) {
            const PointF& a = fig[i];
            // The wrap to index 0 treats each figure as closed, so open figures have an interior
            // too.
            const PointF& b = fig[(i + 1) % n];
            double ay = a.Y, by = b.Y;
            // Half-open in y, and the edge counts when it lies strictly to
            // the right of the point: left and top edges are inside.
            bool up = ay <= py && py < by, down = by <= py && py < ay;
            if (!up && !down)
                continue;
            // The division cannot be by zero: a horizontal edge is neither up nor down and has
            // been skipped. For a square from 0 to 10 and the point (5,5), the edge at x = 10
            // counts and the one at x = 0 does not, giving one crossing, which is inside.
            double x = a.X + (py - ay) * (double(b.X) - a.X) / (by - ay);
            if (px < x) {
                ++crossings;
                winding += up ? 1 : -1;
            }
        }
    }
    // For two nested squares drawn in the same direction, a point in the inner one has two
    // crossings and a winding of 2: outside under alternate, inside under winding. With opposite
    // directions the winding is 0 and both modes say outside.
    return mode == FillModeWinding ? winding != 0 : (crossings & 1) != 0;
}

BOOL GraphicsPath::IsVisible(const PointF& point, const Graphics*) const
{
    if (!Finite(point) || points_.empty())
        return FALSE;
    // The figures are rebuilt on each call, so a series of tests against a large curved path
    // repeats the flattening every time.
    return FiguresContain(FlattenedFigures(kHitTestFlatness), fillMode_, point) ? TRUE : FALSE;
}

BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* g) const
{
    return IsVisible(PointF(x, y), g);
}

BOOL GraphicsPath::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible(PointF(REAL(point.X), REAL(point.Y)), g);
}

BOOL GraphicsPath::IsVisible(INT x, INT y, const Graphics* g) const
{
    return IsVisible(PointF(REAL(x), REAL(y)), g);
}

} // namespace Gdiplus
