// Every committed fuzz corpus file, replayed through the fuzz targets' checks
// in the ordinary build: the findings once mended stay mended.
#include "fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Takes only the regular files directly inside the target's folder. A missing folder gives an
// empty list instead of an exception, so Replay can fail with a message that names the target.
std::vector<fs::path> CorpusFiles(const char* target)
{
    std::vector<fs::path> files;
    const fs::path folder = fs::path(VELTRANO_FUZZ_CORPUS) / target;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes failures appear in the same sequence
    // on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The assert leaves this function when nothing was found, since an empty loop would pass without
// testing anything. Inside the loop EXPECT is used, so one failing file does not stop the files
// after it.
void Replay(const char* target, std::string (*check)(const uint8_t*, size_t))
{
    const std::vector<fs::path> files = CorpusFiles(target);
    ASSERT_FALSE(files.empty()) << "no corpus for " << target;
    for (const fs::path& file : files) {
        const std::vector<uint8_t> bytes = Bytes(file);
        EXPECT_EQ(check(bytes.data(), bytes.size()), "") << file.filename();
    }
}

} // namespace

TEST(FuzzCorpus, ArchiveInputsKeepTheirProperties) { Replay("archive", &veltrano::fuzz::CheckArchiveInput); }

TEST(FuzzCorpus, ImageInputsKeepTheirProperties) { Replay("image", &veltrano::fuzz::CheckImageInput); }

TEST(FuzzCorpus, TextInputsKeepTheirProperties) { Replay("text", &veltrano::fuzz::CheckTextInput); }
