#pragma once
// The page of the 7-segment readout: its style (zero padding, unlit segments
// hidden, fraction digits in their own colour), how many cells it has and how
// many of them are decimals, its three colours and slanted digits.

#include "model/ReadoutMember.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

// The eight styles, in two columns: without and with the fraction colour.
class CFuncNumericalLed : public CFuncElementOptions {
public:
    explicit CFuncNumericalLed(int italic);
};

// The cells and decimals a readout may be given: 1 to 20 cells; no decimals,
// or decimals that leave room for a sign and a whole digit.
inline constexpr int kReadoutMaxDigits = 20;
bool ReadoutDigitsFit(int digits, int decimals);

class CDlgSetting_NumericalLed : public CBoundPage<GGauge::GMbNumericalLed> {
public:
    static constexpr UINT kTemplate = 267;
    CDlgSetting_NumericalLed();
};
