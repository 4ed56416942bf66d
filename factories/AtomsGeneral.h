#pragma once
// The palette's general atoms (label, picture, control layer) and the curve
// atom offered while a plot layer is selected.

#include "factories/AtomBase.h"

class CAtomLabel : public CAtomBaseEx {
public:
    CAtomLabel();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // The label at font size 30, large enough to read in a thumbnail.
    void DrawThumbnail(GCanvas& canvas, int width, int height, int style) override;
};

class CAtomImage : public CAtomBaseEx {
public:
    CAtomImage();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
};

// Builds one empty control layer, which the designer adds as a new layer.
class CAtomLayer : public CAtomBaseEx {
public:
    CAtomLayer();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // No gauge: the canvas becomes a copy of the control-layer picture (the
    // large one above 90 pixels of width) at the picture's own size. When the
    // picture cannot be loaded the canvas stays as it was.
    void DrawThumbnail(GCanvas& canvas, int width, int height, int style) override;
};

// One new curve for the selected plot layer: ten random samples and the
// colour the layer's curves use least. Style 0 draws straight segments, any
// other style steps.
class CAtomPlotChannel : public CAtomBaseEx {
public:
    CAtomPlotChannel();
    GGauge::GDataRoot* Create(int width, int height, int style) override;
    // The demonstration curve alone over the texture, without grid or axes.
    void DrawThumbnail(GCanvas& canvas, int width, int height, int style) override;
};
