#pragma once
// The preset library and the new-element palette: the style strip skin, the
// item frames of the type grid and the style strip, the placeholder
// thumbnail, the section icon frame and the two scroll-bar skins.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

enum class ScrollSkin { TypeGrid, LayerTree };

void DrawStyleStrip(ArtCanvas& c);
// A frame `band` pixels wide round a thumbnail, transparent in the middle.
void DrawItemFrame(ArtCanvas& c, int band, bool selected);
void DrawPlaceholder(ArtCanvas& c);
void DrawSectionFrame(ArtCanvas& c);
void DrawScrollBarSkin(ArtCanvas& c, ScrollSkin skin);

} // namespace artwork
