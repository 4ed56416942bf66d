// The font, frame and mask panels inside a page: what each reports to the
// page, and the mask editor's drag protocol (live changes while dragging, one
// commit at the end keeping the rectangle from before the drag).

#include "settings/HelperFont.h"
#include "settings/HelperFrame.h"
#include "settings/HelperMask.h"

#include "app/DataMgr.h"
#include "model/MaskHelper.h"
#include "model/SettingBlocks.h"
#include "platform/backend/Headless.h"
#include "platform/mfc/AfxCtrl.h"
#include "platform/win32/Shell.h"
#include "resources/dialogs/ProgramTables.h"
#include "widgets/FontFacePopWnd.h"

#include <gtest/gtest.h>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// A host page that counts what its panels report instead of changing an element. Apply stands for
// a commit and OnMaskChanging for a live step of a drag, so a test can tell the two apart by their
// counters.
class PanelPage : public CDlgSettingBase {
public:
    PanelPage() : CDlgSettingBase(242) {}
    BOOL OnInitDialog() override
    {
        CDlgSettingBase::OnInitDialog();
        int y = 0;
        // The panels are created with this page as parent, which is how their reports reach it.
        // They stack 50 pixels apart, at y = 0, 50 and 100, each 42 high, so they don't overlap.
        for (auto [panel, id] : {std::pair<CDlgSettingBase*, UINT>{&font, 258}, {&frame, 259}, {&mask, 275}}) {
            panel->Create(id, this);
            panel->MoveWindow(0, y, 500, 42);
            panel->ShowWindow(SW_SHOW);
            y += 50;
        }
        return TRUE;
    }
    LRESULT OnMaskChanging(WPARAM, LPARAM) override
    {
        ++changing;
        return 0;
    }
    void Apply() override { ++applies; }

    CDlgHelper_Font font;
    CDlgHelper_Frame frame;
    CDlgHelper_Mask mask;
    int applies = 0;
    int changing = 0;
};

class Panels : public ::testing::Test {
protected:
    // The dialog tables and the dialog manager have to be in place before page.Create, which
    // builds the page and its three panels from template ids.
    void SetUp() override
    {
        veltrano::shell::ResetForTesting();
        veltrano::resources::RegisterProgramTables();
        AfxInstallDialogManager();
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 420});
        ASSERT_TRUE(page.Create(242, CWnd::FromHandle(top)));
        page.MoveWindow(0, 0, 600, 400);
        page.ShowWindow(SW_SHOW);
        headless.RunUntilIdle();
    }
    void TearDown() override
    {
        // Only the mask test creates the editor. It goes before the page, which is its parent.
        if (editor.m_hWnd)
            editor.DestroyWindow();
        page.DestroyWindow();
        ::DestroyWindow(top);
        headless.RunUntilIdle();
        veltrano::shell::ResetForTesting();
    }
    // Sends the panel the notification a clicked box would send. The box itself gets no mouse
    // input, so any change of its state comes from the panel's handler.
    void ClickBox(CWnd& panel, int id)
    {
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(panel.m_hWnd, id)));
    }

    // Declared first, so the session is constructed before the windows' objects and destroyed
    // after them.
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    PanelPage page;
    CDlgPop_Mask editor;
};

} // namespace

TEST_F(Panels, FontPanelReportsBoldAndFaceOnce)
{
    GGauge::GFontSetting font;
    font.m_faceName = L"Tahoma";
    font.m_size = 14;
    font.m_bold = 1;
    page.font.LoadFont(font);
    EXPECT_EQ(page.font.Bold(), 1);
    EXPECT_EQ(page.font.Size(), 14);
    EXPECT_EQ(page.applies, 0) << "loading sends nothing";

    ClickBox(page.font, CDlgHelper_Font::kBoldBox);
    EXPECT_EQ(page.applies, 1);
    EXPECT_EQ(page.font.Bold(), 0);

    // The pop-up is never opened: the message carries its address and the panel takes the face
    // from m_currentText. SendMessage returns only after handling, so a local object is enough.
    CFontComboPopWnd picked;
    picked.m_currentText = L"Verdana";
    page.font.SendMessage(WM_FONT_FACE_PICKED, reinterpret_cast<WPARAM>(&picked), 0);
    EXPECT_EQ(page.applies, 2);
    EXPECT_EQ(std::wstring(page.font.FaceName()), L"Verdana");
}

TEST_F(Panels, FrameGradientHasNoNoFillCellAndKeepsSelectionOnColourChange)
{
    GGauge::FillHelperEx rim;
    rim.m_fillType = 6;
    rim.m_rimWidth = 8;
    page.frame.LoadFrame(rim);
    std::vector<GPictureHolder*> pictures;
    std::vector<int> ids;
    // Asks the provider for its cells directly, without opening the picker. The ids that come back
    // skip 2, and the pictures have to be freed by the caller.
    page.frame.m_gradient.m_provider->RenderItems(pictures, ids, 36, 36, SELECT_ONE_ALL);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
    FreeOptionPictures(pictures, ids);

    // The message carries no colour, so the panel has to read it from its button. The fill type
    // must stay 6 while the gradient's provider takes the new colour for its thumbnails.
    page.frame.m_color1.m_color = 0xFF00FF00;
    page.frame.SendMessage(WM_COLOR_CHANGED, 0, 0);
    EXPECT_EQ(page.frame.FillType(), 6);
    auto* provider = static_cast<CFuncGraduatedFill*>(page.frame.m_gradient.m_provider);
    EXPECT_EQ(provider->m_colorA, 0xFF00FF00u);

    page.frame.EnableControls(FALSE);
    EXPECT_FALSE(page.frame.m_gradient.IsWindowEnabled());
    EXPECT_FALSE(page.frame.IsWindowEnabled());
}

TEST_F(Panels, MaskSwitchAndDragProtocol)
{
    GGauge::MaskHelper mask;
    mask.m_enabled = 0;
    mask.m_maskRect = GaugeV3::Position();
    // The cast assigns the rectangle part alone; the other fields of the position keep their
    // defaults from the line above.
    static_cast<Gdiplus::RectF&>(mask.m_maskRect) = Gdiplus::RectF(10, 10, 50, 50);
    page.mask.LoadMask(mask, nullptr);
    EXPECT_TRUE(page.mask.m_settings.m_bDisabled);
    ClickBox(page.mask, CDlgHelper_Mask::kOnBox);
    EXPECT_EQ(page.mask.MaskOn(), 1);
    EXPECT_FALSE(page.mask.m_settings.m_bDisabled);
    EXPECT_EQ(page.applies, 1);

    // The page is the editor's parent window, but the mask panel is passed as the receiver of its
    // changes. The panel then keeps m_current and m_committed and notifies the page.
    ASSERT_TRUE(editor.Create(CDlgPop_Mask::kTemplate, &page));
    editor.SetMaskRect(Gdiplus::RectF(0, 0, 400, 300), page.mask.m_committed, &page.mask);
    // Each array is x, y, width, height. X goes from 10 through 20 to 30: the tick moves m_current
    // alone and raises the changing count, while the release adds one Apply and leaves m_committed
    // at 10, the value to go back to.
    float start[4] = {10, 10, 50, 50}, tick[4] = {20, 15, 50, 50}, end[4] = {30, 20, 50, 50};
    editor.SendMessage(WM_POSITION_DRAG_START, reinterpret_cast<WPARAM>(start), 0);
    editor.SendMessage(WM_POSITION_CHANGING, reinterpret_cast<WPARAM>(tick), 0);
    EXPECT_EQ(page.changing, 1);
    EXPECT_EQ(page.applies, 1) << "a drag tick records nothing";
    EXPECT_EQ(page.mask.m_current.X, 20);
    editor.SendMessage(WM_POSITION_CHANGED, reinterpret_cast<WPARAM>(end), 0);
    EXPECT_EQ(page.applies, 2);
    EXPECT_EQ(page.mask.m_committed.X, 10) << "the rectangle from before the drag";
    EXPECT_EQ(page.mask.m_current.X, 30);
    EXPECT_EQ(editor.m_x.m_dValue, 30);

    // A typed width: the position control moves, one commit.
    editor.m_position.SetPosition(30, 20, 50, 50);
    double typed = 40;
    // LPARAM names the edit that changed, here the width. The commit moves m_current to 40 and
    // leaves 50, the width before the edit, in m_committed, just as a drag does.
    editor.SendMessage(WM_FLOAT_VALUE_CHANGED, reinterpret_cast<WPARAM>(&typed), reinterpret_cast<LPARAM>(&editor.m_w));
    EXPECT_EQ(page.applies, 3);
    EXPECT_EQ(editor.m_position.m_rect[2], 40);
    EXPECT_EQ(page.mask.m_committed.Width, 50);
    EXPECT_EQ(page.mask.m_current.Width, 40);

    // Disabled for a picture style: the button goes off, the box keeps its state.
    page.mask.EnableControls(FALSE);
    EXPECT_TRUE(page.mask.m_settings.m_bDisabled);
    EXPECT_EQ(page.mask.MaskOn(), 1);
}
