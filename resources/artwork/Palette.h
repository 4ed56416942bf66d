#pragma once
// The one palette every skin is drawn from, and the backdrop colours the
// program paints behind the pictures.

#include <cstdint>

namespace artwork::palette {

// Backdrops owned by the program's own code.
constexpr uint32_t kPage = 0xFF3C3C3C;        // setting pages, RGB(60, 60, 60)
constexpr uint32_t kPageHost = 0xFFADADAD;    // page host, RGB(173, 173, 173)
constexpr uint32_t kLayerTree = 0xFF5E5E5E;   // layer tree and designer strip
constexpr uint32_t kTypeGrid = 0xFF3C3C3C;    // type grid of the library
constexpr uint32_t kStateList = 0xFF000000;   // state-picture list
constexpr uint32_t kPopupPanel = 0xBF000000;  // layered pop-up panels

// Light window bars (the code writes black titles over them).
constexpr uint32_t kBarTop = 0xFFF2F2EF;
constexpr uint32_t kBarBottom = 0xFFCFCFCB;
constexpr uint32_t kBarLine = 0xFF9A9A96;

// Dark tool bars (preview bar, palette strip, style strip).
constexpr uint32_t kDarkBarTop = 0xFF4E4E4E;
constexpr uint32_t kDarkBarBottom = 0xFF2F2F2F;

// Accents.
constexpr uint32_t kAccent = 0xFFF08A24;      // orange, the gauge band colour
constexpr uint32_t kSelect = 0xFF2E7BD6;      // selection blue
constexpr uint32_t kSelectLight = 0xFF6FB0F5;
constexpr uint32_t kInk = 0xFF2A2A2A;         // dark glyphs on light faces
constexpr uint32_t kGlyph = 0xFFE6E6E6;       // light glyphs on dark faces
constexpr uint32_t kGlyphDim = 0xFF8C8C8C;

} // namespace artwork::palette
