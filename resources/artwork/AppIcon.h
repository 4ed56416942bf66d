#pragma once
// The program's icon (icon resource IDI_APP): a small round dial in the look of
// the start-up gauge (white face, orange-to-red band, black wedge needle),
// drawn to fit any square canvas, so that each size of the icon is drawn for
// itself rather than scaled.

#include "resources/artwork/ArtCanvas.h"

namespace artwork {

void DrawAppIcon(ArtCanvas& c);

} // namespace artwork
