/*
 * Assembles round gauges, partly from shared recipes for cap, needle, texts, ticks, band and
 * frame, partly from elements configured on the spot. Each builder holds its root in a unique_ptr
 * while it adds layers and elements, so an exception on the way deletes the root, and gives it up
 * to Finish at the end. Elements added earlier lie above later ones, which is why faces are added
 * after the parts they carry. Where needle and scale sit in separate layers, both layers must
 * repeat the same rectangle and dial angles. Angles run clockwise from the bottom, with 180 at the
 * top.
 */
#include "factories/PresetsColorModeCircular.h"

#include "factories/PresetsColorModeKit.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

namespace presets {

using namespace GGauge;

namespace {

// The shared recipes the colour-mode dials are assembled from.

GMemberCap* StandardCap(double radius = 6.0)
{
    // The fill is written after ApplyPreset so that these two greys hold whatever fill the preset
    // brings; the rest of the look is left to the preset.
    auto* m = new GMemberCap();
    m->m_radius = radius;
    m->ApplyPreset(0);
    SetFill(m->m_fill, 5, 0xFFC4C4C4, 0xFF7F7F7F);
    return m;
}

// The width comes first here, then radius and length, so StandardNeedle(8.0) changes the thickness
// and not the reach. No style or fill is written, so both stay as the element's constructor set
// them.
GMemberNeedleRound* StandardNeedle(double width = 6.0, double radius = 40.0, double length = 40.0)
{
    auto* m = new GMemberNeedleRound();
    m->m_radius = radius;
    m->m_length = length;
    m->m_width = width;
    return m;
}

// The default radius of 37 keeps the texts 3 units inside the default tick radius of 40; a caller
// that moves the ticks should move this too. The light grey is meant for the dark face of
// StandardFrame. Callers may still change the returned element before they add it.
GMemberScalesTextRound* StandardText(int count, double radius = 37.0)
{
    auto* m = new GMemberScalesTextRound();
    m->m_radius = radius;
    m->m_font.m_size = 7.0;
    m->m_rotationMode = 1;
    m->m_count = count;
    m->m_font.m_color = 0xFFC8C8C8;
    return m;
}

constexpr ARGB kCoolTick = 0xFFCADAFF;
constexpr ARGB kWarmTick = 0xFFFFEFC8;

// Three minors stand between two majors and so cut each interval into four parts. With majors 36
// degrees apart, a minor stands every 9 degrees.
GMemberScalesRound* StandardMinorTicks(ARGB colour2 = kCoolTick, double radius = 40.0)
{
    auto* m = new GMemberScalesRound();
    m->m_tickWidth = 1.5;
    m->m_tick.m_tickSet = 1;
    m->m_tickLength = 4.0;
    m->m_tick.m_minorsPerMajor = 3;
    m->m_anchorMode = 1;
    m->m_radius = radius;
    SetFill(m->m_fill, 5, 0xFFFFFFFF, colour2);
    return m;
}

// Uses the same radius and anchor mode as the minor ticks, so both sets line up on one circle;
// only width and length, 3 by 6 against 1.5 by 4, set them apart. Tick set 0 selects the majors.
GMemberScalesRound* StandardMajorTicks(ARGB colour2 = kCoolTick, double radius = 40.0)
{
    auto* m = new GMemberScalesRound();
    m->m_tickWidth = 3.0;
    m->m_tick.m_tickSet = 0;
    m->m_anchorMode = 1;
    m->m_tickLength = 6.0;
    m->m_radius = radius;
    SetFill(m->m_fill, 5, 0xFFFFFFFF, colour2);
    return m;
}

// Only the first fill colour is given, because fill type 0 paints with that one alone. The default
// radius equals that of the ticks, so the band runs along the circle on which they are anchored.
GMemberRangeRound* StandardBand(ARGB colour1 = 0xFF6495ED, double radius = 40.0)
{
    auto* m = new GMemberRangeRound();
    m->m_startWidth = 2.0;
    m->m_endWidth = 2.0;
    m->m_radius = radius;
    m->m_fill.m_color1 = colour1;
    m->m_fill.m_fillType = 0;
    m->m_border.m_width = 0.0f;
    return m;
}

// `style9First`: the rounded-rectangle ring style written before the rest.
GMemberFrameRound* StandardFrame(bool style9First = false)
{
    auto* m = new GMemberFrameRound();
    // The flag picks the style as well as the moment it is set. Exactly one SetStyle call runs on
    // either path: ahead of the rim and fill values here, after them for the round ring. Whatever
    // SetStyle writes itself is overwritten in the first case and has the last word in the second,
    // so the two calls can't simply be merged.
    if (style9First)
        m->SetStyle(FS_ROUND_RECT_RING3);
    m->m_rim.m_rimWidth = 3.0;
    m->m_rim.m_color1 = 0xFF666666;
    m->m_rim.m_color2 = 0xFFE2E2E2;
    m->m_fill.m_color1 = 0xFF101010;
    m->m_fill.m_color2 = 0xFF545454;
    if (!style9First)
        m->SetStyle(FS_ROUND_RING3);
    return m;
}

// Cap, needle, text, ticks and band of one standard dial.
void AddStandardDial(GDataRoot* root, GGroup* layer, int textCount)
{
    // The order is the stacking, from top to bottom: the cap hides the needle's inner end, the
    // needle passes over texts and ticks, and the band lies beneath the ticks. No frame is added,
    // since several callers put it in a layer with another rectangle.
    Add(root, layer, StandardCap());
    Add(root, layer, StandardNeedle());
    Add(root, layer, StandardText(textCount));
    Add(root, layer, StandardMinorTicks());
    Add(root, layer, StandardMajorTicks());
    Add(root, layer, StandardBand());
}

// Adds only the moving part of a dial, both pieces 8 units instead of 6. The scale can then go
// into a later layer, beneath the needles of other dials.
void AddCapAndNeedle8(GDataRoot* root, GGroup* layer)
{
    Add(root, layer, StandardCap(8.0));
    Add(root, layer, StandardNeedle(8.0));
}

} // namespace

// A light dial, mostly configured here and not by the recipes: the light grey of StandardText, for
// one, would be hard to read on the white face added at the end.
GDataRoot* BuildLibraryCircular(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94);

    auto* cap = new GMemberCap();
    cap->m_radius = 6.0;
    cap->ApplyPreset(0);
    Add(root.get(), layer, cap);
    // The arguments are width 7, radius 37 and length 38; the radius matches that of the ticks and
    // the ring below.
    Add(root.get(), layer, StandardNeedle(7.0, 37.0, 38.0));
    auto* zone = new GMbRangeCircularAdom();
    zone->m_startWidth = 5.0;
    zone->m_endWidth = 10.0;
    // Start and length are percentages of the sweep, so 70 and 30 take the zone exactly to its
    // end. Over that stretch it widens from 5 to 10.
    zone->m_percentStart = 70.0;
    zone->m_percentLength = 30.0;
    zone->m_radius = 25.0;
    SetBorder(zone->m_border, 5, 0.1f, 0xA07D7D7D);
    SetFill(zone->m_fill, 3, 0xFFFFFFFF, 0xFF32FF32);
    Add(root.get(), layer, zone);
    auto* text = new GMemberScalesTextRound();
    text->m_radius = 33.0;
    text->m_font.m_size = 7.0;
    text->m_rotationMode = 1;
    text->m_count = 10;
    Add(root.get(), layer, text);
    auto* minor = new GMemberScalesRound();
    minor->m_tickWidth = 1.0;
    minor->m_tickLength = 4.0;
    minor->m_radius = 37.0;
    minor->m_tick.m_tickSet = 1;
    minor->m_tick.m_minorsPerMajor = 3;
    minor->m_border.m_width = 0.1f;
    minor->m_anchorMode = 1;
    Add(root.get(), layer, minor);
    auto* major = new GMemberScalesRound();
    major->m_tickWidth = 3.0;
    major->m_tickLength = 6.0;
    major->m_radius = 37.0;
    major->m_tick.m_tickSet = 0;
    major->m_anchorMode = 1;
    major->m_border.m_width = 0.1f;
    Add(root.get(), layer, major);
    auto* ring = new GMemberRangeRound();
    ring->m_startWidth = 2.0;
    ring->m_endWidth = 2.0;
    ring->m_radius = 37.0;
    ring->m_edgeAlignment = 1;
    ring->m_fill.m_fillType = 0;
    // Black at alpha 2D, 45 of 255 or about 18 %, only tints the face beneath it. The ticks are
    // added earlier and keep their full colour.
    ring->m_fill.m_color1 = 0x2D000000;
    ring->m_border.m_width = 0.0f;
    Add(root.get(), layer, ring);
    auto* frame = new GMemberFrameRound();
    frame->m_rim.m_rimWidth = 6.5;
    frame->m_fill.m_color1 = 0xFFFFFFFF;
    frame->m_fill.m_color2 = 0xFFFFFFFF;
    frame->m_rim.m_color1 = 0x6483B8FF;
    frame->m_rim.m_color2 = 0x640051BE;
    frame->SetStyle(FS_ELLIPSE);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// Shows the top of a dial that is larger than the gauge. Its rectangle is 140 wide and has its
// centre at (50, 75); the arc from 155 to 205 lies evenly about 180, so the three majors stand at
// 155, 180 and 205. The frame needs a layer of its own because it follows the gauge's size, not
// the dial's.
GDataRoot* BuildLibraryCircular2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), -20, 5, 140, 140, {.start = 155, .sweep = 50, .majors = 3});
    AddStandardDial(root.get(), layer, 2);
    layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 90, .sweep = 180});
    Add(root.get(), layer, StandardFrame());
    return Finish(std::move(root));
}

// Two concentric dials, both centred on (50, 50). Each rectangle appears twice, once for the
// needle and once for the scale, and the two must stay equal or the needle turns about another
// point than its ticks.
GDataRoot* BuildCircularDoubleScales(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    // Both dials' caps and needles lie above all scales, the small dial's
    // needle above the large one's.
    GGroupLayer* layer = AddLayer(root.get(), 18, 18, 64, 64);
    AddCapAndNeedle8(root.get(), layer);
    layer = AddLayer(root.get(), 3, 3, 94, 94);
    AddCapAndNeedle8(root.get(), layer);
    layer = AddLayer(root.get(), 18, 18, 64, 64);
    Add(root.get(), layer, StandardMinorTicks(kWarmTick));
    Add(root.get(), layer, StandardMajorTicks(kWarmTick));
    Add(root.get(), layer, StandardBand(0xFFFFEF00));
    layer = AddLayer(root.get(), 3, 3, 94, 94);
    Add(root.get(), layer, StandardText(10));
    Add(root.get(), layer, StandardMinorTicks());
    Add(root.get(), layer, StandardMajorTicks());
    Add(root.get(), layer, StandardBand());
    Add(root.get(), layer, StandardFrame());
    return Finish(std::move(root));
}

// The two sweeps close a full circle: the large dial runs from 80 to 350, the small one from 350
// through 0 to 80. The small dial is centred on (42, 62) and so sits off the middle, towards the
// lower left, where its arc lies.
GDataRoot* BuildCircularDoubleScales2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 32, 60, 60, {.start = 350, .sweep = 90, .minimum = 0, .span = 30});
    AddCapAndNeedle8(root.get(), layer);
    layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 80, .sweep = 270});
    AddCapAndNeedle8(root.get(), layer);
    // Start, sweep, minimum and span repeat those of the needle's layer, or the needle would point
    // beside the values. Only the scale needs the major count: four majors put 0, 10, 20 and 30 at
    // 350, 20, 50 and 80 degrees.
    layer = AddLayer(root.get(), 12, 32, 60, 60, {.start = 350, .sweep = 90, .minimum = 0, .span = 30, .majors = 4});
    Add(root.get(), layer, StandardText(3));
    Add(root.get(), layer, StandardMinorTicks(kWarmTick));
    Add(root.get(), layer, StandardMajorTicks(kWarmTick));
    Add(root.get(), layer, StandardBand(0xFFFFEF00));
    layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 80, .sweep = 270});
    Add(root.get(), layer, StandardText(10));
    Add(root.get(), layer, StandardMinorTicks());
    Add(root.get(), layer, StandardMajorTicks());
    Add(root.get(), layer, StandardBand());
    Add(root.get(), layer, StandardFrame());
    return Finish(std::move(root));
}

// Two arc dials, each finished with its own frame before the next begins. The small one comes
// first, so where the frames overlap, between x 18 and x 46.6, it lies complete on top of the
// large one. With all frames at the end, the small face would slip beneath the large dial's needle
// and scale.
GDataRoot* BuildCircularDoubleScales3(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), -22, 33, 65, 65, {.start = 245, .sweep = 50, .majors = 3});
    AddStandardDial(root.get(), layer, 2);
    // This frame is centred on (24.1, 65.5), level with the dial's centre at (10.5, 65.5) but
    // further right, since the arc from 245 to 295 faces right.
    layer = AddLayer(root.get(), 1.6f, 43, 45, 45, {.start = 90, .sweep = 180});
    Add(root.get(), layer, StandardFrame());
    // The arc faces up here, so dial and frame share x 58 while the frame's centre, at y 48, lies
    // above the dial's, at y 72.
    layer = AddLayer(root.get(), -2, 12, 120, 120, {.start = 155, .sweep = 50, .majors = 3});
    AddStandardDial(root.get(), layer, 2);
    layer = AddLayer(root.get(), 18, 8, 80, 80, {.start = 90, .sweep = 180});
    Add(root.get(), layer, StandardFrame());
    return Finish(std::move(root));
}

// Two scales of 150 degrees on one centre: the first runs from 170 to 320, the second from 350
// through 0 to 140. That leaves a gap of 30 degrees at either end, and six majors stand 30 degrees
// apart on both.
GDataRoot* BuildCircularDoubleScales5(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 170, .sweep = 150, .majors = 6});
    AddStandardDial(root.get(), layer, 2);
    layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 350, .sweep = 150, .majors = 6});
    // The second scale is read by a triangle at radius 40, the circle of its ticks, in place of a
    // second needle and cap. As part of this later layer it passes beneath the first scale's
    // needle.
    auto* marker = new GMemberMarkerRound();
    marker->m_radius = 40.0;
    marker->m_length = 6.0;
    marker->m_width = 6.0;
    marker->SetStyle(MS_TRIANGLE);
    Add(root.get(), layer, marker);
    Add(root.get(), layer, StandardText(2));
    Add(root.get(), layer, StandardMinorTicks());
    Add(root.get(), layer, StandardMajorTicks());
    Add(root.get(), layer, StandardBand(0xFFFFEF00));
    // One frame serves both scales and comes after them; true selects the rounded-rectangle ring.
    Add(root.get(), layer, StandardFrame(true));
    return Finish(std::move(root));
}

GDataRoot* BuildQuarterCircular(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), -50, 5, 145, 145, {.start = 180, .sweep = 90, .majors = 5});
    Add(root.get(), layer, StandardCap(4.5));
    auto* marker = new GMemberMarkerRound();
    marker->m_radius = 43.5;
    marker->m_length = 4.0;
    marker->m_width = 3.0;
    marker->SetStyle(MS_RECT);
    Add(root.get(), layer, marker);
    Add(root.get(), layer, StandardNeedle(6.0, 37.0, 37.0));
    GMemberScalesTextRound* text = StandardText(5, 36.5);
    // These two settings replace what the recipe wrote, so they have to come after StandardText;
    // the minor and major ticks get their larger radius through the argument instead.
    text->m_rotationMode = 0;
    text->m_textPlacement = 0;
    Add(root.get(), layer, text);
    Add(root.get(), layer, StandardMinorTicks(kCoolTick, 41.5));
    Add(root.get(), layer, StandardMajorTicks(kCoolTick, 41.5));
    GMemberRangeRound* band = StandardBand(0xFF6495ED, 41.5);
    // Alignment 1 is set to go with anchor mode 1 of the ticks, and the radius of 41.5 is theirs
    // as well. Change the three together.
    band->m_edgeAlignment = 1;
    Add(root.get(), layer, band);
    layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 90, .sweep = 180});
    Add(root.get(), layer, StandardFrame(true));
    return Finish(std::move(root));
}

// Only the upper half of the dial is used, from 90 to 270, so the square may run on to y 115: what
// lies beyond the gauge is the empty lower half. The centre sits at y 68, and six majors stand 36
// degrees apart.
GDataRoot* BuildCircularSemi(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 21, 94, 94, {.start = 90, .sweep = 180, .majors = 6});
    AddStandardDial(root.get(), layer, 5);
    auto* frame = new GMemberFrameSemiCircular();
    frame->m_rim.m_rimWidth = 3.0;
    frame->m_rim.m_color1 = 0xFF666666;
    frame->m_rim.m_color2 = 0xFFE2E2E2;
    frame->m_fill.m_color1 = 0xFF101010;
    frame->m_fill.m_color2 = 0xFF545454;
    frame->m_border.m_style = 5;
    // The style is set after the colours, as StandardFrame does by default, so anything SetStyle
    // writes itself takes precedence over the lines above.
    frame->SetStyle(2);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// A light dial whose elements are all configured here. Needle, ticks and bands share radius 40, so
// the needle is laid out to the circle that carries the colours; a new radius has to be given to
// all of them.
GDataRoot* BuildLibraryCircular3(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 30, .sweep = 300, .majors = 10});

    auto* needle = new GMemberNeedleRound();
    needle->SetStyle(NS_WEDGE);
    needle->m_radius = 40.0;
    needle->m_length = 40.0;
    needle->m_width = 7.0;
    SetFill(needle->m_fill, 0, 0xFFFF0000, 0xFFFFFFFF);
    needle->m_border.m_width = 0.0f;
    Add(root.get(), layer, needle);
    auto* text = new GMemberScalesTextRound();
    text->m_radius = 37.0;
    text->m_font.m_size = 8.5;
    text->m_rotationMode = 0;
    text->m_count = 2;
    text->m_font.m_color = 0xFF000000;
    Add(root.get(), layer, text);
    // Minors are built first and therefore lie above the majors. The two sets differ only in
    // width, length and the minor count, which is written for tick set 1 alone.
    for (int tickSet : {1, 0}) {
        auto* ticks = new GMemberScalesRound();
        ticks->m_tick.m_tickSet = tickSet;
        if (tickSet)
            ticks->m_tick.m_minorsPerMajor = 3;
        ticks->SetStyle(MS_TRIANGLE);
        ticks->m_tickWidth = tickSet ? 0.8 : 1.6;
        ticks->m_anchorMode = 1;
        ticks->m_tickLength = tickSet ? 4.0 : 5.0;
        ticks->m_radius = 40.0;
        SetFill(ticks->m_fill, 0, 0xFFFFFFFF, 0xFFCADAFF);
        ticks->m_border.m_color = 0x96000000;
        Add(root.get(), layer, ticks);
    }
    // Blue to 65 %, yellow to 80 %, red to the end.
    struct Zone {
        double start, length;
        ARGB colour;
    };
    // On this dial the zones meet at 30 + 0.65 * 300 = 225 degrees and 30 + 0.8 * 300 = 270
    // degrees. Each start equals the previous start plus length, so the bands touch without
    // overlapping and their order doesn't matter. They come after the ticks, which stay visible on
    // them.
    for (const Zone& z : {Zone{80.0, 20.0, 0xFFFF0001}, Zone{65.0, 15.0, 0xFFF7D505}, Zone{0.0, 65.0, 0xFF1A95FC}}) {
        auto* band = new GMbRangeCircularAdom();
        band->m_startWidth = 5.0;
        band->m_endWidth = 5.0;
        band->m_percentStart = z.start;
        band->m_percentLength = z.length;
        band->m_edgeAlignment = 1;
        band->m_radius = 40.0;
        SetFill(band->m_fill, 0, z.colour, 0xFFFFFFFF);
        band->m_border.m_width = 0.0f;
        Add(root.get(), layer, band);
    }
    auto* frame = new GMemberFrameRound();
    frame->SetStyle(FS_ROUND_RIM);
    frame->m_rim.m_rimWidth = 2.0;
    SetFill(frame->m_rim, 0, 0xFF666666, 0xFFE2E2E2);
    SetFill(frame->m_fill, 0, 0xFFFFFFFF, 0xFF545454);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// Stacks three layers: the main needle on top, then a whole sub-dial with its own face, then the
// main scale and face. The main needle can so sweep across the sub-dial, while the sub-dial hides
// the main face behind it. The first and last layers share mainDial and the same rectangle, which
// keeps the needle on its scale.
GDataRoot* BuildRadialGauge(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    const Dial mainDial{.start = 80, .sweep = 270, .minimum = 0, .span = 100};

    GGroupLayer* layer = AddLayer(root.get(), 2, 2, 96, 96, mainDial);
    auto* cap = new GMemberCap();
    cap->m_radius = 5.0;
    cap->SetStyle(2);
    SetBorder(cap->m_border, 4, 0.1f, 0x40000000);
    SetFill(cap->m_fill, 1, 0xFFE6E6E6, 0xFF232323);
    SetShadow(cap->m_shadow, 1, 0.5f, 0.5f, 0xAA282828);
    Add(root.get(), layer, cap);
    auto* needle = new GMemberNeedleRound();
    needle->m_radius = 42.0;
    needle->m_length = 42.0;
    needle->m_width = 2.0;
    needle->SetStyle(NS_RECT);
    SetFill(needle->m_fill, 1, 0xFFFF0000, 0xFFFFFFFF);
    SetShadow(needle->m_shadow, 1, 0.6f, 0.6f, 0xAA282828);
    Add(root.get(), layer, needle);

    // The sub-dial in the lower left.
    layer = AddLayer(root.get(), 20.5f, 56.5f, 30, 30, {.start = 30, .sweep = 300, .minimum = 0, .span = 100});
    // The pointers are reused for new elements from here on; the earlier ones are already in the
    // tree, which owns them. Nothing written through a pointer after this reaches the main dial's
    // parts.
    cap = new GMemberCap();
    cap->m_radius = 8.0;
    cap->SetStyle(2);
    SetBorder(cap->m_border, 4, 0.1f, 0x40000000);
    SetFill(cap->m_fill, 1, 0xFFC4C4C4, 0xFF565656);
    SetShadow(cap->m_shadow, 1, 1.5f, 1.5f);
    Add(root.get(), layer, cap);
    needle = new GMemberNeedleRound();
    needle->m_radius = 40.0;
    needle->m_length = 40.0;
    needle->m_width = 4.0;
    needle->SetStyle(NS_RECT);
    SetFill(needle->m_fill, 1, 0xFFFF0000, 0xFFFFFFFF);
    SetShadow(needle->m_shadow, 1, 1.5f, 1.5f);
    Add(root.get(), layer, needle);
    auto* text = new GMemberScalesTextRound();
    text->m_radius = 35.0;
    text->m_rotationMode = 0;
    text->m_textPlacement = 0;
    text->m_font.m_size = 12.0;
    text->m_font.m_color = 0xFF000000;
    Add(root.get(), layer, text);
    auto* minor = new GMemberScalesRound();
    minor->m_tickWidth = 3.0;
    minor->m_tickLength = 4.0;
    minor->m_tick.m_tickSet = 1;
    minor->m_anchorMode = 1;
    minor->m_radius = 40.0;
    minor->m_tick.m_minorsPerMajor = 2;
    minor->SetStyle(MS_ROUND);
    SetBorder(minor->m_border, 5, 0.1f, 0xFF848484);
    SetFill(minor->m_fill, 0, 0x64000000, 0xFF000000);
    Add(root.get(), layer, minor);
    auto* major = new GMemberScalesRound();
    major->m_tickWidth = 4.0;
    major->m_tickLength = 7.0;
    major->m_radius = 40.0;
    major->m_tick.m_tickSet = 0;
    major->m_anchorMode = 1;
    major->SetStyle(MS_WEDGE_1);
    SetBorder(major->m_border, 5, 0.1f, 0xFF848484);
    SetFill(major->m_fill, 7, 0xBE000000, 0xFF000000);
    Add(root.get(), layer, major);
    // This opaque face ends the sub-dial's layer. It has to come before the main scale's layer to
    // cover the main face, and after its own ticks and texts to leave them visible.
    auto* frame = new GMemberFrameRound();
    frame->SetStyle(FS_ROUND_RIM);
    frame->m_rim.m_rimWidth = 2.0;
    SetBorder(frame->m_border, 5, 0.1f, 0xFF777777);
    SetFill(frame->m_rim, 8, 0xFFDCDCDC, 0xFFFFFFFF);
    SetFill(frame->m_fill, 3, 0xFF828282, 0xFFFFFFFF);
    Add(root.get(), layer, frame);

    // The main dial's scale and face.
    layer = AddLayer(root.get(), 2, 2, 96, 96, mainDial);
    text = new GMemberScalesTextRound();
    text->m_radius = 38.0;
    text->m_font.m_color = 0xFFFFFFFF;
    text->m_font.m_size = 7.0;
    text->m_rotationMode = 0;
    text->m_textPlacement = 0;
    text->m_decimals = 1;
    Add(root.get(), layer, text);
    minor = new GMemberScalesRound();
    minor->m_tickWidth = 1.6;
    minor->m_tickLength = 4.0;
    minor->m_tick.m_tickSet = 1;
    minor->m_anchorMode = 1;
    minor->m_radius = 42.0;
    minor->m_tick.m_minorsPerMajor = 4;
    minor->SetStyle(MS_ROUND);
    SetBorder(minor->m_border, 5, 0.1f, 0xFF848484);
    SetFill(minor->m_fill, 0, 0xFFFFFFFF, 0xFFFFFFFF);
    Add(root.get(), layer, minor);
    major = new GMemberScalesRound();
    major->m_tickWidth = 2.0;
    major->m_tickLength = 6.5;
    major->m_radius = 42.0;
    major->m_tick.m_tickSet = 0;
    major->m_anchorMode = 1;
    major->SetStyle(MS_TRIANGLE_DOWN);
    SetBorder(major->m_border, 5, 0.1f, 0xFF848484);
    SetFill(major->m_fill, 7, 0xFFFFFFFF, 0xFFFFFFFF);
    Add(root.get(), layer, major);
    // Built fully transparent: it shows once the user gives it a fill.
    auto* zone = new GMbRangeCircularAdom();
    zone->m_startWidth = 6.5;
    zone->m_endWidth = 8.0;
    zone->m_radius = 42.0;
    zone->m_edgeAlignment = 1;
    SetBorder(zone->m_border, 5, 0.1f, 0xFF3D4B65);
    // With fill type 0 only the first colour is painted, and its alpha is 0; border style 5 draws
    // no outline either. The red stored as second colour comes into play only with a fill type
    // that uses both.
    SetFill(zone->m_fill, 0, 0x00FFFFFF, 0x94FF0000);
    Add(root.get(), layer, zone);
    frame = new GMemberFrameRound();
    frame->SetStyle(FS_ROUND_RING5);
    frame->m_rim.m_rimWidth = 3.0;
    SetBorder(frame->m_border, 5, 0.1f, 0xFF777777);
    SetFill(frame->m_rim, 5, 0xFF000000, 0xFF2D2D2D);
    SetFill(frame->m_fill, 5, 0xFF555555, 0xFF6E6E6E);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// Two small dials stand on the face of a large one. Their layers come first, so the large needle
// passes beneath them, and they have no frame of their own: the large face added last is their
// background as well.
GDataRoot* BuildCircular3Scales(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    // The range is symmetric, from -10 to 10, so 0 falls on the middle of the sweep, 20 + 160 =
    // 180 degrees, straight up.
    const Dial subDial{.start = 20, .sweep = 320, .minimum = -10, .span = 20, .majors = 10};
    constexpr ARGB kInk = 0xC81E1E1E;
    // At 30 units wide the two dials cover x 20 to 50 and x 50 to 80, so they touch in the middle
    // of the gauge without overlapping.
    for (float x : {20.0f, 50.0f}) {
        GGroupLayer* layer = AddLayer(root.get(), x, 60, 30, 30, subDial);
        auto* cap = new GMemberCap();
        cap->m_radius = 5.0;
        SetFill(cap->m_fill, 6, 0xFFFF3C3C, 0xFFFFB4B4);
        cap->m_border.m_style = 5;
        Add(root.get(), layer, cap);
        auto* needle = new GMemberNeedleRound();
        needle->SetStyle(NS_TRAPEZOID);
        needle->m_radius = 36.0;
        needle->m_length = 36.0;
        needle->m_width = 6.0;
        SetFill(needle->m_fill, 7, 0xFFFF3C3C, 0xFFFFB4B4);
        SetBorder(needle->m_border, 5, 0.7f, 0xFFFF0000);
        Add(root.get(), layer, needle);
        auto* text = new GMemberScalesTextRound();
        text->m_radius = 42.0;
        text->m_font.m_size = 7.5;
        text->m_rotationMode = 0;
        text->m_textPlacement = 2;
        text->m_count = 2;
        text->m_font.m_color = 0xFF000000;
        Add(root.get(), layer, text);
        auto* major = new GMemberScalesRound();
        major->m_tick.m_tickSet = 0;
        major->m_anchorMode = 2;
        major->SetStyle(MS_TRIANGLE);
        major->m_tickWidth = 1.5;
        major->m_tickLength = 4.0;
        major->m_radius = 36.0;
        SetFill(major->m_fill, 0, kInk, kInk);
        major->m_border.m_style = 5;
        Add(root.get(), layer, major);
        auto* ring = new GMemberRangeRound();
        ring->m_startWidth = 1.5;
        ring->m_endWidth = 1.5;
        ring->m_radius = 36.0;
        // Alignment 2 goes with anchor mode 2 of the ticks, and needle, ticks and ring all use
        // radius 36. The ring stays joined to its ticks only while these agree.
        ring->m_edgeAlignment = 2;
        ring->m_border.m_style = 5;
        ring->m_fill.m_fillType = 0;
        ring->m_fill.m_color1 = kInk;
        Add(root.get(), layer, ring);
    }

    GGroupLayer* layer = AddLayer(root.get(), 3, 3, 94, 94, {.start = 70, .sweep = 220, .majors = 10});
    auto* cap = new GMemberCap();
    cap->m_radius = 1.0;
    SetFill(cap->m_fill, 0, 0xA0000000, 0xFF000000);
    cap->m_border.m_style = 5;
    Add(root.get(), layer, cap);
    auto* needle = new GMemberNeedleRound();
    needle->SetStyle(NS_WEDGE);
    needle->m_radius = 36.0;
    needle->m_length = 50.0;
    needle->m_width = 5.0;
    SetFill(needle->m_fill, 7, 0xFFFF3C3C, 0xFFFFB4B4);
    SetBorder(needle->m_border, 4, 0.7f, 0xFFFF0000);
    Add(root.get(), layer, needle);
    auto* text = new GMemberScalesTextRound();
    text->m_radius = 40.0;
    text->m_font.m_size = 6.5;
    text->m_rotationMode = 1;
    text->m_textPlacement = 2;
    text->m_count = 2;
    text->m_font.m_color = 0xFF000000;
    Add(root.get(), layer, text);
    // Both tick sets have the same width of 0.8 here, so length alone, 2.5 against 4, tells minors
    // from majors.
    for (int tickSet : {1, 0}) {
        auto* ticks = new GMemberScalesRound();
        ticks->m_tick.m_tickSet = tickSet;
        if (tickSet)
            ticks->m_tick.m_minorsPerMajor = 3;
        ticks->SetStyle(MS_TRIANGLE);
        ticks->m_tickWidth = 0.8;
        ticks->m_anchorMode = 2;
        ticks->m_tickLength = tickSet ? 2.5 : 4.0;
        ticks->m_radius = 36.0;
        SetFill(ticks->m_fill, 0, kInk, kInk);
        ticks->m_border.m_style = 5;
        Add(root.get(), layer, ticks);
    }
    auto* ring = new GMemberRangeRound();
    ring->m_startWidth = 0.6;
    ring->m_endWidth = 0.6;
    ring->m_radius = 36.0;
    ring->m_edgeAlignment = 2;
    ring->m_border.m_style = 5;
    ring->m_fill.m_fillType = 0;
    ring->m_fill.m_color1 = kInk;
    Add(root.get(), layer, ring);
    // Two wide translucent zones shade the last 30 % of the sweep.
    for (auto [start, colour] : {std::pair<double, ARGB>{70.0, 0x2DFFFF00}, {85.0, 0x2DFF0000}}) {
        // Each zone covers 15 % of the sweep, 33 degrees: yellow from 70 + 154 = 224 to 257, red
        // from there to the end at 290. At alpha 2D, about 18 %, they tint the face; being added
        // after needle, texts and ticks, they leave those uncoloured.
        auto* zone = new GMbRangeCircularAdom();
        zone->m_startWidth = 48.0;
        zone->m_endWidth = 48.0;
        zone->m_edgeAlignment = 0;
        zone->m_radius = 48.0;
        zone->m_percentStart = start;
        zone->m_percentLength = 15.0;
        zone->m_border.m_style = 5;
        SetFill(zone->m_fill, 0, colour, 0xFFFFFFFF);
        Add(root.get(), layer, zone);
    }
    // Added last because its white fill is opaque and would hide both small dials and the main
    // scale from any earlier place.
    auto* frame = new GMemberFrameRound();
    frame->SetStyle(FS_ROUND_RIM);
    frame->m_rim.m_rimWidth = 2.0;
    SetFill(frame->m_rim, 0, 0xFFCACACA, 0xFFE2E2E2);
    SetFill(frame->m_fill, 0, 0xFFFFFFFF, 0xFF545454);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

} // namespace presets
