#pragma once
// The shared part of every libFuzzer entry: a finding aborts with its
// description, so libFuzzer keeps the input as a crash.

#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

// fontconfig keeps its process-wide configuration until exit; that is not a
// leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

inline int ReportFinding(const char* target, const std::string& found)
{
    if (!found.empty()) {
        std::fprintf(stderr, "%s fuzz finding: %s\n", target, found.c_str());
        std::abort();
    }
    return 0;
}
