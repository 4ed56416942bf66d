#pragma once
// The circular dials of the library that one tree design turns into 13 or 14
// colour styles through a colour mode, and three plain dials with one style.

#include "factories/AtomBase.h"
#include "factories/ColorModesLib.h"

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.

// The native trees of the colour-mode dials.
GGauge::GDataRoot* BuildLibraryCircular(int width, int height);
GGauge::GDataRoot* BuildLibraryCircular2(int width, int height);
GGauge::GDataRoot* BuildCircularDoubleScales(int width, int height);
GGauge::GDataRoot* BuildCircularDoubleScales2(int width, int height);
GGauge::GDataRoot* BuildCircularDoubleScales3(int width, int height);
GGauge::GDataRoot* BuildCircularDoubleScales5(int width, int height);
GGauge::GDataRoot* BuildQuarterCircular(int width, int height);
GGauge::GDataRoot* BuildCircularSemi(int width, int height);

// The plain dials.
GGauge::GDataRoot* BuildLibraryCircular3(int width, int height);
GGauge::GDataRoot* BuildRadialGauge(int width, int height);
GGauge::GDataRoot* BuildCircular3Scales(int width, int height);

} // namespace presets

// Blue, yellow and red zones on a white face, no cap.
class CLibraryCircular_Circular3 : public CBuiltPreset<presets::BuildLibraryCircular3> {};
// A main dial with a small sub-dial in its lower left.
class CLibRadialGauge : public CBuiltPreset<presets::BuildRadialGauge> {};
// A main dial with two small dials in its lower half.
class CLibraryCircular_Circular3Scales : public CBuiltPreset<presets::BuildCircular3Scales> {};

// A white glass dial with a green zone; mode = style.
class CLibraryCircular_Circular : public CBuiltColourPreset<presets::BuildLibraryCircular> {};
// A 50-degree arc of a large dial over a half plate; native mode 1.
class CLibraryCircular_Circular2 : public CBuiltColourPreset<presets::BuildLibraryCircular2, CLibBaseForCircular2> {};
// A small dial inside a large one; style 0 keeps the native look.
class CLibraryCircular_CircularDoubleScales
    : public CBuiltColourPreset<presets::BuildCircularDoubleScales,
                                CLibBaseTAddOne<GGauge::CColorModes_DoubleScales>> {};
class CLibraryCircular_CircularDoubleScales2
    : public CBuiltColourPreset<presets::BuildCircularDoubleScales2,
                                CLibBaseTAddOne<GGauge::CColorModes_DoubleScales>> {};
// Two arcs on two half plates; native mode 1.
class CLibraryCircular_CircularDoubleScales3
    : public CBuiltColourPreset<presets::BuildCircularDoubleScales3, CLibBaseForCircularDoubleScales3> {};
// Two 150-degree scales facing each other on a rounded plate; native mode 11.
class CLibraryCircular_CircularDoubleScales5
    : public CBuiltColourPreset<presets::BuildCircularDoubleScales5, CLibBaseForCDS5> {};
// A quarter dial in the corner of a rounded plate; native mode 10.
class CLibraryCircular_QuarterCircular
    : public CBuiltColourPreset<presets::BuildQuarterCircular, CLibBaseForQuarterCircular> {};
// A half dial on a half-disc frame; native mode 2.
class CLibCircular_Semi : public CBuiltColourPreset<presets::BuildCircularSemi, CLibBaseForCircularSemi> {};
