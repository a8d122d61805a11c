#pragma once

#include <memory>
#include <string>

#include "engine/io/FileData.h"

namespace engine {

class AudioPlayer;
class FontLocator;

// What differs between the platforms the engine is configured for (desktop, phone or web). Each
// platform library defines these; exactly one is linked.

// Called once by a host that the platform does not start itself (the phone's activity): the log.
void startPlatform();
// The audio player of a host that brings none; none where the host brings its own (the desktop).
std::unique_ptr<AudioPlayer> createPlatformAudioPlayer();
FontLocator& platformFontLocator();
// Whether read-only assets come from a store of the platform rather than from files (the phone's
// asset manager, once the activity has handed it over), and an asset read from that store.
bool platformStoresAssets();
FileData readPlatformAsset(const std::string& name);
// Threads the engine may start beside the GL thread to decode pictures: none in a browser page,
// which has no shared memory to give them.
unsigned int platformDecodingThreads();

}  // namespace engine
