// The program's own artwork, as the code that cuts it sees it: sizes, the
// frames the strip loaders derive, transparent separators, corners and
// margins, opaque skins that blend into the bars behind them, and the turn of
// the knob film strips.

#include "rendering/PictureSource.h"
#include "rendering/Pictures.h"
#include "resources/PictureIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using GaugeV3::GShapePictureSingle;

// Takes ownership of the loaded bitmap, so a test that stops at a failed assertion still frees it.
// Callers check for null before using it.
std::unique_ptr<Gdiplus::Bitmap> Load(int id) { return std::unique_ptr<Gdiplus::Bitmap>(LoadPngResourceChecked(id)); }

// Returns the pixel packed as 0xAARRGGBB, the form in which the expected colours below are
// written.
uint32_t Pixel(Gdiplus::Bitmap& b, int x, int y)
{
    Gdiplus::Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}
// The shift is done on the unsigned value, so the result is 0 to 255 and cannot turn negative for
// opaque pixels.
int Alpha(Gdiplus::Bitmap& b, int x, int y) { return int(Pixel(b, x, y) >> 24); }

struct Size {
    int id, width, height;
};

// Every picture the program loads, with the size its cutting code expects.
const Size kSizes[] = {
    {IDB_WINDOW_BUTTONS, 42, 56}, {IDB_ABOUT_BUTTON, 48, 24}, {IDB_ABOUT_PICTURE, 420, 145}, {IDB_CHECKERBOARD, 32, 32},
    {IDB_CAP_CHROME_DOME, 128, 128}, {IDB_CAP_SCREW_HEAD, 128, 128}, {IDB_CUSTOM_PICTURE_OPTION, 100, 100},
    {IDB_DIAL_CHROME_BLACK, 430, 430}, {IDB_DIAL_BRASS_IVORY, 430, 430}, {IDB_DIAL_CHROME_WHITE, 374, 374},
    {IDB_DIAL_GUNMETAL_WHITE, 374, 374}, {IDB_KNOB_STRIP_RUBBER_WHITE, 8161, 69}, {IDB_KNOB_STRIP_RUBBER_RED, 8161, 69},
    {IDB_KNOB_STRIP_RUBBER_ORANGE, 8161, 69}, {IDB_KNOB_STRIP_POINTER_BAR, 8161, 69},
    {IDB_KNOB_STRIP_ALLOY_RED, 8161, 69}, {IDB_KNOB_STRIP_ALLOY_BLUE, 8161, 69}, {IDB_KNOB_STRIP_RUBBER_BLUE, 8161, 69},
    {IDB_KNOB_STRIP_KNURLED_SILVER, 8161, 69}, {IDB_KNOB_STRIP_KNURLED_BLACK, 8161, 69},
    {IDB_KNOB_STRIP_KNURLED_BRASS, 8161, 69}, {IDB_KNOB_STRIP_KNURLED_BLUE, 8161, 69},
    {IDB_KNOB_STRIP_ALLOY_GREEN, 8161, 69}, {IDB_KNOB_STRIP_ALLOY_AMBER, 8161, 69},
    {IDB_KNOB_STRIP_ALLOY_BLACK, 8161, 69}, {IDB_KNOB_STRIP_ALLOY_SILVER, 8161, 69},
    {IDB_KNOB_STRIP_ALLOY_VIOLET, 8161, 69}, {IDB_BUTTON_PUSH_RED, 80, 47}, {IDB_BUTTON_PUSH_GREEN, 80, 47},
    {IDB_BUTTON_RING_LIGHT, 96, 50}, {IDB_SWITCH_SLIDE, 108, 31}, {IDB_SWITCH_TOGGLE_BLACK, 64, 42},
    {IDB_SWITCH_TOGGLE_RED, 64, 42}, {IDB_PLACEMENT_FIT, 97, 67}, {IDB_PLACEMENT_STRETCH, 97, 67},
    {IDB_POPUP_HOST_FRAME, 60, 175}, {IDB_LAMP_GREEN, 128, 128}, {IDB_LAMP_RED, 128, 128}, {IDB_LAMP_AMBER, 128, 128},
    {IDB_LAMP_DARK, 128, 128}, {IDB_PICTURE_LANDSCAPE, 205, 205}, {IDB_WEB_LINK, 326, 24},
    {IDB_PLOT_MOVE_DIRECTION, 100, 40}, {IDB_MAIN_WINDOW_BARS, 60, 175}, {IDB_TAB_STYLE, 680, 31},
    {IDB_TAB_PREVIEW, 680, 31}, {IDB_TAB_DESIGN, 680, 31}, {IDB_STYLE_STRIP, 264, 97},
    {IDB_THUMBNAIL_PLACEHOLDER, 80, 80}, {IDB_GRID_ITEM_FRAME, 150, 150}, {IDB_GRID_ITEM_SELECTED, 160, 160},
    {IDB_STRIP_ITEM_FRAME, 84, 84}, {IDB_STRIP_ITEM_SELECTED, 90, 90}, {IDB_SCROLL_BAR_GRID, 270, 49},
    {IDB_SCROLL_BAR_TREE, 272, 49}, {IDB_ROW_LAYER, 300, 42}, {IDB_ROW_ELEMENT, 300, 42}, {IDB_ROW_LAYER_DRAG, 300, 60},
    {IDB_ROW_LAYER_SELECTED, 300, 42}, {IDB_FOLD_CLOSED, 9, 11}, {IDB_FOLD_OPEN, 11, 9},
    {IDB_ROW_ELEMENT_DRAG, 300, 56}, {IDB_ROW_ELEMENT_SELECTED, 300, 42}, {IDB_STRIP_ADD, 105, 20},
    {IDB_STRIP_DELETE, 102, 20}, {IDB_COLOUR_EDITOR, 427, 207}, {IDB_COLOUR_SLIDER_KNOB, 11, 13},
    {IDB_POPUP_FRAME, 95, 73}, {IDB_NONE_SIGN, 80, 80}, {IDB_VALUE_SLIDER_BODY, 36, 123},
    {IDB_VALUE_SLIDER_THUMB, 15, 7}, {IDB_UNDO, 81, 23}, {IDB_REDO, 78, 23}, {IDB_FONT_LIST_SCROLL, 246, 80},
    {IDB_LIST_TICK, 16, 16}, {IDB_RUN_PAUSE, 100, 22}, {IDB_DARK_BAR, 16, 30}, {IDB_CHANNEL_BUTTON, 408, 22},
    {IDB_VALUE_BUTTON, 38, 22}, {IDB_LIST_SCROLL, 172, 80}, {IDB_CHECK_BOX, 32, 16}, {IDB_RADIO_BOX, 32, 16},
    {IDB_SMALL_DOWN_ARROW, 6, 5}, {IDB_FONT_BUTTON_ARROW, 9, 23}, {IDB_PALETTE_BUTTON, 180, 22},
    {IDB_SECTION_ICONS, 544, 32}, {IDB_SECTION_ICON_FRAME, 42, 42}, {IDB_CONTROL_LAYER_LARGE, 128, 128},
    {IDB_CONTROL_LAYER_SMALL, 80, 80}, {IDB_ICON_FRAMES, 56, 28}, {IDB_ELEMENT_TYPE_ICONS, 980, 28},
    {IDB_STATE_LIST_BUTTONS, 72, 18}, {IDB_THERMOMETER_MEASURES, 73, 65},
};

TEST(Artwork, EveryPictureLoadsAtTheSizeItsCodeCuts)
{
    // Pins the length of the table, so a row added or dropped has to be matched here.
    EXPECT_EQ(std::size(kSizes), 93u);
    for (const Size& s : kSizes) {
        auto b = Load(s.id);
        // Ends the test at a picture that fails to load, because the size checks below dereference
        // it.
        ASSERT_NE(b, nullptr) << s.id;
        EXPECT_EQ(int(b->GetWidth()), s.width) << s.id;
        EXPECT_EQ(int(b->GetHeight()), s.height) << s.id;
    }
}

TEST(Artwork, KnobStripsCutInto120CellsBetweenTransparentSeparators)
{
    // Counts from the first id to the last, so the strip ids must be consecutive. A strip is 120
    // cells of 67 pixels, each with a separator column before it, plus one closing column: 120 *
    // 68 + 1 = 8161.
    for (int id = IDB_KNOB_STRIP_FIRST; id <= IDB_KNOB_STRIP_LAST; ++id) {
        GShapePictureSingle source;
        ASSERT_TRUE(source.LoadAngleStripResource(id)) << id;
        ASSERT_EQ(source.GetFrameCount(), 120) << id;
        EXPECT_EQ(source.SourceRects()[0], (GaugeV3::GFrameRect{1, 1, 67, 67})) << id;
        // The last cell starts at 8093 and ends at 8159, leaving column 8160 for the closing
        // separator.
        EXPECT_EQ(source.SourceRects()[119], (GaugeV3::GFrameRect{1 + 119 * 68, 1, 67, 67})) << id;
        // 120 frames over a full turn make 3 degrees each, counted downward: frame 1 begins at 267
        // and frame 30 at 270 - 90 = 180.
        EXPECT_DOUBLE_EQ(source.BeginAngles()[1], 267.0) << id;
        EXPECT_DOUBLE_EQ(source.BeginAngles()[30], 180.0) << id;

        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        int opaqueSeparatorPixels = 0;
        // The top row, 0, and below it the bottom row, 68, enclose the 67 pixel rows of the cells.
        // Misses are counted and reported once per strip, not once per pixel.
        for (int x = 0; x < 8161; ++x)
            opaqueSeparatorPixels += Alpha(*b, x, 0) != 0;
        for (int x = 0; x < 8161; ++x)
            opaqueSeparatorPixels += Alpha(*b, x, 68) != 0;
        // The upper bound is included because 120 cells have 121 separator columns, the last at 68
        // * 120 = 8160.
        for (int i = 0; i <= 120; ++i)
            for (int y = 0; y < 69; ++y)
                opaqueSeparatorPixels += Alpha(*b, 68 * i, y) != 0;
        EXPECT_EQ(opaqueSeparatorPixels, 0) << id;
        // Every cell: a transparent frame of one pixel around it and round
        // corners, an opaque knob in the middle.
        for (int i = 0; i < 120; i += 17) {
            // Left pixel column of the cell; cell 17 starts at 1157. The step of 17 samples eight
            // cells and hits both ends of the strip, 0 and 119.
            int x0 = 1 + 68 * i;
            for (int k = 0; k < 67; ++k) {
                // The four checks walk the cell's own outermost rows and columns, just inside the
                // separators.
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
    // The cast is unchecked, so the frame passed in must be a bitmap. It must also be square, as
    // its width is used for both axes.
    auto* b = static_cast<Gdiplus::Bitmap*>(frame);
    const int n = int(b->GetWidth());
    double sx = 0, sy = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t p = Pixel(*b, x, y);
            // Opaque and bright in all three channels: this leaves out the dark body, strongly
            // coloured pixels and the blended edges.
            bool white = (p >> 24) == 255 && ((p >> 16) & 255) > 150 && ((p >> 8) & 255) > 150 && (p & 255) > 150;
            if (white) {
                // Adds up the offsets of the bright pixels from the centre, where 0.5 stands for
                // the middle of a pixel. Only the direction of the sum matters, so it need not be
                // divided by the number of pixels.
                sx += x + 0.5 - n / 2.0;
                sy += y + 0.5 - n / 2.0;
            }
        }
    // Pixel rows grow downward, hence the minus sign. Swapping the usual arguments puts 0 at the
    // top and makes angles grow clockwise: a pointer to the right has sx > 0 and sy near 0, which
    // gives 90.
    double deg = std::atan2(sx, -sy) * 180 / 3.14159265358979;
    // atan2 returns -180 to 180; a pointer to the left comes out as -90 and is returned as 270.
    return deg < 0 ? deg + 360 : deg;
}

TEST(Artwork, KnobCellsTurnAnticlockwiseFromPointerRight)
{
    GShapePictureSingle source;
    ASSERT_TRUE(source.LoadAngleStripResource(IDB_KNOB_STRIP_RUBBER_WHITE));
    // The expected direction is the dial angle less 181.5, wrapped to a full turn: 91.5 gives -90,
    // which is 270. The angles lie 1.5 past a multiple of 3, in the middle of a frame's 3 degrees,
    // so rounding at a frame border cannot change the outcome.
    struct Case {
        double dialAngle; // the value the gauge asks for
        double pointer;   // expected pointer direction, clockwise from up
    } cases[] = {{271.5, 90}, {181.5, 0}, {91.5, 270}, {1.5, 180}, {226.5, 45}};
    for (const Case& c : cases) {
        GPictureHolder* frame = source.GetImage(c.dialAngle);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->image->GetWidth(), 67u);
        double got = PointerDirection(frame->image);
        // The remainder brings the difference into -180 to 180, so directions of 359 and 0 count
        // as 1 degree apart.
        double diff = std::fabs(std::remainder(got - c.pointer, 360.0));
        // The tolerance is a little more than one frame, so a strip that is off by two frames or
        // turns the wrong way fails.
        EXPECT_LT(diff, 4.0) << "angle " << c.dialAngle << " pointer at " << got;
    }
}

TEST(Artwork, RoundPicturesAreOneFrameWithTransparentCornersAndMargin)
{
    for (int id : {IDB_CAP_CHROME_DOME, IDB_CAP_SCREW_HEAD, IDB_DIAL_CHROME_BLACK, IDB_DIAL_BRASS_IVORY,
                   IDB_DIAL_CHROME_WHITE, IDB_DIAL_GUNMETAL_WHITE, IDB_LAMP_GREEN, IDB_LAMP_RED, IDB_LAMP_AMBER,
                   IDB_LAMP_DARK}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr) << id;
        const int w = int(b->GetWidth()), h = int(b->GetHeight());
        // One counter runs along both the rows and the columns, which works because these pictures
        // are square.
        for (int k = 0; k < w; ++k) {
            EXPECT_EQ(Alpha(*b, k, 0), 0) << id;
            EXPECT_EQ(Alpha(*b, k, h - 1), 0) << id;
            EXPECT_EQ(Alpha(*b, 0, k), 0) << id;
            EXPECT_EQ(Alpha(*b, w - 1, k), 0) << id;
        }
        // A seventh of the way in from a corner lies just outside a circle that touches the edges:
        // for 128 pixels the point is 18, 18, about 65 from the centre against a radius of 64.
        EXPECT_EQ(Alpha(*b, w / 7, h / 7), 0) << id;
        EXPECT_EQ(Alpha(*b, w - 1 - w / 7, h - 1 - h / 7), 0) << id;
        EXPECT_EQ(Alpha(*b, w / 2, h / 2), 255) << id;
    }
    for (int id : {IDB_DIAL_CHROME_BLACK, IDB_DIAL_BRASS_IVORY, IDB_DIAL_CHROME_WHITE, IDB_DIAL_GUNMETAL_WHITE}) {
        GShapePictureSingle source;
        ASSERT_TRUE(source.LoadAngleStripResource(id)) << id;
        // The angle strip loader must not mistake details of a dial for separators and cut it up.
        EXPECT_EQ(source.GetFrameCount(), 1) << id;
    }
    for (int id : {IDB_LAMP_GREEN, IDB_LAMP_RED, IDB_LAMP_AMBER, IDB_LAMP_DARK}) {
        GShapePictureSingle source;
        ASSERT_TRUE(source.LoadStateStripResource(id, 1)) << id;
        ASSERT_EQ(source.GetFrameCount(), 1) << id;
        // The frame starts at 0, 0 and covers the whole picture; unlike the knob cells, it has no
        // separator to skip.
        EXPECT_EQ(source.SourceRects()[0], (GaugeV3::GFrameRect{0, 0, 128, 128})) << id;
    }
}

TEST(Artwork, DialFacesAreLightWhereTheLibraryDialsWriteTheirScales)
{
    // Scales lie up to 85 % (chrome on white) and 75 % (gunmetal on white) of
    // the picture's radius.
    for (auto [id, fraction] : {std::pair{IDB_DIAL_CHROME_WHITE, 0.84}, std::pair{IDB_DIAL_GUNMETAL_WHITE, 0.74}}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        const int c = int(b->GetWidth()) / 2;
        // Probes the horizontal line through the centre, to the right. For the chrome dial of 374
        // pixels, c is 187 and x is 187 + 157 = 344.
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
    // A picture that fails to load gives black, so the green, red and amber checks below fail
    // without a null pointer being used.
    auto at = [](int id) {
        auto b = Load(id);
        // Off the specular highlight, toward the lower right of the lens.
        uint32_t p = b ? Pixel(*b, 80, 80) : 0;
        return Rgb{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    };
    Rgb green = at(IDB_LAMP_GREEN), red = at(IDB_LAMP_RED), amber = at(IDB_LAMP_AMBER), dark = at(IDB_LAMP_DARK);
    // The leading channel must win by a clear margin, so a slightly tinted grey does not pass.
    EXPECT_GT(green.g, std::max(green.r, green.b) + 40);
    EXPECT_GT(red.r, std::max(red.g, red.b) + 40);
    // Amber is red and green together, so both are measured against blue and not against each
    // other.
    EXPECT_GT(amber.r, amber.b + 80);
    EXPECT_GT(amber.g, amber.b + 40);
    EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 110);
}

TEST(Artwork, TwoStateButtonsSplitIntoTwoDifferentHalves)
{
    // Relies on the button strip ids being consecutive.
    for (int id = IDB_BUTTON_STRIP_FIRST; id <= IDB_BUTTON_STRIP_LAST; ++id) {
        GPictureHolder strip;
        ASSERT_TRUE(LoadPngResourceInto(id, strip)) << id;
        // The strip holds two states side by side, so an 80 by 47 picture gives halves of 40 by
        // 47.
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
                // A comparison adds 1 when true, so both sums count pixels.
                differing += Pixel(*a, x, y) != Pixel(*b, x, y);
                opaque += Alpha(*a, x, y) == 255;
            }
        // More than a twentieth of the pixels must differ, 94 in a half of 40 by 47. This catches
        // a strip whose two states are the same picture; the next check rejects a half that is
        // nearly empty.
        EXPECT_GT(differing, w * h / 20) << id;
        EXPECT_GT(opaque, w * h / 4) << id;
        // The transparent margin round each half.
        for (auto* half : {a, b}) {
            EXPECT_EQ(Alpha(*half, 0, 0), 0) << id;
            EXPECT_EQ(Alpha(*half, w - 1, h - 1), 0) << id;
        }
    }
}

// A rectangle in picture pixels; its right and bottom ends, x + w and y + h, are not part of it.
struct Area {
    int x, y, w, h;
};

// A picture may have see-through parts as long as they lie outside the listed rectangles. Of the
// 42 by 56 window buttons, for example, only rows 0 to 13 and 28 to 41 have to be opaque.
TEST(Artwork, SkinsAreOpaqueWhereverTheCodeReadsThem)
{
    struct Case {
        int id;
        std::vector<Area> read; // empty: the whole picture
    } cases[] = {
        {IDB_WINDOW_BUTTONS, {{0, 0, 42, 14}, {0, 28, 42, 14}}},
        {IDB_ABOUT_BUTTON, {}},
        {IDB_CHECKERBOARD, {}},
        {IDB_POPUP_HOST_FRAME, {}},
        {IDB_WEB_LINK, {}},
        {IDB_MAIN_WINDOW_BARS, {}},
        {IDB_TAB_STYLE, {}},
        {IDB_TAB_PREVIEW, {}},
        {IDB_TAB_DESIGN, {}},
        {IDB_STYLE_STRIP, {{0, 0, 208, 97}, {220, 0, 44, 97}}},
        {IDB_SCROLL_BAR_GRID, {{0, 0, 210, 32}, {0, 32, 150, 8}, {0, 40, 30, 1}}},
        {IDB_SCROLL_BAR_TREE, {{0, 0, 224, 32}, {0, 32, 160, 8}, {0, 40, 32, 1}}},
        {IDB_STRIP_ADD, {}},
        {IDB_STRIP_DELETE, {}},
        {IDB_UNDO, {}},
        {IDB_REDO, {}},
        {IDB_RUN_PAUSE, {}},
        {IDB_DARK_BAR, {}},
        {IDB_CHANNEL_BUTTON, {}},
        {IDB_VALUE_BUTTON, {}},
        {IDB_PALETTE_BUTTON, {}},
        {IDB_STATE_LIST_BUTTONS, {}},
    };
    // Taken by plain reference because an empty list is filled in below with the whole picture.
    for (Case& c : cases) {
        auto b = Load(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        if (c.read.empty())
            c.read.push_back({0, 0, int(b->GetWidth()), int(b->GetHeight())});
        // Counts first and checks once, so a wrong picture gives one message instead of thousands.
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
    auto bars = Load(IDB_MAIN_WINDOW_BARS), dark = Load(IDB_DARK_BAR);
    // Has to come before the table, whose entries point into these two bitmaps and do not own
    // them.
    ASSERT_TRUE(bars && dark);
    // Rows of the bars' skin: the title bar from 0, the bottom bar from 131
    // (window y 556).
    struct Case {
        // The picture and the corner pixel to probe. The row of the bar is where the button's top
        // lies plus y: the redo button's lower corner at y 22 meets row 131 + 9 + 22 = 162.
        int id, x, y;
        Gdiplus::Bitmap* bar;
        int barRow;
    } cases[] = {
        {IDB_WINDOW_BUTTONS, 0, 0, bars.get(), 5}, // title buttons at y 5
        {IDB_WINDOW_BUTTONS, 13, 28, bars.get(), 5},
        {IDB_ABOUT_BUTTON, 0, 0, bars.get(), 131 + 9}, // bottom-bar buttons at y 565
        {IDB_WEB_LINK, 0, 0, bars.get(), 131 + 9},
        {IDB_UNDO, 0, 0, bars.get(), 131 + 9},
        {IDB_REDO, 77, 22, bars.get(), 131 + 31},
        {IDB_TAB_STYLE, 0, 0, bars.get(), 131 + 7}, // tabs at y 563
        {IDB_TAB_DESIGN, 679, 30, bars.get(), 131 + 37},
        {IDB_RUN_PAUSE, 0, 0, dark.get(), 5}, // preview-bar buttons at y 5
        {IDB_CHANNEL_BUTTON, 135, 21, dark.get(), 26},
        {IDB_VALUE_BUTTON, 37, 0, dark.get(), 5},
        {IDB_PALETTE_BUTTON, 0, 0, dark.get(), 5},
    };
    for (const Case& c : cases) {
        auto b = Load(c.id);
        ASSERT_NE(b, nullptr);
        // Column 8 stands for the whole row of the bar. An exact match is required, since even a
        // small difference would show as a dot at the button's corner.
        EXPECT_EQ(Pixel(*b, c.x, c.y), Pixel(*c.bar, 8, c.barRow)) << c.id << " at " << c.x << "," << c.y;
    }
    // These buttons lie on a plain colour, so two opposite corners are compared with a constant
    // and no skin is needed.
    for (auto [id, backdrop] : {std::pair{IDB_STRIP_ADD, 0xFF5E5E5Eu}, std::pair{IDB_STRIP_DELETE, 0xFF5E5E5Eu},
                                std::pair{IDB_STATE_LIST_BUTTONS, 0xFF000000u}}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Pixel(*b, 0, 0), backdrop) << id;
        EXPECT_EQ(Pixel(*b, int(b->GetWidth()) - 1, int(b->GetHeight()) - 1), backdrop) << id;
    }
}

TEST(Artwork, PopupFrameMeetsThePanelInItsExactColour)
{
    auto b = Load(IDB_POPUP_FRAME);
    ASSERT_NE(b, nullptr);
    // The code fills (20, 20, W - 40, H - 50) with 0xBF000000 before the frame.
    int off = 0;
    // For this 95 by 73 picture the filled panel is 55 by 23 pixels, x 20 to 74 and y 20 to 42.
    // Rows 19 and 43 and, below, columns 19 and 75 form the ring just outside it; another colour
    // or alpha there would show as a seam.
    for (int x = 20; x < 75; ++x)
        off += (Pixel(*b, x, 19) != 0xBF000000u) + (Pixel(*b, x, 43) != 0xBF000000u);
    for (int y = 20; y < 43; ++y)
        off += (Pixel(*b, 19, y) != 0xBF000000u) + (Pixel(*b, 75, y) != 0xBF000000u);
    EXPECT_EQ(off, 0);
    // The outermost corners lie outside the frame's shape and must let the background through.
    EXPECT_EQ(Alpha(*b, 0, 0), 0);
    EXPECT_EQ(Alpha(*b, 94, 72), 0);
}

TEST(Artwork, FramesAndGlyphsLeaveTheirCentresAndHitMarginsClear)
{
    // A point that must be fully transparent, so that what is drawn behind the picture stays
    // visible. A picture with several parts has a probe in each: the icon frames are 56 wide and
    // hold two frames, with centres at x 14 and 42.
    struct Probe {
        int id, x, y;
    } clear[] = {
        {IDB_GRID_ITEM_FRAME, 75, 75}, {IDB_GRID_ITEM_FRAME, 12, 12}, {IDB_GRID_ITEM_SELECTED, 80, 80},
        {IDB_GRID_ITEM_SELECTED, 17, 17}, {IDB_STRIP_ITEM_FRAME, 42, 42}, {IDB_STRIP_ITEM_FRAME, 3, 3},
        {IDB_STRIP_ITEM_SELECTED, 45, 45}, {IDB_STRIP_ITEM_SELECTED, 6, 6}, {IDB_SECTION_ICON_FRAME, 21, 21},
        {IDB_SECTION_ICON_FRAME, 6, 6}, {IDB_ICON_FRAMES, 14, 14}, {IDB_ICON_FRAMES, 42, 14},
        {IDB_FONT_LIST_SCROLL, 2, 10}, {IDB_FONT_LIST_SCROLL, 100, 0}, {IDB_LIST_SCROLL, 3, 50},
        {IDB_LIST_SCROLL, 80, 1}, {IDB_NONE_SIGN, 2, 2}, {IDB_LIST_TICK, 0, 15}, {IDB_FONT_BUTTON_ARROW, 4, 2},
        {IDB_FONT_BUTTON_ARROW, 4, 20}, {IDB_VALUE_SLIDER_BODY, 0, 0},
    };
    for (const Probe& p : clear) {
        auto b = Load(p.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Alpha(*b, p.x, p.y), 0) << p.id << " at " << p.x << "," << p.y;
    }
    // The scroll strips: dark bars with a white arrow in the middle of the
    // first and third band only.
    for (int id : {IDB_FONT_LIST_SCROLL, IDB_LIST_SCROLL}) {
        auto b = Load(id);
        ASSERT_NE(b, nullptr);
        // The middle of the bar without the clear margin of 4 pixels on its left: for a width of
        // 246 this is 125, not 123.
        const int mid = (int(b->GetWidth()) + 4) / 2;
        // The strip is 80 pixels high with four bands of 20, and the rows 11, 31, 51 and 70 each
        // fall in a different band.
        EXPECT_EQ(Pixel(*b, mid, 11), 0xFFFFFFFFu) << id;
        EXPECT_EQ(Pixel(*b, mid, 51), 0xFFFFFFFFu) << id;
        EXPECT_NE(Pixel(*b, mid, 31), 0xFFFFFFFFu) << id;
        EXPECT_NE(Pixel(*b, mid, 70), 0xFFFFFFFFu) << id;
        // The bar may be slightly see-through, but its alpha must be at least 0xB0.
        EXPECT_GE(Alpha(*b, 10, 31), 0xB0) << id;
    }
}

TEST(Artwork, CheckerboardTilesSeamlessly)
{
    auto b = Load(IDB_CHECKERBOARD);
    ASSERT_NE(b, nullptr);
    // 32 pixels hold four squares of 8, an even number, so the square after the right edge has the
    // colour of the first one again.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Squares of 8 alternate, and the tile's opposite edges continue
            // the pattern when it repeats.
            bool light = ((x / 8 + y / 8) % 2) == 0;
            // Light squares must be pure white, while dark ones only have to be something else: at
            // 8, 0 the sum is 1, so that pixel must not be white.
            EXPECT_EQ(Pixel(*b, x, y) == 0xFFFFFFFFu, light) << x << "," << y;
        }
}

} // namespace
