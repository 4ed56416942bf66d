#pragma once
// Bridges from the layer's geometry to Cairo, for the Graphics implementation.

#include "platform/gdiplus/GdiplusTypes.h"

#include <cairo.h>

namespace Gdiplus {

class GraphicsPath;
class Matrix;
class Region;

namespace detail {

// Appends every figure of the path (move_to, line_to, curve_to, close_path) in
// cr's current user space. Open figures stay open, so a fill closes them and a
// stroke does not. Non-finite points are skipped.
void AppendPathToCairo(cairo_t* cr, const GraphicsPath& path);

// Alternate is even-odd, winding is non-zero.
cairo_fill_rule_t CairoFillRule(FillMode mode);

// The same transform in Cairo's terms (xx = m11, yx = m12, xy = m21, yy = m22).
cairo_matrix_t ToCairoMatrix(const Matrix& matrix);
// True when the matrix is finite and invertible, i.e. safe to hand to Cairo.
bool IsUsableCairoMatrix(const cairo_matrix_t& m);

// An A8 surface of width x height holding the region's coverage (255 inside),
// with deviceFromWorld mapping region coordinates to device space (the caller
// includes any pixel-centre offset). An infinite region gives all 255. Aliased
// coverage takes a pixel when its centre is inside. Returns null for a size
// outside 1..32767 or an unusable matrix. The caller destroys the surface.
cairo_surface_t* RenderRegionMask(const Region& region, const cairo_matrix_t& deviceFromWorld, int width, int height,
                                  bool antialias);

// True when the region under the matrix is exactly one axis-aligned rectangle
// (or infinite, reported as the whole plane); *rect receives it in device
// space. Lets a clip use cairo_rectangle instead of a mask.
bool RegionIsSimpleRect(const Region& region, const cairo_matrix_t& deviceFromWorld, RectF* rect);

} // namespace detail
} // namespace Gdiplus
