#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

// The layer needs no global set-up; the token only has to be non-zero.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*)
{
    if (!token || !input || input->GdiplusVersion != 1)
        return token && input ? UnsupportedGdiplusVersion : InvalidParameter;
    *token = 1;
    return Ok;
}

// A no-op, so that objects deleted after shutdown stay safe.
void GdiplusShutdown(ULONG_PTR) {}

} // namespace Gdiplus
