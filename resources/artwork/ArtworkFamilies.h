#pragma once
// Each family of pictures adds its rows to the artwork table.

#include "resources/artwork/ArtworkTable.h"

namespace artwork {

// Bezels, caps, signal lamps, picture buttons and the default picture.
void AppendGaugeArtwork(std::vector<Artwork>& table);
// Main window and pop-up host bars, their buttons and tabs, the preview bar.
void AppendWindowArtwork(std::vector<Artwork>& table);
// Layer tree rows, element-type icons, designer and state-list buttons.
void AppendDesignerArtwork(std::vector<Artwork>& table);
// The toolkit's layered pop-ups, check and radio boxes, small glyphs.
void AppendPopupArtwork(std::vector<Artwork>& table);
// Preset library: type grid and style strip frames, section icons, scroll bars.
void AppendLibraryArtwork(std::vector<Artwork>& table);
// Option pictures, sample pictures, the checkerboard and the about picture.
void AppendSampleArtwork(std::vector<Artwork>& table);

} // namespace artwork
