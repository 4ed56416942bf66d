/*
 * Chooses the folders tests write to and derives file names from the running gtest test. The
 * output folder is picked once per process and reused, while each TempFolder makes its own with
 * mkdtemp and deletes it on destruction. Outside a running test, fixed words stand in for the
 * test's name.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

std::filesystem::path SystemTemp()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

std::string SafeName(std::string text)
{
    // Replacing '/' keeps the name a single path component: "Skins/Box.Draws/1" becomes
    // "Skins_Box.Draws_1". The cast is needed because isalnum is undefined for negative char
    // values.
    for (char& c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'))
            c = '_';
    return text;
}

} // namespace

std::filesystem::path TestOutputDir()
{
    static const std::filesystem::path dir = [] {
        const char* set = std::getenv("VELTRANO_TEST_OUTPUT");
        if (set && *set)
            return std::filesystem::path(set);
#ifdef VELTRANO_TEST_OUTPUT_DIR
        // The build's own folder, also when a test program runs by itself.
        return std::filesystem::path(VELTRANO_TEST_OUTPUT_DIR);
#endif
        // A folder of this process's own, so no two runs share file names.
        std::string pattern = (SystemTemp() / "veltrano-test-output-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()))
            return std::filesystem::path(buffer.data());
        return SystemTemp();
    }();
    // Runs on every call, so a folder deleted during the run is made again; errors are dropped.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string TestFileName(const std::string& name)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    return SafeName(prefix + "-" + name);
}

TempFolder::TempFolder()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = info ? SafeName(std::string(info->test_suite_name()) + "." + info->name()) : "veltrano";
    std::string pattern = (SystemTemp() / ("veltrano-" + stem + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()))
        m_path = buffer.data();
    else
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
}

TempFolder::~TempFolder()
{
    // The path stays empty when the constructor's mkdtemp failed, and then there is nothing to
    // remove.
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
