#pragma once
// The drawing layer's own compositor for the commonest transformed image
// draw: a premultiplied ARGB image turned (or otherwise transformed by an
// affine matrix) and sampled bilinearly, composited OVER onto a premultiplied
// ARGB surface. Turned needles, scale marks and knob parts are drawn this way
// many times a frame; going through the general rasteriser costs an order of
// magnitude more for the same pixels.
//
// The arithmetic is the one Cairo's bilinear filter uses: the sample for a
// destination pixel is taken at the preimage of the pixel's centre, weighted
// with 7-bit fractions between the four nearest source pixels (zero outside
// the image), and the result composited with rounded 8-bit OVER. Sample
// positions are exact to far below the 7-bit grid and depend only on the
// destination pixel, never on which part of the image is drawn, so a draw
// clipped to any rectangle gives the same pixels there as the unclipped draw.
//
// Only images whose outer two rows and columns are fully transparent qualify:
// then no pixel the image's edge passes through receives anything, and the
// anti-aliasing of that edge cannot matter.

#include <cstdint>
#include <vector>

namespace Gdiplus::detail {

struct PixelsArgb {
    uint32_t* data = nullptr;
    int width = 0, height = 0;
    int stride = 0; // in pixels
};

// Destination pixel centre (x + 0.5, y + 0.5) maps to the source point
// (xx * X + xy * Y + x0, yx * X + yy * Y + y0), source pixel (i, j) covering
// [i, i + 1] x [j, j + 1].
struct SourceFromDevice {
    double xx, yx, xy, yy, x0, y0;
};

// True when every pixel of the outer two rows and columns is 0.
bool HasClearFrame(const PixelsArgb& image);

// What the compositor needs to know of an image that is drawn again and again
// unchanged (a kept stamp), worked out once instead of on every draw: whether
// it has the clear frame, the box of its pixels that are not 0, and a convex
// outline, in source coordinates, holding every sample position one of whose
// four taps is not 0. Turned, the outline bounds each destination row to the
// pixels that can receive anything, so a thin or round stamp is not sampled
// over its whole turned rectangle.
struct InkOutline {
    bool clearFrame = false;
    bool empty = true; // every pixel is 0
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0; // the box, [x0, x1) x [y0, y1)
    std::vector<double> hullX, hullY;              // around the outline in order
};
InkOutline MeasureInk(const PixelsArgb& image);

// Destination pixels that a draw may leave alone because the caller paints
// them fully opaque right afterwards: those whose centres lie strictly within
// r of (cx, cy), in device pixels. Skipping them changes nothing the caller
// ends up with and saves sampling what is covered anyway.
struct CoveredDisc {
    double cx = 0, cy = 0, r = 0;
};

// Composites the image into the destination pixels [x0, x1) x [y0, y1) (the
// caller has clipped that box to the destination), less any pixels of
// `covered`. False, and nothing drawn,
// when the image has no clear frame, the transform is not one to sample with
// (non-finite, or scaling beyond 256) or the image is too large for the
// fixed-point positions. With the image's outline (measured from these very
// pixels) the pixels drawn are the same, found faster.
bool CompositeBilinearOver(const PixelsArgb& image, const SourceFromDevice& m, const PixelsArgb& target, int x0,
                           int y0, int x1, int y1, const InkOutline* outline = nullptr,
                           const CoveredDisc* covered = nullptr);

// The image moved by (dx, dy) whole pixels into the destination pixels
// [x0, x1) x [y0, y1), which the caller keeps inside both: replacing what is
// there (`replace`) or composited over it with the rounded 8-bit OVER.
void CopyPixels(const PixelsArgb& image, const PixelsArgb& target, int dx, int dy, int x0, int y0, int x1, int y1,
                bool replace);

// The same with plain C arithmetic only, for comparing the vector code with.
bool CompositeBilinearOverReference(const PixelsArgb& image, const SourceFromDevice& m, const PixelsArgb& target,
                                    int x0, int y0, int x1, int y1, const InkOutline* outline = nullptr,
                                    const CoveredDisc* covered = nullptr);

} // namespace Gdiplus::detail
