#include "app/PlatformAudio.h"

#include <memory>

#include "audio/EffectPoolAudioPlayer.h"
#include "engine/platform/Platform.h"

namespace {

struct PlatformAudio {
    std::unique_ptr<engine::AudioPlayer> player = engine::createPlatformAudioPlayer();
    std::unique_ptr<EffectPoolAudioPlayer> router =
        player ? std::make_unique<EffectPoolAudioPlayer>(*player, getDeviceModel()) : nullptr;

    ~PlatformAudio() {
        if (router) engine::AudioPlayer::setInstance(nullptr);
    }
};

}  // namespace

void installPlatformAudio() {
    static PlatformAudio audio;
    if (audio.router) engine::AudioPlayer::setInstance(audio.router.get());
}
