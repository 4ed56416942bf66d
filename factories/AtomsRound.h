#pragma once
// The palette's atoms of circular dials: needle, marker, cap, ticks, scale
// texts, scale background and colour band.
// The atoms below each return a new object from Create; the caller owns it.

#include "factories/AtomBase.h"

class CAtomNeedleRound : public CAtomBaseEx {
public:
    CAtomNeedleRound();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomNeedleRoundMarker : public CAtomBaseEx {
public:
    CAtomNeedleRoundMarker();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

// Styles 0..11 pick cap styles 2, 0, 1, 4, 5, 6, 8, 11, 12, 13, 14, 16; any
// other style keeps the cap's default style.
class CAtomCap : public CAtomBaseEx {
public:
    CAtomCap();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // A larger cap, radius 26.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomTicksRound : public CAtomBaseEx {
public:
    CAtomTicksRound();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

// Styles 0..3 pick the rotation modes 1, 0, 2, 3.
class CAtomTicksTextRound : public CAtomBaseEx {
public:
    CAtomTicksTextRound();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomTicksRangeRound : public CAtomBaseEx {
public:
    CAtomTicksRangeRound();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // Style 0 shows preset 5 and style 4 preset 0; preset 4 is not offered.
    static int PresetOfStyle(int style);
};

class CAtomRangeRound : public CAtomBaseEx {
public:
    CAtomRangeRound();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};
