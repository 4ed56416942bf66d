// The knob presets: members, the vector knobs' part colours, and the picture
// style each image knob preset picks for a style.

#include "factories/PresetsKnob.h"
#include "model/GGroup.h"
#include "model/Knobs.h"
#include "model/RangeBands.h"
#include "model/Scales.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GGauge;

// Searches layer 0 only, which is enough because the first test below pins knob trees to a single
// layer. A member of another type gives null, as does a missing layer.
template <class T> T* MemberAt(GDataRoot* root, int index)
{
    GGroup* g = root->GetLayer(0);
    return g ? dynamic_cast<T*>(g->GetChild(index)) : nullptr;
}

// Reads layer 0 without a check, so the caller must make sure first that the tree has a layer.
std::vector<int> TypeIds(GDataRoot* root)
{
    std::vector<int> out;
    for (GMember* m : root->GetLayer(0)->Children())
        out.push_back(m->m_typeId);
    return out;
}

TEST(KnobPresets, OneLayerFromTwentyToThreeHundredFortyDegrees)
{
    // The order matters: the three vector knobs come first, and the loop tells the two kinds apart
    // by i < 3.
    std::unique_ptr<CAtomBase> presets[] = {std::make_unique<CLibTessanKnob01>(), std::make_unique<CLibTessanKnob02>(),
                                            std::make_unique<CLibTessanKnob03>(), std::make_unique<CLibVestraKnob01>(),
                                            std::make_unique<CLibVestraKnob02>(), std::make_unique<CLibVestraKnob03>()};
    for (size_t i = 0; i < 6; ++i) {
        std::unique_ptr<GDataRoot> root(presets[i]->Create(160, 160, 0));
        ASSERT_EQ(root->GetLayerCount(), 1) << i;
        auto* layer = dynamic_cast<GGroupLayer*>(root->GetLayer(0));
        EXPECT_TRUE(layer->m_rect.Equals(Gdiplus::RectF(2, 2, 96, 96))) << i;
        EXPECT_EQ(layer->m_startAngle, 20.0) << i;
        // 20 + 320 ends at 340, which leaves an opening of 40 degrees.
        EXPECT_EQ(layer->m_sweep, 320.0) << i;
        const std::vector<int> vector = {GT_KNOB, GT_RANGE_ROUND, GT_SCALES_ROUND, GT_SCALES_ROUND,
                                         GT_SCALES_TEXT_ROUND};
        // Picture knobs have no ring, so their scales sit one index lower: the text is child 3
        // here and child 4 in a vector knob.
        const std::vector<int> picture = {GT_IMAGE_KNOB, GT_SCALES_ROUND, GT_SCALES_ROUND, GT_SCALES_TEXT_ROUND};
        EXPECT_EQ(TypeIds(root.get()), i < 3 ? vector : picture) << i;
        // The thumbnail leaves the knob at the start of its scale.
        presets[i]->PrepareThumbnail(root.get());
        // Child 0 is the knob in both member lists. The test sets no value itself, so the 0 is
        // what PrepareThumbnail leaves.
        EXPECT_EQ(root->GetLayer(0)->GetChild(0)->GetValue(), 0.0) << i;
    }
}

TEST(KnobPresets, VectorKnobsCarryTheirLiterals)
{
    // The unique_ptr makes a case impossible to copy, so the loop must bind to it by reference.
    // The rows are filled by position, so a new field has to go in at the same place in all of
    // them.
    struct Case {
        std::unique_ptr<CAtomBase> preset;
        int style;
        double size;
        Gdiplus::ARGB handle1, body1, ringFill, textColour;
        int ringBorderStyle;
        double minorWidth, minorLength, tickRadius, textRadius;
    };
    Case cases[] = {
        {std::make_unique<CLibTessanKnob01>(), 0, 31.2, 0xFFD5D5D5, 0xFF000000, 0xFFE53F0D, 0xFF000000, 4, 0.8, 4.8,
         33.8, 39.0},
        {std::make_unique<CLibTessanKnob02>(), 1, 31.2, 0xFFB9B9B9, 0xFF1B3B6A, 0xFF4164DC, 0xFF000000, 5, 0.6, 4.0,
         33.8, 40.0},
        {std::make_unique<CLibTessanKnob03>(), 2, 36.0, 0xFF767676, 0xFFDCDCDC, 0xFF4164DC, 0xFF1E1E1E, 5, 0.6, 5.4,
         36.1, 41.5},
    };
    for (Case& c : cases) {
        std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, 0));
        auto* knob = MemberAt<GMbKnob>(root.get(), 0);
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->m_style, c.style);
        EXPECT_DOUBLE_EQ(knob->m_size, c.size);
        EXPECT_EQ(knob->m_handle.m_fill.m_color1, c.handle1);
        EXPECT_EQ(knob->m_body.m_fill.m_color1, c.body1);
        EXPECT_EQ(knob->m_state, MEMBER_STATE_KNOB); // as constructed
        // Child numbers follow the vector list of the first test: 1 is the ring, 2 the first of
        // the two tick scales and 4 the text.
        auto* ring = MemberAt<GMemberRangeRound>(root.get(), 1);
        EXPECT_EQ(ring->m_fill.m_color1, c.ringFill);
        EXPECT_EQ(ring->m_border.m_style, c.ringBorderStyle);
        EXPECT_EQ(ring->m_edgeAlignment, 2);
        auto* minor = MemberAt<GMemberScalesRound>(root.get(), 2);
        EXPECT_EQ(minor->m_tick.m_tickSet, 1);
        EXPECT_EQ(minor->m_tick.m_minorsPerMajor, 4);
        EXPECT_DOUBLE_EQ(minor->m_tickWidth, c.minorWidth);
        EXPECT_DOUBLE_EQ(minor->m_tickLength, c.minorLength);
        EXPECT_DOUBLE_EQ(minor->m_radius, c.tickRadius);
        EXPECT_EQ(minor->m_anchorMode, 2);
        auto* text = MemberAt<GMemberScalesTextRound>(root.get(), 4);
        EXPECT_DOUBLE_EQ(text->m_radius, c.textRadius);
        EXPECT_EQ(text->m_font.m_color, c.textColour);
    }
}

// Style 5 is beyond the single style the catalogue lists for this knob, and the part style must
// still match that of style 0.
TEST(KnobPresets, VectorKnobsIgnoreTheStyle)
{
    CLibTessanKnob02 preset;
    std::unique_ptr<GDataRoot> a(preset.Create(160, 160, 0));
    std::unique_ptr<GDataRoot> b(preset.Create(160, 160, 5));
    EXPECT_EQ(MemberAt<GMbKnob>(a.get(), 0)->m_style, MemberAt<GMbKnob>(b.get(), 0)->m_style);
}

TEST(KnobPresets, PictureKnobStylesByPreset)
{
    struct Case {
        std::unique_ptr<CAtomBase> preset;
        std::vector<std::pair<int, int>> styleToPicture;
    };
    // Three different rules. The first knob adds 7 to the style with no upper limit at its listed
    // styles, so 9 gives 16. The second maps 0 to 3 onto 0, 1, 2 and 6, and the third maps 0 to 6
    // onto 4, 5 and 11 to 15. Outside those ranges they fall back to their first picture: -1 gives
    // 0 and 7 gives 4.
    Case cases[] = {
        {std::make_unique<CLibVestraKnob01>(), {{0, 7}, {3, 10}, {9, 16}}},
        {std::make_unique<CLibVestraKnob02>(), {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 0}, {-1, 0}}},
        {std::make_unique<CLibVestraKnob03>(),
         {{0, 4}, {1, 5}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 15}, {7, 4}}},
    };
    for (Case& c : cases)
        for (auto [style, picture] : c.styleToPicture) {
            // The same preset object makes the trees of all its pairs, so the picture must follow
            // from the style passed in and not from an earlier call.
            std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, style));
            auto* knob = MemberAt<GMbImageKnob>(root.get(), 0);
            ASSERT_NE(knob, nullptr);
            EXPECT_EQ(knob->m_style, picture) << "style " << style;
            EXPECT_DOUBLE_EQ(knob->m_size, 30.0);
        }
    // Without a ring the first tick scale is child 1. Its radius of 24 puts it inside the text,
    // which sits at 30.
    std::unique_ptr<GDataRoot> root(CLibVestraKnob01().Create(160, 160, 0));
    auto* text = MemberAt<GMemberScalesTextRound>(root.get(), 3);
    EXPECT_EQ(text->m_rotationMode, 0);
    EXPECT_DOUBLE_EQ(text->m_radius, 30.0);
    EXPECT_DOUBLE_EQ(MemberAt<GMemberScalesRound>(root.get(), 1)->m_radius, 24.0);
}

} // namespace
