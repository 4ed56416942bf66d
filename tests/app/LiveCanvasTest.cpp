// The live canvas on the headless backend with the manual clock: values
// reach the worker, frames are drawn on it and painted from the back buffer,
// inputs are coalesced, resizes wait for the next input, the mouse drives the
// interactive elements, and destruction stops the worker for good.

#include "app/DataMgr.h"
#include "app/LiveCanvas.h"
#include "factories/PresetsStartup.h"
#include "model/GGroupLayer.h"
#include "platform/backend/Headless.h"
#include "resources/PictureIds.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

constexpr Gdiplus::ARGB RED = 0xFFFF0000;

// A bar filling the layer from its left edge to value % of its width, taking
// pointer input as the fraction of the width; only its left half can be hit.
class BarElement : public GGauge::GMember {
public:
    explicit BarElement(int state)
    {
        m_typeId = GGauge::GT_NEEDLE_ROUND;
        m_baseName = L"N";
        m_state = state;
    }
    BarElement(const BarElement&) = default;
    BarElement* Clone() const override { return new BarElement(*this); }

    Gdiplus::RectF Frame()
    {
        Gdiplus::RectF r;
        if (m_layer)
            m_layer->GetPixelRect(&r);
        return r;
    }
    void Draw(Gdiplus::Graphics* g) override
    {
        Gdiplus::RectF r = Frame();
        Gdiplus::SolidBrush brush{Gdiplus::Color(RED)};
        g->FillRectangle(&brush, r.X, r.Y, r.Width * float(m_value) / 100.f, r.Height);
    }
    Gdiplus::GraphicsPath* CreatePath() override
    {
        Gdiplus::RectF r = Frame();
        auto* path = new Gdiplus::GraphicsPath();
        path->AddRectangle(Gdiplus::RectF(r.X, r.Y, r.Width / 2, r.Height));
        return path;
    }
    bool ValueFromPoint(int x, int, double* value) override
    {
        Gdiplus::RectF r = Frame();
        if (r.Width <= 0)
            return false;
        *value = std::clamp((x - r.X) * 100.0 / r.Width, 0.0, 100.0);
        return *value != m_value;
    }
};

// Counts the frames announced to it.
class CountingCanvas : public CPreviewPartControl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FRAME_READY)
            ++frames;
        return CPreviewPartControl::WindowProc(message, wParam, lParam);
    }
    int frames = 0;
};

std::unique_ptr<GGauge::GDataRoot> BarGauge(int state = 5, double damping = 0)
{
    auto root = std::make_unique<GGauge::GDataRoot>();
    auto* layer = new GGauge::GGroupLayer();
    root->AddLayer(layer);
    auto* bar = new BarElement(state);
    bar->SetDamping(damping);
    root->AddMember(layer, bar); // "N1"
    return root;
}

class LiveCanvas : public ::testing::Test {
protected:
    static constexpr int kLeft = 10, kTop = 10, kSize = 120;

    void SetUp() override
    {
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
        ASSERT_NE(top, nullptr);
        texture.reset(LoadPngResource(IDB_CHECKERBOARD));
        ASSERT_NE(texture, nullptr);
    }

    void Open(CountingCanvas& c)
    {
        ASSERT_TRUE(c.Create(CWnd::FromHandle(top), RECT{kLeft, kTop, kLeft + kSize, kTop + kSize}, 10003));
    }

    // Runs the loop, and moves the manual clock on in frame periods, until
    // `done` holds.
    bool Pump(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100; ++i) {
            if (headless.RunUntil(done, 50))
                return true;
            headless.Advance(30);
        }
        return false;
    }
    // Gives the worker several frame periods to do anything it would do.
    void Settle()
    {
        for (int i = 0; i < 6; ++i) {
            headless.Advance(30);
            headless.RunUntil([] { return false; }, 20);
        }
        headless.RunUntilIdle();
    }

    // The canvas's pixel at its client point, as the screen shows it.
    Gdiplus::ARGB At(int x, int y)
    {
        headless.RunUntilIdle();
        auto pixels = headless.WindowPixels(top);
        Gdiplus::Color c;
        if (!pixels || pixels->GetPixel(kLeft + x, kTop + y, &c) != Gdiplus::Ok)
            return 0xDEADBEEF;
        return c.GetValue();
    }
    Gdiplus::ARGB Texture(int x, int y)
    {
        Gdiplus::Color c;
        texture->GetPixel(x % 32, y % 32, &c);
        return c.GetValue();
    }
    // How far the red bar reaches along the middle row.
    int BarEnd()
    {
        headless.RunUntilIdle();
        auto pixels = headless.WindowPixels(top);
        int end = 0;
        for (int x = 0; x < kSize; ++x) {
            Gdiplus::Color c;
            pixels->GetPixel(kLeft + x, kTop + kSize / 2, &c);
            if (c.GetValue() == RED)
                end = x + 1;
        }
        return end;
    }
    int BufferWidth(CPreviewPartControl& c)
    {
        CSingleLock lock(&c.m_frameLock, TRUE);
        auto* bitmap = dynamic_cast<Gdiplus::Bitmap*>(c.m_backBuffer.image);
        return bitmap ? int(bitmap->GetWidth()) : 0;
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> texture;
};

} // namespace

TEST_F(LiveCanvas, StartsWithTheTiledBackground)
{
    CountingCanvas canvas;
    Open(canvas);
    EXPECT_EQ(canvas.GetDlgCtrlID(), 10003);
    EXPECT_EQ(canvas.GetStyle(), DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP));
    EXPECT_FALSE(canvas.IsWorkerRunning());
    canvas.Invalidate(FALSE);
    for (auto [x, y] : {std::pair{0, 0}, {5, 40}, {33, 1}, {119, 119}})
        EXPECT_EQ(At(x, y), Texture(x, y)) << x << "," << y;
}

TEST_F(LiveCanvas, ValuesReachTheWorkerAndArePaintedFromItsFrames)
{
    CountingCanvas canvas;
    Open(canvas);
    auto gauge = BarGauge();
    canvas.SetGauge(gauge.get());
    ASSERT_TRUE(Pump([&] { return canvas.frames >= 1; })) << "the first frame comes at once";
    EXPECT_EQ(BarEnd(), 0);

    canvas.SetValue(L"N1", 50);
    ASSERT_TRUE(Pump([&] { return canvas.frames >= 2; }));
    EXPECT_EQ(BarEnd(), kSize / 2);
    EXPECT_EQ(At(10, 60), RED);
    EXPECT_EQ(At(90, 60), Texture(90, 60)) << "the background shows beside the bar";
    if (auto pixels = headless.WindowPixels(top))
        WriteBitmapPng(*pixels, "live_canvas_half");

    // Several values for one name before the next frame: only the last one
    // is drawn, in one frame. The worker has just drawn a frame and pauses
    // until the manual clock moves on, so both values wait for it.
    const int before = canvas.frames;
    canvas.SetValue(L"N1", 30);
    canvas.SetValue(L"N1", 75);
    ASSERT_TRUE(Pump([&] { return canvas.frames > before; }));
    Settle();
    EXPECT_EQ(canvas.frames, before + 1);
    EXPECT_EQ(BarEnd(), kSize * 3 / 4);

    // A name the gauge does not have changes nothing and makes no frame.
    canvas.SetValue(L"nobody", 10);
    Settle();
    EXPECT_EQ(canvas.frames, before + 1);
    EXPECT_EQ(BarEnd(), kSize * 3 / 4);
}

TEST_F(LiveCanvas, TheCallerKeepsItsRootAndARestartShowsAFreshCopy)
{
    CountingCanvas canvas;
    Open(canvas);
    auto gauge = BarGauge();
    canvas.SetGauge(gauge.get());
    canvas.SetValue(L"N1", 100);
    ASSERT_TRUE(Pump([&] { return BarEnd() == kSize; }));
    EXPECT_EQ(gauge->GetLayer(0)->GetChild(0)->m_value, 0) << "the canvas animates its own copy";
    gauge.reset(); // nothing of the canvas refers to it

    auto second = BarGauge();
    second->GetLayer(0)->GetChild(0)->m_value = 25;
    canvas.SetGauge(second.get());
    ASSERT_TRUE(Pump([&] { return BarEnd() == kSize / 4; }));
}

TEST_F(LiveCanvas, AResizeWaitsForTheNextInput)
{
    CountingCanvas canvas;
    Open(canvas);
    auto gauge = BarGauge();
    canvas.SetGauge(gauge.get());
    ASSERT_TRUE(Pump([&] { return canvas.frames >= 1; }));
    Settle();
    EXPECT_EQ(BufferWidth(canvas), kSize);

    canvas.MoveWindow(kLeft, kTop, 160, 100);
    Settle();
    const int frames = canvas.frames;
    EXPECT_EQ(BufferWidth(canvas), kSize) << "the old frame stays";
    canvas.SetValue(L"N1", 40);
    ASSERT_TRUE(Pump([&] { return canvas.frames > frames; }));
    EXPECT_EQ(BufferWidth(canvas), 160);
}

TEST_F(LiveCanvas, PressAndDragFollowTheInteractionMode)
{
    struct Case {
        int mode;
        bool valueAtPress;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        CountingCanvas canvas;
        Open(canvas);
        auto gauge = BarGauge(c.mode);
        canvas.SetGauge(gauge.get());
        ASSERT_TRUE(Pump([&] { return canvas.frames >= 1; }));
        Settle();

        // The layer fills the square canvas; its left half can be hit.
        const int sx = 100 + kLeft, sy = 100 + kTop;
        headless.MoveMouse(sx + 30, sy + 60);
        headless.Press();
        headless.RunUntilIdle();
        EXPECT_TRUE(canvas.m_bDragging) << c.mode;
        EXPECT_EQ(::GetCapture(), canvas.m_hWnd);
        {
            CSingleLock lock(&canvas.m_valueLock, TRUE);
            EXPECT_EQ(canvas.m_pressedName, L"N1");
            EXPECT_EQ(canvas.m_pressedMode, c.mode);
        }
        Settle();
        EXPECT_EQ(BarEnd(), c.valueAtPress ? 30 : 0) << c.mode;

        headless.MoveMouse(sx + 90, sy + 60); // dragging beyond the hit half
        ASSERT_TRUE(Pump([&] { return BarEnd() == 90; })) << c.mode;

        headless.Release();
        headless.RunUntilIdle();
        EXPECT_FALSE(canvas.m_bDragging);
        EXPECT_EQ(::GetCapture(), nullptr);
        headless.MoveMouse(sx + 10, sy + 60);
        Settle();
        EXPECT_EQ(BarEnd(), 90) << "moving without the button sets nothing";
    }
}

TEST_F(LiveCanvas, PressingOutsideEveryRegionSetsNothing)
{
    CountingCanvas canvas;
    Open(canvas);
    auto gauge = BarGauge(2);
    canvas.SetGauge(gauge.get());
    ASSERT_TRUE(Pump([&] { return canvas.frames >= 1; }));
    Settle();
    const int frames = canvas.frames;
    headless.MoveMouse(100 + kLeft + 100, 100 + kTop + 60);
    headless.Press();
    headless.RunUntilIdle();
    EXPECT_FALSE(canvas.m_bDragging);
    {
        CSingleLock lock(&canvas.m_valueLock, TRUE);
        EXPECT_TRUE(canvas.m_pressedName.IsEmpty());
        EXPECT_EQ(canvas.m_pressedMode, 5);
    }
    headless.Release();
    Settle();
    EXPECT_EQ(canvas.frames, frames);
}

TEST_F(LiveCanvas, LeavingTheWindowEndsADrag)
{
    CountingCanvas canvas;
    Open(canvas);
    auto gauge = BarGauge(1);
    canvas.SetGauge(gauge.get());
    ASSERT_TRUE(Pump([&] { return canvas.frames >= 1; }));
    Settle();
    headless.MoveMouse(100 + kLeft + 20, 100 + kTop + 20);
    headless.RunUntilIdle();
    ASSERT_TRUE(canvas.m_bTracking);
    headless.Press();
    headless.RunUntilIdle();
    ASSERT_TRUE(canvas.m_bDragging);

    // While the canvas holds the capture the window layer defers the leave,
    // so a drag goes on outside the window...
    headless.MoveMouse(100 + kLeft + kSize + 30, 100 + kTop + 20);
    headless.RunUntilIdle();
    EXPECT_TRUE(canvas.m_bDragging);
    // ...and the leave, when it comes, ends it and the capture.
    canvas.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(canvas.m_bDragging);
    EXPECT_FALSE(canvas.m_bTracking);
    EXPECT_EQ(::GetCapture(), nullptr);
    headless.Release();
    headless.RunUntilIdle();
    EXPECT_FALSE(canvas.m_bDragging);
}

TEST_F(LiveCanvas, DestroyingWhileNeedlesMoveStopsTheWorker)
{
    for (bool destroyWindowFirst : {true, false}) {
        auto canvas = std::make_unique<CountingCanvas>();
        Open(*canvas);
        auto gauge = BarGauge(5, 98); // 2 % of the range per step: it keeps moving
        canvas->SetGauge(gauge.get());
        canvas->SetValue(L"N1", 100);
        ASSERT_TRUE(Pump([&] { return canvas->frames >= 3; }));
        ASSERT_TRUE(canvas->IsWorkerRunning());
        if (destroyWindowFirst) {
            HWND hwnd = canvas->m_hWnd;
            canvas->DestroyWindow();
            EXPECT_FALSE(::IsWindow(hwnd));
            EXPECT_FALSE(canvas->IsWorkerRunning());
            const int frames = canvas->frames;
            Settle();
            EXPECT_EQ(canvas->frames, frames);
        }
        canvas.reset(); // the worker must not outlive the control (sanitizer build)
        Settle();
    }
}

TEST_F(LiveCanvas, DrawsTheStartupGaugeOnItsWorker)
{
    CountingCanvas canvas;
    Open(canvas);
    CLibTessanCircular6 preset;
    std::unique_ptr<GGauge::GDataRoot> gauge(preset.Create(160, 160, 0));
    ASSERT_NE(gauge, nullptr);
    canvas.SetGauge(gauge.get());
    ASSERT_TRUE(Pump([&] { return canvas.frames >= 1; }));
    std::vector<CString> names;
    {
        CRootDisplay probe;
        probe.m_root = gauge->Clone();
        probe.Build();
        probe.GetLiveMembers(names);
    }
    ASSERT_FALSE(names.empty());
    for (const CString& name : names)
        canvas.SetValue(name, 70);
    Settle();
    int differing = 0;
    for (int y = 0; y < kSize; y += 4)
        for (int x = 0; x < kSize; x += 4)
            differing += At(x, y) != Texture(x, y);
    EXPECT_GT(differing, kSize * kSize / 16 / 4) << "the dial covers much of the canvas";
    if (auto pixels = headless.WindowPixels(top))
        WriteBitmapPng(*pixels, "live_canvas_startup");
}
