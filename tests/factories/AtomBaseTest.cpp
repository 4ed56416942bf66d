// The factory base: the build frame, thumbnail demonstration values, the
// thumbnail procedure and the keyed factory list.

#include "factories/AtomBase.h"
#include "factories/AtomsGeneral.h"
#include "factories/AtomsLinear.h"
#include "tests/factories/FactoryTestSupport.h"

#include "model/LabelMember.h"
#include "model/ReadoutMember.h"

#include <thread>

using namespace GGauge;
using factory_test::PixelAt;

namespace {

// An element that records what it is asked to show.
class ValueProbe : public GMember {
public:
    // The type id is set from outside so that one probe class can pose as a needle or as a label
    // in front of PrepareThumbnail.
    explicit ValueProbe(int typeId) { m_typeId = typeId; m_baseName = L"Probe"; }
    // Values are appended, not overwritten, so a test sees how often the element was set as well
    // as to what.
    void SetValue(double v) override { m_shown.push_back(v); }
    std::vector<double> m_shown;
};

// A factory of a fixed tree: one layer holding a label without text.
class SquareFactory : public CAtomBase {
public:
    GDataRoot* Create(int width, int height, int) override
    {
        GDataRoot* root = atom_build::NewRoot(width, height);
        GGroupLayer* layer = atom_build::AddLayer(root, 40, 40, 20, 20);
        auto* label = new GMemberLabel();
        label->m_text = L"";
        root->AddMember(layer, label);
        // Lets a test tell whether DrawThumbnail got as far as asking the factory for a tree.
        ++m_builds;
        return atom_build::Finish(root);
    }
    int m_builds = 0;
};

class CountedAtom : public CAtomBase {
public:
    // The counter belongs to the test and must outlive the atom, since the destructor writes
    // through this pointer.
    explicit CountedAtom(int* deaths) : m_deaths(deaths) {}
    ~CountedAtom() override { ++*m_deaths; }
    int* m_deaths;
};

} // namespace

TEST(AtomBase, ConstructedFieldsAndNullCreate)
{
    CAtomBase atom;
    EXPECT_TRUE(atom.GetCaption().IsEmpty());
    EXPECT_EQ(atom.m_style, 0);
    EXPECT_EQ(atom.m_isLayer, 0);
    EXPECT_EQ(atom.m_styleCount, 1);
    EXPECT_EQ(atom.m_thumbnailDone.load(), 0);
    EXPECT_EQ(atom.Create(100, 100, 0), nullptr);
}

TEST(AtomBase, PrepareThumbnailCountsDownAcrossLayersAndFixesReadouts)
{
    GDataRoot root;
    GGroupLayer* first = atom_build::AddLayer(&root, 0, 0, 100, 100);
    GGroupLayer* second = atom_build::AddLayer(&root, 0, 0, 100, 100);
    std::vector<ValueProbe*> needles;
    auto add = [&](GGroupLayer* layer, int typeId) {
        auto* p = new ValueProbe(typeId);
        root.AddMember(layer, p);
        return p;
    };
    needles.push_back(add(first, GT_NEEDLE_BAR_LINE));
    // A label between two needles: it must neither receive a value nor use up a step, so the
    // needle after it gets 50, not 35.
    ValueProbe* label = add(first, GT_LABEL);
    needles.push_back(add(first, GT_NEEDLE_THERMOMETER));
    needles.push_back(add(second, GT_NEEDLE_BAR_LINE));
    needles.push_back(add(second, GT_NEEDLE_BAR_LINE));
    needles.push_back(add(second, GT_NEEDLE_THERMOMETER));
    needles.push_back(add(second, GT_NEEDLE_BAR_LINE));
    auto* readout = new GMbNumericalLed();
    readout->m_value = 7;
    root.AddMember(second, readout);

    CAtomBase().PrepareThumbnail(&root);
    // Needle i gets 65 - 15 * i. The count runs on into the second layer, whose first needle (i =
    // 2) gets 35, and it is not held at zero: i = 5 gives 65 - 75 = -10.
    const double expected[] = {65, 50, 35, 20, 5, -10};
    // Comparing with a one-element vector also proves that each needle was set exactly once.
    for (size_t i = 0; i < needles.size(); ++i)
        EXPECT_EQ(needles[i]->m_shown, std::vector<double>{expected[i]}) << "needle " << i;
    EXPECT_TRUE(label->m_shown.empty());
    // The readout's 7 is replaced by a fixed demonstration value that takes no part in the
    // needles' countdown.
    EXPECT_DOUBLE_EQ(readout->GetValue(), 1980.2);
    // A null tree must be accepted; the check is that the call returns.
    CAtomBase().PrepareThumbnail(nullptr);
}

TEST(AtomBase, BuildFrameGivesBoundsUniqueNamesAndAnEmptyNameCache)
{
    // The 0 x 0 case shows that an empty size still yields the complete tree, with its layer and
    // its bar.
    for (auto [w, h] : {std::pair{160, 120}, std::pair{0, 0}}) {
        CAtomNeedleLineBar atom;
        std::unique_ptr<GDataRoot> root(atom.Create(w, h, 2));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->GetBounds().Width, float(w));
        EXPECT_EQ(root->GetBounds().Height, float(h));
        EXPECT_TRUE(root->GetNames().empty());
        ASSERT_EQ(root->GetLayerCount(), 1);
        ASSERT_EQ(root->GetLayer(0)->GetChildCount(), 1);
        // Layer and bar both end in 1, so the suffix is not one running number over the whole
        // tree.
        EXPECT_EQ(root->GetLayer(0)->m_uniqueName, root->GetLayer(0)->GetTypeName() + CString(L"1"));
        GMember* bar = root->GetLayer(0)->GetChild(0);
        EXPECT_EQ(bar->m_uniqueName, bar->GetTypeName() + CString(L"1"));
    }
}

TEST(AtomMap, KeepsInsertionOrderWithinAKeyAndOwnsItsAtoms)
{
    int deaths = 0;
    auto* map = new CAtomMap();
    CAtomBase* a = new CountedAtom(&deaths);
    CAtomBase* b = new CountedAtom(&deaths);
    CAtomBase* c = new CountedAtom(&deaths);
    CAtomBase* d = new CountedAtom(&deaths);
    // The keys are interleaved so that order within a key is tested apart from the order of all
    // insertions.
    map->Add(3, a);
    map->Add(0, b);
    map->Add(3, c);
    map->Add(0, d);
    // A null atom is accepted but never collected, so section 1 reads as empty below.
    map->Add(1, nullptr);
    EXPECT_EQ(CollectAtomsOfSection(*map, 3), (std::vector<CAtomBase*>{a, c}));
    EXPECT_EQ(CollectAtomsOfSection(*map, 0), (std::vector<CAtomBase*>{b, d}));
    EXPECT_TRUE(CollectAtomsOfSection(*map, 1).empty());
    // The first atom added under key 0 is b; a went into the map earlier, but under key 3.
    EXPECT_EQ(FindFirstAtomOfSectionZero(*map), b);

    // Frees the four atoms and empties the map, but leaves the map itself usable, as the next Add
    // relies on.
    DeleteAllAtoms(*map);
    EXPECT_EQ(deaths, 4);
    EXPECT_TRUE(map->IsEmpty());
    EXPECT_EQ(FindFirstAtomOfSectionZero(*map), nullptr);

    map->Add(5, new CountedAtom(&deaths));
    // Deletes the atom still held along with the map, and sets the caller's pointer to null.
    DeleteAtomMap(map);
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(deaths, 5);
}

TEST(AtomThumbnail, PresetOnWhiteAtomOnTextureNullFactoryBackgroundOnly)
{
    factory_test::TestShell shell;
    GCanvas canvas;

    SquareFactory preset;
    preset.DrawThumbnail(canvas, 70, 50, 0);
    ASSERT_FALSE(canvas.IsEmpty());
    EXPECT_EQ(canvas.bitmap->GetWidth(), 70u);
    EXPECT_EQ(canvas.bitmap->GetHeight(), 50u);
    // Smoothed fills cover the outermost pixels only in part (pixel centres
    // lie on the integer grid), so the probes stay one pixel inside.
    EXPECT_EQ(PixelAt(canvas.bitmap, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(canvas.bitmap, 68, 48), 0xFFFFFFFFu);
    EXPECT_EQ(preset.m_builds, 1);

    // An atom that builds nothing: the texture, tiled from the origin.
    class EmptyAtom : public CAtomBaseEx {} atom;
    // The canvas still holds the 70 x 50 picture from above, so this draw also has to replace
    // earlier content.
    atom.DrawThumbnail(canvas, 70, 40, 0);
    ASSERT_FALSE(canvas.IsEmpty());
    // The texture repeats every 32 pixels in both directions: (37, 33) must match texture pixel
    // (5, 1), and (68, 38) must match (4, 6).
    for (auto [x, y] : {std::pair{1, 1}, std::pair{5, 7}, std::pair{37, 33}, std::pair{68, 38}})
        EXPECT_EQ(PixelAt(canvas.bitmap, x, y), factory_test::TexturePixel(x % 32, y % 32)) << x << "," << y;
}

TEST(AtomThumbnail, WithoutShellTextureAtomsFallBackToWhite)
{
    class EmptyAtom : public CAtomBaseEx {} atom;
    GCanvas canvas;
    atom.DrawThumbnail(canvas, 20, 20, 0);
    ASSERT_FALSE(canvas.IsEmpty());
    EXPECT_EQ(PixelAt(canvas.bitmap, 10, 10), 0xFFFFFFFFu);
}

TEST(AtomThumbnail, ACanvasThatCannotBeMadeIsLeftEmpty)
{
    SquareFactory preset;
    GCanvas canvas;
    // Fill the canvas first, so that finding it empty afterwards proves a failed draw drops the
    // old picture.
    preset.DrawThumbnail(canvas, 10, 10, 0);
    ASSERT_FALSE(canvas.IsEmpty());
    preset.DrawThumbnail(canvas, -5, 10, 0);
    EXPECT_TRUE(canvas.IsEmpty());
    // 2^20 squared is 2^40 pixels, far more than a bitmap can hold.
    preset.DrawThumbnail(canvas, 1 << 20, 1 << 20, 0);
    EXPECT_TRUE(canvas.IsEmpty());
    // Still the one build of the good draw: when the canvas cannot be made, the factory is not
    // asked for a tree.
    EXPECT_EQ(preset.m_builds, 1);
}

// The library's worker draws preset thumbnails (on white) while the
// user-interface thread draws palette thumbnails over the shared texture;
// the texture itself is only ever read on the user-interface thread.
TEST(AtomThumbnail, WorkerAndInterfaceThreadDrawAtOnce)
{
    factory_test::TestShell shell;
    class BarPreset : public CAtomBase {
    public:
        // Borrows the bar's tree while deriving directly from CAtomBase, which is what puts the
        // thumbnail on white.
        GDataRoot* Create(int width, int height, int style) override { return m_bar.Create(width, height, style); }
        CAtomNeedleLineBar m_bar;
    } preset;
    CAtomLinearRange band;
    // Appends one row per style, eight per call. Every third pixel is sampled in both directions,
    // giving 16 x 16 values, and a canvas left empty records zeros so that a failed draw shows up
    // as a mismatch.
    auto draw = [](CAtomBase& factory, std::vector<std::vector<Gdiplus::ARGB>>* rows) {
        for (int style = 0; style < 8; ++style) {
            GCanvas canvas;
            factory.DrawThumbnail(canvas, 48, 48, style);
            std::vector<Gdiplus::ARGB> row;
            for (int y = 0; y < 48; y += 3)
                for (int x = 0; x < 48; x += 3)
                    row.push_back(canvas.IsEmpty() ? 0 : PixelAt(canvas.bitmap, x, y));
            rows->push_back(row);
        }
    };
    std::vector<std::vector<Gdiplus::ARGB>> presetAlone, bandAlone, presetMeanwhile, bandMeanwhile;
    // The reference rows are drawn before the second thread starts, so nothing can disturb them.
    draw(preset, &presetAlone);
    draw(band, &bandAlone);
    // Each thread has its own factory and its own result vector; the vectors need no lock because
    // they are compared only after the join.
    std::thread worker([&] {
        for (int i = 0; i < 4; ++i)
            draw(preset, &presetMeanwhile);
    });
    for (int i = 0; i < 4; ++i)
        draw(band, &bandMeanwhile);
    worker.join();
    // Four rounds of eight styles lie end to end, so i % 8 is the style: row 13 is round 1, style
    // 5.
    for (int i = 0; i < 4 * 8; ++i) {
        EXPECT_EQ(presetMeanwhile[size_t(i)], presetAlone[size_t(i % 8)]) << i;
        EXPECT_EQ(bandMeanwhile[size_t(i)], bandAlone[size_t(i % 8)]) << i;
    }
    // Sample 17 is the second in the second row of 16, which is pixel (3, 3); it shows that the
    // two factories really drew on different backgrounds.
    EXPECT_EQ(presetAlone[0][17], 0xFFFFFFFFu);
    EXPECT_EQ(bandAlone[0][17], factory_test::TexturePixel(3, 3));
}
