#pragma once
// The circular dials of the library that one tree design turns into 13 or 14
// colour styles through a colour mode, and three plain dials with one style.

#include "factories/AtomBase.h"
#include "factories/ColorModesLib.h"

namespace presets {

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

#define VELTRANO_PLAIN_PRESET(Class, builder)                                                                \
    class Class : public CAtomBase {                                                                       \
    public:                                                                                                \
        GGauge::GDataRoot* Create(int width, int height, int) override { return builder(width, height); } \
    }

// Blue, yellow and red zones on a white face, no cap.
VELTRANO_PLAIN_PRESET(CLibraryCircular_Circular3, presets::BuildLibraryCircular3);
// A main dial with a small sub-dial in its lower left.
VELTRANO_PLAIN_PRESET(CLibRadialGauge, presets::BuildRadialGauge);
// A main dial with two small dials in its lower half.
VELTRANO_PLAIN_PRESET(CLibraryCircular_Circular3Scales, presets::BuildCircular3Scales);

#undef VELTRANO_PLAIN_PRESET

#define VELTRANO_COLOUR_PRESET(Class, Base, builder)                                                             \
    class Class : public Base {                                                                                \
    public:                                                                                                    \
        GGauge::GDataRoot* Build(int width, int height, int) override { return builder(width, height); }     \
    }

// A white glass dial with a green zone; mode = style.
VELTRANO_COLOUR_PRESET(CLibraryCircular_Circular, CLibBaseT<GGauge::CColorModes>, presets::BuildLibraryCircular);
// A 50-degree arc of a large dial over a half plate; native mode 1.
VELTRANO_COLOUR_PRESET(CLibraryCircular_Circular2, CLibBaseForCircular2, presets::BuildLibraryCircular2);
// A small dial inside a large one; style 0 keeps the native look.
VELTRANO_COLOUR_PRESET(CLibraryCircular_CircularDoubleScales, CLibBaseTAddOne<GGauge::CColorModes_DoubleScales>,
                       presets::BuildCircularDoubleScales);
VELTRANO_COLOUR_PRESET(CLibraryCircular_CircularDoubleScales2, CLibBaseTAddOne<GGauge::CColorModes_DoubleScales>,
                       presets::BuildCircularDoubleScales2);
// Two arcs on two half plates; native mode 1.
VELTRANO_COLOUR_PRESET(CLibraryCircular_CircularDoubleScales3, CLibBaseForCircularDoubleScales3,
                       presets::BuildCircularDoubleScales3);
// Two 150-degree scales facing each other on a rounded plate; native mode 11.
VELTRANO_COLOUR_PRESET(CLibraryCircular_CircularDoubleScales5, CLibBaseForCDS5, presets::BuildCircularDoubleScales5);
// A quarter dial in the corner of a rounded plate; native mode 10.
VELTRANO_COLOUR_PRESET(CLibraryCircular_QuarterCircular, CLibBaseForQuarterCircular, presets::BuildQuarterCircular);
// A half dial on a half-disc frame; native mode 2.
VELTRANO_COLOUR_PRESET(CLibCircular_Semi, CLibBaseForCircularSemi, presets::BuildCircularSemi);

#undef VELTRANO_COLOUR_PRESET
