/*
 * Represents an area as a tree of shared, constant nodes and answers hit tests, bounds and
 * emptiness from it. Leaves are empty, infinite, a rectangle or a path; inner nodes combine two
 * subtrees with a set operation. Changes build a new root and install it once they succeed, so a
 * failed call keeps the old area and copied regions can share nodes. Queries walk the tree
 * recursively, which is why Combine limits its depth. Emptiness is settled from the bounds where
 * possible and by rasterising a mask otherwise.
 */
#include "platform/gdiplus/Region.h"

#include "platform/gdiplus/CairoGeometry.h"
#include "platform/gdiplus/GraphicsPath.h"
#include "platform/gdiplus/Matrix.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

using detail::RegionNode;
using NodePtr = std::shared_ptr<const RegionNode>;

namespace {

// GetBounds reports an infinite region as this square, running from -4194304 to 4194304 on both
// axes. Both values are powers of two, so floats hold them exactly.
constexpr REAL kInfiniteOrigin = -4194304.0f;
constexpr REAL kInfiniteSize = 8388608.0f;

NodePtr MakeLeaf(RegionNode::Kind kind)
{
    auto n = std::make_shared<RegionNode>();
    n->kind = kind;
    return n;
}

// Built on first use and shared by all regions, which is possible because nodes are constant once
// published. Code tests the kind, not the pointer, to recognise an empty area.
const NodePtr& EmptyNode()
{
    static const NodePtr node = MakeLeaf(RegionNode::Empty);
    return node;
}

const NodePtr& InfiniteNode()
{
    static const NodePtr node = MakeLeaf(RegionNode::Infinite);
    return node;
}

// The far edges are checked as well as the fields, in double so that the sum itself cannot
// overflow: X = 3e38 with Width = 3e38 has finite fields but a right edge of 6e38, and is refused.
bool FiniteRect(const RectF& r)
{
    for (double v : {double(r.X), double(r.Y), double(r.Width), double(r.Height), double(r.X) + r.Width,
                     double(r.Y) + r.Height})
        if (!std::isfinite(v) || std::fabs(v) > 3.4e38)
            return false;
    return true;
}

// Gives rectangle leaves a positive width and height, which the bounds code relies on. Callers
// check the rectangle with FiniteRect first.
NodePtr RectNode(RectF r)
{
    // The origin moves before the sign flips: X = 10, Width = -4 becomes X = 6, Width = 4.
    if (r.Width < 0)
        r.X += r.Width, r.Width = -r.Width;
    if (r.Height < 0)
        r.Y += r.Height, r.Height = -r.Height;
    if (r.Width == 0 || r.Height == 0)
        return EmptyNode();
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Rectangle;
    n->rect = r;
    return n;
}

NodePtr PathNode(const GraphicsPath& path)
{
    if (path.GetPointCount() == 0)
        return EmptyNode();
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Path;
    // The node keeps its own copy, so later edits to the caller's path do not reach the region.
    // The curves are kept for transforms, while the flattened figures serve hit tests and bounds
    // without flattening again.
    n->path = std::make_shared<const GraphicsPath>(path);
    n->figures = path.FlattenedFigures(GraphicsPath::kHitTestFlatness);
    return n;
}

// Folds the trivial cases so that emptiness and infinity stay structural.
NodePtr CombineNodes(int op, const NodePtr& a, const NodePtr& b)
{
    using K = RegionNode::Kind;
    // Complement is the second operand minus the first, so it is stored as Exclude with the
    // operands swapped. No node therefore carries Complement, and the walks below need no case for
    // it.
    if (op == CombineModeComplement)
        return CombineNodes(CombineModeExclude, b, a);
    K ka = a->kind, kb = b->kind;
    switch (op) {
    case CombineModeIntersect:
        if (ka == K::Empty || kb == K::Empty)
            return EmptyNode();
        if (ka == K::Infinite)
            return b;
        if (kb == K::Infinite)
            return a;
        break;
    case CombineModeUnion:
        if (ka == K::Infinite || kb == K::Infinite)
            return InfiniteNode();
        if (ka == K::Empty)
            return b;
        if (kb == K::Empty)
            return a;
        break;
    case CombineModeExclude:
        // Nothing minus anything is empty, and so is anything minus everything. Infinite minus a
        // shape has no simpler form and becomes a Combine node.
        if (ka == K::Empty || kb == K::Infinite)
            return EmptyNode();
        if (kb == K::Empty)
            return a;
        break;
    case CombineModeXor:
        if (ka == K::Empty)
            return b;
        if (kb == K::Empty)
            return a;
        // Two infinite operands cancel here, while infinite against a finite shape stays a Combine
        // node.
        if (ka == K::Infinite && kb == K::Infinite)
            return EmptyNode();
        break;
    default:
        // Null marks an unknown operation and is the one null result; Region::Combine turns it
        // into InvalidParameter.
        return nullptr;
    }
    auto n = std::make_shared<RegionNode>();
    n->kind = K::Combine;
    n->op = op;
    n->left = a;
    n->right = b;
    // Counts the levels on the deeper side, so adding shapes one at a time grows the depth by one
    // per stored node.
    n->depth = 1 + std::max(a->depth, b->depth);
    return n;
}

// Evaluates the set operation for one point. The right subtree is skipped when the left already
// settles the answer; Xor needs both sides.
bool Visible(const RegionNode& n, const PointF& p)
{
    switch (n.kind) {
    case RegionNode::Empty:
        return false;
    case RegionNode::Infinite:
        return true;
    case RegionNode::Rectangle:
        return n.rect.Contains(p);
    case RegionNode::Path:
        // The fill mode comes from the stored path, because the flattened figures carry points
        // alone.
        return GraphicsPath::FiguresContain(n.figures, n.path->GetFillMode(), p);
    case RegionNode::Combine: {
        bool a = Visible(*n.left, p);
        switch (n.op) {
        case CombineModeIntersect:
            return a && Visible(*n.right, p);
        case CombineModeUnion:
            return a || Visible(*n.right, p);
        case CombineModeExclude:
            return a && !Visible(*n.right, p);
        case CombineModeXor:
            return a != Visible(*n.right, p);
        }
    }
    }
    return false;
}

// Conservative bounds: the area lies within them.
struct Bounds {
    // When infinite or empty is set, the four edges mean nothing and must not be read.
    bool infinite = false;
    bool empty = true;
    double l = 0, t = 0, r = 0, b = 0;
};

Bounds UnionBounds(const Bounds& a, const Bounds& b)
{
    if (a.infinite || b.infinite)
        return Bounds{true, false};
    // An empty box holds zeros, so merging it by min and max would drag the result to the origin:
    // 10..20 joined with empty must stay 10..20, not become 0..20.
    if (a.empty)
        return b;
    if (b.empty)
        return a;
    return Bounds{false, false, std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

// Computes the box from the leaves up, in double. It may be larger than the area but encloses it,
// so an empty box proves an empty region while a non-empty one proves nothing for a combination.
Bounds NodeBounds(const RegionNode& n)
{
    switch (n.kind) {
    case RegionNode::Empty:
        return Bounds{};
    case RegionNode::Infinite:
        return Bounds{true, false};
    case RegionNode::Rectangle:
        return Bounds{false, false, n.rect.X, n.rect.Y, double(n.rect.X) + n.rect.Width,
                      double(n.rect.Y) + n.rect.Height};
    case RegionNode::Path: {
        Bounds out;
        for (const auto& fig : n.figures)
            for (const PointF& p : fig) {
                // The first point seeds the box, since the zero edges of a default Bounds would
                // otherwise count as a point.
                if (out.empty) {
                    out = Bounds{false, false, p.X, p.Y, p.X, p.Y};
                    continue;
                }
                out.l = std::min(out.l, double(p.X)), out.r = std::max(out.r, double(p.X));
                out.t = std::min(out.t, double(p.Y)), out.b = std::max(out.b, double(p.Y));
            }
        // Points on one horizontal or vertical line enclose no area, so the path counts as empty.
        if (!out.empty && (out.r <= out.l || out.b <= out.t))
            return Bounds{};
        return out;
    }
    case RegionNode::Combine: {
        Bounds a = NodeBounds(*n.left), b = NodeBounds(*n.right);
        switch (n.op) {
        case CombineModeIntersect:
            if (a.empty || b.empty)
                return Bounds{};
            if (a.infinite)
                return b;
            if (b.infinite)
                return a;
            {
                Bounds o{false, false, std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r),
                         std::min(a.b, b.b)};
                // Boxes that merely touch have no common area: 0..10 and 10..20 give l = 10, r =
                // 10.
                if (o.r <= o.l || o.b <= o.t)
                    return Bounds{};
                return o;
            }
        case CombineModeExclude:
            // Removing a shape can only shrink the left side, so its box still holds. 0..10 minus
            // 5..10 keeps the box 0..10.
            return a;
        default:
            // Covers Union and Xor, as an Xor area lies inside the union of its operands.
            return UnionBounds(a, b);
        }
    }
    }
    return Bounds{};
}

// Returns the transformed subtree and leaves the original untouched. The flag ok is cleared on
// failure and never set, so the caller must start it at true and ignore the returned node when it
// ends up false.
NodePtr TransformNode(const NodePtr& n, const Matrix& m, bool& ok)
{
    switch (n->kind) {
    case RegionNode::Empty:
    case RegionNode::Infinite:
        return n;
    case RegionNode::Rectangle: {
        REAL e[6];
        m.GetElements(e);
        const RectF& r = n->rect;
        // Without shear or rotation a rectangle stays a rectangle, and two opposite corners fix
        // it. Min and fabs cope with mirroring: x from 1 to 4 scaled by -2 gives -2 and -8, hence
        // X = -8, Width = 6.
        if (e[1] == 0 && e[2] == 0) {
            PointF pts[2] = {PointF(r.X, r.Y), PointF(r.GetRight(), r.GetBottom())};
            if (m.TransformPoints(pts, 2) != Ok) {
                ok = false;
                return n;
            }
            RectF out(std::min(pts[0].X, pts[1].X), std::min(pts[0].Y, pts[1].Y), std::fabs(pts[1].X - pts[0].X),
                      std::fabs(pts[1].Y - pts[0].Y));
            if (!FiniteRect(out)) {
                ok = false;
                return n;
            }
            return RectNode(out);
        }
        // Under rotation or shear the result no longer fits an axis-aligned rectangle, so the leaf
        // turns into a path.
        GraphicsPath p;
        p.AddRectangle(r);
        if (p.Transform(&m) != Ok) {
            ok = false;
            return n;
        }
        return PathNode(p);
    }
    case RegionNode::Path: {
        // Transforms a copy, because other regions may share this node. Working from the original
        // curves lets PathNode flatten them anew at the new size.
        GraphicsPath p(*n->path);
        if (p.Transform(&m) != Ok) {
            ok = false;
            return n;
        }
        return PathNode(p);
    }
    case RegionNode::Combine: {
        NodePtr a = TransformNode(n->left, m, ok);
        NodePtr b = TransformNode(n->right, m, ok);
        if (!ok)
            return n;
        // Goes through CombineNodes again so that a child which became empty is folded away.
        return CombineNodes(n->op, a, b);
    }
    }
    return n;
}

} // namespace

Region::Region() : root_(InfiniteNode()) {}

// Starting from the empty node keeps root_ non-null even when the rectangle is refused.
Region::Region(const RectF& rect) : root_(EmptyNode())
{
    if (!FiniteRect(rect)) {
        Record(InvalidParameter);
        return;
    }
    root_ = RectNode(rect);
}

Region::Region(const Rect& rect) : Region(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height))) {}

Region::Region(const GraphicsPath* path) : root_(EmptyNode())
{
    if (!path) {
        Record(InvalidParameter);
        return;
    }
    root_ = PathNode(*path);
}

// Copying shares the whole tree instead of duplicating it; a later change to either region
// replaces that region's own root.
Region::Region(const Region& other) : GdiplusBase(), root_(other.root_) {}

Region& Region::operator=(const Region& other)
{
    root_ = other.root_;
    return *this;
}

Region::~Region() = default;

Region* Region::Clone() const
{
    return new Region(*this);
}

Status Region::MakeEmpty()
{
    root_ = EmptyNode();
    return Ok;
}

Status Region::MakeInfinite()
{
    root_ = InfiniteNode();
    return Ok;
}

// Shared end of all the set operations, with this region as the left operand and the argument as
// the right. The old root stays in place on every failure.
Status Region::Combine(int op, NodePtr other)
{
    if (!other)
        return Record(InvalidParameter);
    NodePtr n = CombineNodes(op, root_, other);
    if (!n)
        return Record(InvalidParameter);
    // Hit tests, bounds and transforms recurse once per level, so the limit also bounds their
    // stack use.
    if (n->depth > detail::kMaxRegionDepth)
        return Record(OutOfMemory);
    root_ = std::move(n);
    return Ok;
}

// Generates four overloads for each operation. Integer rectangles go through the float overload,
// and a region argument hands over its root, so combining a region with itself is well defined.
#define VELTRANO_REGION_COMBINE(Name, Op)                                                                     \
    Status Region::Name(const RectF& rect)                                                                     \
    {                                                                                                          \
        if (!FiniteRect(rect))                                                                                 \
            return Record(InvalidParameter);                                                                   \
        return Combine(Op, RectNode(rect));                                                                    \
    }                                                                                                          \
    Status Region::Name(const Rect& rect)                                                                      \
    {                                                                                                          \
        return Name(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height)));                   \
    }                                                                                                          \
    Status Region::Name(const GraphicsPath* path)                                                              \
    {                                                                                                          \
        if (!path)                                                                                             \
            return Record(InvalidParameter);                                                                   \
        return Combine(Op, PathNode(*path));                                                                   \
    }                                                                                                          \
    Status Region::Name(const Region* region)                                                                  \
    {                                                                                                          \
        if (!region)                                                                                           \
            return Record(InvalidParameter);                                                                   \
        return Combine(Op, region->root_);                                                                     \
    }

// With a region spanning 0..10 and an argument spanning 5..15, Exclude leaves 0..5, Complement
// leaves 10..15 and Xor leaves both pieces.
VELTRANO_REGION_COMBINE(Union, CombineModeUnion)
VELTRANO_REGION_COMBINE(Intersect, CombineModeIntersect)
VELTRANO_REGION_COMBINE(Exclude, CombineModeExclude)
VELTRANO_REGION_COMBINE(Xor, CombineModeXor)
VELTRANO_REGION_COMBINE(Complement, CombineModeComplement)

#undef VELTRANO_REGION_COMBINE

BOOL Region::IsVisible(const PointF& point, const Graphics*) const
{
    // A non-finite point is outside every region, the infinite one included.
    if (!std::isfinite(point.X) || !std::isfinite(point.Y))
        return FALSE;
    return Visible(*root_, point) ? TRUE : FALSE;
}

BOOL Region::IsVisible(REAL x, REAL y, const Graphics* g) const
{
    return IsVisible(PointF(x, y), g);
}

BOOL Region::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible(PointF(REAL(point.X), REAL(point.Y)), g);
}

BOOL Region::IsVisible(INT x, INT y, const Graphics* g) const
{
    return IsVisible(PointF(REAL(x), REAL(y)), g);
}

BOOL Region::IsEmpty(const Graphics*) const
{
    Bounds b = NodeBounds(*root_);
    if (b.empty)
        return TRUE;
    // Leaves are settled by their bounds. An infinite box offers no finite area to sample, so such
    // a combination is reported as not empty.
    if (b.infinite || root_->kind != RegionNode::Combine)
        return FALSE;
    // Combinations can cancel out (a shape minus itself): sample the coverage
    // over the bounds on a 1024-cell grid. Aliased sampling makes identical
    // edges cancel exactly, where anti-aliased coverage would leave a seam.
    double w = b.r - b.l, h = b.b - b.t;
    // The longer side spans 1024 cells. A 256 by 64 box gives scale 4 and a mask of 1026 by 258,
    // the extra 2 leaving a one-cell margin on each side.
    double scale = 1024.0 / std::max(w, h);
    int pw = std::max(1, int(std::ceil(w * scale)) + 2), ph = std::max(1, int(std::ceil(h * scale)) + 2);
    cairo_matrix_t m;
    // Moves the box's top left corner to cell (1, 1): with b.l = 10 and scale 4 the offset is -39,
    // and 10 * 4 - 39 = 1.
    cairo_matrix_init(&m, scale, 0, 0, scale, 1 - b.l * scale, 1 - b.t * scale);
    cairo_surface_t* mask = detail::RenderRegionMask(*this, m, pw, ph, false);
    // Without a mask nothing shows that the shapes cancel, so the region is taken as not empty.
    if (!mask)
        return FALSE;
    // Cairo requires a flush before the pixels are read directly. Rows are stepped by the stride,
    // which can exceed the width because of padding.
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);
    bool any = false;
    for (int y = 0; y < ph && !any; ++y)
        for (int x = 0; x < pw; ++x)
            if (data[y * stride + x]) {
                any = true;
                break;
            }
    cairo_surface_destroy(mask);
    return any ? FALSE : TRUE;
}

BOOL Region::IsInfinite(const Graphics*) const
{
    return root_->kind == RegionNode::Infinite ? TRUE : FALSE;
}

Status Region::GetBounds(RectF* rect, const Graphics*) const
{
    if (!rect)
        return Record(InvalidParameter);
    // The box is conservative, so a combination may report more than it covers; IsEmpty then
    // catches shapes that cancel out, which the box alone cannot show.
    Bounds b = NodeBounds(*root_);
    if (b.infinite)
        *rect = RectF(kInfiniteOrigin, kInfiniteOrigin, kInfiniteSize, kInfiniteSize);
    else if (b.empty || IsEmpty())
        *rect = RectF(0, 0, 0, 0);
    else
        *rect = RectF(REAL(b.l), REAL(b.t), REAL(b.r - b.l), REAL(b.b - b.t));
    return Ok;
}

Status Region::GetBounds(Rect* rect, const Graphics* g) const
{
    if (!rect)
        return Record(InvalidParameter);
    RectF f;
    GetBounds(&f, g);
    auto clampInt = [](double v) { return std::clamp(v, -2147483648.0, 2147483647.0); };
    // Rounds outwards so the integer box encloses the float one: X = 1.5, Width = 2 gives 1 and 4,
    // a width of 3. Clamping comes first because converting an out-of-range double to INT is
    // undefined.
    double l = clampInt(std::floor(f.X)), t = clampInt(std::floor(f.Y));
    double r = clampInt(std::ceil(double(f.X) + f.Width)), b = clampInt(std::ceil(double(f.Y) + f.Height));
    // Both edges can fit an INT while their distance does not: -2e9 to 2e9 is 4e9 wide. The
    // caller's rectangle is then left unwritten.
    if (r - l > 2147483647.0 || b - t > 2147483647.0)
        return Record(ValueOverflow);
    *rect = Rect(INT(l), INT(t), INT(r - l), INT(b - t));
    return Ok;
}

// All or nothing: one leaf that cannot be transformed rejects the whole call, and the half-built
// tree is dropped.
Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Record(InvalidParameter);
    bool ok = true;
    NodePtr n = TransformNode(root_, *matrix, ok);
    if (!ok)
        return Record(InvalidParameter);
    root_ = std::move(n);
    return Ok;
}

Status Region::Translate(REAL dx, REAL dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return Record(InvalidParameter);
    Matrix m;
    if (m.Translate(dx, dy) != Ok)
        return Record(InvalidParameter);
    return Transform(&m);
}

Status Region::Translate(INT dx, INT dy)
{
    return Translate(REAL(dx), REAL(dy));
}

// Flat form of the hit test: the return value reports bad pointers, while the answer itself goes
// to result. These failures are not recorded on the region.
Status GdipIsVisibleRegionPointI(Region* region, INT x, INT y, Graphics* graphics, BOOL* result)
{
    if (!region || !result)
        return InvalidParameter;
    *result = region->IsVisible(x, y, graphics);
    return Ok;
}

} // namespace Gdiplus
