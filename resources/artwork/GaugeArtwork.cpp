#include "resources/artwork/ArtworkFamilies.h"

namespace artwork {

void AppendGaugeArtwork(std::vector<Artwork>&) {}

} // namespace artwork
