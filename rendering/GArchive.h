#pragma once
// The byte form of the gauge model. One archive serves both directions: the
// storing flag selects writing (appending to the bytes) or reading (taking
// them from the read position), so each class writes a single Serialize that
// visits its fields in one fixed order.
//
// Encodings, all little-endian with no tags, padding or lengths: int32 (also
// flags, enumerations, counts), ARGB colours as the 32-bit 0xAARRGGBB value
// (bytes blue, green, red, alpha), IEEE floats (4 bytes) and doubles (8), the
// version word (int32), texts as UTF-8 ending in one NUL, images as an int32
// length n followed by n bytes of a PNG file (n = 0: no image), rectangles as
// the floats X, Y, Width, Height.
//
// Failures. Every read checks the bytes it needs before it takes any: a read
// past the end, a text without its terminator or an image length that is
// negative or longer than what is left throws GArchiveException, and then
// neither the target nor the read position has changed. A text that cannot be
// converted throws the same exception with code 0 (the read position is then
// past the text, the target untouched). The archive never catches its own
// exceptions: they end the whole serialisation and reach whoever started it.
//
// A Serialize that must leave its object unchanged when loading fails reads
// its fields into locals (or into a copy of the object) and assigns them only
// after the last read has succeeded.

#include "platform/base/CString.h"
#include "platform/gdiplus/GdiplusTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <vector>

struct GPictureHolder;
namespace Gdiplus {
class Image;
}

namespace GaugeV3 {

class GArchiveException : public std::exception {
public:
    enum Code {
        TextConversion = 0, // the text codec's failure, "the int 0"
        ReadPastEnd = 1,    // fewer bytes left than the value needs
        BadLength = 2,      // a stored length that is negative or too long
    };
    explicit GArchiveException(int code) : m_code(code) {}
    int GetCode() const { return m_code; }
    const char* what() const noexcept override;

private:
    int m_code;
};

// The version pair of a versioned class: the version it writes and the one
// found by the last load.
struct GVersionBlock {
    int version = 1;
    int loadedVersion = 1;
};

class GArchive {
public:
    std::vector<uint8_t> m_bytes;
    size_t m_readPos = 0;
    int m_storing = 0; // nonzero: writing
    // When set, storing leaves the pictures out: each image written is
    // appended here (null for none) and the bytes get only its width and
    // height, so that two objects can be compared without encoding their
    // pictures (see SamePicture). Such bytes are no byte form to load.
    std::vector<Gdiplus::Image*>* m_images = nullptr;

    bool IsStoring() const { return m_storing != 0; }
    size_t Remaining() const { return m_readPos < m_bytes.size() ? m_bytes.size() - m_readPos : 0; }

    // Storing appends the current version; loading reads one int32 into the
    // loaded version. The current version is never changed by loading.
    void SerializeVersion(GVersionBlock& block) { SerializeVersion(block.version, block.loadedVersion); }
    void SerializeVersion(int& version, int& loadedVersion);

    // UTF-8 with its NUL; an empty text is the single byte 0.
    void WriteString(const CString& text);
    void ReadString(CString& text);

    // Storing an empty holder, or an image the PNG encoder cannot write,
    // appends the int32 0. Reading 0 empties the holder (a borrowed image is
    // let go, not deleted). Reading a well-formed block whose bytes do not
    // decode returns false and leaves the holder as it was; the read position
    // is past the block either way.
    void WriteImage(const GPictureHolder& holder);
    bool ReadImage(GPictureHolder& holder);

    // Appends X, Y, Width, Height. Readers take the four floats one by one.
    void WriteRect(const Gdiplus::RectF& rect);

    // Plain values: int32, uint32 (colours), float and double, as raw
    // little-endian bytes.
    template <class T>
    void WriteValue(const T& value);
    template <class T>
    void ReadValue(T& value);
    // Writes or reads by the storing flag.
    template <class T>
    void SerializeValue(T& value)
    {
        if (IsStoring())
            WriteValue(value);
        else
            ReadValue(value);
    }

    void WriteBytes(const void* data, size_t count);
    // Throws ReadPastEnd (and copies nothing) when fewer than count are left.
    void ReadBytes(void* data, size_t count);

private:
    template <class T>
    static constexpr bool IsPlainValue = std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                                         std::is_same_v<T, float> || std::is_same_v<T, double>;
    template <class T>
    using Word = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
};

template <class T>
void GArchive::WriteValue(const T& value)
{
    static_assert(IsPlainValue<T>, "archive values are int32, uint32, float or double");
    uint8_t bytes[sizeof(T)];
    Word<T> word = std::bit_cast<Word<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(word >> (8 * i));
    WriteBytes(bytes, sizeof(T));
}

template <class T>
void GArchive::ReadValue(T& value)
{
    static_assert(IsPlainValue<T>, "archive values are int32, uint32, float or double");
    uint8_t bytes[sizeof(T)];
    ReadBytes(bytes, sizeof(T));
    Word<T> word = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        word |= static_cast<Word<T>>(bytes[i]) << (8 * i);
    value = std::bit_cast<T>(word);
}

} // namespace GaugeV3

// The archive is spelt without a namespace wherever the model uses it.
using GaugeV3::GArchive;
using GaugeV3::GArchiveException;
using GaugeV3::GVersionBlock;
