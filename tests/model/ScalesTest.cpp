// Tick scales and scale texts: where ticks and labels go for the layer's
// scale, what they draw at two sizes, presets, byte blocks and copies.

#include "ModelTestSupport.h"

#include "model/NeedlesRound.h"
#include "model/Scales.h"
#include "rendering/GPaintCircular.h"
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
using model_test::Store;

namespace {

// The cast cuts the fraction off, so a point at x = 100.7 reads pixel 100. Probes therefore sit
// well inside or well outside a shape, or at least a full pixel from its edge.
int AlphaAt(const Canvas& c, Gdiplus::PointF p) { return c.Alpha(int(p.X), int(p.Y)); }

// Turns the labels into UTF-8 so a whole list can be compared with narrow string literals in one
// check, keeping order and count.
std::vector<std::string> Texts(const std::vector<CString>& texts)
{
    std::vector<std::string> out;
    for (const CString& t : texts)
        out.push_back(t.ToUtf8());
    return out;
}

} // namespace

// Each row sets the tick inputs and checks how many angles the painter gets, plus the first,
// second and last of them. Eleven majors leave 10 gaps of 30 degrees between 30 and 330. Three
// minors cut a gap into four steps of 7.5, giving 10 x 3 = 30 minors from 37.5 to 322.5; the
// majors themselves are not among them.
TEST(Scales, TickAnglesFollowTheLayer)
{
    // The three angles count only where count is not zero. Rows that expect no ticks hold zeros
    // there, and those are never compared.
    struct Case {
        const char* what;
        int majors, tickSet, minors, first, last;
        size_t count;
        double front, second, back;
    };
    // Leaving out the first or last tick shortens the majors only: the minors keep all 30. Fewer
    // than two majors leave no gap to divide, so nothing is made, and negative or enormous counts
    // also give an empty list rather than a huge allocation.
    const Case cases[] = {
        {"majors", 11, 0, 3, 1, 1, 11, 30, 60, 330},
        {"minors", 11, 1, 3, 1, 1, 30, 37.5, 45, 322.5},
        {"two minors", 11, 1, 2, 1, 1, 20, 40, 50, 320},
        {"first left out", 11, 0, 3, 0, 1, 10, 60, 90, 330},
        {"minors stay without the first", 11, 1, 3, 0, 1, 30, 37.5, 45, 322.5},
        {"last left out", 11, 0, 3, 1, 0, 10, 30, 60, 300},
        {"two majors", 2, 0, 3, 1, 1, 2, 30, 330, 330},
        {"one major", 1, 0, 3, 1, 1, 0, 0, 0, 0},
        {"no majors", 0, 1, 3, 1, 1, 0, 0, 0, 0},
        {"negative majors", -5, 0, 3, 1, 1, 0, 0, 0, 0},
        {"negative minors", 11, 1, -4, 1, 1, 0, 0, 0, 0},
        {"absurd minors", 11, 1, 2147483647, 1, 1, 0, 0, 0, 0},
        {"absurd majors", 2000000000, 0, 3, 1, 1, 0, 0, 0, 0},
    };
    // One gauge and one scale serve all rows. That works because every row writes all five inputs
    // again, so nothing carries over from the row before; a new input column must be set in the
    // loop too.
    Gauge gauge;
    auto* scale = gauge.Add(new GMemberScalesRound());
    for (const Case& c : cases) {
        gauge.layer->m_majorTickCount = c.majors;
        scale->m_tick.m_tickSet = c.tickSet;
        scale->m_tick.m_minorsPerMajor = c.minors;
        scale->m_includeFirst = c.first;
        scale->m_includeLast = c.last;
        // The caller owns the painter. It is made even when there are no ticks to draw, so an
        // empty scale shows as an empty angle list and not as a null pointer.
        std::unique_ptr<GaugeV3::GPaintCircular> painter(scale->CreatePainter());
        ASSERT_NE(painter, nullptr);
        const auto& a = painter->m_angles;
        ASSERT_EQ(a.size(), c.count) << c.what;
        // Ends the row before front(), back() and a[1] are read, which would be undefined on an
        // empty vector. The smallest count above zero in the table is 2, so a[1] exists in the
        // rows that go on.
        if (c.count == 0)
            continue;
        EXPECT_NEAR(a.front(), c.front, 1e-9) << c.what;
        EXPECT_NEAR(a[1], c.second, 1e-9) << c.what;
        EXPECT_NEAR(a.back(), c.back, 1e-9) << c.what;
    }
    // This scale was never added to a gauge, so it has no layer to take a tick count or size from.
    // Both factories must answer with null instead of reading through a missing layer.
    GMemberScalesRound loose;
    EXPECT_EQ(loose.CreatePainter(), nullptr);
    EXPECT_EQ(loose.CreateTickShape(0), nullptr);
}

// Draws the same dial at two sizes and probes it in grid units, so a length that fails to scale
// with the gauge shows up at one of them.
TEST(Scales, CircularTicksStampedAtTheirAngles)
{
    // Solid rectangles, 3 x 9 grid units hanging inside the circle of radius
    // 45: probe the middle of each tick and midway between two ticks.
    for (float size : {200.0f, 400.0f}) {
        Gauge gauge(size, size);
        auto* scale = gauge.Add(new GMemberScalesRound());
        scale->SetStyle(MS_RECT);
        scale->m_tickWidth = 3;
        scale->m_radius = 45;
        // Border style 5 draws no border, so the probes see nothing but the fill colour.
        scale->m_border.m_style = 5;
        scale->m_fill.m_fillType = 0;
        scale->m_fill.m_color1 = 0xFF202080;
        // Braces are needed here: with round brackets, int(size) would read as a parameter named
        // size and the line would declare a function.
        Canvas canvas{int(size), int(size)};
        scale->Draw(canvas.g.get());
        // One grid unit is a hundredth of the side. At 200 px, u is 2: the circle lies at 90 px,
        // the ticks reach in to 72 px and the probe at 40.5 units lands halfway, at 81 px.
        const double u = size / 100, mid = size / 2;
        for (int i = 0; i <= 10; ++i) {
            const double a = 30 + 30 * i;
            EXPECT_TRUE(canvas.Is(int(DialPoint(a, 40.5 * u, mid, mid).X), int(DialPoint(a, 40.5 * u, mid, mid).Y),
                                  0xFF202080, 40))
                << size << " " << a;
            // Half a gap further on there must be no ink at all. For the last tick this probes 345
            // degrees, past the end of the scale, so a tick too many would be caught as well.
            EXPECT_EQ(AlphaAt(canvas, DialPoint(a + 15, 40.5 * u, mid, mid)), 0) << size << " " << a;
            EXPECT_EQ(AlphaAt(canvas, DialPoint(a, 47 * u, mid, mid)), 0) << "nothing outside the circle";
        }
        if (size == 200) {
            EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-scales-round"));
        }
    }
}

// First checks on which side of the circle a tick stands, then that a user picture takes the place
// of fill and border. The same scale is changed and drawn again, so the second half depends on the
// settings left by the first.
TEST(Scales, AnchorModeAndUserPictureTicks)
{
    Gauge gauge;
    auto* scale = gauge.Add(new GMemberScalesRound());
    scale->SetStyle(MS_RECT);
    scale->m_anchorMode = 2; // standing outside the circle
    // Radius 40 is 80 px on this 200 px gauge. A tick outside the circle covers the probe at 89
    // px, while 75 px, which a tick hanging inside would cover, stays clear.
    scale->m_radius = 40;
    scale->m_border.m_style = 5;
    scale->m_fill.m_fillType = 0;
    scale->m_fill.m_color1 = 0xFF000000;
    Canvas outside(200, 200);
    scale->Draw(outside.g.get());
    EXPECT_GT(AlphaAt(outside, DialPoint(180, 89)), 128);
    EXPECT_EQ(AlphaAt(outside, DialPoint(180, 75)), 0);

    // The user picture fills every tick box and has no border.
    GPictureHolder picture;
    auto* bitmap = new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB);
    {
        // The inner scope ends the Graphics before the bitmap is handed to the holder, so the
        // drawing into it is finished by the time the picture is used.
        Gdiplus::Graphics g(bitmap);
        g.Clear(Gdiplus::Color(0xFF00C000));
    }
    picture.Attach(bitmap);
    scale->SetUserPicture(&picture);
    // A border style that does draw, in red, makes the check meaningful: its stroke would cover 2
    // px on each side of the box edge, which is where the first probe lies.
    scale->m_border.m_style = 4;
    scale->m_border.m_width = 2; // 4 px
    scale->m_border.m_color = 0xFFFF0000;
    scale->m_anchorMode = 0;
    scale->m_tickWidth = 8;
    Canvas pictured(200, 200);
    scale->Draw(pictured.g.get());
    // The box is 8 units or 16 px wide and hangs from 80 px inwards. The probe at 79 px, moved 7
    // px sideways from the middle, is one pixel inside both edges, so it would turn red if the
    // border were drawn.
    const Gdiplus::PointF edge = DialPoint(180, 79);
    EXPECT_TRUE(pictured.Is(int(edge.X) - 7, int(edge.Y), 0xFF00C000, 60)) << "the picture reaches the box edge";
    EXPECT_TRUE(pictured.Is(int(DialPoint(270, 75).X), int(DialPoint(270, 75).Y), 0xFF00C000, 60));
}

// Checks places, gaps and tick length on horizontal and vertical tracks, then what a straight
// scale answers when asked for painter, path, region and shadow.
TEST(Scales, LineTicksAlongEitherTrack)
{
    struct Case {
        float w, h;
        int orientation;
    };
    // Orientations 0 and 1 are tested as horizontal and 3 as vertical. With five majors the ticks
    // lie at 0, 25, 50, 75 and 100, a pattern that looks the same from either end, so these checks
    // tell where ticks are but not which way the scale runs.
    for (const Case& c : {Case{200, 200, 0}, Case{400, 400, 1}, Case{200, 200, 3}}) {
        Gauge gauge(c.w, c.h);
        gauge.layer->m_orientation = c.orientation;
        gauge.layer->m_majorTickCount = 5;
        auto* scale = gauge.Add(new GMemberScalesLine());
        scale->m_width = 2;
        scale->m_border.m_style = 5;
        scale->m_fill.m_fillType = 0;
        scale->m_fill.m_color1 = 0xFF000000;
        Canvas canvas(int(c.w), int(c.h));
        scale->Draw(canvas.g.get());
        const float u = c.w / 100;
        const bool vertical = c.orientation >= 2;
        for (int i = 0; i < 5; ++i) {
            // The end ticks are centred on the edges of the gauge, so half of each is cut off.
            // With a width of 2 units the visible half of the first covers 0 to 1, and 0.5 is its
            // middle; 99.5 does the same at the other end.
            const float along = i == 0 ? 0.5f : i == 4 ? 99.5f : 25.0f * float(i);
            const float x = vertical ? 50 * u : along * u, y = vertical ? (100 - along) * u : 50 * u;
            EXPECT_GT(canvas.Alpha(int(x), int(y)), 100) << c.w << " tick " << i;
        }
        // Midway between the ticks at 0 and 25: 25 px at the small size and 50 px at the large
        // one.
        const float gap = 12.5f * u;
        EXPECT_EQ(vertical ? canvas.Alpha(int(50 * u), int(100 * u - gap)) : canvas.Alpha(int(gap), int(50 * u)), 0);
        const auto ink = InkOf(canvas, 100);
        // Across the track the ink must be as long as the default tick length of 8 units, that is
        // 16 px or 32 px, give or take one pixel.
        EXPECT_NEAR(vertical ? ink.Width() : ink.Height(), 8 * u, 1);
        if (c.orientation == 0) {
            EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-scales-line"));
        }
    }

    // A new gauge, with 11 majors. The straight scale hands its painter positions spread over a
    // full turn instead of 30 to 330: a gap is 360 / 10 = 36, and with three minors the first one
    // lies at 36 / 4 = 9.
    Gauge gauge;
    auto* scale = gauge.Add(new GMemberScalesLine());
    scale->m_tick.m_tickSet = 1;
    std::unique_ptr<GaugeV3::GPaintCircular> painter(scale->CreateLinearPainter(false));
    ASSERT_EQ(painter->m_angles.size(), 30u);
    EXPECT_NEAR(painter->m_angles[0], 9, 1e-9);
    // A scale is many separate ticks, so it offers no single path or region, and it reports no
    // shadow even with the setting switched on.
    EXPECT_EQ(scale->CreatePath(), nullptr);
    EXPECT_EQ(scale->CreateRegion(), nullptr);
    scale->m_shadow.m_enabled = 1;
    EXPECT_FALSE(scale->HasShadow());
}

// Labels and positions come back as two lists that must stay the same length, since entry i of one
// belongs to entry i of the other.
TEST(Scales, LabelsForTheMajorTicks)
{
    Gauge gauge;
    auto* round = gauge.Add(new GMemberScalesTextRound());
    auto* line = gauge.Add(new GMemberScalesTextLine());
    std::vector<CString> texts;
    std::vector<double> at;
    // GetLabels replaces what the lists held. They are reused on purpose through this test:
    // entries left over from an earlier call would upset the later counts and the empty checks.
    round->GetLabels(texts, at);
    EXPECT_EQ(Texts(texts),
              (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    ASSERT_EQ(at.size(), 11u);
    EXPECT_EQ(at.front(), 30);
    EXPECT_EQ(at.back(), 330);

    round->m_decimals = 1;
    // Leaving out the last major drops 100, so the list now ends with 90.0.
    round->m_includeLast = 0;
    round->GetLabels(texts, at);
    EXPECT_EQ(texts.front().ToUtf8(), "0.0");
    EXPECT_EQ(texts.back().ToUtf8(), "90.0");
    EXPECT_EQ(at.size(), texts.size());

    // A negative decimals count writes whole numbers, one per tick.
    line->m_decimals = -3;
    // The list starts at the second major. On the straight scale that is position 36, one tenth of
    // a full turn, where the round scale would have 60 degrees.
    line->m_includeFirst = 0;
    line->GetLabels(texts, at);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front().ToUtf8(), "10");
    EXPECT_EQ(at.size(), 10u);
    EXPECT_EQ(at.front(), 36);

    // Too many majors are refused as a whole, not cut to some maximum. The lists are full from the
    // call before, so this also shows that they are emptied when nothing is made.
    gauge.layer->m_majorTickCount = 2000000000;
    line->GetLabels(texts, at);
    EXPECT_TRUE(texts.empty()) << "no scale of two thousand million labels";
    EXPECT_TRUE(at.empty());
    // One major leaves no gap over which to spread the values.
    gauge.layer->m_majorTickCount = 1;
    line->GetLabels(texts, at);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(at.empty());
    gauge.layer->m_majorTickCount = 2;
    // The first label is still left out from above, so dropping the last one too leaves nothing of
    // the two majors.
    line->m_includeLast = 0;
    line->GetLabels(texts, at);
    EXPECT_TRUE(texts.empty()) << "both ends left out of two majors";
}

// Glyph shapes depend on the font in use, so the checks ask for ink within a window around each
// expected place and for none where no text belongs, not for exact pixels.
TEST(Scales, TextsDrawAtTheirPositions)
{
    // Three labels 0, 50, 100 in a large font.
    for (float size : {200.0f, 400.0f}) {
        Gauge gauge(size, size);
        gauge.layer->m_majorTickCount = 3;
        gauge.layer->m_orientation = 0;
        auto* round = gauge.Add(new GMemberScalesTextRound());
        round->m_radius = 40;
        round->m_textPlacement = 1;
        round->m_font.m_size = 12;
        Canvas canvas{int(size), int(size)};
        round->Draw(canvas.g.get());
        const double u = size / 100, mid = size / 2;
        // With three majors the gaps are 150 degrees wide: 30, 180 and 330. Each window reaches 10
        // units around a point on the circle of radius 40.
        for (double a : {30.0, 180.0, 330.0}) {
            const Gdiplus::PointF p = DialPoint(a, 40 * u, mid, mid);
            const auto ink = InkOf(canvas, 60, int(p.X - 10 * u), int(p.Y - 10 * u), int(p.X + 10 * u),
                                   int(p.Y + 10 * u));
            EXPECT_FALSE(ink.Empty()) << size << " " << a;
        }
        // A square of 20 units to each side of the centre. Texts that ignored the radius would
        // land in it.
        const int inner = int(mid - 20 * u), outer = int(mid + 20 * u);
        EXPECT_TRUE(InkOf(canvas, 60, inner, inner, outer, outer).Empty()) << "nothing near the centre";
        if (size == 200) {
            EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-scales-text-round"));
        }

        // A fresh canvas, because the round texts drawn before would count as ink in the strips
        // below.
        Canvas track{int(size), int(size)};
        auto* line = gauge.Add(new GMemberScalesTextLine());
        line->m_font.m_size = 12;
        line->Draw(track.g.get());
        const auto ink = InkOf(track);
        ASSERT_FALSE(ink.Empty());
        EXPECT_NEAR(ink.CentreY(), mid, 3 * u) << "centred on the middle line";
        // Both strips run the full height, so they test only the place along the track; the check
        // above covers the height. At 200 px this one spans x from 84 to 116.
        EXPECT_FALSE(InkOf(track, 60, int(mid - 8 * u), 0, int(mid + 8 * u), int(size)).Empty()) << "50 in the middle";
        EXPECT_FALSE(InkOf(track, 60, 0, 0, int(8 * u), int(size)).Empty()) << "0 at the left end";
    }
}

// A preset may give majors and minors different looks, so a row names both preset and tick set.
// Each row starts from new objects with a diamond, which shows whether the preset chose a tick
// kind or left it alone.
TEST(Scales, Presets)
{
    struct Case {
        int preset, tickSet;
        int style; // expected tick kind, starting from MS_DIAMOND
        int borderStyle;
        Gdiplus::ARGB borderColour, colour1;
    };
    const Case cases[] = {
        {0, 0, MS_DIAMOND, 4, 0x50000000, 0x80418CF0}, {1, 1, MS_DIAMOND, 5, 0x40000000, 0x80FFFFFF},
        {3, 0, MS_DIAMOND, 5, 0x40000000, 0x401A3B69}, {4, 0, MS_TRIANGLE_DOWN, 4, 0xFF9B9B9B, 0xFF000000},
        {4, 1, MS_DIAMOND, 4, 0xFF696969, 0xFFFEFEFE}, {5, 1, MS_RECT, 5, 0xFF696969, 0xFF000000},
        {6, 0, MS_RECT, 4, 0xFF696969, 0xFFFFFFFF},    {7, 0, MS_DIAMOND, 7, 0xFF696969, 0xFFFFFFFF},
        {7, 1, MS_DIAMOND, 4, 0xFF696969, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        GMemberScalesRound round;
        round.SetStyle(MS_DIAMOND);
        // A width that no preset leaves in place: each row must end with 0.1, so the preset has to
        // write it.
        round.m_border.m_width = 3;
        round.m_tick.m_tickSet = c.tickSet;
        round.ApplyPreset(c.preset);
        EXPECT_EQ(round.m_style, c.style) << c.preset << "/" << c.tickSet;
        EXPECT_EQ(round.m_border.m_style, c.borderStyle) << c.preset << "/" << c.tickSet;
        EXPECT_EQ(round.m_border.m_color, c.borderColour) << c.preset << "/" << c.tickSet;
        EXPECT_EQ(round.m_fill.m_color1, c.colour1) << c.preset << "/" << c.tickSet;
        EXPECT_EQ(round.m_border.m_width, 0.1f);

        GMemberScalesLine line;
        line.SetStyle(MS_DIAMOND);
        line.m_tick.m_tickSet = c.tickSet;
        line.ApplyPreset(c.preset);
        // Straight scales take the same colours but not the triangle: where preset 4 gives round
        // majors a triangle, it gives these a rectangle.
        EXPECT_EQ(line.m_style, c.style == MS_TRIANGLE_DOWN ? MS_RECT : c.style) << c.preset;
        EXPECT_EQ(line.m_fill.m_color1, c.colour1) << c.preset;
    }
    GMemberScalesRound round;
    // Comparing the stored bytes covers all stored settings at once, so a preset number out of
    // range may not touch a single one of them.
    const std::vector<uint8_t> before = Store(round);
    round.ApplyPreset(8);
    round.ApplyPreset(-1);
    EXPECT_EQ(Store(round), before);

    GMemberScalesTextRound text;
    text.ApplyPreset(1);
    EXPECT_EQ(text.m_font.m_color, 0xFFFFFFFFu);
    // The round texts have two presets, 0 and 1. Number 2 is past the end and leaves the white
    // that preset 1 set.
    text.ApplyPreset(2);
    EXPECT_EQ(text.m_font.m_color, 0xFFFFFFFFu);
    GMemberScalesTextLine lineText;
    lineText.ApplyPreset(2);
    EXPECT_EQ(lineText.m_font.m_color, 0xC8000000u);
}

// Other tests lean on these values without setting them, such as the straight tick length of 8
// behind the ink height check, so a changed default can fail more than this test.
TEST(Scales, ConstructedDefaults)
{
    GMemberScalesRound round;
    EXPECT_EQ(round.m_style, MS_TRAPEZOID_1);
    EXPECT_EQ(round.m_fill.m_fillType, 5);
    EXPECT_EQ(round.m_border.m_color, 0x50000000u);
    EXPECT_EQ(round.m_baseName, CString(L"圆表刻度"));
    // The kinds run from 0 to 14, which is why the contact sheet leaves its sixteenth cell blank.
    EXPECT_EQ(round.GetStyleCount(), 15);
    GMemberScalesLine line;
    EXPECT_EQ(line.m_typeId, GT_SCALES_LINE);
    EXPECT_EQ(line.m_style, MS_RECT);
    EXPECT_EQ(line.m_width, 5.0);
    EXPECT_EQ(line.m_length, 8.0);
    EXPECT_EQ(line.m_anchorMode, 1);
    GMemberScalesTextRound text;
    EXPECT_EQ(text.m_font.m_faceName, CString(L"Tahoma"));
    EXPECT_EQ(text.GetPresetCount(), 2);
    EXPECT_EQ(text.GetStyleCount(), 4);
    GMemberScalesTextLine lineText;
    EXPECT_EQ(lineText.m_textPlacement, 1);
    EXPECT_EQ(lineText.m_baseName, CString(L"直表刻度文字"));
}

// Pins the byte layout of the four members. The expected bytes are the shared head, written by the
// base class code, followed by the member's own fields by hand; a field moved, added or resized
// breaks the comparison even if storing and loading still agree.
TEST(Scales, ByteBlocks)
{
    GMemberScalesRound round;
    round.m_tick.m_tickSet = 1;
    round.m_tick.m_minorsPerMajor = 4;
    round.m_tickWidth = 2;
    round.m_tickLength = 6;
    round.m_radius = 45;
    round.m_anchorMode = 1;
    round.m_includeFirst = 0;
    GArchive head;
    head.m_storing = 1;
    round.GMember::Serialize(head);
    round.SerializeSettings(head);
    std::vector<uint8_t> expected = head.m_bytes;
    // The tick block: tick set 1 and 4 minors per major come last, after a leading 1 and a count
    // of 10.
    for (int32_t v : {1, 10, 1, 4})
        Append(expected, v);
    for (double d : {2.0, 6.0, 45.0})
        Append(expected, d);
    // Anchor mode, first tick, last tick. The first is 0 here and the last 1, so swapping the two
    // would be noticed.
    for (int32_t v : {1, 0, 1})
        Append(expected, v);
    const std::vector<uint8_t> bytes = Store(round);
    EXPECT_EQ(bytes, expected);
    GMemberScalesRound back;
    Load(back, bytes);
    EXPECT_EQ(Store(back), bytes);
    ExpectCutsChangeNothing(back, bytes);

    GMemberScalesLine line;
    line.m_includeLast = 0;
    line.m_width = 3;
    GArchive lineHead;
    lineHead.m_storing = 1;
    // The qualified name calls the base version although the object is a scale, so the head stops
    // where the scale's own fields begin. The width of 3 is part of this head and not of the
    // integers added below.
    line.GMemberNeedleMarkerLine::Serialize(lineHead);
    expected = lineHead.m_bytes;
    for (int32_t v : {1, 10, 0, 3, 1, 0})
        Append(expected, v);
    const std::vector<uint8_t> lineBytes = Store(line);
    EXPECT_EQ(lineBytes, expected);
    GMemberScalesLine lineBack;
    Load(lineBack, lineBytes);
    EXPECT_EQ(lineBack.m_width, 3);
    EXPECT_EQ(lineBack.m_includeLast, 0);
    ExpectCutsChangeNothing(lineBack, lineBytes);

    GMemberScalesTextRound text;
    text.m_radius = 38;
    text.m_rotationMode = 1;
    text.m_textPlacement = 2;
    text.m_decimals = 2;
    text.m_font.m_faceName = L"Serif";
    GArchive textHead;
    textHead.m_storing = 1;
    text.GMember::Serialize(textHead);
    text.m_font.Serialize(textHead);
    expected = textHead.m_bytes;
    Append(expected, 38.0);
    // Rotation mode 1, text placement 2, count 10, decimals 2, then the two flags for the first
    // and last label.
    for (int32_t v : {1, 2, 10, 2, 1, 1})
        Append(expected, v);
    const std::vector<uint8_t> textBytes = Store(text);
    EXPECT_EQ(textBytes, expected);
    GMemberScalesTextRound textBack;
    Load(textBack, textBytes);
    EXPECT_EQ(textBack.m_font.m_faceName, CString(L"Serif"));
    ExpectCutsChangeNothing(textBack, textBytes);

    GMemberScalesTextLine lineText;
    lineText.m_offset = -2;
    lineText.m_count = 7;
    GArchive lineTextHead;
    lineTextHead.m_storing = 1;
    lineText.GMember::Serialize(lineTextHead);
    lineText.m_font.Serialize(lineTextHead);
    expected = lineTextHead.m_bytes;
    Append(expected, -2.0);
    // Text placement 1, count 7, no decimals, then both end flags. These five integers make up the
    // last 20 bytes of the block.
    for (int32_t v : {1, 7, 0, 1, 1})
        Append(expected, v);
    const std::vector<uint8_t> lineTextBytes = Store(lineText);
    EXPECT_EQ(lineTextBytes, expected);
    GMemberScalesTextLine lineTextBack;
    Load(lineTextBack, lineTextBytes);
    EXPECT_EQ(Store(lineTextBack), lineTextBytes);
    std::vector<uint8_t> bad = lineTextBytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Overwrites the offset, the 8-byte double just before those 20 bytes. memcpy is used because
    // a byte vector gives no promise of alignment for a double.
    std::memcpy(bad.data() + bad.size() - 20 - 8, &nan, 8);
    GMemberScalesTextLine target;
    const std::vector<uint8_t> untouched = Store(target);
    // A value that is not a number is refused, and the object keeps what it had: loading must take
    // over all of a block or none of it.
    EXPECT_THROW(Load(target, bad), GArchiveException);
    EXPECT_EQ(Store(target), untouched);
}

// Equal bytes show that a copy is complete; changing one side and looking at the other shows that
// nothing is shared.
TEST(Scales, ClonesAreDeep)
{
    Gauge gauge;
    auto* round = gauge.Add(new GMemberScalesRound());
    GPictureHolder picture;
    picture.Attach(new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppARGB));
    round->SetUserPicture(&picture);
    round->m_tick.m_minorsPerMajor = 5;
    std::unique_ptr<GMemberScalesRound> copy(round->Clone());
    EXPECT_EQ(Store(*copy), Store(*round));
    // Choosing a drawn style empties the copy's picture. The original must still have its one
    // frame, which it would lose if both used the same image.
    copy->SetStyle(0);
    EXPECT_EQ(round->m_fill.m_picture.GetFrameCount(), 1);

    auto* line = gauge.Add(new GMemberScalesLine());
    // Clone returns a pointer to the base class here, so the cast is what proves that the copy is
    // a full scale and not a sliced marker.
    std::unique_ptr<GMemberNeedleMarkerLine> lineCopy(line->Clone());
    ASSERT_NE(dynamic_cast<GMemberScalesLine*>(lineCopy.get()), nullptr);
    EXPECT_EQ(Store(*lineCopy), Store(*line));

    auto* text = gauge.Add(new GMemberScalesTextLine());
    text->m_font.m_faceName = L"Mono";
    std::unique_ptr<GMemberScalesTextLine> textCopy(text->Clone());
    EXPECT_EQ(textCopy->m_font.m_faceName, CString(L"Mono"));
    EXPECT_EQ(Store(*textCopy), Store(*text));
    // The original is a temporary that is gone at the end of this statement, so the copy is read
    // when only it is left.
    std::unique_ptr<GMemberScalesTextRound> roundText(GMemberScalesTextRound().Clone());
    EXPECT_EQ(roundText->m_typeId, GT_SCALES_TEXT_ROUND);
}

// Draws 8 x 3 cells of 100 px, each through a layer of its own, then checks the cells and writes
// the sheet as a picture.
TEST(Scales, ContactSheet)
{
    // Row 1 and 2: every tick kind as majors over minors; row 3: the four
    // rotation modes of the circular texts, then straight scales with texts.
    Canvas canvas(8 * 100, 3 * 100);
    canvas.g->Clear(Gdiplus::Color(0xFFFFFFFF));
    std::vector<painter_test::SheetCell> cells;
    for (int i = 0; i < 24; ++i) {
        auto* layer = new GGroupLayerEx();
        // Column i % 8 and row i / 8: cell 10 starts at x = 200, y = 100.
        layer->m_pixelRect = Gdiplus::RectF(float(i % 8 * 100), float(i / 8 * 100), 100, 100);
        if (i < 16) {
            // There is no kind 15. The layer is deleted before moving on, and no cell is recorded,
            // so the blank square is not held against the ink check.
            if (i == 15) {
                delete layer;
                continue;
            }
            auto* majors = new GMemberScalesRound();
            majors->ApplyPreset(i % 8); // before the kind: some presets choose a kind of their own
            majors->SetStyle(i);
            auto* minors = new GMemberScalesRound();
            minors->m_tick.m_tickSet = 1;
            minors->m_tickLength = 5;
            minors->m_tickWidth = 1.5;
            minors->SetStyle(MS_RECT);
            layer->AppendChild(majors);
            layer->AppendChild(minors);
        } else if (i < 20) {
            auto* text = new GMemberScalesTextRound();
            text->m_rotationMode = i - 16;
            // Placements run 0, 1, 2, 0 over the four rotation modes.
            text->m_textPlacement = (i - 16) % 3;
            text->m_radius = 40;
            auto* ticks = new GMemberScalesRound();
            ticks->m_radius = 40;
            ticks->m_anchorMode = 1;
            ticks->m_tickLength = 4;
            layer->AppendChild(text);
            layer->AppendChild(ticks);
        } else {
            // Cells 20 and 21 are horizontal, 22 and 23 vertical. Within each pair the decimals
            // switch between 0 and 1, so the two cells differ.
            layer->m_orientation = i < 22 ? 0 : 2;
            layer->m_majorTickCount = 6;
            auto* text = new GMemberScalesTextLine();
            text->m_offset = 12;
            text->m_decimals = i % 2;
            auto* ticks = new GMemberScalesLine();
            ticks->ApplyPreset(5);
            auto* minors = new GMemberScalesLine();
            minors->m_tick.m_tickSet = 1;
            minors->m_width = 1;
            minors->m_length = 4;
            layer->AppendChild(text);
            layer->AppendChild(ticks);
            layer->AppendChild(minors);
        }
        layer->Draw(canvas.g.get());
        delete layer;
        // The rectangle must match the layer's m_pixelRect above, or the check would look at the
        // wrong part of the sheet.
        cells.push_back({Gdiplus::Rect(i % 8 * 100, i / 8 * 100, 100, 100),
                         i < 16   ? "tick kind " + std::to_string(i)
                         : i < 20 ? "text rotation mode " + std::to_string(i - 16)
                                  : "straight scale " + std::to_string(i - 20)});
    }
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-scales"));
}
