#pragma once
// The float rectangle every element geometry is given in. Besides plain pixel
// rectangles it carries the design grid: a 100 x 100 square centred in the
// rectangle, one grid unit being a hundredth of the shorter side. It also places
// a box at one of nine anchor points (0..8 row by row: top left, top centre, top
// right, middle left, centre, middle right, bottom left, bottom centre, bottom
// right), the same numbering the text alignment uses.

#include "platform/gdiplus/GdiplusTypes.h"

namespace GaugeV3 {

class GArchive;

class Position : public Gdiplus::RectF {
public:
    Position() = default;
    Position(const Position& other) = default;
    Position& operator=(const Position& other) = default;
    // The square around the circle of the given radius and centre.
    Position(float radius, float cx, float cy);
    // A w x h box whose anchor point lies on (x, y); an anchor outside 0..8
    // leaves the box at the origin.
    Position(int anchor, float x, float y, float w, float h);
    // Outline shapes are deleted through this base.
    virtual ~Position() = default;

    void SetByRadius(float r, float cx, float cy);
    // Moves the box so that the anchor point of a w x h box lies on (x, y);
    // the size is left as it is. Anchors outside 0..8 change nothing.
    void PlaceAtAnchor(int anchor, float w, float h, float x, float y);
    void SetAnchored(int anchor, float x, float y, float w, float h);
    void SetSizeAtOrigin(double w, double h);

    float GetRadius() const;
    float GetGridUnit() const;

    void MapGridRect(Gdiplus::RectF& out, const Gdiplus::RectF& grid) const;
    void MapGridPoint(Gdiplus::PointF& out, const Gdiplus::PointF& grid) const;

    // Sixteen bytes: X, Y, Width, Height as little-endian floats, no version word.
    void Serialize(GArchive& ar);
};

// The grid mapping for a plain rectangle that is no Position.
void MapGridRect(const Gdiplus::RectF& frame, const Gdiplus::RectF& grid, Gdiplus::RectF& out);

} // namespace GaugeV3
