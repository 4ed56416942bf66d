/*
 * Builds seven analogue panel meters, each as a stack of layers holding frames, caps, needles,
 * labels, tick rings and colour bands. A builder opens a tree with BeginRoot, makes layers with
 * AddLayer, puts members into them with Add and returns the result of Finish. What is added first
 * lies in front, so the code runs from hubs and covers back to the panel, and reordering calls
 * changes what hides what. The start and sweep given to a dial layer place its needle and scale on
 * one arc, and all these arcs are centred on 180. The builders share only the constants below.
 */
#include "factories/PresetsPanel.h"

#include "factories/PresetsCircularDatedMembers.h"

namespace presets {

using namespace presets::dial;
using namespace GGauge;

namespace {

// Used by the tick rings of all seven meters, so a change here shows on each of them. The one
// exception is the inner ring of BuildDianQi4, which brings its own value.
const B kSoftTicks{5, 0.1f, 0xB47A7A7A};
// Every colour band in this file takes this value, as do the large hub discs of BuildDianQi5 and
// BuildDianQi1.
const B kShade{5, 0.1f, 0x80000000};
const F kBlackTicks{0, 0xFF000000, 0xFFF3F3F3};
const F kPlainRim{0, 0xFF808080, 0xFFFDD0A5};

} // namespace

// The arc runs from 125 to 235, which is 110 degrees centred on 180. The lower cover, from 60 to
// 85 in height, stands in front of the dial layer and hides the foot of the needle; the thin strip
// added before it lies on that cover.
GDataRoot* BuildDianQi5(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 7.5f, 78.4f, 85.0f, 5.0f);
    Add(r, l, Frame(FS_RECT, 1.0, {5, 0.1f, 0xFF000000}, kPlainRim, {0, 0x78000000, 0x50FFFFFF}));
    // The hub lies in a layer of its own in front of the needle's.
    l = AddLayer(r, 5.0f, 25.0f, 90.0f, 84.0f);
    Add(r, l, Cap(6.0, 5, {5, 0.1f, 0x41000000}, {5, 0xFF737373, 0xFF1B1B1B}));
    l = AddLayer(r, 5.0f, 60.0f, 90.0f, 25.0f);
    Add(r, l, Frame(FS_RECT, 1.0, {5, 0.1f, 0xFF000000}, kPlainRim, {0, 0x80000000, 0x50FFFFFF}));
    // The window rim lies in front of the dial, so its fill is fully transparent (alpha 00). An
    // opaque fill here would hide the scale and the needle.
    l = AddLayer(r, 6.0f, 14.0f, 88.0f, 45.0f);
    Add(r, l, Frame(FS_RECT, 1.0, {4, 4.5f, 0x80000000}, kPlainRim, {0, 0x00000000, 0x50FFFFFF}));

    l = AddLayer(r, 5.0f, 25.0f, 90.0f, 84.0f, {.start = 125.0, .sweep = 110.0, .majors = 6});
    GMemberNeedleRound* needle = Needle(47.0, 47.0, 0.3, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFFFF0000, 0xFFFF0000});
    // The shadow is switched off on the member itself, since the Needle call takes no setting for
    // it; this is why the needle needs a variable here.
    needle->m_shadow.m_enabled = 0;
    Add(r, l, needle);
    Add(r, l, Label(L"CLASS 1.5", 92.0, 36.0, 0xFF000000, 4.0, false));
    Add(r, l, Label(L"Veltrano Software", 50.0, -9.0, 0xFF354662, 5.0, true));
    Add(r, l, Label(L"Hz", 50.0, 18.0, 0xFF3A3A3A, 10.0, true));
    Add(r, l, TextsD(48.0, 0, 2, 0, 0xFF0F0F0F, 5.5));
    Add(r, l, Minor(MS_RECT, 0.3, 2.6, 45.0, 2, 5, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.4, 3.6, 45.0, 2, kSoftTicks, kBlackTicks));
    Add(r, l, Band(0.0, 100.0, 0.5, 0.5, 45.0, 1, kShade, {0, 0xFF464646, 0xFF0D844D}));
    // Five zones with a gap of one percent between neighbours.
    Add(r, l, Band(0.0, 19.0, 3.0, 3.0, 44.0, 0, kShade, {0, 0xFF4B75CB, 0xFF0D844D}));
    Add(r, l, Band(20.0, 19.0, 3.0, 3.0, 44.0, 0, kShade, {0, 0xFF29ADED, 0xFF0D844D}));
    Add(r, l, Band(40.0, 19.0, 3.0, 3.0, 44.0, 0, kShade, {0, 0xFF007A00, 0xFF0D844D}));
    Add(r, l, Band(60.0, 19.0, 3.0, 3.0, 44.0, 0, kShade, {0, 0xFFEEEE00, 0xFF0D844D}));
    // The last zone is 20 long instead of 19, as it has no neighbour to keep a gap from: 80 + 20
    // closes the scale at 100.
    Add(r, l, Band(80.0, 20.0, 3.0, 3.0, 44.0, 0, kShade, {0, 0xFFCF0000, 0xFF0D844D}));
    Add(r, l, Cap(13.0, 0, kShade, {0, 0xFFB4B4B4, 0xFF787878}));

    l = AddLayer(r, 5.0f, 13.0f, 90.0f, 74.0f);
    Add(r, l, Frame(FS_RECT, 0.1, {5, 0.1f, 0xFF000000}, kPlainRim, {5, 0xFFFFFFFF, 0xFFD7D7D7}));
    return Finish(r);
}

// Five scales with different ranges lie over one arc and are read with a single needle. At the
// middle of the arc the needle points at 75, 150, 1.5, 5 and 2.5 on them. Their radii, from 28 for
// the innermost numbers to 53 for the outermost, keep them apart.
GDataRoot* BuildDianQi11(int width, int height)
{
    // Every dial layer of this meter starts from this arc, 145 to 215. Changing it here keeps the
    // needle and all scales aligned.
    const Dial window{.start = 145.0, .sweep = 70.0};
    // Copies the common arc and replaces only the value range and the number of major marks. Both
    // ends carry a mark, so 7 marks over 150 give steps of 25, and 11 marks over 10 give steps of
    // 1.
    auto scale = [&](double span, int majors) {
        Dial d = window;
        d.minimum = 0.0;
        d.span = span;
        d.majors = majors;
        return d;
    };
    const F greyArc{0, 0xFF000000, 0xFFCDCDCD};
    GDataRoot* r = BeginRoot(width, height);
    // The needle has a layer of its own in front of all five scales. Nothing lies before it to
    // cover its foot, so the mask cuts it off at a height of 77.
    GGroupLayer* l = AddLayer(r, -10.0f, 27.0f, 120.0f, 120.0f, window);
    Add(r, l,
        Masked(Needle(52.0, 52.0, 0.4, NS_CUSTOM, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFF000000}), 0.0f, 0.0f,
               100.0f, 77.0f));

    l = AddLayer(r, -10.0f, 27.0f, 120.0f, 120.0f, scale(150.0, 7));
    Add(r, l, TextsD(38.0, 2, 2, 0, 0xFF414141, 3.0));
    Add(r, l, Minor(MS_RECT, 0.1, 1.0, 36.0, 2, 5, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.2, 1.8, 36.0, 2, kSoftTicks, kBlackTicks));
    Add(r, l, Band(0.0, 100.0, 0.1, 0.1, 36.0, 1, kShade, greyArc));
    // Two pairs of zones on different radii. The outer pair changes from green to red at 33
    // percent, which is 49.5 on the 0..150 scale. The inner pair runs from red to green at 40
    // percent and stops at 70, leaving the rest of the arc bare.
    Add(r, l, Band(0.0, 33.0, 2.4, 2.4, 35.5, 0, kShade, {0, 0xFF006400, 0xFFCDCDCD}));
    Add(r, l, Band(33.0, 67.0, 2.4, 2.4, 35.5, 0, kShade, {0, 0xFFC80000, 0xFFCDCDCD}));
    Add(r, l, Band(0.0, 40.0, 1.6, 1.6, 32.5, 0, kShade, {0, 0xFFC80000, 0xFFCDCDCD}));
    Add(r, l, Band(40.0, 30.0, 1.6, 1.6, 32.5, 0, kShade, {0, 0xFF006400, 0xFFCDCDCD}));

    // This scale has numbers only and borrows the ticks of the 0..150 scale. That works because
    // both have 7 major marks on the same arc, so 25 stands under 50 and 150 under 300; the two
    // counts must stay equal.
    l = AddLayer(r, -10.0f, 27.0f, 120.0f, 120.0f, scale(300.0, 7));
    Add(r, l, TextsD(40.7, 2, 2, 0, 0xFFC80000, 3.0));

    l = AddLayer(r, -10.0f, 27.0f, 120.0f, 120.0f, scale(3.0, 7));
    // The steps here are 0.5, so the numbers need the one decimal place that the whole-number
    // scales do without.
    Add(r, l, TextsD(46.6, 2, 2, 1, 0xFF006ECD, 3.0));
    Add(r, l, Minor(MS_RECT, 0.1, 1.0, 45.0, 2, 5, kSoftTicks, {0, 0xFF006ECD, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.2, 1.8, 45.0, 2, kSoftTicks, {0, 0xFF006ECD, 0xFFF3F3F3}));
    Add(r, l, Band(0.0, 100.0, 0.1, 0.1, 45.0, 1, kShade, {0, 0xFF006ECD, 0xFFCDCDCD}));

    l = AddLayer(r, -10.0f, 27.0f, 120.0f, 120.0f, scale(10.0, 11));
    Add(r, l, TextsD(53.0, 2, 2, 0, 0xFF414141, 3.0));
    Add(r, l, Minor(MS_RECT, 0.1, 1.0, 51.0, 2, 6, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.2, 1.8, 51.0, 2, kSoftTicks, kBlackTicks));
    Add(r, l, Band(0.0, 100.0, 0.1, 0.1, 51.0, 1, kShade, greyArc));

    // The innermost scale has its numbers inside its arc, at 28 against 30, while the other scales
    // carry theirs outside. This leaves room for the inner colour zones at 32.5.
    l = AddLayer(r, -10.0f, 27.0f, 120.0f, 120.0f, scale(5.0, 6));
    Add(r, l, TextsD(28.0, 2, 0, 0, 0xFF006400, 3.0));
    Add(r, l, Minor(MS_RECT, 0.1, 1.0, 30.0, 0, 1, kSoftTicks, {0, 0xFF006400, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.2, 1.8, 30.0, 0, kSoftTicks, {0, 0xFF006400, 0xFFF3F3F3}));
    Add(r, l, Band(0.0, 100.0, 0.1, 0.1, 30.0, 1, kShade, {0, 0xFF006400, 0xFFCDCDCD}));

    l = AddLayer(r, 3.0f, 15.0f, 94.0f, 58.0f);
    Add(r, l, Label(L"VOLT - MILLIAMMETER", 50.0, 92.0, 0xFF5F5F5F, 5.0));
    Add(r, l, Label(L"Veltrano", 50.0, 83.0, 0xFF424242, 8.0));
    Add(r, l, Label(L"CLASS 2.0", 117.0, 93.0, 0xFF000000, 5.0));
    // The unit labels are turned to 325, which is 35 degrees back from upright and half of the 70
    // degree sweep, so they follow the slope at the start of the arc. A is in the blue of the 0..3
    // scale and ACAMP in the green of the 0..5 scale; change label and scale colours together.
    Add(r, l, TurnedLabel(L"mA", -17.0, 40.0, 325.0, 0xFF000000, 6.0));
    Add(r, l, TurnedLabel(L"A", -8.0, 50.0, 325.0, 0xFF006ECD, 6.0));
    Add(r, l, TurnedLabel(L"VAC", 0.0, 66.0, 325.0, 0xFF000000, 6.0));
    Add(r, l, TurnedLabel(L"ACAMP", 8.0, 81.0, 325.0, 0xFF006400, 6.0));
    Add(r, l,
        Frame(FS_RECT_RING3, 3.6, {4, 0.1f, 0xFF1C1C1C}, {3, 0xFF646464, 0xFF000000}, {5, 0xFFFFFFFF, 0xFFD7D7D7}));

    l = AddLayer(r, 84.0f, 74.5f, 10.0f, 10.0f);
    Add(r, l, Cap(50.0, 5, {4, 0.1f, 0x41000000}, {5, 0xFF7D7D7D, 0xFF000000}));
    l = AddLayer(r, 6.0f, 74.5f, 10.0f, 10.0f);
    Add(r, l, Cap(50.0, 5, {4, 0.1f, 0x41000000}, {5, 0xFF7D7D7D, 0xFF000000}));
    // The lower cover comes last because the upper panel, which ends at 73, must overlap its top
    // edge at 57. The two caps added just before lie in front of it.
    l = AddLayer(r, 3.0f, 57.0f, 94.0f, 30.0f);
    Add(r, l,
        Frame(FS_ROUND_RECT, 3.6, {4, 0.1f, 0xFF1C1C1C}, {3, 0xFF646464, 0xFF000000}, {0, 0xFF000000, 0xFFD7D7D7}));
    return Finish(r);
}

// A round dial whose arc runs from 60 to 300, with six major marks 48 degrees apart.
GDataRoot* BuildDianQi2(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    // Top left corners of the four caps. With a size of 6 they keep the same margin of 9 on each
    // side: 85 + 6 = 91. A new size needs new positions.
    const float screws[4][2] = {{9.0f, 9.0f}, {85.0f, 9.0f}, {9.0f, 85.0f}, {85.0f, 85.0f}};
    for (const auto& at : screws) {
        GGroupLayer* screw = AddLayer(r, at[0], at[1], 6.0f, 6.0f);
        Add(r, screw, Cap(50.0, 8, {5, 0.1f, 0x41000000}, {3, 0xFF848484, 0xFF000000}));
    }
    GGroupLayer* l = AddLayer(r, 5.0f, 5.0f, 90.0f, 90.0f, {.start = 60.0, .sweep = 240.0, .majors = 6});
    Add(r, l, Cap(9.0, 0, {4, 1.0f, 0xFF878787}, {0, 0xFFFFFFFF, 0xFF000000}));
    Add(r, l, Cap(18.0, 0, {4, 4.0f, 0x21FFFFFF}, {3, 0x3C000000, 0xA0000000}));
    Add(r, l, Needle(40.0, 38.0, 8.0, NS_TRIANGLE, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFFF0000}));
    Add(r, l, Label(L"Veltrano", 50.0, 87.0, 0xFF7D7D7D, 7.0));
    Add(r, l, Label(L"V", 50.0, 75.0, 0xFF323232, 14.0, true));
    Add(r, l, TextsD(37.4, 0, 0, 0, 0xFF191919, 9.0, true));
    Add(r, l, Minor(MS_RECT, 0.2, 3.8, 45.5, 0, 8, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_TRIANGLE_DOWN, 3.2, 5.5, 45.5, 0, kSoftTicks, kBlackTicks));
    // The band has the radius and depth of the minor ticks, 45.5 and 3.8, and lies behind them as
    // a translucent track. The major marks are 5.5 deep and reach beyond it.
    Add(r, l, Band(0.0, 100.0, 3.8, 3.8, 45.5, 0, kShade, {0, 0x3C283857, 0xFF0D844D}));
    Add(r, l,
        Frame(FS_ROUND_RING5, 3.5, {5, 0.1f, 0xFF000000}, {5, 0xFF808080, 0xFF1E1E1E}, {0, 0xFFFFFFFF, 0xFFD7D7D7}));
    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 60.0, .sweep = 240.0, .majors = 6});
    Add(r, l,
        Frame(FS_ROUND_RECT_RING5, 1.0, {5, 0.1f, 0xFF000000}, {5, 0xFFA8A8A8, 0xFF464646},
              {0, 0xFF000000, 0xFFD7D7D7}));
    return Finish(r);
}

// The arc runs from 143 to 217. The capsules and the bar at the bottom are added before the dial
// layer, so they cover the foot of the needle.
GDataRoot* BuildDianQi3(int width, int height)
{
    const B none{5, 0.1f, 0xFF000000};
    const F steelRim{5, 0xFFA8A8A8, 0xFF464646};
    const F black{0, 0xFF000000, 0xFFD7D7D7};
    GDataRoot* r = BeginRoot(width, height);
    // The two lamps mirror each other about the middle: one spans 16 to 22, the other 78 to 84.
    GGroupLayer* l = AddLayer(r, 78.0f, 50.0f, 6.0f, 6.0f);
    Add(r, l, Lamp(9));
    l = AddLayer(r, 16.0f, 50.0f, 6.0f, 6.0f);
    Add(r, l, Lamp(8));
    l = AddLayer(r, 37.2f, 53.5f, 25.2f, 33.7f);
    Add(r, l, Cap(22.0, 13, {5, 0.1f, 0x41000000}, {5, 0x46FFFFFF, 0xFF000000}));
    Add(r, l, Frame(FS_CAPSULE, 1.0, none, steelRim, black));
    l = AddLayer(r, 10.0f, 75.3f, 80.0f, 10.0f);
    Add(r, l, Frame(FS_RECT, 1.0, none, steelRim, black));
    l = AddLayer(r, 10.0f, 77.0f, 80.0f, 18.9f);
    Add(r, l, Frame(FS_CAPSULE, 1.0, none, steelRim, black));

    l = AddLayer(r, 4.7f, 24.0f, 90.0f, 84.0f, {.start = 143.0, .sweep = 74.0, .majors = 6});
    Add(r, l, Cap(25.0, 0, {5, 0.1f, 0x41000000}, {0, 0x96969696, 0xFF000000}));
    Add(r, l, Needle(58.0, 50.0, 0.6, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFFF0000}));
    Add(r, l, Label(L"Veltrano", 15.0, 58.0, 0xFF696969, 4.0, true));
    Add(r, l, Label(L"V", 50.0, 13.0, 0xFF3A3A3A, 13.0, true));
    Add(r, l, TextsD(61.0, 0, 2, 0, 0xFF000000, 6.0));
    Add(r, l, Minor(MS_RECT, 0.3, 3.8, 55.0, 2, 5, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.4, 6.0, 55.0, 2, kSoftTicks, kBlackTicks));
    // Marks the top 30 percent of the scale in translucent red, behind the ticks and as deep as
    // the minor ones.
    Add(r, l, Band(70.0, 30.0, 3.8, 3.8, 55.0, 2, kShade, {0, 0x96FF0000, 0xFF0D844D}));

    l = AddLayer(r, 10.0f, 5.0f, 80.0f, 90.0f);
    Add(r, l, Frame(FS_ROUND_RECT, 1.0, {4, 4.0f, 0xFF000000}, steelRim, {6, 0xFFFCF4A1, 0xFFFFFFE2}));
    return Finish(r);
}

// Built like BuildDianQi5, with an arc from 130 to 230. The hub's layer must keep the rectangle of
// the dial layer, and the window rim must keep its transparent fill so that the dial shows
// through.
GDataRoot* BuildDianQi1(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 5.0f, 29.5f, 90.0f, 84.0f);
    Add(r, l, Cap(10.0, 13, {4, 0.1f, 0x41000000}, {5, 0xFF353535, 0xFF0E0E0E}));
    l = AddLayer(r, 3.0f, 63.0f, 94.0f, 25.0f);
    Add(r, l, Frame(FS_RECT, 1.0, {4, 1.6f, 0xFF000000}, kPlainRim, {0, 0xFF000000, 0x50FFFFFF}));
    l = AddLayer(r, 5.4f, 15.6f, 88.8f, 50.0f);
    Add(r, l, Frame(FS_RECT, 1.0, {4, 4.5f, 0x2B000000}, kPlainRim, {0, 0x00000000, 0x50FFFFFF}));

    l = AddLayer(r, 5.0f, 29.5f, 90.0f, 84.0f, {.start = 130.0, .sweep = 100.0, .majors = 6});
    Add(r, l, Cap(15.0, 0, {4, 0.1f, 0x41000000}, {0, 0xFF000000, 0xFF0E0E0E}));
    Add(r, l, Needle(55.0, 52.0, 0.6, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFFFF0000, 0xFFFF0000}));
    Add(r, l, Label(L"Veltrano", 88.0, 36.0, 0xFF696969, 6.0, true));
    Add(r, l, Label(L"M%", 50.0, 15.0, 0xFF3A3A3A, 13.0, true));
    Add(r, l, TextsD(55.0, 0, 2, 0, 0xFF000000, 7.6));
    Add(r, l, Minor(MS_RECT, 0.3, 3.8, 50.0, 2, 6, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.4, 6.0, 50.0, 2, kSoftTicks, kBlackTicks));
    Add(r, l, Band(0.0, 100.0, 0.5, 0.5, 50.0, 1, kShade, {0, 0xFF000000, 0xFF0D844D}));
    // A disc behind the needle and the scale, as it is the last member of its layer. The mask cuts
    // its lower part off.
    Add(r, l, Masked(Cap(26.0, 0, kShade, {0, 0xFF969696, 0xFF787878}), -0.2f, -0.2f, 100.0f, 80.0f));

    l = AddLayer(r, 3.0f, 13.0f, 94.0f, 74.0f);
    Add(r, l, Frame(FS_RECT, 0.1, {4, 0.1f, 0xFF000000}, kPlainRim, {5, 0xFFFFFFFF, 0xFFD7D7D7}));
    return Finish(r);
}

// A full dial from 60 to 300 on a square panel. The hub and the needle throw the same light
// shadow, shifted by 0.6 both ways, so the two should be changed alike.
GDataRoot* BuildDianQi4(int width, int height)
{
    const ARGB light = 0x80A0A0A0;
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 11.0f, 11.0f, 78.0f, 78.0f, {.start = 60.0, .sweep = 240.0, .majors = 6});
    Add(r, l, Cap(4.0, 0, {5, 0.1f, 0x41000000}, {0, 0xFF000000, 0xFF000000}));
    Add(r, l, Shadowed(Cap(12.0, 0, {4, 0.1f, 0xFF888888}, {3, 0xFFF0F0F0, 0xFFFFFFFF}), 0.6f, 0.6f, light));
    Add(r, l,
        Shadowed(Needle(43.0, 38.0, 1.6, NS_WEDGE, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFFF0000}), 0.6f, 0.6f,
                 light));
    Add(r, l, Label(L"Veltrano", 89.0, 98.0, 0xFF535353, 6.0));
    Add(r, l, Label(L"91C18", 8.0, 98.0, 0xFF7D7D7D, 6.0));
    Add(r, l, Label(L"rpm", 50.0, 80.0, 0xFF323232, 12.0, true));
    Add(r, l, TextsD(37.4, 0, 0, 0, 0xFF232323, 8.0, true));
    Add(r, l, Minor(MS_RECT, 0.2, 3.8, 45.5, 0, 10, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.2, 5.5, 45.5, 0, kSoftTicks, kBlackTicks));
    // A second ring over the same six major marks, five times as wide (1.0 against 0.2) and set
    // further in at 42. Both rings take their count from the layer, so they stay in line.
    Add(r, l, Major(MS_RECT, 1.0, 4.0, 42.0, 0, {4, 0.1f, 0x50000000}, kBlackTicks));
    l = AddLayer(r, 61.0f, 58.0f, 3.0f, 3.0f);
    Add(r, l, Cap(50.0, 0, {5, 0.1f, 0xFF888888}, {5, 0xFFDADADA, 0xFF9B9B9B}));
    l = AddLayer(r, 6.0f, 6.0f, 88.0f, 88.0f);
    Add(r, l,
        Frame(FS_RECT_RING3, 5.0, {4, 3.0f, 0xFF000000}, {1, 0xFFF7F7F7, 0xFFA5A5A5}, {1, 0xFFFFFFFF, 0xFFE8E8E8}));
    return Finish(r);
}

// The arc runs from 135 to 225 for values 0 to 80, so five major marks give steps of 20. The hub
// and the needle stand in front of the panel and are cut by masks of nearly equal height, 71.3 and
// 71; move these together with the panel.
GDataRoot* BuildDianQi12(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, -10.0f, 26.0f, 120.0f, 120.0f,
                              {.start = 135.0, .sweep = 90.0, .minimum = 0.0, .span = 80.0, .majors = 5});
    Add(r, l, Masked(Cap(18.0, 0, {4, 0.1f, 0x41000000}, {0, 0xFFFFFFFF, 0xFF000000}), 0.0f, 0.0f, 100.0f, 71.3f));
    Add(r, l,
        Masked(Needle(36.5, 32.0, 0.8, NS_CUSTOM, {5, 0.1f, 0x40000000}, {0, 0xFFFF0000, 0xFF000000}), 0.0f, 0.0f,
               100.0f, 71.0f));
    // The omega is written as an escape, so the text does not depend on the encoding of the source
    // file.
    Add(r, l, TurnedLabel(L"M\u03A9", 50.0, 25.0, 0.0, 0xFF6E6E6E, 7.0, true));
    Add(r, l, TextsD(38.5, 2, 2, 0, 0xFF232323, 4.0));
    Add(r, l, Minor(MS_RECT, 0.2, 1.0, 36.0, 2, 9, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.5, 1.8, 36.0, 2, kSoftTicks, kBlackTicks));
    // Three bands form one wedge that grows from 0.8 to 3.6 while the colour goes from green
    // through yellow to red. Each band starts with the width and colour at which the one before
    // ends, and 0.1 percent early, so that no seam shows: 19.9 + 30.1 = 50, and the next begins at
    // 49.9.
    Add(r, l, Band(0.0, 20.0, 0.8, 1.6, 36.0, 0, kShade, {0, 0xFF006400, 0xFFCDCDCD}));
    Add(r, l, Band(19.9, 30.1, 1.6, 2.6, 36.0, 0, kShade, {1, 0xFF006400, 0xFFFFFF00}));
    Add(r, l, Band(49.9, 50.1, 2.6, 3.6, 36.0, 0, kShade, {1, 0xFFFFFF00, 0xFFFF0000}));
    l = AddLayer(r, 3.0f, 28.0f, 94.0f, 46.0f);
    // The positions run beyond 0 and 100 because the panel is much wider than high. 50 is the
    // middle, so -30 and 132 put the two texts about equally far to the left and right.
    Add(r, l, Label(L"Veltrano", -30.0, 91.0, 0xFF000000, 6.0));
    Add(r, l, Label(L"CLASS 2.0", 132.0, 91.0, 0xFF000000, 6.0));
    Add(r, l,
        Frame(FS_RECT_RING5, 6.0, {5, 0.1f, 0xFF1C1C1C}, {3, 0xFFAAAAAA, 0xFF414141}, {0, 0xFFFFFFFF, 0xFFD7D7D7}));
    return Finish(r);
}

} // namespace presets
