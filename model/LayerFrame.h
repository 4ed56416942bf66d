#pragma once
// The pixel frame an element draws in: its layer's pixel rectangle, the grid
// unit (a hundredth of the rectangle's shorter side, so that sizes given in
// grid units follow the layer) and the rectangle's centre.

#include "platform/gdiplus/Gdiplus.h"

namespace GGauge {

class GGroup;

struct LayerFrame {
    Gdiplus::RectF rect;
    float unit = 0;
    float cx = 0, cy = 0;
};

LayerFrame FrameOf(GGroup& layer);

} // namespace GGauge
