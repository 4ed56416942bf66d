#pragma once
// Where tests put files. Pictures for people to look at go into the test
// output folder (VELTRANO_TEST_OUTPUT when set, otherwise the build's
// test-output folder, which the build creates), named after the test that
// wrote them. Files a test writes to read
// them back go into a temporary folder of that test's own, removed with it.

#include <filesystem>
#include <string>

// The test output folder, created when missing.
std::filesystem::path TestOutputDir();
// "<suite>.<test>" of the running test, made safe for a file name, followed
// by "-" and `name`: the name of an output file no other test writes.
std::string TestFileName(const std::string& name);

// A new, empty folder that only this test uses (under TMPDIR or /tmp, made
// with mkdtemp), removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // A path inside the folder.
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
