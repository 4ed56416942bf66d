// The start-up gauge and the first circular dials: their trees against the
// listed settings, the build frame every preset follows, thumbnails, and the
// current-document entry's snapshot. The helpers of the preset tests live
// here too (declared again in the other preset test files).
#include "factories/PresetsStartup.h"
#include "model/CapMember.h"
#include "model/FrameMembers.h"
#include "model/LabelMember.h"
#include "model/NeedlesRound.h"
#include "model/RangeBands.h"
#include "model/Scales.h"
#include "tests/factories/FactoryTestSupport.h"
#include "tests/rendering/PainterTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace GGauge;

namespace preset_test {

// Writes each layer and then its members into one archive, in tree order, so that two trees can be
// compared for equality in one step. The root itself is not written. That is why trees with
// different bounds can still give the same bytes, which the snapshot test relies on.
std::vector<uint8_t> TreeBytes(GDataRoot& root)
{
    GArchive ar;
    // The archive has to be set to storing before the first Serialize call, so that the objects
    // write to it.
    ar.m_storing = 1;
    for (GGroup* layer : root.Layers()) {
        layer->Serialize(ar);
        for (GMember* m : layer->Children())
            m->Serialize(ar);
    }
    return ar.m_bytes;
}

// Adds up the children of all layers; the layers themselves are not counted.
int MemberCount(const GDataRoot& root)
{
    int n = 0;
    for (GGroup* layer : root.Layers())
        n += layer->GetChildCount();
    return n;
}

// The build frame: bounds as asked, the name cache emptied, every node named
// once.
void ExpectBuildFrame(CAtomBase& atom, int style, int width, int height)
{
    // Adds the style and size to each failure message below, since the callers run this helper
    // several times on the same preset.
    SCOPED_TRACE("style " + std::to_string(style) + " at " + std::to_string(width) + " x " + std::to_string(height));
    std::unique_ptr<GDataRoot> root(atom.Create(width, height, style));
    // An ASSERT in a helper leaves only the helper. The calling test goes on after it, and a null
    // tree is reported without being read.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetBounds().X, 0.0f);
    EXPECT_EQ(root->GetBounds().Y, 0.0f);
    EXPECT_EQ(root->GetBounds().Width, float(width));
    EXPECT_EQ(root->GetBounds().Height, float(height));
    EXPECT_TRUE(root->GetNames().empty());
    ASSERT_GT(root->GetLayerCount(), 0);
    // Layers and members share one set, so a layer that has the same name as a member is reported
    // as well. insert returns false in second when the name is already there.
    std::set<std::string> names;
    for (GGroup* layer : root->Layers()) {
        EXPECT_TRUE(names.insert(layer->m_uniqueName.ToUtf8()).second) << layer->m_uniqueName.ToUtf8();
        for (GMember* m : layer->Children())
            EXPECT_TRUE(names.insert(m->m_uniqueName.ToUtf8()).second) << m->m_uniqueName.ToUtf8();
    }
}

// Pixels of a 160 x 160 thumbnail that are not the white background.
int InkOf(CAtomBase& atom, int style, GCanvas* keep)
{
    // A local canvas takes the drawing, so the caller's canvas stays as it was when no bitmap is
    // made and -1 is returned.
    GCanvas canvas;
    atom.DrawThumbnail(canvas, 160, 160, style);
    if (!canvas.bitmap)
        return -1;
    int ink = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            Gdiplus::Color c;
            canvas.bitmap->GetPixel(x, y, &c);
            // The mask drops the alpha byte, so only the three colour channels decide. A pixel
            // that is off white in a single channel by one step already counts as ink.
            if ((c.GetValue() & 0xFFFFFF) != 0xFFFFFF)
                ++ink;
        }
    if (keep) {
        // The caller's canvas is emptied before the pointers change places. After the swap the
        // drawing belongs to it alone, and the local canvas has nothing of it left to release when
        // it goes out of scope.
        keep->Free();
        std::swap(keep->bitmap, canvas.bitmap);
        std::swap(keep->graphics, canvas.graphics);
    }
    return ink;
}

// Every style of every preset at 160 x 160 on one sheet, eight to a row, a
// thin grey line around each cell so that drawing outside the box shows.
bool WriteContactSheet(const std::vector<std::pair<CAtomBase*, int>>& presets, const std::string& name,
                       std::vector<Gdiplus::Rect>* boxes, GCanvas* keep)
{
    int cells = 0;
    for (const auto& p : presets)
        cells += p.second;
    // A cell is the 160 pixel thumbnail with 4 pixels on each side. The row count is rounded up:
    // 13 cells give (13 + 7) / 8 = 2 rows, a sheet of 1344 x 336 pixels.
    const int columns = 8, cell = 168, rows = (cells + columns - 1) / columns;
    GCanvas sheet;
    if (!sheet.Create(columns * cell, rows * cell, Gdiplus::SmoothingModeHighQuality, nullptr) || !sheet.graphics)
        return false;
    // The grey fill is what later shows as the line around each cell, because the thumbnails cover
    // everything but the margins.
    Gdiplus::SolidBrush back(Gdiplus::Color(0xFF808080));
    sheet.graphics->FillRectangle(&back, 0, 0, columns * cell, rows * cell);
    int slot = 0;
    for (const auto& p : presets)
        for (int s = 0; s < p.second; ++s, ++slot) {
            // Each cell gets a fresh canvas, so nothing from the previous thumbnail can show up in
            // it.
            GCanvas thumb;
            p.first->DrawThumbnail(thumb, 160, 160, s);
            if (thumb.bitmap)
                sheet.graphics->DrawImage(thumb.bitmap, slot % columns * cell + 4, slot / columns * cell + 4);
            // The box is recorded even when the thumbnail has no bitmap, so boxes[i] always
            // belongs to slot i.
            if (boxes)
                boxes->emplace_back(slot % columns * cell + 4, slot / columns * cell + 4, 160, 160);
        }
    // The file has to be written before the swap below, which takes the bitmap out of the local
    // canvas.
    const bool written = WriteBitmapPng(*sheet.bitmap, name);
    if (keep) {
        keep->Free();
        std::swap(keep->bitmap, sheet.bitmap);
        std::swap(keep->graphics, sheet.graphics);
    }
    return written;
}

} // namespace preset_test

namespace {

using preset_test::ExpectBuildFrame;
using preset_test::InkOf;
using preset_test::MemberCount;
using preset_test::TreeBytes;
using factory_test::Maker;

// Gives null for a missing layer, so that a test can assert on the result before it casts the
// member to its class.
template <class T> GMember* At(GDataRoot& root, int layer, int index)
{
    return root.GetLayer(layer) ? root.GetLayer(layer)->GetChild(index) : nullptr;
}

// One row per dial. There is no style count, because these dials must give the same tree for any
// style.
struct FixedCase {
    const char* name;
    std::function<CAtomBase*()> make;
    int layers;
    int members;
};

const std::vector<FixedCase>& Dials()
{
    // The order of this list is also the order of the cells on the contact sheet, where names and
    // boxes are matched by index.
    static const std::vector<FixedCase> cases = {
        {"Circular1", Maker<CLibTessanCircular1>(), 1, 9},
        {"Circular2", Maker<CLibTessanCircular2>(), 1, 10},
        {"Circular3", Maker<CLibTessanCircular3>(), 1, 7},
        {"Circular4", Maker<CLibTessanCircular4>(), 1, 8},
        {"Circular5", Maker<CLibTessanCircular5>(), 1, 8},
        {"Circular6", Maker<CLibTessanCircular6>(), 1, 10},
        {"Circular7", Maker<CLibTessanCircular7>(), 1, 10},
        {"Circular8", Maker<CLibTessanCircular8>(), 1, 7},
        {"Circular9", Maker<CLibTessanCircular9>(), 1, 8},
        {"Circular10", Maker<CLibTessanCircular10>(), 1, 7},
        {"Circular11", Maker<CLibTessanCircular11>(), 1, 7},
        {"SmallAngle1", Maker<CLibTessanCircular_SmallAngle1>(), 2, 7},
        {"FanShaped", Maker<CLibTessanFanShaped>(), 1, 8},
    };
    return cases;
}

TEST(PresetsStartup, EveryDialFollowsTheBuildFrameAndIgnoresTheStyle)
{
    for (const FixedCase& c : Dials()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAtomBase> atom(c.make());
        ExpectBuildFrame(*atom, 0, 160, 160);
        ExpectBuildFrame(*atom, 0, 0, 0);
        // Style 7 and the negative style must both give the tree of style 0 byte for byte. All
        // three trees come from the same preset object, so this also shows that building does not
        // change it.
        std::unique_ptr<GDataRoot> a(atom->Create(160, 160, 0)), b(atom->Create(160, 160, 7)),
            n(atom->Create(160, 160, -1));
        EXPECT_EQ(a->GetLayerCount(), c.layers);
        EXPECT_EQ(MemberCount(*a), c.members);
        EXPECT_EQ(TreeBytes(*a), TreeBytes(*b));
        EXPECT_EQ(TreeBytes(*a), TreeBytes(*n));
    }
}

TEST(PresetsStartup, StartupGaugeHasItsTenMembersInOrder)
{
    std::unique_ptr<GDataRoot> root(CLibTessanCircular6().Create(160, 160, 0));
    ASSERT_EQ(root->GetLayerCount(), 1);
    auto* layer = static_cast<GGroupLayer*>(root->GetLayer(0));
    EXPECT_EQ(layer->m_rect.X, 3.0f);
    EXPECT_EQ(layer->m_rect.Width, 94.0f);
    EXPECT_EQ(layer->m_majorTickCount, 6);
    // The scale starts at 30 and sweeps 300 degrees, so it ends at 330. With 6 majors that makes
    // five steps of 60 degrees.
    EXPECT_EQ(layer->m_startAngle, 30.0);
    EXPECT_EQ(layer->m_sweep, 300.0);
    // The types in the order of the children. The static casts further down rely on this list, so
    // a change in the order has to be made in both places.
    const int types[] = {
        GT_CAP,          GT_NEEDLE_ROUND, GT_LABEL,       GT_LABEL,      GT_RANGE_CIRCULAR_ADOM, GT_SCALES_TEXT_ROUND,
        GT_SCALES_ROUND, GT_SCALES_ROUND, GT_RANGE_ROUND, GT_FRAME_ROUND};
    // Stops the test when the count is wrong, since the loop and the checks after it read children
    // up to index 9.
    ASSERT_EQ(layer->GetChildCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(layer->GetChild(i)->m_typeId, types[i]) << i;

    auto* cap = static_cast<GMemberCap*>(layer->GetChild(0));
    EXPECT_EQ(cap->m_style, 2);
    EXPECT_EQ(cap->m_border.m_style, 5);
    EXPECT_EQ(cap->m_fill.m_color2, 0xFF767676u);
    EXPECT_EQ(cap->m_shadow.m_enabled, 1);
    EXPECT_EQ(cap->m_shadow.m_color, 0x80808080u);

    auto* needle = static_cast<GMemberNeedleRound*>(layer->GetChild(1));
    EXPECT_EQ(needle->m_radius, 37.0);
    // These doubles can be compared exactly because the literals are stored as they are and not
    // computed.
    EXPECT_EQ(needle->m_length, 50.7);
    EXPECT_EQ(needle->m_width, 5.3);
    EXPECT_EQ(needle->m_style, NS_WEDGE);

    auto* label = static_cast<GMemberLabel*>(layer->GetChild(2));
    // The second label is a darker echo of the first: its black has alpha 0x3C, which is 60 of
    // 255. It comes after the label in the child list.
    auto* shade = static_cast<GMemberLabel*>(layer->GetChild(3));
    EXPECT_EQ(label->m_text, CString(L"Veltrano"));
    EXPECT_EQ(shade->m_x, 50.5);
    EXPECT_EQ(shade->m_font.m_color, 0x3C000000u);
    EXPECT_EQ(label->m_font.m_bold, 1);
    // Both labels carry the label base name, counted from 1.
    EXPECT_EQ(label->m_uniqueName, label->m_baseName + L"1");
    EXPECT_EQ(shade->m_uniqueName, shade->m_baseName + L"2");

    auto* band = static_cast<GMbRangeCircularAdom*>(layer->GetChild(4));
    EXPECT_EQ(band->m_rangeKind, RK_PERCENT);
    EXPECT_EQ(band->m_percentStart, 80.0);
    // 80 percent plus a length of 20 ends exactly at the end of the scale.
    EXPECT_EQ(band->m_percentLength, 20.0);
    EXPECT_EQ(band->m_radius, 27.9);
    EXPECT_EQ(band->m_fill.m_color1, 0xFFFF8200u);

    auto* minor = static_cast<GMemberScalesRound*>(layer->GetChild(6));
    auto* major = static_cast<GMemberScalesRound*>(layer->GetChild(7));
    // Tick set 1 stands for the minor ticks and 0 for the major ones; both use the same class. The
    // minors come first in the layer.
    EXPECT_EQ(minor->m_tick.m_tickSet, 1);
    EXPECT_EQ(minor->m_tick.m_minorsPerMajor, 3);
    EXPECT_EQ(minor->m_tickWidth, 0.7);
    EXPECT_EQ(major->m_tick.m_tickSet, 0);
    EXPECT_EQ(major->m_border.m_color, 0xFFA1B8D6u);

    auto* range = static_cast<GMemberRangeRound*>(layer->GetChild(8));
    EXPECT_EQ(range->m_rangeKind, RK_WHOLE_DIAL);
    EXPECT_EQ(range->m_edgeAlignment, 2);

    auto* frame = static_cast<GMemberFrameRound*>(layer->GetChild(9));
    EXPECT_EQ(frame->m_style, FS_ROUND_RIM);
    EXPECT_EQ(frame->m_rim.m_rimWidth, 2.5);
    // The suffix follows the type of the field. The border width is a float, and 1.6 as a double
    // would not compare equal to it, while the rim width above is a double.
    EXPECT_EQ(frame->m_border.m_width, 1.6f);
    EXPECT_EQ(frame->m_rim.m_color2, 0xFF973401u);
    EXPECT_EQ(frame->m_fill.m_color2, 0xFFDCDCDCu);
}

// A sample of members of the other dials against their listed values.
TEST(PresetsStartup, DialMembersCarryTheirListedSettings)
{
    // One row names a single member of a dial and how to check it. The type stands apart from the
    // check, so that it is tested in the same way for every row.
    struct Sample {
        const char* what;
        std::function<CAtomBase*()> make;
        int layer, index, type;
        // Gets the member as its base type and casts it to the class that the row's type stands
        // for. A check may be empty, as for the first member of dial 9, where the type alone is of
        // interest.
        std::function<void(GMember*)> check;
    };
    const std::vector<Sample> samples = {
        {"1 trapezoid majors", Maker<CLibTessanCircular1>(), 0, 7, GT_SCALES_ROUND,
         [](GMember* m) {
             auto* t = static_cast<GMemberScalesRound*>(m);
             EXPECT_EQ(t->m_style, MS_TRAPEZOID_1);
             EXPECT_EQ(t->m_tickLength, 6.0);
             EXPECT_EQ(t->m_anchorMode, 1);
             EXPECT_EQ(t->m_fill.m_fillType, 5);
         }},
        {"1 texts keep their defaults", Maker<CLibTessanCircular1>(), 0, 5, GT_SCALES_TEXT_ROUND,
         [](GMember* m) {
             auto* t = static_cast<GMemberScalesTextRound*>(m);
             EXPECT_EQ(t->m_radius, 40.0);
             EXPECT_EQ(t->m_rotationMode, 1);
             EXPECT_EQ(t->m_font.m_size, 6.0);
             // The expected value is read from a newly constructed member, so the row states that
             // the dial leaves this setting alone, whatever the default is.
             EXPECT_EQ(t->m_textPlacement, GMemberScalesTextRound().m_textPlacement);
         }},
        {"2 picture frame", Maker<CLibTessanCircular2>(), 0, 9, GT_FRAME_ROUND,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberFrameRound*>(m)->m_style, FS_PICTURE_4); }},
        {"2 marker", Maker<CLibTessanCircular2>(), 0, 2, GT_MARKER_ROUND,
         [](GMember* m) {
             auto* k = static_cast<GMemberMarkerRound*>(m);
             EXPECT_EQ(k->m_style, MS_TRIANGLE);
             EXPECT_EQ(k->m_radius, 33.0);
             EXPECT_EQ(k->m_fill.m_color1, 0xFFC05F46u);
         }},
        {"4 second needle", Maker<CLibTessanCircular4>(), 0, 2, GT_NEEDLE_ROUND,
         [](GMember* m) {
             auto* n = static_cast<GMemberNeedleRound*>(m);
             EXPECT_EQ(n->m_radius, 40.0);
             EXPECT_EQ(n->m_shadow.m_color, 0xC8646464u);
             EXPECT_EQ(n->m_fill.m_color1, 0xFF3E3EA8u);
         }},
        {"5 needle", Maker<CLibTessanCircular5>(), 0, 1, GT_NEEDLE_ROUND,
         [](GMember* m) {
             auto* n = static_cast<GMemberNeedleRound*>(m);
             EXPECT_EQ(n->m_length, 36.0);
             EXPECT_EQ(n->m_radius, 37.0);
             EXPECT_EQ(n->m_fill.m_fillType, 1);
         }},
        {"7 minors larger than majors", Maker<CLibTessanCircular7>(), 0, 6, GT_SCALES_ROUND,
         [](GMember* m) {
             // On this dial the minor ticks are deliberately the larger ones, so these numbers are
             // not swapped with those of the majors.
             auto* t = static_cast<GMemberScalesRound*>(m);
             EXPECT_EQ(t->m_tickWidth, 1.5);
             EXPECT_EQ(t->m_tickLength, 3.6);
         }},
        {"7 third band", Maker<CLibTessanCircular7>(), 0, 4, GT_RANGE_CIRCULAR_ADOM,
         [](GMember* m) {
             auto* b = static_cast<GMbRangeCircularAdom*>(m);
             EXPECT_EQ(b->m_percentStart, 70.0);
             EXPECT_EQ(b->m_fill.m_color1, 0xFFFF0000u);
             EXPECT_EQ(b->m_fill.m_color2, 0xFFFF0C00u);
         }},
        {"9 needle first", Maker<CLibTessanCircular9>(), 0, 0, GT_NEEDLE_ROUND, [](GMember*) {}},
        {"10 band border width only", Maker<CLibTessanCircular10>(), 0, 5, GT_RANGE_CIRCULAR_ADOM,
         [](GMember* m) {
             auto* b = static_cast<GMbRangeCircularAdom*>(m);
             EXPECT_EQ(b->m_border.m_style, 4);
             // The dial sets a zero width while the border style next to it is still 4, so the two
             // have to be read together.
             EXPECT_EQ(b->m_border.m_width, 0.0f);
             EXPECT_EQ(b->m_startWidth, 0.0);
         }},
        {"10 minor border", Maker<CLibTessanCircular10>(), 0, 3, GT_SCALES_ROUND,
         [](GMember* m) {
             auto* t = static_cast<GMemberScalesRound*>(m);
             EXPECT_EQ(t->m_border.m_style, 5);
             EXPECT_EQ(t->m_tick.m_minorsPerMajor, 8);
             EXPECT_EQ(t->m_anchorMode, 2);
         }},
        {"11 frame", Maker<CLibTessanCircular11>(), 0, 6, GT_FRAME_ROUND,
         [](GMember* m) {
             auto* f = static_cast<GMemberFrameRound*>(m);
             EXPECT_EQ(f->m_style, FS_ROUND);
             EXPECT_EQ(f->m_fill.m_color1, 0xFFAAAAAAu);
         }},
        {"small angle needle mask", Maker<CLibTessanCircular_SmallAngle1>(), 0, 1, GT_NEEDLE_ROUND,
         [](GMember* m) {
             auto* n = static_cast<GMemberNeedleRound*>(m);
             EXPECT_EQ(n->m_mask.m_enabled, 1);
             // The mask runs from 2 to 98 across and from 34 to 65.2 down, given as a corner and a
             // size.
             EXPECT_EQ(n->m_mask.m_maskRect.X, 2.0f);
             EXPECT_EQ(n->m_mask.m_maskRect.Y, 34.0f);
             EXPECT_EQ(n->m_mask.m_maskRect.Width, 96.0f);
             EXPECT_EQ(n->m_mask.m_maskRect.Height, 31.2f);
             EXPECT_EQ(n->m_shadow.m_dy, 1.0f);
         }},
        {"small angle frame alone in layer 2", Maker<CLibTessanCircular_SmallAngle1>(), 1, 0, GT_FRAME_ROUND,
         [](GMember* m) {
             // The member knows its layer, which lets a check that only gets the member look at
             // its surroundings. Here it shows that the frame has no neighbours.
             EXPECT_EQ(m->m_layer->GetChildCount(), 1);
             EXPECT_EQ(static_cast<GMemberFrameRound*>(m)->m_style, FS_ROUND_RECT_RIM);
         }},
        {"fan frame", Maker<CLibTessanFanShaped>(), 0, 7, GT_FRAME_FAN_SHAPED,
         [](GMember* m) {
             auto* f = static_cast<GMbFrameFanShaped*>(m);
             EXPECT_EQ(f->m_style, 3);
             EXPECT_EQ(f->m_rim.m_rimWidth, 3.2);
             EXPECT_EQ(f->m_rim.m_fillType, 8);
             auto* layer = static_cast<GGroupLayer*>(m->m_layer);
             // The layer starts 28 units left of zero. Its arc starts at 165 and sweeps 100
             // degrees, so it ends at 265.
             EXPECT_EQ(layer->m_rect.X, -28.0f);
             EXPECT_EQ(layer->m_startAngle, 165.0);
             EXPECT_EQ(layer->m_sweep, 100.0);
         }},
        {"fan cap", Maker<CLibTessanFanShaped>(), 0, 1, GT_CAP,
         [](GMember* m) { EXPECT_EQ(static_cast<GMemberCap*>(m)->m_radius, 9.0); }},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        std::unique_ptr<CAtomBase> atom(s.make());
        // The tree lives until the end of the loop body, so the member handed to the check stays
        // valid while it runs.
        std::unique_ptr<GDataRoot> root(atom->Create(160, 160, 0));
        GMember* m = At<GMember>(*root, s.layer, s.index);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->m_typeId, s.type);
        s.check(m);
    }
}

TEST(PresetsStartup, DialGeometryOfTheLayers)
{
    // Each preset here is a temporary that is gone after its line, while its tree is read on the
    // next one. The size is 100 x 100, not 160 as in the tests above.
    std::unique_ptr<GDataRoot> eight(CLibTessanCircular8().Create(100, 100, 0));
    EXPECT_EQ(static_cast<GGroupLayer*>(eight->GetLayer(0))->m_valueSpan, 1000.0);
    std::unique_ptr<GDataRoot> ten(CLibTessanCircular10().Create(100, 100, 0));
    EXPECT_EQ(static_cast<GGroupLayer*>(ten->GetLayer(0))->m_sweep, 320.0);
    std::unique_ptr<GDataRoot> one(CLibTessanCircular1().Create(100, 100, 0));
    EXPECT_EQ(static_cast<GGroupLayer*>(one->GetLayer(0))->m_rect.Width, 98.0f);
    std::unique_ptr<GDataRoot> small(CLibTessanCircular_SmallAngle1().Create(100, 100, 0));
    auto* arc = static_cast<GGroupLayer*>(small->GetLayer(0));
    EXPECT_EQ(arc->m_rect.Y, 97.5f);
    EXPECT_EQ(arc->m_sweep, 40.0);
}

TEST(PresetsStartup, ThumbnailsDrawAndRepeat)
{
    for (const FixedCase& c : Dials()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CAtomBase> atom(c.make());
        GCanvas first, second;
        const int ink = InkOf(*atom, 0, &first);
        // At least a tenth of the picture, more than 2560 of 25600 pixels, has to differ from
        // white, twice the share asked of the panel meters.
        EXPECT_GT(ink, 160 * 160 / 10);
        // The second drawing by the same preset must give the same number of pixels, so a
        // thumbnail may not leave anything behind in the preset that changes the next one.
        EXPECT_EQ(InkOf(*atom, 0, &second), ink);
    }
    // The start-up gauge's face is white at its centre's left, its rim dark.
    GCanvas canvas;
    // InkOf takes a non-const reference, which cannot bind to a temporary preset. The object
    // behind the unique_ptr can be passed, and it lives until the end of this statement.
    InkOf(*std::make_unique<CLibTessanCircular6>(), 0, &canvas);
    Gdiplus::Color rim, corner;
    // This point is in the middle of the top edge, where the rim passes. The point at 1, 1 lies
    // outside the round dial and has to stay pure white.
    canvas.bitmap->GetPixel(80, 6, &rim);
    canvas.bitmap->GetPixel(1, 1, &corner);
    EXPECT_EQ(corner.GetValue(), 0xFFFFFFFFu);
    // The three channels together must stay under 600, an average below 200 each.
    EXPECT_LT(rim.GetR() + rim.GetG() + rim.GetB(), 3 * 200);
}

// Each dial shows its own gauge in its box of the sheet: no two draw alike.
TEST(PresetsStartup, ContactSheet)
{
    // Keeps the presets alive for the raw pointers in the sheet list.
    std::vector<std::unique_ptr<CAtomBase>> atoms;
    std::vector<std::pair<CAtomBase*, int>> sheet;
    for (const FixedCase& c : Dials()) {
        atoms.emplace_back(c.make());
        sheet.emplace_back(atoms.back().get(), 1);
    }
    std::vector<Gdiplus::Rect> boxes;
    GCanvas drawn;
    // ASSERT is needed here, because without a sheet there would be no bitmap to read at the end
    // of the test.
    ASSERT_TRUE(preset_test::WriteContactSheet(sheet, "presets-startup-sheet", &boxes, &drawn));
    // Each dial is entered with one style, so there is one box per dial and the index finds the
    // name that belongs to it.
    ASSERT_EQ(boxes.size(), Dials().size());
    std::vector<painter_test::SheetCell> cells;
    for (size_t i = 0; i < boxes.size(); ++i)
        cells.push_back({boxes[i], Dials()[i].name});
    EXPECT_TRUE(painter_test::CellsInkedAndDistinct(*drawn.bitmap, cells, 0xFFFFFFFF, 160 * 160 / 10));
}

// The entry of the current document copies a snapshot taken when it was given
// the document, never the live tree.
TEST(PresetsStartup, LibraryDefaultCopiesItsSnapshot)
{
    // The document is 300 x 200, a size that none of the copies below asks for, so a copy that
    // kept the bounds of its source would be noticed.
    std::unique_ptr<GDataRoot> document(CLibTessanCircular3().Create(300, 200, 0));
    CLibraryDefault entry;
    EXPECT_FALSE(entry.HasSnapshot());
    // Without a snapshot Create returns null, which a caller of this entry has to expect.
    EXPECT_EQ(entry.Create(100, 100, 0), nullptr);

    entry.SetDocument(document.get());
    ASSERT_TRUE(entry.HasSnapshot());
    // Taken before the document is edited, as the reference for the copies made before and after
    // the edit.
    const std::vector<uint8_t> before = TreeBytes(*document);
    std::unique_ptr<GDataRoot> copy(entry.Create(120, 80, 5));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBounds().Width, 120.0f);
    EXPECT_EQ(copy->GetBounds().Height, 80.0f);
    EXPECT_EQ(document->GetBounds().Width, 300.0f);
    EXPECT_EQ(document->GetBounds().Height, 200.0f);
    // The bytes match although the bounds differ, because TreeBytes does not write the root, which
    // holds the bounds.
    EXPECT_EQ(TreeBytes(*copy), before);
    // Different layer objects show that the copy is a deep one; with shared layers, the deletion
    // of one tree would break the other.
    EXPECT_NE(copy->GetLayer(0), document->GetLayer(0));

    // Later edits of the document, or its deletion, do not reach the entry.
    static_cast<GMemberNeedleRound*>(document->GetLayer(0)->GetChild(1))->m_radius = 1.0;
    document.reset();
    // The document is gone by now. The copy must still carry the old needle radius and not the 1.0
    // written just before the deletion.
    std::unique_ptr<GDataRoot> again(entry.Create(50, 50, 0));
    ASSERT_TRUE(again);
    EXPECT_EQ(TreeBytes(*again), before);

    // Passing null drops the snapshot, so the entry is back in its first state.
    entry.SetDocument(nullptr);
    EXPECT_FALSE(entry.HasSnapshot());
    // Without a snapshot the thumbnail keeps its white background.
    EXPECT_EQ(InkOf(entry, 0, nullptr), 0);
}

// The library's worker copies the entry while the user-interface thread hands
// it new documents: each copy is one whole snapshot.
TEST(PresetsStartup, LibraryDefaultServesAWorkerWhileTheDocumentChanges)
{
    std::unique_ptr<GDataRoot> three(CLibTessanCircular3().Create(100, 100, 0));
    std::unique_ptr<GDataRoot> nine(CLibTessanCircular9().Create(100, 100, 0));
    CLibraryDefault entry;
    // The first document is set before the worker starts, so that its first Create already finds a
    // snapshot and does not return null.
    entry.SetDocument(three.get());
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            std::unique_ptr<GDataRoot> copy(entry.Create(64, 64, 0));
            ASSERT_TRUE(copy);
            const int members = MemberCount(*copy);
            // The two documents have 7 and 8 members, as listed in Dials. Any other number would
            // mean that a copy mixed two snapshots or stopped halfway.
            EXPECT_TRUE(members == 7 || members == 8) << members;
        }
    });
    // Even turns set the dial with 8 members and odd turns the one with 7, so each call replaces
    // the document by the other one, starting from the 7 set above.
    for (int i = 0; i < 200; ++i)
        entry.SetDocument(i % 2 ? three.get() : nine.get());
    // The worker uses entry by reference and must end before entry is destroyed. A std::thread
    // that is destroyed without being joined also ends the program.
    worker.join();
}

} // namespace
