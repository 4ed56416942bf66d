// The picture element: the default picture and its failure, fitting at two
// sizes, the mask laid over the whole gauge, the byte block and copies.

#include "ModelTestSupport.h"

#include "model/PictureMember.h"
#include "platform/kernel/Resources.h"
#include "resources/PictureIds.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Load;
using model_test::Store;

namespace {

// A picture in a layer given in grid units of a w x h root.
struct Gauge : model_test::Gauge {
    GMbImage* image;

    Gauge(float w, float h, Gdiplus::RectF rect) : model_test::Gauge(w, h, rect), image(Add(new GMbImage())) {}
};

} // namespace

TEST(PictureMember, DefaultPictureFittedAtTwoSizes)
{
    GMbImage fresh;
    EXPECT_EQ(fresh.m_typeId, GT_IMAGE);
    EXPECT_EQ(fresh.m_style, 0);
    EXPECT_EQ(fresh.GetStyleKind(0), 2);
    EXPECT_EQ(fresh.GetStyleKind(5), 2);
    EXPECT_EQ(fresh.GetPresetCount(), 1);
    EXPECT_EQ(fresh.GetStyleCount(), 0);

    for (const float size : {200.0f, 100.0f}) {
        // A layer twice as wide as high: the square picture is fitted into
        // its middle, as high as the layer.
        Gauge gauge(size, size, Gdiplus::RectF(0, 25, 100, 50));
        Canvas before{int(size), int(size)};
        gauge.image->Draw(before.g.get());
        EXPECT_TRUE(InkOf(before, 0).Empty()) << "style 0 draws nothing";

        gauge.image->ApplyPreset(0);
        EXPECT_EQ(gauge.image->m_style, STYLE_USER_PICTURE);
        EXPECT_EQ(gauge.image->m_fill.m_pictureFlag, 1);
        EXPECT_EQ(gauge.image->m_fill.m_pictureMode, 100);
        ASSERT_EQ(gauge.image->m_fill.m_picture.GetFrameCount(), 1);
        ASSERT_NE(gauge.image->m_fill.m_picture.Image().image, nullptr);
        EXPECT_EQ(gauge.image->m_fill.m_picture.Image().image->GetWidth(), 205u);
        Canvas c{int(size), int(size)};
        gauge.image->Draw(c.g.get());
        const auto ink = InkOf(c, 20);
        ASSERT_FALSE(ink.Empty());
        EXPECT_NEAR(ink.Width(), size / 2, 2) << size;
        EXPECT_NEAR(ink.Height(), size / 2, 2) << size;
        EXPECT_NEAR(ink.CentreX(), size / 2, 1.5) << size;
        if (size == 200)
            WriteBitmapPng(*c.bitmap, "picture-default");
    }
    EXPECT_EQ(fresh.CreatePath(), nullptr);
}

TEST(PictureMember, PresetsStylesAndFailedLoad)
{
    Gauge gauge(100, 100, Gdiplus::RectF(0, 0, 100, 100));
    GMbImage& image = *gauge.image;
    const auto before = Store(image);
    image.ApplyPreset(1);
    EXPECT_EQ(Store(image), before);

    image.ApplyPreset(0);
    image.SetStyle(3);
    EXPECT_EQ(image.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(image.m_fill.m_picture.GetFrameCount(), 0);
    image.SetStyle(STYLE_USER_PICTURE);
    Canvas c(100, 100);
    image.Draw(c.g.get());
    // The default fill: a diagonal gradient from 0xFFA9A9A9 to black.
    EXPECT_TRUE(c.Is(2, 2, 0xFFA9A9A9, 12));
    EXPECT_TRUE(c.Is(97, 97, 0xFF000000, 12));

    // A default picture that does not decode: style -10, no picture.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDB_PICTURE_LANDSCAPE), L"PNG");
    ASSERT_NE(found, nullptr);
    const void* original = LockResource(LoadResource(nullptr, found));
    const size_t originalSize = SizeofResource(nullptr, found);
    static const unsigned char broken[] = {0x89, 'P', 'N', 'G', 1};
    ASSERT_TRUE(veltrano::resources::RegisterResource(L"PNG", IDB_PICTURE_LANDSCAPE, broken, sizeof broken));
    GMbImage failed;
    failed.ApplyPreset(0);
    veltrano::resources::RegisterResource(L"PNG", IDB_PICTURE_LANDSCAPE, original, originalSize);
    EXPECT_EQ(failed.m_style, STYLE_USER_PICTURE);
    EXPECT_EQ(failed.m_fill.m_pictureFlag, 0);
    EXPECT_EQ(failed.m_fill.m_picture.GetFrameCount(), 0);
}

TEST(PictureMember, MaskLaidOverTheWholeGauge)
{
    // The layer is the right half of a 200 x 100 gauge (grid: the centred
    // square 50..150, unit 1).
    struct Case {
        Gdiplus::RectF mask; // percent of the gauge
        bool drawn;
    };
    const Case cases[] = {{{0, 0, 50, 100}, false}, {{50, 0, 50, 100}, true}, {{0, 0, 100, 100}, true}};
    for (const Case& c : cases) {
        Gauge gauge(200, 100, Gdiplus::RectF(50, 0, 50, 100));
        gauge.image->ApplyPreset(0);
        gauge.image->m_mask.m_enabled = 1;
        gauge.image->m_mask.m_maskRect = GaugeV3::Position();
        static_cast<Gdiplus::RectF&>(gauge.image->m_mask.m_maskRect) = c.mask;
        Canvas canvas(200, 100);
        canvas.g->SetClip(Gdiplus::RectF(0, 0, 10, 10));
        gauge.image->Draw(canvas.g.get());
        EXPECT_EQ(!InkOf(canvas, 20).Empty(), c.drawn) << c.mask.X;
        // The draw ends with no clip at all, whatever clip there was.
        Gdiplus::SolidBrush brush{Gdiplus::Color(0xFF00FF00)};
        canvas.g->FillRectangle(&brush, 20, 90, 5, 5);
        EXPECT_TRUE(canvas.Is(22, 92, 0xFF00FF00, 2)) << c.mask.X;
    }
    // Masked without a layer: nothing, and the clip is left alone.
    GMbImage loose;
    loose.ApplyPreset(0);
    loose.m_mask.m_enabled = 1;
    Canvas canvas(50, 50);
    canvas.g->SetClip(Gdiplus::RectF(0, 0, 10, 10));
    loose.Draw(canvas.g.get());
    Gdiplus::SolidBrush brush{Gdiplus::Color(0xFF00FF00)};
    canvas.g->FillRectangle(&brush, 20, 20, 5, 5);
    EXPECT_EQ(canvas.Alpha(22, 22), 0);
}

TEST(PictureMember, ByteBlockAndClone)
{
    GMbImage image;
    image.ApplyPreset(0);
    image.m_mask.m_enabled = 1;
    image.m_mask.m_shape = 0;
    static_cast<Gdiplus::RectF&>(image.m_mask.m_maskRect) = Gdiplus::RectF(10, 20, 30, 40);
    const std::vector<uint8_t> bytes = Store(image);
    // The block ends with the mask: shape, enabled, the four floats.
    ASSERT_GT(bytes.size(), 24u);
    int32_t head[2];
    float rect[4];
    std::memcpy(head, bytes.data() + bytes.size() - 24, 8);
    std::memcpy(rect, bytes.data() + bytes.size() - 16, 16);
    EXPECT_EQ(head[0], 0);
    EXPECT_EQ(head[1], 1);
    EXPECT_EQ(rect[0], 10);
    EXPECT_EQ(rect[3], 40);
    // Without the mask it is the style element's block.
    IMbV3Update plain;
    static_cast<IMbV3Update&>(plain) = image;
    EXPECT_EQ(Store(plain), std::vector<uint8_t>(bytes.begin(), bytes.end() - 24));

    GMbImage back;
    Load(back, bytes);
    EXPECT_EQ(back.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(back.m_mask.m_maskRect.Height, 40);
    EXPECT_EQ(Store(back), bytes);

    for (const size_t cut : {size_t(4), bytes.size() / 2, bytes.size() - 1}) {
        GMbImage target;
        const auto before = Store(target);
        EXPECT_THROW(Load(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), GArchiveException);
        EXPECT_EQ(Store(target), before) << cut;
    }

    std::unique_ptr<GMbImage> copy(image.Clone());
    image.SetStyle(0);
    image.m_mask.m_enabled = 0;
    EXPECT_EQ(copy->m_fill.m_pictureFlag, 1);
    EXPECT_EQ(copy->m_fill.m_picture.GetFrameCount(), 1);
    EXPECT_EQ(copy->m_mask.m_enabled, 1);
    EXPECT_EQ(copy->m_mask.m_maskRect.Y, 20);
}
