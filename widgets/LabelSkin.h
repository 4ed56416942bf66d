#pragma once
// What the re-skinned standard controls (labels, group lines, check boxes,
// edits) take from the program's shared resources: the skin colours, the
// skin brushes and the shared fonts. The data manager installs its own
// source; until then a default one with the program's dark skin and the four
// shared fonts serves.

#include "platform/mfc/Afx.h"

class ISkinResources {
public:
    virtual ~ISkinResources() = default;
    // Colour `index` of the skin colour set (0x00BBGGRR); black past the end.
    virtual COLORREF SkinColor(int index) const = 0;
    // Brush `index` of the skin colour set; null past the end.
    virtual HBRUSH SkinBrush(int index) const = 0;
    // Shared font `index` (0 "Verdana" 16, 1 the same bold, 2 "Tahoma" 13,
    // 3 the same bold); null past the end.
    virtual CFont* SharedFont(int index) const = 0;
};

// Installs the source the controls read (null: back to the default). The
// caller keeps owning it.
void SetSkinResources(const ISkinResources* resources);
const ISkinResources& SkinResources();

// The text font of labels, group lines and edits.
inline constexpr int kControlTextFont = 2;
