// Turned and scaled images composited by the drawing layer itself: the vector
// code equals the plain arithmetic exactly, the result stays within two
// levels of Cairo's bilinear filter, clips (the graphics' own and a device
// clip) cut it without changing a pixel inside, and every draw it does not
// take is left to Cairo untouched.

#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/ImageTransform.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace Gdiplus;
using Gdiplus::detail::PixelsArgb;

namespace {

// Returns a view of the bitmap's own memory, not a copy, so it must not outlive the surface. The
// flush finishes pending Cairo drawing before the memory is touched. Cairo gives the stride in
// bytes; dividing by 4 makes it count 32-bit pixels. Code that writes through the view has to mark
// the surface dirty afterwards.
PixelsArgb PixelsOf(Bitmap& b)
{
    cairo_surface_t* s = b.InternalSurface();
    cairo_surface_flush(s);
    PixelsArgb p;
    p.data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    p.stride = cairo_image_surface_get_stride(s) / 4;
    return p;
}

// Premultiplied noise with a clear frame of two pixels.
void FillNoise(Bitmap& b, std::mt19937& random, bool frame)
{
    // The random numbers are drawn for edge pixels too, before the frame clears them. With a fixed
    // seed the whole sequence repeats from run to run.
    PixelsArgb p = PixelsOf(b);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const bool edge = x < 2 || y < 2 || x >= p.width - 2 || y >= p.height - 2;
            // About a quarter of the pixels are forced opaque, so full coverage is met often as
            // well as partial alpha.
            uint32_t a = random() % 4 == 0 ? 255 : random() % 256;
            if (frame && edge)
                a = 0;
            // No channel may exceed alpha in premultiplied data, so each is taken from 0 to a.
            // With a = 0 the modulus is 1 and all three become 0.
            const uint32_t r = random() % (a + 1), g = random() % (a + 1), bl = random() % (a + 1);
            p.data[y * p.stride + x] = (a << 24) | (r << 16) | (g << 8) | bl;
        }
    // Tells Cairo that the memory changed behind its back, so that it does not go on using
    // anything it cached.
    cairo_surface_mark_dirty(b.InternalSurface());
}

// A needle-like stamp: a gradient wedge with smooth edges in a clear frame.
std::unique_ptr<Bitmap> Stamp(int w = 26, int h = 90)
{
    auto b = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    Graphics g(b.get());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    LinearGradientBrush brush(PointF(0, 0), PointF(REAL(w), 0), Color(0xFFFFFFFF), Color(0xFFE02010));
    // At the default 26x90 the tip is at (13, 4.3) and the base runs from x = 5.4 to 20.8 at y =
    // 85.4. The fractional corners give partly covered edge pixels, and the margin leaves the
    // border clear, which the check below confirms.
    PointF wedge[3] = {PointF(REAL(w) / 2, 4.3f), PointF(REAL(w) - 5.2f, REAL(h) - 4.6f), PointF(5.4f, REAL(h) - 4.6f)};
    g.FillPolygon(&brush, wedge, 3);
    Pen pen(Color(0x80000000), 1.0f);
    g.DrawPolygon(&pen, wedge, 3);
    EXPECT_TRUE(detail::HasClearFrame(PixelsOf(*b)));
    return b;
}

// Returns the largest difference in any channel and, if asked, the number of pixels that are off
// by more than one level. The loops take their size from `a`, so `b` must be at least as large.
int MaxDifference(Bitmap& a, Bitmap& b, int* over1 = nullptr)
{
    PixelsArgb p = PixelsOf(a), q = PixelsOf(b);
    int worst = 0;
    if (over1)
        *over1 = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t u = p.data[y * p.stride + x], v = q.data[y * q.stride + x];
            int d = 0;
            // Both bytes become int before the subtraction; unsigned values would wrap round when
            // the second is larger.
            for (int s = 0; s < 32; s += 8)
                d = std::max(d, std::abs(int((u >> s) & 255) - int((v >> s) & 255)));
            worst = std::max(worst, d);
            if (over1 && d > 1)
                ++*over1;
        }
    return worst;
}

// The image turned by `angle` about (cx, cy), its top left at (x, y).
void DrawTurned(Graphics& g, Image* image, float angle, float cx, float cy, float x, float y)
{
    Matrix turn;
    turn.RotateAt(angle, PointF(cx, cy));
    g.SetTransform(&turn);
    // The size is passed explicitly so that one image pixel covers one unit and the matrix adds
    // nothing but the turn.
    g.DrawImage(image, x, y, REAL(image->GetWidth()), REAL(image->GetHeight()));
    g.ResetTransform();
}

// A canvas of size x size filled with a grey, for drawing onto.
std::unique_ptr<Bitmap> Ground(int size = 120)
{
    auto b = std::make_unique<Bitmap>(size, size, PixelFormat32bppPARGB);
    Graphics g(b.get());
    g.Clear(Color(0xFF6A7480));
    return b;
}

// Sets direct drawing for one scope and turns it on again at the end, also when a failed assertion
// leaves the test early. The destructor sets it to on rather than to the earlier value, so an
// inner scope would end the effect of an outer one.
struct DirectDrawing {
    explicit DirectDrawing(bool on) { detail::SetDirectImageDrawing(on); }
    ~DirectDrawing() { detail::SetDirectImageDrawing(true); }
};

} // namespace

TEST(DirectImages, VectorCodeEqualsThePlainArithmeticExactly)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        Bitmap image(5 + int(random() % 60), 5 + int(random() % 60), PixelFormat32bppPARGB);
        FillNoise(image, random, true);
        Bitmap a(90, 70, PixelFormat32bppPARGB), b(90, 70, PixelFormat32bppPARGB);
        FillNoise(a, random, false);
        {
            // Copying instead of blending gives `b` the same pixels as `a`, including those that
            // are not opaque, so any later difference comes from the compositing.
            Graphics g(&b);
            g.SetCompositingMode(CompositingModeSourceCopy);
            g.DrawImage(&a, 0, 0);
        }
        const double angle = (random() % 36000) / 100.0 * 3.14159265358979 / 180;
        const double scale = 0.5 + (random() % 150) / 100.0;
        // The matrix leads from device to source, so it holds the inverse scale: at angle 0 and
        // scale 2, c is 0.5 and a step of one device pixel moves half a pixel in the image.
        const double c = std::cos(angle) / scale, s = std::sin(angle) / scale;
        const detail::SourceFromDevice m{c, -s, s, c, -20.0 + random() % 40, -10.0 + random() % 40};
        // Both calls cover the full 90x70 target, one on each copy of the same background.
        ASSERT_TRUE(detail::CompositeBilinearOver(PixelsOf(image), m, PixelsOf(a), 0, 0, 90, 70));
        ASSERT_TRUE(detail::CompositeBilinearOverReference(PixelsOf(image), m, PixelsOf(b), 0, 0, 90, 70));
        ASSERT_EQ(MaxDifference(a, b), 0) << "round " << round;
    }
}

TEST(DirectImages, TurnedStampsStayWithinTwoLevelsOfCairo)
{
    std::unique_ptr<Bitmap> stamp = Stamp();
    for (SmoothingMode smoothing : {SmoothingModeDefault, SmoothingModeHighQuality}) {
        // The angles just off 0 and 90 degrees are nearly aligned with the pixel grid but are
        // still real turns.
        for (float angle : {0.0001f, 17.0f, 45.0f, 90.0001f, 133.7f, 200.25f, 301.0f}) {
            std::unique_ptr<Bitmap> direct = Ground(), cairo = Ground();
            for (auto [target, on] : {std::pair{direct.get(), true}, std::pair{cairo.get(), false}}) {
                // Declared before the graphics, so it is destroyed after it and the setting holds
                // for the whole life of the graphics.
                DirectDrawing mode(on);
                Graphics g(target);
                g.SetSmoothingMode(smoothing);
                DrawTurned(g, stamp.get(), angle, 60.3f, 61.7f, 47.3f, 8.1f);
            }
            int over1 = 0;
            EXPECT_LE(MaxDifference(*direct, *cairo, &over1), 2) << angle;
            // At most 12 of the 120 * 120 = 14400 pixels may be two levels off; the rest must be
            // within one.
            EXPECT_LE(over1, 12) << angle;
        }
    }
}

TEST(DirectImages, ClipsCutWithoutChangingAPixelInside)
{
    std::unique_ptr<Bitmap> stamp = Stamp();
    // The unclipped draw is what every clipped one is measured against, inside the area.
    std::unique_ptr<Bitmap> whole = Ground();
    {
        Graphics g(whole.get());
        DrawTurned(g, stamp.get(), 33.0f, 60, 60, 47, 8);
    }
    const Rect area(40, 20, 35, 50);
    struct Case {
        const char* what;
        std::function<void(Graphics&)> clip;
    };
    const Case cases[] = {
        {"clip", [&](Graphics& g) { g.SetClip(area); }},
        {"device clip", [&](Graphics& g) { g.InternalSetDeviceClip(&area); }},
        {"device clip, reset clip inside", [&](Graphics& g) {
             // The device clip must survive both calls: a wider user clip must not extend it, and
             // ResetClip must not remove it.
             g.InternalSetDeviceClip(&area);
             g.SetClip(Rect(0, 0, 120, 120));
             g.ResetClip();
         }},
    };
    for (const Case& c : cases) {
        // The same clips are also run through Cairo, so both paths have to cut at the same edges.
        for (bool on : {true, false}) {
            std::unique_ptr<Bitmap> cut = Ground();
            {
                DirectDrawing mode(on);
                Graphics g(cut.get());
                c.clip(g);
                DrawTurned(g, stamp.get(), 33.0f, 60, 60, 47, 8);
            }
            std::unique_ptr<Bitmap> ground = Ground();
            // Three views are compared: the clipped result, the unclipped draw, and a fresh ground
            // showing what untouched pixels look like.
            PixelsArgb p = PixelsOf(*cut), w = PixelsOf(*whole), e = PixelsOf(*ground);
            int inside = 0, outside = 0, worstInside = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    const uint32_t v = p.data[y * p.stride + x];
                    if (area.Contains(x, y)) {
                        const uint32_t u = w.data[y * w.stride + x];
                        // Counts pixels that differ from the bare ground. Without it, a draw that
                        // did nothing would meet the check that nothing changed outside.
                        inside += v != e.data[y * e.stride + x];
                        for (int s = 0; s < 32; s += 8)
                            worstInside = std::max(worstInside, std::abs(int((u >> s) & 255) - int((v >> s) & 255)));
                    } else {
                        // The clip edges lie on whole pixels, so there is no partly covered border
                        // and not one pixel out here may change.
                        outside += v != e.data[y * e.stride + x];
                    }
                }
            EXPECT_GT(inside, 100) << c.what;
            EXPECT_EQ(outside, 0) << c.what << (on ? " direct" : " cairo");
            // Cairo's own arithmetic differs a little under a clip.
            EXPECT_LE(worstInside, on ? 0 : 2) << c.what << (on ? " direct" : " cairo");
        }
    }
}

TEST(DirectImages, DrawsItDoesNotTakeAreLeftToCairo)
{
    std::mt19937 random(99);
    Bitmap noFrame(30, 40, PixelFormat32bppPARGB);
    // Noise right up to the border leaves this image without the clear frame that direct drawing
    // asks for.
    FillNoise(noFrame, random, false);
    std::unique_ptr<Bitmap> stamp = Stamp();
    struct Case {
        const char* what;
        Image* image;
        std::function<void(Graphics&)> state;
    };
    const Case cases[] = {
        {"an image without a clear frame", &noFrame, [](Graphics&) {}},
        {"high-quality interpolation", stamp.get(),
         [](Graphics& g) { g.SetInterpolationMode(InterpolationModeHighQuality); }},
        {"copying instead of blending", stamp.get(),
         [](Graphics& g) { g.SetCompositingMode(CompositingModeSourceCopy); }},
        {"a clip of any other shape", stamp.get(), [](Graphics& g) {
             // An ellipse cannot be expressed as a rectangle of pixels, unlike the clips in the
             // test above.
             GraphicsPath round;
             round.AddEllipse(20, 20, 80, 80);
             g.SetClip(&round);
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Bitmap> direct = Ground(), cairo = Ground();
        for (auto [target, on] : {std::pair{direct.get(), true}, std::pair{cairo.get(), false}}) {
            DirectDrawing mode(on);
            Graphics g(target);
            c.state(g);
            DrawTurned(g, c.image, 21.0f, 60, 60, 45, 12);
        }
        // The match must be exact. If the direct path had taken one of these draws, small
        // differences from Cairo's filter could show up here.
        EXPECT_EQ(MaxDifference(*direct, *cairo), 0) << c.what;
    }
}

// An image kept unchanged is sampled only where its outline says anything can
// show; every pixel must still come out as the plain draw gives it, whatever
// the shape of the ink (a thin wedge, a disc, scattered specks, one pixel),
// the turn and the scale, and a write through the image takes the outline
// back.
TEST(DirectImages, KeptImagesDrawTheSamePixelsFromTheirOutline)
{
    std::mt19937 random(4321);
    auto shape = [&](int kind, Bitmap& image) {
        PixelsArgb p = PixelsOf(image);
        // The sides range from 6 to 75. At 6 the radius is 3 - 3 = 0 and the disc has no ink at
        // all, so an entirely empty image can occur as well.
        const double cx = p.width / 2.0, cy = p.height / 2.0, r = std::min(p.width, p.height) / 2.0 - 3;
        // Staying two pixels away from every side keeps the frame clear, as a new bitmap of this
        // format starts transparent.
        for (int y = 2; y < p.height - 2; ++y)
            for (int x = 2; x < p.width - 2; ++x) {
                // Measured from the pixel's centre, not its corner, to the middle of the image.
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                bool ink = false;
                switch (kind) {
                case 0: ink = std::fabs(dx) < (y - 2) * 0.12 + 0.3; break;   // wedge
                case 1: ink = dx * dx + dy * dy < r * r; break;               // disc
                case 2: ink = random() % 23 == 0; break;                      // specks
                default: ink = x == p.width / 2 && y == p.height / 3; break;  // one pixel
                }
                if (ink) {
                    // Alpha is at least 1, so every ink pixel really counts as ink; the colour
                    // values stay within alpha as premultiplied data requires.
                    const uint32_t a = random() % 3 == 0 ? 255 : 1 + random() % 255;
                    p.data[y * p.stride + x] = (a << 24) | ((random() % (a + 1)) << 8) | (random() % (a + 1));
                }
            }
        cairo_surface_mark_dirty(image.InternalSurface());
    };
    for (int round = 0; round < 48; ++round) {
        // The shape changes every round and the scale rule every four, so in 48 rounds each shape
        // comes up six times scaled and six times at its own size.
        const int kind = round % 4;
        Bitmap image(6 + int(random() % 70), 6 + int(random() % 70), PixelFormat32bppPARGB);
        shape(kind, image);
        // The outline is asked for after this call, once the shape is complete; pixels written
        // later would not be in it.
        image.InternalKeepPixels();
        ASSERT_NE(image.InternalInkOutline(), nullptr);
        Bitmap a(110, 90, PixelFormat32bppPARGB), b(110, 90, PixelFormat32bppPARGB);
        FillNoise(a, random, false);
        {
            Graphics g(&b);
            g.SetCompositingMode(CompositingModeSourceCopy);
            g.DrawImage(&a, 0, 0);
        }
        const double angle = (random() % 36000) / 100.0 * 3.14159265358979 / 180;
        // From a fifth up to five times the size.
        const double scale = round % 8 < 4 ? 0.2 + (random() % 480) / 100.0 : 1.0;
        const double c = std::cos(angle) / scale, s = std::sin(angle) / scale;
        const detail::SourceFromDevice m{c, -s, s, c, -20.0 + random() % 40, -10.0 + random() % 40};
        // The first call may skip what the outline rules out, the second has no outline and
        // samples everywhere. Equal results show that nothing visible was skipped.
        ASSERT_TRUE(
            detail::CompositeBilinearOver(PixelsOf(image), m, PixelsOf(a), 0, 0, 110, 90, image.InternalInkOutline()));
        ASSERT_TRUE(detail::CompositeBilinearOver(PixelsOf(image), m, PixelsOf(b), 0, 0, 110, 90));
        ASSERT_EQ(MaxDifference(a, b), 0) << "round " << round << " shape " << kind;
    }

    // Drawn through a graphics, after the kept image was written again: the
    // outline of the old pixels must not hide the new ones.
    std::unique_ptr<Bitmap> stamp = Stamp();
    // Kept before the rectangle is drawn, so that an outline of the bare wedge exists and can go
    // stale.
    stamp->InternalKeepPixels();
    {
        Graphics g(stamp.get());
        SolidBrush brush(Color(0xFF20C040));
        g.FillRectangle(&brush, 3, 60, 20, 20); // ink where the wedge left none
    }
    // Cloned after the rectangle was drawn, so it holds the new pixels. InternalKeepPixels is not
    // called on it, and its draw serves as the reference.
    std::unique_ptr<Bitmap> copy(static_cast<Bitmap*>(stamp->Clone()));
    std::unique_ptr<Bitmap> written = Ground(), rekept = Ground(), plain = Ground();
    auto draw = [](Bitmap* target, Bitmap* image) {
        Graphics g(target);
        DrawTurned(g, image, 131.0f, 60.3f, 61.7f, 47.3f, 8.1f);
    };
    // This draw has to come before the second InternalKeepPixels, because it tests the state right
    // after the write; the draw into `rekept` then tests the renewed outline.
    draw(written.get(), stamp.get());
    draw(plain.get(), copy.get());
    stamp->InternalKeepPixels();
    draw(rekept.get(), stamp.get());
    EXPECT_EQ(MaxDifference(*written, *plain), 0);
    EXPECT_EQ(MaxDifference(*rekept, *plain), 0);
}

// Pixels whose centres lie strictly inside a covered disc keep what they
// had; every other pixel is what the draw without the disc gives.
TEST(DirectImages, CoveredDiscIsLeftAloneAndNothingElseChanges)
{
    struct Case {
        const char* what;
        detail::CoveredDisc disc;
    };
    // The rim itself is not covered. With centre (45.5, 35.5) and radius 3, the pixel at x = 48
    // has its centre at 48.5, and 3 * 3 < 3 * 3 is false, so it is still drawn.
    const Case cases[] = {
        {"on a pixel corner", {45, 35, 12}},
        {"off the grid", {40.3, 30.7, 9.5}},
        {"through pixel centres", {45.5, 35.5, 3}},
        {"partly off the surface", {-3, 20, 15}},
        {"larger than everything", {50, 40, 500}},
        {"not a number", {std::nan(""), 20, 10}},
    };
    std::mt19937 random(99);
    Bitmap image(61, 57, PixelFormat32bppPARGB);
    FillNoise(image, random, true);
    for (const Case& c : cases) {
        for (bool reference : {false, true}) {
            // Kept aside unchanged, since it shows what covered pixels must still hold after the
            // draw.
            Bitmap ground(90, 70, PixelFormat32bppPARGB);
            FillNoise(ground, random, false);
            Bitmap a(90, 70, PixelFormat32bppPARGB), b(90, 70, PixelFormat32bppPARGB);
            for (Bitmap* copy : {&a, &b}) {
                Graphics g(copy);
                g.SetCompositingMode(CompositingModeSourceCopy);
                g.DrawImage(&ground, 0, 0);
            }
            const double angle = 0.7, cs = std::cos(angle), sn = std::sin(angle);
            const detail::SourceFromDevice m{cs, -sn, sn, cs, 5.3, -20.1};
            // Default arguments do not apply when calling through a function pointer, so the
            // outline and the disc are passed explicitly in both calls below.
            auto draw = reference ? detail::CompositeBilinearOverReference : detail::CompositeBilinearOver;
            ASSERT_TRUE(draw(PixelsOf(image), m, PixelsOf(a), 0, 0, 90, 70, nullptr, &c.disc));
            ASSERT_TRUE(draw(PixelsOf(image), m, PixelsOf(b), 0, 0, 90, 70, nullptr, nullptr));
            const PixelsArgb pa = PixelsOf(a), pb = PixelsOf(b), pg = PixelsOf(ground);
            int wrong = 0, kept = 0;
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 90; ++x) {
                    const double dx = x + 0.5 - c.disc.cx, dy = y + 0.5 - c.disc.cy;
                    // With a centre that is not a number this comparison is false everywhere, so
                    // such a disc covers nothing and the draw must equal the one without it.
                    const bool inside = dx * dx + dy * dy < c.disc.r * c.disc.r;
                    const uint32_t got = pa.data[y * pa.stride + x];
                    const uint32_t want = inside ? pg.data[y * pg.stride + x] : pb.data[y * pb.stride + x];
                    wrong += got != want;
                    kept += inside;
                }
            EXPECT_EQ(wrong, 0) << c.what << (reference ? " (reference)" : "");
            // The other discs must cover at least one pixel, or the comparison would pass without
            // testing the cover; the one that is not a number keeps none.
            if (std::isfinite(c.disc.cx)) {
                EXPECT_GT(kept, 0) << c.what;
            }
        }
    }
}
