#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// Music and effects through the browser's Web Audio, by emscripten's OpenAL. Each sound is an
// Ogg Vorbis asset decoded whole by the phone's decoder the first time it is wanted; the music is
// one source, every effect started a source of its own. The browser keeps the sound silent until
// the player's first key, click or tap.
class OpenALAudioPlayer : public AudioPlayer {
  public:
    // None, logged, when the browser offers no audio.
    static std::unique_ptr<OpenALAudioPlayer> create();
    ~OpenALAudioPlayer() override;
    OpenALAudioPlayer(const OpenALAudioPlayer&) = delete;
    OpenALAudioPlayer& operator=(const OpenALAudioPlayer&) = delete;

    void preloadBackgroundMusic(const std::string& path) override { bufferFor(path); }
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override { bufferFor(path); }
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    OpenALAudioPlayer(ALCdevice* device, ALCcontext* context, ALuint music);
    // The decoded sound, or none (logged once) when the asset cannot be read or decoded.
    std::optional<ALuint> bufferFor(const std::string& path);
    // Sources of effects that have finished are given back before another starts.
    void releaseFinishedEffects();

    ALCdevice* m_device;
    ALCcontext* m_context;
    ALuint m_music;
    float m_effectsVolume = 1.f;
    unsigned int m_lastEffectId = 0;
    std::map<std::string, std::optional<ALuint>> m_buffers;
    std::map<unsigned int, ALuint> m_effects;
};

}  // namespace engine
