// The cap: its styles at two sizes, the colour-mix details, the built-in and
// user pictures, shadow, mask and hit outline, presets, byte block and copies.

#include "ModelTestSupport.h"

#include "model/CapMember.h"
#include "model/RootDisplay.h"
#include "platform/kernel/Resources.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"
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

// A cap on a square root of the given size.
struct Gauge : model_test::Gauge {
    GMemberCap* cap;

    // With the defaults the layer covers the whole 200 x 200 root, which puts the cap's centre at
    // pixel 100, 100 with 2 pixels to a unit. The default radius of 7.5 units is then 15 pixels,
    // and the fixed pixel positions in the tests below rest on these numbers.
    explicit Gauge(float size = 200, Gdiplus::RectF rect = Gdiplus::RectF(0, 0, 100, 100))
        : model_test::Gauge(size, size, rect), cap(Add(new GMemberCap()))
    {
    }
};

// Unpremultiplied colour at a pixel.
Gdiplus::ARGB Colour(const Canvas& c, int x, int y)
{
    const uint32_t p = c.Raw(x, y);
    const uint32_t a = p >> 24;
    // A fully transparent pixel has no colour to recover, and going on would divide by zero.
    if (a == 0)
        return 0;
    // Undoes the premultiplication, rounding to nearest by adding half the alpha first: a stored
    // 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The cap at 255 keeps a channel that
    // exceeds its alpha from spilling into the neighbouring byte when the parts are joined.
    auto ch = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Compares alpha as well as the three colour channels, each on its own, and a difference equal to
// the tolerance still passes. The casts to int keep the subtraction signed; unsigned values would
// wrap when b's channel is the larger.
bool Near(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace

TEST(CapMember, EveryStyleDrawsTheCapDiscAtAnySize)
{
    // 200 x 200: unit 2, radius 15 pixels; 400 x 400: 30 pixels.
    for (float size : {200.0f, 400.0f}) {
        const float r = size / 100 * 7.5f;
        for (int style = -10; style <= 18; ++style) {
            // Of the negative numbers only the user picture style goes on. The loop's lower bound
            // must not rise above that constant, or the picture case would silently drop out.
            if (style < 0 && style != STYLE_USER_PICTURE)
                continue;
            Gauge gauge(size);
            gauge.cap->m_fill.m_fillType = 0;
            gauge.cap->m_fill.m_color1 = 0xFF2040C0;
            if (style == STYLE_USER_PICTURE) {
                GPictureHolder picture = Picture(16, 16, 0xFF2040C0);
                gauge.cap->SetUserPicture(&picture);
            } else
                gauge.cap->SetStyle(style);
            Canvas canvas{int(size), int(size)};
            gauge.cap->Draw(canvas.g.get());
            const auto ink = InkOf(canvas, 100);
            // Style 18 is one past the last drawable style, so it has to leave the canvas blank;
            // the checks below it need ink.
            if (style == 18) {
                EXPECT_TRUE(ink.Empty()) << "an unknown style draws nothing";
                continue;
            }
            ASSERT_FALSE(ink.Empty()) << style;
            EXPECT_NEAR(ink.CentreX(), size / 2, 1.5) << style;
            EXPECT_NEAR(ink.CentreY(), size / 2, 1.5) << style;
            EXPECT_NEAR(ink.Width(), 2 * r, 2.5) << style << " at " << size;
            // Samples 3 pixels beyond the right rim, at x = 118 for the small size and 233 for the
            // large one, so a cap that ignores the scale shows up here too.
            EXPECT_EQ(canvas.Alpha(int(size / 2 + r + 3), int(size / 2)), 0) << style;
        }
    }
}

TEST(CapMember, DefaultCapIsAGreyGradientDiscWithAThinBlackRim)
{
    Gauge gauge;
    Canvas canvas(200, 200);
    gauge.cap->Draw(canvas.g.get());
    const Gdiplus::ARGB centre = Colour(canvas, 100, 100);
    EXPECT_EQ(centre >> 24, 0xFFu);
    // Fill type 5 runs from light grey at the top left to black at the bottom right.
    const Gdiplus::ARGB upperLeft = Colour(canvas, 92, 92), lowerRight = Colour(canvas, 108, 108);
    // The samples lie about 11 pixels from the centre, well inside the radius of 15. Comparing the
    // blue byte alone is enough because the gradient is grey.
    EXPECT_GT(upperLeft & 0xFF, lowerRight & 0xFF);
    // 17 pixels out is 2 past the radius, which leaves room for the thin rim and its smoothing but
    // for nothing wider.
    EXPECT_EQ(canvas.Alpha(100, 100 - 17), 0);
    EXPECT_EQ(canvas.Alpha(100 + 17, 100), 0);
}

TEST(CapMember, StylesNeedingAGradientDrawOnlyTheirBaseWithASolidFill)
{
    struct Case {
        int style;
        bool centreFilled;
    };
    // The flag tells whether a style paints a base disc under its gradient details. Styles without
    // one leave the centre transparent when the fill is solid.
    const Case cases[] = {{2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, false}, {8, false}};
    for (const Case& c : cases) {
        Gauge gauge;
        gauge.cap->m_fill.m_fillType = 0;
        gauge.cap->m_fill.m_color1 = 0xFF2040C0;
        // The second colour differs strongly from the first, so a gradient detail drawn by mistake
        // would tint the centre and fail the comparison.
        gauge.cap->m_fill.m_color2 = 0xFFFFFFFF;
        gauge.cap->m_border.m_width = 0.5f;
        gauge.cap->SetStyle(c.style);
        Canvas canvas(200, 200);
        gauge.cap->Draw(canvas.g.get());
        if (c.centreFilled)
            EXPECT_TRUE(Near(Colour(canvas, 100, 100), 0xFF2040C0, 4)) << c.style << ": the base disc only";
        else
            EXPECT_EQ(canvas.Alpha(100, 100), 0) << c.style << ": the border only";
        // x = 115 is the centre plus the 15 pixel radius, right on the rim, where the border has
        // to show whether or not there is a base disc.
        EXPECT_GT(canvas.Alpha(115, 100), 100) << c.style << ": the rim";
    }
}

TEST(CapMember, GradientDetails)
{
    // Style 1's inner disc is the solid middle mix; style 3's ring runs into
    // colour 2 at alpha 51 over the base; style 2's light spot sits up left.
    Gauge gauge;
    gauge.cap->m_fill.m_fillType = 1;
    gauge.cap->m_fill.m_color1 = 0xFFFFFFFF;
    gauge.cap->m_fill.m_color2 = 0xFF000000;
    gauge.cap->SetStyle(1);
    Canvas one(200, 200);
    gauge.cap->Draw(one.g.get());
    const Gdiplus::ARGB mid = InterpolateColor(0xFFFFFFFF, 0xFF000000, 0.5, -1);
    // Two points at equal distance on either side of the centre must both match the mix. A
    // gradient running across them would give two different colours.
    EXPECT_TRUE(Near(Colour(one, 95, 100), mid, 3));
    EXPECT_TRUE(Near(Colour(one, 105, 100), mid, 3));
    // 12 pixels from the centre is still inside the cap's radius of 15, so this reads the cap's
    // own gradient and not the empty background.
    EXPECT_FALSE(Near(Colour(one, 88, 100), mid, 20)) << "outside the inner disc the gradient shows";

    gauge.cap->SetStyle(2);
    Canvas gloss(200, 200);
    gauge.cap->Draw(gloss.g.get());
    // The order of the two samples proves where the spot sits; the next check proves that it is
    // nearly white.
    EXPECT_GT(Colour(gloss, 94, 94) & 0xFF, Colour(gloss, 106, 106) & 0xFF);
    EXPECT_GT(Colour(gloss, 94, 94) & 0xFF, 0xE0u);

    gauge.cap->SetStyle(6);
    Canvas crescent(200, 200);
    gauge.cap->Draw(crescent.g.get());
    // The bright crescent (colour 2 at alpha 204 over the base) hugs the lower
    // right rim, away from the inner discs.
    const Gdiplus::ARGB rim = Colour(crescent, 110, 110), opposite = Colour(crescent, 90, 90);
    // Both points are about 14 pixels from the centre, just inside the rim and opposite each
    // other. The check asks only that they differ, not for exact colours.
    EXPECT_NE(rim, opposite);
}

TEST(CapMember, BuiltInPicturesAndTheirFailure)
{
    Gauge gauge;
    // The shadow is switched on while the default drawn style is active, so the later false
    // answers must come from the style and not from a disabled shadow.
    gauge.cap->m_shadow.m_enabled = 1;
    EXPECT_TRUE(gauge.cap->HasShadow());
    for (int style : {9, 10}) {
        gauge.cap->SetStyle(style);
        // The kind is 0 for a drawn style, 1 for a built-in picture and 2 for the user picture.
        EXPECT_EQ(gauge.cap->GetStyleKind(style), 1);
        EXPECT_FALSE(gauge.cap->HasShadow()) << "pictures cast no shadow";
        ASSERT_EQ(gauge.cap->m_fill.m_pictureFlag, 1) << style;
        EXPECT_EQ(gauge.cap->m_fill.m_pictureMode, 100);
        Canvas canvas(200, 200);
        gauge.cap->Draw(canvas.g.get());
        const auto ink = InkOf(canvas, 100);
        EXPECT_NEAR(ink.CentreX(), 100, 2) << style;
        // The diameter is 30 pixels, with one more allowed for a smoothed edge. The count below is
        // a loose lower limit, as a full disc of radius 15 covers about 707 pixels.
        EXPECT_LE(ink.Width(), 31) << style;
        EXPECT_GT(ink.count, 300) << style;
    }
    EXPECT_EQ(gauge.cap->GetStyleKind(STYLE_USER_PICTURE), 2);
    EXPECT_EQ(gauge.cap->GetStyleKind(8), 0);
    // Going back to a drawn style has to drop the picture along with its flag, or the old picture
    // would linger in the fill.
    gauge.cap->SetStyle(3);
    EXPECT_EQ(gauge.cap->m_fill.m_pictureFlag, 0);
    EXPECT_EQ(gauge.cap->m_fill.m_picture.GetFrameCount(), 0);

    // A picture that does not decode leaves no picture and no flag.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_CAP_CHROME_DOME), L"PNG");
    ASSERT_NE(found, nullptr);
    // The real data and its size are kept so that the resource can be registered again once the
    // failure has been provoked.
    const void* original = LockResource(LoadResource(nullptr, found));
    const size_t originalSize = SizeofResource(nullptr, found);
    static const unsigned char broken[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    ASSERT_TRUE(veltrano::resources::RegisterResource(L"PNG", IDB_CAP_CHROME_DOME, broken, sizeof broken));
    gauge.cap->SetStyle(9);
    // Restored straight after the one call that needs the broken data, so that later uses of style
    // 9 load the real picture again.
    veltrano::resources::RegisterResource(L"PNG", IDB_CAP_CHROME_DOME, original, originalSize);
    // The style number stays as requested even though its picture could not be loaded; only the
    // fill shows the failure.
    EXPECT_EQ(gauge.cap->m_style, 9);
    EXPECT_EQ(gauge.cap->m_fill.m_pictureFlag, 0);
    EXPECT_EQ(gauge.cap->m_fill.m_picture.GetFrameCount(), 0);
    Canvas canvas(200, 200);
    // Drawing without a picture only has to return normally, so nothing is checked afterwards.
    gauge.cap->Draw(canvas.g.get());
}

TEST(CapMember, ShadowSharesTheLayersCentreAndUnit)
{
    // A layer of 0, 0, 50, 50 on a 200 x 200 root: pixel rectangle 0, 0, 100,
    // 100, centre 50, 50, unit 1, radius 7.5.
    Gauge gauge(200, Gdiplus::RectF(0, 0, 50, 50));
    GMemberCap& cap = *gauge.cap;
    cap.m_shadow.m_enabled = 1;
    cap.m_shadow.m_dx = cap.m_shadow.m_dy = 2.0f;
    cap.m_shadow.m_color = 0xFF00FF00;
    // The caller owns the returned path. Its bounds follow from the numbers above: 50 - 7.5 = 42.5
    // for the left edge and 2 * 7.5 = 15 for the width.
    std::unique_ptr<Gdiplus::GraphicsPath> path(cap.CreatePath());
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 42.5, 0.01);
    EXPECT_NEAR(bounds.Width, 15, 0.01);
    // Body and shadow go to separate canvases so that each centre can be measured without the
    // other covering it.
    Canvas body(100, 100), shadow(100, 100);
    cap.Draw(body.g.get());
    cap.DrawShadow(shadow.g.get());
    const auto a = InkOf(body, 128), b = InkOf(shadow, 128);
    EXPECT_NEAR(a.CentreX(), 50, 1);
    EXPECT_NEAR(b.CentreX() - a.CentreX(), 2, 0.6);
    EXPECT_NEAR(b.CentreY() - a.CentreY(), 2, 0.6);
    // 52, 52 is the cap's centre moved by the offset of 2 units, at one pixel per unit.
    EXPECT_TRUE(Near(Colour(shadow, 52, 52), 0xFF00FF00, 2));

    // The shadow takes the style's outline: a ring leaves its hole open.
    cap.SetStyle(13);
    Canvas ring(100, 100);
    cap.DrawShadow(ring.g.get());
    EXPECT_EQ(ring.Alpha(52, 52), 0);
    // 6 pixels from the moved centre falls in the ring's band, since the outer radius is 7.5.
    EXPECT_GT(ring.Alpha(52 + 6, 52), 128);
}

TEST(CapMember, MaskAndHitRegion)
{
    Gauge gauge;
    GMemberCap& cap = *gauge.cap;
    cap.m_mask.m_enabled = 1;
    // The cast assigns only the rectangle part of the mask and leaves any other members of its
    // type alone. A width of 50 covers the left half, which cuts at pixel 100.
    static_cast<Gdiplus::RectF&>(cap.m_mask.m_maskRect) = Gdiplus::RectF(0, 0, 50, 100);
    // Before any draw the region already takes the mask from the root.
    std::unique_ptr<Gdiplus::Region> region(cap.CreateRegion());
    ASSERT_NE(region, nullptr);
    // Both points are 5 pixels from the centre and so inside the disc; only the mask can tell them
    // apart.
    EXPECT_TRUE(region->IsVisible(95, 100));
    EXPECT_FALSE(region->IsVisible(105, 100));
    Canvas canvas(200, 200);
    cap.Draw(canvas.g.get());
    const auto ink = InkOf(canvas, 100);
    // The disc starts at 100 - 15 = 85, and 99 is the last column before the cut.
    EXPECT_NEAR(ink.minX, 85, 1);
    EXPECT_NEAR(ink.maxX, 99, 1);

    // With the mask off, the outline of each style alone decides the hits below.
    cap.m_mask.m_enabled = 0;
    struct Case {
        int style;
        Gdiplus::PointF inside, outside;
    };
    // The outside points are chosen to separate the shapes. 111, 111 is about 15.6 pixels from the
    // centre, past the disc but within the square from 85 to 115. 109, 91 is only 12.7 away, so a
    // disc would take it, but its offsets add up to 18, more than the diamond's 15.
    const Case cases[] = {
        {0, {100, 100}, {111, 111}},       // disc: not its square's corner
        {STYLE_USER_PICTURE, {111, 111}, {117, 100}}, // the picture's square
        {9, {100, 100}, {111, 111}},       // built-in pictures hit as discs
        {12, {100 + 12, 100}, {100, 100}}, // ring: the hole is no hit
        {14, {100, 100 - 13}, {109, 91}},  // diamond
    };
    for (const Case& c : cases) {
        // The style is written directly, without SetStyle, so no picture is loaded and the outline
        // has to follow from the style number alone.
        cap.m_style = c.style;
        std::unique_ptr<Gdiplus::Region> r(cap.CreateRegion());
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->IsVisible(c.inside)) << c.style;
        EXPECT_FALSE(r->IsVisible(c.outside)) << c.style;
    }
    // A cap that belongs to no layer has no rectangle to work from: it returns null outlines, and
    // both draw calls must leave the canvas empty.
    GMemberCap loose;
    EXPECT_EQ(loose.CreatePath(), nullptr);
    EXPECT_EQ(loose.CreateRegion(), nullptr);
    Canvas nothing(10, 10);
    loose.Draw(nothing.g.get());
    loose.m_shadow.m_enabled = 1;
    loose.DrawShadow(nothing.g.get());
    EXPECT_TRUE(InkOf(nothing).Empty());
}

TEST(CapMember, Presets)
{
    GMemberCap cap;
    cap.m_style = 5;
    cap.m_border.m_width = 3;
    // This preset replaces the border and the fill but leaves the style alone, unlike presets 7
    // and 8 below, which select a picture style.
    cap.ApplyPreset(4);
    EXPECT_EQ(cap.m_style, 5);
    EXPECT_EQ(cap.m_border.m_style, 4);
    EXPECT_EQ(cap.m_border.m_width, 0.1f);
    EXPECT_EQ(cap.m_border.m_color, 0xFF000000u);
    EXPECT_EQ(cap.m_fill.m_fillType, 3);
    EXPECT_EQ(cap.m_fill.m_color1, 0xFFFFFFFFu);
    EXPECT_EQ(cap.m_fill.m_color2, 0xFFC0C0C0u);
    cap.ApplyPreset(6);
    EXPECT_EQ(cap.m_border.m_style, 5);
    EXPECT_EQ(cap.m_fill.m_fillType, 0);
    cap.ApplyPreset(8);
    EXPECT_EQ(cap.m_style, 10);
    EXPECT_EQ(cap.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(cap.m_fill.m_fillType, 0) << "the picture presets keep the colours";
    cap.ApplyPreset(7);
    EXPECT_EQ(cap.m_style, 9);
    // The stored bytes serve as a snapshot, so a change to any stored field would be noticed.
    const std::vector<uint8_t> before = Store(cap);
    // Valid presets run from 0 to 8. One past the end and a negative number are both ignored.
    cap.ApplyPreset(9);
    cap.ApplyPreset(-1);
    EXPECT_EQ(Store(cap), before);
    EXPECT_EQ(cap.GetPresetCount(), 9);
    // The count equals styles 0 to 17 plus the user picture, the same 19 that the contact sheet
    // lists.
    EXPECT_EQ(cap.GetStyleCount(), 19);
    EXPECT_EQ(cap.m_typeId, GT_CAP);
    EXPECT_EQ(cap.m_baseName, CString(L"Cap"));
}

TEST(CapMember, ByteBlockAndCopies)
{
    GMemberCap cap;
    // The fields set here make a dropped or misplaced value visible in the byte comparison.
    cap.m_radius = 9.25;
    cap.m_mask.m_shape = 0;
    cap.m_mask.m_enabled = 1;
    cap.m_shadow.m_dy = 2.0f;
    cap.SetStyle(10);
    GArchive head;
    head.m_storing = 1;
    // The base class writes its own part first, and that output is taken as given. What this test
    // pins down is the order and width of the 48 bytes the cap adds after it: mask, shadow, then
    // radius.
    cap.IMbV3Update::Serialize(head);
    std::vector<uint8_t> expected = head.m_bytes;
    Append<int32_t>(expected, 0);
    Append<int32_t>(expected, 1);
    for (float f : {0.0f, 0.0f, 100.0f, 100.0f})
        Append(expected, f);
    // The shadow was left disabled, so its flag is 0, followed by the two offsets, the colour and
    // finally the radius as a double.
    Append<int32_t>(expected, 0);
    Append(expected, 0.5f);
    Append(expected, 2.0f);
    Append<uint32_t>(expected, 0x80808080);
    Append(expected, 9.25);
    const std::vector<uint8_t> bytes = Store(cap);
    EXPECT_EQ(bytes, expected);

    GMemberCap loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.m_radius, 9.25);
    EXPECT_EQ(loaded.m_style, 10);
    EXPECT_EQ(loaded.m_fill.m_pictureFlag, 1) << "the picture travels in the fill block";
    EXPECT_EQ(Store(loaded), bytes);

    GMemberCap target;
    const std::vector<uint8_t> untouched = Store(target);
    ExpectCutsChangeNothing(target, bytes, 7);
    std::vector<uint8_t> bad = bytes;
    const double inf = std::numeric_limits<double>::infinity();
    // The radius is the last field, so the final 8 bytes hold it. An infinite radius must be
    // refused with an exception, and the target must keep its former state, which means nothing
    // may be applied before the whole block has been accepted.
    std::memcpy(bad.data() + bad.size() - 8, &inf, 8);
    EXPECT_THROW(Load(target, bad), GArchiveException);
    EXPECT_EQ(Store(target), untouched);

    std::unique_ptr<GMemberCap> clone(cap.Clone());
    EXPECT_EQ(Store(*clone), bytes);
    // Resetting the clone drops the clone's picture. The original still has its frame and flag, so
    // the two must not share that state.
    clone->SetStyle(0);
    EXPECT_EQ(cap.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(cap.m_fill.m_picture.GetFrameCount(), 1);
    GMemberCap assigned;
    assigned = cap;
    EXPECT_EQ(Store(assigned), bytes);
}

TEST(CapMember, ContactSheet)
{
    // Ten columns and two rows of 120 pixel cells hold the 19 styles. Index 10, for instance, goes
    // to column 0 of the second row, at 0, 120.
    Canvas canvas(10 * 120, 2 * 120);
    canvas.g->Clear(Gdiplus::Color(0xFFFFFFFF));
    const int styles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, STYLE_USER_PICTURE};
    int i = 0;
    std::vector<painter_test::SheetCell> cells;
    for (int style : styles) {
        cells.push_back({Gdiplus::Rect(i % 10 * 120, i / 10 * 120, 120, 120), "style " + std::to_string(style)});
        auto* layer = new GGroupLayerEx();
        // There is no root here to lay the layer out, so its pixel rectangle is set by hand to the
        // cell.
        layer->m_pixelRect = Gdiplus::RectF(float(i % 10 * 120), float(i / 10 * 120), 120, 120);
        auto* cap = new GMemberCap();
        cap->m_radius = 40;
        cap->m_fill.m_color1 = 0xFFFFFFFF;
        cap->m_fill.m_color2 = 0xFF4060A0;
        if (style == STYLE_USER_PICTURE) {
            // This holder is gone before the cap is drawn, so SetUserPicture has to keep what it
            // needs beyond the call.
            GPictureHolder picture = Picture(16, 16, 0xFF3366CC);
            cap->SetUserPicture(&picture);
        } else
            cap->SetStyle(style);
        cap->m_shadow.m_enabled = 1;
        layer->AppendChild(cap);
        // The shadow goes first so that the cap covers it.
        cap->DrawShadow(canvas.g.get());
        cap->Draw(canvas.g.get());
        // The cap was handed to the layer by AppendChild and is not deleted separately.
        delete layer;
        ++i;
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-caps"));
}

// Every radius leaves finite bounds; a zero radius draws nothing, and one
// past the single-precision range draws nothing and leaves no outline.
TEST(CapMember, AbsurdRadiiAreHarmless)
{
    // Covers zero, a negative value, 1e30, which still fits a float, and 1e300, which does not and
    // overflows on conversion.
    for (double radius : {0.0, -7.5, 1e30, 1e300}) {
        for (int style : {0, 2, 6, 9, 12}) {
            SCOPED_TRACE(testing::Message() << "radius " << radius << " style " << style);
            Gauge gauge;
            gauge.cap->m_radius = radius;
            gauge.cap->SetStyle(style);
            gauge.cap->m_shadow.m_enabled = 1;
            Canvas canvas(200, 200);
            gauge.cap->Draw(canvas.g.get());
            gauge.cap->DrawShadow(canvas.g.get());
            // Cap and shadow were drawn on the same canvas, so the empty flag speaks for both. The
            // radius is passed along because what counts as harmless depends on it.
            model_test::ExpectHarmless(*gauge.cap, radius, InkOf(canvas, 0).Empty());
        }
    }
}

TEST(CapMember, EngineDrawsTheShadowOfDrawnStylesOnly)
{
    for (int style : {0, 9}) {
        CRootDisplay display;
        GGroupLayer* layer = nullptr;
        display.m_root = model_test::RootWithLayer(&layer);
        display.m_width = display.m_height = 200;
        auto* cap = new GMemberCap();
        cap->SetStyle(style);
        cap->m_shadow.m_enabled = 1;
        // The shadow's centre moves to 108, 108. The sample at 114, 114 is then about 8.5 pixels
        // from it, inside the shadow, but about 19.8 from the cap's centre, outside the cap's
        // radius of 15, so only the shadow can colour it.
        cap->m_shadow.m_dx = cap->m_shadow.m_dy = 4; // 8 pixels
        cap->m_shadow.m_color = 0xFF00FF00;
        display.m_root->AddMember(layer, cap);
        display.Build();
        Canvas canvas(200, 200);
        display.Draw(canvas.g.get());
        // Just beyond the cap's lower right rim, inside the moved disc.
        if (style == 0)
            EXPECT_TRUE(Near(Colour(canvas, 100 + 14, 100 + 14), 0xFF00FF00, 4));
        else
            EXPECT_EQ(canvas.Alpha(100 + 14, 100 + 14), 0) << "a picture cap casts no shadow";
        // Shows that the cap itself was drawn, so the missing shadow of style 9 cannot be
        // explained by an empty canvas.
        EXPECT_GT(canvas.Alpha(100, 100), 200) << style;
    }
}
