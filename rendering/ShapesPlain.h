#pragma once
// The plain outlines: boxes, discs, rings, rounded and concave rectangles,
// diamonds, pointed and tapered polygons, rounded-end bars, the needle body, the
// stadium and the octagon. Parameters are public: the elements that build these
// shapes write them directly.
//
// Orientation numbers of the directed shapes: 0 points (or bulges) upwards, 1
// downwards, 2 to the left, 3 to the right.
// The shapes below each return a new object from Clone; the caller owns it.

#include "rendering/GShape.h"

#include <new>

namespace GaugeV3 {

namespace detail {
template <class T>
GShape* CloneShape(const T& shape)
{
    return new (std::nothrow) T(shape);
}
} // namespace detail

class GShapeRect : public GShape {
public:
    GShapeRect() = default;
    explicit GShapeRect(const Gdiplus::RectF& rc) : GShape(rc) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;
};

class GShapeEllipse : public GShape {
public:
    GShapeEllipse() = default;
    explicit GShapeEllipse(const Gdiplus::RectF& rc) : GShape(rc) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;
};

// The largest circle centred in the rectangle.
class GShapeRound : public GShape {
public:
    GShapeRound() = default;
    explicit GShapeRound(const Gdiplus::RectF& rc) : GShape(rc) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;
};

// A ring: the inner circle, then the ellipse of the whole rectangle; the even-odd
// fill leaves the inner disc open. The ring is ring ratio times the outer radius
// thick.
class GShapeCircle : public GShape {
public:
    GShapeCircle() = default;
    explicit GShapeCircle(const Gdiplus::RectF& rc, double ringRatio = 0.35) : GShape(rc), m_ringRatio(ringRatio) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    double m_ringRatio = 0.35;
};

// Rounded corners of corner percent of the shorter side (kept within 0..50).
class GShapeRoundRect : public GShape {
public:
    GShapeRoundRect() = default;
    explicit GShapeRoundRect(const Gdiplus::RectF& rc, float cornerPercent = 12.0f)
        : GShape(rc), m_cornerPercent(cornerPercent)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_cornerPercent = 12.0f;
};

// Concave quarter-circle corners centred on the rectangle's corners.
class GShapeRoundRect2 : public GShape {
public:
    GShapeRoundRect2() = default;
    explicit GShapeRoundRect2(const Gdiplus::RectF& rc, float cornerPercent = 0.0f)
        : GShape(rc), m_cornerPercent(cornerPercent)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_cornerPercent = 0.0f;
};

class GShapeDiamond : public GShape {
public:
    GShapeDiamond() = default;
    explicit GShapeDiamond(const Gdiplus::RectF& rc) : GShape(rc) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;
};

// A kite whose wide points lie four fifths of the way down.
class GShapeDiamond2 : public GShape {
public:
    GShapeDiamond2() = default;
    explicit GShapeDiamond2(const Gdiplus::RectF& rc) : GShape(rc) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;
};

class GShapeTriangle : public GShape {
public:
    GShapeTriangle() = default;
    explicit GShapeTriangle(const Gdiplus::RectF& rc, int orientation = 0) : GShape(rc), m_orientation(orientation) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    GShape* CloneTransposed() const override;
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    int m_orientation = 0;
};

// The narrow side is narrow-side ratio times the full side it faces.
class GShapeTrapezoid : public GShape {
public:
    GShapeTrapezoid() = default;
    explicit GShapeTrapezoid(const Gdiplus::RectF& rc, float narrowRatio = 0.6f, int orientation = 0)
        : GShape(rc), m_narrowRatio(narrowRatio), m_orientation(orientation)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    GShape* CloneTransposed() const override;
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_narrowRatio = 0.6f;
    int m_orientation = 0;
};

// A pointed pentagon: the tip, two shoulders and the full base. A swap flag of
// exactly 1 trades the roles of the two ratios.
class GShapeWedge : public GShape {
public:
    GShapeWedge() = default;
    explicit GShapeWedge(const Gdiplus::RectF& rc, float shoulderWidthRatio = 0.7f, float shoulderDistanceRatio = 1.0f,
                         int orientation = 2, int swap = 0)
        : GShape(rc), m_shoulderWidthRatio(shoulderWidthRatio), m_shoulderDistanceRatio(shoulderDistanceRatio),
          m_orientation(orientation), m_swap(swap)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    GShape* CloneTransposed() const override;
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_shoulderWidthRatio = 0.7f;
    float m_shoulderDistanceRatio = 1.0f;
    int m_orientation = 2;
    int m_swap = 0;
};

// Half an ellipse standing on a short base with rounded ends of the given
// radius (rectangle units).
class GShapeSemiCircular2 : public GShape {
public:
    GShapeSemiCircular2() = default;
    explicit GShapeSemiCircular2(const Gdiplus::RectF& rc, int orientation = 0, int cornerRadius = 0)
        : GShape(rc), m_orientation(orientation), m_cornerRadius(cornerRadius)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    int m_orientation = 0;
    int m_cornerRadius = 0;
};

// A bar with one rounded end: 0 bottom, 1 top, 2 right, 3 left, 4 both (the
// stadium).
class GShapeSemiCircularAndRect : public GShape {
public:
    GShapeSemiCircularAndRect() = default;
    explicit GShapeSemiCircularAndRect(const Gdiplus::RectF& rc, int orientation = 0)
        : GShape(rc), m_orientation(orientation)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    GShape* CloneTransposed() const override;
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    int m_orientation = 0;
};

// The needle body: a rounded end and a tapered flat end (direction 0 flat end
// up, 1 flat end down). The figure is left open; its arc ends on its first point.
class GShapeCustom : public GShape {
public:
    GShapeCustom() = default;
    explicit GShapeCustom(const Gdiplus::RectF& rc, float tipWidthRatio = 0.5f, float taperFraction = 0.65f,
                          int direction = 0)
        : GShape(rc), m_tipWidthRatio(tipWidthRatio), m_taperFraction(taperFraction), m_direction(direction)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_tipWidthRatio = 0.5f;
    float m_taperFraction = 0.65f;
    int m_direction = 0;
};

// A stadium along the rectangle's longer side (horizontal for a square).
class GShapeCapsule : public GShape {
public:
    GShapeCapsule() = default;
    explicit GShapeCapsule(const Gdiplus::RectF& rc) : GShape(rc) {}
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;
};

// Corners cut by corner cut ratio times the shorter side.
class GShapeOctagon : public GShape {
public:
    GShapeOctagon() = default;
    explicit GShapeOctagon(const Gdiplus::RectF& rc, float cornerCutRatio = 0.12f)
        : GShape(rc), m_cornerCutRatio(cornerCutRatio)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_cornerCutRatio = 0.12f;
};

} // namespace GaugeV3
