// The value slider button and its two pop-ups on the headless backend: the
// offset arithmetic, where the slider opens and where the pointer goes, what
// a drag writes or reports, when the bound edit is committed, and the faces.

#include "platform/backend/Headless.h"
#include "tests/widgets/WidgetPng.h"
#include "widgets/ValueSlider.h"

#include <gtest/gtest.h>

#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Drives a value button with simulated pointer input and checks the slider it opens. A press opens
// a slider that takes the capture, a move changes the value, and a release or a loss of focus
// closes it. In edit mode the value passes through this fake edit, which logs SetValue and Commit
// separately; in send-message mode the fixture's top-level window logs each notification in
// reported. Input has no visible effect until the message queue has run, so the helpers and the
// moves in the tests are followed by RunUntilIdle.
struct FakeEdit : CPopValueTarget {
    double value = 0;
    std::vector<double> shown;
    std::vector<double> commits;
    double PopValue() const override { return value; }
    void SetValue(double v) override
    {
        value = v;
        shown.push_back(v);
    }
    void Commit() override { commits.push_back(value); }
};

// The page is a top-level at (100, 100); the button sits at client (300, 400)
// and is 14 x 22, so a press at screen (407, 511) hits its middle.
class ValueSlider : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the recorder and the windows and destroyed after
    // them.
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    CWnd page;
    CButtonPopValue button;
    FakeEdit edit;
    std::vector<double> reported;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 900, 1040}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                             // The message carries the button and not the value, so m_value is
                             // read while the message is being handled; a later read would give
                             // only the newest value.
                             if (msg == WM_POP_VALUE_CHANGED) {
                                 reported.push_back(reinterpret_cast<CButtonPopValue*>(wParam)->m_value);
                                 return 0;
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        page.Attach(top);
    }
    void TearDown() override
    {
        // The button goes first, while its parent is still attached. The page only borrowed the
        // handle that rec.Create returned, so it lets go of it with Detach.
        button.DestroyWindow();
        page.Detach();
    }
    void MakeEditButton(int clientY = 400, double a = 0, double b = 100)
    {
        button.m_dimWhenDisabled = 1;
        ASSERT_TRUE(button.Create(RECT{300, clientY, 314, clientY + 22}, &page, 0));
        button.m_boundEdit = &edit;
        button.m_sliderLength = 100;
        button.m_minimum = a;
        button.m_maximum = b;
    }
    // The open slider: the window that holds the capture.
    CPopValueSlider* Slider() { return dynamic_cast<CPopValueSlider*>(CWnd::FromHandlePermanent(::GetCapture())); }
    void PressButton(int x = 407, int y = 511)
    {
        headless.MoveMouse(x, y);
        headless.Press();
        headless.RunUntilIdle();
    }
    void Release()
    {
        headless.Release();
        headless.RunUntilIdle();
    }
};

} // namespace

TEST(ValueSliderMath, OffsetsAndValuesMapLinearlyFromTheTop)
{
    // The offset is length * (maximum - value) / (maximum - minimum): 25 in 0..100 over 100 pixels
    // gives 75, and 0.5 in 0..1 over 60 gives 30. Values outside the range stop at an end (250
    // gives 0, -5 gives 100), and the empty range 7..7 gives 0 instead of dividing by zero.
    struct Case {
        double value;
        int length;
        double minimum, maximum;
        int offset;
    } cases[] = {
        {25, 100, 0, 100, 75}, {100, 100, 0, 100, 0}, {0, 100, 0, 100, 100}, {250, 100, 0, 100, 0},
        {-5, 100, 0, 100, 100}, {0.5, 60, 0, 1, 30},  {7, 110, 7, 7, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CPopValueSlider::OffsetOf(k.value, k.length, k.minimum, k.maximum), k.offset) << k.value;
    // The inverse mapping: 65 pixels below the top of a 0..100 range is 100 - 65 = 35.
    EXPECT_DOUBLE_EQ(CPopValueSlider::ValueAt(65, 100, 0, 100), 35);
    EXPECT_DOUBLE_EQ(CPopValueSlider::ValueAt(0, 60, -1, 1), 1);
    EXPECT_DOUBLE_EQ(CPopValueSlider::ValueAt(60, 60, -1, 1), -1);
}

TEST_F(ValueSlider, DragWritesTheEditAndReleaseCommitsOnce)
{
    MakeEditButton();
    edit.value = 25;
    PressButton();
    CPopValueSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    HWND hwnd = slider->m_hWnd;
    EXPECT_EQ(slider->m_thumbOffset, 75);
    RECT r;
    ::GetWindowRect(hwnd, &r);
    // The window is placed so that the thumb lies under the press. The thumb's centre is 10 pixels
    // below the window top at offset 0, so offset 75 puts the top 85 pixels above the pointer.
    EXPECT_EQ(r.left, 407 - 16);
    EXPECT_EQ(r.top, 511 - 85);
    EXPECT_EQ(r.bottom - r.top, 123);
    EXPECT_EQ(headless.Pointer().y, 511); // already on the thumb: the pointer stays
    if (auto pixels = headless.WindowPixels(hwnd))
        WriteZoomedPng(*pixels, 0, 0, 36, 123, 3, "widgets-value-slider");

    // Ten pixels up takes the offset from 75 to 65, which is the value 35. While the button is
    // held the edit only receives SetValue.
    headless.MoveMouse(407, 501);
    headless.RunUntilIdle();
    EXPECT_EQ(slider->m_thumbOffset, 65);
    EXPECT_DOUBLE_EQ(edit.value, 35);
    EXPECT_TRUE(edit.commits.empty());
    // Far above the slider gives exactly the maximum.
    headless.MoveMouse(407, 0);
    headless.RunUntilIdle();
    EXPECT_DOUBLE_EQ(edit.value, 100);
    Release();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(edit.commits, (std::vector<double>{100}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ValueSlider, NoNetChangeCommitsNothing)
{
    MakeEditButton();
    edit.value = 25;
    PressButton();
    Release();
    EXPECT_TRUE(edit.commits.empty());

    headless.Advance(1000);
    PressButton();
    ASSERT_NE(Slider(), nullptr);
    // Nine pixels down gives offset 84 and value 16, then the pointer returns to 25. Both moves
    // reach SetValue, but the value at release equals the one at opening, so no commit follows.
    headless.MoveMouse(407, 520);
    headless.RunUntilIdle();
    headless.MoveMouse(407, 511);
    headless.RunUntilIdle();
    EXPECT_EQ(edit.shown.size(), 2u);
    Release();
    EXPECT_TRUE(edit.commits.empty());
}

TEST_F(ValueSlider, ReversedRangeBehavesTheSame)
{
    // The ends are passed as 100 and 0. The slider puts them in order, so its top still stands for
    // the larger value and 25 keeps the offset 75.
    MakeEditButton(400, 100, 0);
    edit.value = 25;
    PressButton();
    CPopValueSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->m_thumbOffset, 75);
    EXPECT_DOUBLE_EQ(slider->m_minimum, 0);
    EXPECT_DOUBLE_EQ(slider->m_maximum, 100);
    Release();
}

TEST_F(ValueSlider, AtTheScreenBottomTheSliderMovesUpAndThePointerFollows)
{
    MakeEditButton(915); // screen y 1015..1037, the work area ends at 1040
    edit.value = 0;      // thumb at the bottom end
    // Value 0 means offset 100, so the window would start at 1030 - 110 = 920 and end at 1043. It
    // moves up 3 pixels to 917, which puts the thumb's centre at 1027, and the pointer is warped
    // there from 1030.
    PressButton(407, 1030);
    CPopValueSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    RECT r;
    ::GetWindowRect(slider->m_hWnd, &r);
    EXPECT_EQ(r.bottom, 1040);
    EXPECT_EQ(r.top, 1040 - 123);
    const auto warps = headless.Backend().Warps();
    ASSERT_FALSE(warps.empty());
    EXPECT_EQ(warps.back().y, r.top + 100 + 10);
    EXPECT_EQ(headless.Pointer().y, r.top + 110);
    Release();
}

TEST_F(ValueSlider, SendModeReportsEveryPixelAndNothingOnRelease)
{
    // Created directly and not through MakeEditButton, so no edit is bound and m_value is the only
    // source of the value.
    ASSERT_TRUE(button.Create(RECT{300, 400, 319, 422}, &page, 0));
    button.EnableSendMsgMode();
    button.m_sliderLength = 100;
    button.m_minimum = 0;
    button.m_maximum = 100;
    button.m_value = 50;
    PressButton(405, 505);
    CPopValueSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->m_thumbOffset, 50);
    RECT r;
    ::GetWindowRect(slider->m_hWnd, &r);
    // Opened at the button's centre (409, 511), not at the press point.
    EXPECT_EQ(r.left, 409 - 16);
    EXPECT_EQ(r.top, 511 - 60);
    // The screen y of the thumb's centre, 511. With 100 pixels for a range of 100, each pixel down
    // lowers the value by one: 49, 48, 47.
    const int y0 = r.top + 60;
    for (int dy = 1; dy <= 3; ++dy) {
        headless.MoveMouse(409, y0 + dy);
        headless.RunUntilIdle();
    }
    headless.MoveMouse(409, y0 + 3); // no movement of the thumb
    headless.RunUntilIdle();
    EXPECT_EQ(reported, (std::vector<double>{49, 48, 47}));
    Release();
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_DOUBLE_EQ(button.m_value, 47);
}

TEST_F(ValueSlider, FocusLossClosesAndStillCommitsAChange)
{
    MakeEditButton();
    edit.value = 25;
    PressButton();
    CPopValueSlider* slider = Slider();
    ASSERT_NE(slider, nullptr);
    HWND hwnd = slider->m_hWnd;
    // Twenty pixels up: offset 55, value 45.
    headless.MoveMouse(407, 491);
    headless.RunUntilIdle();
    ::SetFocus(top);
    headless.RunUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(edit.commits, (std::vector<double>{45}));
    EXPECT_EQ(::GetCapture(), nullptr);
    // The physical release arrives after the slider has gone and must not commit a second time.
    Release();
    EXPECT_EQ(edit.commits.size(), 1u);
}

TEST_F(ValueSlider, FacesAndTheirDisabledLooks)
{
    auto pixelAt = [&](int x, int y) {
        auto pixels = headless.WindowPixels(top);
        Gdiplus::Color c;
        // The fallback colour has red 0xAD, so a failed read cannot pass the range check on the
        // normal face below.
        if (!pixels || pixels->GetPixel(x, y, &c) != Gdiplus::Ok)
            return Gdiplus::Color(0xDEADBEEF);
        return c;
    };
    MakeEditButton();
    button.Invalidate();
    headless.RunUntilIdle();
    const Gdiplus::Color normal = pixelAt(302, 403); // the dark gradient
    EXPECT_LT(normal.GetR(), 0x60);
    EXPECT_GT(normal.GetR(), 0x50);
    if (auto pixels = headless.WindowPixels(top))
        WriteZoomedPng(*pixels, 296, 396, 22, 30, 8, "widgets-value-button");
    button.EnableWindow(FALSE);
    button.Invalidate();
    headless.RunUntilIdle();
    const Gdiplus::Color dimmed = pixelAt(302, 403);
    EXPECT_NE(dimmed.GetValue(), normal.GetValue());
    // Skin colour 1 with the face at 0.3 lies between the two.
    EXPECT_NEAR(dimmed.GetR(), 0.7 * 60 + 0.3 * normal.GetR(), 3);
    button.DestroyWindow();

    // The send-message button shows the left half of its picture when
    // disabled, without dimming.
    CButtonPopValue send;
    ASSERT_TRUE(send.Create(RECT{500, 400, 519, 422}, &page, 0));
    send.EnableSendMsgMode();
    send.Invalidate();
    headless.RunUntilIdle();
    const Gdiplus::Color enabledFace = pixelAt(509, 411);
    send.EnableWindow(FALSE);
    send.Invalidate();
    headless.RunUntilIdle();
    Gdiplus::Color expected;
    // Pixel (9, 11) of the picture is client point (509, 411), because the button starts at (500,
    // 400).
    ASSERT_EQ(send.m_disabledFace.bitmap->GetPixel(9, 11, &expected), Gdiplus::Ok);
    // Alpha is forced to opaque on both sides, so only the colour channels are compared.
    EXPECT_EQ(pixelAt(509, 411).GetValue() | 0xFF000000u, expected.GetValue() | 0xFF000000u);
    EXPECT_NE(pixelAt(509, 411).GetValue(), enabledFace.GetValue());
    send.DestroyWindow();
}
