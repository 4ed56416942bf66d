// The animated picture button on the headless backend: the clicks it reports
// in each mode, the looks it walks to, auto-repeat timing on the layer's
// clock, what it paints, and the generated caption faces.

#include "platform/backend/Headless.h"
#include "platform/kernel/Clock.h"
#include "tests/support/PngDump.h"
#include "tests/widgets/WidgetPng.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/LabelSkin.h"
#include "widgets/PictureButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;
using widget_test::PixelAt;
using widget_test::Near;

namespace {

// The parent is a top-level at screen (100, 100); the button sits at client
// (10, 10), 40 x 20, so its client origin is the screen point (110, 110).
constexpr int kX = 110, kY = 110, kW = 40, kH = 20;
// Frame k of the test skin is filled with colour k; the button's six states
// target frames 0..5 in order.
constexpr Gdiplus::ARGB kFrameColors[6] = {0xFF101010, 0xFF2040A0, 0xFF30A030, 0xFFA0A020, 0xFFC02020, 0xFFC020C0};

// Shift 0 picks blue, 8 green, 16 red and 24 alpha. The tests pass 0, which is enough for grey
// pixels, where the three colours are equal.
int Channel(Gdiplus::ARGB c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// Coordinates passed to the helpers are relative to the button. Every helper that feeds input
// drains the queue afterwards, so a test can check state straight after the call.
class PictureButton : public ::testing::Test {
protected:
    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    std::vector<uint64_t> clicks; // times of WM_BUTTON_CLICKED since start
    // Parallel to clicks: entry i is the wParam of the click whose time is clicks[i].
    std::vector<WPARAM> senders;
    uint64_t start = 0;
    CCartoonButton button;
    helper::YPicture skin;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, 0, 0,
                         [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                             if (msg == WM_BUTTON_CLICKED) {
                                 senders.push_back(wParam);
                                 EXPECT_EQ(lParam, 0);
                                 clicks.push_back(veltrano::clock::NowMs() - start);
                             }
                             return std::nullopt;
                         });
        ASSERT_NE(top, nullptr);
        // One strip of six 40-pixel frames, 240 wide in all; frame k covers x from k * 40 to k *
        // 40 + 39.
        ASSERT_TRUE(skin.Create(6 * kW, kH, Gdiplus::SmoothingModeDefault, nullptr));
        for (int k = 0; k < 6; ++k) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(kFrameColors[k])};
            skin.graphics->FillRectangle(&brush, k * kW, 0, kW, kH);
        }
        // Taken last, so that click times count from the end of the setup. The repeat test relies
        // on this when it expects its first click at 0.
        start = veltrano::clock::NowMs();
    }

    void Make(int mode, BOOL checked = FALSE)
    {
        ASSERT_TRUE(button.Create(mode, 1, CWnd::FromHandle(top), RECT{10, 10, 10 + kW, 10 + kH}, 77, 0, 2, 3, 4, 5,
                                  &skin, 0, 0, 6, checked));
        headless.RunUntilIdle();
    }
    // Points outside the button are allowed: Move(100, 60) lands on screen (210, 170), past the
    // button's right edge at 150 but still over the parent.
    void Move(int x, int y)
    {
        headless.MoveMouse(kX + x, kY + y);
        headless.RunUntilIdle();
    }
    // The pointer moves before the press, so the button has seen it arrive when the button-down
    // comes.
    void Press(int x = 20, int y = 10)
    {
        Move(x, y);
        headless.Press();
        headless.RunUntilIdle();
    }
    // The move comes first here too, so Release(100, 10) is a drag out followed by a release
    // outside. A release with no preceding move has to be sent as a message by hand.
    void Release(int x = 20, int y = 10)
    {
        Move(x, y);
        headless.Release();
        headless.RunUntilIdle();
    }
    // Reads the parent's pixels, so the button's offset of 10 is added: the default point is (30,
    // 20) in the parent.
    Gdiplus::ARGB Shown(int x = 20, int y = 10)
    {
        auto pixels = headless.WindowPixels(top);
        return PixelAt(pixels.get(), 10 + x, 10 + y);
    }
};

} // namespace

TEST_F(PictureButton, PushButtonClicksOnceOnReleaseInside)
{
    Make(CBM_PUSH);
    Move(20, 10);
    EXPECT_EQ(button.VisualState(), helper::VS_HOVER);
    Move(100, 60); // the pointer leaves the button
    EXPECT_EQ(button.VisualState(), helper::VS_NORMAL);
    EXPECT_EQ(button.m_bTracking, 0);
    Press();
    EXPECT_EQ(button.VisualState(), helper::VS_PRESSED);
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    // The button holds the capture, so it still hears of moves outside its rectangle. While the
    // press lasts, the look outside is hover and not normal.
    Move(100, 10); // dragged out
    EXPECT_EQ(button.VisualState(), helper::VS_HOVER);
    Move(20, 10); // and back
    EXPECT_EQ(button.VisualState(), helper::VS_PRESSED);
    // A push button reports nothing on the press or while dragged; the click comes with the
    // release.
    EXPECT_TRUE(clicks.empty());
    Release();
    EXPECT_EQ(clicks.size(), 1u);
    // The message carries the address of the button object in wParam, which lets one parent tell
    // several buttons apart.
    EXPECT_EQ(senders, std::vector<WPARAM>({reinterpret_cast<WPARAM>(&button)}));
    EXPECT_EQ(button.VisualState(), helper::VS_HOVER);
    EXPECT_EQ(::GetCapture(), nullptr);

    Press();
    // Releasing outside cancels the press: the count stays at 1, and the capture must still be
    // given up.
    Release(100, 10);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(button.VisualState(), helper::VS_NORMAL);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PictureButton, ToggleModesTable)
{
    // States are written as plain numbers so that rows stay short: 1 is the normal look, 4 the
    // pressed one and 5 the checked hover.
    struct Case {
        const char* name;
        int mode;
        BOOL checked;
        BOOL locked;
        int heldState;     // pressed inside
        int hoverState;    // pointer passing over, not pressed
        int afterState;    // released inside
        int afterChecked;
        size_t clicks;
    };
    // In the first row the look goes 1 on hover, 3 while held and 4 after release, with one click.
    // The flip row ends the same way but already shows 4 while held. A locked row still changes
    // its look, yet keeps its checked value and reports no click.
    const Case cases[] = {
        {"hold toggle", CBM_TOGGLE_HOLD, FALSE, FALSE, 3, 1, 4, 1, 1},
        {"hold toggle, checked", CBM_TOGGLE_HOLD, TRUE, FALSE, 5, 4, 1, 0, 1},
        {"flip toggle", CBM_TOGGLE_FLIP, FALSE, FALSE, 4, 3, 4, 1, 1},
        {"flip toggle, checked", CBM_TOGGLE_FLIP, TRUE, FALSE, 1, 5, 1, 0, 1},
        {"lock toggle, unlocked", CBM_TOGGLE_LOCK, FALSE, FALSE, 3, 1, 4, 1, 1},
        {"lock toggle, locked and checked", CBM_TOGGLE_LOCK, TRUE, TRUE, 5, 4, 4, 1, 0},
        {"flip-lock toggle, unlocked", CBM_TOGGLE_FLIP_LOCK, FALSE, FALSE, 4, 3, 4, 1, 1},
        {"flip-lock toggle, locked", CBM_TOGGLE_FLIP_LOCK, FALSE, TRUE, 3, 3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh button in the same place. The fixture's own button is not created
        // in this test, so nothing else covers that rectangle.
        CCartoonButton b;
        ASSERT_TRUE(b.Create(c.mode, 1, CWnd::FromHandle(top), RECT{10, 10, 10 + kW, 10 + kH}, 77, 0, 2, 3, 4, 5,
                             &skin, 0, 0, 6, c.checked));
        b.SetLocked(c.locked);
        clicks.clear();
        // Starting outside makes the following move an entry, so each row reaches its hover look
        // in the same way.
        Move(100, 60);
        Move(20, 10);
        EXPECT_EQ(b.VisualState(), c.hoverState);
        headless.Press();
        headless.RunUntilIdle();
        EXPECT_EQ(b.VisualState(), c.heldState);
        headless.Release();
        headless.RunUntilIdle();
        EXPECT_EQ(b.VisualState(), c.afterState);
        EXPECT_EQ(b.m_bChecked, c.afterChecked);
        EXPECT_EQ(clicks.size(), c.clicks);
        // Passes trivially for the locked rows, which have no senders; the click count above
        // covers them.
        for (WPARAM sender : senders)
            EXPECT_EQ(sender, reinterpret_cast<WPARAM>(&b));
        senders.clear();
        Move(100, 60);
        // The window goes and the queue is drained while b is still in scope, before the next row
        // puts another button there.
        b.DestroyWindow();
        headless.RunUntilIdle();
    }
}

TEST_F(PictureButton, RepeatButtonTiming)
{
    Make(CBM_REPEAT);
    Press();
    // Repeat mode clicks on the press itself, unlike push mode.
    EXPECT_EQ(clicks, std::vector<uint64_t>({0}));
    headless.Advance(499);
    EXPECT_EQ(clicks.size(), 1u);
    // This brings the clock to 820. The 500 ms delay only starts the repeat; the first repeated
    // click follows one 160 ms interval later, at 660, and the next at 820.
    headless.Advance(1 + 160 + 160);
    EXPECT_EQ(clicks, std::vector<uint64_t>({0, 660, 820}));

    // Dragging out stops the repeat; dragging back restarts it at once,
    // without a new delay.
    Move(100, 10);
    // 400 ms would hold two more intervals, so an unchanged count shows that the repeat really
    // paused.
    headless.Advance(400);
    EXPECT_EQ(clicks.size(), 3u);
    Move(20, 10);
    // The clock stands at 820 + 400 = 1220, so the next click is due at 1380; with a new delay it
    // would be 1880.
    const uint64_t back = veltrano::clock::NowMs() - start;
    headless.Advance(160);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[3], back + 160);

    Release();
    headless.Advance(1000);
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_EQ(button.VisualState(), helper::VS_HOVER);
}

TEST_F(PictureButton, RepeatStopsWhenReleasedOutsideWithoutAMove)
{
    Make(CBM_REPEAT);
    Press();
    // The delay has run out but the first repeated click is not due until 660, so only the click
    // of the press is there.
    headless.Advance(500);
    ASSERT_EQ(clicks.size(), 1u);
    // The release lands outside although no move reached the button first.
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
    headless.Advance(1000);
    EXPECT_EQ(clicks.size(), 1u);
    // Both phases have their own flag, and both must be clear, or a later tick could still click.
    EXPECT_EQ(button.m_bRepeating, 0);
    EXPECT_EQ(button.m_bRepeatDelay, 0);
}

TEST_F(PictureButton, DisablingStopsTheRepeatAtTheNextTick)
{
    Make(CBM_REPEAT);
    Press();
    // Clicks so far are at 0 and 660, and the next tick is due at 820. That tick finds the button
    // disabled and ends the repeat without clicking.
    headless.Advance(660);
    ASSERT_EQ(clicks.size(), 2u);
    button.SetDisabled(TRUE);
    headless.Advance(160);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(button.m_bRepeating, 0);
    headless.Advance(1000);
    EXPECT_EQ(clicks.size(), 2u);
    // A disabled button ignores presses.
    Release();
    Press();
    Release();
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(button.VisualState(), helper::VS_DISABLED);
}

TEST_F(PictureButton, EnablingACheckedToggleShowsTheNormalLook)
{
    Make(CBM_TOGGLE_HOLD, TRUE);
    EXPECT_EQ(button.VisualState(), helper::VS_PRESSED);
    // Disabling and enabling resets the look but not the check, so the two can differ: read
    // m_bChecked, not the look, to learn whether a toggle is on.
    button.SetDisabled(TRUE);
    button.SetDisabled(FALSE);
    EXPECT_EQ(button.VisualState(), helper::VS_NORMAL);
    EXPECT_EQ(button.m_bChecked, 1);
}

TEST_F(PictureButton, AnimatesOneFramePerTickAndStopsAfterArrival)
{
    Make(CBM_PUSH);
    EXPECT_EQ(Shown(), kFrameColors[1]);
    button.SetState(helper::VS_CHECKED_HOVER);
    EXPECT_EQ(button.m_bAnimating, 1);
    std::vector<Gdiplus::ARGB> seen;
    // The walk from frame 1 to frame 5 takes four ticks and shows 2, 3, 4 and 5, without jumping
    // to the target.
    for (int tick = 0; tick < 4; ++tick) {
        headless.Advance(kButtonAnimateMs);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, std::vector<Gdiplus::ARGB>({kFrameColors[2], kFrameColors[3], kFrameColors[4], kFrameColors[5]}));
    // Two further ticks leave room for the animation to notice its arrival; the test does not fix
    // on which tick the flag drops.
    headless.Advance(2 * kButtonAnimateMs);
    EXPECT_EQ(button.m_bAnimating, 0);
    EXPECT_EQ(Shown(), kFrameColors[5]);

    // Turning round in mid-walk goes back frame by frame.
    button.SetState(helper::VS_HOVER);
    headless.Advance(kButtonAnimateMs);
    EXPECT_EQ(Shown(), kFrameColors[4]);
    headless.Advance(kButtonAnimateMs);
    EXPECT_EQ(Shown(), kFrameColors[3]);
}

TEST_F(PictureButton, FrameBeyondTheStripKeepsTheCacheAndDrawsTheCaption)
{
    ASSERT_TRUE(button.Create(CBM_PUSH, 1, CWnd::FromHandle(top), RECT{10, 10, 10 + kW, 10 + kH}, 77, 0, 2, 3, 4, 5,
                              &skin, 0, 0, 2, FALSE)); // only frames 0 and 1 exist
    // The caption is set before the queue is drained, so the pixels read next belong to a button
    // that has it.
    button.m_strCaption = L"OK";
    button.m_textColor = 0xFFFFFFFF;
    button.m_textRect = Gdiplus::RectF(0, 0, kW, kH);
    headless.RunUntilIdle();
    EXPECT_EQ(Shown(2, 2), kFrameColors[1]);
    button.SetState(helper::VS_PRESSED); // frame 4 does not exist
    headless.Advance(10 * kButtonAnimateMs);
    EXPECT_EQ(Shown(2, 2), kFrameColors[1]);
    // Frame 1 has a blue value of 0xA0, below the limit of 0xC0, so the pixels counted here come
    // from the caption and not from the frame.
    int light = 0;
    auto pixels = headless.WindowPixels(top);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            light += Channel(PixelAt(pixels.get(), 10 + x, 10 + y), 0) > 0xC0;
    EXPECT_GT(light, 4);
    WriteZoomedPng(*pixels, 0, 0, 60, 40, 4, "widgets-picture-button-caption");
}

TEST_F(PictureButton, CaptionFacesHaveCutCornersGradientsAndAFadedFrame)
{
    const Gdiplus::ARGB ground = helper::ArgbFromColorRef(SkinResources().SkinColor(1));
    helper::PicturePtr strip(CreateTextCartoonStrip(L"确定", 60, 22));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->bitmap->GetWidth(), 180u);
    WriteZoomedPng(*strip->bitmap, 0, 0, 180, 22, 4, "widgets-caption-strip");
    Gdiplus::Bitmap* b = strip->bitmap;
    // Frame 0, the disabled one, is left out because its border is blended with the ground; it is
    // checked further down.
    for (int frame : {1, 2}) {
        SCOPED_TRACE(frame);
        const int x0 = frame * 60;
        for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 21}, {59, 21}})
            EXPECT_EQ(PixelAt(b, x0 + x, y), ground);
        EXPECT_EQ(PixelAt(b, x0 + 2, 0), 0xFF5A5A5Au);
        EXPECT_EQ(PixelAt(b, x0 + 0, 10), 0xFF5A5A5Au);
        EXPECT_EQ(PixelAt(b, x0 + 59, 10), 0xFF5A5A5Au);
        EXPECT_EQ(PixelAt(b, x0 + 30, 21), 0xFF5A5A5Au);
    }
    // Normal faces get lighter toward the top, pressed ones toward the bottom.
    auto grey = [&](int x, int y) { return Channel(PixelAt(b, x, y), 0); };
    EXPECT_GT(grey(60 + 3, 3), grey(60 + 3, 18));
    EXPECT_LT(grey(120 + 3, 3), grey(120 + 3, 18));
    // The tolerance of 8 allows 0x66 to 0x76, since y = 3 lies a little inside the gradient.
    EXPECT_NEAR(grey(60 + 3, 3), 0x6E, 8);
    EXPECT_NEAR(grey(120 + 3, 18), 0x50, 8);
    // The disabled frame is the normal face at 40 % over the skin colour.
    for (auto [x, y] : {std::pair{3, 3}, {3, 18}, {56, 10}}) {
        const Gdiplus::ARGB face = PixelAt(b, 60 + x, y);
        // The 0.5 rounds to nearest. A face of 110 over a ground of 50, say, gives 44 + 30 + 0.5,
        // so 74.
        const int expected = static_cast<int>(0.4 * Channel(face, 0) + 0.6 * Channel(ground, 0) + 0.5);
        EXPECT_NEAR(Channel(PixelAt(b, x, y), 0), expected, 2) << x << ", " << y;
        // The fade is mixed into the colour; the pixel itself stays opaque.
        EXPECT_EQ(PixelAt(b, x, y) >> 24, 0xFFu);
    }
    // The caption is white text in the middle of the face.
    int white = 0;
    // The area stays 10 pixels from the sides and 4 from top and bottom, so the border is not
    // counted.
    for (int y = 4; y < 18; ++y)
        for (int x = 60 + 10; x < 60 + 50; ++x)
            white += Near(PixelAt(b, x, y), 0xFFFFFFFF, 60);
    EXPECT_GT(white, 5);
}

TEST_F(PictureButton, CaptionButtonsUseTheirIdsAndFrames)
{
    CCartoonButton text, arrow;
    ASSERT_TRUE(CreateTextCartoonButton(text, L"应用", CWnd::FromHandle(top), RECT{10, 50, 70, 72}));
    ASSERT_TRUE(CreateArrowCartoonButton(arrow, CWnd::FromHandle(top), RECT{80, 50, 190, 73}));
    EXPECT_EQ(text.GetDlgCtrlID(), static_cast<int>(IDC_CAPTION_BUTTON));
    EXPECT_EQ(arrow.GetDlgCtrlID(), static_cast<int>(IDC_ARROW_CAPTION_BUTTON));
    EXPECT_EQ(text.m_nMode, CBM_PUSH);
    EXPECT_EQ(text.m_animator.TargetOf(0), 0);
    // Six states share three frames: states 3 and 5 map to frames 1 and 2, matching the count of 3
    // below.
    EXPECT_EQ(text.m_animator.TargetOf(3), 1);
    EXPECT_EQ(text.m_animator.TargetOf(5), 2);
    EXPECT_EQ(text.m_animator.strips.At(0)->Count(), 3);
    arrow.SetDisabled(TRUE);
    // Five ticks let the walk to the disabled frame finish before the pixels are read.
    headless.Advance(5 * kButtonAnimateMs);
    auto pixels = headless.WindowPixels(top);
    ASSERT_NE(pixels, nullptr);
    WriteZoomedPng(*pixels, 0, 40, 200, 40, 3, "widgets-caption-buttons");
    // The arrow glyph sits at the right end of the face, lighter than the face.
    int light = 0;
    // The rows match the arrow button's rectangle. Columns 170 to 186 are searched; the last three
    // before the edge at 190 are left out.
    for (int y = 50; y < 73; ++y)
        for (int x = 80 + 110 - 20; x < 80 + 110 - 3; ++x)
            light += Channel(PixelAt(pixels.get(), x, y), 0) > 0x70;
    EXPECT_GT(light, 0);
}
