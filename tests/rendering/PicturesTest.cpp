/*
 * Checks the picture helpers from the bottom up: holders that own or borrow an image, canvases
 * that pair a bitmap with its graphics, loading from resources and files, drawing, and small
 * colour, rectangle and clock functions. Most tests paint a bitmap in plain blocks, run one helper
 * and probe single pixels just inside and outside the expected area. What happens to the old
 * content on failure gets special attention, because it differs between helpers: some empty their
 * target and others leave it as it was.
 */
#include "rendering/Pictures.h"
#include "tests/support/TestFiles.h"

#include "PicturesTestSupport.h"
#include "platform/kernel/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace pictures_test;

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// ---- GPictureHolder -------------------------------------------------------------

TEST(PictureHolder, BorrowedImagesAreLetGoNeverDeleted)
{
    std::unique_ptr<Gdiplus::Bitmap> owner(NewBitmap(3, 3, kRed));
    GPictureHolder holder;
    holder.Borrow(owner.get());
    holder.Reset();
    EXPECT_EQ(holder.image, nullptr);
    EXPECT_EQ(holder.borrowed, 0);
    holder.Reset(); // again: nothing

    holder.Borrow(owner.get());
    holder.Attach(NewBitmap(2, 2));
    // Attach has to clear the flag along with the borrowed pointer. Left at 1, it would mark the
    // new bitmap as someone else's, and the holder would not delete it.
    EXPECT_EQ(holder.borrowed, 0);
    EXPECT_EQ(holder.image->GetWidth(), 2u);

    auto* borrowing = new GPictureHolder;
    borrowing->Borrow(owner.get());
    DeletePictureHolder(borrowing);
    EXPECT_EQ(PixelAt(owner.get(), 1, 1), kRed); // still alive (ASan checks)
    auto* owning = new GPictureHolder;
    owning->Attach(NewBitmap(2, 2));
    DeletePictureHolder(owning);
    DeletePictureHolder(nullptr);
}

TEST(PictureHolder, CreateBitmapGivesATransparentBitmap)
{
    GPictureHolder holder;
    holder.Attach(NewBitmap(2, 2, kRed));
    ASSERT_TRUE(holder.CreateBitmap(nullptr, 7, 5));
    EXPECT_EQ(holder.image->GetWidth(), 7u);
    EXPECT_EQ(holder.image->GetHeight(), 5u);
    EXPECT_EQ(PixelAt(holder.image, 3, 2), 0u);
    EXPECT_EQ(holder.borrowed, 0);

    std::unique_ptr<Gdiplus::Graphics> like(holder.CreateGraphics(Gdiplus::SmoothingModeHighQuality));
    ASSERT_NE(like, nullptr);
    EXPECT_EQ(like->GetSmoothingMode(), Gdiplus::SmoothingModeHighQuality);
    GPictureHolder other;
    EXPECT_TRUE(other.CreateBitmap(like.get(), 4, 4));

    // Unlike the loaders further down, a failed CreateBitmap does not keep the old image. 100000 x
    // 100000 pixels of 4 bytes come to 40 GB, far beyond a 32-bit size.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {100000, 100000}}) {
        EXPECT_FALSE(holder.CreateBitmap(nullptr, w, h)) << w << "x" << h;
        EXPECT_EQ(holder.image, nullptr);
    }
    EXPECT_EQ(holder.CreateGraphics(0), nullptr);
}

TEST(PictureHolder, CutFromTakesTheCellAtX)
{
    // Three 4-pixel cells: red, blue, green.
    GPictureHolder strip;
    strip.Attach(NewBitmap(12, 3, kRed));
    Paint(strip.image, 4, 0, 4, 3, kBlue);
    Paint(strip.image, 8, 0, 4, 3, 0xFF00FF00);
    GPictureHolder cell;
    // The second argument is a pixel offset, not a cell index, hence 2 * 4 = 8 for the third cell.
    ASSERT_TRUE(cell.CutFrom(strip, 2 * 4, 4, 3));
    EXPECT_EQ(cell.image->GetWidth(), 4u);
    EXPECT_EQ(PixelAt(cell.image, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(cell.image, 3, 2), 0xFF00FF00u);

    // Source and target are one holder, so the cut must be finished before the 12-pixel strip is
    // released.
    ASSERT_TRUE(strip.CutFrom(strip, 4, 4, 3)); // from itself
    EXPECT_EQ(strip.image->GetWidth(), 4u);
    EXPECT_EQ(PixelAt(strip.image, 2, 1), kBlue);

    GPictureHolder empty;
    // An empty strip is no error: the result is true with a transparent bitmap of the size asked
    // for, so true does not prove that pixels were copied.
    ASSERT_TRUE(cell.CutFrom(empty, 0, 5, 5));
    EXPECT_EQ(cell.image->GetWidth(), 5u);
    EXPECT_EQ(PixelAt(cell.image, 2, 2), 0u);
}

// ---- GCanvas -----------------------------------------------------------------

TEST(Canvas, CreateMakesATransparentBitmapWithItsGraphics)
{
    GCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 10, Gdiplus::SmoothingModeHighQuality, nullptr));
    EXPECT_EQ(canvas.bitmap->GetWidth(), 20u);
    EXPECT_EQ(canvas.graphics->GetSmoothingMode(), Gdiplus::SmoothingModeHighQuality);
    EXPECT_EQ(PixelAt(canvas.bitmap, 5, 5), 0u);

    GCanvas compatible;
    ASSERT_TRUE(compatible.Create(3, 3, 0, canvas.graphics));
    // A failed Create also drops the bitmap and graphics from the earlier successful call, so the
    // canvas cannot be drawn on after a false result.
    EXPECT_FALSE(compatible.Create(-3, 3, 0, canvas.graphics));
    EXPECT_TRUE(compatible.IsEmpty());
    EXPECT_EQ(compatible.graphics, nullptr);
    compatible.Free();
    compatible.Free();
}

TEST(Canvas, CopiesOfImagesAndParts)
{
    std::unique_ptr<Gdiplus::Bitmap> image(NewBitmap(10, 6, kRed));
    Paint(image.get(), 5, 0, 5, 6, kBlue);

    GCanvas copy;
    copy.CopyImage(image.get());
    ASSERT_FALSE(copy.IsEmpty());
    ASSERT_NE(copy.graphics, nullptr);
    EXPECT_NE(copy.bitmap, image.get());
    EXPECT_EQ(copy.bitmap->GetWidth(), 10u);
    EXPECT_EQ(copy.bitmap->GetPixelFormat(), image->GetPixelFormat());
    EXPECT_EQ(PixelAt(copy.bitmap, 7, 3), kBlue);
    copy.CopyImage(nullptr);
    EXPECT_TRUE(copy.IsEmpty());

    GCanvas drawn;
    ASSERT_TRUE(drawn.CreateFromImage(image.get()));
    EXPECT_EQ(drawn.bitmap->GetHeight(), 6u);
    EXPECT_EQ(PixelAt(drawn.bitmap, 0, 0), kRed);
    EXPECT_EQ(PixelAt(drawn.bitmap, 9, 5), kBlue);
    EXPECT_EQ(drawn.graphics->GetSmoothingMode(), Gdiplus::SmoothingModeHighQuality);
    EXPECT_FALSE(drawn.CreateFromImage(nullptr));
    EXPECT_TRUE(drawn.IsEmpty());

    // A canvas may be remade from its own bitmap.
    drawn.CreateFromImage(image.get());
    ASSERT_TRUE(drawn.CreateFromImage(drawn.bitmap));
    EXPECT_EQ(PixelAt(drawn.bitmap, 9, 5), kBlue);
    drawn.CopyImage(drawn.bitmap);
    ASSERT_FALSE(drawn.IsEmpty());
    EXPECT_EQ(PixelAt(drawn.bitmap, 0, 0), kRed);

    GCanvas whole;
    whole.CopyImage(image.get());
    GCanvas part;
    // Column 4 is the last red one, so column 1 of the part is column 5 of the image, the first
    // blue one. An offset wrong by one either way would change one of the two probes.
    ASSERT_TRUE(part.CreateFromPart(whole, 4, 1, 3, 2));
    EXPECT_EQ(part.bitmap->GetWidth(), 3u);
    EXPECT_EQ(PixelAt(part.bitmap, 0, 0), kRed);
    EXPECT_EQ(PixelAt(part.bitmap, 1, 1), kBlue);
    GCanvas empty;
    ASSERT_TRUE(part.CreateFromPart(empty, 0, 0, 4, 4));
    EXPECT_EQ(PixelAt(part.bitmap, 2, 2), 0u);
}

// ---- resources and files ----------------------------------------------------------

TEST(PngResource, LoadsEmbeddedBytesAndReportsMissingOrCorruptOnes)
{
    std::unique_ptr<Gdiplus::Bitmap> picture(NewBitmap(6, 4, kBlue));
    ScopedPngResource good(60201, PngBytes(*picture));
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I'};
    ScopedPngResource corrupt(60202, std::vector<uint8_t>(junk, junk + sizeof junk));
    ASSERT_TRUE(good.ok() && corrupt.ok());

    std::unique_ptr<Gdiplus::Bitmap> loaded(LoadPngResource(60201));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(loaded->GetWidth(), 6u);
    EXPECT_EQ(PixelAt(loaded.get(), 5, 3), kBlue);

    // Corrupt data is reported in three ways: LoadPngResource returns a bitmap with a failed
    // status, which the caller still has to delete, LoadPngResourceChecked returns null, and
    // LoadPngResourceInto returns false and keeps the holder's image.
    std::unique_ptr<Gdiplus::Bitmap> failed(LoadPngResource(60202));
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(failed->GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(LoadPngResourceChecked(60202), nullptr);

    // Windows resource ids have 16 bits. Cut down to that, 70000 would turn into 70000 - 65536 =
    // 4464 and could hit some other resource.
    for (int id : {60203, 0, -1, 70000})
        EXPECT_EQ(LoadPngResource(id), nullptr) << id;

    GPictureHolder holder;
    holder.Attach(NewBitmap(2, 2, kRed));
    Gdiplus::Image* before = holder.image;
    EXPECT_FALSE(LoadPngResourceInto(60202, holder));
    EXPECT_FALSE(LoadPngResourceInto(60203, holder));
    EXPECT_EQ(holder.image, before);
    EXPECT_TRUE(LoadPngResourceInto(60201, holder));
    EXPECT_EQ(holder.image->GetWidth(), 6u);
    EXPECT_EQ(holder.borrowed, 0);
}

TEST(ImageFile, LoadsAFileAndLeavesTheHolderAloneOnFailure)
{
    TempFolder folder;
    const std::string good = folder.File("good.png");
    const std::string bad = folder.File("bad.png");
    std::unique_ptr<Gdiplus::Bitmap> picture(NewBitmap(5, 3, kRed));
    const std::vector<uint8_t> png = PngBytes(*picture);
    FILE* f = std::fopen(good.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Half the file still carries the 8-byte PNG signature, so recognising the type is not enough
    // to notice the damage.
    std::fwrite(png.data(), 1, png.size() / 2, f); // truncated
    std::fclose(f);
    // Widens char by char, which is right for ASCII paths only.
    auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };

    GPictureHolder holder;
    holder.Attach(NewBitmap(2, 2, kBlue));
    Gdiplus::Image* before = holder.image;
    EXPECT_FALSE(LoadImageFile(nullptr, holder));
    EXPECT_FALSE(LoadImageFile(wide(folder.File("no-such-file.png")).c_str(), holder));
    EXPECT_FALSE(LoadImageFile(wide(bad).c_str(), holder));
    EXPECT_EQ(holder.image, before);
    ASSERT_TRUE(LoadImageFile(wide(good).c_str(), holder));
    EXPECT_EQ(holder.image->GetWidth(), 5u);
    EXPECT_EQ(holder.borrowed, 0);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

// ---- drawing images ---------------------------------------------------------------

TEST(DrawImages, NaturalSizeAndAlpha)
{
    GPictureHolder holder;
    holder.Attach(NewBitmap(4, 4, kRed));
    std::unique_ptr<Gdiplus::Bitmap> target(NewBitmap(20, 20));
    Gdiplus::Graphics g(target.get());
    GaugeV3::DrawImageNaturalSize(holder, &g, 2, 3);
    EXPECT_EQ(PixelAt(target.get(), 2, 3), kRed);
    EXPECT_EQ(PixelAt(target.get(), 5, 6), kRed);
    EXPECT_EQ(PixelAt(target.get(), 6, 6), 0u);
    g.TranslateTransform(10, 0); // in the current transform
    GaugeV3::DrawImageNaturalSize(holder, &g, 2, 3);
    EXPECT_EQ(PixelAt(target.get(), 12, 3), kRed);
    // Without the reset the draws below would land 10 pixels further right and both probes would
    // fail.
    g.ResetTransform();

    DrawImageWithAlpha(holder, &g, 2, 12, 0.5f);
    // Half of 255 is 127.5 and a quarter is 63.75, so the exact alpha depends on rounding; the
    // tolerance of 2 absorbs that.
    EXPECT_TRUE(ColourNear(PixelAt(target.get(), 3, 13), 0x80FF0000, 2));
    GCanvas canvas;
    canvas.CopyImage(holder.image);
    DrawImageWithAlpha(canvas, &g, 12, 12, 0.25f);
    EXPECT_TRUE(ColourNear(PixelAt(target.get(), 13, 13), 0x40FF0000, 2));

    GPictureHolder empty;
    GCanvas blank;
    GaugeV3::DrawImageNaturalSize(empty, &g, 0, 0);
    DrawImageWithAlpha(empty, &g, 0, 0, 1);
    DrawImageWithAlpha(blank, &g, 0, 0, 1);
    EXPECT_EQ(PixelAt(target.get(), 0, 0), 0u);
}

TEST(DrawImages, KeepAspectFitsAndCentres)
{
    // The scale is the smaller of 100 / 200 and 100 / 100, so the wide image becomes 100 x 50 with
    // (100 - 50) / 2 = 25 free pixels above and below. Probes stay 2 or 3 pixels away from the
    // edges at 25 and 75, where smooth scaling may blend red with the background.
    struct Row {
        int iw, ih;
        int inX, inY;   // inside the target
        int outX, outY; // outside it
    };
    // 200 x 100 into (0, 0, 100, 100) -> (0, 25, 100, 50); 100 x 200 -> (25, 0, 50, 100).
    const Row rows[] = {{200, 100, 50, 27, 50, 22}, {200, 100, 2, 72, 50, 77}, {100, 200, 27, 50, 22, 50},
                        {100, 200, 72, 2, 77, 50}};
    for (const Row& r : rows) {
        std::unique_ptr<Gdiplus::Bitmap> image(NewBitmap(r.iw, r.ih, kRed));
        std::unique_ptr<Gdiplus::Bitmap> target(NewBitmap(100, 100));
        Gdiplus::Graphics g(target.get());
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        DrawImageKeepAspect(0, 0, 100, 100, &g, image.get());
        EXPECT_TRUE(ColourNear(PixelAt(target.get(), r.inX, r.inY), kRed, 2)) << r.iw << " " << r.inX;
        EXPECT_EQ(PixelAt(target.get(), r.outX, r.outY), 0u) << r.iw << " " << r.outX;
        EXPECT_EQ(g.GetSmoothingMode(), Gdiplus::SmoothingModeAntiAlias);
        // The smoothing mode is still the caller's, but this one is not: the test does not set it,
        // so the draw leaves its own interpolation mode on the graphics.
        EXPECT_EQ(g.GetInterpolationMode(), Gdiplus::InterpolationModeHighQuality);
    }
}

// ---- colour, rectangles, clock -------------------------------------------------------

TEST(ColourHelpers, InterpolateColor)
{
    struct Row {
        ARGB a, b;
        double t, alpha;
        ARGB expected;
    };
    // Channels are cut off, not rounded: at t = 0.25 red is 191.25, giving 0xBF, and blue 63.75,
    // giving 0x3F. An alpha of -1 keeps the interpolated alpha. A NaN must be handled before the
    // conversion to an integer, which C++ leaves undefined for it.
    const Row rows[] = {
        {0xFF000000, 0xFFFFFFFF, 0.5, -1.0, 0xFF7F7F7F},
        {0xFF000000, 0xFFFFFFFF, 0.5, 0.5, 0x7F7F7F7F},
        {0x10203040, 0xF0E0D0C0, 0.0, -1.0, 0x10203040},
        {0x10203040, 0xF0E0D0C0, 1.0, -1.0, 0xF0E0D0C0},
        {0xFFFF0000, 0xFF0000FF, 0.25, 1.0, 0xFFBF003F},
        {0xFF000000, 0xFF0A0A0A, 2.0, -1.0, 0xFF141414},  // beyond b, still masked to 8 bits
        {0xFF000000, 0xFFFFFFFF, std::nan(""), -1.0, 0x00000000},
    };
    for (const Row& r : rows)
        EXPECT_EQ(InterpolateColor(r.a, r.b, r.t, r.alpha), r.expected) << std::hex << r.a << " " << r.t;
}

TEST(ColourHelpers, Clamps)
{
    // The span starts at the first argument and its length may be negative: 10 and -5 allow 5 to
    // 10, so 12 becomes 10 and 3 becomes 5. Both ends belong to the span.
    EXPECT_EQ(ClampToSpan(10, -5, 12), 10);
    EXPECT_EQ(ClampToSpan(10, -5, 3), 5);
    EXPECT_EQ(ClampToSpan(10, 5, 12), 12);
    EXPECT_EQ(ClampToSpan(10, 5, 16), 15);
    EXPECT_EQ(ClampToSpan(10, 0, 3), 10);
    // The two limits may come in either order.
    EXPECT_EQ(ClampBetween(100, 0, -1), 0);
    EXPECT_EQ(ClampBetween(100, 0, 101), 100);
    EXPECT_EQ(ClampBetween(0, 100, 42), 42);
}

TEST(ColourHelpers, KeepRectInside)
{
    struct Row {
        RECT r, expected;
    };
    const RECT bounds{0, 0, 100, 100};
    // The rectangle is moved, not cut: 90 to 120 shifts left by 20 to 70 to 100. When it is too
    // large, the right side is settled last: -50 to 150 moves to 0 to 200, then to -100 to 100. In
    // the last row the width exceeds 32 bits, so the left side stops at INT32_MIN instead of
    // wrapping round.
    const Row rows[] = {
        {{-10, 5, 40, 25}, {0, 5, 50, 25}},
        {{20, -8, 30, 2}, {20, 0, 30, 10}},
        {{90, 95, 120, 110}, {70, 85, 100, 100}},
        {{10, 10, 20, 20}, {10, 10, 20, 20}},
        {{-50, -50, 150, 160}, {-100, -110, 100, 100}}, // larger: right and bottom win
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN, 100, 100}},
    };
    for (const Row& row : rows) {
        RECT r = row.r;
        KeepRectInside(r, bounds);
        EXPECT_EQ(r.left, row.expected.left);
        EXPECT_EQ(r.top, row.expected.top);
        EXPECT_EQ(r.right, row.expected.right);
        EXPECT_EQ(r.bottom, row.expected.bottom);
    }
}

TEST(ColourHelpers, ElapsedMillisecondsFollowsTheCounter)
{
    // With the manual clock the counter moves only through AdvanceClock, so the times can be
    // checked without sleeping. The switch outlives the test and has to be turned off at the end,
    // or later tests in the same process would find time standing still. EXPECT is used instead of
    // ASSERT, so a mismatch does not skip that step.
    SetManualClock(true);
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    EXPECT_FLOAT_EQ(ElapsedMilliseconds(start.QuadPart), 0.0f);
    AdvanceClock(250);
    EXPECT_FLOAT_EQ(ElapsedMilliseconds(start.QuadPart), 250.0f);
    SetManualClock(false);
}

} // namespace
