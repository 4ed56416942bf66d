#pragma once
// Pictures that end up inside gauges: round dial plates, hub caps, signal
// lamps, the two-state picture buttons and the default picture. Round ones
// keep transparent corners and every one a transparent one-pixel margin,
// since picture fills draw them fitted and unclipped.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

struct BezelDesign {
    double faceFraction;  // radius of the face over the picture's radius
    uint32_t ring;        // tint of the bezel metal
    uint32_t faceCentre, faceEdge;
    bool brushedFace;
};

// A complete round dial plate: bezel ring lit from the top left, face, glass.
void DrawDialPlate(ArtCanvas& c, const BezelDesign& d);
void DrawChromeDomeCap(ArtCanvas& c);
void DrawScrewHeadCap(ArtCanvas& c);
// A round signal lamp in a chrome bezel, lit in `glow` or dark.
void DrawSignalLamp(ArtCanvas& c, uint32_t glow, bool lit);
// Two-state strips: left half released or off, right half pressed or on.
void DrawPushButtonPair(ArtCanvas& c, uint32_t capColour);
void DrawRingButtonPair(ArtCanvas& c);
void DrawSlideSwitchPair(ArtCanvas& c);
void DrawToggleSwitchPair(ArtCanvas& c, uint32_t plate, uint32_t tip);
// The default picture of a new picture element: a small landscape.
void DrawLandscape(ArtCanvas& c);

} // namespace artwork
