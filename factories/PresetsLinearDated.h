#pragma once
// The dated straight-scale and thermometer gauges of the library. They write
// every colour themselves; no colour mode runs over them. Only the fourth and
// fifth linear meter read the style.

#include "factories/AtomBase.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
GGauge::GDataRoot* BuildThermometer101029(int width, int height);
GGauge::GDataRoot* BuildThermometer101029_2(int width, int height);
GGauge::GDataRoot* BuildLinear101105(int width, int height);
GGauge::GDataRoot* BuildLinear101105_2(int width, int height);
GGauge::GDataRoot* BuildLinear101105_3(int width, int height);
// Style 0 adds a red gradient zone over the upper half.
GGauge::GDataRoot* BuildLinear101105_4(int width, int height, int style);
// Styles 0..4 give a red, green, blue, yellow or white bar; any other style
// keeps the bar's own grey gradient.
GGauge::GDataRoot* BuildLinear101105_5(int width, int height, int style);
// The demonstration value of the fifth meter: its bar (eighth member of the
// first layer) at 166 of 200, in place of the common values.
void PrepareLinear101105_5(GGauge::GDataRoot* root);

} // namespace presets

// Horizontal thermometer: a bar over two thermometer-shaped frames, a large
// bulb cap, Fahrenheit and Celsius rows.
class CLib101029_Thermometer : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildThermometer101029(width, height);
    }
};

// Vertical thermometer element on a thermometer-shaped frame.
class CLib101029_Thermometer2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildThermometer101029_2(width, height);
    }
};

// Three vertical marker gauges side by side.
class CLib101105_Linear : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildLinear101105(width, height);
    }
};

// Horizontal marker gauge with four colour zones on a capsule frame.
class CLib101105_Linear2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildLinear101105_2(width, height);
    }
};

// Two vertical bar gauges, "KWh" 0..200 and "%" 0..50.
class CLib101105_Linear3 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildLinear101105_3(width, height);
    }
};

class CLib101105_Linear4 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildLinear101105_4(width, height, style);
    }
};

class CLib101105_Linear5 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildLinear101105_5(width, height, style);
    }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::PrepareLinear101105_5(root); }
};
