// Contact sheets of the preset library: every preset in every style drawn as
// a 160 x 160 thumbnail, one sheet per library section. Each thumbnail is
// drawn with a margin of backdrop around its white box, so that a preset
// drawing outside its box shows; the box itself is outlined.
//
//   library_sheet [output directory [rows per part [class name]]]
//
// The output directory defaults to the current one. With rows per part, a
// sheet taller than that is also written in parts of that many rows
// (library-section1-part0.png, ...), which are easier to inspect. With a
// class name, only that preset's styles are drawn.
//
// Besides the sheets it prints one line per suspicious thumbnail: a box that
// stays white (the preset drew nothing), ink outside the box, or a preset that
// built no tree. The exit status is 1 when any was found.

#include "factories/LibraryRegistry.h"
#include "factories/PresetsStartup.h"
#include "factories/ShellServices.h"
#include "platform/gdiplus/Gdiplus.h"
#include "rendering/Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Gdiplus;

constexpr int kBox = 160, kMargin = 14, kLabel = 14, kGap = 6, kColumns = 10;
constexpr int kCellW = kBox + 2 * kMargin, kCellH = kBox + 2 * kMargin + kLabel;
constexpr uint32_t kBackdrop = 0xFF30343A, kSheet = 0xFF202224;

// The shell services the presets may ask for; they need none.
class NoShell : public IFactoryShell {
public:
    Image* GetThumbnailTexture() override { return nullptr; }
    GGauge::GDataSystem* GetSelectedItem() override { return nullptr; }
};

bool SavePng(Bitmap& bitmap, const std::wstring& path)
{
    UINT num = 0, size = 0;
    GetImageEncodersSize(&num, &size);
    std::vector<unsigned char> info(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(info.data());
    if (num != 1 || GetImageEncoders(num, size, codecs) != Ok)
        return false;
    return bitmap.Save(path.c_str(), &codecs[0].Clsid) == Ok;
}

std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

struct Finding {
    bool noTree = false;
    int inkInside = 0;  // pixels of the box that are not white
    int inkOutside = 0; // pixels of the margin that are not backdrop
    int differing = 0;  // pixels of the box unlike the library's own thumbnail
};

// Draws one thumbnail into the cell at (x, y) of the sheet the way the
// library draws it (white box, demonstration values, the tree's own drawing),
// but over a margin of backdrop, and measures the ink inside and outside.
Finding DrawCell(Graphics& sheet, CAtomBase& preset, int style, int x, int y)
{
    Finding f;
    Bitmap cell(kCellW, kCellW, PixelFormat32bppARGB);
    {
        Graphics g(&cell);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.Clear(Color(kBackdrop));
        // The tick painters stamp under a world transform of their own, so
        // the tree is moved into the margin by its bounds rather than by a
        // transform of the graphics.
        g.TranslateTransform(REAL(kMargin), REAL(kMargin));
        preset.PaintThumbnailBackground(&g, kBox, kBox, style);
        g.ResetTransform();
        std::unique_ptr<GGauge::GDataRoot> root(preset.Create(kBox, kBox, style));
        if (root) {
            root->SetBounds(REAL(kMargin), REAL(kMargin), REAL(kBox), REAL(kBox));
            preset.PrepareThumbnail(root.get());
            root->Draw(&g);
        } else {
            f.noTree = true;
        }
    }
    for (int py = 0; py < kCellW; ++py) {
        for (int px = 0; px < kCellW; ++px) {
            Color c;
            cell.GetPixel(px, py, &c);
            bool inside = px >= kMargin && px < kMargin + kBox && py >= kMargin && py < kMargin + kBox;
            // The box's own edge is half-covered: pixel centres sit on whole
            // coordinates, so the ring one pixel round the box is not ink.
            bool edge = !inside && px >= kMargin - 1 && px <= kMargin + kBox && py >= kMargin - 1 &&
                        py <= kMargin + kBox;
            if (inside && c.GetValue() != 0xFFFFFFFFu)
                ++f.inkInside;
            else if (!inside && !edge && c.GetValue() != kBackdrop)
                ++f.inkOutside;
        }
    }
    // The box must show what the library's own thumbnail shows; its first
    // row and column are half-covered by the white and differ by backdrop.
    GCanvas thumbnail;
    preset.DrawThumbnail(thumbnail, kBox, kBox, style);
    for (int py = 1; thumbnail.bitmap && py < kBox; ++py) {
        for (int px = 1; px < kBox; ++px) {
            Color a, b;
            thumbnail.bitmap->GetPixel(px, py, &a);
            cell.GetPixel(px + kMargin, py + kMargin, &b);
            auto far = [](int u, int v) { return u - v > 2 || v - u > 2; };
            if (far(a.GetR(), b.GetR()) || far(a.GetG(), b.GetG()) || far(a.GetB(), b.GetB()))
                ++f.differing;
        }
    }
    sheet.DrawImage(&cell, x, y, kCellW, kCellW);
    Pen outline{Color(0xFF7A8088), 1};
    sheet.DrawRectangle(&outline, REAL(x + kMargin) - 0.5f, REAL(y + kMargin) - 0.5f, REAL(kBox + 1), REAL(kBox + 1));
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : ".";
    const int partRows = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
    const std::string only = argc > 3 ? argv[3] : "";
    NoShell shell;
    SetFactoryShell(&shell);

    // The current-document entry shows the start-up gauge.
    std::unique_ptr<GGauge::GDataRoot> document(CLibTessanCircular6().Create(kBox, kBox, 0));

    int findings = 0;
    for (const LibrarySection& section : LibrarySections()) {
        struct Cell {
            const LibraryEntry* entry;
            int style;
        };
        std::vector<Cell> cells;
        for (const LibraryEntry& entry : LibraryEntries())
            if (entry.key == section.key && (only.empty() || only == entry.className))
                for (int style = 0; style < entry.styleCount; ++style)
                    cells.push_back({&entry, style});
        if (cells.empty())
            continue;
        const int columns = std::min<int>(kColumns, int(cells.size()));
        const int rows = (int(cells.size()) + columns - 1) / columns;
        const int width = kGap + columns * (kCellW + kGap), height = kGap + rows * (kCellH + kGap);
        Bitmap sheetBitmap(width, height, PixelFormat32bppARGB);
        Graphics g(&sheetBitmap);
        g.Clear(Color(kSheet));
        Font font(L"Tahoma", 10, FontStyleRegular, UnitPixel);
        SolidBrush ink{Color(0xFFE0E0E0)};

        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell& c = cells[i];
            std::unique_ptr<CAtomBase> preset = MakeLibraryPreset(*c.entry);
            if (auto* current = dynamic_cast<CLibraryDefault*>(preset.get()))
                current->SetDocument(document.get());
            const int x = kGap + int(i % columns) * (kCellW + kGap);
            const int y = kGap + int(i / columns) * (kCellH + kGap);
            Finding f = DrawCell(g, *preset, c.style, x, y + kLabel);
            std::wstring label = std::to_wstring(c.style) + L"  " + Widen(c.entry->className);
            g.DrawString(label.c_str(), -1, &font, PointF(REAL(x + 2), REAL(y)), &ink);
            const bool blank = f.inkInside < kBox; // less than one line of ink
            if (f.noTree || blank || f.inkOutside > 0 || f.differing > 0) {
                ++findings;
                std::printf("%-44s style %2d: %s%s ink inside %d, outside %d; %d pixels unlike the thumbnail\n",
                            c.entry->className, c.style, f.noTree ? "no tree;" : "", blank ? "blank;" : "",
                            f.inkInside, f.inkOutside, f.differing);
            }
        }
        std::string name = dir + "/library-section" + std::to_string(section.key) + ".png";
        if (!SavePng(sheetBitmap, Widen(name))) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 2;
        }
        std::printf("%s: %zu thumbnails\n", name.c_str(), cells.size());
        for (int part = 0; partRows > 0 && rows > partRows && part * partRows < rows; ++part) {
            const int top = part * partRows * (kCellH + kGap);
            const int partHeight = std::min(height - top, kGap + partRows * (kCellH + kGap));
            Bitmap partBitmap(width, partHeight, PixelFormat32bppARGB);
            Graphics pg(&partBitmap);
            pg.DrawImage(&sheetBitmap, 0, 0, 0, top, width, partHeight, UnitPixel);
            std::string partName =
                dir + "/library-section" + std::to_string(section.key) + "-part" + std::to_string(part) + ".png";
            if (!SavePng(partBitmap, Widen(partName))) {
                std::fprintf(stderr, "cannot write %s\n", partName.c_str());
                return 2;
            }
        }
    }
    SetFactoryShell(nullptr);
    return findings ? 1 : 0;
}
