#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioPlayer.h"

// Hands another player the full paths of the game's sound assets, for a backend that opens files by
// path rather than through the engine's asset roots.
class AssetAudioPlayer : public engine::AudioPlayer {
  public:
    explicit AssetAudioPlayer(engine::AudioPlayer& inner) : m_inner(inner) {}

    void preloadBackgroundMusic(const std::string& path) override {
        if (const auto full = resolve(path)) m_inner.preloadBackgroundMusic(*full);
    }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        if (const auto full = resolve(path)) m_inner.playBackgroundMusic(*full, loop);
    }
    void stopBackgroundMusic() override { m_inner.stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { m_inner.pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { m_inner.resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const override { return m_inner.isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { m_inner.setBackgroundMusicVolume(volume); }

    void preloadEffect(const std::string& path) override {
        if (const auto full = resolve(path)) m_inner.preloadEffect(*full);
    }
    unsigned int playEffect(const std::string& path, bool loop) override {
        const auto full = resolve(path);
        return full ? m_inner.playEffect(*full, loop) : 0;
    }
    void stopEffect(unsigned int soundId) override { m_inner.stopEffect(soundId); }
    void stopAllEffects() override { m_inner.stopAllEffects(); }
    void setEffectsVolume(float volume) override { m_inner.setEffectsVolume(volume); }

  private:
    // A name that is no asset is passed on as it is, so the backend reports it. An asset is read
    // once, to check it against the asset manifest: a damaged one is named in one logged line and
    // never played (nothing).
    std::optional<std::string> resolve(const std::string& path);

    engine::AudioPlayer& m_inner;
    std::map<std::string, std::optional<std::string>> m_resolved;
};
