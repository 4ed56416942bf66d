// The numeric readout: its display range for every pair of cells and
// decimals (bad pairs included), the settings it hands the seven-segment
// painter, presets, the byte block and the engine's undamped steps.

#include "tests/support/Locale.h"
#include "ModelTestSupport.h"

#include "model/ReadoutMember.h"
#include "model/RootDisplay.h"
#include "rendering/SevenSegment.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using model_test::Load;
using model_test::Store;

namespace {

// A readout in a layer over the whole root of w x h pixels.
struct Gauge : model_test::Gauge {
    GMbNumericalLed* led;

    // The base is constructed before led is initialised, so Add already has a root and layer to
    // put the new readout in.
    Gauge(float w, float h) : model_test::Gauge(w, h, model_test::WholeRoot(w, h)), led(Add(new GMbNumericalLed()))
    {
    }
};

// Callers compare the count only with zero or a loose lower bound, because the blended edges of
// the segments make an exact number fragile.
int CountColour(const Canvas& c, Gdiplus::ARGB colour)
{
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += c.Is(x, y, colour, 2);
    return n;
}

} // namespace

// The range is what fits in the cells. With decimals shown the point takes a cell, so 6 cells with
// 1 decimal hold five nines, 9999.9; the minus sign takes one more, giving -999.9. Without
// decimals the maximum fills all 6 cells and the minimum five. A single cell has no room for a
// sign, so its minimum is 0, and zero or fewer cells give 0 to 0.
TEST(Readout, DisplayRangeIsTotal)
{
    struct Case {
        int digits, decimals;
        double minimum, maximum;
    };
    const Case cases[] = {
        {6, 1, -999.9, 9999.9},
        {6, 0, -99999, 999999},
        {8, 3, -999.999, 9999.999},
        {3, 1, -0.9, 9.9},      // the largest valid decimals: digits - 2
        {6, 5, -0.9999, 9.9999}, // decimals beyond digits - 2 are held there
        {6, 9, -0.9999, 9.9999},
        {6, -3, -99999, 999999}, // negative decimals count as 0
        {1, 1, 0, 9},
        {1, 0, 0, 9},
        {0, 1, 0, 0},
        {-4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GMbNumericalLed led;
        led.m_digitCount = c.digits;
        led.m_decimals = c.decimals;
        led.SetValue(3.5);
        // The outputs start at values no case expects, so an output that GetDisplayRange leaves
        // unwritten fails the test, even in the rows that expect 0.
        double lo = 1, hi = -1, current = 0;
        int decimals = -100;
        led.GetDisplayRange(&lo, &hi, &decimals, &current);
        EXPECT_DOUBLE_EQ(lo, c.minimum) << c.digits << "/" << c.decimals;
        EXPECT_DOUBLE_EQ(hi, c.maximum) << c.digits << "/" << c.decimals;
        // The decimals come back as stored, not as held: 6 cells with 9 decimals build their range
        // with 4 but still report 9.
        EXPECT_EQ(decimals, c.decimals);
        // The current value is not forced into the range either: 3.5 comes back even from the rows
        // whose range is 0 to 0.
        EXPECT_EQ(current, 3.5);
    }
    // A huge cell count stays finite.
    GMbNumericalLed huge;
    // A double overflows to infinity at 309 nines, so the number of nines has to be capped long
    // before a billion cells. The lower bound of 1e200 below shows that the cap still leaves a
    // very large range.
    huge.m_digitCount = 1 << 30;
    double lo = 0, hi = 0;
    // Null is accepted for outputs the caller does not want.
    huge.GetDisplayRange(&lo, &hi, nullptr, nullptr);
    EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi));
    EXPECT_GT(hi, 1e200);

    // The nines read the same under a decimal-comma locale.
    {
        // A locale-dependent conversion of "9999.9" would stop at the point here and return 9999.
        // The inner block limits how long the locale object lives.
        test_support::DecimalCommaLocale comma;
        // Without an active comma locale the check below would pass without proving anything, so
        // the test stops here.
        ASSERT_TRUE(comma.Active()) << comma.Error();
        GMbNumericalLed led;
        led.GetDisplayRange(&lo, &hi, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(hi, 9999.9);
    }
}

// Uses a readout as constructed, 6 cells and 1 decimal. Both ends belong to the range, and a
// finite value outside it yields the end it passed as the nearest one.
TEST(Readout, RangeTestAndUndampedSteps)
{
    GMbNumericalLed led;
    double nearest = 0;
    EXPECT_TRUE(led.IsInRange(9999.9, &nearest));
    EXPECT_TRUE(led.IsInRange(-999.9, &nearest));
    EXPECT_FALSE(led.IsInRange(10000, &nearest));
    EXPECT_DOUBLE_EQ(nearest, 9999.9);
    EXPECT_FALSE(led.IsInRange(-1000, &nearest));
    EXPECT_DOUBLE_EQ(nearest, -999.9);
    // NaN is refused like a value out of range, but what nearest then holds is left open.
    EXPECT_FALSE(led.IsInRange(std::nan(""), &nearest));

    // With a damping of 80 a single step still arrives in full, so the readout disregards its
    // damping.
    led.SetDamping(80);
    double now = 0;
    EXPECT_TRUE(led.StepValue(1234.5, &now));
    EXPECT_EQ(led.GetValue(), 1234.5);
    EXPECT_EQ(now, 1234.5);
    // The marker -1 shows that a step which changes nothing returns false and leaves the output as
    // it was.
    now = -1;
    EXPECT_FALSE(led.StepValue(1234.5, &now));
    EXPECT_EQ(now, -1);
    // Infinity lies outside every display range, so the step is refused and the old value stays.
    EXPECT_FALSE(led.StepValue(INFINITY, &now));
    EXPECT_EQ(led.GetValue(), 1234.5);
}

TEST(Readout, PresetsNeverTouchTheDecimals)
{
    struct Case {
        int preset;
        Gdiplus::ARGB digit, fraction, unlit;
        int italic, style, digits;
    };
    const Case cases[] = {
        {0, 0xFF2363B8, 0xFFDC143C, 0xFFE6E6E6, 1, 4, 8}, {2, 0xFFFFFFFF, 0xFFDC143C, 0xC8AFAFAF, 0, 0, 7},
        {3, 0xFFFF8000, 0xFF418CF0, 0xC8AFAFAF, 0, 6, 6}, {4, 0xFF9FA7B3, 0xFF418CF0, 0xC8AFAFAF, 1, 3, 7},
        {7, 0xFFFFFFFF, 0xFFDC143C, 0xFF000000, 1, 2, 8},
    };
    for (const Case& c : cases) {
        GMbNumericalLed led;
        // Differs from the default of 1, so a preset that reset the decimals would be noticed.
        led.m_decimals = 3;
        led.ApplyPreset(c.preset);
        EXPECT_EQ(led.m_digitColour, c.digit) << c.preset;
        EXPECT_EQ(led.m_fractionColour, c.fraction) << c.preset;
        EXPECT_EQ(led.m_unlitColour, c.unlit) << c.preset;
        EXPECT_EQ(led.m_italic, c.italic) << c.preset;
        EXPECT_EQ(led.m_style, c.style) << c.preset;
        EXPECT_EQ(led.m_digitCount, c.digits) << c.preset;
        EXPECT_EQ(led.m_decimals, 3) << c.preset;
    }
    GMbNumericalLed led;
    // Comparing the whole byte block catches a change to any stored field when a preset number
    // lies outside 0 to 7.
    const auto before = Store(led);
    led.ApplyPreset(8);
    led.ApplyPreset(-1);
    EXPECT_EQ(Store(led), before);
    // A preset shrinking the cells under wide decimals still has a range.
    led.m_digitCount = 10;
    // 7 decimals are valid for 10 cells, but preset 3 leaves only 6. The range then holds them at
    // 6 - 2 = 4, which gives 9.9999.
    led.m_decimals = 7;
    led.ApplyPreset(3);
    double lo = 0, hi = 0;
    led.GetDisplayRange(&lo, &hi, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(hi, 9.9999);
}

// The element hands the painter exactly the record its style bits describe:
// the same pixels as the painter given that record by hand.
TEST(Readout, DrawsTheRecordItsStyleDescribes)
{
    // As the table shows, style bit 0 pads with zeros, bit 1 drops the unlit segments (colour 0)
    // and bit 2 gives the fraction its own colour instead of the digit colour. Style 9 has bit 0
    // set and still expects no padding, since the bits count only for styles 0 to 7.
    struct Case {
        int style;
        int zeroPadding;
        Gdiplus::ARGB unlit, fraction;
    };
    const Gdiplus::ARGB digit = 0xFF102030, fraction = 0xFFC01020, unlit = 0xFFD0D0D0;
    const Case cases[] = {
        {0, 0, unlit, digit},        {1, 1, unlit, digit},          {2, 0, 0, digit},
        {3, 1, 0, digit},            {4, 0, unlit, fraction},       {7, 1, 0, fraction},
        {9, 0, 0xFFAFAFAF, 0xFFDC143C}, // beyond the eight: the painter's defaults
    };
    for (const float w : {240.0f, 120.0f}) {
        for (const Case& c : cases) {
            Gauge gauge(w, w / 2);
            GMbNumericalLed& led = *gauge.led;
            led.m_style = c.style;
            led.m_digitColour = digit;
            led.m_fractionColour = fraction;
            led.m_unlitColour = unlit;
            // The slant is tied to the style only to cover both settings; the record below takes
            // the same expression.
            led.m_italic = c.style & 1;
            led.SetValue(5);
            Canvas drawn(int(w), int(w / 2));
            led.Draw(drawn.g.get());

            GaugeV3::GLedDisplay record;
            record.m_value = 5;
            // Assigns through the RectF part, so only the position and size of the record's
            // rectangle are set.
            static_cast<Gdiplus::RectF&>(record.m_rect) = Gdiplus::RectF(0, 0, w, w / 2);
            record.m_integerColour = digit;
            record.m_italic = c.style & 1;
            // The readout above keeps its default 6 cells and 1 decimal, so the record has to
            // repeat them.
            record.m_digitCount = 6;
            record.m_decimals = 1;
            record.m_zeroPadding = c.zeroPadding;
            record.m_unlitColour = c.unlit;
            record.m_fractionColour = c.fraction;
            Canvas expected(int(w), int(w / 2));
            record.Draw(expected.g.get());
            // The layer's rectangle comes through the design grid in floats.
            EXPECT_LE(painter_test::MaxDifference(drawn, expected), 2) << "style " << c.style << " width " << w;
        }
    }

    // The default look of 12.34: the fraction digit in crimson, unlit
    // segments light grey.
    Gauge gauge(300, 100);
    gauge.led->SetValue(12.34);
    Canvas c(300, 100);
    gauge.led->Draw(c.g.get());
    EXPECT_GT(CountColour(c, 0xFFDC143C), 20);
    EXPECT_GT(CountColour(c, 0xFFE6E6E6), 100);
    EXPECT_GT(CountColour(c, 0xFF000000), 20);
    WriteBitmapPng(*c.bitmap, "readout-default");
    // Style 3 has bit 1 set, so no light grey may appear, and bit 2 clear, so the fraction takes
    // the digit colour and no crimson may appear.
    gauge.led->m_style = 3;
    gauge.led->SetValue(5);
    Canvas padded(300, 100);
    gauge.led->Draw(padded.g.get());
    EXPECT_EQ(CountColour(padded, 0xFFE6E6E6), 0);
    EXPECT_EQ(CountColour(padded, 0xFFDC143C), 0);
    WriteBitmapPng(*padded.bitmap, "readout-style3");

    // No layer: nothing.
    GMbNumericalLed loose;
    // A readout outside any layer has no rectangle to draw in, and Draw has to leave the canvas
    // empty.
    Canvas none(50, 50);
    loose.Draw(none.g.get());
    EXPECT_TRUE(painter_test::InkOf(none, 0).Empty());
}

TEST(Readout, ByteBlockCloneAndEngine)
{
    GMbNumericalLed led;
    led.ApplyPreset(4);
    led.m_decimals = 2;
    led.SetValue(-7.25);
    const std::vector<uint8_t> bytes = Store(led);
    // A plain member with the same base fields yields the first part of the expected block, so
    // this test need not spell out the base layout.
    GMember plain;
    plain.m_typeId = GT_NUMERICAL_LED;
    plain.m_kind = GK_MEMBER;
    plain.m_baseName = L"NumericIndicator";
    plain.m_value = -7.25;
    std::vector<uint8_t> expected = Store(plain);
    // The readout's own fields in stored order: cells, decimals, digit, fraction and unlit
    // colours, italic, style. All but the 2 decimals come from preset 4.
    const uint32_t fields[7] = {7, 2, 0xFF9FA7B3, 0xFF418CF0, 0xC8AFAFAF, 1, 3};
    expected.insert(expected.end(), reinterpret_cast<const uint8_t*>(fields),
                    reinterpret_cast<const uint8_t*>(fields) + sizeof fields);
    EXPECT_EQ(bytes, expected);

    GMbNumericalLed back;
    Load(back, bytes);
    EXPECT_EQ(Store(back), bytes);
    // Steps of 5 bytes, starting with an empty block, make the cuts fall inside 32-bit fields as
    // well as between them.
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
        GMbNumericalLed target;
        const auto before = Store(target);
        EXPECT_THROW(Load(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), GArchiveException);
        // A load that throws half-way must leave the target exactly as it was, with no fields
        // taken from the part already read.
        ASSERT_EQ(Store(target), before) << cut;
    }

    // Clone returns a raw pointer that the caller owns.
    std::unique_ptr<GMbNumericalLed> copy(led.Clone());
    EXPECT_EQ(Store(*copy), bytes);

    // The engine shows a new value at once and ignores one that cannot be
    // shown.
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    display.m_root = model_test::RootWithLayer(&layer);
    auto* live = new GMbNumericalLed();
    live->SetDamping(95);
    display.m_root->AddMember(layer, live);
    display.Build();
    // The unique name is read after AddMember and serves as the key for both the lookup and the
    // steps.
    const CString name = live->m_uniqueName;
    GMember* m = display.FindLiveMember(name);
    ASSERT_NE(m, nullptr);
    // False means that something moved. The damping of 95 does not slow the readout.
    EXPECT_FALSE(display.StepValues({{name, 812.5}}));
    EXPECT_EQ(m->GetValue(), 812.5);
    // 123456 exceeds 9999.9 and is dropped, not clamped, so the readout keeps 812.5.
    display.StepValues({{name, 123456}});
    EXPECT_EQ(m->GetValue(), 812.5);
}
