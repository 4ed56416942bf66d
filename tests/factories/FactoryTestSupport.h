#pragma once
// Shared helpers of the factory tests: a stand-in for the shell's services
// (a recognisable 32 x 32 texture and a settable selection), the byte form
// of a node, which compares two elements setting by setting, a tree's type
// ids and members, and the preset checks the preset tests share.

#include "factories/AtomBase.h"
#include "factories/ShellServices.h"
#include "model/GDataRoot.h"
#include "model/GObject.h"
#include "rendering/Pictures.h"
#include "platform/gdiplus/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// The type ids of a tree's elements, layer by layer, front first.
using Layers = std::vector<std::vector<int>>;

inline Layers TypeIds(GGauge::GDataRoot* root)
{
    Layers out;
    for (GGauge::GGroup* layer : root->Layers()) {
        out.emplace_back();
        for (GGauge::GMember* m : layer->Children())
            out.back().push_back(m->m_typeId);
    }
    return out;
}

// The element at (layer, index) when it is a T, else null.
template <class T> T* MemberAt(GGauge::GDataRoot* root, int layer, int index)
{
    GGauge::GGroup* g = root->GetLayer(layer);
    return g ? dynamic_cast<T*>(g->GetChild(index)) : nullptr;
}

// A maker of new factories of class T, for tables of presets.
template <class T> std::function<CAtomBase*()> Maker()
{
    return [] { return new T(); };
}

} // namespace factory_test

// The preset checks, defined in PresetsStartupTest.cpp.
namespace preset_test {
// The byte blocks of every layer and element of the tree, in order.
std::vector<uint8_t> TreeBytes(GGauge::GDataRoot& root);
int MemberCount(const GGauge::GDataRoot& root);
void ExpectBuildFrame(CAtomBase& atom, int style, int width, int height);
int InkOf(CAtomBase& atom, int style, GCanvas* keep);
// Writes every style of the presets on one sheet; `boxes`, when given,
// receives each thumbnail's box on the sheet, in order, and `keep` the sheet.
bool WriteContactSheet(const std::vector<std::pair<CAtomBase*, int>>& presets, const std::string& name,
                       std::vector<Gdiplus::Rect>* boxes = nullptr, GCanvas* keep = nullptr);
} // namespace preset_test
