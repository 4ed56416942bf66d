#include "rendering/ThreadHolder.h"

#include <utility>

ThreadData::~ThreadData() = default;

CThreadContext::CThreadContext(bool withRunEvent) : m_evStop(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (withRunEvent)
        m_evRun = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CThreadContext::~CThreadContext()
{
    if (m_evRun)
        CloseHandle(m_evRun);
    if (m_evStop)
        CloseHandle(m_evStop);
}

bool CThreadContext::IsStopSignalled() const
{
    return WaitForSingleObject(StopEvent(), 0) == WAIT_OBJECT_0;
}

DWORD CThreadContext::WaitStopOrRun(DWORD milliseconds) const
{
    if (!m_evRun)
        return WaitForSingleObject(StopEvent(), milliseconds);
    const HANDLE events[2] = {StopEvent(), RunEvent()};
    return WaitForMultipleObjects(2, events, FALSE, milliseconds);
}

CThreadHolder::CThreadHolder() : CThreadHolder(false) {}

CThreadHolder::CThreadHolder(bool withRunEvent)
    : m_context(std::make_shared<CThreadContext>(withRunEvent)), m_withRunEvent(withRunEvent)
{
}

CThreadHolder::~CThreadHolder()
{
    Stop();
    if (m_bOwns && m_pObject) {
        delete m_pObject;
        m_pObject = nullptr;
    }
    // The owner frees unowned data right after this; a detached worker that
    // may still read it must have returned first.
    for (const Detached& d : m_detached) {
        WaitForSingleObject(d.thread, INFINITE);
        CloseHandle(d.thread);
    }
}

DWORD WINAPI CThreadHolder::Trampoline(LPVOID parameter)
{
    // The thread's own reference to the context, released when the routine
    // returns (and before the thread's handle becomes signalled).
    std::unique_ptr<std::shared_ptr<CThreadContext>> hold(static_cast<std::shared_ptr<CThreadContext>*>(parameter));
    CThreadContext* context = hold->get();
    const DWORD code = context->m_proc(context);
    hold.reset();
    return code;
}

BOOL CThreadHolder::Start(LPTHREAD_START_ROUTINE proc, ThreadData* object, BOOL owns)
{
    Stop();
    m_pObject = object;
    m_bOwns = owns ? 1 : 0;
    if (!proc)
        return FALSE;

    m_context->m_pObject = object;
    m_context->m_proc = proc;
    ResetEvent(m_context->m_evStop);
    if (m_context->m_evRun)
        SetEvent(m_context->m_evRun);

    auto* reference = new std::shared_ptr<CThreadContext>(m_context);
    m_hThread = CreateThread(nullptr, 0, &CThreadHolder::Trampoline, reference, 0, nullptr);
    if (!m_hThread) {
        delete reference;
        return FALSE;
    }
    return TRUE;
}

void CThreadHolder::Stop()
{
    // Forget detached workers that have returned since.
    std::erase_if(m_detached, [](const Detached& d) {
        if (WaitForSingleObject(d.thread, 0) != WAIT_OBJECT_0)
            return false;
        CloseHandle(d.thread);
        return true;
    });

    if (!m_hThread)
        return;
    SetEvent(m_context->m_evStop);

    bool ended = false;
    for (int round = 0; round < kStopWaitRounds && !ended; ++round)
        ended = WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_OBJECT_0;

    if (ended) {
        CloseHandle(m_hThread);
    } else {
        // Detach. The worker keeps the old context (its events stay valid and
        // its stop event stays signalled); the holder continues with new ones.
        if (m_bOwns && m_pObject) {
            m_context->m_detachedObject.reset(m_pObject);
            m_pObject = nullptr;
            CloseHandle(m_hThread);
        } else if (m_pObject) {
            m_detached.push_back({m_hThread});
        } else {
            CloseHandle(m_hThread);
        }
        m_context = std::make_shared<CThreadContext>(m_withRunEvent);
        SetEvent(m_context->m_evStop); // stays signalled until the next start
    }
    m_hThread = nullptr;

    if (m_bOwns && m_pObject) {
        delete m_pObject;
        m_pObject = nullptr;
    }
}

CThreadHolderEx::CThreadHolderEx() : CThreadHolder(true) {}
