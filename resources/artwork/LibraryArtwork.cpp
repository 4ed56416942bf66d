#include "resources/artwork/ArtworkFamilies.h"

namespace artwork {

void AppendLibraryArtwork(std::vector<Artwork>&) {}

} // namespace artwork
