/*
 * Exercises image saving and loading end to end, through memory streams and through files in a
 * temporary folder. The helpers turn bytes into a stream and a saved bitmap back into bytes, so a
 * test can encode, copy or damage an image and then decode it. A failed decode still yields an
 * object, and its status tells what went wrong, so the tests read GetLastStatus before they look
 * at pixels. Streams are reference counted and must be released by the test that made them.
 */
#include "tests/platform/gdiplus/GraphicsTestCanvas.h"
#include "tests/support/TestFiles.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

using namespace Gdiplus;

namespace {

// Copies the bytes into a global block and hands that block to the stream: the TRUE means the last
// Release frees it. The vector may therefore go away at once, but the caller must release the
// stream.
IStream* StreamOver(const std::vector<unsigned char>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // An empty vector may give a null data pointer, which memcpy must not be passed even for a
    // length of zero.
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    IStream* s = nullptr;
    CreateStreamOnHGlobal(h, TRUE, &s);
    return s;
}

// Reads the stream's memory block directly, so the seek position left by a writer does not matter.
// The length comes from Stat because the block itself can be larger than what was written. The
// handle still belongs to the stream and is not freed here.
std::vector<unsigned char> StreamBytes(IStream* s)
{
    HGLOBAL h = nullptr;
    GetHGlobalFromStream(s, &h);
    STATSTG st;
    s->Stat(&st, STATFLAG_NONAME);
    std::vector<unsigned char> out(size_t(st.cbSize.QuadPart));
    if (!out.empty()) {
        std::memcpy(out.data(), GlobalLock(h), out.size());
        GlobalUnlock(h);
    }
    return out;
}

// Asks for the sizes first, then for the list. The size is in bytes and covers the strings behind
// the entries too, so the buffer is allocated from it and not from n times the structure size.
CLSID PngClsid()
{
    UINT n = 0, size = 0;
    EXPECT_EQ(GetImageEncodersSize(&n, &size), Ok);
    std::vector<BYTE> buf(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
    EXPECT_EQ(GetImageEncoders(n, size, codecs), Ok);
    for (UINT i = 0; i < n; ++i)
        if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0)
            return codecs[i].Clsid;
    ADD_FAILURE() << "no image/png encoder";
    return CLSID{};
}

// The null handle makes the stream allocate its own memory, which grows as Save writes. The bytes
// are copied out before Release, because releasing the stream frees that memory.
std::vector<unsigned char> EncodePng(Bitmap& b)
{
    IStream* s = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &s);
    CLSID png = PngClsid();
    EXPECT_EQ(b.Save(s, &png), Ok);
    auto bytes = StreamBytes(s);
    s->Release();
    return bytes;
}

// Widens byte by byte with no UTF-8 decoding, so it suits ASCII paths only.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A file in the running test's own temporary folder (made on first use,
// removed when the next test asks or the program ends).
std::string TempPath(const std::string& name)
{
    static std::unique_ptr<TempFolder> folder;
    static const ::testing::TestInfo* owner = nullptr;
    const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!folder || owner != now) {
        // The old folder is destroyed before the new one is made; a plain assignment would build
        // the new one while the old still existed.
        folder.reset();
        folder = std::make_unique<TempFolder>();
        owner = now;
    }
    return folder->File(name);
}

} // namespace

TEST(Codecs, EncoderListHasPngAndRefusesShortBuffers)
{
    UINT n = 0, size = 0;
    ASSERT_EQ(GetImageEncodersSize(&n, &size), Ok);
    ASSERT_GE(n, 1u);
    // One byte short, with the entry count still right, so the size alone must cause the refusal.
    std::vector<BYTE> small(size - 1);
    EXPECT_EQ(GetImageEncoders(n, size - 1, reinterpret_cast<ImageCodecInfo*>(small.data())), InvalidParameter);
    std::vector<BYTE> buf(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
    ASSERT_EQ(GetImageEncoders(n, size, codecs), Ok);
    EXPECT_STREQ(codecs[0].MimeType, L"image/png");
    // The strings live inside the caller's buffer.
    auto inside = [&](const void* p) { return p >= buf.data() && p < buf.data() + buf.size(); };
    EXPECT_TRUE(inside(codecs[0].MimeType));
    EXPECT_TRUE(inside(codecs[0].CodecName));
}

TEST(Codecs, PngRoundTripIsBitExactInStraightArgb)
{
    Bitmap b(16, 16, PixelFormat32bppARGB);
    // The fixed seed makes the same pixels on each run. They include low alphas, where a detour
    // through premultiplied colour would show: at alpha 1 a channel of 200 becomes 1 and comes
    // back as 255.
    std::mt19937 rng(7);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.SetPixel(x, y, Color(ARGB(rng())));
    auto bytes = EncodePng(b);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    IStream* s = StreamOver(bytes);
    std::unique_ptr<Bitmap> back(Bitmap::FromStream(s));
    // Released before any pixel is read, so the bitmap has to manage without the test's reference.
    s->Release();
    ASSERT_EQ(back->GetLastStatus(), Ok);
    ASSERT_EQ(back->GetWidth(), 16u);
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Color a, c;
            b.GetPixel(x, y, &a);
            back->GetPixel(x, y, &c);
            differing += a.GetValue() != c.GetValue();
        }
    EXPECT_EQ(differing, 0);
}

TEST(Codecs, EveryFileFormatDecodesFromAFile)
{
    // A 4 x 3 image: red on the left half, blue on the right.
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Rows lie rowstride bytes apart, which may be more than the 4 * 3 = 12 bytes of
            // pixels in a row.
            guchar* p = gdk_pixbuf_get_pixels(pb) + y * gdk_pixbuf_get_rowstride(pb) + x * 3;
            p[0] = x < 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 2 ? 0 : 255;
        }
    for (const char* type : {"png", "jpeg", "bmp", "tiff"}) {
        std::string path = TempPath(std::string("sample.") + (std::strcmp(type, "jpeg") ? type : "jpg"));
        GError* err = nullptr;
        ASSERT_TRUE(gdk_pixbuf_save(pb, path.c_str(), type, &err, nullptr)) << type;
        std::unique_ptr<Image> img(Image::FromFile(Wide(path).c_str()));
        ASSERT_EQ(img->GetLastStatus(), Ok) << type;
        EXPECT_EQ(img->GetWidth(), 4u) << type;
        EXPECT_EQ(img->GetHeight(), 3u) << type;
        Color c;
        static_cast<Bitmap*>(img.get())->GetPixel(0, 1, &c);
        // JPEG is lossy and blurs the red into the blue beside it; the other formats must give the
        // exact colour.
        int tol = std::strcmp(type, "jpeg") == 0 ? 60 : 0;
        EXPECT_TRUE(NearArgb(c.GetValue(), 0xFFFF0000, tol)) << type;
        Bitmap fromPath(Wide(path).c_str());
        EXPECT_EQ(fromPath.GetLastStatus(), Ok) << type;
    }
    g_object_unref(pb);

    // GIF (no saver): a literal 1 x 1 red image.
    const std::vector<unsigned char> gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                            0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                            0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    std::string gifPath = TempPath("sample.gif");
    ASSERT_TRUE(g_file_set_contents(gifPath.c_str(), reinterpret_cast<const char*>(gif.data()), gif.size(), nullptr));
    std::unique_ptr<Bitmap> g(Bitmap::FromFile(Wide(gifPath).c_str()));
    ASSERT_EQ(g->GetLastStatus(), Ok);
    Color c;
    g->GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);

    std::unique_ptr<Image> missing(Image::FromFile(L"/nonexistent/picture.png"));
    EXPECT_EQ(missing->GetLastStatus(), FileNotFound);
}

TEST(Codecs, BadBytesFailWithoutPixels)
{
    Bitmap ok(8, 8, PixelFormat32bppARGB);
    auto png = EncodePng(ok);
    // The start of the file is genuine, so the decoder gets going and then runs out of data.
    std::vector<unsigned char> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<unsigned char> random(500);
    std::mt19937 rng(3);
    for (auto& b : random)
        b = static_cast<unsigned char>(rng());
    // A valid PNG signature and header chunk claiming 100000 x 100000.
    std::vector<unsigned char> huge = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0, 8, 6, 0, 0, 0};
    // A PNG checksum covers the chunk's type and data but not its length, so it starts at byte 12
    // (8 of signature, 4 of length) and takes in 4 + 13 = 17 bytes. It must be right, or the
    // header would be refused for its checksum and not for its size.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < huge.size(); ++i) {
        crc ^= huge[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    // PNG stores numbers with the highest byte first.
    for (int k = 3; k >= 0; --k)
        huge.push_back(static_cast<unsigned char>(crc >> (8 * k)));
    huge.insert(huge.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0});

    // A BMP whose info-header size reads 0xFFFFFF28: the decoder would take it
    // as the size of a buffer to allocate.
    std::vector<unsigned char> bmp = {'B', 'M', 0xAE, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0xFF, 0xFF, 0xFF};
    bmp.resize(131, 0xFF);
    // One whose pixels would start 4 GB into a 54-byte file.
    std::vector<unsigned char> bmpOffset = {'B', 'M', 0xAE, 0, 0, 0, 0, 0, 0, 0, 0x35, 0xFF, 0xFF, 0xFF, 0x28, 0, 0, 0,
                                            7, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0x18, 0};
    // The rest of the header is plausible, 7 x 5 pixels at 24 bits, which leaves the offset as the
    // oddity.
    bmpOffset.resize(54, 0);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {{"truncated png", truncated}, {"random", random}, {"huge header", huge}, {"empty", {}},
                 {"bmp info-header size", bmp}, {"bmp pixel offset", bmpOffset}};
    for (const Case& k : cases) {
        IStream* s = StreamOver(k.bytes);
        // Each input goes through both the constructor and the factory function, and both must
        // report the failure.
        Bitmap b(s);
        std::unique_ptr<Image> viaImage(Image::FromStream(s));
        s->Release();
        EXPECT_NE(b.GetLastStatus(), Ok) << k.name;
        EXPECT_EQ(b.InternalSurface(), nullptr) << k.name;
        EXPECT_EQ(b.GetWidth(), 0u) << k.name;
        EXPECT_NE(viaImage->GetLastStatus(), Ok) << k.name;
        if (std::strcmp(k.name, "huge header") == 0) {
            EXPECT_EQ(b.GetLastStatus(), ValueOverflow) << "refused at the header, before any pixel memory";
        }
    }
}

TEST(Codecs, BitmapReleasesItsReferenceToTheStream)
{
    Bitmap src(3, 3, PixelFormat32bppARGB);
    IStream* s = StreamOver(EncodePng(src));
    auto* b = new Bitmap(s);
    EXPECT_EQ(b->GetLastStatus(), Ok);
    delete b;
    // Only the test's own reference is left.
    EXPECT_EQ(s->AddRef(), 2u);
    s->Release();
    EXPECT_EQ(s->Release(), 0u);
}

TEST(Codecs, SaveRefusesUnknownEncoders)
{
    Bitmap b(2, 2, PixelFormat32bppARGB);
    IStream* s = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &s);
    CLSID bogus{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(b.Save(s, &bogus), UnknownImageFormat);
    EXPECT_EQ(b.GetLastStatus(), UnknownImageFormat);
    // The encoder is just as unknown here, so this result shows that the null stream is noticed
    // first.
    EXPECT_EQ(b.Save(static_cast<IStream*>(nullptr), &bogus), InvalidParameter);
    s->Release();
}
