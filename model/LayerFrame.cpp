/*
 * Derives the pixel scale of a layer and sizes new shapes with it.
 */
#include "model/LayerFrame.h"

#include "model/GGroup.h"
#include "rendering/GShape.h"

#include <algorithm>

namespace GGauge {

LayerFrame FrameOf(GGroup& layer)
{
    LayerFrame f;
    layer.GetPixelRect(&f.rect);
    // The shorter side decides, so a 300 by 200 pixel rectangle gives a unit of 2, and a shape 5
    // grid units wide becomes 10 pixels.
    f.unit = std::min(f.rect.Width, f.rect.Height) / 100.0f;
    f.cx = f.rect.X + f.rect.Width * 0.5f;
    f.cy = f.rect.Y + f.rect.Height * 0.5f;
    return f;
}

GaugeV3::GShape* CreateSizedShape(GGroup* layer, GaugeV3::GShape* (*make)(int), int style, double width,
                                  double length)
{
    if (!layer)
        return nullptr;
    const LayerFrame f = FrameOf(*layer);
    GaugeV3::GShape* shape = make(style);
    shape->SetSizeAtOrigin(width * f.unit, length * f.unit);
    return shape;
}

} // namespace GGauge
