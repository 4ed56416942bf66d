// The program's entry: opens the desktop (or the memory-only backend when
// asked), then runs the application object through the framework's pump.

#include "app/AboutBox.h"
#include "app/App.h"
#include "app/Designer.h"
#include "app/HostPages.h"
#include "app/LibraryWnd.h"
#include "app/Palette.h"
#include "platform/backend/Startup.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/SettingPages.h"

#include <cstdio>
#include <string>

// The one application object, built before main runs.
CMeridexApp theApp;

int main(int argc, char** argv)
{
    std::string message;
    const int started = veltrano::backend::StartBackend(&argc, &argv, &message);
    if (started != 0) {
        std::fprintf(stderr, "Veltrano: %s\n", message.c_str());
        return started;
    }
    // The templates and strings its dialogs and pages are built from, and the
    // pages and boxes the host makes through its registry.
    veltrano::resources::RegisterProgramTables();
    RegisterStylePage();
    RegisterDesignerPage();
    RegisterNewElementPalette();
    RegisterSettingPages();
    RegisterAboutBox();
    const int code = AfxWinMain();
    // Everything the application brought up goes while the backend still
    // runs; the object's own destructor at exit then has nothing left to do.
    theApp.Shutdown();
    veltrano::backend::StopBackend();
    return code;
}
