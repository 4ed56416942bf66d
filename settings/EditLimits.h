#pragma once
// The limits of a numeric edit of a page or panel: its decimals, its own
// clamp range and the usually narrower range of its pop-up slider. Every
// numeric edit of the setting pages gets its limits through SetEditLimits.
//
//   Limits(1).Clamp(0, 500).Slider(105, 1, 36)
//
// is one decimal, typed values clamped to 0..500, and a slider button whose
// 105-pixel track runs from 1 to 36.

class CFloatEdit;

struct NumberLimits {
    int decimals = 1;
    bool clamp = false;
    double minimum = 0;
    double maximum = 0;
    int sliderLength = 0; // 0: no slider button
    double sliderLow = 0;
    double sliderHigh = 0;

    constexpr NumberLimits Clamp(double low, double high) const
    {
        NumberLimits l = *this;
        l.clamp = true;
        l.minimum = low;
        l.maximum = high;
        return l;
    }
    constexpr NumberLimits Slider(int length, double low, double high) const
    {
        NumberLimits l = *this;
        l.sliderLength = length;
        l.sliderLow = low;
        l.sliderHigh = high;
        return l;
    }
    constexpr bool HasSlider() const { return sliderLength > 0; }
};

constexpr NumberLimits Limits(int decimals)
{
    NumberLimits l;
    l.decimals = decimals;
    return l;
}

// Decimals, clamp flag and range; then the slider button (made on the first
// call, only updated later) when the limits have one. The shown number is not
// touched: the next SetValue formats with the new limits.
void SetEditLimits(CFloatEdit& edit, const NumberLimits& limits);
