#pragma once
// The platform's flat calls that the program names, as thin functions over the
// classes: a status result and out parameters. Objects they create are
// released with the matching delete call.

#include "platform/gdiplus/Brush.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"

namespace Gdiplus {

typedef Graphics GpGraphics;
typedef Image GpImage;
typedef Bitmap GpBitmap;
typedef Brush GpBrush;
typedef LinearGradientBrush GpLineGradient;
typedef Status GpStatus;
typedef Unit GpUnit;
typedef WrapMode GpWrapMode;
typedef PointF GpPointF;
typedef Rect GpRect;

// A premultiplied ARGB bitmap compatible with the target, fully transparent.
GpStatus GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
GpStatus GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                 INT srcwidth, INT srcheight, GpUnit srcUnit);
GpStatus GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* dstpoints, INT count);
GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                      GpWrapMode wrapMode, GpLineGradient** lineGradient);
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);

} // namespace Gdiplus
