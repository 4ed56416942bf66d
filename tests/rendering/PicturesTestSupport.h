#pragma once
// Small pictures the fill, picture-source and picture tests draw themselves:
// bitmaps painted in blocks of colour, pixel probes that allow for gradient
// rounding, and PNG bytes registered as resources for the length of a test.

#include "platform/gdiplus/Gdiplus.h"
#include "platform/kernel/Resources.h"
#include "rendering/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace pictures_test {

using Gdiplus::ARGB;

// A w x h ARGB bitmap filled with one colour (transparent by default).
// Returns a new object; the caller owns it.
inline Gdiplus::Bitmap* NewBitmap(int w, int h, ARGB fill = 0)
{
    auto* b = new Gdiplus::Bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    if (fill) {
        Gdiplus::Graphics g(b);
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill)};
        g.FillRectangle(&brush, 0, 0, w, h);
    }
    return b;
}

// Fills the pixel rectangle (x, y, w, h) exactly (aliased).
inline void Paint(Gdiplus::Image* image, int x, int y, int w, int h, ARGB colour)
{
    Gdiplus::Graphics g(image);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.FillRectangle(&brush, x, y, w, h);
}

inline ARGB PixelAt(Gdiplus::Image* image, int x, int y)
{
    Gdiplus::Color c;
    auto* bitmap = dynamic_cast<Gdiplus::Bitmap*>(image);
    if (!bitmap || bitmap->GetPixel(x, y, &c) != Gdiplus::Ok)
        return 0xDEADBEEF;
    return c.GetValue();
}

// c1 + share (c2 - c1), channel by channel.
inline ARGB Mix(ARGB c1, ARGB c2, double share)
{
    ARGB out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
        out |= ARGB(int(a + share * (b - a) + 0.5) & 0xFF) << shift;
    }
    return out;
}

// Every channel within `tolerance` of the expected colour.
inline ::testing::AssertionResult ColourNear(ARGB actual, ARGB expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[80];
            std::snprintf(text, sizeof text, "0x%08X is not within %d of 0x%08X", unsigned(actual), tolerance,
                          unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::vector<uint8_t> PngBytes(Gdiplus::Image& image)
{
    std::vector<uint8_t> out;
    EncodeImageToPng(image, out);
    return out;
}

// Registers bytes as PNG resource `id` while it lives; the bytes are kept here.
class ScopedPngResource {
public:
    ScopedPngResource(unsigned id, std::vector<uint8_t> bytes) : id_(id), bytes_(std::move(bytes))
    {
        ok_ = veltrano::resources::RegisterResource(L"PNG", id_, bytes_.data(), bytes_.size());
    }
    ~ScopedPngResource() { veltrano::resources::UnregisterResource(L"PNG", id_); }
    ScopedPngResource(const ScopedPngResource&) = delete;
    ScopedPngResource& operator=(const ScopedPngResource&) = delete;
    bool ok() const { return ok_; }

private:
    unsigned id_;
    std::vector<uint8_t> bytes_;
    bool ok_ = false;
};

} // namespace pictures_test
