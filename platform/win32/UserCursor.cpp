#include "platform/win32/UserCursor.h"


namespace {

struct SharedCursor {
    WORD id;
    const char* name;
};

// The handles are the addresses of these entries: stable for the life of the
// process and never confused with a window or GDI handle.
const SharedCursor kCursors[] = {
    {32512, "default"},     {32513, "text"},       {32514, "wait"},
    {32515, "crosshair"},   {32642, "nwse-resize"}, {32643, "nesw-resize"},
    {32644, "ew-resize"},  {32645, "ns-resize"},
    {32646, "move"},        {32648, "not-allowed"}, {32649, "pointer"},
};

} // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (!instance && name && IS_INTRESOURCE(name)) {
        WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        for (const SharedCursor& c : kCursors)
            if (c.id == id)
                return reinterpret_cast<HCURSOR>(const_cast<SharedCursor*>(&c));
    }
    return nullptr;
}

namespace veltrano::user {

const char* CursorName(HCURSOR cursor)
{
    for (const SharedCursor& c : kCursors)
        if (reinterpret_cast<HCURSOR>(const_cast<SharedCursor*>(&c)) == cursor)
            return c.name;
    return nullptr;
}

} // namespace veltrano::user
