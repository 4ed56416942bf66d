#include "resources/artwork/ArtworkFamilies.h"

namespace artwork {

void AppendWindowArtwork(std::vector<Artwork>&) {}

} // namespace artwork
