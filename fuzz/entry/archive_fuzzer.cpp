// libFuzzer entry of the archive target; the checks live in fuzz/ArchiveTarget.cpp.
#include "fuzz/entry/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ReportFinding("archive", veltrano::fuzz::CheckArchiveInput(data, size));
}
