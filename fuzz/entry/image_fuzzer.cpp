// libFuzzer entry of the image target; the checks live in fuzz/ImageTarget.cpp.
#include "fuzz/entry/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ReportFinding("image", veltrano::fuzz::CheckImageInput(data, size));
}
