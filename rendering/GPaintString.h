#pragma once
// Text painters: one string per position, around a dial or along a straight
// track, each centred on its own point. Angles are dial angles (0 straight
// down from the centre, clockwise); track positions run 0..360 from the left
// (or bottom) end to the far end.
//
// Each position needs its text; positions beyond the end of the text list are
// left out.

#include "platform/base/CString.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Position.h"

#include <vector>

namespace GaugeV3 {

class GFont;

class GPaintStringCircular {
public:
    GPaintStringCircular();
    virtual ~GPaintStringCircular() = default;

    virtual void Draw(Gdiplus::Graphics* g, GFont* font);

    // The distance of a text's centre from the dial centre for a text of
    // w x h at dial angle `angle` (any angle; it is folded into one turn), by
    // the rotation mode: turned texts touch the rim with their outer corners
    // (placement 0), sit centred on it (1) or stand on it (2); upright texts
    // bring their nearest corner to the rim.
    float TextRadius(int placement, float angle, float radius, float textWidth, float textHeight) const;
    // The angle a text at dial angle `angle` is turned by for the rotation mode.
    double TextAngle(double angle) const;

    std::vector<double> m_angles;
    std::vector<CString> m_texts; // one per angle
    Position m_rect;              // the dial, in pixels
    int m_placement = 0;          // 0 inside the rim, 1 centred on it, 2 outside it
    // 0 upright; 1 along the dial, never upside down; 2 along the dial turned
    // by a half turn; 3 along the dial.
    int m_rotationMode = 0;
};

// Texts along a horizontal track.
class GPaintStringH {
public:
    GPaintStringH();
    virtual ~GPaintStringH() = default;

    virtual void Draw(Gdiplus::Graphics* g, GFont* font);

    std::vector<double> m_positions;
    std::vector<CString> m_texts; // one per position
    Position m_rect;              // the track, in pixels
    int m_placement = 1;          // 0 below (right of) the centre line, 1 on it, 2 above (left of) it
    float m_offset = 0.0f;        // moves every text up (left)
};

// Texts along a vertical track, from the bottom up.
class GPaintStringV : public GPaintStringH {
public:
    void Draw(Gdiplus::Graphics* g, GFont* font) override;
};

} // namespace GaugeV3
