#pragma once
// Option and sample pictures: the checkerboard tile, the "none" sign, the
// custom-picture and placement samples, the plot direction options, the
// control-layer thumbnails, the thermometer sketch and the about picture.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

void DrawCheckerboardTile(ArtCanvas& c);
void DrawNoneSign(ArtCanvas& c);
void DrawPhotoStack(ArtCanvas& c);
void DrawPlacementSample(ArtCanvas& c, bool stretch);
void DrawPlotMove(ArtCanvas& c);
void DrawControlLayer(ArtCanvas& c);
void DrawThermometerSketch(ArtCanvas& c);
// Put together from the dial, knob and lamp pictures of the table.
void DrawAboutPicture(ArtCanvas& c);

} // namespace artwork
