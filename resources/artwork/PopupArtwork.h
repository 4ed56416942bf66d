#pragma once
// Pieces of the toolkit's layered pop-ups (frame, scroll strips, colour editor
// face and knob, value slider), the skinned check and radio boxes, and the
// small glyphs. All carry per-pixel alpha.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

void DrawPopupFrame(ArtCanvas& c);
void DrawScrollStrips(ArtCanvas& c);
void DrawColourEditor(ArtCanvas& c);
void DrawColourSliderKnob(ArtCanvas& c);
void DrawValueSliderBody(ArtCanvas& c);
void DrawValueSliderThumb(ArtCanvas& c);
void DrawListTick(ArtCanvas& c);
void DrawCheckBox(ArtCanvas& c);
void DrawRadioBox(ArtCanvas& c);
void DrawSmallDownArrow(ArtCanvas& c);
void DrawFontButtonArrow(ArtCanvas& c);

} // namespace artwork
