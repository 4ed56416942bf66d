#pragma once
// Outlines that follow a dial or a scale: fan-shaped dial faces, the tapered
// band along a circular scale, the band along a straight scale, two gear-like
// rims and three thermometer bodies.
//
// Angles are dial angles in degrees: 0 points straight down from the centre and
// angles grow clockwise on screen, so dial angle a is path angle a + 90.
// The shapes below each return a new object from Clone; the caller owns it.

#include "rendering/ShapesPlain.h"

namespace GaugeV3 {

// A dial face shaped like a fan: the outer arc over the sweep, rounded corners
// at both ends, and straight edges running in to an arc of the inner circle.
// A non-zero inset draws the same outline shrunk by the inset (an inner rim).
class GShapeFanShaped : public GShape {
public:
    GShapeFanShaped() = default;
    GShapeFanShaped(const Gdiplus::RectF& rc, double cornerAngle, double edgePointPercent, double innerRadiusPercent,
                    double inset, double startAngle, double sweep)
        : GShape(rc), m_cornerAngle(cornerAngle), m_edgePointPercent(edgePointPercent),
          m_innerRadiusPercent(innerRadiusPercent), m_inset(inset), m_startAngle(startAngle), m_sweep(sweep)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    double m_cornerAngle = 0;        // between each edge and its end's ray
    double m_edgePointPercent = 0;   // distance of the edge's point on the end ray, % of the radius
    double m_innerRadiusPercent = 0; // % of the radius
    double m_inset = 0;              // rectangle units
    double m_startAngle = 0;
    double m_sweep = 0;
};

// A simpler fan face without rounded corners: the outer arc runs on by the
// extension angle beyond both ends.
class GShapeFanShaped2 : public GShape {
public:
    GShapeFanShaped2() = default;
    GShapeFanShaped2(const Gdiplus::RectF& rc, double extensionAngle, double innerAngle, double innerRadiusPercent,
                     double unused, double startAngle, double sweep)
        : GShape(rc), m_extensionAngle(extensionAngle), m_innerAngle(innerAngle),
          m_innerRadiusPercent(innerRadiusPercent), m_unused(unused), m_startAngle(startAngle), m_sweep(sweep)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    double m_extensionAngle = 0;
    double m_innerAngle = 0;
    double m_innerRadiusPercent = 0;
    double m_unused = 0; // kept for the settings that carry it
    double m_startAngle = 0;
    double m_sweep = 0;
};

// A band along a circular scale whose width changes linearly from the start
// width to the end width; alignment 0 inside the circle, 1 centred on it,
// 2 outside it.
class GShapeRange : public GShape {
public:
    GShapeRange() = default;
    GShapeRange(const Gdiplus::RectF& rc, float startWidth, float endWidth, float startAngle, float endAngle,
                int alignment)
        : GShape(rc), m_startWidth(startWidth), m_endWidth(endWidth), m_startAngle(startAngle),
          m_endAngle(endAngle), m_alignment(alignment)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    // Most points one edge curve is built from: one turn in steps of 10 degrees.
    static constexpr int kMaxCurvePoints = 37;

    float m_startWidth = 0;
    float m_endWidth = 0;
    float m_startAngle = 0;
    float m_endAngle = 0;
    int m_alignment = 0;
};

// A band along a straight scale with one curved edge. Styles 0, 2, 6 and 8 are
// the curved forms, 4 the plain rectangle.
class GShapeLinearRange : public GShape {
public:
    GShapeLinearRange() = default;
    GShapeLinearRange(const Gdiplus::RectF& rc, int style, int horizontal)
        : GShape(rc), m_style(style), m_horizontal(horizontal)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    // Only turns the band vertical; the rectangle stays as it is.
    GShape* CloneTransposed() const override;
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    int m_style = 0;
    int m_horizontal = 0;
};

// A gear rim: teeth on the outer circle, gaps on the inner one; a gap is
// centred straight below the centre.
class GShapeWheel : public GShape {
public:
    GShapeWheel() = default;
    explicit GShapeWheel(const Gdiplus::RectF& rc, int toothCount = 6, float innerRadiusRatio = 0.93f,
                         float toothFraction = 0.6f)
        : GShape(rc), m_toothCount(toothCount), m_innerRadiusRatio(innerRadiusRatio), m_toothFraction(toothFraction)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    // More teeth than this cannot be told apart at any gauge size.
    static constexpr int kMaxCount = 720;

    int m_toothCount = 6;
    float m_innerRadiusRatio = 0.93f;
    float m_toothFraction = 0.6f;
};

// A rim with semicircular notches cut into the outer circle.
class GShapeWheel2 : public GShape {
public:
    GShapeWheel2() = default;
    explicit GShapeWheel2(const Gdiplus::RectF& rc, int bumpCount = 20, float bumpRadiusRatio = 0.1f)
        : GShape(rc), m_bumpCount(bumpCount), m_bumpRadiusRatio(bumpRadiusRatio)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    static constexpr int kMaxCount = 720;

    int m_bumpCount = 20;
    float m_bumpRadiusRatio = 0.1f;
};

// An upright thermometer: an open tube filling the rectangle with the bulb
// below it. The bulb diameter is given in percent of the tube width.
class GShapeThermometerEx : public GShape {
public:
    GShapeThermometerEx() = default;
    explicit GShapeThermometerEx(const Gdiplus::RectF& rc, float bulbPercent = 160.0f)
        : GShape(rc), m_bulbPercent(bulbPercent)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_bulbPercent = 160.0f;
};

// The upright thermometer with rounded top corners (percent of the tube width).
class GShapeThermometerEx2 : public GShape {
public:
    GShapeThermometerEx2() = default;
    explicit GShapeThermometerEx2(const Gdiplus::RectF& rc, float bulbPercent = 160.0f, float cornerPercent = 30.0f)
        : GShape(rc), m_bulbPercent(bulbPercent), m_cornerPercent(cornerPercent)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_bulbPercent = 160.0f;
    float m_cornerPercent = 30.0f;
};

// A lying thermometer: tube to the right with rounded end corners, bulb at the
// left. Percentages are of the tube height.
class GShapeThermometerEx2Right : public GShape {
public:
    GShapeThermometerEx2Right() = default;
    explicit GShapeThermometerEx2Right(const Gdiplus::RectF& rc, float bulbPercent = 160.0f,
                                       float cornerPercent = 30.0f)
        : GShape(rc), m_bulbPercent(bulbPercent), m_cornerPercent(cornerPercent)
    {
    }
    GShape* Clone() const override { return detail::CloneShape(*this); }
    Gdiplus::Status AddToPath(Gdiplus::GraphicsPath* path) const override;

    float m_bulbPercent = 160.0f;
    float m_cornerPercent = 30.0f;
};

} // namespace GaugeV3
