/*
 * Turns path and region geometry into Cairo paths, A8 coverage masks or a single device rectangle.
 * RenderRegionMask checks the size and matrix, allocates a zeroed mask and has RenderNode walk the
 * region tree, which draws leaf shapes and composites combined ones; path leaves go through
 * AppendPathToCairo, with CairoFillRule choosing the fill rule. RegionIsSimpleRect reads only the
 * root node, so it is the cheap test to try before rendering a mask. Matrices are checked with
 * IsUsableCairoMatrix before they reach a context, because a singular one would put the context
 * into a lasting error state.
 */
#include "platform/gdiplus/CairoGeometry.h"

#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Matrix.h"
#include "platform/gdiplus/Region.h"

#include <cmath>

namespace Gdiplus::detail {

namespace {

bool Finite(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Cairo reports failure through an error surface rather than null, so the status is tested and the
// error object is still destroyed. A new image surface starts at zero, meaning no coverage, and
// RenderNode relies on that.
cairo_surface_t* NewMask(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// Fills one surface with the coverage of a node; combinations composite their
// children's masks with the operator that realises the set operation on
// coverage (union: over, intersection: in, exclusion: dest-out, xor: xor).
bool RenderNode(cairo_surface_t* target, const RegionNode& n, const cairo_matrix_t& m, bool antialias)
{
    cairo_t* cr = cairo_create(target);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    bool ok = true;
    switch (n.kind) {
    case RegionNode::Empty:
        break;
    case RegionNode::Infinite:
        cairo_paint(cr);
        break;
    case RegionNode::Rectangle:
        // Cairo transforms points as they are added to the path, so the matrix matters only while
        // the shape is appended and can be reset before the fill. The default source is opaque
        // black, whose alpha writes full coverage.
        cairo_set_matrix(cr, &m);
        cairo_rectangle(cr, n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height);
        cairo_identity_matrix(cr);
        cairo_fill(cr);
        break;
    case RegionNode::Path:
        cairo_set_matrix(cr, &m);
        AppendPathToCairo(cr, *n.path);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, CairoFillRule(n.path->GetFillMode()));
        cairo_fill(cr);
        break;
    case RegionNode::Combine: {
        // The left child draws straight into the target, so the target must be blank on entry.
        // Only the right child needs a scratch mask, one for each level of nested combination.
        ok = RenderNode(target, *n.left, m, antialias);
        cairo_surface_t* right =
            NewMask(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
        if (!right) {
            ok = false;
            break;
        }
        ok = ok && RenderNode(right, *n.right, m, antialias);
        // Partly covered pixels combine arithmetically: two coverages of 0.5 give 0.75 for a union
        // and 0.25 for an intersection.
        cairo_operator_t op = CAIRO_OPERATOR_OVER;
        if (n.op == CombineModeIntersect)
            op = CAIRO_OPERATOR_IN;
        else if (n.op == CombineModeExclude)
            op = CAIRO_OPERATOR_DEST_OUT;
        else if (n.op == CombineModeXor)
            op = CAIRO_OPERATOR_XOR;
        cairo_set_operator(cr, op);
        cairo_set_source_surface(cr, right, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(right);
        break;
    }
    }
    ok = ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok;
}

} // namespace

void AppendPathToCairo(cairo_t* cr, const GraphicsPath& path)
{
    const auto& pts = path.Points();
    const auto& types = path.Types();
    // Tracks whether the current figure has a usable point. Until it does, the next finite point
    // becomes a move_to, so a skipped start point never joins the figure to the previous one.
    bool haveCurrent = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        BYTE t = types[i];
        BYTE base = t & PathPointTypePathTypeMask;
        bool close = false;
        if (base == PathPointTypeStart) {
            haveCurrent = false;
            if (Finite(pts[i])) {
                cairo_move_to(cr, pts[i].X, pts[i].Y);
                haveCurrent = true;
            }
            close = (t & PathPointTypeCloseSubpath) != 0;
        } else if (base == PathPointTypeBezier && i + 2 < pts.size()) {
            // A curve takes three entries, and only the last one's close flag counts. One
            // non-finite control point drops the whole curve, but all three entries are still
            // consumed.
            const PointF &c1 = pts[i], &c2 = pts[i + 1], &e = pts[i + 2];
            if (Finite(c1) && Finite(c2) && Finite(e)) {
                if (haveCurrent)
                    cairo_curve_to(cr, c1.X, c1.Y, c2.X, c2.Y, e.X, e.Y);
                else
                    cairo_move_to(cr, e.X, e.Y);
                haveCurrent = true;
            }
            close = (types[i + 2] & PathPointTypeCloseSubpath) != 0;
            i += 2;
        } else {
            if (Finite(pts[i])) {
                if (haveCurrent)
                    cairo_line_to(cr, pts[i].X, pts[i].Y);
                else
                    cairo_move_to(cr, pts[i].X, pts[i].Y);
                haveCurrent = true;
            }
            close = (t & PathPointTypeCloseSubpath) != 0;
        }
        if (close && haveCurrent) {
            cairo_close_path(cr);
            // A point that follows a close without its own start marker opens a new figure instead
            // of continuing from the closed one.
            haveCurrent = false;
        }
    }
}

cairo_fill_rule_t CairoFillRule(FillMode mode)
{
    return mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

cairo_matrix_t ToCairoMatrix(const Matrix& matrix)
{
    REAL e[6];
    matrix.GetElements(e);
    cairo_matrix_t m;
    cairo_matrix_init(&m, e[0], e[1], e[2], e[3], e[4], e[5]);
    return m;
}

bool IsUsableCairoMatrix(const cairo_matrix_t& m)
{
    for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!std::isfinite(v))
            return false;
    // Inversion works in place, so a copy keeps the caller's matrix intact.
    cairo_matrix_t copy = m;
    return cairo_matrix_invert(&copy) == CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* RenderRegionMask(const Region& region, const cairo_matrix_t& deviceFromWorld, int width, int height,
                                  bool antialias)
{
    if (width < 1 || height < 1 || width > 32767 || height > 32767 || !IsUsableCairoMatrix(deviceFromWorld))
        return nullptr;
    cairo_surface_t* mask = NewMask(width, height);
    if (!mask)
        return nullptr;
    if (!RenderNode(mask, *region.Root(), deviceFromWorld, antialias)) {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    // Pending drawing must reach the surface memory before anyone reads the pixels directly.
    cairo_surface_flush(mask);
    return mask;
}

bool RegionIsSimpleRect(const Region& region, const cairo_matrix_t& deviceFromWorld, RectF* rect)
{
    const RegionNode& n = *region.Root();
    if (!rect || !IsUsableCairoMatrix(deviceFromWorld))
        return false;
    if (n.kind == RegionNode::Infinite) {
        *rect = RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);
        return true;
    }
    // Any shear or rotation term is refused, including a quarter turn that would keep the sides
    // axis-aligned. Combined nodes are refused too, even if their result is a rectangle.
    if (n.kind != RegionNode::Rectangle || deviceFromWorld.xy != 0 || deviceFromWorld.yx != 0)
        return false;
    double x0 = n.rect.X, y0 = n.rect.Y, x1 = double(n.rect.X) + n.rect.Width, y1 = double(n.rect.Y) + n.rect.Height;
    cairo_matrix_transform_point(&deviceFromWorld, &x0, &y0);
    cairo_matrix_transform_point(&deviceFromWorld, &x1, &y1);
    // The negated comparison also catches NaN, and the bound keeps the values within the range of
    // REAL.
    for (double v : {x0, y0, x1, y1})
        if (!(std::fabs(v) < 3.4e38))
            return false;
    *rect = RectF(REAL(std::fmin(x0, x1)), REAL(std::fmin(y0, y1)), REAL(std::fabs(x1 - x0)), REAL(std::fabs(y1 - y0)));
    // Taking minima and absolute differences undoes mirroring: x from 10 to 15 under a scale of -2
    // maps to -20 and -30, reported as left -30 and width 10.
    return true;
}

} // namespace Gdiplus::detail
