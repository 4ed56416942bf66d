#pragma once
// The button, signal-lamp and state-lamp gauges of the library. The two
// three-lamp signal towers are colour-mode presets whose mode recolours only
// their capsule frame; the picture button and state presets pick their
// pictures by style.

#include "factories/AtomBase.h"
#include "factories/ColorModes.h"
#include "factories/ColorModesLib.h"

namespace GGauge {

// The tower's four looks: capsule ring, flat black capsule, rounded-rectangle
// ring, flat black rounded rectangle. Other modes leave the frame as built.
class CColorModes_3SignalLamp : public CColorModes {
public:
    static constexpr int kLampModeCount = 4;
    CColorModes_3SignalLamp() : CColorModes(kLampModeCount) {}
    void ApplyToFrameRound(GMemberFrameRound* member) override;
};

// The horizontal tower: the same four looks in another order (flat rounded
// rectangle, capsule ring, flat capsule, rounded-rectangle ring).
class CColorModes_3SignalLampH : public CColorModes {
public:
    CColorModes_3SignalLampH() : CColorModes(CColorModes_3SignalLamp::kLampModeCount) {}
    void ApplyToFrameRound(GMemberFrameRound* member) override;
};

} // namespace GGauge

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
GGauge::GDataRoot* BuildSignalLamp(int width, int height);
GGauge::GDataRoot* BuildSignalLampH(int width, int height);
// Style 1 red, 2 amber, any other green.
GGauge::GDataRoot* BuildPelvonState(int width, int height, int style);
// The button strips: variant 0 (the red push button or, in style 1, the
// green one), 1 (the ring-lit button), 2 (the slide switch, or the black and
// the red toggle switch in styles 1 and 2).
int OxladeButtonPreset(int variant, int style);
GGauge::GDataRoot* BuildOxladeButton(int width, int height, int variant, int style);

} // namespace presets

// A vertical tower of red, yellow and green lamps on a capsule.
class CLibIndicator_3SignalLamp : public CLibBaseT<GGauge::CColorModes_3SignalLamp> {
public:
    GGauge::GDataRoot* Build(int width, int height, int) override { return presets::BuildSignalLamp(width, height); }
};

class CLibIndicator_3SignalLampH : public CLibBaseT<GGauge::CColorModes_3SignalLampH> {
public:
    GGauge::GDataRoot* Build(int width, int height, int) override
    {
        return presets::BuildSignalLampH(width, height);
    }
};

class CLibPelvonState01 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildPelvonState(width, height, style);
    }
};

template <int Variant> class CLibOxladeBtnT : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        return presets::BuildOxladeButton(width, height, Variant, style);
    }
};

class CLibOxladeBtn01 : public CLibOxladeBtnT<0> {};
class CLibOxladeBtn02 : public CLibOxladeBtnT<1> {};
class CLibOxladeBtn03 : public CLibOxladeBtnT<2> {};
