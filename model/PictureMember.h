#pragma once
// The picture element: one image, the built-in default picture or the user's
// own, fitted over its layer's rectangle and optionally clipped to a mask
// laid over the whole gauge. Display only; it has no hit outline.

#include "model/IV3Update.h"
#include "model/MaskHelper.h"

namespace GGauge {

class GMbImage : public IMbV3Update {
public:
    GMbImage();
    GMbImage(const GMbImage& other) = default;
    GMbImage& operator=(const GMbImage& other) = default;

    GMbImage* Clone() const override;
    // Member block, style settings, mask block. A block cut short changes
    // nothing.
    void Serialize(GArchive& ar) override;
    // With the style -10 the layer rectangle filled with the picture fill;
    // any other style draws nothing. A masked draw ends with no clip at all.
    void Draw(Gdiplus::Graphics* g) override;
    // Preset 0: the default picture as the user picture (style -10, fitted);
    // a picture that does not load leaves style -10 with no picture and the
    // picture flag 0. Other presets change nothing.
    void ApplyPreset(int index) override;
    // Always the user's picture.
    int GetStyleKind(int) override { return 2; }

    MaskHelper m_mask;
};

} // namespace GGauge
