#pragma once
// The designer's layer tree (row backgrounds and drag looks, fold arrows, the
// frame round each type icon) and the add and delete buttons of its strip and
// of the state list.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

enum class TreeRow { Layer, Element, LayerSelected, ElementSelected };

void DrawTreeRow(ArtCanvas& c, TreeRow row);
// The floating row of a drag: the row look with a soft shadow below it.
void DrawTreeDragRow(ArtCanvas& c, TreeRow row);
void DrawFoldArrow(ArtCanvas& c, bool open);
void DrawIconFrames(ArtCanvas& c);
void DrawStripButtons(ArtCanvas& c, int frameWidth, bool plus);
void DrawStateListButtons(ArtCanvas& c);

} // namespace artwork
