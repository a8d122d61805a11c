#pragma once

#include <cairo.h>

#include "ArtBook.h"

namespace assetgen {

// The hero put together from his body parts in the rest poses of his clips: the sword stroke, the
// launch on the rocket (level 1 equipment) and the equipment screen's stance (level 5).
enum class HeroPose { Stroke, Launch, Standing };

// Draws the pose with the clip's origin at (ox, oy) of a y-down canvas, the clip's y axis up.
void drawHero(const ArtBook& book, cairo_t* cr, HeroPose pose, double ox, double oy, double zoom);

}  // namespace assetgen
