#pragma once
// The panel-meter gauges of the library: analogue meters with a pointer behind
// a window in a rectangular or rounded panel, and digital meters and counters
// built from 7-segment readouts. Four read the style; five set their own
// thumbnail values.

#include "factories/AtomBase.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
GGauge::GDataRoot* BuildDianQi1(int width, int height);
GGauge::GDataRoot* BuildDianQi2(int width, int height);
GGauge::GDataRoot* BuildDianQi3(int width, int height);
GGauge::GDataRoot* BuildDianQi4(int width, int height);
GGauge::GDataRoot* BuildDianQi5(int width, int height);
GGauge::GDataRoot* BuildDianQi6(int width, int height);
// Styles 0..2 choose the corner cap; any other style leaves it as constructed.
GGauge::GDataRoot* BuildDianQi7(int width, int height, int style);
// Any style but 0 gives black needles and a red-tinted small scale.
GGauge::GDataRoot* BuildDianQi8(int width, int height, int style);
// Styles 0..6 choose the panel's fill, style 1 also its shape.
GGauge::GDataRoot* BuildDianQi9(int width, int height, int style);
// Styles 0..9 choose the digit colours.
GGauge::GDataRoot* BuildDianQi10(int width, int height, int style);
GGauge::GDataRoot* BuildDianQi11(int width, int height);
GGauge::GDataRoot* BuildDianQi12(int width, int height);
GGauge::GDataRoot* BuildDianQi13(int width, int height);
GGauge::GDataRoot* BuildDianQi14(int width, int height);

// Thumbnail values: each sets the demonstration values of the tree its own
// builder made.
void PrepareDianQi6(GGauge::GDataRoot* root);
void PrepareDianQi9(GGauge::GDataRoot* root);
void PrepareDianQi10(GGauge::GDataRoot* root);
void PrepareDianQi13(GGauge::GDataRoot* root);
void PrepareDianQi14(GGauge::GDataRoot* root);

} // namespace presets

class CLib101102_DianQi_1 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi1(width, height); }
};

class CLib101102_DianQi_2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi2(width, height); }
};

class CLib101102_DianQi_3 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi3(width, height); }
};

class CLib101102_DianQi_4 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi4(width, height); }
};

class CLib101102_DianQi_5 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi5(width, height); }
};

class CLib101102_DianQi_6 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi6(width, height); }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::PrepareDianQi6(root); }
};

class CLib101102_DianQi_7 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildDianQi7(width, height, style);
    }
};

class CLib101102_DianQi_8 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildDianQi8(width, height, style);
    }
};

class CLib101102_DianQi_9 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildDianQi9(width, height, style);
    }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::PrepareDianQi9(root); }
};

class CLib101102_DianQi_10 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildDianQi10(width, height, style);
    }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::PrepareDianQi10(root); }
};

class CLib101102_DianQi_11 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi11(width, height); }
};

class CLib101102_DianQi_12 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi12(width, height); }
};

class CLib101102_DianQi_13 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi13(width, height); }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::PrepareDianQi13(root); }
};

class CLib101102_DianQi_14 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildDianQi14(width, height); }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::PrepareDianQi14(root); }
};
