/*
 * Holds an optional 5 x 5 colour matrix and recolours Cairo image surfaces with it. Setting
 * validates the matrix before storing it, so a rejected call leaves the earlier one in force.
 * Drawing code can first ask for a plain alpha factor, and needs the per-pixel pass only when that
 * answer is negative.
 */
#include "platform/gdiplus/ImageAttributes.h"

#include "platform/gdiplus/Image.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags, ColorAdjustType type)
{
    if (!matrix || flags < ColorMatrixFlagsDefault || flags > ColorMatrixFlagsAltGray ||
        type < ColorAdjustTypeDefault || type > ColorAdjustTypeText)
        return lastStatus_ = InvalidParameter;
    // A NaN would pass through the clamp in InternalApply and reach lround, whose result is then
    // unspecified.
    for (auto& row : matrix->m)
        for (REAL v : row)
            if (!IsFiniteReal(v))
                return lastStatus_ = InvalidParameter;
    matrix_ = *matrix;
    flags_ = flags;
    hasMatrix_ = true;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType)
{
    hasMatrix_ = false;
    return Ok;
}

Status ImageAttributes::Reset(ColorAdjustType)
{
    hasMatrix_ = false;
    flags_ = ColorMatrixFlagsDefault;
    return Ok;
}

// Identity except for m[3][3] = 0.5 gives 0.5; 1.5 there gives -1, because the result then needs
// clamping per pixel.
double ImageAttributes::InternalAlphaOnlyFactor() const
{
    if (!hasMatrix_)
        return 1.0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            if (r == 3 && c == 3)
                continue;
            REAL expected = (r == c) ? 1.0f : 0.0f;
            if (matrix_.m[r][c] != expected)
                return -1.0;
        }
    double a = matrix_.m[3][3];
    return a >= 0 && a <= 1 ? a : -1.0;
}

// Does not consult hasMatrix_, so check InternalHasMatrix first. The caller owns the returned
// surface and must destroy it.
cairo_surface_t* ImageAttributes::InternalApply(cairo_surface_t* source) const
{
    if (!source)
        return nullptr;
    // Finishes pending Cairo drawing before the pixels are read directly.
    cairo_surface_flush(source);
    int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    bool opaque = cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    const unsigned char* src = cairo_image_surface_get_data(source);
    unsigned char* dst = cairo_image_surface_get_data(out);
    int ss = cairo_image_surface_get_stride(source), ds = cairo_image_surface_get_stride(out);
    const auto& m = matrix_.m;
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + size_t(y) * ss);
        auto* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * ds);
        for (int x = 0; x < w; ++x) {
            // The top byte of an RGB24 pixel is undefined, so it is forced to opaque.
            ARGB c = detail::UnpremultiplyPixel(opaque ? (s[x] | 0xFF000000u) : s[x]);
            float in[4] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                           (c >> 24) / 255.0f};
            bool gray = in[0] == in[1] && in[1] == in[2];
            if (flags_ == ColorMatrixFlagsSkipGrays && gray) {
                d[x] = detail::PremultiplyArgb(c);
                continue;
            }
            uint32_t outc[4];
            for (int k = 0; k < 4; ++k) {
                // Column k yields output channel k, and row 4 is the constant offset.
                float v = in[0] * m[0][k] + in[1] * m[1][k] + in[2] * m[2][k] + in[3] * m[3][k] + m[4][k];
                // For example, 0.5 becomes 127.5 and rounds to 128, while 1.2 clamps to 255.
                outc[k] = uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            d[x] = detail::PremultiplyArgb((outc[3] << 24) | (outc[0] << 16) | (outc[1] << 8) | outc[2]);
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

} // namespace Gdiplus
