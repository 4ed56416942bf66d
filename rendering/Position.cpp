/*
 * Places boxes by circle or by anchor point and maps a 100 x 100 design grid into pixels. The
 * anchored constructor and SetAnchored store the size, then let PlaceAtAnchor find the corner.
 * Rectangle and point mapping share one unit and one origin, so equal grid coordinates land on the
 * same spot. Serialize must read the four fields in the order it writes them.
 */
#include "rendering/Position.h"

#include "rendering/GArchive.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace GaugeV3 {

namespace {

// The cast turns negative numbers into large ones, so one comparison rejects both sides.
bool IsAnchor(int anchor) { return static_cast<unsigned>(anchor) <= 8u; }

// A double beyond the float range becomes an infinity (the conversion itself
// would be undefined).
float ToFloat(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax)
        return std::numeric_limits<float>::infinity();
    if (v < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

float GridUnitOf(const Gdiplus::RectF& r) { return std::min(r.Width, r.Height) / 100.0f; }

// Top-left corner of the grid square centred in the rectangle.
Gdiplus::PointF GridOrigin(const Gdiplus::RectF& r, float u)
{
    // A 300 x 200 rectangle at (0, 0) has a unit of 2, so its grid square starts at (50, 0).
    return Gdiplus::PointF(r.X + r.Width * 0.5f - 50.0f * u, r.Y + r.Height * 0.5f - 50.0f * u);
}

} // namespace

Position::Position(float radius, float cx, float cy) { SetByRadius(radius, cx, cy); }

Position::Position(int anchor, float x, float y, float w, float h)
{
    Width = w;
    Height = h;
    if (IsAnchor(anchor))
        PlaceAtAnchor(anchor, w, h, x, y);
}

void Position::SetByRadius(float r, float cx, float cy)
{
    X = cx - r;
    Y = cy - r;
    Width = 2 * r;
    Height = 2 * r;
}

void Position::PlaceAtAnchor(int anchor, float w, float h, float x, float y)
{
    if (!IsAnchor(anchor))
        return;
    // Anchor 5 gives column 2 and row 1: the right edge goes to x and the vertical middle to y.
    const int column = anchor % 3;
    const int row = anchor / 3;
    X = column == 0 ? x : column == 1 ? x - w * 0.5f : x - w;
    Y = row == 0 ? y : row == 1 ? y - h * 0.5f : y - h;
}

// With an anchor outside 0..8 the new size is still stored, while X and Y keep their old values.
void Position::SetAnchored(int anchor, float x, float y, float w, float h)
{
    Width = w;
    Height = h;
    if (IsAnchor(anchor))
        PlaceAtAnchor(anchor, w, h, x, y);
}

void Position::SetSizeAtOrigin(double w, double h)
{
    X = 0;
    Y = 0;
    Width = ToFloat(w);
    Height = ToFloat(h);
}

float Position::GetRadius() const { return std::min(Width, Height) * 0.5f; }

float Position::GetGridUnit() const { return GridUnitOf(*this); }

void Position::MapGridRect(Gdiplus::RectF& out, const Gdiplus::RectF& grid) const
{
    GaugeV3::MapGridRect(*this, grid, out);
}

void Position::MapGridPoint(Gdiplus::PointF& out, const Gdiplus::PointF& grid) const
{
    const float u = GridUnitOf(*this);
    const Gdiplus::PointF origin = GridOrigin(*this, u);
    out.X = origin.X + grid.X * u;
    out.Y = origin.Y + grid.Y * u;
}

void MapGridRect(const Gdiplus::RectF& frame, const Gdiplus::RectF& grid, Gdiplus::RectF& out)
{
    const float u = GridUnitOf(frame);
    const Gdiplus::PointF origin = GridOrigin(frame, u);
    // The grid may alias the output.
    const Gdiplus::RectF g = grid;
    out.X = origin.X + g.X * u;
    out.Y = origin.Y + g.Y * u;
    out.Width = g.Width * u;
    out.Height = g.Height * u;
}

void Position::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteValue(X);
        ar.WriteValue(Y);
        ar.WriteValue(Width);
        ar.WriteValue(Height);
        return;
    }
    // All sixteen bytes at once, so that a short archive changes neither the
    // rectangle nor the read position.
    uint8_t bytes[16];
    ar.ReadBytes(bytes, sizeof bytes);
    float fields[4];
    for (int f = 0; f < 4; ++f) {
        uint32_t word = 0;
        // Builds the word from the lowest byte up, whatever the machine's byte order: 00 00 80 3F
        // becomes 0x3F800000, which is 1.0.
        for (int i = 0; i < 4; ++i)
            word |= static_cast<uint32_t>(bytes[4 * f + i]) << (8 * i);
        fields[f] = std::bit_cast<float>(word);
    }
    X = fields[0];
    Y = fields[1];
    Width = fields[2];
    Height = fields[3];
}

} // namespace GaugeV3
