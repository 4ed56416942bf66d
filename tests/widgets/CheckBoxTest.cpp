// Re-skinned check boxes and radio buttons on the headless backend: clicks
// reach the page and change nothing by themselves, and the painted face is
// the skin picture of the page's checked flag, faded on a disabled page.

#include "platform/backend/Headless.h"
#include "resources/PictureIds.h"
#include "tests/support/PngDump.h"
#include "tests/widgets/WidgetPng.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CheckBox.h"
#include "widgets/LabelSkin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using veltrano::backend::Headless;
using widget_test::PixelAt;
using widget_test::Near;

namespace {

// `top` drawn at `alpha` times its own alpha over an opaque `ground`.
Gdiplus::ARGB Over(Gdiplus::ARGB top, Gdiplus::ARGB ground, double alpha)
{
    // The pixel's own alpha is scaled by the extra one. Half-transparent black 0x80000000 over
    // white at alpha 1.0 gives a = 128/255, and each channel comes to 127, so the result is
    // 0xFF7F7F7F.
    const double a = alpha * ((top >> 24) & 0xFF) / 255.0;
    Gdiplus::ARGB out = 0xFF000000;
    for (int shift : {0, 8, 16}) {
        const double c = ((top >> shift) & 0xFF) * a + ((ground >> shift) & 0xFF) * (1 - a);
        out |= static_cast<Gdiplus::ARGB>(c + 0.5) << shift;
    }
    return out;
}

// A page: a plain framework window that records the notifications of its
// children.
class Page : public CWnd {
public:
    std::vector<std::pair<int, int>> commands; // (control id, code)

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // For a control's notification lParam holds the control's window handle, while menu and
        // accelerator commands pass 0 and are not recorded.
        if (lParam)
            commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The backend is declared before the page, so it is constructed first and outlives the page.
class CheckBox : public ::testing::Test {
protected:
    Headless headless;
    Page page;
    // Page at screen (100, 100); boxes 20 x 20 at client (10, 10) and (40, 10).
    void SetUp() override
    {
        ASSERT_TRUE(veltrano::controls::RegisterStandardControls());
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                  nullptr));
    }
    HWND MakeButton(DWORD type, int x, int id)
    {
        // For a child window the menu argument carries the control id, which comes back in the low
        // word of WM_COMMAND's wParam.
        return ::CreateWindowExW(0, L"Button", L"box", WS_CHILD | WS_VISIBLE | type, x, 10, 20, 20, page.m_hWnd,
                                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    std::unique_ptr<Gdiplus::Bitmap> Pixels()
    {
        // Pending paints have to run first, or the pixels would show the state before the last
        // invalidation.
        headless.RunUntilIdle();
        return headless.WindowPixels(page.m_hWnd);
    }
};

} // namespace

TEST_F(CheckBox, ClickReachesThePageAndChangesNothing)
{
    CCheckBox box;
    HWND hwnd = MakeButton(BS_AUTOCHECKBOX, 10, 101);
    // The button starts as an auto check box, which would toggle itself on a click; the style
    // check below expects subclassing to have made it owner-drawn.
    ASSERT_TRUE(box.SubclassWindow(hwnd));
    EXPECT_EQ(box.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &box);

    // Screen coordinates of the box's centre: page at 100, box at 10 within it, plus half of its
    // 20 pixels.
    headless.Click(120, 120);
    EXPECT_EQ(page.commands, (std::vector<std::pair<int, int>>{{101, BN_CLICKED}}));
    EXPECT_EQ(box.m_bChecked, 0);
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), BST_UNCHECKED);
}

// Paints a check box and a radio button in four combinations of checked flag and page state, and
// compares every pixel of both 20 x 20 faces with a colour computed from the skin pictures.
TEST_F(CheckBox, FaceFollowsTheCheckedFlagAndFadesOnADisabledPage)
{
    std::unique_ptr<Gdiplus::Bitmap> skin(LoadPngResourceChecked(IDB_CHECK_BOX));
    std::unique_ptr<Gdiplus::Bitmap> round(LoadPngResourceChecked(IDB_RADIO_BOX));
    if (!skin || !round)
        GTEST_SKIP() << "box skins not embedded";
    // The colour expected around the pictures and behind their transparent parts.
    const Gdiplus::ARGB ground = helper::ArgbFromColorRef(SkinResources().SkinColor(1));

    CCheckBox box;
    CRadioBox radio;
    ASSERT_TRUE(box.SubclassWindow(MakeButton(BS_AUTOCHECKBOX, 10, 101)));
    ASSERT_TRUE(radio.SubclassWindow(MakeButton(BS_AUTORADIOBUTTON, 40, 102)));

    struct Case {
        const char* name;
        int checked;
        bool pageEnabled;
    };
    for (const Case& c : {Case{"empty", 0, true}, Case{"ticked", 1, true}, Case{"ticked, page disabled", 1, false},
                          Case{"empty, page disabled", 0, false}}) {
        SCOPED_TRACE(c.name);
        box.m_bChecked = radio.m_bChecked = c.checked;
        page.EnableWindow(c.pageEnabled);
        // Both faces are invalidated after the flag and the page state are set, so that the paint
        // run inside Pixels draws this case and not the previous one.
        box.InvalidateRect(nullptr, TRUE);
        radio.InvalidateRect(nullptr, TRUE);
        auto pixels = Pixels();
        ASSERT_NE(pixels, nullptr);
        if (c.checked && !c.pageEnabled)
            WriteZoomedPng(*pixels, 0, 0, 70, 40, 6, "widgets-check-radio-disabled");
        if (c.checked && c.pageEnabled)
            WriteZoomedPng(*pixels, 0, 0, 70, 40, 6, "widgets-check-radio");
        int mismatches = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // The 16 x 16 picture sits centred in the 20 x 20 control, leaving a border of 2
                // pixels that must show the plain ground.
                const bool inPicture = x >= 2 && x < 18 && y >= 2 && y < 18;
                // The checked picture lies to the right of the unchecked one, 16 columns in. For a
                // checked box, x = 5, y = 7 reads skin pixel (19, 5). Border positions can give
                // coordinates outside the picture, so they are used only when inPicture holds.
                const int sx = (c.checked ? 16 : 0) + x - 2, sy = y - 2;
                // Only the check box is expected to fade, to 0.3 of its alpha on a disabled page;
                // the radio button is expected at full strength in all four cases.
                const Gdiplus::ARGB boxWant =
                    inPicture ? Over(PixelAt(skin.get(), sx, sy), ground, c.pageEnabled ? 1.0 : 0.3) : ground;
                const Gdiplus::ARGB radioWant = inPicture ? Over(PixelAt(round.get(), sx, sy), ground, 1.0) : ground;
                // Mismatches are counted and checked once per case, since a wrong face could
                // otherwise report up to 800 separate failures.
                mismatches += !Near(PixelAt(pixels.get(), 10 + x, 10 + y), boxWant, 3);
                mismatches += !Near(PixelAt(pixels.get(), 40 + x, 10 + y), radioWant, 3);
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}
