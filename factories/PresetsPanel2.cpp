/*
 * Builds a set of panel meters as trees of layers and members, and gives some of them opening
 * readings. Each builder takes a new root, adds layers placed on a 0 to 100 grid, fills them with
 * members and passes the root through Finish. The order of addition counts twice: what is added
 * earlier lies in front, so needles and digits come before the frames behind them, and the same
 * order gives the indexes that the Prepare functions write to. A Prepare function therefore fits
 * only the tree of the builder with the same number, and the two have to be changed together.
 */
#include "factories/PresetsPanel.h"

#include "factories/PresetsCircularDatedMembers.h"

namespace presets {

using namespace presets::dial;
using namespace GGauge;

namespace {

const B kSoftTicks{5, 0.1f, 0xB47A7A7A};
const B kShade{5, 0.1f, 0x80000000};
const B kNoBorder{5, 0.1f, 0xFF000000};
const F kBlackTicks{0, 0xFF000000, 0xFFF3F3F3};
const F kPlainRim{0, 0xFF808080, 0xFFFDD0A5};

// Follows root, layer and member by index and stops at the first null pointer it meets, which
// leaves the tree unchanged. Indexes count from zero in the order in which the builder called
// AddLayer and Add.
void SetMemberValue(GDataRoot* root, int layer, int member, double value)
{
    GGroup* group = root ? root->GetLayer(layer) : nullptr;
    if (GMember* m = group ? group->GetChild(member) : nullptr)
        m->SetValue(value);
}

} // namespace

// Two scales share the face from opposite corners. The layer at 17 with side 130 has its centre at
// 17 + 65 = 82 on both axes and sweeps from 90 to 180 degrees; the layer at -17 with side 90 has
// its centre at 28 and sweeps from 280 to 350.
GDataRoot* BuildDianQi8(int width, int height, int style)
{
    const F needleFill = style == 0 ? F{0, 0xFFC80000, 0xFF000000} : F{0, 0xFF000000, 0xFFC80000};
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, -26.0f, -26.0f, 90.0f, 90.0f);
    Add(r, l, Cap(4.5, 5, {4, 0.1f, 0x41000000}, {5, 0xFFFFFFFF, 0xFFD8D8D8}));
    l = AddLayer(r, 17.0f, 17.0f, 130.0f, 130.0f);
    Add(r, l, Cap(3.2, 5, {4, 0.1f, 0x41000000}, {5, 0xFFFFFFFF, 0xFFA0A0A0}));
    l = AddLayer(r, 45.0f, 45.0f, 100.0f, 100.0f);
    // This layer runs from 45 to 145, well past the root, so the large cap is masked. The mask
    // ends at 93.4, just inside the outer frame, whose layer ends at 6 + 88 = 94.
    Add(r, l, Masked(Cap(20.0, 17, {4, 0.1f, 0x41000000}, {6, 0xFFEBEBEB, 0xFFA7A7A7}), 0.0f, 0.0f, 93.4f, 93.4f));

    l = AddLayer(r, 17.0f, 17.0f, 130.0f, 130.0f, {.start = 90.0, .sweep = 90.0, .majors = 6});
    Add(r, l, Needle(52.0, 50.0, 0.8, NS_CUSTOM, {5, 0.1f, 0x40000000}, needleFill));
    Add(r, l, Label(L"Veltrano", 38.0, 55.0, 0xFF3C3C3C, 2.8));
    Add(r, l, Label(L"CLASS 1.6", -1.0, 55.0, 0xFF000000, 2.4));
    Add(r, l, Label(L"A", 2.0, 10.0, 0xFF191919, 9.0));
    Add(r, l, TextsD(48.0, 0, 0, 0, 0xFF000000, 5.8));
    Add(r, l, Minor(MS_TRIANGLE_DOWN, 0.3, 3.0, 53.0, 0, 5, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_TRIANGLE_DOWN, 0.4, 5.0, 53.0, 0, kSoftTicks, kBlackTicks));

    // Minimum and span belong to the layer, not to the needle or the texts, so a second quantity
    // with its own range of 0 to 50 needs a second layer.
    l = AddLayer(r, -17.0f, -17.0f, 90.0f, 90.0f,
                 {.start = 280.0, .sweep = 70.0, .minimum = 0.0, .span = 50.0, .majors = 6});
    Add(r, l, Needle(49.0, 5.0, 1.4, NS_CUSTOM, {5, 0.1f, 0x40000000}, needleFill));
    Add(r, l, TextsD(58.0, 0, 2, 0, 0xFF000000, 6.0));
    Add(r, l, Minor(MS_TRIANGLE_DOWN, 0.4, 4.0, 50.0, 2, 4, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_TRIANGLE_DOWN, 0.5, 7.0, 50.0, 2, kSoftTicks, kBlackTicks));
    Add(r, l,
        Band(0.0, 100.0, 7.0, 7.0, 50.0, 0, kShade,
             style == 0 ? F{4, 0xFFF0F0F0, 0xFFCDCDCD} : F{4, 0xFFFFFFFF, 0x82FF0000}));

    l = AddLayer(r, 8.2f, 8.2f, 83.6f, 83.6f);
    Add(r, l, Frame(FS_RECT_RIM, 0.5, kShade, {5, 0xFFEAEAEA, 0xFF6E6E6E}, {0, 0xFFFFFFFF, 0xFFD2D2D2}));
    l = AddLayer(r, 6.0f, 6.0f, 88.0f, 88.0f);
    Add(r, l, Frame(FS_RECT, 0.1, {4, 2.0f, 0xFF000000}, kPlainRim, {5, 0xFFFFFFFF, 0xFFD2D2D2}));
    return Finish(r);
}

GDataRoot* BuildDianQi7(int width, int height, int style)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 17.0f, 17.0f, 130.0f, 130.0f);
    Add(r, l, Cap(3.0, 4, {4, 0.1f, 0x41000000}, {5, 0xFF252525, 0xFF1B1B1B}));

    l = AddLayer(r, 45.0f, 45.0f, 100.0f, 100.0f);
    auto* corner = new GMemberCap();
    // Styles 0 to 2 choose a radius and a cap shape; another value keeps what the constructor
    // gave. Paint and mask follow the branches and so apply in every case.
    if (style == 0) {
        corner->m_radius = 39.0;
        corner->SetStyle(14);
    } else if (style == 1) {
        corner->m_radius = 34.0;
        corner->SetStyle(16);
    } else if (style == 2) {
        corner->m_radius = 34.0;
        corner->SetStyle(0);
    }
    Paint(corner, B{5, 0.1f, 0x41000000}, F{0, 0xFF000000, 0xFF1B1B1B});
    Add(r, l, Masked(corner, 0.0f, 0.0f, 93.4f, 93.4f));

    l = AddLayer(r, 17.0f, 17.0f, 130.0f, 130.0f, {.start = 90.0, .sweep = 90.0, .majors = 6});
    Add(r, l, Needle(42.0, 42.0, 2.0, NS_CUSTOM, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFFF0000}));
    Add(r, l, Label(L"Veltrano", 20.0, 54.0, 0xFF3C3C3C, 2.8));
    Add(r, l, Label(L"CLASS 1.5", 92.0, 36.0, 0xFF000000, 4.0));
    Add(r, l, Label(L"A", 4.0, 4.0, 0xFF191919, 15.0));
    Add(r, l, TextsD(44.0, 0, 2, 0, 0xFF000000, 5.5));
    Add(r, l, Minor(MS_RECT, 0.3, 2.6, 40.0, 2, 5, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.4, 3.6, 40.0, 2, kSoftTicks, kBlackTicks));
    Add(r, l, Band(60.0, 40.5, 1.0, 3.0, 40.0, 0, kShade, {4, 0xFFFF0000, 0xFFFFFFFF}));

    l = AddLayer(r, 18.5f, 18.5f, 142.0f, 142.0f, {.start = 90.0, .sweep = 90.0});
    Add(r, l, Band(0.0, 100.0, 32.0, 32.0, 55.0, 0, kShade, {0, 0xFFFFFFFF, 0xFF0D844D}));
    l = AddLayer(r, 8.2f, 8.2f, 83.6f, 83.6f);
    Add(r, l, Frame(FS_RECT, 0.1, {4, 0.1f, 0x80000000}, kPlainRim, {0, 0x00000000, 0xFFD7D7D7}));
    l = AddLayer(r, 6.0f, 6.0f, 88.0f, 88.0f);
    Add(r, l, Frame(FS_RECT, 0.1, {4, 2.0f, 0xFF000000}, kPlainRim, {5, 0xFFF0F0F0, 0xFFD2D2D2}));
    return Finish(r);
}

// Two ranges share one pivot. Both dial layers have the same rectangle and the same sweep from 130
// to 230 degrees; the red texts of the 0 to 5 range stand at radius 49 and the black ones at 56.5,
// so the single row of ticks at 53 serves both. Change the rectangle in both layers and in the
// cap's layer alike, or the needles no longer match the ticks.
GDataRoot* BuildDianQi6(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 5.0f, 29.5f, 90.0f, 84.0f);
    Add(r, l, Cap(5.0, 4, {4, 0.1f, 0x41000000}, {5, 0xFF353535, 0xFF0E0E0E}));
    l = AddLayer(r, 3.0f, 63.0f, 94.0f, 25.0f);
    Add(r, l, Frame(FS_RECT, 1.0, kNoBorder, kPlainRim, {0, 0xFF464646, 0x50FFFFFF}));
    l = AddLayer(r, 6.5f, 15.3f, 87.0f, 46.5f);
    Add(r, l, Frame(FS_RECT, 1.0, {4, 1.0f, 0x2D000000}, kPlainRim, {0, 0x00000000, 0x50FFFFFF}));

    l = AddLayer(r, 5.0f, 29.5f, 90.0f, 84.0f,
                 {.start = 130.0, .sweep = 100.0, .minimum = 0.0, .span = 5.0, .majors = 6});
    Add(r, l, Needle(50.0, 50.0, 0.3, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFFC80000, 0xFFFF0000}));
    Add(r, l, TextsD(49.0, 0, 0, 0, 0xFFA00000, 6.0));

    l = AddLayer(r, 5.0f, 29.5f, 90.0f, 84.0f, {.start = 130.0, .sweep = 100.0, .majors = 6});
    Add(r, l, Needle(50.0, 50.0, 0.3, NS_RECT, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFFF0000}));
    Add(r, l, Label(L"KVAC", 50.0, 15.0, 0xFF3A3A3A, 10.0));
    Add(r, l, Label(L"Veltrano", 50.0, 35.0, 0xFF696969, 6.0, true));
    Add(r, l, TextsD(56.5, 0, 2, 0, 0xFF000000, 6.0));
    Add(r, l, Minor(MS_RECT, 0.3, 3.0, 53.0, 1, 6, kSoftTicks, kBlackTicks));
    Add(r, l, Major(MS_RECT, 0.4, 6.0, 53.0, 1, kSoftTicks, kBlackTicks));

    l = AddLayer(r, 4.5f, 13.0f, 91.0f, 75.5f);
    Add(r, l, Frame(FS_RECT, 0.1, {4, 2.0f, 0xFF000000}, kPlainRim, {5, 0xFFFFFFFF, 0xFFD7D7D7}));
    return Finish(r);
}

void PrepareDianQi6(GDataRoot* root)
{
    // On the range 0 to 5 the value 3.6 is 72 percent, so the red needle covers 72 of the 100
    // degrees and stands at 130 + 72 = 202.
    SetMemberValue(root, 3, 0, 3.6);
    // The black needle reads 0..100 and so stands near its start.
    SetMemberValue(root, 4, 0, 3.0);
}

GDataRoot* BuildDianQi10(int width, int height, int style)
{
    struct DigitLook {
        ARGB digit, unlit;
        int ledStyle;
    };
    // Five digit colours in pairs: an even style has LED style 0, the odd one after it LED style
    // 2. Styles 2 and 3 both have digits of 0xFF2CA6FB, with unlit segments in dark blue and in
    // black. The last pair differs from the others and keeps 0xFF3C3C3C in both.
    static const DigitLook kLooks[10] = {
        {0xFF81FE04, 0xFF214200, 0}, {0xFF81FE04, 0xFF000000, 2}, {0xFF2CA6FB, 0xFF023455, 0},
        {0xFF2CA6FB, 0xFF000000, 2}, {0xFFFF0000, 0xFF5A0000, 0}, {0xFFFF0000, 0xFF000000, 2},
        {0xFFFCFC00, 0xFF3F3F00, 0}, {0xFFFCFC00, 0xFF000000, 2}, {0xFFFFFFFF, 0xFF3C3C3C, 0},
        {0xFFFFFFFF, 0xFF3C3C3C, 2},
    };
    // The range test comes before the index, so a negative style or one of 10 and above does not
    // read outside the table. It gets black for lit and unlit segments.
    const DigitLook look = style >= 0 && style < 10 ? kLooks[style] : DigitLook{0xFF000000, 0xFF000000, 0};

    GDataRoot* r = BeginRoot(width, height);
    const float rows[3] = {21.0f, 43.0f, 65.0f};
    // The readouts have a loop of their own so that they become layers 0, 1 and 2, where
    // PrepareDianQi10 writes. Adding each caption layer in the same pass would move them to 0, 2
    // and 4.
    for (float y : rows) {
        GGroupLayer* l = AddLayer(r, 25.0f, y, 50.0f, 18.0f);
        GMbNumericalLed* readout = Readout(4, 0, 1, look.ledStyle);
        readout->m_digitColour = look.digit;
        readout->m_unlitColour = look.unlit;
        Add(r, l, readout);
    }
    const wchar_t* phases[3] = {L"A", L"B", L"C"};
    for (int i = 0; i < 3; ++i) {
        GGroupLayer* l = AddLayer(r, 25.0f, rows[i], 50.0f, 18.0f);
        Add(r, l, Label(L"Kilo", -130.0, 22.0, 0xFFFFFFFF, 30.0));
        Add(r, l, Label(phases[i], -130.0, 65.0, 0xFFFFFFFF, 60.0));
        Add(r, l, Label(L"Amps", 230.0, 50.0, 0xFFFFFFFF, 40.0));
    }
    GGroupLayer* l = AddLayer(r, 3.0f, 3.0f, 94.0f, 94.0f);
    Add(r, l, Label(L"Digital Meter", 50.0, 8.5, 0xFFFFFFFF, 7.0, true));
    Add(r, l, Label(L"Veltrano Software", 50.0, 94.0, 0xFFFFFFFF, 5.0));
    Add(r, l, Frame(FS_ROUND_RECT, 1.2, kNoBorder, {8, 0xFF646464, 0xFFE8E8E8}, {0, 0xFF000000, 0xFF141414}));
    return Finish(r);
}

void PrepareDianQi10(GDataRoot* root)
{
    SetMemberValue(root, 0, 0, 1220.0);
    SetMemberValue(root, 1, 0, 510.0);
    SetMemberValue(root, 2, 0, 6752.0);
}

GDataRoot* BuildDianQi9(int width, int height, int style)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 25.0f, 16.0f, 60.0f, 13.0f);
    Add(r, l, Readout(5, 1, 1, 7));
    Add(r, l, Label(L"V", 235.0, 70.0, 0xFF646464, 62.0));
    l = AddLayer(r, 25.0f, 33.0f, 60.0f, 13.0f);
    Add(r, l, Readout(5, 1, 1, 7));
    l = AddLayer(r, 25.0f, 50.0f, 60.0f, 13.0f);
    Add(r, l, Readout(5, 1, 1, 7));
    l = AddLayer(r, 75.0f, 82.0f, 9.0f, 9.0f);
    Add(r, l, Lamp(9));
    l = AddLayer(r, 60.0f, 82.0f, 9.0f, 9.0f);
    Add(r, l, Lamp(8));

    l = AddLayer(r, 30.0f, 9.6f, 55.4f, 59.3f);
    // Written from L3 to L1, but the y values 80, 50 and 20 put L1 at the top, beside layer 0. The
    // prepared values 220.6, 110.8 and 80.0 thus belong to L1, L2 and L3.
    Add(r, l, Label(L"L3", -19.0, 80.0, 0xFFFFFFFF, 17.0, true));
    Add(r, l, Label(L"L2", -19.0, 50.0, 0xFFFFFFFF, 17.0, true));
    Add(r, l, Label(L"L1", -19.0, 20.0, 0xFFFFFFFF, 17.0, true));
    Add(r, l, Frame(FS_ROUND_RECT_RING5, 3.0, kNoBorder, {5, 0xFF9B9B9B, 0xFF676767}, {0, 0xFFEEEEEE, 0xFFD2D2D2}));

    l = AddLayer(r, 8.0f, 3.0f, 84.0f, 94.0f);
    Add(r, l, Label(L"No 50016", 80.0, 81.0, 0xFFFFFFFF, 6.0));
    Add(r, l, Label(L"Veltrano", 26.0, 95.0, 0xFFFFFFFF, 7.0, true));
    GMemberFrameRound* panel = FrameStyle(style == 1 ? FS_ROUND_RECT : FS_ROUND_RECT_RING5);
    panel->m_rim.m_rimWidth = 1.2;
    SetBorder(panel->m_border, 5, 0.1f, 0xFF000000);
    SetFill(panel->m_rim, 8, 0xFF646464, 0xFFE8E8E8);
    static const F kPanels[7] = {
        {3, 0xFF040C2C, 0xFF141414}, {0, 0xFF000000, 0xFF141414}, {0, 0xFF3C3C3C, 0xFF141414},
        {0, 0xFF00225E, 0xFF141414}, {0, 0xFFC84600, 0xFF141414}, {0, 0xFFDC9600, 0xFF141414},
        {0, 0xFF488E62, 0xFF141414},
    };
    // A style outside 0 to 6 skips this paint, and the panel keeps the fill it got from
    // FrameStyle.
    if (style >= 0 && style < 7)
        Paint(panel, kPanels[style]);
    Add(r, l, panel);
    return Finish(r);
}

void PrepareDianQi9(GDataRoot* root)
{
    SetMemberValue(root, 0, 0, 220.6);
    SetMemberValue(root, 1, 0, 110.8);
    SetMemberValue(root, 2, 0, 80.0);
}

// Two layers have the rectangle 3, 20, 94, 60 because the red and black panels must lie between
// their contents: TENTHS and FULL HOURS stand in front of the panels, the outer frame behind them.
// Merged into one layer, either the captions or the panels would be hidden.
GDataRoot* BuildDianQi14(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 20.0f, 45.0f, 60.0f, 20.0f);
    GMbNumericalLed* readout = Readout(6, 0, 1, 7);
    readout->m_digitColour = 0xFFFFFFFF;
    readout->m_fractionColour = 0xFFFFC800;
    readout->m_unlitColour = 0xFF000000;
    Add(r, l, readout);
    l = AddLayer(r, 3.0f, 20.0f, 94.0f, 60.0f);
    Add(r, l, Label(L"TENTHS", 98.0, 37.0, 0xFFFFFFFF, 9.0));
    Add(r, l, Label(L"FULL HOURS", 20.0, 37.0, 0xFFFFFFFF, 9.0));
    l = AddLayer(r, 70.0f, 38.0f, 25.0f, 28.0f);
    Add(r, l, Frame(FS_RECT, 10.0, kNoBorder, {0, 0xFF000000, 0xFFFFFFFF}, {0, 0xFFFF0000, 0xFF141414}));
    // Ends at 5 + 66 = 71, one unit past the red panel's left edge at 70, so no gap opens between
    // them. The red panel was added earlier and covers the overlap.
    l = AddLayer(r, 5.0f, 38.0f, 66.0f, 28.0f);
    Add(r, l, Frame(FS_RECT, 10.0, kNoBorder, {0, 0xFF000000, 0xFFFFFFFF}, {0, 0xFF000000, 0xFF141414}));
    l = AddLayer(r, 3.0f, 20.0f, 94.0f, 60.0f);
    Add(r, l, Label(L"E L A P S E D       T I M E", 50.0, 20.0, 0xFF000000, 13.0));
    Add(r, l, Label(L"120 VOLTS", -3.0, 81.0, 0xFF000000, 8.0));
    Add(r, l, Label(L"80 HERTZ", 105.0, 81.0, 0xFF000000, 8.0));
    Add(r, l, Label(L"Veltrano", 50.0, 88.0, 0xFF000000, 9.0));
    Add(r, l, Frame(FS_RECT_RING5, 2.6, kNoBorder, {5, 0xFF808080, 0xFF1E1E1E}, {5, 0xFFFFFFFF, 0xFFD7D7D7}));
    return Finish(r);
}

void PrepareDianQi14(GDataRoot* root) { SetMemberValue(root, 0, 0, 86001.0); }

GDataRoot* BuildDianQi13(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 22.0f, 40.0f, 56.0f, 11.0f);
    GMbNumericalLed* readout = Readout(9, 2, 1, 7);
    readout->m_digitColour = 0xFFFFFFFF;
    readout->m_fractionColour = 0xFFFFC800;
    readout->m_unlitColour = 0xFF000000;
    Add(r, l, readout);
    l = AddLayer(r, 19.0f, 37.0f, 62.0f, 17.0f);
    Add(r, l, Frame(FS_RECT_RING5, 10.0, kNoBorder, {0, 0xFF000000, 0xFFFFFFFF}, {0, 0xFF585858, 0xFF141414}));
    l = AddLayer(r, 6.0f, 6.0f, 88.0f, 88.0f);
    Add(r, l, Label(L"h", 91.0, 46.0, 0xFF282828, 15.0));
    Add(r, l, Label(L"hour meter", 50.0, 63.0, 0xFF323232, 11.0));
    Add(r, l, Label(L"Veltrano", 82.0, 93.0, 0xFF4B4B4B, 7.0));
    Add(r, l, Frame(FS_RECT_RING5, 2.6, kNoBorder, {5, 0xFF808080, 0xFF1E1E1E}, {0, 0xFFFFFFFF, 0xFF141414}));
    return Finish(r);
}

void PrepareDianQi13(GDataRoot* root) { SetMemberValue(root, 0, 0, 95376.08); }

} // namespace presets
