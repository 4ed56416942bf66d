/*
 * Checks bitmaps through their public calls: how they start out, how single pixels and locked
 * buffers read and write, what clones share, and how a failed image answers. Colours go in and
 * come back as straight ARGB although storage may be premultiplied or lack alpha, so some
 * comparisons allow rounding. The clone tests also look at the internal surface pointer, because
 * copies stay on one store until a write separates them. The last test runs one render, save and
 * decode routine serially and then on four threads, and compares the results.
 */
#include "tests/platform/gdiplus/GraphicsTestCanvas.h"

#include <thread>
#include <vector>

using namespace Gdiplus;

TEST(BitmapCreation, FormatsStartTransparentOrBlack)
{
    struct Case {
        PixelFormat format;
        ARGB start;
    } cases[] = {
        {PixelFormat32bppARGB, 0x00000000},
        {PixelFormat32bppPARGB, 0x00000000},
        {PixelFormat32bppRGB, 0xFF000000},
        {PixelFormat24bppRGB, 0xFF000000},
    };
    // The pixel read at (2, 2) was never written, so it shows the initial fill. Formats without
    // alpha must report it as opaque black rather than transparent.
    for (const Case& k : cases) {
        Bitmap b(5, 4, k.format);
        ASSERT_EQ(b.GetLastStatus(), Ok);
        EXPECT_EQ(b.GetWidth(), 5u);
        EXPECT_EQ(b.GetHeight(), 4u);
        EXPECT_EQ(b.GetPixelFormat(), k.format);
        EXPECT_EQ(b.GetType(), ImageTypeBitmap);
        Color c;
        b.GetPixel(2, 2, &c);
        EXPECT_EQ(c.GetValue(), k.start) << k.format;
    }
}

TEST(BitmapCreation, AbsurdSizesFailWithoutPixels)
{
    // Each pair breaks a rule by itself: a zero side, a negative side, a huge area, and 16385x1,
    // which is small in area and so must be refused for its length alone.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {100000, 100000}, {16385, 1}}) {
        Bitmap b(w, h, PixelFormat32bppARGB);
        EXPECT_EQ(b.GetLastStatus(), InvalidParameter) << w << "x" << h;
        EXPECT_EQ(b.InternalSurface(), nullptr);
    }
    Bitmap odd(4, 4, PixelFormat(12345));
    EXPECT_EQ(odd.GetLastStatus(), InvalidParameter);
}

TEST(BitmapPixels, GetAndSetPixelAreStraightArgb)
{
    Bitmap b(4, 1, PixelFormat32bppARGB);
    // At alpha 0x10 a premultiplied channel has only 17 levels, about 255 / 16 = 16 apart in
    // straight colour, hence the tolerance of 16 below. At 0x80 the levels are about 2 apart, so
    // rounding costs at most 1.
    const ARGB values[4] = {0xFF123456, 0x80FF8000, 0x10FFFFFF, 0x00000000};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(b.SetPixel(i, 0, Color(values[i])), Ok);
    for (int i = 0; i < 4; ++i) {
        Color c;
        ASSERT_EQ(b.GetPixel(i, 0, &c), Ok);
        // Low alpha loses colour precision in premultiplied storage.
        EXPECT_TRUE(NearArgb(c.GetValue(), values[i], (values[i] >> 24) < 0x20 ? 16 : 1)) << i;
    }
    Color c;
    // Valid columns are 0 to 3, so 4 is the first one past the end and -1 the last one before the
    // start.
    EXPECT_EQ(b.GetPixel(4, 0, &c), InvalidParameter);
    EXPECT_EQ(b.SetPixel(-1, 0, Color(0)), InvalidParameter);
    Bitmap rgb(1, 1, PixelFormat24bppRGB);
    // The colour bytes must be kept as given, not scaled by the alpha of 0x40: 0x40102030 reads
    // back as 0xFF102030.
    rgb.SetPixel(0, 0, Color(0x40102030));
    rgb.GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFF102030u) << "opaque formats drop alpha";
}

TEST(BitmapPixels, LockBitsReadsAndWritesStraightArgb)
{
    Bitmap b(3, 2, PixelFormat32bppARGB);
    b.SetPixel(1, 1, Color(0x80FF0000));
    BitmapData data;
    Rect r(0, 0, 3, 2);
    // Read mode fills the buffer with the current pixels, and write mode carries changes back on
    // unlock; the test relies on both.
    ASSERT_EQ(b.LockBits(&r, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.Width, 3u);
    EXPECT_EQ(data.Stride, 12);
    auto* px = static_cast<uint32_t*>(data.Scan0);
    // With a stride of 3 * 4 = 12 bytes there is no padding, so pixel (1, 1) sits at index 1 * 3 +
    // 1.
    EXPECT_TRUE(NearArgb(px[3 + 1], 0x80FF0000, 1));
    px[0] = 0xC000FF00;
    BitmapData again;
    // A lock is exclusive: until UnlockBits, both a second lock and a direct pixel write are
    // refused with WrongState.
    EXPECT_EQ(b.LockBits(&r, ImageLockModeRead, PixelFormat32bppARGB, &again), WrongState);
    EXPECT_EQ(b.SetPixel(0, 0, Color(0)), WrongState);
    ASSERT_EQ(b.UnlockBits(&data), Ok);
    Color c;
    b.GetPixel(0, 0, &c);
    EXPECT_TRUE(NearArgb(c.GetValue(), 0xC000FF00, 1));
    EXPECT_EQ(b.UnlockBits(&data), WrongState);
    // Columns 2 to 4 are asked for in a bitmap 3 wide; the rectangle is rejected, not trimmed.
    Rect outside(2, 0, 3, 2);
    EXPECT_EQ(b.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
}

TEST(BitmapClone, DeepCopiesKeepTheFormat)
{
    Bitmap b(6, 4, PixelFormat32bppPARGB);
    b.SetPixel(3, 2, Color(0xFF00FF00));
    std::unique_ptr<Image> copy(b.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPixelFormat(), PixelFormat32bppPARGB);
    auto* cb = static_cast<Bitmap*>(copy.get());
    cb->SetPixel(3, 2, Color(0xFFFF0000));
    Color c;
    b.GetPixel(3, 2, &c);
    EXPECT_EQ(c.GetValue(), 0xFF00FF00u) << "the original is untouched";

    // The part starts at (2, 1), so source pixel (3, 2) must appear at (1, 1) in it.
    std::unique_ptr<Bitmap> part(b.Clone(Rect(2, 1, 3, 3), PixelFormat32bppPARGB));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetWidth(), 3u);
    part->GetPixel(1, 1, &c);
    EXPECT_EQ(c.GetValue(), 0xFF00FF00u);
    // 4 + 3 = 7 exceeds the width of 6. The caller gets null, and the reason is left in the status
    // of the source bitmap.
    EXPECT_EQ(b.Clone(Rect(4, 0, 3, 3), PixelFormat32bppARGB), nullptr);
    EXPECT_EQ(b.GetLastStatus(), InvalidParameter);
}

TEST(BitmapClone, CopiesSharePixelsUntilOneIsWritten)
{
    // Every way of writing a shared store gives the writer its own; the
    // others keep what they showed.
    enum Write { Drawing, SetPixelWrite, WriteLock };
    for (Write write : {Drawing, SetPixelWrite, WriteLock}) {
        Bitmap b(4, 4, PixelFormat32bppARGB);
        b.SetPixel(1, 1, Color(0xFF00FF00));
        std::unique_ptr<Image> copy(b.Clone());
        // A clone of a clone must join the same store as the first bitmap, so three objects share
        // it before the write.
        std::unique_ptr<Image> second(copy->Clone());
        ASSERT_TRUE(copy && second);
        EXPECT_EQ(copy->InternalSurface(), b.InternalSurface()) << "one store for all copies";
        EXPECT_EQ(second->InternalSurface(), b.InternalSurface());
        auto* cb = static_cast<Bitmap*>(copy.get());
        switch (write) {
        case Drawing: {
            // The braces end the graphics before the surfaces and pixels are compared.
            Graphics g(copy.get());
            SolidBrush red(Color(0xFFFF0000));
            g.FillRectangle(&red, 0, 0, 4, 4);
            break;
        }
        case SetPixelWrite: cb->SetPixel(1, 1, Color(0xFFFF0000)); break;
        case WriteLock: {
            BitmapData data;
            ASSERT_EQ(cb->LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
            // Index 5 is row 1, column 1 of a bitmap 4 pixels wide, the same pixel the other two
            // kinds of write change.
            static_cast<uint32_t*>(data.Scan0)[5] = 0xFFFF0000;
            ASSERT_EQ(cb->UnlockBits(&data), Ok);
            break;
        }
        }
        EXPECT_NE(copy->InternalSurface(), b.InternalSurface()) << write;
        Color c;
        cb->GetPixel(1, 1, &c);
        EXPECT_EQ(c.GetValue(), 0xFFFF0000u) << write;
        for (Image* other : {static_cast<Image*>(&b), second.get()}) {
            static_cast<Bitmap*>(other)->GetPixel(1, 1, &c);
            EXPECT_EQ(c.GetValue(), 0xFF00FF00u) << write << ": the others are untouched";
        }
    }
}

TEST(BitmapClone, AnImageBeingDrawnIntoIsCopiedAtOnce)
{
    Bitmap b(4, 4, PixelFormat32bppARGB);
    Graphics g(&b);
    // The open graphics can write to the surface at any later time, so the clone cannot share it
    // and must take its own pixels now.
    std::unique_ptr<Image> copy(b.Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->InternalSurface(), b.InternalSurface());
    SolidBrush red(Color(0xFFFF0000));
    g.FillRectangle(&red, 0, 0, 4, 4);
    Color c;
    static_cast<Bitmap*>(copy.get())->GetPixel(1, 1, &c);
    EXPECT_EQ(c.GetValue(), 0x00000000u) << "the copy keeps the pixels it was made from";
}

TEST(BitmapFailed, EveryOperationOnAFailedImageFailsQuietly)
{
    Bitmap broken(static_cast<IStream*>(nullptr));
    Status s = broken.GetLastStatus();
    ASSERT_NE(s, Ok);
    Color c;
    BitmapData d;
    EXPECT_EQ(broken.GetWidth(), 0u);
    EXPECT_EQ(broken.GetHeight(), 0u);
    EXPECT_EQ(broken.Clone(), nullptr);
    EXPECT_EQ(broken.Clone(Rect(0, 0, 1, 1), PixelFormat32bppARGB), nullptr);
    EXPECT_NE(broken.GetPixel(0, 0, &c), Ok);
    EXPECT_NE(broken.SetPixel(0, 0, c), Ok);
    EXPECT_NE(broken.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &d), Ok);
    IStream* out = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &out);
    UINT n = 0, size = 0;
    GetImageEncodersSize(&n, &size);
    // The buffer takes the byte size, not n times the structure size, because the strings the
    // entries point to are stored in it too.
    std::vector<BYTE> buf(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
    GetImageEncoders(n, size, codecs);
    EXPECT_NE(broken.Save(out, &codecs[0].Clsid), Ok);
    STATSTG st;
    out->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 0u) << "nothing written";
    out->Release();
    Graphics g(&broken);
    EXPECT_NE(g.GetLastStatus(), Ok);
}

TEST(BitmapThreads, DistinctObjectsDrawAndDecodeOnDistinctThreads)
{
    // Each thread renders its own bitmap and encodes/decodes it; the results
    // must match a single-threaded render.
    auto render = [](int seed, ARGB* out) {
        Bitmap b(64, 64, PixelFormat32bppARGB);
        Graphics g(&b);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        GraphicsPath path;
        path.AddEllipse(RectF(4, 4, 56, 56));
        PathGradientBrush pg(&path);
        // Seeds 0 to 3 give centre blues of 0, 40, 80 and 120, so a result mixed up between
        // threads would show at the centre pixel.
        pg.SetCenterColor(Color(0xFF000000 | ARGB(seed * 40)));
        g.FillPath(&pg, &path);
        Pen pen(Color(0xFF0000FF), 2);
        pen.SetDashStyle(DashStyleDot);
        g.DrawEllipse(&pen, 8, 8, 48, 48);
        IStream* s = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &s);
        UINT n = 0, size = 0;
        GetImageEncodersSize(&n, &size);
        std::vector<BYTE> buf(size);
        auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
        GetImageEncoders(n, size, codecs);
        b.Save(s, &codecs[0].Clsid);
        LARGE_INTEGER zero{0};
        // Saving leaves the stream position after the written data, so it must go back to the
        // start before decoding.
        s->Seek(zero, STREAM_SEEK_SET, nullptr);
        Bitmap back(s);
        s->Release();
        Color c;
        // (32, 32) is the centre of the gradient, and (8, 32) lies on the left end of the dotted
        // outline.
        back.GetPixel(32, 32, &c);
        out[0] = c.GetValue();
        back.GetPixel(8, 32, &c);
        out[1] = c.GetValue();
    };
    ARGB expected[4][2], actual[4][2];
    for (int i = 0; i < 4; ++i)
        render(i, expected[i]);
    std::vector<std::thread> threads;
    // Each thread writes only to its own row of `actual`, so no locking is needed; the rows are
    // read after all threads have joined.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(render, i, actual[i]);
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(actual[i][0], expected[i][0]);
        EXPECT_EQ(actual[i][1], expected[i][1]);
    }
}
