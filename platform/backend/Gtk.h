#pragma once
// The desktop backend: GTK 3 on its X11 backend (under Wayland through
// XWayland, since absolute placement of pop-ups and pointer warps need X11).
//
// Each top-level window of the layer is an undecorated GTK window whose
// drawing area shows the layer's pixels for it. The layer owns placement,
// visibility and z-order; GTK's input becomes the layer's raw input through
// the Feed* calls, with GTK's own double clicks, focus-on-click and crossing
// logic kept out of the way. The thread that opened the backend is the one
// that makes GTK calls and pumps GTK events while its queue waits; changes
// reported from other threads are carried over to it.

#include "platform/win32/Backend.h"

#include <memory>
#include <string>

namespace veltrano::backend {

// The platform's virtual key for a GDK key value (0 for keys it has none
// for). Letters and digits are their upper-case characters; left and right
// Shift, Control and Alt stay apart; the keypad has its own codes. The
// backend looks up a key's unshifted value, so Shift+1 is still '1'.
unsigned VirtualKeyFromKeyval(unsigned keyval);

class GtkBackend final : public Backend {
public:
    // Opens the default display through X11 on the calling thread. Null, with
    // a message in `error`, when no display can be opened.
    static std::unique_ptr<GtkBackend> Open(int* argc, char*** argv, std::string* error);
    ~GtkBackend() override;
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

    std::vector<Monitor> Monitors() const override;
    void TopLevelCreated(HWND hwnd) override;
    void TopLevelDestroyed(HWND hwnd) override;
    void TopLevelChanged(HWND hwnd) override;
    void CursorChanged(HCURSOR cursor) override;
    void PointerWarped(POINT point) override;
    void SurfaceUpdated(HWND hwnd, const RECT* area) override;
    void ShapeChanged(HWND hwnd) override;
    bool WaitForInput(DWORD thread, unsigned timeoutMs) override;
    void WakeThread(DWORD thread) override;

    // Whether a compositing manager runs (layered windows then show their
    // alpha; otherwise they are cut out by a shape mask and shown opaque).
    bool Composited() const override;

    struct Impl;

private:
    GtkBackend();
    std::unique_ptr<Impl> m_impl;
};

} // namespace veltrano::backend
