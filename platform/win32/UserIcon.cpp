/*
 * Turns icon resources into cairo surfaces and hands them out as handles, which are addresses kept
 * in a process-wide table. LoadIconW looks a resource up in that table first; on a miss it cuts
 * the bytes into PNG files, decodes them, sorts the surfaces and stores the result. IconPictures
 * and DestroyIcon work from a handle and check it against the same table. One mutex guards the
 * table, and the helpers that read it rely on the caller to hold it.
 */
#include "platform/win32/UserIcon.h"

#include "platform/kernel/Resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct Icon {
    std::vector<cairo_surface_t*> pictures; // never freed: the icon is shared
};

// Allocated once and not deleted, so a call made during static destruction at exit still finds a
// live mutex. The table below is kept the same way.
std::mutex& IconsMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

// Resource -> icon; the handle is the icon's address.
std::map<HRSRC, Icon*>& Icons()
{
    static auto* icons = new std::map<HRSRC, Icon*>;
    return *icons;
}

// Compares the handle as a plain value and does not dereference it, so a stale or made-up handle
// gives null.
Icon* FromHandle(HICON handle)
{
    for (auto& [id, icon] : Icons())
        if (reinterpret_cast<HICON>(icon) == handle)
            return icon;
    return nullptr;
}

struct Reader {
    const unsigned char* data;
    size_t size;
    size_t at = 0;
};

cairo_surface_t* DecodePng(const std::vector<unsigned char>& bytes)
{
    Reader reader{bytes.data(), bytes.size()};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) -> cairo_status_t {
            auto* r = static_cast<Reader*>(closure);
            // at stays within size, so the subtraction cannot wrap. With 10 bytes and at = 8, a
            // request for 4 fails because 2 remain.
            if (length > r->size - r->at)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->data + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    // cairo reports a failed decode through an error surface, not a null pointer, so the status
    // decides.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

uint32_t BigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

namespace veltrano::user {

std::vector<std::vector<unsigned char>> SplitPngFiles(const unsigned char* data, size_t size)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::vector<unsigned char>> files;
    size_t start = 0;
    while (data && size - start >= 8 && std::memcmp(data + start, kSignature, 8) == 0) {
        size_t at = start + 8;
        bool ended = false;
        // Chunks: length, type, data, CRC; the file ends after IEND.
        while (size - at >= 12) {
            const uint32_t length = BigEndian32(data + at);
            // Compared by subtraction, so a huge length cannot overflow a sum. With 20 bytes left,
            // 12 are taken by the chunk's fixed fields and a length of 9 ends the walk.
            if (length > size - at - 12)
                break;
            const bool iend = std::memcmp(data + at + 4, "IEND", 4) == 0;
            at += 12 + size_t(length);
            if (iend) {
                ended = true;
                break;
            }
        }
        if (!ended)
            break;
        files.emplace_back(data + start, data + at);
        start = at;
    }
    return files;
}

std::vector<cairo_surface_t*> IconPictures(HICON handle)
{
    std::lock_guard lock(IconsMutex());
    Icon* icon = FromHandle(handle);
    return icon ? icon->pictures : std::vector<cairo_surface_t*>{};
}

} // namespace veltrano::user

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    if (!instance || !name)
        return nullptr;
    HRSRC found = FindResourceW(nullptr, name, RT_GROUP_ICON);
    if (!found)
        return nullptr;
    std::lock_guard lock(IconsMutex());
    auto it = Icons().find(found);
    if (it != Icons().end())
        return reinterpret_cast<HICON>(it->second);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    auto icon = std::make_unique<Icon>();
    for (const auto& png : veltrano::user::SplitPngFiles(bytes, SizeofResource(nullptr, found)))
        if (cairo_surface_t* picture = DecodePng(png))
            icon->pictures.push_back(picture);
    // Nothing is stored on failure, so a later call tries the resource again.
    if (icon->pictures.empty())
        return nullptr;
    std::sort(icon->pictures.begin(), icon->pictures.end(), [](cairo_surface_t* a, cairo_surface_t* b) {
        return cairo_image_surface_get_width(a) < cairo_image_surface_get_width(b);
    });
    Icon* kept = icon.release();
    Icons()[found] = kept;
    return reinterpret_cast<HICON>(kept);
}

BOOL DestroyIcon(HICON handle)
{
    std::lock_guard lock(IconsMutex());
    return FromHandle(handle) ? TRUE : FALSE;
}
