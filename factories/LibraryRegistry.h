#pragma once
// The preset library's registry: the ninety ready-made gauges filed in nine
// sections, each with the number of colour styles the library offers for it.
// The library window fills its CAtomMap from here; the contact-sheet tool and
// the benchmarks walk the same table.

#include "factories/AtomBase.h"

#include <memory>
#include <vector>

class CLibraryDefault;

// One section of the library as the grid shows it.
struct LibrarySection {
    int key;              // the section number the entries are filed under
    const wchar_t* caption;
    int iconX;            // left edge of the section's 32 x 32 icon in the icon strip
};

// One preset of the library.
struct LibraryEntry {
    int key;
    const char* className;
    int styleCount;
    std::unique_ptr<CAtomBase> (*make)(); // a fresh preset with its own defaults
};

// The nine sections in the grid's order of groups.
const std::vector<LibrarySection>& LibrarySections();
// The ninety presets: by section key from 0 to 8, in display order within a
// section (the registry's natural order).
const std::vector<LibraryEntry>& LibraryEntries();

// A fresh preset of the entry with the library's style count; the caption is
// the preset's own (empty, or "Plot" for the plots).
std::unique_ptr<CAtomBase> MakeLibraryPreset(const LibraryEntry& entry);

// Deletes whatever the map holds, then constructs the ninety presets and
// files each under its section. Returns the current-document entry (the one
// preset of section 0), still owned by the map; its snapshot is left empty
// for the caller to give it the document.
CLibraryDefault* FillLibraryRegistry(CAtomMap& map);
