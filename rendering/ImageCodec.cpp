/*
 * Moves images between GDI+ objects and byte buffers by way of COM memory streams. Encoding looks
 * up the PNG encoder, saves into a growing stream and copies that stream out; decoding wraps a
 * copy of the bytes in a stream for GDI+ to read. The picture comparison falls back on the encoder
 * when cheaper tests do not settle it. Failures come back as -1, null, false or an empty buffer,
 * not as a status code.
 */
#include "rendering/ImageCodec.h"

#include <cstring>
#include <limits>
#include <memory>
#include <cwchar>

int GetPngEncoderClsid(CLSID& out)
{
    UINT count = 0;
    UINT size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0 || size == 0)
        return -1;
    // The search below relies on count, so a size too small for that many entries is refused.
    if (size < count * sizeof(Gdiplus::ImageCodecInfo))
        return -1;
    // The list is returned as `size` bytes: the entries, then the texts they
    // point into. Allocate it as whole entries so that it is aligned.
    const size_t slots = (size + sizeof(Gdiplus::ImageCodecInfo) - 1) / sizeof(Gdiplus::ImageCodecInfo);
    // Rounded up to whole entries: if an entry had 100 bytes, 1050 bytes would take 11 slots.
    std::unique_ptr<Gdiplus::ImageCodecInfo[]> list(new (std::nothrow) Gdiplus::ImageCodecInfo[slots]);
    if (!list || Gdiplus::GetImageEncoders(count, size, list.get()) != Gdiplus::Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        const WCHAR* mime = list[i].MimeType;
        if (mime && std::wcscmp(mime, L"image/png") == 0) {
            out = list[i].Clsid;
            return static_cast<int>(i);
        }
    }
    return -1;
}

IStream* CreateStreamOnBytesCopy(const void* bytes, size_t count)
{
    if (count > 0 && !bytes)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, count);
    if (!block)
        return nullptr;
    if (count > 0) {
        void* memory = GlobalLock(block);
        if (!memory) {
            GlobalFree(block);
            return nullptr;
        }
        std::memcpy(memory, bytes, count);
        GlobalUnlock(block);
    }
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, but only once the stream exists; when creation fails it
    // still has to be freed here.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        GlobalFree(block);
        return nullptr;
    }
    return stream;
}

bool AppendStreamBytes(IStream* stream, std::vector<uint8_t>& out)
{
    if (!stream)
        return false;
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return false;
    const ULONGLONG total = stat.cbSize.QuadPart;
    // Read takes a 32-bit length, and the room left in the vector is found by subtraction so that
    // no sum can overflow.
    if (total > std::numeric_limits<ULONG>::max() || total > out.max_size() - out.size())
        return false;
    LARGE_INTEGER start{0};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return false;
    const size_t oldSize = out.size();
    out.resize(oldSize + static_cast<size_t>(total));
    ULONG read = 0;
    // Read may succeed with fewer bytes than asked, so the number read is compared too; on failure
    // the vector shrinks back to its old contents.
    if (total > 0 &&
        (FAILED(stream->Read(out.data() + oldSize, static_cast<ULONG>(total), &read)) || read != total)) {
        out.resize(oldSize);
        return false;
    }
    return true;
}

void EncodeImageToPng(Gdiplus::Image& image, std::vector<uint8_t>& out)
{
    out.clear();
    CLSID png{};
    if (GetPngEncoderClsid(png) < 0)
        return;
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || !stream)
        return;
    // A failing encoder leaves its status in the image; whatever it may have
    // written is not a PNG file, so nothing is kept.
    if (image.Save(stream, &png, nullptr) == Gdiplus::Ok) {
        if (!AppendStreamBytes(stream, out))
            out.clear();
    }
    stream->Release();
}

Gdiplus::Image* DecodeImageFromBytes(const void* bytes, size_t count)
{
    if (count == 0)
        return nullptr;
    IStream* stream = CreateStreamOnBytesCopy(bytes, count);
    if (!stream)
        return nullptr;
    Gdiplus::Image* image = Gdiplus::Image::FromStream(stream);
    // The image takes its own reference when it needs the bytes later.
    stream->Release();
    // FromStream can return an object that failed to decode; its status has to be asked.
    if (image && image->GetLastStatus() != Gdiplus::Ok) {
        delete image;
        image = nullptr;
    }
    return image;
}

bool SamePicture(Gdiplus::Image* a, Gdiplus::Image* b)
{
    if (a == b)
        return true;
    // Two nulls already matched above, so here a null on one side means a difference.
    if (!a || !b)
        return false;
    if (a->InternalSurface() && a->InternalSurface() == b->InternalSurface())
        return true;
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight())
        return false;
    std::vector<uint8_t> pa, pb;
    EncodeImageToPng(*a, pa);
    EncodeImageToPng(*b, pb);
    return pa == pb;
}
