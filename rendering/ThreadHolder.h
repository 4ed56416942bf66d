#pragma once
// Worker-thread holders: one worker thread, the event that tells it to stop
// (and, for CThreadHolderEx, the event that tells it there is work), and the
// data record handed to it.
//
// A worker is never killed. Stop signals the stop event and waits for the
// thread in 200 waits of 10 ms; a worker that has still not returned is
// detached and left to finish on its own. So that nothing is freed under a
// detached worker, the worker does not receive the holder itself: it receives
// a CThreadContext, a heap record shared between the holder and the thread
// that holds the events and the data pointer. The thread keeps its reference
// until its routine returns, so the context (and, when the holder owns the
// data, the data too) outlives the holder for as long as the worker runs.
// After a detach the holder takes a fresh context with new events, so that
// restarting it can never reset the stop signal the old worker still needs.
//
// Data the holder does not own (every starter of the program keeps its record
// inside its own window) cannot be kept alive by the holder; instead the
// holder's destructor waits for any worker it detached that may still read
// such data, serving the thread's wait pump while it waits.

#include "platform/kernel/Kernel.h"

#include <cstdint>
#include <memory>
#include <vector>

// The polymorphic base of the data handed to a worker thread. Workers derive
// their records from it; a holder that owns one deletes it through the base.
class ThreadData {
public:
    ThreadData() = default;
    explicit ThreadData(void* owner) : m_pOwner(owner) {}
    virtual ~ThreadData();

    // The object the worker serves (untyped; null by default).
    void* m_pOwner = nullptr;
};

// What a worker sees of its holder: its parameter. It stays valid until the
// worker's routine returns, whatever happens to the holder.
class CThreadContext {
public:
    explicit CThreadContext(bool withRunEvent);
    ~CThreadContext();
    CThreadContext(const CThreadContext&) = delete;
    CThreadContext& operator=(const CThreadContext&) = delete;

    ThreadData* GetObject() const { return m_pObject; }
    HANDLE StopEvent() const { return m_evStop; }
    // Null for a plain holder's worker.
    HANDLE RunEvent() const { return m_evRun; }

    // Polls the stop event (zero time-out).
    bool IsStopSignalled() const;
    // Blocks on {stop, run}, stop first: WAIT_OBJECT_0 for stop (also when
    // both are set), WAIT_OBJECT_0 + 1 for run, WAIT_TIMEOUT or WAIT_FAILED.
    // A plain holder's worker waits on the stop event alone.
    DWORD WaitStopOrRun(DWORD milliseconds) const;

private:
    friend class CThreadHolder;
    friend class CThreadHolderEx;

    // Manual-reset kernel events, clear when made; the destructor closes the
    // run event before the stop event.
    HANDLE m_evStop = nullptr;
    HANDLE m_evRun = nullptr;
    ThreadData* m_pObject = nullptr;
    LPTHREAD_START_ROUTINE m_proc = nullptr;
    // Owned data of a detached worker, freed when the worker lets go.
    std::unique_ptr<ThreadData> m_detachedObject;
};

class CThreadHolder {
public:
    CThreadHolder();
    CThreadHolder(const CThreadHolder&) = delete;
    CThreadHolder& operator=(const CThreadHolder&) = delete;
    virtual ~CThreadHolder();

    // The start protocol: stops any previous worker, takes the data and the
    // owns flag, resets the stop event (and sets the run event of a
    // CThreadHolderEx, so the worker starts on its first work at once), then
    // creates the thread running proc with this holder's CThreadContext as
    // its parameter. FALSE when the thread could not be created; the holder
    // is then idle with a null thread.
    BOOL Start(LPTHREAD_START_ROUTINE proc, ThreadData* object, BOOL owns = FALSE);

    // Stops the worker if one runs: signals the stop event and waits up to
    // 200 x 10 ms (a failing wait counts as a time-out). A worker that ended
    // is closed and an owned record deleted; one that did not is detached
    // (see above). The holder is idle afterwards; the stop event stays
    // signalled until the next Start. Call it on the owning thread.
    void Stop();

    // The current worker's events, for the starter and the producers of work.
    HANDLE StopEvent() const { return m_context->m_evStop; }

    static constexpr int kStopWaitMs = 10;
    static constexpr int kStopWaitRounds = 200;

    ThreadData* m_pObject = nullptr;
    HANDLE m_hThread = nullptr;
    int32_t m_bOwns = 0;

protected:
    explicit CThreadHolder(bool withRunEvent);
    std::shared_ptr<CThreadContext> m_context;

private:
    static DWORD WINAPI Trampoline(LPVOID parameter);

    struct Detached {
        HANDLE thread; // still open; closed once the worker has returned
    };
    // Detached workers that may still read data this holder does not own.
    std::vector<Detached> m_detached;
    bool m_withRunEvent;
};

// A holder whose worker sleeps until it has work: the producers set the run
// event, the worker blocks on {stop, run} and resets run when it takes work.
class CThreadHolderEx : public CThreadHolder {
public:
    CThreadHolderEx();
    HANDLE RunEvent() const { return m_context->m_evRun; }
};
