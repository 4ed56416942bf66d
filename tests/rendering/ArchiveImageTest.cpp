/*
 * Stores pictures in an archive and reads them back as a block made of a four-byte length followed
 * by PNG data, where length 0 stands for no image. Reading has three outcomes: the holder gets the
 * new image or is emptied, undecodable data returns false with the block skipped, and a bad or
 * cut-off block throws with the position unchanged. Most tests put an integer after the block or
 * inspect the read position to show where reading stopped. The last test covers who owns the image
 * in a holder.
 */
#include "rendering/GArchive.h"
#include "rendering/GPictureHolder.h"
#include "rendering/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Indexed as row, then column. The values mix opaque, half-transparent and fully transparent
// pixels, so that a loss of alpha would show.
const Gdiplus::ARGB kPixels[2][3] = {
    {0xFFDC143C, 0xFF00FF00, 0x00000000},
    {0x80FFFFFF, 0xFF102030, 0xFFFFFFFF},
};

// The caller owns the result and must hand it to a holder's Attach or to a smart pointer.
Gdiplus::Bitmap* MakeSample()
{
    auto* bitmap = new Gdiplus::Bitmap(3, 2, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap->SetPixel(x, y, Gdiplus::Color(kPixels[y][x]));
    return bitmap;
}

// Sets only the bytes; the mode and read position keep their defaults, which the tests expect to
// mean loading from the start.
GArchive Loading(Bytes bytes)
{
    GArchive ar;
    ar.m_bytes = std::move(bytes);
    return ar;
}

// Returns the code of the archive error, or -1 when the read raised none. Other exception types
// pass through.
int ErrorCode(GArchive& ar, GPictureHolder& holder)
{
    try {
        ar.ReadImage(holder);
    } catch (const GArchiveException& e) {
        return e.GetCode();
    }
    return -1;
}

} // namespace

TEST(ArchiveImage, PngEncoderIsFoundByItsMimeType)
{
    CLSID clsid{};
    const int index = GetPngEncoderClsid(clsid);
    ASSERT_GE(index, 0);
    UINT count = 0, size = 0;
    ASSERT_EQ(Gdiplus::GetImageEncodersSize(&count, &size), Gdiplus::Ok);
    // The size is in bytes and covers strings stored behind the structures, so it need not be a
    // multiple of the structure size; the extra element makes up for the division rounding down.
    std::vector<Gdiplus::ImageCodecInfo> list(size / sizeof(Gdiplus::ImageCodecInfo) + 1);
    ASSERT_EQ(Gdiplus::GetImageEncoders(count, size, list.data()), Gdiplus::Ok);
    EXPECT_STREQ(list[index].MimeType, L"image/png");
    EXPECT_TRUE(list[index].Clsid == clsid);
}

TEST(ArchiveImage, PngRoundTripKeepsEveryPixel)
{
    GPictureHolder source;
    source.Attach(MakeSample());
    GArchive out;
    out.m_storing = 1;
    out.WriteImage(source);
    out.WriteValue(int32_t{42});

    // Length word, PNG signature and the trailing integer are the least that must be there.
    ASSERT_GT(out.m_bytes.size(), 4u + 8 + 4);
    int32_t n = 0;
    std::memcpy(&n, out.m_bytes.data(), 4);
    // The 8 bytes taken off are the length word itself and the integer written after the image.
    EXPECT_EQ(static_cast<size_t>(n), out.m_bytes.size() - 8);
    const Bytes signature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(Bytes(out.m_bytes.begin() + 4, out.m_bytes.begin() + 12), signature);

    GPictureHolder target;
    target.Attach(new Gdiplus::Bitmap(5, 5, Gdiplus::PixelFormat32bppARGB)); // replaced and deleted
    GArchive in = Loading(out.m_bytes);
    EXPECT_TRUE(in.ReadImage(target));
    ASSERT_NE(target.image, nullptr);
    EXPECT_EQ(target.borrowed, 0);
    ASSERT_EQ(target.image->GetWidth(), 3u);
    ASSERT_EQ(target.image->GetHeight(), 2u);
    auto* bitmap = static_cast<Gdiplus::Bitmap*>(target.image);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Gdiplus::Color c;
            ASSERT_EQ(bitmap->GetPixel(x, y, &c), Gdiplus::Ok);
            // With alpha 0 the colour is invisible and need not survive, so only the alpha is
            // compared.
            if (kPixels[y][x] >> 24 == 0)
                EXPECT_EQ(c.GetAlpha(), 0) << x << ", " << y;
            else
                EXPECT_EQ(c.GetValue(), kPixels[y][x]) << x << ", " << y;
        }
    int32_t next = 0;
    in.ReadValue(next);
    EXPECT_EQ(next, 42);
}

TEST(ArchiveImage, NoImageIsFourZeroBytes)
{
    GPictureHolder empty;
    GArchive out;
    out.m_storing = 1;
    out.WriteImage(empty);
    EXPECT_EQ(out.m_bytes, (Bytes{0, 0, 0, 0}));

    // An image the encoder cannot write is stored as no image too.
    GPictureHolder failed;
    failed.Attach(new Gdiplus::Bitmap(0, 0, Gdiplus::PixelFormat32bppARGB));
    ASSERT_NE(failed.image->GetLastStatus(), Gdiplus::Ok);
    out.WriteImage(failed);
    // The second block is appended to the first, hence two zero words.
    EXPECT_EQ(out.m_bytes, (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ArchiveImage, ReadingNoImageLetsABorrowedImageGo)
{
    std::unique_ptr<Gdiplus::Bitmap> owner(MakeSample());
    GPictureHolder holder;
    holder.Borrow(owner.get());
    // The word after the zero length belongs to the next field and must stay unread.
    GArchive in = Loading({0, 0, 0, 0, 7, 0, 0, 0});
    EXPECT_TRUE(in.ReadImage(holder));
    EXPECT_EQ(holder.image, nullptr);
    EXPECT_EQ(holder.borrowed, 0);
    EXPECT_EQ(owner->GetWidth(), 3u); // still alive, owned by the test
    EXPECT_EQ(in.m_readPos, 4u);
}

TEST(ArchiveImage, UndecodableBytesLeaveTheHolderAndMoveOn)
{
    GPictureHolder holder;
    Gdiplus::Bitmap* kept = MakeSample();
    holder.Attach(kept);
    // The length of 8 is correct, but the data only begins like a PNG. Since the end of the block
    // is known, reading goes on at 4 + 8 = 12.
    GArchive in = Loading({8, 0, 0, 0, 0x89, 'P', 'N', 'G', 1, 2, 3, 4, 0x2A, 0, 0, 0});
    EXPECT_FALSE(in.ReadImage(holder));
    EXPECT_EQ(holder.image, kept);
    EXPECT_EQ(in.m_readPos, 12u);
    int32_t next = 0;
    in.ReadValue(next);
    EXPECT_EQ(next, 0x2A);
}

TEST(ArchiveImage, BadOrTruncatedBlocksAreArchiveErrors)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int code;
    } cases[] = {
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}, GArchiveException::BadLength},
        {"most negative length", {0x00, 0x00, 0x00, 0x80}, GArchiveException::BadLength},
        {"length beyond the bytes", {9, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, GArchiveException::BadLength},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 0}, GArchiveException::BadLength},
        {"truncated length", {1, 0, 0}, GArchiveException::ReadPastEnd},
        {"nothing left", {}, GArchiveException::ReadPastEnd},
    };
    for (const Case& c : cases) {
        GPictureHolder holder;
        Gdiplus::Bitmap* kept = MakeSample();
        holder.Attach(kept);
        GArchive in = Loading(c.bytes);
        EXPECT_EQ(ErrorCode(in, holder), c.code) << c.what;
        EXPECT_EQ(holder.image, kept) << c.what;
        // Even when the length word itself was readable, the failed read goes back to where it
        // started.
        EXPECT_EQ(in.m_readPos, 0u) << c.what;
    }
}

// The holder the image blocks read into: an owned image is deleted or cloned
// with it, a borrowed one never is.
TEST(PictureHolder, OwnedAndBorrowedImages)
{
    // Declared before the holders, so it is destroyed after them and their borrowed pointers stay
    // valid.
    std::unique_ptr<Gdiplus::Bitmap> owner(MakeSample());
    GPictureHolder borrowing;
    borrowing.Borrow(owner.get());

    // Copying a borrowing holder shares the pointer, while the assignment from an owning one below
    // must make a separate image.
    GPictureHolder shared(borrowing);
    EXPECT_EQ(shared.image, owner.get());
    EXPECT_EQ(shared.borrowed, 1);

    GPictureHolder owning;
    owning.Attach(MakeSample());
    GPictureHolder cloned;
    cloned = owning;
    ASSERT_NE(cloned.image, nullptr);
    EXPECT_NE(cloned.image, owning.image);
    EXPECT_EQ(cloned.borrowed, 0);
    EXPECT_EQ(cloned.image->GetWidth(), 3u);

    borrowing.Attach(MakeSample()); // lets the borrowed image go, then owns
    EXPECT_EQ(borrowing.borrowed, 0);
    shared.Reset();
    EXPECT_EQ(shared.image, nullptr);
    EXPECT_EQ(shared.borrowed, 0);
    // A second reset on an empty holder must do no harm.
    shared.Reset();
    EXPECT_EQ(owner->GetWidth(), 3u); // never deleted through a holder
}
