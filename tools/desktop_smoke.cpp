// A small program for the desktop smoke test (not part of the product). It
// opens a 300 x 200 pop-up at a known place with two child panels painted in
// solid colours; a click on a panel changes its colour. The test drives it
// with the X server's own tools and probes the screen's pixels.
//
//   desktop_smoke [--x X] [--y Y] [--seconds N]
//
// Colours (red, green, blue): frame 64 64 64, after the key "b" 90 90 140;
// left panel 220 40 40, after a click 240 200 0; right panel 40 180 60, after a
// click 40 80 220. Beside the frame, overlapping its right panel, a layered
// pop-up (260, 50 from the frame, 120 x 120) shows a disc 200 100 220 (after a
// click 250 150 50) with fully transparent corners that let clicks through to
// the panel below. Over the frame's bottom (0, 150 from it) an elliptic window region
// shapes a 200 x 100 pop-up painted 0 160 160. It quits after N seconds
// (default 60), or when the frame is closed.

#include "platform/backend/Startup.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "platform/win32/UserShape.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Panel {
    Gdiplus::Color normal;
    Gdiplus::Color clicked;
    bool isClicked = false;
};

Panel g_left{Gdiplus::Color(255, 220, 40, 40), Gdiplus::Color(255, 240, 200, 0)};
Panel g_right{Gdiplus::Color(255, 40, 180, 60), Gdiplus::Color(255, 40, 80, 220)};

constexpr UINT_PTR kQuitTimer = 1;

bool g_frameKeyed = false;

Gdiplus::Color g_disc(255, 200, 100, 220);
const Gdiplus::Color kDiscClicked(255, 250, 150, 50);
constexpr int kDiscSide = 120;

// The layered pop-up's whole appearance: an opaque disc on clear pixels.
void PresentDisc(HWND hwnd, POINT at)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kDiscSide, kDiscSide);
    HGDIOBJ old = SelectObject(mem, bitmap);
    {
        Gdiplus::Graphics g(mem);
        Gdiplus::SolidBrush brush(g_disc);
        g.FillEllipse(&brush, 0, 0, kDiscSide, kDiscSide);
    }
    SIZE size{kDiscSide, kDiscSide};
    POINT from{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd, screen, &at, &size, mem, &from, 0, &blend, ULW_ALPHA);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

LRESULT CALLBACK DiscProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN) {
        g_disc = kDiscClicked;
        RECT r{};
        GetWindowRect(hwnd, &r);
        PresentDisc(hwnd, POINT{r.left, r.top});
        std::printf("desktop_smoke: disc clicked at %d,%d\n", GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        std::fflush(stdout);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ShapedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void PaintSolid(HWND hwnd, const Gdiplus::Color& colour)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        Gdiplus::Graphics g(hdc);
        Gdiplus::SolidBrush brush(colour);
        g.FillRectangle(&brush, 0, 0, rc.right - rc.left, rc.bottom - rc.top);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        PaintSolid(hwnd, g_frameKeyed ? Gdiplus::Color(255, 90, 90, 140) : Gdiplus::Color(255, 64, 64, 64));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        std::printf("desktop_smoke: frame %s the focus\n", msg == WM_SETFOCUS ? "takes" : "loses");
        std::fflush(stdout);
        return 0;
    case WM_KEYDOWN:
        std::printf("desktop_smoke: frame key down %#x\n", static_cast<unsigned>(wParam));
        std::fflush(stdout);
        return 0;
    case WM_CHAR:
        if (wParam == 'b') {
            g_frameKeyed = !g_frameKeyed;
            std::printf("desktop_smoke: frame typed 'b'\n");
            std::fflush(stdout);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_TIMER:
        if (wParam == kQuitTimer)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Panel* panel = GetDlgCtrlID(hwnd) == 1 ? &g_left : &g_right;
    switch (msg) {
    case WM_PAINT:
        PaintSolid(hwnd, panel->isClicked ? panel->clicked : panel->normal);
        return 0;
    case WM_LBUTTONDOWN:
        panel->isClicked = !panel->isClicked;
        std::printf("desktop_smoke: panel %d clicked at %d,%d\n", GetDlgCtrlID(hwnd), GET_X_LPARAM(lParam),
                    GET_Y_LPARAM(lParam));
        std::fflush(stdout);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK ShapedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PaintSolid(hwnd, Gdiplus::Color(255, 0, 160, 160));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int Option(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    std::string message;
    if (int code = veltrano::backend::StartBackend(&argc, &argv, &message)) {
        std::fprintf(stderr, "desktop_smoke: %s\n", message.c_str());
        return code;
    }
    const int x = Option(argc, argv, "--x", 100);
    const int y = Option(argc, argv, "--y", 100);
    const int seconds = Option(argc, argv, "--seconds", 60);

    WNDCLASSEXW frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = &FrameProc;
    frameClass.lpszClassName = L"VeltranoSmokeFrame";
    WNDCLASSEXW panelClass = frameClass;
    panelClass.lpfnWndProc = &PanelProc;
    panelClass.lpszClassName = L"VeltranoSmokePanel";
    WNDCLASSEXW discClass = frameClass;
    discClass.lpfnWndProc = &DiscProc;
    discClass.lpszClassName = L"VeltranoSmokeDisc";
    WNDCLASSEXW shapedClass = frameClass;
    shapedClass.lpfnWndProc = &ShapedProc;
    shapedClass.lpszClassName = L"VeltranoSmokeShaped";
    if (!RegisterClassExW(&frameClass) || !RegisterClassExW(&panelClass) || !RegisterClassExW(&discClass) ||
        !RegisterClassExW(&shapedClass)) {
        std::fprintf(stderr, "desktop_smoke: cannot register the window classes\n");
        return 1;
    }
    HWND frame = CreateWindowExW(0, L"VeltranoSmokeFrame", L"Veltrano smoke", WS_POPUP | WS_CLIPCHILDREN, x, y,
                                 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND left = CreateWindowExW(0, L"VeltranoSmokePanel", L"", WS_CHILD | WS_VISIBLE, 10, 10, 135, 180, frame,
                                reinterpret_cast<HANDLE>(1), nullptr, nullptr);
    HWND right = CreateWindowExW(0, L"VeltranoSmokePanel", L"", WS_CHILD | WS_VISIBLE, 155, 10, 135, 180, frame,
                                 reinterpret_cast<HANDLE>(2), nullptr, nullptr);
    if (!frame || !left || !right) {
        std::fprintf(stderr, "desktop_smoke: cannot create the windows\n");
        return 1;
    }
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetFocus(frame);

    // Owned by the frame, so they stay above it.
    HWND disc = CreateWindowExW(0, L"VeltranoSmokeDisc", L"Veltrano smoke disc", WS_POPUP, x + 260, y + 50,
                                kDiscSide, kDiscSide, frame, nullptr, nullptr, nullptr);
    HWND shaped = CreateWindowExW(0, L"VeltranoSmokeShaped", L"Veltrano smoke shaped", WS_POPUP, x, y + 150, 200,
                                  100, frame, nullptr, nullptr, nullptr);
    if (!disc || !shaped) {
        std::fprintf(stderr, "desktop_smoke: cannot create the pop-ups\n");
        return 1;
    }
    SetWindowLongW(disc, GWL_EXSTYLE, GetWindowLongW(disc, GWL_EXSTYLE) | WS_EX_LAYERED);
    PresentDisc(disc, POINT{x + 260, y + 50});
    ShowWindow(disc, SW_SHOWNOACTIVATE);
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 201, 101), FALSE);
    ShowWindow(shaped, SW_SHOWNOACTIVATE);
    SetTimer(frame, kQuitTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
    std::printf("desktop_smoke: window at %d,%d size 300x200\n", x, y);
    std::fflush(stdout);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    veltrano::backend::StopBackend();
    return 0;
}
