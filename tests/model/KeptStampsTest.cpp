// What live elements keep between frames (the stamps of needles, shadows,
// knob parts and linear markers) is made again whenever what it shows
// changes: after each edit a designer can make, in place or by replacing the
// element's state as an edit command does, the next draw equals the draw of a
// copy that keeps nothing yet; and a move alone renders nothing new.

#include "ModelTestSupport.h"

#include "model/Knobs.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "rendering/GFill.h"
#include "tests/rendering/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GGauge;
using painter_test::Canvas;

namespace {

constexpr int kSize = 200;

struct Gauge {
    std::unique_ptr<GDataRoot> root;
    GGroupLayer* layer = nullptr;
    Gauge()
    {
        root = model_test::RootWithLayer(&layer);
        root->SetBounds(0, 0, kSize, kSize);
    }
};

// The element's own draw (or its shadow's) on a white canvas.
std::unique_ptr<Canvas> Picture(GMember& e, bool shadow = false)
{
    auto c = std::make_unique<Canvas>(kSize, kSize);
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    c->g->FillRectangle(&white, 0, 0, kSize, kSize);
    c->g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    if (shadow)
        e.DrawShadow(c->g.get());
    else
        e.Draw(c->g.get());
    return c;
}

int Difference(const Canvas& a, const Canvas& b)
{
    int worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int s = 0; s < 32; s += 8)
                worst = std::max(worst, std::abs(int((a.Raw(x, y) >> s) & 255) - int((b.Raw(x, y) >> s) & 255)));
    return worst;
}

template <class T>
struct Edit {
    const char* what;
    std::function<void(T&, Gauge&)> apply;
};

// For every edit: a fresh element is drawn (its stamps kept), edited, and
// drawn again; that must show the edit and equal a copy that keeps nothing.
template <class T>
void ExpectEveryEditShows(const std::function<T*()>& make, const std::vector<Edit<T>>& edits, bool shadow = false)
{
    for (const Edit<T>& edit : edits) {
        Gauge gauge;
        T* e = make();
        gauge.root->AddMember(gauge.layer, e);
        e->SetValue(30);
        std::unique_ptr<Canvas> before = Picture(*e, shadow);
        edit.apply(*e, gauge);
        std::unique_ptr<Canvas> after = Picture(*e, shadow);
        std::unique_ptr<T> fresh(e->Clone());
        std::unique_ptr<Canvas> expected = Picture(*fresh, shadow);
        EXPECT_GT(Difference(*before, *expected), 8) << edit.what << ": the edit changes the look";
        EXPECT_EQ(Difference(*after, *expected), 0) << edit.what;
    }
}

GMemberNeedleRound* NewNeedle()
{
    auto* n = new GMemberNeedleRound();
    n->ApplyPreset(1);
    n->m_width = 8;
    n->m_shadow.m_enabled = 1;
    n->m_shadow.m_color = 0xC0404040;
    n->m_shadow.m_dx = n->m_shadow.m_dy = 2;
    return n;
}

} // namespace

TEST(KeptStamps, NeedleShowsEveryEditOnTheNextDraw)
{
    using N = GMemberNeedleRound;
    ExpectEveryEditShows<N>(NewNeedle, {
        {"fill colour", [](N& n, Gauge&) { n.m_fill.m_color2 = 0xFF00A000; }},
        {"fill type", [](N& n, Gauge&) { n.m_fill.m_fillType = GaugeV3::FILL_SOLID; }},
        {"border colour", [](N& n, Gauge&) { n.m_border.m_color = 0xFF0000FF; }},
        {"border width", [](N& n, Gauge&) { n.m_border.m_width = 1.5f; }},
        {"style", [](N& n, Gauge&) { n.SetStyle(NS_RECT); }},
        {"width", [](N& n, Gauge&) { n.m_width = 14; }},
        {"length", [](N& n, Gauge&) { n.m_length = 25; }},
        {"layer size", [](N&, Gauge& g) { g.layer->m_rect = Gdiplus::RectF(10, 10, 60, 60); }},
        {"gauge size", [](N&, Gauge& g) { g.root->SetBounds(0, 0, kSize / 2, kSize / 2); }},
        {"state replaced", [](N& n, Gauge&) {
             N edited(n);
             edited.m_fill.m_color1 = 0xFF202020;
             edited.m_width = 12;
             n = edited; // as an edit command writes its snapshot
         }},
    });
}

TEST(KeptStamps, ShadowShowsItsColourOffsetAndTheNeedlesShape)
{
    using N = GMemberNeedleRound;
    ExpectEveryEditShows<N>(NewNeedle,
                            {
                                {"shadow colour", [](N& n, Gauge&) { n.m_shadow.m_color = 0xFF2040C0; }},
                                {"shadow offset", [](N& n, Gauge&) { n.m_shadow.m_dx = -3; }},
                                {"needle width", [](N& n, Gauge&) { n.m_width = 16; }},
                                {"needle style", [](N& n, Gauge&) { n.SetStyle(NS_TRAPEZOID); }},
                            },
                            true);
}

TEST(KeptStamps, KnobPartsShowEveryEdit)
{
    using K = GMbKnob;
    auto make = [] {
        auto* k = new GMbKnob();
        k->ApplyPreset(0);
        return k;
    };
    ExpectEveryEditShows<K>(make, {
        {"body fill", [](K& k, Gauge&) { k.m_body.m_fill.m_color2 = 0xFFC02020; }},
        {"body border", [](K& k, Gauge&) { k.m_body.m_border.m_color = 0xFF00C000; }},
        {"inner disc fill", [](K& k, Gauge&) { k.m_inner.m_fill.m_color1 = 0xFF2020C0; }},
        {"handle fill", [](K& k, Gauge&) { k.m_handle.m_fill.m_color1 = 0xFFC0C000; }},
        {"size", [](K& k, Gauge&) { k.m_size = 22; }},
        {"style", [](K& k, Gauge&) { k.ApplyPreset(1); }},
        {"layer size", [](K&, Gauge& g) { g.layer->m_rect = Gdiplus::RectF(0, 0, 50, 50); }},
    });
}

TEST(KeptStamps, LinearMarkerShowsEveryEdit)
{
    using M = GMemberNeedleMarkerLine;
    auto make = [] {
        auto* m = new GMemberNeedleMarkerLine();
        m->ApplyPreset(0);
        m->m_width = 8;
        m->m_length = 12;
        return m;
    };
    ExpectEveryEditShows<M>(make, {
        {"fill colour", [](M& m, Gauge&) { m.m_fill.m_color1 = 0xFF00A0A0; }},
        {"style", [](M& m, Gauge&) { m.SetStyle(MS_RECT); }},
        {"length", [](M& m, Gauge&) { m.m_length = 30; }},
        {"vertical layer", [](M&, Gauge& g) { g.layer->m_orientation = 1; }},
    });
}

TEST(KeptStamps, AMoveAloneRendersNoNewStamp)
{
    Gauge gauge;
    auto* needle = NewNeedle();
    gauge.root->AddMember(gauge.layer, needle);
    auto* knob = new GMbKnob();
    knob->ApplyPreset(1);
    gauge.root->AddMember(gauge.layer, knob);
    for (double v : {10.0, 55.0, 90.0}) {
        needle->SetValue(v);
        knob->SetValue(v);
        Picture(*needle);
        Picture(*needle, true);
        Picture(*knob);
    }
    EXPECT_EQ(needle->m_stamp.RenderCount(), 1);
    EXPECT_EQ(needle->m_shadowStamp.RenderCount(), 1);
    EXPECT_EQ(knob->m_body.m_stamp.RenderCount(), 1);
    EXPECT_EQ(knob->m_inner.m_stamp.RenderCount(), 1);
    EXPECT_EQ(knob->m_handle.m_stamp.RenderCount(), 1);
}

namespace {

// A knob whose parts a test can draw one by one.
struct OpenKnob : GMbKnob {
    using GMbKnob::PrepareParts;
};

} // namespace

// The knob skips what lies under its inner disc's opaque middle; the picture
// must be the one its parts give drawn one after the other, to the bit, also
// where the disc lets the body show through.
TEST(KeptStamps, KnobLooksAsItsPartsDrawnOneByOne)
{
    struct Case {
        const char* what;
        int preset;
        Gdiplus::ARGB inner1, inner2; // 0: the preset's own
    };
    const Case cases[] = {
        {"preset 0", 0, 0, 0},
        {"preset 1 (handle between)", 1, 0, 0},
        {"preset 2", 2, 0, 0},
        {"translucent inner disc", 0, 0x80FFFFFF, 0x80FFFFFF},
        {"inner disc fading out", 1, 0xFF056798, 0x200485C6},
    };
    for (const Case& c : cases) {
        for (double value : {0.0, 37.3, 50.0, 100.0}) {
            Gauge gauge;
            auto* knob = new OpenKnob();
            knob->ApplyPreset(c.preset);
            if (c.inner1) {
                knob->m_inner.m_fill.m_color1 = c.inner1;
                knob->m_inner.m_fill.m_color2 = c.inner2;
            }
            gauge.root->AddMember(gauge.layer, knob);
            knob->SetValue(value);
            std::unique_ptr<Canvas> whole = Picture(*knob);
            auto parts = std::make_unique<Canvas>(kSize, kSize);
            Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
            parts->g->FillRectangle(&white, 0, 0, kSize, kSize);
            parts->g->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            for (GMember* part : knob->PrepareParts())
                part->Draw(parts->g.get());
            EXPECT_EQ(Difference(*whole, *parts), 0) << c.what << " at " << value;
        }
    }
}
