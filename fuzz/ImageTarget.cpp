/*
 * Feeds one input to three image loaders in turn (stream, bytes, file) and puts each result
 * through the same checks. CheckDecoded accepts a refused input, but a decoded image has to keep
 * to the caps, draw, and survive a PNG round trip compared pixel by pixel. The first problem ends
 * the run, with the loader's name in front of the message. The file loader needs a scratch folder
 * that is created on first use; without one, that part is skipped.
 */
#include "fuzz/FuzzTargets.h"

#include "platform/base/TextConvert.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/ImageCodec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace veltrano::fuzz {

namespace {

using namespace Gdiplus;

constexpr long long kRoundTripPixels = 1024 * 1024;

// The whole image as straight ARGB rows; false when it cannot be read.
bool Pixels(Image& image, std::vector<uint32_t>& out)
{
    // Only a Bitmap offers LockBits, so any other kind of Image counts as unreadable.
    auto* bitmap = dynamic_cast<Bitmap*>(&image);
    if (!bitmap)
        return false;
    const Rect all(0, 0, INT(image.GetWidth()), INT(image.GetHeight()));
    BitmapData data{};
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return false;
    out.resize(size_t(data.Width) * data.Height);
    // Rows are copied one at a time because the stride may be larger than width * 4, or negative.
    // The signed offset keeps a negative stride correct.
    for (UINT y = 0; y < data.Height; ++y)
        std::memcpy(out.data() + size_t(y) * data.Width, static_cast<const uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride,
                    size_t(data.Width) * 4);
    bitmap->UnlockBits(&data);
    return true;
}

// The checks every decoded image must pass; `how` names the loader.
std::string CheckDecoded(Image* image, const char* how)
{
    const std::string where = std::string(how) + ": ";
    if (!image)
        return {};
    // Refusing an input is a valid outcome, but a refused image must not keep a surface.
    if (image->GetLastStatus() != Ok) {
        if (image->InternalSurface())
            return where + "a failed decode still holds pixels";
        return {};
    }
    const UINT w = image->GetWidth(), h = image->GetHeight();
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in a 32-bit UINT and slip
    // under the pixel cap.
    if (w == 0 || h == 0 || w > UINT(kMaxImageDimension) || h > UINT(kMaxImageDimension) ||
        (long long)w * h > kMaxImagePixels)
        return where + "a decoded image lies outside the size caps";

    Bitmap canvas(16, 16, PixelFormat32bppARGB);
    {
        Graphics g(&canvas);
        if (g.DrawImage(image, 0, 0) != Ok)
            return where + "a decoded image does not draw";
        if (g.DrawImage(image, RectF(0, 0, 16, 16)) != Ok)
            return where + "a decoded image does not draw scaled";
    }

    // The PNG round trip of a large picture costs seconds and takes the same
    // codec path as a small one; it is checked up to a megapixel.
    if ((long long)w * h > kRoundTripPixels)
        return {};
    std::vector<uint8_t> png;
    EncodeImageToPng(*image, png);
    if (png.empty())
        return where + "a decoded image does not encode";
    std::unique_ptr<Image> again(DecodeImageFromBytes(png.data(), png.size()));
    if (!again || again->GetLastStatus() != Ok)
        return where + "an encoded image does not decode";
    if (again->GetWidth() != w || again->GetHeight() != h)
        return where + "an encoded image decodes to another size";
    std::vector<uint32_t> first, second;
    if (!Pixels(*image, first) || !Pixels(*again, second))
        return where + "the pixels cannot be read";
    if (first != second)
        return where + "an encoded image decodes to other pixels";
    return {};
}

// A private folder for the file loader, made once per process and removed
// at exit (kept alive until then, so the exit handler can still read it).
const std::string& ScratchFolder()
{
    static const std::string* folder = [] {
        const char* base = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both fall back to /tmp. mkdtemp overwrites the six X
        // characters in place, so the string must be writable; on failure it is cleared, and the
        // empty name tells the caller to skip the file loader.
        auto* pattern = new std::string(std::string(base && *base ? base : "/tmp") + "/veltrano-fuzz-XXXXXX");
        if (!mkdtemp(pattern->data()))
            pattern->clear();
        else
            std::atexit([] { rmdir(ScratchFolder().c_str()); });
        return pattern;
    }();
    return *folder;
}

} // namespace

std::string CheckImageInput(const uint8_t* data, size_t size)
{
    {
        IStream* stream = CreateStreamOnBytesCopy(data, size);
        if (stream) {
            std::unique_ptr<Bitmap> bitmap(Bitmap::FromStream(stream));
            // The local reference is dropped before the checks, so the bitmap has to draw and
            // encode without it.
            stream->Release();
            std::string found = CheckDecoded(bitmap.get(), "stream");
            if (!found.empty())
                return found;
        }
    }
    {
        std::unique_ptr<Image> image(DecodeImageFromBytes(data, size));
        std::string found = CheckDecoded(image.get(), "bytes");
        if (!found.empty())
            return found;
    }
    // The process id keeps processes that share a folder apart. One process reuses the same name
    // for each input.
    if (!ScratchFolder().empty()) {
        const std::string path = ScratchFolder() + "/input-" + std::to_string(getpid());
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
            std::fclose(f);
            if (written) {
                const std::wstring wide = FromUtf8(path);
                std::unique_ptr<Bitmap> bitmap(Bitmap::FromFile(wide.c_str()));
                // Removed before the checks run, so a finding leaves no file behind and rmdir,
                // which needs an empty folder, can succeed at exit.
                std::remove(path.c_str());
                return CheckDecoded(bitmap.get(), "file");
            }
            std::remove(path.c_str());
        }
    }
    return {};
}

} // namespace veltrano::fuzz
