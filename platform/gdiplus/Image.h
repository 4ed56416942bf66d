#pragma once
// Images and bitmaps of the drawing layer, and the image codecs.
//
// Pixels live in a Cairo image surface: ARGB32 (premultiplied) for the alpha
// formats, RGB24 for the opaque ones. Everything that crosses the API boundary
// (GetPixel, SetPixel, LockBits, the codecs) is straight, not premultiplied,
// ARGB. Every image is 96 dpi; file resolutions are ignored.
//
// A failed construction (bad bytes, missing file, absurd size) still yields an
// object: its GetLastStatus is the failure, it holds no pixels, and every
// operation on it fails quietly with that status.

#include "platform/base/Stream.h"
#include "platform/gdiplus/GdiplusTypes.h"

#include <cairo.h>

#include <memory>

namespace Gdiplus {

class Graphics;

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};

namespace detail {
struct InkOutline;
}

// Decoding refuses images wider or taller than this, or with more pixels than
// kMaxImagePixels, before any pixel memory is allocated.
constexpr INT kMaxImageDimension = 16384;
constexpr long long kMaxImagePixels = 64ll * 1024 * 1024;

class Image : public GdiplusBase {
public:
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    virtual ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

    // A copy with the same pixel format (a Bitmap); null when this image
    // holds no pixels. The copy shares this image's pixel store until either
    // of them is written (a Graphics made on it, SetPixel, a write lock),
    // which first gives the writer a store of its own: a decoded picture
    // copied into every undo step of the history is held once. An image being
    // drawn into meanwhile (a Graphics still open on it) is copied at once.
    virtual Image* Clone();

    UINT GetWidth();
    UINT GetHeight();
    PixelFormat GetPixelFormat();
    ImageType GetType();
    REAL GetHorizontalResolution() { return 96.0f; }
    REAL GetVerticalResolution() { return 96.0f; }
    Status GetLastStatus() const { return lastStatus_; }

    // Encodes to the stream with the codec whose Clsid is given (PNG only).
    Status Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);
    Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);

    // The pixel store for the drawing code, to read; null when the image
    // holds none.
    cairo_surface_t* InternalSurface() const { return surface_; }
    // The pixel store to write into: this image's own (copied out of a store
    // shared with its clones first); null when there is none or no memory
    // for the copy (the status then says so).
    cairo_surface_t* InternalWritableSurface();
    // The store is shared with clones (for tests of the sharing).
    bool InternalSharesPixels() const { return sharedPixels_; }
    // The owner's word that the pixels stay as they are now (a kept stamp
    // drawn again and again): what the drawing code's own compositor needs to
    // know of them is worked out here, once, instead of on every draw. Any
    // write through the image (a Graphics on it, SetPixel, a write lock) takes
    // the word back. Only 32-bit ARGB pixels are measured.
    void InternalKeepPixels();
    // What InternalKeepPixels measured; null when the word is not given.
    const detail::InkOutline* InternalInkOutline() const { return inkOutline_.get(); }
    // Records a status on behalf of the drawing code and returns it.
    Status InternalSetStatus(Status s) const { return lastStatus_ = s; }

protected:
    Image() = default;
    // Takes ownership of surface.
    Image(cairo_surface_t* surface, PixelFormat format);
    Status SetStatus(Status s) const { return lastStatus_ = s; }
    // Status for an operation that needs pixels.
    Status NoPixelsStatus() const { return lastStatus_ == Ok ? InvalidParameter : lastStatus_; }
    void DecodeStream(IStream* stream);
    void DecodeFile(const WCHAR* filename);

    cairo_surface_t* surface_ = nullptr;
    PixelFormat format_ = PixelFormat32bppARGB;
    mutable Status lastStatus_ = Ok;
    int lockCount_ = 0;
    // The store may also be held by clones, so nobody writes it in place.
    bool sharedPixels_ = false;
    std::shared_ptr<const detail::InkOutline> inkOutline_;
    friend class Bitmap;
};

class Bitmap : public Image {
public:
    // Fully transparent (alpha formats) or black (opaque formats). Sizes of 0 or
    // less, or beyond the decoding caps, give InvalidParameter and no pixels.
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Premultiplied ARGB at the target's resolution (96 dpi), fully transparent.
    Bitmap(INT width, INT height, Graphics* target);
    explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    explicit Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

    ~Bitmap() override { delete[] lock_.buffer; }

    static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);

    Image* Clone() override;
    // A copy of a sub-rectangle, which must lie inside the bitmap.
    Bitmap* Clone(const Rect& rect, PixelFormat format);
    Bitmap* Clone(const RectF& rect, PixelFormat format);
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format);

    Status GetPixel(INT x, INT y, Color* color);
    Status SetPixel(INT x, INT y, const Color& color);

    // Straight 32-bit ARGB buffers only (PixelFormat32bppARGB); a write lock
    // copies the buffer back on UnlockBits. One lock at a time.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData);
    Status UnlockBits(BitmapData* lockedData);

private:
    Bitmap(cairo_surface_t* surface, PixelFormat format) : Image(surface, format) {}
    void Create(INT width, INT height, PixelFormat format);
    friend class Image;

    struct Lock {
        Rect rect;
        UINT flags = 0;
        BYTE* buffer = nullptr;
    } lock_;
};

// The list of encoders: one PNG entry ("image/png"). The list is constant
// data, safe to read from any thread.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
Status GetImageDecodersSize(UINT* numDecoders, UINT* size);
Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders);

namespace detail {
// Straight ARGB <-> Cairo's premultiplied native-endian pixel.
uint32_t PremultiplyArgb(ARGB straight);
ARGB UnpremultiplyPixel(uint32_t premultiplied);
// A new surface of the same kind and pixels; null on failure.
cairo_surface_t* CopySurface(cairo_surface_t* source, int x, int y, int width, int height);
} // namespace detail

} // namespace Gdiplus
