#pragma once
// Global memory blocks and the COM memory stream over them, as the picture and
// archive code uses them: a stream made over a block frees that block exactly
// once, when its last reference is released.

#include "platform/base/WinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block); // NULL on success, as on the platform

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

struct ULARGE_INTEGER {
    ULONGLONG QuadPart;
};

struct STATSTG {
    ULARGE_INTEGER cbSize;
};
#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME 1

// Reference-counted byte stream. Only Release frees it.
class IStream {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT Read(void* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) = 0;
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;

protected:
    virtual ~IStream() = default;
};

// A stream over `block` (or over a new growable block when it is NULL). With
// deleteOnRelease the stream frees the block when its last reference goes.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
// The block a stream is built on (its current memory).
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
