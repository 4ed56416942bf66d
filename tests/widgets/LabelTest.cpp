// Skinned labels and group lines: the colours a label hands its dialog, and
// the caption and fading line a group line paints over the dialog's own
// background.

#include "platform/backend/Headless.h"
#include "tests/support/PngDump.h"
#include "tests/widgets/WidgetPng.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/HelperPicture.h"
#include "widgets/Label.h"
#include "widgets/LabelSkin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using veltrano::backend::Headless;
using widget_test::PixelAt;

namespace {

int Grey(Gdiplus::ARGB c)
{
    return static_cast<int>(c & 0xFF);
}

class Label : public ::testing::Test {
protected:
    Headless headless;
    CWnd page;
    void SetUp() override
    {
        ASSERT_TRUE(veltrano::controls::RegisterStandardControls());
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100,
                                  100, 560, 100, nullptr, nullptr));
    }
    HWND MakeStatic(DWORD style, LPCWSTR text, RECT r)
    {
        return ::CreateWindowExW(0, r.right - r.left == 525 ? L"Button" : L"Static", text, WS_CHILD | WS_VISIBLE | style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, page.m_hWnd, nullptr, nullptr,
                                 nullptr);
    }
};

} // namespace

TEST_F(Label, ColoursFollowTheLabelAndItsDialog)
{
    CStaticLabel label;
    ASSERT_TRUE(label.SubclassWindow(MakeStatic(0, L"宽度", RECT{10, 10, 100, 30})));
    const ISkinResources& skin = SkinResources();
    HDC dc = ::GetDC(label.m_hWnd);
    ASSERT_NE(dc, nullptr);
    struct Case {
        const char* name;
        bool label;
        bool dialog;
        int colour;
        int brush;
    };
    for (const Case& c : {Case{"enabled", true, true, 0, 0}, Case{"dialog disabled", true, false, 2, 2},
                          Case{"label disabled", false, true, 2, 2}}) {
        SCOPED_TRACE(c.name);
        label.EnableWindow(c.label);
        page.EnableWindow(c.dialog);
        ::SetBkMode(dc, OPAQUE);
        // What the dialog manager asks: the parent's WM_CTLCOLORSTATIC,
        // reflected to the label.
        const auto brush = reinterpret_cast<HBRUSH>(
            page.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label.m_hWnd)));
        EXPECT_EQ(brush, skin.SkinBrush(c.brush));
        EXPECT_EQ(::GetTextColor(dc), skin.SkinColor(c.colour));
        EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), static_cast<HGDIOBJ>(*skin.SharedFont(kControlTextFont)));
    }
    ::ReleaseDC(label.m_hWnd, dc);
}

TEST_F(Label, GroupLineDrawsCaptionThenAFadingLine)
{
    CStaticLine titled, empty;
    ASSERT_TRUE(titled.SubclassWindow(MakeStatic(BS_GROUPBOX, L"刻度", RECT{6, 10, 531, 28})));
    ASSERT_TRUE(empty.SubclassWindow(MakeStatic(BS_GROUPBOX, L"", RECT{6, 50, 531, 68})));
    headless.RunUntilIdle();
    auto pixels = headless.WindowPixels(page.m_hWnd);
    ASSERT_NE(pixels, nullptr);
    WriteBitmapPng(*pixels, "widgets-group-lines");
    WriteZoomedPng(*pixels, 0, 0, 120, 80, 5, "widgets-group-lines-zoom");
    const ISkinResources& skin = SkinResources();
    const int line = Grey(helper::ArgbFromColorRef(skin.SkinColor(8)));
    const int ground = Grey(helper::ArgbFromColorRef(skin.SkinColor(1)));
    auto at = [&](int x, int y) { return PixelAt(pixels.get(), x, y); };
    const Gdiplus::ARGB page = at(3, 95);

    // The empty caption: the line starts at x = 10, keeps colour 8 over the
    // left half and fades to colour 1 at the right end. Its row is y = 5.
    EXPECT_EQ(at(6 + 9, 55), page);
    EXPECT_NEAR(Grey(at(6 + 12, 55)), line, 3);
    EXPECT_NEAR(Grey(at(6 + 250, 55)), line, 3);
    EXPECT_NEAR(Grey(at(6 + 523, 55)), ground, 4);
    EXPECT_GT(Grey(at(6 + 380, 55)), ground);
    EXPECT_LT(Grey(at(6 + 380, 55)), line);
    // Nothing is painted beside the line: the page shows through.
    EXPECT_EQ(at(6 + 100, 52), page);
    EXPECT_EQ(at(6 + 100, 60), page);

    // With a caption, text in colour 0 comes first and the line begins
    // further right.
    auto lineFrom = [&](int x) {
        for (int k = 0; k < 20; ++k) {
            if (std::abs(Grey(at(x + k, 15)) - line) > 3)
                return false;
        }
        return true;
    };
    int start = -1;
    for (int x = 6; x < 300 && start < 0; ++x) {
        if (lineFrom(x))
            start = x;
    }
    EXPECT_GT(start, 6 + 20);
    int textPixels = 0;
    for (int y = 11; y < 26; ++y)
        for (int x = 7; x < start - 5; ++x)
            textPixels += (at(x, y) & 0xFF0000) > 0x800000;
    EXPECT_GT(textPixels, 5);
}
