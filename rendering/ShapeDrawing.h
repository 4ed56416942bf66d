#pragma once
// The one way elements draw an outline: shape, fill, border. Also the
// off-screen stamp of one shape that painters copy instead of filling many
// equal paths.

#include "platform/gdiplus/Gdiplus.h"

#include "rendering/GPictureHolder.h"

namespace GaugeV3 {

class GShape;
class GFill;
class GBorder;

// Fills the shape's path over the shape's rectangle, then strokes it. Fill and
// border may each be null.
void DrawShape(GShape* shape, GFill* fill, Gdiplus::Graphics* g, GBorder* border);
// As DrawShape, but the fill is laid out over the path's bounds grown by 1 on
// each side (for outlines whose rectangle is not their visible extent).
void DrawShapeInBounds(GFill* fill, GShape* shape, GBorder* border, Gdiplus::Graphics* g);
// Draws the shape (fill laid over its path's bounds, then the border) under
// the high-quality smoothing mode, and restores the graphics' mode.
void DrawShapeHighQuality(GBorder* border, Gdiplus::Graphics* g, GShape* shape, GFill* fill);
// The shape drawn into a bitmap of its own with a margin for the border and
// 2 pixels more; `placed`, when given, receives the bitmap's rectangle in the
// shape's coordinates; null when nothing can be made.
// Returns a new object; the caller owns it.
GPictureHolder* RenderShapeToImage(GBorder* border, GShape* shape, GFill* fill, Gdiplus::RectF* placed);

} // namespace GaugeV3
