#pragma once
// How DrawImage recolours an image: a 5 x 5 colour matrix applied to every
// pixel's straight (not premultiplied) colour, row-vector convention
// [r g b a 1] x M, channels in 0..1 and clamped after.

#include "platform/gdiplus/GdiplusTypes.h"

#include <cairo.h>

namespace Gdiplus {

class ImageAttributes : public GdiplusBase {
public:
    ImageAttributes() = default;
    ImageAttributes* Clone() const { return new ImageAttributes(*this); }

    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status GetLastStatus() const
    {
        Status s = lastStatus_;
        lastStatus_ = Ok;
        return s;
    }

    bool InternalHasMatrix() const { return hasMatrix_; }
    // When the matrix only scales alpha, the factor (Cairo can paint with it
    // directly); otherwise a negative value.
    double InternalAlphaOnlyFactor() const;
    // A new ARGB32 surface: source recoloured through the matrix. Null on failure.
    cairo_surface_t* InternalApply(cairo_surface_t* source) const;

private:
    ColorMatrix matrix_{};
    ColorMatrixFlags flags_ = ColorMatrixFlagsDefault;
    bool hasMatrix_ = false;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus
