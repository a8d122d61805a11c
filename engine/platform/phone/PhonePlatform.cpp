#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/phone/OpenSLAudioPlayer.h"
#include "engine/platform/phone/PhoneFontTable.h"
#include "engine/platform/phone/PhoneLog.h"

namespace engine {

void startPlatform() { installPhoneLog(); }

std::unique_ptr<AudioPlayer> createPlatformAudioPlayer() { return OpenSLAudioPlayer::create(); }

FontLocator& platformFontLocator() {
    static PhoneFontTable table;
    return table;
}

}  // namespace engine
