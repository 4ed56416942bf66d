/*
 * Shared helpers for outlines: a path or a transposed copy made through a shape's own overrides,
 * and arc building that keeps unusable numbers away from GDI+. Both arc helpers end in the
 * AddArcIn that takes six floats, where the checks sit.
 */
#include "rendering/GShape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace GaugeV3 {

Gdiplus::GraphicsPath* GShape::CreatePath() const
{
    Gdiplus::GraphicsPath* path = new Gdiplus::GraphicsPath(Gdiplus::FillModeAlternate);
    if (!path)
        return nullptr;
    AddToPath(path);
    return path;
}

GShape* GShape::CloneTransposed() const
{
    std::unique_ptr<GShape> copy(Clone());
    if (copy)
        std::swap(copy->Width, copy->Height);
    return copy.release();
}

bool GShape::HasFiniteRect() const
{
    return std::isfinite(X) && std::isfinite(Y) && std::isfinite(Width) && std::isfinite(Height);
}

Gdiplus::Status GShape::AddArcIn(Gdiplus::GraphicsPath* path, float x, float y, float w, float h, float start,
                                 float sweep)
{
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && std::isfinite(start) &&
          std::isfinite(sweep)))
        return Gdiplus::InvalidParameter;
    // A width of -3 becomes 0 here. The finite test has to come first, because std::max(w, 0.0f)
    // would hand a NaN through.
    return path->AddArc(x, y, std::max(w, 0.0f), std::max(h, 0.0f), start, sweep);
}

Gdiplus::Status GShape::AddCircleArc(Gdiplus::GraphicsPath* path, float x, float y, float q, float start,
                                     float sweep)
{
    const Position box(std::max(q, 0.0f), x, y);
    return AddArcIn(path, box, start, sweep);
}

int GShape::TransposedOrientation(int orientation)
{
    // Sideways values stay as they are, so a second call changes nothing: 0 becomes 2, then stays
    // 2.
    if (orientation == 0)
        return 2;
    if (orientation == 1)
        return 3;
    return orientation;
}

} // namespace GaugeV3
