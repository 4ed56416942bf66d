#pragma once
// An element's clip mask: a rectangle in grid units of the whole gauge. The
// outer rectangle is the root's bounds in pixels, filled in before every use
// (SetOuterFromMember), so one mask rectangle means the same place on the
// gauge whatever layer the element sits in. Only shape 0 (a rectangle) has an
// outline; any other shape masks nothing.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GArchive.h"
#include "rendering/Position.h"

namespace GGauge {

class GMember;

class MaskHelper {
public:
    MaskHelper();
    virtual ~MaskHelper() = default;

    // The path of the mask rectangle mapped through the design grid of the
    // outer rectangle (shape 0); null for any other shape or when the result
    // is not finite.
    // Returns a new object; the caller owns it.
    Gdiplus::GraphicsPath* CreateMaskPath() const;
    // The region of that path, or null.
    // Returns a new object; the caller owns it.
    Gdiplus::Region* CreateMaskRegion() const;
    // Resets the clip, then clips to the mask path when there is one. The
    // enabled flag is the caller's to test.
    void ApplyClip(Gdiplus::Graphics* g) const;
    // The hit region of a masked element: the path's region intersected with
    // the mask; null without a mask outline or without a path.
    // Returns a new object; the caller owns it.
    Gdiplus::Region* ClipRegion(const Gdiplus::GraphicsPath* path) const;
    void CopyFrom(const MaskHelper& other);
    // The outer rectangle := the bounds of the element's root; false (and
    // nothing changed) when the element is in no layer of a root.
    bool SetOuterFromMember(const GMember& member);
    // When the mask is on, places it on the element's root and clips g to
    // it; true when g was clipped (the caller resets the clip). An element in
    // no root draws unclipped rather than against a stale rectangle.
    bool ClipMember(const GMember& member, Gdiplus::Graphics* g);
    // The element's hit region from its outline: the path's region, cut to
    // the mask when the mask is on and placed on the element's root; null
    // for no path.
    Gdiplus::Region* MemberRegion(const GMember& member, const Gdiplus::GraphicsPath* path);
    // The stored fields of a mask read on its own (shape, enabled, mask
    // rectangle); the outer rectangle stays.
    void TakeStored(const MaskHelper& read);
    // Shape, enabled, mask rectangle (4 floats); the outer rectangle is not
    // stored. Non-finite numbers refuse the block.
    void Serialize(GArchive& ar);

    int m_enabled = 0;
    int m_shape = 0;
    GaugeV3::Position m_outerRect;
    GaugeV3::Position m_maskRect;
};

} // namespace GGauge
