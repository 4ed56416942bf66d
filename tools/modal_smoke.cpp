// A test program for the desktop smoke test (not part of the product): the
// program itself, started as main() starts it, which after a delay opens a
// message box over its main window. The smoke test switches to the preview
// page before the box appears and checks that the preview goes on animating
// under the open box, and that the box closes with Enter.
//
//   modal_smoke [--box-after SECONDS]
//
// It prints "modal_smoke: box open" when the box appears and "modal_smoke:
// box answered N" when it is closed.

#include "app/AboutBox.h"
#include "app/App.h"
#include "app/Designer.h"
#include "app/HostPages.h"
#include "app/LibraryWnd.h"
#include "app/Palette.h"
#include "platform/backend/Startup.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/SettingPages.h"
#include "platform/win32/Shell.h"
#include "platform/win32/User.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

CMeridexApp theApp;

namespace {

UINT_PTR g_boxTimer = 0;

void CALLBACK OpenBox(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, g_boxTimer);
    CWnd* main = AfxGetMainWnd();
    std::printf("modal_smoke: box open\n");
    std::fflush(stdout);
    const int answer = MessageBoxW(main ? main->m_hWnd : nullptr, L"预览仍在运行。", L"Veltrano", MB_OK);
    std::printf("modal_smoke: box answered %d\n", answer);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    std::string message;
    if (const int started = veltrano::backend::StartBackend(&argc, &argv, &message)) {
        std::fprintf(stderr, "modal_smoke: %s\n", message.c_str());
        return started;
    }
    int seconds = 6;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--box-after") == 0)
            seconds = std::atoi(argv[i + 1]);
    // The same pages and boxes as the program's own main().
    RegisterStylePage();
    RegisterDesignerPage();
    RegisterNewElementPalette();
    RegisterSettingPages();
    RegisterAboutBox();
    veltrano::resources::RegisterProgramTables();
    g_boxTimer = SetTimer(nullptr, 0, static_cast<UINT>(seconds > 0 ? seconds : 1) * 1000u, &OpenBox);
    const int code = AfxWinMain();
    theApp.Shutdown();
    veltrano::backend::StopBackend();
    return code;
}
