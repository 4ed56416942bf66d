#pragma once
// The numeric readout: the element's value as a row of seven-segment cells
// filling its layer's rectangle. It shows any value whose text fits its
// cells, not a value mapped onto the layer's range, and takes a new value at
// once.

#include "model/GMember.h"

#include <string>

namespace GGauge {

// Readout style bits.
enum : int {
    LED_STYLE_ZERO_PADDING = 1,
    LED_STYLE_HIDE_UNLIT = 2,
    LED_STYLE_FRACTION_COLOUR = 4,
};

// `count` nines ("" for a count of 0 or below).
std::string MakeNines(int count);

class GMbNumericalLed : public GMember {
public:
    GMbNumericalLed();
    GMbNumericalLed(const GMbNumericalLed& other) = default;
    GMbNumericalLed& operator=(const GMbNumericalLed& other) = default;

    // Returns a new object; the caller owns it.
    GMbNumericalLed* Clone() const override;
    // Member block, then digit count, decimals, digit colour, fraction
    // colour, unlit colour, italic, style (seven int32, no version word). A
    // block cut short changes nothing.
    void Serialize(GArchive& ar) override;
    void Draw(Gdiplus::Graphics* g) override;
    int GetPresetCount() override { return 8; }
    // 0..7 set colours, slant, style and cell count; never the decimals.
    void ApplyPreset(int index) override;
    // The smallest and largest numbers whose text fills the cells exactly,
    // the decimals and the value. Always defined: the decimals used are kept
    // within 0 .. cells - 2, and at most 256 cells count.
    void GetDisplayRange(double* minimum, double* maximum, int* decimals, double* current) override;
    bool IsInRange(double v, double* nearest = nullptr) override;
    // Jumps straight to a finite target that differs from the value.
    bool StepValue(double target, double* newValue = nullptr) override;
    int GetStyleCount() override { return 8; }

    int m_digitCount = 6;
    int m_decimals = 1;
    Gdiplus::ARGB m_digitColour = 0xFF000000;
    Gdiplus::ARGB m_fractionColour = 0xFFDC143C;
    Gdiplus::ARGB m_unlitColour = 0xFFE6E6E6;
    int m_italic = 0;
    int m_style = LED_STYLE_FRACTION_COLOUR;
};

} // namespace GGauge
