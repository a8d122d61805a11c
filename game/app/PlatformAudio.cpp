/*
 * Builds the platform's audio chain once and installs its outermost player, the router, as the
 * engine's audio player.
 */
#include "app/PlatformAudio.h"

#include <memory>

#include "audio/EffectPoolAudioPlayer.h"
#include "audio/OncePerFrameEffects.h"
#include "engine/platform/Platform.h"

namespace {

struct PlatformAudio {
    std::unique_ptr<engine::AudioPlayer> player = engine::createPlatformAudioPlayer();
    // Each stage wraps the one declared before it, so the member order matters; without a player
    // the later stages stay null.
    std::unique_ptr<OncePerFrameEffects> effects =
        player ? std::make_unique<OncePerFrameEffects>(*player) : nullptr;
    std::unique_ptr<EffectPoolAudioPlayer> router =
        effects ? std::make_unique<EffectPoolAudioPlayer>(*effects, getDeviceModel()) : nullptr;

    // Runs before the members are destroyed, so the engine drops its pointer while the router
    // still exists.
    ~PlatformAudio() {
        if (router) engine::AudioPlayer::setInstance(nullptr);
    }
};

}  // namespace

void installPlatformAudio() {
    static PlatformAudio audio;
    if (audio.router) engine::AudioPlayer::setInstance(audio.router.get());
}
