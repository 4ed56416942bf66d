#pragma once
// The pixel frame an element draws in: its layer's pixel rectangle, the grid
// unit (a hundredth of the rectangle's shorter side, so that sizes given in
// grid units follow the layer) and the rectangle's centre.

#include "platform/gdiplus/Gdiplus.h"

namespace GaugeV3 {
class GShape;
}

namespace GGauge {

class GGroup;

struct LayerFrame {
    Gdiplus::RectF rect;
    float unit = 0;
    float cx = 0, cy = 0;
};

LayerFrame FrameOf(GGroup& layer);

// A new shape that `make` gives for the style, width x length grid units of
// the layer at the origin, owned by the caller; null without a layer.
GaugeV3::GShape* CreateSizedShape(GGroup* layer, GaugeV3::GShape* (*make)(int), int style, double width,
                                  double length);

} // namespace GGauge
