/*
 * Turns one numeric value into the settings of a seven-segment display and works out which values
 * that display can hold. The digit count and decimals drive both sides: GetDisplayRange derives
 * the limits from them and Draw hands them to the renderer. IsInRange tests against those limits,
 * while StepValue does not, so a caller has to check the range before stepping. Presets and
 * Serialize write the same fields directly, and the next Draw picks them up because it builds its
 * display object afresh.
 */
#include "model/ReadoutMember.h"

#include "model/GGroup.h"
#include "rendering/SevenSegment.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace GGauge {

namespace {

struct LedPreset {
    Gdiplus::ARGB digit, fraction, unlit;
    int italic, style, digitCount;
};

// Each row gives digit, fraction and unlit colour, then italic, style and digit count. The style
// is a sum of LED_STYLE bits: 5 is zero padding (1) plus fraction colour (4).
constexpr LedPreset kPresets[8] = {
    {0xFF2363B8, 0xFFDC143C, 0xFFE6E6E6, 1, 4, 8}, {0xFF2363B8, 0xFFDC143C, 0xFFE6E6E6, 1, 5, 8},
    {0xFFFFFFFF, 0xFFDC143C, 0xC8AFAFAF, 0, 0, 7}, {0xFFFF8000, 0xFF418CF0, 0xC8AFAFAF, 0, 6, 6},
    {0xFF9FA7B3, 0xFF418CF0, 0xC8AFAFAF, 1, 3, 7}, {0xFF000000, 0xFFDC143C, 0xFFE6E6E6, 1, 7, 8},
    {0xFF000000, 0xFFFFD700, 0xFFE6E6E6, 1, 2, 8}, {0xFFFFFFFF, 0xFFDC143C, 0xFF000000, 1, 2, 8},
};

// The number a text of digits stands for, read with '.' as the decimal point
// whatever the locale; 0 for a text with no digits.
double ParseNumber(const std::string& text)
{
    double v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    bool negative = false;
    // The sign is taken off first, so a lone "-" leaves no digits and gives -0.0, which compares
    // equal to 0. GetDisplayRange relies on this for one cell without decimals, where the limits
    // become 0 and 9.
    if (begin != end && *begin == '-') {
        negative = true;
        ++begin;
    }
    if (begin == end || std::from_chars(begin, end, v).ec != std::errc())
        v = 0;
    return negative ? -v : v;
}

// The text with a minus sign before it. (Appended to a string of its own:
// "-" + a temporary string draws a false -Wrestrict from GCC 12.)
std::string Negative(const std::string& digits) { return std::string(1, '-').append(digits); }

} // namespace

std::string MakeNines(int count) { return count > 0 ? std::string(size_t(count), '9') : std::string(); }

GMbNumericalLed::GMbNumericalLed()
{
    m_typeId = GT_NUMERICAL_LED;
    m_kind = GK_MEMBER;
    m_baseName = L"NumericIndicator";
    m_state = MEMBER_STATE_DISPLAY;
}

GMbNumericalLed* GMbNumericalLed::Clone() const { return new GMbNumericalLed(*this); }

void GMbNumericalLed::ApplyPreset(int index)
{
    // An index outside the table leaves the fields as they were. The bound has to follow the size
    // of kPresets and GetPresetCount.
    if (index < 0 || index > 7)
        return;
    const LedPreset& p = kPresets[index];
    m_digitColour = p.digit;
    m_fractionColour = p.fraction;
    m_unlitColour = p.unlit;
    m_italic = p.italic;
    m_style = p.style;
    m_digitCount = p.digitCount;
}

void GMbNumericalLed::GetDisplayRange(double* minimum, double* maximum, int* decimals, double* current)
{
    const int n = std::clamp(m_digitCount, 0, GaugeV3::kMaxLedCells);
    // The inner max keeps the upper bound from falling below 0 with fewer than two cells, since
    // std::clamp is undefined when its bounds are reversed.
    const int d = std::clamp(m_decimals, 0, std::max(0, n - 2));
    double lo = 0, hi = 0;
    if (n > 0 && d > 0) {
        // The point takes a cell, and so does the minus sign. With 6 cells and 1 decimal the
        // limits are 9999.9 and -999.9; with 3 cells and 1 decimal they are 9.9 and -.9.
        hi = ParseNumber(MakeNines(n - d - 1) + "." + MakeNines(d));
        lo = ParseNumber(Negative(MakeNines(n - d - 2) + "." + MakeNines(d)));
    } else if (n > 0) {
        hi = ParseNumber(MakeNines(n));
        lo = ParseNumber(Negative(MakeNines(n - 1)));
    }
    if (minimum)
        *minimum = lo;
    if (maximum)
        *maximum = hi;
    if (decimals)
        *decimals = m_decimals;
    if (current)
        *current = GetValue();
}

bool GMbNumericalLed::IsInRange(double v, double* nearest)
{
    double lo = 0, hi = 0;
    GetDisplayRange(&lo, &hi, nullptr, nullptr);
    if (lo <= v && v <= hi)
        return true;
    // Written only for a value outside the range, so a caller may pass the address of the variable
    // it is testing and keep it unchanged when it fits. A NaN fails both comparisons above and
    // gets the upper limit.
    if (nearest)
        *nearest = v < lo ? lo : hi;
    return false;
}

bool GMbNumericalLed::StepValue(double target, double* newValue)
{
    // An equal target counts as no movement, which lets CRootDisplay::StepValues report that the
    // display has come to rest.
    if (!std::isfinite(target) || GetValue() == target)
        return false;
    SetValue(target);
    if (newValue)
        *newValue = target;
    return true;
}

void GMbNumericalLed::Draw(Gdiplus::Graphics* g)
{
    if (!g || !m_layer)
        return;
    Gdiplus::RectF rect;
    m_layer->GetPixelRect(&rect);
    GaugeV3::GLedDisplay led;
    led.m_value = GetValue();
    static_cast<Gdiplus::RectF&>(led.m_rect) = rect;
    led.m_integerColour = m_digitColour;
    led.m_italic = m_italic;
    led.m_digitCount = m_digitCount;
    led.m_decimals = m_decimals;
    // Styles beyond the eight combinations keep the readout's own defaults.
    if (m_style >= 0 && m_style <= 7) {
        led.m_zeroPadding = (m_style & LED_STYLE_ZERO_PADDING) ? 1 : 0;
        led.m_unlitColour = (m_style & LED_STYLE_HIDE_UNLIT) ? 0x00000000 : m_unlitColour;
        led.m_fractionColour = (m_style & LED_STYLE_FRACTION_COLOUR) ? m_fractionColour : m_digitColour;
    }
    led.Draw(g);
}

void GMbNumericalLed::Serialize(GArchive& ar)
{
    SerializeMemberThen(ar, [this](GArchive& ar) {
        if (ar.IsStoring()) {
            // The order and the 32-bit widths are the stored format and must match the reads
            // below.
            ar.WriteValue<int32_t>(m_digitCount);
            ar.WriteValue<int32_t>(m_decimals);
            ar.WriteValue<uint32_t>(m_digitColour);
            ar.WriteValue<uint32_t>(m_fractionColour);
            ar.WriteValue<uint32_t>(m_unlitColour);
            ar.WriteValue<int32_t>(m_italic);
            ar.WriteValue<int32_t>(m_style);
            return;
        }
        // The values are read into locals and assigned after the seventh read, so a read that
        // leaves by an exception does not leave the fields half replaced.
        int32_t digits = 0, decimals = 0, italic = 0, style = 0;
        uint32_t digit = 0, fraction = 0, unlit = 0;
        ar.ReadValue(digits);
        ar.ReadValue(decimals);
        ar.ReadValue(digit);
        ar.ReadValue(fraction);
        ar.ReadValue(unlit);
        ar.ReadValue(italic);
        ar.ReadValue(style);
        m_digitCount = digits;
        m_decimals = decimals;
        m_digitColour = digit;
        m_fractionColour = fraction;
        m_unlitColour = unlit;
        m_italic = italic;
        m_style = style;
    });
}

} // namespace GGauge
