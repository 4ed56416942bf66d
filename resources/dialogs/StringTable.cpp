// The string table of the program.

#include "platform/win32/Dialogs.h"
#include "resources/dialogs/ProgramTables.h"

namespace veltrano::resources {

void RegisterStringTable()
{
    // Shown when the component start-up fails; start-up then ends.
    dialogs::RegisterString(100, L"OLE 初始化失败。");
}

} // namespace veltrano::resources
