#include "resources/artwork/ArtworkFamilies.h"

namespace artwork {

void AppendDesignerArtwork(std::vector<Artwork>&) {}

} // namespace artwork
