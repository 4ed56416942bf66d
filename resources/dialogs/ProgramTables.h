#pragma once
// The program's own dialog templates and string table, handed to the window
// layer's registries (RegisterDialogTemplate, RegisterString). Every entry
// point that builds the program's dialogs or loads its strings registers them
// first: the program's main and the tools, benchmarks and tests that show its
// pages and boxes.

namespace veltrano::resources {

// The about box, the setting pages and the panels.
void RegisterDialogTemplates();
void RegisterStringTable();
// Both, once per process; later calls do nothing.
void RegisterProgramTables();

} // namespace veltrano::resources
