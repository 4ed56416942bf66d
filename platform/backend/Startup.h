#pragma once
// Choosing where the program's windows appear. A program starts its backend
// before it creates windows: the desktop when a display can be opened,
// otherwise it reports that clearly and exits with kExitNoDisplay. Setting
// VELTRANO_BACKEND=headless runs it on the memory-only backend instead (no
// display needed; nothing is shown).

#include <string>

namespace veltrano::backend {

inline constexpr int kExitNoDisplay = 3;
inline constexpr const char* kNoDisplayMessage = "cannot open a display";

enum class BackendKind { None, Desktop, Headless };

// Installs the backend. Returns 0, or kExitNoDisplay with `message` saying
// why (it starts with kNoDisplayMessage). Calling it again while a backend
// runs changes nothing and returns 0.
int StartBackend(int* argc, char*** argv, std::string* message);
// The backend StartBackend installed (None before it, or after a failure).
BackendKind RunningBackend();
// Uninstalls and closes it (windows should be destroyed first).
void StopBackend();

} // namespace veltrano::backend
