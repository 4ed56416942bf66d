/*
 * Builds the object trees of the straight-scale gauges. Each builder starts a root, adds layers
 * that pair a rectangle with a dial, fills them with members from the small helpers below and
 * passes the root through Finish. The order of the Add calls is also the stacking order, front
 * first, so the frame always goes into the last layer, behind the rest. The plain presets write
 * their colours here, while the trees for the colour modes leave much of the colouring to the
 * mode. Moving an Add therefore changes what covers what, and also a member's place in its layer.
 */
#include "factories/PresetsLinear.h"

#include "factories/PresetsColorModeKit.h"
#include "model/FrameMembers.h"
#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

namespace presets {

using namespace GGauge;

namespace {

// Makes the finer tick row: kind 1 of LineScale, with the tick count per major written on top. The
// anchor stays as LineScale leaves it, so a caller that needs another side sets m_anchorMode
// itself afterwards, as the thermometer does with 2.
GMemberScalesLine* MinorScale(double length, double width, double offset, int minors)
{
    GMemberScalesLine* m = LineScale(1, length, width, offset);
    m->m_tick.m_minorsPerMajor = minors;
    return m;
}

// Makes a coloured band placed by share of the dial, not by value. RK_PERCENT makes start and
// length count in percent, so 20 and 80 cover the dial from 20 % to its end whatever minimum and
// span it has. The callers keep start + length at 100 or less. Fill and border are left to them.
GMemberRangeLinearAdom* Zone(double startWidth, double start, double length, int anchor, double offset)
{
    auto* m = new GMemberRangeLinearAdom();
    m->m_startWidth = startWidth;
    m->m_rangeKind = RK_PERCENT;
    m->m_percentStart = start;
    m->m_percentLength = length;
    m->m_anchorMode = anchor;
    m->m_offset = offset;
    return m;
}

// Sets only width and anchor. m_rangeKind is left alone, so the builders that rely on
// RK_WHOLE_DIAL write it themselves after the call.
GMemberRangeLinearRect* Track(double startWidth, int anchor)
{
    auto* m = new GMemberRangeLinearRect();
    m->m_startWidth = startWidth;
    m->m_anchorMode = anchor;
    return m;
}

// Chooses the shape and the rim width only. Border, rim and face colours are the caller's job;
// without them the member's own defaults show.
GMemberFrameRect* Frame(int style, float rimWidth)
{
    auto* m = new GMemberFrameRect();
    m->SetStyle(style);
    m->m_rim.m_rimWidth = rimWidth;
    return m;
}

// The dark rounded-rectangle frame the colour modes start from.
GMemberFrameRect* StandardLinearFrame(double rimWidth = 6.5)
{
    auto* m = new GMemberFrameRect();
    m->SetStyle(FS_ROUND_RECT_RING3);
    m->m_rim.m_rimWidth = rimWidth;
    // Only the colours are written from here on. The fill kinds and the border stay as the
    // constructor and SetStyle leave them, and a caller can still put a preset on top, as the
    // three-colour gauge does.
    m->m_rim.m_color1 = 0xFF666666;
    m->m_rim.m_color2 = 0xFFE2E2E2;
    m->m_fill.m_color1 = 0xFF101010;
    m->m_fill.m_color2 = 0xFF545454;
    return m;
}

// The orange rim and brown face under both vertical thermometers.
GMemberFrameRect* ThermometerFrame()
{
    GMemberFrameRect* m = Frame(FS_RECT_RIM, 3.0f);
    SetBorder(m->m_border, 5, 0.1f, 0xFF262626);
    SetFill(m->m_rim, 8, 0xFFFFA603, 0xFFFFE4B5);
    SetFill(m->m_fill, 3, 0xFFB95D00, 0xFF874400);
    return m;
}

// Sets width, anchor and shadow but no fill, so the bar keeps its default colours until a colour
// mode gives it others. Its callers are the trees for the colour modes; a plain preset that used
// it would have to add a fill.
GMemberNeedleBarLine* ShadowedBar(double barWidth, int anchor)
{
    auto* m = new GMemberNeedleBarLine();
    m->m_barWidth = barWidth;
    m->m_anchorMode = anchor;
    SetShadow(m->m_shadow, 1, 0.6f, 0.6f);
    return m;
}

// Members 2 and 1 of the third bar gauge, shared by the second marker gauge.
GMemberScalesLine* Bar3Major()
{
    GMemberScalesLine* m = LineScale(0, 16.0, 2.3, 0.0);
    m->m_anchorMode = 1;
    m->SetStyle(0);
    SetBorder(m->m_border, 5, 0.1f, 0xFF848484);
    SetFill(m->m_fill, 7, 0xFF789DCD, 0xFF7DA8DC);
    return m;
}

// Anchor 1 matches the major row, so both rows share one centre line: ticks of 7.3 and 16.0 reach
// about 3.65 and 8 to either side of it. Changing the anchor in one row alone would pull them
// apart.
GMemberScalesLine* Bar3Minor()
{
    GMemberScalesLine* m = MinorScale(7.3, 1.0, 0.0, 9);
    m->m_anchorMode = 1;
    m->SetStyle(0);
    SetBorder(m->m_border, 5, 0.1f, 0xFF848484);
    SetFill(m->m_fill, 0, 0xC8A5A5A5, 0xFFF3F3F3);
    return m;
}

// The colours are parameters because the two users differ: the bar gauge pairs a fully transparent
// colour with yellow, the marker gauge pairs one with red. The offset of 12.3 keeps the band clear
// of the track, whose half width is 20.2 / 2 = 10.1.
GMemberRangeLinearAdom* Bar3Zone(ARGB colour1, ARGB colour2)
{
    GMemberRangeLinearAdom* m = Zone(10.2, 20.0, 80.0, 2, 12.3);
    SetBorder(m->m_border, 5, 0.1f, 0xA07D7D7D);
    SetFill(m->m_fill, 1, colour1, colour2);
    return m;
}

GMemberRangeLinearRect* Bar3Track()
{
    GMemberRangeLinearRect* m = Track(20.2, 1);
    SetBorder(m->m_border, 5, 0.1f, 0xFF3D4B65);
    // The first colour has alpha 0x32, 50 of 255 or about a fifth, so the face of the frame behind
    // the track shows through it.
    SetFill(m->m_fill, 0, 0x32808080, 0xFFF0F0F0);
    return m;
}

// The face colours are opaque, so this member has to go into a layer added after the gauge's own;
// placed earlier it would cover the ticks and the needle.
GMemberFrameRect* Bar3Frame()
{
    GMemberFrameRect* m = Frame(FS_ROUND_RECT_RING5, 6.0f);
    SetBorder(m->m_border, 4, 0.1f, 0xFF777777);
    SetFill(m->m_rim, 8, 0xFFB4C5CF, 0xFF000000);
    SetFill(m->m_fill, 3, 0xFFCCDAE2, 0xFFA9A9A9);
    return m;
}

// A field that is not named takes its default from Dial, and the named ones must keep the order in
// which Dial declares them, or the code does not compile. The vertical dial ends at 30 + 300 =
// 330, as far from 360 as its start is from 0. Orientation 0 serves the horizontal gauges here and
// 2 the vertical ones.
constexpr Dial kHorizontal6{.majors = 6, .orientation = 0};
constexpr Dial kHorizontal{.orientation = 0};
constexpr Dial kVertical6{.start = 30, .sweep = 300, .majors = 6, .orientation = 2};

// The marker gauge shared by the vertical and horizontal plain linear dials.
void AddLinearMarkerGauge(GDataRoot* root, GGroup* layer, double textOffset, int textPlacement)
{
    // Only the number row differs between the two callers: the vertical gauge passes offset 6.0
    // with placement 2, the horizontal one 9.0 with placement 1. The marker goes in first, which
    // makes it member 0 of the layer and keeps it in front of numbers, ticks and track. It gets a
    // shadow but no fill, since its colour is the mode's concern.
    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 0;
    marker->SetStyle(MS_TRIANGLE);
    marker->m_width = 9.0;
    marker->m_length = 9.0;
    marker->m_offset = -1.0;
    SetShadow(marker->m_shadow, 1, 0.6f, 0.6f);
    Add(root, layer, marker);
    Add(root, layer, LineText(9.0, textOffset, 0xC8000000, textPlacement));
    Add(root, layer, LineScale(0, 8.0, 2.5, 0.0));
    Add(root, layer, MinorScale(5.5, 1.5, 0.0, 3));
    GMemberRangeLinearRect* track = Track(2.0, 1);
    track->m_rangeKind = RK_WHOLE_DIAL;
    Add(root, layer, track);
}

} // namespace

GDataRoot* BuildTessanLinearBar1(int width, int height)
{
    // The unique_ptr holds the tree while it grows, so an exception on the way frees what has been
    // built. Finish takes the tree over and the caller receives a plain pointer that it owns. The
    // other builders work the same way.
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    // The scale layer ends at 13.3 + 73.4 = 86.7 and so leaves 13.3 free at both ends. The frame
    // layer further down runs from 3 to 97 with the same top and height, which keeps the end marks
    // inside the rim. A change to one rectangle usually needs a matching change to the other.
    GGroupLayer* layer = AddLayer(root.get(), 13.3f, 35.9f, 73.4f, 28.2f, kHorizontal6);

    GMemberScalesLine* major = LineScale(0, 16.8, 3.6, 0.0);
    major->m_anchorMode = 1;
    SetBorder(major->m_border, 5, 0.1f, 0xFF262626);
    SetFill(major->m_fill, 7, 0xA08CAEE7, 0xA08CA6D6);
    Add(root.get(), layer, major);
    // Added after the major ticks, so those stay visible across the bar, while the minor row is
    // added later and lies behind it. The first fill colour has alpha 0x64, 100 of 255, so that
    // part of the bar is see-through.
    auto* bar = new GMemberNeedleBarLine();
    bar->m_barWidth = 8.8;
    bar->m_anchorMode = 1;
    SetBorder(bar->m_border, 5, 0.1f, 0xFF262626);
    SetFill(bar->m_fill, 5, 0x64FFFFFF, 0xFFFF1919);
    Add(root.get(), layer, bar);
    // Band and numbers flank the track, whose half width is 19.7 / 2 = 9.85: the band starts at
    // 12.5 on one side and the numbers sit at -13.8 on the other. A wider track would run into
    // them.
    GMemberRangeLinearAdom* zone = Zone(10.2, 20.0, 80.0, 2, 12.5);
    SetBorder(zone->m_border, 5, 0.2f, 0xFF00FF00);
    SetFill(zone->m_fill, 1, 0x00FFFFFF, 0xFF00FF00);
    Add(root.get(), layer, zone);
    Add(root.get(), layer, LineText(10.0, -13.8, 0xFF213C6B, 0));
    GMemberScalesLine* minor = MinorScale(13.9, 0.7, 0.0, 9);
    SetBorder(minor->m_border, 5, 0.1f, 0xFF262626);
    SetFill(minor->m_fill, 0, 0xFFD6D6D6, 0xFF8CA6D6);
    Add(root.get(), layer, minor);
    GMemberRangeLinearRect* track = Track(19.7, 1);
    SetBorder(track->m_border, 5, 0.1f, 0xFF262626);
    SetFill(track->m_fill, 0, 0xFFDCDCDC, 0xFF0055C6);
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 3, 35.9f, 94, 28.2f, kHorizontal);
    GMemberFrameRect* frame = Frame(FS_ROUND_RECT_RING5, 3.7f);
    SetBorder(frame->m_border, 5, 0.1f, 0xFF262626);
    SetFill(frame->m_rim, 8, 0xFF84B6FF, 0xFF0055C6);
    SetFill(frame->m_fill, 3, 0xFFFFFFFF, 0xFFDCDCDC);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

// Follows the order of the first bar gauge but has no minor row. The track is only 3.6 wide
// against 10.2 for the bar, so the bar covers it as it grows instead of running inside it. The
// scale layer is again centred: 10.6 + 78.8 = 89.4 leaves 10.6.
GDataRoot* BuildTessanLinearBar2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 10.6f, 31.9f, 78.8f, 36.2f, kHorizontal6);

    GMemberScalesLine* major = LineScale(0, 15.2, 2.9, 0.0);
    major->m_anchorMode = 1;
    SetBorder(major->m_border, 4, 0.1f, 0x3CFFFFFF);
    SetFill(major->m_fill, 0, 0xFF3F89EA, 0xFF8CA6D6);
    Add(root.get(), layer, major);
    auto* bar = new GMemberNeedleBarLine();
    bar->m_barWidth = 10.2;
    bar->m_anchorMode = 1;
    SetBorder(bar->m_border, 5, 0.1f, 0xFF262626);
    SetFill(bar->m_fill, 5, 0xC8FFFFFF, 0xC8FF1919);
    Add(root.get(), layer, bar);
    GMemberRangeLinearAdom* zone = Zone(9.4, 20.0, 80.0, 2, 10.2);
    SetBorder(zone->m_border, 5, 0.2f, 0xFF00FF00);
    SetFill(zone->m_fill, 1, 0x00FFFFFF, 0xFFFF0000);
    Add(root.get(), layer, zone);
    Add(root.get(), layer, LineText(10.0, -13.8, 0xFFFFFFFF, 0));
    GMemberRangeLinearRect* track = Track(3.6, 1);
    SetBorder(track->m_border, 4, 0.1f, 0xFFB9B9B9);
    SetFill(track->m_fill, 0, 0xFFE5E5E5, 0xFF0055C6);
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 3, 31.9f, 94, 36.2f, kHorizontal);
    GMemberFrameRect* frame = Frame(FS_RECT_RING5, 1.5f);
    SetBorder(frame->m_border, 4, 0.1f, 0xDCBFBFBF);
    SetFill(frame->m_rim, 8, 0xFF000000, 0xFF646464);
    SetFill(frame->m_fill, 3, 0xFF6B6B6B, 0xFFA8A8A8);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

GDataRoot* BuildTessanLinearBar3(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 10.5f, 30, 79, 40, kHorizontal6);

    Add(root.get(), layer, Bar3Major());
    Add(root.get(), layer, Bar3Minor());
    // Both tick rows are already in, so they are drawn across the bar. The bar is 12.3 wide in a
    // track of 20.2, which leaves 3.95 of the track visible on each side.
    auto* bar = new GMemberNeedleBarLine();
    bar->m_barWidth = 12.3;
    bar->m_anchorMode = 1;
    SetBorder(bar->m_border, 4, 0.1f, 0x80848484);
    SetFill(bar->m_fill, 5, 0xDCE7F0FA, 0xFF619FF3);
    Add(root.get(), layer, bar);
    Add(root.get(), layer, Bar3Zone(0x00000000, 0xFFF6F621));
    Add(root.get(), layer, LineText(10.0, -13.8, 0xFF193A68, 0));
    Add(root.get(), layer, Bar3Track());

    layer = AddLayer(root.get(), 3, 30, 94, 40, kHorizontal);
    Add(root.get(), layer, Bar3Frame());
    return Finish(std::move(root));
}

// The marker goes in first because it is long: centred, 28.0 reaches 14.0 to either side, past the
// track's 10.1 and into the zone that starts at 12.3. Added later, it would be partly hidden by
// ticks and zone. The shared members are new objects on each call, so this tree has nothing in
// common with the third bar gauge's.
GDataRoot* BuildTessanLinearMarker2(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 10.5f, 36, 79, 28, kHorizontal6);

    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 1;
    marker->SetStyle(MS_RECT);
    marker->m_width = 12.3;
    marker->m_length = 28.0;
    SetBorder(marker->m_border, 4, 1.6f, 0xDC323232);
    SetFill(marker->m_fill, 5, 0xDCE7F0FA, 0xFF619FF3);
    SetShadow(marker->m_shadow, 1, 2.2f, 2.2f, 0xB4646464);
    Add(root.get(), layer, marker);
    Add(root.get(), layer, Bar3Major());
    Add(root.get(), layer, Bar3Minor());
    Add(root.get(), layer, Bar3Zone(0x00FFFFFF, 0xE6FF0000));
    Add(root.get(), layer, LineText(10.0, -15.8, 0xFF193A68, 0));
    Add(root.get(), layer, Bar3Track());

    // The frame layer runs from 34 to 66 and the gauge layer from 36 to 64, so the frame stands 2
    // beyond it above and below.
    layer = AddLayer(root.get(), 3, 34, 94, 32, kHorizontal);
    Add(root.get(), layer, Bar3Frame());
    return Finish(std::move(root));
}

GDataRoot* BuildTessanLinearMarker1(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 11.3f, 36, 77.4f, 28, kHorizontal6);

    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 1;
    marker->SetStyle(MS_ROUND_RECT);
    marker->m_width = 12.3;
    marker->m_length = 25.4;
    SetBorder(marker->m_border, 4, 0.2f, 0xC82F2F2F);
    // Alphas of 0xA0 and 0xDC, 160 and 220 of 255, let the ticks show through the marker, which
    // lies in front of them. At 25.4 long it reaches 12.7 from the centre and so overlaps the zone
    // that starts at 10.9.
    SetFill(marker->m_fill, 3, 0xA0FFFFFF, 0xDC6896CD);
    Add(root.get(), layer, marker);
    GMemberRangeLinearAdom* zone = Zone(10.2, 20.0, 80.0, 2, 10.9);
    SetBorder(zone->m_border, 5, 0.1f, 0xFF00FF00);
    SetFill(zone->m_fill, 1, 0x00FFFFFF, 0xFFFF0000);
    Add(root.get(), layer, zone);
    Add(root.get(), layer, LineText(12.0, -13.8, 0xFFA9E5FF, 0));
    GMemberScalesLine* major = LineScale(0, 16.0, 3.6, 0.0);
    major->m_anchorMode = 1;
    SetBorder(major->m_border, 4, 0.1f, 0xC8E2E2E2);
    SetFill(major->m_fill, 0, 0xFFF07800, 0xA08CA6D6);
    Add(root.get(), layer, major);
    GMemberScalesLine* minor = MinorScale(3.6, 2.0, 0.0, 9);
    SetBorder(minor->m_border, 4, 0.1f, 0xA0E2E2E2);
    SetFill(minor->m_fill, 0, 0xFF498BE3, 0xFF8CA6D6);
    Add(root.get(), layer, minor);
    GMemberRangeLinearRect* track = Track(16.0, 1);
    SetBorder(track->m_border, 5, 0.1f, 0xFF262626);
    SetFill(track->m_fill, 8, 0xFF8F8F8F, 0xFF373737);
    Add(root.get(), layer, track);

    layer = AddLayer(root.get(), 3, 36, 94, 28, kHorizontal);
    GMemberFrameRect* frame = Frame(FS_RECT_RING5, 3.7f);
    SetBorder(frame->m_border, 5, 0.1f, 0xFF262626);
    SetFill(frame->m_rim, 7, 0xFF6A6A6A, 0xFFBFBFBF);
    SetFill(frame->m_fill, 3, 0xFF000000, 0xFF646464);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

GDataRoot* BuildCalvisto(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 11, 36, 78, 34, kHorizontal6);

    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 1;
    marker->SetStyle(MS_TRIANGLE_DOWN);
    marker->m_width = 10.0;
    marker->m_length = 10.0;
    marker->m_offset = 26.0;
    SetBorder(marker->m_border, 5, 0.2f, 0xC82F2F2F);
    SetFill(marker->m_fill, 0, 0xFF585858, 0xDC6896CD);
    SetShadow(marker->m_shadow, 1, 1.0f, 1.0f, 0xB4808080);
    Add(root.get(), layer, marker);
    GMemberScalesLine* major = LineScale(0, 6.0, 0.5, 0.0);
    major->m_anchorMode = 0;
    SetBorder(major->m_border, 5, 0.1f, 0xFF262626);
    SetFill(major->m_fill, 0, 0xFF262626, 0xA08CA6D6);
    Add(root.get(), layer, major);
    GMemberScalesLine* minor = MinorScale(3.0, 0.5, 0.0, 4);
    minor->m_anchorMode = 0;
    SetBorder(minor->m_border, 5, 0.1f, 0xFF262626);
    SetFill(minor->m_fill, 0, 0xFF262626, 0xFF8CA6D6);
    Add(root.get(), layer, minor);
    GMemberRangeLinearRect* track = Track(1.0, 1);
    SetBorder(track->m_border, 5, 0.1f, 0xFF262626);
    SetFill(track->m_fill, 0, 0xFF262626, 0xFF0055C6);
    Add(root.get(), layer, track);
    struct ZoneLook {
        double start, length;
        ARGB colour1, colour2;
    };
    // Each zone ends where the one listed before it starts: 0 + 60 = 60, 60 + 25 = 85 and 85 + 15
    // = 100. Moving a boundary means changing the length of one entry and both start and length of
    // its neighbour, or a gap or an overlap appears.
    const ZoneLook zones[] = {{85.0, 15.0, 0xFFFFAFAF, 0xFFFF4B4B},
                              {60.0, 25.0, 0xFFFFE1A5, 0xFFC89B1E},
                              {0.0, 60.0, 0xFFD7D791, 0xFF7D9B00}};
    // The bands are 25.0 wide, so they go in after marker, ticks and track, which would otherwise
    // vanish behind them. The numbers come later still but sit on the other side of the line, at
    // -8.0 against 3.0.
    for (const ZoneLook& z : zones) {
        GMemberRangeLinearAdom* zone = Zone(25.0, z.start, z.length, 2, 3.0);
        zone->SetStyle(4);
        SetBorder(zone->m_border, 5, 0.2f, 0xFF00FF00);
        SetFill(zone->m_fill, 3, z.colour1, z.colour2);
        Add(root.get(), layer, zone);
    }
    Add(root.get(), layer, LineText(13.0, -8.0, 0xFF213C6B, 0));

    layer = AddLayer(root.get(), 3, 36, 94, 28, kHorizontal);
    GMemberFrameRect* frame = Frame(FS_RECT, 2.0f);
    SetBorder(frame->m_border, 4, 0.1f, 0xFF505050);
    SetFill(frame->m_rim, 8, 0xFF84B6FF, 0xFF0055C6);
    SetFill(frame->m_fill, 3, 0xFFFFFFFF, 0xFFDCDCDC);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

GDataRoot* BuildLinear3ColorRange(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 76, kVertical6);

    // The colours come from the member presets; what follows a preset wins.
    auto* marker = new GMemberNeedleMarkerLine();
    marker->m_anchorMode = 0;
    marker->SetStyle(MS_TRIANGLE);
    marker->m_width = 8.0;
    marker->m_length = 8.0;
    // Applied after shape and size and before the shadow, so the shadow values on the next line
    // stand whatever the preset writes.
    marker->ApplyPreset(7);
    SetShadow(marker->m_shadow, 1, 0.6f, 0.6f);
    Add(root.get(), layer, marker);
    // The white passed here is only a start value, because the preset applied on the next line
    // decides the colour.
    GMemberScalesTextLine* text = LineText(9.0, 8.0, 0xFFFFFFFF, 2);
    text->ApplyPreset(0);
    Add(root.get(), layer, text);
    GMemberScalesLine* major = LineScale(0, 8.0, 2.0, 0.0);
    major->ApplyPreset(7);
    Add(root.get(), layer, major);
    GMemberScalesLine* minor = MinorScale(6.0, 1.2, 0.0, 3);
    minor->ApplyPreset(7);
    Add(root.get(), layer, minor);
    GMemberRangeLinearRect* track = Track(2.2, 1);
    track->m_rangeKind = RK_WHOLE_DIAL;
    track->ApplyPreset(5);
    Add(root.get(), layer, track);
    struct ZoneLook {
        double start, length;
        ARGB colour;
    };
    // ZoneLook has to be spelled out in each entry, since a range-based for cannot deduce a type
    // from nested bare braces. The zones meet at 60 and 80 %: green runs from 0 to 60, yellow to
    // 80 and red to 100.
    for (const ZoneLook& z : {ZoneLook{80.0, 20.0, 0xFFFF0000}, ZoneLook{60.0, 20.0, 0xFFFFFF00},
                              ZoneLook{0.0, 60.0, 0xFF008000}}) {
        GMemberRangeLinearAdom* zone = Zone(10.0, z.start, z.length, 1, 0.0);
        zone->SetStyle(4);
        SetFill(zone->m_fill, 0, z.colour, 0xFF000000);
        Add(root.get(), layer, zone);
    }

    layer = AddLayer(root.get(), 26, 3, 48, 94, kVertical6);
    // The dark standard colours go in first and preset 11 is applied over them; in the opposite
    // order the standard colours would win.
    GMemberFrameRect* frame = StandardLinearFrame();
    frame->ApplyPreset(11);
    Add(root.get(), layer, frame);
    return Finish(std::move(root));
}

GDataRoot* BuildTessanLinearThermometer(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 68, kVertical6);

    auto* thermo = new GMbNeedleThermometer();
    thermo->m_tubeWidth = 6.0;
    thermo->m_bulbDiameter = 12.0;
    thermo->m_topExtension = 0.0;
    thermo->m_bulbDepth = 5.0;
    SetBorder(thermo->m_border, 4, 0.1f, 0xFF262626);
    SetFill(thermo->m_valueFill, 3, 0xFFD00000, 0xFFB00000);
    SetFill(thermo->m_tubeFill, 3, 0xFFAEAEAE, 0xFF9F9F9F);

    Add(root.get(), layer, LineText(8.0, 8.0, 0xC8000000, 2));
    // The offset of 3.0 is half the tube's width of 6.0, so the ticks start at the edge of the
    // tube. The major ones reach 3 + 4 = 7 and stop short of the numbers at 8. A wider tube needs
    // larger offsets.
    GMemberScalesLine* major = LineScale(0, 4.0, 0.5, 3.0);
    major->m_anchorMode = 2;
    SetBorder(major->m_border, 5, 0.1f, 0xFFFFFFFF);
    SetFill(major->m_fill, 0, 0xC8000000, 0xFF8ED343);
    Add(root.get(), layer, major);
    GMemberScalesLine* minor = MinorScale(2.0, 0.5, 3.0, 4);
    minor->m_anchorMode = 2;
    SetBorder(minor->m_border, 5, 0.1f, 0xFFFFFFFF);
    SetFill(minor->m_fill, 0, 0xC8000000, 0xFF8ED343);
    Add(root.get(), layer, minor);
    // Created first but added last, so the thermometer is member 3 of its layer and lies behind
    // numbers and ticks.
    Add(root.get(), layer, thermo);

    layer = AddLayer(root.get(), 30, 3, 40, 94, kVertical6);
    Add(root.get(), layer, ThermometerFrame());
    return Finish(std::move(root));
}

// Puts the bar in first, as member 0, so it lies in front of the numbers and both tick rows. The
// scale layer spans 12 to 88 inside a frame that spans 3 to 97 in height.
GDataRoot* BuildLinearBarPointer(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 76, kVertical6);
    Add(root.get(), layer, ShadowedBar(7.0, 1));
    Add(root.get(), layer, LineText(10.0, 8.0, 0xFFC8C8C8, 2));
    Add(root.get(), layer, LineScale(0, 8.0, 2.0, 0.0));
    Add(root.get(), layer, MinorScale(6.0, 1.2, 0.0, 3));

    layer = AddLayer(root.get(), 26, 3, 48, 94, kVertical6);
    Add(root.get(), layer, StandardLinearFrame());
    return Finish(std::move(root));
}

GDataRoot* BuildLinearBarTwoScales(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 76, kVertical6);
    Add(root.get(), layer, ShadowedBar(8.0, 1));
    Add(root.get(), layer, LineText(7.0, 13.0, 0xFFC8C8C8, 2));
    GMemberRangeLinearRect* track = Track(10.0, 1);
    track->m_rangeKind = RK_WHOLE_DIAL;
    Add(root.get(), layer, track);
    // The offset of 5.0 is half the track's width of 10.0, so the ticks begin at its edge; 5 + 6 =
    // 11 stays short of the numbers at 13. The second scale mirrors this with -5.0, -13.0 and
    // anchor 0.
    GMemberScalesLine* major = LineScale(0, 6.0, 1.5, 5.0);
    major->m_anchorMode = 2;
    Add(root.get(), layer, major);
    GMemberScalesLine* minor = MinorScale(4.0, 1.2, 5.0, 3);
    minor->m_anchorMode = 2;
    Add(root.get(), layer, minor);

    // The second scale reads 0..300 on the other side of the bar.
    layer = AddLayer(root.get(), 12, 12, 76, 76, {.start = 30, .sweep = 300, .minimum = 0, .span = 300, .majors = 6});
    // This layer repeats the rectangle, start, sweep and major count of the first, so the major
    // ticks of both scales line up. It has no needle: the one bar serves both, and halfway up it
    // reads 150 here. Changing the geometry of one layer alone would make the scales disagree.
    Add(root.get(), layer, LineText(7.0, -13.0, 0xFFC8C8C8, 0));
    major = LineScale(0, 6.0, 1.5, -5.0);
    major->m_anchorMode = 0;
    Add(root.get(), layer, major);
    minor = MinorScale(4.0, 1.2, -5.0, 2);
    minor->m_anchorMode = 0;
    Add(root.get(), layer, minor);

    layer = AddLayer(root.get(), 26, 3, 48, 94);
    Add(root.get(), layer, StandardLinearFrame());
    return Finish(std::move(root));
}

GDataRoot* BuildLinearMultiBarPointer(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 76, kVertical6);
    // The bars stand 23 apart (5 - 23 = -18, -18 - 23 = -41), which leaves 16 between neighbours
    // of width 7. They become members 0, 1 and 2 in this order, and each holds a value of its own.
    for (double offset : {5.0, -18.0, -41.0}) {
        GMemberNeedleBarLine* bar = ShadowedBar(7.0, 2);
        bar->m_offset = offset;
        Add(root.get(), layer, bar);
    }
    Add(root.get(), layer, LineText(9.5, 36.0, 0xFFC8C8C8, 2));
    // Only one scale serves the three bars. Its major ticks reach from 26 to 33 and leave room
    // before the numbers at 36.
    GMemberScalesLine* major = LineScale(0, 7.0, 2.0, 26.0);
    major->m_anchorMode = 2;
    Add(root.get(), layer, major);
    GMemberScalesLine* minor = MinorScale(5.0, 1.2, 26.0, 3);
    minor->m_anchorMode = 2;
    Add(root.get(), layer, minor);

    layer = AddLayer(root.get(), 3, 3, 94, 94, kVertical6);
    Add(root.get(), layer, StandardLinearFrame(3.0));
    return Finish(std::move(root));
}

GDataRoot* BuildLibraryLinear(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 12, 76, 76, kVertical6);
    AddLinearMarkerGauge(root.get(), layer, 6.0, 2);
    layer = AddLayer(root.get(), 26, 3, 48, 94, kVertical6);
    Add(root.get(), layer, StandardLinearFrame());
    return Finish(std::move(root));
}

GDataRoot* BuildLibraryLinearHorizontal(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer =
        AddLayer(root.get(), 12, 12, 76, 76, {.start = 30, .sweep = 300, .majors = 6, .orientation = 0});
    // Compared with the vertical gauge, the numbers stand further out and use placement 1. The
    // frame lies flat to match: 32 + 36 = 68 leaves 32 free above and below.
    AddLinearMarkerGauge(root.get(), layer, 9.0, 1);
    layer = AddLayer(root.get(), 3, 32, 94, 36, kVertical6);
    Add(root.get(), layer, StandardLinearFrame());
    return Finish(std::move(root));
}

GDataRoot* BuildLinearThermometer(int width, int height)
{
    std::unique_ptr<GDataRoot> root(BeginRoot(width, height));
    GGroupLayer* layer = AddLayer(root.get(), 12, 18, 76, 58, kVertical6);
    Add(root.get(), layer, LineText(12.0, 10.0, 0xC8000000, 2));
    Add(root.get(), layer, LineScale(0, 8.0, 2.0, 0.0));
    Add(root.get(), layer, MinorScale(8.0, 1.2, 0.0, 3));
    // Added after numbers and ticks, so the ticks stay visible where they cross the tube. The bulb
    // is twice as wide as the tube, 20 against 10. The scale layer ends at 18 + 58 = 76 in a frame
    // that runs to 97, which leaves 21 there against 15 at the top.
    auto* thermo = new GMbNeedleThermometer();
    thermo->m_tubeWidth = 10.0;
    thermo->m_bulbDiameter = 20.0;
    thermo->m_topExtension = 10.0;
    thermo->m_bulbDepth = 5.0;
    SetBorder(thermo->m_border, 4, 0.1f, 0xFF262626);
    SetFill(thermo->m_valueFill, 5, 0xFFFF0000, 0xFF820000);
    SetFill(thermo->m_tubeFill, 3, 0xFFAEAEAE, 0xFF9F9F9F);
    Add(root.get(), layer, thermo);

    layer = AddLayer(root.get(), 26, 3, 48, 94, kVertical6);
    Add(root.get(), layer, ThermometerFrame());
    return Finish(std::move(root));
}

} // namespace presets
