#include "resources/artwork/ArtworkFamilies.h"

namespace artwork {

void AppendSampleArtwork(std::vector<Artwork>&) {}

} // namespace artwork
