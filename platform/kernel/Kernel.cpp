#include "platform/kernel/Kernel.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <malloc.h>

namespace {

using veltrano::clock::Changed;
using veltrano::clock::Generation;
using veltrano::clock::IsManualClock;
using veltrano::clock::NowMs;

// Every kernel object's state is guarded by the clock's mutex, and every state
// change notifies the clock's condition. A waiter therefore sees events,
// thread ends and clock advances through one condition, and no wake-up can be
// lost between its check and its block.
std::mutex& KernelMutex() { return veltrano::clock::Mutex(); }

struct KernelObject {
    virtual ~KernelObject() = default;
    virtual bool Signalled() const = 0;
    // Called when a wait is satisfied by this object (auto-reset clears).
    virtual void Acquire() {}
};

struct EventObject final : KernelObject {
    EventObject(bool manual, bool state) : manualReset(manual), signalled(state) {}
    bool Signalled() const override { return signalled; }
    void Acquire() override
    {
        if (!manualReset)
            signalled = false;
    }
    const bool manualReset;
    bool signalled;
};

struct ThreadObject final : KernelObject {
    bool Signalled() const override { return finished; }
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
};

// The handle table. Immortal: detached workers may still end (and touch their
// thread object) while the program's statics are destroyed.
struct HandleTable {
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    uintptr_t next = 0x1000;
    // Per-thread count of WakeThreadWait calls, read by pumping waiters.
    std::unordered_map<DWORD, uint64_t> wakes;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

// Caller holds KernelMutex().
HANDLE Insert(std::shared_ptr<KernelObject> object)
{
    HandleTable& t = Table();
    const uintptr_t value = t.next;
    t.next += 4;
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

// Caller holds KernelMutex().
std::shared_ptr<KernelObject> Find(HANDLE handle)
{
    if (!handle)
        return nullptr;
    HandleTable& t = Table();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

template <class T>
T* FindAs(HANDLE handle)
{
    auto object = Find(handle);
    return dynamic_cast<T*>(object.get()); // the table keeps it alive
}

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;
thread_local WaitPump t_pump = nullptr;

uint64_t WakeCount(DWORD id)
{
    auto& wakes = Table().wakes;
    auto it = wakes.find(id);
    return it == wakes.end() ? 0 : it->second;
}

// The one wait loop behind WaitForSingleObject, WaitForMultipleObjects and
// Sleep (which waits on no object). Returns the index of the satisfying object
// (0 for waitAll), -1 on time-out.
long WaitCore(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll, DWORD milliseconds)
{
    const bool infinite = milliseconds == INFINITE;
    const uint64_t deadline = infinite ? 0 : NowMs() + milliseconds;
    const WaitPump pump = milliseconds == 0 ? nullptr : t_pump;
    const DWORD self = GetCurrentThreadId();

    // The index that would satisfy the wait now (0 for waitAll), or -1.
    auto ready = [&]() -> long {
        if (objects.empty())
            return -1;
        if (waitAll) {
            for (const auto& o : objects)
                if (!o->Signalled())
                    return -1;
            return 0;
        }
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->Signalled())
                return static_cast<long>(i);
        return -1;
    };
    auto satisfied = [&]() -> long {
        const long index = ready();
        if (index >= 0) {
            if (waitAll)
                for (const auto& o : objects)
                    o->Acquire();
            else
                objects[static_cast<size_t>(index)]->Acquire();
        }
        return index;
    };

    std::unique_lock<std::mutex> lock(KernelMutex());
    // Wakes counted before the pump last ran; one arriving while it runs ends
    // the next slice at once.
    uint64_t seenWakes = pump ? WakeCount(self) : 0;
    for (;;) {
        const long index = satisfied();
        if (index >= 0)
            return index;
        const uint64_t now = NowMs();
        if (!infinite && now >= deadline)
            return -1;

        const uint64_t generation = Generation();
        auto woken = [&] {
            return ready() >= 0 || Generation() != generation || (pump && WakeCount(self) != seenWakes);
        };

        // How long this slice may block in real time. On the manual clock time
        // moves only by an advance, which bumps the generation and wakes us, so
        // only a pump needs a real bound there.
        uint64_t sliceMs = UINT64_MAX;
        if (!infinite && !IsManualClock())
            sliceMs = deadline - now;
        if (pump && sliceMs > kWaitPumpSliceMs)
            sliceMs = kWaitPumpSliceMs;

        if (sliceMs == UINT64_MAX)
            Changed().wait(lock, woken);
        else
            Changed().wait_for(lock, std::chrono::milliseconds(sliceMs), woken);

        if (pump) {
            seenWakes = WakeCount(self);
            lock.unlock();
            pump();
            lock.lock();
        }
    }
}

void NotifyChanged() { Changed().notify_all(); }

} // namespace

// --- threads ---------------------------------------------------------------

void LimitAllocatorArenas()
{
    // One arena for every thread: with the thread caches in front of it the
    // workers seldom wait for it, and memory one thread frees serves all.
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_ARENA_MAX, 1); });
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    DWORD* threadId)
{
    LimitAllocatorArenas();
    if (!start || (flags & CREATE_SUSPENDED))
        return nullptr;
    auto object = std::make_shared<ThreadObject>();
    const DWORD id = g_nextThreadId.fetch_add(1);
    HANDLE handle;
    {
        std::lock_guard<std::mutex> lock(KernelMutex());
        handle = Insert(object);
    }
    try {
        std::thread([object, start, parameter, id] {
            t_threadId = id;
            const DWORD code = start(parameter);
            // What the worker freed goes back to the system now rather than
            // staying held in its arena until some later thread reuses it.
            malloc_trim(0);
            {
                std::lock_guard<std::mutex> lock(KernelMutex());
                object->exitCode = code;
                object->finished = true;
                Table().wakes.erase(id);
            }
            NotifyChanged();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(KernelMutex());
        Table().objects.erase(reinterpret_cast<uintptr_t>(handle));
        return nullptr;
    }
    if (threadId)
        *threadId = id;
    return handle;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode)
{
    if (!exitCode)
        return FALSE;
    std::lock_guard<std::mutex> lock(KernelMutex());
    auto* object = FindAs<ThreadObject>(thread);
    if (!object)
        return FALSE;
    *exitCode = object->exitCode;
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    if (t_threadId == 0)
        t_threadId = g_nextThreadId.fetch_add(1);
    return t_threadId;
}

// --- events ----------------------------------------------------------------

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    if (name)
        return nullptr;
    std::lock_guard<std::mutex> lock(KernelMutex());
    return Insert(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event)
{
    {
        std::lock_guard<std::mutex> lock(KernelMutex());
        auto* object = FindAs<EventObject>(event);
        if (!object)
            return FALSE;
        object->signalled = true;
    }
    NotifyChanged();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    std::lock_guard<std::mutex> lock(KernelMutex());
    auto* object = FindAs<EventObject>(event);
    if (!object)
        return FALSE;
    object->signalled = false;
    return TRUE;
}

// --- waits -----------------------------------------------------------------

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles)
        return WAIT_FAILED;
    std::vector<std::shared_ptr<KernelObject>> objects;
    objects.reserve(count);
    {
        std::lock_guard<std::mutex> lock(KernelMutex());
        for (DWORD i = 0; i < count; ++i) {
            for (DWORD j = 0; j < i; ++j)
                if (handles[j] == handles[i])
                    return WAIT_FAILED;
            auto object = Find(handles[i]);
            if (!object)
                return WAIT_FAILED;
            objects.push_back(std::move(object));
        }
    }
    const long index = WaitCore(objects, waitAll != FALSE, milliseconds);
    return index < 0 ? WAIT_TIMEOUT : WAIT_OBJECT_0 + static_cast<DWORD>(index);
}

BOOL CloseHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> last; // released after the lock
    std::lock_guard<std::mutex> lock(KernelMutex());
    auto& objects = Table().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    if (!handle || it == objects.end())
        return FALSE;
    last = std::move(it->second);
    objects.erase(it);
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    WaitCore({}, false, milliseconds);
}

// --- the wait pump ---------------------------------------------------------

WaitPump SetThreadWaitPump(WaitPump pump)
{
    const WaitPump previous = t_pump;
    t_pump = pump;
    return previous;
}

void WakeThreadWait(DWORD threadId)
{
    {
        std::lock_guard<std::mutex> lock(KernelMutex());
        ++Table().wakes[threadId];
    }
    NotifyChanged();
}

// --- critical sections -----------------------------------------------------

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    if (section)
        section->lock = new std::recursive_mutex;
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    if (section && section->lock)
        static_cast<std::recursive_mutex*>(section->lock)->lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    if (section && section->lock)
        static_cast<std::recursive_mutex*>(section->lock)->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    if (!section)
        return;
    delete static_cast<std::recursive_mutex*>(section->lock);
    section->lock = nullptr;
}

// --- interlocked operations ------------------------------------------------

LONG InterlockedIncrement(LONG volatile* target)
{
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* target)
{
    return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
