/*
 * Checks how a picture source splits one image into frames and picks the frame for a value. Strips
 * are painted with a different colour per cell, so one pixel of the returned frame tells which
 * cell was cut. The first group loads holders and resources and probes frame edges, the 0/360
 * seam, failed loads, copies and clears. The second group passes the source through an archive
 * held in memory, compares the byte layout, reads it back and feeds it short or absurd data.
 */
#include "rendering/PictureSource.h"

#include "PicturesTestSupport.h"
#include "rendering/GArchive.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace GaugeV3;
using namespace pictures_test;

// Colour that marks cell i of a strip.
ARGB CellColour(int i) { return 0xFF000000 | ARGB(i * 2 + 1) << 16 | ARGB(255 - i) << 8 | 0x40; }

// An angle strip of n cells of (h - 2) pixels between 1-pixel grey lines,
// each cell painted in its own colour.
Gdiplus::Bitmap* NewAngleStrip(int n, int h)
{
    // Neighbouring cells share a separator, so a cell takes h - 1 columns and one more line closes
    // the strip: 5 cells at height 11 give 1 + 5 * 10 = 51 pixels.
    Gdiplus::Bitmap* strip = NewBitmap(1 + n * (h - 1), h, 0xFF808080);
    for (int i = 0; i < n; ++i)
        Paint(strip, 1 + i * (h - 1), 1, h - 2, h - 2, CellColour(i));
    return strip;
}

// Which cell the frame for a value shows; -1 when there is none.
int CellShown(GShapePictureSingle& source, double value, int cells)
{
    GPictureHolder* frame = source.GetImage(value);
    if (!frame || !frame->image)
        return -1;
    // Pixel (3, 3) is inside the cell only if the cell is at least 4 pixels square; the smallest
    // one probed this way has 9. Separator grey matches no cell, because its blue is 0x80 and a
    // cell's is 0x40.
    const ARGB c = PixelAt(frame->image, 3, 3);
    for (int i = 0; i < cells; ++i)
        if (c == CellColour(i))
            return i;
    // There is a frame, but in no cell's colour, for example because the cut landed on a
    // separator.
    return -2;
}

// Cell 0 starts at 270 degrees and each further cell 360 / 120 = 3 degrees lower, so cell i covers
// [270 - 3i, 273 - 3i), folded into one turn. Cell 91 would start at -3 and becomes [357, 360):
// its end stays 360, since folding it to 0 would put the end before the begin.
TEST(PictureSource, KnobStripGivesOneHundredTwentyFramesOfThreeDegrees)
{
    GPictureHolder image;
    image.Attach(NewAngleStrip(120, 69)); // 8161 x 69
    ASSERT_EQ(image.image->GetWidth(), 8161u);
    GShapePictureSingle source;
    source.SetAngleStrip(image);
    ASSERT_EQ(source.GetFrameCount(), 120);
    EXPECT_EQ(source.GetMode(), 0);
    for (int i : {0, 1, 2, 119})
        EXPECT_EQ(source.SourceRects()[i], (GFrameRect{1 + 68 * i, 1, 67, 67})) << i;
    EXPECT_DOUBLE_EQ(source.BeginAngles()[0], 270);
    EXPECT_DOUBLE_EQ(source.EndAngles()[0], 273);
    EXPECT_DOUBLE_EQ(source.BeginAngles()[91], 357);
    EXPECT_DOUBLE_EQ(source.EndAngles()[91], 360);

    // Values are folded before the search and the end of a range is excluded: 723 becomes 3, which
    // is past cell 90 with [0, 3) and lands in cell 89.
    const struct {
        double value;
        int frame;
    } rows[] = {{270, 0}, {272.9, 0}, {267, 1}, {269.99, 1}, {0, 90}, {2.5, 90}, {359, 91},
                {-1, 91},  {360, 90}, {723, 89}, {273, 119}, {180, 30}};
    for (const auto& r : rows)
        EXPECT_EQ(CellShown(source, r.value, 120), r.frame) << r.value;
    GPictureHolder* frame = source.GetImage(270);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->image->GetWidth(), 67u);
    EXPECT_EQ(frame->image->GetHeight(), 67u);
    // The cut holds the cell only, no separator line.
    EXPECT_EQ(PixelAt(frame->image, 0, 0), CellColour(0));
    EXPECT_EQ(PixelAt(frame->image, 66, 66), CellColour(0));
}

TEST(PictureSource, FrameAcrossTheSeamIsFoundOnBothSides)
{
    // Five cells of 72 degrees: frame 4 covers [342, 54) after folding.
    GPictureHolder image;
    image.Attach(NewAngleStrip(5, 11));
    GShapePictureSingle source;
    source.SetAngleStrip(image);
    ASSERT_EQ(source.GetFrameCount(), 5);
    EXPECT_DOUBLE_EQ(source.BeginAngles()[4], 342);
    // 270 - 4 * 72 = -18 folds to 342, so this frame begins at a larger angle than it ends. A
    // plain begin <= value < end test would find nothing in it.
    EXPECT_DOUBLE_EQ(source.EndAngles()[4], 54);
    const struct {
        double value;
        int frame;
    } rows[] = {{342, 4}, {359.9, 4}, {0, 4}, {53.9, 4}, {54, 3}, {341.9, 0}, {270, 0}, {200, 1}, {150, 2}, {100, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(CellShown(source, r.value, 5), r.frame) << r.value;
}

TEST(PictureSource, StripsTooNarrowOrTooLowGiveNoFrames)
{
    for (auto [w, h] : {std::pair{5, 11}, {1, 1}, {30, 1}, {10, 2}}) {
        GPictureHolder image;
        image.Attach(NewBitmap(w, h, 0xFF00FF00));
        GShapePictureSingle source;
        source.SetAngleStrip(image);
        // The count works out as (w - 1) / (h - 1) in whole numbers: 4 / 10 gives 0, and at height
        // 1 the divisor would be zero. Height 2 still gives 9 / 1 = 9 frames although no pixels
        // remain between the lines, so no image is asked for there.
        EXPECT_EQ(source.GetFrameCount(), h == 2 ? 9 : 0) << w << "x" << h;
        if (h != 2) {
            EXPECT_EQ(source.GetImage(0), nullptr);
        }
    }
}

TEST(PictureSource, OneFrameShowsTheWholeImageForEveryValue)
{
    GPictureHolder image;
    image.Attach(NewBitmap(30, 20, 0xFF00FF00));
    GShapePictureSingle source;
    source.SetMode(7);
    source.SetImage(image);
    EXPECT_EQ(source.GetMode(), 7); // SetImage leaves the mode
    ASSERT_EQ(source.GetFrameCount(), 1);
    EXPECT_DOUBLE_EQ(source.BeginAngles()[0], 0);
    EXPECT_DOUBLE_EQ(source.EndAngles()[0], 360);
    EXPECT_EQ(source.SourceRects()[0], (GFrameRect{0, 0, 30, 20}));
    for (double v : {0.0, 359.0, -5000.0, 1e300})
        EXPECT_EQ(source.GetImage(v), &source.Image()) << v;
    EXPECT_NE(source.Image().image, image.image); // an owned image is cloned
    EXPECT_EQ(source.Image().borrowed, 0);

    source.SetStateImage(image);
    EXPECT_EQ(source.GetMode(), 0);
    EXPECT_DOUBLE_EQ(source.EndAngles()[0], 1);
    // 12 lies outside the range 0 to 1 of a state image, yet the picture comes back: with a single
    // frame the range does not decide.
    EXPECT_EQ(source.GetImage(12), &source.Image());
}

TEST(PictureSource, StateStripFromAResource)
{
    std::unique_ptr<Gdiplus::Bitmap> strip(NewBitmap(90, 10, 0xFFFF0000));
    Paint(strip.get(), 30, 0, 30, 10, 0xFF00FF00);
    Paint(strip.get(), 60, 0, 30, 10, 0xFF0000FF);
    ScopedPngResource resource(60101, PngBytes(*strip));
    ASSERT_TRUE(resource.ok());

    GShapePictureSingle source;
    ASSERT_TRUE(source.LoadStateStripResource(60101, 3));
    EXPECT_EQ(source.GetMode(), 0);
    ASSERT_EQ(source.GetFrameCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(source.SourceRects()[k], (GFrameRect{30 * k, 0, 30, 10}));
        EXPECT_DOUBLE_EQ(source.BeginAngles()[k], k);
        EXPECT_DOUBLE_EQ(source.EndAngles()[k], k + 1);
    }
    GPictureHolder* second = source.GetImage(1.5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->image->GetWidth(), 30u);
    EXPECT_EQ(PixelAt(second->image, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(second->image, 29, 9), 0xFF00FF00u);
    // 3.0 is the excluded end of the last state, [2, 3). With several frames a value outside the
    // ranges gives null, not the nearest frame.
    EXPECT_EQ(source.GetImage(3.0), nullptr);

    // No frames for a count of 0 or less, or beyond one pixel per frame.
    for (int count : {0, -2, 91, 1000000000}) {
        // The result tells whether the image loaded, not whether there are frames: 91 frames do
        // not fit into 90 pixels, yet the call succeeds.
        EXPECT_TRUE(source.LoadStateStripResource(60101, count));
        EXPECT_EQ(source.GetFrameCount(), 0) << count;
    }
}

TEST(PictureSource, ResourceThatDoesNotLoadLeavesTheSourceEmpty)
{
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    ScopedPngResource corrupt(60102, std::vector<uint8_t>(junk, junk + sizeof junk));
    GPictureHolder image;
    image.Attach(NewAngleStrip(5, 11));
    GShapePictureSingle source;
    // Filled first, so that the failed load can be seen to drop both frames and image.
    // LoadPngResourceInto differs: on failure it keeps the holder's old image.
    source.SetAngleStrip(image);
    EXPECT_FALSE(source.LoadAngleStripResource(60199)); // missing
    EXPECT_EQ(source.GetFrameCount(), 0);
    EXPECT_EQ(source.Image().image, nullptr);
    EXPECT_FALSE(source.LoadAngleStripResource(60102)); // corrupt
    EXPECT_FALSE(source.LoadStateStripResource(60102, 1));
    EXPECT_EQ(source.GetImage(0), nullptr);
}

TEST(PictureSource, AngleStripFromAResource)
{
    std::unique_ptr<Gdiplus::Bitmap> strip(NewAngleStrip(4, 21));
    ScopedPngResource resource(60103, PngBytes(*strip));
    GShapePictureSingle source;
    ASSERT_TRUE(source.LoadAngleStripResource(60103));
    EXPECT_EQ(source.GetFrameCount(), 4);
    EXPECT_EQ(source.GetMode(), 0);
    EXPECT_EQ(CellShown(source, 90, 4), 2);
}

TEST(PictureSource, CopySharesBorrowedImagesAndClonesOwnedOnes)
{
    std::unique_ptr<Gdiplus::Bitmap> shared(NewAngleStrip(5, 11));
    GPictureHolder borrowed;
    borrowed.Borrow(shared.get());
    GShapePictureSingle a;
    a.SetAngleStrip(borrowed);
    EXPECT_EQ(a.Image().image, shared.get());
    EXPECT_EQ(a.Image().borrowed, 1);

    GShapePictureSingle b;
    b.SetMode(9);
    b.CopyFrom(a);
    EXPECT_EQ(b.Image().image, shared.get());
    EXPECT_EQ(b.Image().borrowed, 1);
    EXPECT_EQ(b.GetMode(), 0);
    EXPECT_EQ(b.GetFrameCount(), 5);
    EXPECT_EQ(CellShown(b, 0, 5), 4);

    GPictureHolder owned;
    owned.Attach(NewAngleStrip(5, 11));
    a.SetAngleStrip(owned);
    b.CopyFrom(a);
    // The source now owns its image, so the copy needs a bitmap of its own; with a shared pointer
    // both would delete it. The probe at 100 degrees also shows that the frame cut earlier for 0
    // degrees is not handed out again.
    EXPECT_NE(b.Image().image, a.Image().image);
    EXPECT_EQ(b.Image().borrowed, 0);
    EXPECT_EQ(CellShown(b, 100, 5), 3);
    b.CopyFrom(b); // a copy onto itself changes nothing
    EXPECT_EQ(b.GetFrameCount(), 5);
    EXPECT_EQ(CellShown(b, 100, 5), 3);
}

TEST(PictureSource, LoadersAcceptTheSourcesOwnPictures)
{
    // The holder handed in may be the one the loader clears first: the
    // source's own image (a one-frame source hands it out) or its cached frame.
    GPictureHolder image;
    image.Attach(NewAngleStrip(5, 11));
    GShapePictureSingle source;
    source.SetImage(image);
    source.SetStateImage(*source.GetImage(0));
    // A loader that cleared before copying would have nothing left to load here. 51 is the width
    // of the whole strip.
    ASSERT_NE(source.Image().image, nullptr);
    EXPECT_EQ(source.Image().image->GetWidth(), 51u);
    source.SetAngleStrip(*source.GetImage(0));
    EXPECT_EQ(source.GetFrameCount(), 5);
    source.SetImage(*source.GetImage(0)); // the cached frame of cell 4
    EXPECT_EQ(source.Image().image->GetWidth(), 9u);

    GPictureHolder halves;
    halves.Attach(NewBitmap(20, 10, 0xFFFF0000));
    Paint(halves.image, 10, 0, 10, 10, 0xFF0000FF);
    source.SetImage(halves);
    source.SetHalfImage(*source.GetImage(0), 1);
    ASSERT_EQ(source.GetFrameCount(), 1);
    EXPECT_EQ(source.SourceRects()[0], (GFrameRect{0, 0, 10, 10}));
    EXPECT_DOUBLE_EQ(source.EndAngles()[0], 1);
    EXPECT_EQ(PixelAt(source.Image().image, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(source.Image().image, 9, 9), 0xFF0000FFu);

    // Only halves 0 and 1 exist: any other index gives a blank half.
    source.SetHalfImage(halves, 0x7FFFFFFF);
    ASSERT_EQ(source.GetFrameCount(), 1);
    EXPECT_EQ(PixelAt(source.Image().image, 5, 5), 0u);
}

TEST(PictureSource, ClearKeepsTheMode)
{
    GPictureHolder image;
    image.Attach(NewAngleStrip(5, 11));
    GShapePictureSingle source;
    source.SetAngleStrip(image);
    // Makes the source cut a frame, so that the null result at the end shows Clear dropping the
    // cached frame too.
    source.GetImage(0);
    source.Clear();
    EXPECT_EQ(source.GetFrameCount(), 0);
    EXPECT_EQ(source.Image().image, nullptr);
    EXPECT_EQ(source.GetMode(), 0);
    EXPECT_EQ(source.GetImage(0), nullptr);
}

TEST(PictureSource, InterfaceDoesNothing)
{
    GShapePicture base;
    GPictureHolder image;
    image.Attach(NewBitmap(4, 4, 0xFF000000));
    base.SetImage(image);
    base.SetMode(3);
    base.Reserved(1, 2, 3, 4, 5);
    EXPECT_EQ(base.GetFrameCount(), 0);
    EXPECT_EQ(base.GetMode(), 0);
    EXPECT_EQ(base.GetImage(0), nullptr);
    GArchive ar;
    ar.m_storing = 1;
    base.Serialize(ar);
    EXPECT_TRUE(ar.m_bytes.empty());
}

// ---- byte block --------------------------------------------------------------

GArchive Stored(GShapePictureSingle& source)
{
    // Serialize writes or reads depending on m_storing. The archive is returned still set to
    // write, so a test that reads it back sets m_storing to 0 first.
    GArchive ar;
    ar.m_storing = 1;
    source.Serialize(ar);
    return ar;
}

TEST(PictureSourceBlock, FramesAreWrittenInOrderThenTheImage)
{
    GShapePictureSingle source;
    source.SetMode(3);
    source.AddFrame(GFrameRect{1, 2, 3, 4}, -30, 400); // folded to 330, 40
    GArchive ar = Stored(source);
    // The layout spelled out by hand: mode, frame count, then for each frame the begin angle, end
    // angle and four rectangle numbers, and last the image, where a lone 0 stands for none.
    // Changing an order or a width would make blocks already stored unreadable.
    GArchive expected;
    expected.m_storing = 1;
    expected.WriteValue(int32_t(3));
    expected.WriteValue(int32_t(1));
    expected.WriteValue(330.0);
    expected.WriteValue(40.0);
    for (int32_t v : {1, 2, 3, 4})
        expected.WriteValue(v);
    expected.WriteValue(int32_t(0)); // no image
    EXPECT_EQ(ar.m_bytes, expected.m_bytes);
}

TEST(PictureSourceBlock, ReadingKeepsTheAnglesAsStored)
{
    GArchive ar;
    ar.m_storing = 1;
    ar.WriteValue(int32_t(5));
    ar.WriteValue(int32_t(1));
    ar.WriteValue(-30.0);
    ar.WriteValue(400.0);
    for (int32_t v : {0, 0, 2, 2})
        ar.WriteValue(v);
    ar.WriteValue(int32_t(0));
    ar.m_storing = 0;
    GShapePictureSingle source;
    source.Serialize(ar);
    EXPECT_EQ(source.GetMode(), 5);
    ASSERT_EQ(source.GetFrameCount(), 1);
    // Folding belongs to AddFrame, not to reading: AddFrame would have turned these two into 330
    // and 40.
    EXPECT_DOUBLE_EQ(source.BeginAngles()[0], -30);
    EXPECT_DOUBLE_EQ(source.EndAngles()[0], 400);
    EXPECT_EQ(ar.Remaining(), 0u);
}

TEST(PictureSourceBlock, RoundTripKeepsFramesAndPixels)
{
    GPictureHolder image;
    image.Attach(NewAngleStrip(5, 11));
    GShapePictureSingle source;
    source.SetAngleStrip(image);
    GArchive ar = Stored(source);
    ar.m_storing = 0;
    GShapePictureSingle copy;
    copy.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(copy.GetMode(), 0);
    EXPECT_EQ(copy.BeginAngles(), source.BeginAngles());
    EXPECT_EQ(copy.EndAngles(), source.EndAngles());
    EXPECT_EQ(copy.SourceRects(), source.SourceRects());
    for (double v : {0.0, 100.0, 200.0, 300.0})
        EXPECT_EQ(CellShown(copy, v, 5), CellShown(source, v, 5)) << v;
}

TEST(PictureSourceBlock, TruncatedBlockThrowsAndChangesNothing)
{
    GPictureHolder image;
    image.Attach(NewAngleStrip(3, 5));
    GShapePictureSingle source;
    source.SetAngleStrip(image);
    const std::vector<uint8_t> full = Stored(source).m_bytes;

    GPictureHolder kept;
    kept.Attach(NewBitmap(4, 4, 0xFF123456));
    // Tries every shorter prefix, from no bytes to all but the last, so the data breaks off inside
    // each field and inside the image. To pass, Serialize must not touch the target's mode, frames
    // or image until the whole block has been read.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        GShapePictureSingle target;
        target.SetMode(8);
        target.SetImage(kept);
        GArchive ar;
        ar.m_bytes.assign(full.begin(), full.begin() + cut);
        EXPECT_THROW(target.Serialize(ar), GArchiveException) << cut;
        EXPECT_EQ(target.GetMode(), 8) << cut;
        ASSERT_EQ(target.GetFrameCount(), 1) << cut;
        EXPECT_EQ(PixelAt(target.GetImage(0)->image, 1, 1), 0xFF123456u) << cut;
    }
}

TEST(PictureSourceBlock, HugeFrameCountIsBoundedByTheBytes)
{
    GArchive ar;
    ar.m_storing = 1;
    ar.WriteValue(int32_t(0));
    // Claims 2147483647 frames while a single angle follows. At 32 bytes of angles and rectangle
    // per frame, reserving memory by this count would ask for about 64 GiB before the missing
    // bytes are noticed.
    ar.WriteValue(int32_t(0x7FFFFFFF));
    ar.WriteValue(1.0);
    ar.m_storing = 0;
    GShapePictureSingle target;
    EXPECT_THROW(target.Serialize(ar), GArchiveException);
    EXPECT_EQ(target.GetFrameCount(), 0);

    // A negative count reads no frames.
    GArchive negative;
    negative.m_storing = 1;
    negative.WriteValue(int32_t(2));
    negative.WriteValue(int32_t(-4));
    negative.WriteValue(int32_t(0));
    negative.m_storing = 0;
    target.Serialize(negative);
    EXPECT_EQ(target.GetFrameCount(), 0);
    EXPECT_EQ(target.GetMode(), 2);
}

} // namespace
