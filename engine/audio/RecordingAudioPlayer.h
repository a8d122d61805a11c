/*
 * Stands in for an audio backend by keeping state instead of producing sound. The code under test
 * drives it through the AudioPlayer interface, and a test then reads the call list, the running
 * effects and the current music through the accessors. isBackgroundMusicPlaying() answers from a
 * stored flag, not from a device.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace engine {

// Plays nothing and remembers every call, so tests can check what was asked of the audio system.
class RecordingAudioPlayer : public AudioPlayer {
  public:
    struct Call {
        std::string operation;
        std::string path;
        unsigned int soundId = 0;
        bool loop = false;
        float volume = 0.f;
    };

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Refers to the live list: a further recorded call may reallocate it, so references to its
    // elements must not be kept.
    const std::vector<Call>& calls() const { return m_calls; }
    // Ids of effects started and not stopped yet, with their paths.
    const std::map<unsigned int, std::string>& playingEffects() const { return m_playingEffects; }
    const std::string& currentMusic() const { return m_currentMusic; }
    std::size_t count(const std::string& operation, const std::string& path = {}) const;
    void clear();

  private:
    void record(Call call) { m_calls.push_back(std::move(call)); }

    std::vector<Call> m_calls;
    std::map<unsigned int, std::string> m_playingEffects;
    std::string m_currentMusic;
    bool m_musicPlaying = false;
    // Starts at 1 because playEffect() uses 0 for an effect that could not be started.
    unsigned int m_nextId = 1;
};

}  // namespace engine
