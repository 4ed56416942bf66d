#pragma once
// Icons. An icon resource (RT_GROUP_ICON, id) holds the icon's pictures, one
// PNG per size, back to back; LoadIconW hands out one shared handle per
// resource, which lives as long as the process (as the platform's shared
// icons do). Backends read the pictures to show the icon on the desktop.

#include "platform/base/WinTypes.h"

#include <cairo.h>

#include <vector>

// The icon resource `name` (MAKEINTRESOURCE id or "#<id>") of the module;
// NULL for a NULL module (the layer has no system icons), a missing resource
// or one without a picture that decodes.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
#define LoadIcon LoadIconW
// Shared icons are not destroyed: TRUE for one, FALSE for anything else.
BOOL DestroyIcon(HICON icon);

namespace veltrano::user {

// The pictures of an icon, smallest first (premultiplied ARGB, owned by the
// icon); empty for a handle that is not an icon.
std::vector<cairo_surface_t*> IconPictures(HICON icon);
// Splits bytes holding PNG files back to back into the files; bytes after
// the last complete file are dropped.
std::vector<std::vector<unsigned char>> SplitPngFiles(const unsigned char* data, size_t size);

} // namespace veltrano::user
