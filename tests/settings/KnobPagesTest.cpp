// The knob pages beyond their rows: the picture knob's style dispatch (a
// built-in picture at once, the user's picture after a file, a cancelled or
// unreadable file leaving the knob and the picker as they were, also for the
// edits after it), and the drawn knob's style pick, which stores the style
// number only, with its part fills shown second colour first.

#include "tests/settings/ElementPageFixture.h"

#include "model/Knobs.h"
#include "settings/PageKnobs.h"

#include <gtest/gtest.h>

using page_test::ElementPageTest;

namespace {

class KnobPages : public ElementPageTest {
protected:
    // The background panel's "自定义图片..." button, clicked.
    void ClickOwnPicture(CDlgHelper_Background& panel)
    {
        Send(panel, WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&panel.m_custom));
    }
    static int PictureWidth(const GGauge::FillHelper& fill)
    {
        Gdiplus::Image* image = fill.m_picture.Image().image;
        return image ? int(image->GetWidth()) : 0;
    }
};

} // namespace

TEST(KnobStyleDispatch, ByTheKindOfThePickedStyle)
{
    GGauge::GMbImageKnob knob;
    struct Case {
        int style;
        KnobStylePick pick;
    } cases[] = {
        {0, KnobStylePick::Apply},
        {15, KnobStylePick::Apply},
        {GGauge::STYLE_USER_PICTURE, KnobStylePick::ChoosePicture},
        {-3, KnobStylePick::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnobStylePickFor(knob.GetStyleKind(c.style)), c.pick) << c.style;
}

TEST_F(KnobPages, PictureKnobDispatchAndItsCancel)
{
    Open(GGauge::GT_IMAGE_KNOB);
    auto& page = Page<CDlgSetting_ImageKnob>();
    auto& knob = Element<GGauge::GMbImageKnob>();
    ASSERT_EQ(knob.m_style, 5);
    EXPECT_FALSE(page.m_background.IsWindowEnabled()) << "a built-in picture: the panel is off";

    // A built-in picture applies at once.
    h->Pick(page.m_stylePicker, 9);
    EXPECT_EQ(knob.m_style, 9);
    EXPECT_EQ(knob.m_fill.m_pictureFlag, 1);
    EXPECT_EQ(h->UndoSteps(), 1u);
    g_pDataMgr->Undo();
    ASSERT_EQ(knob.m_style, 5);

    // The user's cell, cancelled or unreadable: the picker goes back to the
    // knob's style, and a later edit keeps the knob's picture.
    ClearHistory();
    veltrano::shell::ScriptFileOpenAnswers({std::nullopt, files.AbsurdPng()});
    for (int attempt = 0; attempt < 2; ++attempt) {
        h->Pick(page.m_stylePicker, GGauge::STYLE_USER_PICTURE);
        EXPECT_EQ(page.m_stylePicker.m_selectedId, 5) << attempt;
        EXPECT_EQ(h->UndoSteps(), size_t(attempt)) << "only the radius edits";
        EXPECT_EQ(page.m_pUserPicture, nullptr);
        std::unique_ptr<GGauge::GMbImageKnob> expected(knob.Clone());
        h->Type(*Row(230).number, attempt ? L"20" : L"30");
        expected->m_size = knob.m_size;
        EXPECT_EQ(page_binding::ByteForm(knob), page_binding::ByteForm(*expected)) << "the edit after a cancel";
    }
    EXPECT_EQ(knob.m_style, 5);

    // A picture chosen: the knob shows it and the panel opens.
    veltrano::shell::ScriptFileOpenAnswers({files.Png(40, 40)});
    h->Pick(page.m_stylePicker, GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(knob.m_style, GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(PictureWidth(knob.m_fill), 40);
    EXPECT_TRUE(page.m_background.IsWindowEnabled());
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled);
    // The panel's own-picture button replaces it.
    veltrano::shell::ScriptFileOpenAnswers({files.Png(24, 24)});
    ClickOwnPicture(page.m_background);
    EXPECT_EQ(PictureWidth(knob.m_fill), 24);
    EXPECT_EQ(h->UndoSteps(), 4u) << "two radii, two pictures";
}

TEST_F(KnobPages, DrawnKnobStylePickStoresTheStyleNumberOnly)
{
    Open(GGauge::GT_KNOB);
    auto& page = Page<CDlgSetting_Knob>();
    auto& knob = Element<GGauge::GMbKnob>();
    const GGauge::GMbKnob before = knob;
    h->Pick(page.m_stylePicker, 0);
    EXPECT_EQ(knob.m_style, 0);
    EXPECT_EQ(knob.m_handle.m_fill.m_color1, before.m_handle.m_fill.m_color1) << "the parts keep their colours";
    EXPECT_EQ(knob.m_inner.m_fill.m_color1, before.m_inner.m_fill.m_color1);
    EXPECT_EQ(knob.m_body.m_fill.m_color1, before.m_body.m_fill.m_color1);
    EXPECT_EQ(knob.m_body.m_border.m_color, before.m_body.m_border.m_color);

    // The part fills show their second colour first; an edit of the handle's
    // panel changes the handle alone and keeps the order of its colours.
    RowControl& handle = Row(246);
    EXPECT_EQ(handle.background->m_color1.m_color, knob.m_handle.m_fill.m_color2);
    h->SetColor(handle.background->m_color2, 0xFF102030);
    EXPECT_EQ(knob.m_handle.m_fill.m_color1, 0xFF102030u);
    EXPECT_EQ(knob.m_handle.m_fill.m_color2, before.m_handle.m_fill.m_color2);
    EXPECT_EQ(knob.m_inner.m_fill.m_color1, before.m_inner.m_fill.m_color1);
    EXPECT_EQ(knob.m_body.m_fill.m_color1, before.m_body.m_fill.m_color1);
}
