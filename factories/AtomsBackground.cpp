/*
 * Builds the background plates of the palette, each a root with one layer and one frame element.
 * The Create methods differ in frame class, layer rectangle and frame style, and share one
 * template for the work. For thumbnails, PrepareThumbnail then alters the finished tree, widening
 * the rim and in some cases insetting the layer, so trees built for other callers keep the values
 * set by Create.
 */
#include "factories/AtomsBackground.h"

#include "model/FrameMembers.h"

using namespace GGauge;
using namespace atom_build;

namespace {

// Scheme by preset, then the atom's rim width and frame style, whatever the
// scheme wrote.
template <class Frame>
GDataRoot* BuildBackground(int width, int height, int style, Gdiplus::RectF rect, int frameStyle,
                           GGroupLayer** layerOut = nullptr)
{
    // Held by a smart pointer until Finish, so an early exit by exception deletes the partly built
    // tree.
    std::unique_ptr<GDataRoot> root(NewRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), rect.X, rect.Y, rect.Width, rect.Height);
    // The pointer handed out is borrowed; the root owns the layer, so it is valid as long as the
    // tree.
    if (layerOut)
        *layerOut = layer;
    auto* frame = new Frame();
    root->AddMember(layer, frame);
    // Style 0 takes preset 11 and style 11 takes preset 0; style 5 stays 5. The rim width and
    // frame style must follow this call, or the preset could overwrite them.
    frame->ApplyPreset(Swap(style, 0, 11));
    frame->m_rim.m_rimWidth = 3.0;
    frame->SetStyle(frameStyle);
    return Finish(std::move(root));
}

// The rim of the plate every background atom builds: the first element of
// the first layer, of either frame family.
FillHelperEx* FirstRim(GDataRoot* root)
{
    // A null root, a missing layer or an empty layer falls through to null, as does an element of
    // neither frame family; the caller then leaves the rim alone.
    GGroup* layer = root ? root->GetLayer(0) : nullptr;
    GMember* member = layer ? layer->GetChild(0) : nullptr;
    if (auto* round = dynamic_cast<GMemberFrameRound*>(member))
        return &round->m_rim;
    if (auto* semi = dynamic_cast<GMemberFrameSemiCircular*>(member))
        return &semi->m_rim;
    return nullptr;
}

void SetThumbnailRim(GDataRoot* root, double rimWidth, bool insetLayer)
{
    if (FillHelperEx* rim = FirstRim(root))
        rim->m_rimWidth = rimWidth;
    // The inset doesn't depend on a rim having been found. The cast is needed because GetLayer
    // yields the general group type, and only a GGroupLayer is resized here.
    if (insetLayer)
        if (auto* layer = dynamic_cast<GGroupLayer*>(root ? root->GetLayer(0) : nullptr))
            layer->m_rect = Gdiplus::RectF(10, 10, 80, 80);
}

} // namespace

CAtomBackgroundRound::CAtomBackgroundRound()
{
    // Styles run from 0 to 15, and the swap of 0 and 11 only reorders presets within that range.
    m_styleCount = 16;
}

GDataRoot* CAtomBackgroundRound::Create(int width, int height, int style)
{
    return BuildBackground<GMemberFrameRound>(width, height, style, {3, 3, 94, 94}, FS_ROUND_RIM);
}

void CAtomBackgroundRound::PrepareThumbnail(GDataRoot* root)
{
    // Replaces the rim of 3 with 7 and the layer with one spanning 10 to 90 on both axes.
    SetThumbnailRim(root, 7.0, true);
}

CAtomBackgroundRect::CAtomBackgroundRect()
{
    m_styleCount = 13;
}

GDataRoot* CAtomBackgroundRect::Create(int width, int height, int style)
{
    return BuildBackground<GMemberFrameRect>(width, height, style, {7, 7, 86, 86}, FS_RECT_RIM);
}

void CAtomBackgroundRect::PrepareThumbnail(GDataRoot* root)
{
    SetThumbnailRim(root, 7.0, true);
}

CAtomBackgroundRoundRect::CAtomBackgroundRoundRect()
{
    m_styleCount = 13;
}

GDataRoot* CAtomBackgroundRoundRect::Create(int width, int height, int style)
{
    return BuildBackground<GMemberFrameRect>(width, height, style, {7, 7, 86, 86}, FS_ROUND_RECT_RIM);
}

void CAtomBackgroundRoundRect::PrepareThumbnail(GDataRoot* root)
{
    SetThumbnailRim(root, 6.0, true);
}

CAtomBackgroundSemi::CAtomBackgroundSemi()
{
    m_caption = L"半圆背景";
    // Twelve styles, 0 to 11, just include both ends of the swap, so each preset from 0 to 11 is
    // reached once.
    m_styleCount = 12;
}

GDataRoot* CAtomBackgroundSemi::Create(int width, int height, int style)
{
    return BuildBackground<GMemberFrameSemiCircular>(width, height, style, {3, 18, 94, 94}, 1);
}

void CAtomBackgroundSemi::PrepareThumbnail(GDataRoot* root)
{
    SetThumbnailRim(root, 5.0, false);
}

CAtomBgCapsuler::CAtomBgCapsuler()
{
    m_caption = L"Temp";
    m_styleCount = 12;
}

GDataRoot* CAtomBgCapsuler::Create(int width, int height, int style)
{
    // Margins are equal on opposite sides of a 100-unit grid: 23 + 54 + 23 across and 5 + 90 + 5
    // down.
    return BuildBackground<GMbFrameCapsule>(width, height, style, {23, 5, 54, 90}, FS_CAPSULE_RIM);
}

void CAtomBgCapsuler::PrepareThumbnail(GDataRoot* root)
{
    // False keeps the layer rectangle from Create; only the rim changes.
    SetThumbnailRim(root, 8.0, false);
}

CAtomBackgroundFanShaped::CAtomBackgroundFanShaped()
{
    m_styleCount = 12;
}

GDataRoot* CAtomBackgroundFanShaped::Create(int width, int height, int style)
{
    GGroupLayer* layer = nullptr;
    GDataRoot* root =
        BuildBackground<GMemberFrameRound>(width, height, style, {-10, 15, 100, 100}, FS_FAN_RING, &layer);
    // Set after the template returns, since the shared build has no angle parameters. The layer is
    // still alive because the returned root owns it. A start of 150 and a sweep of 110 end at 260.
    layer->m_startAngle = 150.0;
    layer->m_sweep = 110.0;
    return root;
}

void CAtomBackgroundFanShaped::PrepareThumbnail(GDataRoot* root)
{
    SetThumbnailRim(root, 5.0, false);
}
