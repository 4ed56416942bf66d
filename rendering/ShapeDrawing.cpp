/*
 * Draws a shape by asking it for a path, letting the fill paint that path and then stroking the
 * border over it. The variants differ in the rectangle handed to the fill and in the smoothing
 * mode. RenderShapeToImage sends a moved copy of the shape through DrawShape into a new bitmap.
 */
#include "rendering/ShapeDrawing.h"

#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GShape.h"

#include <cmath>
#include <memory>
#include <new>

namespace GaugeV3 {

namespace {

// The pen made by the border is owned here and freed after the stroke; if there is no border or no
// pen, nothing is stroked.
void StrokePath(Gdiplus::Graphics* g, Gdiplus::GraphicsPath* path, GBorder* border)
{
    if (!border)
        return;
    std::unique_ptr<Gdiplus::Pen> pen(border->CreatePen());
    if (pen)
        g->DrawPath(pen.get(), path);
}

} // namespace

void DrawShape(GShape* shape, GFill* fill, Gdiplus::Graphics* g, GBorder* border)
{
    if (!shape || !g)
        return;
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape->CreatePath());
    if (!path)
        return;
    if (fill)
        fill->FillPath(g, path.get(), Gdiplus::RectF(shape->X, shape->Y, shape->Width, shape->Height));
    StrokePath(g, path.get(), border);
}

void DrawShapeInBounds(GFill* fill, GShape* shape, GBorder* border, Gdiplus::Graphics* g)
{
    if (!shape || !g)
        return;
    std::unique_ptr<Gdiplus::GraphicsPath> path(shape->CreatePath());
    if (!path)
        return;
    if (fill) {
        Gdiplus::RectF bounds;
        // Called without a pen, GetBounds measures the bare outline, so the border's width does
        // not enter the fill rectangle.
        path->GetBounds(&bounds);
        bounds.Inflate(1, 1);
        fill->FillPath(g, path.get(), bounds);
    }
    StrokePath(g, path.get(), border);
}

void DrawShapeHighQuality(GBorder* border, Gdiplus::Graphics* g, GShape* shape, GFill* fill)
{
    // Only the graphics is checked here, since its mode is read first; DrawShapeInBounds deals
    // with a null shape.
    if (!g)
        return;
    const Gdiplus::SmoothingMode saved = g->GetSmoothingMode();
    g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    DrawShapeInBounds(fill, shape, border, g);
    g->SetSmoothingMode(saved);
}

GPictureHolder* RenderShapeToImage(GBorder* border, GShape* shape, GFill* fill, Gdiplus::RectF* placed)
{
    if (!shape)
        return nullptr;
    // The shape is moved to bitmap coordinates below, so a copy is used and the caller's shape
    // stays where it is.
    std::unique_ptr<GShape> copy(shape->Clone());
    if (!copy)
        return nullptr;
    Gdiplus::RectF box(copy->X, copy->Y, copy->Width, copy->Height);
    if (border) {
        // A shape at (10, 10) sized 50 x 20 with a border of 1.5 grows by 2 on each side, then by
        // 2 more, to (6, 6) sized 58 x 28.
        const float e = std::ceil(border->m_width);
        box.Inflate(e, e);
    }
    box = Gdiplus::RectF(box.X - 2, box.Y - 2, box.Width + 4, box.Height + 4);
    // Sizes are truncated to whole pixels; anything that is not a sensible
    // bitmap size is refused before it reaches an integer conversion.
    if (!std::isfinite(box.X) || !std::isfinite(box.Y) || !(box.Width >= 1) || !(box.Height >= 1) ||
        box.Width > float(Gdiplus::kMaxImageDimension) || box.Height > float(Gdiplus::kMaxImageDimension))
        return nullptr;

    std::unique_ptr<GPictureHolder> holder(new (std::nothrow) GPictureHolder);
    if (!holder || !holder->CreateBitmap(nullptr, int(box.Width), int(box.Height)))
        return nullptr;
    std::unique_ptr<Gdiplus::Graphics> g(holder->CreateGraphics(Gdiplus::SmoothingModeHighQuality));
    if (!g)
        return nullptr;
    // Puts the box's corner at the bitmap's origin; the shape in the example above lands at (4,
    // 4).
    copy->X -= box.X;
    copy->Y -= box.Y;
    DrawShape(copy.get(), fill, g.get(), border);
    // Written only on success, with the sizes before truncation, so they can exceed the bitmap's
    // by a fraction of a pixel.
    if (placed)
        *placed = box;
    return holder.release();
}

} // namespace GaugeV3
