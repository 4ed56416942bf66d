// Range bands: the stretch of the scale each extent kind covers, what the
// bands draw at two sizes, the band outlines of the linear styles, presets,
// byte blocks and copies.

#include "ModelTestSupport.h"

#include "model/RangeBands.h"
#include "rendering/GPaintLinearBar.h"
#include "rendering/ShapesDial.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Append;
using model_test::DialPoint;
using model_test::ExpectCutsChangeNothing;
using model_test::Gauge;
using model_test::Load;
using model_test::Store;

namespace {

// The coordinates are truncated, so a probe reads the one pixel that holds the point. Probes
// therefore keep at least a pixel or so away from a band's edges.
int AlphaAt(const Canvas& c, Gdiplus::PointF p) { return c.Alpha(int(p.X), int(p.Y)); }

// Only the fill type and first colour are written; the other fill fields keep their values. With
// one flat colour a probe can compare against a single known value.
void SolidFill(FillHelper& fill, Gdiplus::ARGB colour)
{
    fill.m_fillType = 0;
    fill.m_color1 = colour;
}

} // namespace

// One band is reused for the whole table, so each case sets all seven extent fields and nothing is
// left over from the case before. The fields of the other kinds hold values that would give a
// different result if the wrong ones were read.
TEST(RangeBands, CircularExtentOfEveryKind)
{
    struct Case {
        const char* what;
        int kind;
        double percentStart, percentLength, angleStart, angleLength, valueStart, valueLength;
        // Expected start and end in degrees. The end is start plus length and isn't wrapped at
        // 360, which is why values such as 630 or -350 appear.
        double a0, a1;
    };
    // Layer: start 30, sweep 300, minimum 0, span 100.
    const Case cases[] = {
        {"whole dial", RK_WHOLE_DIAL, 80, 20, 30, 300, 80, 20, 30, 330},
        {"percent", RK_PERCENT, 80, 20, 30, 300, 80, 20, 270, 330},
        {"angles", RK_ANGLES, 80, 20, 45, 90, 80, 20, 45, 135},
        {"values as percent", RK_VALUES, 80, 20, 30, 300, 80, 20, 270, 330},
        {"values cut to one turn", RK_VALUES, 80, 20, 30, 300, 80, 500, 270, 630},
        {"values below the range", RK_VALUES, 80, 20, 30, 300, -50, 20, -120, -60},
        {"angles cut to one turn", RK_ANGLES, 80, 20, 10, 500, 0, 0, 10, 370},
        {"backwards cut to one turn", RK_ANGLES, 80, 20, 10, -400, 0, 0, 10, -350},
        {"percent cut to one turn", RK_PERCENT, 0, 150, 30, 300, 0, 0, 30, 390},
        {"unknown kind", 7, 80, 20, 30, 300, 80, 20, 0, 0},
    };
    Gauge gauge;
    auto* band = gauge.Add(new GMbRangeCircularAdom());
    for (const Case& c : cases) {
        band->m_rangeKind = c.kind;
        band->m_percentStart = c.percentStart;
        band->m_percentLength = c.percentLength;
        band->m_angleStart = c.angleStart;
        band->m_angleLength = c.angleLength;
        band->m_valueStart = c.valueStart;
        band->m_valueLength = c.valueLength;
        std::unique_ptr<GaugeV3::GShapeRange> shape(band->CreateRangeShape());
        // An unknown kind still yields a shape, with both angles 0. Null is kept for bands without
        // a layer or with an unusable value span.
        ASSERT_NE(shape, nullptr) << c.what;
        EXPECT_NEAR(shape->m_startAngle, c.a0, 1e-4) << c.what;
        EXPECT_NEAR(shape->m_endAngle, c.a1, 1e-4) << c.what;
        Canvas canvas(200, 200);
        band->Draw(canvas.g.get()); // every extent draws without fault, a zero one included
        // With equal angles only the absence of a fault is checked; nothing is claimed about ink.
        if (c.a0 != c.a1) {
            EXPECT_FALSE(InkOf(canvas).Empty()) << c.what;
        }
    }

    // The adorned round band has its own numbering and fields.
    struct OwnCase {
        int kind;
        double a0, a1;
    };
    auto* own = gauge.Add(new GMemberRangeRoundAdom());
    own->m_startAngle = 60;
    own->m_sweep = 90;
    own->m_valueStart = 50;
    own->m_valueLength = 200;
    // Kind 2 reads the value fields: 50 of 100 gives 30 + 150 = 180, and the length of 200 would
    // be 600 degrees, so it is cut to 360 and ends at 540. Kind 1 adds the sweep to the start
    // angle, 60 + 90 = 150. Kind 3 is outside the numbering and gives zero angles.
    for (const OwnCase& c : {OwnCase{0, 30, 330}, OwnCase{1, 60, 150}, OwnCase{2, 180, 540}, OwnCase{3, 0, 0}}) {
        own->m_bandKind = c.kind;
        std::unique_ptr<GaugeV3::GShapeRange> shape(own->CreateRangeShape());
        ASSERT_NE(shape, nullptr) << c.kind;
        EXPECT_NEAR(shape->m_startAngle, c.a0, 1e-4) << c.kind;
        EXPECT_NEAR(shape->m_endAngle, c.a1, 1e-4) << c.kind;
    }
}

TEST(RangeBands, DefaultsAndPixelSizes)
{
    // 200 x 200: unit 2.
    Gauge gauge;
    auto* colour = gauge.Add(new GMbRangeCircularAdom());
    auto* background = gauge.Add(new GMemberRangeRound());
    std::unique_ptr<GaugeV3::GShapeRange> a(colour->CreateRangeShape());
    // The default extent is 80 % to 100 % of the sweep: 30 + 240 = 270 up to 330.
    EXPECT_EQ(a->m_startAngle, 270);
    EXPECT_EQ(a->m_endAngle, 330);
    // Widths in the shape are pixels, while the band holds grid units: at unit 2, 8 units become
    // 16 px and 10 units become 20 px.
    EXPECT_EQ(a->m_startWidth, 16);
    EXPECT_EQ(a->m_endWidth, 20);
    EXPECT_EQ(a->m_alignment, 0);
    EXPECT_EQ(a->Width, 200);
    std::unique_ptr<GaugeV3::GShapeRange> b(background->CreateRangeShape());
    EXPECT_EQ(b->m_startAngle, 30);
    EXPECT_EQ(b->m_endAngle, 330);
    EXPECT_EQ(b->m_startWidth, 16);
    EXPECT_EQ(b->m_endWidth, 16);
    EXPECT_EQ(b->m_alignment, 1);
    EXPECT_EQ(background->m_baseName, CString(L"圆表刻度背景"));
    EXPECT_EQ(colour->m_baseName, CString(L"色带"));
    // The background covers 30 to 330 although its percent start is 80. The fields of the kinds
    // not in use keep their defaults and take effect only once the kind is changed.
    EXPECT_EQ(background->m_percentStart, 80);
    EXPECT_EQ(background->m_valueLength, 100);

    // Without a layer there is no sweep, value range or pixel rectangle to compute from, so the
    // shape and path are null and Draw has to cope with that by leaving the canvas blank.
    GMbRangeCircularAdom loose;
    EXPECT_EQ(loose.CreateRangeShape(), nullptr);
    EXPECT_EQ(loose.CreatePath(), nullptr);
    Canvas canvas(50, 50);
    loose.Draw(canvas.g.get());
    EXPECT_TRUE(InkOf(canvas).Empty());
}

TEST(RangeBands, CircularBandDrawsInsideCentredOrOutsideItsCircle)
{
    // The band lies 30 .. 330 degrees, 10 grid units thick about a circle of
    // radius 40: probe straight up (180) across the band and beside it.
    struct Case {
        float size;
        // With radius 40 and thickness 10, alignment 0 puts the band inside the circle (30 to 40),
        // 1 centres it on the circle (35 to 45) and 2 puts it outside (40 to 50).
        int alignment;
        double inner, outer; // in grid units from the centre
    };
    const Case cases[] = {{200, 0, 30, 40}, {200, 1, 35, 45}, {200, 2, 40, 50}, {400, 0, 30, 40}, {400, 2, 40, 50}};
    for (const Case& c : cases) {
        Gauge gauge(c.size, c.size);
        auto* band = gauge.Add(new GMemberRangeRound());
        band->m_radius = 40;
        // Equal widths at both ends keep the thickness constant, so one pair of radii describes
        // the band at any angle it covers.
        band->m_startWidth = band->m_endWidth = 10;
        band->m_edgeAlignment = c.alignment;
        band->m_border.m_style = 5;
        SolidFill(band->m_fill, 0xFF00A000);
        Canvas canvas(int(c.size), int(c.size));
        band->Draw(canvas.g.get());
        const double u = c.size / 100, mid = c.size / 2;
        // The probes lie one grid unit within either edge. At size 200 with alignment 0, u is 2,
        // so they are at (30 + 1) * 2 = 62 and (40 - 1) * 2 = 78 px from the centre.
        const double inside = (c.inner + 1) * u, outside = (c.outer - 1) * u;
        EXPECT_TRUE(canvas.Is(int(mid), int(mid - (c.inner + c.outer) / 2 * u), 0xFF00A000, 10)) << c.size;
        EXPECT_GT(AlphaAt(canvas, DialPoint(180, inside, mid, mid)), 200) << c.alignment;
        EXPECT_GT(AlphaAt(canvas, DialPoint(180, outside, mid, mid)), 200) << c.alignment;
        // Two units beyond the inner edge, far enough that a softened edge pixel can't reach the
        // probe: (30 - 2) * 2 = 56 px in the first case.
        EXPECT_EQ(AlphaAt(canvas, DialPoint(180, (c.inner - 2) * u, mid, mid)), 0) << c.alignment;
        EXPECT_EQ(AlphaAt(canvas, DialPoint(180, (c.outer + 2) * u, mid, mid)), 0) << c.alignment;
        // Angle 0 points straight down and lies in the stretch between 330 and 30 that the sweep
        // leaves open. The radius is mid-band, so only the angle can keep this pixel empty.
        EXPECT_EQ(AlphaAt(canvas, DialPoint(0, (c.inner + c.outer) / 2 * u, mid, mid)), 0) << "the gap below";

        // The hit outline is the same band.
        std::unique_ptr<Gdiplus::Region> region(band->CreateRegion());
        ASSERT_NE(region, nullptr);
        // At the same mid-band radius, 300 is within 30 to 330 and 10 is not, so the region has to
        // follow the sweep and not be a full ring.
        EXPECT_TRUE(region->IsVisible(DialPoint(300, (c.inner + c.outer) / 2 * u, mid, mid)));
        EXPECT_FALSE(region->IsVisible(DialPoint(10, (c.inner + c.outer) / 2 * u, mid, mid)));
    }
}

TEST(RangeBands, TaperedColourBandAndDrawingState)
{
    Gauge gauge;
    auto* band = gauge.Add(new GMbRangeCircularAdom());
    band->m_border.m_style = 5;
    SolidFill(band->m_fill, 0xFFFF0000);
    Canvas canvas(200, 200);
    // Gives the canvas a known mode before drawing, so that the check after Draw can tell whether
    // the caller's graphics state came back unchanged.
    canvas.g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    band->Draw(canvas.g.get());
    EXPECT_EQ(canvas.g->GetSmoothingMode(), Gdiplus::SmoothingModeNone) << "the smoothing mode is restored";
    // 16 px thick at 270 and 20 px at 330, hanging inside the rim (r = 100).
    EXPECT_GT(AlphaAt(canvas, DialPoint(272, 86)), 200);
    EXPECT_EQ(AlphaAt(canvas, DialPoint(272, 80)), 0);
    // The rim is at 100 px, so a band of constant 16 px would reach in only to 84. Ink at 82 near
    // the end angle proves that the thickness grows along the band.
    EXPECT_GT(AlphaAt(canvas, DialPoint(328, 82)), 200);
    // 95 px is well within the band's thickness, so an empty pixel here can only come from the
    // start angle of 270.
    EXPECT_EQ(AlphaAt(canvas, DialPoint(260, 95)), 0) << "before the start angle";
    EXPECT_TRUE(canvas.Is(int(DialPoint(300, 92).X), int(DialPoint(300, 92).Y), 0xFFFF0000, 10));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-range-circular"));
}

// Mapping a value to an angle divides by the layer's value span. Both band classes must turn an
// unusable quotient into null results and an empty drawing instead of passing it on to GDI+.
TEST(RangeBands, ZeroValueSpanGivesNoBand)
{
    Gauge gauge;
    gauge.layer->m_valueSpan = 0;
    auto* band = gauge.Add(new GMbRangeCircularAdom());
    band->m_rangeKind = RK_VALUES;
    auto* own = gauge.Add(new GMemberRangeRoundAdom());
    own->m_bandKind = 2;
    // The casts give both bands one element type for the list. The calls then go through the
    // GMember base, the way code that knows only members would reach them.
    for (GMember* m : {static_cast<GMember*>(band), static_cast<GMember*>(own)}) {
        EXPECT_EQ(m->CreatePath(), nullptr);
        EXPECT_EQ(m->CreateRegion(), nullptr);
        Canvas canvas(200, 200);
        m->Draw(canvas.g.get());
        EXPECT_TRUE(InkOf(canvas).Empty());
    }
    EXPECT_EQ(band->CreateRangeShape(), nullptr);
    EXPECT_EQ(own->CreateRangeShape(), nullptr);
    // A span so small that the start lies beyond any dial: no band either.
    gauge.layer->m_valueSpan = 1e-300;
    // The start must not be 0 here, since 0 divided by any span stays 0. 50 / 1e-300 * 300 is
    // about 1.5e304: still finite as a double, so a check for zero or infinity alone wouldn't
    // catch it, but far beyond what a float angle can hold.
    own->m_valueStart = 50;
    std::unique_ptr<Gdiplus::GraphicsPath> tiny(own->CreatePath());
    EXPECT_EQ(band->CreateRangeShape(), nullptr);
    EXPECT_EQ(tiny, nullptr);
    // The other kinds do not depend on the span.
    band->m_rangeKind = RK_PERCENT;
    // The span is still 1e-300 at this point; a percentage is taken of the sweep directly, so the
    // path exists again.
    std::unique_ptr<Gdiplus::GraphicsPath> path(band->CreatePath());
    EXPECT_NE(path, nullptr);
}

TEST(RangeBands, LinearExtentAlongTheTrack)
{
    struct Case {
        int kind;
        double percentStart, percentLength;
        // Both are in units of a track 360 long, whatever the pixel size: 60 % gives 216 and 20 %
        // gives 72.
        double position, length;
    };
    // The length is cut to 360 by itself, not to what is left of the track: 50 % with 150 % starts
    // at 180 and is still 360 long. A start below zero moves to 0 without shortening the band, so
    // -10 % with 20 % keeps its 72 units. Angles and values have no meaning on a linear track and
    // give 0 and 0.
    const Case cases[] = {
        {RK_WHOLE_DIAL, 80, 20, 0, 360}, {RK_PERCENT, 60, 20, 216, 72},  {RK_PERCENT, 50, 150, 180, 360},
        {RK_PERCENT, -10, 20, 0, 72},    {RK_ANGLES, 60, 20, 0, 0},      {RK_VALUES, 60, 20, 0, 0},
    };
    Gauge gauge;
    auto* band = gauge.Add(new GMemberRangeLinearAdom());
    for (const Case& c : cases) {
        band->m_rangeKind = c.kind;
        band->m_percentStart = c.percentStart;
        band->m_percentLength = c.percentLength;
        std::unique_ptr<GaugeV3::GPaintLinearBarH> painter(band->CreateLinearPainter());
        // A kind without a linear meaning still gets a painter, one with a zero length. Only a
        // band without a layer gets null, as the checks after the loop show.
        ASSERT_NE(painter, nullptr);
        EXPECT_NEAR(painter->m_start, c.position, 1e-4) << c.kind << " " << c.percentStart;
        // The painter takes the band as a single bar: its start position, and one value that is
        // the length.
        ASSERT_EQ(painter->m_values.size(), 1u);
        EXPECT_NEAR(painter->m_values[0], c.length, 1e-4) << c.kind << " " << c.percentLength;
    }
    GMemberRangeLinearAdom loose;
    EXPECT_EQ(loose.CreateLinearPainter(), nullptr);
    EXPECT_EQ(loose.CreatePath(), nullptr);
}

TEST(RangeBands, LinearBandDrawsItsShareOfEitherTrack)
{
    // 60 % .. 80 % of the track, 10 grid units thick on the middle line.
    struct Case {
        float w, h;
        int orientation;
    };
    // The second case doubles the size to show that the band scales with the layer; the third
    // keeps the first size and turns the track upright.
    for (const Case& c : {Case{200, 200, 0}, Case{400, 400, 0}, Case{200, 200, 2}}) {
        Gauge gauge(c.w, c.h);
        gauge.layer->m_orientation = c.orientation;
        auto* band = gauge.Add(new GMemberRangeLinearRect());
        band->m_rangeKind = RK_PERCENT;
        band->m_percentStart = 60;
        band->m_percentLength = 20;
        band->m_startWidth = 10;
        band->m_border.m_style = 5;
        SolidFill(band->m_fill, 0xFF0000FF);
        Canvas canvas(int(c.w), int(c.h));
        band->Draw(canvas.g.get());
        // The threshold of 128 leaves out faint edge pixels, which would otherwise widen the
        // measured box.
        const auto ink = InkOf(canvas, 128);
        const float u = c.w / 100;
        if (c.orientation == 0) {
            EXPECT_NEAR(ink.minX, 60 * u, 1) << c.w;
            // maxX is the last inked pixel, so one is added to get the edge. At 200 px the band
            // runs from 120 to 160, at 400 px from 240 to 320.
            EXPECT_NEAR(ink.maxX + 1, 80 * u, 1) << c.w;
            EXPECT_NEAR(ink.Height(), 10 * u, 1) << c.w;
            EXPECT_NEAR(ink.CentreY(), 50 * u, 1) << c.w;
        } else {
            // An upright track counts from the bottom, so 60 % to 80 % lies between 40 % and 20 %
            // of the height measured from the top: y 80 down to 40 at 200 px.
            EXPECT_NEAR(ink.maxY + 1, 40 * u, 1) << "from the bottom up";
            EXPECT_NEAR(ink.minY, 20 * u, 1);
            EXPECT_NEAR(ink.Width(), 10 * u, 1);
        }
    }

    // The hit outline is the bar painter's: the band's outline placed over
    // the full 360 units from its start, so it runs on past the band's end.
    {
        Gauge gauge;
        gauge.layer->m_orientation = 0;
        auto* band = gauge.Add(new GMemberRangeLinearAdom());
        band->m_percentStart = 20;
        band->m_percentLength = 20;
        std::unique_ptr<Gdiplus::Region> region(band->CreateRegion());
        ASSERT_NE(region, nullptr);
        // The band itself covers x 40 to 80, that is 20 % to 40 % of 200 px. 60 is inside it, 150
        // is past its end but still in the outline, and 30 lies before the start.
        EXPECT_TRUE(region->IsVisible(Gdiplus::PointF(60, 100)));
        EXPECT_TRUE(region->IsVisible(Gdiplus::PointF(150, 100)));
        EXPECT_FALSE(region->IsVisible(Gdiplus::PointF(30, 100)));
    }

    // Kinds without a linear meaning draw a band of zero length: nothing.
    Gauge gauge;
    auto* band = gauge.Add(new GMemberRangeLinearAdom());
    band->m_rangeKind = RK_ANGLES;
    band->m_border.m_style = 5;
    Canvas canvas(200, 200);
    band->Draw(canvas.g.get());
    EXPECT_TRUE(InkOf(canvas, 128).Empty());
}

TEST(RangeBands, LinearOutlineStyles)
{
    GMemberRangeLinearAdom band;
    GMemberRangeLinearRect rect;
    struct Case {
        int style, outline;
    };
    // The band's style numbers differ from the shape's own: 1 becomes 2, 2 becomes 6 and 3 becomes
    // 8. Numbers outside 0 to 4, negative ones included, fall back to outline 0.
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 6}, Case{3, 8}, Case{4, 4}, Case{7, 0}, Case{-10, 0}}) {
        std::unique_ptr<GaugeV3::GShape> shape(band.CreateShape(c.style));
        auto* range = dynamic_cast<GaugeV3::GShapeLinearRange*>(shape.get());
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->m_style, c.outline) << c.style;
        EXPECT_NE(range->m_horizontal, 0);
        // The rectangular class ignores the style passed in and yields outline 4 for all of these,
        // the same outline the other class gives for style 4.
        std::unique_ptr<GaugeV3::GShape> fixed(rect.CreateShape(c.style));
        EXPECT_EQ(static_cast<GaugeV3::GShapeLinearRange*>(fixed.get())->m_style, 4) << c.style;
    }
    EXPECT_EQ(band.GetStyleCount(), 5);
    EXPECT_EQ(rect.GetStyleCount(), 1);

    // The curved outline leaves the corner of the band's start empty; the
    // style goes through Draw as a virtual call.
    Gauge gauge;
    gauge.layer->m_orientation = 0;
    auto* curved = gauge.Add(new GMemberRangeLinearAdom());
    curved->m_rangeKind = RK_WHOLE_DIAL;
    // 20 grid units are 40 px here, so the band spans y 80 to 120 about the middle line. The
    // probes at y 82 sit just below its upper edge, and y 115 is near the lower one.
    curved->m_startWidth = 20;
    curved->m_border.m_style = 5;
    SolidFill(curved->m_fill, 0xFF000000);
    Canvas canvas(200, 200);
    curved->Draw(canvas.g.get());
    EXPECT_EQ(canvas.Alpha(3, 82), 0) << "style 0 rises from the middle line at the start";
    EXPECT_GT(canvas.Alpha(196, 82), 200) << "and covers the whole thickness at the end";
    EXPECT_GT(canvas.Alpha(100, 115), 200);
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-range-linear"));
}

TEST(RangeBands, Presets)
{
    GMbRangeCircularAdom colour;
    // Preset 3 comes before preset 0 on purpose: it sets the width to 1.0, so the later check can
    // tell that row 0 doesn't write a width.
    colour.ApplyPreset(3);
    EXPECT_EQ(colour.m_border.m_style, 5);
    EXPECT_EQ(colour.m_fill.m_fillType, 0);
    EXPECT_EQ(colour.m_fill.m_color1, 0x96000000u);
    EXPECT_EQ(colour.m_startWidth, 1.0);
    colour.ApplyPreset(0);
    EXPECT_EQ(colour.m_fill.m_fillType, 3);
    EXPECT_EQ(colour.m_fill.m_color2, 0xFF00FF00u);
    EXPECT_EQ(colour.m_startWidth, 1.0) << "row 0 leaves the width";
    // Presets 0 to 7 are valid for this class. Comparing the whole byte form shows that an index
    // just past either end leaves all stored settings alone, not just the ones checked above.
    const std::vector<uint8_t> before = Store(colour);
    colour.ApplyPreset(8);
    colour.ApplyPreset(-1);
    EXPECT_EQ(Store(colour), before);

    GMemberRangeRoundAdom own;
    own.ApplyPreset(5);
    EXPECT_EQ(own.m_fill.m_fillType, 3);
    EXPECT_EQ(own.m_startWidth, 5.0);

    GMemberRangeLinearAdom linear;
    linear.ApplyPreset(5);
    EXPECT_EQ(linear.m_fill.m_fillType, 1) << "the linear band's gradient runs along it";
    EXPECT_EQ(linear.m_fill.m_color1, 0xFFFFFF00u);
    EXPECT_EQ(linear.m_startWidth, 8.0);

    GMemberRangeRound background;
    // The background's default alignment is already 1, so it is moved to 0 first; otherwise the
    // check below would pass even if the preset didn't set it.
    background.m_edgeAlignment = 0;
    background.ApplyPreset(0);
    EXPECT_EQ(background.m_border.m_width, 0.2f);
    EXPECT_EQ(background.m_fill.m_color1, 0x2D000000u);
    EXPECT_EQ(background.m_edgeAlignment, 1);
    background.ApplyPreset(4);
    EXPECT_EQ(background.m_border.m_width, 0.1f);
    EXPECT_EQ(background.m_startWidth, 2.3);
    // This preset writes both widths, so the background band keeps a constant thickness from start
    // to end.
    EXPECT_EQ(background.m_endWidth, 2.3);
    EXPECT_EQ(background.GetPresetCount(), 6);

    // The linear track offers the same number of presets as the round background, but preset 4
    // gives it only a look: the 2.3 width is not applied.
    GMemberRangeLinearRect track;
    track.ApplyPreset(4);
    EXPECT_EQ(track.m_startWidth, 8.0) << "the widths belong to the circular row only";
    EXPECT_EQ(track.m_fill.m_color1, 0xFFFFFFFFu);
    EXPECT_EQ(track.GetPresetCount(), 6);
}

// The expected block is put together by hand, so a change to field order or type shows up even if
// reading and writing were changed together and still agreed with each other.
TEST(RangeBands, CircularByteBlock)
{
    GMbRangeCircularAdom band;
    band.m_rangeKind = RK_ANGLES;
    band.m_angleStart = 12;
    band.m_startWidth = 3;
    band.m_radius = 44;
    band.m_endWidth = 5;
    band.m_edgeAlignment = 2;
    band.m_value = 7;

    GArchive head;
    head.m_storing = 1;
    // The qualified call bypasses the override and writes only the base class part. Its length is
    // used further down as the offset where the band's own fields begin.
    band.GMember::Serialize(head);
    std::vector<uint8_t> expected = head.m_bytes;
    Append<int32_t>(expected, RK_ANGLES);
    // Start and length pairs for percent, angle and value, in that order. The 12 is the angle
    // start set above; the rest are defaults.
    for (double d : {80.0, 20.0, 12.0, 300.0, 80.0, 20.0})
        Append(expected, d);
    GArchive settings;
    settings.m_storing = 1;
    // Border goes before fill; the reader has no markers to go by, so the order is part of the
    // format.
    band.m_border.Serialize(settings);
    band.m_fill.Serialize(settings);
    expected.insert(expected.end(), settings.m_bytes.begin(), settings.m_bytes.end());
    // Start width, radius, end width: the end width comes after the radius, not next to the start
    // width.
    for (double d : {3.0, 44.0, 5.0})
        Append(expected, d);
    Append<int32_t>(expected, 2);
    const std::vector<uint8_t> bytes = Store(band);
    EXPECT_EQ(bytes, expected);

    GMemberRangeRound copy;
    Load(copy, bytes);
    // Loading a block written by another class doesn't replace the object's type id. That is why
    // the id is set by hand below before the two byte forms can be compared.
    EXPECT_EQ(copy.m_typeId, GT_RANGE_ROUND);
    EXPECT_EQ(copy.m_rangeKind, RK_ANGLES);
    EXPECT_EQ(copy.m_radius, 44);
    EXPECT_EQ(copy.m_edgeAlignment, 2);
    copy.m_typeId = GT_RANGE_CIRCULAR_ADOM;
    copy.m_baseName = band.m_baseName;
    EXPECT_EQ(Store(copy), bytes);

    // A version-1 block has no extent: the band keeps its own.
    std::vector<uint8_t> v1 = bytes;
    const size_t versionAt = 4; // after the type id
    v1[versionAt] = 1;
    // The extent takes 52 bytes: 4 for the kind and 6 * 8 for the doubles. It directly follows the
    // base part, so removing it there leaves border, fill and sizes in place.
    v1.erase(v1.begin() + std::ptrdiff_t(head.m_bytes.size()), v1.begin() + std::ptrdiff_t(head.m_bytes.size() + 52));
    GMbRangeCircularAdom old;
    // 10 differs from the default of 80, so the check can tell a kept value from one that was
    // reset.
    old.m_percentStart = 10;
    Load(old, v1);
    EXPECT_EQ(old.m_rangeKind, RK_PERCENT);
    EXPECT_EQ(old.m_percentStart, 10);
    // The radius is stored after the gap, so a correct 44 shows that the reader skipped the extent
    // without losing its place.
    EXPECT_EQ(old.m_radius, 44);

    GMbRangeCircularAdom target;
    ExpectCutsChangeNothing(target, bytes);
    std::vector<uint8_t> bad = bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The radius sits 20 bytes before the end: 4 for the alignment, 8 for the end width and 8 for
    // the radius itself.
    std::memcpy(bad.data() + bad.size() - 4 - 16, &nan, 8);
    EXPECT_THROW(Load(target, bad), GArchiveException);
    const double huge = 1e300; // a radius beyond any gauge
    std::memcpy(bad.data() + bad.size() - 4 - 16, &huge, 8);
    EXPECT_THROW(Load(target, bad), GArchiveException);
    // 50 is the default. Both loads threw at a field in the middle of the block, and the object
    // still holds its old radius, so a rejected value doesn't reach it.
    EXPECT_EQ(target.m_radius, 50);
}

TEST(RangeBands, LinearAndAdornedByteBlocks)
{
    GMemberRangeLinearAdom linear;
    linear.m_percentLength = 33;
    linear.m_startWidth = 4;
    linear.m_offset = 1.5;
    linear.m_endWidth = 6;
    linear.m_anchorMode = 2;
    linear.SetStyle(3);
    GArchive head;
    head.m_storing = 1;
    linear.GMember::Serialize(head);
    // The shared parts are taken from the class's own helpers in the order base, extent, settings;
    // only the tail of widths, offset and anchor mode is spelled out by hand.
    linear.SerializeRange(head);
    linear.SerializeSettings(head);
    std::vector<uint8_t> expected = head.m_bytes;
    for (double d : {4.0, 1.5, 6.0})
        Append(expected, d);
    Append<int32_t>(expected, 2);
    const std::vector<uint8_t> bytes = Store(linear);
    EXPECT_EQ(bytes, expected);
    GMemberRangeLinearRect rect;
    Load(rect, bytes);
    EXPECT_EQ(rect.m_percentLength, 33);
    // The style is read back as stored, although this class draws outline 4 for any style. Storing
    // it again therefore doesn't lose the number.
    EXPECT_EQ(rect.m_style, 3);
    EXPECT_EQ(rect.m_offset, 1.5);
    EXPECT_EQ(rect.m_typeId, GT_RANGE_LINEAR_RECT);
    GMemberRangeLinearAdom target;
    ExpectCutsChangeNothing(target, bytes);

    GMemberRangeRoundAdom own;
    // The doubles get seven different values, so two of them swapped in the byte order would be
    // noticed.
    own.m_startWidth = 1;
    own.m_radius = 2;
    own.m_bandKind = 1;
    own.m_startAngle = 3;
    own.m_sweep = 4;
    own.m_valueStart = 5;
    own.m_valueLength = 6;
    own.m_endWidth = 7;
    own.m_edgeAlignment = 1;
    GArchive ownHead;
    ownHead.m_storing = 1;
    own.GMember::Serialize(ownHead);
    // The qualifier selects the fill and border base's part of the block; it follows the member
    // part and comes before the sizes.
    own.V3FillBorderHelper::Serialize(ownHead);
    expected = ownHead.m_bytes;
    Append(expected, 1.0);
    Append(expected, 2.0);
    // The kind is an int32 in the middle of the doubles, between the radius and the start angle.
    Append<int32_t>(expected, 1);
    for (double d : {3.0, 4.0, 5.0, 6.0, 7.0})
        Append(expected, d);
    Append<int32_t>(expected, 1);
    const std::vector<uint8_t> ownBytes = Store(own);
    EXPECT_EQ(ownBytes, expected);
    GMemberRangeRoundAdom back;
    Load(back, ownBytes);
    EXPECT_EQ(Store(back), ownBytes);
    ExpectCutsChangeNothing(back, ownBytes);
}

TEST(RangeBands, ClonesKeepTheirClassAndAreDeep)
{
    Gauge gauge;
    auto* background = gauge.Add(new GMemberRangeRound());
    background->m_fill.m_pictureFlag = 1;
    // The fill gets a picture because that is the part a shallow copy would share; plain numbers
    // couldn't show the difference.
    GPictureHolder picture;
    picture.Attach(new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB));
    background->m_fill.m_picture.SetImage(picture);
    std::unique_ptr<GMbRangeCircularAdom> clone(background->Clone());
    // The pointer is of the base type, so the cast proves that Clone builds the derived class.
    // Otherwise the copy would fall back to the base's presets and type id.
    ASSERT_NE(dynamic_cast<GMemberRangeRound*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetPresetCount(), 6);
    EXPECT_EQ(Store(*clone), Store(*background));
    // The original's picture is dropped while the clone is alive, and the clone must still have
    // its frame.
    background->m_fill.m_picture.Clear();
    EXPECT_EQ(clone->m_fill.m_picture.GetFrameCount(), 1) << "the copy's picture is its own";

    auto* track = gauge.Add(new GMemberRangeLinearRect());
    std::unique_ptr<GMemberRangeLinearAdom> trackClone(track->Clone());
    ASSERT_NE(dynamic_cast<GMemberRangeLinearRect*>(trackClone.get()), nullptr);
    EXPECT_EQ(Store(*trackClone), Store(*track));
    // The source is a temporary that is gone once this statement ends, so the copy must not refer
    // back to it.
    std::unique_ptr<GMemberRangeRoundAdom> own(GMemberRangeRoundAdom().Clone());
    EXPECT_EQ(own->m_typeId, GT_RANGE_ROUND_ADOM);
}

TEST(RangeBands, ContactSheet)
{
    // Row 1: the colour-band presets over a scale background; row 2: the
    // background presets; row 3: the linear outline styles and the
    // rectangular background, horizontal and vertical.
    Canvas canvas(8 * 90, 3 * 90);
    canvas.g->Clear(Gdiplus::Color(0xFFFFFFFF));
    std::vector<painter_test::SheetCell> cells;
    for (int i = 0; i < 24; ++i) {
        // Column is i % 8 and row is i / 8, so cell 17 starts at x 90, y 180. The linear cells
        // begin at 14 and thus fill the last two places of the second row before the third.
        cells.push_back({Gdiplus::Rect(i % 8 * 90, i / 8 * 90, 90, 90),
                         i < 8    ? "band preset " + std::to_string(i)
                         : i < 14 ? "background preset " + std::to_string(i - 8)
                                  : "linear cell " + std::to_string(i - 14)});
        auto* layer = new GGroupLayerEx();
        layer->m_pixelRect = Gdiplus::RectF(float(i % 8 * 90), float(i / 8 * 90), 90, 90);
        if (i < 8) {
            auto* band = new GMbRangeCircularAdom();
            band->ApplyPreset(i);
            auto* background = new GMemberRangeRound();
            layer->AppendChild(band);
            layer->AppendChild(background);
        } else if (i < 14) {
            auto* background = new GMemberRangeRound();
            background->ApplyPreset(i - 8);
            auto* own = new GMemberRangeRoundAdom();
            own->m_bandKind = 1;
            own->m_startAngle = 90;
            own->m_sweep = 120;
            own->m_radius = 35;
            layer->AppendChild(own);
            layer->AppendChild(background);
        } else {
            const int k = i - 14;
            // k runs from 0 to 9. Cells 0 to 5 are horizontal and include the rectangular class
            // once, at 5; cells 6 to 9 repeat styles 0 to 3 on an upright track.
            layer->m_orientation = k < 6 ? 0 : 2;
            GMemberRangeLinearAdom* band = k % 6 == 5 ? new GMemberRangeLinearRect() : new GMemberRangeLinearAdom();
            band->SetStyle(k % 6);
            band->ApplyPreset(k % 6 == 5 ? 2 : 7);
            band->m_rangeKind = RK_WHOLE_DIAL;
            // Set after the preset, so a width coming from a preset couldn't override it and the
            // outlines stay thick enough to compare.
            band->m_startWidth = 20;
            layer->AppendChild(band);
        }
        layer->Draw(canvas.g.get());
        // The layer is needed only while its cell is drawn; the pixels stay on the shared canvas.
        delete layer;
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-ranges"));
}
