/*
 * Builds the trees of the round-dial palette items: one root, one layer and one member each,
 * handed over through Finish. Most items turn the palette's style into one of the member's
 * presets, directly or through a small renumbering. The cap and the scale texts instead look the
 * style up in a table and set a single property. Some layers are placed off centre, which shifts
 * the part of the dial that the item shows.
 */
#include "factories/AtomsRound.h"

#include "model/CapMember.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

using namespace GGauge;
using namespace atom_build;

CAtomNeedleRound::CAtomNeedleRound()
{
    m_caption = L"圆表指针";
    m_styleCount = 7;
}

GDataRoot* CAtomNeedleRound::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    // The layer runs from x 10 to 104 and from y -10 to 84, so it reaches past the 0 to 100 range
    // on two sides.
    GGroupLayer* layer = AddLayer(root.get(), 10, -10, 94, 94);
    auto* needle = new GMemberNeedleRound();
    root->AddMember(layer, needle);
    needle->ApplyPreset(style);
    return Finish(std::move(root));
}

CAtomNeedleRoundMarker::CAtomNeedleRoundMarker()
{
    m_caption = L"圆表Marker";
    m_styleCount = 7;
}

GDataRoot* CAtomNeedleRoundMarker::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 20, -20, 94, 94);
    auto* marker = new GMemberMarkerRound();
    root->AddMember(layer, marker);
    marker->ApplyPreset(style);
    return Finish(std::move(root));
}

CAtomCap::CAtomCap()
{
    m_caption = L"Cap";
    m_styleCount = 12;
}

GDataRoot* CAtomCap::Create(int width, int height, int style)
{
    // The table has one entry for each of the 12 styles announced in the constructor, so the
    // count, the table and the range check below must change together. Style 6, for example, gives
    // cap style 8.
    static constexpr int kCapStyles[12] = {2, 0, 1, 4, 5, 6, 8, 11, 12, 13, 14, 16};
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94);
    auto* cap = new GMemberCap();
    // The whole look is written by hand because no preset is applied to the cap in this method.
    cap->m_radius = 8.0;
    cap->m_border.m_style = 4;
    cap->m_border.m_width = 0.1f;
    cap->m_border.m_color = 0xFF696969;
    cap->m_fill.m_fillType = 5;
    cap->m_fill.m_color1 = 0xFFFFFFFF;
    cap->m_fill.m_color2 = 0xFFA8A8A8;
    if (style >= 0 && style < 12)
        cap->SetStyle(kCapStyles[style]);
    root->AddMember(layer, cap);
    return Finish(std::move(root));
}

void CAtomCap::PrepareThumbnail(GDataRoot* root)
{
    GGroup* layer = root ? root->GetLayer(0) : nullptr;
    // A dynamic_cast of null gives null, so one test covers a missing root, layer or child and a
    // child of another class. Create's radius of 8 is replaced only in the tree passed in.
    if (auto* cap = dynamic_cast<GMemberCap*>(layer ? layer->GetChild(0) : nullptr))
        cap->m_radius = 26.0;
}

CAtomTicksRound::CAtomTicksRound()
{
    m_caption = L"圆表刻度";
    m_styleCount = 8;
}

GDataRoot* CAtomTicksRound::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94);
    auto* ticks = new GMemberScalesRound();
    root->AddMember(layer, ticks);
    ticks->ApplyPreset(Swap(style, 0, 1));
    return Finish(std::move(root));
}

CAtomTicksTextRound::CAtomTicksTextRound()
{
    m_caption = L"圆表刻度文字";
    m_styleCount = 4;
}

GDataRoot* CAtomTicksTextRound::Create(int width, int height, int style)
{
    static constexpr int kRotationModes[4] = {1, 0, 2, 3};
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94);
    auto* texts = new GMemberScalesTextRound();
    root->AddMember(layer, texts);
    // A style outside the table leaves the member's own rotation mode; style 1 gives mode 0.
    if (style >= 0 && style < 4)
        texts->m_rotationMode = kRotationModes[style];
    return Finish(std::move(root));
}

CAtomTicksRangeRound::CAtomTicksRangeRound()
{
    m_caption = L"圆表刻度背景";
    m_styleCount = 5;
}

// The five offered styles 0 to 4 become presets 5, 1, 2, 3 and 0. Higher styles skip one number,
// so 5 becomes 6, and negative ones pass through unchanged.
int CAtomTicksRangeRound::PresetOfStyle(int style)
{
    if (style == 0)
        return 5;
    if (style == 4)
        return 0;
    return style > 4 ? style + 1 : style;
}

GDataRoot* CAtomTicksRangeRound::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 10, 10, 80, 80);
    auto* band = new GMemberRangeRound();
    // Start and end get the same width, unlike the colour band below, which sets only its end
    // width.
    band->m_startWidth = 3.0;
    band->m_endWidth = 3.0;
    root->AddMember(layer, band);
    band->ApplyPreset(PresetOfStyle(style));
    return Finish(std::move(root));
}

CAtomRangeRound::CAtomRangeRound()
{
    m_styleCount = 8;
}

GDataRoot* CAtomRangeRound::Create(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), -15, 30, 94, 94);
    auto* band = new GMbRangeCircularAdom();
    band->m_percentStart = 60.0;
    band->m_percentLength = 20.0;
    band->m_endWidth = 20.0;
    root->AddMember(layer, band);
    // As with the straight colour band, Swap with 0 and 5 stands between the style and the preset
    // number.
    band->ApplyPreset(Swap(style, 0, 5));
    return Finish(std::move(root));
}
