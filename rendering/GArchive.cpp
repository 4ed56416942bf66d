/*
 * Moves gauge data to and from one byte vector, appending when writing and advancing a read
 * position when loading. Numbers, texts and images all pass through the same bounds-checked byte
 * copy or check the remaining bytes themselves. Nothing in the bytes names a field, so loads must
 * repeat the order of the writes exactly.
 */
#include "rendering/GArchive.h"

#include "platform/base/TextConvert.h"
#include "rendering/GPictureHolder.h"
#include "rendering/ImageCodec.h"

#include <climits>
#include <cstring>
#include <memory>

namespace GaugeV3 {

const char* GArchiveException::what() const noexcept
{
    // The constructor accepts any int as a code, so the default case keeps unlisted codes from
    // returning no text.
    switch (m_code) {
    case TextConversion:
        return "archive text could not be converted";
    case ReadPastEnd:
        return "archive read past the end of its bytes";
    case BadLength:
        return "archive holds an invalid length";
    default:
        return "archive error";
    }
}

void GArchive::WriteBytes(const void* data, size_t count)
{
    if (count == 0)
        return;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + count);
}

void GArchive::ReadBytes(void* data, size_t count)
{
    // Comparing with the bytes left, rather than adding count to the position, cannot wrap around
    // for a huge count.
    if (count > Remaining())
        throw GArchiveException(GArchiveException::ReadPastEnd);
    if (count == 0)
        return;
    std::memcpy(data, m_bytes.data() + m_readPos, count);
    m_readPos += count;
}

void GArchive::SerializeVersion(int& version, int& loadedVersion)
{
    if (IsStoring()) {
        WriteValue(static_cast<int32_t>(version));
    } else {
        // Reading into a local leaves loadedVersion untouched if ReadValue throws.
        int32_t found = 0;
        ReadValue(found);
        loadedVersion = found;
    }
}

void GArchive::WriteString(const CString& text)
{
    // Size first (terminator included), then the conversion into a buffer of
    // that size; nothing is appended unless both succeed.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as length the NUL is counted, so even an empty text gives 1 and 0 can only mean
    // failure.
    if (size <= 0)
        throw GArchiveException(GArchiveException::TextConversion);
    std::unique_ptr<char[]> buffer(new char[size]);
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer.get(), size, nullptr, nullptr) != size)
        throw GArchiveException(GArchiveException::TextConversion);
    WriteBytes(buffer.get(), static_cast<size_t>(size));
}

void GArchive::ReadString(CString& text)
{
    const size_t left = Remaining();
    if (left == 0)
        throw GArchiveException(GArchiveException::ReadPastEnd);
    const uint8_t* start = m_bytes.data() + m_readPos;
    // The search is limited to the bytes left, so an unterminated text cannot lead it beyond the
    // vector.
    const void* nul = std::memchr(start, 0, left);
    if (!nul)
        throw GArchiveException(GArchiveException::ReadPastEnd);
    const size_t length = static_cast<const uint8_t*>(nul) - start + 1; // with the NUL
    // The converter takes its length as an int, so a longer text would be cut or turn negative in
    // the cast below.
    if (length > static_cast<size_t>(INT_MAX))
        throw GArchiveException(GArchiveException::BadLength);
    m_readPos += length;

    const char* utf8 = reinterpret_cast<const char*>(start);
    const int count = static_cast<int>(length);
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, count, nullptr, 0);
    if (size <= 0)
        throw GArchiveException(GArchiveException::TextConversion);
    std::unique_ptr<WCHAR[]> buffer(new WCHAR[size]);
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, count, buffer.get(), size) != size)
        throw GArchiveException(GArchiveException::TextConversion);
    // The converted size includes the NUL, which is dropped here: bytes 41 42 00 give size 3 and a
    // text of 2 characters.
    text = CString(buffer.get(), size - 1);
}

void GArchive::WriteImage(const GPictureHolder& holder)
{
    if (m_images) {
        // Only the pointer is stored, so the list is usable only while the holder's image lives.
        m_images->push_back(holder.image);
        WriteValue(static_cast<int32_t>(holder.image ? holder.image->GetWidth() : 0));
        WriteValue(static_cast<int32_t>(holder.image ? holder.image->GetHeight() : 0));
        return;
    }
    std::vector<uint8_t> png;
    if (holder.image)
        EncodeImageToPng(*holder.image, png);
    // A block longer than an int32 can state is written as no image, so that
    // the length always matches the bytes that follow.
    if (png.size() > static_cast<size_t>(INT32_MAX))
        png.clear();
    WriteValue(static_cast<int32_t>(png.size()));
    WriteBytes(png.data(), png.size());
}

bool GArchive::ReadImage(GPictureHolder& holder)
{
    if (Remaining() < sizeof(int32_t))
        throw GArchiveException(GArchiveException::ReadPastEnd);
    const size_t lengthAt = m_readPos;
    int32_t n = 0;
    ReadValue(n);
    if (n < 0 || static_cast<size_t>(n) > Remaining()) {
        // ReadValue has already consumed the four length bytes; stepping back leaves the position
        // as it was before the call.
        m_readPos = lengthAt;
        throw GArchiveException(GArchiveException::BadLength);
    }
    if (n == 0) {
        holder.Reset();
        return true;
    }
    const uint8_t* png = m_bytes.data() + m_readPos;
    // Advancing before the decode keeps the next field aligned even when the picture is
    // unreadable: with n = 100 the position ends 104 bytes after the start of the length.
    m_readPos += static_cast<size_t>(n);
    Gdiplus::Image* image = DecodeImageFromBytes(png, static_cast<size_t>(n));
    if (!image)
        return false;
    holder.Attach(image);
    return true;
}

void GArchive::WriteRect(const Gdiplus::RectF& rect)
{
    // Four floats make 16 bytes; a changed order here would load without an error but with swapped
    // values.
    WriteValue(rect.X);
    WriteValue(rect.Y);
    WriteValue(rect.Width);
    WriteValue(rect.Height);
}

} // namespace GaugeV3
