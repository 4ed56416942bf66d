// The colour button and its ARGB editor on the headless backend: the face
// over the checkerboard, placement of the editor, the slider arithmetic of
// clicks and drags, and what OK and Cancel report.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/ColorPicker.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// The page is a top-level at (100, 100); the button sits at client
// (300, 400), so its screen rectangle is (400, 500)-(428, 528).
class ColorPicker : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWnd page;
    CPopColorCtrl_Button button;
    std::vector<Gdiplus::ARGB> changes; // colours the page was told of
    HWND editor = nullptr;
    std::vector<bool> editorAlive; // whether the editor still existed then

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 900, 700}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                             if (msg == WM_COLOR_CHANGED) {
                                 changes.push_back(reinterpret_cast<CPopColorCtrl_Button*>(wParam)->m_color);
                                 editorAlive.push_back(editor && ::IsWindow(editor));
                                 return 0;
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        page.Attach(top);
        ASSERT_TRUE(button.Create(RECT{300, 400, 360, 440}, &page, 77));
    }
    void TearDown() override
    {
        button.DestroyWindow();
        page.Detach();
    }

    // Opens the editor with a click on the button; null when none opened.
    CPopColorCtrl_Dlg* OpenEditor()
    {
        headless.Click(410, 510);
        HWND focus = ::GetFocus();
        auto* dlg = dynamic_cast<CPopColorCtrl_Dlg*>(CWnd::FromHandlePermanent(focus));
        editor = dlg ? dlg->m_hWnd : nullptr;
        return dlg;
    }
    Gdiplus::ARGB PagePixel(int x, int y)
    {
        auto pixels = headless.WindowPixels(top);
        Gdiplus::Color c;
        if (!pixels || pixels->GetPixel(x, y, &c) != Gdiplus::Ok)
            return 0xDEADBEEF;
        return c.GetValue();
    }
    // Clicks a client point of the editor (apart in time, so never a double
    // click).
    void ClickEditor(CPopColorCtrl_Dlg* dlg, int x, int y)
    {
        RECT r;
        ::GetWindowRect(dlg->m_hWnd, &r);
        headless.Advance(1000);
        headless.Click(r.left + x, r.top + y);
    }
};

} // namespace

TEST_F(ColorPicker, ButtonIsA28PixelSquareOverTheCheckerboard)
{
    RECT r;
    ::GetWindowRect(button.m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 28);
    EXPECT_EQ(r.bottom - r.top, 28);
    EXPECT_EQ(button.GetStyle(), 0x56000000u);
    EXPECT_EQ(button.GetDlgCtrlID(), 77);
    EXPECT_EQ(button.m_color, 0xFF000000u);
    ASSERT_NE(CPopColorCtrl_Button::SharedCheckerboard(), nullptr);
    EXPECT_EQ(CPopColorCtrl_Button::SharedCheckerboard()->GetWidth(), 26u);

    struct Case {
        Gdiplus::ARGB colour;
        int x, y; // client point of the button
        bool (*check)(const Gdiplus::Color&);
        const char* what;
    } cases[] = {
        {0xFF0000FF, 14, 14, [](const Gdiplus::Color& c) { return c.GetB() == 255 && c.GetR() == 0; }, "opaque blue"},
        {0x00000000, 4, 4, [](const Gdiplus::Color& c) { return c.GetR() > 180 && c.GetR() == c.GetB(); },
         "transparent shows the bare checkerboard"},
        {0x80FF0000, 4, 4, [](const Gdiplus::Color& c) { return c.GetR() > 200 && c.GetG() > 90 && c.GetG() < 160; },
         "half red over a light square"},
    };
    for (const Case& k : cases) {
        button.m_color = k.colour;
        button.Invalidate();
        headless.RunUntilIdle();
        Gdiplus::Color c(PagePixel(300 + k.x, 400 + k.y));
        EXPECT_TRUE(k.check(c)) << k.what << ": " << std::hex << c.GetValue();
    }
    // The four corner pixels keep the skin colour; the sides are 0xFF999999.
    EXPECT_EQ(PagePixel(300, 400), SkinColor1Opaque());
    EXPECT_EQ(PagePixel(300 + 14, 400), 0xFF999999u);
    if (auto pixels = headless.WindowPixels(top))
        WriteZoomedPng(*pixels, 296, 396, 36, 36, 8, "widgets-color-button");

    // Disabled through its parent: a flat skin fill with the face at 0.3.
    button.m_color = 0xFF0000FF;
    ::EnableWindow(top, FALSE);
    button.Invalidate();
    headless.RunUntilIdle();
    Gdiplus::Color dim(PagePixel(314, 414));
    EXPECT_LT(dim.GetB(), 160);
    EXPECT_GT(dim.GetB(), dim.GetR());
    ::EnableWindow(top, TRUE);
}

TEST(ColorEditorPlacement, CentredAboveTheAnchorAndKeptOnScreen)
{
    const RECT work{0, 0, 1920, 1040};
    struct Case {
        int ax, ay;
        RECT expected;
    } cases[] = {
        {414, 507, {201, 300, 628, 507}},    // plain: centred, bottom on the anchor
        {1900, 507, {1493, 300, 1920, 507}}, // right edge wins
        {100, 507, {0, 300, 427, 507}},      // left clamp
        {414, 50, {201, 0, 628, 207}},       // top clamp: may cover the button
    };
    for (const Case& k : cases) {
        const RECT r = CPopColorCtrl_Dlg::PlaceWindow(k.ax, k.ay, 427, 207, work);
        EXPECT_EQ(r.left, k.expected.left);
        EXPECT_EQ(r.top, k.expected.top);
        EXPECT_EQ(r.right, k.expected.right);
        EXPECT_EQ(r.bottom, k.expected.bottom);
    }
}

TEST_F(ColorPicker, EditorOpensWithKnobsAtTheChannelValues)
{
    button.m_color = 0x80FF0000;
    CPopColorCtrl_Dlg* dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    RECT r;
    ::GetWindowRect(dlg->m_hWnd, &r);
    EXPECT_EQ(r.left, 414 - 213);
    EXPECT_EQ(r.bottom, 507);
    EXPECT_EQ(dlg->m_color, 0x80FF0000u);
    EXPECT_EQ(dlg->m_knobRect[0].left, 87 + 255); // red
    EXPECT_EQ(dlg->m_knobRect[1].left, 87);       // green
    EXPECT_EQ(dlg->m_knobRect[2].left, 87);       // blue
    EXPECT_EQ(dlg->m_knobRect[3].left, 87 + 128); // alpha
    if (auto pixels = headless.WindowPixels(dlg->m_hWnd))
        WriteZoomedPng(*pixels, 0, 0, 427, 207, 2, "widgets-color-editor");
    // The preview field shows the colour over white.
    auto pixels = headless.WindowPixels(dlg->m_hWnd);
    ASSERT_TRUE(pixels);
    Gdiplus::Color c;
    ASSERT_EQ(pixels->GetPixel(30, 170, &c), Gdiplus::Ok);
    EXPECT_GT(c.GetR(), 240);
    EXPECT_NEAR(c.GetG(), 127, 3);
}

TEST_F(ColorPicker, TrackClicksAndDragsSetTheChannel)
{
    button.m_color = 0xFF102030;
    CPopColorCtrl_Dlg* dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    struct Case {
        int x, y;
        Gdiplus::ARGB colour;
    } clicks[] = {
        {92, 80, 0xFF002030},  // red track start
        {346, 80, 0xFFFE2030}, // red track end: 254
        {100, 105, 0xFFFE0830}, // green
        {92, 40, 0x00FE0830},  // alpha
    };
    for (const Case& k : clicks) {
        ClickEditor(dlg, k.x, k.y);
        EXPECT_EQ(dlg->m_color, k.colour) << k.x << "," << k.y;
    }
    // Dragging the blue knob far past the track end saturates at 255.
    RECT r;
    ::GetWindowRect(dlg->m_hWnd, &r);
    const RECT knob = dlg->m_knobRect[2];
    headless.Advance(1000);
    headless.MoveMouse(r.left + knob.left + 3, r.top + knob.top + 5);
    headless.Press();
    headless.MoveMouse(r.left + knob.left + 40, r.top + knob.top + 5);
    headless.RunUntilIdle();
    EXPECT_EQ(dlg->m_color & 0xFF, 0x30u + 37);
    headless.MoveMouse(r.left + 2000, r.top + 300);
    headless.RunUntilIdle();
    EXPECT_EQ(dlg->m_color & 0xFF, 255u);
    headless.MoveMouse(r.left - 2000, r.top + 300);
    headless.RunUntilIdle();
    EXPECT_EQ(dlg->m_color & 0xFF, 0u);
    headless.Release();
    headless.RunUntilIdle();
    EXPECT_EQ(dlg->m_dragging, 0);
    EXPECT_EQ(::GetCapture(), nullptr);

    // Pressing a knob and releasing without moving changes nothing.
    const Gdiplus::ARGB before = dlg->m_color;
    const RECT green = dlg->m_knobRect[1];
    ClickEditor(dlg, green.left + 5, green.top + 6);
    EXPECT_EQ(dlg->m_color, before);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(button.m_color, 0xFF102030u);
}

TEST_F(ColorPicker, CancelDropsTheEditAndOkReportsEvenAnUnchangedColour)
{
    button.m_color = 0xFF336699;
    CPopColorCtrl_Dlg* dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    HWND hwnd = dlg->m_hWnd;
    ClickEditor(dlg, 200, 80);
    ClickEditor(dlg, 300, 170); // Cancel
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(button.m_color, 0xFF336699u);

    dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    hwnd = dlg->m_hWnd;
    ClickEditor(dlg, 370, 170); // OK
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(changes, (std::vector<Gdiplus::ARGB>{0xFF336699}));
    EXPECT_EQ(editorAlive, (std::vector<bool>{true})) << "the page hears of the colour before the editor goes";

    dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    ClickEditor(dlg, 92, 105); // green to 0
    ClickEditor(dlg, 370, 170);
    EXPECT_EQ(changes.back(), 0xFF330099u);
    EXPECT_EQ(button.m_color, 0xFF330099u);
}

TEST_F(ColorPicker, FocusLossClosesWithoutReporting)
{
    CPopColorCtrl_Dlg* dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    HWND hwnd = dlg->m_hWnd;
    ClickEditor(dlg, 200, 80);
    ::SetFocus(top);
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ColorPicker, DraggingTheFaceMovesTheEditorAndLaterRendersFollowIt)
{
    CPopColorCtrl_Dlg* dlg = OpenEditor();
    ASSERT_NE(dlg, nullptr);
    RECT before;
    ::GetWindowRect(dlg->m_hWnd, &before);
    headless.Advance(1000);
    headless.MoveMouse(before.left + 30, before.top + 20);
    headless.Press();
    headless.RunUntilIdle();
    headless.MoveMouse(before.left + 80, before.top + 60);
    headless.RunUntilIdle();
    headless.Release();
    headless.RunUntilIdle();
    RECT after;
    ::GetWindowRect(dlg->m_hWnd, &after);
    EXPECT_EQ(after.left, before.left + 50);
    EXPECT_EQ(after.top, before.top + 40);
    // A slider click renders at the new place, not back at the old one.
    ClickEditor(dlg, 200, 80);
    RECT now;
    ::GetWindowRect(dlg->m_hWnd, &now);
    EXPECT_EQ(now.left, after.left);
    EXPECT_EQ(now.top, after.top);
}
