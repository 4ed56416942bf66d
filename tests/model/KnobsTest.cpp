// Knobs: how the three parts are laid out for each vector style, the film
// strip frame and the turned user picture of the picture styles, hit outlines
// and pointer input through the display engine, presets, byte blocks and
// copies.

#include "ModelTestSupport.h"

#include "model/Knobs.h"
#include "model/RootDisplay.h"
#include "platform/kernel/Resources.h"
#include "rendering/ImageCodec.h"
#include "rendering/ShapesDial.h"
#include "rendering/ShapesPlain.h"
#include "resources/PictureIds.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Append;
using model_test::Bounds;
using model_test::ExpectCutsChangeNothing;
using model_test::Gauge;
using model_test::Load;
using model_test::Store;

namespace {

// A film strip of four 10 x 10 cells between 1-pixel lines: frame i covers
// the dial angles 270 - 90 i .. 360 - 90 i.
constexpr Gdiplus::ARGB kFrameColours[4] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFFFC000};

// Builds the strip on the first call and keeps it in a static, so later calls return the same
// bytes. That matters because the tests register the data pointer as a resource instead of owning
// a buffer themselves. The width is four cells of 10 plus five lines, 4 x 11 + 1 = 45, and the
// height is 1 + 10 + 1 = 12.
const std::vector<uint8_t>& StripPng()
{
    static const std::vector<uint8_t> bytes = [] {
        Gdiplus::Bitmap strip(45, 12, Gdiplus::PixelFormat32bppARGB);
        {
            // The inner scope ends the Graphics before the bitmap is encoded, so its drawing is
            // finished by then.
            Gdiplus::Graphics g(&strip);
            g.Clear(Gdiplus::Color(0xFF000000));
            for (int i = 0; i < 4; ++i) {
                Gdiplus::SolidBrush brush{Gdiplus::Color(kFrameColours[i])};
                // Cells start at x = 1, 12, 23 and 34, which leaves the black background showing
                // as the dividing lines.
                g.FillRectangle(&brush, 1 + 11 * i, 1, 10, 10);
            }
        }
        std::vector<uint8_t> out;
        EncodeImageToPng(strip, out);
        return out;
    }();
    return bytes;
}

// These bytes do not start with the PNG signature, so a strip registered with them is found but
// cannot be decoded.
const uint8_t kNotAPng[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Registers bytes under a PNG id for the test's lifetime, putting back the
// built-in resource it covers afterwards.
struct ResourceOverride {
    unsigned id;
    // Stays null when the id had no resource before, which tells the destructor to unregister the
    // id instead of restoring it.
    const void* savedData = nullptr;
    size_t savedSize = 0;

    ResourceOverride(unsigned resourceId, const void* data, size_t size) : id(resourceId)
    {
        // The lookup has to come before the registration below; afterwards it would find the
        // test's own bytes, and the destructor would put those back.
        if (HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), L"PNG")) {
            savedData = LockResource(LoadResource(nullptr, found));
            savedSize = SizeofResource(nullptr, found);
        }
        veltrano::resources::RegisterResource(L"PNG", id, data, size);
    }
    ~ResourceOverride()
    {
        if (savedData)
            veltrano::resources::RegisterResource(L"PNG", id, savedData, savedSize);
        else
            veltrano::resources::UnregisterResource(L"PNG", id);
    }
};

// The test strip under the ids.
struct StripResources {
    // Held by pointer because the destructor of an override undoes its registration. If the vector
    // stored them by value, growing it would copy elements and destroy the old ones, dropping
    // registrations halfway through the constructor.
    std::vector<std::unique_ptr<ResourceOverride>> overrides;
    explicit StripResources(std::initializer_list<unsigned> ids)
    {
        for (unsigned id : ids)
            overrides.push_back(std::make_unique<ResourceOverride>(id, StripPng().data(), StripPng().size()));
    }
};

// Makes a 20 x 20 picture whose upper half has one colour and whose lower half another, so that
// its turn can be read from two sample points. The bitmap is not deleted here: it is handed to the
// holder, after the Graphics drawing on it has ended.
GPictureHolder TopAndBottom(Gdiplus::ARGB top, Gdiplus::ARGB bottom)
{
    GPictureHolder holder;
    auto* bitmap = new Gdiplus::Bitmap(20, 20, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(bitmap);
        Gdiplus::SolidBrush a{Gdiplus::Color(top)}, b{Gdiplus::Color(bottom)};
        g.FillRectangle(&a, 0, 0, 20, 10);
        g.FillRectangle(&b, 0, 10, 20, 10);
    }
    holder.Attach(bitmap);
    return holder;
}

} // namespace

// Draws a knob of each vector style and then reads the fields of its parts, since drawing is what
// lays them out from the knob's size, style and value. The second half checks the same layout in
// pixels through the shapes the parts create.
TEST(Knobs, VectorPartsFollowTheKnobsSizeAndValue)
{
    // 200 x 200: unit 2, knob radius 35 grid units.
    struct Case {
        int style;
        int bodyStyle;
        double bodyRadius, bodyValue;
        double innerRadius;
        int handleStyle;
        double handleRadius, handleWidth, handleLength;
    };
    // Each length is a fixed share of the knob radius 35. Style 0 has its inner disc at 0.75
    // (26.25) and its handle at radius 0.93 (32.55), width 0.33 (11.55) and length 0.23 (8.05).
    // The body value is the knob's 40 for styles 0 and 1, but 180 for style 2 whatever the knob
    // shows.
    const Case cases[] = {
        {0, 6, 35, 40, 26.25, MS_TRIANGLE, 32.55, 11.55, 8.05},
        {1, 2, 35, 40, 21.105, MS_WEDGE, 31.5, 7.0, 19.075},
        {2, 0, 35, 180, 31.5, MS_ROUND, 24.5, 11.55, 11.55},
    };
    for (const Case& c : cases) {
        Gauge gauge;
        auto* knob = gauge.Add(new GMbKnob());
        knob->SetStyle(c.style);
        knob->m_value = 40;
        Canvas canvas(200, 200);
        knob->Draw(canvas.g.get());
        EXPECT_EQ(knob->m_body.m_layer, gauge.layer);
        EXPECT_EQ(knob->m_body.m_style, c.bodyStyle) << c.style;
        EXPECT_NEAR(knob->m_body.m_radius, c.bodyRadius, 1e-9) << c.style;
        EXPECT_EQ(knob->m_body.m_value, c.bodyValue) << c.style << ": style 2's body stands still";
        EXPECT_NEAR(knob->m_inner.m_radius, c.innerRadius, 1e-9) << c.style;
        EXPECT_EQ(knob->m_inner.m_style, 0);
        EXPECT_EQ(knob->m_handle.m_style, c.handleStyle) << c.style;
        EXPECT_NEAR(knob->m_handle.m_radius, c.handleRadius, 1e-9) << c.style;
        EXPECT_NEAR(knob->m_handle.m_width, c.handleWidth, 1e-9) << c.style;
        EXPECT_NEAR(knob->m_handle.m_length, c.handleLength, 1e-9) << c.style;
        EXPECT_EQ(knob->m_handle.m_value, 40);
        EXPECT_FALSE(InkOf(canvas).Empty());
    }

    // The pixel sizes of the default knob.
    Gauge gauge;
    auto* knob = gauge.Add(new GMbKnob());
    Canvas canvas(200, 200);
    knob->Draw(canvas.g.get());
    std::unique_ptr<GaugeV3::GShape> body(knob->m_body.CreateShape(knob->m_body.m_style));
    auto* wheel = dynamic_cast<GaugeV3::GShapeWheel2*>(body.get());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->m_bumpCount, 12);
    // The diameter in pixels is 2 x 35 grid units x 2 px = 140; the inner disc below gives 2 x
    // 26.25 x 2 = 105 in the same way.
    EXPECT_FLOAT_EQ(wheel->Width, 140);
    std::unique_ptr<GaugeV3::GShape> inner(knob->m_inner.CreateShape(0));
    ASSERT_NE(dynamic_cast<GaugeV3::GShapeEllipse*>(inner.get()), nullptr);
    EXPECT_FLOAT_EQ(inner->Width, 105);
    EXPECT_EQ(knob->m_inner.m_border.m_style, 5) << "the inner disc has no border";
    std::unique_ptr<GaugeV3::GShape> handle(knob->m_handle.CreateShape(knob->m_handle.m_style));
    // Width and length are full extents, not radii, so only the unit applies: 11.55 x 2 = 23.1 and
    // 8.05 x 2 = 16.1.
    EXPECT_NEAR(handle->Width, 23.1, 1e-4);
    EXPECT_NEAR(handle->Height, 16.1, 1e-4);
    // The handle hangs inward from the circle of 65.1 px at the value's angle
    // (value 0: dial angle 30, lower left).
    std::unique_ptr<Gdiplus::GraphicsPath> mark(knob->m_handle.CreatePath());
    const Gdiplus::RectF b = Bounds(mark.get());
    // Measures from the centre (100, 100) to the lower left corner of the mark's bounding box.
    // That corner is only near the mark's outer end, hence the tolerance of 6 px.
    const double far = std::hypot(b.X - 100, b.Y + b.Height - 100);
    EXPECT_NEAR(far, 65.1, 6);
    EXPECT_LT(b.X + b.Width, 100);
    EXPECT_GT(b.Y, 100);
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-knob-vector"));
}

// The outline must come from the knob's present size, style and layer, not from what the last draw
// left in the parts. The test therefore asks for it before a draw, after a size change without a
// new draw, and on a copy in a gauge of another size.
TEST(Knobs, HitOutlineIsBuiltFromTheKnobItself)
{
    // A knob never drawn already has its outline.
    Gauge gauge;
    auto* knob = gauge.Add(new GMbKnob());
    std::unique_ptr<Gdiplus::GraphicsPath> path(knob->CreatePath());
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(Bounds(path.get()).Width, 140, 2);

    // Its size changed after a draw: the outline follows at once.
    Canvas canvas(200, 200);
    knob->Draw(canvas.g.get());
    knob->m_size = 20;
    path.reset(knob->CreatePath());
    EXPECT_NEAR(Bounds(path.get()).Width, 80, 2);

    // A copy placed in another gauge, its source gone, answers for its own layer.
    std::unique_ptr<GMbKnob> copy(knob->Clone());
    EXPECT_EQ(copy->m_body.m_layer, nullptr) << "a part copy has no layer";
    // This destroys the source knob together with its layer, so neither knob nor gauge.layer may
    // be used below. A copy still pointing at the old layer would fail in the region check.
    gauge.root.reset();
    Gauge other(400, 400);
    // The release hands the copy to the new gauge; from here on it is reached through the layer's
    // child list.
    other.Add(copy.release());
    GMbKnob* placed = static_cast<GMbKnob*>(other.layer->GetChild(0));
    std::unique_ptr<Gdiplus::Region> region(placed->CreateRegion());
    ASSERT_NE(region, nullptr);
    // The copy kept size 20, and a 400 px layer has a unit of 4 px, so the body reaches 80 px from
    // the centre (200, 200): 75 px lies inside and 85 px outside.
    EXPECT_TRUE(region->IsVisible(Gdiplus::PointF(200 + 75, 200))) << "20 grid units of 4 px";
    EXPECT_FALSE(region->IsVisible(Gdiplus::PointF(200 + 85, 200)));

    // Picture styles hit the layer's inscribed square; style 3 has no outline.
    struct Case {
        int style;
        float half; // of a 400 x 400 layer
    };
    for (const Case& c : {Case{4, 200}, Case{19, 200}, Case{STYLE_USER_PICTURE, 200}, Case{3, 0}, Case{20, 0}}) {
        // The style is written directly, not through SetStyle, so no picture is loaded: the
        // outline depends on the style number alone. Styles 3 and 20 lie just outside the range 4
        // to 19 and give null, which callers have to expect.
        placed->m_style = c.style;
        std::unique_ptr<Gdiplus::GraphicsPath> p(placed->CreatePath());
        if (c.half == 0) {
            EXPECT_EQ(p, nullptr) << c.style;
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(Bounds(p.get()).Width, 2 * c.half, 0.01) << c.style;
    }
    // A knob in no layer has nothing to measure against and returns a null path.
    GMbKnob loose;
    EXPECT_EQ(loose.CreatePath(), nullptr);
}

// The layer is wider than high on purpose: the outline must follow the shorter side, 200, and
// still be centred at x = 150. A factor of 0.5 gives a width of 100, 0.4 gives 80, and 0.37 gives
// 74.
TEST(Knobs, ImageKnobOutlineFitsTheStripsFace)
{
    struct Case {
        int style;
        double factor;
    };
    const Case cases[] = {{7, 0.5},          {10, 0.5},          {3, double(0.4f)}, {4, double(0.4f)},
                          {0, double(0.37f)}, {15, double(0.37f)}, {STYLE_USER_PICTURE, double(0.37f)}};
    Gauge gauge(300, 200);
    auto* knob = gauge.Add(new GMbImageKnob());
    for (const Case& c : cases) {
        knob->m_style = c.style;
        std::unique_ptr<Gdiplus::GraphicsPath> p(knob->CreatePath());
        const Gdiplus::RectF b = Bounds(p.get());
        EXPECT_NEAR(b.Width, 200 * c.factor, 1e-3) << c.style;
        EXPECT_NEAR(b.X + b.Width / 2, 150, 1e-3);
    }
}

// Checks which styles end up with a picture and that the flag and the frame count agree. The same
// number can mean different strips: style 4 is the white rubber strip on the plain knob and the
// red alloy strip on the picture knob.
TEST(Knobs, StylesLoadTheirFilmStrips)
{
    StripResources strips{IDB_KNOB_STRIP_RUBBER_WHITE, IDB_KNOB_STRIP_POINTER_BAR, IDB_KNOB_STRIP_ALLOY_RED};
    // An optional, so that the broken strip can be taken away before the end of the test.
    std::optional<ResourceOverride> broken(std::in_place, IDB_KNOB_STRIP_ALLOY_BLUE, kNotAPng, sizeof kNotAPng);
    struct Case {
        bool image;
        int style;
        int flag;
    };
    const Case cases[] = {
        {false, 4, 1},  // rubber white
        {false, 7, 1},  // pointer bar
        {false, 9, 0},  // alloy blue does not decode
        {true, 4, 1},   // alloy red
        {true, 3, 1},   // pointer bar
        {true, 5, 0},   // alloy blue
        {false, 3, 0},  {false, 2, 0}, {true, 16, 0}, {true, -1, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GMbKnob> knob(c.image ? new GMbImageKnob() : new GMbKnob());
        // Set beforehand so that a flag of 0 afterwards shows that SetStyle cleared it, not that
        // it was 0 from the start. The style number itself is stored even when its strip fails to
        // decode.
        knob->m_fill.m_pictureFlag = 1;
        knob->SetStyle(c.style);
        EXPECT_EQ(knob->m_style, c.style);
        EXPECT_EQ(knob->m_fill.m_pictureFlag, c.flag) << c.image << " " << c.style;
        EXPECT_EQ(knob->m_fill.m_picture.GetFrameCount(), c.flag ? 4 : 0) << c.image << " " << c.style;
    }
    broken.reset();

    struct KindCase {
        int style, knob, image;
    };
    GMbKnob knob;
    GMbImageKnob image;
    // Kind 0 is a vector style, 1 a film strip and 2 the user's picture. The plain knob's strips
    // begin at style 4, while the picture knob counts from style 0 as strips.
    for (const KindCase& c : {KindCase{-10, 2, 2}, KindCase{-1, 0, 0}, KindCase{0, 0, 1}, KindCase{3, 0, 1},
                              KindCase{4, 1, 1}, KindCase{19, 1, 1}}) {
        EXPECT_EQ(knob.GetStyleKind(c.style), c.knob) << c.style;
        EXPECT_EQ(image.GetStyleKind(c.style), c.image) << c.style;
    }
    // The user picture stays through SetStyle(-10); other styles drop it.
    GPictureHolder picture = TopAndBottom(0xFFFF0000, 0xFF0000FF);
    knob.SetUserPicture(&picture);
    knob.SetStyle(STYLE_USER_PICTURE);
    EXPECT_EQ(knob.m_fill.m_pictureFlag, 1);
    knob.SetStyle(1);
    EXPECT_EQ(knob.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(knob.m_fill.m_picture.GetFrameCount(), 0);
}

TEST(Knobs, FilmStripShowsTheFrameOfTheValuesAngle)
{
    StripResources strips{IDB_KNOB_STRIP_RUBBER_WHITE, IDB_KNOB_STRIP_ALLOY_RED};
    // Dial angle 30 + 3 v: v 0 -> 30 (frame 3), 25 -> 105 (2), 50 -> 180 (1),
    // 100 -> 330 (0).
    struct Case {
        double value;
        int frame;
    };
    // Runs both knob classes at two gauge sizes, so the drawn square is checked against the unit
    // (2 px and 1.2 px) as well as against each class's default size.
    for (bool image : {false, true}) {
        for (float size : {200.0f, 120.0f}) {
            Gauge gauge(size, size);
            GMbKnob* knob = image ? gauge.Add(new GMbImageKnob()) : gauge.Add(new GMbKnob());
            knob->SetStyle(4);
            // Value 50 is the edge case: its dial angle 180 is shared by frame 2, which ends
            // there, and frame 1, which starts there, and frame 1 must win.
            for (const Case& c : {Case{0, 3}, Case{25, 2}, Case{50, 1}, Case{100, 0}}) {
                knob->m_value = c.value;
                Canvas canvas{int(size), int(size)};
                knob->Draw(canvas.g.get());
                const int mid = int(size / 2);
                // Each cell is one flat colour, so the middle pixel is enough to tell which frame
                // was taken.
                EXPECT_TRUE(canvas.Is(mid, mid, kFrameColours[c.frame], 30)) << image << " " << c.value;
                // Drawn upright over the square of half side size x unit.
                const auto ink = InkOf(canvas, 128);
                // The default size is 45 for the picture knob and 35 for the plain one. At 200 px
                // that is a half side of 90 or 70 px, at 120 px one of 54 or 42 px.
                const float half = float(image ? 45 : 35) * size / 100;
                EXPECT_NEAR(ink.Width(), 2 * half, 2) << image << " " << size;
                EXPECT_NEAR(ink.Height(), 2 * half, 2) << image << " " << size;
            }
        }
    }
}

// Unlike a film strip, which picks a frame and draws it upright, the user's picture is itself
// rotated by the dial angle less 180 degrees: value 80 gives 30 + 3 x 80 = 270, a turn of 90.
TEST(Knobs, UserPictureTurnsToTheValue)
{
    Gauge gauge;
    auto* knob = gauge.Add(new GMbKnob());
    GPictureHolder picture = TopAndBottom(0xFFFF0000, 0xFF0000FF);
    knob->SetUserPicture(&picture);
    knob->m_size = 40;
    struct Case {
        double value;
        int redX, redY, blueX, blueY;
    };
    // Value 50: dial angle 180, upright. Value 80: dial angle 270, a quarter
    // turn clockwise, so the top faces right.
    for (const Case& c : {Case{50, 100, 60, 100, 140}, Case{80, 140, 100, 60, 100}}) {
        // The sample points lie 40 px from the centre, well away from the seam between the two
        // colours, where smoothing would mix them.
        knob->m_value = c.value;
        Canvas canvas(200, 200);
        knob->Draw(canvas.g.get());
        EXPECT_TRUE(canvas.Is(c.redX, c.redY, 0xFFFF0000, 40)) << c.value;
        EXPECT_TRUE(canvas.Is(c.blueX, c.blueY, 0xFF0000FF, 40)) << c.value;
        if (c.value == 80) {
            EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-knob-picture"));
        }
    }
    // SetStyle drops the user's picture, and style 3 of the plain knob has neither vector parts
    // nor a strip to put in its place.
    knob->SetStyle(3);
    Canvas nothing(200, 200);
    knob->Draw(nothing.g.get());
    EXPECT_TRUE(InkOf(nothing).Empty()) << "style 3 draws nothing";

    // The picture knob without a picture draws its plain fill.
    auto* plain = gauge.Add(new GMbImageKnob());
    plain->m_fill.m_fillType = 0;
    plain->m_fill.m_color1 = 0xFF00FF00;
    // Writing the style directly avoids loading a strip, so the fill keeps no picture and its
    // solid colour is what gets drawn.
    plain->m_style = 20;
    Canvas fill(200, 200);
    plain->Draw(fill.g.get());
    EXPECT_TRUE(fill.Is(100, 100, 0xFF00FF00, 10));
}

// Follows a knob through the engine: building, hit regions, turning a pointer position into a
// value, damped steps towards a target, and switching interaction off. Build comes before the
// first region query and again after the interactive state changes.
TEST(Knobs, PointerAndDampingThroughTheDisplayEngine)
{
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    display.m_root = model_test::RootWithLayer(&layer);
    display.m_width = display.m_height = 200;
    auto* knob = new GMbKnob();
    knob->SetDamping(50);
    display.m_root->AddMember(layer, knob);
    display.Build();
    const CString name = knob->m_uniqueName;
    ASSERT_EQ(knob->m_state, MEMBER_STATE_KNOB);

    // The hit region is the body: the press lands on the knob.
    CRootDisplayMouseMap regions = display.GetMouseRegions();
    ASSERT_EQ(regions.count(name), 1u);
    EXPECT_EQ(regions.at(name)->m_state, MEMBER_STATE_KNOB);
    // The body's radius is 35 x 2 = 70 px, so a point 60 px right of the centre hits it and one 90
    // px away misses.
    EXPECT_TRUE(regions.at(name)->m_region->IsVisible(Gdiplus::PointF(160, 100)));
    EXPECT_FALSE(regions.at(name)->m_region->IsVisible(Gdiplus::PointF(190, 100)));
    // The map holds raw pointers that the caller must free; this also has to happen before the map
    // variable is assigned again below.
    CRootDisplay::FreeMouseRegions(regions);

    // Right of the centre is dial angle 270.
    EXPECT_NEAR(display.ValuesFromPoints({{name, Gdiplus::Point(170, 100)}}).at(name), 80, 1e-5);
    GMember* live = display.FindLiveMember(name);
    ASSERT_NE(live, nullptr);
    // With a damping of 50 the value moves at most 50 per step: from 0 to 50 here, then to 100 on
    // the next step. The second call passes no new target, so the engine must remember the one
    // still pending.
    EXPECT_FALSE(display.StepValues({{name, 100}}));
    EXPECT_NEAR(live->GetValue(), 50, 1e-9);
    EXPECT_FALSE(display.StepValues({}));
    EXPECT_NEAR(live->GetValue(), 100, 1e-9);

    // The mapping mode: quarters with the gap split between the ends.
    auto* own = static_cast<GMbKnob*>(live);
    own->m_mappingMode = 1;
    // The point is 90 px left of and 20 px above the centre, at a dial angle of about 102.5. Read
    // linearly that is (102.5 - 30) / 3, about 24.2; mode 1 gives exactly 25. The point lies about
    // 92 px out, beyond the 70 px body, so a value is still found when the pointer has left the
    // knob.
    EXPECT_NEAR(display.ValuesFromPoints({{name, Gdiplus::Point(10, 80)}}).at(name), 25, 1e-9);
    own->m_mappingMode = -1;
    const double linear = display.ValuesFromPoints({{name, Gdiplus::Point(10, 80)}}).at(name);
    EXPECT_GT(linear, 20);
    EXPECT_LT(linear, 25);

    // Display only: no region, no values.
    EXPECT_EQ(own->SetInteractive(false), MEMBER_STATE_DISPLAY);
    // The same live knob is used again after this second Build, so Build must keep the element
    // alive.
    display.Build();
    regions = display.GetMouseRegions();
    EXPECT_EQ(regions.count(name), 0u);
    EXPECT_TRUE(display.ValuesFromPoints({{name, Gdiplus::Point(170, 100)}}).empty());
    CRootDisplay::FreeMouseRegions(regions);
    EXPECT_EQ(own->SetInteractive(true), MEMBER_STATE_KNOB);
}

// A preset of a vector style sets the style and the colours of the parts; a preset of a picture
// style selects the strip. The single strip registered here serves both classes, as style 7 of the
// plain knob and style 3 of the picture knob.
TEST(Knobs, Presets)
{
    StripResources strips{IDB_KNOB_STRIP_POINTER_BAR};
    GMbKnob knob;
    knob.ApplyPreset(1);
    EXPECT_EQ(knob.m_style, 1);
    EXPECT_EQ(knob.m_handle.m_fill.m_fillType, 7);
    EXPECT_EQ(knob.m_handle.m_fill.m_color1, 0xFFB9B9B9u);
    EXPECT_EQ(knob.m_inner.m_fill.m_color2, 0xFF0485C6u);
    EXPECT_EQ(knob.m_body.m_border.m_width, 0.2f);
    EXPECT_EQ(knob.m_body.m_border.m_color, 0xFF000000u);
    EXPECT_EQ(knob.m_body.m_fill.m_color1, 0xFF1B3B6Au);
    knob.ApplyPreset(2);
    // Border style 5 means no border, as on the inner disc.
    EXPECT_EQ(knob.m_body.m_border.m_style, 5);
    EXPECT_EQ(knob.m_body.m_fill.m_fillType, 5);

    // Preset 7 is picture style 7 and leaves the colours.
    GArchive parts;
    parts.m_storing = 1;
    knob.m_body.Serialize(parts);
    knob.m_handle.Serialize(parts);
    knob.ApplyPreset(7);
    EXPECT_EQ(knob.m_style, 7);
    EXPECT_EQ(knob.m_fill.m_pictureFlag, 1);
    GArchive after;
    after.m_storing = 1;
    knob.m_body.Serialize(after);
    knob.m_handle.Serialize(after);
    EXPECT_EQ(after.m_bytes, parts.m_bytes);

    GMbImageKnob image;
    image.ApplyPreset(3);
    EXPECT_EQ(image.m_style, 3);
    EXPECT_EQ(image.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(image.GetPresetCount(), 16);
    EXPECT_EQ(image.GetStyleCount(), 17);
    EXPECT_EQ(image.m_size, 45);
    EXPECT_EQ(image.m_fill.m_pictureFlag, 1);
    GMbImageKnob fresh;
    EXPECT_EQ(fresh.m_fill.m_pictureFlag, 0) << "a new picture knob loads nothing";
    EXPECT_EQ(fresh.m_typeId, GT_IMAGE_KNOB);
}

// Fixes the stored order: the member base, the settings, then body, handle and inner disc, then
// the size as a double and the mapping mode as a 32-bit integer. The handle comes before the inner
// disc, and changing this order would break blocks already stored. The fields get unusual values
// so that a swapped or skipped one shows.
TEST(Knobs, ByteBlock)
{
    GMbKnob knob;
    knob.m_size = 30;
    knob.m_mappingMode = 3;
    knob.m_value = 12;
    knob.m_handle.m_width = 4;
    knob.m_inner.m_radius = 2.5;
    GArchive expected;
    expected.m_storing = 1;
    knob.GMember::Serialize(expected);
    knob.SerializeSettings(expected);
    knob.m_body.Serialize(expected);
    knob.m_handle.Serialize(expected);
    knob.m_inner.Serialize(expected);
    Append(expected.m_bytes, 30.0);
    Append<int32_t>(expected.m_bytes, 3);
    const std::vector<uint8_t> bytes = Store(knob);
    EXPECT_EQ(bytes, expected.m_bytes);
    EXPECT_EQ(bytes[4], 2) << "version word 2";

    // The block of a plain knob is loaded into a picture knob: the settings come over, but the
    // object keeps its own type id. Only after that id is set to the plain knob's does storing
    // give the same bytes again.
    GMbImageKnob back;
    Load(back, bytes);
    EXPECT_EQ(back.m_typeId, GT_IMAGE_KNOB);
    EXPECT_EQ(back.m_mappingMode, 3);
    EXPECT_EQ(back.m_handle.m_width, 4);
    EXPECT_EQ(back.m_inner.m_radius, 2.5);
    back.m_typeId = GT_KNOB;
    EXPECT_EQ(Store(back), bytes);

    // A version-1 block has no mapping mode.
    std::vector<uint8_t> v1(bytes.begin(), bytes.end() - 4);
    v1[4] = 1;
    GMbKnob old;
    Load(old, v1);
    EXPECT_EQ(old.m_mappingMode, -1);
    EXPECT_EQ(old.m_size, 30);

    GMbKnob target;
    // Differs from the 30 in the block, so a truncated block that was partly taken over would
    // show.
    target.m_size = 11;
    ExpectCutsChangeNothing(target, bytes, 3);
}

// A clone keeps the class, the stored state and the knob's own layer pointer, but has its own
// picture. Assignment likewise carries the settings over, while the parts of the target get no
// layer.
TEST(Knobs, ClonesAreDeep)
{
    StripResources strips{IDB_KNOB_STRIP_ALLOY_RED};
    Gauge gauge;
    auto* knob = gauge.Add(new GMbImageKnob());
    knob->SetStyle(4);
    knob->m_body.m_fill.m_color1 = 0xFF010203;
    knob->m_handle.m_length = 9;
    knob->m_mappingMode = 2;
    std::unique_ptr<GMbKnob> copy(knob->Clone());
    ASSERT_NE(dynamic_cast<GMbImageKnob*>(copy.get()), nullptr);
    EXPECT_EQ(Store(*copy), Store(*knob));
    EXPECT_EQ(copy->m_layer, knob->m_layer);
    // Style -1 has no strip, so the source drops its picture; the copy would lose its frames too
    // if both shared one.
    knob->SetStyle(-1);
    EXPECT_EQ(copy->m_fill.m_picture.GetFrameCount(), 4) << "the copy's strip is its own";

    GMbKnob assigned;
    assigned = *copy;
    EXPECT_EQ(assigned.m_handle.m_length, 9);
    EXPECT_EQ(assigned.m_body.m_layer, nullptr);
    EXPECT_EQ(assigned.m_mappingMode, 2);
}

TEST(Knobs, ContactSheet)
{
    // Every vector style with each preset, the part outlines, and the
    // built-in film strips of the picture knob, for a person to look at.
    Canvas canvas(8 * 90, 4 * 90);
    canvas.g->Clear(Gdiplus::Color(0xFFFFFFFF));
    std::vector<painter_test::SheetCell> cells;
    for (int i = 0; i < 32; ++i) {
        cells.push_back({Gdiplus::Rect(i % 8 * 90, i / 8 * 90, 90, 90),
                         i < 9     ? "knob style " + std::to_string(i / 3) + " preset " + std::to_string(i % 3)
                         : i >= 16 ? "picture knob style " + std::to_string(i - 16)
                                   : "part style " + std::to_string(i - 8)});
        auto* layer = new GGroupLayerEx();
        // No root lays this layer out, so its pixel rectangle is set by hand to the cell's 90 x 90
        // square.
        layer->m_pixelRect = Gdiplus::RectF(float(i % 8 * 90), float(i / 8 * 90), 90, 90);
        if (i < 9) {
            auto* knob = new GMbKnob();
            // The preset has to come first because it also sets the style; SetStyle then puts the
            // wanted shape under the preset's colours. Cell 5, for example, is style 1 with the
            // colours of preset 2.
            knob->ApplyPreset(i % 3);
            knob->SetStyle(i / 3);
            knob->m_value = 20.0 * (i % 5);
            layer->AppendChild(knob);
            knob->Draw(canvas.g.get());
        } else if (i >= 16) {
            auto* knob = new GMbImageKnob();
            knob->SetStyle(i - 16);
            // Spreads the sixteen strips over the range in steps of 6.25, from 0 to 93.75, so the
            // sheet shows different positions.
            knob->m_value = 6.25 * (i - 16);
            layer->AppendChild(knob);
            knob->Draw(canvas.g.get());
        } else {
            auto* part = new GMbKnobBg();
            // At 0.9 px per grid unit this is 36 px, which leaves a margin of 9 px inside the
            // cell.
            part->m_radius = 40;
            part->SetStyle(i - 9 + 1);
            part->m_fill.m_fillType = 1;
            part->m_fill.m_color1 = 0xFFE0E0E0;
            part->m_fill.m_color2 = 0xFF505050;
            layer->AppendChild(part);
            part->Draw(canvas.g.get());
        }
        // The layer owns the element appended to it, so this frees both.
        delete layer;
    }
    // Each cell must hold some ink and differ from the others, which catches a style that draws
    // nothing or falls back to another one's look.
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*canvas.bitmap, cells, 0xFFFFFFFF));
    EXPECT_TRUE(WriteBitmapPng(*canvas.bitmap, "model-knobs"));
}
