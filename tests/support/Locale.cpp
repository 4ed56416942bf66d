#include "tests/support/Locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

constexpr const char* kName = "de_DE.UTF-8";

bool Loadable(const std::string& locpath)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!locpath.empty())
        setenv("LOCPATH", locpath.c_str(), 1);
    const bool ok = std::setlocale(LC_ALL, kName) != nullptr;
    if (!locpath.empty())
        unsetenv("LOCPATH");
    std::setlocale(LC_ALL, saved.c_str());
    return ok;
}

// The test output folder ctest names, or else a folder of this process's own
// that goes when the process ends.
std::filesystem::path OutputFolder()
{
    const char* base = std::getenv("VELTRANO_TEST_OUTPUT");
    if (base && *base)
        return base;
    // Kept for the whole run (never destroyed), so that the exit handler can
    // still read it.
    static const std::string* own = [] {
        auto* pattern = new std::string((std::filesystem::temp_directory_path() / "veltrano-locale-XXXXXX").string());
        if (!mkdtemp(pattern->data()))
            pattern->clear();
        return pattern;
    }();
    static const bool removedAtExit = [] {
        return std::atexit([] {
            std::error_code ec;
            if (!own->empty())
                std::filesystem::remove_all(*own, ec);
        }) == 0;
    }();
    (void)removedAtExit;
    return *own;
}

} // namespace

bool PrepareDecimalCommaLocale(std::string& locpath, std::string& error)
{
    namespace fs = std::filesystem;
    locpath.clear();
    if (Loadable(locpath))
        return true;
    const fs::path folder = OutputFolder() / "locales";
    locpath = folder.string();
    if (fs::is_directory(folder / kName) && Loadable(locpath))
        return true;

    // Compiled into a folder of this process's own, then renamed into place,
    // so that tests running side by side never see a half-made locale.
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path partial = folder / ("partial-" + std::to_string(getpid()));
    fs::remove_all(partial, ec);
    const std::string command = "localedef -i de_DE -f UTF-8 '" + partial.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // localedef exits 1 for warnings while still writing the locale.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1 || !fs::is_directory(partial)) {
        fs::remove_all(partial, ec);
        error = "localedef could not build de_DE.UTF-8 (is the locales package installed?)";
        return false;
    }
    fs::rename(partial, folder / kName, ec);
    fs::remove_all(partial, ec); // another process was first: use its copy
    if (!Loadable(locpath)) {
        error = "the de_DE.UTF-8 locale built in " + locpath + " does not load";
        return false;
    }
    return true;
}

DecimalCommaLocale::DecimalCommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
{
    std::string locpath;
    if (!PrepareDecimalCommaLocale(locpath, m_error))
        return;
    if (!locpath.empty())
        setenv("LOCPATH", locpath.c_str(), 1);
    m_active = std::setlocale(LC_ALL, kName) != nullptr;
    if (!locpath.empty())
        unsetenv("LOCPATH");
    if (!m_active)
        m_error = "de_DE.UTF-8 does not load";
}

DecimalCommaLocale::~DecimalCommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }

} // namespace test_support
