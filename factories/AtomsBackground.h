#pragma once
// The palette's background atoms. Each builds one plate with a fixed frame
// style and a rim of 3 units; the atom's style picks the colour scheme (the
// plate's preset, with presets 0 and 11 swapped). The rectangle and rounded
// rectangle build the rectangular frame class and the capsule the capsule
// class, whose scheme tables their style counts follow; the fan keeps the
// round class, the only one with the fan ring style.
// The atoms below each return a new object from Create; the caller owns it.

#include "factories/AtomBase.h"

class CAtomBackgroundRound : public CAtomBaseEx {
public:
    CAtomBackgroundRound();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // Rim 7 on a layer of 10, 10, 80, 80.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomBackgroundRect : public CAtomBaseEx {
public:
    CAtomBackgroundRect();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // As the round background's.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomBackgroundRoundRect : public CAtomBaseEx {
public:
    CAtomBackgroundRoundRect();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // Rim 6 on a layer of 10, 10, 80, 80.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomBackgroundSemi : public CAtomBaseEx {
public:
    CAtomBackgroundSemi();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // Rim 5.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomBgCapsuler : public CAtomBaseEx {
public:
    CAtomBgCapsuler();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // Rim 8.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomBackgroundFanShaped : public CAtomBaseEx {
public:
    CAtomBackgroundFanShaped();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // Rim 5.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};
