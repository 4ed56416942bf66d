// The preset library's registry: its ninety entries in their sections, in
// display order and with their style counts, and every entry building and
// drawing in every style it offers.

#include "factories/LibraryRegistry.h"
#include "factories/PresetsStartup.h"
#include "model/GGroup.h"
#include "tests/factories/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Checks the preset library by filling a CAtomMap and comparing it with hand-written tables. Tests
// on the fixture start from a freshly filled map whose section zero entry has been given a
// document; the tests of the section list and of the entry counts read static tables and need no
// map. Lookup goes by section key, so the expected order inside a section is the order
// CollectAtomsOfSection returns. The last test takes each entry through tree building and then
// thumbnail drawing, for every style the entry claims to have.
struct Expected {
    const char* name;
    int styles;
};

// The library as the shell shows it: per section key, the presets in display
// order with their style counts.
const std::map<int, std::vector<Expected>>& ExpectedLibrary()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The rows add up to the registry's size: 1 + 44 + 21 + 5 + 3 + 5 + 3 + 6 + 2 = 90. A preset
    // added to the library needs a row here at its display position as well as a new total in the
    // tests.
    static const std::map<int, std::vector<Expected>> library = {
        {0, {{"CLibraryDefault", 1}}},
        {1,
         {{"CLib101102_DianQi_11", 1},
          {"CLib101102_DianQi_2", 1},
          {"CLib101102_DianQi_3", 1},
          {"CLib101102_DianQi_1", 1},
          {"CLib101102_DianQi_5", 1},
          {"CLib101102_DianQi_4", 1},
          {"CLib101102_DianQi_12", 1},
          {"CLib101102_DianQi_8", 2},
          {"CLib101102_DianQi_7", 3},
          {"CLib101102_DianQi_6", 1},
          {"CLib101112_Circular", 1},
          {"CLib101029_Circular7", 1},
          {"CLib101029_Circular6", 1},
          {"CLib101029_Circular5", 1},
          {"CLib101029_Fan", 2},
          {"CLib101029_Circular4", 1},
          {"CLib101029_Circular3", 1},
          {"CLib101029_Circular", 1},
          {"CLib101029_Circular2", 3},
          {"CLib101029_2Scales_2", 1},
          {"CLib101029_2Scales", 1},
          {"CLibTessanCircular7", 1},
          {"CLibraryCircular_CircularDoubleScales", 14},
          {"CLibraryCircular_Circular", 13},
          {"CLibTessanCircular_SmallAngle1", 1},
          {"CLibTessanCircular4", 1},
          {"CLibTessanCircular1", 1},
          {"CLibTessanCircular2", 1},
          {"CLibTessanCircular11", 1},
          {"CLibTessanFanShaped", 1},
          {"CLibTessanCircular9", 1},
          {"CLibTessanCircular10", 1},
          {"CLibTessanCircular8", 1},
          {"CLibRadialGauge", 1},
          {"CLibTessanCircular5", 1},
          {"CLibTessanCircular6", 1},
          {"CLibTessanCircular3", 1},
          {"CLibraryCircular_CircularDoubleScales2", 14},
          {"CLibCircular_Semi", 13},
          {"CLibraryCircular_Circular2", 13},
          {"CLibraryCircular_CircularDoubleScales3", 13},
          {"CLibraryCircular_QuarterCircular", 13},
          {"CLibraryCircular_CircularDoubleScales5", 13},
          {"CLibraryCircular_Circular3", 1}}},
        {2,
         {{"CLib101105_Linear4", 2},
          {"CLib101105_Linear5", 5},
          {"CLib101105_Linear3", 1},
          {"CLib101105_Linear2", 1},
          {"CLib101105_Linear", 1},
          {"CLibTessanLinearBar1", 1},
          {"CLibTessanLinearBar2", 1},
          {"CLibTessanLinearBar3", 1},
          {"CLibTessanLinearMarker2", 1},
          {"CLibTessanLinearMarker1", 1},
          {"CLibLinear_BarPointer", 13},
          {"CLibLinear_BarTwoScales", 13},
          {"CLibraryLinear_Linear", 13},
          {"CLibraryLinear_LinearHorizontal", 13},
          {"CLibLinear_MultiBarPointer", 13},
          {"CLibLinear_3ColorRange", 1},
          {"CLibLinear_Thermometer", 13},
          {"CLib101029_Thermometer2", 1},
          {"CLibTessanLinearThermometer", 1},
          {"CLib101029_Thermometer", 1},
          {"CLibCalvisto", 1}}},
        {3,
         {{"CLib101102_DianQi_10", 10},
          {"CLib101102_DianQi_9", 7},
          {"CLib101102_DianQi_14", 1},
          {"CLib101102_DianQi_13", 1},
          {"CLibNumerical_7Led", 13}}},
        {4, {{"CLibIndicator_3SignalLamp", 4}, {"CLibIndicator_3SignalLampH", 4}, {"CLibPelvonState01", 3}}},
        {5,
         {{"CLib101029_CircularCombo2", 1},
          {"CLib101029_CircularCombo", 1},
          {"CLibCombo_CircularAnd7Led", 13},
          {"CLibCombo_LinearAnd7Led", 13},
          {"CLibraryCircular_Circular3Scales", 1}}},
        {6, {{"CLibOxladeBtn01", 2}, {"CLibOxladeBtn02", 1}, {"CLibOxladeBtn03", 3}}},
        {7,
         {{"CLibTessanKnob01", 1},
          {"CLibTessanKnob02", 1},
          {"CLibTessanKnob03", 1},
          {"CLibVestraKnob01", 4},
          {"CLibVestraKnob02", 4},
          {"CLibVestraKnob03", 7}}},
        {8, {{"CLibPlot2", 1}, {"CLibPlot3", 1}}},
    };
    return library;
}

// Gives the run-time class of a preset behind its base reference, which lets the tables name
// classes as plain text.
std::string ClassOf(const CAtomBase& atom)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the text is copied into a std::string
    // before it is freed. On failure the pointer is null, the mangled name is used instead, and
    // freeing null does nothing.
    char* demangled = abi::__cxa_demangle(typeid(atom).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(atom).name();
    std::free(demangled);
    return name;
}

// Gives each test its own shell and its own filled map, so a test that refills or draws leaves
// nothing behind for the next one.
class LibraryRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_current = FillLibraryRegistry(m_map);
        // A fatal failure here leaves SetUp at once and the test body is skipped, so m_current can
        // be used below and in the tests without another check.
        ASSERT_NE(m_current, nullptr);
        // The unique_ptr owns the tree that Create returns, and the tree is deleted when SetUp
        // ends, before the test body runs.
        std::unique_ptr<GGauge::GDataRoot> document(CLibTessanCircular6().Create(160, 160, 0));
        m_current->SetDocument(document.get());
    }

    // Must stay the first member: its constructor registers it as the factory shell before the map
    // exists, and since members are destroyed in reverse order it is unregistered after the map
    // has gone.
    factory_test::TestShell m_shell;
    CAtomMap m_map;
    CLibraryDefault* m_current = nullptr;
};

// Each section holds its presets, of the right classes, in display order and
// with the library's style counts and captions.
TEST_F(LibraryRegistryTest, SectionsHoldTheirPresetsInOrder)
{
    // The total catches an entry filed under a section key that the table lacks, which the loop
    // over the table's keys would miss.
    EXPECT_EQ(m_map.Size(), 90u);
    for (const auto& [key, expected] : ExpectedLibrary()) {
        SCOPED_TRACE("section " + std::to_string(key));
        std::vector<CAtomBase*> atoms = CollectAtomsOfSection(m_map, key);
        // Has to be fatal, because the loop below indexes the expected rows by the position of the
        // found atoms.
        ASSERT_EQ(atoms.size(), expected.size());
        for (size_t i = 0; i < atoms.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(ClassOf(*atoms[i]), expected[i].name);
            // The style count is the library's figure for the entry, while the current style and
            // the thumbnail flag must still be at zero because nothing has been drawn yet.
            EXPECT_EQ(atoms[i]->m_styleCount, expected[i].styles);
            EXPECT_EQ(atoms[i]->m_style, 0);
            EXPECT_EQ(atoms[i]->m_thumbnailDone.load(), 0);
            const bool plot = key == 8;
            EXPECT_EQ(atoms[i]->GetCaption(), CString(plot ? L"Plot" : L""));
        }
    }
    EXPECT_EQ(FindFirstAtomOfSectionZero(m_map), m_current);
}

// Filling again replaces the map's presets rather than adding to them.
TEST_F(LibraryRegistryTest, RefillingReplacesTheEntries)
{
    // The pointer from this second fill is the one to use from here on; m_current belongs to the
    // first fill.
    CLibraryDefault* again = FillLibraryRegistry(m_map);
    EXPECT_EQ(m_map.Size(), 90u);
    EXPECT_EQ(CollectAtomsOfSection(m_map, 0).size(), 1u);
    EXPECT_EQ(FindFirstAtomOfSectionZero(m_map), again);
    // SetUp gave its document to the entry of the first fill, so the new section zero entry must
    // start without a snapshot.
    EXPECT_FALSE(again->HasSnapshot());
}

// The grid's groups: section keys, captions and icon pieces, in group order.
TEST(LibrarySections, GroupsInGridOrder)
{
    struct Group {
        int key;
        const wchar_t* caption;
        int iconX;
    };
    // The grid order differs from the numeric order of the keys: 0, 1, 2, 5, 7, 6, 4, 3, 8. The
    // last icon starts at 512 and ends at 512 + 32 = 544, exactly the width of the strip.
    const Group expected[] = {{0, L"当前", 192},   {1, L"圆表", 224},   {2, L"直表", 288},
                              {5, L"组合", 352},   {7, L"旋钮", 416},   {6, L"按钮", 448},
                              {4, L"指示灯", 384}, {3, L"数字表", 320}, {8, L"实时曲线", 512}};
    const std::vector<LibrarySection>& sections = LibrarySections();
    ASSERT_EQ(sections.size(), std::size(expected));
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].key, expected[i].key) << i;
        // Wrapping both sides in std::wstring compares the characters; two bare pointers would be
        // compared by address.
        EXPECT_EQ(std::wstring(sections[i].caption), std::wstring(expected[i].caption)) << i;
        EXPECT_EQ(sections[i].iconX, expected[i].iconX) << i;
        // The icon is a 32 x 32 piece of the 544-wide section strip.
        EXPECT_LE(sections[i].iconX + 32, 544) << i;
    }
}

// A preset whose colours come from a colour mode offers one style per mode
// (or one more); the library's count must not offer styles the modes lack.
TEST(LibraryEntries, CountsAgreeWithThePresetsOwnCounts)
{
    for (const LibraryEntry& entry : LibraryEntries()) {
        std::unique_ptr<CAtomBase> own = entry.make();
        // A preset that reports a single style of its own is skipped, so the library may list more
        // for it. One that reports 13 must be listed with exactly 13.
        if (own->m_styleCount != 1) {
            EXPECT_EQ(own->m_styleCount, entry.styleCount) << entry.className;
        }
    }
}

// Every preset builds a sound tree in every style at the thumbnail size and
// at the designer's zero size, and its thumbnail shows it.
TEST_F(LibraryRegistryTest, EveryEntryBuildsAndDrawsInEveryStyle)
{
    for (const auto& [key, atom] : m_map.GetEntries()) {
        const std::string name = ClassOf(*atom);
        for (int style = 0; style < atom->m_styleCount; ++style) {
            // Size 160 is the thumbnail's and 0 the designer's; the root's bounds must equal the
            // requested size in both cases, so a zero size is kept and not replaced by a default.
            for (int size : {160, 0}) {
                const std::string what = name + " style " + std::to_string(style) + " at " + std::to_string(size);
                std::unique_ptr<GGauge::GDataRoot> root(atom->Create(size, size, style));
                ASSERT_NE(root, nullptr) << what;
                EXPECT_EQ(root->GetBounds().Width, float(size)) << what;
                EXPECT_EQ(root->GetBounds().Height, float(size)) << what;
                EXPECT_TRUE(root->GetNames().empty()) << what;
                ASSERT_GT(root->GetLayerCount(), 0) << what;
                // One set serves the whole tree, so a name may not recur between two layers, two
                // elements, or a layer and an element. The insert reports false for a name already
                // present.
                std::set<CString> names;
                for (GGauge::GGroup* layer : root->Layers()) {
                    EXPECT_TRUE(names.insert(layer->m_uniqueName).second) << what;
                    for (GGauge::GMember* member : layer->Children())
                        EXPECT_TRUE(names.insert(member->m_uniqueName).second) << what;
                }
            }
            // A new canvas for each style keeps the ink of one style from counting towards the
            // next.
            GCanvas canvas;
            atom->DrawThumbnail(canvas, 160, 160, style);
            ASSERT_FALSE(canvas.IsEmpty()) << name;
            // Every second pixel in both directions is sampled, which gives 80 x 80 = 6,400
            // samples. More than 100 of them, about 1.6 percent, must differ from opaque white.
            int ink = 0;
            for (int y = 0; y < 160; y += 2)
                for (int x = 0; x < 160; x += 2)
                    if (factory_test::PixelAt(canvas.bitmap, x, y) != 0xFFFFFFFFu)
                        ++ink;
            EXPECT_GT(ink, 100) << name << " style " << style << " draws (almost) nothing";
        }
    }
}

} // namespace
