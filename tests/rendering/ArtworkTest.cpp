// The program's own artwork, as the code that cuts it sees it: sizes, the
// frames the strip loaders derive, transparent separators, corners and
// margins, opaque skins that blend into the bars behind them, and the turn of
// the knob film strips.

#include "rendering/PictureSource.h"
#include "rendering/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using GaugeV3::GShapePictureSingle;

std::unique_ptr<Gdiplus::Bitmap> Load(int id) { return std::unique_ptr<Gdiplus::Bitmap>(LoadPngResourceChecked(id)); }

uint32_t Pixel(Gdiplus::Bitmap& b, int x, int y)
{
    Gdiplus::Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}
int Alpha(Gdiplus::Bitmap& b, int x, int y) { return int(Pixel(b, x, y) >> 24); }

struct Size {
    int id, width, height;
};

// Every picture the program loads, with the size its cutting code expects.
const Size kSizes[] = {
    {129, 42, 56},   {131, 48, 24},   {132, 420, 145}, {133, 32, 32},   {137, 128, 128}, {138, 128, 128},
    {139, 100, 100}, {141, 430, 430}, {142, 430, 430}, {143, 374, 374}, {144, 374, 374}, {145, 8161, 69},
    {146, 8161, 69}, {147, 8161, 69}, {148, 8161, 69}, {149, 8161, 69}, {150, 8161, 69}, {151, 8161, 69},
    {152, 8161, 69}, {153, 8161, 69}, {154, 8161, 69}, {155, 8161, 69}, {156, 8161, 69}, {157, 8161, 69},
    {158, 8161, 69}, {159, 8161, 69}, {160, 8161, 69}, {163, 80, 47},   {164, 80, 47},   {165, 96, 50},
    {166, 108, 31},  {167, 64, 42},   {168, 64, 42},   {169, 97, 67},   {170, 97, 67},   {171, 60, 175},
    {172, 128, 128}, {173, 128, 128}, {174, 128, 128}, {175, 128, 128}, {177, 205, 205}, {178, 326, 24},
    {179, 100, 40},  {202, 60, 175},  {207, 680, 31},  {208, 680, 31},  {209, 680, 31},  {211, 264, 97},
    {212, 80, 80},   {214, 150, 150}, {215, 160, 160}, {216, 84, 84},   {217, 90, 90},   {218, 270, 49},
    {219, 272, 49},  {222, 300, 42},  {223, 300, 42},  {225, 300, 60},  {226, 300, 42},  {228, 9, 11},
    {229, 11, 9},    {230, 300, 56},  {231, 300, 42},  {232, 105, 20},  {233, 102, 20},  {236, 427, 207},
    {237, 11, 13},   {238, 95, 73},   {239, 80, 80},   {240, 36, 123},  {241, 15, 7},    {245, 81, 23},
    {246, 78, 23},   {251, 246, 80},  {252, 16, 16},   {254, 100, 22},  {255, 16, 30},   {256, 408, 22},
    {257, 38, 22},   {258, 172, 80},  {259, 32, 16},   {260, 32, 16},   {261, 6, 5},     {262, 9, 23},
    {263, 180, 22},  {264, 544, 32},  {265, 42, 42},   {267, 128, 128}, {268, 80, 80},   {269, 56, 28},
    {270, 980, 28},  {271, 72, 18},   {275, 73, 65},
};

TEST(Artwork, EveryPictureLoadsAtTheSizeItsCodeCuts)
{
    EXPECT_EQ(std::size(kSizes), 93u);
    for (const Size& s : kSizes) {
        auto b = Load(s.id);
        ASSERT_NE(b, nullptr) << s.id;
        EXPECT_EQ(int(b->GetWidth()), s.width) << s.id;
        EXPECT_EQ(int(b->GetHeight()), s.height) << s.id;
    }
}

TEST(Artwork, KnobStripsCutInto120CellsBetweenTransparentSeparators)
{
    for (int id = 145; id <= 160; ++id) {
        GShapePictureSingle source;
        ASSERT_TRUE(source.LoadAngleStripResource(id)) << id;
        ASSERT_EQ(source.GetFrameCount(), 120) << id;
        EXPECT_EQ(source.SourceRects()[0], (GaugeV3::GFrameRect{1, 1, 67, 67})) << id;
        EXPECT_EQ(source.SourceRects()[119], (GaugeV3::GFrameRect{1 + 119 * 68, 1, 67, 67})) << id;
        EXPECT_DOUBLE_EQ(source.BeginAngles()[1], 267.0) << id;
        EXPECT_DOUBLE_EQ(source.BeginAngles()[30], 180.0) << id;

        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        int opaqueSeparatorPixels = 0;
        for (int x = 0; x < 8161; ++x)
            opaqueSeparatorPixels += Alpha(*b, x, 0) != 0;
        for (int x = 0; x < 8161; ++x)
            opaqueSeparatorPixels += Alpha(*b, x, 68) != 0;
        for (int i = 0; i <= 120; ++i)
            for (int y = 0; y < 69; ++y)
                opaqueSeparatorPixels += Alpha(*b, 68 * i, y) != 0;
        EXPECT_EQ(opaqueSeparatorPixels, 0) << id;
        // Every cell: a transparent frame of one pixel around it and round
        // corners, an opaque knob in the middle.
        for (int i = 0; i < 120; i += 17) {
            int x0 = 1 + 68 * i;
            for (int k = 0; k < 67; ++k) {
                EXPECT_EQ(Alpha(*b, x0 + k, 1), 0) << id << " cell " << i;
                EXPECT_EQ(Alpha(*b, x0 + k, 67), 0) << id << " cell " << i;
                EXPECT_EQ(Alpha(*b, x0, 1 + k), 0) << id << " cell " << i;
                EXPECT_EQ(Alpha(*b, x0 + 66, 1 + k), 0) << id << " cell " << i;
            }
            EXPECT_EQ(Alpha(*b, x0 + 33, 1 + 33), 255) << id << " cell " << i;
        }
    }
}

// Direction of the knob's light pointer line (the body is black rubber) in a frame, in degrees clockwise
// from straight up.
double PointerDirection(Gdiplus::Image* frame)
{
    auto* b = static_cast<Gdiplus::Bitmap*>(frame);
    const int n = int(b->GetWidth());
    double sx = 0, sy = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t p = Pixel(*b, x, y);
            bool white = (p >> 24) == 255 && ((p >> 16) & 255) > 150 && ((p >> 8) & 255) > 150 && (p & 255) > 150;
            if (white) {
                sx += x + 0.5 - n / 2.0;
                sy += y + 0.5 - n / 2.0;
            }
        }
    double deg = std::atan2(sx, -sy) * 180 / 3.14159265358979;
    return deg < 0 ? deg + 360 : deg;
}

TEST(Artwork, KnobCellsTurnAnticlockwiseFromPointerRight)
{
    GShapePictureSingle source;
    ASSERT_TRUE(source.LoadAngleStripResource(145));
    struct Case {
        double dialAngle; // the value the gauge asks for
        double pointer;   // expected pointer direction, clockwise from up
    } cases[] = {{271.5, 90}, {181.5, 0}, {91.5, 270}, {1.5, 180}, {226.5, 45}};
    for (const Case& c : cases) {
        GPictureHolder* frame = source.GetImage(c.dialAngle);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->image->GetWidth(), 67u);
        double got = PointerDirection(frame->image);
        double diff = std::fabs(std::remainder(got - c.pointer, 360.0));
        EXPECT_LT(diff, 4.0) << "angle " << c.dialAngle << " pointer at " << got;
    }
}

TEST(Artwork, RoundPicturesAreOneFrameWithTransparentCornersAndMargin)
{
    for (int id : {137, 138, 141, 142, 143, 144, 172, 173, 174, 175}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr) << id;
        const int w = int(b->GetWidth()), h = int(b->GetHeight());
        for (int k = 0; k < w; ++k) {
            EXPECT_EQ(Alpha(*b, k, 0), 0) << id;
            EXPECT_EQ(Alpha(*b, k, h - 1), 0) << id;
            EXPECT_EQ(Alpha(*b, 0, k), 0) << id;
            EXPECT_EQ(Alpha(*b, w - 1, k), 0) << id;
        }
        EXPECT_EQ(Alpha(*b, w / 7, h / 7), 0) << id;
        EXPECT_EQ(Alpha(*b, w - 1 - w / 7, h - 1 - h / 7), 0) << id;
        EXPECT_EQ(Alpha(*b, w / 2, h / 2), 255) << id;
    }
    for (int id : {141, 142, 143, 144}) {
        GShapePictureSingle source;
        ASSERT_TRUE(source.LoadAngleStripResource(id)) << id;
        EXPECT_EQ(source.GetFrameCount(), 1) << id;
    }
    for (int id : {172, 173, 174, 175}) {
        GShapePictureSingle source;
        ASSERT_TRUE(source.LoadStateStripResource(id, 1)) << id;
        ASSERT_EQ(source.GetFrameCount(), 1) << id;
        EXPECT_EQ(source.SourceRects()[0], (GaugeV3::GFrameRect{0, 0, 128, 128})) << id;
    }
}

TEST(Artwork, DialFacesAreLightWhereTheLibraryDialsWriteTheirScales)
{
    // Scales lie up to 85 % (143) and 75 % (144) of the picture's radius.
    for (auto [id, fraction] : {std::pair{143, 0.84}, std::pair{144, 0.74}}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        const int c = int(b->GetWidth()) / 2;
        const int x = c + int(c * fraction);
        uint32_t p = Pixel(*b, x, c);
        EXPECT_GT(int((p >> 16) & 255), 200) << id;
        EXPECT_GT(int(p & 255), 200) << id;
    }
}

TEST(Artwork, LampColoursReadAsTheirNames)
{
    struct Rgb {
        int r, g, b;
    };
    auto at = [](int id) {
        auto b = Load(id);
        // Off the specular highlight, toward the lower right of the lens.
        uint32_t p = b ? Pixel(*b, 80, 80) : 0;
        return Rgb{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    };
    Rgb green = at(172), red = at(173), amber = at(174), dark = at(175);
    EXPECT_GT(green.g, std::max(green.r, green.b) + 40);
    EXPECT_GT(red.r, std::max(red.g, red.b) + 40);
    EXPECT_GT(amber.r, amber.b + 80);
    EXPECT_GT(amber.g, amber.b + 40);
    EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 110);
}

TEST(Artwork, TwoStateButtonsSplitIntoTwoDifferentHalves)
{
    for (int id = 163; id <= 168; ++id) {
        GPictureHolder strip;
        ASSERT_TRUE(LoadPngResourceInto(id, strip)) << id;
        const int w = int(strip.image->GetWidth()) / 2, h = int(strip.image->GetHeight());
        GShapePictureSingle off, on;
        off.SetHalfImage(strip, 0);
        on.SetHalfImage(strip, 1);
        ASSERT_EQ(off.GetFrameCount(), 1) << id;
        ASSERT_EQ(on.GetFrameCount(), 1) << id;
        auto* a = static_cast<Gdiplus::Bitmap*>(off.Image().image);
        auto* b = static_cast<Gdiplus::Bitmap*>(on.Image().image);
        ASSERT_EQ(int(a->GetWidth()), w);
        ASSERT_EQ(int(b->GetHeight()), h);
        int differing = 0, opaque = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                differing += Pixel(*a, x, y) != Pixel(*b, x, y);
                opaque += Alpha(*a, x, y) == 255;
            }
        EXPECT_GT(differing, w * h / 20) << id;
        EXPECT_GT(opaque, w * h / 4) << id;
        // The transparent margin round each half.
        for (auto* half : {a, b}) {
            EXPECT_EQ(Alpha(*half, 0, 0), 0) << id;
            EXPECT_EQ(Alpha(*half, w - 1, h - 1), 0) << id;
        }
    }
}

struct Area {
    int x, y, w, h;
};

TEST(Artwork, SkinsAreOpaqueWhereverTheCodeReadsThem)
{
    struct Case {
        int id;
        std::vector<Area> read; // empty: the whole picture
    } cases[] = {
        {129, {{0, 0, 42, 14}, {0, 28, 42, 14}}},
        {131, {}},
        {133, {}},
        {171, {}},
        {178, {}},
        {202, {}},
        {207, {}},
        {208, {}},
        {209, {}},
        {211, {{0, 0, 208, 97}, {220, 0, 44, 97}}},
        {218, {{0, 0, 210, 32}, {0, 32, 150, 8}, {0, 40, 30, 1}}},
        {219, {{0, 0, 224, 32}, {0, 32, 160, 8}, {0, 40, 32, 1}}},
        {232, {}},
        {233, {}},
        {245, {}},
        {246, {}},
        {254, {}},
        {255, {}},
        {256, {}},
        {257, {}},
        {263, {}},
        {271, {}},
    };
    for (Case& c : cases) {
        auto b = Load(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        if (c.read.empty())
            c.read.push_back({0, 0, int(b->GetWidth()), int(b->GetHeight())});
        int seeThrough = 0;
        for (const Area& a : c.read)
            for (int y = a.y; y < a.y + a.h; ++y)
                for (int x = a.x; x < a.x + a.w; ++x)
                    seeThrough += Alpha(*b, x, y) != 255;
        EXPECT_EQ(seeThrough, 0) << c.id;
    }
}

TEST(Artwork, ButtonCornersMatchTheBarBehindThem)
{
    auto bars = Load(202), dark = Load(255);
    ASSERT_TRUE(bars && dark);
    // Rows of 202: the title bar from 0, the bottom bar from 131 (window y 556).
    struct Case {
        int id, x, y;
        Gdiplus::Bitmap* bar;
        int barRow;
    } cases[] = {
        {129, 0, 0, bars.get(), 5},          // title buttons at y 5
        {129, 13, 28, bars.get(), 5},
        {131, 0, 0, bars.get(), 131 + 9},    // bottom-bar buttons at y 565
        {178, 0, 0, bars.get(), 131 + 9},
        {245, 0, 0, bars.get(), 131 + 9},
        {246, 77, 22, bars.get(), 131 + 31},
        {207, 0, 0, bars.get(), 131 + 7},    // tabs at y 563
        {209, 679, 30, bars.get(), 131 + 37},
        {254, 0, 0, dark.get(), 5},          // preview-bar buttons at y 5
        {256, 135, 21, dark.get(), 26},
        {257, 37, 0, dark.get(), 5},
        {263, 0, 0, dark.get(), 5},
    };
    for (const Case& c : cases) {
        auto b = Load(c.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Pixel(*b, c.x, c.y), Pixel(*c.bar, 8, c.barRow)) << c.id << " at " << c.x << "," << c.y;
    }
    for (auto [id, backdrop] : {std::pair{232, 0xFF5E5E5Eu}, std::pair{233, 0xFF5E5E5Eu}, std::pair{271, 0xFF000000u}}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Pixel(*b, 0, 0), backdrop) << id;
        EXPECT_EQ(Pixel(*b, int(b->GetWidth()) - 1, int(b->GetHeight()) - 1), backdrop) << id;
    }
}

TEST(Artwork, PopupFrameMeetsThePanelInItsExactColour)
{
    auto b = Load(238);
    ASSERT_NE(b, nullptr);
    // The code fills (20, 20, W - 40, H - 50) with 0xBF000000 before the frame.
    int off = 0;
    for (int x = 20; x < 75; ++x)
        off += (Pixel(*b, x, 19) != 0xBF000000u) + (Pixel(*b, x, 43) != 0xBF000000u);
    for (int y = 20; y < 43; ++y)
        off += (Pixel(*b, 19, y) != 0xBF000000u) + (Pixel(*b, 75, y) != 0xBF000000u);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(Alpha(*b, 0, 0), 0);
    EXPECT_EQ(Alpha(*b, 94, 72), 0);
}

TEST(Artwork, FramesAndGlyphsLeaveTheirCentresAndHitMarginsClear)
{
    struct Probe {
        int id, x, y;
    } clear[] = {
        {214, 75, 75}, {214, 12, 12}, {215, 80, 80}, {215, 17, 17}, {216, 42, 42}, {216, 3, 3}, {217, 45, 45},
        {217, 6, 6},   {265, 21, 21}, {265, 6, 6},   {269, 14, 14}, {269, 42, 14}, {251, 2, 10}, {251, 100, 0},
        {258, 3, 50},  {258, 80, 1},  {239, 2, 2},   {252, 0, 15},  {262, 4, 2},  {262, 4, 20}, {240, 0, 0},
    };
    for (const Probe& p : clear) {
        auto b = Load(p.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Alpha(*b, p.x, p.y), 0) << p.id << " at " << p.x << "," << p.y;
    }
    // The scroll strips: dark bars with a white arrow in the middle of the
    // first and third band only.
    for (int id : {251, 258}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        const int mid = (int(b->GetWidth()) + 4) / 2;
        EXPECT_EQ(Pixel(*b, mid, 11), 0xFFFFFFFFu) << id;
        EXPECT_EQ(Pixel(*b, mid, 51), 0xFFFFFFFFu) << id;
        EXPECT_NE(Pixel(*b, mid, 31), 0xFFFFFFFFu) << id;
        EXPECT_NE(Pixel(*b, mid, 70), 0xFFFFFFFFu) << id;
        EXPECT_GE(Alpha(*b, 10, 31), 0xB0) << id;
    }
}

TEST(Artwork, CheckerboardTilesSeamlessly)
{
    auto b = Load(133);
    ASSERT_NE(b, nullptr);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Squares of 8 alternate, and the tile's opposite edges continue
            // the pattern when it repeats.
            bool light = ((x / 8 + y / 8) % 2) == 0;
            EXPECT_EQ(Pixel(*b, x, y) == 0xFFFFFFFFu, light) << x << "," << y;
        }
}

} // namespace
