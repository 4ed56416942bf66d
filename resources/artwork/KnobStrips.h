#pragma once
// Film strips of the picture knobs: 120 upright views of one turned knob, each
// 3 degrees further anticlockwise, in square cells between transparent
// one-pixel separator lines.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

enum class KnobBody {
    KnurledMetal,  // large knob with a knurled skirt and an engraved line
    RibbedRubber,  // soft black knob with moulded ribs and a painted line
    CappedAlloy,   // machined aluminium skirt around a coloured cap
    PointerBar,    // bakelite knob shaped as a pointer bar over a hub
};

struct KnobDesign {
    KnobBody body;
    double radius;      // of the body, as a fraction of the cell side
    uint32_t metal;     // skirt or body colour
    uint32_t accent;    // pointer line or cap colour
};

constexpr int kKnobCells = 120;
constexpr int kKnobCell = 67;

// Cell i shows the pointer at 90 - 3 i degrees clockwise from straight up.
void DrawKnobStrip(ArtCanvas& canvas, const KnobDesign& design);

} // namespace artwork
