/*
 * Supplies the shared behaviour of gauge factories, the keyed map that owns them and the helpers
 * that frame a tree's construction. A thumbnail runs through virtual steps in a fixed order:
 * background, Create, demonstration values, drawing; a subclass replaces single steps and keeps
 * the sequence. The build helpers pair up, NewRoot collecting names and Finish clearing them once
 * the tree is complete.
 */
#include "factories/AtomBase.h"

#include "factories/ShellServices.h"

void CAtomBase::DrawThumbnail(GCanvas& canvas, int width, int height, int style)
{
    // Freed before the attempt, so a failed Create doesn't leave the previous picture behind.
    canvas.Free();
    if (!canvas.Create(width, height, Gdiplus::SmoothingModeHighQuality, nullptr) || !canvas.graphics)
        return;
    PaintThumbnailBackground(canvas.graphics, width, height, style);
    // The tree lives only for this call; the smart pointer deletes it on return.
    std::unique_ptr<GGauge::GDataRoot> root(Create(width, height, style));
    if (!root)
        return;
    PrepareThumbnail(root.get());
    root->Draw(canvas.graphics);
}

GGauge::GDataRoot* CAtomBase::Create(int, int, int)
{
    // The base builds nothing, so its thumbnail ends after the background.
    return nullptr;
}

void CAtomBase::PaintThumbnailBackground(Gdiplus::Graphics* graphics, int width, int height, int)
{
    if (!graphics)
        return;
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    graphics->FillRectangle(&white, 0, 0, width, height);
}

void CAtomBase::PrepareThumbnail(GGauge::GDataRoot* root)
{
    if (!root)
        return;
    // Declared outside both loops so the countdown continues from one layer to the next. Only
    // needles lower it: needle, readout, needle gives 65, 1980.2, 50.
    double v = 65.0;
    for (GGauge::GGroup* layer : root->Layers()) {
        for (GGauge::GMember* member : layer->Children()) {
            switch (member->m_typeId) {
            case GGauge::GT_NEEDLE_BAR_LINE:
            case GGauge::GT_NEEDLE_THERMOMETER:
                member->SetValue(v);
                v -= 15.0;
                break;
            case GGauge::GT_NUMERICAL_LED:
                member->SetValue(1980.2);
                break;
            default:
                break;
            }
        }
    }
}

void CAtomBaseEx::PaintThumbnailBackground(Gdiplus::Graphics* graphics, int width, int height, int style)
{
    if (!graphics)
        return;
    IFactoryShell* shell = GetFactoryShell();
    Gdiplus::Image* texture = shell ? shell->GetThumbnailTexture() : nullptr;
    // A texture without area can't be tiled, so it is treated like a missing one. The qualified
    // call below runs the base version directly instead of dispatching back here.
    if (!texture || texture->GetWidth() == 0 || texture->GetHeight() == 0) {
        CAtomBase::PaintThumbnailBackground(graphics, width, height, style);
        return;
    }
    Gdiplus::TextureBrush brush(texture, Gdiplus::WrapModeTile,
                                Gdiplus::RectF(0, 0, float(texture->GetWidth()), float(texture->GetHeight())));
    graphics->FillRectangle(&brush, 0, 0, width, height);
}

void CAtomMap::Add(int key, CAtomBase* atom)
{
    if (atom)
        m_entries.emplace(key, atom); // equal keys: placed after those present
}

void CAtomMap::DeleteAll()
{
    // The entries move to a local first, so the map is already empty while the atoms are being
    // deleted and never exposes a pointer to a deleted one.
    Entries entries;
    entries.swap(m_entries);
    for (auto& [key, atom] : entries)
        delete atom;
}

void DeleteAllAtoms(CAtomMap& map)
{
    map.DeleteAll();
}

void DeleteAtomMap(CAtomMap*& map)
{
    if (!map)
        return;
    // The map's destructor calls DeleteAll again, which then finds no entries. The pointer is
    // taken by reference so the caller's own variable becomes null.
    DeleteAllAtoms(*map);
    delete map;
    map = nullptr;
}

std::vector<CAtomBase*> CollectAtomsOfSection(const CAtomMap& map, int key)
{
    std::vector<CAtomBase*> out;
    // Equal keys keep insertion order in a multimap, so the result does too. The pointers stay
    // valid only until the map deletes its atoms.
    auto [first, last] = map.GetEntries().equal_range(key);
    for (auto it = first; it != last; ++it)
        out.push_back(it->second);
    return out;
}

CAtomBase* FindFirstAtomOfSectionZero(const CAtomMap& map)
{
    // lower_bound gives the first key not below 0, which may be a later section: with keys -1 and
    // 2 it lands on 2. Hence the second test for exactly 0.
    auto it = map.GetEntries().lower_bound(0);
    return it == map.GetEntries().end() || it->first != 0 ? nullptr : it->second;
}

namespace atom_build {

GGauge::GDataRoot* NewRoot(int width, int height)
{
    auto* root = new GGauge::GDataRoot();
    root->SetBounds(0.0f, 0.0f, float(width), float(height));
    root->CollectNames();
    return root;
}

GGauge::GGroupLayer* AddLayer(GGauge::GDataRoot* root, float x, float y, float w, float h)
{
    auto* layer = new GGauge::GGroupLayer();
    layer->m_rect = Gdiplus::RectF(x, y, w, h);
    root->AddLayer(layer);
    return layer;
}

GGauge::GDataRoot* Finish(GGauge::GDataRoot* root)
{
    root->ClearNames();
    return root;
}

GGauge::GDataRoot* Finish(std::unique_ptr<GGauge::GDataRoot> root)
{
    // Ownership leaves the smart pointer here and passes to the caller as a raw pointer.
    return Finish(root.release());
}

} // namespace atom_build
