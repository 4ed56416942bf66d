#pragma once
// Gauge backgrounds and bezels: round, rectangular, rounded, capsule, fan,
// thermometer and half-disc plates. A plate shows its main fill, optionally
// inside a rim of its own fill (a rim, or a ring whose inner band shows the
// rim gradient reversed); the round family also offers four built-in bezel
// pictures and every plate but the half disc the user's own picture.
//
// Frames hold no value and are drawn into the display engine's static
// bitmaps. Their hit outline is the whole plate, never the inset face.

#include "model/IV3Update.h"

namespace GGauge {

// Frame styles of the round family.
enum : int {
    FS_ROUND = 0,
    FS_ROUND_RIM = 1,
    FS_ROUND_RING3 = 2,
    FS_ELLIPSE = 3,
    FS_RECT = 4,
    FS_RECT_RIM = 5,
    FS_RECT_RING3 = 6,
    FS_ROUND_RECT = 7,
    FS_ROUND_RECT_RIM = 8,
    FS_ROUND_RECT_RING3 = 9,
    FS_CAPSULE = 10,
    FS_CAPSULE_RIM = 11,
    FS_CAPSULE_RING3 = 12,
    FS_PICTURE_1 = 13,
    FS_PICTURE_2 = 14,
    FS_PICTURE_3 = 15,
    FS_PICTURE_4 = 16,
    FS_ROUND_RING5 = 17,
    FS_RECT_RING5 = 18,
    FS_ROUND_RECT_RING5 = 19,
    FS_CAPSULE_RING5 = 20,
    FS_FAN = 21,
    FS_FAN_RING = 22,
    FS_FAN_RING3 = 23,
    FS_FAN_RING5 = 24,
    FS_FAN2 = 25,
    FS_ROUND_RECT2 = 26,
    FS_ROUND_RECT2_RIM = 27,
    FS_ROUND_RECT2_RING5 = 28,
    FS_ROUND_RECT2_RING3 = 29,
    FS_THERMOMETER = 30,
    FS_THERMOMETER_RIGHT = 31,
    FS_ROUND_RECT_DIAL = 32,
    FS_RECT_DIAL = 33,
    PS_USER_PICTURE = STYLE_USER_PICTURE,
};


// The round plate and its family: any of the 34 frame styles or the user's
// picture.
class GMemberFrameRound : public IMbV3Update {
public:
    GMemberFrameRound();
    GMemberFrameRound(const GMemberFrameRound& other) = default;
    GMemberFrameRound& operator=(const GMemberFrameRound& other) = default;

    GMemberFrameRound* Clone() const override;
    // Member block, style settings, rim block. A block cut short, or one
    // holding a non-finite rim width or ring proportion, changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // The whole plate of the style over the layer rectangle (no rim inset);
    // null without a layer or for a style outside the table.
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 16; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 35; }

    // 1 for the bezel pictures 13..16, 2 for -10, else 0.
    int GetStyleKind(int style) override;
    // Stores the style. 13..16 install their bezel picture (one that does not
    // load leaves no picture and the picture flag 0), -10 keeps the user's
    // picture, anything else drops the picture.
    void SetStyle(int style) override;

    FillHelperEx m_rim; // rim width in grid units; the ring styles use fixed proportions

protected:
    // The twelve shared colour schemes with this class's style column; false
    // for an index outside 0..11.
    bool ApplyScheme(int index, int style, bool writeRimWidth);
};

class GMemberFrameRect : public GMemberFrameRound {
public:
    GMemberFrameRect();
    GMemberFrameRect(const GMemberFrameRect& other) = default;

    GMemberFrameRect* Clone() const override;
    int GetPresetCount() override { return 13; }
    void ApplyPreset(int index) override;
};

class GMbFrameCapsule : public GMemberFrameRound {
public:
    GMbFrameCapsule();
    GMbFrameCapsule(const GMbFrameCapsule& other) = default;

    GMbFrameCapsule* Clone() const override;
    int GetPresetCount() override { return 12; }
    void ApplyPreset(int index) override;
};

// A fan over the layer's start angle and sweep: 0 flat, 1 rim, 2 ring 0.3,
// 3 ring 0.5, -10 the user's picture.
class GMbFrameFanShaped : public IMbV3Update {
public:
    GMbFrameFanShaped();
    GMbFrameFanShaped(const GMbFrameFanShaped& other) = default;
    GMbFrameFanShaped& operator=(const GMbFrameFanShaped& other) = default;

    GMbFrameFanShaped* Clone() const override;
    // As the round frame's block.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // Always the flat fan; null without a layer.
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 12; }
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 4; }

    FillHelperEx m_rim;
};

// A half disc facing one of four sides: 0 flat, 1 with a rim, 2 with a rim
// and ring. It has no picture style.
class GMemberFrameSemiCircular : public IMbV3Update {
public:
    GMemberFrameSemiCircular();
    GMemberFrameSemiCircular(const GMemberFrameSemiCircular& other) = default;
    GMemberFrameSemiCircular& operator=(const GMemberFrameSemiCircular& other) = default;

    GMemberFrameSemiCircular* Clone() const override;
    // Member block, style settings, rim block, orientation, end ratio. A
    // block cut short or holding a non-finite number changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    // The full half disc; null without a layer.
    Gdiplus::GraphicsPath* CreatePath() override;
    int GetPresetCount() override { return 12; }
    // Always style 2 first, whatever the index; then schemes 0..11.
    void ApplyPreset(int index) override;
    int GetStyleCount() override { return 3; }

    // The radius of the rounded ends for a half disc of radius r:
    // trunc(2 r / end ratio) pixels, kept within 0 .. 2 r (0 for a ratio that
    // is not positive).
    int EndRadius(float r) const;

    int m_orientation = 0; // the side the half disc faces, 0..3
    double m_endRatio = 8.2;
    FillHelperEx m_rim;
};

} // namespace GGauge
