#pragma once
// The straight-scale gauges of the library: eight plain presets that write
// every colour themselves, and six whose colours come from the colour mode
// picked by the style.

#include "factories/AtomBase.h"
#include "factories/ColorModesLib.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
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

class CLibTessanLinearBar1 : public CBuiltPreset<presets::BuildTessanLinearBar1> {};
class CLibTessanLinearBar2 : public CBuiltPreset<presets::BuildTessanLinearBar2> {};
class CLibTessanLinearBar3 : public CBuiltPreset<presets::BuildTessanLinearBar3> {};
class CLibTessanLinearMarker1 : public CBuiltPreset<presets::BuildTessanLinearMarker1> {};
class CLibTessanLinearMarker2 : public CBuiltPreset<presets::BuildTessanLinearMarker2> {};
class CLibCalvisto : public CBuiltPreset<presets::BuildCalvisto> {};
class CLibLinear_3ColorRange : public CBuiltPreset<presets::BuildLinear3ColorRange> {};
class CLibTessanLinearThermometer : public CBuiltPreset<presets::BuildTessanLinearThermometer> {};

class CLibLinear_BarPointer : public CBuiltColourPreset<presets::BuildLinearBarPointer> {};
class CLibLinear_BarTwoScales : public CBuiltColourPreset<presets::BuildLinearBarTwoScales> {};
class CLibLinear_MultiBarPointer : public CBuiltColourPreset<presets::BuildLinearMultiBarPointer> {};
class CLibraryLinear_Linear : public CBuiltColourPreset<presets::BuildLibraryLinear> {};
class CLibraryLinear_LinearHorizontal : public CBuiltColourPreset<presets::BuildLibraryLinearHorizontal> {};
class CLibLinear_Thermometer : public CBuiltColourPreset<presets::BuildLinearThermometer> {};
