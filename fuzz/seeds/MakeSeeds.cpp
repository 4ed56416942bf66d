// Writes the seed corpora of the fuzz targets into <folder>/archive, image and
// text: every node class's default bytes and the bytes of the nodes of every
// preset (a few per class), small images in each format the decoder reads,
// and one input for each text check.
//
//   fuzz_seeds fuzz/corpus

#include "factories/LibraryRegistry.h"
#include "fuzz/FuzzTargets.h"
#include "model/GDataRoot.h"
#include "model/GGroup.h"
#include "rendering/GArchive.h"
#include "rendering/ImageCodec.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_set>
#include <typeinfo>

namespace fs = std::filesystem;
using namespace GGauge;

namespace {

// Replaces a file of the same name, so a rerun refreshes its seeds. Binary mode keeps the bytes
// free of newline translation.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Finds a node's class by building one object of each class and comparing exact runtime types. A
// derived class does not match its base, and -1 means that no class matched.
int ClassIndexOf(const GGauge::GObject& node)
{
    for (int i = 0; i < veltrano::fuzz::ArchiveClassCount(); ++i) {
        std::unique_ptr<GGauge::GObject> probe = veltrano::fuzz::MakeArchiveNode(i);
        if (typeid(*probe) == typeid(node))
            return i;
    }
    return -1;
}

// Collects distinct seeds per class index. The sets hold whole seed contents, so their sizes serve
// both as the quota and as the number in the file name.
struct ArchiveSeeds {
    fs::path folder;
    std::map<int, std::unordered_set<std::string>> perClass;

    // A node of an unlisted class, or of a class that already has its quota, is passed over before
    // any serializing is done.
    void Add(GGauge::GObject& node, size_t limit)
    {
        const int index = ClassIndexOf(node);
        if (index < 0)
            return;
        auto& seen = perClass[index];
        if (seen.size() >= limit)
            return;
        GArchive ar;
        // Serialize works in both directions; with this set it appends the node's state to
        // m_bytes.
        ar.m_storing = 1;
        node.Serialize(ar);
        // The class index goes in front as a single byte, so two classes with equal state still
        // give different seeds. An index above 255 would not fit.
        std::vector<uint8_t> bytes{uint8_t(index)};
        bytes.insert(bytes.end(), ar.m_bytes.begin(), ar.m_bytes.end());
        // A duplicate is neither written nor counted, so equal nodes from several presets leave
        // room for a different one.
        if (!seen.insert(std::string(bytes.begin(), bytes.end())).second)
            return;
        char name[96];
        // The size is taken after the insert, so numbering starts at 1: the third distinct seed of
        // a class ends in "-3".
        std::snprintf(name, sizeof name, "%s-%zu", veltrano::fuzz::ArchiveClassName(index), seen.size());
        Write(folder / name, bytes);
    }
};

// Encodes a pixbuf in memory. A failed save gives an empty vector.
std::vector<uint8_t> PixbufBytes(GdkPixbuf* pixbuf, const char* type)
{
    gchar* buffer = nullptr;
    gsize size = 0;
    std::vector<uint8_t> out;
    // The first nullptr declines error details, the second ends the option list.
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr))
        out.assign(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
    // The encoder allocates the buffer and the caller frees it; g_free accepts null, which covers
    // a failed save.
    g_free(buffer);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* sub : {"archive", "image", "text"})
        fs::create_directories(root / sub);

    ArchiveSeeds archive{root / "archive", {}};
    // Default nodes go first so that presets cannot use up a class's three places before its
    // default state is stored.
    for (int i = 0; i < veltrano::fuzz::ArchiveClassCount(); ++i)
        archive.Add(*veltrano::fuzz::MakeArchiveNode(i), 3);
    for (const LibraryEntry& entry : LibraryEntries()) {
        std::unique_ptr<CAtomBase> preset = MakeLibraryPreset(entry);
        std::unique_ptr<GDataRoot> gauge(preset->Create(200, 200, 0));
        if (!gauge)
            continue;
        archive.Add(*gauge, 3);
        for (GGroup* layer : gauge->Layers()) {
            archive.Add(*layer, 3);
            for (GMember* member : layer->Children())
                archive.Add(*member, 3);
        }
    }

    // Images: a small picture with an alpha ramp in each format gdk-pixbuf
    // writes, a truncated PNG and a hand-made GIF.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // Rows are reached through the rowstride because a pixbuf may pad them. At the far
            // corner, x = 6 and y = 4, the values are 216, 240, 80 and alpha 55, so no channel
            // leaves the byte range.
            guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 4;
            p[0] = guchar(x * 36), p[1] = guchar(y * 60), p[2] = guchar(200 - x * 20), p[3] = guchar(255 - (x + y) * 20);
        }
    std::vector<uint8_t> png = PixbufBytes(pixbuf, "png");
    Write(root / "image" / "ramp.png", png);
    Write(root / "image" / "ramp.bmp", PixbufBytes(pixbuf, "bmp"));
    Write(root / "image" / "ramp.ico", PixbufBytes(pixbuf, "ico"));
    Write(root / "image" / "ramp.tiff", PixbufBytes(pixbuf, "tiff"));
    // JPEG stores no alpha, so this picture is made without that channel.
    GdkPixbuf* opaque = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 9, 4);
    gdk_pixbuf_fill(opaque, 0x3366CCFF);
    Write(root / "image" / "flat.jpeg", PixbufBytes(opaque, "jpeg"));
    g_object_unref(opaque);
    g_object_unref(pixbuf);
    // Done after ramp.png is written, since this cuts the same vector in half.
    png.resize(png.size() / 2);
    Write(root / "image" / "truncated.png", png);
    Write(root / "image" / "dot.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
                                       0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B});

    // Text: one input per check (the first byte picks it).
    auto text = [&](const char* name, std::vector<uint8_t> bytes) { Write(root / "text" / name, bytes); };
    text("utf8", {0, 'a', 0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80, 0xED, 0xA0, 0x80, 0xC0, 0xAF, 0xF4, 0x90});
    text("utf16", {1, 'a', 0, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xDC, 0x3D, 0xD8});
    text("wide", {2, 'a', 0, 0, 0, 0x00, 0xF6, 0x01, 0, 0x00, 0xD8, 0, 0, 0xFF, 0xFF, 0x10, 0, 0, 0, 0x11, 0, 0, 0, 0, 0});
    // Both computed bytes stay in range: pick 8 gives 80 and 232. The first is ten times pick, so
    // its remainder by 9 is pick itself.
    for (int pick = 0; pick < 9; ++pick)
        text(("format-" + std::to_string(pick)).c_str(),
             {3, uint8_t(pick + 9 * pick), uint8_t(pick * 29), 12, 3, 7, 0x1F, 0x85, 0xEB, 0x51, 0xB8, 0x1E, 0x09, 0x40, 17});
    text("case", {4, 'A', 'b', 'Z', '[', '`', 'z', 0xC4, 0xE4, '@', 'm'});
    return 0;
}
