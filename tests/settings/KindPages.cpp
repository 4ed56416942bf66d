/*
 * Builds two setting pages from tables and pairs each with the type id of the element it edits. A
 * table names the dialog template, binds each row's control id to a field through a member
 * pointer, and points to a function that makes a sample element. The page classes add nothing but
 * the choice of table and base class. PageHarness calls the factory first, then asks the page for
 * its sample, registers the page under that sample's own type id and shows it.
 */
#include "tests/settings/KindPages.h"

#include "model/FrameMembers.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "model/ReadoutMember.h"
#include "settings/BoundPage.h"
#include "settings/ElementOptions.h"

namespace page_test {

namespace {

using GGauge::GMbNumericalLed;
using GGauge::GMemberFrameRound;

// --- a frame page -------------------------------------------------------------------

GGauge::GObject* SampleFrame(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    auto* frame = new GMemberFrameRound;
    root.AddMember(layer, frame);
    // The style is set before the parts, so the border, fill and rim values below are the ones the
    // sample ends up with, whatever SetStyle writes to them.
    frame->SetStyle(1);
    frame->m_border.m_style = 2;
    frame->m_border.m_width = 2.5f;
    frame->m_border.m_color = 0xFF112233;
    frame->m_fill.m_fillType = 3;
    frame->m_fill.m_color1 = 0xFF445566;
    frame->m_fill.m_color2 = 0xFF778899;
    frame->m_rim.m_fillType = 6;
    frame->m_rim.m_color1 = 0xFFAA0000;
    frame->m_rim.m_color2 = 0xFF00AA00;
    frame->m_rim.m_rimWidth = 7.5;
    return frame;
}

// Neither parameter is used, so the cells are the same whichever frame is being edited. The first
// callback stretches a cell's layer over its full w by h pixels; the second makes a new frame for
// the cell's style.
CSelectOnePicture* FrameStyles(GMemberFrameRound&, const PageContext&)
{
    return new CFuncElementOptions(
        CFuncElementOptions::Grid{}, {0, 1, 2, 13, CFuncElementOptions::kUserPictureOption},
        [](GGauge::GGroupLayerEx& layer, int, int w, int h) { layer.m_pixelRect = Gdiplus::RectF(0, 0, float(w), float(h)); },
        [](int style) -> GGauge::GMember* {
            auto* frame = new GMemberFrameRound;
            frame->SetStyle(style);
            return frame;
        });
}

using FrameRow = Rows<GMemberFrameRound>;
const PageTable<GMemberFrameRound> kFramePage = {
    .templateId = 265,
    .pictureStyle = PictureStyle::WithFrame,
    .rows =
        {
            FrameRow::StylePicker(232, &FrameStyles),
            FrameRow::Border(254, &GMemberFrameRound::m_border),
            FrameRow::Frame(256, &GMemberFrameRound::m_rim),
            FrameRow::Background(255, &GMemberFrameRound::m_fill, {.noFill = false}),
        },
    .sample = &SampleFrame,
};

class FramePage : public CBoundPage<GMemberFrameRound, CDlgSettingUserImage> {
public:
    FramePage() : CBoundPage(kFramePage) {}
};

// --- a readout page -------------------------------------------------------------------

GGauge::GObject* SampleReadout(GGauge::GDataRoot& root, int)
{
    auto* layer = new GGauge::GGroupLayer;
    root.AddLayer(layer);
    auto* led = new GMbNumericalLed;
    root.AddMember(layer, led);
    // Eight digits with three decimals pass the table's validator, which wants at least 3 + 2 = 5.
    // Keep the pair valid when changing either number.
    led->m_digitCount = 8;
    led->m_decimals = 3;
    led->m_digitColour = 0xFF102030;
    led->m_fractionColour = 0xFF405060;
    led->m_unlitColour = 0xFF708090;
    led->m_italic = 1;
    led->m_style = 3;
    return led;
}

using LedRow = Rows<GMbNumericalLed>;
const PageTable<GMbNumericalLed> kReadoutPage = {
    .templateId = 267,
    .rows =
        {
            LedRow::Picker(232, &GMbNumericalLed::m_style,
                           [](GMbNumericalLed&, const PageContext&) -> CSelectOnePicture* {
                               return new CFuncElementOptions(
                                   CFuncElementOptions::Grid{}, {0, 1, 2, 3, 4, 5, 6, 7}, nullptr,
                                   [](int style) -> GGauge::GMember* {
                                       // Only the style is set here, so a thumbnail shows a
                                       // default readout in that style, not the colours or digits
                                       // of the edited one.
                                       auto* led = new GMbNumericalLed;
                                       led->m_style = style;
                                       return led;
                                   });
                           }),
            LedRow::Number(285, &GMbNumericalLed::m_digitCount, Limits(0).Slider(100, 2, 10)),
            LedRow::Number(kReadoutDecimalsEdit, &GMbNumericalLed::m_decimals, Limits(0).Slider(100, 0, 5)),
            LedRow::Color(287, &GMbNumericalLed::m_digitColour).WithControlId(10002),
            LedRow::Color(266, &GMbNumericalLed::m_fractionColour).WithControlId(10003),
            LedRow::Color(267, &GMbNumericalLed::m_unlitColour).WithControlId(10004),
            LedRow::InvertedCheck(kReadoutItalicBox, &GMbNumericalLed::m_italic),
        },
    .rules =
        {
            {{kReadoutDecimalsEdit}, RuleEffect::Enabled, [](const RuleView<GMbNumericalLed>& v) { return v.Checked(kReadoutItalicBox); }},
            {{kReadoutFractionCaption}, RuleEffect::Shown, [](const RuleView<GMbNumericalLed>& v) { return v.Checked(kReadoutItalicBox); }},
        },
    .validators = {[](const GMbNumericalLed& led) {
        // With decimals, the digit count must exceed them by two or more: for 3 decimals, 4 digits
        // fail and 5 pass. Without decimals a single digit is enough.
        return led.m_decimals > 0 ? led.m_digitCount >= led.m_decimals + 2 : led.m_digitCount >= 1;
    }},
    .sample = &SampleReadout,
};

class ReadoutPage : public CBoundPage<GMbNumericalLed> {
public:
    ReadoutPage() : CBoundPage(kReadoutPage) {}
};

// A new page on every call, handed over to the caller: PageHarness deletes it when setup fails,
// otherwise the registry owns it.
CDlgSettingBase* NewFramePage()
{
    return new FramePage;
}
CDlgSettingBase* NewReadoutPage()
{
    return new ReadoutPage;
}

} // namespace

// The sample functions ignore the type id they are given, so each id here has to match the element
// its page's sample creates.
std::vector<SettingPageEntry> KindTestPages()
{
    return {{GGauge::GT_FRAME_ROUND, &NewFramePage}, {GGauge::GT_NUMERICAL_LED, &NewReadoutPage}};
}

} // namespace page_test
