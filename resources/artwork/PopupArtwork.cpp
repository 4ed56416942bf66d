#include "resources/artwork/ArtworkFamilies.h"

namespace artwork {

void AppendPopupArtwork(std::vector<Artwork>&) {}

} // namespace artwork
