#include <gtest/gtest.h>

#include <clocale>

// fontconfig keeps its process-wide default configuration until exit; that is
// not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    // Run under a locale with a decimal comma when one is installed, so that any
    // locale-dependent number formatting shows up as a failure.
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
