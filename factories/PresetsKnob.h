#pragma once
// The knob gauges of the library: three vector knobs over a scale ring, tick
// scales and numbers, and three picture knobs whose style picks the picture.
// All share one layer whose dial runs from 20 to 340 degrees.

#include "factories/AtomBase.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.

// `variant` 0..2: the three vector knobs.
GGauge::GDataRoot* BuildTessanKnob(int width, int height, int variant);
// The picture style of the image knob: the style itself plus the variant's
// rule (0: style + 7; 1 and 2: a table, with a fallback for other styles).
int VestraKnobPictureStyle(int variant, int style);
GGauge::GDataRoot* BuildVestraKnob(int width, int height, int variant, int style);

} // namespace presets

template <int Variant> class CLibTessanKnobT : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanKnob(width, height, Variant);
    }
};

template <int Variant> class CLibVestraKnobT : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildVestraKnob(width, height, Variant, style);
    }
};

class CLibTessanKnob01 : public CLibTessanKnobT<0> {};
class CLibTessanKnob02 : public CLibTessanKnobT<1> {};
class CLibTessanKnob03 : public CLibTessanKnobT<2> {};
class CLibVestraKnob01 : public CLibVestraKnobT<0> {};
class CLibVestraKnob02 : public CLibVestraKnobT<1> {};
class CLibVestraKnob03 : public CLibVestraKnobT<2> {};
