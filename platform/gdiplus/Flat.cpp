/*
 * Wraps the drawing classes in free functions that check pointers, forward the call and return a
 * status. Each create function clears its out parameter first, builds the object, reads its
 * construction status and hands it over only when that is Ok, so a failed call leaves null behind.
 * The caller then owns the object until it passes it to the matching delete or dispose function.
 */
#include "platform/gdiplus/Flat.h"

namespace Gdiplus {

GpStatus GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap)
{
    if (!bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    // The size is checked before construction, so Bitmap sees only positive dimensions here.
    if (!target || width <= 0 || height <= 0)
        return InvalidParameter;
    Bitmap* b = new Bitmap(width, height, target);
    if (!b)
        return OutOfMemory;
    // A constructor cannot return a status, so the object is asked for it afterwards and destroyed
    // if it failed.
    Status s = b->GetLastStatus();
    if (s != Ok) {
        delete b;
        return s;
    }
    *bitmap = b;
    return Ok;
}

GpStatus GdipDisposeImage(GpImage* image)
{
    // Null is reported as an error, although deleting null would have been harmless.
    if (!image)
        return InvalidParameter;
    delete image;
    return Ok;
}

GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height)
{
    if (!graphics || !image)
        return InvalidParameter;
    return graphics->DrawImage(image, x, y, width, height);
}

GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y)
{
    if (!graphics || !image)
        return InvalidParameter;
    return graphics->DrawImage(image, x, y);
}

GpStatus GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                 INT srcwidth, INT srcheight, GpUnit srcUnit)
{
    if (!graphics || !image)
        return InvalidParameter;
    return graphics->DrawImage(image, x, y, srcx, srcy, srcwidth, srcheight, srcUnit);
}

GpStatus GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* dstpoints, INT count)
{
    if (!graphics || !image || !dstpoints)
        return InvalidParameter;
    return graphics->DrawImage(image, dstpoints, count);
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                      GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    if (!lineGradient)
        return InvalidParameter;
    *lineGradient = nullptr;
    if (!rect)
        return InvalidParameter;
    auto* b = new LinearGradientBrush(*rect, Color(color1), Color(color2), mode);
    if (!b)
        return OutOfMemory;
    Status s = b->GetLastStatus();
    // The wrap mode is set only on a brush that was built properly, so the first failure is the
    // one returned. A rejected wrap mode discards the brush as well.
    if (s == Ok)
        s = b->SetWrapMode(wrapMode);
    if (s != Ok) {
        delete b;
        return s;
    }
    *lineGradient = b;
    return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush)
{
    if (!brush)
        return InvalidParameter;
    delete brush;
    return Ok;
}

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics)
{
    if (!graphics)
        return InvalidParameter;
    *graphics = nullptr;
    // A null device context gives OutOfMemory, not the InvalidParameter used for a null out
    // pointer; callers that compare codes must expect both.
    if (!hdc)
        return OutOfMemory;
    Graphics* g = new Graphics(hdc);
    if (!g)
        return OutOfMemory;
    Status s = g->GetLastStatus();
    if (s != Ok) {
        delete g;
        return s;
    }
    *graphics = g;
    return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    if (!graphics)
        return InvalidParameter;
    delete graphics;
    return Ok;
}

} // namespace Gdiplus
