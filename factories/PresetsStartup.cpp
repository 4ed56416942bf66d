/*
 * Builds a family of dial gauges, and separately keeps one gauge as a snapshot that can be handed
 * out again. The builders work alike: a new root, a dial layer with its scale range, then the
 * members from front to back with the frame last. Helpers hold the members that recur, one group
 * for dials 5 and 6 and one for dial 9 and the fan shape. CLibraryDefault does not call the
 * builders: SetDocument or SetSnapshot replaces its tree, and Create answers with a fresh copy
 * fitted to the size asked for, all under one mutex.
 */
#include "factories/PresetsStartup.h"

#include "factories/PresetsCircularDatedMembers.h"

namespace presets {

using namespace presets::dial;
using namespace GGauge;

namespace {

// The start-up gauge's frame of members 5 to 9, shared with the fifth dial.
GMbRangeCircularAdom* StartupBand(const B& border, const F& fill)
{
    // Start and length are percentages of the scale, so this band covers the last fifth, 80 to
    // 100. Both widths are 5.8, which keeps it even. Dials 5 and 6 pass in only their colours; a
    // change of size here alters both.
    return Band(80, 20, 5.8, 5.8, 27.9, 0, border, fill);
}
GMemberScalesTextRound* StartupTexts() { return Texts(38.0, 1, 2, 0xFF000000, 8.0); }
GMemberScalesRound* StartupMinor()
{
    return Minor(MS_RECT, 0.7, 1.7, 36.2, 0, 3, {5, 0.1f, 0x40000000}, {0, 0xFF000000, 0xFFF3F3F3});
}
GMemberScalesRound* StartupMajor()
{
    return Major(MS_RECT, 1.5, 2.7, 36.2, 0, {5, 0.1f, 0xFFA1B8D6}, {0, 0xFF000000, 0xFFF3F3F3});
}
GMemberRangeRound* StartupRange(ARGB colour1)
{
    return Range(1.8, 1.8, 36.2, 2, {5, 0.1f, 0xFFA1B8D6}, {0, colour1, 0xFFF0F0F0});
}

// The first seven members of the ninth dial; the fan dial changes the needle
// and cap sizes.
void AddCircular9Members(GDataRoot* r, GGroup* l, double needleRadius, double needleLength, double capRadius)
{
    // The needle is added before the cap and so lies over it, the reverse of the order in most of
    // the other dials here. Its length exceeds its radius by 14.8 on dial 9 and by 12 on the fan,
    // against cap radii of 13.6 and 9, so the three sizes should be tuned together.
    Add(r, l, Shadowed(Needle(needleRadius, needleLength, 4.7, NS_WEDGE, {1, 0xFF619FF3, 0xFFE7F0FA}), 0.5f, 0.5f));
    Add(r, l, Shadowed(Cap(capRadius, 0, {4, 0.1f, 0xFF929CA1}, {1, 0xFFB8C7CF, 0xFFAAADAE}), 0.6f, 0.6f));
    Add(r, l, Band(50, 50, 1.0, 5.6, 30.8, 0, {5, 0.1f, 0xA07D7D7D}, {3, 0x00000000, 0xFFF6F621}));
    Add(r, l, Texts(37.4, 0, 2, 0xFF193A68, 5.0));
    Add(r, l, Minor(MS_RECT, 0.3, 1.6, 34.4, 1, 3, {5, 0.1f, 0xFF848484}, {0, 0xFFA5A5A5, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 1.7, 3.6, 34.4, 1, {5, 0.1f, 0xFF848484}, {7, 0xFF789DCD, 0xFF7DA8DC}));
    Add(r, l, Range(4.3, 4.3, 34.4, 1, {5, 0.1f, 0xFF3D4B65}, {0, 0x32808080, 0xFFF0F0F0}));
}

} // namespace

GDataRoot* BuildTessanCircular6(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94, {.minimum = 0.0, .span = 100.0, .majors = 6});
    Add(r, l, Shadowed(Cap(5.0, 2, {5, 0.1f, 0xFF686868}, {5, 0xFFCFCFCF, 0xFF767676}), 0.4f, 0.4f));
    Add(r, l, Shadowed(Needle(37.0, 50.7, 5.3, NS_WEDGE, {0, 0xFF000000, 0xFF9B9B9B}), 0.4f, 0.4f));
    Add(r, l, Label(L"Veltrano", 50.0, 30.0, 0xFF2D2D2D, 7.0, true));
    // The same text again, half a unit to the right and down, in black with alpha 0x3C, 60 of 255
    // or about 24 percent. Added after the label, it lies behind it as a shadow. Text, size and
    // position must follow the label above.
    Add(r, l, Label(L"Veltrano", 50.5, 30.5, 0x3C000000, 7.0, true));
    Add(r, l, StartupBand({4, 0.1f, 0x507D7D7D}, {3, 0xFFFF8200, 0xFFFF0C00}));
    Add(r, l, StartupTexts());
    Add(r, l, StartupMinor());
    Add(r, l, StartupMajor());
    Add(r, l, StartupRange(0xFFFF8C00));
    Add(r, l,
        Frame(FS_ROUND_RIM, 2.5, {4, 1.6f, 0xFF000000}, {0, 0xFF808080, 0xFF973401}, {5, 0xFFFFFFFF, 0xFFDCDCDC}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular1(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 1, 1, 98, 98);
    Add(r, l, Shadowed(Cap(7.0, 4, {4, 0.1f, 0x40000000}, {5, 0xFFF5F5F5, 0xFF646464}), 0.6f, 0.6f));
    Add(r, l, Shadowed(Needle(31.0, 31.0, 5.5, NS_WEDGE, {1, 0xFFFF0000, 0xFFFFFFFF}), 0.6f, 0.6f));
    // The three bands overlap in range: red covers 80 to 100, yellow 60 to 90 and green 30 to 70.
    // Yellow therefore has its own radius of 24, which is 6 less than the 30 of the others and
    // equal to the band width, so the rows meet without covering each other.
    Add(r, l, Band(80, 20, 6.0, 6.0, 30.0, 0, {4, 0.1f, 0xFFFF0000}, {0, 0x64FF0000, 0xFFFF0000}));
    Add(r, l, Band(60, 30, 6.0, 6.0, 24.0, 0, {4, 0.1f, 0xFFFFFF00}, {0, 0x64FFFF00, 0xFFFF0000}));
    Add(r, l, Band(30, 40, 6.0, 6.0, 30.0, 0, {4, 0.2f, 0xFF00FF00}, {0, 0x6400FF00, 0xFFFF0000}));
    // Built by hand to set only radius, rotation and size; the text colour and the rest stay as
    // the constructor left them.
    auto* texts = new GMemberScalesTextRound();
    texts->m_radius = 40.0;
    texts->m_rotationMode = 1;
    texts->m_font.m_size = 6.0;
    Add(r, l, texts);
    Add(r, l, Minor(MS_RECT, 1.0, 3.0, 31.0, 1, 3, {5, 0.1f, 0x40000000}, {0, 0xFF8A9AB0, 0x20000000}));
    Add(r, l, Major(MS_TRAPEZOID_1, 3.0, 6.0, 31.0, 1, {5, 0.1f, 0x40000000}, {5, 0xFF8A9AB0, 0x20000000}));
    Add(r, l, FrameStyle(FS_PICTURE_3));
    return Finish(r);
}

GDataRoot* BuildTessanCircular2(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 1, 1, 98, 98);
    Add(r, l, Cap(7.5, 10));
    Add(r, l, Needle(35.0, 35.0, 4.5, NS_WEDGE, {1, 0xFFC05F46, 0xFFE4D2CE}));
    Add(r, l, Marker(33.0, 5.0, 5.0, MS_TRIANGLE, {1, 0xFFC05F46, 0xFFE4D2CE}));
    Add(r, l, Texts(32.5, 1, 0, 0xFF000000, 4.0));
    Add(r, l, Minor(MS_RECT, 1.0, 3.0, 35.0, 1, 3, {5, 0.1f, 0x40000000}, {7, 0xFFC2C2C2, 0xFFF3F3F3}));
    Add(r, l, Major(MS_TRIANGLE_DOWN, 2.2, 5.0, 35.0, 1, {4, 0.1f, 0xFF6E6E6E}, {7, 0xFFC2C2C2, 0xFFF3F3F3}));
    // This band and the next two join without a gap, since each starts where the last one ends: 0
    // + 40 = 40, 40 + 30 = 70, 70 + 30 = 100. Moving one boundary means changing the length of one
    // band and the start and length of the next.
    Add(r, l, Band(0, 40, 1.6, 1.6, 35.0, 1, {5, 0.1f, 0xFFFF0000}, {3, 0xFFFB3030, 0xFFA00000}));
    Add(r, l, Band(40, 30, 1.6, 1.6, 35.0, 1, {5, 0.1f, 0xFFFFFF00}, {1, 0xFFF0B75F, 0xFF8ED343}));
    Add(r, l, Band(70, 30, 1.6, 1.6, 35.0, 1, {5, 0.2f, 0xFF00FF00}, {3, 0xFF8ED343, 0xFF22F323}));
    Add(r, l, FrameStyle(FS_PICTURE_4));
    return Finish(r);
}

GDataRoot* BuildTessanCircular3(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94);
    Add(r, l, Cap(15.8, 2, {4, 0.1f, 0xFF2F2F2F}, {4, 0xFF8A8A8A, 0xFF696969}));
    Add(r, l, Needle(32.0, 32.0, 6.2, NS_WEDGE, {1, 0xFF6CA6F3, 0xFFC8D5E7}));
    Add(r, l, Texts(35.0, 0, 0, 0xFFCFE4FE, 4.2, true));
    Add(r, l, Minor(MS_RECT, 0.5, 2.9, 40.0, 1, 9, {5, 0.1f, 0x40000000}, {0, 0xFF3E86E6, 0xFFF3F3F3}));
    Add(r, l, Major(MS_TRAPEZOID_1, 1.0, 4.5, 40.0, 1, {5, 0.1f, 0xFF6E6E6E}, {0, 0xFFFC7E00, 0xFFF3F3F3}));
    // A warning wedge over 55 to 100 percent. It widens from 0.1 to 2.5, and its first colour has
    // alpha 0, so it grows out of the background instead of starting with a hard edge.
    Add(r, l, Band(55, 45, 0.1, 2.5, 45.5, 0, {5, 0.2f, 0xFF00FF00}, {3, 0x00FFFFFF, 0xFFFF0000}));
    Add(r, l,
        Frame(FS_ROUND_RIM, 3.2, {4, 1.0f, 0xFF262626}, {0, 0xFF686868, 0xFFE6E6E6}, {3, 0xFF000000, 0xFF626262}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular4(int width, int height)
{
    // Passed to each Shadowed call of this dial in place of the default shadow colour. Alpha 0xC8
    // is 200 of 255, about 78 percent.
    const ARGB shade = 0xC8646464;
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94);
    Add(r, l, Shadowed(Cap(15.8, 0, {4, 0.1f, 0xFF686868}, {5, 0xFFD8D8D8, 0xFF696969}), 0.6f, 0.6f, shade));
    Add(r, l, Shadowed(Needle(32.0, 32.0, 5.8, NS_WEDGE, {1, 0xFFFF3C3C, 0xFFFFB9B9}), 0.6f, 0.6f, shade));
    // A second needle in the same layer, so both read against the same range. It has the length of
    // the red one but radius 40 instead of 32, and is added after it, so the red needle lies on
    // top where they cross.
    Add(r, l, Shadowed(Needle(40.0, 32.0, 5.8, NS_WEDGE, {1, 0xFF3E3EA8, 0xFFBFC0E1}), 0.6f, 0.6f, shade));
    Add(r, l, Texts(36.0, 1, 0, 0xFFFAFAFA, 4.5, true));
    Add(r, l, Major(MS_TRAPEZOID_1, 1.0, 4.5, 40.0, 1, {4, 0.1f, 0xFFA1B8D6}, {0, 0xFF3F89EC, 0xFFF3F3F3}));
    Add(r, l, Range(2.9, 2.9, 40.0, 1, {5, 0.1f, 0xFFA1B8D6}, {3, 0xFFA0A0A0, 0xFFF0F0F0}));
    Add(r, l, Band(55, 45, 0.1, 2.5, 38.4, 0, {5, 0.2f, 0xFF00FF00}, {3, 0x00FFFFFF, 0xFFFF0000}));
    Add(r, l,
        Frame(FS_ROUND_RING5, 3.2, {5, 0.1f, 0xFF262626}, {3, 0xFF686868, 0xFF000000}, {3, 0xFF696969, 0xFFA7A7A7}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular5(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94, {.minimum = 0.0, .span = 100.0, .majors = 6});
    Add(r, l, Shadowed(Cap(5.0, 0, {5, 0.1f, 0xFF686868}, {5, 0xFFCFCFCF, 0xFF767676}), 0.4f, 0.4f));
    Add(r, l, Shadowed(Needle(37.0, 36.0, 5.3, NS_WEDGE, {1, 0xFF2E2E2E, 0xFF9B9B9B}), 0.4f, 0.4f));
    Add(r, l, StartupBand({4, 0.1f, 0xA07D7D7D}, {3, 0xFF888888, 0xFF585858}));
    Add(r, l, StartupTexts());
    Add(r, l, StartupMinor());
    Add(r, l, StartupMajor());
    Add(r, l, StartupRange(0xB4787878));
    Add(r, l,
        Frame(FS_ROUND_RIM, 2.5, {5, 0.1f, 0xFF262626}, {5, 0xFFDBB23F, 0xFF973401}, {5, 0xFFFFFFFF, 0xFFFDDE99}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular7(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94);
    Add(r, l, Shadowed(Cap(4.4, 0, {4, 0.1f, 0xFFADADAD}, {5, 0xFFCFCFCF, 0xFF878787}), 0.4f, 0.4f));
    Add(r, l, Shadowed(Needle(42.5, 42.5, 3.6, NS_WEDGE, {5, 0xFFA4A4A4, 0xFF1E1E1E}), 0.4f, 0.4f));
    // One border for the three bands below, which divide the scale at 30 and 70 and share radius
    // and width. Only the first fill colour differs from band to band.
    const B bandBorder{4, 0.1f, 0x967D7D7D};
    Add(r, l, Band(0, 30, 4.4, 4.4, 30.4, 0, bandBorder, {0, 0xFF008000, 0xFFFF0C00}));
    Add(r, l, Band(30, 40, 4.4, 4.4, 30.4, 0, bandBorder, {0, 0xFFFFD700, 0xFFFF0C00}));
    Add(r, l, Band(70, 30, 4.4, 4.4, 30.4, 0, bandBorder, {0, 0xFFFF0000, 0xFFFF0C00}));
    Add(r, l, Texts(38.8, 1, 0, 0xFF000000, 6.0));
    // The minor ticks are drawn larger than the majors, as the dial was designed.
    Add(r, l, Minor(MS_RECT, 1.5, 3.6, 42.0, 1, 3, {4, 0.1f, 0xFF969696}, {0, 0xFFF1F1F1, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.7, 2.2, 42.0, 1, {4, 0.1f, 0xFF758298}, {0, 0xFFA29F99, 0xFFF3F3F3}));
    Add(r, l, Range(2.2, 2.2, 42.0, 1, {4, 0.1f, 0xFF3D4B65}, {0, 0xFF6495ED, 0xFFF0F0F0}));
    Add(r, l,
        Frame(FS_ROUND_RIM, 1.8, {4, 0.1f, 0xFFB2CAD9}, {5, 0xFFF5F5F5, 0xFF99CAE7}, {5, 0xFFF5F5F5, 0xFFDDF0FF}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular8(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94, {.minimum = 0.0, .span = 1000.0});
    Add(r, l, Shadowed(Cap(4.4, 0, {4, 0.1f, 0xFF6B6B6B}, {5, 0xFFCFCFCF, 0xFF6A6A6A}), 0.4f, 0.4f));
    Add(r, l,
        Shadowed(Needle(35.5, 49.0, 4.7, NS_WEDGE, {4, 0.1f, 0xFF0A4D97}, {0, 0xFF10539C, 0xFF1E1E1E}), 0.5f, 0.5f));
    Add(r, l, Texts(38.5, 1, 2, 0xFF000000, 5.5));
    Add(r, l, Minor(MS_RECT, 1.1, 2.9, 35.2, 1, 3, {4, 0.1f, 0xFF848484}, {0, 0xFFF5F5F5, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 1.5, 4.7, 35.2, 1, {4, 0.1f, 0xFF848484}, {0, 0xFFF3F3F3, 0xFFF3F3F3}));
    Add(r, l, Range(4.7, 4.7, 35.2, 1, {5, 0.1f, 0xFF3D4B65}, {0, 0xFF6495ED, 0xFFF0F0F0}));
    Add(r, l,
        Frame(FS_ROUND_RING5, 1.8, {4, 0.1f, 0xFF777777}, {5, 0xFFEBEBEB, 0xFF777777}, {5, 0xFFFFFFFF, 0xFFF5F5F5}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular9(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94, {.minimum = 0.0, .span = 100.0});
    AddCircular9Members(r, l, 39.3, 54.1, 13.6);
    Add(r, l,
        Frame(FS_ROUND_RECT_RING5, 3.6, {4, 0.1f, 0xFF777777}, {8, 0xFFB4C5CF, 0xFF000000},
              {3, 0xFFCCDAE2, 0xFFA9A9A9}));
    return Finish(r);
}

GDataRoot* BuildTessanFanShaped(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    // The layer reaches from -28 to 92 across and from 10 to 130 down, which puts the pivot at 32,
    // 70, low and to the left. The sweep runs from 165 to 165 + 100 = 265 degrees, so the scale
    // opens to the upper right.
    GGroupLayer* l = AddLayer(r, -28, 10, 120, 120, {.start = 165.0, .sweep = 100.0, .majors = 6});
    AddCircular9Members(r, l, 36.0, 48.0, 9.0);
    // The template argument swaps the usual round frame for the fan class. The first argument is
    // that class's own style number, not one of the FS_ names used for the other frames.
    Add(r, l,
        Frame<GMbFrameFanShaped>(3, 3.2, {4, 0.1f, 0xFF777777}, {8, 0xFFB4C5CF, 0xFF000000},
                                 {3, 0xFFCCDAE2, 0xFFA9A9A9}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular10(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94, {.start = 20.0, .sweep = 320.0});
    Add(r, l, Cap(33.5, 0, {4, 0.1f, 0x40000000}, {5, 0xFFF6F6F6, 0xFFC3C3C3}));
    Add(r, l, Marker(39.0, 10.0, 12.0, MS_TRIANGLE));
    GMemberScalesTextRound* texts = Texts(39.0, 0, 2, 0xFF2F4D76, 6.5);
    texts->m_count = 2;
    Add(r, l, texts);
    // Made with TicksOf so that only the border style is written afterwards; the border's width
    // and colour keep their initial values, which Minor would have replaced.
    GMemberScalesRound* minor = TicksOf(MS_RECT, 0.4, 3.8, 33.5, 2, 1);
    minor->m_tick.m_minorsPerMajor = 8;
    minor->m_border.m_style = 5;
    SetFill(minor->m_fill, 0, 0xFFD2D2D2, 0xFFCADAFF);
    Add(r, l, minor);
    Add(r, l, Major(MS_TRAPEZOID_1, 1.8, 5.2, 33.5, 2, {4, 0.1f, 0xFF90B0D9}, {0, 0xFF94B8E8, 0xFF67A3C8}));
    // Only the border width is written: the style stays solid.
    Add(r, l, Band(50, 50, 0.0, 6.0, 33.5, 2, {4, 0.0f, 0xFF000000}, {3, 0x0000FF00, 0xFF00FF00}));
    Add(r, l,
        Frame(FS_ROUND_RECT_RING5, 2.0, {5, 0.1f, 0xFF777777}, {7, 0xFF0152BE, 0xFF82B7FE},
              {3, 0xFFFAFAFA, 0xFFD7D7D7}));
    return Finish(r);
}

GDataRoot* BuildTessanCircular11(int width, int height)
{
    const ARGB shade = 0xA0505050;
    GDataRoot* r = BeginRoot(width, height);
    GGroupLayer* l = AddLayer(r, 3, 3, 94, 94, {.minimum = 0.0, .span = 200.0});
    Add(r, l, Shadowed(Cap(11.1, 4, {4, 0.1f, 0xFF929CA1}, {1, 0xFFB8C7CF, 0xFFAAADAE}), 0.8f, 0.8f, shade));
    Add(r, l, Shadowed(Needle(45.7, 45.7, 6.9, NS_WEDGE, {3, 0xFFFFFFFF, 0xFF5A9AF1}), 0.6f, 0.6f, shade));
    Add(r, l, Texts(35.0, 0, 2, 0xFFF5F5F5, 5.6));
    Add(r, l, Minor(MS_RECT, 0.5, 1.6, 31.5, 0, 3, {4, 0.1f, 0xB47A7A7A}, {0, 0xFFF0F0F0, 0xFFF3F3F3}));
    Add(r, l, Major(MS_RECT, 0.6, 2.6, 31.5, 0, {4, 0.1f, 0xFF7A7A7A}, {0, 0xFFF0F0F0, 0xFF7DA8DC}));
    Add(r, l, Range(1.8, 1.8, 31.5, 2, {4, 0.1f, 0xFF4B4B4B}, {0, 0xFFFFFFFF, 0xFFF0F0F0}));
    // Only the fill is painted over. Border and rim stay as FrameStyle set them, unlike in the
    // dials that pass all three to Frame.
    GMemberFrameRound* frame = FrameStyle(FS_ROUND);
    Paint(frame, F{5, 0xFFAAAAAA, 0xFF6E6E6E});
    Add(r, l, frame);
    return Finish(r);
}

GDataRoot* BuildTessanCircularSmallAngle1(int width, int height)
{
    GDataRoot* r = BeginRoot(width, height);
    // The centre lies at 50, 97.5 + 50 = 147.5, far below the root, so only a shallow arc at the
    // top of a large circle is seen. The sweep from 160 to 200 degrees is centred on 180, which
    // keeps that arc level.
    GGroupLayer* l = AddLayer(r, 0, 97.5f, 100, 100, {.start = 160.0, .sweep = 40.0, .majors = 6});
    // The mask is given on the root's grid, not the layer's: 2, 34, 96 repeats the window layer
    // below, and the height of 31.2 stops a little short of the window's 32. Without it the large
    // cap and the needle would run out below the frame. If the window moves, both masks must move
    // with it.
    Add(r, l, Masked(Cap(88.0, 0, {4, 0.1f, 0x40000000}, {0, 0xFFF2F2F2, 0xFF646464}), 2, 34, 96, 31.2f));
    Add(r, l,
        Masked(Shadowed(Needle(100.0, 50.0, 2.0, NS_WEDGE, {1, 0xFFFF0000, 0xFFFFFFFF}), 0.2f, 1.0f), 2, 34, 96,
               31.2f));
    Add(r, l, Texts(105.0, 1, 2, 0xFF1A3B69, 4.0, true));
    Add(r, l, Minor(MS_TRAPEZOID_1, 0.6, 1.4, 100.0, 2, 1, {5, 0.1f, 0x40000000}, {0, 0xFF8EA9CD, 0x20000000}));
    Add(r, l, Major(MS_TRAPEZOID_1, 1.3, 3.0, 100.0, 2, {5, 0.1f, 0x40000000}, {0, 0xFF94B9EA, 0x20000000}));
    Add(r, l, Range(0.1, 0.1, 100.0, 1, {5, 0.1f, 0x40000000}, {0, 0xFFA9A9A9, 0x20000000}));
    // The frame needs a layer of its own because the dial's layer is centred below the root, while
    // the window is centred on it: 34 + 16 = 50.
    GGroupLayer* window = AddLayer(r, 2, 34, 96, 32);
    Add(r, window,
        Frame(FS_ROUND_RECT_RIM, 2.8, {5, 0.1f, 0x40000000}, {7, 0xFF0152BF, 0xFF7FB5FD}, {1, 0xFFF0F0F0, 0xFFE6E6E6}));
    return Finish(r);
}

} // namespace presets

// Stores a clone, so the caller keeps its document and may go on changing it. A null document
// clears the snapshot. The cloning is done before SetSnapshot takes the lock, so other threads do
// not wait for it.
void CLibraryDefault::SetDocument(const GGauge::GDataRoot* document)
{
    SetSnapshot(std::unique_ptr<GGauge::GDataRoot>(document ? document->Clone() : nullptr));
}

void CLibraryDefault::SetSnapshot(std::unique_ptr<GGauge::GDataRoot> snapshot)
{
    // Declared outside the locked block on purpose: the previous tree is moved here and destroyed
    // when the function returns, after the mutex has been released. Destroying it inside the block
    // would make other threads wait while a whole tree is freed.
    std::unique_ptr<GGauge::GDataRoot> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = std::move(m_snapshot);
        m_snapshot = std::move(snapshot);
    }
}

// The answer holds only for the moment of the call, since another thread may replace or clear the
// snapshot right after. A caller still has to check the result of Create for null.
bool CLibraryDefault::HasSnapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_snapshot != nullptr;
}

// Returns a new tree that the caller owns, or null when there is no snapshot or the clone comes
// back null. The style argument is ignored, because the snapshot already has its look. The lock is
// held while cloning; otherwise SetSnapshot on another thread could free the tree in the middle of
// the copy.
GGauge::GDataRoot* CLibraryDefault::Create(int width, int height, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_snapshot)
        return nullptr;
    // The copy is held by a unique_ptr so that it is freed if SetBounds throws. Only the copy is
    // resized, so the snapshot keeps its own bounds and later calls with other sizes start from
    // the same tree.
    std::unique_ptr<GGauge::GDataRoot> copy(m_snapshot->Clone());
    if (copy)
        copy->SetBounds(0.0f, 0.0f, float(width), float(height));
    return copy.release();
}
