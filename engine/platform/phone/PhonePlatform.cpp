/*
 * Binds the engine's platform functions to their phone versions, each a thin forward to the log,
 * audio, font or asset code.
 */
#include <algorithm>
#include <thread>

#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/phone/OpenSLAudioPlayer.h"
#include "engine/platform/phone/PhoneAssets.h"
#include "engine/platform/phone/PhoneFontTable.h"
#include "engine/platform/phone/PhoneLog.h"

namespace engine {

void startPlatform() { installPhoneLog(); }

std::unique_ptr<AudioPlayer> createPlatformAudioPlayer() { return OpenSLAudioPlayer::create(); }

FontLocator& platformFontLocator() { return PhoneFontTable::system(); }

bool platformStoresAssets() { return hasPhoneAssetManager(); }

FileData readPlatformAsset(const std::string& name) { return readPhoneAsset(name); }

// The standard lets hardware_concurrency return 0 when the count is not known; the maximum turns
// that into one thread.
unsigned int platformDecodingThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace engine
