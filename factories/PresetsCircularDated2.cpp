/*
 * Assembles six dial gauges as trees of layers and elements, with each position, size and colour
 * written in place. Every builder opens a root with BeginRoot, adds layers that each carry a
 * rectangle and a dial, fills them with members made by the presets::dial helpers and returns what
 * Finish gives back. What is added earlier lies above what follows, so an opaque face has to come
 * after the parts that stand on it. Angles run clockwise from the bottom: 90 is left, 180 the top
 * and 270 right. A rectangle may reach outside the gauge, which moves the centre of its dial off
 * it.
 */
#include "factories/PresetsCircularDated.h"

#include "factories/PresetsCircularDatedMembers.h"

namespace presets {

using namespace presets::dial;
using namespace GGauge;

namespace {

// Border style 5 draws no line, so these two only store a width and a grey that would show once
// the style is changed. They differ in alpha alone: B4 is 180 of 255, about 71 %, for minor ticks,
// against full opacity for major ones.
const B kSoftTicks{5, 0.1f, 0xB47A7A7A};
const B kGreyTicks{5, 0.1f, 0xFF7A7A7A};

} // namespace

// The scale covers the upper half of the dial, from 90 on the left over the top to 270 on the
// right. Six majors, both ends counted, leave five steps of 36 degrees.
GDataRoot* Build101029Circular3(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 15.0f, 15.0f, 70.0f, 70.0f, {.start = 90.0, .sweep = 180.0, .majors = 6});
    // Added before the needle, this small cap stays visible on top of it at the pivot.
    Add(r, l, Cap(1.2, 0, {5, 0.1f, 0xFF929CA1}, {0, 0xFFFFFFFF, 0x32DCDCDC}));
    Add(r, l,
        Shadowed(Needle(43.0, 70.0, 10.0, NS_DIAMOND, {4, 0.1f, 0xFFCBA146}, {8, 0xFF905D3D, 0xFFF4BF00}), 1.5f, 1.5f));
    Add(r, l, Label(L"Veltrano", 50.0, 87.0, 0x50000000, 10.0, true));
    Add(r, l, Label(L"SPEED", 50.0, 37.0, 0xB42D2D2D, 5.0));
    Add(r, l, Texts(59.0, 0, 1, 0xDC000000, 10.0, true));
    Add(r, l, Minor(MS_RECT, 0.4, 6.0, 40.0, 1, 3, kSoftTicks, {0, 0xB4000000, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.4, 13.0, 40.0, 1, kGreyTicks, {0, 0xB4000000, 0xFF7DA8DC}));
    // A cap of radius 50 serves as the face. It reaches past the tick radius of 40, so it must
    // follow the needle, labels and ticks, or its opaque fill would cover them. The value texts,
    // at radius 59, are placed beyond its edge.
    Add(r, l, Shadowed(Cap(50.0, 12, {4, 0.1f, 0xFFE6C5A8}, {5, 0xFFFFF8EE, 0xFFFDD0A5}), 1.5f, 1.5f));
    Add(r, l, Frame(FS_ROUND, 5.0, {5, 0.1f, 0xFFE6C5A8}, {5, 0xFFFFF8EE, 0xFFFDD0A5}, {0, 0xFFFFFFFF, 0xFF5A5A5A}));
    return Finish(r);
}

// The dial begins at 340, just right of the bottom, and its sweep of -140 ends it at 200, just
// right of the top. The low end is therefore at the bottom, and the labels Low and Full, at y 85
// and y 30, follow that direction.
GDataRoot* Build101029Circular(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 41.0f, 28.0f, 6.0f, 6.0f);
    Add(r, l, Lamp(0));
    l = AddLayer(r, 41.0f, 80.0f, 6.0f, 6.0f);
    Add(r, l, Lamp(1));

    // Counter-clockwise: the sweep is negative.
    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 340.0, .sweep = -140.0});
    Add(r, l,
        Shadowed(Needle(40.0, 48.0, 5.0, NS_CUSTOM, {5, 0.1f, 0xFF686868}, {1, 0xFFFF0000, 0xFFF0781E}), 0.8f, 0.8f,
                 0x50000000));
    Add(r, l, Label(L"Veltrano", 30.0, 60.0, 0xAA000000, 10.0));
    Add(r, l, Label(L"FUEL", 35.0, 75.0, 0x962D2D2D, 5.5));
    Add(r, l, Label(L"1/4", 70.0, 68.0, 0xFF000000, 8.0));
    Add(r, l, Label(L"Low", 55.0, 85.0, 0xFF000000, 8.0));
    Add(r, l, Label(L"Full", 55.0, 30.0, 0xFF000000, 8.0));
    const B zone{5, 0.1f, 0x507D7D7D};
    // The three bands form one wedge that grows with the value. Red covers 0 to 12.5 % and widens
    // from 0 to 4, orange runs on to 25 % and widens from 4 to 6, green takes the remaining 75 %
    // and widens from 6 to 15. Where two bands meet, both their percentages and their widths must
    // stay equal, or a gap or a step appears.
    Add(r, l, Band(25.0, 75.0, 6.0, 15.0, 41.5, 0, zone, {0, 0xFF006400, 0x64FFFFFF}));
    Add(r, l, Band(12.5, 12.5, 4.0, 6.0, 41.5, 0, zone, {0, 0xFFFF9100, 0x64FFFFFF}));
    Add(r, l, Band(0.0, 12.5, 0.0, 4.0, 41.5, 0, zone, {0, 0xFFFF0000, 0x64FFFFFF}));
    Add(r, l, Range(1.3, 1.3, 42.0, 2, {5, 0.1f, 0xFFA1B8D6}, {3, 0xFF969696, 0xFF323232}));
    Add(r, l,
        Frame(FS_ROUND_RING5, 5.0, {5, 0.1f, 0xFF000000}, {4, 0xFF232323, 0xFFB4B4B4}, {3, 0xFFFFFFFF, 0xFF5A5A5A}));
    return Finish(r);
}

// Two large dials show only a short arc each. Their rectangles are 180 wide, so the centres lie at
// x -104 + 90 = -14 and x 24 + 90 = 114, the same distance outside either side of the gauge. The
// first arc, 252 to 288, faces right; the second, 75 to 105, faces left.
GDataRoot* Build101029TwoScales2(int width, int height)
{
    const B needleBorder{4, 0.1f, 0x502D2D2D};
    const F needleFill{3, 0xFFFF0000, 0xFFFFFFFF};
    const F white{0, 0xFFFFFFFF, 0xFFF3F3F3};
    const F whiteMajor{0, 0xFFFFFFFF, 0xFF7DA8DC};
    GDataRoot* r = BeginRoot(width, height);
    // The left scale runs backwards, from 15 down to 0.
    GGroupLayer* l = AddLayer(r, -104.0f, -40.0f, 180.0f, 180.0f,
                              {.start = 252.0, .sweep = 36.0, .minimum = 15.0, .span = -15.0, .majors = 6});
    Add(r, l, Shadowed(Needle(50.0, 33.0, 2.5, NS_TRIANGLE, needleBorder, needleFill), 0.4f, 0.4f, 0x50000000));
    Add(r, l, TurnedLabel(L"EGT", 105.0, 50.0, 90.0, 0x96FFFFFF, 3.8, true));
    Add(r, l, Texts(46.0, 0, 0, 0xFFE6E6E6, 3.2, true));
    // Six majors cut the 15 units into steps of 3, and one minor halves each step, so the first
    // minor stands at 13.5.
    Add(r, l, Minor(MS_RECT, 0.6, 1.6, 50.0, 0, 1, kSoftTicks, white));
    Add(r, l, Major(MS_RECT, 0.8, 3.2, 50.0, 0, kGreyTicks, whiteMajor));

    // This arc climbs from the lower left at 75 to the upper left at 105, so 0 is at the bottom
    // and 8 at the top, in steps of 2. The other arc runs downwards, and only its negative span
    // puts 0 at the bottom there as well.
    l = AddLayer(r, 24.0f, -40.0f, 180.0f, 180.0f,
                 {.start = 75.0, .sweep = 30.0, .minimum = 0.0, .span = 8.0, .majors = 5});
    Add(r, l, Shadowed(Needle(50.0, 33.0, 2.5, NS_TRIANGLE, needleBorder, needleFill), 0.4f, 0.4f, 0x50000000));
    Add(r, l, TurnedLabel(L"CHT", -5.0, 50.0, 270.0, 0x96FFFFFF, 3.8, true));
    Add(r, l, Texts(46.0, 0, 0, 0xFFE6E6E6, 3.2, true));
    Add(r, l, Minor(MS_RECT, 0.6, 1.6, 50.0, 0, 1, kSoftTicks, white));
    Add(r, l, Major(MS_RECT, 0.8, 3.2, 50.0, 0, kGreyTicks, whiteMajor));

    // A highlight from fully transparent to about 12 % grey. Its place in the order puts it
    // beneath both scales but over the face added next.
    l = AddLayer(r, 30.0f, 8.0f, 40.0f, 40.0f);
    Add(r, l, Cap(40.0, 0, {5, 0.1f, 0xFF929CA1}, {5, 0x00000000, 0x1EB4B4B4}));

    l = AddLayer(r, 6.0f, 6.0f, 88.0f, 88.0f);
    Add(r, l, Label(L"\u00D7100", 45.0, 86.0, 0x96FFFFFF, 7.0, true));
    Add(r, l, Label(L"Veltrano", 45.0, 15.0, 0x96FFFFFF, 7.0, true));
    Add(r, l,
        Frame(FS_ROUND_RING5, 4.0, {5, 0.1f, 0xFF262626}, {5, 0xFF141414, 0xFF424242}, {5, 0xFF191919, 0xFF696969}));

    // This frame is 4 units larger on each side than the one before it and lies beneath it, so it
    // shows as an outer ring. Added first, it would cover the inner face.
    l = AddLayer(r, 2.0f, 2.0f, 96.0f, 96.0f);
    Add(r, l,
        Frame(FS_ROUND_RING5, 3.0, {5, 0.1f, 0xFF262626}, {5, 0xFF000000, 0xFF424242}, {8, 0xFF323232, 0xFF1E1E1E}));
    return Finish(r);
}

// Built like the two-arc gauge before it, with the centres further out: x -136 + 90 = -46 and x 56
// + 90 = 146. Each arc sweeps 30 degrees, centred on 270 for the first dial and on 90 for the
// second.
GDataRoot* Build101029TwoScales(int width, int height)
{
    const B needleBorder{5, 0.1f, 0xFF0A4D97};
    const F needleFill{0, 0xFF910000, 0xFFFFFFFF};
    const F white{0, 0xFFFFFFFF, 0xFFF3F3F3};
    const F whiteMajor{0, 0xFFFFFFFF, 0xFF7DA8DC};
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, -136.0f, -38.0f, 180.0f, 180.0f,
                              {.start = 255.0, .sweep = 30.0, .minimum = 15.0, .span = -15.0, .majors = 6});
    Add(r, l, Shadowed(Needle(50.0, 16.0, 1.8, NS_TRIANGLE, needleBorder, needleFill), 0.4f, 0.4f, 0x50000000));
    // A turn of 345 degrees equals -15, the mirror image of the 15 degrees given to CHT. The x
    // positions 96 and 4 mirror each other too, so a change to one label needs the opposite change
    // to the other.
    Add(r, l, TurnedLabel(L"EGT", 96.0, 34.5, 345.0, 0xFFFFFFFF, 3.6, true));
    Add(r, l, Label(L"\u00B0F", 96.0, 66.0, 0xFFFFFFFF, 3.6, true));
    GMemberScalesTextRound* left = Texts(45.5, 0, 0, 0xFFE6E6E6, 3.0, true);
    // This scale counts from 15 down to 0, so its last text is the 0 at the lower end, and that is
    // the one left out.
    left->m_includeLast = 0;
    Add(r, l, left);
    Add(r, l, Minor(MS_RECT, 0.4, 1.8, 50.0, 0, 3, kSoftTicks, white));
    Add(r, l, Major(MS_RECT, 0.7, 3.6, 50.0, 0, kGreyTicks, whiteMajor));

    l = AddLayer(r, 56.0f, -38.0f, 180.0f, 180.0f,
                 {.start = 75.0, .sweep = 30.0, .minimum = 0.0, .span = 8.0, .majors = 5});
    Add(r, l, Shadowed(Needle(50.0, 16.0, 1.8, NS_TRIANGLE, needleBorder, needleFill), 0.4f, 0.4f, 0x50000000));
    Add(r, l, TurnedLabel(L"CHT", 4.0, 34.5, 15.0, 0xFFFFFFFF, 3.6, true));
    Add(r, l, Label(L"\u00B0F", 4.0, 66.0, 0xFFFFFFFF, 3.6, true));
    GMemberScalesTextRound* right = Texts(44.5, 0, 0, 0xFFE6E6E6, 3.2, true);
    // Here the count goes up from 0, so the same lower 0 is the first text. If a span changes its
    // sign, the flag has to change with it.
    right->m_includeFirst = 0;
    Add(r, l, right);
    Add(r, l, Minor(MS_RECT, 0.5, 2.0, 50.0, 0, 3, kSoftTicks, white));
    Add(r, l, Major(MS_RECT, 0.7, 3.8, 50.0, 0, kGreyTicks, whiteMajor));

    l = AddLayer(r, 16.0f, 12.0f, 40.0f, 40.0f);
    Add(r, l, Cap(70.0, 0, {5, 0.1f, 0xFF929CA1}, {6, 0x00000000, 0x32DCDCDC}));

    l = AddLayer(r, 6.0f, 6.0f, 88.0f, 88.0f);
    Add(r, l, Label(L"\u00D7100", 50.0, 90.0, 0xFFFFFFFF, 7.0, true));
    Add(r, l, Label(L"Veltrano", 50.0, 10.0, 0x96FFFFFF, 7.6, true));
    Add(r, l,
        Frame(FS_ROUND_RING5, 2.1, {5, 0.1f, 0xFF262626}, {5, 0xFF232323, 0xFF424242}, {1, 0xFF373737, 0xFF696969}));

    l = AddLayer(r, 2.0f, 2.0f, 96.0f, 96.0f);
    Add(r, l,
        Frame(FS_ROUND_RING5, 2.0, {5, 0.1f, 0xFF262626}, {5, 0xFF000000, 0xFF424242}, {8, 0xFF1E1E1E, 0xFF424242}));
    return Finish(r);
}

// Joins a straight bar gauge at the top with a window on a round dial below. The bar is spread
// over several layers because its texts and its ticks need different major counts, and because its
// rim and its background lie on opposite sides of the needle.
GDataRoot* Build101029CircularCombo2(int width, int height)
{
    const Dial bar{.start = 45.0, .sweep = 270.0, .minimum = 0.0, .span = 100.0, .majors = 11, .orientation = 0};
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 30.0f, 26.5f, 4.5f, 4.5f);
    Add(r, l, Lamp(1));
    l = AddLayer(r, 14.0f, 26.5f, 4.5f, 4.5f);
    Add(r, l, Lamp(0));

    // The main fill of this frame is fully transparent, so although it lies on top, the ticks and
    // the needle stay visible inside its rim. The opaque background is the frame added later with
    // the same rectangle; the two must be moved together.
    l = AddLayer(r, 38.6f, 18.3f, 56.0f, 13.5f, bar);
    Add(r, l,
        Frame(FS_ROUND_RECT, 1.0, {4, 0.1f, 0xFF646464}, {0, 0xFF646464, 0xFFFDD0A5}, {0, 0x00000000, 0xFFFFFFFF}));

    // The scale is inset by 2 units at either end of the frame: 40.6 to 92.6 inside 38.6 to 94.6.
    // The tick and needle layer has to repeat this rectangle for texts and ticks to line up.
    l = AddLayer(r, 40.6f, 18.3f, 52.0f, 13.5f, bar);
    auto* lineTexts = new GMemberScalesTextLine();
    lineTexts->m_offset = -30.0;
    lineTexts->m_textPlacement = 1;
    lineTexts->m_font.m_color = 0xFF282828;
    lineTexts->m_font.m_size = 18.0;
    Add(r, l, lineTexts);

    // Working on a copy leaves the text layers at 11 majors. With 21 majors the ticks stand every
    // 5 units, while the texts stay at every 10.
    Dial fine = bar;
    fine.majors = 21;
    l = AddLayer(r, 40.6f, 18.3f, 52.0f, 13.5f, fine);
    auto* lineTicks = new GMemberScalesLine();
    lineTicks->m_width = 8.0;
    lineTicks->m_length = 98.0;
    lineTicks->m_offset = 0.0;
    lineTicks->m_anchorMode = 1;
    lineTicks->m_tick.m_tickSet = 0;
    lineTicks->SetStyle(MS_RECT);
    Paint(lineTicks, B{5, 0.1f, 0xFF262626}, F{3, 0xFFFFFFFF, 0xFF787878});
    Add(r, l, lineTicks);
    auto* barNeedle = new GMemberNeedleBarLine();
    barNeedle->m_barWidth = 40.0;
    barNeedle->m_offset = 8.0;
    barNeedle->m_anchorMode = 1;
    Paint(barNeedle, B{5, 0.1f, 0xFF262626}, F{3, 0xFFFFE1E1, 0xFFFF0000});
    Add(r, l, barNeedle);

    l = AddLayer(r, 38.6f, 18.3f, 56.0f, 13.5f, bar);
    Add(r, l,
        Frame(FS_ROUND_RECT, 1.0, {5, 0.1f, 0xFF646464}, {0, 0xFF646464, 0xFFFDD0A5}, {3, 0xFFFFFFFF, 0xFF787878}));

    // A window on a dial whose centre lies below the gauge.
    l = AddLayer(r, -19.0f, 35.0f, 136.0f, 110.0f,
                 {.start = 120.0, .sweep = 120.0, .minimum = 0.0, .span = 100.0, .majors = 11});
    // The dial centre is at y 35 + 55 = 90, below the window, which ends at 33 + 46 = 79. The mask
    // ends at -0.2 + 78.6 = 78.4 and so cuts the cap off before the window's lower edge. If the
    // window moves, both masks here have to follow.
    Add(r, l, Masked(Cap(20.0, 0, {5, 0.1f, 0x40000000}, {5, 0xFF828282, 0xFF1E1E1E}), -0.2f, -0.2f, 100.0f, 78.6f));
    Add(r, l,
        Masked(Needle(37.5, 32.0, 0.5, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFFFF0000, 0xFFFFFFFF}), -0.2f, -0.2f,
               100.0f, 78.5f));
    Add(r, l, Label(L"V", 50.0, 24.0, 0xAA000000, 10.0));
    Add(r, l, Texts(37.5, 0, 2, 0xC8000000, 5.0));
    Add(r, l, Minor(MS_RECT, 0.4, 2.6, 36.2, 0, 3, kSoftTicks, {0, 0x5A000000, 0xFFF3F3F3}));
    // A translucent tick border, as the gauge was designed.
    Add(r, l, Major(MS_RECT, 1.1, 4.0, 37.5, 0, {5, 0.1f, 0x7A7A7A7A}, {0, 0x5A000000, 0xFF7DA8DC}));
    Add(r, l, Band(0.0, 100.0, 2.6, 2.6, 36.2, 0, {4, 0.1f, 0x5A000000}, {11, 0xFF74C361, 0x64FFFFFF}));
    Add(r, l, Band(0.0, 20.0, 2.6, 2.6, 36.2, 0, {5, 0.1f, 0x5A000000}, {3, 0xFFFFFFFF, 0xFF007800}));
    Add(r, l, Band(70.0, 30.0, 2.6, 2.6, 36.2, 0, {5, 0.1f, 0x5A000000}, {5, 0x5AFFFFFF, 0xFFFF0000}));

    l = AddLayer(r, 5.0f, 33.0f, 90.0f, 46.0f,
                 {.start = 45.0, .sweep = 270.0, .minimum = 100.0, .span = 400.0, .majors = 11});
    Add(r, l, Frame(FS_RECT_RIM, 1.6, {5, 0.1f, 0xFF646464}, {5, 0x64000000, 0xC8505050}, {5, 0xFFFFFFFF, 0xFFBEBEBE}));

    l = AddLayer(r, 3.0f, 17.0f, 94.0f, 64.0f);
    Add(r, l, Label(L"OFF", 11.0, 19.0, 0x78000000, 6.0, true));
    Add(r, l, Label(L"ON", -12.0, 19.0, 0x78000000, 6.0, true));
    Add(r, l, Label(L"Veltrano", 4.0, 8.5, 0x78000000, 10.0, true));
    Add(r, l, Frame(FS_RECT_RIM, 0.5, {5, 0.1f, 0xFF646464}, {0, 0xFF808080, 0xC8505050}, {5, 0xFF696969, 0xFF000000}));
    return Finish(r);
}

// Two scales share one rectangle and one sweep of 270 degrees, so a single needle serves both: at
// the middle of the sweep it points to 40 on the inner scale and to 300 on the outer one. Its
// layer comes first, which lets it pass over the readout and the scales.
GDataRoot* Build101029CircularCombo(int width, int height)
{
    const B edge{4, 0.1f, 0x807F7B78};
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 10.0f, 10.0f, 80.0f, 80.0f, {.start = 45.0, .sweep = 270.0, .majors = 6});
    Add(r, l, Shadowed(Cap(7.0, 13, {4, 0.1f, 0x40000000}, {5, 0xFFE6E6E6, 0xFF5A5A5A}), 0.5f, 0.5f));
    Add(r, l,
        Shadowed(Needle(47.0, 44.0, 6.0, NS_WEDGE, {4, 0.1f, 0x40000000}, {1, 0xFFFF0000, 0xFFFFFFFF}), 0.5f, 0.5f));

    l = AddLayer(r, 37.5f, 64.0f, 26.0f, 12.0f);
    GMbNumericalLed* readout = Readout(3, 0, 0, LED_STYLE_ZERO_PADDING);
    readout->m_digitColour = 0xFFE45F66;
    Add(r, l, readout);

    l = AddLayer(r, 10.0f, 10.0f, 80.0f, 80.0f,
                 {.start = 45.0, .sweep = 270.0, .minimum = 0.0, .span = 80.0, .majors = 9});
    Add(r, l, Texts(36.0, 0, 2, 0xE6000000, 7.0));
    Add(r, l, Minor(MS_RECT, 0.4, 2.5, 36.0, 0, 1, kSoftTicks, {0, 0xFF787878, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.6, 3.6, 36.0, 0, kGreyTicks, {0, 0xFF787878, 0xFF7DA8DC}));

    l = AddLayer(r, 10.0f, 10.0f, 80.0f, 80.0f,
                 {.start = 45.0, .sweep = 270.0, .minimum = 100.0, .span = 400.0, .majors = 11});
    Add(r, l, Label(L"Veltrano", 50.0, 35.0, 0xB42D2D2D, 9.0));
    Add(r, l, Texts(51.0, 0, 2, 0xE6000000, 8.0));
    Add(r, l, Minor(MS_RECT, 0.3, 3.0, 50.0, 0, 3, kSoftTicks, {4, 0xFFA39C95, 0xFFF3F3F3}));
    // A translucent tick border, as the gauge was designed.
    Add(r, l, Major(MS_RECT, 1.2, 6.0, 50.5, 0, {4, 0.1f, 0x7A7A7A7A}, {4, 0xFFA39C95, 0xFF7DA8DC}));
    // The green part must come before the full grey band, which would otherwise hide it. It covers
    // 12 % of the sweep, 32.4 degrees, or 100 to 148 on the outer scale.
    Add(r, l, Band(0.0, 12.0, 9.0, 9.0, 45.0, 0, edge, {0, 0xFF74C361, 0x64FFFFFF}));
    Add(r, l, Band(0.0, 100.0, 9.0, 9.0, 45.0, 0, edge, {0, 0xFFE1DFE4, 0x64FFFFFF}));
    Add(r, l, Band(0.0, 100.0, 3.0, 3.0, 50.0, 0, edge, {0, 0xFF7C8183, 0x64FFFFFF}));
    return Finish(r);
}

} // namespace presets
