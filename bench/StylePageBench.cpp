// The style page as a user meets it: the page shown for the first time, its
// thumbnail worker drawing the ninety presets while the page's own thread
// serves the window. On the real clock, so the repaints the worker asks for
// and the timers of the page's controls run as they do on the desktop.
//
// StylePageFirstShow: the time from ShowLibrary until every thumbnail of the
// first section of presets ("圆表", 44 presets, section 1) is in the grid;
// counters: the same for all ninety (all_ms), the longest single message
// the page's thread handled meanwhile (longest_message_ms; and over the
// showings after the process's first, later_longest_message_ms) and the
// showing itself (show_library_ms).
// StylePagePickDuringRun: a preset of fourteen styles picked while that run
// is under way; counters: the longest message overall and that of the pick
// itself (the stop and restart of the worker), and the time until the strip
// shows the pick's styles (pick_to_strip_ms).

#include "app/DataMgr.h"
#include "app/LibraryWnd.h"
#include "app/NewGaugeInfo.h"
#include "factories/PresetsStartup.h"
#include "platform/backend/Headless.h"
#include "platform/kernel/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A style page in a window of the host's page size, with the data manager it
// reads, on the headless desktop and the real clock.
class PageSession {
public:
    PageSession()
    {
        veltrano::clock::SetManualClock(false);
        CreateDataMgr();
        g_pDataMgr->CreateResources();
        g_pDataMgr->m_pNewGaugeInfo = &m_info;
        g_pDataMgr->m_pRoot = presets::BuildTessanCircular6(160, 160);
        m_top = m_recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 978, 530});
        page = std::make_unique<CWndStyle>();
        LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
        page->CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 978, 530),
                       CWnd::FromHandle(m_top), 10004);
        Pump([] { return false; }, 50);
    }
    ~PageSession()
    {
        page.reset();
        ::DestroyWindow(m_top);
        m_headless.RunUntilIdle();
        g_pDataMgr->m_pNewGaugeInfo = nullptr;
        DeleteDataMgr();
    }

    // Serves the thread's messages until `done` holds or `limitMs` passed,
    // timing each dispatch; returns whether `done` held.
    bool Pump(const std::function<bool()>& done, double limitMs = 30000)
    {
        const Clock::time_point start = Clock::now();
        while (!done()) {
            MSG msg{};
            if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                const Clock::time_point t = Clock::now();
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
                longestMs = std::max(longestMs, MsSince(t));
                continue;
            }
            if (MsSince(start) > limitMs)
                return false;
            ::WaitMessage();
        }
        return true;
    }

    // The grid items of a section whose picture is still the one made when
    // the grid was filled.
    void NoteStandIns()
    {
        m_standIns.clear();
        for (CTypeGroup* group : page->m_typeGrid.Groups())
            for (const auto& item : group->items)
                m_standIns[item.get()] = item->picture;
    }
    bool SectionReady(int groupIndex)
    {
        CTypeGroup* group = page->m_typeGrid.FindGroup(groupIndex);
        if (!group)
            return false;
        for (const auto& item : group->items)
            if (item->picture == m_standIns[item.get()])
                return false;
        return true;
    }
    bool AllReady()
    {
        for (CTypeGroup* group : page->m_typeGrid.Groups())
            if (!SectionReady(group->index))
                return false;
        return true;
    }

    std::unique_ptr<CWndStyle> page;
    double longestMs = 0;

private:
    veltrano::backend::Headless m_headless;
    veltrano::backend::MessageRecorder m_recorder;
    CNewGaugeInfo m_info;
    HWND m_top = nullptr;
    std::map<CTypeItem*, GCanvas*> m_standIns;
};

void StylePageFirstShow(benchmark::State& state)
{
    double allMs = 0, longest = 0, laterLongest = 0, show = 0;
    int iteration = 0;
    for (auto _ : state) {
        PageSession session;
        const Clock::time_point start = Clock::now();
        session.page->ShowLibrary();
        show = std::max(show, MsSince(start));
        session.NoteStandIns();
        session.Pump([&] { return session.SectionReady(1); });
        state.SetIterationTime(MsSince(start) / 1000.0);
        session.Pump([&] { return session.AllReady(); });
        allMs += MsSince(start);
        session.Pump([&] { return !session.page->IsWorkerRunning(); });
        longest = std::max(longest, session.longestMs);
        if (iteration++ > 0)
            laterLongest = std::max(laterLongest, session.longestMs);
    }
    state.counters["all_ms"] = allMs / double(state.iterations());
    state.counters["longest_message_ms"] = longest;
    // The same without the first showing in the process, whose first paint
    // of the grid also sets up the fonts of its captions.
    state.counters["later_longest_message_ms"] = laterLongest;
    // The first showing itself (the registry and the grid built), which the
    // host runs inside one of its own messages.
    state.counters["show_library_ms"] = show;
}
BENCHMARK(StylePageFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void StylePagePickDuringRun(benchmark::State& state)
{
    double longest = 0, pickLongest = 0, toStrip = 0;
    for (auto _ : state) {
        PageSession session;
        session.page->ShowLibrary();
        session.NoteStandIns();
        // Some way into the run: "当前" and a few presets are done.
        session.Pump([&] { return session.page->StripEntry() != nullptr; });
        CAtomBase* dial = CollectAtomsOfSection(session.page->Registry(), 1).at(22); // 14 styles
        session.longestMs = 0;
        const Clock::time_point start = Clock::now();
        session.page->SendMessage(WM_TYPE_SELECTED, WPARAM(dial), 0);
        pickLongest = std::max(pickLongest, MsSince(start));
        session.Pump([&] { return session.page->StripEntry() == dial; });
        state.SetIterationTime(MsSince(start) / 1000.0);
        toStrip += MsSince(start);
        session.Pump([&] { return !session.page->IsWorkerRunning(); });
        longest = std::max(longest, session.longestMs);
    }
    state.counters["pick_to_strip_ms"] = toStrip / double(state.iterations());
    state.counters["pick_message_ms"] = pickLongest;
    state.counters["longest_message_ms"] = longest;
}
BENCHMARK(StylePagePickDuringRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
