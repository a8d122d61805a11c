#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Music and effects through SDL2_mixer (Ogg Vorbis among others). Where there is no sound device
// it plays into SDL's dummy driver, so timing and ids behave the same without output.
class SdlMixerAudioPlayer : public AudioPlayer {
  public:
    // Null (with a logged reason) only if not even the dummy driver opens.
    static std::unique_ptr<SdlMixerAudioPlayer> create();
    ~SdlMixerAudioPlayer() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    bool isEffectPlaying(unsigned int soundId) const;
    const char* getDriverName() const;

  private:
    struct PlayingEffect {
        int channel;
        Mix_Chunk* chunk;
    };

    SdlMixerAudioPlayer() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);
    // The channel still plays the effect of that id (channels are reused by later effects).
    int channelOf(unsigned int soundId) const;

    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_effects;
    std::map<unsigned int, PlayingEffect> m_playing;
    std::string m_currentMusic;
    unsigned int m_nextId = 1;
    int m_effectsVolume = 128;
};

}  // namespace engine
