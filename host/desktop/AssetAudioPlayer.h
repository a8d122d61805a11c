#pragma once

#include <string>

#include "engine/audio/AudioPlayer.h"

// Hands another player the full paths of the game's sound assets, for a backend that opens files by
// path rather than through the engine's asset roots.
class AssetAudioPlayer : public engine::AudioPlayer {
  public:
    explicit AssetAudioPlayer(engine::AudioPlayer& inner) : m_inner(inner) {}

    void preloadBackgroundMusic(const std::string& path) override {
        m_inner.preloadBackgroundMusic(resolve(path));
    }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        m_inner.playBackgroundMusic(resolve(path), loop);
    }
    void stopBackgroundMusic() override { m_inner.stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { m_inner.pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { m_inner.resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const override { return m_inner.isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { m_inner.setBackgroundMusicVolume(volume); }

    void preloadEffect(const std::string& path) override { m_inner.preloadEffect(resolve(path)); }
    unsigned int playEffect(const std::string& path, bool loop) override {
        return m_inner.playEffect(resolve(path), loop);
    }
    void stopEffect(unsigned int soundId) override { m_inner.stopEffect(soundId); }
    void stopAllEffects() override { m_inner.stopAllEffects(); }
    void setEffectsVolume(float volume) override { m_inner.setEffectsVolume(volume); }

  private:
    // A name that is no asset is passed on as it is, so the backend reports it.
    static std::string resolve(const std::string& path);

    engine::AudioPlayer& m_inner;
};
