// Image states and image buttons: presets and their pictures, the index as
// value, clicks through the display engine, the state list operations,
// thumbnails, the byte block (which appends) and copies.

#include "ModelTestSupport.h"

#include "model/ImageState.h"
#include "model/IV3Update.h"
#include "model/RootDisplay.h"
#include "rendering/GPictureHolder.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstring>
#include <memory>

using namespace GGauge;
using painter_test::Canvas;
using painter_test::InkOf;
using model_test::Load;
using model_test::Picture;
using model_test::Store;

namespace {

template <class Element>
struct Gauge : model_test::Gauge {
    Element* element;

    // The base is built first, so its Add can already take the new element. The pointer kept here
    // is just a typed handle for the tests.
    explicit Gauge(float size, Gdiplus::RectF rect = Gdiplus::RectF(0, 0, 100, 100))
        : model_test::Gauge(size, size, rect), element(Add(new Element()))
    {
    }
};

// Reduces the state list to its style numbers, so that order and content can be compared in one
// step.
std::vector<int> Styles(const GMbImageState& e)
{
    std::vector<int> out;
    for (int i = 0; i < e.GetStateCount(); ++i)
        out.push_back(e.GetState(i)->m_style);
    return out;
}

// The red and green channels at a pixel.
int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
int Green(uint32_t p) { return int((p >> 8) & 0xFF); }

// Sums of the red and green channels over the canvas.
std::pair<long, long> RedGreen(const Canvas& c)
{
    // On the largest canvas used here, 200 x 200, a sum stays at or below 40000 * 255 =
    // 10,200,000, which fits a 32-bit long.
    long r = 0, g = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            r += Red(c.Raw(x, y));
            g += Green(c.Raw(x, y));
        }
    return {r, g};
}

} // namespace

TEST(ImageState, LampPresetsShowTheirPictures)
{
    // The two sizes check that the pictures scale with the gauge.
    for (const float size : {200.0f, 90.0f}) {
        Gauge<GMbImageState> gauge{size};
        GMbImageState& e = *gauge.element;
        e.ApplyPreset(1);
        EXPECT_EQ(e.m_presetNumber, 1);
        ASSERT_EQ(e.GetStateCount(), 2);
        EXPECT_EQ(Styles(e), (std::vector<int>{1, 3}));
        EXPECT_EQ(e.GetState(0)->m_picture.GetFrameCount(), 1);
        Canvas red{int(size), int(size)};
        e.Draw(red.g.get());
        const auto lit = RedGreen(red);
        // Integer form of red > 1.3 * green.
        EXPECT_GT(lit.first * 10, lit.second * 13) << size; // a grey housing round a red lamp
        // The value is the index of the state shown, so 1 selects the second picture, the dark
        // lamp.
        e.SetIntValue(1);
        Canvas dark{int(size), int(size)};
        e.Draw(dark.g.get());
        // Dark must have less than 80 percent of the lit red: for a lit sum of 1000, anything
        // below 800 passes. The ink check after it makes sure that the drop does not come from an
        // empty canvas.
        EXPECT_LT(RedGreen(dark).first * 10, lit.first * 8) << size;
        EXPECT_GT(InkOf(dark).count, 0) << size;
        // Index 2 is past the two states. It is accepted as a value, but nothing is drawn for it.
        e.SetIntValue(2);
        Canvas none{int(size), int(size)};
        e.Draw(none.g.get());
        EXPECT_TRUE(InkOf(none, 0).Empty()) << size;
    }
    GMbImageState e;
    // Preset 0 leaves the styles 0 and 3. Number 5 is beyond the three presets, so these must
    // still be there afterwards.
    e.ApplyPreset(0);
    e.ApplyPreset(5); // stores the number, keeps the states
    EXPECT_EQ(e.m_presetNumber, 5);
    EXPECT_EQ(Styles(e), (std::vector<int>{0, 3}));
    EXPECT_EQ(e.GetPresetCount(), 3);
    EXPECT_EQ(e.GetStyleCount(), 4);
    EXPECT_EQ(e.m_state, MEMBER_STATE_DISPLAY);
}

TEST(ImageState, ButtonPresets)
{
    GMbImageBtnEx button;
    EXPECT_EQ(button.m_typeId, GT_IMAGE_BTN_EX);
    EXPECT_EQ(button.m_state, MEMBER_STATE_BUTTON);
    EXPECT_EQ(button.GetPresetCount(), 9);
    EXPECT_EQ(button.GetStyleCount(), 10);
    struct Case {
        int preset;
        unsigned halfWidth; // width of each state's bitmap; 0 for the lamp pictures
    };
    const Case cases[] = {{0, 40}, {2, 48}, {3, 54}, {5, 32}, {6, 0}, {8, 0}};
    for (const Case& c : cases) {
        // The same button is used for all cases, so a count of 2 each time also proves that a
        // preset replaces the earlier states and does not add to them.
        button.ApplyPreset(c.preset);
        EXPECT_EQ(button.m_presetNumber, c.preset);
        ASSERT_EQ(button.GetStateCount(), 2) << c.preset;
        for (int i = 0; i < 2; ++i) {
            GOneImageState* s = button.GetState(i);
            // GetState returns the base type. The cast shows that the button creates its own kind
            // of state.
            ASSERT_NE(dynamic_cast<GOneImageBtn*>(s), nullptr);
            EXPECT_EQ(s->m_fillType, 100);
            EXPECT_EQ(s->m_picture.GetFrameCount(), 1) << c.preset;
            ASSERT_NE(s->m_picture.Image().image, nullptr) << c.preset;
            if (c.halfWidth) {
                EXPECT_EQ(s->m_picture.Image().image->GetWidth(), c.halfWidth) << c.preset;
            }
        }
    }
    // -10 keeps the user's states; a button state's style loads nothing.
    button.ApplyPreset(-10);
    EXPECT_EQ(button.m_presetNumber, -10);
    EXPECT_EQ(button.GetStateCount(), 2);
    // The two states kept by -10 are at 0 and 1, so the new one is at index 2.
    button.AddState(0);
    EXPECT_EQ(button.GetState(2)->m_picture.GetFrameCount(), 0);
    EXPECT_EQ(button.GetState(2)->m_style, 0);
}

TEST(ImageState, IndexAsValue)
{
    GMbImageState e;
    int first = -1, last = -1, current = -1;
    // Setting the index does not clamp it: 3 is kept although the element has no states, while the
    // range is reported as 0 to 0.
    e.SetIntValue(3);
    e.GetIntRange(&first, &last, &current);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(current, 3);
    e.ApplyPreset(0);
    struct Case {
        double v;
        bool inRange;
        double clamped;
    };
    // Values are cut towards zero before the check against the indexes 0 and 1. So -0.5 becomes 0
    // and 1.99 becomes 1, both valid, while 3.5 becomes 3 and is clamped to 1. The 9 stands for an
    // output that was not written, as happens for values in range.
    const Case cases[] = {{-0.5, true, 9}, {1.99, true, 9}, {3.5, false, 1}, {-1, false, 0}};
    for (const Case& c : cases) {
        double out = 9;
        EXPECT_EQ(e.IsInRange(c.v, &out), c.inRange) << c.v;
        EXPECT_EQ(out, c.clamped) << c.v;
    }
    e.SetIntValue(1);
    double now = -1;
    // 1.9 is cut to 1, which is already the current index, so there is no change to report. 2.0 is
    // a change and is taken over even though the last state is 1.
    EXPECT_FALSE(e.StepValue(1.9, &now));
    EXPECT_TRUE(e.StepValue(2.0, &now));
    EXPECT_EQ(now, 2);
    EXPECT_EQ(e.GetValue(), 2);
    e.SetValue(-0.7);
    EXPECT_EQ(e.GetValue(), 0);
}

TEST(ImageState, ClicksToggleAndHitOutlines)
{
    // ValueFromPoint: the half-open layer rectangle, index 0 -> 1, 1 -> 0,
    // anything else -> 1.
    Gauge<GMbImageBtnEx> gauge{200, Gdiplus::RectF(25, 25, 50, 50)}; // pixels 50..150
    GMbImageBtnEx& b = *gauge.element;
    b.ApplyPreset(4);
    struct Case {
        int index, x, y;
        bool hit;
        double value;
    };
    // With pixels 50 to 150, the points 50 and 149 are inside, and 150 and 49 are outside. The
    // second case yields 0 both as the toggled value and as the untouched output, so there the
    // returned flag makes the difference.
    const Case cases[] = {{0, 100, 100, true, 1}, {1, 50, 50, true, 0}, {5, 149, 149, true, 1},
                          {0, 150, 100, false, 0}, {0, 49, 100, false, 0}};
    for (const Case& c : cases) {
        b.SetIntValue(c.index);
        double v = 0;
        EXPECT_EQ(b.ValueFromPoint(c.x, c.y, &v), c.hit) << c.x;
        EXPECT_EQ(v, c.value) << c.x;
    }
    GMbImageBtnEx loose;
    double v = 0;
    // Without a layer there is no rectangle to hit and no outline to build, and both calls must
    // cope with that.
    EXPECT_FALSE(loose.ValueFromPoint(0, 0, &v));
    EXPECT_EQ(loose.CreatePath(), nullptr);

    // The outline: the whole layer for preset 4, a circle of 0.9 R for 1.
    std::unique_ptr<Gdiplus::GraphicsPath> rect(b.CreatePath());
    EXPECT_TRUE(rect->IsVisible(52.0f, 52.0f));
    b.ApplyPreset(1);
    std::unique_ptr<Gdiplus::GraphicsPath> circle(b.CreatePath());
    // The layer has its centre at (100, 100) and R = 50, so the circle's radius is 45 and its top
    // is at y = 55. That puts 56 inside and 54 outside, and the corner point (52, 52) is about 68
    // away from the centre.
    EXPECT_FALSE(circle->IsVisible(52.0f, 52.0f));
    EXPECT_TRUE(circle->IsVisible(100.0f, 56.0f));
    EXPECT_FALSE(circle->IsVisible(100.0f, 54.0f));

    // Through the display engine: the press toggles the button.
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    // release() gives up ownership, so the local smart pointer does not delete the root that the
    // display now uses.
    display.m_root = model_test::RootWithLayer(&layer).release();
    display.m_width = display.m_height = 200;
    auto* live = new GMbImageBtnEx();
    live->ApplyPreset(4);
    display.m_root->AddMember(layer, live);
    display.Build();
    int kind = -1;
    EXPECT_TRUE(CRootDisplay::IsLiveMember(live, &kind));
    EXPECT_EQ(kind, LK_BUTTON);
    // The name is the key in the region and value maps. It is copied, so it stays usable after the
    // regions are freed.
    const CString name = live->m_uniqueName;
    CRootDisplayMouseMap regions = display.GetMouseRegions();
    ASSERT_EQ(regions.count(name), 1u);
    EXPECT_EQ(regions.at(name)->m_state, MEMBER_STATE_BUTTON);
    // Preset 4 has a rectangular outline, so a point this close to the corner still counts as a
    // hit.
    EXPECT_TRUE(regions.at(name)->m_region->IsVisible(Gdiplus::PointF(3, 3)));
    // The map holds plain pointers that have to be released through this call; the regions must
    // not be used afterwards.
    CRootDisplay::FreeMouseRegions(regions);
    // This only works out what a press would set. The button itself changes in StepValues.
    const auto values = display.ValuesFromPoints({{name, Gdiplus::Point(100, 100)}});
    ASSERT_EQ(values.count(name), 1u);
    EXPECT_EQ(values.at(name), 1);
    // False does not mean that nothing happened: the new value 1 is in place after this single
    // call.
    EXPECT_FALSE(display.StepValues(values));
    EXPECT_EQ(display.FindLiveMember(name)->GetValue(), 1);
    // The same point now gives 0, because the result depends on the button's current index.
    EXPECT_EQ(display.ValuesFromPoints({{name, Gdiplus::Point(100, 100)}}).at(name), 0);
}

TEST(ImageState, StateListOperations)
{
    GMbImageState e;
    auto reset = [&] {
        e.ClearStates();
        for (const int s : {10, 11, 12})
            e.AddState(s); // styles without pictures label the states A, B, C
    };
    struct Case {
        int to, from;
        std::vector<int> order;
    };
    // The state is taken out first and then put in at its new index. Moving 2 to 0 turns A, B, C
    // into C, A, B, and moving 0 to 2 gives B, C, A. An index of 3 on either side is outside the
    // list and leaves it as it was.
    const Case moves[] = {{0, 2, {12, 10, 11}}, {2, 0, {11, 12, 10}}, {1, 1, {10, 11, 12}}, {0, 3, {10, 11, 12}},
                          {3, 0, {10, 11, 12}}};
    for (const Case& c : moves) {
        reset();
        e.MoveState(c.to, c.from);
        EXPECT_EQ(Styles(e), c.order) << c.to << " " << c.from;
    }
    reset();
    // The arguments are style and index. Index 1 puts 20 before 11, and index 4 equals the count
    // at that moment, so 21 is appended.
    e.InsertState(20, 1);
    e.InsertState(21, 4);
    e.InsertState(22, 99); // kept at the end
    EXPECT_EQ(Styles(e), (std::vector<int>{10, 20, 11, 12, 21, 22}));
    e.RemoveState(0);
    // An index outside the list is ignored, so only the removal of state 0 has an effect.
    e.RemoveState(17);
    EXPECT_EQ(Styles(e), (std::vector<int>{20, 11, 12, 21, 22}));
    EXPECT_EQ(e.GetState(5), nullptr);
    EXPECT_EQ(e.GetState(-1), nullptr);

    // The holder stays with the test. ReplaceState must make its own copy of the image, or two
    // owners would end up with the same one.
    GPictureHolder picture = Picture(30, 20, 0xFF00FF00);
    e.ReplaceState(1, STYLE_USER_PICTURE, picture);
    GOneImageState* user = e.GetState(1);
    EXPECT_EQ(user->m_style, STYLE_USER_PICTURE);
    EXPECT_EQ(user->m_picture.GetFrameCount(), 1);
    ASSERT_NE(user->m_picture.Image().image, nullptr);
    EXPECT_NE(user->m_picture.Image().image, picture.image); // copied
    e.ReplaceState(0, 2, picture);
    EXPECT_EQ(e.GetState(0)->m_style, 2); // a built-in style ignores the holder
    EXPECT_EQ(e.GetState(0)->m_picture.GetFrameCount(), 1);
    e.ReplaceState(9, 2, picture); // out of range: nothing

    ImageStateList copy;
    // The copied list must have its own images too, so that either list can be changed or
    // destroyed alone.
    GMbImageState::AssignStates(copy, e.m_states);
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy[1]->m_style, STYLE_USER_PICTURE);
    EXPECT_NE(copy[1]->m_picture.Image().image, user->m_picture.Image().image);
    // Clearing the target before reading the source would lose all five states here.
    GMbImageState::AssignStates(copy, copy); // onto itself: unchanged
    EXPECT_EQ(copy.size(), 5u);
    GMbImageState assigned;
    // The state with style 30 must be gone after the assignment, which replaces the list and does
    // not extend it.
    assigned.AddState(30);
    assigned = e; // the pages' state copy: the states copied, not shared
    EXPECT_EQ(Styles(assigned), Styles(e));
    EXPECT_NE(assigned.GetState(1), e.GetState(1));

    // A state whose fill type is no picture type fills red to blue.
    Gauge<GMbImageState> gauge{100};
    // The state is never given a picture, so what is drawn depends on the fill type alone: 0 gives
    // the gradient and 11 leaves the canvas empty.
    gauge.element->AddState(STYLE_USER_PICTURE);
    gauge.element->GetState(0)->m_fillType = 0;
    Canvas c(100, 100);
    gauge.element->Draw(c.g.get());
    EXPECT_TRUE(c.Is(50, 50, 0xFFFF0000, 2));
    gauge.element->GetState(0)->m_fillType = 11;
    Canvas none(100, 100);
    gauge.element->Draw(none.g.get());
    EXPECT_TRUE(InkOf(none, 0).Empty());
}

TEST(ImageState, PlacementAndThumbnails)
{
    // The placement in the layer's grid when the whole-layer flag is 0.
    Gauge<GMbImageState> gauge{200};
    GMbImageState& e = *gauge.element;
    GPictureHolder green = Picture(10, 10, 0xFF00FF00);
    e.AddState(STYLE_USER_PICTURE);
    e.ReplaceState(0, STYLE_USER_PICTURE, green);
    e.AddState(STYLE_USER_PICTURE);
    GPictureHolder blue = Picture(10, 10, 0xFF0000FF);
    e.ReplaceState(1, STYLE_USER_PICTURE, blue);
    e.m_wholeLayer = 0;
    // The arguments are half the side and then the centre: 25 - 10 = 15 for the corner and 2 * 10
    // = 20 for the side. At 2 pixels per grid unit this becomes 30 and 40.
    e.m_placement = GaugeV3::Position(10.0f, 25.0f, 25.0f); // 30, 30, 40, 40 px
    Canvas c(200, 200);
    e.Draw(c.g.get());
    const auto ink = InkOf(c);
    EXPECT_NEAR(ink.minX, 30, 1);
    EXPECT_NEAR(ink.Width(), 40, 1);

    // RenderStateThumbnails fills the list with one holder per state. The caller owns them and has
    // to delete each one.
    std::vector<GPictureHolder*> thumbs;
    e.RenderStateThumbnails(thumbs);
    ASSERT_EQ(thumbs.size(), 2u);
    EXPECT_EQ(e.GetValue(), 0); // the element itself is not touched
    for (size_t i = 0; i < thumbs.size(); ++i) {
        auto* bitmap = static_cast<Gdiplus::Bitmap*>(thumbs[i]->image);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetWidth(), 100u);
        Gdiplus::Color px;
        bitmap->GetPixel(2, 2, &px);
        // Near the corner only the white background may show.
        EXPECT_EQ(px.GetValue(), 0xFFFFFFFFu);
        // Placement (15, 15, 20, 20) of the 60-pixel square at (20, 12).
        bitmap->GetPixel(35, 27, &px);
        // The square has 0.6 pixels per grid unit, so the picture starts at (20 + 9, 12 + 9) =
        // (29, 21) and is 12 pixels wide. (35, 27) is its middle, while (25, 20), tested next, is
        // in the square but outside the picture.
        EXPECT_EQ(px.GetValue(), i == 0 ? 0xFF00FF00u : 0xFF0000FFu) << i;
        bitmap->GetPixel(25, 20, &px);
        EXPECT_EQ(px.GetValue(), 0xFFFFFFFFu) << i;
        if (i == 0)
            WriteBitmapPng(*bitmap, "image-state-thumbnail");
        DeletePictureHolder(thumbs[i]);
    }
}

TEST(ImageState, ByteBlockAppendsAndClonesAreDeep)
{
    GMbImageBtnEx button;
    button.ApplyPreset(7);
    button.m_placement = GaugeV3::Position(10.0f, 50.0f, 50.0f);
    button.m_wholeLayer = 0;
    button.SetIntValue(1);
    const std::vector<uint8_t> bytes = Store(button);

    // A plain member with the same type, kind, name, value and state must store exactly the bytes
    // that the button's block begins with. Its length then gives the offset of the button's own
    // fields.
    GMember plain;
    plain.m_typeId = GT_IMAGE_BTN_EX;
    plain.m_kind = GK_MEMBER;
    plain.m_baseName = L"Button";
    plain.m_value = 1;
    plain.m_state = MEMBER_STATE_BUTTON;
    const std::vector<uint8_t> head = Store(plain);
    ASSERT_GT(bytes.size(), head.size() + 32);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
    float rect[4];
    int32_t ints[4];
    // The fields are copied out with memcpy because an offset into a byte vector need not be
    // aligned for float or int32_t.
    std::memcpy(rect, bytes.data() + head.size(), 16);
    std::memcpy(ints, bytes.data() + head.size() + 16, 16);
    // Position(10, 50, 50) is stored as a rectangle: 50 - 10 = 40 for the left edge and 20 for the
    // width.
    EXPECT_EQ(rect[0], 40);
    EXPECT_EQ(rect[2], 20);
    EXPECT_EQ(ints[0], 0); // whole-layer flag
    EXPECT_EQ(ints[1], 1); // index
    EXPECT_EQ(ints[2], 7); // preset
    EXPECT_EQ(ints[3], 2); // states

    // Reading appends to the states present.
    GMbImageBtnEx target;
    // Two states from the preset plus two from the block make four. The preset number is
    // overwritten, not combined, and ends as 7.
    target.ApplyPreset(6);
    Load(target, bytes);
    ASSERT_EQ(target.GetStateCount(), 4);
    EXPECT_NE(dynamic_cast<GOneImageBtn*>(target.GetState(3)), nullptr);
    EXPECT_EQ(target.m_presetNumber, 7);
    GMbImageBtnEx fresh;
    Load(fresh, bytes);
    // An element without states ends up with just those of the block, so storing it again must
    // give identical bytes.
    EXPECT_EQ(Store(fresh), bytes);

    // Cut short or a negative count: nothing changes.
    for (const size_t cut : {size_t(3), head.size() + 10, head.size() + 30, bytes.size() - 1}) {
        // The cuts fall in the common head, in the rectangle, in the state count and on the last
        // byte of the last state. For the object to stay unchanged even in the last case,
        // everything has to be read before anything is stored.
        GMbImageBtnEx t;
        t.ApplyPreset(6);
        const auto before = Store(t);
        EXPECT_THROW(Load(t, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), GArchiveException);
        EXPECT_EQ(Store(t), before) << cut;
    }
    std::vector<uint8_t> negative = bytes;
    const int32_t minus = -3;
    // The state count is the fourth integer after the 16-byte rectangle, at 16 + 12 = 28.
    std::memcpy(negative.data() + head.size() + 28, &minus, 4);
    GMbImageBtnEx t;
    EXPECT_THROW(Load(t, negative), GArchiveException);
    EXPECT_EQ(t.GetStateCount(), 0);

    std::unique_ptr<GMbImageBtnEx> copy(button.Clone());
    EXPECT_EQ(copy->m_typeId, GT_IMAGE_BTN_EX);
    ASSERT_EQ(copy->GetStateCount(), 2);
    EXPECT_NE(copy->GetState(0), button.GetState(0));
    EXPECT_NE(copy->GetState(0)->m_picture.Image().image, button.GetState(0)->m_picture.Image().image);
    EXPECT_NE(dynamic_cast<GOneImageBtn*>(copy->GetState(0)), nullptr);
    // Emptying the original must not affect the clone, whose bytes still match the block stored at
    // the start.
    button.ClearStates();
    EXPECT_EQ(Store(*copy), bytes);
}
