// The toolkit's building blocks: the mouse tracker's codes, the frame
// animator's walk, the owning collections, the frame and bar painters and the
// layered canvas, and the mouse-leave request.

#include "platform/backend/Headless.h"
#include "platform/backend/Screenshot.h"
#include "tests/support/PngDump.h"
#include "tests/widgets/WidgetPng.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/HelperPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace helper;
using widget_test::PixelAt;

namespace {

// A w x h bitmap of one colour.
std::unique_ptr<Gdiplus::Bitmap> Solid(int w, int h, Gdiplus::ARGB colour)
{
    auto b = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(b.get());
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.FillRectangle(&brush, 0, 0, w, h);
    return b;
}

struct Step {
    int kind, x, y;
    int code, pressed, inside;
};

// Runs the events through one tracker over the rectangle (10, 10)-(20, 20).
void RunTracker(const std::vector<Step>& steps)
{
    IMouseCtrlEx tracker;
    tracker.rect = RECT{10, 10, 20, 20};
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        CMouseEventInfo info{s.x, s.y, s.kind, 0};
        const int code = tracker.HandleMouseEvent(info);
        SCOPED_TRACE(testing::Message() << "step " << i);
        EXPECT_EQ(code, s.code);
        EXPECT_EQ(info.result, s.code);
        EXPECT_EQ(tracker.pressed, s.pressed);
        EXPECT_EQ(tracker.inside, s.inside);
    }
}

constexpr int IN = 15, OUT = 50;

} // namespace

TEST(MouseTracker, HoverWithoutButton)
{
    RunTracker({
        {MCE_MOUSEMOVE, OUT, OUT, MCS_MOVE_OUTSIDE, 0, 0},
        {MCE_MOUSEMOVE, IN, IN, MCS_ENTER, 0, 1},
        {MCE_MOUSEMOVE, IN + 1, IN, MCS_MOVE_INSIDE, 0, 1},
        {MCE_MOUSEMOVE, OUT, IN, MCS_LEAVE, 0, 0},
        {MCE_MOUSELEAVE, 0, 0, MCS_LEFT_WINDOW, 0, 0},
    });
}

TEST(MouseTracker, HeldButtonMovingOutAndBack)
{
    RunTracker({
        {MCE_MOUSEMOVE, IN, IN, MCS_ENTER, 0, 1},
        {MCE_LBUTTONDOWN, IN, IN, MCS_PRESS_HIT, 1, 1},
        {MCE_MOUSEMOVE, IN, IN + 1, MCS_MOVE_INSIDE_PRESSED, 1, 1},
        {MCE_MOUSEMOVE, OUT, IN, MCS_LEAVE_PRESSED, 1, 0},
        {MCE_MOUSEMOVE, OUT, OUT, MCS_MOVE_OUTSIDE_PRESSED, 1, 0},
        {MCE_MOUSEMOVE, IN, IN, MCS_ENTER_PRESSED, 1, 1},
        {MCE_LBUTTONUP, IN, IN, MCS_CLICK, 0, 1},
    });
}

TEST(MouseTracker, PressesReleasesAndLeaves)
{
    RunTracker({
        // A press outside, a release inside: no click.
        {MCE_LBUTTONDOWN, OUT, OUT, MCS_PRESS_MISS, 0, 0},
        {MCE_LBUTTONUP, IN, IN, MCS_RELEASE, 0, 0},
        // A press inside released outside.
        {MCE_LBUTTONDOWN, IN, IN, MCS_PRESS_HIT, 1, 0},
        {MCE_LBUTTONUP, OUT, OUT, MCS_RELEASE, 0, 0},
        // Right and bottom edges are outside, left and top inside.
        {MCE_LBUTTONDOWN, 20, 15, MCS_PRESS_MISS, 0, 0},
        {MCE_LBUTTONDOWN, 15, 20, MCS_PRESS_MISS, 0, 0},
        {MCE_LBUTTONDOWN, 10, 10, MCS_PRESS_HIT, 1, 0},
        // Leaving the window after the pointer was seen inside clears the
        // press as well.
        {MCE_MOUSEMOVE, IN, IN, MCS_ENTER_PRESSED, 1, 1},
        {MCE_MOUSELEAVE, 0, 0, MCS_LEFT_WINDOW_INSIDE, 0, 0},
        {7, IN, IN, MCS_UNKNOWN_EVENT, 0, 0},
    });
}

TEST(MouseTracker, RegionHitTesting)
{
    IMouseCtrlEx tracker;
    tracker.rect = RECT{0, 0, 100, 100};
    tracker.useRegion = 1;
    // Without a region every test misses, whatever the rectangle says.
    EXPECT_FALSE(tracker.HitTest(5, 5));
    tracker.region = new Gdiplus::Region(Gdiplus::Rect(40, 40, 10, 10));
    EXPECT_TRUE(tracker.HitTest(45, 45));
    EXPECT_FALSE(tracker.HitTest(5, 5));
}

// --- animator ----------------------------------------------------------------

namespace {

// An animator with one strip of `frames` frames, each 1 x 1.
void FillStrip(CFrameAnimator& a, int frames)
{
    a.AddStrip();
    for (int i = 0; i < frames; ++i) {
        auto* p = new YPicture;
        p->Create(1, 1, Gdiplus::SmoothingModeDefault, nullptr);
        a.strips.At(0)->Add(p);
    }
}

int IndexOf(const CFrameAnimator& a, YPicture* p)
{
    const FrameStrip* strip = a.strips.At(0);
    for (int i = 0; strip && i < strip->Count(); ++i)
        if (strip->At(i) == p)
            return i;
    return p ? -2 : -1;
}

struct Tick {
    int result;
    int frame; // index handed out, -1 for null
    int arrived;
};

void ExpectTicks(CFrameAnimator& a, const std::vector<Tick>& ticks)
{
    for (size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tick " << i);
        YPicture* out = reinterpret_cast<YPicture*>(1);
        EXPECT_EQ(a.Step(out), ticks[i].result);
        EXPECT_EQ(IndexOf(a, out), ticks[i].frame);
        EXPECT_EQ(a.arrived, ticks[i].arrived);
    }
}

} // namespace

TEST(FrameAnimator, WalksOneFramePerTickThenStops)
{
    CFrameAnimator a;
    FillStrip(a, 6);
    a.SetTargets({0, 0, 1, 3, 5, 5});
    a.visualState = VS_HOVER;
    ExpectTicks(a, {{1, 1, 0}, {1, 2, 0}, {1, 3, 1}, {0, 3, 1}});
    // A state whose target is the frame shown takes one tick to settle.
    a.visualState = 7; // out of range: state 1's target (0)
    a.SetTarget(1, 3);
    a.arrived = 0;
    ExpectTicks(a, {{1, 3, 1}, {0, 3, 1}});
}

TEST(FrameAnimator, TurnsAroundFromTheFrameShown)
{
    CFrameAnimator a;
    FillStrip(a, 6);
    a.SetTargets({0, 0, 1, 4, 5, 5});
    a.visualState = VS_PRESSED;
    ExpectTicks(a, {{1, 1, 0}, {1, 2, 0}});
    a.visualState = VS_NORMAL;
    a.arrived = 0;
    ExpectTicks(a, {{1, 1, 0}, {1, 0, 1}, {0, 0, 1}});
}

TEST(FrameAnimator, MissingFramesAndStripsHandOutNull)
{
    CFrameAnimator a;
    a.visualState = VS_NORMAL;
    // No strip at all: the first tick reports the change, with no picture.
    ExpectTicks(a, {{1, -1, 1}, {0, -1, 1}});
    FillStrip(a, 2);
    a.SetTarget(VS_PRESSED, 4); // past the strip's end
    a.visualState = VS_PRESSED;
    a.arrived = 0;
    ExpectTicks(a, {{1, 1, 0}, {1, -1, 0}, {1, -1, 0}, {1, -1, 1}});
    // Switching strips while arrived reports one change.
    a.currentStrip = 3;
    ExpectTicks(a, {{1, -1, 1}, {0, -1, 1}});
}

TEST(FrameAnimator, AddFrameToStripCutsTheSourcePart)
{
    YPicture source;
    ASSERT_TRUE(source.Create(8, 4, Gdiplus::SmoothingModeDefault, nullptr));
    Gdiplus::SolidBrush red{Gdiplus::Color(0xFFFF0000)}, blue{Gdiplus::Color(0xFF0000FF)};
    source.graphics->FillRectangle(&red, 0, 0, 4, 4);
    source.graphics->FillRectangle(&blue, 4, 0, 4, 4);

    CFrameAnimator a;
    EXPECT_FALSE(AddFrameToStrip(a, &source, 0, 0, 4, 4, 0)); // no strip yet
    a.AddStrip();
    EXPECT_FALSE(AddFrameToStrip(a, nullptr, 0, 0, 4, 4, 0));
    EXPECT_TRUE(AddFrameToStrip(a, &source, 4, 0, 4, 4, 0));
    EXPECT_TRUE(AddFrameToStrip(a, &source, 2, 0, 4, 4, 0));
    ASSERT_EQ(a.strips.At(0)->Count(), 2);
    YPicture* second = a.strips.At(0)->At(1);
    ASSERT_NE(second->bitmap, nullptr);
    EXPECT_EQ(second->bitmap->GetWidth(), 4u);
    EXPECT_EQ(PixelAt(a.strips.At(0)->At(0)->bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(second->bitmap, 1, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(second->bitmap, 2, 2), 0xFF0000FFu);
}

namespace {
struct Counted {
    static int alive;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};
int Counted::alive = 0;
} // namespace

TEST(Collection, OwnsItemsUnlessTold)
{
    {
        ICollection<Counted> owning;
        owning.Add(new Counted);
        owning.Add(new Counted);
        EXPECT_EQ(Counted::alive, 2);
        owning.Clear();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(owning.Count(), 0);
        owning.Add(new Counted);
    }
    EXPECT_EQ(Counted::alive, 0);

    Counted kept;
    {
        ICollection<Counted> borrowing;
        borrowing.ownsItems = 0;
        borrowing.Add(&kept);
    }
    EXPECT_EQ(Counted::alive, 1);
}

// --- skin painters -----------------------------------------------------------

namespace {

constexpr Gdiplus::ARGB RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00,
                        CYAN = 0xFF00FFFF, MAG_A = 0xFFFF00FF, MAG_B = 0xFF800080, GREY_A = 0xFF808080,
                        GREY_B = 0xFF404040, WHITE = 0xFFFFFFFF;

// Two colours side by side (columns) or stacked (rows).
std::unique_ptr<Gdiplus::Bitmap> Pair(int w, int h, Gdiplus::ARGB first, Gdiplus::ARGB second, bool columns)
{
    auto b = Solid(w, h, first);
    Gdiplus::Graphics g(b.get());
    Gdiplus::SolidBrush brush{Gdiplus::Color(second)};
    if (columns)
        g.FillRectangle(&brush, w / 2, 0, w - w / 2, h);
    else
        g.FillRectangle(&brush, 0, h / 2, w, h - h / 2);
    return b;
}

struct Probe {
    int x, y;
    Gdiplus::ARGB colour;
};

void ExpectPixels(Gdiplus::Bitmap* b, const std::vector<Probe>& probes)
{
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(b, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

} // namespace

TEST(SkinPainters, FrameCornersFlushEdgesTiledWithMirroring)
{
    // Corners of four different sizes; the top-left corner's last column is
    // transparent so that the top edge shows where it starts under it.
    auto topLeft = Solid(3, 3, RED);
    for (int y = 0; y < 3; ++y)
        topLeft->SetPixel(2, y, Gdiplus::Color(0));
    auto topRight = Solid(5, 2, GREEN);
    auto bottomRight = Solid(4, 4, BLUE);
    auto bottomLeft = Solid(2, 5, YELLOW);
    auto left = Solid(2, 4, CYAN);
    auto top = Pair(2, 3, MAG_A, MAG_B, true);
    auto right = Pair(3, 2, GREY_A, GREY_B, false);
    auto bottom = Solid(4, 2, WHITE);

    FrameSkinPieces frame;
    frame.width = 20;
    frame.height = 16;
    Gdiplus::Image* slices[8] = {topLeft.get(), topRight.get(), bottomRight.get(), bottomLeft.get(),
                                 left.get(),    top.get(),      right.get(),       bottom.get()};
    std::copy(std::begin(slices), std::end(slices), frame.slices);

    Gdiplus::Bitmap target(20, 16, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&target);
    DrawFrameSkin(&g, frame);
    WriteZoomedPng(target, 0, 0, 20, 16, 12, "widgets-frame-skin");

    ExpectPixels(&target, {
        // corners flush with the target's corners
        {0, 0, RED}, {1, 2, RED}, {19, 0, GREEN}, {15, 1, GREEN},
        {19, 15, BLUE}, {16, 12, BLUE}, {0, 15, YELLOW}, {1, 11, YELLOW},
        // the top edge starts one pixel under the top-left corner, tiled from
        // the canvas origin and mirrored: columns 2,3 = B,A; 4,5 = A,B
        {2, 1, MAG_B}, {3, 0, MAG_A}, {4, 2, MAG_A}, {5, 0, MAG_B}, {14, 2, MAG_B},
        {15, 2, 0},
        // left edge between its corners
        {0, 3, CYAN}, {1, 10, CYAN}, {2, 5, 0},
        // right edge: tiles start at its own top-left (17, 2), mirrored rows
        {17, 2, GREY_A}, {18, 3, GREY_B}, {19, 4, GREY_B}, {17, 5, GREY_A}, {19, 11, GREY_B}, {16, 6, 0},
        // bottom edge, reaching one pixel under the bottom-left corner
        {2, 14, WHITE}, {15, 15, WHITE}, {1, 14, YELLOW}, {8, 13, 0},
    });
}

TEST(SkinPainters, BarsTileTheMiddleBetweenTheirEnds)
{
    auto start = Solid(6, 3, RED);
    auto middle = Pair(6, 2, MAG_A, MAG_B, false);
    auto end = Solid(6, 4, BLUE);
    BarSkinPieces bar;
    bar.slices[BS_START] = start.get();
    bar.slices[BS_MIDDLE] = middle.get();
    bar.slices[BS_END] = end.get();

    Gdiplus::Bitmap vertical(6, 20, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&vertical);
        DrawBarSkinVertical(&g, 20, bar);
    }
    // Middle rows 3..15 from the canvas origin, mirrored: 2,3 = B,A; 4,5 = A,B.
    ExpectPixels(&vertical, {{0, 2, RED}, {5, 3, MAG_A}, {0, 4, MAG_A}, {0, 5, MAG_B}, {0, 15, MAG_A},
                             {0, 16, BLUE}, {5, 19, BLUE}});

    auto hStart = Solid(3, 6, RED);
    auto hMiddle = Pair(2, 6, MAG_A, MAG_B, true);
    auto hEnd = Solid(4, 6, BLUE);
    bar.slices[BS_START] = hStart.get();
    bar.slices[BS_MIDDLE] = hMiddle.get();
    bar.slices[BS_END] = hEnd.get();
    Gdiplus::Bitmap horizontal(20, 6, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&horizontal);
        DrawBarSkinHorizontal(&g, 20, bar);
    }
    ExpectPixels(&horizontal, {{2, 0, RED}, {3, 5, MAG_A}, {4, 0, MAG_A}, {5, 0, MAG_B}, {15, 0, MAG_A},
                               {16, 0, BLUE}, {19, 5, BLUE}});

    // A missing middle leaves the gap empty; the ends still draw.
    bar.slices[BS_MIDDLE] = nullptr;
    Gdiplus::Bitmap gap(20, 6, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&gap);
        DrawBarSkinHorizontal(&g, 20, bar);
    }
    ExpectPixels(&gap, {{0, 0, RED}, {8, 3, 0}, {19, 0, BLUE}});
}

// --- layered canvas ----------------------------------------------------------

TEST(LayeredCanvas, PresentsPerPixelAlphaAndMovesTheWindow)
{
    veltrano::backend::Headless headless;
    veltrano::backend::MessageRecorder rec;
    HWND popup = rec.Create(WS_POPUP | WS_VISIBLE, RECT{10, 10, 30, 30});
    ASSERT_NE(popup, nullptr);

    CLayeredCanvas canvas;
    EXPECT_FALSE(canvas.Present(0, 0)); // nothing created yet
    Gdiplus::Graphics* g = canvas.Create(40, 30, popup);
    ASSERT_NE(g, nullptr);
    Gdiplus::SolidBrush opaque{Gdiplus::Color(0xFF00FF00)}, half{Gdiplus::Color(0x800000FF)};
    g->FillRectangle(&opaque, 0, 0, 20, 30);
    g->FillRectangle(&half, 20, 0, 20, 30);
    EXPECT_TRUE(canvas.Present(200, 100));
    headless.RunUntilIdle();

    EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_LAYERED);
    RECT placed{};
    GetWindowRect(popup, &placed);
    EXPECT_EQ(placed.left, 200);
    EXPECT_EQ(placed.top, 100);
    EXPECT_EQ(placed.right - placed.left, 40);
    EXPECT_EQ(placed.bottom - placed.top, 30);
    EXPECT_EQ(veltrano::gdi::LayeredAlphaAt(popup, POINT{5, 5}), 0xFF);
    const BYTE a = veltrano::gdi::LayeredAlphaAt(popup, POINT{30, 5});
    EXPECT_NEAR(a, 0x80, 1);

    // A second Create replaces everything; Release may run again and again.
    EXPECT_NE(canvas.Create(10, 10, popup), nullptr);
    canvas.Release();
    canvas.Release();
    EXPECT_EQ(canvas.graphics, nullptr);
    EXPECT_EQ(canvas.memoryDC, nullptr);
    EXPECT_FALSE(canvas.Present(0, 0));
    // No window, no canvas.
    EXPECT_EQ(canvas.Create(10, 10, reinterpret_cast<HWND>(0x7fff0000)), nullptr);
}

// --- mouse-leave requests ----------------------------------------------------

TEST(MouseLeave, AsksOnceAndArmsOnlyWhenTheRequestIsTaken)
{
    veltrano::backend::Headless headless;
    veltrano::backend::MessageRecorder rec;
    HWND wnd = rec.Create(WS_POPUP | WS_VISIBLE, RECT{10, 10, 30, 30});
    ASSERT_NE(wnd, nullptr);

    // The pointer is not over the window, so the leave comes at once.
    int armed = 0;
    EXPECT_TRUE(TrackMouseLeave(wnd, armed));
    EXPECT_EQ(armed, 1);
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(wnd, WM_MOUSELEAVE), 1);

    // While armed, further moves ask for nothing.
    EXPECT_FALSE(TrackMouseLeave(wnd, armed));
    headless.RunUntilIdle();
    EXPECT_EQ(rec.Count(wnd, WM_MOUSELEAVE), 1);

    // A refused request leaves the flag clear, so the next move asks again.
    DestroyWindow(wnd);
    bool gone = false;
    EXPECT_FALSE(TrackMouseLeave(wnd, gone));
    EXPECT_FALSE(gone);
}
