/*
 * Builds round and fan-shaped dials as trees of layers, where each layer has its own box and its
 * own scale, and the members added to it are placed by that scale. Dials with several scales stack
 * layers over the same box, and the variable l is pointed at the new layer before its members
 * follow. Order matters throughout: what is added first lies on top, so needles and texts come
 * early and faces and frames last. Angles start at the bottom and run clockwise, with 180 at the
 * top. One dial also has a second step that sets the values of its markers after the build.
 */
#include "factories/PresetsCircularDated.h"

#include "factories/PresetsCircularDatedMembers.h"

namespace presets {

using namespace presets::dial;
using namespace GGauge;

// Two scales share this dial. The small one runs from 300 through the bottom to 60 degrees, the
// large one from 75 to 285, which leaves a gap of 15 degrees on either side. The style changes
// only the fills of the marker, the needle and the face; a style outside 0 to 2 leaves those three
// with the fill their helper gave them.
GDataRoot* Build101029Circular2(int width, int height, int style)
{
    GDataRoot* r = BeginRoot(width, height);
    // Six majors make five steps, so the labels are 0.2 apart and 24 degrees from each other. The
    // sweep passes 360 and ends at 420, which is 60.
    GGroupLayer* l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f,
                              {.start = 300.0, .sweep = 120.0, .minimum = 0.0, .span = 1.0, .majors = 6});
    GMemberMarkerRound* marker = Marker(31.0, 4.4, 4.4, MS_TRIANGLE_DOWN);
    SetBorder(marker->m_border, 5, 0.1f, 0xFF686868);
    if (style == 0)
        SetFill(marker->m_fill, 0, 0xFFA55026, 0xFFFFFFFF);
    else if (style == 1)
        SetFill(marker->m_fill, 0, 0xFF906BDC, 0xFFFFFFFF);
    else if (style == 2)
        SetFill(marker->m_fill, 0, 0xFF3C3C3C, 0xFFFFFFFF);
    Add(r, l, marker);
    Add(r, l, TextsD(21.5, 0, 0, 1, 0xDC000000, 4.0));
    Add(r, l, Minor(MS_RECT, 0.4, 2.0, 26.0, 0, 3, {5, 0.1f, 0xB47A7A7A}, {0, 0xFF000000, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.4, 4.5, 26.0, 0, {5, 0.1f, 0xFF7A7A7A}, {0, 0xFF000000, 0xFF7DA8DC}));

    // This scale starts 5 degrees before the small one and ends 5 degrees after it (295 to 425
    // against 300 to 420), so the range reaches past the first and last ticks.
    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f,
                 {.start = 295.0, .sweep = 130.0, .minimum = 0.0, .span = 100.0, .majors = 6});
    Add(r, l, Range(10.0, 10.0, 26.0, 0, {5, 0.1f, 0xFFA1B8D6}, {0, 0xFFFFFFFF, 0xFFF0F0F0}));

    // Eleven majors over 0 to 100 put a tick at every 10, 21 degrees apart.
    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f,
                 {.start = 75.0, .sweep = 210.0, .minimum = 0.0, .span = 100.0, .majors = 11});
    // The first two numbers of a band are its start and length in percent of the sweep. These two
    // meet at 33: the first covers 20 to 33 and the second 33 to 46, each 27.3 of the 210 degrees.
    Add(r, l, Band(20.0, 13.0, 10.0, 10.0, 47.0, 0, {5, 0.1f, 0x507D7D7D}, {3, 0x00FFFFFF, 0x64FFFFFF}));
    Add(r, l, Band(33.0, 13.0, 10.0, 10.0, 47.0, 0, {5, 0.1f, 0x507D7D7D}, {3, 0x00FFFFFF, 0x64FFFFFF}));
    Add(r, l, Cap(5.0, 2, {5, 0.1f, 0xFF686868}, {5, 0xFFFFFFFF, 0xFF9BAFBC}));
    GMemberNeedleRound* needle = NeedleOf<GMemberNeedleRound>(32.0, 44.0, 5.5, NS_TRIANGLE);
    SetBorder(needle->m_border, 5, 0.1f, 0xFF686868);
    if (style == 0)
        SetFill(needle->m_fill, 3, 0xFFA55026, 0xFFFF946A);
    else if (style == 1)
        SetFill(needle->m_fill, 3, 0xFF68506D, 0xFF906BDC);
    else if (style == 2)
        SetFill(needle->m_fill, 3, 0xFF000000, 0xFF3C3C3C);
    Add(r, l, ShadowOff(needle, 0.4f, 0.4f));
    Add(r, l, Cap(7.5, 0, {4, 0.1f, 0x5A000000}, {5, 0xFFF5F5F5, 0xFFDCDCDC}));
    Add(r, l, Label(L"BAR", 50.0, 37.0, 0xB42D2D2D, 4.0));
    Add(r, l, Label(L"Veltrano", 50.0, 86.0, 0x50000000, 7.0, true));
    Add(r, l, Texts(37.3, 0, 1, 0xDC000000, 6.8));
    Add(r, l, Minor(MS_RECT, 0.4, 2.0, 26.0, 2, 4, {5, 0.1f, 0xB47A7A7A}, {0, 0xFF000000, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.4, 5.0, 26.0, 2, {5, 0.1f, 0xFF7A7A7A}, {0, 0xFF000000, 0xFF7DA8DC}));
    // The face is added after the ticks, texts and bands because it would otherwise cover them;
    // only the frame lies further down.
    GMemberCap* face = Cap(43.0, 11);
    SetBorder(face->m_border, 5, 0.1f, 0x5A000000);
    if (style == 0)
        SetFill(face->m_fill, 1, 0xFFE6BDA3, 0xFFA5785A);
    else if (style == 1)
        SetFill(face->m_fill, 1, 0xFFB6AEF7, 0xFF9571DD);
    else if (style == 2)
        SetFill(face->m_fill, 1, 0xFFFFC200, 0xFFA57F00);
    Add(r, l, face);
    Add(r, l, Frame(FS_ROUND, 0.6, {4, 0.1f, 0xFF000000}, {0, 0xFF808080, 0xFF973401}, {6, 0xFFD2D2D2, 0xFFF0F0F0}));
    return Finish(r);
}

// A single-scale dial: only the number of majors is given, so the rest of the scale keeps the
// defaults of its type.
GDataRoot* Build101112Circular(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.majors = 11});
    Add(r, l, Cap(6.5, 0, {4, 0.1f, 0x41000000}, {5, 0xFF646464, 0xFFFFFFFF}));
    Add(r, l,
        ShadowOff(Needle(46.0, 46.0, 10.0, NS_TRIANGLE, {4, 0.1f, 0x5A000000}, {0, 0xFF0698C8, 0xFF910000}), 0.4f, 0.4f,
                  0x50000000));
    Add(r, l, Label(L"Veltrano", 50.0, 32.0, 0xFFFFFFFF, 7.0));
    Add(r, l, Texts(40.0, 1, 0, 0xFFFFFFFF, 6.5));
    Add(r, l, Minor(MS_TRAPEZOID_1, 1.5, 3.0, 47.0, 0, 3, {5, 0.1f, 0xB47A7A7A}, {0, 0xFFD7D7D7, 0xFFF3F3F3}));
    Add(r, l, Major(MS_TRAPEZOID_1, 2.0, 5.0, 48.0, 0, {5, 0.1f, 0xFF7A7A7A}, {3, 0xFF000000, 0xFF3C3C3C}));
    const B zone{5, 0.1f, 0x80000000};
    // The three zones tile the whole sweep without overlap: 0 to 50, 50 to 75 and 75 to 100
    // percent. Moving one limit means changing the length of one zone and the start of its
    // neighbour.
    Add(r, l, Band(75.0, 25.0, 2.5, 2.5, 43.0, 0, zone, {0, 0xFF0DBB08, 0xFF0D844D}));
    Add(r, l, Band(50.0, 25.0, 2.5, 2.5, 43.0, 0, zone, {0, 0xFFFFE210, 0xFF0D844D}));
    Add(r, l, Band(0.0, 50.0, 2.5, 2.5, 43.0, 0, zone, {0, 0xFFE80B14, 0xFF0D844D}));
    Add(r, l, Range(5.0, 5.0, 48.0, 0, {5, 0.1f, 0xFFA1B8D6}, {0, 0xFFFFFFFF, 0xFFF0F0F0}));
    Add(r, l,
        Frame(FS_ROUND_RING5, 1.5, {5, 0.1f, 0xFF262626}, {5, 0xFFDCDCDC, 0xFF383838}, {5, 0xFF4B4B4B, 0xFF000000}));
    return Finish(r);
}

// Five layers share one box. The needle, the main ticks and the frame use the same sweep of 50 to
// 310 degrees, so a change to that range has to be made in all three layers.
GDataRoot* Build101029Circular7(int width, int height)
{
    const B soft{5, 0.1f, 0xB47A7A7A};
    const F blue{0, 0xFFACC6E7, 0xFFF3F3F3};
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 50.0, .sweep = 260.0, .majors = 7});
    Add(r, l, Cap(3.0, 0, {5, 0.1f, 0x80000000}, {0, 0xFFFF3A13, 0xFF787878}));
    Add(r, l, Needle(47.0, 55.0, 2.2, NS_WEDGE, {5, 0.1f, 0x40000000}, {0, 0xFFFF3A13, 0xFFFFFFFF}));

    // The inner scale starts with the main one but stops at 210 degrees. Its five steps are 32
    // degrees wide against 26 on the main scale, so the two rows of ticks line up only at the
    // start.
    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 50.0, .sweep = 160.0, .majors = 6});
    Add(r, l, Label(L"Veltrano", 50.0, 33.0, 0xFF696969, 5.5, true));
    Add(r, l, Minor(MS_ROUND, 1.0, 1.0, 30.0, 0, 5, soft, blue));
    Add(r, l, Major(MS_RECT, 0.8, 3.6, 30.0, 0, soft, blue));

    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 50.0, .sweep = 260.0, .majors = 11});
    Add(r, l, Cap(7.5, 0, {5, 0.1f, 0x80000000}, {0, 0xFF252525, 0xFF787878}));
    GMemberScalesTextRound* texts = TextsD(44.0, 0, 0, 0, 0xFF2A2A2A, 6.7);
    texts->m_includeFirst = 0;
    Add(r, l, texts);
    Add(r, l, Minor(MS_RECT, 0.8, 2.0, 49.5, 0, 4, soft, blue));
    Add(r, l, Major(MS_RECT, 0.8, 4.0, 49.5, 0, soft, blue));
    Add(r, l, Band(0.0, 100.0, 0.6, 0.6, 49.5, 1, {5, 0.1f, 0x80000000}, {0, 0xFFACC6E7, 0xFF0D844D}));

    // This backing band runs from 43 to 317 degrees, 7 more than the ticks at either end, so that
    // the outermost labels don't stand on its edge.
    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 43.0, .sweep = 274.0, .majors = 11});
    Add(r, l, Band(0.0, 100.0, 12.0, 12.0, 44.5, 0, {4, 0.1f, 0x507D7D7D}, {0, 0xFFACC6E7, 0xFF0D844D}));

    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 50.0, .sweep = 260.0, .majors = 11});
    Add(r, l, Cap(19.0, 0, {5, 1.3f, 0xFF000000}, {6, 0xFF000000, 0x4CFFFFFF}));
    Add(r, l, Frame(FS_FAN2, 1.0, {4, 1.6f, 0xFF000000}, {0, 0xFF808080, 0xFFFDD0A5}, {0, 0xFF000000, 0x50FFFFFF}));
    return Finish(r);
}

// The ring is a full circle of 0 to 120, 30 degrees for every 10 units. The two layers before it
// add minor ticks to parts of that ring only: 90 to 180 degrees, which is 30 to 60 units, and 180
// to 360, which is 60 to 120. The first quarter has none.
GDataRoot* Build101029Circular6(int width, int height)
{
    const B soft{5, 0.1f, 0xB47A7A7A};
    const F dark{0, 0xDC000000, 0xFFF3F3F3};
    GDataRoot* r = BeginRoot(width, height);
    // Seven majors over 180 degrees and four over 90 both give the 30 degree step of the full
    // ring, which keeps the minor ticks of these layers in line with its majors.
    GGroupLayer* l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 180.0, .sweep = 180.0, .majors = 7});
    Add(r, l, Minor(MS_RECT, 0.6, 1.6, 42.0, 0, 4, soft, dark));

    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f, {.start = 90.0, .sweep = 90.0, .majors = 4});
    Add(r, l, Minor(MS_RECT, 0.6, 3.0, 42.0, 0, 1, soft, dark));

    l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f,
                 {.start = 0.0, .sweep = 360.0, .minimum = 0.0, .span = 120.0, .majors = 13});
    Add(r, l, Cap(5.0, 0, {4, 0.1f, 0x80000000}, {0, 0xFFFFFFFF, 0xFF787878}));
    Add(r, l, Needle(32.0, 39.0, 1.0, NS_WEDGE, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFFFFFFF}));
    Add(r, l, Label(L"Veltrano", 50.0, 38.0, 0x642D2D2D, 7.0, true));
    GMemberScalesTextRound* texts = TextsD(35.0, 0, 0, 1, 0x96000000, 5.0, true);
    // On a full circle the first and the last position coincide, here 0 and 120, so the first is
    // left out to keep the two texts from being printed over each other. The majors below do the
    // same.
    texts->m_includeFirst = 0;
    Add(r, l, texts);
    GMemberScalesRound* majors = Major(MS_RECT, 0.6, 5.0, 42.0, 0, soft, dark);
    majors->m_includeFirst = 0;
    Add(r, l, majors);
    const B zone{5, 0.1f, 0x80000000};
    // This zone reaches 2 % past the end of the sweep, over the start of the last one.
    Add(r, l, Band(66.0, 36.0, 5.0, 5.0, 50.5, 0, zone, {3, 0xFFDE390C, 0xFF0D844D}));
    // Percentages, not scale values: 49.9 to 66.6 percent of 120 is about 60 to 80. The start lies
    // a little before 50 and the end a little past 66, so no gap shows between this zone and its
    // neighbours.
    Add(r, l, Band(49.9, 16.7, 5.0, 5.0, 50.5, 0, zone, {0, 0xFFDE390C, 0xFF0D844D}));
    Add(r, l, Band(25.0, 25.0, 5.0, 5.0, 50.5, 0, zone, {0, 0xFF290D61, 0xFF0D844D}));
    Add(r, l, Band(0.0, 25.0, 5.0, 5.0, 50.5, 0, zone, {0, 0xFF0D844D, 0xFF0D844D}));
    Add(r, l, Frame(FS_ROUND, 1.0, {5, 0.1f, 0xFF000000}, {0, 0xFF808080, 0xFFFDD0A5}, {6, 0xFFFFECAB, 0xFFFFFFFF}));
    return Finish(r);
}

// The dial's box is centred on (50, 52), slightly below the centre of the rectangular case, which
// has a layer of its own without a scale. Values run from 0 to 1000 in steps of 100, 30 degrees
// each.
GDataRoot* Build101029Circular5(int width, int height)
{
    const B soft{5, 0.1f, 0xB47A7A7A};
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 4.0f, 6.0f, 92.0f, 92.0f,
                              {.start = 30.0, .sweep = 300.0, .minimum = 0.0, .span = 1000.0, .majors = 11});
    Add(r, l,
        Shadowed(Needle(37.0, 37.0, 0.6, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFFFF0000, 0xFFFFFFFF}), 0.5f, 0.5f));
    Add(r, l, Cap(3.0, 0, {5, 0.1f, 0xFF929CA1}, {6, 0x50000000, 0xFF787878}));
    Add(r, l, Label(L"Veltrano", 50.0, 36.0, 0x80000000, 8.0, true));
    Add(r, l, TurnedLabel(L"Min", 38.0, 80.0, 292.0, 0xAA000000, 6.0));
    Add(r, l, Texts(36.5, 0, 2, 0xAA000000, 7.6));
    Add(r, l, Minor(MS_RECT, 0.4, 4.0, 36.2, 0, 3, soft, {0, 0x80000000, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 1.1, 4.0, 36.2, 0, soft, {0, 0x80000000, 0xFFF3F3F3}));
    Add(r, l, Band(0.0, 100.0, 4.0, 4.0, 36.2, 0, {4, 0.1f, 0x80000000}, {11, 0xFFADC7E8, 0x64FFFFFF}));

    l = AddLayer(r, 3.0f, 8.0f, 94.0f, 84.0f);
    // This panel goes in before the rim frame and so lies over it. Its second fill colour has an
    // alpha of 0, which lets the frame beneath show where the fill fades out.
    Add(r, l, Frame(FS_RECT, 0.6, {4, 0.6f, 0xFF000000}, {0, 0xFFFF5000, 0xFFFDD0A5}, {5, 0xFFEBEBEB, 0x00FFFFFF}));
    Add(r, l, Frame(FS_RECT_RIM, 1.0, {5, 0.1f, 0xFF000000}, {0, 0xFF808080, 0xFFFDD0A5}, {9, 0xFF000000, 0xFFDCDCDC}));
    return Finish(r);
}

// Shows the top of a large dial through a low window. Style 0 is the dark look with orange
// accents; other styles share white ticks and a red needle, and style 1 alone gets a further
// frame.
GDataRoot* Build101029Fan(int width, int height, int style)
{
    const bool orange = style == 0;
    const ARGB ticks = orange ? 0xFFADC7E8 : 0xFFFFFFFF;
    GDataRoot* r = BeginRoot(width, height);
    // The box is larger than the grid: its centre is (50, 135), below the window that spans 27 to
    // 71. Only the arc about 180 degrees can be seen, so the scale covers just 160 to 200, with a
    // major every 10 units.
    GGroupLayer* l = AddLayer(r, -30.0f, 55.0f, 160.0f, 160.0f,
                              {.start = 160.0, .sweep = 40.0, .minimum = 0.0, .span = 60.0, .majors = 7});
    Add(r, l,
        Shadowed(Needle(59.0, 9.2, orange ? 0.4 : 0.3, NS_RECT, {5, 0.1f, 0x40000000},
                        {0, orange ? 0xFFFF5000 : 0xFFFF0000, 0xFFFFFFFF}),
                 0.5f, 0.5f));
    Add(r, l, Texts(56.0, 0, 0, 0xB4000000, 4.6));
    Add(r, l, Minor(MS_RECT, 0.6, 2.0, 62.0, 0, 4, {5, 0.1f, 0xB47A7A7A}, {0, ticks, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.6, 5.2, 62.0, 0, {5, 0.1f, 0xFF7A7A7A}, {0, ticks, 0xFF7DA8DC}));

    // The bands start and end 5 degrees beyond the scale. The upper two cover 1 to 99 percent of
    // the 50 degree sweep, so the full-length band under them stands out by half a degree at both
    // ends.
    l = AddLayer(r, -30.0f, 55.0f, 160.0f, 160.0f, {.start = 155.0, .sweep = 50.0});
    Add(r, l, Band(1.0, 98.0, 13.0, 13.0, 49.5, 2, {4, 0.1f, 0x82000000}, {11, 0xFFADC7E8, 0x64FFFFFF}));
    Add(r, l, Band(1.0, 98.0, 5.0, 5.0, 57.5, 2, {5, 0.1f, 0xFFFF5000}, {4, 0xFF101215, 0x00000000}));
    Add(r, l, Band(0.0, 100.0, 14.0, 14.0, 49.0, 2, {5, 0.1f, 0x807F7B78}, {0, ticks, 0x64FFFFFF}));

    l = AddLayer(r, 3.0f, 27.0f, 94.0f, 44.0f);
    if (orange)
        Add(r, l,
            Frame(FS_ROUND_RECT2, 1.0, {5, 0.1f, 0xFFFF5000}, {0, 0xFFFF5000, 0xFFFDD0A5},
                  {7, 0xFF101215, 0xFF5A5A5A}));
    else
        Add(r, l,
            Frame(FS_ROUND_RECT2, 1.0, {4, 0.1f, 0x80000000}, {0, 0xFFFF5000, 0xFFFDD0A5},
                  {5, 0xAAFFFFFF, 0xA0000000}));
    // Added last, this frame is the bottom one. The frame above it has translucent fills (alpha
    // 0xAA and 0xA0), so the black and white fill here shines through.
    if (style == 1)
        Add(r, l,
            Frame(FS_ROUND_RECT2, 1.0, {5, 0.1f, 0xFFFF5000}, {0, 0xFFFF5000, 0xFFFDD0A5},
                  {9, 0xFF000000, 0xFFFFFFFF}));
    return Finish(r);
}

// A compass dial: 360 units over 360 degrees, starting at the top, so a value is a heading and 0
// stands at the letter N. Ten majors give a label every 40.
GDataRoot* Build101029Circular4(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 11.0f, 11.0f, 78.0f, 78.0f,
                              {.start = 180.0, .sweep = 360.0, .minimum = 0.0, .span = 360.0, .majors = 10});
    // The three markers must stay the first members of the layer, in this order, because
    // Prepare101029Circular4 finds them by index.
    Add(r, l, Marker(44.5, 11.0, 11.0, MS_TRIANGLE, {4, 1.0f, 0xFFE03E41}, {3, 0xFFFF0000, 0xFFFFFFFF}));
    Add(r, l, Marker(44.5, 11.0, 11.0, MS_TRIANGLE, {4, 1.0f, 0xFF3863C8}, {3, 0xFF3863C8, 0xFFFFFFFF}));
    Add(r, l, Marker(44.5, 11.0, 11.0, MS_TRIANGLE, {4, 1.0f, 0xFF4DAC35}, {3, 0xFF4DAC35, 0xFFFFFFFF}));
    Add(r, l, Label(L"HEADING", 50.0, 50.0, 0xBE2D2D2D, 6.0));
    Add(r, l, Label(L"N", 50.0, 25.0, 0x7D000000, 13.0, true));
    Add(r, l, Band(49.0, 10.0, 8.0, 8.0, 32.0, 0, {5, 0.1f, 0xFFFF5000}, {4, 0x00FFFFFF, 0xFFFF0000}));
    Add(r, l, Band(28.0, 23.0, 6.0, 6.0, 32.0, 0, {5, 0.1f, 0xFFFF5000}, {3, 0xFF646464, 0xFF00FF00}));
    GMemberScalesTextRound* texts = Texts(51.0, 1, 2, 0xE6000000, 8.0);
    // Heading 0 and heading 360 are the same spot, so the first text is dropped, and so is the
    // first major below.
    texts->m_includeFirst = 0;
    Add(r, l, texts);
    Add(r, l, Minor(MS_RECT, 0.3, 5.0, 50.0, 0, 1, {5, 0.1f, 0xB47A7A7A}, {0, 0x64000000, 0xFFF3F3F3}));
    GMemberScalesRound* majors =
        Major(MS_TRIANGLE_DOWN, 1.6, 8.0, 51.5, 0, {5, 0.1f, 0xFF7A7A7A}, {0, 0xC8000000, 0xFF7DA8DC});
    majors->m_includeFirst = 0;
    Add(r, l, majors);
    Add(r, l, Cap(45.0, 11, {4, 0.1f, 0xFF808080}, {5, 0xFFE1E1E1, 0xFF262626}));
    Add(r, l, Frame(FS_ROUND, 5.0, {4, 0.1f, 0xFF808080}, {5, 0xFFFFFFFF, 0xFF262626}, {6, 0xFFC8C8C8, 0xFFFFFFFF}));
    return Finish(r);
}

// Spreads the markers, which would otherwise share one value and hide each other. A null root or a
// tree without layers is left alone, and a missing child is skipped.
void Prepare101029Circular4(GDataRoot* root)
{
    GGroup* layer = root ? root->GetLayer(0) : nullptr;
    if (!layer)
        return;
    // By index: red to 0, blue to 55 and green to 200. With the scale starting at 180 degrees, 55
    // lands at 235 and 200 at 380, which is 20.
    const double values[] = {0.0, 55.0, 200.0};
    for (int i = 0; i < 3; ++i)
        if (GMember* marker = layer->GetChild(i))
            marker->SetValue(values[i]);
}

} // namespace presets
