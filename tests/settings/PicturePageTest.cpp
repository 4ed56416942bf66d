// The picture page beyond its rows: the panel stays in picture mode with its
// own-picture button on; a chosen file replaces the picture in one command,
// a cancelled, missing or absurdly large one changes nothing; fit and stretch
// are one command each.

#include "tests/settings/ElementPageFixture.h"

#include "model/PictureMember.h"
#include "settings/PageImage.h"

#include <gtest/gtest.h>

using page_test::ElementPageTest;

namespace {

class PicturePage : public ElementPageTest {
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

TEST_F(PicturePage, PicturePageTakesTheChosenFileAndRefusesTheRest)
{
    Open(GGauge::GT_IMAGE);
    auto& page = Page<CDlgSetting_Image>();
    auto& image = Element<GGauge::GMbImage>();
    EXPECT_EQ(page.m_background.m_pictureMode, 1) << "always in picture mode";
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled) << "the own-picture button is always on";
    EXPECT_EQ(page.m_stylePicker.m_hWnd, nullptr) << "no style picker";
    EXPECT_EQ(page.m_border.m_hWnd, nullptr) << "no border panel";

    const auto before = h->Bytes();
    veltrano::shell::ScriptFileOpenAnswers({std::nullopt, files.Missing(), files.AbsurdPng()});
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClickOwnPicture(page.m_background);
        EXPECT_EQ(h->Bytes(), before) << attempt;
        EXPECT_EQ(h->UndoSteps(), 0u);
        EXPECT_EQ(page.m_pUserPicture, nullptr);
    }

    veltrano::shell::ScriptFileOpenAnswers({files.Png(33, 21)});
    ClickOwnPicture(page.m_background);
    EXPECT_EQ(h->UndoSteps(), 1u);
    EXPECT_EQ(image.m_style, GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(PictureWidth(image.m_fill), 33);
    EXPECT_EQ(image.m_fill.m_pictureMode, 101) << "the placement stays";
    EXPECT_EQ(page.m_pUserPicture, nullptr);

    // Fit and stretch, one command each.
    h->Pick(page.m_background.m_placement, 100);
    EXPECT_EQ(image.m_fill.m_pictureMode, 100);
    EXPECT_EQ(PictureWidth(image.m_fill), 33);
    EXPECT_EQ(h->UndoSteps(), 2u);
    g_pDataMgr->Undo();
    g_pDataMgr->Undo();
    EXPECT_EQ(h->Bytes(), before);
}
