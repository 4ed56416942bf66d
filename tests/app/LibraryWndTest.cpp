// The style page: the order its worker renders the presets in, the grid and
// strip it fills, picks of presets and styles and the pending gauge they
// leave, the copy of the document that "当前" shows, and the worker under
// picks, page switches and a window closed while it runs.

#include "app/LibraryWnd.h"

#include "app/DataMgr.h"
#include "app/Designer.h"
#include "app/NewGaugeInfo.h"
#include "factories/LibraryRegistry.h"
#include "factories/PresetsStartup.h"
#include "model/GDataRoot.h"
#include "platform/backend/Headless.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/app/HostTestSupport.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using veltrano::backend::Headless;
using veltrano::backend::MessageRecorder;

namespace {

// Three sections filed out of order: key 2 {a4}, key 0 {a0}, key 1 {a1 a2 a3}.
class RenderOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto*& a : atoms)
            a = new CAtomBase;
        registry.Add(2, atoms[4]);
        registry.Add(0, atoms[0]);
        registry.Add(1, atoms[1]);
        registry.Add(1, atoms[2]);
        registry.Add(1, atoms[3]);
    }
    CAtomBase* atoms[5]{};
    CAtomMap registry;
};

} // namespace

TEST_F(RenderOrder, ChosenFirstThenAfterItThenBeforeItNearestFirst)
{
    CAtomBase stranger;
    struct Case {
        CAtomBase* chosen;
        std::vector<int> order;
    };
    const Case cases[] = {
        {atoms[0], {0, 1, 2, 3, 4}},
        {atoms[2], {2, 3, 4, 1, 0}},
        {atoms[4], {4, 3, 2, 1, 0}},
        {&stranger, {0, 1, 2, 3, 4}}, // not filed: the natural order
        {nullptr, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<CAtomBase*> expected;
        for (int i : c.order)
            expected.push_back(atoms[i]);
        EXPECT_EQ(BuildRenderOrder(registry, c.chosen), expected);
    }
}

namespace {

constexpr int kPageWidth = 978;
constexpr int kPageHeight = 530;

std::vector<uint8_t> BytesOf(GGauge::GDataRoot* root)
{
    GArchive ar;
    ar.m_storing = 1;
    root->Serialize(ar);
    return ar.m_bytes;
}

bool SamePixels(Gdiplus::Bitmap* a, Gdiplus::Bitmap* b)
{
    if (!a || !b || a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight())
        return false;
    for (UINT y = 0; y < a->GetHeight(); ++y)
        for (UINT x = 0; x < a->GetWidth(); ++x) {
            Gdiplus::Color p, q;
            a->GetPixel(int(x), int(y), &p);
            b->GetPixel(int(x), int(y), &q);
            if (p.GetValue() != q.GetValue())
                return false;
        }
    return true;
}

// A worker's pause point: once armed for n passes, the preset's next n
// thumbnails each wait until released; it also tells when a draw is under
// way.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    int toHold = 0;
    int entered = 0;
    int releases = 0;
    std::atomic<bool> drawing{false};

    void Arm(int passes)
    {
        std::lock_guard l(m);
        toHold = passes;
        entered = releases = 0;
    }
    void Release()
    {
        std::lock_guard l(m);
        ++releases;
        cv.notify_all();
    }
    // Lets every pass through from now on.
    void Open()
    {
        std::lock_guard l(m);
        toHold = 0;
        releases = 1 << 20;
        cv.notify_all();
    }
    bool WaitEntered(int n)
    {
        std::unique_lock l(m);
        return cv.wait_for(l, std::chrono::seconds(20), [&] { return entered >= n; });
    }
    void Pass()
    {
        std::unique_lock l(m);
        if (toHold == 0)
            return;
        --toHold;
        const int me = ++entered;
        cv.notify_all();
        cv.wait(l, [&] { return releases >= me; });
    }
};

// A preset of three styles that draws a filled square; its thumbnail can be
// held at a gate, and its builds on the user-interface thread record whether
// the worker was drawing the gate's preset meanwhile.
class TestPreset : public CAtomBase {
public:
    TestPreset(Gate* gate, Gate* watched) : m_gate(gate), m_watched(watched) { m_styleCount = 3; }
    void DrawThumbnail(GCanvas& canvas, int width, int height, int style) override
    {
        if (m_gate) {
            m_gate->drawing = true;
            m_gate->Pass();
        }
        CAtomBase::DrawThumbnail(canvas, width, height, style);
        if (m_gate)
            m_gate->drawing = false;
    }
    GGauge::GDataRoot* Create(int width, int height, int style) override
    {
        if (m_watched && std::this_thread::get_id() == m_uiThread)
            m_buildsWhileDrawing += m_watched->drawing ? 1 : 0;
        GGauge::GDataRoot* root = atom_build::NewRoot(width, height);
        GGauge::GGroupLayer* layer = atom_build::AddLayer(root, 0, 0, 100, 100);
        root->AddMember(layer, model_test::Element(model_test::kStatic, L"F"));
        layer->m_uniqueName.Format(L"style%d", style);
        return atom_build::Finish(root);
    }
    Gate* m_gate;
    Gate* m_watched;
    std::thread::id m_uiThread = std::this_thread::get_id();
    int m_buildsWhileDrawing = 0;
};

// The library with two test presets at the end of section 1: `picked`, then
// `gated`, so that a run started on `picked` renders `gated` second.
class TestLibraryPage : public CWndStyle {
public:
    CLibraryDefault* FillRegistry(CAtomMap& registry) override
    {
        CLibraryDefault* current = CWndStyle::FillRegistry(registry);
        picked = new TestPreset(nullptr, &gate);
        gated = new TestPreset(&gate, nullptr);
        registry.Add(1, picked);
        registry.Add(1, gated);
        return current;
    }
    LRESULT Send(UINT msg, WPARAM w) { return SendMessage(msg, w, 0); }
    Gate gate;
    TestPreset* picked = nullptr;
    TestPreset* gated = nullptr;
};

class StylePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        g_pDataMgr->m_pNewGaugeInfo = &info;
        g_pDataMgr->m_pRoot = presets::BuildTessanCircular6(160, 160);
        top = rec.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, kPageWidth, kPageHeight});
        page = std::make_unique<TestLibraryPage>();
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
        ASSERT_TRUE(page->CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, kPageWidth, kPageHeight), CWnd::FromHandle(top), 10004));
    }
    void TearDown() override
    {
        page->gate.Open();
        page.reset();
        ::DestroyWindow(top);
        headless.RunUntilIdle();
        g_pDataMgr->m_pNewGaugeInfo = nullptr;
        DeleteDataMgr();
    }
    // Runs the loop until the worker has gone through its order and its
    // deliveries are taken.
    void Settle()
    {
        ASSERT_TRUE(headless.RunUntil([&] { return !page->IsWorkerRunning(); }, 30000));
        headless.RunUntilIdle();
    }
    void Pick(CAtomBase* entry) { page->Send(WM_TYPE_SELECTED, WPARAM(entry)); }
    void PickStyle(int style) { page->Send(WM_SUBTYPE_SELECTED, WPARAM(style)); }
    // The registry's entry of a library class: the n-th of its section.
    CAtomBase* EntryOf(const char* className)
    {
        std::map<int, size_t> seen;
        for (const LibraryEntry& e : LibraryEntries()) {
            const size_t n = seen[e.key]++;
            if (std::string(e.className) == className)
                return CollectAtomsOfSection(page->Registry(), e.key).at(n);
        }
        return nullptr;
    }
    std::vector<int> StripIds()
    {
        std::vector<int> ids;
        for (const auto& item : page->m_styleStrip.Items())
            ids.push_back(item->id);
        return ids;
    }
    GGauge::GDataRoot* Pending() { return g_pDataMgr->m_pPendingRoot; }

    Headless headless;
    MessageRecorder rec;
    CNewGaugeInfo info;
    HWND top = nullptr;
    std::unique_ptr<TestLibraryPage> page;
};

} // namespace

TEST_F(StylePage, FillsEveryThumbnailFromOneRunWithTheEditedGaugeFirst)
{
    page->ShowLibrary();
    // The run starts on "当前": the strip waits for its thumbnail.
    EXPECT_EQ(page->ChosenEntry(), page->CurrentEntry());
    EXPECT_TRUE(page->m_styleStrip.Items().empty());
    Settle();

    // Nine groups; "当前" holds one entry.
    const std::vector<size_t> counts = {1, 44 + 2, 21, 5, 6, 3, 3, 5, 2};
    ASSERT_EQ(page->m_typeGrid.Groups().size(), counts.size());
    size_t g = 0;
    for (CTypeGroup* group : page->m_typeGrid.Groups())
        EXPECT_EQ(group->items.size(), counts[g++]);

    // Every preset's thumbnail arrived once, in its own style.
    for (const auto& [key, entry] : page->Registry().GetEntries()) {
        EXPECT_EQ(entry->m_thumbnailDone, 1);
        CTypeItem* item = page->m_typeGrid.FindItem(UINT_PTR(entry));
        ASSERT_NE(item, nullptr);
        GCanvas fresh;
        entry->DrawThumbnail(fresh, 128, 128, 0);
        EXPECT_TRUE(SamePixels(item->picture->bitmap, fresh.bitmap)) << key;
    }
    // The strip shows the edited gauge as "Current", selected; nothing is
    // pending.
    EXPECT_EQ(StripIds(), std::vector<int>{0});
    EXPECT_EQ(page->m_styleStrip.Items().front()->caption, L"Current");
    EXPECT_EQ(page->m_styleStrip.SelectedItem(), page->m_styleStrip.Items().front().get());
    EXPECT_EQ(page->m_typeGrid.SelectedItem(), page->m_typeGrid.FindItem(UINT_PTR(page->CurrentEntry())));
    EXPECT_EQ(Pending(), nullptr);

    headless.Advance(100);
    if (auto shot = headless.WindowPixels(top))
        WriteBitmapPng(*shot, "style_page");
}

TEST_F(StylePage, TheWorkerFinishesWithoutTheInterfaceServingIt)
{
    page->ShowLibrary();
    // No message is served here: a worker that waited for the page would
    // never get through its order.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto allDone = [&] {
        for (const auto& [key, entry] : page->Registry().GetEntries())
            if (!entry->m_thumbnailDone)
                return false;
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(allDone());
    Settle();
    EXPECT_EQ(StripIds(), std::vector<int>{0});
}

TEST_F(StylePage, PicksOfPresetsAndStylesLeaveThatGaugeAtTheStartUpSize)
{
    info.m_width = 200;
    info.m_height = 120;
    page->ShowLibrary();
    Settle();
    CAtomBase* dial = EntryOf("CLibraryCircular_CircularDoubleScales"); // 14 styles

    Pick(dial);
    Settle();
    std::vector<int> fourteen(14);
    for (int s = 0; s < 14; ++s)
        fourteen[size_t(s)] = s;
    EXPECT_EQ(StripIds(), fourteen);
    EXPECT_EQ(page->m_styleStrip.SelectedItem(), page->m_styleStrip.FindItem(0));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->GetBounds().Width, 200.0f);
    EXPECT_EQ(Pending()->GetBounds().Height, 120.0f);
    std::unique_ptr<GGauge::GDataRoot> expected(dial->Create(200, 120, 0));
    EXPECT_EQ(BytesOf(Pending()), BytesOf(expected.get()));

    // A style: the grid's thumbnail and the pending gauge follow it.
    PickStyle(9);
    EXPECT_EQ(dial->m_style, 9);
    expected.reset(dial->Create(200, 120, 9));
    EXPECT_EQ(BytesOf(Pending()), BytesOf(expected.get()));
    GCanvas fresh;
    dial->DrawThumbnail(fresh, 128, 128, 9);
    EXPECT_TRUE(SamePixels(page->m_typeGrid.FindItem(UINT_PTR(dial))->picture->bitmap, fresh.bitmap));

    // The same style or the same preset again changes nothing.
    GGauge::GDataRoot* before = Pending();
    PickStyle(9);
    Pick(dial);
    EXPECT_EQ(Pending(), before);
    EXPECT_FALSE(page->IsWorkerRunning());

    // "当前" discards the pending gauge; its strip holds "Current" alone.
    Pick(page->CurrentEntry());
    Settle();
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(StripIds(), std::vector<int>{0});
    // The preset keeps the style it was given.
    Pick(dial);
    Settle();
    EXPECT_EQ(page->m_styleStrip.SelectedItem(), page->m_styleStrip.FindItem(9));
    expected.reset(dial->Create(200, 120, 9));
    EXPECT_EQ(BytesOf(Pending()), BytesOf(expected.get()));
}

TEST_F(StylePage, AStripStillShowingThePreviousPresetOffersNoStyle)
{
    page->ShowLibrary();
    Settle();
    CAtomBase* seven = EntryOf("CLib101102_DianQi_7"); // 3 styles
    Pick(seven);
    Settle();
    // The next pick's first thumbnail has not arrived: the strip still
    // shows the styles of the one before.
    Pick(page->picked);
    EXPECT_EQ(page->StripEntry(), seven);
    PickStyle(2);
    EXPECT_EQ(page->picked->m_style, 0);
    EXPECT_EQ(seven->m_style, 0);
    // Styles outside the preset's range are refused too.
    Settle();
    PickStyle(3);
    PickStyle(-1);
    EXPECT_EQ(page->picked->m_style, 0);
    EXPECT_EQ(BytesOf(Pending()), BytesOf(std::unique_ptr<GGauge::GDataRoot>(page->picked->Create(160, 160, 0)).get()));
}

TEST_F(StylePage, CurrentShowsTheDocumentAsItWasWhenTheLibraryWasShown)
{
    GCanvas expected;
    {
        CLibraryDefault copy;
        copy.SetDocument(g_pDataMgr->m_pRoot);
        copy.DrawThumbnail(expected, 128, 128, 0);
    }
    page->ShowLibrary();
    // An edit right after: the worker must not read the live document.
    delete g_pDataMgr->m_pRoot;
    g_pDataMgr->m_pRoot = new GGauge::GDataRoot;
    Settle();
    CTypeItem* item = page->m_typeGrid.FindItem(UINT_PTR(page->CurrentEntry()));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(SamePixels(item->picture->bitmap, expected.bitmap));

    // A later showing copies the document of that moment.
    page->ShowLibrary();
    Settle();
    GCanvas blank;
    CAtomBase().DrawThumbnail(blank, 128, 128, 0);
    EXPECT_TRUE(SamePixels(item->picture->bitmap, blank.bitmap));
}

TEST_F(StylePage, LaterShowingsRefreshCurrentAtOnceAndKeepOrResetTheScroll)
{
    page->ShowLibrary();
    Settle();
    for (int i = 0; i < 10; ++i)
        page->m_typeGrid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    const int scrolled = page->m_typeGrid.VerticalOffset();
    ASSERT_LT(scrolled, 0);

    page->ShowLibrary();
    // The strip shows "Current" before the worker's first message.
    EXPECT_EQ(StripIds(), std::vector<int>{0});
    EXPECT_EQ(page->m_typeGrid.VerticalOffset(), scrolled);
    Settle();
    page->SetScrollReset();
    page->ShowLibrary();
    EXPECT_EQ(page->m_typeGrid.VerticalOffset(), 0);
    Settle();
}

TEST_F(StylePage, ASwitchAwayBeforeTheFirstThumbnailTakesThePickOnce)
{
    page->ShowLibrary();
    Settle();
    CAtomBase* dial = EntryOf("CLibraryCircular_Circular"); // 13 styles
    Pick(dial);
    // The host asks before the design or preview page reads the pending
    // gauge; no message has been served yet.
    page->FinishPendingGauge();
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(page->StripEntry(), dial);
    EXPECT_EQ(StripIds().size(), 13u);
    // The design page takes it over ...
    delete g_pDataMgr->m_pPendingRoot;
    g_pDataMgr->m_pPendingRoot = nullptr;
    // ... and the worker's own message, arriving late, builds nothing again.
    Settle();
    EXPECT_EQ(Pending(), nullptr);
    // Without a pick under way there is nothing to finish.
    page->FinishPendingGauge();
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(StylePage, AFastSequenceOfPicksKeepsWhatWasFinished)
{
    page->ShowLibrary();
    const std::vector<CAtomBase*> picks = {EntryOf("CLib101105_Linear5"), EntryOf("CLibNumerical_7Led"),
                                           EntryOf("CLibVestraKnob03"), EntryOf("CLibPlot3")};
    for (CAtomBase* p : picks) {
        Pick(p);
        headless.RunUntilIdle();
    }
    Settle();
    EXPECT_EQ(page->ChosenEntry(), picks.back());
    EXPECT_EQ(page->StripEntry(), picks.back());
    for (const auto& [key, entry] : page->Registry().GetEntries()) {
        EXPECT_EQ(entry->m_thumbnailDone, 1) << key;
        GCanvas fresh;
        entry->DrawThumbnail(fresh, 128, 128, 0);
        EXPECT_TRUE(SamePixels(page->m_typeGrid.FindItem(UINT_PTR(entry))->picture->bitmap, fresh.bitmap)) << key;
    }
}

// A pick and a style picked while the worker is inside a thumbnail: each is
// written only once the worker has let go. A pick that reaches the page
// while such a stop waits (sent from another thread) is handled afterwards.
TEST_F(StylePage, PicksAreWrittenOnlyAfterTheWorkerStoppedAndAPickDuringAStopWaits)
{
    page->gate.Arm(2);
    page->ShowLibrary(); // waits at `gated`, the preset after `picked`
    ASSERT_TRUE(page->gate.WaitEntered(1));
    std::thread first([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        page->gate.Release();
    });
    Pick(page->picked); // the new run renders `picked`, then waits at `gated` again
    first.join();
    ASSERT_TRUE(page->gate.WaitEntered(2));
    ASSERT_TRUE(headless.RunUntil([&] { return page->StripEntry() == page->picked; }));
    const int buildsBefore = page->picked->m_buildsWhileDrawing;

    CAtomBase* dial = EntryOf("CLibraryCircular_Circular");
    std::thread second([&] {
        // Let the page's stop start waiting, re-enter the page, then let go.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::SendMessageW(page->m_hWnd, WM_TYPE_SELECTED, WPARAM(dial), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        page->gate.Release();
    });
    PickStyle(2);
    second.join();
    EXPECT_EQ(page->picked->m_style, 2);
    // The style's thumbnail and pending gauge were built with no thumbnail
    // of the worker under way.
    EXPECT_EQ(page->picked->m_buildsWhileDrawing, buildsBefore);

    // The pick made during the stop comes after the style.
    Settle();
    EXPECT_EQ(page->ChosenEntry(), dial);
    EXPECT_EQ(page->StripEntry(), dial);
    std::unique_ptr<GGauge::GDataRoot> expected(dial->Create(160, 160, 0));
    EXPECT_EQ(BytesOf(Pending()), BytesOf(expected.get()));
    EXPECT_EQ(page->gated->m_thumbnailDone, 1);
}

TEST_F(StylePage, ClosingTheWindowDuringARunStopsTheWorkerFirst)
{
    page->gate.Arm(1);
    page->ShowLibrary();
    ASSERT_TRUE(page->gate.WaitEntered(1));
    std::thread helper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        page->gate.Release();
    });
    page->DestroyWindow();
    helper.join();
    EXPECT_FALSE(page->IsWorkerRunning());
    // What the worker had in hand went with it; nothing reaches the gone
    // window.
    headless.RunUntilIdle();
    EXPECT_EQ(page->gated->m_thumbnailDone, 0);
    page.reset();
    headless.RunUntilIdle();
    page = std::make_unique<TestLibraryPage>(); // for TearDown
}

// --- the style page in the running program -----------------------------------

namespace {

class StylePageInHost : public host_test::StartedApp {
protected:
    void RegisterPages() override
    {
        RegisterStylePage();
        RegisterDesignerPage();
    }
    CWndStyle* Style() { return dynamic_cast<CWndStyle*>(host->m_pStyle.get()); }
    void Settle()
    {
        ASSERT_TRUE(headless.RunUntil([&] { return !Style()->IsWorkerRunning(); }, 30000));
        headless.RunUntilIdle();
    }
    void Pick(CAtomBase* entry) { Style()->SendMessage(WM_TYPE_SELECTED, WPARAM(entry), 0); }
    void PickStyle(int style) { Style()->SendMessage(WM_SUBTYPE_SELECTED, WPARAM(style), 0); }
    // Pixels of the document drawn at its own bounds that are not the white
    // ground.
    static int InkInsideBounds(GGauge::GDataRoot* root)
    {
        const Gdiplus::RectF b = root->GetBounds();
        GCanvas canvas;
        if (!canvas.Create(int(b.Width), int(b.Height), Gdiplus::SmoothingModeHighQuality, nullptr))
            return -1;
        Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
        canvas.graphics->FillRectangle(&white, 0, 0, int(b.Width), int(b.Height));
        root->Draw(canvas.graphics);
        int ink = 0;
        for (int y = 0; y < int(b.Height); y += 2)
            for (int x = 0; x < int(b.Width); x += 2) {
                Gdiplus::Color c;
                canvas.bitmap->GetPixel(x, y, &c);
                ink += (c.GetValue() & 0xFFFFFF) != 0xFFFFFF;
            }
        return ink;
    }
};

} // namespace

TEST_F(StylePageInHost, EveryPresetInEveryStyleBecomesADocumentThatDraws)
{
    ASSERT_NE(Style(), nullptr);
    IDesignPage* designer = host->DesignPage();
    ASSERT_NE(designer, nullptr);
    Settle();
    for (const auto& [key, entry] : Style()->Registry().GetEntries()) {
        if (entry == Style()->CurrentEntry())
            continue;
        Pick(entry);
        ASSERT_TRUE(headless.RunUntil([&] { return Style()->StripEntry() == entry; }));
        for (int s = 0; s < entry->m_styleCount; ++s) {
            // Each style is taken by the designer as the design page takes
            // it when it is opened (the tab path itself is tested below).
            PickStyle(s);
            Style()->FinishPendingGauge();
            designer->ApplyPendingRoot();
            GGauge::GDataRoot* document = g_pDataMgr->m_pRoot;
            ASSERT_NE(document, nullptr);
            EXPECT_EQ(g_pDataMgr->m_pPendingRoot, nullptr);
            const std::string what = std::to_string(key) + " style " + std::to_string(s);
            EXPECT_EQ(document->GetBounds().Width, 160.0f) << what;
            EXPECT_EQ(document->GetBounds().Height, 160.0f) << what;
            std::unique_ptr<GGauge::GDataRoot> built(entry->Create(160, 160, s));
            EXPECT_EQ(BytesOf(document), BytesOf(built.get())) << what;
            EXPECT_GT(InkInsideBounds(document), 160 * 160 / 4 / 50) << what;
        }
    }
}

// Picks and page switches while the worker runs, then the window closed
// while a run is under way: everything ends on the user-interface thread
// with the worker stopped first.
TEST_F(StylePageInHost, PageSwitchesAndACloseDuringARun)
{
    ASSERT_NE(Style(), nullptr);
    const std::vector<CAtomBase*> picks = {
        CollectAtomsOfSection(Style()->Registry(), 2).at(4), CollectAtomsOfSection(Style()->Registry(), 8).at(1)};
    for (CAtomBase* p : picks) {
        Pick(p);
        // Straight to the other pages, before the first thumbnail of the
        // pick has come back.
        ClickTab(2);
        ClickTab(1);
        EXPECT_EQ(g_pDataMgr->m_pPendingRoot, nullptr);
        std::unique_ptr<GGauge::GDataRoot> built(p->Create(160, 160, p->m_style));
        EXPECT_EQ(BytesOf(g_pDataMgr->m_pRoot), BytesOf(built.get()));
        ClickTab(0);
    }
    EXPECT_EQ(g_pDataMgr->m_history.UndoCount(), picks.size());

    // With every thumbnail to do again, the return to the style page starts
    // a long run; the window is closed in the middle of it. The frame, the
    // host and the page go with the window.
    ClickTab(1);
    Settle();
    for (const auto& [key, entry] : Style()->Registry().GetEntries())
        entry->m_thumbnailDone = 0;
    ClickTab(0);
    EXPECT_TRUE(Style()->IsWorkerRunning());
    HWND frameWnd = frame->m_hWnd;
    ClickHost(962 + 7, 5 + 7);
    EXPECT_FALSE(::IsWindow(frameWnd));
    app.m_pMainWnd = nullptr;
    headless.RunUntilIdle();
}
