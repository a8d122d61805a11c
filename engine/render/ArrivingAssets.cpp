/*
 * Tries a sheet first and turns to the pictures only when none was added.
 */
#include "engine/render/ArrivingAssets.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

void loadArrivedAssets() {
    if (!SpriteFrameCache::getInstance().addArrivedSheet()) TextureCache::getInstance().addArrivedImages();
}

}  // namespace engine
