/*
 * Registers both tables behind one process-wide flag; concurrent first callers wait until
 * registration is finished.
 */
#include "resources/dialogs/ProgramTables.h"

#include <mutex>

namespace veltrano::resources {

void RegisterProgramTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDialogTemplates();
        RegisterStringTable();
    });
}

} // namespace veltrano::resources
