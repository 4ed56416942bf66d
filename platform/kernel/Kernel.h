#pragma once
// Kernel objects of the layer: threads, events, waits, critical sections,
// Sleep and the interlocked operations.
//
// Handles index one process-wide table. Every handle value is issued once and
// never reused, so a handle that was closed (or never issued) stays invalid for
// good: waits on it return WAIT_FAILED and CloseHandle on it returns FALSE. An
// object lives until its last handle is closed and nothing waits on it; a
// thread object also lives until its thread has returned.
//
// Waits and Sleep read the layer's clock (Clock.h): on the manual clock they
// end only when a test advances time far enough, on the real clock they block
// on a condition with a real timeout and never spin.

#include "platform/base/WinTypes.h"
#include "platform/kernel/Clock.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define STILL_ACTIVE 0x00000103u
#define MAXIMUM_WAIT_OBJECTS 64
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define CREATE_SUSPENDED 0x00000004u

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

// --- threads ---------------------------------------------------------------

// Starts `start(parameter)` at once on a new thread. The returned handle
// becomes signalled when the routine returns; its return value is the exit
// code. Security and stack size are accepted and ignored; CREATE_SUSPENDED is
// not supported and fails, as does a null routine (NULL is returned).
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, DWORD* threadId);
// Caps the C allocator's per-thread arenas for the whole process (once; later
// calls do nothing). CreateThread calls it before the first worker starts,
// and the backend at start-up. Workers come and go with every preview and
// page switch, and with an arena of their own each the memory they freed stays
// held, so a long session's footprint kept growing; with one shared arena it
// is reused, and each worker's end hands the free memory back to the system.
void LimitAllocatorArenas();
// STILL_ACTIVE while the thread runs, then its routine's return value.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
// A small nonzero number per thread, stable for the thread's lifetime and
// never given to another thread.
DWORD GetCurrentThreadId();

// There is deliberately no TerminateThread: a thread cannot be killed safely
// here (it may hold a lock or be inside the allocator). Workers stop
// cooperatively; see ThreadHolder.h.

// --- events ----------------------------------------------------------------

// A manual-reset event stays signalled until ResetEvent; an auto-reset event
// releases one waiter and clears itself. Names are not supported: a named
// event fails (NULL), so that no caller silently gets a private object where
// it expected a shared one.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCWSTR name);
#define CreateEvent CreateEventW
// May be called from any thread. FALSE for a handle that is not an event.
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// --- waits -----------------------------------------------------------------

// WAIT_OBJECT_0 when the object is signalled (an auto-reset event is then
// cleared), WAIT_TIMEOUT when `milliseconds` pass first (0 polls), WAIT_FAILED
// for a null, closed or unknown handle. INFINITE waits without a time-out.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// waitAll FALSE: WAIT_OBJECT_0 + the lowest index among the signalled objects,
// so that an object listed first wins when several are signalled together.
// waitAll TRUE: WAIT_OBJECT_0 once all are signalled at the same moment; auto-
// reset events are cleared together. WAIT_FAILED when count is 0 or above
// MAXIMUM_WAIT_OBJECTS, the array is null, any handle is invalid, or a handle
// appears twice.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Closes a handle once. FALSE for a null, closed or unknown handle.
BOOL CloseHandle(HANDLE handle);

// Sleeps on the layer clock. Sleep(0) yields. A thread that installed a wait
// pump keeps serving it while it sleeps.
void Sleep(DWORD milliseconds);

// --- the wait pump ---------------------------------------------------------

// A thread that must keep answering while it waits (the user-interface thread
// serving messages that workers send it) installs a pump for itself. Every
// wait of that thread other than a zero-time-out poll then runs in slices of at
// most kWaitPumpSliceMs, and calls the pump on the waiting thread between
// slices, outside every kernel lock. The pump may run any code, including
// further waits. WakeThreadWait(id) ends the current slice of that thread at
// once, so a cross-thread send is served without waiting for the slice to run
// out. Installing nullptr removes the pump. Returns the pump it replaces.
using WaitPump = void (*)();
WaitPump SetThreadWaitPump(WaitPump pump);
void WakeThreadWait(DWORD threadId);
inline constexpr DWORD kWaitPumpSliceMs = 10;

// --- critical sections -----------------------------------------------------

// Recursive: the owning thread may enter again; each Enter needs its Leave.
// Enter and Leave on a section that was never initialised (or was deleted) do
// nothing.
struct CRITICAL_SECTION {
    void* lock = nullptr;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// --- interlocked operations (sequentially consistent) ----------------------

LONG InterlockedIncrement(LONG volatile* target);                       // the new value
LONG InterlockedDecrement(LONG volatile* target);                       // the new value
LONG InterlockedExchange(LONG volatile* target, LONG value);            // the old value
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand); // the old value
