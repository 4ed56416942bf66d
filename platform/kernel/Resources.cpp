/*
 * Keeps a process-wide index from (type, id) to byte ranges that callers own, and answers
 * Windows-style resource lookups from it. Requests are first normalised to a key, so an integer
 * type and its "#n" spelling meet in the same row. Every path that takes the store's mutex loads
 * the built-in table before touching the index, so later registrations and removals act on top of
 * it. The handle found is the row's address; size and data are then read from it without the lock,
 * which works because a stored row is never modified.
 */
#include "platform/kernel/Resources.h"

#include "platform/base/TextConvert.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// A resource type: an integer type, or a name kept ASCII-upper-cased.
struct TypeKey {
    // Zero marks a named type. MakeTypeKey refuses integer type 0, so named and integer types
    // cannot collide.
    unsigned id = 0;
    std::wstring name;
    bool operator<(const TypeKey& o) const { return id != o.id ? id < o.id : name < o.name; }
};

struct Key {
    TypeKey type;
    unsigned id;
    bool operator<(const Key& o) const
    {
        if (type < o.type)
            return true;
        if (o.type < type)
            return false;
        return id < o.id;
    }
};

// One stored resource. Its address is the HRSRC handed out, so rows are
// never destroyed: a replaced or removed row stays in `storage`, detached
// from the index, and handles found earlier keep working.
struct Row {
    const unsigned char* data;
    size_t size;
};

struct Store {
    std::mutex mutex;
    std::map<Key, Row*> rows;
    std::deque<Row> storage; // stable addresses
    bool embeddedLoaded = false;
};

// Parses "#123" into 123; anything else is not a number.
bool ParseNumber(std::wstring_view text, unsigned& value)
{
    // At most six digits pass, so the sum below cannot overflow. "#65535" gives 65535, while
    // "#65536" reaches the final range check and fails with value already overwritten.
    if (text.size() < 2 || text[0] != L'#' || text.size() > 7)
        return false;
    value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        value = value * 10 + static_cast<unsigned>(text[i] - L'0');
    }
    return value >= 1 && value <= 0xFFFF;
}

bool MakeTypeKey(LPCWSTR type, TypeKey& key)
{
    if (!type)
        return false;
    if (IS_INTRESOURCE(type)) {
        // The integer branches leave key.name alone, so callers must pass a fresh key: a leftover
        // name would make equal ids compare as different types.
        key.id = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(type));
        return key.id != 0;
    }
    const std::wstring_view text(type);
    if (text.empty())
        return false;
    unsigned number;
    // Text that fails to parse is still a valid type name: "#70000" becomes a named type with id
    // 0.
    if (ParseNumber(text, number)) {
        key.id = number;
        return true;
    }
    key.id = 0;
    key.name.clear();
    for (wchar_t c : text)
        key.name += veltrano::text::AsciiUpper(c);
    return true;
}

bool MakeNameId(LPCWSTR name, unsigned& id)
{
    if (!name)
        return false;
    if (IS_INTRESOURCE(name)) {
        id = static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name));
        return id != 0;
    }
    // Unlike types, resource names have no text form other than "#n"; L"LOGO" is refused.
    return ParseNumber(name, id);
}

void Insert(Store& store, const Key& key, const unsigned char* data, size_t size)
{
    store.storage.push_back(Row{data, size});
    // Replacing a key only redirects the index, so each replacement leaves one more row in storage
    // for good.
    store.rows[key] = &store.storage.back();
}

void LoadEmbedded(Store& store)
{
    if (store.embeddedLoaded)
        return;
    // Set before reading, so the table is loaded at most once and a built-in row that was
    // unregistered does not come back.
    store.embeddedLoaded = true;
    if (!veltrano_embedded_resources)
        return;
    size_t count = 0;
    const veltrano::resources::Entry* entries = veltrano_embedded_resources(&count);
    for (size_t i = 0; entries && i < count; ++i) {
        const auto& e = entries[i];
        TypeKey type;
        // The separate upper bound rejects an oversized typeId whatever the macro makes of it.
        const bool typed = e.typeName ? MakeTypeKey(e.typeName, type)
                                      : MakeTypeKey(MAKEINTRESOURCEW(e.typeId), type) && e.typeId <= 0xFFFF;
        if (!typed || e.id < 1 || e.id > 0xFFFF || (!e.data && e.size))
            continue;
        const Key key{type, e.id};
        // Rows registered at run time take precedence over the built-in table.
        if (store.rows.find(key) == store.rows.end())
            Insert(store, key, e.data, e.size);
    }
}

// Immortal and filled on first use: lookups may happen during static
// initialisation and after other statics are gone.
Store& TheStore()
{
    static Store* store = new Store;
    return *store;
}

// A recognisable, never dereferenced address for the one module.
char g_moduleTag;

} // namespace

HMODULE GetModuleHandleW(LPCWSTR /*moduleName*/) { return reinterpret_cast<HMODULE>(&g_moduleTag); }

HRSRC FindResourceW(HMODULE /*module*/, LPCWSTR name, LPCWSTR type)
{
    TypeKey typeKey;
    unsigned id;
    if (!MakeTypeKey(type, typeKey) || !MakeNameId(name, id))
        return nullptr;
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    LoadEmbedded(store);
    const auto it = store.rows.find(Key{typeKey, id});
    return it == store.rows.end() ? nullptr : reinterpret_cast<HRSRC>(it->second);
}

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource)
{
    if (!resource)
        return 0;
    const auto* row = reinterpret_cast<const Row*>(resource);
    // A size beyond 32 bits reports 0 instead of being cut: 0x100000010 would otherwise read as
    // 16.
    return row->size > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(row->size);
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource)
{
    if (!resource)
        return nullptr;
    const auto* row = reinterpret_cast<const Row*>(resource);
    // A row registered with null data and size 0 yields NULL here, although its handle is valid.
    return const_cast<unsigned char*>(row->data);
}

LPVOID LockResource(HGLOBAL resourceData) { return resourceData; }

BOOL FreeResource(HGLOBAL /*resourceData*/) { return FALSE; }

namespace veltrano::resources {

bool RegisterResource(LPCWSTR type, unsigned id, const void* data, size_t size)
{
    TypeKey typeKey;
    if (!MakeTypeKey(type, typeKey) || id < 1 || id > 0xFFFF || (!data && size))
        return false;
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    LoadEmbedded(store);
    Insert(store, Key{typeKey, id}, static_cast<const unsigned char*>(data), size);
    return true;
}

size_t RegisterTable(const Entry* entries, size_t count)
{
    size_t accepted = 0;
    for (size_t i = 0; entries && i < count; ++i) {
        const Entry& e = entries[i];
        const LPCWSTR type = e.typeName ? e.typeName
                                        : (e.typeId >= 1 && e.typeId <= 0xFFFF ? MAKEINTRESOURCEW(e.typeId) : nullptr);
        // The lock is taken per row, so other threads may see a partly registered table. A refused
        // row does not stop the rest, and for duplicate keys the last one wins, with each counted.
        if (RegisterResource(type, e.id, e.data, e.size))
            ++accepted;
    }
    return accepted;
}

bool UnregisterResource(LPCWSTR type, unsigned id)
{
    TypeKey typeKey;
    if (!MakeTypeKey(type, typeKey))
        return false;
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    LoadEmbedded(store);
    return store.rows.erase(Key{typeKey, id}) > 0; // the row itself stays alive
}

} // namespace veltrano::resources
