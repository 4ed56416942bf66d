// Linear bar and marker needles: where they lie on horizontal and vertical
// tracks for a value, reverse bars, shadows, the user picture, damping
// through the display engine, presets, byte blocks and copies.

#include "ModelTestSupport.h"

#include "model/NeedlesLinear.h"
#include "model/NeedlesRound.h"
#include "model/RootDisplay.h"
#include "rendering/GPaintCircular.h"
#include "rendering/GPaintLinearBar.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Append;
using model_test::ExpectCutsChangeNothing;
using model_test::Load;
using model_test::Picture;
using model_test::Store;

namespace {

// A layer of its own pixel rectangle and orientation holding one element.
template <class T>
struct Track {
    // The layer takes the element through AppendChild, so the destructor deletes the layer alone.
    // The member pointer is valid while the Track lives.
    GGroupLayerEx* layer = new GGroupLayerEx();
    T* member = new T();
    Track(Gdiplus::RectF rect, int orientation)
    {
        layer->m_pixelRect = rect;
        layer->m_orientation = orientation;
        layer->AppendChild(member);
    }
    ~Track() { delete layer; }
};

// Every cut of the block fails and leaves the element as it was.
template <class T>
void ExpectCutBlocksChangeNothing(const std::vector<uint8_t>& bytes)
{
    // A freshly built element is the state each failed load must leave behind. The type cannot be
    // deduced from the bytes, so callers have to name it.
    T target;
    ExpectCutsChangeNothing(target, bytes);
}

} // namespace

TEST(NeedleLinear, BarCoversTheTrackUpToTheValue)
{
    // 200 x 100 (unit 1) horizontal and 100 x 200 vertical; thickness 10,
    // centred on the middle line.
    struct Case {
        int orientation;
        int reverse;
        double value;
        int minX, maxX, minY, maxY; // -1: nothing drawn
    };
    // A value of 25 on a 200 pixel track covers 50 pixels: 0 to 49 from the left, or 150 to 199
    // when reversed. Vertical tracks grow from the bottom, so there 25 covers rows 150 to 199, and
    // reversed rows 0 to 49. The value 150 is held at the full track, and -5 leaves nothing to
    // draw.
    const Case cases[] = {
        {0, 0, 25, 0, 49, 45, 54},    {1, 0, 100, 0, 199, 45, 54},  {4, 0, 150, 0, 199, 45, 54},
        {0, 1, 25, 150, 199, 45, 54}, {2, 0, 25, 45, 54, 150, 199}, {3, 1, 25, 45, 54, 0, 49},
        {0, 0, -5, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // Orientations 2 and 3 are vertical, the others in the table horizontal. The canvas below
        // has to follow the same choice, or part of the track would lie outside it.
        const bool vertical = c.orientation == 2 || c.orientation == 3;
        Track<GMemberNeedleBarLine> t(vertical ? Gdiplus::RectF(0, 0, 100, 200) : Gdiplus::RectF(0, 0, 200, 100),
                                       c.orientation);
        t.member->m_value = c.value;
        t.member->m_reverse = c.reverse;
        t.member->m_border.m_style = 5;
        Canvas canvas(vertical ? 100 : 200, vertical ? 200 : 100);
        t.member->Draw(canvas.g.get());
        const auto ink = InkOf(canvas, 128);
        // An empty drawing has no bounds worth comparing, so the row ends here.
        if (c.minX < 0) {
            EXPECT_TRUE(ink.Empty()) << c.value;
            continue;
        }
        EXPECT_NEAR(ink.minX, c.minX, 1) << c.orientation << " " << c.reverse << " " << c.value;
        EXPECT_NEAR(ink.maxX, c.maxX, 1) << c.orientation << " " << c.reverse << " " << c.value;
        EXPECT_NEAR(ink.minY, c.minY, 1) << c.orientation << " " << c.reverse << " " << c.value;
        EXPECT_NEAR(ink.maxY, c.maxY, 1) << c.orientation << " " << c.reverse << " " << c.value;
    }
}

TEST(NeedleLinear, BarPainterOffsetAnchorShadowAndPath)
{
    Track<GMemberNeedleBarLine> t(Gdiplus::RectF(0, 0, 400, 200), 0); // unit 2
    GMemberNeedleBarLine& bar = *t.member;
    bar.m_value = 50;
    bar.m_offset = 5;
    bar.m_anchorMode = 2;
    bar.m_barWidth = 4;
    bar.m_shadow.m_enabled = 1;
    // CreatePainter hands over a new painter that the caller owns; the argument chooses between
    // the bar itself and its shadow.
    std::unique_ptr<GaugeV3::GPaintLinearBarH> painter(bar.CreatePainter(false));
    ASSERT_NE(dynamic_cast<GaugeV3::GPaintLinearBarH*>(painter.get()), nullptr);
    // The vertical painter can be reached through a pointer to the horizontal one, so the type has
    // to be asked for to see that the bar chose the horizontal one.
    EXPECT_EQ(dynamic_cast<GaugeV3::GPaintLinearBarV*>(painter.get()), nullptr);
    // Offset and thickness reach the painter in pixels: with unit 2, 5 becomes 10 and 4 becomes 8.
    // The anchor mode is passed on as it is.
    EXPECT_EQ(painter->m_offset, 10);
    EXPECT_EQ(painter->m_thickness, 8);
    EXPECT_EQ(painter->m_anchorMode, 2);
    EXPECT_EQ(painter->m_start, 0);
    ASSERT_EQ(painter->m_values.size(), 1u);
    // The painter counts positions on a scale of 0 to 360 along the track, so the value 50 of 100
    // becomes 180.
    EXPECT_EQ(painter->m_values[0], 180);
    // The shadow is the same painter with its rectangle moved, here by one pixel to the right and
    // down.
    std::unique_ptr<GaugeV3::GPaintLinearBarH> shadow(bar.CreatePainter(true));
    EXPECT_EQ(shadow->m_rect.X, 1);
    EXPECT_EQ(shadow->m_rect.Y, 1);
    bar.m_reverse = 1;
    std::unique_ptr<GaugeV3::GPaintLinearBarH> reversed(bar.CreatePainter(false));
    // A reversed bar starts from the far end of the scale, 360 instead of 0.
    EXPECT_EQ(reversed->m_start, 360);

    // Drawn above the middle line (y 100), raised by the offset of 10 px.
    bar.m_reverse = 0;
    Canvas canvas(400, 200), cast(400, 200);
    bar.Draw(canvas.g.get());
    bar.DrawShadow(cast.g.get());
    const auto ink = InkOf(canvas, 128), inkShadow = InkOf(cast, 100);
    // The lower edge lies 10 pixels above the middle line, at 90, and the bar rises 8 pixels from
    // there, so it fills rows 82 to 89.
    EXPECT_NEAR(ink.maxY, 89, 1);
    EXPECT_NEAR(ink.minY, 82, 1);
    EXPECT_NEAR(inkShadow.maxX - ink.maxX, 1, 1);
    EXPECT_NEAR(inkShadow.maxY - ink.maxY, 1, 1);

    // The value is still 50 here, so a path that followed the drawn bar would be 200 pixels wide
    // instead of 400.
    std::unique_ptr<Gdiplus::GraphicsPath> path(bar.CreatePath());
    ASSERT_NE(path, nullptr);
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 400, 0.5) << "the hit outline is the whole track";

    // Without a layer there is no track: no painter and no path are made. ValueFromPoint returns
    // false, and the null output pointer is not written to.
    GMemberNeedleBarLine loose;
    EXPECT_EQ(loose.CreatePainter(false), nullptr);
    EXPECT_EQ(loose.CreatePath(), nullptr);
    EXPECT_FALSE(loose.ValueFromPoint(1, 1, nullptr));
}

TEST(NeedleLinear, MarkerRidesToTheValue)
{
    struct Case {
        int orientation;
        double value;
        float cx, cy;
    };
    // The horizontal track is 200 pixels wide, so 50 puts the marker at x 100, while -20 and 120
    // stop at the ends, 0 and 200. On a vertical track the value rises from the bottom: 25 is at y
    // 150 and 100 at y 0.
    const Case cases[] = {{0, 50, 100, 50}, {0, -20, 0, 50}, {0, 120, 200, 50}, {2, 25, 50, 150}, {3, 100, 50, 0}};
    for (const Case& c : cases) {
        const bool vertical = c.orientation >= 2;
        Track<GMemberNeedleMarkerLine> t(vertical ? Gdiplus::RectF(0, 0, 100, 200) : Gdiplus::RectF(0, 0, 200, 100),
                                          c.orientation);
        t.member->m_value = c.value;
        // The rectangle is symmetrical, so the centre of its bounds is the point the marker stands
        // on.
        t.member->SetStyle(MS_RECT);
        std::unique_ptr<Gdiplus::GraphicsPath> path(t.member->CreatePath());
        ASSERT_NE(path, nullptr);
        Gdiplus::RectF b;
        path->GetBounds(&b);
        EXPECT_NEAR(b.X + b.Width / 2, c.cx, 0.01) << c.orientation << " " << c.value;
        EXPECT_NEAR(b.Y + b.Height / 2, c.cy, 0.01) << c.orientation << " " << c.value;
        // The drawing sits where the outline is.
        Canvas canvas(vertical ? 100 : 200, vertical ? 200 : 100);
        t.member->Draw(canvas.g.get());
        // At an end of the track half of the marker lies off the canvas, so the sample moves to 2
        // or 197 across, or 2 down, which is inside the visible half. Elsewhere it is taken one
        // pixel above the centre.
        EXPECT_GT(canvas.Alpha(int(c.cx < 1 ? 2 : c.cx > 199 ? 197 : c.cx), int(c.cy < 1 ? 2 : c.cy - 1)), 128)
            << c.orientation << " " << c.value;
    }

    // Width runs along the track, length across it, on either axis.
    for (int orientation : {0, 2}) {
        // The layer is square, so the unit is 2 for both orientations and just the axes change
        // places: width 6 gives 12 pixels along the track and length 20 gives 40 across it.
        Track<GMemberNeedleMarkerLine> t(Gdiplus::RectF(0, 0, 200, 200), orientation);
        t.member->m_width = 6;
        t.member->m_length = 20;
        t.member->SetStyle(MS_RECT);
        t.member->m_value = 50;
        std::unique_ptr<Gdiplus::GraphicsPath> path(t.member->CreatePath());
        ASSERT_NE(path, nullptr);
        Gdiplus::RectF b;
        path->GetBounds(&b);
        EXPECT_NEAR(orientation == 0 ? b.Width : b.Height, 12, 0.01);
        EXPECT_NEAR(orientation == 0 ? b.Height : b.Width, 40, 0.01);
    }
}

TEST(NeedleLinear, MarkerPictureShadowAndKinds)
{
    Track<GMemberNeedleMarkerLine> t(Gdiplus::RectF(0, 0, 200, 100), 0);
    GMemberNeedleMarkerLine& marker = *t.member;
    EXPECT_EQ(marker.m_style, MS_TRIANGLE);
    marker.m_value = 50;
    marker.m_shadow.m_enabled = 1;
    // The unit is 1 on this 200 x 100 layer, so a shadow offset of 4 moves the ink by 4 pixels.
    marker.m_shadow.m_dx = 4;
    EXPECT_TRUE(marker.HasShadow());
    Canvas body(200, 100), cast(200, 100);
    marker.Draw(body.g.get());
    marker.DrawShadow(cast.g.get());
    EXPECT_NEAR(InkOf(cast, 100).CentreX() - InkOf(body, 100).CentreX(), 4, 1);

    // A red border two units wide is set before the blue picture, so that a border drawn round the
    // picture would colour the leftmost ink pixel tested below.
    marker.m_border.m_width = 2;
    marker.m_border.m_color = 0xFFFF0000;
    GPictureHolder picture = Picture(10, 10, 0xFF0000FF);
    marker.SetUserPicture(&picture);
    // The shadow was switched on above; a marker showing a user picture reports none all the same.
    EXPECT_FALSE(marker.HasShadow());
    Canvas pic(200, 100);
    marker.Draw(pic.g.get());
    const auto ink = InkOf(pic, 128);
    EXPECT_TRUE(pic.Is(ink.minX, 50, 0xFF0000FF, 60)) << "no border round the picture";
    Canvas none(200, 100);
    // DrawShadow has to keep to this by itself, since it can be called without asking HasShadow
    // first.
    marker.DrawShadow(none.g.get());
    EXPECT_TRUE(InkOf(none).Empty());

    // Kinds outside the table are the rectangle.
    marker.m_style = 14;
    std::unique_ptr<Gdiplus::GraphicsPath> unknown(marker.CreatePath());
    marker.m_style = MS_RECT;
    std::unique_ptr<Gdiplus::GraphicsPath> rect(marker.CreatePath());
    EXPECT_EQ(unknown->GetPointCount(), rect->GetPointCount());
}

TEST(NeedleLinear, DampingThroughTheDisplayEngine)
{
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    display.m_root = model_test::RootWithLayer(&layer);
    display.m_width = display.m_height = 200;
    layer->m_orientation = 2;
    auto* bar = new GMemberNeedleBarLine();
    // Damping 75 leaves a step of 25 percent of the range, so one step from 0 towards 100 reaches
    // 25.
    bar->SetDamping(75);
    bar->m_border.m_style = 5;
    display.m_root->AddMember(layer, bar);
    // Comes after the layer and the bar are set up, so that the display is built from the finished
    // tree.
    display.Build();
    const CString name = bar->m_uniqueName;
    // The value is read from the member that the display finds by name, not from the bar added
    // above, because this is the one StepValues moves.
    GMember* live = display.FindLiveMember(name);
    ASSERT_NE(live, nullptr);
    // One call makes one step. It returns false here while the bar stands at 25, still short of
    // its target of 100.
    EXPECT_FALSE(display.StepValues({{name, 100}}));
    EXPECT_NEAR(live->GetValue(), 25, 1e-9);
    Canvas canvas(200, 200);
    display.Draw(canvas.g.get());
    const auto ink = InkOf(canvas, 128);
    // A quarter of 200 pixels is 50, so the bar fills rows 150 to 199.
    EXPECT_NEAR(ink.minY, 150, 1) << "a quarter of the track from the bottom";
    EXPECT_NEAR(ink.maxY, 199, 1);
    EXPECT_TRUE(display.ValuesFromPoints({{name, Gdiplus::Point(100, 20)}}).empty()) << "no pointer input";
}

TEST(NeedleLinear, Presets)
{
    // The float 0.8f widened to double is not the double 0.8. The exact comparisons below hold
    // only if the expected width uses the same widened factor.
    const double narrow = double(0.8f);
    GMemberNeedleBarLine bar;
    bar.m_border.m_width = 3;
    bar.ApplyPreset(2);
    // Applied twice on purpose: the width is multiplied each time, 10 to about 8 to about 6.4,
    // whereas the border width is set outright and ends at 0.1 whatever it was before.
    bar.ApplyPreset(2);
    EXPECT_EQ(bar.m_barWidth, 10 * narrow * narrow);
    EXPECT_EQ(bar.m_border.m_width, 0.1f);
    EXPECT_EQ(bar.m_fill.m_fillType, 5);
    EXPECT_EQ(bar.m_fill.m_color1, 0xFFFF0000u);
    // Follows preset 2 on the same bar, so the fill type has to be put back from 5 to 0 and the
    // colour from red to black.
    bar.ApplyPreset(3);
    EXPECT_EQ(bar.m_border.m_style, 5);
    EXPECT_EQ(bar.m_fill.m_fillType, 0);
    EXPECT_EQ(bar.m_fill.m_color1, 0xFF000000u);
    bar.ApplyPreset(1);
    EXPECT_EQ(bar.m_border.m_color, 0x40000000u);
    EXPECT_EQ(bar.m_fill.m_color2, 0xFF418CF0u);
    const std::vector<uint8_t> before = Store(bar);
    // Numbers outside 0 to 7 must change nothing; comparing the stored blocks checks this for each
    // saved field at once.
    bar.ApplyPreset(8);
    bar.ApplyPreset(-1);
    EXPECT_EQ(Store(bar), before);

    GMemberNeedleMarkerLine marker;
    marker.m_style = MS_DIAMOND;
    marker.ApplyPreset(2);
    EXPECT_EQ(marker.m_width, 10 * narrow);
    EXPECT_EQ(marker.m_fill.m_fillType, 1);
    EXPECT_EQ(marker.m_style, MS_DIAMOND) << "no preset changes the marker's kind";
    // Applied on top of preset 2, so both fill colours and the border colour have to be set anew
    // by the preset.
    marker.ApplyPreset(7);
    EXPECT_EQ(marker.m_fill.m_color1, 0xFFFFFFFFu);
    EXPECT_EQ(marker.m_fill.m_color2, 0xFFFF0000u);
    EXPECT_EQ(marker.m_border.m_color, 0xFF000000u);
}

TEST(NeedleLinear, ByteBlocksAndCopies)
{
    GMemberNeedleBarLine bar;
    bar.m_barWidth = 6;
    bar.m_offset = -2;
    bar.m_anchorMode = 2;
    bar.m_reverse = 1;
    bar.m_shadow.m_enabled = 1;
    // The base element, border, fill and shadow are stored in this order by their own Serialize,
    // followed by the bar's own values as raw bytes.
    GArchive barHead;
    barHead.m_storing = 1;
    bar.GMember::Serialize(barHead);
    bar.m_border.Serialize(barHead);
    bar.m_fill.Serialize(barHead);
    bar.m_shadow.Serialize(barHead);
    std::vector<uint8_t> barExpected = barHead.m_bytes;
    // The literals have to be doubles, because Append writes as many bytes as its argument's type
    // has. A plain 6 would add 4 bytes instead of 8.
    Append(barExpected, 6.0);
    Append(barExpected, -2.0);
    Append<int32_t>(barExpected, 1); // reverse before the anchor mode
    Append<int32_t>(barExpected, 2);
    const std::vector<uint8_t> barBytes = Store(bar);
    EXPECT_EQ(barBytes, barExpected);
    GMemberNeedleBarLine barLoaded;
    Load(barLoaded, barBytes);
    EXPECT_EQ(barLoaded.m_reverse, 1);
    EXPECT_EQ(barLoaded.m_anchorMode, 2);
    EXPECT_EQ(Store(barLoaded), barBytes);
    ExpectCutBlocksChangeNothing<GMemberNeedleBarLine>(barBytes);

    GMemberNeedleMarkerLine marker;
    // Width, length and offset get different numbers, so that two of them swapped in the block
    // would be noticed.
    marker.m_width = 3;
    marker.m_length = 4;
    marker.m_offset = 5;
    marker.m_anchorMode = 0;
    GPictureHolder picture = Picture(5, 5, 0xFF00FF00);
    marker.SetUserPicture(&picture);
    GArchive markerHead;
    markerHead.m_storing = 1;
    // The qualified call writes the part that comes from IMbV3Update without the marker's
    // additions; the shadow, three doubles and the anchor mode follow.
    marker.IMbV3Update::Serialize(markerHead);
    marker.m_shadow.Serialize(markerHead);
    std::vector<uint8_t> markerExpected = markerHead.m_bytes;
    for (double d : {3.0, 4.0, 5.0})
        Append(markerExpected, d);
    Append<int32_t>(markerExpected, 0);
    const std::vector<uint8_t> markerBytes = Store(marker);
    EXPECT_EQ(markerBytes, markerExpected);
    GMemberNeedleMarkerLine markerLoaded;
    Load(markerLoaded, markerBytes);
    // Setting a user picture also changed the marker's style, and both the style and the picture
    // have to come back from the block.
    EXPECT_EQ(markerLoaded.m_style, STYLE_USER_PICTURE);
    EXPECT_EQ(markerLoaded.m_fill.m_picture.GetFrameCount(), 1);
    EXPECT_EQ(Store(markerLoaded), markerBytes);
    ExpectCutBlocksChangeNothing<GMemberNeedleMarkerLine>(markerBytes);

    std::vector<uint8_t> bad = markerBytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The block ends with the offset, 8 bytes, and the anchor mode, 4 bytes, so 12 bytes before
    // the end is where the offset starts. The length stays right, so it is the value that gets
    // refused. memcpy is used because the offset need not lie on an aligned address.
    std::memcpy(bad.data() + bad.size() - 12, &nan, 8);
    GMemberNeedleMarkerLine target;
    const std::vector<uint8_t> untouched = Store(target);
    EXPECT_THROW(Load(target, bad), GArchiveException);
    EXPECT_EQ(Store(target), untouched);

    std::unique_ptr<GMemberNeedleMarkerLine> clone(marker.Clone());
    EXPECT_EQ(Store(*clone), markerBytes);
    // Changing the clone's style must not reach the picture of the marker it was made from.
    clone->SetStyle(MS_RECT);
    EXPECT_EQ(marker.m_fill.m_picture.GetFrameCount(), 1);
    std::unique_ptr<GMemberNeedleBarLine> barClone(bar.Clone());
    EXPECT_EQ(Store(*barClone), barBytes);
    GMemberNeedleBarLine assigned;
    assigned = bar;
    EXPECT_EQ(Store(assigned), barBytes);
}

TEST(NeedleLinear, ContactSheet)
{
    // Row 1: the presets of the bar and of the marker side by side; row 2:
    // every marker kind on a short horizontal track of its own. The grey
    // ground shows the white presets.
    Canvas canvas(8 * 100, 260);
    // The same grey is handed to CellsInkedAndDistinct below, which needs the ground colour to
    // recognise ink.
    canvas.g->Clear(Gdiplus::Color(0xFFB4B4B4));
    std::vector<painter_test::SheetCell> cells;
    for (int i = 0; i < 8; ++i) {
        // Each preset has a strip of 100 pixels with two tracks 30 wide, the bar's starting at 5
        // and the marker's at 45. The cell and the track's rectangle repeat the same numbers and
        // must be changed together.
        cells.push_back({Gdiplus::Rect(i * 100 + 5, 10, 30, 200), "bar preset " + std::to_string(i)});
        cells.push_back({Gdiplus::Rect(i * 100 + 45, 10, 30, 200), "marker preset " + std::to_string(i)});
        Track<GMemberNeedleBarLine> bar(Gdiplus::RectF(float(i * 100 + 5), 10, 30, 200), 2);
        bar.member->ApplyPreset(i);
        // The values climb from 30 for preset 0 to 86 for preset 7, so neighbouring cells differ
        // in level as well as in colour.
        bar.member->m_value = 30 + 8 * i;
        bar.member->m_shadow.m_enabled = 1;
        // The shadow goes first, so that the bar covers it.
        bar.member->DrawShadow(canvas.g.get());
        bar.member->Draw(canvas.g.get());
        Track<GMemberNeedleMarkerLine> marker(Gdiplus::RectF(float(i * 100 + 45), 10, 30, 200), 2);
        marker.member->ApplyPreset(i);
        marker.member->m_value = 30 + 8 * i;
        marker.member->Draw(canvas.g.get());
    }
    for (int kind = 0; kind < 14; ++kind) {
        // Fourteen cells of 55 pixels starting at 10 end at 780, inside the canvas width of 800.
        // The row lies at 220, below the tracks that end at 210.
        cells.push_back({Gdiplus::Rect(10 + kind * 55, 220, 55, 30), "marker kind " + std::to_string(kind)});
        Track<GMemberNeedleMarkerLine> marker(Gdiplus::RectF(float(10 + kind * 55), 220, 55, 30), 0);
        marker.member->SetStyle(kind);
        // The unit is 0.3 on a track 30 pixels high, so the marker is 12 pixels along the track
        // and 18 across it.
        marker.member->m_width = 40; // narrower than long: the ellipse is not the circle
        marker.member->m_length = 60;
        marker.member->m_value = 50;
        marker.member->Draw(canvas.g.get());
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFB4B4B4));
    // Written even when the check above fails, since EXPECT lets the test go on, so the picture is
    // there to look at.
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-needles-linear"));
}

// Every size leaves finite bounds; a zero size draws nothing, and a size
// past the single-precision range draws nothing and leaves no outline.
TEST(NeedleLinear, AbsurdSizesAreHarmless)
{
    // 1e30 still fits a float and 1e300 does not, as the limit is about 3.4e38. For 1e30 and -50
    // only finite bounds are asked for; for 0 and 1e300 the canvas must stay empty as well.
    for (double size : {0.0, -50.0, 1e30, 1e300}) {
        for (int orientation : {0, 2}) {
            Track<GMemberNeedleBarLine> bar(Gdiplus::RectF(0, 0, 50, 50), orientation);
            bar.member->m_barWidth = bar.member->m_offset = size;
            bar.member->m_shadow.m_enabled = 1;
            Track<GMemberNeedleMarkerLine> marker(Gdiplus::RectF(0, 0, 50, 50), orientation);
            marker.member->m_width = marker.member->m_length = marker.member->m_offset = size;
            marker.member->m_shadow.m_enabled = 1;
            // The casts give both elements the common base type that the list needs. The address
            // then tells which of the two is being tested.
            for (GDataSystem* m : {static_cast<GDataSystem*>(bar.member), static_cast<GDataSystem*>(marker.member)}) {
                SCOPED_TRACE(testing::Message() << (m == bar.member ? "bar" : "marker") << " size " << size
                                                << " orientation " << orientation);
                Canvas canvas(50, 50);
                // Shadow and body share one canvas, so an empty canvas means that neither of them
                // drew.
                m->DrawShadow(canvas.g.get());
                m->Draw(canvas.g.get());
                model_test::ExpectHarmless(*m, size, InkOf(canvas, 0).Empty());
            }
        }
    }
}
