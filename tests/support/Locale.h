#pragma once
// A locale whose decimal point is ',' for the tests that prove number text
// ignores the process locale. Test machines often carry only the C locales,
// so when the system has no de_DE.UTF-8 one is compiled with localedef into
// the test output folder (once; later tests reuse it).

#include <string>

namespace test_support {

// While alive, the whole process runs under de_DE.UTF-8 (LC_ALL); the locale
// in force before is restored on destruction. Active() is false, with the
// reason in Error(), only when no such locale exists and none could be made;
// callers fail then rather than skip.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool Active() const { return m_active; }
    const std::string& Error() const { return m_error; }

private:
    std::string m_previous;
    std::string m_error;
    bool m_active = false;
};

// Makes de_DE.UTF-8 loadable (building it when needed) without switching to
// it: true with `locpath` set to the folder to name in LOCPATH ("" when the
// system has the locale), or false with the reason in `error`.
bool PrepareDecimalCommaLocale(std::string& locpath, std::string& error);

} // namespace test_support
