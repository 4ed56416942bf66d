/*
 * Gives the controls their skin colours, brushes and shared fonts through one program-wide
 * pointer, g_resources. SetSkinResources swaps that pointer and SkinResources follows it on each
 * call, falling back to a default source that is built on first need and then kept. In that
 * default source an index out of range yields black or null.
 */
#include "widgets/LabelSkin.h"

#include "widgets/SkinColorSet.h"

#include <cwchar>
#include <memory>
#include <vector>

namespace {

class DefaultSkinResources final : public ISkinResources {
public:
    DefaultSkinResources()
    {
        struct FontSpec {
            const wchar_t* face;
            int height;
            int weight;
        };
        // The order here is the index SharedFont takes, so kControlTextFont, 2, gives Tahoma 13 in
        // normal weight.
        for (const FontSpec& s : {FontSpec{L"Verdana", 16, FW_NORMAL}, FontSpec{L"Verdana", 16, FW_BOLD},
                                  FontSpec{L"Tahoma", 13, FW_NORMAL}, FontSpec{L"Tahoma", 13, FW_BOLD}}) {
            LOGFONTW lf{};
            lf.lfHeight = s.height;
            lf.lfWeight = s.weight;
            lf.lfCharSet = DEFAULT_CHARSET;
            // lf starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
            // stays terminated.
            std::wcsncpy(lf.lfFaceName, s.face, LF_FACESIZE - 1);
            auto font = std::make_unique<CFont>();
            font->CreateFontIndirect(&lf);
            m_fonts.push_back(std::move(font));
        }
    }
    COLORREF SkinColor(int index) const override
    {
        return index >= 0 && index < static_cast<int>(m_set.m_colors.size()) ? m_set.m_colors[index] : 0;
    }
    HBRUSH SkinBrush(int index) const override
    {
        if (index < 0 || index >= static_cast<int>(m_set.m_brushes.size()) || !m_set.m_brushes[index])
            return nullptr;
        return static_cast<HBRUSH>(*m_set.m_brushes[index]);
    }
    CFont* SharedFont(int index) const override
    {
        return index >= 0 && index < static_cast<int>(m_fonts.size()) ? m_fonts[index].get() : nullptr;
    }

private:
    CSkinColorSet m_set;
    std::vector<std::unique_ptr<CFont>> m_fonts;
};

const ISkinResources* g_resources = nullptr;

} // namespace

void SetSkinResources(const ISkinResources* resources)
{
    g_resources = resources;
}

const ISkinResources& SkinResources()
{
    if (g_resources)
        return *g_resources;
    static const DefaultSkinResources fallback;
    return fallback;
}
