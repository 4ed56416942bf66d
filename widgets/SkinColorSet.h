#pragma once
// The program's one set of interface colours and brushes: the dark look of
// the toolkit's controls and the setting pages. Readers index the two vectors
// directly; the set never changes after construction.

#include "platform/mfc/Afx.h"

#include <vector>

class CSkinColorSet {
public:
    // Colours, 0x00BBGGRR.
    std::vector<COLORREF> m_colors;
    // Solid brushes, owned.
    std::vector<CBrush*> m_brushes;

    CSkinColorSet();
    ~CSkinColorSet();
    CSkinColorSet(const CSkinColorSet&) = delete;
    CSkinColorSet& operator=(const CSkinColorSet&) = delete;

    // The nine colours and four brushes of the program's dark skin.
    void LoadDefaults();
};
