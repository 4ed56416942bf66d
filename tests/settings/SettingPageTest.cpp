// The setting-page framework on the headless backend: hooks and Apply, the
// page colour, the style-picked switch between drawn styles, built-in
// pictures and the user's own picture, and the background and border panels.

#include "settings/HelperShadow.h"
#include "platform/backend/Screenshot.h"
#include "tests/support/TestFiles.h"
#include "settings/SettingUserImage.h"

#include "app/DataMgr.h"
#include "model/CapMember.h"
#include "platform/backend/Headless.h"
#include "platform/win32/Controls.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Shell.h"
#include "resources/dialogs/ProgramTables.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// A picture-style page as the cap page builds it: style picker, background,
// border and shadow panels. Apply records what it would hand to the element.
class TestPage : public CDlgSettingUserImage {
public:
    // The picker and the three panels are members of the page, so m_panelList and m_repaintList
    // hold borrowed pointers to them.
    BOOL OnInitDialog() override
    {
        CDlgSettingUserImage::OnInitDialog();
        m_stylePicker.Create(RECT{10, 10, 38, 38}, nullptr, this, TRUE);
        // Only the first entry names the tuple type; the other two braced lists convert to it,
        // which turns each panel pointer into a CDlgSettingBase*. Tops 50 apart and a height of 42
        // leave 8 pixels between panels, and the last one ends at y 192.
        for (auto [panel, id, y] : {std::tuple<CDlgSettingBase*, UINT, int>{&m_background, 247, 50},
                                    {&m_border, 249, 100},
                                    {&m_shadow, 273, 150}}) {
            panel->Create(id, this);
            panel->MoveWindow(0, y, 500, 42);
            panel->ShowWindow(SW_SHOW);
            m_panelList.push_back(panel);
        }
        m_repaintList.push_back(&m_stylePicker);
        return TRUE;
    }
    // Both parameters are ignored and the choice is read from m_stylePicker, so a test must set
    // the picker's id before it sends the message.
    LRESULT OnSelectOneChanged(WPARAM, LPARAM) override
    {
        OnStyleChosenWithShadow(&m_stylePicker, &m_shadow);
        return 0;
    }
    void Apply() override
    {
        ++applies;
        // Taking the pending picture makes Apply its owner, so it is deleted below, after
        // lastHadPicture has been read from it. No picture and an empty holder both count as
        // false.
        GPictureHolder* pending = TakePendingPicture();
        lastHadPicture = pending && !pending->IsEmpty();
        if (pending)
            DeletePictureHolder(pending);
    }

    CDlgHelper_Shadow m_shadow;
    int applies = 0;
    bool lastHadPicture = false;
};

class SettingPage : public ::testing::Test {
protected:
    // The dialog tables are registered before the page and its panels are created by id, and
    // g_pDataMgr can be used only after CreateDataMgr. A failed ASSERT leaves SetUp early and
    // skips the test body, but TearDown still runs.
    void SetUp() override
    {
        veltrano::shell::ResetForTesting();
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 420});
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(page.Create(242, CWnd::FromHandle(top)));
        page.MoveWindow(0, 0, 600, 400);
        page.ShowWindow(SW_SHOW);
        g_pDataMgr->m_pDevDataMgr->ShowPageFor(&cap); // no page registered: only the selection matters
        // Set directly, so that cap is the selection whatever the call above did. When a picture
        // choice is cancelled, the picker goes back to the style of this element.
        g_pDataMgr->m_pDevDataMgr->m_pSelected = &cap;
        headless.RunUntilIdle();
    }
    // Runs after a failed SetUp too, hence the check for a page window. The page is destroyed
    // before its parent, and messages left over are handled while g_pDataMgr still exists.
    void TearDown() override
    {
        if (page.m_hWnd)
            page.DestroyWindow();
        ::DestroyWindow(top);
        headless.RunUntilIdle();
        DeleteDataMgr();
        veltrano::shell::ResetForTesting();
    }
    // Does what a click in the picker would lead to: the id is stored first, then the page is
    // told. SendMessage returns after the page has handled it, so callers can check results at
    // once.
    void Pick(int style)
    {
        page.m_stylePicker.m_selectedId = style;
        page.SendMessage(WM_SELECT_ONE_CHANGED, reinterpret_cast<WPARAM>(&page.m_stylePicker), 0);
    }
    // Tests the window's own WS_VISIBLE bit. IsWindowVisible would also ask the parents, and a
    // hidden parent would then make a shown control count as hidden.
    bool Visible(CWnd& w) const { return w.m_hWnd && (::GetWindowLongW(w.m_hWnd, GWL_STYLE) & WS_VISIBLE); }
    // The background panel's caption tells its mode: 颜色 (colour) for a drawn fill, 位置 (position)
    // for a picture.
    std::wstring Caption1002()
    {
        wchar_t text[32] = {};
        ::GetWindowTextW(::GetDlgItem(page.m_background.m_hWnd, 1002), text, 32);
        return text;
    }

    // Declared first, so the backend is built before the recorder, the page and the element, and
    // destroyed after them.
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    TestPage page;
    GGauge::GMemberCap cap;
};

} // namespace

TEST_F(SettingPage, HooksApplyAndEnterEscapeKeepThePage)
{
    struct Case {
        UINT message;
        int applies;
    };
    // Every "changed" message must lead to exactly one Apply. WM_MASK_CHANGING must be answered
    // with 0 as well but apply nothing.
    const Case cases[] = {
        {WM_COLOR_CHANGED, 1},      {WM_FLOAT_VALUE_CHANGED, 1}, {WM_TEXT_CHANGED, 1}, {WM_FONT_CHANGED, 1},
        {WM_BACKGROUND_CHANGED, 1}, {WM_BORDER_CHANGED, 1},      {WM_SHADOW_CHANGED, 1}, {WM_MASK_CHANGED, 1},
        {WM_MASK_CHANGING, 0},
    };
    for (const Case& c : cases) {
        page.applies = 0;
        EXPECT_EQ(page.SendMessage(c.message, 0, 0), 0);
        EXPECT_EQ(page.applies, c.applies) << c.message;
    }
    // Enter and Escape reach a dialog as IDOK and IDCANCEL, which by default close it. A page
    // embedded in another window has to survive both.
    page.SendMessage(WM_COMMAND, IDOK, 0);
    page.SendMessage(WM_COMMAND, IDCANCEL, 0);
    headless.RunUntilIdle();
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    EXPECT_TRUE(page.IsPageVisible());
}

TEST_F(SettingPage, PaintsThePageColourAndKeepsItsFirstSize)
{
    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "settings_page");
    const COLORREF c = page.m_pageColor;
    Gdiplus::Color px;
    // The point (300, 300) lies inside the 600 by 400 page and below the last panel, so it shows
    // nothing but the page's background.
    shot->GetPixel(300, 300, &px);
    // A COLORREF keeps red in its lowest byte and a GDI+ colour keeps blue there, so the bytes are
    // put in the other order: 0x030201 becomes 0x010203. The mask drops the alpha.
    EXPECT_EQ(px.GetValue() & 0xFFFFFF, (unsigned(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    ASSERT_FALSE(page.m_backCanvas.IsEmpty());
    page.MoveWindow(0, 0, 690, 410);
    headless.RunUntilIdle();
    // The canvas was made when the page was 600 wide; growing the page to 690 must not make a new
    // one.
    EXPECT_EQ(page.m_backCanvas.bitmap->GetWidth(), 600u);
}

TEST_F(SettingPage, StyleSwitchBetweenDrawnAndBuiltInPicture)
{
    auto& bg = page.m_background;
    Pick(9); // a built-in cap picture
    EXPECT_EQ(page.applies, 1);
    EXPECT_TRUE(Visible(bg.m_placement));
    EXPECT_TRUE(Visible(bg.m_custom));
    // The button for the user's own picture is shown for a built-in picture too, but cannot be
    // clicked.
    EXPECT_TRUE(bg.m_custom.m_bDisabled);
    EXPECT_FALSE(Visible(bg.m_color1));
    EXPECT_EQ(bg.m_placement.m_selectedId, 100);
    EXPECT_EQ(Caption1002(), L"位置");
    EXPECT_FALSE(page.m_border.IsWindowEnabled());
    EXPECT_FALSE(page.m_shadow.IsWindowEnabled());

    Pick(0); // back to a drawn style
    // The count is not reset between the two picks, so 2 means one Apply for each.
    EXPECT_EQ(page.applies, 2);
    EXPECT_TRUE(Visible(bg.m_color1));
    EXPECT_TRUE(Visible(bg.m_gradient));
    EXPECT_FALSE(Visible(bg.m_placement));
    EXPECT_EQ(Caption1002(), L"颜色");
    EXPECT_TRUE(page.m_border.IsWindowEnabled());
    EXPECT_TRUE(page.m_shadow.IsWindowEnabled());
    EXPECT_EQ(bg.m_pictureMode, 0);
}

TEST_F(SettingPage, UserPictureCancelledOrUnreadableChangesNothing)
{
    cap.m_style = 3;
    // One answer for each attempt: first a cancelled dialog, then a path with no file behind it.
    veltrano::shell::ScriptFileOpenAnswers({std::nullopt, std::wstring(L"/nonexistent/picture.png")});
    for (int attempt = 0; attempt < 2; ++attempt) {
        Pick(GGauge::STYLE_USER_PICTURE);
        EXPECT_EQ(page.applies, 0);
        // Pick has already written the user-picture id into the picker, so finding 3 here proves
        // that the page put it back.
        EXPECT_EQ(page.m_stylePicker.m_selectedId, 3) << "the picker shows the element's style again";
        EXPECT_EQ(page.m_pUserPicture, nullptr);
    }
    EXPECT_EQ(veltrano::shell::FileOpenRequests().size(), 2u);
}

TEST_F(SettingPage, UserPictureChosenIsHandedToApply)
{
    Gdiplus::Bitmap picture(8, 8);
    TempFolder folder;
    const std::string path = folder.File("user_picture.png");
    ASSERT_TRUE(veltrano::backend::WritePng(picture, path));
    veltrano::shell::ScriptFileOpenAnswers({std::wstring(path.begin(), path.end())});
    Pick(GGauge::STYLE_USER_PICTURE);
    EXPECT_EQ(page.applies, 1);
    EXPECT_TRUE(page.lastHadPicture);
    EXPECT_FALSE(page.m_background.m_custom.m_bDisabled);
    EXPECT_EQ(page.m_background.m_userPicture, 1);
    EXPECT_FALSE(page.m_shadow.IsWindowEnabled());
    // The custom-picture button asks again through the page's default hook.
    veltrano::shell::ScriptFileOpenAnswers({std::nullopt});
    page.m_background.SendMessage(WM_BUTTON_CLICKED, reinterpret_cast<WPARAM>(&page.m_background.m_custom), 0);
    EXPECT_EQ(page.applies, 1);
    // Scripting new answers does not clear the list of requests: one came from the picker and one
    // from the button.
    EXPECT_EQ(veltrano::shell::FileOpenRequests().size(), 2u);
    // Apply took the first picture and the cancelled dialog supplied no second one, so nothing may
    // be left pending.
    EXPECT_EQ(page.m_pUserPicture, nullptr);
}

TEST_F(SettingPage, BackgroundColourOrderAndGradientOptions)
{
    GGauge::FillHelper fill;
    fill.m_color1 = 0xFFFF0000;
    fill.m_color2 = 0xFF0000FF;
    fill.m_fillType = 1;
    auto& bg = page.m_background;
    // Order 2 shows the colours exchanged: red and blue go in, the first button shows blue and the
    // second red. FillColor1 exchanges them again and returns red.
    bg.LoadFill(fill, 2);
    EXPECT_EQ(bg.m_color1.m_color, 0xFF0000FFu);
    EXPECT_EQ(bg.m_color2.m_color, 0xFFFF0000u);
    EXPECT_EQ(bg.FillColor1(), 0xFFFF0000u) << "reading exchanges them back";
    EXPECT_EQ(bg.FillType(), 1);

    // Thumbnails: with order 2 only the linear gradients change ends.
    struct Case {
        int order;
        int noFill;
        size_t count;
        Gdiplus::ARGB leftOfHorizontal; // left edge of the horizontal gradient (type 1)
    };
    // With noFill set, a cell with id 11 follows the ten fills, giving 11 cells instead of 10.
    // Order 0 starts the horizontal gradient with red, order 2 with blue.
    for (const Case& c : {Case{0, 1, 11, 0xFFFF0000}, Case{2, 0, 10, 0xFF0000FF}}) {
        CFuncGraduatedFill provider(fill.m_color1, fill.m_color2, c.order, c.noFill);
        std::vector<GPictureHolder*> pictures;
        std::vector<int> ids;
        provider.RenderItems(pictures, ids, 36, 36, 3);
        // An ASSERT, because the lines below index into the lists.
        ASSERT_EQ(ids.size(), c.count);
        EXPECT_EQ(ids[1], 1);
        EXPECT_EQ(ids.back(), c.noFill ? 11 : 10);
        Gdiplus::Color left, solid;
        static_cast<Gdiplus::Bitmap*>(pictures[1]->image)->GetPixel(0, 18, &left);
        static_cast<Gdiplus::Bitmap*>(pictures[0]->image)->GetPixel(18, 18, &solid);
        // Within a step of the end colour.
        EXPECT_NEAR(left.GetRed(), (c.leftOfHorizontal >> 16) & 0xFF, 12);
        EXPECT_NEAR(left.GetBlue(), c.leftOfHorizontal & 0xFF, 12);
        EXPECT_EQ(solid.GetValue(), 0xFFFF0000u) << "solid is colour A in every order";
        if (c.order == 0)
            WriteBitmapPng(*static_cast<Gdiplus::Bitmap*>(pictures[1]->image), "settings_gradient_thumb");
        FreeOptionPictures(pictures, ids);
    }

    // A picture fill loads the colours and the gradient too, so that an
    // edit of a picture-style element never writes colours left over from
    // the element shown before; only the caption follows the mode.
    GGauge::FillHelper picture;
    picture.m_pictureFlag = 1;
    picture.m_pictureMode = 101;
    picture.m_color1 = 0xFF00FF00;
    picture.m_color2 = 0xFF101010;
    picture.m_fillType = 6;
    bg.LoadFill(picture, 0);
    EXPECT_EQ(bg.PicturePlacement(), 101);
    EXPECT_EQ(bg.m_color1.m_color, 0xFF00FF00u);
    EXPECT_EQ(bg.m_color2.m_color, 0xFF101010u);
    EXPECT_EQ(bg.FillType(), 6);
    EXPECT_EQ(Caption1002(), L"位置");
    // And the other way round: a drawn fill takes the placement along.
    fill.m_pictureMode = 100;
    // The panel still holds the picture's colours and placement 101 here, so each value checked
    // below must come from this load.
    bg.LoadFill(fill, 0);
    EXPECT_EQ(bg.PicturePlacement(), 100);
    EXPECT_EQ(Caption1002(), L"颜色");
    GGauge::FillHelper stored;
    bg.StoreFill(stored);
    EXPECT_EQ(stored.m_color1, fill.m_color1);
    EXPECT_EQ(stored.m_color2, fill.m_color2);
    EXPECT_EQ(stored.m_fillType, fill.m_fillType);
    EXPECT_EQ(stored.m_pictureMode, 100);
}

TEST_F(SettingPage, PanelsReportToThePageAndBorderDisablesOnce)
{
    // A colour change in the background panel reaches the page as one Apply.
    page.m_background.SendMessage(WM_COLOR_CHANGED, 0, 0);
    // The count is never reset in this test, so each step below expects one more than the step
    // before.
    EXPECT_EQ(page.applies, 1);
    page.m_border.SendMessage(WM_FLOAT_VALUE_CHANGED, 0, 0);
    EXPECT_EQ(page.applies, 2);
    // The shadow box: clicked on, the offsets become editable, one Apply.
    page.m_shadow.LoadShadow(GGauge::ShadowHelper{});
    EXPECT_FALSE(page.m_shadow.m_pos.IsWindowEnabled());
    RECT box{};
    ::GetWindowRect(::GetDlgItem(page.m_shadow.m_hWnd, CDlgHelper_Shadow::kOnBox), &box);
    // GetWindowRect gives screen coordinates, so the middle of the box can be passed to Click
    // without conversion.
    headless.Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(page.applies, 3);
    EXPECT_EQ(page.m_shadow.ShadowEnabled(), 1);
    EXPECT_TRUE(page.m_shadow.m_pos.IsWindowEnabled());

    GGauge::GBorderSetting border;
    border.m_style = 3;
    border.m_width = 2.5f;
    page.m_border.LoadBorder(border);
    EXPECT_EQ(page.m_border.DashType(), 3);
    EXPECT_FLOAT_EQ(page.m_border.Width(), 2.5f);
    std::vector<GPictureHolder*> pictures;
    std::vector<int> ids;
    CFuncBorderStyle().RenderItems(pictures, ids, 62, 36, 4);
    EXPECT_EQ(ids, (std::vector<int>{4, 5})) << "the none cell is always offered";
    FreeOptionPictures(pictures, ids);

    page.m_border.EnableControls(FALSE);
    EXPECT_FALSE(page.m_border.IsWindowEnabled());
    page.m_border.EnableWindow(TRUE);
    // EnableControls compares with the state it was last given, not with the window. EnableWindow
    // changed the window behind its back, so this second FALSE is skipped and the window stays
    // enabled.
    page.m_border.EnableControls(FALSE); // same state: nothing happens
    EXPECT_TRUE(page.m_border.IsWindowEnabled());
}

TEST_F(SettingPage, PageHostAndEmptyPagePaintTheirColours)
{
    CDlgSettingCtrl host;
    ASSERT_TRUE(host.CreateCtrl(CWnd::FromHandle(top), RECT{0, 0, 700, 420}));
    EXPECT_EQ(::GetDlgCtrlID(host.m_hWnd), int(CDlgSettingCtrl::kCtrlId));
    auto* none = new CDlgSetting_None;
    ASSERT_TRUE(none->Create(260, &host));
    none->MoveWindow(0, 0, 300, 200);
    none->ShowPage(true);
    // The fixture's page covers both points sampled below, so it has to be hidden before the
    // picture is taken.
    page.ShowPage(false);
    headless.RunUntilIdle();
    auto shot = headless.WindowPixels(top);
    ASSERT_TRUE(shot);
    WriteBitmapPng(*shot, "settings_host_and_none");
    Gdiplus::Color inHost, inPage;
    // (500, 300) is outside the 300 by 200 empty page and shows the host; (20, 20) is inside it.
    shot->GetPixel(500, 300, &inHost);
    shot->GetPixel(20, 20, &inPage);
    EXPECT_EQ(inHost.GetValue() & 0xFFFFFF, 0xADADADu);
    const COLORREF c = none->m_pageColor;
    EXPECT_EQ(inPage.GetValue() & 0xFFFFFF, (unsigned(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    // Its Load and Apply do nothing, whatever is passed.
    none->Load(&cap);
    none->Apply();
    // The page was made with new, so the test destroys its window, then the object, and the host's
    // window last.
    none->DestroyWindow();
    delete none;
    host.DestroyWindow();
}
