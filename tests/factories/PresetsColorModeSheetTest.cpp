// Every preset of the linear, colour-mode circular, knob, button and lamp,
// readout and plot families, built in every style the library offers, at
// thumbnail size and at zero size. The thumbnails are also laid out on one
// contact sheet per family for a person to look at.

#include "factories/PresetsButton.h"
#include "factories/PresetsColorModeCircular.h"
#include "factories/PresetsKnob.h"
#include "factories/PresetsLinear.h"
#include "factories/PresetsLinearDated.h"
#include "factories/PresetsReadout.h"
#include "model/GGroup.h"
#include "platform/gdiplus/Graphics.h"
#include "rendering/Pictures.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One row of the table both tests walk. The factory is called again wherever a test needs a fresh
// preset, so the table itself holds no preset objects.
struct PresetEntry {
    const char* name;
    std::function<std::unique_ptr<CAtomBase>()> make;
    // A count, not a highest index: the tests run style numbers from 0 to styles - 1, so 13 means
    // styles 0 to 12.
    int styles;
    // Rows with the same text share one contact sheet, and the text also becomes part of the
    // sheet's name.
    const char* family;
};

// Wraps the construction of T in a callable that hands over a new object per call. T needs a
// default constructor and must derive from CAtomBase, because the result is held and deleted
// through the base pointer.
template <class T> std::function<std::unique_ptr<CAtomBase>()> Maker()
{
    return [] { return std::unique_ptr<CAtomBase>(new T()); };
}

// The class token is used twice, once as text and once as the type to build, so the name in a
// failure message cannot differ from the class under test.
#define ENTRY(Class, styles, family) PresetEntry{#Class, Maker<Class>(), styles, family}

const std::vector<PresetEntry>& Catalogue()
{
    // Filled on the first call and constant from then on. The sheet test keeps pointers to these
    // rows, which stay valid because the vector is never resized.
    static const std::vector<PresetEntry> entries = {
        ENTRY(CLib101029_Thermometer, 1, "linear"),
        ENTRY(CLib101029_Thermometer2, 1, "linear"),
        ENTRY(CLib101105_Linear, 1, "linear"),
        ENTRY(CLib101105_Linear2, 1, "linear"),
        ENTRY(CLib101105_Linear3, 1, "linear"),
        ENTRY(CLib101105_Linear4, 2, "linear"),
        ENTRY(CLib101105_Linear5, 5, "linear"),
        ENTRY(CLibTessanLinearBar1, 1, "linear"),
        ENTRY(CLibTessanLinearBar2, 1, "linear"),
        ENTRY(CLibTessanLinearBar3, 1, "linear"),
        ENTRY(CLibTessanLinearMarker1, 1, "linear"),
        ENTRY(CLibTessanLinearMarker2, 1, "linear"),
        ENTRY(CLibCalvisto, 1, "linear"),
        ENTRY(CLibLinear_3ColorRange, 1, "linear"),
        ENTRY(CLibTessanLinearThermometer, 1, "linear"),
        ENTRY(CLibLinear_BarPointer, 13, "linear-modes"),
        ENTRY(CLibLinear_BarTwoScales, 13, "linear-modes"),
        ENTRY(CLibLinear_MultiBarPointer, 13, "linear-modes"),
        ENTRY(CLibraryLinear_Linear, 13, "linear-modes"),
        ENTRY(CLibraryLinear_LinearHorizontal, 13, "linear-modes"),
        ENTRY(CLibLinear_Thermometer, 13, "linear-modes"),
        ENTRY(CLibraryCircular_Circular, 13, "circular-modes"),
        ENTRY(CLibraryCircular_Circular2, 13, "circular-modes"),
        ENTRY(CLibraryCircular_CircularDoubleScales, 14, "circular-modes"),
        ENTRY(CLibraryCircular_CircularDoubleScales2, 14, "circular-modes"),
        ENTRY(CLibraryCircular_CircularDoubleScales3, 13, "circular-modes"),
        ENTRY(CLibraryCircular_CircularDoubleScales5, 13, "circular-modes"),
        ENTRY(CLibraryCircular_QuarterCircular, 13, "circular-modes"),
        ENTRY(CLibCircular_Semi, 13, "circular-modes"),
        ENTRY(CLibraryCircular_Circular3, 1, "circular-plain"),
        ENTRY(CLibRadialGauge, 1, "circular-plain"),
        ENTRY(CLibraryCircular_Circular3Scales, 1, "circular-plain"),
        ENTRY(CLibTessanKnob01, 1, "knob"),
        ENTRY(CLibTessanKnob02, 1, "knob"),
        ENTRY(CLibTessanKnob03, 1, "knob"),
        ENTRY(CLibVestraKnob01, 4, "knob"),
        ENTRY(CLibVestraKnob02, 4, "knob"),
        ENTRY(CLibVestraKnob03, 7, "knob"),
        ENTRY(CLibIndicator_3SignalLamp, 4, "button"),
        ENTRY(CLibIndicator_3SignalLampH, 4, "button"),
        ENTRY(CLibPelvonState01, 3, "button"),
        ENTRY(CLibOxladeBtn01, 2, "button"),
        ENTRY(CLibOxladeBtn02, 1, "button"),
        ENTRY(CLibOxladeBtn03, 3, "button"),
        ENTRY(CLibNumerical_7Led, 13, "readout"),
        ENTRY(CLibCombo_CircularAnd7Led, 13, "readout"),
        ENTRY(CLibCombo_LinearAnd7Led, 13, "readout"),
        ENTRY(CLibPlot2, 1, "readout"),
        ENTRY(CLibPlot3, 1, "readout"),
    };
    return entries;
}

#undef ENTRY

// Checks the build frame's promises on one built tree.
void ExpectSoundTree(GGauge::GDataRoot* root, int size, const std::string& what)
{
    // An ASSERT in this helper leaves only the helper. The calling loop then goes on with the next
    // size, style or preset.
    ASSERT_NE(root, nullptr) << what;
    const Gdiplus::RectF bounds = root->GetBounds();
    EXPECT_EQ(bounds.X, 0.0f) << what;
    EXPECT_EQ(bounds.Y, 0.0f) << what;
    // Exact comparison works here because the sizes in use, 160 and 0, have exact float values.
    EXPECT_EQ(bounds.Width, float(size)) << what;
    EXPECT_EQ(bounds.Height, float(size)) << what;
    EXPECT_TRUE(root->GetNames().empty()) << what;
    ASSERT_GT(root->GetLayerCount(), 0) << what;
    // One set takes the names of layers and members alike, so a name must be unique across the
    // whole tree, not just within its layer. insert() reports false in second when the name is
    // already there.
    std::set<CString> names;
    int members = 0;
    for (GGauge::GGroup* layer : root->Layers()) {
        EXPECT_FALSE(layer->m_uniqueName.IsEmpty()) << what;
        EXPECT_TRUE(names.insert(layer->m_uniqueName).second) << what;
        for (GGauge::GMember* member : layer->Children()) {
            ++members;
            // The back pointer has to name the layer that lists the member as its child.
            EXPECT_EQ(member->m_layer, layer) << what;
            EXPECT_TRUE(names.insert(member->m_uniqueName).second) << what << " repeats a name";
        }
    }
    // Counted over the whole tree: a layer without members passes as long as another layer has
    // one.
    EXPECT_GT(members, 0) << what;
}

// One preset object serves all its styles and sizes in turn, so anything Create left behind in the
// preset would show up in the later builds.
TEST(PresetCatalogue, EveryPresetBuildsInEveryStyleAtThumbnailAndZeroSize)
{
    for (const PresetEntry& entry : Catalogue()) {
        std::unique_ptr<CAtomBase> preset = entry.make();
        for (int style = 0; style < entry.styles; ++style) {
            // Size 0 must still give layers and members; only the bounds shrink to zero.
            for (int size : {160, 0}) {
                const std::string what = std::string(entry.name) + " style " + std::to_string(style) + " size " +
                                         std::to_string(size);
                std::unique_ptr<GGauge::GDataRoot> root(preset->Create(size, size, style));
                ExpectSoundTree(root.get(), size, what);
            }
        }
    }
}

// A thumbnail that is white all over shows nothing of its gauge. The sheets
// show a person whether a gauge stays inside its box.
TEST(PresetCatalogue, EveryThumbnailShowsItsGauge)
{
    constexpr int kSize = 160;
    constexpr int kGap = 4;
    // Tiles are grouped first because the size of a sheet depends on how many tiles its family
    // has.
    std::map<std::string, std::vector<std::pair<const PresetEntry*, int>>> sheets;
    for (const PresetEntry& entry : Catalogue())
        for (int style = 0; style < entry.styles; ++style)
            sheets[entry.family].push_back({&entry, style});

    for (auto& [family, tiles] : sheets) {
        const int columns = 8;
        // Rounds up so that a last, partly filled row gets its space: 106 tiles give (106 + 7) / 8
        // = 14 rows, and 3 tiles give 10 / 8 = 1.
        const int rows = int(tiles.size() + columns - 1) / columns;
        Gdiplus::Bitmap sheet((kSize + kGap) * columns, (kSize + kGap) * rows, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics sheetGraphics(&sheet);
        // The grey fills the gaps and the unused tiles, so the edge of a white thumbnail stays
        // visible.
        sheetGraphics.Clear(Gdiplus::Color(0xFF808080));
        for (size_t i = 0; i < tiles.size(); ++i) {
            const auto [entry, style] = tiles[i];
            const std::string what = std::string(entry->name) + " style " + std::to_string(style);
            std::unique_ptr<CAtomBase> preset = entry->make();
            GCanvas canvas;
            preset->DrawThumbnail(canvas, kSize, kSize, style);
            // This ASSERT ends the whole test, so neither the current sheet nor the ones after it
            // get written. The EXPECT further down lets the sheet be finished.
            ASSERT_FALSE(canvas.IsEmpty()) << what;
            int painted = 0;
            // Looks at every second pixel in both directions, which makes 80 * 80 = 6400 samples.
            // More than 40 of them, about 0.6 percent, must differ from white.
            for (int y = 0; y < kSize; y += 2)
                for (int x = 0; x < kSize; x += 2) {
                    Gdiplus::Color c;
                    canvas.bitmap->GetPixel(x, y, &c);
                    // The full ARGB value is compared, so only fully opaque white counts as
                    // background.
                    if (c.GetValue() != 0xFFFFFFFF)
                        ++painted;
                }
            EXPECT_GT(painted, 40) << what << " draws (almost) nothing";
            // Tiles run left to right, then down. Tile 10 lands in column 2 of row 1, at x = 2 *
            // 164 = 328 and y = 164.
            sheetGraphics.DrawImage(canvas.bitmap, float(int(i) % columns * (kSize + kGap)),
                                    float(int(i) / columns * (kSize + kGap)));
        }
        WriteBitmapPng(sheet, "presets-" + family);
    }
}

} // namespace
