/*
 * Holds two static tables, the grid's section headings and the presets filed under them, joined by
 * the section key and not by position. Each preset row carries a pointer to a function that
 * constructs its class, so filling the map is one walk over the rows: construct, set the style
 * fields, file under the key. Both tables are built on first use and handed out by constant
 * reference, so references into them stay valid while the program runs.
 */
#include "factories/LibraryRegistry.h"

#include "factories/PresetsButton.h"
#include "factories/PresetsCircularDated.h"
#include "factories/PresetsColorModeCircular.h"
#include "factories/PresetsKnob.h"
#include "factories/PresetsLinear.h"
#include "factories/PresetsLinearDated.h"
#include "factories/PresetsPanel.h"
#include "factories/PresetsReadout.h"
#include "factories/PresetsStartup.h"

namespace {

// Gives the preset classes factories of one common signature, since the address of a constructor
// can't be taken. The unique_ptr converts to the base type on return, so T must derive from
// CAtomBase and be default constructible.
template <class T>
std::unique_ptr<CAtomBase> Make()
{
    return std::make_unique<T>();
}

} // namespace

// The rows stand in display order, so an index is not a key: index 3 holds section 5 and index 7
// holds section 3. Find a section by comparing its key, not by using the key as a subscript.
const std::vector<LibrarySection>& LibrarySections()
{
    // The icon offsets are multiples of 32 but don't follow the keys: section 5 starts at 352,
    // before section 4 at 384.
    static const std::vector<LibrarySection> sections = {
        {0, L"当前", 192}, {1, L"圆表", 224},   {2, L"直表", 288},   {5, L"组合", 352},     {7, L"旋钮", 416},
        {6, L"按钮", 448}, {4, L"指示灯", 384}, {3, L"数字表", 320}, {8, L"实时曲线", 512},
    };
    return sections;
}

// Section key, class and the number of styles the library offers. The order
// within a section is the grid's order; the section-0 entry stands for the
// document being edited.
#define VELTRANO_ENTRY(key, Class, styles) {key, #Class, styles, &Make<Class>}

// FillLibraryRegistry adds the presets in row order, so moving a row within its section moves the
// preset in the grid. The key of a new row must be one of those in LibrarySections.
const std::vector<LibraryEntry>& LibraryEntries()
{
    // The macro turns (2, CLib101105_Linear5, 5) into {2, "CLib101105_Linear5", 5,
    // &Make<CLib101105_Linear5>}. The class name is thus also the stored string, and renaming a
    // class changes className with it.
    static const std::vector<LibraryEntry> entries = {
        VELTRANO_ENTRY(0, CLibraryDefault, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_11, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_2, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_3, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_1, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_5, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_4, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_12, 1),
        VELTRANO_ENTRY(1, CLib101102_DianQi_8, 2),
        VELTRANO_ENTRY(1, CLib101102_DianQi_7, 3),
        VELTRANO_ENTRY(1, CLib101102_DianQi_6, 1),
        VELTRANO_ENTRY(1, CLib101112_Circular, 1),
        VELTRANO_ENTRY(1, CLib101029_Circular7, 1),
        VELTRANO_ENTRY(1, CLib101029_Circular6, 1),
        VELTRANO_ENTRY(1, CLib101029_Circular5, 1),
        VELTRANO_ENTRY(1, CLib101029_Fan, 2),
        VELTRANO_ENTRY(1, CLib101029_Circular4, 1),
        VELTRANO_ENTRY(1, CLib101029_Circular3, 1),
        VELTRANO_ENTRY(1, CLib101029_Circular, 1),
        VELTRANO_ENTRY(1, CLib101029_Circular2, 3),
        VELTRANO_ENTRY(1, CLib101029_2Scales_2, 1),
        VELTRANO_ENTRY(1, CLib101029_2Scales, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular7, 1),
        VELTRANO_ENTRY(1, CLibraryCircular_CircularDoubleScales, 14),
        VELTRANO_ENTRY(1, CLibraryCircular_Circular, 13),
        VELTRANO_ENTRY(1, CLibTessanCircular_SmallAngle1, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular4, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular1, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular2, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular11, 1),
        VELTRANO_ENTRY(1, CLibTessanFanShaped, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular9, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular10, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular8, 1),
        VELTRANO_ENTRY(1, CLibRadialGauge, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular5, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular6, 1),
        VELTRANO_ENTRY(1, CLibTessanCircular3, 1),
        VELTRANO_ENTRY(1, CLibraryCircular_CircularDoubleScales2, 14),
        VELTRANO_ENTRY(1, CLibCircular_Semi, 13),
        VELTRANO_ENTRY(1, CLibraryCircular_Circular2, 13),
        VELTRANO_ENTRY(1, CLibraryCircular_CircularDoubleScales3, 13),
        VELTRANO_ENTRY(1, CLibraryCircular_QuarterCircular, 13),
        VELTRANO_ENTRY(1, CLibraryCircular_CircularDoubleScales5, 13),
        VELTRANO_ENTRY(1, CLibraryCircular_Circular3, 1),
        VELTRANO_ENTRY(2, CLib101105_Linear4, 2),
        VELTRANO_ENTRY(2, CLib101105_Linear5, 5),
        VELTRANO_ENTRY(2, CLib101105_Linear3, 1),
        VELTRANO_ENTRY(2, CLib101105_Linear2, 1),
        VELTRANO_ENTRY(2, CLib101105_Linear, 1),
        VELTRANO_ENTRY(2, CLibTessanLinearBar1, 1),
        VELTRANO_ENTRY(2, CLibTessanLinearBar2, 1),
        VELTRANO_ENTRY(2, CLibTessanLinearBar3, 1),
        VELTRANO_ENTRY(2, CLibTessanLinearMarker2, 1),
        VELTRANO_ENTRY(2, CLibTessanLinearMarker1, 1),
        VELTRANO_ENTRY(2, CLibLinear_BarPointer, 13),
        VELTRANO_ENTRY(2, CLibLinear_BarTwoScales, 13),
        VELTRANO_ENTRY(2, CLibraryLinear_Linear, 13),
        VELTRANO_ENTRY(2, CLibraryLinear_LinearHorizontal, 13),
        VELTRANO_ENTRY(2, CLibLinear_MultiBarPointer, 13),
        VELTRANO_ENTRY(2, CLibLinear_3ColorRange, 1),
        VELTRANO_ENTRY(2, CLibLinear_Thermometer, 13),
        VELTRANO_ENTRY(2, CLib101029_Thermometer2, 1),
        VELTRANO_ENTRY(2, CLibTessanLinearThermometer, 1),
        VELTRANO_ENTRY(2, CLib101029_Thermometer, 1),
        VELTRANO_ENTRY(2, CLibCalvisto, 1),
        VELTRANO_ENTRY(3, CLib101102_DianQi_10, 10),
        VELTRANO_ENTRY(3, CLib101102_DianQi_9, 7),
        VELTRANO_ENTRY(3, CLib101102_DianQi_14, 1),
        VELTRANO_ENTRY(3, CLib101102_DianQi_13, 1),
        VELTRANO_ENTRY(3, CLibNumerical_7Led, 13),
        VELTRANO_ENTRY(4, CLibIndicator_3SignalLamp, 4),
        VELTRANO_ENTRY(4, CLibIndicator_3SignalLampH, 4),
        VELTRANO_ENTRY(4, CLibPelvonState01, 3),
        VELTRANO_ENTRY(5, CLib101029_CircularCombo2, 1),
        VELTRANO_ENTRY(5, CLib101029_CircularCombo, 1),
        VELTRANO_ENTRY(5, CLibCombo_CircularAnd7Led, 13),
        VELTRANO_ENTRY(5, CLibCombo_LinearAnd7Led, 13),
        VELTRANO_ENTRY(5, CLibraryCircular_Circular3Scales, 1),
        VELTRANO_ENTRY(6, CLibOxladeBtn01, 2),
        VELTRANO_ENTRY(6, CLibOxladeBtn02, 1),
        VELTRANO_ENTRY(6, CLibOxladeBtn03, 3),
        VELTRANO_ENTRY(7, CLibTessanKnob01, 1),
        VELTRANO_ENTRY(7, CLibTessanKnob02, 1),
        VELTRANO_ENTRY(7, CLibTessanKnob03, 1),
        VELTRANO_ENTRY(7, CLibVestraKnob01, 4),
        VELTRANO_ENTRY(7, CLibVestraKnob02, 4),
        VELTRANO_ENTRY(7, CLibVestraKnob03, 7),
        VELTRANO_ENTRY(8, CLibPlot2, 1),
        VELTRANO_ENTRY(8, CLibPlot3, 1),
    };
    return entries;
}

#undef VELTRANO_ENTRY

std::unique_ptr<CAtomBase> MakeLibraryPreset(const LibraryEntry& entry)
{
    std::unique_ptr<CAtomBase> preset = entry.make();
    // Replaces the count left by the preset's constructor. CLibBaseT, for one, sets the number of
    // modes of its visitor there, but the table's number wins, so a visitor that gains a mode
    // needs its row changed too.
    preset->m_styleCount = entry.styleCount;
    preset->m_style = 0;
    return preset;
}

// The returned pointer is a view into the map: it goes stale at the next fill, which deletes the
// presets first. It is null if no row of section 0 makes a CLibraryDefault.
CLibraryDefault* FillLibraryRegistry(CAtomMap& map)
{
    map.DeleteAll();
    CLibraryDefault* current = nullptr;
    for (const LibraryEntry& entry : LibraryEntries()) {
        std::unique_ptr<CAtomBase> preset = MakeLibraryPreset(entry);
        // The pointer has to be read before the move below, which leaves preset empty. Once one is
        // found, further rows of section 0 are filed but not returned.
        if (entry.key == 0 && !current)
            current = dynamic_cast<CLibraryDefault*>(preset.get());
        map.Add(entry.key, std::move(preset));
    }
    return current;
}
