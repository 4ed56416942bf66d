/*
 * Builds straight gauges made of several stacked layers: two thermometers, a row of three marker
 * gauges, a flat gauge in a capsule frame, a double bar meter and two upright gauges whose look
 * depends on a style number. Small helpers make the labels, tick rows, bars, tracks and frames.
 * The builders add them front first, with the frame in the last layer, and return the tree through
 * Finish. One function runs after its builder and finds the bar by its position in the tree, so
 * the order of Add calls there must not change without it.
 */
#include "factories/PresetsLinearDated.h"

#include "factories/PresetsColorModeKit.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesLinear.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

namespace presets {

using namespace GGauge;

namespace {

// Leaves the angle alone, so callers that want text running along an upright scale set m_angle to
// 270 afterwards. The coordinates may lie outside 0..100: 107.7 puts the unit letters past the end
// of a scale, and -100 puts a unit name well off the layer's middle.
GMemberLabel* Label(const wchar_t* text, double x, double y, int bold, ARGB colour, double size)
{
    auto* m = new GMemberLabel();
    m->m_text = text;
    m->m_x = x;
    m->m_y = y;
    m->m_font.m_bold = bold;
    m->m_font.m_color = colour;
    m->m_font.m_size = size;
    return m;
}

// The four scales of the "KWh" bar gauges: a dark pair (offset `dark`) on one
// side of the bar and a light pair (offset `light`) on the other; a mirrored
// gauge passes the other anchor and offsets of opposite sign.
void AddKwhScales(GDataRoot* root, GGroup* layer, int anchor, double dark, double light)
{
    // Adds exactly four members in a fixed order: dark minor, dark major, light minor, light
    // major. Within each pair the minor row comes first and so lies in front.
    // PrepareLinear101105_5 counts on these four, and one more or fewer would shift the bar behind
    // them to another index.
    GMemberScalesLine* m = LineScale(1, 16.0, 2.0, dark);
    m->m_tick.m_minorsPerMajor = 8;
    m->m_anchorMode = anchor;
    SetBorder(m->m_border, 5, 0.1f, 0xFF696969);
    SetFill(m->m_fill, 0, 0xFF000000, 0xFF808080);
    Add(root, layer, m);

    // The callers pass a dark offset of 8 in size, half the bar's width of 16, and the dark ticks
    // are 16 long, as wide as the bar. A change of bar width therefore has to be carried into both
    // numbers.
    m = LineScale(0, 16.0, 2.0, dark);
    m->m_anchorMode = anchor;
    m->SetStyle(0);
    SetBorder(m->m_border, 5, 0.1f, 0xFF696969);
    SetFill(m->m_fill, 0, 0xFF000000, 0xAA000000);
    Add(root, layer, m);

    m = LineScale(1, 6.0, 1.0, light);
    m->m_tick.m_minorsPerMajor = 7;
    m->m_anchorMode = anchor;
    SetBorder(m->m_border, 5, 0.1f, 0xFF696969);
    SetFill(m->m_fill, 0, 0xFFFFFFFF, 0xFF808080);
    Add(root, layer, m);

    // With the light offset of 11 these ticks reach 11 + 11 = 22, short of the numbers that the
    // callers put at 25. The mirrored gauge has the same distances with the signs turned.
    m = LineScale(0, 11.0, 2.0, light);
    m->m_anchorMode = anchor;
    m->SetStyle(0);
    SetBorder(m->m_border, 5, 0.1f, 0xFF696969);
    SetFill(m->m_fill, 0, 0xFFFFFFFF, 0xAA000000);
    Add(root, layer, m);
}

// Only the first fill colour varies between the two bars of the double meter. The width of 16 fits
// the track of 18, leaving 1 on each side, and matches the length of the dark ticks.
GMemberNeedleBarLine* KwhBar(ARGB colour1)
{
    auto* m = new GMemberNeedleBarLine();
    m->m_barWidth = 16.0;
    m->m_anchorMode = 1;
    SetFill(m->m_fill, 0, colour1, 0xAA000000);
    return m;
}

// The offset is a parameter because the track lives in a layer of its own that is shifted sideways
// from the bar's layer. It has to bring the track back under the bar.
GMemberRangeLinearRect* DarkTrack(double offset)
{
    auto* m = new GMemberRangeLinearRect();
    m->m_startWidth = 18.0;
    m->m_anchorMode = 1;
    m->m_offset = offset;
    SetBorder(m->m_border, 5, 0.1f, 0xFF696969);
    SetFill(m->m_fill, 0, 0xFF000000, 0xFF0F0F0F);
    return m;
}

// The dark rounded-rectangle frame of the "KWh" gauges.
GMemberFrameRect* KwhFrame()
{
    auto* m = new GMemberFrameRect();
    m->SetStyle(FS_RECT_RING5);
    m->m_rim.m_rimWidth = 3.0;
    SetBorder(m->m_border, 5, 0.1f, 0xFF000000);
    SetFill(m->m_rim, 5, 0xFF9B9B9B, 0xFF000000);
    SetFill(m->m_fill, 5, 0xFF6E6E6E, 0xFF0A0A0A);
    return m;
}

// Shape, rim and border are fixed and only the face varies, so two of these frames in one layer
// cover the same outline and can be stacked as glass over body. The unnamed namespace keeps this
// function apart from a helper of the same name in another source file.
GMemberFrameRound* ThermometerFrame(int mainType, ARGB main1, ARGB main2)
{
    auto* m = new GMemberFrameRound();
    m->SetStyle(FS_THERMOMETER_RIGHT);
    m->m_rim.m_rimWidth = 1.0;
    SetBorder(m->m_border, 5, 0.1f, 0xFF000000);
    SetFill(m->m_rim, 0, 0xFF808080, 0xFFFDD0A5);
    SetFill(m->m_fill, mainType, main1, main2);
    return m;
}

} // namespace

GDataRoot* BuildThermometer101029(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));

    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 76, {.majors = 6, .orientation = 0});
    auto* bar = new GMemberNeedleBarLine();
    bar->m_barWidth = 3.0;
    bar->m_anchorMode = 1;
    SetBorder(bar->m_border, 5, 0.1f, 0xFF262626);
    SetFill(bar->m_fill, 7, 0xFF780000, 0xFFFF0000);
    Add(root.get(), layer, bar);
    // Both letters stand just past the end of the scale, at 107.7, and 5 to either side of the
    // middle line: 55 and 45. They name the units of the two number rows, which run on opposite
    // sides at offsets 6.0 and -6.0.
    Add(root.get(), layer, Label(L"F", 107.7, 55.0, 0, 0xFFFFFFFF, 7.0));
    Add(root.get(), layer, Label(L"C", 107.7, 45.0, 0, 0xFFFFFFFF, 7.0));
    Add(root.get(), layer, LineText(6.0, 6.0, 0xFFFFFFFF, 1));
    GMemberScalesLine* minor = LineScale(1, 3.0, 0.2, 0.0);
    minor->m_tick.m_minorsPerMajor = 3;
    SetBorder(minor->m_border, 5, 0.1f, 0xFF262626);
    SetFill(minor->m_fill, 0, 0xFFFFFFFF, 0xFF8CA6D6);
    Add(root.get(), layer, minor);
    GMemberScalesLine* major = LineScale(0, 5.0, 0.4, 0.0);
    major->m_anchorMode = 1;
    SetBorder(major->m_border, 5, 0.1f, 0xFF262626);
    SetFill(major->m_fill, 0, 0xFFFFFFFF, 0xFF8CA6D6);
    Add(root.get(), layer, major);

    // The second text row reads -20..40 on the other side of the ticks.
    layer = AddLayer(root.get(), 12, 12, 76, 76, {.minimum = -20, .span = 60, .majors = 13, .orientation = 0});
    // With both ends marked, 13 majors over a span of 60 stand 60 / 12 = 5 apart. The layer has
    // the same rectangle as the first one and holds no needle, so the single bar is read against
    // both rows.
    Add(root.get(), layer, LineText(4.6, -6.0, 0xFFFFFFFF, 1));

    layer = AddLayer(root.get(), 1, 36, 26, 26, {.minimum = -20, .span = 60, .majors = 13, .orientation = 0});
    // The cap has a small square layer of its own, from 1 to 27 across, near the start of the
    // scale. Its fill colours have alpha 0x3C, 60 of 255, and 0, so it tints what lies behind it
    // without hiding it. The shadow is switched off explicitly.
    auto* cap = new GMemberCap();
    cap->m_radius = 50.0;
    cap->SetStyle(2);
    SetBorder(cap->m_border, 5, 0.1f, 0xFF929CA1);
    SetFill(cap->m_fill, 5, 0x3CFFFFFF, 0x00000000);
    cap->m_shadow.m_enabled = 0;
    Add(root.get(), layer, cap);

    // The translucent glass frame lies over the opaque one.
    layer = AddLayer(root.get(), 32, 41.5f, 66, 17, {.minimum = -20, .span = 60, .majors = 13, .orientation = 0});
    // Alphas of 0x28 and 0x78 are 40 and 120 of 255, about 16 % and 47 %, so the opaque frame
    // added next shows through. In the opposite order it would hide the glass completely.
    Add(root.get(), layer, ThermometerFrame(9, 0x28C8C8C8, 0x78000000));
    Add(root.get(), layer, ThermometerFrame(3, 0xFF808080, 0xFF000000));

    return Finish(std::move(root));
}

GDataRoot* BuildThermometer101029_2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));

    GGroupLayer* layer = AddLayer(root.get(), 25, 15.5f, 50, 62, {.majors = 6, .orientation = 2});
    GMemberLabel* caption = Label(L"温度 (°C)", 20.0, 45.0, 0, 0xFF555555, 15.0);
    // Turns the caption so that it runs along the upright scale instead of across it.
    caption->m_angle = 270.0;
    Add(root.get(), layer, caption);
    Add(root.get(), layer, LineText(6.0, 3.5, 0xFF323232, 2));
    // Minor and major ticks share anchor 0 and offset 2.0, so they line up at one end and differ
    // by 2.0 at the other, 7 against 9. Changing one offset alone would break that line.
    GMemberScalesLine* minor = LineScale(1, 7.0, 0.2, 2.0);
    minor->m_anchorMode = 0;
    minor->m_tick.m_minorsPerMajor = 3;
    SetBorder(minor->m_border, 5, 0.1f, 0xFF262626);
    SetFill(minor->m_fill, 0, 0xFF000000, 0xFF8CA6D6);
    Add(root.get(), layer, minor);
    GMemberScalesLine* major = LineScale(0, 9.0, 0.4, 2.0);
    major->m_anchorMode = 0;
    SetBorder(major->m_border, 5, 0.1f, 0xFF262626);
    SetFill(major->m_fill, 0, 0xFF000000, 0xFF8CA6D6);
    Add(root.get(), layer, major);
    // Added last in this layer, so numbers and ticks stay visible in front of the tube and its
    // bulb. The tube is 10 wide and the bulb 22.
    auto* thermo = new GMbNeedleThermometer();
    thermo->m_tubeWidth = 10.0;
    thermo->m_bulbDiameter = 22.0;
    thermo->m_topExtension = 10.0;
    thermo->m_bulbDepth = 5.0;
    SetBorder(thermo->m_border, 5, 0.1f, 0xFF262626);
    SetFill(thermo->m_valueFill, 5, 0xFFFFFFFF, 0xFFFF0000);
    SetFill(thermo->m_tubeFill, 0, 0xFFAED2FD, 0xFF9F9F9F);
    Add(root.get(), layer, thermo);

    // The narrow frame has its middle at 42 + 7.9 = 49.9, practically the gauge layer's 25 + 25 =
    // 50. Moving either layer sideways without the other would take the tube out of its frame.
    layer = AddLayer(root.get(), 42, 2, 15.8f, 73, {.minimum = -20, .span = 60, .majors = 13, .orientation = 0});
    auto* frame = new GMemberFrameRound();
    frame->SetStyle(FS_THERMOMETER);
    frame->m_rim.m_rimWidth = 1.0;
    SetBorder(frame->m_border, 4, 0.1f, 0xFF787878);
    SetFill(frame->m_rim, 0, 0xFF808080, 0xFFFDD0A5);
    SetFill(frame->m_fill, 0, 0xFFFFFFFF, 0xFF000000);
    Add(root.get(), layer, frame);

    return Finish(std::move(root));
}

GDataRoot* BuildLinear101105(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    const Dial dial{.start = 30, .sweep = 300, .majors = 6, .orientation = 2};
    struct Gauge {
        float gaugeX, frameX;
        double bandOffset;
    };
    // The x values are left edges. The frames are 30 wide and stand at 4..34, 35..65 and 66..96, 1
    // apart. The gauge layers are 76 wide, so their middles are -16 + 38 = 22, then 50 and 80,
    // against frame middles of 19, 50 and 81. The negative edge only means that the layer is wider
    // than its frame and starts left of the canvas.
    const Gauge gauges[] = {{-16, 4, 15.0}, {12, 35, 0.0}, {42, 66, -12.0}};
    for (const Gauge& g : gauges) {
        // Each pass adds two layers, gauge first and frame second, so gauge number i, counted from
        // 0, has its marker in layer 2 * i and its frame in layer 2 * i + 1. The marker is member
        // 0 there. Adding the frame first would cover the gauge.
        GGroupLayer* layer = AddLayer(root.get(), g.gaugeX, 12, 76, 76, dial);
        auto* marker = new GMemberNeedleMarkerLine();
        marker->m_anchorMode = 0;
        marker->SetStyle(4); // MS_WEDGE
        marker->m_width = 5.0;
        marker->m_length = 13.0;
        marker->m_offset = 0.0;
        SetBorder(marker->m_border, 4, 0.1f, 0x71000000);
        SetFill(marker->m_fill, 1, 0xFFFFFFFF, 0xFFACACAC);
        marker->m_shadow.m_enabled = 0;
        Add(root.get(), layer, marker);
        Add(root.get(), layer, LineText(5.0, 6.0, 0xFFFFFFFF, 2));
        GMemberScalesLine* minor = LineScale(1, 6.0, 1.0, 0.0);
        minor->m_tick.m_minorsPerMajor = 3;
        minor->m_anchorMode = 1;
        SetBorder(minor->m_border, 5, 0.1f, 0xFF696969);
        SetFill(minor->m_fill, 0, 0xFFFFFFFF, 0xFF808080);
        Add(root.get(), layer, minor);
        GMemberScalesLine* major = LineScale(0, 8.0, 1.6, 0.0);
        major->m_anchorMode = 1;
        major->SetStyle(0);
        SetBorder(major->m_border, 5, 0.1f, 0xFF696969);
        SetFill(major->m_fill, 0, 0xFFFFFFFF, 0xFF808080);
        Add(root.get(), layer, major);
        auto* track = new GMemberRangeLinearRect();
        track->m_startWidth = 2.2;
        track->m_anchorMode = 1;
        SetBorder(track->m_border, 5, 0.1f, 0xFF696969);
        SetFill(track->m_fill, 8, 0xFF6495ED, 0xFFFFFFFF);
        Add(root.get(), layer, track);
        struct Zone {
            double start, length;
            ARGB colour;
        };
        // The zones meet at 60 and 80 %: 0 + 60 = 60, 60 + 20 = 80 and 80 + 20 = 100. They are
        // shares of the dial, so they hold for any value range.
        const Zone zones[] = {{80.0, 20.0, 0xFFFF0000}, {60.0, 20.0, 0xFFFF9600}, {0.0, 60.0, 0xFFFFFF00}};
        for (const Zone& z : zones) {
            auto* band = new GMemberRangeLinearAdom();
            band->m_startWidth = 7.0;
            band->m_rangeKind = RK_PERCENT;
            band->m_anchorMode = 1;
            band->SetStyle(4);
            band->m_percentStart = z.start;
            band->m_percentLength = z.length;
            // The one measure that differs among the three gauges apart from their position: the
            // outer two move their bands to opposite sides by 15 and -12, while the middle one
            // keeps them centred.
            band->m_offset = g.bandOffset;
            SetFill(band->m_fill, 0, z.colour, 0xFF000000);
            Add(root.get(), layer, band);
        }

        layer = AddLayer(root.get(), g.frameX, 3, 30, 94, dial);
        auto* frame = new GMemberFrameRect();
        frame->SetStyle(FS_ROUND_RECT_RING3);
        frame->m_rim.m_rimWidth = 3.0;
        SetBorder(frame->m_border, 5, 0.1f, 0xFF000000);
        SetFill(frame->m_rim, 5, 0xFFE6E6E6, 0xFF808080);
        SetFill(frame->m_fill, 5, 0xFF056492, 0xFF1A3B69);
        Add(root.get(), layer, frame);
    }
    return Finish(std::move(root));
}

GDataRoot* BuildLinear101105_2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));

    GGroupLayer* layer = AddLayer(root.get(), 10, 19, 80, 76, {.majors = 11, .orientation = 0});
    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 2;
    marker->SetStyle(2); // MS_TRIANGLE
    marker->m_width = 4.0;
    marker->m_length = 7.0;
    marker->m_offset = -1.8;
    SetBorder(marker->m_border, 4, 1.0f, 0xFFFF0000);
    SetFill(marker->m_fill, 11, 0xFFFFFFFF, 0xFFACACAC);
    marker->m_shadow.m_enabled = 0;
    Add(root.get(), layer, marker);
    Add(root.get(), layer, LineText(5.0, 8.0, 0xFF4B4B4B, 2));
    // Both tick rows start at 4.0 on the same side. The major ones reach 4 + 3.6 = 7.6 and stay
    // just short of the numbers at 8. The marker, at -1.8, comes from the other side of the line.
    GMemberScalesLine* minor = LineScale(1, 2.0, 0.2, 4.0);
    minor->m_tick.m_minorsPerMajor = 3;
    minor->m_anchorMode = 2;
    SetBorder(minor->m_border, 5, 0.1f, 0xFF696969);
    SetFill(minor->m_fill, 0, 0xFF555555, 0xFF808080);
    Add(root.get(), layer, minor);
    GMemberScalesLine* major = LineScale(0, 3.6, 0.5, 4.0);
    major->m_anchorMode = 2;
    major->SetStyle(0);
    SetBorder(major->m_border, 5, 0.1f, 0xFF696969);
    SetFill(major->m_fill, 3, 0xFF969696, 0xAA000000);
    Add(root.get(), layer, major);
    // Four zones split at 30, 60 and 90 %, each overlapping its lower
    // neighbour by a tenth of a percent.
    struct Zone {
        double start, length;
        ARGB colour1, colour2;
    };
    // The second entry, for example, ends at 59.9 + 30.1 = 90, which is 0.1 past the start of the
    // first at 89.9, so no gap can open at the joins. The first three colours run on from zone to
    // zone as well: the second colour of a zone is the first colour of the zone above it, yellow
    // at 30 % and red at 60 and 90 %.
    const Zone zones[] = {{89.9, 10.1, 0xFFFF0000, 0xFF00FFFF},
                          {59.9, 30.1, 0xFFFF0000, 0xFFFF0000},
                          {29.9, 30.1, 0xFFFFFF00, 0xFFFF0000},
                          {0.0, 30.0, 0xFF006400, 0xFFFFFF00}};
    for (const Zone& z : zones) {
        auto* band = new GMemberRangeLinearAdom();
        band->m_startWidth = 1.5;
        band->m_rangeKind = RK_PERCENT;
        band->m_anchorMode = 2;
        band->SetStyle(4);
        band->m_percentStart = z.start;
        band->m_percentLength = z.length;
        band->m_offset = 1.0;
        SetBorder(band->m_border, 5, 0.1f, 0xFF696969);
        SetFill(band->m_fill, 1, z.colour1, z.colour2);
        Add(root.get(), layer, band);
    }
    // Anchor 0 against the zones' anchor 2 puts the track on the other side of the line from the
    // coloured bands, and as the last member it lies behind everything else in this layer.
    auto* track = new GMemberRangeLinearRect();
    track->m_startWidth = 2.4;
    track->m_anchorMode = 0;
    SetBorder(track->m_border, 5, 0.1f, 0xFF696969);
    SetFill(track->m_fill, 1, 0xFF5A5A5A, 0xFF0F0F0F);
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 3, 40, 94, 22, {.start = 30, .sweep = 300, .majors = 6, .orientation = 2});
    // The label shares the frame's layer and has to be added before it, because the frame's face
    // is opaque and would cover the text.
    GMemberLabel* maker = Label(L"Veltrano Software", 50.0, 18.0, 0, 0xFF323232, 18.0);
    Add(root.get(), layer, maker);
    auto* frame = new GMemberFrameRect();
    frame->SetStyle(FS_CAPSULE_RING5);
    frame->m_rim.m_rimWidth = 4.0;
    SetBorder(frame->m_border, 5, 0.1f, 0xFF000000);
    SetFill(frame->m_rim, 1, 0xFFEBEBEB, 0xFF3C3C3C);
    SetFill(frame->m_fill, 5, 0xFFFFFFFF, 0xFF646464);
    Add(root.get(), layer, frame);

    return Finish(std::move(root));
}

GDataRoot* BuildLinear101105_3(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));

    // The bar ends up as member 6 of this layer, after the unit label, the numbers and the four
    // tick rows. The dial runs from 0 to 200, so values for this bar are given on that range and
    // not in percent.
    GGroupLayer* layer = AddLayer(root.get(), 30, 20, 28, 70, {.minimum = 0, .span = 200, .majors = 5, .orientation = 2});
    Add(root.get(), layer, Label(L"KWh", 50.0, -100.0, 1, 0xFFFFFFFF, 20.0));
    Add(root.get(), layer, LineText(16.0, 25.0, 0xFFFFFFFF, 2));
    AddKwhScales(root.get(), layer, 2, -8.0, 11.0);
    Add(root.get(), layer, KwhBar(0xFFFF0000));

    // This layer's middle is 20 + 14 = 34, while the bar's is 30 + 14 = 44. The gap of 10 is 35.7
    // % of the width of 28, which the track's offset of 35.5 nearly matches. Move the layer and
    // the offset together, or the track leaves the bar.
    layer = AddLayer(root.get(), 20, 18, 28, 73, {.majors = 11, .orientation = 2});
    Add(root.get(), layer, DarkTrack(-35.5));

    // The right gauge mirrors the left one.
    layer = AddLayer(root.get(), 42, 20, 28, 70, {.minimum = 0, .span = 50, .majors = 5, .orientation = 2});
    // The layer's middle is 42 + 14 = 56, as far from 50 as the left gauge's 44. This bar has a
    // dial of its own, 0 to 50, and is again member 6, but of the third layer.
    Add(root.get(), layer, Label(L"%", 50.0, -100.0, 1, 0xFFFFFFFF, 20.0));
    Add(root.get(), layer, LineText(16.0, -25.0, 0xFFFFFFFF, 0));
    // Mirroring takes three changes at once: anchor 0 in place of 2, both offsets with the
    // opposite sign, and numbers at -25 with placement 0. Changing only some of them would mix the
    // sides.
    AddKwhScales(root.get(), layer, 0, 8.0, -11.0);
    Add(root.get(), layer, KwhBar(0xFF81FE04));

    layer = AddLayer(root.get(), 52, 18, 28, 73, {.majors = 11, .orientation = 2});
    Add(root.get(), layer, DarkTrack(35.5));

    layer = AddLayer(root.get(), 25, 3, 50, 94, {.orientation = 2});
    Add(root.get(), layer, KwhFrame());

    return Finish(std::move(root));
}

GDataRoot* BuildLinear101105_4(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));

    GGroupLayer* layer = AddLayer(root.get(), 15, 12, 76, 76, {.majors = 7, .orientation = 2});
    GMemberLabel* maker = Label(L"Veltrano Software", 58.0, 50.0, 0, 0xFF000000, 6.0);
    maker->m_angle = 270.0;
    Add(root.get(), layer, maker);
    // A thin red line serves as pointer: 0.8 wide and 21 long, longer than the major ticks of 14.
    // It is added before numbers and ticks and so crosses in front of them, as member 1 after the
    // label.
    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 2;
    marker->SetStyle(0); // MS_RECT
    marker->m_width = 0.8;
    marker->m_length = 21.0;
    marker->m_offset = -16.0;
    SetBorder(marker->m_border, 5, 1.0f, 0xFFFF0000);
    SetFill(marker->m_fill, 0, 0xFFFF0000, 0xFFACACAC);
    marker->m_shadow.m_enabled = 0;
    Add(root.get(), layer, marker);
    Add(root.get(), layer, LineText(8.0, 12.0, 0xFF000000, 2));
    // Both tick rows start at -4.0 on the same side; the major ones reach -4 + 14 = 10 and stop
    // before the numbers at 12.
    GMemberScalesLine* minor = LineScale(1, 10.0, 0.3, -4.0);
    minor->m_tick.m_minorsPerMajor = 7;
    minor->m_anchorMode = 2;
    SetBorder(minor->m_border, 5, 0.1f, 0xFF696969);
    SetFill(minor->m_fill, 0, 0xFF000000, 0xFF808080);
    Add(root.get(), layer, minor);
    GMemberScalesLine* major = LineScale(0, 14.0, 0.3, -4.0);
    major->m_anchorMode = 2;
    major->SetStyle(0);
    SetBorder(major->m_border, 5, 0.1f, 0xFF696969);
    SetFill(major->m_fill, 0, 0xFF000000, 0xAA000000);
    Add(root.get(), layer, major);
    // Only style 0 gets the coloured band over the upper half, 50 + 50 = 100 %; other values leave
    // it out. It is the last member of this layer, so its absence does not change the index of the
    // marker or the ticks.
    if (style == 0) {
        auto* band = new GMemberRangeLinearAdom();
        band->m_startWidth = 10.0;
        band->m_rangeKind = RK_PERCENT;
        band->m_anchorMode = 2;
        band->SetStyle(4);
        band->m_percentStart = 50.0;
        band->m_percentLength = 50.0;
        band->m_offset = -4.0;
        SetBorder(band->m_border, 5, 0.1f, 0xFF696969);
        SetFill(band->m_fill, 1, 0xFFFFFFFF, 0xFFC80000);
        Add(root.get(), layer, band);
    }

    // Both layers have the same middle, 39 + 14 = 53 and 15 + 38 = 53, so it is the track's own
    // offset that takes it aside. The track layer is also taller than the scale's, running from
    // 5.4 to 94.4 against 12 to 88.
    layer = AddLayer(root.get(), 39, 5.4f, 28, 89, {.majors = 11, .orientation = 2});
    auto* track = new GMemberRangeLinearRect();
    track->m_startWidth = 10.0;
    track->m_anchorMode = 0;
    track->m_offset = -35.5;
    SetBorder(track->m_border, 5, 0.1f, 0xFF696969);
    SetFill(track->m_fill, 1, 0xFF141414, 0xFFAAAAAA);
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 32, 3, 36, 94, {.majors = 11, .orientation = 2});
    auto* frame = new GMemberFrameRect();
    frame->SetStyle(FS_RECT_RING5);
    frame->m_rim.m_rimWidth = 8.0;
    SetBorder(frame->m_border, 5, 0.1f, 0xFF000000);
    SetFill(frame->m_rim, 5, 0xFFDCDCDC, 0xFF141414);
    SetFill(frame->m_fill, 0, 0xFFFFFFFF, 0xFF141414);
    Add(root.get(), layer, frame);

    return Finish(std::move(root));
}

GDataRoot* BuildLinear101105_5(int width, int height, int style)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));

    GGroupLayer* layer = AddLayer(root.get(), 40, 18, 28, 70, {.minimum = 0, .span = 200, .majors = 5, .orientation = 2});
    Add(root.get(), layer, Label(L"KWh", 36.0, -100.0, 1, 0xFFFFFFFF, 20.0));
    Add(root.get(), layer, Label(L"Veltrano", 60.0, 192.0, 0, 0xFFB4B4B4, 11.0));
    Add(root.get(), layer, LineText(16.0, 25.0, 0xFFFFFFFF, 2));
    AddKwhScales(root.get(), layer, 2, -8.0, 11.0);
    auto* bar = new GMemberNeedleBarLine();
    bar->m_barWidth = 16.0;
    bar->m_anchorMode = 1;
    // The style number is the index: 0 red, 1 green, 2 blue, 3 yellow, 4 white. A new colour also
    // needs a higher upper bound in the test below.
    static const ARGB kBarColours[] = {0xFFFF0000, 0xFF81FE04, 0xFF2CA6FB, 0xFFFCFC00, 0xFFFFFFFF};
    // The test comes before the table is read, so a negative or larger style never indexes past
    // its ends. Such a style still gives a complete gauge, whose bar keeps its default fill.
    if (style >= 0 && style <= 4)
        SetFill(bar->m_fill, 0, kBarColours[style], 0xAA000000);
    // The bar is member 7: two labels are 0 and 1, the numbers are 2 and the four tick rows are 3
    // to 6. PrepareLinear101105_5 depends on this place.
    Add(root.get(), layer, bar);

    // Same left edge and width as the gauge layer, so the track needs no sideways offset here,
    // unlike in the double meter. In height it runs from 16 to 89 against 18 to 88 and so shows a
    // little beyond the bar at both ends.
    layer = AddLayer(root.get(), 40, 16, 28, 73, {.majors = 11, .orientation = 2});
    auto* track = new GMemberRangeLinearRect();
    track->m_startWidth = 18.0;
    track->m_anchorMode = 1;
    track->m_offset = 0.0;
    SetBorder(track->m_border, 5, 0.1f, 0xFF696969);
    SetFill(track->m_fill, 0, 0xFF000000, 0xFF0F0F0F);
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 35, 3, 30, 94, {.orientation = 2});
    Add(root.get(), layer, KwhFrame());

    return Finish(std::move(root));
}

// Gives the bar of the finished tree a starting value. It takes the first layer and then child 7,
// the place where the builder adds its bar after two labels, one number row and four tick rows. A
// null root, layer or child ends the call without effect. Any change to the members added before
// the bar has to be repeated in this index.
void PrepareLinear101105_5(GDataRoot* root)
{
    GGroup* layer = root ? root->GetLayer(0) : nullptr;
    if (!layer)
        return;
    // The value is on the dial's own range of 0 to 200, so 166 stands at 166 / 200 = 83 % of the
    // scale.
    if (GMember* bar = layer->GetChild(7))
        bar->SetValue(166.0);
}

} // namespace presets
