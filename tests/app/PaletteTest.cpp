// The new-element palette: which atoms it offers for the designer's
// selection, picking atoms and styles, and the two buttons' messages.

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "app/Palette.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/backend/Headless.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace model_test;
using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Screen position and size of the top-level window. Headless clicks take screen coordinates, so
// the button test adds kLeft and kTop, while the palette inside starts at 0,0 of its parent.
constexpr int kLeft = 20;
constexpr int kTop = 30;
constexpr int kWidth = 978;
constexpr int kHeight = 560;

// Each test gets a palette window over a gauge with two layers, one normal and one plot, holding
// one needle each. Selection reaches the palette through the global data manager, so a test sets
// it first and then calls Fill().
class Palette : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data manager has to exist before anything else here, because Select() goes through
        // the global pointer. TearDown deletes it last.
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight});
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(palette.Create(CWnd::FromHandle(top), RECT{0, 0, kWidth, kHeight}));

        for (int i = 0; i < 2; ++i) {
            layers[i] = new GGauge::GGroupLayer;
            gauge.AddLayer(layers[i]);
            members[i] = Element(kNeedle, L"N");
            gauge.AddMember(layers[i], members[i]);
        }
        // Both layers are built alike; the type id alone turns the second one into a plot layer.
        layers[1]->m_typeId = GGauge::GT_PLOT_LAYER;
    }
    void TearDown() override
    {
        palette.Empty();
        palette.DestroyWindow();
        DeleteDataMgr();
    }
    // Writes the selection directly instead of going through the page registry, so no setting
    // pages are needed.
    void Select(GGauge::GObject* node) { g_pDataMgr->m_pDevDataMgr->m_pSelected = node; }
    std::vector<std::string> GroupCaptions() const
    {
        std::vector<std::string> out;
        for (CTypeGroup* g : palette.m_typeGrid.Groups())
            out.push_back(g->caption.ToUtf8());
        return out;
    }
    size_t ItemCount() const
    {
        size_t n = 0;
        for (CTypeGroup* g : palette.m_typeGrid.Groups())
            n += g->items.size();
        return n;
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWndNewAtom palette;
    GGauge::GDataRoot gauge;
    GGauge::GGroupLayer* layers[2]{};
    GGauge::GMember* members[2]{};
};

} // namespace

TEST_F(Palette, OffersAtomsForTheSelection)
{
    const std::vector<std::string> normal = {"通用", "圆表相关", "直表相关", "背景", "数字表", "指示灯", "按钮", "旋钮"};
    const std::vector<std::string> plot = {"实时曲线相关", "通用"};
    struct Case {
        GGauge::GObject* selection;
        std::vector<std::string> groups;
        size_t items;
        const char* chosen;
    };
    // An element counts by the layer it sits in: both members are needles, yet members[1] gets the
    // two plot atoms. No selection offers the same as a normal layer.
    const Case cases[] = {
        {nullptr, normal, 29, "标签"},
        {layers[0], normal, 29, "标签"},
        {members[0], normal, 29, "标签"},
        {layers[1], plot, 2, "曲线"},
        {members[1], plot, 2, "曲线"},
    };
    // The same palette is filled five times without Empty() in between, so Fill() has to replace
    // the earlier content. If it appended, the second case would count 58 items instead of 29.
    for (const Case& c : cases) {
        Select(c.selection);
        palette.Fill();
        EXPECT_EQ(GroupCaptions(), c.groups);
        EXPECT_EQ(ItemCount(), c.items);
        ASSERT_NE(palette.ChosenAtom(), nullptr);
        EXPECT_EQ(palette.ChosenAtom()->GetCaption().ToUtf8(), c.chosen);
        // One thumbnail per style of the chosen atom.
        EXPECT_EQ(palette.m_styleStrip.Items().size(), size_t(palette.ChosenAtom()->m_styleCount));
        // A grid item's id is the address of its atom, which is how the chosen atom leads back to
        // its item.
        EXPECT_EQ(palette.m_typeGrid.SelectedItem(), palette.m_typeGrid.FindItem(UINT_PTR(palette.ChosenAtom())));
    }
}

TEST_F(Palette, SharedCaptionsStaySeparateItems)
{
    palette.Fill();
    const CTypeGroup* lamps = palette.m_typeGrid.FindGroup(5);
    ASSERT_NE(lamps, nullptr);
    // With exactly two items, front and back are different entries, so the comparisons below
    // cannot compare an item with itself.
    ASSERT_EQ(lamps->items.size(), 2u);
    EXPECT_EQ(lamps->items.front()->caption, lamps->items.back()->caption);
    EXPECT_NE(lamps->items.front()->id, lamps->items.back()->id);
}

TEST_F(Palette, PickingAtomsAndStyles)
{
    palette.Fill();
    auto* knobs = palette.m_typeGrid.FindGroup(7);
    ASSERT_NE(knobs, nullptr);
    auto* imageKnob = reinterpret_cast<CAtomBase*>(knobs->items.back()->id);
    // SendMessage returns only after the palette has handled the message, so the result can be
    // checked without running the loop.
    palette.SendMessage(WM_TYPE_SELECTED, WPARAM(imageKnob), 0);
    EXPECT_EQ(palette.ChosenAtom(), imageKnob);
    EXPECT_EQ(palette.m_styleStrip.Items().size(), size_t(imageKnob->m_styleCount));

    // Picking it again leaves the strip as it is.
    const CSubTypeItem* first = palette.m_styleStrip.Items().front().get();
    palette.SendMessage(WM_TYPE_SELECTED, WPARAM(imageKnob), 0);
    // Compared by address, since a rebuilt strip would show the same styles and look equal.
    EXPECT_EQ(palette.m_styleStrip.Items().front().get(), first);

    // A style is stored in the atom and re-renders only its grid thumbnail.
    CTypeItem* item = palette.m_typeGrid.FindItem(UINT_PTR(imageKnob));
    CTypeItem* other = knobs->items.front().get();
    // Remembered before the style changes, so that an unchanged pointer afterwards shows this
    // neighbour kept its thumbnail.
    GCanvas* otherPicture = other->picture;
    palette.SendMessage(WM_SUBTYPE_SELECTED, 3, 0);
    EXPECT_EQ(imageKnob->m_style, 3);
    ASSERT_TRUE(item->picture && item->picture->bitmap);
    EXPECT_EQ(item->picture->bitmap->GetWidth(), 128u);
    EXPECT_EQ(other->picture, otherPicture);

    // Emptying deletes the atoms, the chosen one among them.
    palette.Empty();
    // From here on imageKnob points to a deleted atom and must not be used.
    EXPECT_EQ(palette.ChosenAtom(), nullptr);
}

TEST_F(Palette, ButtonsPostToTheDesigner)
{
    palette.Fill();
    headless.RunUntilIdle();
    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "palette");

    // 30 + 560 - 30 + 16 gives screen row 576, which is 14 pixels above the window's bottom edge.
    const int y = kTop + kHeight - 30 + 16;
    headless.Click(kLeft + kWidth - 50, y); // "确定"
    headless.RunUntilIdle();
    // The recorder is asked for both messages, so a stray cancel would show up here too.
    EXPECT_EQ(rec.Messages(top, {WM_DESIGNER_NEW_CANCEL, WM_DESIGNER_NEW_CONFIRM}),
              std::vector<UINT>{WM_DESIGNER_NEW_CONFIRM});
    headless.Click(kLeft + kWidth - 150, y); // "取消"
    headless.RunUntilIdle();
    // The record is cumulative and in order of arrival, not in the order of the filter list: the
    // confirm from the first click still comes first.
    EXPECT_EQ(rec.Messages(top, {WM_DESIGNER_NEW_CANCEL, WM_DESIGNER_NEW_CONFIRM}),
              (std::vector<UINT>{WM_DESIGNER_NEW_CONFIRM, WM_DESIGNER_NEW_CANCEL}));

    // Without a target the strip posts nothing.
    palette.m_buttons.m_pNotify = nullptr;
    headless.Click(kLeft + kWidth - 50, y);
    headless.RunUntilIdle();
    // Still the two messages from before, so the third click added none.
    EXPECT_EQ(rec.Messages(top, {WM_DESIGNER_NEW_CANCEL, WM_DESIGNER_NEW_CONFIRM}).size(), 2u);
}
