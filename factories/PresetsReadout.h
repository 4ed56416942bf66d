#pragma once
// The 7-segment readout gauges of the library (a plate alone, and combined
// with a dial or a straight scale), recoloured by the colour mode of the
// style, and the two real-time plots with titles, axes, legend and
// demonstration curves, which look the same in every style.

#include "factories/AtomBase.h"
#include "factories/ColorModesLib.h"

namespace presets {

GGauge::GDataRoot* BuildNumerical7Led(int width, int height);
GGauge::GDataRoot* BuildComboCircularAnd7Led(int width, int height);
GGauge::GDataRoot* BuildComboLinearAnd7Led(int width, int height);
GGauge::GDataRoot* BuildPlot2(int width, int height);
GGauge::GDataRoot* BuildPlot3(int width, int height);

} // namespace presets

#define VELTRANO_COLOUR_PRESET(Class, builder)                                                               \
    class Class : public CLibBaseT<GGauge::CColorModes> {                                                  \
    public:                                                                                                \
        GGauge::GDataRoot* Build(int width, int height, int) override { return builder(width, height); } \
    }

VELTRANO_COLOUR_PRESET(CLibNumerical_7Led, presets::BuildNumerical7Led);
VELTRANO_COLOUR_PRESET(CLibCombo_CircularAnd7Led, presets::BuildComboCircularAnd7Led);
VELTRANO_COLOUR_PRESET(CLibCombo_LinearAnd7Led, presets::BuildComboLinearAnd7Led);

#undef VELTRANO_COLOUR_PRESET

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
