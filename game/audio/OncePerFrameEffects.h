#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/audio/AudioPlayer.h"

// Starts an effect at most once per frame. Several monsters defending, or several bottles eaten, in
// the same frame ask for the same sound at the same instant: the copies add up sample for sample
// into one louder sound that no headroom can hold, and tell the player nothing one copy does not.
// A repeat within the frame gets the id of the copy already playing.
class OncePerFrameEffects : public engine::AudioPlayer {
  public:
    explicit OncePerFrameEffects(engine::AudioPlayer& inner) : m_inner(inner) {}

    void preloadBackgroundMusic(const std::string& path) override { m_inner.preloadBackgroundMusic(path); }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        m_inner.playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic() override { m_inner.stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { m_inner.pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { m_inner.resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const override { return m_inner.isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { m_inner.setBackgroundMusicVolume(volume); }

    void preloadEffect(const std::string& path) override { m_inner.preloadEffect(path); }
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override { m_inner.stopEffect(soundId); }
    void stopAllEffects() override { m_inner.stopAllEffects(); }
    void setEffectsVolume(float volume) override { m_inner.setEffectsVolume(volume); }

  private:
    engine::AudioPlayer& m_inner;
    unsigned long m_frame = 0;
    // The effects started in m_frame, by path and loop flag, with their ids.
    std::map<std::pair<std::string, bool>, unsigned int> m_startedThisFrame;
};
