// The drawn signal lamp: presets, the index as its value, where the lamp is
// drawn, the byte block (which replaces the states), copies and the display
// engine's undamped steps.

#include "ModelTestSupport.h"

#include "model/RootDisplay.h"
#include "model/StateIndicator.h"
#include "rendering/LampStates.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Load;
using model_test::Store;

namespace {

// A lamp in a layer over the whole root of w x h pixels.
struct Gauge : model_test::Gauge {
    GMbIndicatorState* lamp;

    Gauge(float w, float h)
        : model_test::Gauge(w, h, model_test::WholeRoot(w, h)), lamp(Add(new GMbIndicatorState()))
    {
    }
};

} // namespace

TEST(StateIndicator, DefaultsAndPresets)
{
    GMbIndicatorState lamp;
    EXPECT_EQ(lamp.m_typeId, GT_INDICATOR_STATE);
    EXPECT_EQ(lamp.m_state, MEMBER_STATE_DISPLAY);
    EXPECT_EQ(lamp.m_styles, (std::vector<int>{2, 2}));
    EXPECT_EQ(lamp.m_colours1, (std::vector<Gdiplus::ARGB>{0xFF7CFC00, 0xFFA3A3A3}));
    EXPECT_EQ(lamp.m_colours2, (std::vector<Gdiplus::ARGB>{0xFF006400, 0xFF3C3C3C}));
    EXPECT_EQ(lamp.m_wholeLayer, 1);
    EXPECT_EQ(lamp.m_placement.X, 42);
    EXPECT_EQ(lamp.m_placement.Width, 16);

    struct Case {
        int preset;
        std::vector<int> styles;
        std::vector<Gdiplus::ARGB> colours1, colours2;
    };
    const Case cases[] = {
        {0, {0, 0}, {0xFF7CFC00, 0xFFA3A3A3}, {0xFF006400, 0xFF3C3C3C}},
        {9, {2, 2}, {0xFFFF0000, 0xFFA3A3A3}, {0xFF8B0000, 0xFF3C3C3C}},
        {14, {3, 3}, {0xFFFFFF00, 0xFFA3A3A3}, {0xFFEAC401, 0xFF3C3C3C}},
        {7, {1}, {0xFFA3A3A3}, {0xFF3C3C3C}},
        {16, {}, {}, {}},
        {-1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        lamp.SetIntValue(1);
        lamp.ApplyPreset(c.preset);
        EXPECT_EQ(lamp.m_styles, c.styles) << c.preset;
        EXPECT_EQ(lamp.m_colours1, c.colours1) << c.preset;
        EXPECT_EQ(lamp.m_colours2, c.colours2) << c.preset;
        EXPECT_EQ(lamp.m_current, 1) << c.preset; // the index is left alone
    }
}

TEST(StateIndicator, IndexAsValue)
{
    GMbIndicatorState lamp;
    lamp.ApplyPreset(7); // one state
    int first = -1, last = -1, current = -1;
    lamp.SetIntValue(4);
    lamp.GetIntRange(&first, &last, &current);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(current, 4);
    double clamped = -5;
    EXPECT_FALSE(lamp.IsInRange(1, &clamped));
    EXPECT_EQ(clamped, 0);

    lamp.ApplyPreset(1); // two states
    struct Case {
        double v;
        bool inRange;
        double clamped;
    };
    const Case cases[] = {{-0.5, true, 9}, {1.9, true, 9}, {2.0, false, 1}, {-1.0, false, 0}, {1e300, false, 1}};
    for (const Case& c : cases) {
        double out = 9;
        EXPECT_EQ(lamp.IsInRange(c.v, &out), c.inRange) << c.v;
        EXPECT_EQ(out, c.clamped) << c.v;
    }
    lamp.SetValue(1.9);
    EXPECT_EQ(lamp.GetValue(), 1);
    lamp.SetValue(-2.7);
    EXPECT_EQ(lamp.GetValue(), -2);
    lamp.SetValue(1e300); // no overflow in the truncation
    EXPECT_GT(lamp.GetValue(), 1e9);

    lamp.SetIntValue(1);
    double now = -1;
    EXPECT_FALSE(lamp.StepValue(1.9, &now));
    EXPECT_EQ(now, -1);
    EXPECT_TRUE(lamp.StepValue(0.2, &now));
    EXPECT_EQ(now, 0);
    EXPECT_FALSE(lamp.StepValue(std::nan(""), &now));
}

TEST(StateIndicator, DrawsTheCurrentStateWhereItBelongs)
{
    // Whole layer at two sizes: the lamp fills the layer's square; the grey
    // state differs from the lit one at the centre; an index outside the
    // states draws nothing.
    for (const float size : {200.0f, 80.0f}) {
        Gauge gauge(size, size);
        gauge.lamp->ApplyPreset(0); // round lamps, green then grey
        Canvas lit{int(size), int(size)};
        gauge.lamp->Draw(lit.g.get());
        const auto ink = InkOf(lit);
        EXPECT_NEAR(ink.Width(), size, 3) << size;
        EXPECT_NEAR(ink.CentreX(), size / 2, 1.5) << size;
        const int c = int(size / 2);
        const uint32_t litCentre = lit.Raw(c, c);
        gauge.lamp->SetIntValue(1);
        Canvas dark{int(size), int(size)};
        gauge.lamp->Draw(dark.g.get());
        EXPECT_NE(dark.Raw(c, c), litCentre) << size;
        // Green dominates the lit lamp, grey has equal channels.
        EXPECT_GT((litCentre >> 8) & 0xFF, (litCentre >> 16) & 0xFF);
        const uint32_t d = dark.Raw(c, c);
        EXPECT_NEAR(int((d >> 8) & 0xFF), int((d >> 16) & 0xFF), 2);
        gauge.lamp->SetIntValue(2);
        Canvas none{int(size), int(size)};
        gauge.lamp->Draw(none.g.get());
        EXPECT_TRUE(InkOf(none, 0).Empty()) << size;
    }

    // The placement on a 200 x 100 layer: 16 x 16 pixels in the middle.
    Gauge wide(200, 100);
    wide.lamp->m_wholeLayer = 0;
    wide.lamp->ApplyPreset(12); // rectangular lamps fill their square
    Canvas c(200, 100);
    wide.lamp->Draw(c.g.get());
    const auto ink = InkOf(c);
    // 16 units plus the lamp's outline stroke.
    EXPECT_NEAR(ink.Width(), 18, 2);
    EXPECT_NEAR(ink.Height(), 18, 2);
    EXPECT_NEAR(ink.CentreX(), 100, 1);
    EXPECT_NEAR(ink.CentreY(), 50, 1);

    // Vectors out of step (edited from outside) draw nothing rather than
    // reading past a list.
    wide.lamp->m_colours2.pop_back();
    wide.lamp->SetIntValue(1);
    Canvas skew(200, 100);
    wide.lamp->Draw(skew.g.get());
    EXPECT_TRUE(InkOf(skew, 0).Empty());

    // One PNG per lamp style.
    Canvas sheet(400, 100);
    for (int style = 0; style < 4; ++style) {
        GGroupLayerEx layer;
        layer.m_pixelRect = Gdiplus::RectF(float(style * 100 + 5), 5, 90, 90);
        auto* lamp = new GMbIndicatorState();
        lamp->ApplyPreset(style * 4 + 1);
        layer.AppendChild(lamp);
        lamp->Draw(sheet.g.get());
    }
    WriteBitmapPng(*sheet.bitmap, "state-indicator-styles");
}

TEST(StateIndicator, ByteBlockReplacesTheStates)
{
    GMbIndicatorState lamp;
    lamp.m_placement = GaugeV3::Position(5.0f, 20.0f, 30.0f);
    lamp.SetIntValue(1);
    lamp.m_wholeLayer = 0;
    const std::vector<uint8_t> bytes = Store(lamp);

    GMember plain;
    plain.m_typeId = GT_INDICATOR_STATE;
    plain.m_kind = GK_MEMBER;
    plain.m_baseName = L"StateIndicator";
    plain.m_value = 1;
    std::vector<uint8_t> expected = Store(plain);
    auto put = [&](const void* p, size_t n) {
        expected.insert(expected.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    const float rect[4] = {15, 25, 10, 10};
    put(rect, 16);
    const int32_t count = 2;
    put(&count, 4);
    const uint32_t states[6] = {2, 0xFF7CFC00, 0xFF006400, 2, 0xFFA3A3A3, 0xFF3C3C3C};
    put(states, 24);
    const int32_t tail[2] = {1, 0};
    put(tail, 8);
    EXPECT_EQ(bytes, expected);

    // Reading into a lamp of five states leaves the two read.
    GMbIndicatorState five;
    for (int i = 0; i < 3; ++i)
        five.AddState(0, 1, 2);
    Load(five, bytes);
    EXPECT_EQ(five.GetStateCount(), 2);
    EXPECT_EQ(five.m_current, 1);
    EXPECT_EQ(five.m_wholeLayer, 0);
    EXPECT_EQ(Store(five), bytes);

    // Cut short or with a negative count: nothing changes.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        GMbIndicatorState target;
        target.ApplyPreset(7);
        const auto before = Store(target);
        EXPECT_THROW(Load(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), GArchiveException);
        ASSERT_EQ(Store(target), before) << cut;
    }
    std::vector<uint8_t> negative = bytes;
    const int32_t minus = -1;
    std::memcpy(negative.data() + Store(plain).size() + 16, &minus, 4);
    GMbIndicatorState target;
    const auto before = Store(target);
    EXPECT_THROW(Load(target, negative), GArchiveException);
    EXPECT_EQ(Store(target), before);
}

TEST(StateIndicator, CloneAndDisplayEngine)
{
    GMbIndicatorState lamp;
    lamp.ApplyPreset(9);
    std::unique_ptr<GMbIndicatorState> copy(lamp.Clone());
    lamp.ApplyPreset(16);
    EXPECT_EQ(copy->GetStateCount(), 2);
    EXPECT_EQ(copy->m_colours1[0], 0xFFFF0000u);

    // The engine takes a new state at once, whatever the damping, and
    // ignores targets outside the states.
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    display.m_root = model_test::RootWithLayer(&layer);
    auto* live = new GMbIndicatorState();
    live->SetDamping(90);
    display.m_root->AddMember(layer, live);
    display.Build();
    int kind = -1;
    EXPECT_TRUE(CRootDisplay::IsLiveMember(live, &kind));
    EXPECT_EQ(kind, LK_STATE);
    const CString name = live->m_uniqueName;
    GMember* m = display.FindLiveMember(name);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(display.StepValues({{name, 1}}));
    EXPECT_EQ(m->GetValue(), 1);
    EXPECT_TRUE(display.StepValues({}));
    display.StepValues({{name, 7}});
    EXPECT_EQ(m->GetValue(), 1);
}
