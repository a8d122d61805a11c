#pragma once

#include <string>

#include "ArtBook.h"

namespace assetgen {

// Puts the hero's body parts together in the rest poses of his clips, for review of the pictures'
// pivots and proportions.
void writeHeroPreview(const ArtBook& book, const std::string& path);

// The title screen as it places its pieces (the rate button pressed, sound off).
void writeCoverPreview(const ArtBook& book, const std::string& path);

// A moment of play: the hero striking among monsters, a bottle and the display.
void writePlayPreview(const ArtBook& book, const std::string& path);

// The equipment screen with its shop rows and the standing hero.
void writeEquipPreview(const ArtBook& book, const std::string& path);

// The start of a run as the scenery places its pieces, with the sea water body at seaY.
void writeRunPreview(const ArtBook& book, const std::string& path, double seaY);

}  // namespace assetgen
