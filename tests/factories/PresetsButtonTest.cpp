// The signal towers, the picture state lamp and the picture buttons: layer
// placement, the frame's colour modes and the pictures picked by style.

#include "factories/PresetsButton.h"
#include "model/FrameMembers.h"
#include "model/GGroup.h"
#include "model/ImageState.h"
#include "model/StateIndicator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace GGauge;

// Builds the signal towers, the picture lamp and the picture buttons at 160 x 160 and inspects the
// finished trees. The element lookup below yields null both for a missing layer and for an element
// of another type, so one null check covers placement and class together. Expected looks come
// either from literal tables or from a reference element made on the spot, which keeps the tests
// in step with the elements' own defaults and presets.
template <class T> T* MemberAt(GDataRoot* root, int layer, int index)
{
    GGroup* g = root->GetLayer(layer);
    return g ? dynamic_cast<T*>(g->GetChild(index)) : nullptr;
}

TEST(SignalTowers, LampsLieOverTheFrameInTheirSquares)
{
    // The first three rectangles are the lamps' layers and the fourth is the frame's. Lamps are 25
    // wide and start 28 apart (9.5, 37.5, 65.5), which leaves gaps of 3; the horizontal tower has
    // the same numbers with x and y exchanged.
    struct Case {
        const char* name;
        std::unique_ptr<CAtomBase> preset;
        Gdiplus::RectF rects[4];
    };
    Case cases[] = {
        {"vertical",
         std::make_unique<CLibIndicator_3SignalLamp>(),
         {{37.5f, 9.5f, 25, 25}, {37.5f, 37.5f, 25, 25}, {37.5f, 65.5f, 25, 25}, {33, 5, 34, 90}}},
        {"horizontal",
         std::make_unique<CLibIndicator_3SignalLampH>(),
         {{9.5f, 37.5f, 25, 25}, {37.5f, 37.5f, 25, 25}, {65.5f, 37.5f, 25, 25}, {5, 33, 90, 34}}},
    };
    // Taken by reference because a case owns its preset through a unique_ptr and cannot be copied.
    for (Case& c : cases) {
        std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, 0));
        ASSERT_EQ(root->GetLayerCount(), 4) << c.name;
        const int presets[] = {9, 10, 8}; // red, yellow, green from the top or left
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(dynamic_cast<GGroupLayer*>(root->GetLayer(i))->m_rect.Equals(c.rects[i])) << c.name << i;
        for (int i = 0; i < 3; ++i) {
            auto* lamp = MemberAt<GMbIndicatorState>(root.get(), i, 0);
            ASSERT_NE(lamp, nullptr) << c.name;
            // The expected colours are produced by applying the same preset number to a fresh
            // lamp, so a change to the preset's colours does not break this test, while a wrong
            // number or order does.
            GMbIndicatorState reference;
            reference.ApplyPreset(presets[i]);
            EXPECT_EQ(lamp->m_colours1, reference.m_colours1) << c.name << i;
            EXPECT_EQ(lamp->m_current, 0);
        }
        EXPECT_NE(MemberAt<GMbFrameCapsule>(root.get(), 3, 0), nullptr) << c.name;
    }
}

TEST(SignalTowers, ColourModesRestyleOnlyTheFrame)
{
    struct Look {
        int style;
        int fillType;
        Gdiplus::ARGB fill1;
    };
    struct Case {
        const char* name;
        std::unique_ptr<CAtomBase> preset;
        Look modes[4];
    };
    // An untouched frame supplies the expected fill type for the ring looks, which change the
    // colour but keep the type, and the expected values for a style outside the table.
    GMbFrameCapsule constructed;
    // Both towers offer the same four looks, but the horizontal one starts one step earlier: its
    // mode 0 is the vertical tower's mode 3, and its modes 1 to 3 are the vertical modes 0 to 2.
    Case cases[] = {
        {"vertical",
         std::make_unique<CLibIndicator_3SignalLamp>(),
         {{FS_CAPSULE_RING3, constructed.m_fill.m_fillType, 0xFF101010},
          {FS_CAPSULE, 0, 0xFF000000},
          {FS_ROUND_RECT_RING3, constructed.m_fill.m_fillType, 0xFF101010},
          {FS_ROUND_RECT, 0, 0xFF000000}}},
        {"horizontal",
         std::make_unique<CLibIndicator_3SignalLampH>(),
         {{FS_ROUND_RECT, 0, 0xFF000000},
          {FS_CAPSULE_RING3, constructed.m_fill.m_fillType, 0xFF101010},
          {FS_CAPSULE, 0, 0xFF000000},
          {FS_ROUND_RECT_RING3, constructed.m_fill.m_fillType, 0xFF101010}}},
    };
    for (Case& c : cases) {
        for (int mode = 0; mode < 4; ++mode) {
            std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, mode));
            auto* frame = MemberAt<GMbFrameCapsule>(root.get(), 3, 0);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->m_style, c.modes[mode].style) << c.name << " mode " << mode;
            EXPECT_EQ(frame->m_fill.m_fillType, c.modes[mode].fillType) << c.name << " mode " << mode;
            EXPECT_EQ(frame->m_fill.m_color1, c.modes[mode].fill1) << c.name << " mode " << mode;
            // The fill 0xFF101010 marks the two ring looks of each tower, and these must also have
            // the 3.5 rim. The rim of the plain black looks is not checked.
            if (c.modes[mode].fill1 == 0xFF101010) {
                EXPECT_DOUBLE_EQ(frame->m_rim.m_rimWidth, 3.5);
            }
        }
    }
    // Outside its four modes the horizontal tower keeps the frame as made.
    std::unique_ptr<GDataRoot> root(CLibIndicator_3SignalLampH().Create(160, 160, 4));
    // Style 4 is the first value past the table, so the style, rim width and fill colour must all
    // equal those of the untouched frame.
    auto* frame = MemberAt<GMbFrameCapsule>(root.get(), 3, 0);
    EXPECT_EQ(frame->m_style, constructed.m_style);
    EXPECT_DOUBLE_EQ(frame->m_rim.m_rimWidth, constructed.m_rim.m_rimWidth);
    EXPECT_EQ(frame->m_fill.m_color1, constructed.m_fill.m_color1);
}

TEST(PictureStatePresets, StylesPickTheirPictures)
{
    struct Case {
        const char* name;
        std::unique_ptr<CAtomBase> preset;
        int style;
        int presetNumber;
    };
    // Out-of-range styles fall back to the preset's first picture: style 5 of the state lamp and
    // style 2 of button 1 both give 0, and style 3 of button 2 gives 2. The buttons share one run
    // of numbers: 0 and 1, then 2, then 3 to 5.
    Case cases[] = {
        {"state", std::make_unique<CLibPelvonState01>(), 0, 0},
        {"state", std::make_unique<CLibPelvonState01>(), 1, 1},
        {"state", std::make_unique<CLibPelvonState01>(), 2, 2},
        {"state", std::make_unique<CLibPelvonState01>(), 5, 0},
        {"button 1", std::make_unique<CLibOxladeBtn01>(), 0, 0},
        {"button 1", std::make_unique<CLibOxladeBtn01>(), 1, 1},
        {"button 1", std::make_unique<CLibOxladeBtn01>(), 2, 0},
        {"button 2", std::make_unique<CLibOxladeBtn02>(), 0, 2},
        {"button 2", std::make_unique<CLibOxladeBtn02>(), 3, 2},
        {"button 3", std::make_unique<CLibOxladeBtn03>(), 0, 3},
        {"button 3", std::make_unique<CLibOxladeBtn03>(), 1, 4},
        {"button 3", std::make_unique<CLibOxladeBtn03>(), 2, 5},
    };
    for (Case& c : cases) {
        std::unique_ptr<GDataRoot> root(c.preset->Create(160, 160, c.style));
        // The lookup by GMbImageState accepts the buttons too, since a GMbImageBtnEx passes this
        // cast; the checks at the end tell the two kinds apart by class and by state.
        auto* element = MemberAt<GMbImageState>(root.get(), 0, 0);
        ASSERT_NE(element, nullptr) << c.name;
        EXPECT_EQ(element->m_presetNumber, c.presetNumber) << c.name << " style " << c.style;
        EXPECT_EQ(element->GetStateCount(), 2) << c.name;
        EXPECT_EQ(element->m_wholeLayer, 1) << c.name;
    }
    std::unique_ptr<GDataRoot> lamp(CLibPelvonState01().Create(160, 160, 0));
    // Both layers are centred in a 100-unit square: 15 + 70 + 15 for the lamp and 10 + 80 + 10 for
    // the button.
    EXPECT_TRUE(dynamic_cast<GGroupLayer*>(lamp->GetLayer(0))->m_rect.Equals(Gdiplus::RectF(15, 15, 70, 70)));
    EXPECT_EQ(MemberAt<GMbImageState>(lamp.get(), 0, 0)->m_state, MEMBER_STATE_DISPLAY);
    std::unique_ptr<GDataRoot> button(CLibOxladeBtn01().Create(160, 160, 0));
    EXPECT_TRUE(dynamic_cast<GGroupLayer*>(button->GetLayer(0))->m_rect.Equals(Gdiplus::RectF(10, 10, 80, 80)));
    EXPECT_NE(MemberAt<GMbImageBtnEx>(button.get(), 0, 0), nullptr);
    EXPECT_EQ(MemberAt<GMbImageBtnEx>(button.get(), 0, 0)->m_state, MEMBER_STATE_BUTTON);
}

} // namespace
