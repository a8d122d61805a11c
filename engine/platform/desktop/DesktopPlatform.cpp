#include <algorithm>
#include <thread>

#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/desktop/FontconfigLocator.h"

namespace engine {

// The desktop host starts its window or headless context and its mixer itself.
void startPlatform() {}

std::unique_ptr<AudioPlayer> createPlatformAudioPlayer() { return nullptr; }

bool platformStoresAssets() { return false; }

FileData readPlatformAsset(const std::string& name) { return {{}, "no asset store: " + name}; }

FontLocator& platformFontLocator() {
    static FontconfigLocator locator;
    return locator;
}

unsigned int platformDecodingThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace engine
