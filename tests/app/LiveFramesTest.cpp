// Live frames drawn from what changed against the full compose of the same
// state: every preset of the library that has live elements, at two sizes,
// through values that jump across the whole range and back and through the
// damped steps between them. Then the live canvas itself: the window shows
// that frame, only the changed part goes to it, the back buffer is kept, and
// mouse regions are made again only when interactive elements move.

#include "app/LiveCanvas.h"
#include "factories/LibraryRegistry.h"
#include "factories/PresetsKnob.h"
#include "factories/PresetsStartup.h"
#include "model/GGroup.h"
#include "model/NeedlesRound.h"
#include "platform/backend/Headless.h"
#include "rendering/Pictures.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// The canvas's own background, the tiled texture.
void Tiles(Gdiplus::Graphics* g, int w, int h)
{
    static std::unique_ptr<Gdiplus::Bitmap> texture(LoadPngResource(133));
    ASSERT_NE(texture, nullptr);
    Gdiplus::TextureBrush brush(texture.get(), Gdiplus::WrapModeTile);
    g->FillRectangle(&brush, 0, 0, w, h);
}

// The largest difference of one channel between two bitmaps of one size, and
// where it is.
int MaxDifference(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b, int* atX = nullptr, int* atY = nullptr)
{
    int worst = 0;
    for (int y = 0; y < int(a.GetHeight()); ++y)
        for (int x = 0; x < int(a.GetWidth()); ++x) {
            Gdiplus::Color p, q;
            a.GetPixel(x, y, &p);
            b.GetPixel(x, y, &q);
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(int((p.GetValue() >> shift) & 255) - int((q.GetValue() >> shift) & 255));
                if (d > worst) {
                    worst = d;
                    if (atX)
                        *atX = x;
                    if (atY)
                        *atY = y;
                }
            }
        }
    return worst;
}

// The full compose: the background and the engine's whole drawing list on a
// new bitmap, as every frame was drawn before frames were drawn in part.
std::unique_ptr<Gdiplus::Bitmap> FullCompose(CRootDisplay& engine, int size)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(size, size, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    Tiles(&g, size, size);
    engine.Draw(&g);
    return bitmap;
}

// The targets of one step: each live element at the fraction of its range.
std::map<CString, double> TargetsAt(CRootDisplay& engine, double fraction)
{
    std::map<CString, double> targets;
    for (GGauge::GMember* member : engine.GetLiveMembers()) {
        int kind = LK_ANALOG;
        CRootDisplay::IsLiveMember(member, &kind);
        if (kind == LK_STATE || kind == LK_BUTTON) {
            int first = 0, last = 0;
            member->GetIntRange(&first, &last, nullptr);
            targets[member->m_uniqueName] = first + std::floor(fraction * (last - first) + 0.5);
            continue;
        }
        double lo = 0, hi = 0;
        member->GetRange(&lo, &hi, nullptr);
        targets[member->m_uniqueName] = lo + fraction * (hi - lo);
    }
    return targets;
}

class LiveFramesOfSection : public ::testing::TestWithParam<int> {};

TEST_P(LiveFramesOfSection, EqualTheFullComposeOfTheSameState)
{
    Headless headless;
    int presets = 0, partialFrames = 0;
    for (const LibraryEntry& entry : LibraryEntries()) {
        if (entry.key != GetParam())
            continue;
        std::unique_ptr<CAtomBase> preset = MakeLibraryPreset(entry);
        for (int size : {160, 211}) {
            const std::string what = std::string(entry.className) + " at " + std::to_string(size);
            CRootDisplay engine;
            engine.m_root = preset->Create(size, size, 0);
            if (!engine.m_root)
                continue;
            engine.m_width = engine.m_height = size;
            engine.Build();
            if (engine.GetLiveMembers().empty())
                continue;
            ++presets;
            Gdiplus::Bitmap frame(size, size, Gdiplus::PixelFormat32bppPARGB);
            const CRootDisplayBackground background = [size](Gdiplus::Graphics* g) { Tiles(g, size, size); };
            Gdiplus::Rect changed;
            ASSERT_TRUE(engine.ComposeFrame(&frame, background, &changed)) << what;

            int step = 0;
            auto check = [&](const char* when) {
                std::unique_ptr<Gdiplus::Bitmap> full = FullCompose(engine, size);
                int x = 0, y = 0;
                const int worst = MaxDifference(frame, *full, &x, &y);
                EXPECT_LE(worst, 1) << what << ", step " << step << " " << when << ", at " << x << "," << y;
                if (worst > 1) {
                    WriteBitmapPng(frame, "live_frame_" + std::string(entry.className));
                    WriteBitmapPng(*full, "live_full_" + std::string(entry.className));
                }
                return worst <= 1;
            };
            bool good = true;
            std::map<CString, double> first;
            for (GGauge::GMember* member : engine.GetLiveMembers())
                first[member->m_uniqueName] = member->GetValue();
            std::set<CString> moved;
            for (double fraction : {1.0, 0.0, 0.5, 0.93, 0.07, 1.0, 0.31}) {
                std::map<CString, double> targets = TargetsAt(engine, fraction);
                // Damped elements take several steps; the first and the last
                // frame of each move are compared.
                for (int n = 0; n < 60 && good; ++n, ++step) {
                    const bool still = engine.StepValues(n == 0 ? targets : std::map<CString, double>());
                    if (engine.ComposeFrame(&frame, background, &changed) &&
                        (changed.Width < size || changed.Height < size))
                        ++partialFrames;
                    for (GGauge::GMember* member : engine.GetLiveMembers())
                        if (member->GetValue() != first[member->m_uniqueName])
                            moved.insert(member->m_uniqueName);
                    if (n == 0 || still)
                        good = check(n == 0 ? "first" : "settled");
                    if (still)
                        break;
                }
            }

            // Every live element took part (a plot root's channels take no
            // values).
            if (engine.m_root->m_mode != 1) {
                for (GGauge::GMember* member : engine.GetLiveMembers())
                    EXPECT_TRUE(moved.count(member->m_uniqueName)) << what << ": " << member->m_uniqueName.ToUtf8();
            }

            // A fresh engine over a copy holding the same values draws the
            // same: nothing kept between frames went stale.
            CRootDisplay fresh;
            fresh.m_root = engine.m_root->Clone();
            fresh.m_width = fresh.m_height = size;
            for (GGauge::GGroup* layer : fresh.m_root->Layers())
                for (GGauge::GMember* member : layer->Children())
                    if (GGauge::GMember* live = engine.FindLiveMember(member->m_uniqueName))
                        member->SetValue(live->GetValue());
            fresh.Build();
            std::unique_ptr<Gdiplus::Bitmap> reference = FullCompose(fresh, size);
            EXPECT_LE(MaxDifference(frame, *reference), 1) << what << ", against a fresh engine";
        }
    }
    // The circular dials all have turning needles: their frames are drawn in
    // part, so the table is not a comparison of whole frames alone.
    if (GetParam() == 1) {
        EXPECT_GT(partialFrames, presets);
    }
}

INSTANTIATE_TEST_SUITE_P(LiveFrames, LiveFramesOfSection, ::testing::Range(0, 9));

} // namespace

namespace {

// Records what each WM_FRAME_READY hands to the window.
class RecordingCanvas : public CPreviewPartControl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FRAME_READY) {
            CSingleLock lock(&m_frameLock, TRUE);
            areas.push_back(m_invalid);
        }
        return CPreviewPartControl::WindowProc(message, wParam, lParam);
    }
    std::vector<RECT> areas;
};

class LiveCanvasFrames : public ::testing::Test {
protected:
    static constexpr int kLeft = 10, kTop = 10, kSize = 160;

    void SetUp() override { top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300}); }

    void Open(RecordingCanvas& c, const GGauge::GDataRoot& gauge)
    {
        ASSERT_TRUE(c.Create(CWnd::FromHandle(top), RECT{kLeft, kTop, kLeft + kSize, kTop + kSize}, 10003));
        c.SetGauge(&gauge);
        ASSERT_TRUE(Pump([&] { return !c.areas.empty(); }));
        Settle();
    }
    bool Pump(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100; ++i) {
            if (headless.RunUntil(done, 50))
                return true;
            headless.Advance(30);
        }
        return false;
    }
    void Settle()
    {
        for (int i = 0; i < 6; ++i) {
            headless.Advance(30);
            headless.RunUntil([] { return false; }, 20);
        }
        headless.RunUntilIdle();
    }
    // What the window shows of the canvas.
    std::unique_ptr<Gdiplus::Bitmap> Shown()
    {
        headless.RunUntilIdle();
        auto pixels = headless.WindowPixels(top);
        auto out = std::make_unique<Gdiplus::Bitmap>(kSize, kSize, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(out.get());
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        g.DrawImage(pixels.get(), 0, 0, kLeft, kTop, kSize, kSize, Gdiplus::UnitPixel);
        return out;
    }
    // A fresh engine's whole frame of the gauge with the values given.
    std::unique_ptr<Gdiplus::Bitmap> Expected(const GGauge::GDataRoot& gauge, const std::map<CString, double>& values)
    {
        CRootDisplay engine;
        engine.m_root = gauge.Clone();
        engine.m_width = engine.m_height = kSize;
        for (GGauge::GGroup* layer : engine.m_root->Layers())
            for (GGauge::GMember* member : layer->Children())
                if (values.count(member->m_uniqueName))
                    member->SetValue(values.at(member->m_uniqueName));
        engine.Build();
        return FullCompose(engine, kSize);
    }

    Headless headless;
    MessageRecorder rec;
    HWND top = nullptr;
};

} // namespace

TEST_F(LiveCanvasFrames, TheWindowShowsTheWholeFrameButReceivesOnlyWhatChanged)
{
    RecordingCanvas canvas;
    std::unique_ptr<GGauge::GDataRoot> gauge(CLibTessanCircular6().Create(kSize, kSize, 0));
    Open(canvas, *gauge);
    Gdiplus::Image* buffer = nullptr;
    {
        CSingleLock lock(&canvas.m_frameLock, TRUE);
        buffer = canvas.m_backBuffer.image;
    }
    ASSERT_NE(buffer, nullptr);

    for (double value : {30.0, 31.0, 95.0, 0.0}) {
        const size_t frames = canvas.areas.size();
        canvas.SetValue(L"Needle1", value);
        ASSERT_TRUE(Pump([&] { return canvas.areas.size() > frames; })) << value;
        Settle();
        const RECT& area = canvas.areas.back();
        const int w = area.right - area.left, h = area.bottom - area.top;
        EXPECT_LT(w * h, kSize * kSize / 2) << value << ": only around the needle";
        std::unique_ptr<Gdiplus::Bitmap> shown = Shown();
        std::unique_ptr<Gdiplus::Bitmap> expected = Expected(*gauge, {{L"Needle1", value}});
        EXPECT_LE(MaxDifference(*shown, *expected), 1) << value;
        CSingleLock lock(&canvas.m_frameLock, TRUE);
        EXPECT_EQ(canvas.m_backBuffer.image, buffer) << "frames are drawn into the kept back buffer";
    }
    if (auto pixels = headless.WindowPixels(top))
        WriteBitmapPng(*pixels, "live_canvas_frames_startup");
}

TEST_F(LiveCanvasFrames, MouseRegionsAreMadeAgainOnlyWhenTheKnobTurns)
{
    RecordingCanvas canvas;
    // The knob gauge with a display-only needle beside the knob.
    std::unique_ptr<GGauge::GDataRoot> gauge(CLibTessanKnob01().Create(kSize, kSize, 0));
    auto* needle = new GGauge::GMemberNeedleRound();
    gauge->AddMember(gauge->GetLayer(0), needle);
    const CString needleName = needle->m_uniqueName;
    Open(canvas, *gauge);
    auto region = [&] {
        CSingleLock lock(&canvas.m_frameLock, TRUE);
        return canvas.m_mouseRegions.count(L"Knob1") ? canvas.m_mouseRegions.at(L"Knob1") : nullptr;
    };
    CRootDisplayMouseData* first = region();
    ASSERT_NE(first, nullptr);

    size_t frames = canvas.areas.size();
    canvas.SetValue(needleName, 70);
    ASSERT_TRUE(Pump([&] { return canvas.areas.size() > frames; }));
    Settle();
    EXPECT_EQ(region(), first) << "a display-only needle moved";

    frames = canvas.areas.size();
    canvas.SetValue(L"Knob1", 70);
    ASSERT_TRUE(Pump([&] { return canvas.areas.size() > frames; }));
    Settle();
    EXPECT_NE(region(), first) << "the knob turned";
}
