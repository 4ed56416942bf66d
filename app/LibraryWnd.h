#pragma once
// The style page: the library of ready-made gauges. The upper part is a type
// grid with one group per section and one 128 x 128 thumbnail per preset, the
// lower part a style strip with one 80 x 80 thumbnail per colour style of the
// chosen preset. Picking a preset or a style builds that gauge at the start-up
// size and hands it to the data manager as the pending gauge, which the
// preview shows and the designer adopts. The first section, "当前", stands for
// the gauge being edited; picking it discards the pending gauge.
//
// The grid's thumbnails are rendered on one worker thread, the chosen preset
// first and the others outward from it. The worker never waits for the
// user-interface thread: it files each finished thumbnail in its run's locked
// queue and posts a message that makes the page take the queue over. It reads
// nothing the user-interface thread changes while it runs: each run works from
// its own copy of the render order, the styles and the thumbnail size, and the
// "当前" entry renders a copy of the document made on the user-interface
// thread. Every write of the chosen entry or of a style stops the worker first.

#include "app/HostPages.h"
#include "app/StyleStrip.h"
#include "app/TypeGrid.h"
#include "factories/AtomBase.h"
#include "platform/mfc/Afx.h"
#include "platform/win32/User.h"
#include "rendering/ThreadHolder.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CLibraryDefault;

// Posted by the worker: its run's queue holds finished thumbnails
// (lParam = the run's serial).
inline constexpr UINT WM_PRESET_THUMB_READY = WM_USER + 2009;
// Posted by the worker once the first preset of a run is delivered
// (wParam = the preset, lParam = the run's serial): fill the style strip and
// build the pending gauge.
inline constexpr UINT WM_PRESET_FIRST_READY = WM_USER + 2010;
// Posted by the worker at most every 100 ms of deliveries and once at the end
// of a complete run: repaint the grid.
inline constexpr UINT WM_PRESET_REPAINT = WM_USER + 2011;
// As WM_PRESET_FIRST_READY, but only the style strip is filled: the edited
// gauge stays.
inline constexpr UINT WM_PRESET_FIRST_READY_NOLOAD = WM_USER + 2012;
// Posted by the page to itself: a library showing asked for while a stop of
// the worker was still waiting, run once that stop is done.
inline constexpr UINT WM_PRESET_SHOW_LIBRARY = WM_USER + 2025;

// The chosen preset first, then those after it in the registry's natural
// order (sections 0 to 8, insertion order within one), then those before it,
// nearest first. The natural order when the chosen preset is not filed.
std::vector<CAtomBase*> BuildRenderOrder(const CAtomMap& registry, const CAtomBase* chosen);

// One run of the thumbnail worker: what it renders, made on the
// user-interface thread before the run starts and not changed afterwards,
// and the queue through which it hands its thumbnails over. Shared between
// the page and the worker, so that it lives as long as either needs it.
class CThumbnailRun {
public:
    struct Job {
        CAtomBase* entry;
        int style;
    };
    struct Ready {
        CAtomBase* entry;
        std::unique_ptr<GCanvas> picture;
    };

    std::vector<Job> order;
    int width = 128;
    int height = 128;
    // The size of the strip's thumbnails, which the worker draws for the
    // first preset of a run that reports it: every style of it, or style 0
    // alone for the "当前" entry.
    int stripWidth = 80;
    int stripHeight = 80;
    CAtomBase* currentEntry = nullptr;
    // The message posted after the first preset is delivered, or 0 for a run
    // that only goes on with thumbnails not done yet.
    UINT firstMessage = 0;
    HWND window = nullptr;
    LPARAM serial = 0;
    // Set by the worker when it went through the whole order.
    std::atomic<bool> complete{false};

    // Worker side: files a thumbnail; the first one filed into an empty queue
    // posts WM_PRESET_THUMB_READY.
    void Deliver(CAtomBase* entry, std::unique_ptr<GCanvas> picture);
    // Page side: everything filed so far, in delivery order.
    std::vector<Ready> TakeReady();
    // The first preset's strip thumbnails, one per style in style order.
    void DeliverStrip(std::vector<std::unique_ptr<GCanvas>> pictures);
    std::vector<std::unique_ptr<GCanvas>> TakeStrip();

private:
    std::mutex m_lock;
    std::vector<Ready> m_ready;
    std::vector<std::unique_ptr<GCanvas>> m_strip;
};

class CWndStyle;

// The worker's record, kept in the page. The page hands each run to the
// worker through it; the worker takes it over as it starts.
class CMyThreadData : public ThreadData {
public:
    explicit CMyThreadData(CWndStyle* wnd) : m_pWnd(wnd) {}
    void Hand(std::shared_ptr<CThumbnailRun> run);
    std::shared_ptr<CThumbnailRun> Take();

    CWndStyle* const m_pWnd;

private:
    std::mutex m_lock;
    std::shared_ptr<CThumbnailRun> m_next;
};

class CWndStyle : public CWnd, public IStylePage {
    DECLARE_DYNAMIC(CWndStyle)
public:
    CWndStyle();
    ~CWndStyle() override;

    // IStylePage
    CWnd* Window() override { return this; }
    // Builds the registry and the grid on the first call; later calls give
    // the "当前" entry a fresh copy of the document. Both (re)start the
    // thumbnail worker with "当前" first.
    void ShowLibrary() override;
    void SetScrollReset() override { m_bScrollReset = 1; }
    void FocusTypeGrid() override;
    // A preset picked whose first thumbnail has not arrived yet: fills the
    // strip and builds the pending gauge now, so the page switching away
    // finds the pick in the data manager.
    void FinishPendingGauge() override;

    // Whether a thumbnail worker runs (for tests and benchmarks).
    bool IsWorkerRunning() const { return m_worker.m_hThread != nullptr && m_run && !m_run->complete; }
    const CAtomMap& Registry() const { return m_registry; }
    CAtomBase* ChosenEntry() const { return m_pChosen; }
    CAtomBase* CurrentEntry() const { return m_pCurrentEntry; }
    // The entry whose styles the strip shows (null before the first fill).
    CAtomBase* StripEntry() const { return m_pStripEntry; }

    CTypeControl m_typeGrid;
    CSubTypeControl m_styleStrip;
    int m_nTypeWidth = 128;
    int m_nTypeHeight = 128;
    int m_nStyleWidth = 80;
    int m_nStyleHeight = 80;

protected:
    // Fills the registry with the library's presets; returns the "当前"
    // entry (the first of section 0).
    virtual CLibraryDefault* FillRegistry(CAtomMap& registry);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnTypeSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSubTypeSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFirstReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFirstReadyNoLoad(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPresetRepaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowLibraryLater(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Fills the strip with the entry's styles, from the pictures given
    // (one per style, drawn by the worker) or, where there are none, drawn
    // here.
    void FillStyleStrip(CAtomBase* entry, std::vector<std::unique_ptr<GCanvas>> pictures = {});
    void ApplyStyleToThumbnail(int style);
    void BuildPendingGauge();
    // Starts a run over the whole registry, the chosen entry first. After
    // the first preset the worker reports WM_PRESET_FIRST_READY_NOLOAD while
    // the first-pass flag is set, else WM_PRESET_FIRST_READY; a resumed run
    // reports nothing and skips whatever is done.
    void StartThumbnailWorker(bool resume = false);
    // Stops the worker and takes over what its run finished. False when a
    // stop further up the stack is still waiting.
    bool StopThumbnailWorker();
    // Moves the run's finished thumbnails into the grid.
    void TakeThumbnails(CThumbnailRun& run);
    bool IsOpen() const { return m_hWnd != nullptr && !m_bDestroying; }
    static DWORD WINAPI ThumbnailThreadProc(LPVOID parameter);

    CAtomBase* m_pChosen = nullptr;
    CAtomBase* m_pCurrentEntry = nullptr;
    CLibraryDefault* m_pDocumentEntry = nullptr; // the same entry, typed
    CAtomBase* m_pStripEntry = nullptr;
    CAtomMap m_registry;
    // 1 after ShowLibrary, 0 after a pick in the grid: whether the first
    // thumbnail of the next run only fills the strip or also builds the
    // pending gauge.
    int m_bFirstPass = 1;
    int m_bScrollReset = 0;
    // The run the worker works on (or last worked on); null after a stop.
    std::shared_ptr<CThumbnailRun> m_run;
    LPARAM m_nRunSerial = 0;
    // The run's first message has not been handled (nor done ahead of it).
    bool m_bAwaitingFirst = false;
    // A handler that stops a worker or refills the strip is under way. Such
    // stops wait, and while they wait the thread serves messages sent from
    // other threads; a handler entered meanwhile posts its message again and
    // runs once the first is done.
    bool m_bBusy = false;
    bool m_bStopping = false;
    bool m_bDestroying = false;
    // Declared before the holder: the holder's destructor waits for a worker
    // it had to leave running, which may still read the record, and the
    // registry, whose presets it draws, goes only after that.
    CMyThreadData m_threadData;
    CThreadHolder m_worker;
};

// Files the style page's maker with the host.
void RegisterStylePage();
