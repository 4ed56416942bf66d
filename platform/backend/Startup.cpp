/*
 * Keeps the one running backend and its kind behind a mutex. StartBackend creates and installs it,
 * and StopBackend reverses this, after which another start is possible. The owning pointer lives
 * here, while SetBackend receives only a raw pointer.
 */
#include "platform/backend/Startup.h"

#include "platform/backend/Gtk.h"
#include "platform/backend/Headless.h"
#include "platform/kernel/Kernel.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace veltrano::backend {

namespace {

struct Running {
    std::mutex mutex;
    BackendKind kind = BackendKind::None;
    std::unique_ptr<Backend> backend;
};

Running& TheRunning()
{
    // Never deleted, so the mutex and state remain usable while static destructors run.
    static auto* running = new Running;
    return *running;
}

} // namespace

int StartBackend(int* argc, char*** argv, std::string* message)
{
    Running& r = TheRunning();
    std::lock_guard lock(r.mutex);
    if (r.kind != BackendKind::None)
        return 0;
    // Before the toolkit starts threads of its own.
    LimitAllocatorArenas();
    const char* wanted = std::getenv("VELTRANO_BACKEND");
    if (wanted && std::strcmp(wanted, "headless") == 0) {
        r.backend = std::make_unique<HeadlessBackend>();
        r.kind = BackendKind::Headless;
        SetBackend(r.backend.get());
        return 0;
    }
    std::string error;
    std::unique_ptr<GtkBackend> gtk = GtkBackend::Open(argc, argv, &error);
    // `kind` is still None here, so a later call can try again.
    if (!gtk) {
        if (message)
            *message = error.empty() ? std::string(kNoDisplayMessage) : error;
        return kExitNoDisplay;
    }
    r.backend = std::move(gtk);
    r.kind = BackendKind::Desktop;
    SetBackend(r.backend.get());
    return 0;
}

BackendKind RunningBackend()
{
    Running& r = TheRunning();
    std::lock_guard lock(r.mutex);
    return r.kind;
}

void StopBackend()
{
    Running& r = TheRunning();
    std::lock_guard lock(r.mutex);
    if (r.kind == BackendKind::None)
        return;
    // Uninstalled before it is destroyed, so the installed pointer never refers to a dead backend.
    SetBackend(nullptr);
    r.backend.reset();
    r.kind = BackendKind::None;
}

} // namespace veltrano::backend
