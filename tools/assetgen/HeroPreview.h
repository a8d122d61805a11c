#pragma once

#include <string>

#include "ArtBook.h"

namespace assetgen {

// Puts the hero's body parts together in the rest poses of his clips, for review of the pictures'
// pivots and proportions.
void writeHeroPreview(const ArtBook& book, const std::string& path);

}  // namespace assetgen
