#pragma once
// The palette's atoms of digital and interactive elements: the seven-segment
// readout, the signal lamps, the picture button and the knobs.
// The atoms below each return a new object from Create; the caller owns it.

#include "factories/AtomBase.h"

class CAtomNumericalLed : public CAtomBaseEx {
public:
    CAtomNumericalLed();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // The readout shows 1980.2.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomIndicatorState : public CAtomBaseEx {
public:
    CAtomIndicatorState();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomImageState : public CAtomBaseEx {
public:
    CAtomImageState();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomImageBtn : public CAtomBaseEx {
public:
    CAtomImageBtn();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomKnob : public CAtomBaseEx {
public:
    CAtomKnob();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomImageKnob : public CAtomBaseEx {
public:
    CAtomImageKnob();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};
