// Round needles and markers: where the pointer lies for a value, its styles,
// shadow and mask, pointer input and damping through the display engine,
// presets, byte blocks and copies.

#include "ModelTestSupport.h"

#include "model/NeedlesRound.h"
#include "model/RootDisplay.h"
#include "rendering/GShape.h"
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
using model_test::Picture;
using model_test::Store;

namespace {

// The alpha-weighted centre of what was drawn.
Gdiplus::PointF Centroid(const Canvas& c)
{
    // Each pixel counts at its centre, hence the 0.5, and is weighted by its alpha. A blank canvas
    // has no weight and yields (0, 0) instead of a division by zero.
    double sx = 0, sy = 0, sum = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const int a = c.Alpha(x, y);
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
            sum += a;
        }
    return sum > 0 ? Gdiplus::PointF(float(sx / sum), float(sy / sum)) : Gdiplus::PointF();
}

// A node without a region counts as not hit. An EXPECT_FALSE on Hits therefore also passes when no
// region exists, so the tests pair it with a point that must be hit.
bool Hits(GDataSystem& node, Gdiplus::PointF p)
{
    std::unique_ptr<Gdiplus::Region> region(node.CreateRegion());
    return region && region->IsVisible(p);
}

// Returns the raw path points as pairs, which compare with ==, so two outlines are equal only if
// they have the same points in the same order. Point types and figure breaks are not compared.
std::vector<std::pair<float, float>> Points(const Gdiplus::GraphicsPath& path)
{
    std::vector<Gdiplus::PointF> points(size_t(path.GetPointCount()));
    if (!points.empty())
        path.GetPathPoints(points.data(), int(points.size()));
    std::vector<std::pair<float, float>> out;
    for (const Gdiplus::PointF& p : points)
        out.emplace_back(p.X, p.Y);
    return out;
}

} // namespace

TEST(NeedleRound, PointsAtTheValuesAngleClampedToTheDial)
{
    // 200 x 200: unit 2, the needle reaches from the rim (100 px) to the centre.
    struct Case {
        double value, angle;
    };
    // The range 0 to 100 spans dial angles 30 to 330, 3 degrees per unit: 25 gives 30 + 75 = 105
    // and 50 gives 180. Values outside the range, -10 and 250, stay at the end angles.
    const Case cases[] = {{-10, 30}, {0, 30}, {25, 105}, {50, 180}, {100, 330}, {250, 330}};
    for (const Case& c : cases) {
        Gauge gauge;
        auto* needle = gauge.Add(new GMemberNeedleRound());
        needle->m_value = c.value;
        EXPECT_TRUE(Hits(*needle, DialPoint(c.angle, 30))) << c.value;
        EXPECT_TRUE(Hits(*needle, DialPoint(c.angle, 90))) << c.value;
        // At radius 60 a turn of 15 degrees is about 15.5 pixels sideways. The needle is 10 units
        // or 20 pixels wide, so it reaches only 10 pixels to each side of its axis.
        EXPECT_FALSE(Hits(*needle, DialPoint(c.angle + 15, 60))) << c.value;
        EXPECT_FALSE(Hits(*needle, DialPoint(c.angle, 104))) << c.value << ": the tip lies on the rim";
    }
}

TEST(NeedleRound, DrawsItsSizeInGridUnitsAtAnySize)
{
    // A 200 x 100 layer (unit 1): a 10 x 50 pixel needle from the centre up;
    // a 400 x 400 layer (unit 4): 40 x 200 pixels.
    struct Case {
        float w, h;
        Gdiplus::RectF rect;
        int minX, maxX, minY, maxY;
    };
    // The centre of the first layer is (100, 50), so 10 pixels of width cover columns 95 to 104
    // and 50 pixels of length rows 0 to 49. In the second the centre is (200, 200), giving columns
    // 180 to 219 and rows 0 to 199.
    const Case cases[] = {
        {200, 100, Gdiplus::RectF(-50, 0, 200, 100), 95, 104, 0, 49},
        {400, 400, Gdiplus::RectF(0, 0, 100, 100), 180, 219, 0, 199},
    };
    for (const Case& c : cases) {
        Gauge gauge(c.w, c.h, c.rect);
        auto* needle = gauge.Add(new GMemberNeedleRound());
        // A rectangle has full width along its whole length, so the ink box is the needle's size.
        // The solid fill gives one known colour to sample.
        needle->SetStyle(NS_RECT);
        needle->m_fill.m_fillType = 0;
        needle->m_fill.m_color1 = 0xFF0000FF;
        // Value 50 points straight up, which keeps the needle's edges parallel to the pixel grid.
        needle->m_value = 50;
        Canvas canvas(int(c.w), int(c.h));
        needle->Draw(canvas.g.get());
        const auto ink = InkOf(canvas, 128);
        EXPECT_NEAR(ink.minX, c.minX, 1) << c.w;
        EXPECT_NEAR(ink.maxX, c.maxX, 1) << c.w;
        EXPECT_NEAR(ink.minY, c.minY, 1) << c.w;
        EXPECT_NEAR(ink.maxY, c.maxY, 1) << c.w;
        // The sample lies 5 pixels inside the tip, so that it meets the fill and not the border.
        EXPECT_TRUE(canvas.Is(int(c.w) / 2, ink.minY + 5, 0xFF0000FF, 40)) << c.w;
    }
}

TEST(NeedleRound, UnknownStylesFallBackToTheFirstShape)
{
    Gauge gauge;
    auto* needle = gauge.Add(new GMemberNeedleRound());
    auto* marker = gauge.Add(new GMemberMarkerRound());
    // The caller owns both the shape and the path. Passing the style to CreateShape leaves m_style
    // as it was, so the calls do not influence each other.
    auto outline = [](GMemberNeedleRound* m, int style) {
        std::unique_ptr<GaugeV3::GShape> shape(m->CreateShape(style));
        std::unique_ptr<Gdiplus::GraphicsPath> path(shape->CreatePath());
        return Points(*path);
    };
    const auto triangle = outline(needle, NS_TRIANGLE);
    EXPECT_EQ(outline(needle, 9), triangle);
    EXPECT_EQ(outline(needle, -3), triangle);
    EXPECT_NE(outline(needle, NS_RECT), triangle);
    EXPECT_EQ(outline(needle, STYLE_USER_PICTURE), outline(needle, NS_RECT));
    const auto rect = outline(marker, MS_RECT);
    EXPECT_EQ(outline(marker, 14), rect);
    EXPECT_EQ(outline(marker, STYLE_USER_PICTURE), rect);
    EXPECT_NE(outline(marker, MS_TRIANGLE_DOWN), rect);

    // Every style and kind draws something inside the dial.
    for (int style = -10; style < 16; ++style) {
        for (GMemberNeedleRound* m : {static_cast<GMemberNeedleRound*>(needle), static_cast<GMemberNeedleRound*>(marker)}) {
            // The style is written straight to the field, past SetStyle, so Draw itself has to
            // cope with values that name no shape. The loop starts at -10, the user picture style,
            // here without a picture.
            m->m_style = style;
            Canvas canvas(200, 200);
            m->Draw(canvas.g.get());
            EXPECT_FALSE(InkOf(canvas).Empty()) << style;
        }
    }

    // This needle was not added to a gauge and so has no layer to take its geometry from. Each of
    // these calls must then return null.
    GMemberNeedleRound loose;
    EXPECT_EQ(loose.CreateShape(0), nullptr);
    EXPECT_EQ(loose.CreatePainter(false), nullptr);
    EXPECT_EQ(loose.CreatePath(), nullptr);
    EXPECT_EQ(loose.CreateRegion(), nullptr);
}

TEST(NeedleRound, ShadowIsTheSameShapeMovedInOneColour)
{
    Gauge gauge;
    auto* needle = gauge.Add(new GMemberNeedleRound());
    needle->SetStyle(NS_RECT);
    needle->m_value = 50;
    needle->m_shadow.m_enabled = 1;
    needle->m_shadow.m_color = 0xFF00FF00;
    ASSERT_TRUE(needle->HasShadow());

    // Body and shadow go to separate canvases so that their centres can be measured independently.
    Canvas body(200, 200), shadow(200, 200);
    needle->Draw(body.g.get());
    needle->DrawShadow(shadow.g.get());
    const Gdiplus::PointF a = Centroid(body), b = Centroid(shadow);
    // The offset is left at its default of 0.5 grid units in both directions. The gauge is 200
    // pixels for 100 units, so that is 0.5 * 2 = 1 pixel.
    EXPECT_NEAR(b.X - a.X, 1, 0.2); // half a grid unit of 2 pixels
    EXPECT_NEAR(b.Y - a.Y, 1, 0.2);
    EXPECT_NEAR(InkOf(shadow, 128).Width(), InkOf(body, 128).Width(), 2);
    // The shadow's axis is at x = 101, one pixel right of the needle's. Two points far apart along
    // it must match closely, which a gradient taken over from the fill would fail.
    EXPECT_TRUE(shadow.Is(101, 50, 0xFF00FF00, 2));
    EXPECT_TRUE(shadow.Is(101, 90, 0xFF00FF00, 2)) << "one solid colour";

    GPictureHolder picture = Picture(8, 8, 0xFF0000FF);
    // m_shadow.m_enabled is still 1 here, so HasShadow must look at the picture as well as at the
    // flag.
    needle->SetUserPicture(&picture);
    EXPECT_FALSE(needle->HasShadow()) << "the user picture casts no shadow";
    Canvas none(200, 200);
    // DrawShadow is called although HasShadow is false: it must make the check itself and not rely
    // on its caller.
    needle->DrawShadow(none.g.get());
    EXPECT_TRUE(InkOf(none).Empty());
}

TEST(NeedleRound, UserPictureDrawsWithoutBorder)
{
    Gauge gauge;
    auto* needle = gauge.Add(new GMemberNeedleRound());
    needle->m_value = 50;
    needle->m_border.m_width = 2.0f; // 4 pixels, plainly visible
    needle->m_border.m_color = 0xFFFF0000;
    GPictureHolder picture = Picture(10, 50, 0xFF0000FF);
    needle->SetUserPicture(&picture);
    Canvas canvas(200, 200);
    needle->Draw(canvas.g.get());
    const auto ink = InkOf(canvas, 128);
    // The default 10 x 50 unit needle is 20 pixels wide at unit 2. The tolerance of 1 leaves no
    // room for a 4 pixel border around it.
    EXPECT_NEAR(ink.Width(), 20, 1);
    EXPECT_TRUE(canvas.Is(ink.minX, 50, 0xFF0000FF, 60)) << "the picture reaches the edge: no red outline";
}

TEST(NeedleRound, MaskClipsDrawingAndHitRegionFromTheRootsBounds)
{
    Gauge gauge;
    auto* needle = gauge.Add(new GMemberNeedleRound());
    needle->SetStyle(NS_RECT);
    needle->m_width = 20; // 40 pixels wide, centred on x = 100
    needle->m_value = 50;
    needle->m_mask.m_enabled = 1;
    // The cast assigns only the rectangle part of the mask's position and leaves its other members
    // alone. The rectangle is in percent of the root: 50 percent of 200 pixels puts the mask's
    // right edge at x = 100, so the needle's left half, 80 to 99, stays visible.
    static_cast<Gdiplus::RectF&>(needle->m_mask.m_maskRect) = Gdiplus::RectF(0, 0, 50, 100);

    // Never drawn: the region still places the mask on the root.
    EXPECT_TRUE(Hits(*needle, Gdiplus::PointF(90, 50)));
    EXPECT_FALSE(Hits(*needle, Gdiplus::PointF(110, 50)));

    Canvas canvas(200, 200);
    // The clip bounds are taken before drawing, because Draw narrows the clip for the mask and has
    // to put it back.
    Gdiplus::RectF before;
    canvas.g->GetClipBounds(&before);
    needle->Draw(canvas.g.get());
    const auto ink = InkOf(canvas, 128);
    EXPECT_NEAR(ink.minX, 80, 1);
    EXPECT_NEAR(ink.maxX, 99, 1);
    Gdiplus::RectF after;
    canvas.g->GetClipBounds(&after);
    EXPECT_EQ(after.Width, before.Width) << "no clip is left behind";
    EXPECT_EQ(after.Height, before.Height);

    // The mask follows the root when it is resized.
    gauge.root->SetBounds(0, 0, 400, 400);
    EXPECT_TRUE(Hits(*needle, Gdiplus::PointF(180, 100)));
    EXPECT_FALSE(Hits(*needle, Gdiplus::PointF(220, 100)));
}

TEST(NeedleRound, PointerAndDampingThroughTheDisplayEngine)
{
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    display.m_root = model_test::RootWithLayer(&layer);
    display.m_width = display.m_height = 200;
    auto* needle = new GMemberNeedleRound();
    needle->m_state = MEMBER_STATE_INTERACTIVE;
    needle->SetDamping(50);
    display.m_root->AddMember(layer, needle);
    display.Build();
    const CString name = needle->m_uniqueName;

    // Straight up from the centre is dial angle 180, the middle of the range.
    auto values = display.ValuesFromPoints({{name, Gdiplus::Point(100, 10)}});
    ASSERT_EQ(values.size(), 1u);
    // The angle is turned back into a value: (180 - 30) / 300 * 100 = 50, and for angle 270 it is
    // 240 / 300 * 100 = 80.
    EXPECT_NEAR(values.at(name), 50, 1e-5);
    // Right of the centre is dial angle 270.
    EXPECT_NEAR(display.ValuesFromPoints({{name, Gdiplus::Point(200, 100)}}).at(name), 80, 1e-5);
    // The centre itself has no direction, so the member gets no entry at all, not a value of 0.
    EXPECT_TRUE(display.ValuesFromPoints({{name, Gdiplus::Point(100, 100)}}).empty());

    // Damping 50 moves half the range per step.
    GMember* live = display.FindLiveMember(name);
    // Values are read from the member the display finds by name, not through the needle pointer
    // used to build the layout.
    ASSERT_NE(live, nullptr);
    // False means that the movement is not finished. One step of half the range, 50, takes the
    // value from 0 to 50 on its way to 100.
    EXPECT_FALSE(display.StepValues({{name, 100}}));
    EXPECT_NEAR(live->GetValue(), 50, 1e-9);
    Canvas canvas(200, 200);
    display.Draw(canvas.g.get());
    EXPECT_GT(canvas.Alpha(100, 40), 128) << "the needle points straight up after one step";
    EXPECT_EQ(canvas.Alpha(40, 140), 0);
    // An empty map sets no new target, but the earlier one stays in force. This step covers the
    // remaining 50 and still returns false; the next one finds nothing left to move and returns
    // true.
    EXPECT_FALSE(display.StepValues({}));
    EXPECT_TRUE(display.StepValues({}));
    EXPECT_NEAR(live->GetValue(), 100, 1e-9);
}

TEST(NeedleRound, Presets)
{
    // The factor is a single-precision 0.8, which is not exactly the double 0.8. Widening it the
    // same way allows the exact comparison below.
    const double narrow = double(0.8f);
    GMemberNeedleRound needle;
    GPictureHolder picture = Picture(4, 4, 0xFF0000FF);
    needle.SetUserPicture(&picture);
    for (int n : {0, 1}) {
        needle.ApplyPreset(n);
        EXPECT_EQ(needle.m_style, STYLE_USER_PICTURE) << n;
        EXPECT_EQ(needle.m_fill.m_pictureFlag, 1) << "presets 0 and 1 keep the picture";
    }
    EXPECT_EQ(needle.m_fill.m_color2, 0xFF418CF0u);
    needle.ApplyPreset(2);
    needle.ApplyPreset(2);
    // Preset 2 scales the current width and does not set a fixed one, so applying it twice gives
    // 10 * 0.8 * 0.8, about 6.4.
    EXPECT_EQ(needle.m_width, 10 * narrow * narrow);
    EXPECT_EQ(needle.m_style, NS_WEDGE);
    EXPECT_EQ(needle.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(needle.m_fill.m_picture.GetFrameCount(), 0);
    needle.ApplyPreset(3);
    EXPECT_EQ(needle.m_border.m_style, 5);
    EXPECT_EQ(needle.m_fill.m_fillType, 0);
    EXPECT_EQ(needle.m_fill.m_color1, 0xFF000000u);
    needle.ApplyPreset(7);
    EXPECT_EQ(needle.m_style, NS_TRAPEZOID);
    EXPECT_EQ(needle.m_border.m_color, 0xFF000000u);
    EXPECT_EQ(needle.m_fill.m_fillType, 1);

    // Presets run from 0 to 7. Comparing the whole byte block shows that a number on either side
    // of that range changes no stored field.
    const std::vector<uint8_t> before = Store(needle);
    needle.ApplyPreset(8);
    needle.ApplyPreset(-1);
    EXPECT_EQ(Store(needle), before);

    struct Case {
        int preset, style;
    };
    for (const Case& c : {Case{2, MS_RECT}, Case{5, MS_RECT}, Case{6, MS_TRIANGLE}, Case{7, MS_TRIANGLE_DOWN}}) {
        GMemberMarkerRound marker;
        marker.m_width = 6;
        marker.m_length = 14;
        // None of the presets tried here ends in a diamond, so a style left unchanged would be
        // noticed.
        marker.m_style = MS_DIAMOND;
        marker.ApplyPreset(c.preset);
        EXPECT_EQ(marker.m_style, c.style) << c.preset;
        // Preset 7 makes the length equal to the width of 6; the others keep 14.
        EXPECT_EQ(marker.m_length, c.preset == 7 ? 6.0 : 14.0) << c.preset;
    }
}

TEST(NeedleRound, ConstructedDefaults)
{
    GMemberNeedleRound needle;
    EXPECT_EQ(needle.m_typeId, GT_NEEDLE_ROUND);
    EXPECT_EQ(needle.m_baseName, CString(L"Needle"));
    EXPECT_EQ(needle.m_border.m_color, 0x40000000u);
    EXPECT_EQ(needle.m_fill.m_fillType, 1);
    EXPECT_EQ(needle.m_fill.m_color2, 0xFFFF0000u);
    EXPECT_EQ(needle.GetStyleCount(), 10);
    EXPECT_EQ(needle.m_length, 50);
    GMemberMarkerRound marker;
    EXPECT_EQ(marker.m_typeId, GT_MARKER_ROUND);
    EXPECT_EQ(marker.m_style, MS_RECT);
    EXPECT_EQ(marker.m_length, 10);
    EXPECT_EQ(marker.m_fill.m_color2, 0xFFFF0000u);
    EXPECT_EQ(marker.GetStyleCount(), 15);
}

TEST(NeedleRound, ByteBlock)
{
    GMemberNeedleRound needle;
    needle.m_value = 12.5;
    needle.m_width = 7;
    needle.m_length = 33;
    needle.m_radius = 44;
    needle.m_mask.m_enabled = 1;
    static_cast<Gdiplus::RectF&>(needle.m_mask.m_maskRect) = Gdiplus::RectF(1, 2, 3, 4);
    needle.m_shadow.m_enabled = 1;
    needle.m_shadow.m_dx = 1.5f;
    needle.m_shadow.m_color = 0x11223344;

    GArchive head;
    head.m_storing = 1;
    // The qualified call runs the base class's own Serialize. Its bytes come first in the block,
    // and the needle's fields are appended to them by hand below.
    needle.IMbV3Update::Serialize(head);
    std::vector<uint8_t> expected = head.m_bytes;
    Append<int32_t>(expected, 0); // mask: shape, enabled, rectangle
    Append<int32_t>(expected, 1);
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f})
        Append(expected, f);
    Append<int32_t>(expected, 1); // shadow: enabled, dx, dy, colour
    Append(expected, 1.5f);
    // m_dy was not set above, so its default of 0.5 is expected.
    Append(expected, 0.5f);
    Append<uint32_t>(expected, 0x11223344);
    // The order is width, length, radius. The three values differ, so a swap would show.
    for (double d : {7.0, 33.0, 44.0})
        Append(expected, d);
    const std::vector<uint8_t> bytes = Store(needle);
    EXPECT_EQ(bytes, expected);

    GMemberMarkerRound copy;
    Load(copy, bytes);
    EXPECT_EQ(copy.m_typeId, GT_MARKER_ROUND) << "the class keeps its own type id";
    EXPECT_EQ(copy.m_radius, 44);
    EXPECT_EQ(copy.m_mask.m_maskRect.Height, 4);
    EXPECT_EQ(copy.m_shadow.m_dx, 1.5f);
    EXPECT_EQ(copy.m_value, 12.5);
    // The type id is part of the stored block. Loading left the marker's own, so it has to be
    // changed before the bytes can match the needle's.
    copy.m_typeId = GT_NEEDLE_ROUND;
    EXPECT_EQ(Store(copy), bytes);

    // A block cut anywhere, or with a size that is not a number, changes nothing.
    GMemberNeedleRound target;
    // A width other than the default also reveals a failed load that resets the target to its
    // defaults.
    target.m_width = 3;
    const std::vector<uint8_t> untouched = Store(target);
    ExpectCutsChangeNothing(target, bytes);
    std::vector<uint8_t> bad = bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The block ends with three doubles, so 16 bytes from the end is the length. The width before
    // it is still valid, and a loader that assigned fields as it read them would already have
    // changed the target.
    std::memcpy(bad.data() + bad.size() - 16, &nan, 8);
    EXPECT_THROW(Load(target, bad), GArchiveException);
    EXPECT_EQ(Store(target), untouched);
}

TEST(NeedleRound, ClonesAreDeep)
{
    Gauge gauge;
    auto* marker = gauge.Add(new GMemberMarkerRound());
    GPictureHolder picture = Picture(6, 6, 0xFF00FF00);
    marker->SetUserPicture(&picture);
    marker->m_mask.m_enabled = 1;
    marker->m_shadow.m_color = 0x01020304;
    marker->m_radius = 40;
    std::unique_ptr<GMemberNeedleRound> clone(marker->Clone());
    // Clone returns a needle pointer, but the object behind it must still be a marker.
    ASSERT_NE(dynamic_cast<GMemberMarkerRound*>(clone.get()), nullptr);
    EXPECT_EQ(Store(*clone), Store(*marker));
    // The layer is shared: the clone points to the same one and does not get a copy.
    EXPECT_EQ(clone->m_layer, marker->m_layer);
    clone->SetStyle(MS_RECT);
    EXPECT_EQ(marker->m_fill.m_pictureFlag, 1);
    EXPECT_EQ(marker->m_fill.m_picture.GetFrameCount(), 1) << "the copy's picture is its own";

    GMemberNeedleRound assigned;
    // Assigning a marker to a needle copies the type id too, unlike Load, or the blocks would
    // differ.
    assigned = *marker;
    EXPECT_EQ(Store(assigned), Store(*marker));
}

TEST(NeedleRound, ContactSheet)
{
    // One dial per needle style and one per marker kind, for a person to look at.
    Canvas canvas(10 * 80, 3 * 80);
    canvas.g->Clear(Gdiplus::Color(0xFFFFFFFF));
    std::vector<painter_test::SheetCell> cells;
    for (int i = 0; i < 25; ++i) {
        auto* layer = new GGroupLayerEx();
        layer->m_pixelRect = Gdiplus::RectF(float(i % 10 * 80), float(i / 10 * 80), 80, 80);
        GMemberNeedleRound* m = i < 10 ? new GMemberNeedleRound() : new GMemberMarkerRound();
        // Cells 0 to 8 are needle styles, cell 9 is the needle with a user picture, and cells 10
        // to 24 are marker styles 0 to 14.
        const int style = i < 9 ? i : i == 9 ? STYLE_USER_PICTURE : i - 10;
        if (style == STYLE_USER_PICTURE) {
            GPictureHolder picture = Picture(10, 50, 0xFF3366CC);
            m->SetUserPicture(&picture);
        } else
            m->SetStyle(style);
        if (i >= 10) { // longer than wide, so that the ellipse is not the circle
            m->m_width = 14;
            m->m_length = 22;
        }
        m->m_value = 40;
        m->m_shadow.m_enabled = 1;
        layer->AppendChild(m);
        // The shadow is drawn first so that the body covers it.
        m->DrawShadow(canvas.g.get());
        m->Draw(canvas.g.get());
        // The member went to the layer through AppendChild and is not deleted separately, so m
        // must not be used after this.
        delete layer;
        // Marker style 14 is past the last kind and falls back to the rectangle.
        cells.push_back({Gdiplus::Rect(i % 10 * 80, i / 10 * 80, 80, 80),
                         (i < 10 ? "needle style " : "marker style ") + std::to_string(style), i < 24});
    }
    // The last cell is flagged false, since it repeats the rectangle and cannot be distinct.
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-needles-round"));
}

// Every size leaves finite bounds; a zero size draws nothing, and a size
// past the single-precision range draws nothing and leaves no outline.
TEST(NeedleRound, AbsurdSizesAreHarmless)
{
    // 1e30 still fits a float, whose limit is about 3.4e38, while 1e300 does not. The two
    // therefore test large coordinates and overflow separately.
    for (double size : {0.0, -50.0, 1e30, 1e300}) {
        SCOPED_TRACE(size);
        Gauge gauge;
        auto* needle = gauge.Add(new GMemberNeedleRound());
        needle->m_width = needle->m_length = needle->m_radius = size;
        // Shadow and mask are switched on so that their geometry is also computed from these
        // sizes.
        needle->m_shadow.m_enabled = 1;
        needle->m_mask.m_enabled = 1;
        Canvas canvas(200, 200);
        needle->Draw(canvas.g.get());
        needle->DrawShadow(canvas.g.get());
        // A threshold of 0 is used so that even faint ink counts when checking that nothing was
        // drawn.
        model_test::ExpectHarmless(*needle, size, InkOf(canvas, 0).Empty());
    }
}
