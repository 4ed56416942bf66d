// The display engine: the drawing list it builds (cached static stretches and
// live entries in the gauge's order), stepping live elements to their
// targets, pointer input and mouse regions.

#include "ModelTestSupport.h"

#include "model/RootDisplay.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace GGauge;
using model_test::Element;
using model_test::TestElement;

namespace {

// An engine over a root of one default layer; elements are added front
// first, as factories do.
struct Engine {
    CRootDisplay display;
    GGroupLayer* layer = nullptr;
    // Elements hold a pointer to this log, so an Engine has to stay where it was constructed while
    // they can still draw.
    std::vector<std::string> log;

    Engine()
    {
        display.m_root = model_test::RootWithLayer(&layer);
    }
    // Boxes are in units of a 100 x 100 design grid, so the default box fills the root. The
    // element gets its unique name from its base name and a number, as in N and N1.
    TestElement* Add(int typeId, const wchar_t* base, Gdiplus::ARGB colour = 0xFFFF0000,
                     Gdiplus::RectF box = Gdiplus::RectF(0, 0, 100, 100))
    {
        TestElement* e = Element(typeId, base, colour, box);
        e->m_log = &log;
        display.m_root->AddMember(layer, e);
        return e;
    }
    // The drawing list from the back: C for a cached bitmap, L:name for a
    // live element, S:name for a live shadow.
    std::string List() const
    {
        // Index 0 is the front entry, so the loop runs downwards. The test i-- > 0 compares before
        // it decrements, which keeps the unsigned index from wrapping and skips an empty list.
        std::string out;
        for (size_t i = display.m_drawList.size(); i-- > 0;) {
            const CRootDisplayData* entry = display.m_drawList[i];
            if (!out.empty())
                out += ' ';
            // An entry without a member is a cached bitmap, which may hold several static
            // elements.
            if (!entry->m_member)
                out += "C";
            else
                out += (entry->m_shadow ? "S:" : "L:") + entry->m_member->m_uniqueName.ToUtf8();
        }
        return out;
    }
};

Gdiplus::ARGB Pixel(Gdiplus::Bitmap& b, int x, int y)
{
    Gdiplus::Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

// Draws the list with no background of its own, so pixels that no entry covers do not count as
// part of the result. The smoothing mode matches the one used for the tree drawing that one test
// compares with.
std::unique_ptr<Gdiplus::Bitmap> DrawEngine(CRootDisplay& display)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(display.m_width, display.m_height, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    display.Draw(&g);
    return bitmap;
}

} // namespace

// Static neighbours share one bitmap, while a live element ends the stretch and gets its own
// entry. Within a run of shadowed elements and caps the shadows come first, and a live shadow
// becomes an entry apart from its member.
TEST(RootDisplay, BuildSortsElementsIntoCachedStretchesAndLiveEntries)
{
    struct Case {
        const char* what;
        std::vector<int> front_first; // type ids; shadow types get a shadow when negative
        const char* list;
    };
    // Elements are numbered as they are added, so E1 is the front one, while the list reads from
    // the back. In "C S:E1 C L:E1" the first C holds the cap's shadow and the second the cap
    // itself: they cannot share a bitmap because the needle's live shadow lies between them.
    const Case cases[] = {
        {"no element", {}, ""},
        {"only static elements: one bitmap", {model_test::kStatic, model_test::kScale}, "C"},
        {"a needle over a frame and a scale", {model_test::kNeedle, model_test::kScale, model_test::kStatic},
         "C L:E1"},
        {"static, live, static", {model_test::kStatic, model_test::kNeedle, model_test::kStatic}, "C L:E2 C"},
        {"a live bottom and top", {model_test::kKnob, model_test::kStatic, model_test::kReadout},
         "L:E3 C L:E1"},
        {"a shadowed needle over a shadowed cap: shadows first", {-model_test::kNeedle, -model_test::kCap},
         "C S:E1 C L:E1"},
        {"a shadowed needle over an unshadowed cap shares its run", {-model_test::kNeedle, model_test::kCap},
         "S:E1 C L:E1"},
        {"a frame between two shadowed needles breaks the run",
         {-model_test::kNeedle, model_test::kStatic, -model_test::kNeedle}, "S:E3 L:E3 C S:E1 L:E1"},
    };
    for (const Case& c : cases) {
        Engine e;
        // The sign carries the shadow flag and the absolute value is the type id.
        for (int id : c.front_first) {
            TestElement* el = e.Add(std::abs(id), L"E");
            el->m_hasShadow = id < 0;
        }
        e.display.Build();
        EXPECT_EQ(e.List(), c.list) << c.what;
    }
}

TEST(RootDisplay, ShadowRunsDrawAllShadowsBelowTheirMembers)
{
    Engine e;
    TestElement* needle = e.Add(model_test::kNeedle, L"N", 0xFFFF0000, Gdiplus::RectF(40, 10, 20, 50));
    TestElement* cap = e.Add(model_test::kCap, L"Cap", 0xFF00FF00, Gdiplus::RectF(35, 35, 30, 30));
    needle->m_hasShadow = cap->m_hasShadow = true;
    e.display.Build();
    std::unique_ptr<Gdiplus::Bitmap> b = DrawEngine(e.display);
    // The log gives the order of the drawing calls, not of the layers: the cap and its shadow are
    // drawn into their bitmaps by Build, the needle and its shadow only by Draw. The pixels below
    // check the layers.
    EXPECT_EQ(e.log, (std::vector<std::string>{"shadow Cap1", "draw Cap1", "shadow N1", "draw N1"}));
    // 160 x 160: one grid unit is 1.6 pixels. The needle covers 64..96 x
    // 16..96, the cap 56..104 x 56..104, each shadow 1.6 pixels further on.
    // Both shadows lie below both members: the cap covers the needle's shadow.
    EXPECT_EQ(Pixel(*b, 97, 90), 0xFF00FF00u) << "the cap over the needle's shadow";
    // Column 97 lies just past the needle's edge at 96 but still inside its shadow, which ends at
    // 97.6. Row 40 is above the cap's top at 56, so only the shadow is left here.
    EXPECT_EQ(Pixel(*b, 97, 40), 0xFF000000u) << "the needle's shadow beside the cap";
    EXPECT_EQ(Pixel(*b, 80, 50), 0xFFFF0000u);
    // Row 100 is below the needle's end at 96 and its shadow's at 97.6, so only the cap shows.
    EXPECT_EQ(Pixel(*b, 80, 100), 0xFF00FF00u);
    EXPECT_EQ(Pixel(*b, 105, 100), 0xFF000000u) << "cap shadow";
}

TEST(RootDisplay, EngineDrawingMatchesTheTreeAndRedrawsOnlyLiveElements)
{
    Engine e;
    // The size has to be set before Build, which makes the bitmaps and the root's bounds from it.
    e.display.m_width = 200;
    e.display.m_height = 160;
    e.Add(model_test::kStatic, L"Top", 0xFF0000FF, Gdiplus::RectF(0, 0, 30, 30));
    TestElement* needle = e.Add(model_test::kNeedle, L"N", 0xFFFF0000, Gdiplus::RectF(10, 10, 50, 10));
    e.Add(model_test::kScale, L"Mid", 0xFF00FF00, Gdiplus::RectF(20, 0, 60, 60));
    e.Add(model_test::kStatic, L"Back", 0xFF808080);
    e.display.Build();
    // Mid and Back are both static and adjacent, so they share the rear bitmap; Top lies in front
    // of the needle and needs its own.
    EXPECT_EQ(e.List(), "C L:N1 C");
    EXPECT_EQ(e.display.m_root->GetBounds().Width, 200);

    std::unique_ptr<Gdiplus::Bitmap> engine = DrawEngine(e.display);
    WriteBitmapPng(*engine, "root_display_layers");
    // The reference: the root draws all its elements directly, without cached bitmaps.
    Gdiplus::Bitmap tree(200, 160, Gdiplus::PixelFormat32bppARGB);
    {
        // The inner block destroys the Graphics before the pixels of its bitmap are read.
        Gdiplus::Graphics g(&tree);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        e.display.m_root->Draw(&g);
    }
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            const Gdiplus::ARGB a = Pixel(*engine, x, y), b = Pixel(tree, x, y);
            // Compares blue, green, red and alpha in turn. A difference of 2 is allowed because
            // blending through an intermediate bitmap rounds differently from drawing directly.
            for (int shift = 0; shift < 32; shift += 8)
                ASSERT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 2) << x << "," << y;
        }

    // Build, the first drawing and the tree drawing have all written to the log, so it is emptied
    // to see the second drawing alone.
    e.log.clear();
    DrawEngine(e.display);
    EXPECT_EQ(e.log, (std::vector<std::string>{"draw N1"})) << "static elements come from the cache";
    (void)needle;
}

// The test elements range from 0 to 100. Build corrects both the element and the target it files
// in m_values; were only one corrected, the next step would set the element moving.
TEST(RootDisplay, BuildClampsLiveValuesIntoTheirRange)
{
    Engine e;
    TestElement* above = e.Add(model_test::kNeedle, L"N");
    TestElement* below = e.Add(model_test::kKnob, L"K");
    above->SetValue(150);
    below->SetValue(-3);
    e.display.Build();
    EXPECT_EQ(above->GetValue(), 100);
    EXPECT_EQ(below->GetValue(), 0);
    EXPECT_EQ(e.display.m_values.at(L"N1"), 100);
    EXPECT_EQ(e.display.m_values.at(L"K1"), 0);
}

// StepValues returns true when nothing moved in that call, so a caller can keep stepping until it
// does.
TEST(RootDisplay, StepValues)
{
    Engine none;
    none.Add(model_test::kStatic, L"F");
    none.display.Build();
    EXPECT_TRUE(none.display.m_values.empty());
    // With no live elements there is nothing to file, and a static element's name is ignored like
    // an unknown one.
    EXPECT_TRUE(none.display.StepValues({{L"F1", 5}}));

    Engine e;
    TestElement* needle = e.Add(model_test::kNeedle, L"N");
    e.display.Build();
    EXPECT_TRUE(e.display.StepValues({{L"nobody", 40}})) << "unknown names are ignored";
    EXPECT_TRUE(e.display.StepValues({{L"N1", 140}})) << "a target above the range is ignored";
    EXPECT_EQ(needle->GetValue(), 0);
    // NaN is not in any range, so it is dropped and does not replace the filed target.
    EXPECT_TRUE(e.display.StepValues({{L"N1", std::numeric_limits<double>::quiet_NaN()}}));

    EXPECT_FALSE(e.display.StepValues({{L"N1", 60}})) << "damping 0 moves at once";
    EXPECT_EQ(needle->GetValue(), 60);
    EXPECT_TRUE(e.display.StepValues({}));

    // Targets stay filed: empty calls keep a damped needle moving.
    needle->m_damping = 90;
    // At damping 90 the needle moves 10 of the 15 units from 60 to 75, and the next call covers
    // the other 5. That call still returns false although the target is reached; only the one
    // after it reports rest.
    EXPECT_FALSE(e.display.StepValues({{L"N1", 75}}));
    EXPECT_EQ(needle->GetValue(), 70);
    EXPECT_FALSE(e.display.StepValues({}));
    EXPECT_EQ(needle->GetValue(), 75);
    EXPECT_TRUE(e.display.StepValues({}));

    // Damping 100 holds the needle, and the engine says nothing moves.
    needle->m_damping = 100;
    // The target 10 is not reached, yet the result is true; otherwise a caller waiting for rest
    // would never stop.
    EXPECT_TRUE(e.display.StepValues({{L"N1", 10}}));
    EXPECT_EQ(needle->GetValue(), 75);
}

TEST(RootDisplay, TheFirstOfTwoLiveElementsWithOneNameIsRegistered)
{
    Engine e;
    TestElement* front = e.Add(model_test::kNeedle, L"N");
    TestElement* back = e.Add(model_test::kNeedle, L"M");
    // Set by hand after adding, because AddMember had given this element a name of its own, M1.
    back->m_uniqueName = L"N1";
    front->SetValue(10);
    back->SetValue(90);
    e.display.Build();
    // The member pass runs from the bottom: the back one is met first.
    EXPECT_EQ(e.display.FindLiveMember(L"N1"), back);
    ASSERT_EQ(e.display.m_values.size(), 1u);
    EXPECT_EQ(e.display.m_values.at(L"N1"), 90);
    // The filed 90 applies only to the registered element, which is already there. If it reached
    // the front one too, that needle would start to move from 10.
    EXPECT_TRUE(e.display.StepValues({})) << "the other one's value does not steer it";
    EXPECT_EQ(front->GetValue(), 10);
}

// Whether an element is live, and of which kind, follows from its type id alone.
TEST(RootDisplay, LiveKindsAndLiveMembers)
{
    struct Case {
        int typeId;
        bool live;
        int kind;
    };
    const Case cases[] = {
        {1506, true, LK_ANALOG}, {1513, true, LK_ANALOG}, {1518, true, LK_ANALOG}, {1531, true, LK_ANALOG},
        {1534, true, LK_ANALOG}, {1545, true, LK_ANALOG}, {1530, true, LK_STATE},  {1538, true, LK_STATE},
        {1529, true, LK_NUMBER}, {1537, true, LK_BUTTON}, {1507, false, -1},       {1508, false, -1},
        {1528, false, -1},       {1539, false, -1},       {1542, false, -1},       {1501, false, -1},
    };
    for (const Case& c : cases) {
        TestElement e(c.typeId, L"E");
        // An element that is not live leaves the output unwritten, so -1 stands for "no kind" in
        // the table.
        int kind = -1;
        EXPECT_EQ(CRootDisplay::IsLiveMember(&e, &kind), c.live) << c.typeId;
        EXPECT_EQ(kind, c.kind) << c.typeId;
    }
    EXPECT_TRUE(CRootDisplay::IsLiveMember(nullptr) == false);

    Engine e;
    e.Add(model_test::kNeedle, L"b");
    e.Add(model_test::kStatic, L"F");
    e.Add(model_test::kReadout, L"a");
    e.display.Build();
    std::vector<CString> names;
    e.display.GetLiveMembers(names);
    // The names come back sorted, not in the order of adding: b was added before a. The static
    // element is missing.
    EXPECT_EQ(names, (std::vector<CString>{L"a1", L"b1"}));
    std::vector<GMember*> members = e.display.GetLiveMembers();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->m_uniqueName, CString(L"a1"));
    EXPECT_EQ(e.display.FindLiveMember(L"F1"), nullptr);
}

// An element's region is its own shape less the shapes of the elements in front of it, whether or
// not those are interactive.
TEST(RootDisplay, MouseRegionsExcludeWhatLiesInFront)
{
    Engine e;
    // A display-only frame over the left part of a knob (front first).
    e.Add(model_test::kStatic, L"Frame", 0xFF0000FF, Gdiplus::RectF(0, 0, 50, 100));
    TestElement* knob = e.Add(model_test::kKnob, L"Knob", 0xFFFF0000, Gdiplus::RectF(20, 20, 60, 60));
    TestElement* needle = e.Add(model_test::kNeedle, L"N", 0xFFFF0000, Gdiplus::RectF(0, 40, 100, 20));
    knob->m_state = MEMBER_STATE_KNOB;
    needle->SetInteractive(true);
    e.display.Build();
    // The frame is in the hit list too, although it gets no region, because it has to be cut out
    // of the elements behind it.
    ASSERT_EQ(e.display.m_hitList.size(), 3u);

    CRootDisplayMouseMap regions = e.display.GetMouseRegions();
    ASSERT_EQ(regions.size(), 2u);
    CRootDisplayMouseData* k = regions.at(L"Knob1");
    // The region carries the element's state: 2 for the knob, and 1 for the needle made
    // interactive by SetInteractive.
    EXPECT_EQ(k->m_state, 2);
    // 160 x 160, 1.6 pixels a unit: frame 0..80 wide, knob 32..128 square,
    // needle 0..160 x 64..96.
    EXPECT_TRUE(k->m_region->IsVisible(100, 50));
    EXPECT_FALSE(k->m_region->IsVisible(60, 50)) << "covered by the frame";
    CRootDisplayMouseData* n = regions.at(L"N1");
    EXPECT_EQ(n->m_state, 1);
    EXPECT_TRUE(n->m_region->IsVisible(140, 80));
    EXPECT_FALSE(n->m_region->IsVisible(100, 80)) << "covered by the knob";
    EXPECT_FALSE(n->m_region->IsVisible(40, 80)) << "covered by the frame";
    // The map holds raw pointers, and this call disposes of them and empties the map; k and n must
    // not be used afterwards.
    CRootDisplay::FreeMouseRegions(regions);
    EXPECT_TRUE(regions.empty());
}

TEST(RootDisplay, NoInteractiveElementMeansNoHitsAndNoValues)
{
    Engine e;
    e.Add(model_test::kNeedle, L"N");
    e.Add(model_test::kStatic, L"F");
    e.display.Build();
    // With no interactive element the hit list is not filled at all, not even with elements that
    // could cover others, and a point given for the needle yields no value.
    EXPECT_TRUE(e.display.m_hitList.empty());
    EXPECT_TRUE(e.display.GetMouseRegions().empty());
    EXPECT_TRUE(e.display.ValuesFromPoints({{L"N1", Gdiplus::Point(80, 10)}}).empty());
}

TEST(RootDisplay, ValuesFromPoints)
{
    Engine e; // 160 x 160: the dial centre is exactly (80, 80)
    TestElement* knob = e.Add(model_test::kKnob, L"K");
    TestElement* shown = e.Add(model_test::kNeedle, L"N");
    knob->m_state = MEMBER_STATE_KNOB;
    shown->m_state = 3; // interactive for the hit list, but takes no values
    e.display.Build();
    // Each point is meant for the element named with it. Only K1 yields a value: N1 has a state
    // that takes none, and there is no element named other.
    std::map<CString, double> values = e.display.ValuesFromPoints(
        {{L"K1", Gdiplus::Point(80, 10)}, {L"N1", Gdiplus::Point(80, 10)}, {L"other", Gdiplus::Point(1, 1)}});
    ASSERT_EQ(values.size(), 1u);
    // The point lies straight above the centre, half-way round the dial, so it gives the middle of
    // 0..100.
    EXPECT_NEAR(values.at(L"K1"), 50, 1e-3);
    // At the centre itself there is no direction from which to derive a value.
    EXPECT_TRUE(e.display.ValuesFromPoints({{L"K1", Gdiplus::Point(80, 80)}}).empty())
        << "a press on the dial centre gives no value";
    // The resulting map has the form StepValues takes, so pointer input can be passed on as new
    // targets.
    EXPECT_FALSE(e.display.StepValues(values));
    EXPECT_NEAR(knob->GetValue(), 50, 1e-3);
}

TEST(RootDisplay, PlotRootsCacheEachLayerAndFileNoValues)
{
    CRootDisplay display;
    display.m_root = std::make_unique<GDataRoot>();
    // Mode 1 makes the engine treat the root as a plot, with a list entry for each layer in place
    // of stretches and live elements.
    display.m_root->m_mode = 1;
    auto* plot = new GGroup();
    plot->m_baseName = L"Plot";
    display.m_root->AddLayer(plot);
    display.m_root->AddMember(plot, Element(GT_PLOT_CHANNEL, L"Channel"));
    display.Build();
    ASSERT_EQ(display.m_drawList.size(), 1u);
    auto* entry = dynamic_cast<CRootDisplayData_Plot*>(display.m_drawList.front());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_layer, plot);
    // The channel can be found as a live member, but no value is filed for it, so the step below
    // has nothing to move.
    EXPECT_NE(display.FindLiveMember(L"Channel1"), nullptr);
    EXPECT_TRUE(display.m_values.empty());
    EXPECT_TRUE(display.StepValues({{L"Channel1", 5}}));
    std::unique_ptr<Gdiplus::Bitmap> b = DrawEngine(display);
    // The channel reaches the frame through its layer's bitmap, in the default red of Element.
    EXPECT_EQ(Pixel(*b, 80, 80), 0xFFFF0000u);
}

TEST(RootDisplay, RebuildsAndOddSizesAreSafe)
{
    Engine e;
    e.Add(model_test::kNeedle, L"N");
    e.Add(model_test::kStatic, L"F");
    // Without a bitmap the static stretch is left out, while the live needle stays in the list
    // because it needs no cache.
    e.display.m_width = 0;
    e.display.Build();
    EXPECT_EQ(e.List(), "L:N1") << "no bitmap can be made for a zero size";
    e.display.m_width = 120;
    e.display.Build();
    // A second Build replaces the list and does not append to it; the earlier failure leaves no
    // trace either.
    e.display.Build();
    EXPECT_EQ(e.List(), "C L:N1");

    // An engine that was never given a root accepts Build and steps, and has no live members.
    CRootDisplay empty;
    empty.Build();
    EXPECT_TRUE(empty.StepValues({}));
    EXPECT_TRUE(empty.GetLiveMembers().empty());
}

namespace {

// Serves as the background callback of ComposeFrame. It fills with an opaque colour, so whatever
// an earlier frame left in the redrawn part is wiped out.
void Grey(Gdiplus::Graphics* g) { g->Clear(Gdiplus::Color(0xFF808080)); }

// The whole frame drawn afresh: the background, then the drawing list.
std::unique_ptr<Gdiplus::Bitmap> WholeFrame(CRootDisplay& display)
{
    // Uses the same premultiplied format as the frames under test, so that pixels can be compared
    // exactly.
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(display.m_width, display.m_height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    Grey(&g);
    display.Draw(&g);
    return bitmap;
}

// Exact comparison, with no tolerance. It runs over the size of the first bitmap, so the second
// must be at least as large.
bool SamePixels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    for (int y = 0; y < int(a.GetHeight()); ++y)
        for (int x = 0; x < int(a.GetWidth()); ++x)
            if (Pixel(a, x, y) != Pixel(b, x, y))
                return false;
    return true;
}

} // namespace

TEST(RootDisplay, FramesRedrawOnlyWhereMovedElementsWereAndAre)
{
    Engine e;
    // Front first: a translucent static box above the needle's path, the
    // needle (a box moving right by half a unit per unit of value) and its
    // shadow, a static plate.
    e.Add(model_test::kStatic, L"Top", 0x800000FF, Gdiplus::RectF(30, 0, 10, 100));
    TestElement* needle = e.Add(model_test::kNeedle, L"N", 0xFFFF0000, Gdiplus::RectF(10, 10, 10, 10));
    // Makes the element report the bounds it draws in; without them the engine could not limit the
    // redraw.
    needle->m_bounded = true;
    needle->m_hasShadow = true;
    needle->m_movePerValue = 0.5f;
    e.Add(model_test::kStatic, L"Back", 0xFF00FF00, Gdiplus::RectF(0, 0, 100, 50));
    e.display.Build();
    ASSERT_EQ(e.List(), "C S:N1 L:N1 C");

    Gdiplus::Bitmap frame(160, 160, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Rect changed;
    ASSERT_TRUE(e.display.ComposeFrame(&frame, Grey, &changed));
    EXPECT_TRUE(changed.Equals(Gdiplus::Rect(0, 0, 160, 160))) << "the first frame is whole";
    // False means the bitmap was left alone because no element has moved since the last frame.
    EXPECT_FALSE(e.display.ComposeFrame(&frame, Grey, &changed)) << "nothing moved";

    // 1.6 pixels a unit: the needle's box 16..32 moves to 48..64, its shadow
    // is 1.6 further on; each grown to whole pixels and by one more.
    e.display.StepValues({{L"N1", 40}});
    e.log.clear();
    ASSERT_TRUE(e.display.ComposeFrame(&frame, Grey, &changed));
    // One rectangle covers the old and the new place. Left and top: 16 less 1 is 15. Right: 64 +
    // 1.6 = 65.6, rounded up to 66, plus 1 is 67. Bottom: 32 + 1.6 = 33.6, rounded up to 34, plus
    // 1 is 35.
    EXPECT_TRUE(changed.Equals(Gdiplus::Rect(15, 15, 67 - 15, 35 - 15)))
        << changed.X << "," << changed.Y << " " << changed.Width << "x" << changed.Height;
    EXPECT_EQ(e.log, (std::vector<std::string>{"shadow N1", "draw N1"}));
    std::unique_ptr<Gdiplus::Bitmap> whole = WholeFrame(e.display);
    // The part drawn has to match a complete drawing to the last bit, including along the edges of
    // the changed rectangle.
    EXPECT_TRUE(SamePixels(frame, *whole)) << "the translucent box still lies over the needle";
    WriteBitmapPng(frame, "root_display_frame_in_part");

    // Back again: the same pixels as before the move.
    e.display.StepValues({{L"N1", 0}});
    // The move back has to wipe the needle and its shadow from the place they leave, not only draw
    // them at the old one.
    ASSERT_TRUE(e.display.ComposeFrame(&frame, Grey, &changed));
    whole = WholeFrame(e.display);
    EXPECT_TRUE(SamePixels(frame, *whole));
}

TEST(RootDisplay, FramesAreDrawnWholeWhenTheEngineCannotTellOrForgets)
{
    Engine e;
    TestElement* bounded = e.Add(model_test::kNeedle, L"N", 0xFFFF0000, Gdiplus::RectF(10, 10, 10, 10));
    bounded->m_bounded = true;
    bounded->m_movePerValue = 0.5f;
    e.Add(model_test::kReadout, L"R", 0xFF0000FF, Gdiplus::RectF(60, 60, 20, 20)); // cannot tell
    e.Add(model_test::kStatic, L"Back", 0xFF00FF00);
    e.display.Build();
    Gdiplus::Bitmap frame(160, 160, Gdiplus::PixelFormat32bppPARGB), other(160, 160, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Rect changed;
    const Gdiplus::Rect whole(0, 0, 160, 160);
    // Gets the whole first frame out of the way; otherwise the partial redraw below could not be
    // told from it.
    e.display.ComposeFrame(&frame, Grey, &changed);

    e.display.StepValues({{L"N1", 20}});
    ASSERT_TRUE(e.display.ComposeFrame(&frame, Grey, &changed));
    EXPECT_FALSE(changed.Equals(whole));
    // A single moved element without bounds is enough to make the whole frame count as changed.
    e.display.StepValues({{L"R1", 20}});
    ASSERT_TRUE(e.display.ComposeFrame(&frame, Grey, &changed));
    EXPECT_TRUE(changed.Equals(whole)) << "the readout has no bounds of its own";

    struct Case {
        const char* what;
        // Brings about one reason for a whole frame and returns the bitmap to compose into.
        std::function<Gdiplus::Bitmap*()> prepare;
    };
    const Case cases[] = {
        {"after InvalidateFrame", [&] { e.display.InvalidateFrame(); return &frame; }},
        {"after Build", [&] { e.display.Build(); return &frame; }},
        {"into another bitmap", [&] { return &other; }},
    };
    for (const Case& c : cases) {
        Gdiplus::Bitmap* target = c.prepare();
        // Only the bounded needle moves here, which alone would give a partial frame. A whole one
        // must therefore come from what prepare did.
        e.display.StepValues({{L"N1", bounded->GetValue() + 10}});
        ASSERT_TRUE(e.display.ComposeFrame(target, Grey, &changed)) << c.what;
        EXPECT_TRUE(changed.Equals(whole)) << c.what;
        // The other bitmap was never drawn into before, so a partial redraw would leave most of it
        // without background.
        EXPECT_TRUE(SamePixels(*target, *WholeFrame(e.display))) << c.what;
    }
}

TEST(RootDisplay, MouseRegionsAreMadeAgainOnlyWhenInteractiveElementsMove)
{
    Engine e;
    TestElement* knob = e.Add(model_test::kKnob, L"Knob", 0xFFFF0000, Gdiplus::RectF(20, 20, 60, 60));
    TestElement* needle = e.Add(model_test::kNeedle, L"N", 0xFFFF0000, Gdiplus::RectF(0, 40, 100, 20));
    knob->m_state = MEMBER_STATE_KNOB;
    e.display.Build();
    EXPECT_TRUE(e.display.MouseRegionsChanged()) << "none made yet";
    CRootDisplayMouseMap regions = e.display.GetMouseRegions();
    // Fetching the regions clears the changed state until an interactive element moves or the
    // engine is rebuilt.
    EXPECT_FALSE(e.display.MouseRegionsChanged());
    e.display.StepValues({{L"N1", 50}});
    EXPECT_FALSE(e.display.MouseRegionsChanged()) << "a display-only element moved";
    e.display.StepValues({{L"Knob1", 50}});
    EXPECT_TRUE(e.display.MouseRegionsChanged());
    // This overload refreshes the map the caller already holds, and it clears the changed state as
    // well.
    e.display.GetMouseRegions(regions);
    EXPECT_FALSE(e.display.MouseRegionsChanged());
    e.display.Build();
    // Nothing moved, but Build may have replaced what the regions were made from, so they count as
    // out of date.
    EXPECT_TRUE(e.display.MouseRegionsChanged()) << "a rebuilt engine";
    CRootDisplay::FreeMouseRegions(regions);
    (void)needle;
}
