#pragma once
// A vector outline held exactly as the drawing layer reports it: a list of
// points with one type byte each (PathPointType: Start 0, Line 1, Bezier 3, and
// the flags CloseSubpath 0x80 and PathMarker 0x20). A figure runs from a Start
// point to the point before the next Start; Bézier points come in threes
// (control, control, end).
//
// Figure joining: while the current figure is open, each Add call that appends
// to it (lines, arcs, Béziers, curves) joins its first point to the figure's
// last point with a straight segment. CloseFigure and StartFigure end the
// figure; shapes that are closed by nature (rectangles, ellipses, polygons,
// closed curves, pies) always make a figure of their own.
//
// Hit testing treats every figure as closed (as filling does). A point exactly
// on an edge follows the half-open rule of pixel coverage: left and top edges
// are inside, right and bottom edges outside.

#include "platform/gdiplus/GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class Matrix;
class Pen;
class Graphics;

class GraphicsPath : public GdiplusBase {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    GraphicsPath(const GraphicsPath& other) = default;
    GraphicsPath& operator=(const GraphicsPath& other) = default;

    GraphicsPath* Clone() const;

    Status Reset();
    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode mode);

    INT GetPointCount() const { return INT(points_.size()); }
    // Copy out up to count points or types; a count smaller than the path fails
    // with InsufficientBuffer.
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetLastPoint(PointF* lastPoint) const;

    // Bounds of the stored points (Bézier control points included), as the
    // platform reports for its own path data, after an optional transform. A
    // pen widens them by half its width on every side (caps and miters are not
    // measured).
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;

    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    // Sets the marker flag on the last point.
    Status SetMarker();

    Status AddLine(const PointF& pt1, const PointF& pt2);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const Point& pt1, const Point& pt2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);

    // Arcs of the ellipse inscribed in the box. Angles are degrees, 0 along +x,
    // clockwise positive, and geometric: the start angle points at the start
    // point on the ellipse (converted to the ellipse's parametric angle for the
    // curve). The arc becomes one cubic Bézier per 90° or less with the control
    // distance 4/3·tan(θ/4) of the parametric span θ. Sweeps beyond ±360 are
    // clamped to one turn; a box of zero width or height adds its one start
    // point; a box with negative size is normalised first.
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);

    Status AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    // count = 3k + 1, k >= 1.
    Status AddBeziers(const PointF* points, INT count);

    // Cardinal splines through the points. Segment i runs from p(i) to p(i+1)
    // with controls p(i) + t/3·(p(i+1) − p(i−1)) and p(i+1) − t/3·(p(i+2) − p(i));
    // open curves duplicate their end points for the end tangents, closed ones
    // wrap around. The default tension is 0.5.
    Status AddCurve(const PointF* points, INT count);
    Status AddCurve(const PointF* points, INT count, REAL tension);
    Status AddClosedCurve(const PointF* points, INT count);
    Status AddClosedCurve(const PointF* points, INT count, REAL tension);

    // TL, TR, BR, BL as a new closed figure.
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect);
    Status AddRectangles(const RectF* rects, INT count);
    // A new closed figure of four Béziers from angle 0 clockwise (13 points).
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const Rect& rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    // A new closed figure; degenerate polygons are accepted.
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    // The centre, a line to the arc's start, the arc, closed.
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);

    // Copies the figures of another path. With connect TRUE its first figure
    // continues the current open figure (its start becomes a line point).
    Status AddPath(const GraphicsPath* addingPath, BOOL connect);

    // Every point through the matrix; a null matrix or a non-finite result
    // fails and leaves the path unchanged.
    Status Transform(const Matrix* matrix);
    // Replaces every Bézier by line segments within flatness of the curve,
    // after an optional transform.
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = 0.25f);

    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;

    Status GetLastStatus() const
    {
        Status s = last_;
        last_ = Ok;
        return s;
    }

    // Direct read access for the layer's own consumers (replay into Cairo,
    // regions).
    const std::vector<PointF>& Points() const { return points_; }
    const std::vector<BYTE>& Types() const { return types_; }

    // The figures as closed polygons (Béziers flattened to the given
    // tolerance), one vector per figure.
    std::vector<std::vector<PointF>> FlattenedFigures(REAL flatness = 0.1f) const;
    // The hit test over already flattened figures (each taken as closed).
    static bool FiguresContain(const std::vector<std::vector<PointF>>& figures, FillMode mode, const PointF& point);
    // The flatness hit tests use: well under a pixel.
    static constexpr REAL kHitTestFlatness = 0.05f;

private:
    Status Record(Status s) const
    {
        if (s != Ok)
            last_ = s;
        return s;
    }
    // Appends points to the current figure: the first gets Start when a new
    // figure begins and Line otherwise; the rest get restType.
    void AppendJoined(const PointF* pts, size_t n, BYTE restType);
    void AppendArcPoints(std::vector<PointF>& out, double x, double y, double w, double h, double start,
                         double sweep) const;
    static bool CurvePoints(const PointF* pts, INT count, REAL tension, bool closed, std::vector<PointF>& out);

    std::vector<PointF> points_;
    std::vector<BYTE> types_;
    FillMode fillMode_;
    bool startNewFigure_ = true;
    mutable Status last_ = Ok;
};

} // namespace Gdiplus
