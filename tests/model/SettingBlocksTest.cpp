// The style setting blocks: their drawing-object factories, the style and
// picture rules, masks and shadows, and their byte blocks.

#include "ModelTestSupport.h"

#include "model/IV3Update.h"
#include "model/MaskHelper.h"
#include "model/SettingBlocks.h"
#include "model/ShadowHelper.h"
#include "rendering/GBorder.h"
#include "rendering/GFill.h"
#include "rendering/GFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace GGauge;
using model_test::Load;
using model_test::Picture;
using model_test::Store;

namespace {

// Writes each value as four bytes, lowest first, so 0xFFA9A9A9 becomes A9 A9 A9 FF. Building the
// bytes by shifting keeps the expected layout independent of the machine's byte order.
std::vector<uint8_t> Ints(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> b;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    return b;
}

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

} // namespace

// The pen is width times scale, and a border is made only if that product is a finite number of at
// least 0.0001. Style 5 makes none whatever the width.
TEST(SettingBlocks, BorderFactory)
{
    struct Case {
        int style;
        float width, scale;
        bool made;
        float pen;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.1 at scale 3 gives a pen of 0.3. The pair 0.0001 and 0.00009 sits on either side of the
    // limit, and an infinite scale is refused just like a width that is not a number.
    const Case cases[] = {
        {4, 0.1f, 3, true, 0.3f},   {4, 0.0001f, 1, true, 0.0001f}, {4, 0.00009f, 1, false, 0},
        {5, 2.0f, 1, false, 0},     {4, nan, 1, false, 0},          {0, 1.0f, 2, true, 2.0f},
        {4, 1.0f, std::numeric_limits<float>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        GBorderSetting block;
        block.m_style = c.style;
        block.m_width = c.width;
        block.m_color = 0xFF123456;
        std::unique_ptr<GaugeV3::GBorder> border(block.CreateBorder(c.scale));
        ASSERT_EQ(border != nullptr, c.made) << c.style << " " << c.width;
        if (border) {
            // 0.1f times 3 need not be exactly 0.3f, so this compares within float rounding.
            EXPECT_FLOAT_EQ(border->m_width, c.pen);
            EXPECT_EQ(border->m_type, c.style);
            EXPECT_EQ(border->m_color, 0xFF123456u);
        }
    }
}

// Fill type 11 makes a fill only while the picture flag is set, and then the picture mode, not the
// fill type, becomes the type of the fill.
TEST(SettingBlocks, FillFactory)
{
    FillHelper block;
    block.m_fillType = 11;
    EXPECT_EQ(block.CreateFill(), nullptr);
    block.m_pictureFlag = 1;
    block.m_pictureMode = 101;
    // The fill only borrows the picture, so the block must outlive it. Declared after the block,
    // it is destroyed first.
    std::unique_ptr<GaugeV3::GFill> picture(block.CreateFill());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->m_type, 101);
    EXPECT_EQ(picture->m_picture, &block.m_picture) << "the block's picture is shared";

    FillHelper plain;
    plain.m_fillType = 3;
    std::unique_ptr<GaugeV3::GFill> fill(plain.CreateFill());
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->m_type, 3);
    EXPECT_EQ(fill->m_color1, 0xFFA9A9A9u);
    EXPECT_EQ(fill->m_color2, 0xFF000000u);
}

TEST(SettingBlocks, FontFactory)
{
    struct Case {
        double size, scale;
        int bold;
        int cell, weight;
    };
    // The cell height is size times scale with the fraction cut off: 25.5 gives 25 and 9.9 gives
    // 9. A product of 1e303 is still finite and is held at 100000, while 1e310 overflows to
    // infinity and gives 0, as does a scale that is not a number.
    const Case cases[] = {
        {10, 2.55, 0, 25, 400},
        {10, 2.55, 1, 25, 700},
        {3.3, 3, 0, 9, 400},
        {10, std::numeric_limits<double>::quiet_NaN(), 0, 0, 400},
        {1e300, 1e3, 0, 100000, 400},
        {1e300, 1e10, 0, 0, 400}, // not finite
    };
    for (const Case& c : cases) {
        GFontSetting block;
        block.m_size = c.size;
        block.m_bold = c.bold;
        std::unique_ptr<GaugeV3::GFont> font(block.CreateFont(c.scale));
        EXPECT_EQ(font->m_size, c.cell) << c.size << " x " << c.scale;
        EXPECT_EQ(font->m_weight, c.weight);
        EXPECT_EQ(font->m_faceName, CString(L"Tahoma"));
    }
}

// Style -10 stands for a user picture. Follows one style object from a drawn style to a picture
// and back, so the order of the steps matters.
TEST(SettingBlocks, UserPictureAndStyles)
{
    IV3Update style;
    EXPECT_EQ(style.GetStyleKind(-10), 2);
    EXPECT_EQ(style.GetStyleKind(0), 0);
    {
        GPictureHolder holder = Picture(8, 4);
        // With a picture given, the style number 7 is ignored and the style becomes -10.
        style.ApplyStyle(&holder, 7);
    } // the holder and its image are gone: the style keeps its own copy
    EXPECT_EQ(style.m_style, -10);
    EXPECT_EQ(style.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(style.m_fill.m_pictureMode, 100);
    ASSERT_FALSE(style.m_fill.m_picture.Image().IsEmpty());
    EXPECT_EQ(style.m_fill.m_picture.GetFrameCount(), 1);

    style.SetStyle(-10);
    EXPECT_EQ(style.m_fill.m_pictureFlag, 1) << "-10 keeps the picture";
    // Without a picture the number counts: style 3 is set, the flag is cleared and the image is
    // dropped.
    style.ApplyStyle(nullptr, 3);
    EXPECT_EQ(style.m_style, 3);
    EXPECT_EQ(style.m_fill.m_pictureFlag, 0);
    EXPECT_TRUE(style.m_fill.m_picture.Image().IsEmpty());
    EXPECT_EQ(style.m_fill.m_picture.GetFrameCount(), 0);
}

TEST(SettingBlocks, StyleCopiesOwnTheirPicture)
{
    IMbV3Update element;
    GPictureHolder holder = Picture(6, 6);
    element.SetUserPicture(&holder);
    std::unique_ptr<IMbV3Update> copy(element.Clone());
    element.SetStyle(1); // empties the original's picture
    EXPECT_FALSE(copy->m_fill.m_picture.Image().IsEmpty());
    EXPECT_EQ(copy->m_style, -10);
}

// Mask coordinates run from 0 to 100 and are fitted into the outer rectangle by its shorter side,
// then centred. In 200 x 100 the scale is 1 and (200 - 100) / 2 = 50 is left on each side.
TEST(SettingBlocks, MaskMapsIntoTheOuterRectangle)
{
    MaskHelper mask;
    mask.m_outerRect.X = 0;
    mask.m_outerRect.Y = 0;
    mask.m_outerRect.Width = 200;
    mask.m_outerRect.Height = 100;
    std::unique_ptr<Gdiplus::GraphicsPath> path(mask.CreateMaskPath());
    ASSERT_TRUE(path);
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    EXPECT_TRUE(bounds.Equals(Gdiplus::RectF(50, 0, 100, 100)));

    Gdiplus::GraphicsPath outline;
    outline.AddRectangle(Gdiplus::RectF(0, 0, 100, 100));
    // The result is the overlap of outline and mask. The outline covers x from 0 to 100 and the
    // mask starts at 50, so 60 is inside both while 40 is in the outline only.
    std::unique_ptr<Gdiplus::Region> hit(mask.ClipRegion(&outline));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->IsVisible(60, 50));
    EXPECT_FALSE(hit->IsVisible(40, 50));
    EXPECT_EQ(mask.ClipRegion(nullptr), nullptr);

    // Shape 1 has no outline, so none of the three calls has anything to return. Callers must be
    // ready for null here.
    mask.m_shape = 1;
    EXPECT_EQ(mask.CreateMaskPath(), nullptr);
    EXPECT_EQ(mask.CreateMaskRegion(), nullptr);
    EXPECT_EQ(mask.ClipRegion(&outline), nullptr);
}

TEST(SettingBlocks, ApplyClipReplacesTheClip)
{
    Gdiplus::Bitmap bitmap(100, 100, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&bitmap);
    // A small clip in the corner that does not touch the mask. If ApplyClip intersected the two,
    // nothing would be painted at (10, 50); if it joined them, (95, 95) would be painted.
    g.SetClip(Gdiplus::RectF(90, 90, 10, 10));
    MaskHelper mask;
    mask.m_outerRect.Width = 100;
    mask.m_outerRect.Height = 100;
    mask.m_maskRect.Width = 50; // left half
    mask.ApplyClip(&g);
    Gdiplus::SolidBrush red{Gdiplus::Color(0xFFFF0000)};
    g.FillRectangle(&red, 0, 0, 100, 100);
    Gdiplus::Color c;
    bitmap.GetPixel(10, 50, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
    bitmap.GetPixel(95, 95, &c);
    EXPECT_EQ(c.GetAlpha(), 0) << "the caller's clip is replaced";

    mask.m_shape = 1; // no outline: the clip is only reset
    mask.ApplyClip(&g);
    g.FillRectangle(&red, 0, 0, 100, 100);
    bitmap.GetPixel(95, 95, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
}

// Both fill colours are the one shadow colour. The offset of 0.5 is in grid units and grows with
// the scale: 0.5 x 2 = 1.
TEST(SettingBlocks, ShadowFillAndOffset)
{
    ShadowHelper shadow;
    std::unique_ptr<GaugeV3::GFill> fill(shadow.CreateFill());
    EXPECT_EQ(fill->m_type, 0);
    EXPECT_EQ(fill->m_color1, 0x80808080u);
    EXPECT_EQ(fill->m_color2, 0x80808080u);
    Gdiplus::PointF offset = shadow.GetOffset(2);
    EXPECT_EQ(offset.X, 1);
    EXPECT_EQ(offset.Y, 1);
}

// ---- byte blocks ------------------------------------------------------------

TEST(SettingBlocksBytes, FieldOrderOfTheSmallBlocks)
{
    // A leading 1, then style, width and colour. Most blocks here begin with that 1, but the mask
    // does not.
    GBorderSetting border;
    EXPECT_EQ(Store(border), Ints({1, 4, FloatBits(0.1f), 0xFF000000}));

    MaskHelper mask;
    // Enabled and shape get different values, since equal ones would hide a swap of the two
    // fields.
    mask.m_enabled = 1;
    mask.m_shape = 2;
    EXPECT_EQ(Store(mask), Ints({2, 1, FloatBits(0), FloatBits(0), FloatBits(100), FloatBits(100)}))
        << "shape before enabled";

    ShadowHelper shadow;
    shadow.m_enabled = 1;
    EXPECT_EQ(Store(shadow), Ints({1, FloatBits(0.5f), FloatBits(0.5f), 0x80808080})) << "colour last";

    GTickSetting ticks;
    EXPECT_EQ(Store(ticks), Ints({1, 10, 0, 3}));

    // With the flag at 0 the block ends after the picture mode: no picture bytes follow.
    FillHelper fill;
    EXPECT_EQ(Store(fill), Ints({1, 0, 5, 0xFFA9A9A9, 0xFF000000, 100})) << "picture flag before the type";
}

// Stores changed values and loads them into new objects, so a field that is skipped on either side
// comes back as its default and fails.
TEST(SettingBlocksBytes, RoundTrips)
{
    GFontSetting font;
    font.m_faceName = L"宋体";
    font.m_size = 12.5;
    font.m_bold = 1;
    GFontSetting fontBack;
    Load(fontBack, Store(font));
    EXPECT_EQ(fontBack.m_faceName, CString(L"宋体"));
    EXPECT_EQ(fontBack.m_size, 12.5);
    EXPECT_EQ(fontBack.m_bold, 1);

    FillHelperEx rim;
    rim.m_rimWidth = 4;
    rim.m_fillType = 7;
    FillHelperEx rimBack;
    // Starts at a value other than zero, so the check below passes only if Load really wrote the
    // number of bytes left.
    size_t left = 99;
    Load(rimBack, Store(rim), &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(rimBack.m_rimWidth, 4);
    EXPECT_EQ(rimBack.m_fillType, 7);
    // The default is a float kept in a double, about 0.30000001, so comparing with plain 0.3 would
    // fail.
    EXPECT_EQ(rimBack.m_ringProportion, double(0.3f));

    IV3Update style;
    GPictureHolder holder = Picture(5, 3);
    style.SetUserPicture(&holder);
    style.m_border.m_style = 2;
    IV3Update styleBack;
    GArchive ar;
    ar.m_storing = 1;
    style.SerializeSettings(ar);
    // The same archive is turned from storing to loading, and what was just written is read back.
    // Nothing remaining means that both directions agree on the length, picture included.
    ar.m_storing = 0;
    styleBack.SerializeSettings(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(styleBack.m_style, -10);
    EXPECT_EQ(styleBack.m_border.m_style, 2);
    ASSERT_FALSE(styleBack.m_fill.m_picture.Image().IsEmpty());
    EXPECT_EQ(styleBack.m_fill.m_picture.Image().image->GetWidth(), 5u);
}

// Loading a block whose flag is 0 clears the target's flag but does not touch the image it already
// holds, so the flag and not the image tells whether the picture is in use.
TEST(SettingBlocksBytes, AFillWithoutItsFlagLeavesThePicture)
{
    FillHelper without; // flag 0: no picture bytes
    FillHelper target;
    GPictureHolder holder = Picture(4, 4);
    target.m_picture.SetImage(holder);
    Load(target, Store(without));
    EXPECT_FALSE(target.m_picture.Image().IsEmpty());
    EXPECT_EQ(target.m_pictureFlag, 0);
}

// A block that ends too early must throw and leave the target as it was, whichever field the cut
// falls in. Each length gets a new target, so one failed load cannot hide another.
TEST(SettingBlocksBytes, CutBlocksChangeNothing)
{
    FillHelperEx rim;
    rim.m_fillType = 9;
    rim.m_rimWidth = 2;
    const std::vector<uint8_t> good = Store(rim);
    for (size_t n = 0; n < good.size(); ++n) {
        FillHelperEx target;
        EXPECT_THROW(Load(target, std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n))),
                     GArchiveException);
        // 5 and 6 are the defaults, while the stored block has 9 and 2. A load that assigned
        // fields as it read them would show one of those once the cut lies behind it.
        EXPECT_EQ(target.m_fillType, 5) << n;
        EXPECT_EQ(target.m_rimWidth, 6) << n;
    }

    IMbV3Update element;
    element.m_uniqueName = L"E1";
    element.m_style = 4;
    const std::vector<uint8_t> bytes = Store(element);
    // Steps of 3 meet the 4-byte fields at changing offsets, so cuts fall between fields as well
    // as inside them.
    for (size_t n = 0; n < bytes.size(); n += 3) {
        IMbV3Update target;
        target.m_uniqueName = L"keep";
        EXPECT_THROW(Load(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n))),
                     GArchiveException);
        EXPECT_EQ(target.m_uniqueName, CString(L"keep")) << n;
        EXPECT_EQ(target.m_style, 0) << n;
    }

    MaskHelper mask;
    std::vector<uint8_t> nanRect = Store(mask);
    // Bytes 8 to 11 are the X of the mask rectangle, after shape and enabled. All bits set is a
    // float that is not a number.
    nanRect[8] = 0xFF, nanRect[9] = 0xFF, nanRect[10] = 0xFF, nanRect[11] = 0xFF;
    MaskHelper target;
    target.m_enabled = 1;
    EXPECT_THROW(Load(target, nanRect), GArchiveException);
    // Enabled comes before the rectangle in the bytes, so it has already been read when the bad X
    // turns up and must still not reach the target.
    EXPECT_EQ(target.m_enabled, 1);
}
