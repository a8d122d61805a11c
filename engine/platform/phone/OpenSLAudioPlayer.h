#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/platform/phone/OggDecoder.h"
#include "engine/platform/phone/OpenSLInterface.h"

namespace engine {

// Music and effects through OpenSL ES, every sound an Ogg Vorbis asset read through the phone's
// asset manager. Music is decoded as it plays, streamed through a buffer-queue player whose buffers
// are refilled on the platform's callback thread (a loop continues in the same buffer, so it has no
// gap); effects are decoded once and each play gets a player of its own, at most MAX_EFFECTS at
// once, the oldest stopped to make room. Everything else runs on the game's main thread.
class OpenSLAudioPlayer : public AudioPlayer {
  public:
    static constexpr std::size_t MAX_EFFECTS = 8;
    static constexpr std::size_t MUSIC_BUFFER_BYTES = 16384;

    // None, with one logged line, where OpenSL ES cannot start.
    static std::unique_ptr<OpenSLAudioPlayer> create();
    ~OpenSLAudioPlayer() override;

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

    // Effects still sounding (a looping one until it is stopped).
    std::size_t soundingEffectCount();

  private:
    struct Engine;
    class MusicStream;
    struct EffectVoice;

    explicit OpenSLAudioPlayer(std::unique_ptr<Engine> engine);
    const std::vector<unsigned char>* musicBytes(const std::string& path);
    const PcmSound* effect(const std::string& path);
    void forgetFinishedEffects();
    // One line per sound that cannot play, however often the game asks for it.
    void reportBrokenSound(const std::string& path, const std::string& reason);

    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<MusicStream> m_music;
    std::deque<std::unique_ptr<EffectVoice>> m_voices;
    std::map<std::string, std::vector<unsigned char>> m_musicFiles;
    std::map<std::string, PcmSound> m_effects;
    std::set<std::string> m_brokenSounds;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    unsigned int m_nextEffectId = 1;
};

}  // namespace engine
