#pragma once
// The rendered stamp of one outline (a needle, a knob part, a marker) kept
// between draws. An element that draws the same outline in every frame and
// only turns or moves it keeps one of these, so that the stamp is rendered
// again only when what it is made of changes: the outline itself (style,
// size, position in the stamp), the fill (type and colours) or the border
// (type, width, colour). The key is taken from the outline's path and the
// fill's and border's fields on every use, so any edit that changes the
// look, however it reaches the element, renders a new stamp.
//
// Picture fills are never kept: their pixels belong to a picture source that
// can change behind the fill. A copy of a cache starts empty, so copied
// elements render their own stamps.

#include "rendering/GPictureHolder.h"

#include <memory>
#include <vector>

namespace GaugeV3 {

class GShape;
class GFill;
class GBorder;

class GStampCache {
public:
    GStampCache() = default;
    GStampCache(const GStampCache&) {}
    GStampCache& operator=(const GStampCache&)
    {
        Clear();
        return *this;
    }
    ~GStampCache();

    // The stamp RenderShapeToImage makes of the shape, fill and border: the
    // kept one when they are the same as last time, else a new one kept in
    // its place. Null when none can be made, or when the fill is a picture
    // (the caller then renders a stamp of its own).
    GPictureHolder* Get(GBorder* border, GShape* shape, GFill* fill);
    // The radius about the kept stamp's centre, in its pixels, within which
    // every pixel centre is fully opaque; 0 when there is no stamp or no such
    // middle. Measured once per stamp.
    double OpaqueRadius();
    // True when Get would render (for tests).
    bool WouldRender(GBorder* border, GShape* shape, GFill* fill) const;
    // How many stamps this cache has rendered.
    int RenderCount() const { return m_renders; }
    void Clear();

    // Whether a fill can be kept at all.
    static bool CanKeep(const GFill* fill);

    // The transparent frame added around every kept stamp, in pixels. Tick
    // painters place a stamp by its margin, half the difference between the
    // image and the tick, so an even frame moves nothing; it lets turned
    // copies of the stamp take the drawing layer's direct path, which wants
    // two clear pixels round the edge.
    static constexpr int kFrame = 2;

private:
    // The stamp inside the transparent frame; the stamp itself when no framed
    // copy can be made.
    static std::unique_ptr<GPictureHolder> Framed(std::unique_ptr<GPictureHolder> stamp);
    static std::vector<unsigned char> KeyOf(GBorder* border, GShape* shape, GFill* fill);

    std::vector<unsigned char> m_key;
    std::unique_ptr<GPictureHolder> m_stamp;
    double m_opaqueRadius = -1; // -1: not measured yet
    int m_renders = 0;
};

} // namespace GaugeV3
