/*
 * Captures a window, paints over it, has it repainted and captures it again, then compares the two
 * captures as raw 32-bit pixels. The first capture has to come before the blanking, and the second
 * after settle has let the paints run. The mismatch count carries the verdict: 0 for equal
 * pictures, -1 for a changed size, otherwise the number of differing pixels.
 */
#include "tests/support/FreshPaint.h"

#include "platform/backend/Screenshot.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "tests/support/TestFiles.h"

#include <cairo.h>

#include <cstdint>
#include <sstream>

namespace {

constexpr COLORREF kBlank = RGB(255, 0, 255);

uint32_t PixelAt(cairo_surface_t* s, int x, int y)
{
    // The stride is in bytes and can exceed width * 4, so the row is located on the byte pointer
    // before the cast to pixels.
    const unsigned char* row = cairo_image_surface_get_data(s) + size_t(y) * size_t(cairo_image_surface_get_stride(s));
    return reinterpret_cast<const uint32_t*>(row)[x];
}

} // namespace

testing::AssertionResult MatchesFreshPaint(HWND topLevel, const std::function<void()>& settle,
                                           const std::string& pictureName)
{
    cairo_surface_t* shown = veltrano::backend::CaptureWindowSurface(topLevel);
    if (!shown)
        return testing::AssertionFailure() << "no pixels for the window";
    RECT wr{};
    ::GetWindowRect(topLevel, &wr);
    if (HDC dc = ::GetWindowDC(topLevel)) {
        // A window DC has its origin at the window's own corner, so a window at (100, 100)-(300,
        // 200) is filled as (0, 0)-(200, 100).
        RECT whole{0, 0, wr.right - wr.left, wr.bottom - wr.top};
        HBRUSH blank = ::CreateSolidBrush(kBlank);
        ::FillRect(dc, &whole, blank);
        ::DeleteObject(blank);
        ::ReleaseDC(topLevel, dc);
    }
    ::RedrawWindow(topLevel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // RedrawWindow only marks areas as invalid here; without this call the second capture could
    // still show the blanking colour.
    settle();
    cairo_surface_t* fresh = veltrano::backend::CaptureWindowSurface(topLevel);
    if (!fresh) {
        cairo_surface_destroy(shown);
        return testing::AssertionFailure() << "no pixels after the fresh paint";
    }
    // cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(shown);
    cairo_surface_flush(fresh);
    const int w = cairo_image_surface_get_width(shown), h = cairo_image_surface_get_height(shown);
    long differing = 0;
    int fx = -1, fy = -1;
    uint32_t was = 0, now = 0;
    // Starts inside out so that the first differing pixel sets all four sides. Right and bottom
    // are exclusive: a lone difference at (3, 5) gives (3, 5)-(4, 6).
    RECT box{w, h, 0, 0};
    // The loop indexes both pictures with the first one's size, so unequal sizes must not reach
    // it.
    if (w != cairo_image_surface_get_width(fresh) || h != cairo_image_surface_get_height(fresh)) {
        differing = -1;
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = PixelAt(shown, x, y), b = PixelAt(fresh, x, y);
                if (a == b)
                    continue;
                if (differing++ == 0) {
                    fx = x;
                    fy = y;
                    was = a;
                    now = b;
                }
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                           std::max<LONG>(box.bottom, y + 1)};
            }
    }
    testing::AssertionResult result = testing::AssertionSuccess();
    if (differing) {
        std::ostringstream out;
        if (differing < 0) {
            out << "the window changed size";
        } else {
            out << differing << " pixels differ from a fresh paint, within (" << box.left << ", " << box.top
                << ")-(" << box.right << ", " << box.bottom << "); the first at (" << fx << ", " << fy << "): shown 0x"
                << std::hex << was << ", fresh 0x" << now << std::dec;
        }
        if (!pictureName.empty()) {
            const auto dir = TestOutputDir();
            veltrano::backend::WritePng(shown, (dir / (pictureName + "-shown.png")).string());
            veltrano::backend::WritePng(fresh, (dir / (pictureName + "-fresh.png")).string());
            out << " (pictures " << (dir / pictureName).string() << "-shown.png and -fresh.png)";
        }
        result = testing::AssertionFailure() << out.str();
    }
    cairo_surface_destroy(shown);
    cairo_surface_destroy(fresh);
    return result;
}
