#pragma once
// The straight-scale gauges of the library: eight plain presets that write
// every colour themselves, and six whose colours come from the colour mode
// picked by the style.

#include "factories/AtomBase.h"
#include "factories/ColorModesLib.h"

namespace presets {

GGauge::GDataRoot* BuildTessanLinearBar1(int width, int height);
GGauge::GDataRoot* BuildTessanLinearBar2(int width, int height);
GGauge::GDataRoot* BuildTessanLinearBar3(int width, int height);
GGauge::GDataRoot* BuildTessanLinearMarker1(int width, int height);
GGauge::GDataRoot* BuildTessanLinearMarker2(int width, int height);
GGauge::GDataRoot* BuildCalvisto(int width, int height);
GGauge::GDataRoot* BuildLinear3ColorRange(int width, int height);
GGauge::GDataRoot* BuildTessanLinearThermometer(int width, int height);

// The native trees of the colour-mode presets.
GGauge::GDataRoot* BuildLinearBarPointer(int width, int height);
GGauge::GDataRoot* BuildLinearBarTwoScales(int width, int height);
GGauge::GDataRoot* BuildLinearMultiBarPointer(int width, int height);
GGauge::GDataRoot* BuildLibraryLinear(int width, int height);
GGauge::GDataRoot* BuildLibraryLinearHorizontal(int width, int height);
GGauge::GDataRoot* BuildLinearThermometer(int width, int height);

} // namespace presets

#define VELTRANO_PLAIN_PRESET(Class, builder)                                                                \
    class Class : public CAtomBase {                                                                       \
    public:                                                                                                \
        GGauge::GDataRoot* Create(int width, int height, int) override { return builder(width, height); } \
    }

VELTRANO_PLAIN_PRESET(CLibTessanLinearBar1, presets::BuildTessanLinearBar1);
VELTRANO_PLAIN_PRESET(CLibTessanLinearBar2, presets::BuildTessanLinearBar2);
VELTRANO_PLAIN_PRESET(CLibTessanLinearBar3, presets::BuildTessanLinearBar3);
VELTRANO_PLAIN_PRESET(CLibTessanLinearMarker1, presets::BuildTessanLinearMarker1);
VELTRANO_PLAIN_PRESET(CLibTessanLinearMarker2, presets::BuildTessanLinearMarker2);
VELTRANO_PLAIN_PRESET(CLibCalvisto, presets::BuildCalvisto);
VELTRANO_PLAIN_PRESET(CLibLinear_3ColorRange, presets::BuildLinear3ColorRange);
VELTRANO_PLAIN_PRESET(CLibTessanLinearThermometer, presets::BuildTessanLinearThermometer);

#undef VELTRANO_PLAIN_PRESET

#define VELTRANO_COLOUR_PRESET(Class, builder)                                                               \
    class Class : public CLibBaseT<GGauge::CColorModes> {                                                  \
    public:                                                                                                \
        GGauge::GDataRoot* Build(int width, int height, int) override { return builder(width, height); } \
    }

VELTRANO_COLOUR_PRESET(CLibLinear_BarPointer, presets::BuildLinearBarPointer);
VELTRANO_COLOUR_PRESET(CLibLinear_BarTwoScales, presets::BuildLinearBarTwoScales);
VELTRANO_COLOUR_PRESET(CLibLinear_MultiBarPointer, presets::BuildLinearMultiBarPointer);
VELTRANO_COLOUR_PRESET(CLibraryLinear_Linear, presets::BuildLibraryLinear);
VELTRANO_COLOUR_PRESET(CLibraryLinear_LinearHorizontal, presets::BuildLibraryLinearHorizontal);
VELTRANO_COLOUR_PRESET(CLibLinear_Thermometer, presets::BuildLinearThermometer);

#undef VELTRANO_COLOUR_PRESET
