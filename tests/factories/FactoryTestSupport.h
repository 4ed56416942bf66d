#pragma once
// Shared helpers of the factory tests: a stand-in for the shell's services
// (a recognisable 32 x 32 texture and a settable selection) and the byte form
// of a node, which compares two elements setting by setting.

#include "factories/ShellServices.h"
#include "model/GObject.h"
#include "rendering/Pictures.h"
#include "platform/gdiplus/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace factory_test {

// The texture pixel (x, y) is (255, 8x, 8y, 0x40).
inline Gdiplus::ARGB TexturePixel(int x, int y)
{
    return 0xFF000040u | (uint32_t(x * 8) << 16) | (uint32_t(y * 8) << 8);
}

class TestShell : public IFactoryShell {
public:
    TestShell() : m_texture(new Gdiplus::Bitmap(32, 32, Gdiplus::PixelFormat32bppARGB))
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                m_texture->SetPixel(x, y, Gdiplus::Color(TexturePixel(x, y)));
        SetFactoryShell(this);
    }
    // The program's own texture in place of the recognisable one.
    explicit TestShell(Gdiplus::Bitmap* texture) : m_texture(texture) { SetFactoryShell(this); }
    ~TestShell() override { SetFactoryShell(nullptr); }

    Gdiplus::Image* GetThumbnailTexture() override { return m_texture.get(); }
    GGauge::GDataSystem* GetSelectedItem() override { return m_selected; }

    std::unique_ptr<Gdiplus::Bitmap> m_texture;
    GGauge::GDataSystem* m_selected = nullptr;
};

inline std::vector<uint8_t> Bytes(GGauge::GObject& node)
{
    GArchive ar;
    ar.m_storing = 1;
    node.Serialize(ar);
    return ar.m_bytes;
}

inline Gdiplus::ARGB PixelAt(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace factory_test
