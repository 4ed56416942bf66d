#pragma once
// The base of every element outline: a rectangle plus a few shape parameters
// that can add its figure to a path. Elements build a shape per draw call, turn
// it into a path, fill and stroke it, and delete it again. The Clone and
// CloneTransposed overrides of every shape keep the contract stated here.

#include "platform/gdiplus/GraphicsPath.h"
#include "rendering/Position.h"

namespace GaugeV3 {

class GShape : public Position {
public:
    GShape() = default;
    explicit GShape(const Gdiplus::RectF& rc) : Position() { SetRect(rc); }
    ~GShape() override = default;

    // A copy with the same rectangle and parameters; null when memory runs out.
    // Returns a new object; the caller owns it.
    virtual GShape* Clone() const = 0;
    // An even-odd path holding the outline (nested figures become holes);
    // null when the path cannot be allocated.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath() const;
    // The same outline for the other axis: a clone with Width and Height
    // swapped. X and Y stay; callers place the copy again.
    // Returns a new object; the caller owns it.
    virtual GShape* CloneTransposed() const;
    // Appends the outline to the path and returns the status of the last path
    // call. A null path, or a rectangle or parameter that is not finite, adds
    // nothing and gives InvalidParameter.
    virtual Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const = 0;

    void SetRect(const Gdiplus::RectF& rc)
    {
        X = rc.X;
        Y = rc.Y;
        Width = rc.Width;
        Height = rc.Height;
    }

protected:
    GShape(const GShape&) = default;
    GShape& operator=(const GShape&) = default;

    bool HasFiniteRect() const;
    // Arc of the ellipse inscribed in the box; a box of negative size shrinks to
    // a point so that no inverted box reaches the path.
    static Gdiplus::Status AddArcIn(Gdiplus::GraphicsPath* path, float x, float y, float w, float h, float start,
                                    float sweep);
    static Gdiplus::Status AddArcIn(Gdiplus::GraphicsPath* path, const Gdiplus::RectF& box, float start, float sweep)
    {
        return AddArcIn(path, box.X, box.Y, box.Width, box.Height, start, sweep);
    }
    // Arc of the circle of radius q around (x, y).
    static Gdiplus::Status AddCircleArc(Gdiplus::GraphicsPath* path, float x, float y, float q, float start,
                                        float sweep);

    // Orientation numbers of the directed shapes: 0 up, 1 down, 2 left, 3 right.
    // A vertical use turns 0 into 2 and 1 into 3.
    static int TransposedOrientation(int orientation);
};

} // namespace GaugeV3
