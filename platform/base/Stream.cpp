#include "platform/base/Stream.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// Every live block is known by its handle, so that a stale, foreign or twice
// freed handle is refused instead of touching memory that is not a block.
// A fixed block's handle is its address, as on the platform; a moveable
// block gets a handle of its own and may move when a stream grows it.
struct Block {
    unsigned char* data = nullptr;
    SIZE_T size = 0;     // the block's size as GlobalSize reports it
    SIZE_T capacity = 0; // bytes allocated (>= size, >= 1)
    bool moveable = false;
    int locks = 0;
};

struct BlockTable {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, Block> blocks;
};

// Immortal: blocks may be freed by statics' destructors.
BlockTable& Table()
{
    static BlockTable* table = new BlockTable;
    return *table;
}

// Distinct addresses to serve as the handles of moveable blocks.
HGLOBAL NewMoveableHandle() { return static_cast<HGLOBAL>(std::malloc(1)); }

// Grows a block to hold `needed` bytes (the caller holds the lock). Fixed
// blocks never move, so they cannot grow.
bool Reserve(Block& block, SIZE_T needed)
{
    if (needed <= block.capacity)
        return true;
    if (!block.moveable || block.locks > 0)
        return false;
    SIZE_T capacity = block.capacity < 64 ? 64 : block.capacity;
    while (capacity < needed) {
        if (capacity > std::numeric_limits<SIZE_T>::max() / 2) {
            capacity = needed;
            break;
        }
        capacity *= 2;
    }
    auto* data = static_cast<unsigned char*>(std::realloc(block.data, capacity));
    if (!data)
        return false;
    std::memset(data + block.capacity, 0, capacity - block.capacity);
    block.data = data;
    block.capacity = capacity;
    return true;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (bytes > static_cast<SIZE_T>(std::numeric_limits<LONG>::max()) * 8)
        return nullptr; // absurd sizes fail as allocation failures do
    const SIZE_T capacity = bytes ? bytes : 1;
    // Zeroed always: a block never exposes stale heap bytes.
    auto* data = static_cast<unsigned char*>(std::calloc(capacity, 1));
    if (!data)
        return nullptr;
    Block block;
    block.data = data;
    block.size = bytes;
    block.capacity = capacity;
    block.moveable = (flags & GMEM_MOVEABLE) != 0;
    HGLOBAL handle = data;
    if (block.moveable) {
        handle = NewMoveableHandle();
        if (!handle) {
            std::free(data);
            return nullptr;
        }
    }
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.blocks.emplace(handle, block);
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.blocks.find(handle);
    if (it == table.blocks.end())
        return nullptr;
    if (it->second.moveable)
        ++it->second.locks;
    return it->second.data;
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.blocks.find(handle);
    if (it == table.blocks.end() || !it->second.moveable || it->second.locks == 0)
        return FALSE;
    return --it->second.locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle)
{
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.blocks.find(handle);
    return it == table.blocks.end() ? 0 : it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    if (!handle)
        return nullptr;
    BlockTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = table.blocks.find(handle);
    if (it == table.blocks.end())
        return handle; // unknown or already freed: fail, touch nothing
    std::free(it->second.data);
    if (it->second.moveable)
        std::free(handle);
    table.blocks.erase(it);
    return nullptr;
}

namespace {

// The memory stream. Every access goes through the block table by handle,
// so a block freed behind the stream's back makes calls fail, not crash.
class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL block, bool deleteOnRelease) : m_block(block), m_deleteOnRelease(deleteOnRelease) {}

    ULONG AddRef() override { return ++m_refs; }

    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0) {
            if (m_deleteOnRelease)
                GlobalFree(m_block);
            delete this;
        }
        return left;
    }

    HRESULT Read(void* buffer, ULONG bytes, ULONG* read) override
    {
        if (read)
            *read = 0;
        if (!buffer && bytes)
            return STG_E_INVALIDPOINTER;
        BlockTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.blocks.find(m_block);
        if (it == table.blocks.end())
            return E_FAIL;
        const Block& block = it->second;
        ULONG n = 0;
        if (m_position < block.size) {
            const ULONGLONG available = block.size - m_position;
            n = available < bytes ? static_cast<ULONG>(available) : bytes;
            std::memcpy(buffer, block.data + m_position, n);
            m_position += n;
        }
        if (read)
            *read = n;
        return S_OK;
    }

    HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) override
    {
        if (written)
            *written = 0;
        if (!buffer && bytes)
            return STG_E_INVALIDPOINTER;
        if (bytes == 0)
            return S_OK;
        BlockTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.blocks.find(m_block);
        if (it == table.blocks.end())
            return E_FAIL;
        Block& block = it->second;
        if (m_position > std::numeric_limits<SIZE_T>::max() - bytes)
            return STG_E_MEDIUMFULL;
        const SIZE_T end = static_cast<SIZE_T>(m_position) + bytes;
        if (!Reserve(block, end))
            return block.moveable ? E_OUTOFMEMORY : STG_E_MEDIUMFULL;
        if (m_position > block.size) // a gap left by seeking past the end reads as zeros
            std::memset(block.data + block.size, 0, static_cast<SIZE_T>(m_position) - block.size);
        std::memcpy(block.data + m_position, buffer, bytes);
        m_position = end;
        if (end > block.size)
            block.size = end;
        if (written)
            *written = bytes;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        BlockTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.blocks.find(m_block);
        if (it == table.blocks.end())
            return E_FAIL;
        LONGLONG base;
        switch (origin) {
        case STREAM_SEEK_SET:
            base = 0;
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<LONGLONG>(m_position);
            break;
        case STREAM_SEEK_END:
            base = static_cast<LONGLONG>(it->second.size);
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        LONGLONG target;
        if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0)
            return STG_E_INVALIDFUNCTION;
        m_position = static_cast<ULONGLONG>(target);
        if (newPosition)
            newPosition->QuadPart = m_position;
        return S_OK;
    }

    HRESULT Stat(STATSTG* stat, DWORD /*flags*/) override
    {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        BlockTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto it = table.blocks.find(m_block);
        if (it == table.blocks.end())
            return E_FAIL;
        *stat = STATSTG{};
        stat->cbSize.QuadPart = it->second.size;
        return S_OK;
    }

    HGLOBAL Handle() const { return m_block; }

private:
    ~HGlobalStream() override = default;

    std::atomic<ULONG> m_refs{1};
    HGLOBAL m_block;
    bool m_deleteOnRelease;
    ULONGLONG m_position = 0;
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    if (block) {
        BlockTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        if (table.blocks.find(block) == table.blocks.end())
            return E_INVALIDARG;
    }
    const bool ownBlock = block == nullptr;
    if (ownBlock) {
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!block)
            return E_OUTOFMEMORY;
    }
    auto* created = new (std::nothrow) HGlobalStream(block, deleteOnRelease != FALSE);
    if (!created) {
        if (ownBlock)
            GlobalFree(block);
        return E_OUTOFMEMORY;
    }
    *stream = created;
    return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block)
{
    if (!block)
        return E_INVALIDARG;
    *block = nullptr;
    auto* ours = dynamic_cast<HGlobalStream*>(stream);
    if (!ours)
        return E_INVALIDARG;
    *block = ours->Handle();
    return S_OK;
}
