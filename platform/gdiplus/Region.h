#pragma once
// An area of the plane kept exactly: a tree whose leaves are rectangles, paths
// (under their fill mode), the empty set and the whole plane, combined by
// union, intersection, exclusion, complement and xor. The default region is the
// whole plane (infinite). Nodes are immutable and shared, so Clone is cheap and
// a region may be made on one thread and tested and freed on another.
//
// Point tests follow the half-open rule of pixel coverage: a point on a left or
// top edge is inside, on a right or bottom edge outside.

#include "platform/gdiplus/GdiplusTypes.h"

#include <memory>
#include <vector>

namespace Gdiplus {

class Graphics;
class GraphicsPath;
class Matrix;

namespace detail {

// One immutable node of a region's tree, shared between a region and its clones.
struct RegionNode {
    enum Kind { Empty, Infinite, Rectangle, Path, Combine };
    Kind kind = Empty;
    RectF rect;                               // Rectangle: normalised, non-empty
    std::shared_ptr<const GraphicsPath> path; // Path: a private copy
    std::vector<std::vector<PointF>> figures; // Path: flattened once for point tests
    int op = 0;                               // Combine: Intersect, Union, Xor or Exclude
    std::shared_ptr<const RegionNode> left, right;
    int depth = 1; // levels below and including this node
};

// Combinations deeper than this are refused (OutOfMemory): every walk of the
// tree recurses, and the workers that test regions run on ordinary stacks.
constexpr int kMaxRegionDepth = 4096;

} // namespace detail

class Region : public GdiplusBase {
public:
    Region();
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    // Copies the path: it may be deleted afterwards. A null path gives an empty
    // region and records InvalidParameter.
    explicit Region(const GraphicsPath* path);
    Region(const Region& other);
    Region& operator=(const Region& other);
    ~Region();

    Region* Clone() const;

    Status MakeEmpty();
    Status MakeInfinite();

    Status Union(const RectF& rect);
    Status Union(const Rect& rect);
    Status Union(const GraphicsPath* path);
    Status Union(const Region* region);
    Status Intersect(const RectF& rect);
    Status Intersect(const Rect& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    // This minus the argument.
    Status Exclude(const RectF& rect);
    Status Exclude(const Rect& rect);
    Status Exclude(const GraphicsPath* path);
    Status Exclude(const Region* region);
    Status Xor(const RectF& rect);
    Status Xor(const Rect& rect);
    Status Xor(const GraphicsPath* path);
    Status Xor(const Region* region);
    // The argument minus this.
    Status Complement(const RectF& rect);
    Status Complement(const Rect& rect);
    Status Complement(const GraphicsPath* path);
    Status Complement(const Region* region);

    // The graphics is accepted for the platform's signature; regions are kept
    // in world units, which are device pixels here.
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;

    BOOL IsEmpty(const Graphics* g = nullptr) const;
    BOOL IsInfinite(const Graphics* g = nullptr) const;
    // The infinite region reports the platform's huge square
    // (-4194304, -4194304, 8388608, 8388608); an empty one a zero rectangle.
    Status GetBounds(RectF* rect, const Graphics* g = nullptr) const;
    Status GetBounds(Rect* rect, const Graphics* g = nullptr) const;

    // A null matrix or one that is not finite fails and changes nothing.
    Status Transform(const Matrix* matrix);
    Status Translate(REAL dx, REAL dy);
    Status Translate(INT dx, INT dy);

    Status GetLastStatus() const
    {
        Status s = last_;
        last_ = Ok;
        return s;
    }

    const std::shared_ptr<const detail::RegionNode>& Root() const { return root_; }

private:
    Status Record(Status s) const
    {
        if (s != Ok)
            last_ = s;
        return s;
    }
    Status Combine(int op, std::shared_ptr<const detail::RegionNode> other);

    std::shared_ptr<const detail::RegionNode> root_;
    mutable Status last_ = Ok;
};

// The flat point test: a null region or result pointer gives InvalidParameter.
Status GdipIsVisibleRegionPointI(Region* region, INT x, INT y, Graphics* graphics, BOOL* result);

} // namespace Gdiplus
