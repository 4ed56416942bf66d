// Frames and backgrounds: the plate routines probed at telling pixels at two
// sizes, outlines, built-in pictures, presets, byte blocks and copies.

#include "ModelTestSupport.h"

#include "model/FrameMembers.h"
#include "platform/kernel/Resources.h"
#include "resources/PictureIds.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Bounds;
using model_test::Load;
using model_test::Store;

namespace {

constexpr Gdiplus::ARGB kFace = 0xFF2040C0, kRimOuter = 0xFFE03020, kRimInner = 0xFF20C040;

// One frame on a square root of the given size, its layer covering the
// whole root, every fill solid so that each band has one colour.
template <class Frame>
struct Gauge : model_test::Gauge {
    Frame* frame;

    explicit Gauge(float size = 200, float height = 0)
        : model_test::Gauge(size, height > 0 ? height : size, model_test::WholeRoot(size, height > 0 ? height : size)),
          frame(Add(new Frame()))
    {
        frame->m_fill.m_fillType = 0;
        frame->m_fill.m_color1 = kFace;
        frame->m_rim.m_fillType = 0;
        frame->m_rim.m_color1 = kRimOuter;
        frame->m_rim.m_color2 = kRimInner;
    }

    Canvas Draw(int w, int h)
    {
        Canvas c(w, h);
        frame->Draw(c.g.get());
        return c;
    }
};

} // namespace

// Probes down the vertical centre line from the top edge: pixel rows in the
// outer rim band, the inner band and the face, for each plate routine at a
// 200-pixel and a 100-pixel plate (rim width 6 units: 12 and 6 pixels).
TEST(FrameRound, RimAndRingBandsAtTwoSizes)
{
    struct Case {
        int style;
        double outer, inner, face; // probe depths in units of the plate
        Gdiplus::ARGB atOuter, atInner;
    };
    const Case cases[] = {
        {FS_ROUND, 2, 5, 10, kFace, kFace},
        {FS_ROUND_RIM, 2, 5, 10, kRimOuter, kRimOuter},
        {FS_ROUND_RING3, 2, 5, 10, kRimOuter, kRimInner}, // outer band 4.2 units, inner 1.8
        {FS_ROUND_RING5, 1.5, 4.5, 10, kRimOuter, kRimInner}, // 3 and 3 units
        {FS_RECT_RING3, 2, 5, 10, kRimOuter, kRimInner},
        {FS_ROUND_RECT_RING3, 2, 5, 10, kRimOuter, kRimInner},
        {FS_CAPSULE_RING5, 1.5, 4.5, 10, kRimOuter, kRimInner},
        {FS_ROUND_RECT2_RING5, 1.5, 4.5, 10, kRimOuter, kRimInner}, // 28 is the 0.5 ring
        {FS_ROUND_RECT2_RING3, 2, 5, 10, kRimOuter, kRimInner},     // 29 the 0.3 one
        {FS_ROUND_RECT2_RIM, 2, 5, 10, kRimOuter, kRimOuter},
        {FS_RECT_DIAL, 2, 5, 10, kRimInner, kRimInner}, // the dial takes the reversed rim
    };
    for (const int size : {200, 100}) {
        const double u = size / 100.0;
        for (const Case& c : cases) {
            Gauge<GMemberFrameRound> gauge{float(size)};
            gauge.frame->SetStyle(c.style);
            const Canvas canvas = gauge.Draw(size, size);
            if (size == 200 && c.style == FS_ROUND_RING3)
                WriteBitmapPng(*canvas.bitmap, "frame-ring3-bands");
            const int x = size / 2;
            EXPECT_TRUE(canvas.Is(x, int(c.outer * u), c.atOuter, 12)) << "style " << c.style << " size " << size;
            EXPECT_TRUE(canvas.Is(x, int(c.inner * u), c.atInner, 12)) << "style " << c.style << " size " << size;
            EXPECT_TRUE(canvas.Is(x, int(c.face * u), kFace, 12)) << "style " << c.style << " size " << size;
        }
    }
}

TEST(FrameRound, OutlineDecidesTheCorners)
{
    // At the plate's corner only the rectangle and the dial plate of style 33
    // are inked; style 32 keeps a margin of 3.6 units around its rounded
    // rectangle while its circle still touches the shorter sides.
    struct Case {
        int style;
        bool corner;      // (3, 3)
        bool leftMargin;  // (4, 60): inside the 3.6-unit margin, outside the circle
        bool circleLeft;  // (2, 100): on the circle's edge region at the left side
    };
    const Case cases[] = {
        {FS_ROUND_RING3, false, false, true}, {FS_RECT_RING3, true, true, true},
        {FS_ROUND_RECT_DIAL, false, false, true}, {FS_RECT_DIAL, false, true, true},
    };
    for (const Case& c : cases) {
        Gauge<GMemberFrameRound> gauge;
        gauge.frame->SetStyle(c.style);
        const Canvas canvas = gauge.Draw(200, 200);
        EXPECT_EQ(canvas.Alpha(3, 3) > 128, c.corner) << c.style;
        EXPECT_EQ(canvas.Alpha(4, 60) > 128, c.leftMargin) << c.style;
        EXPECT_EQ(canvas.Alpha(2, 100) > 128, c.circleLeft) << c.style;
    }
}

TEST(FrameRound, RimEdgeCases)
{
    // Rim width 0: the face covers the whole plate.
    {
        Gauge<GMemberFrameRound> gauge;
        gauge.frame->m_rim.m_rimWidth = 0;
        const Canvas c = gauge.Draw(200, 200);
        EXPECT_TRUE(c.Is(100, 1, kFace, 12));
    }
    // Rim fill "none": only the face is painted, inside the rim.
    {
        Gauge<GMemberFrameRound> gauge;
        gauge.frame->m_rim.m_fillType = 11;
        const Canvas c = gauge.Draw(200, 200);
        EXPECT_EQ(c.Alpha(100, 4), 0);
        EXPECT_EQ(c.Alpha(100, 10), 0);
        EXPECT_TRUE(c.Is(100, 20, kFace, 12));
    }
    // A rim wider than half the plate leaves no face and draws no inverted
    // shape: the plate is the rim colour throughout.
    {
        Gauge<GMemberFrameRound> gauge;
        gauge.frame->SetStyle(FS_RECT_RIM);
        gauge.frame->m_rim.m_rimWidth = 80;
        const Canvas c = gauge.Draw(200, 200);
        EXPECT_TRUE(c.Is(100, 100, kRimOuter, 12));
        EXPECT_TRUE(c.Is(2, 2, kRimOuter, 12));
    }
    // A style outside the table and a frame without a layer draw nothing.
    {
        Gauge<GMemberFrameRound> gauge;
        gauge.frame->m_style = 34;
        EXPECT_TRUE(InkOf(gauge.Draw(200, 200)).Empty());
        GMemberFrameRound loose;
        Canvas c(100, 100);
        loose.Draw(c.g.get());
        EXPECT_TRUE(InkOf(c).Empty());
        EXPECT_EQ(loose.CreatePath(), nullptr);
    }
}

TEST(FrameRound, GlassEllipseAndThermometerPlates)
{
    Gauge<GMemberFrameRound> glass;
    glass.frame->SetStyle(FS_ELLIPSE);
    const Canvas g = glass.Draw(200, 200);
    EXPECT_TRUE(g.Is(100, 100, kFace, 12)); // the face is not highlighted
    EXPECT_GT(g.Alpha(100, 4), 200);        // the rim
    EXPECT_FALSE(g.Is(100, 4, kRimOuter, 4)); // ... under a highlight
    EXPECT_EQ(g.Alpha(3, 3), 0);

    // The thermometer plates: upright and lying, smoothing restored.
    for (const int style : {FS_THERMOMETER, FS_THERMOMETER_RIGHT}) {
        Gauge<GMemberFrameRound> t(200, 100);
        t.frame->SetStyle(style);
        Canvas c(200, 100);
        c.g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
        t.frame->Draw(c.g.get());
        EXPECT_EQ(c.g->GetSmoothingMode(), Gdiplus::SmoothingModeNone);
        const auto ink = InkOf(c);
        ASSERT_FALSE(ink.Empty()) << style;
        EXPECT_LE(ink.maxX, 200);
    }
}

TEST(FrameRound, OutlinesCoverTheWholePlate)
{
    struct Case {
        int style;
        Gdiplus::RectF bounds; // on a 200 x 100 layer
    };
    const Case cases[] = {
        {FS_ROUND, {50, 0, 100, 100}},      {FS_ELLIPSE, {50, 0, 100, 100}},          {FS_RECT_RING3, {0, 0, 200, 100}},
        {FS_ROUND_RECT_DIAL, {0, 0, 200, 100}}, // not inset like its drawing
        {FS_PICTURE_2, {50, 0, 100, 100}},      {PS_USER_PICTURE, {0, 0, 200, 100}},
        {FS_CAPSULE, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        Gauge<GMemberFrameRound> gauge(200, 100);
        gauge.frame->m_style = c.style;
        std::unique_ptr<Gdiplus::GraphicsPath> path(gauge.frame->CreatePath());
        ASSERT_NE(path, nullptr) << c.style;
        const Gdiplus::RectF b = Bounds(path.get());
        EXPECT_NEAR(b.X, c.bounds.X, 0.5) << c.style;
        EXPECT_NEAR(b.Y, c.bounds.Y, 0.5) << c.style;
        EXPECT_NEAR(b.Width, c.bounds.Width, 0.5) << c.style;
        EXPECT_NEAR(b.Height, c.bounds.Height, 0.5) << c.style;
    }
    // The fans lie on the square around the inscribed circle.
    Gauge<GMemberFrameRound> fan(200, 100);
    fan.frame->m_style = FS_FAN;
    std::unique_ptr<Gdiplus::GraphicsPath> path(fan.frame->CreatePath());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsVisible(100.0f, 3.0f));
    EXPECT_TRUE(path->IsVisible(53.0f, 50.0f));
    EXPECT_FALSE(path->IsVisible(45.0f, 50.0f));
    EXPECT_FALSE(path->IsVisible(100.0f, 98.0f)); // the open bottom
    fan.frame->m_style = 40;
    EXPECT_EQ(fan.frame->CreatePath(), nullptr);
}

TEST(FrameRound, BezelPicturesAndTheirFailure)
{
    Gauge<GMemberFrameRound> gauge;
    GMemberFrameRound& f = *gauge.frame;
    f.m_border.m_style = 4;
    f.m_border.m_width = 3;
    f.SetStyle(FS_PICTURE_1);
    ASSERT_EQ(f.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(f.m_fill.m_pictureMode, 100);
    EXPECT_GT(f.m_fill.m_picture.GetFrameCount(), 0);
    const Canvas picture = gauge.Draw(200, 200);
    // The bezel fills the layer rectangle fitted; no rim colour, no border.
    EXPECT_GT(picture.Alpha(100, 100), 0);
    EXPECT_FALSE(picture.Is(100, 4, kRimOuter, 12));
    WriteBitmapPng(*picture.bitmap, "frame-bezel-chrome-black");

    f.SetStyle(FS_RECT_RIM);
    EXPECT_EQ(f.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(f.m_fill.m_picture.GetFrameCount(), 0);
    EXPECT_TRUE(gauge.Draw(200, 200).Is(100, 100, kFace, 12));

    // A picture that does not decode leaves no picture and the flag 0.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_DIAL_CHROME_WHITE), L"PNG");
    ASSERT_NE(found, nullptr);
    const void* original = LockResource(LoadResource(nullptr, found));
    const size_t originalSize = SizeofResource(nullptr, found);
    static const unsigned char broken[] = {0x89, 'P', 'N', 'G', 9, 9};
    ASSERT_TRUE(veltrano::resources::RegisterResource(L"PNG", IDB_DIAL_CHROME_WHITE, broken, sizeof broken));
    f.SetStyle(FS_PICTURE_3);
    veltrano::resources::RegisterResource(L"PNG", IDB_DIAL_CHROME_WHITE, original, originalSize);
    EXPECT_EQ(f.m_style, FS_PICTURE_3);
    EXPECT_EQ(f.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(f.m_fill.m_picture.GetFrameCount(), 0);
    gauge.Draw(200, 200); // the solid fill, no crash

    // -10 keeps whatever picture there is.
    f.SetStyle(FS_PICTURE_4);
    f.SetStyle(PS_USER_PICTURE);
    EXPECT_EQ(f.m_fill.m_pictureFlag, 1);
}

TEST(Frames, CountsAndStyleKinds)
{
    GMemberFrameRound round;
    GMemberFrameRect rect;
    GMbFrameCapsule capsule;
    GMbFrameFanShaped fan;
    GMemberFrameSemiCircular semi;
    struct Case {
        IMbV3Update* frame;
        int typeId, style, styles, presets;
    };
    const Case cases[] = {
        {&round, GT_FRAME_ROUND, 2, 35, 16}, {&rect, GT_FRAME_RECT, 6, 35, 13},
        {&capsule, GT_FRAME_CAPSULE, 12, 35, 12}, {&fan, GT_FRAME_FAN_SHAPED, 2, 4, 12},
        {&semi, GT_FRAME_SEMI_CIRCULAR, 0, 3, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.frame->m_typeId, c.typeId);
        EXPECT_EQ(c.frame->m_style, c.style) << c.typeId;
        EXPECT_EQ(c.frame->GetStyleCount(), c.styles) << c.typeId;
        EXPECT_EQ(c.frame->GetPresetCount(), c.presets) << c.typeId;
        EXPECT_EQ(c.frame->m_border.m_style, 5) << c.typeId;
        EXPECT_EQ(c.frame->GetStyleKind(-10), 2) << c.typeId;
        EXPECT_EQ(c.frame->m_baseName, CString(L"背景"));
    }
    EXPECT_EQ(rect.GetStyleKind(13), 1);
    EXPECT_EQ(rect.GetStyleKind(17), 0);
    EXPECT_EQ(fan.GetStyleKind(13), 0);
    EXPECT_DOUBLE_EQ(semi.m_rim.m_rimWidth, 4.0);
    EXPECT_DOUBLE_EQ(round.m_rim.m_rimWidth, 6.0);
    EXPECT_DOUBLE_EQ(round.m_rim.m_ringProportion, double(0.3f));
}

TEST(Frames, PresetTables)
{
    struct Case {
        int preset;
        int round, rect, capsule, fan;
    };
    const Case cases[] = {{0, 3, 9, 12, 3}, {3, 1, 5, 11, 1}, {6, 1, 5, 11, 1}, {11, 2, 9, 12, 2}};
    for (const Case& c : cases) {
        GMemberFrameRound round;
        GMemberFrameRect rect;
        GMbFrameCapsule capsule;
        GMbFrameFanShaped fan;
        rect.m_rim.m_rimWidth = capsule.m_rim.m_rimWidth = 1.25;
        round.ApplyPreset(c.preset);
        rect.ApplyPreset(c.preset);
        capsule.ApplyPreset(c.preset);
        fan.ApplyPreset(c.preset);
        EXPECT_EQ(round.m_style, c.round) << c.preset;
        EXPECT_EQ(rect.m_style, c.rect) << c.preset;
        EXPECT_EQ(capsule.m_style, c.capsule) << c.preset;
        EXPECT_EQ(fan.m_style, c.fan) << c.preset;
        // The rectangle and the capsule keep their rim width.
        EXPECT_DOUBLE_EQ(rect.m_rim.m_rimWidth, 1.25);
        EXPECT_DOUBLE_EQ(capsule.m_rim.m_rimWidth, 1.25);
        EXPECT_DOUBLE_EQ(round.m_rim.m_rimWidth, fan.m_rim.m_rimWidth);
    }
    // Scheme 3 in full; scheme 0 leaves both fill types.
    GMemberFrameRound round;
    round.m_border.m_style = 1;
    round.ApplyPreset(3);
    EXPECT_EQ(round.m_border.m_style, 5);
    EXPECT_EQ(round.m_fill.m_fillType, 0);
    EXPECT_EQ(round.m_fill.m_color1, 0xFF000000u);
    EXPECT_EQ(round.m_fill.m_color2, 0xFF808080u);
    EXPECT_EQ(round.m_rim.m_fillType, 5);
    EXPECT_EQ(round.m_rim.m_color1, 0xFF696969u);
    EXPECT_DOUBLE_EQ(round.m_rim.m_rimWidth, 4.5);
    round.m_fill.m_fillType = 7;
    round.m_rim.m_fillType = 8;
    round.ApplyPreset(0);
    EXPECT_EQ(round.m_fill.m_fillType, 7);
    EXPECT_EQ(round.m_rim.m_fillType, 8);
    EXPECT_EQ(round.m_rim.m_color1, 0x6483B8FFu);
    // Round presets 12..15 only pick a bezel picture.
    round.ApplyPreset(13);
    EXPECT_EQ(round.m_style, FS_PICTURE_2);
    EXPECT_EQ(round.m_rim.m_color1, 0x6483B8FFu);
    // Out of range: nothing.
    round.ApplyPreset(16);
    EXPECT_EQ(round.m_style, FS_PICTURE_2);

    GMemberFrameRect rect;
    rect.m_fill.m_fillType = 3;
    rect.ApplyPreset(12);
    EXPECT_EQ(rect.m_style, 6);
    EXPECT_DOUBLE_EQ(rect.m_rim.m_rimWidth, 3.0);
    EXPECT_EQ(rect.m_rim.m_color2, 0xFFE2E2E2u);
    EXPECT_EQ(rect.m_fill.m_color1, 0xFF101010u);
    EXPECT_EQ(rect.m_fill.m_fillType, 3);
    GMbFrameCapsule capsule;
    capsule.ApplyPreset(12);
    EXPECT_EQ(capsule.m_style, 12);

    // The half disc: style 2 always; its own rim widths; preset 6's face.
    GMemberFrameSemiCircular semi;
    semi.m_fill.m_color1 = 0xFF123456;
    semi.ApplyPreset(20);
    EXPECT_EQ(semi.m_style, 2);
    EXPECT_EQ(semi.m_fill.m_color1, 0xFF123456u);
    semi.ApplyPreset(6);
    EXPECT_EQ(semi.m_fill.m_fillType, 0);
    EXPECT_EQ(semi.m_fill.m_color1, 0xFF808000u);
    EXPECT_EQ(semi.m_rim.m_color1, 0xFFDCDCDCu);
    EXPECT_DOUBLE_EQ(semi.m_rim.m_rimWidth, 3.0);
    semi.ApplyPreset(9);
    EXPECT_DOUBLE_EQ(semi.m_rim.m_rimWidth, 2.0);
}

TEST(FrameFan, FormsFollowTheLayerSweep)
{
    // The default sweep leaves the bottom open; the fan is a band between
    // 40 % of the radius and the rim.
    for (const int size : {200, 120}) {
        const double u = size / 100.0;
        Gauge<GMbFrameFanShaped> gauge{float(size)};
        const int x = size / 2;
        gauge.frame->m_style = 0;
        Canvas flat = gauge.Draw(size, size);
        EXPECT_TRUE(flat.Is(x, int(15 * u), kFace, 12)) << size;
        EXPECT_EQ(flat.Alpha(x, int(97 * u)), 0) << size;

        gauge.frame->m_style = 2; // ring 0.3
        Canvas ring = gauge.Draw(size, size);
        EXPECT_TRUE(ring.Is(x, int(2 * u), kRimOuter, 12)) << size;
        EXPECT_TRUE(ring.Is(x, int(5 * u), kRimInner, 12)) << size;
        EXPECT_TRUE(ring.Is(x, int(15 * u), kFace, 12)) << size;
    }
    Gauge<GMbFrameFanShaped> gauge;
    gauge.frame->m_style = 4;
    EXPECT_TRUE(InkOf(gauge.Draw(200, 200)).Empty());
    gauge.frame->m_style = 3;
    std::unique_ptr<Gdiplus::GraphicsPath> path(gauge.frame->CreatePath());
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->IsVisible(100.0f, 195.0f));
    EXPECT_TRUE(path->IsVisible(100.0f, 5.0f));
}

TEST(FrameSemiCircular, EndRadiusAndForms)
{
    GMemberFrameSemiCircular semi;
    EXPECT_EQ(semi.EndRadius(80), 19); // trunc(160 / 8.2)
    semi.m_endRatio = 0;
    EXPECT_EQ(semi.EndRadius(80), 0);
    semi.m_endRatio = -3;
    EXPECT_EQ(semi.EndRadius(80), 0);
    semi.m_endRatio = 1e-300;
    EXPECT_EQ(semi.EndRadius(80), 160);

    Gauge<GMemberFrameSemiCircular> gauge(160);
    gauge.frame->m_style = 1;
    const Canvas rim = gauge.Draw(160, 160);
    // Facing up: the top of the disc has the rim (6.4 pixels), then the face.
    EXPECT_TRUE(rim.Is(80, 3, kRimOuter, 12));
    EXPECT_TRUE(rim.Is(80, 20, kFace, 12));
    EXPECT_EQ(rim.Alpha(80, 150), 0); // the lower half is empty
    gauge.frame->m_style = 2;
    const Canvas ring = gauge.Draw(160, 160);
    EXPECT_TRUE(ring.Is(80, 2, kRimOuter, 12));
    EXPECT_TRUE(ring.Is(80, 5, kRimInner, 12)); // 1.92-pixel inner band at 4.5 .. 6.4
    gauge.frame->m_style = PS_USER_PICTURE;
    EXPECT_TRUE(InkOf(gauge.Draw(160, 160)).Empty());
    EXPECT_EQ(gauge.frame->GetStyleKind(PS_USER_PICTURE), 2);
    std::unique_ptr<Gdiplus::GraphicsPath> path(gauge.frame->CreatePath());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsVisible(80.0f, 20.0f));
    EXPECT_FALSE(path->IsVisible(80.0f, 150.0f));
}

TEST(Frames, ByteBlocksAndRoundTrips)
{
    GMemberFrameSemiCircular semi;
    semi.m_orientation = 3;
    semi.m_endRatio = 5.5;
    semi.m_rim.m_rimWidth = 2.5;
    semi.m_rim.m_ringProportion = 0.75;
    const std::vector<uint8_t> bytes = Store(semi);
    // The block ends with rim width, ring proportion, orientation, end ratio.
    ASSERT_GE(bytes.size(), 28u);
    const uint8_t* tail = bytes.data() + bytes.size() - 28;
    double rimWidth, ring, ratio;
    int32_t orientation;
    std::memcpy(&rimWidth, tail, 8);
    std::memcpy(&ring, tail + 8, 8);
    std::memcpy(&orientation, tail + 16, 4);
    std::memcpy(&ratio, tail + 20, 8);
    EXPECT_EQ(rimWidth, 2.5);
    EXPECT_EQ(ring, 0.75);
    EXPECT_EQ(orientation, 3);
    EXPECT_EQ(ratio, 5.5);

    // The round frame's block is the semicircle's without the last 12 bytes
    // (the same member, style and rim parts).
    GMemberFrameRound round;
    static_cast<IMbV3Update&>(round) = semi;
    round.m_typeId = GT_FRAME_SEMI_CIRCULAR;
    round.m_rim = semi.m_rim;
    EXPECT_EQ(Store(round), std::vector<uint8_t>(bytes.begin(), bytes.end() - 12));

    GMemberFrameSemiCircular back;
    Load(back, bytes);
    EXPECT_EQ(back.m_orientation, 3);
    EXPECT_EQ(back.m_endRatio, 5.5);
    EXPECT_EQ(back.m_rim.m_ringProportion, 0.75);
    EXPECT_EQ(back.m_typeId, GT_FRAME_SEMI_CIRCULAR);
    EXPECT_EQ(Store(back), bytes);

    // Every cut, and a non-finite end ratio, changes nothing.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        GMemberFrameSemiCircular target;
        target.m_style = 1;
        const std::vector<uint8_t> before = Store(target);
        EXPECT_THROW(Load(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), GArchiveException);
        ASSERT_EQ(Store(target), before) << cut;
    }
    std::vector<uint8_t> bad = bytes;
    const double inf = 1.0 / 0.0;
    std::memcpy(bad.data() + bad.size() - 8, &inf, 8);
    GMemberFrameSemiCircular target;
    EXPECT_THROW(Load(target, bad), GArchiveException);
    EXPECT_EQ(target.m_endRatio, 8.2);

    // Fan and rectangle blocks round-trip.
    GMbFrameFanShaped fan;
    fan.ApplyPreset(8);
    GMbFrameFanShaped fanBack;
    Load(fanBack, Store(fan));
    EXPECT_EQ(Store(fanBack), Store(fan));
}

TEST(Frames, ClonesAreDeepAndKeepTheirClass)
{
    Gauge<GMemberFrameRect> gauge;
    gauge.frame->SetStyle(FS_PICTURE_1);
    gauge.frame->m_rim.m_rimWidth = 2.25;
    std::unique_ptr<GMemberFrameRect> copy(gauge.frame->Clone());
    EXPECT_EQ(copy->m_typeId, GT_FRAME_RECT);
    EXPECT_EQ(copy->m_rim.m_rimWidth, 2.25);
    EXPECT_EQ(copy->m_fill.m_pictureFlag, 1);
    EXPECT_NE(copy->m_fill.m_picture.Image().image, gauge.frame->m_fill.m_picture.Image().image);
    gauge.frame->SetStyle(0); // the source drops its picture; the copy keeps its own
    EXPECT_GT(copy->m_fill.m_picture.GetFrameCount(), 0);

    GMbFrameCapsule capsule;
    std::unique_ptr<GMemberFrameRound> c(capsule.Clone());
    EXPECT_EQ(c->m_typeId, GT_FRAME_CAPSULE);
    EXPECT_EQ(c->GetPresetCount(), 12);
    GMemberFrameSemiCircular semi;
    semi.m_orientation = 2;
    std::unique_ptr<GMemberFrameSemiCircular> s(semi.Clone());
    EXPECT_EQ(s->m_orientation, 2);
    EXPECT_DOUBLE_EQ(s->m_rim.m_rimWidth, 4.0);
}

// One sheet with every frame style (the round family, then the fan and the
// half disc in their styles) to look at.
TEST(Frames, ContactSheet)
{
    const int cell = 120, columns = 8;
    std::vector<std::unique_ptr<IMbV3Update>> frames;
    std::vector<int> styles;
    for (int s = 0; s < 34; ++s)
        styles.push_back(s);
    styles.push_back(-10);
    Canvas sheet(columns * cell, 6 * cell);
    Gdiplus::SolidBrush white{Gdiplus::Color(0xFFFFFFFF)};
    sheet.g->FillRectangle(&white, 0, 0, columns * cell, 6 * cell);
    int slot = 0;
    // The round frame's styles in layers wider than high, so that the
    // ellipse and the capsule show other than the circle.
    std::vector<painter_test::SheetCell> cells;
    auto place = [&](IMbV3Update* frame, const std::string& name, int height, bool distinct = true) {
        GGroupLayerEx layer;
        const int x = slot % columns * cell + 6, y = slot / columns * cell + (cell - height) / 2;
        layer.m_pixelRect = Gdiplus::RectF(float(x), float(y), cell - 12, float(height));
        layer.AppendChild(frame);
        frame->Draw(sheet.g.get());
        layer.ReleaseChildren();
        cells.push_back({Gdiplus::Rect(x, y, cell - 12, height), name, distinct});
        ++slot;
    };
    for (const int s : styles) {
        auto* f = new GMemberFrameRound();
        f->ApplyPreset(2);
        f->SetStyle(s);
        // The unknown style -10 falls back to a plain rectangle.
        place(f, "round style " + std::to_string(s), cell - 40, s >= 0);
        frames.emplace_back(f);
    }
    slot = 5 * columns;
    for (int s = 0; s < 4; ++s) {
        auto* f = new GMbFrameFanShaped();
        f->ApplyPreset(1);
        f->m_style = s;
        place(f, "fan style " + std::to_string(s), cell - 12);
        frames.emplace_back(f);
    }
    for (int s = 0; s < 3; ++s) {
        auto* f = new GMemberFrameSemiCircular();
        f->ApplyPreset(8);
        f->m_style = s;
        place(f, "semicircle style " + std::to_string(s), cell - 12);
        frames.emplace_back(f);
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*sheet.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*sheet.bitmap, "frames-sheet"));
}
