#pragma once
// The palette's atoms of straight scales: thermometer, marker and bar
// needles, ticks, scale texts, scale background and colour band.
// The atoms below each return a new object from Create; the caller owns it.

#include "factories/AtomBase.h"

class CAtomNeedleLineMarker : public CAtomBaseEx {
public:
    CAtomNeedleLineMarker();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // The needle at 50.
    void PrepareThumbnail(GGauge::GDataRoot* root) override;
};

class CAtomNeedleLineThermometer : public CAtomNeedleLineMarker {
public:
    CAtomNeedleLineThermometer();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomNeedleLineBar : public CAtomNeedleLineMarker {
public:
    CAtomNeedleLineBar();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // The bar's tree with its layer raised to 3, -10, 94, 94, showing 50.
    void DrawThumbnail(GCanvas& canvas, int width, int height, int style) override;
};

class CAtomTicksLine : public CAtomBaseEx {
public:
    CAtomTicksLine();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomTicksLineText : public CAtomBaseEx {
public:
    CAtomTicksLineText();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomTicksLineRange : public CAtomBaseEx {
public:
    CAtomTicksLineRange();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

class CAtomLinearRange : public CAtomBaseEx {
public:
    CAtomLinearRange();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // The band twice on one canvas: across, as built, and upright.
    void DrawThumbnail(GCanvas& canvas, int width, int height, int style) override;
};
