#pragma once
// Every picture the program loads by id, with its size and the function that
// draws it.

#include "resources/artwork/ArtCanvas.h"

#include <functional>
#include <vector>

namespace artwork {

struct Artwork {
    int id;
    const char* name;
    int width, height;
    std::function<void(ArtCanvas&)> draw;
};

const std::vector<Artwork>& ArtworkTable();

// An icon resource: one picture per size (square), each drawn for itself.
struct IconArtwork {
    int id;
    const char* name;
    std::vector<int> sizes;
    std::function<void(ArtCanvas&)> draw;
};

const std::vector<IconArtwork>& IconTable();

} // namespace artwork
