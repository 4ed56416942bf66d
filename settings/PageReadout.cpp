/*
 * Builds the page of the segment readout from one table and draws its eight style thumbnails.
 * ReadoutDigitsFit is the rule that joins two of the rows: the table uses it as a validator, so
 * the number of cells and the number of decimals are judged as a pair and not just each by its own
 * limits.
 */
#include "settings/PageReadout.h"

#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "settings/PageMakers.h"

namespace {

using GGauge::GMbNumericalLed;
using Row = Rows<GMbNumericalLed>;

GGauge::GObject* SampleReadout(GGauge::GDataRoot& root, int)
{
    auto* led = AddInOwnLayer<GMbNumericalLed>(root);
    led->m_digitCount = 9;
    led->m_decimals = 3;
    led->m_digitColour = 0xFF1E5AA0;
    led->m_fractionColour = 0xFFE08020;
    led->m_unlitColour = 0xFFD8DCE0;
    led->m_italic = 1;
    led->m_style = 5;
    led->SetValue(-123.456);
    return led;
}

const PageTable<GMbNumericalLed> kReadoutPage = {
    .templateId = CDlgSetting_NumericalLed::kTemplate,
    .rows =
        {
            Row::Picker(232, &GMbNumericalLed::m_style,
                        [](GMbNumericalLed& led, const PageContext&) { return new CFuncNumericalLed(led.m_italic); }),
            Row::Number(285, &GMbNumericalLed::m_digitCount, Limits(0).Clamp(1, kReadoutMaxDigits).Slider(100, 2, 10)),
            Row::Number(286, &GMbNumericalLed::m_decimals, Limits(0).Slider(100, 0, 5)),
            Row::Color(287, &GMbNumericalLed::m_digitColour).WithControlId(10002),
            Row::Color(266, &GMbNumericalLed::m_fractionColour).WithControlId(10003),
            Row::Color(267, &GMbNumericalLed::m_unlitColour).WithControlId(10004),
            Row::Check(251, &GMbNumericalLed::m_italic),
        },
    // A pair that does not fit is refused: nothing is recorded and both edits
    // show the readout's pair again.
    .validators = {[](const GMbNumericalLed& led) { return ReadoutDigitsFit(led.m_digitCount, led.m_decimals); }},
    .sample = &SampleReadout,
    // The style thumbnails are drawn slanted with the readout.
    .reloadAfterEdit = true,
};

} // namespace

bool ReadoutDigitsFit(int digits, int decimals)
{
    if (digits < 1 || digits > kReadoutMaxDigits || decimals < 0)
        return false;
    // Two cells must be left over: 5 cells allow 3 decimals but not 4, and with 1 or 2 cells only
    // 0 decimals pass. The decimals row has no clamp in the table, so this function also turns
    // away negative numbers.
    return decimals == 0 || decimals <= digits - 2;
}

// The ids fill two columns row by row, so each row pairs a style with the one 4 above it: 0 and 4,
// then 1 and 5. The slant is fixed when the provider is made; a changed slant needs a new one.
CFuncNumericalLed::CFuncNumericalLed(int italic)
    : CFuncElementOptions(
          Grid{10, 2, 186, 55, 170, 45}, {0, 4, 1, 5, 2, 6, 3, 7},
          [](GGauge::GGroupLayerEx& layer, int, int w, int h) {
              layer.m_pixelRect = Gdiplus::RectF(0.05f * float(w), 0.05f * float(h), 0.9f * float(w), 0.9f * float(h));
          },
          [italic](int style) -> GGauge::GMember* {
              auto* led = new GMbNumericalLed;
              // Four whole digits and two decimals fill 6 of the 10 cells; the 4 left over show
              // how a style treats unused cells.
              led->SetValue(1980.02);
              led->m_digitCount = 10;
              led->m_decimals = 2;
              led->m_digitColour = 0xFF000000;
              led->m_unlitColour = 0xFFE6E6E6;
              led->m_italic = italic;
              led->m_style = style;
              return led;
          })
{
}

CDlgSetting_NumericalLed::CDlgSetting_NumericalLed() : CBoundPage(kReadoutPage) {}

CDlgSettingBase* NewNumericalLedPage()
{
    return new CDlgSetting_NumericalLed;
}
