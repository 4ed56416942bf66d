#pragma once
// The dated circular gauges of the library: multi-layer dials sharing one
// rectangle, scales that run backwards, dial windows cut from dials whose
// centre lies outside the gauge, lamps, a bar gauge and a readout beside a
// dial. Two of them read the style; one sets its own thumbnail values.

#include "factories/AtomBase.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
GGauge::GDataRoot* Build101112Circular(int width, int height);
GGauge::GDataRoot* Build101029Circular7(int width, int height);
GGauge::GDataRoot* Build101029Circular6(int width, int height);
GGauge::GDataRoot* Build101029Circular5(int width, int height);
// Style 0 is the orange look; any other style the red and white one, and
// style 1 adds a second frame.
GGauge::GDataRoot* Build101029Fan(int width, int height, int style);
GGauge::GDataRoot* Build101029Circular4(int width, int height);
GGauge::GDataRoot* Build101029Circular3(int width, int height);
GGauge::GDataRoot* Build101029Circular(int width, int height);
// Styles 0..2 pick one of three colour sets for the marker, the needle and the
// face; any other style leaves those three with their own colours.
GGauge::GDataRoot* Build101029Circular2(int width, int height, int style);
GGauge::GDataRoot* Build101029TwoScales2(int width, int height);
GGauge::GDataRoot* Build101029TwoScales(int width, int height);
GGauge::GDataRoot* Build101029CircularCombo2(int width, int height);
GGauge::GDataRoot* Build101029CircularCombo(int width, int height);

// The three markers of the compass dial at 0, 55 and 200.
void Prepare101029Circular4(GGauge::GDataRoot* root);

} // namespace presets

class CLib101112_Circular : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101112Circular(width, height);
    }
};

class CLib101029_Circular7 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029Circular7(width, height);
    }
};

class CLib101029_Circular6 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029Circular6(width, height);
    }
};

class CLib101029_Circular5 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029Circular5(width, height);
    }
};

class CLib101029_Fan : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::Build101029Fan(width, height, style);
    }
};

class CLib101029_Circular3 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029Circular3(width, height);
    }
};

class CLib101029_Circular : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029Circular(width, height);
    }
};

class CLib101029_Circular2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::Build101029Circular2(width, height, style);
    }
};

class CLib101029_2Scales_2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029TwoScales2(width, height);
    }
};

class CLib101029_2Scales : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029TwoScales(width, height);
    }
};

class CLib101029_CircularCombo2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029CircularCombo2(width, height);
    }
};

class CLib101029_CircularCombo : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029CircularCombo(width, height);
    }
};

class CLib101029_Circular4 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::Build101029Circular4(width, height);
    }
    void PrepareThumbnail(GGauge::GDataRoot* root) override { presets::Prepare101029Circular4(root); }
};
