/*
 * Runs a page that shows presets as a grid of thumbnails above a strip of styles, and prepares the
 * gauge the chosen preset would create. A worker thread draws into a shared run object and reaches
 * the window by posting messages that carry the run's serial, so results of an ended run are not
 * taken. Choosing a preset stops the worker and starts a run with that preset first; strip and
 * pending gauge follow when its message arrives. ShowLibrary and the selection and first-thumbnail
 * handlers share m_bBusy and post their message again instead of nesting.
 */
#include "app/LibraryWnd.h"

#include "app/DataMgr.h"
#include "app/NewGaugeInfo.h"
#include "factories/LibraryRegistry.h"
#include "factories/PresetsStartup.h"
#include "model/GDataRoot.h"
#include "platform/kernel/Clock.h"
#include "resources/PictureIds.h"

#include <deque>

IMPLEMENT_DYNAMIC(CWndStyle, CWnd)

BEGIN_MESSAGE_MAP(CWndStyle, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TYPE_SELECTED, &CWndStyle::OnTypeSelected)
    ON_MESSAGE(WM_SUBTYPE_SELECTED, &CWndStyle::OnSubTypeSelected)
    ON_MESSAGE(WM_PRESET_THUMB_READY, &CWndStyle::OnThumbReady)
    ON_MESSAGE(WM_PRESET_FIRST_READY, &CWndStyle::OnFirstReady)
    ON_MESSAGE(WM_PRESET_FIRST_READY_NOLOAD, &CWndStyle::OnFirstReadyNoLoad)
    ON_MESSAGE(WM_PRESET_REPAINT, &CWndStyle::OnPresetRepaint)
    ON_MESSAGE(WM_PRESET_SHOW_LIBRARY, &CWndStyle::OnShowLibraryLater)
END_MESSAGE_MAP()

namespace {

// Marks a handler under way for its lifetime.
struct BusyScope {
    // The destructor clears the flag whatever it was before, so scopes on the same flag must not
    // nest; callers test m_bBusy first.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    bool& m_flag;
};

// Minimum time between two repaint requests during a run; finished pictures are still handed over
// one by one in between.
constexpr float kRepaintEveryMs = 100.0f;

// If the resource does not load, the canvas is left untouched, so callers such as OnCreate test
// its bitmap before using it.
void LoadPicture(int png, GCanvas& canvas)
{
    std::unique_ptr<Gdiplus::Bitmap> bitmap(LoadPngResource(png));
    if (bitmap)
        canvas.CreateFromImage(bitmap.get());
}

int64_t Now()
{
    LARGE_INTEGER count{};
    ::QueryPerformanceCounter(&count);
    return count.QuadPart;
}

GGauge::GDataRoot* CurrentDocument()
{
    return g_pDataMgr ? g_pDataMgr->m_pRoot : nullptr;
}

} // namespace

// With natural order A B C D E and C chosen, the result is C D E B A. A null or unlisted chosen
// preset leaves the natural order unchanged. The worker relies on the chosen preset being at index
// 0, the only one it reports.
std::vector<CAtomBase*> BuildRenderOrder(const CAtomMap& registry, const CAtomBase* chosen)
{
    // Walking the natural order backwards, the presets after the chosen one
    // and the chosen one itself are pushed to the front, those before it are
    // appended, so the nearest predecessor comes right after the tail.
    std::vector<CAtomBase*> natural;
    for (int key = 0; key <= 8; ++key)
        for (CAtomBase* atom : CollectAtomsOfSection(registry, key))
            natural.push_back(atom);

    std::deque<CAtomBase*> order;
    bool found = false;
    for (auto it = natural.rbegin(); it != natural.rend(); ++it) {
        if (!found)
            order.push_front(*it);
        else
            order.push_back(*it);
        if (*it == chosen)
            found = true;
    }
    return {order.begin(), order.end()};
}

// --- the run and the record --------------------------------------------------

void CThumbnailRun::Deliver(CAtomBase* entry, std::unique_ptr<GCanvas> picture)
{
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Must be read before the push and under the same lock, or two deliveries could both post,
        // or neither.
        wasEmpty = m_ready.empty();
        m_ready.push_back(Ready{entry, std::move(picture)});
    }
    // One post per batch: a queue that was not empty has a post on its way.
    if (wasEmpty)
        ::PostMessageW(window, WM_PRESET_THUMB_READY, 0, serial);
}

std::vector<CThumbnailRun::Ready> CThumbnailRun::TakeReady()
{
    std::vector<Ready> out;
    std::lock_guard<std::mutex> hold(m_lock);
    // The swap leaves the queue empty, which is what makes the next Deliver post again.
    out.swap(m_ready);
    return out;
}

// The worker calls this before it posts the run's first message, so the handler finds the pictures
// waiting.
void CThumbnailRun::DeliverStrip(std::vector<std::unique_ptr<GCanvas>> pictures)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_strip = std::move(pictures);
}

std::vector<std::unique_ptr<GCanvas>> CThumbnailRun::TakeStrip()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return std::move(m_strip);
}

// A single slot: a run not yet taken is replaced by the new one. The page hands the run over
// before starting the thread, which takes it as its first step.
void CMyThreadData::Hand(std::shared_ptr<CThumbnailRun> run)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_next = std::move(run);
}

std::shared_ptr<CThumbnailRun> CMyThreadData::Take()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The move empties the slot, so a run is taken once; a second call gets null. The returned
    // pointer is built before the lock is released.
    return std::move(m_next);
}

// --- the page ----------------------------------------------------------------

CWndStyle::CWndStyle() : m_threadData(this) {}

// Destroying the window here, while the object is still a CWndStyle, lets OnDestroy run through
// this class's message map. The second stop covers a page whose window is already gone or was
// never created.
CWndStyle::~CWndStyle()
{
    if (m_hWnd)
        DestroyWindow();
    StopThumbnailWorker();
}

CLibraryDefault* CWndStyle::FillRegistry(CAtomMap& registry)
{
    return FillLibraryRegistry(registry);
}

int CWndStyle::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();

    GCanvas skin, frame, selected;
    LoadPicture(IDB_STYLE_STRIP, skin);
    LoadPicture(IDB_STRIP_ITEM_FRAME, frame);
    LoadPicture(IDB_STRIP_ITEM_SELECTED, selected);
    // The strip is as high as its skin, or 97 without one, and the grid takes the rest. In a
    // client area 600 high with a 97 high skin, the grid covers 0 to 503 and the strip 503 to 600.
    const int h = skin.bitmap ? int(skin.bitmap->GetHeight()) : 97;
    m_styleStrip.m_nThumbWidth = m_nStyleWidth;
    m_styleStrip.m_nThumbHeight = m_nStyleHeight;
    m_styleStrip.Create(this, CRect(0, H - h, W, H), &skin, &frame, &selected);

    GCanvas gridFrame, gridSelected;
    LoadPicture(IDB_GRID_ITEM_FRAME, gridFrame);
    LoadPicture(IDB_GRID_ITEM_SELECTED, gridSelected);
    m_typeGrid.m_nThumbWidth = m_nTypeWidth;
    m_typeGrid.m_nThumbHeight = m_nTypeHeight;
    m_typeGrid.Create(this, CRect(0, 0, W, H - h), &gridFrame, &gridSelected);
    return 0;
}

BOOL CWndStyle::OnEraseBkgnd(CDC*)
{
    // The grid and the strip cover the whole page.
    return TRUE;
}

void CWndStyle::OnDestroy()
{
    // A stop that is waiting further up the stack sees this and starts
    // nothing afterwards.
    m_bDestroying = true;
    StopThumbnailWorker();
    // The strip's worker posts to the strip's window, which goes with this
    // one.
    m_styleStrip.StopWorker();
    CWnd::OnDestroy();
}

void CWndStyle::FocusTypeGrid()
{
    if (m_typeGrid.m_hWnd)
        m_typeGrid.SetFocus();
}

// Returns false when another stop is already under way and true once the worker has ended and its
// finished thumbnails are in the grid. Messages can be handled while it waits, so callers must
// check IsOpen again before they touch the page or start a new run.
bool CWndStyle::StopThumbnailWorker()
{
    // Re-entered from OnDestroy while a handler's stop waits: that stop
    // finishes the job, and the handler starts nothing on a closed page.
    if (m_bStopping)
        return false;
    m_bStopping = true;
    m_worker.Stop();
    m_bStopping = false;
    // Moving m_run out leaves it null, so messages of this run that are still queued fail the
    // handlers' checks.
    if (std::shared_ptr<CThumbnailRun> run = std::move(m_run)) {
        // Thumbnails finished before the stop stay: their presets are
        // marked done and are not rendered again.
        TakeThumbnails(*run);
    }
    m_bAwaitingFirst = false;
    return true;
}

// Hands each finished picture to its grid item, which then owns it. A picture whose preset has no
// item is dropped with the batch. Nothing is repainted here; the grid shows the new pictures at
// its next invalidation.
void CWndStyle::TakeThumbnails(CThumbnailRun& run)
{
    for (CThumbnailRun::Ready& ready : run.TakeReady()) {
        CTypeItem* item = m_typeGrid.m_hWnd ? m_typeGrid.FindItem(UINT_PTR(ready.entry)) : nullptr;
        // A thumbnail that could not be drawn leaves the stand-in.
        if (!item || ready.picture->IsEmpty())
            continue;
        delete item->picture;
        item->picture = ready.picture.release();
    }
}

void CWndStyle::StartThumbnailWorker(bool resume)
{
    if (!IsOpen())
        return;
    // A resumed run reports no first preset, because strip and gauge are already up to date. The
    // first pass after ShowLibrary fills the strip only; a run after a choice in the grid also
    // builds the pending gauge.
    const UINT firstMessage = resume ? 0 : m_bFirstPass ? WM_PRESET_FIRST_READY_NOLOAD : WM_PRESET_FIRST_READY;
    auto run = std::make_shared<CThumbnailRun>();
    run->width = m_nTypeWidth;
    run->height = m_nTypeHeight;
    run->stripWidth = m_nStyleWidth;
    run->stripHeight = m_nStyleHeight;
    run->currentEntry = m_pCurrentEntry;
    run->firstMessage = firstMessage;
    run->window = m_hWnd;
    // Each run gets a new number. If run 5 replaces run 4, a queued message carrying 4 no longer
    // matches m_run.
    run->serial = ++m_nRunSerial;
    // The style is copied into the run, so the worker draws the thumbnail with the style that held
    // at the start. The current entry is drawn as style 0.
    for (CAtomBase* entry : BuildRenderOrder(m_registry, m_pChosen))
        run->order.push_back({entry, entry == m_pCurrentEntry ? 0 : entry->m_style});
    m_run = run;
    m_bAwaitingFirst = firstMessage != 0;
    m_threadData.Hand(run);
    if (!m_worker.Start(&CWndStyle::ThumbnailThreadProc, &m_threadData, FALSE)) {
        // No thread will collect the run, so it is removed from the slot and nobody waits for its
        // first message.
        m_threadData.Take();
        m_bAwaitingFirst = false;
    }
}

// The thread shares ownership of the run, so the run stays alive even after the page has let go of
// it. The stop signal is checked after each drawing, so a stop waits for at most the drawing in
// progress.
DWORD WINAPI CWndStyle::ThumbnailThreadProc(LPVOID parameter)
{
    auto* context = static_cast<CThreadContext*>(parameter);
    auto* data = static_cast<CMyThreadData*>(context->GetObject());
    const std::shared_ptr<CThumbnailRun> run = data ? data->Take() : nullptr;
    if (!run)
        return 0;
    int64_t watch = Now();
    for (size_t i = 0; i < run->order.size(); ++i) {
        CAtomBase* entry = run->order[i].entry;
        // The first preset of a run that reports it is always drawn again:
        // it drives the strip and the pending gauge.
        const bool reported = i == 0 && run->firstMessage != 0;
        if (entry->m_thumbnailDone && !reported) {
            if (context->IsStopSignalled())
                return 0;
            continue;
        }
        auto picture = std::make_unique<GCanvas>();
        entry->DrawThumbnail(*picture, run->width, run->height, run->order[i].style);
        if (context->IsStopSignalled())
            return 0; // the unfinished picture goes with it; the preset stays to do
        // Delivered before it is marked done: a preset marked done is skipped by later runs, so
        // its picture must already be in the queue.
        run->Deliver(entry, std::move(picture));
        entry->m_thumbnailDone = 1;
        if (ElapsedMilliseconds(watch) > kRepaintEveryMs) {
            ::PostMessageW(run->window, WM_PRESET_REPAINT, 0, run->serial);
            watch = Now();
        }
        if (context->IsStopSignalled())
            return 0;
        if (reported) {
            // The strip's thumbnails too, so that filling the strip costs the
            // page no drawing.
            std::vector<std::unique_ptr<GCanvas>> strip;
            // The same count as in FillStyleStrip, one for the current entry and m_styleCount
            // otherwise, so picture s belongs to style s there.
            const int styles = entry == run->currentEntry ? 1 : entry->m_styleCount;
            for (int s = 0; s < styles; ++s) {
                strip.push_back(std::make_unique<GCanvas>());
                entry->DrawThumbnail(*strip.back(), run->stripWidth, run->stripHeight, s);
                if (context->IsStopSignalled())
                    return 0;
            }
            // The strip has to be stored before the message is posted, since the handler takes it
            // on arrival.
            run->DeliverStrip(std::move(strip));
            ::PostMessageW(run->window, run->firstMessage, WPARAM(entry), run->serial);
            watch = Now();
        }
        if (context->IsStopSignalled())
            return 0;
    }
    // Tells OnSubTypeSelected that there is nothing left to resume. The last repaint shows the
    // thumbnails finished since the previous timed one.
    run->complete = true;
    if (::IsWindow(run->window))
        ::PostMessageW(run->window, WM_PRESET_REPAINT, 0, run->serial);
    return 0;
}

// The first call fills the registry and the grid and leaves the strip to the worker's first
// message. Later calls keep the grid, redraw the current entry at once and select it again. Both
// end with a first-pass run, which leaves the pending gauge alone.
void CWndStyle::ShowLibrary()
{
    if (m_bBusy) {
        if (IsOpen())
            PostMessage(WM_PRESET_SHOW_LIBRARY, 0, 0);
        return;
    }
    BusyScope busy(m_bBusy);
    StopThumbnailWorker();
    if (!IsOpen())
        return;

    if (m_registry.IsEmpty()) {
        m_typeGrid.Clear();
        DeleteAllAtoms(m_registry);
        m_pDocumentEntry = FillRegistry(m_registry);
        if (m_pDocumentEntry)
            m_pDocumentEntry->SetDocument(CurrentDocument());

        GCanvas icons, placeholderPng, placeholder;
        LoadPicture(IDB_SECTION_ICONS, icons);
        LoadPicture(IDB_THUMBNAIL_PLACEHOLDER, placeholderPng);
        // Scaled to the thumbnail size once: every item then only copies it.
        if (placeholderPng.bitmap &&
            placeholder.Create(m_nTypeWidth, m_nTypeHeight, Gdiplus::SmoothingModeAntiAlias, nullptr) &&
            placeholder.graphics)
            DrawImageKeepAspect(0, 0, m_nTypeWidth, m_nTypeHeight, placeholder.graphics, placeholderPng.bitmap);
        const std::vector<LibrarySection>& sections = LibrarySections();
        m_pChosen = m_pCurrentEntry = nullptr;
        for (int i = 0; i < int(sections.size()); ++i) {
            auto* icon = new GCanvas;
            icon->CreateFromPart(icons, sections[size_t(i)].iconX, 0, 32, 32);
            m_typeGrid.AddGroup(sections[size_t(i)].caption, i, icon);
            const std::vector<CAtomBase*> entries = CollectAtomsOfSection(m_registry, sections[size_t(i)].key);
            for (CAtomBase* entry : entries) {
                // Groups are numbered by position i, while presets are collected by the section's
                // key. The preset's address is the item's id, by which FindItem and the selection
                // message identify it later.
                m_typeGrid.AddItem(entry->GetCaption(), i, &placeholder, UINT_PTR(entry));
                // The first section lists only its first preset, which becomes the current entry.
                // Further presets of that section are still rendered, but TakeThumbnails finds no
                // item for them.
                if (i == 0) {
                    m_pChosen = m_pCurrentEntry = entry;
                    break;
                }
            }
        }
        // The scroll reset is a one-time request: it is passed to this layout and then cleared.
        m_typeGrid.Relayout(m_bScrollReset);
        m_bScrollReset = 0;
        m_bFirstPass = 1;
        StartThumbnailWorker();
        return;
    }

    CAtomBase* e = FindFirstAtomOfSectionZero(m_registry);
    if (!e)
        return;
    // The document may have changed since the last call, so the entry gets the present one before
    // it is drawn.
    if (e == m_pDocumentEntry)
        m_pDocumentEntry->SetDocument(CurrentDocument());
    CTypeItem* item = m_typeGrid.FindItem(UINT_PTR(e));
    if (item) {
        if (!item->picture)
            item->picture = new GCanvas;
        e->DrawThumbnail(*item->picture, m_nTypeWidth, m_nTypeHeight, 0);
    }
    m_pChosen = m_pCurrentEntry = e;
    m_typeGrid.SelectItem(item);
    m_typeGrid.Relayout(m_bScrollReset);
    m_bScrollReset = 0;

    m_styleStrip.Clear();
    m_styleStrip.ResetBackBuffer();
    GCanvas thumb;
    e->DrawThumbnail(thumb, m_nStyleWidth, m_nStyleHeight, 0);
    m_styleStrip.AddItem(&thumb, L"Current", 0);
    m_styleStrip.StartWorker();
    m_pStripEntry = e;

    m_bFirstPass = 1;
    StartThumbnailWorker();
}

LRESULT CWndStyle::OnShowLibraryLater(WPARAM, LPARAM)
{
    // Still wanted only while the data manager holds no pending gauge.
    if (!g_pDataMgr || !g_pDataMgr->m_pPendingRoot)
        ShowLibrary();
    return 0;
}

// Makes the entry the chosen one and lists its styles. Pictures drawn by the worker are used by
// index and missing ones are drawn here: with three styles and two pictures, only style 2 is
// drawn. A null entry clears the choice and leaves the strip as it is.
void CWndStyle::FillStyleStrip(CAtomBase* entry, std::vector<std::unique_ptr<GCanvas>> pictures)
{
    m_pChosen = entry;
    if (CTypeItem* item = m_typeGrid.FindItem(UINT_PTR(entry)))
        m_typeGrid.SelectItem(item);
    if (!entry)
        return;
    m_styleStrip.Clear();
    const bool current = entry == m_pCurrentEntry;
    const int sel = current ? 0 : entry->m_style;
    const int styles = current ? 1 : entry->m_styleCount;
    GCanvas thumb;
    for (int s = 0; s < styles; ++s) {
        GCanvas* picture = size_t(s) < pictures.size() ? pictures[size_t(s)].get() : nullptr;
        if (!picture) {
            entry->DrawThumbnail(thumb, m_nStyleWidth, m_nStyleHeight, s);
            picture = &thumb;
        }
        m_styleStrip.AddItem(picture, current ? CString(L"Current") : CString(), s);
    }
    m_styleStrip.Rewind();
    if (CSubTypeItem* item = m_styleStrip.FindItem(sel))
        m_styleStrip.SelectItem(item);
    m_styleStrip.StartWorker();
    // Records whose styles the strip shows; OnSubTypeSelected ignores clicks while this differs
    // from m_pChosen.
    m_pStripEntry = entry;
}

void CWndStyle::ApplyStyleToThumbnail(int style)
{
    if (!m_pChosen)
        return;
    // Stored on the preset itself, so BuildPendingGauge and later runs use the same style.
    m_pChosen->m_style = style;
    if (CTypeItem* item = m_typeGrid.FindItem(UINT_PTR(m_pChosen))) {
        if (!item->picture)
            item->picture = new GCanvas;
        m_pChosen->DrawThumbnail(*item->picture, m_nTypeWidth, m_nTypeHeight, style);
    }
    m_typeGrid.Invalidate(TRUE);
}

// Replaces the data manager's pending gauge with one created from the chosen preset, 160 by 160
// unless the new gauge info gives a size. Choosing the current entry, or nothing, leaves the
// pending gauge null. The data manager's pointer owns the result, so the previous one is deleted
// first.
void CWndStyle::BuildPendingGauge()
{
    if (!g_pDataMgr)
        return;
    std::unique_ptr<GGauge::GDataRoot> root;
    if (m_pChosen && m_pChosen != m_pCurrentEntry) {
        int w = 160, h = 160;
        if (const CNewGaugeInfo* info = g_pDataMgr->m_pNewGaugeInfo) {
            w = info->m_width;
            h = info->m_height;
        }
        root.reset(m_pChosen->Create(w, h, m_pChosen->m_style));
    }
    delete g_pDataMgr->m_pPendingRoot;
    g_pDataMgr->m_pPendingRoot = root.release();
}

// Completes a choice at once instead of waiting for the worker's message. It acts only while a run
// that is to build a gauge has not reported yet. If the worker has not delivered the strip,
// FillStyleStrip draws the pictures itself.
void CWndStyle::FinishPendingGauge()
{
    if (m_bBusy || !m_bAwaitingFirst || !m_run || m_run->firstMessage != WM_PRESET_FIRST_READY)
        return;
    BusyScope busy(m_bBusy);
    // The worker's own message for this run is dropped when it arrives.
    m_bAwaitingFirst = false;
    FillStyleStrip(m_pChosen, m_run->TakeStrip());
    BuildPendingGauge();
}

LRESULT CWndStyle::OnTypeSelected(WPARAM wParam, LPARAM)
{
    auto* entry = reinterpret_cast<CAtomBase*>(wParam);
    // Only the grid's own items are presets of this page.
    if (entry == m_pChosen || !m_typeGrid.FindItem(UINT_PTR(entry)))
        return 0;
    if (m_bBusy) {
        PostMessage(WM_TYPE_SELECTED, wParam, 0);
        return 0;
    }
    BusyScope busy(m_bBusy);
    StopThumbnailWorker();
    if (!IsOpen())
        return 0;
    m_pChosen = entry;
    // Makes the new run report with WM_PRESET_FIRST_READY, whose handler builds the pending gauge
    // as well as the strip.
    m_bFirstPass = 0;
    StartThumbnailWorker();
    return 0;
}

LRESULT CWndStyle::OnSubTypeSelected(WPARAM wParam, LPARAM)
{
    const int style = int(wParam);
    if (!m_pChosen || style == m_pChosen->m_style)
        return 0;
    // A strip still showing the previous preset's styles (its successor's
    // first thumbnail has not arrived) offers nothing for the chosen one.
    if (m_pStripEntry != m_pChosen || style < 0 || style >= m_pChosen->m_styleCount)
        return 0;
    if (m_bBusy) {
        PostMessage(WM_SUBTYPE_SELECTED, wParam, 0);
        return 0;
    }
    BusyScope busy(m_bBusy);
    // Has to be read before the stop, which clears m_run; afterwards every run would look finished
    // and the remaining thumbnails would not be resumed.
    const bool unfinished = m_run && !m_run->complete;
    StopThumbnailWorker();
    if (!IsOpen())
        return 0;
    ApplyStyleToThumbnail(style);
    BuildPendingGauge();
    // The worker goes on with the thumbnails it had not done yet.
    if (unfinished)
        StartThumbnailWorker(true);
    return 0;
}

LRESULT CWndStyle::OnThumbReady(WPARAM, LPARAM lParam)
{
    if (m_run && m_run->serial == lParam)
        TakeThumbnails(*m_run);
    return 0;
}

// Second half of a choice in the grid, reached when the worker has drawn the chosen preset.
// Posting again while busy keeps the serial, so the checks above decide anew whether the run still
// counts.
LRESULT CWndStyle::OnFirstReady(WPARAM wParam, LPARAM lParam)
{
    if (!m_run || m_run->serial != lParam || !m_bAwaitingFirst)
        return 0;
    if (m_bBusy) {
        PostMessage(WM_PRESET_FIRST_READY, wParam, lParam);
        return 0;
    }
    BusyScope busy(m_bBusy);
    m_bAwaitingFirst = false;
    TakeThumbnails(*m_run);
    FillStyleStrip(reinterpret_cast<CAtomBase*>(wParam), m_run->TakeStrip());
    BuildPendingGauge();
    return 0;
}

// Same path as OnFirstReady but without BuildPendingGauge, so showing the library does not replace
// a pending gauge.
LRESULT CWndStyle::OnFirstReadyNoLoad(WPARAM wParam, LPARAM lParam)
{
    if (!m_run || m_run->serial != lParam || !m_bAwaitingFirst)
        return 0;
    if (m_bBusy) {
        PostMessage(WM_PRESET_FIRST_READY_NOLOAD, wParam, lParam);
        return 0;
    }
    BusyScope busy(m_bBusy);
    m_bAwaitingFirst = false;
    TakeThumbnails(*m_run);
    FillStyleStrip(reinterpret_cast<CAtomBase*>(wParam), m_run->TakeStrip());
    return 0;
}

LRESULT CWndStyle::OnPresetRepaint(WPARAM, LPARAM lParam)
{
    if (m_run && m_run->serial == lParam)
        TakeThumbnails(*m_run);
    // Done for messages of ended runs too, which also brings up pictures that StopThumbnailWorker
    // took over without repainting.
    if (m_typeGrid.m_hWnd)
        m_typeGrid.Invalidate(TRUE);
    return 0;
}

// Installs the maker through which the host creates this page; the host owns each page it gets, so
// this must run before the host asks for one.
void RegisterStylePage()
{
    GetHostPageMakers().makeStyle = [] { return std::unique_ptr<IStylePage>(new CWndStyle); };
}
