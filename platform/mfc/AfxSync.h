#pragma once
// The framework's synchronisation objects over the kernel layer.

#include "platform/kernel/Kernel.h"

// Owns one kernel handle, closed on destruction.
class CSyncObject {
public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual ~CSyncObject();

    // Waits for the object; TRUE when it was signalled within the time-out.
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;

    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject = nullptr;
};

// An event. As in the framework, the first argument is the initial state and
// the second selects manual reset: CEvent(FALSE, TRUE) is manual reset and
// initially clear. A name makes creation fail (m_hObject stays null), since
// the kernel layer has no named objects.
class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCWSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES security = nullptr);

    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL Unlock() override { return TRUE; }
};

// A recursive lock with no kernel handle (m_hObject stays null).
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;

    BOOL Lock() { return Lock(INFINITE); }
    // Only an unbounded lock is possible; any time-out is treated as INFINITE.
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override;

    CRITICAL_SECTION m_sect;
};

// Scoped lock on a sync object: unlocks on destruction when still locked.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock();

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    BOOL m_locked = FALSE;
};
