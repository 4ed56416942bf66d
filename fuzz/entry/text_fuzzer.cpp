// libFuzzer entry of the text target; the checks live in fuzz/TextTarget.cpp.
#include "fuzz/entry/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ReportFinding("text", veltrano::fuzz::CheckTextInput(data, size));
}
