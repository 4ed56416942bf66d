#pragma once
// The module's resources. PNG artwork is embedded into every executable at
// build time (cmake/resources.cmake) and found by (type, id); other tables
// (dialog templates, icons, strings) register themselves through
// RegisterResource. Resource bytes are read-only and live as long as the
// process. Every lookup that misses returns NULL.

#include "platform/base/WinTypes.h"

#include <cstddef>

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// The executable's module. Any name (or NULL) gives the one module there is.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
#define GetModuleHandle GetModuleHandleW

// `name` is an integer id (MAKEINTRESOURCE) or "#<id>"; `type` is an integer
// type (RT_DIALOG, ...) or a string type such as L"PNG" (compared without
// ASCII case, as on the platform) or "#<n>". A NULL module means this module.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
#define FindResource FindResourceW
DWORD SizeofResource(HMODULE module, HRSRC resource);     // 0 for NULL
HGLOBAL LoadResource(HMODULE module, HRSRC resource);     // NULL for NULL
LPVOID LockResource(HGLOBAL resourceData);                // the bytes (read-only)
BOOL FreeResource(HGLOBAL resourceData);                  // no-op; FALSE

namespace veltrano::resources {

// One row of an embedded table. `typeName` is set for string types (L"PNG"),
// otherwise `typeId` holds the integer type.
struct Entry {
    const wchar_t* typeName;
    unsigned typeId;
    unsigned id;
    const unsigned char* data;
    size_t size;
};

// Adds (or replaces) a resource. The bytes are not copied: they must outlive
// every use (static data). `type` as for FindResourceW. Returns false for an
// id outside 1..65535, a null type or null data with a non-zero size.
bool RegisterResource(LPCWSTR type, unsigned id, const void* data, size_t size);
// Registers `count` rows of a table; returns how many were accepted.
size_t RegisterTable(const Entry* entries, size_t count);
// Removes a resource again (for tests that register their own rows).
bool UnregisterResource(LPCWSTR type, unsigned id);

} // namespace veltrano::resources

// Provided by the generated source that cmake/resources.cmake links into each
// executable; the store reads it on first use, so no static-initialisation
// order is involved. Absent (weak) in binaries built without it.
extern "C" const veltrano::resources::Entry* veltrano_embedded_resources(size_t* count)
    __attribute__((weak));
