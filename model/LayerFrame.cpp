#include "model/LayerFrame.h"

#include "model/GGroup.h"

#include <algorithm>

namespace GGauge {

LayerFrame FrameOf(GGroup& layer)
{
    LayerFrame f;
    layer.GetPixelRect(&f.rect);
    f.unit = std::min(f.rect.Width, f.rect.Height) / 100.0f;
    f.cx = f.rect.X + f.rect.Width * 0.5f;
    f.cy = f.rect.Y + f.rect.Height * 0.5f;
    return f;
}

} // namespace GGauge
