#pragma once
// The 7-segment readout gauges of the library (a plate alone, and combined
// with a dial or a straight scale), recoloured by the colour mode of the
// style, and the two real-time plots with titles, axes, legend and
// demonstration curves, which look the same in every style.

#include "factories/AtomBase.h"
#include "factories/ColorModesLib.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
GGauge::GDataRoot* BuildNumerical7Led(int width, int height);
GGauge::GDataRoot* BuildComboCircularAnd7Led(int width, int height);
GGauge::GDataRoot* BuildComboLinearAnd7Led(int width, int height);
GGauge::GDataRoot* BuildPlot2(int width, int height);
GGauge::GDataRoot* BuildPlot3(int width, int height);

} // namespace presets

class CLibNumerical_7Led : public CBuiltColourPreset<presets::BuildNumerical7Led> {};
class CLibCombo_CircularAnd7Led : public CBuiltColourPreset<presets::BuildComboCircularAnd7Led> {};
class CLibCombo_LinearAnd7Led : public CBuiltColourPreset<presets::BuildComboLinearAnd7Led> {};

class CLibPlot2 : public CAtomBase {
public:
    CLibPlot2() { m_caption = L"Plot"; }
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildPlot2(width, height); }
};

class CLibPlot3 : public CAtomBase {
public:
    CLibPlot3() { m_caption = L"Plot"; }
    GGauge::GDataRoot* Create(int width, int height, int) override { return presets::BuildPlot3(width, height); }
};
