#pragma once
// Tick painters: one outline (a scale mark, a needle, a knob notch) stamped at
// every position of a list, around a dial or along a straight track.
//
// The tick is rendered once into a bitmap of its own and the bitmap is copied
// to every position, so a scale of hundreds of marks costs one path fill and
// one image draw per mark. Only a multi-frame picture fill renders per angle,
// each copy showing its own frame.
//
// Dial angles: 0 points straight down from the centre and angles grow
// clockwise, so a tick laid out at 12 o'clock is turned by angle - 180 degrees
// about the dial centre. Track positions run 0..360 from the left end (or the
// bottom end of a vertical track) to the far end.

#include "platform/gdiplus/Gdiplus.h"
#include "rendering/GPictureHolder.h"
#include "rendering/Position.h"

#include <vector>

namespace GaugeV3 {

class GShape;
class GFill;
class GBorder;
class GStampCache;

// Draws the held image at its pixel size with its top left corner at (x, y),
// under a world transform replaced (not combined) by the turn of `angle`
// degrees about the pivot; the graphics' transform is restored afterwards.
// Nothing for an empty holder.
void DrawImageRotated(const Gdiplus::PointF& pivot, Gdiplus::Graphics* g, GPictureHolder* image, float x, float y,
                      float angle);

// Ticks around a dial.
class GPaintCircular {
public:
    GPaintCircular();
    virtual ~GPaintCircular() = default;

    // Draws one rendered tick image at one angle. imageWidth -100 means the
    // image's own width; tickWidth -100 means the tick box is the image's own
    // size. The image is taken to hold the tick centred with an equal margin
    // on every side.
    virtual void DrawImageAt(Gdiplus::Graphics* g, GPictureHolder* image, double angle, float imageWidth,
                             float imageHeight, float tickWidth, float tickHeight);
    // Stamps the tick at every angle. Fill and border may be null.
    virtual void Draw(Gdiplus::Graphics* g, GShape* tick, GFill* fill, GBorder* border);
    // As Draw with one image for every angle (no per-angle frames), under the
    // high-quality smoothing mode.
    virtual void DrawCached(Gdiplus::Graphics* g, GShape* tick, GFill* fill, GBorder* border);
    // The tick outlines at every position in one even-odd path, owned by the
    // caller; null when no path can be made.
    // Returns a new object; the caller owns it.
    virtual Gdiplus::GraphicsPath* CreatePath(GShape* tick);
    // The device pixels outside which Draw with the same tick, fill and
    // border changes nothing: the placed (and turned) stamps' boxes, each
    // grown by what a stamp can hold beyond its tick. False when there is
    // nothing to bound (no position, no tick); Draw then draws nothing.
    virtual bool StampBounds(const GShape* tick, const GFill* fill, const GBorder* border, Gdiplus::Rect* bounds) const;

    // Where Draw puts the middle of `image`, the tick's stamp, at the first
    // angle: in the coordinates DrawImageRotated draws in (its own turn, in
    // place of the graphics' transform). False without an angle or image.
    bool StampCentre(const GShape* tick, GPictureHolder* image, Gdiplus::PointF* at) const;

    std::vector<double> m_angles;
    Position m_rect;       // the dial, in pixels
    int m_anchorMode = 0;  // 0 inside the rim, 1 centred on it, 2 outside it
    float m_offset = 0.0f; // moves every tick away from the centre
    // Where Draw keeps its stamp between calls (not owned); null renders it
    // afresh every time.
    GStampCache* m_stampCache = nullptr;

protected:
    // The w x h tick box laid out at 12 o'clock for the anchor mode, moved out
    // by the offset; before turning.
    Position PlaceOnDial(float w, float h) const;
};

// Ticks along a horizontal track: x grows with the position.
class GPaintLinearH : public GPaintCircular {
public:
    void Draw(Gdiplus::Graphics* g, GShape* tick, GFill* fill, GBorder* border) override;
    // Returns a new object; the caller owns it.
    Gdiplus::GraphicsPath* CreatePath(GShape* tick) override;
    bool StampBounds(const GShape* tick, const GFill* fill, const GBorder* border, Gdiplus::Rect* bounds) const override;

private:
    // The w x h tick box at position 0 of the track for the anchor mode,
    // moved across by the offset.
    Position PlaceOnTrack(float w, float h) const;
};

// Ticks along a vertical track: y falls as the position grows. The tick and
// its fill are turned for the vertical axis first.
class GPaintLinearV : public GPaintCircular {
public:
    void Draw(Gdiplus::Graphics* g, GShape* tick, GFill* fill, GBorder* border) override;
    // Returns a new object; the caller owns it.
    Gdiplus::GraphicsPath* CreatePath(GShape* tick) override;
    bool StampBounds(const GShape* tick, const GFill* fill, const GBorder* border, Gdiplus::Rect* bounds) const override;

private:
    // The w x h tick box at position 0 of the track for the anchor mode,
    // moved across by the offset.
    Position PlaceOnTrack(float w, float h) const;
};

} // namespace GaugeV3
