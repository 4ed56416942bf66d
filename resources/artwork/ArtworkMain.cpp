// Draws every picture of the program into a directory as <id>-<name>.png,
// and every icon as <id>-<name>.icon: the PNG of each of its sizes, one after
// another, smallest first. A file is rewritten only when its bytes change, so
// an unchanged picture does not make the build embed it again.

#include "resources/artwork/ArtworkTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool SameBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Writes the bytes unless the file holds them already; false on failure.
bool WriteIfChanged(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    if (SameBytes(file, bytes))
        return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output directory> [id ...]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failures = 0;
    std::vector<std::string> written;
    for (const artwork::Artwork& art : artwork::ArtworkTable()) {
        if (argc > 2) {
            bool wanted = false;
            for (int i = 2; i < argc; ++i)
                wanted |= std::atoi(argv[i]) == art.id;
            if (!wanted)
                continue;
        }
        artwork::ArtCanvas canvas(art.width, art.height);
        art.draw(canvas);
        std::vector<unsigned char> png = canvas.EncodePng();
        std::filesystem::path file = dir / (std::to_string(art.id) + "-" + art.name + ".png");
        written.push_back(file.filename().string());
        if (png.empty()) {
            std::fprintf(stderr, "artwork %d (%s): encoding failed\n", art.id, art.name);
            ++failures;
            continue;
        }
        if (SameBytes(file, png))
            continue;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!out) {
            std::fprintf(stderr, "artwork %d: cannot write %s\n", art.id, file.c_str());
            ++failures;
        }
    }
    for (const artwork::IconArtwork& icon : artwork::IconTable()) {
        if (argc > 2) {
            bool wanted = false;
            for (int i = 2; i < argc; ++i)
                wanted |= std::atoi(argv[i]) == icon.id;
            if (!wanted)
                continue;
        }
        std::vector<unsigned char> bytes;
        for (int size : icon.sizes) {
            artwork::ArtCanvas canvas(size, size);
            icon.draw(canvas);
            std::vector<unsigned char> png = canvas.EncodePng();
            if (png.empty()) {
                std::fprintf(stderr, "icon %d (%s), %d px: encoding failed\n", icon.id, icon.name, size);
                ++failures;
            }
            bytes.insert(bytes.end(), png.begin(), png.end());
        }
        std::filesystem::path file = dir / (std::to_string(icon.id) + "-" + icon.name + ".icon");
        written.push_back(file.filename().string());
        if (!WriteIfChanged(file, bytes)) {
            std::fprintf(stderr, "icon %d: cannot write %s\n", icon.id, file.c_str());
            ++failures;
        }
    }
    // A picture renamed in the table leaves its old file behind; remove it so
    // that no id is embedded twice.
    if (argc == 2) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            std::string name = entry.path().filename().string();
            if ((entry.path().extension() == ".png" || entry.path().extension() == ".icon") &&
                std::find(written.begin(), written.end(), name) == written.end())
                std::filesystem::remove(entry.path(), ec);
        }
    }
    return failures ? 1 : 0;
}
