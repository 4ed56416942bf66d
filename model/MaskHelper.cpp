/*
 * Turns a mask rectangle in grid units into a pixel path, and that path into a clip or a region.
 * ClipMember and MemberRegion start from an element: they refresh the outer rectangle from its
 * root, and both then rely on CreateMaskPath, so drawing and hit testing are cut along the same
 * edge. The outer rectangle stays from one call to the next, so the methods that take no element
 * work with whatever it last held.
 */
#include "model/MaskHelper.h"

#include "model/GDataRoot.h"

#include <cmath>
#include <memory>

namespace GGauge {

namespace {

bool IsFiniteRect(const Gdiplus::RectF& r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

void Assign(GaugeV3::Position& to, const Gdiplus::RectF& r)
{
    // Assigns only the rectangle part of the Position and leaves anything else it holds alone.
    static_cast<Gdiplus::RectF&>(to) = r;
}

} // namespace

MaskHelper::MaskHelper() { Assign(m_maskRect, Gdiplus::RectF(0, 0, 100, 100)); }

Gdiplus::GraphicsPath* MaskHelper::CreateMaskPath() const
{
    if (m_shape != 0)
        return nullptr;
    Gdiplus::RectF mapped;
    m_outerRect.MapGridRect(mapped, m_maskRect);
    if (!IsFiniteRect(mapped))
        return nullptr;
    auto* path = new Gdiplus::GraphicsPath();
    if (path)
        path->AddRectangle(mapped);
    return path;
}

Gdiplus::Region* MaskHelper::CreateMaskRegion() const
{
    std::unique_ptr<Gdiplus::GraphicsPath> path(CreateMaskPath());
    if (!path)
        return nullptr;
    return new Gdiplus::Region(path.get());
}

void MaskHelper::ApplyClip(Gdiplus::Graphics* g) const
{
    if (!g)
        return;
    // The reset comes first so that a clip left on g is gone even when there is no mask path to
    // replace it.
    g->ResetClip();
    std::unique_ptr<Gdiplus::GraphicsPath> path(CreateMaskPath());
    if (path)
        g->SetClip(path.get(), Gdiplus::CombineModeReplace);
}

Gdiplus::Region* MaskHelper::ClipRegion(const Gdiplus::GraphicsPath* path) const
{
    if (!path)
        return nullptr;
    std::unique_ptr<Gdiplus::Region> mask(CreateMaskRegion());
    if (!mask)
        return nullptr;
    auto* region = new Gdiplus::Region(path);
    if (region)
        region->Intersect(mask.get());
    return region;
}

void MaskHelper::CopyFrom(const MaskHelper& other)
{
    m_enabled = other.m_enabled;
    m_shape = other.m_shape;
    m_outerRect = other.m_outerRect;
    m_maskRect = other.m_maskRect;
}

bool MaskHelper::SetOuterFromMember(const GMember& member)
{
    const GDataRoot* root = member.GetRoot();
    if (!root)
        return false;
    Assign(m_outerRect, root->GetBounds());
    return true;
}

bool MaskHelper::ClipMember(const GMember& member, Gdiplus::Graphics* g)
{
    if (!m_enabled || !SetOuterFromMember(member))
        return false;
    ApplyClip(g);
    return true;
}

Gdiplus::Region* MaskHelper::MemberRegion(const GMember& member, const Gdiplus::GraphicsPath* path)
{
    if (!path)
        return nullptr;
    // The order of the tests matters: the root is looked up only for an enabled mask, and an
    // element without a root falls through to its uncut region.
    if (m_enabled && SetOuterFromMember(member))
        return ClipRegion(path);
    return new Gdiplus::Region(path);
}

void MaskHelper::TakeStored(const MaskHelper& read)
{
    m_shape = read.m_shape;
    m_enabled = read.m_enabled;
    m_maskRect = read.m_maskRect;
}

void MaskHelper::Serialize(GArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteValue<int32_t>(m_shape);
        ar.WriteValue<int32_t>(m_enabled);
        ar.WriteRect(m_maskRect);
        return;
    }
    // Everything is read and checked before the first member is assigned, so a refused block
    // leaves the mask unchanged.
    int32_t shape = 0, enabled = 0;
    Gdiplus::RectF rect;
    ar.ReadValue(shape);
    ar.ReadValue(enabled);
    ar.ReadValue(rect.X);
    ar.ReadValue(rect.Y);
    ar.ReadValue(rect.Width);
    ar.ReadValue(rect.Height);
    if (!IsFiniteRect(rect))
        throw GBadValueException();
    m_shape = shape;
    m_enabled = enabled;
    Assign(m_maskRect, rect);
}

} // namespace GGauge
