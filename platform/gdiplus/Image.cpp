/*
 * Decodes images into cairo image surfaces and offers cloning, pixel access and PNG saving on top
 * of them. Bytes from a stream or file are read whole, checked for a plausible header and size,
 * decoded by gdk-pixbuf and stored as premultiplied ARGB32. Clones may share one surface, so code
 * that changes pixels first calls InternalWritableSurface, which splits off a private copy when
 * needed. LockBits hands out a separate buffer with straight alpha, and UnlockBits converts it
 * back into the surface. Failures are kept as a status on the image.
 */
#include "platform/gdiplus/Image.h"

#include "platform/gdiplus/ImageTransform.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <string>
#include <vector>

namespace Gdiplus {

namespace detail {

uint32_t PremultiplyArgb(ARGB c)
{
    uint32_t a = c >> 24;
    if (a == 255)
        return c;
    // A fully transparent pixel becomes zero, so its colour is lost and UnpremultiplyPixel cannot
    // bring it back.
    if (a == 0)
        return 0;
    // Computes v * a / 255 rounded to nearest without a division. For v = 200 and a = 128, t is
    // 25728, adding t >> 8 = 100 gives 25828, and the final shift gives 100.
    auto mul = [a](uint32_t v) { uint32_t t = v * a + 128; return (t + (t >> 8)) >> 8; };
    return (a << 24) | (mul((c >> 16) & 0xFF) << 16) | (mul((c >> 8) & 0xFF) << 8) | mul(c & 0xFF);
}

ARGB UnpremultiplyPixel(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    // Adding a / 2 rounds to nearest. The round trip can lose a step: 200 at alpha 128 is stored
    // as 100 and comes back as 25564 / 128 = 199. A channel larger than its alpha is not valid
    // premultiplied data and would exceed 255, so it is clamped.
    auto div = [a](uint32_t v) { uint32_t r = (v * 255 + a / 2) / a; return r > 255 ? 255u : r; };
    return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

// Copies a rectangle into a new surface of the same format, which the caller owns. Returns null
// for an empty or out-of-range rectangle and when the surface cannot be created. The source has to
// be an image surface with four bytes per pixel, as ARGB32 and RGB24 both are.
cairo_surface_t* CopySurface(cairo_surface_t* source, int x, int y, int width, int height)
{
    if (!source || width <= 0 || height <= 0)
        return nullptr;
    // Finishes pending drawing, so that the bytes read below are current.
    cairo_surface_flush(source);
    cairo_format_t format = cairo_image_surface_get_format(source);
    int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    // Written as a subtraction because x + width could overflow. With a 100-wide source and width
    // 30, the largest accepted x is 70.
    if (x < 0 || y < 0 || x > sw - width || y > sh - height)
        return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(format, width, height);
    // cairo reports failure through an error surface, not a null pointer, and that surface still
    // has to be destroyed.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    const unsigned char* src = cairo_image_surface_get_data(source);
    int sstride = cairo_image_surface_get_stride(source);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    int dstride = cairo_image_surface_get_stride(copy);
    // Copied row by row, since the two strides differ when the rectangle is narrower than the
    // source. The size_t casts keep the byte offsets from overflowing int.
    for (int row = 0; row < height; ++row)
        std::memcpy(dst + size_t(row) * dstride, src + size_t(y + row) * sstride + size_t(x) * 4, size_t(width) * 4);
    cairo_surface_mark_dirty(copy);
    return copy;
}

} // namespace detail

namespace {

bool IsAlphaFormat(PixelFormat f) { return (f & PixelFormatAlpha) != 0; }

bool IsSupportedFormat(PixelFormat f)
{
    return f == PixelFormat32bppARGB || f == PixelFormat32bppPARGB || f == PixelFormat32bppRGB ||
           f == PixelFormat24bppRGB;
}

bool SizeWithinCaps(long long w, long long h)
{
    // The parameters are long long, so the product of two int sizes cannot overflow. The side
    // limits alone would still let through an image with too many pixels.
    return w > 0 && h > 0 && w <= kMaxImageDimension && h <= kMaxImageDimension && w * h <= kMaxImagePixels;
}

// Joins surrogate pairs and also takes code points above 0xFFFF directly, so it works with 16-bit
// and 32-bit WCHAR. The string has to be non-null and zero-terminated.
std::string WideToUtf8(const WCHAR* s)
{
    std::string out;
    for (; *s; ++s) {
        uint32_t c = uint32_t(*s);
        // Looking at s[1] stays inside the string, because s[0] is not the terminator. The pair
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(s[1]) - 0xDC00);
            ++s;
        }
        // A surrogate without its partner, or a value past the Unicode range, becomes the
        // replacement character, so the output stays valid UTF-8.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Refuses the image as soon as its header is known when it is too large: the
// loader is told to produce a 0 x 0 image, which every loader rejects, and the
// caller stops feeding it.
struct SizeGuard {
    // Lets DecodeBytes tell an oversized image (ValueOverflow) from data the loader could not read
    // (UnknownImageFormat).
    bool tooLarge = false;
};

// Called by the loader from within gdk_pixbuf_loader_write, once the header has given the size.
// The guard lives on the stack of DecodeBytes, which outlives the loader's writes.
void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data)
{
    auto* guard = static_cast<SizeGuard*>(data);
    if (!SizeWithinCaps(width, height)) {
        guard->tooLarge = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

uint32_t LittleEndian32(const unsigned char* p)
{
    // Assembled byte by byte, so neither the alignment of p nor the byte order of the host
    // matters.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// False for headers that no valid file has but that make a decoder allocate
// what the header says before it sees the data: a BMP's info-header size and
// the offset of its pixels are taken as buffer sizes, so a corrupt one asks
// for gigabytes. The info header has one of the known sizes, and the pixels
// start after it and inside the file.
bool HeaderIsPlausible(const unsigned char* data, size_t size)
{
    // 18 bytes are the fewest that hold both fields read here, the last one ending at 14 + 4.
    // Shorter data and other formats are left for the decoder to judge.
    if (size >= 18 && data[0] == 'B' && data[1] == 'M') {
        const uint32_t infoSize = LittleEndian32(data + 14);
        const uint32_t pixelsAt = LittleEndian32(data + 10);
        switch (infoSize) {
        case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124:
            break;
        default:
            return false;
        }
        // The size is at most 124 here, so the sum cannot wrap. With a 40-byte info header the
        // pixels may start at offset 54 at the earliest.
        return pixelsAt >= 14 + infoSize && pixelsAt <= size;
    }
    return true;
}

// The first frame of bytes in any format gdk-pixbuf knows, as a premultiplied
// ARGB32 surface.
Status DecodeBytes(const unsigned char* data, size_t size, cairo_surface_t** out)
{
    *out = nullptr;
    if (size == 0 || !HeaderIsPlausible(data, size))
        return UnknownImageFormat;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    SizeGuard guard;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &guard);
    GError* error = nullptr;
    bool ok = true;
    // Small chunks so that the size check runs before the bulk of the data.
    const size_t chunk = 64 * 1024;
    // Stops at the first write error, or after the chunk in which the size callback set the flag.
    for (size_t at = 0; at < size && ok && !guard.tooLarge; at += chunk) {
        size_t n = size - at < chunk ? size - at : chunk;
        ok = gdk_pixbuf_loader_write(loader, data + at, n, &error);
    }
    if (error) {
        g_error_free(error);
        // GLib expects the error pointer to be null on entry, and it is passed again to the close
        // call.
        error = nullptr;
    }
    // A loader has to be closed before its last reference goes, even after a failed write. Data
    // that ends too early may show up as an error only here, so the result counts towards success.
    gboolean closed = gdk_pixbuf_loader_close(loader, &error);
    if (error)
        g_error_free(error);
    Status status = Ok;
    // The loader owns this pixbuf and no reference is added, so it may be used only until the
    // unref at the end.
    GdkPixbuf* pixbuf = (ok && closed && !guard.tooLarge) ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (guard.tooLarge)
        status = ValueOverflow;
    else if (!pixbuf)
        status = UnknownImageFormat;
    if (pixbuf) {
        int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
        int channels = gdk_pixbuf_get_n_channels(pixbuf);
        bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        // The finished pixbuf is measured again instead of relying on the size announced earlier.
        // The copy loop below handles just 8-bit RGB with three channels, or four with alpha.
        if (!SizeWithinCaps(w, h) || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
            gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || channels != (alpha ? 4 : 3)) {
            status = SizeWithinCaps(w, h) ? UnknownImageFormat : ValueOverflow;
        } else {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(surface);
                status = OutOfMemory;
            } else {
                const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
                int sstride = gdk_pixbuf_get_rowstride(pixbuf);
                unsigned char* dst = cairo_image_surface_get_data(surface);
                int dstride = cairo_image_surface_get_stride(surface);
                for (int y = 0; y < h; ++y) {
                    const guchar* s = src + size_t(y) * sstride;
                    auto* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * dstride);
                    for (int x = 0; x < w; ++x, s += channels) {
                        // gdk-pixbuf stores the bytes R, G, B and optionally A with straight
                        // alpha, while cairo wants one native 32-bit word with alpha on top. The
                        // bytes 10 20 30 without alpha become 0xFF102030.
                        ARGB argb = (ARGB(alpha ? s[3] : 255) << 24) | (ARGB(s[0]) << 16) | (ARGB(s[1]) << 8) | s[2];
                        d[x] = detail::PremultiplyArgb(argb);
                    }
                }
                cairo_surface_mark_dirty(surface);
                *out = surface;
            }
        }
    }
    // Frees the pixbuf along with the loader, so this has to follow the pixel copy.
    g_object_unref(loader);
    return status;
}

// Reads the stream from its current position to its end.
Status ReadStream(IStream* stream, std::vector<unsigned char>* bytes)
{
    if (!stream)
        return InvalidParameter;
    // Room for the largest accepted image at four bytes per pixel plus 1 MiB for headers. This
    // bounds memory for a stream that does not end.
    const size_t cap = size_t(kMaxImagePixels) * 4 + (1u << 20);
    unsigned char buffer[64 * 1024];
    for (;;) {
        ULONG got = 0;
        HRESULT hr = stream->Read(buffer, sizeof buffer, &got);
        // An error on the first read fails the call. After some data has arrived it counts as the
        // end, and the decoder decides whether the bytes suffice.
        if (FAILED(hr))
            return bytes->empty() ? InvalidParameter : Ok;
        // A count larger than the buffer would make the insert below read past its end.
        if (got > sizeof buffer)
            return InvalidParameter;
        bytes->insert(bytes->end(), buffer, buffer + got);
        if (bytes->size() > cap)
            return ValueOverflow;
        // A short read counts as the end of the stream. A stream of exactly 64 KiB therefore takes
        // a second read, which returns 0 bytes.
        if (got < sizeof buffer)
            return Ok;
    }
}

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length)
{
    auto* stream = static_cast<IStream*>(closure);
    ULONG written = 0;
    HRESULT hr = stream->Write(data, length, &written);
    // A partial write counts as a failure, even if the stream itself reports success.
    return SUCCEEDED(hr) && written == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::vector<unsigned char>*>(closure)->insert(static_cast<std::vector<unsigned char>*>(closure)->end(),
                                                              data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Our own identifier for the PNG encoder.
constexpr CLSID kPngEncoderClsid = {0x7a1c3e50, 0x5f0b, 0x4c21, {0x9d, 0x11, 0x56, 0x45, 0x4c, 0x54, 0x52, 0x4e}};
constexpr GUID kPngFormatId = {0x7a1c3e51, 0x5f0b, 0x4c21, {0x9d, 0x11, 0x56, 0x45, 0x4c, 0x54, 0x52, 0x4e}};
const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// All bits set: every bit of the signature has to match.
const BYTE kPngMask[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// FillCodecList picks these by position, so the order must not change without changing the indices
// there.
const WCHAR* const kPngStrings[5] = {L"Built-in PNG Codec", L"", L"PNG", L"*.PNG", L"image/png"};

// Counts bytes, not characters, and includes each terminator. GetImageEncodersSize and
// FillCodecList both use it, so the size reported is the size demanded.
size_t CodecStringBytes()
{
    size_t n = 0;
    for (const WCHAR* s : kPngStrings)
        n += (std::wcslen(s) + 1) * sizeof(WCHAR);
    return n;
}

// Fills one caller-owned block: the ImageCodecInfo record first, then the strings it points to.
// The record's string pointers are valid only as long as that block, and copying the record alone
// does not copy the strings.
Status FillCodecList(UINT num, UINT size, ImageCodecInfo* out, DWORD flags)
{
    if (!out || num != 1 || size < sizeof(ImageCodecInfo) + CodecStringBytes())
        return InvalidParameter;
    auto* strings = reinterpret_cast<WCHAR*>(out + 1);
    const WCHAR* placed[5];
    for (int i = 0; i < 5; ++i) {
        size_t len = std::wcslen(kPngStrings[i]) + 1;
        std::memcpy(strings, kPngStrings[i], len * sizeof(WCHAR));
        placed[i] = strings;
        strings += len;
    }
    ImageCodecInfo& info = out[0];
    info.Clsid = kPngEncoderClsid;
    info.FormatID = kPngFormatId;
    info.CodecName = placed[0];
    info.DllName = nullptr;
    info.FormatDescription = placed[2];
    info.FilenameExtension = placed[3];
    info.MimeType = placed[4];
    info.Flags = flags;
    info.Version = 1;
    info.SigCount = 1;
    info.SigSize = 8;
    // The signature and mask point to static arrays, not into the caller's block, and SigSize has
    // to match their length of 8.
    info.SigPattern = kPngSignature;
    info.SigMask = kPngMask;
    return Ok;
}

} // namespace

Status GetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    if (!numEncoders || !size)
        return InvalidParameter;
    *numEncoders = 1;
    *size = UINT(sizeof(ImageCodecInfo) + CodecStringBytes());
    return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    return FillCodecList(numEncoders, size, encoders, 0x1 /* encoder */ | 0x4 /* supports bitmap */);
}

// The decoder list has the same single record and strings as the encoder list, so the sizes are
// equal.
Status GetImageDecodersSize(UINT* numDecoders, UINT* size) { return GetImageEncodersSize(numDecoders, size); }

Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders)
{
    // Same record as the encoder apart from the flags. The list names PNG alone, although
    // DecodeBytes accepts whatever gdk-pixbuf can load.
    return FillCodecList(numDecoders, size, decoders, 0x2 /* decoder */ | 0x4);
}

// ---------------------------------------------------------------------------

Image::Image(IStream* stream, BOOL) { DecodeStream(stream); }

Image::Image(const WCHAR* filename, BOOL) { DecodeFile(filename); }

// Takes over the caller's reference to the surface and does not add one. A null surface is
// recorded as OutOfMemory, so a failed creation can be passed straight in.
Image::Image(cairo_surface_t* surface, PixelFormat format) : surface_(surface), format_(format)
{
    if (!surface_)
        lastStatus_ = OutOfMemory;
}

Image::~Image()
{
    // Drops this image's reference only. A surface shared with clones lives until its last holder
    // lets go.
    if (surface_)
        cairo_surface_destroy(surface_);
}

void Image::DecodeStream(IStream* stream)
{
    if (!stream) {
        lastStatus_ = InvalidParameter;
        return;
    }
    // The decode is eager: the stream is held only while it is read.
    stream->AddRef();
    std::vector<unsigned char> bytes;
    Status s = ReadStream(stream, &bytes);
    stream->Release();
    if (s == Ok)
        s = DecodeBytes(bytes.data(), bytes.size(), &surface_);
    lastStatus_ = s;
    // The format describes the decoded store, not the file: an image without alpha is also
    // reported as ARGB.
    format_ = PixelFormat32bppARGB;
}

void Image::DecodeFile(const WCHAR* filename)
{
    if (!filename) {
        lastStatus_ = InvalidParameter;
        return;
    }
    std::string path = WideToUtf8(filename);
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
        if (error)
            g_error_free(error);
        // Any failure to read the file gives this status, including a missing permission.
        lastStatus_ = FileNotFound;
        return;
    }
    lastStatus_ = DecodeBytes(reinterpret_cast<unsigned char*>(contents), length, &surface_);
    // The decoded surface has its own pixels, so the file contents are no longer needed.
    g_free(contents);
    format_ = PixelFormat32bppARGB;
}

// The caller owns the result. A failed decode still returns an object, and its status tells of the
// failure.
Image* Image::FromStream(IStream* stream, BOOL icm) { return new Bitmap(stream, icm); }

Image* Image::FromFile(const WCHAR* filename, BOOL icm) { return new Bitmap(filename, icm); }

Image* Image::Clone()
{
    if (!surface_) {
        SetStatus(NoPixelsStatus());
        return nullptr;
    }
    // Shared while nothing else holds the store (a Graphics drawing into it,
    // a brush's pattern) or while it is shared already: every writer takes a
    // store of its own first, so a shared store never changes.
    if (sharedPixels_ || cairo_surface_get_reference_count(surface_) == 1) {
        // The added reference is the one the new Bitmap takes over. Both images are marked shared,
        // so whichever writes first has to go through InternalWritableSurface.
        Bitmap* b = new Bitmap(cairo_surface_reference(surface_), format_);
        b->sharedPixels_ = true;
        sharedPixels_ = true;
        SetStatus(Ok);
        return b;
    }
    // Another holder may still draw into this surface, so sharing it would let later changes show
    // up in the clone.
    cairo_surface_t* copy = detail::CopySurface(surface_, 0, 0, cairo_image_surface_get_width(surface_),
                                                cairo_image_surface_get_height(surface_));
    if (!copy) {
        SetStatus(OutOfMemory);
        return nullptr;
    }
    Bitmap* b = new Bitmap(copy, format_);
    if (!b) {
        cairo_surface_destroy(copy);
        SetStatus(OutOfMemory);
        return nullptr;
    }
    SetStatus(Ok);
    return b;
}

// Measures the pixels once and keeps the result until InternalWritableSurface drops it. Surfaces
// other than ARGB32 image surfaces end up with no outline, because the old one is cleared before
// the checks.
void Image::InternalKeepPixels()
{
    inkOutline_.reset();
    if (!surface_ || cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_ARGB32)
        return;
    cairo_surface_flush(surface_);
    detail::PixelsArgb pixels;
    pixels.data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
    pixels.width = cairo_image_surface_get_width(surface_);
    pixels.height = cairo_image_surface_get_height(surface_);
    // Counted in pixels, since the data pointer is to 32-bit words; cairo gives the stride in
    // bytes.
    pixels.stride = cairo_image_surface_get_stride(surface_) / 4;
    if (!pixels.data)
        return;
    inkOutline_ = std::make_shared<const detail::InkOutline>(detail::MeasureInk(pixels));
}

// Every change to the pixels has to start here. The returned surface is still owned by the image,
// and surface_ may point elsewhere afterwards, so data pointers fetched earlier must not be used.
// Null means there are no pixels or the copy failed.
cairo_surface_t* Image::InternalWritableSurface()
{
    // Whoever asks for the store to write takes back the word that the
    // pixels stay as they are.
    inkOutline_.reset();
    if (!surface_ || !sharedPixels_)
        return surface_;
    // The last holder may write in place.
    if (cairo_surface_get_reference_count(surface_) == 1) {
        sharedPixels_ = false;
        return surface_;
    }
    // With two images sharing, the count is 2: the first writer copies and drops its reference,
    // and the other then finds a count of 1 and writes in place.
    cairo_surface_t* own = detail::CopySurface(surface_, 0, 0, cairo_image_surface_get_width(surface_),
                                               cairo_image_surface_get_height(surface_));
    if (!own) {
        SetStatus(OutOfMemory);
        return nullptr;
    }
    // Released only after the copy succeeded, so a failed copy leaves the image with its pixels
    // intact.
    cairo_surface_destroy(surface_);
    surface_ = own;
    sharedPixels_ = false;
    return surface_;
}

UINT Image::GetWidth()
{
    // Zero stands for no pixels, and the status tells why; a successful call resets the status to
    // Ok.
    if (!surface_) {
        SetStatus(NoPixelsStatus());
        return 0;
    }
    SetStatus(Ok);
    return UINT(cairo_image_surface_get_width(surface_));
}

UINT Image::GetHeight()
{
    if (!surface_) {
        SetStatus(NoPixelsStatus());
        return 0;
    }
    SetStatus(Ok);
    return UINT(cairo_image_surface_get_height(surface_));
}

PixelFormat Image::GetPixelFormat()
{
    if (!surface_) {
        SetStatus(NoPixelsStatus());
        return 0;
    }
    SetStatus(Ok);
    return format_;
}

ImageType Image::GetType()
{
    if (!surface_) {
        SetStatus(NoPixelsStatus());
        return ImageTypeUnknown;
    }
    SetStatus(Ok);
    return ImageTypeBitmap;
}

Status Image::Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters*)
{
    if (!surface_)
        return SetStatus(NoPixelsStatus());
    if (!stream || !clsidEncoder)
        return SetStatus(InvalidParameter);
    if (*clsidEncoder != kPngEncoderClsid)
        return SetStatus(UnknownImageFormat);
    // While a lock is out, the caller's changes are in the lock buffer and not yet in the surface.
    if (lockCount_)
        return SetStatus(WrongState);
    cairo_surface_flush(surface_);
    // Encode into memory first so that a failure writes nothing to the stream.
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(surface_, AppendToVector, &bytes) != CAIRO_STATUS_SUCCESS)
        return SetStatus(GenericError);
    if (WriteToStream(stream, bytes.data(), unsigned(bytes.size())) != CAIRO_STATUS_SUCCESS)
        return SetStatus(Win32Error);
    return SetStatus(Ok);
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters*)
{
    if (!surface_)
        return SetStatus(NoPixelsStatus());
    if (!filename || !clsidEncoder)
        return SetStatus(InvalidParameter);
    if (*clsidEncoder != kPngEncoderClsid)
        return SetStatus(UnknownImageFormat);
    cairo_surface_flush(surface_);
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(surface_, AppendToVector, &bytes) != CAIRO_STATUS_SUCCESS)
        return SetStatus(GenericError);
    std::string path = WideToUtf8(filename);
    // GLib writes a temporary file and renames it over the target, so a failed save leaves an
    // existing file as it was.
    if (!g_file_set_contents(path.c_str(), reinterpret_cast<const gchar*>(bytes.data()), gssize(bytes.size()), nullptr))
        return SetStatus(Win32Error);
    return SetStatus(Ok);
}

// ---------------------------------------------------------------------------

void Bitmap::Create(INT width, INT height, PixelFormat format)
{
    if (!IsSupportedFormat(format) || !SizeWithinCaps(width, height)) {
        lastStatus_ = InvalidParameter;
        return;
    }
    // Formats without alpha, 24bpp included, are stored as RGB24, which also takes four bytes per
    // pixel. The format asked for survives in format_ alone.
    cairo_surface_t* s =
        cairo_image_surface_create(IsAlphaFormat(format) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        lastStatus_ = OutOfMemory;
        return;
    }
    // New image surfaces are zeroed: transparent, or black for RGB24.
    surface_ = s;
    format_ = format;
    lastStatus_ = Ok;
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format) { Create(width, height, format); }

Bitmap::Bitmap(INT width, INT height, Graphics*) { Create(width, height, PixelFormat32bppPARGB); }

Bitmap::Bitmap(IStream* stream, BOOL) { DecodeStream(stream); }

Bitmap::Bitmap(const WCHAR* filename, BOOL) { DecodeFile(filename); }

Bitmap* Bitmap::FromStream(IStream* stream, BOOL icm) { return new Bitmap(stream, icm); }

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL icm) { return new Bitmap(filename, icm); }

Image* Bitmap::Clone() { return Image::Clone(); }

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format)
{
    if (!surface_) {
        SetStatus(NoPixelsStatus());
        return nullptr;
    }
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    if (!IsSupportedFormat(format) || width <= 0 || height <= 0 || x < 0 || y < 0 || x > w - width ||
        y > h - height) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    cairo_surface_t* copy = nullptr;
    bool wantAlpha = IsAlphaFormat(format);
    bool haveAlpha = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32;
    // Straight and premultiplied ARGB share the same premultiplied store, so going from one to the
    // other is a plain copy with a different format label. Drawing is needed only when alpha is
    // gained or lost.
    if (wantAlpha == haveAlpha) {
        copy = detail::CopySurface(surface_, x, y, width, height);
    } else {
        copy = cairo_image_surface_create(wantAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(copy) == CAIRO_STATUS_SUCCESS) {
            // To an opaque format, colours are composed over black, as an RGB24
            // surface stores them.
            cairo_t* cr = cairo_create(copy);
            // SOURCE replaces the target pixels instead of blending over them. The negative offset
            // brings source pixel (x, y) to (0, 0) of the copy.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, surface_, -x, -y);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(copy);
        } else {
            cairo_surface_destroy(copy);
            copy = nullptr;
        }
    }
    if (!copy) {
        SetStatus(OutOfMemory);
        return nullptr;
    }
    Bitmap* b = new Bitmap(copy, format);
    if (!b) {
        cairo_surface_destroy(copy);
        SetStatus(OutOfMemory);
        return nullptr;
    }
    SetStatus(Ok);
    return b;
}

Bitmap* Bitmap::Clone(const Rect& r, PixelFormat format) { return Clone(r.X, r.Y, r.Width, r.Height, format); }

Bitmap* Bitmap::Clone(const RectF& r, PixelFormat format)
{
    // The limit keeps the rounded values well inside INT, and the finite check stops NaN, which
    // would pass the comparisons. Rounding goes half away from zero: an X of 0.5 becomes 1, and a
    // width of 0.4 becomes 0 and is refused by the integer overload.
    if (!IsFiniteReal(r.X) || !IsFiniteReal(r.Y) || !IsFiniteReal(r.Width) || !IsFiniteReal(r.Height) ||
        std::fabs(r.X) > 1e7f || std::fabs(r.Y) > 1e7f || std::fabs(r.Width) > 1e7f || std::fabs(r.Height) > 1e7f) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    return Clone(INT(std::lround(r.X)), INT(std::lround(r.Y)), INT(std::lround(r.Width)), INT(std::lround(r.Height)),
                 format);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color)
{
    if (!surface_)
        return SetStatus(NoPixelsStatus());
    if (!color || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface_) ||
        y >= cairo_image_surface_get_height(surface_))
        return SetStatus(InvalidParameter);
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + size_t(y) * cairo_image_surface_get_stride(surface_);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    // The top byte of an RGB24 pixel is undefined, so it is set to opaque. UnpremultiplyPixel then
    // returns the colour unchanged.
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24)
        p |= 0xFF000000u;
    color->SetValue(detail::UnpremultiplyPixel(p));
    return SetStatus(Ok);
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    if (!surface_)
        return SetStatus(NoPixelsStatus());
    // Unlocking after a write lock copies the whole locked rectangle back and would overwrite a
    // pixel set in the meantime.
    if (lockCount_)
        return SetStatus(WrongState);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface_) || y >= cairo_image_surface_get_height(surface_))
        return SetStatus(InvalidParameter);
    // Has to run before the row pointer is taken, because it may replace surface_. On failure it
    // has already recorded the status returned here.
    if (!InternalWritableSurface())
        return lastStatus_;
    cairo_surface_flush(surface_);
    unsigned char* row = cairo_image_surface_get_data(surface_) + size_t(y) * cairo_image_surface_get_stride(surface_);
    uint32_t p = detail::PremultiplyArgb(color.GetValue());
    // An opaque store drops the alpha without blending: 0x80FF0000 is stored as 0xFFFF0000.
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24)
        p = 0xFF000000u | (color.GetValue() & 0xFFFFFF);
    reinterpret_cast<uint32_t*>(row)[x] = p;
    cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
    return SetStatus(Ok);
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    if (!surface_)
        return SetStatus(NoPixelsStatus());
    // Only straight ARGB in a buffer allocated here is supported, and the flags have to ask for
    // reading, writing or both.
    if (!data || format != PixelFormat32bppARGB || (flags & ImageLockModeUserInputBuf) ||
        !(flags & (ImageLockModeRead | ImageLockModeWrite)))
        return SetStatus(InvalidParameter);
    if (lockCount_)
        return SetStatus(WrongState);
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    Rect r = rect ? *rect : Rect(0, 0, w, h);
    if (r.Width <= 0 || r.Height <= 0 || r.X < 0 || r.Y < 0 || r.X > w - r.Width || r.Y > h - r.Height)
        return SetStatus(InvalidParameter);
    BYTE* buffer = new (std::nothrow) BYTE[size_t(r.Width) * r.Height * 4];
    if (!buffer)
        return SetStatus(OutOfMemory);
    cairo_surface_flush(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    bool opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
    // The buffer is filled for a write-only lock too, because UnlockBits writes the whole
    // rectangle back, including pixels the caller did not touch.
    for (int y = 0; y < r.Height; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + size_t(r.Y + y) * stride) + r.X;
        auto* d = reinterpret_cast<uint32_t*>(buffer) + size_t(y) * r.Width;
        for (int x = 0; x < r.Width; ++x)
            d[x] = opaque ? (s[x] | 0xFF000000u) : detail::UnpremultiplyPixel(s[x]);
    }
    // The image owns the buffer until UnlockBits, and just one lock may be out at a time.
    lock_ = Lock{r, flags, buffer};
    lockCount_ = 1;
    data->Width = UINT(r.Width);
    data->Height = UINT(r.Height);
    // Rows are packed without padding, whatever the stride of the surface: a rectangle 10 pixels
    // wide has a stride of 40.
    data->Stride = r.Width * 4;
    data->PixelFormat = PixelFormat32bppARGB;
    data->Scan0 = buffer;
    data->Reserved = 0;
    return SetStatus(Ok);
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    if (!surface_)
        return SetStatus(NoPixelsStatus());
    // Scan0 identifies the lock, so the caller must hand it back unchanged. A different pointer is
    // InvalidParameter and leaves the lock in place; no lock at all is WrongState.
    if (!data || !lockCount_ || data->Scan0 != lock_.buffer)
        return SetStatus(lockCount_ ? InvalidParameter : WrongState);
    // A private store is taken here and not in LockBits, so a lock for reading alone does not
    // split pixels shared with a clone. The surface data is fetched afterwards, since the store
    // may have been replaced.
    if ((lock_.flags & ImageLockModeWrite) && InternalWritableSurface()) {
        unsigned char* dst = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        bool opaque = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24;
        const Rect& r = lock_.rect;
        for (int y = 0; y < r.Height; ++y) {
            auto* d = reinterpret_cast<uint32_t*>(dst + size_t(r.Y + y) * stride) + r.X;
            const auto* s = reinterpret_cast<const uint32_t*>(lock_.buffer) + size_t(y) * r.Width;
            for (int x = 0; x < r.Width; ++x)
                d[x] = opaque ? (s[x] | 0xFF000000u) : detail::PremultiplyArgb(s[x]);
        }
        cairo_surface_mark_dirty(surface_);
    }
    // The caller's Scan0 is invalid from here on. Clearing the lock lets SetPixel, LockBits and
    // saving to a stream work again.
    delete[] lock_.buffer;
    lock_ = Lock{};
    lockCount_ = 0;
    return SetStatus(Ok);
}

} // namespace Gdiplus
