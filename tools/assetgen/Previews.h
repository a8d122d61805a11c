#pragma once

#include <string>

#include "ArtBook.h"

namespace assetgen {

// Review sheets that put the pictures together the way the game places them. The hero's poses are the
// rest poses of his clips, here only to check the pictures' pivots and proportions.

// The hero's body parts in the rest poses of his stroke, launch and equipment-screen clips.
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
